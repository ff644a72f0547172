/*
 * Writes the S-2220 body: identification, then the aso group with the certificate's date, type and
 * result, the list of examinations and the health service. Everything is produced in one method
 * because the nesting is fixed; only the examinations repeat. No group is conditional here, so
 * ideServSaude, medico and crm are opened for every event.
 */
#include "esocial/service/naoperiodicos/S2220.h"

namespace esocial {

using namespace dfe;

void TevtMonit::GerarCorpo()
{
    GerarIdeEvento2(IdeEvento, true, true);
    GerarIdeEmpregador(IdeEmpregador);
    GerarIdeVinculo(IdeVinculo, TFormaIdeVinculo::SemCategoriaOpcional);

    Grupo(QStringLiteral("aso"));
    Campo(tcDat, QStringLiteral("dtAso"), 10, 10, 1, Aso.DtAso);
    Campo(tcStr, QStringLiteral("tpAso"), 1, 1, 1, TpAsoToStr(Aso.tpAso));
    Campo(tcStr, QStringLiteral("resAso"), 1, 1, 1, ResAsoToStr(Aso.ResAso));
    // The lambda runs for one examination at a time and must leave its groups balanced, or the
    // following entries would end up nested inside it.
    GerarLista(Aso.Exame, QStringLiteral("exame"), 99, QStringLiteral("Lista de Exames"),
               [this](const TExameColecaoItem& item) {
                   Campo(tcDat, QStringLiteral("dtExm"), 10, 10, 1, item.DtExm);
                   Campo(tcStr, QStringLiteral("procRealizado"), 1, 8, 0, QString::number(item.ProcRealizado));
                   Campo(tcStr, QStringLiteral("obsProc"), 1, 200, 0, item.obsProc);
                   Campo(tcInt, QStringLiteral("interprExm"), 1, 1, 1, InterprExmToStr(item.interprExm));
                   Campo(tcInt, QStringLiteral("ordExame"), 1, 1, 1, OrdExameToStr(item.ordExame));
                   Campo(tcDat, QStringLiteral("dtIniMonit"), 10, 10, 1, item.dtIniMonit);
                   Campo(tcDat, QStringLiteral("dtFimMonit"), 10, 10, 0, item.dtFimMonit);
                   // The field is an enum that starts at irNormal, so an examination whose result
                   // was never set passes that value.
                   Campo(tcInt, QStringLiteral("indResult"), 1, 1, 0, IndResultToStr(item.indResult));
                   // Belongs to the single examination, so the person responsible is repeated in
                   // each entry, even if the same for all of them.
                   Grupo(QStringLiteral("respMonit"));
                   Campo(tcStr, QStringLiteral("nisResp"), 1, 11, 1, item.respMonit.NisResp);
                   Campo(tcStr, QStringLiteral("nrConsClasse"), 1, 8, 1, item.respMonit.NrConsClasse);
                   Campo(tcStr, QStringLiteral("ufConsClasse"), 2, 2, 0, UFToStr(item.respMonit.UfConsClasse));
                   Grupo(QStringLiteral("/respMonit"));
               });
    // Shortens access to the nested service data without copying it.
    const TIdeServSaude& serv = Aso.IdeServSaude;
    Grupo(QStringLiteral("ideServSaude"));
    Campo(tcStr, QStringLiteral("codCNES"), 1, 7, 0, serv.CodCNES);
    Campo(tcStr, QStringLiteral("frmCtt"), 1, 100, 1, serv.FrmCtt);
    Campo(tcStr, QStringLiteral("email"), 1, 60, 0, serv.Email);
    Grupo(QStringLiteral("medico"));
    Campo(tcStr, QStringLiteral("nmMed"), 1, 70, 1, serv.Medico.NmMed);
    Grupo(QStringLiteral("crm"));
    Campo(tcStr, QStringLiteral("nrCRM"), 1, 8, 1, serv.Medico.CRM.NrCRM);
    Campo(tcStr, QStringLiteral("ufCRM"), 2, 2, 1, UFToStr(serv.Medico.CRM.UfCRM));
    // Groups close in the reverse of their opening order: crm, medico, ideServSaude, then aso. A
    // field placed after one of these calls moves to the enclosing group.
    Grupo(QStringLiteral("/crm"));
    Grupo(QStringLiteral("/medico"));
    Grupo(QStringLiteral("/ideServSaude"));
    Grupo(QStringLiteral("/aso"));
}

}  // namespace esocial
