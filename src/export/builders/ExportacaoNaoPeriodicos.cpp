/*
 * Fills S-2190 events from the worker's record and S-3000 events from the row that asks for the
 * exclusion. Both go through fPreencherLote, which adds the item before the lambda runs, so a row
 * that cannot be filled still keeps its place in the lot. For S-3000 the excluded table, held in
 * FTabela, decides the kind of event and whether the worker and period groups are written. A table
 * without a kind is recorded as an unfilled field, which makes the engine refuse the lot.
 */
#include "export/builders/ExportacaoNaoPeriodicos.h"

#include "esocial/service/QzeSocial.h"
#include "esocial/service/naoperiodicos/NaoPeriodicos.h"
#include "export/builders/IdentificacaoEvento.h"
#include "export/codes/TabelasEventos.h"
#include "export/support/RotinasConstrutor.h"
#include "payroll/dao/T1000DAO.h"
#include "payroll/dao/WorkerDAOs.h"

#include <optional>

using namespace esocial;

namespace {

// Table of the excluded event -> kind of event written in the exclusion.
struct TipoExcluido {
    int nTabela;
    TTipoEvento tipo;
};
const TipoExcluido tiposExcluidos[] = {
    {1200, teS1200}, {1210, teS1210}, {1250, teS1250}, {2190, teS2190}, {2200, teS2200}, {2205, teS2205},
    {2206, teS2206}, {2210, teS2210}, {2220, teS2220}, {2230, teS2230}, {2240, teS2240}, {2241, teS2241},
    {2250, teS2250}, {2260, teS2260}, {2298, teS2298}, {2299, teS2299}, {2300, teS2300}, {2306, teS2306},
    {2399, teS2399}, {2400, teS2400}, {5001, teS5001}, {5002, teS5002}, {5011, teS5011}, {5012, teS5012},
};

std::optional<TTipoEvento> tipoExcluido(int nTabela)
{
    for (const TipoExcluido& t : tiposExcluidos)
        if (t.nTabela == nTabela)
            return t.tipo;
    return std::nullopt;
}

bool periodico(int nTabela)
{
    // 1295, 1298 and 1299 fall outside the range, and so do 5001 to 5012; the latter have a kind
    // but get neither worker nor period.
    return (nTabela >= 1200 && nTabela <= 1280) || nTabela == 1300;
}

// The worker of the excluded event; an acquisition of rural production has none.
bool comTrabalhador(int nTabela)
{
    return ((nTabela >= 2190 && nTabela <= 2400) || periodico(nTabela)) && nTabela != 1250;
}

// The excluded row, as the user knows it.
QString descricaoLinha(int nTabela, const rExportacao& r)
{
    QString texto = QStringLiteral("S-%1 da empresa %2, competência %3").arg(nTabela).arg(r.Empre).arg(r.Compe);
    if (TTabelasEventos::fContemAtributoApuraNaTabela(nTabela))
        texto += QStringLiteral(", apuração %1").arg(r.Apura);
    return texto;
}

}  // namespace

bool TExportacaoTab2190::fAddDadosTab2190(TQzeSocial& QzeSocial1, const TArrExportacao& rDados)
{
    return fPreencherLote(QzeSocial1.NaoPeriodicos().S2190, rDados, 2190, [&](auto& item, const rExportacao& r) {
        TEvtAdmPrelim& e = item.EvtAdmPrelim();
        const std::unique_ptr<TTabFpFunc> trabalhador = T2190DAO().Obter(r.Filia, r.Codig);
        construtores::fIdentificar(FEmpregadores, e.IdeEmpregador, e.IdeEvento, r);
        e.InfoRegPrelim.cpfTrab = trabalhador->NOCPF_FUNC.value();
        e.InfoRegPrelim.dtNascto = trabalhador->DTNAS_FUNC;
        e.InfoRegPrelim.dtAdm = trabalhador->DTADM_FUNC;
    });
}

bool TExportacaoTab3000::fAddDadosTab3000(TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int nTabela)
{
    // Set before the rows are filled, because the lambda reads the excluded table from here while
    // fPreencherLote receives 3000, the table of the event being written.
    FTabela = nTabela;
    return fPreencherLote(QzeSocial1.NaoPeriodicos().S3000, rDados, 3000, [&](auto& item, const rExportacao& r) {
        TEvtExclusao& e = item.EvtExclusao();
        construtores::fIdentificar(FEmpregadores, e.IdeEmpregador, e.IdeEvento, r);
        TInfoExclusao& info = e.InfoExclusao;
        if (const auto tipo = tipoExcluido(FTabela)) {
            info.tpEvento = *tipo;
        } else {
            pCampoSemValor(FEvento, QStringLiteral("InfoExclusao.tpTipoEvento (a exclusão deste evento não é feita "
                                                   "pelo S-3000)"),
                           descricaoLinha(FTabela, r));
            // The item stays in the lot with only its identification; receipt, worker and period
            // are skipped.
            return;
        }
        info.nrRecEvt = r.Recib.trimmed();
        if (comTrabalhador(FTabela)) {
            const std::unique_ptr<TTabFpFunc> trabalhador = T2200DAO().ObterFuncionario(r.Codig, r.Filia);
            info.IdeTrabalhador.cpfTrab = trabalhador->NOCPF_FUNC.value();
            // Exclusions of 2190 and 1210 identify the worker by CPF alone.
            if (FTabela != 2190 && FTabela != 1210)
                info.IdeTrabalhador.nisTrab = trabalhador->NOPIS_FUNC.value();
        }
        if (periodico(FTabela)) {
            // 1210 and 1250 are monthly whatever Apura holds. The other periodic tables go by
            // Apura: with 2, Compe 202312 is cut to the year 2023; with 1, its six digits go
            // through fCompeFormatada.
            const bool mensal = r.Apura == 1 || FTabela == 1210 || FTabela == 1250;
            info.IdeFolhaPagto.indApuracao = mensal ? iapuMensal : ipaAnual;
            info.IdeFolhaPagto.perApur =
                mensal ? TRotinasConstrutor::fCompeFormatada(r.Compe.left(6)) : r.Compe.left(4);
        }
    });
}
