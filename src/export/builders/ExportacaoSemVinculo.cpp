#include "export/builders/ExportacaoSemVinculo.h"

#include "esocial/service/QzeSocial.h"
#include "export/builders/IdentificacaoEvento.h"
#include "export/builders/TabelaCodigos.h"
#include "export/builders/VerbasContracheque.h"
#include "foundation/routines/ConvertError.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "payroll/dao/T2299DAO.h"
#include "payroll/dao/WorkerDAOs.h"

using namespace esocial;
using construtores::fContem;
using construtores::pRetificacao;

namespace {

// Directors without bond: their end carries the reason.
const std::initializer_list<int> categoriasComMotivo{721, 722};
// Categories whose end reports the degree of exposure of each statement.
const std::initializer_list<int> categoriasComGrauExp{201, 202, 731, 734, 738};

}  // namespace

// ---- shared ---------------------------------------------------------------------------------

bool TConstrutorSemVinculo::fTrabalhadorEncontrado(const TTabFpFunc& trabalhador)
{
    if (trabalhador.CODIG_FUNC > 0)
        return true;
    pRecusar(QStringLiteral("O funcionário não existe mais na folha: a linha não pode ser enviada"));
    return false;
}

// ---- S-2399 -------------------------------------------------------------------------------

bool TExportacaoTab2399::fAddDadosTab2399(TQzeSocial& QzeSocial1, const TArrExportacao& rDados)
{
    TS2399Collection& lista = QzeSocial1.NaoPeriodicos().S2399;
    T2299DAO rescisoes;
    T2200DAO funcionarios;
    for (const rExportacao& r : rDados) {
        ++FEvento;
        TEvtTSVTermino& e = lista.Add().EvtTSVTermino();
        const QString cpRes = r.CpRes.trimmed();
        const std::unique_ptr<TTabFpFunc> trabalhador = funcionarios.ObterFuncionario(r.Codig, r.Filia);
        const std::unique_ptr<TTabFpResc> rescisao = rescisoes.Obter(r.Filia, r.Codig, cpRes, r.TpRes);
        FChave = fChave(r, *trabalhador);
        if (!fTrabalhadorEncontrado(*trabalhador))
            continue;
        if (rescisao->EMPRE_RESC == 0) {
            pRecusar(QStringLiteral("A rescisão da competência %1 (tipo %2) não existe mais na folha: a linha não "
                                    "pode ser enviada")
                         .arg(cpRes)
                         .arg(r.TpRes));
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
        if (fStrToInt(cpRes) < fCompetenciaeSocial(r.Empre, GrupoPeriodicos))
            continue;
        for (const r_Esocial_S2299& folha : folhas) {
            if (folha.semContracheque)
                continue;
            s2399::TDmDevCollectionItem& dm = termino.verbasResc.dmDev.Add();
            dm.ideDmDev = folha.ideDmDev;
            TideEstabLotItem& estab = dm.ideEstabLot.Add();
            pValor(estab.tpInsc, construtores::tabInscricao, folha.ideEstabLot_tpInsc, "IdeEstabLot.tpTpInsc");
            estab.nrInsc = folha.ideEstabLot_nrInsc;
            estab.codLotacao = folha.ideEstabLot_codLotacao;
            for (const r_Esocial_2299_Verbas& v : folha.detVerbas)
                construtores::pRubrica(estab.detVerbas.Add(), v);
            construtores::pPlanosSaude(
                folha.detPlano, [&estab]() -> TInfoSaudeColet& { return estab.infoSaudeColet(); },
                [this] { pCampoSemValor(FEvento, QStringLiteral("DetPlano.tpTpDep"), FChave); });
            // A degree or an indicator that is not a number stops the build.
            if (fContem(categoriasComGrauExp, categoria))
                pValor(estab.infoAgNocivo().grauExp, construtores::tabGrauExp,
                       fStrToInt(QStringLiteral("0") + folha.grauExp.trimmed()), "InfoAgNocivo.tpGrauExp");
            if (fPreenchido(folha.indSimples))
                pValor(estab.infoSimples().indSimples, construtores::tabIndSimples,
                       fStrToInt(QStringLiteral("0") + folha.indSimples.trimmed()), "InfoSimples.tpIndSimples");
        }
    }
    return fValidarDadosExportacao(lista, 2399);
}
