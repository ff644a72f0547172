#include "export/builders/ExportacaoSemVinculo.h"

#include "esocial/service/QzeSocial.h"
#include "export/builders/IdentificacaoEvento.h"
#include "export/builders/ItensPagamento.h"
#include "export/builders/TabelaCodigos.h"
#include "foundation/routines/ConvertError.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "payroll/dao/T2299DAO.h"
#include "payroll/dao/WorkerDAOs.h"

using namespace esocial;
using construtores::fContem;
using construtores::fValor;
using construtores::TabelaCodigos;

namespace {

// ---- code tables (stored value -> written code) ----

const TabelaCodigos tabInscEstab{{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}};

// Directors without bond: their end carries the reason.
const std::initializer_list<int> categoriasComMotivo{721, 722};
// Categories whose end reports the degree of exposure of each statement.
const std::initializer_list<int> categoriasComGrauExp{201, 202, 731, 734, 738};

}  // namespace

// ---- shared ---------------------------------------------------------------------------------

void TConstrutorSemVinculo::pRetificacao(TIdeEvento2& ide, const rExportacao& rDados)
{
    ide.indRetif = conversoes::GetIndRetificacao(rDados.Opera);
    if (ide.indRetif == ireRetificacao)
        ide.NrRecibo = rDados.Recib.trimmed();
}

QString TConstrutorSemVinculo::fChave(const rExportacao& rDados, const TTabFpFunc& trabalhador)
{
    const QString chave = QStringLiteral("%1/%2").arg(rDados.Filia).arg(rDados.Codig);
    const QString nome = trabalhador.NOMEF_FUNC.value();
    return nome.isEmpty() ? chave : chave + u' ' + nome;
}

bool TConstrutorSemVinculo::fTrabalhadorEncontrado(const rExportacao& rDados, const TTabFpFunc& trabalhador)
{
    if (trabalhador.CODIG_FUNC > 0)
        return true;
    pCampoSemValor(FEvento, QStringLiteral("Funcionário não encontrado na folha: o evento não foi gerado"),
                   fChave(rDados, trabalhador));
    return false;
}

// ---- S-2399 -------------------------------------------------------------------------------

bool TExportacaoTab2399::fAddDadosTab2399(TQzeSocial& QzeSocial1, const TArrExportacao& rDados)
{
    TS2399Collection& lista = QzeSocial1.NaoPeriodicos().S2399;
    const T2299DAO rescisoes;
    const T2200DAO funcionarios;
    for (const rExportacao& r : rDados) {
        ++FEvento;
        TEvtTSVTermino& e = lista.Add().EvtTSVTermino();
        const QString cpRes = r.CpRes.trimmed();
        const std::unique_ptr<TTabFpFunc> trabalhador = funcionarios.ObterFuncionario(r.Codig, r.Filia);
        const std::unique_ptr<TTabFpResc> rescisao = rescisoes.Obter(r.Filia, r.Codig, cpRes, r.TpRes);
        const QString chave = fChave(r, *trabalhador);
        if (!fTrabalhadorEncontrado(r, *trabalhador))
            continue;
        if (rescisao->EMPRE_RESC == 0) {
            pCampoSemValor(FEvento,
                           QStringLiteral("Rescisão da competência %1 não encontrada na folha: o evento não foi gerado")
                               .arg(cpRes),
                           chave);
            continue;
        }
        const a_Esocial_S2299 folhas = rescisoes.f_Esocial_S2299(r.Filia, r.Codig, cpRes, r.TpRes);

        construtores::fIdentificarEmpregador(e.IdeEmpregador, r.Empre);
        construtores::pIdentificarEvento(e.IdeEvento, r);
        pRetificacao(e.IdeEvento, r);
        const int categoria = trabalhador->TABFPFUN3->CATEG_FUN3;
        e.IdeTrabSemVInc.cpfTrab = trabalhador->NOCPF_FUNC.value();
        e.IdeTrabSemVInc.nisTrab = trabalhador->NOPIS_FUNC.value();
        e.IdeTrabSemVInc.codCateg = categoria;

        s2399::TInfoTSVTermino& termino = e.InfoTSVTermino;
        if (fContem(categoriasComMotivo, categoria) && !folhas.isEmpty())
            termino.mtvDesligTSV = fFormatarNumero(folhas.first().mtvDeslig, 2);
        termino.dtTerm = rescisao->DTRES_RESC;

        // The payslips go only from the company's first competence of the
        // periodic events on; a termination without payslip has none.
        if (fStrToInt(cpRes) < fCompetenciaeSocial(r.Empre, 3))
            continue;
        for (const r_Esocial_S2299& folha : folhas) {
            if (folha.semContracheque)
                continue;
            s2399::TDmDevCollectionItem& dm = termino.verbasResc.dmDev.Add();
            dm.ideDmDev = folha.ideDmDev;
            TideEstabLotItem& estab = dm.ideEstabLot.Add();
            if (const auto v = fValor<tpTpInsc>(tabInscEstab, folha.ideEstabLot_tpInsc))
                estab.tpInsc = *v;
            else
                pCampoSemValor(FEvento, QStringLiteral("IdeEstabLot.tpTpInsc"), chave);
            estab.nrInsc = folha.ideEstabLot_nrInsc;
            estab.codLotacao = folha.ideEstabLot_codLotacao;
            for (const r_Esocial_2299_Verbas& v : folha.detVerbas)
                construtores::pRubrica(estab.detVerbas.Add(), v);
            if (!construtores::fPlanosSaude([&estab]() -> TInfoSaudeColet& { return estab.infoSaudeColet(); },
                                            folha.detPlano))
                pCampoSemValor(FEvento, QStringLiteral("DetPlano.tpTpDep"), chave);
            if (fContem(categoriasComGrauExp, categoria)) {
                // A degree that is not a number stops the lot.
                if (const auto v = fValor<tpGrauExp>(construtores::tabGrauExp,
                                                     fStrToInt(QStringLiteral("0") + folha.grauExp.trimmed())))
                    estab.infoAgNocivo().grauExp = *v;
                else
                    pCampoSemValor(FEvento, QStringLiteral("InfoAgNocivo.tpGrauExp"), chave);
            }
            if (fPreenchido(folha.indSimples)) {
                if (const auto v = fValor<tpIndSimples>(construtores::tabIndSimples,
                                                        fStrToInt(QStringLiteral("0") + folha.indSimples.trimmed())))
                    estab.infoSimples().indSimples = *v;
                else
                    pCampoSemValor(FEvento, QStringLiteral("InfoSimples.tpIndSimples"), chave);
            }
        }
    }
    return fValidarDadosExportacao(lista, 2399);
}
