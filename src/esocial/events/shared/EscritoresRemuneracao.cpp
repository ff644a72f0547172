// Writers of remuneration, payments, risk and lawsuits (members of
// TeSocialEvento). Fields in layout order: type, tag, minimum and maximum
// size, occurrence (1 required, 0 optional), value.
#include "esocial/events/base/eSocialEvento.h"

using dfe::tcDat;
using dfe::tcDe2;
using dfe::tcDe4;
using dfe::tcInt;
using dfe::tcStr;

namespace esocial {

// GroupName serves both as the tag and as the end of the list's description, for example "Lista de
// detVerbas". The field writing is left to CamposRubrica.
void TeSocialEvento::GerarRubricas(const TRubricaCollection& pRubricas, const QString& GroupName, int Maximo,
                                  bool GerarMatricula)
{
    GerarLista(pRubricas, GroupName, Maximo, QStringLiteral("Lista de ") + GroupName,
               [this, GerarMatricula](const TRubricaCollectionItem& item) { CamposRubrica(item, GerarMatricula); });
}

// Writes the fields of one item without opening a group, so the surrounding group must already be
// open. Code, table and value are required; quantity, factor and unit value are optional.
void TeSocialEvento::CamposRubrica(const TRubricaCollectionItem& item, bool GerarMatricula)
{
    // The item's matricula belongs to the builders unless the group has it.
    if (GerarMatricula)
        Campo(tcStr, QStringLiteral("matricula"), 1, 30, 0, item.matricula);
    Campo(tcStr, QStringLiteral("codRubr"), 1, 30, 1, item.codRubr);
    Campo(tcStr, QStringLiteral("ideTabRubr"), 1, 8, 1, item.ideTabRubr);
    Campo(tcDe2, QStringLiteral("qtdRubr"), 1, 6, 0, item.qtdRubr);
    Campo(tcDe2, QStringLiteral("fatorRubr"), 1, 5, 0, item.fatorRubr);
    Campo(tcDe2, QStringLiteral("vrUnit"), 1, 14, 0, item.vrUnit);
    Campo(tcDe2, QStringLiteral("vrRubr"), 1, 14, 1, item.vrRubr);
}

// Writes each establishment and tax unit with its items of pay, followed by up to three optional
// groups. The order of the calls is the order of the tags, so the health, harmful agent and
// Simples groups must stay after detVerbas.
void TeSocialEvento::GerarIdeEstabLot(const TideEstabLotCollection& pIdeEstabLot)
{
    GerarLista(pIdeEstabLot, QStringLiteral("ideEstabLot"), 24,
               QStringLiteral("Lista de Identificação de Estabecimentos/Lotação"), [this](const TideEstabLotItem& item) {
                   Campo(tcInt, QStringLiteral("tpInsc"), 1, 1, 1, TpInscToStr(item.tpInsc));
                   Campo(tcStr, QStringLiteral("nrInsc"), 1, 15, 1, item.nrInsc);
                   Campo(tcStr, QStringLiteral("codLotacao"), 1, 30, 1, item.codLotacao);
                   GerarRubricas(item.detVerbas, QStringLiteral("detVerbas"));
                   // The three groups below are made on first read. Going through the Existente
                   // accessors keeps writing from creating them and leaves out those nobody has
                   // filled.
                   if (const TInfoSaudeColet* saude = item.infoSaudeColetExistente())
                       GerarInfoSaudeColet(*saude);
                   if (const TInfoAgNocivo* agente = item.infoAgNocivoExistente())
                       GerarInfoAgNocivo(*agente);
                   // An existing object is not enough here: GerarInfoSimples still writes nothing
                   // when the indicator is idsNenhum.
                   if (const TinfoSimples* simples = item.infoSimplesExistente())
                       GerarInfoSimples(*simples);
               });
}

// Top of a chain of three levels: this group holds the operators written by GerarDetOper, and each
// operator holds the dependants written by GerarDetPlano.
void TeSocialEvento::GerarInfoSaudeColet(const TInfoSaudeColet& pInfoSaudeColet)
{
    Grupo(QStringLiteral("infoSaudeColet"));
    GerarDetOper(pInfoSaudeColet.detOper);
    Grupo(QStringLiteral("/infoSaudeColet"));
}

void TeSocialEvento::GerarDetOper(const TDetOperCollection& pDetOper)
{
    GerarLista(pDetOper, QStringLiteral("detOper"), 99, QStringLiteral("Lista de Detalhamento de valores"),
               [this](const TDetOperCollectionItem& item) {
                   Campo(tcStr, QStringLiteral("cnpjOper"), 14, 14, 1, item.cnpjOper);
                   Campo(tcStr, QStringLiteral("regANS"), 1, 6, 1, item.regANS);
                   Campo(tcDe2, QStringLiteral("vrPgTit"), 1, 14, 1, item.vrPgTit);
                   // Called inside the operator's lambda, so the dependants land within the
                   // detOper group of their own operator and not beside it.
                   GerarDetPlano(item.detPlano);
               });
}

void TeSocialEvento::GerarDetPlano(const TDetPlanoCollection& pDetPlano)
{
    GerarLista(pDetPlano, QStringLiteral("detPlano"), 99, QStringLiteral("Lista de Informações do Dependentes"),
               [this](const TDetPlanoCollectionItem& item) {
                   Campo(tcStr, QStringLiteral("tpDep"), 1, 2, 1, TpDepToStr(item.tpDep));
                   // The dependant's CPF may be missing, while the name, the birth date and the
                   // amount paid are required.
                   Campo(tcStr, QStringLiteral("cpfDep"), 11, 11, 0, item.cpfDep);
                   Campo(tcStr, QStringLiteral("nmDep"), 1, 70, 1, item.nmDep);
                   Campo(tcDat, QStringLiteral("dtNascto"), 10, 10, 1, item.dtNascto);
                   Campo(tcDe2, QStringLiteral("vlrPgDep"), 1, 14, 1, item.vlrPgDep);
               });
}

// The caller chooses the tag, so the same fields can serve alimony groups that have different
// names in different events.
void TeSocialEvento::GerarPensaoAlim(const TPensaoAlimCollection& pPensaoAlim, const QString& GroupName)
{
    GerarLista(pPensaoAlim, GroupName, 99, QStringLiteral("Lista de ") + GroupName,
               [this](const TPensaoAlimCollectionItem& item) {
                   Campo(tcStr, QStringLiteral("cpfBenef"), 11, 11, 1, item.cpfBenef);
                   Campo(tcDat, QStringLiteral("dtNasctoBenef"), 10, 10, 0, item.dtNasctoBenef);
                   Campo(tcStr, QStringLiteral("nmBenefic"), 1, 70, 1, item.nmBenefic);
                   Campo(tcDe2, QStringLiteral("vlrPensao"), 1, 14, 1, item.vlrPensao);
               });
}

// The indicator comes first and the other employers follow as a list inside the same group.
void TeSocialEvento::GerarInfoMV(const TInfoMV& pInfoMV)
{
    Grupo(QStringLiteral("infoMV"));
    Campo(tcStr, QStringLiteral("indMV"), 1, 1, 1, IndMVToStr(pInfoMV.indMV));
    GerarRemunOutrEmpr(pInfoMV.remunOutrEmpr);
    Grupo(QStringLiteral("/infoMV"));
}

// Passes two lambdas to GerarLista: the first selects the items, the second writes them. With
// remunerations of 100, 0 and 50, two groups are written but three items count towards the limit
// of 10. A negative value is dropped like zero.
void TeSocialEvento::GerarRemunOutrEmpr(const TRemunOutrEmprCollection& pRemunOutrEmpr)
{
    // Only remunerations above zero are written; the alert counts every item.
    GerarLista(
        pRemunOutrEmpr, QStringLiteral("remunOutrEmpr"), 10, QStringLiteral("Lista de Informações de Remuneração"),
        [](const TRemunOutrEmprCollectionItem& item) { return item.vlrRemunOE > Currency(); },
        [this](const TRemunOutrEmprCollectionItem& item) {
            Campo(tcStr, QStringLiteral("tpInsc"), 1, 1, 1, TpInscToStr(item.tpInsc));
            Campo(tcStr, QStringLiteral("nrInsc"), 1, 15, 1, item.nrInsc);
            Campo(tcStr, QStringLiteral("codCateg"), 1, 3, 1, QString::number(item.codCateg));
            Campo(tcDe2, QStringLiteral("vlrRemunOE"), 1, 14, 1, item.vlrRemunOE);
        });
}

void TeSocialEvento::GerarInfoSimples(const TinfoSimples& pInfoSimples)
{
    // Tested before the group is opened, so that idsNenhum leaves no infoSimples at all. The
    // number written further down is the enumeration value itself, so reordering that enumeration
    // would change the XML.
    if (pInfoSimples.indSimples == idsNenhum)
        return;
    Grupo(QStringLiteral("infoSimples"));
    // The value's position in its enumeration: 1 to 3.
    Campo(tcStr, QStringLiteral("indSimples"), 1, 1, 1, QString::number(static_cast<int>(pInfoSimples.indSimples)));
    Grupo(QStringLiteral("/infoSimples"));
}

// Writes the group without a test of its own; GerarIdeEstabLot calls it only when the harmful
// agent object exists.
void TeSocialEvento::GerarInfoAgNocivo(const TInfoAgNocivo& pInfoAgNocivo)
{
    Grupo(QStringLiteral("infoAgNocivo"));
    Campo(tcStr, QStringLiteral("grauExp"), 1, 1, 1, GrauExpToStr(pInfoAgNocivo.grauExp));
    Grupo(QStringLiteral("/infoAgNocivo"));
}

// Full form of the environment list: the code, the description of the activity in its own infoAtiv
// group, then the risk factors with their measurements and protection. GerarInfoAmbCodigo is the
// short form.
void TeSocialEvento::GerarInfoAmb(const TInfoAmbCollection& pInfoAmb, const QString& Tag)
{
    GerarLista(pInfoAmb, Tag, 99, QStringLiteral("Lista de Informações Ambientais"), [this](const TInfoAmbItem& item) {
        Campo(tcStr, QStringLiteral("codAmb"), 1, 30, 1, item.codAmb);
        Grupo(QStringLiteral("infoAtiv"));
        Campo(tcStr, QStringLiteral("dscAtivDes"), 1, 999, 1, item.InfoAtiv.dscAtivDes);
        Grupo(QStringLiteral("/infoAtiv"));
        GerarFatRisco(item.FatRisco);
    });
}

// Short form that writes codes only: no activity, and for the risk factors neither intensity nor
// technique nor protection.
void TeSocialEvento::GerarInfoAmbCodigo(const TInfoAmbCollection& pInfoAmb, const QString& Tag, bool ComFatRisco)
{
    GerarLista(pInfoAmb, Tag, 99, QStringLiteral("Lista de Informações Ambientais"),
               [this, ComFatRisco](const TInfoAmbItem& item) {
                   Campo(tcStr, QStringLiteral("codAmb"), 1, 30, 1, item.codAmb);
                   // Leaves only the lambda for the current environment; the list goes on with the
                   // next one.
                   if (!ComFatRisco)
                       return;
                   GerarLista(item.FatRisco, QStringLiteral("fatRisco"), 999,
                              QStringLiteral("Lista de Fatores de Riscos"), [this](const TFatRiscoItem& fator) {
                                  Campo(tcStr, QStringLiteral("codFatRis"), 1, 10, 1, fator.codFatRis);
                              });
               });
}

// Writes each factor with its optional intensity and measuring technique, then its protection.
// epcEpi is called without a test, so the group appears in each factor.
void TeSocialEvento::GerarFatRisco(const TFatRiscoCollection& pFatRisco)
{
    GerarLista(pFatRisco, QStringLiteral("fatRisco"), 999, QStringLiteral("Lista de Fatores de Riscos"),
               [this](const TFatRiscoItem& item) {
                   Campo(tcStr, QStringLiteral("codFatRis"), 1, 10, 1, item.codFatRis);
                   Campo(tcStr, QStringLiteral("intConc"), 1, 15, 0, item.intConc);
                   Campo(tcStr, QStringLiteral("tecMedicao"), 1, 40, 0, item.tecMedicao);
                   GerarEpcEpi(item.epcEpi);
               });
}

// The two usage indicators are written whether or not any equipment is listed. The lists of
// collective and individual equipment follow only if they were created.
void TeSocialEvento::GerarEpcEpi(const TEpcEpi& pEpcEpi)
{
    Grupo(QStringLiteral("epcEpi"));
    Campo(tcInt, QStringLiteral("utilizEPC"), 1, 1, 1, UtilizEPCToStr(pEpcEpi.utilizEPC));
    Campo(tcInt, QStringLiteral("utilizEPI"), 1, 1, 1, UtilizEPIToStr(pEpcEpi.utilizEPI));
    // A collection nobody has read is nullptr, and its list is skipped while the indicators above
    // remain.
    if (const TEpcCollection* epc = pEpcEpi.epcExistente())
        GerarLista(*epc, QStringLiteral("epc"), 50, QStringLiteral("Lista de EPC"), [this](const TEpcCollectionItem& item) {
            Campo(tcStr, QStringLiteral("dscEpc"), 1, 70, 1, item.dscEpc);
            // The efficacy is optional for collective equipment, whereas eficEpi below is
            // required.
            Campo(tcStr, QStringLiteral("eficEpc"), 1, 1, 0, SimNaoToStr(item.eficEpc));
        });
    if (const TEpiCollection* epi = pEpcEpi.epiExistente())
        GerarLista(*epi, QStringLiteral("epi"), 50, QStringLiteral("Lista de EPI"), [this](const TEpiCollectionItem& item) {
            // The approval number is the only optional field of the individual equipment; the six
            // yes or no answers after it are required.
            Campo(tcStr, QStringLiteral("caEPI"), 1, 20, 0, item.caEPI);
            Campo(tcStr, QStringLiteral("eficEpi"), 1, 1, 1, SimNaoToStr(item.eficEpi));
            Campo(tcStr, QStringLiteral("medProtecao"), 1, 1, 1, SimNaoToStr(item.medProtecao));
            Campo(tcStr, QStringLiteral("condFuncto"), 1, 1, 1, SimNaoToStr(item.condFuncto));
            Campo(tcStr, QStringLiteral("przValid"), 1, 1, 1, SimNaoToStr(item.przValid));
            Campo(tcStr, QStringLiteral("periodicTroca"), 1, 1, 1, SimNaoToStr(item.periodicTroca));
            Campo(tcStr, QStringLiteral("higienizacao"), 1, 1, 1, SimNaoToStr(item.higienizacao));
        });
    Grupo(QStringLiteral("/epcEpi"));
}

// The limit is a parameter because it depends on the surrounding group: TEvtComProd passes 999 per
// buyer. Only the series is optional.
void TeSocialEvento::GerarNfs(const TNfsColecao& pNfs, int Maximo)
{
    GerarLista(pNfs, QStringLiteral("nfs"), Maximo, QStringLiteral("Lista de Notas Fiscais"), [this](const TNfsItem& item) {
        Campo(tcStr, QStringLiteral("serie"), 1, 5, 0, item.serie);
        Campo(tcStr, QStringLiteral("nrDocto"), 1, 20, 1, item.nrDocto);
        Campo(tcDat, QStringLiteral("dtEmisNF"), 10, 10, 1, item.dtEmisNF);
        Campo(tcDe2, QStringLiteral("vlrBruto"), 1, 14, 1, item.vlrBruto);
        Campo(tcDe2, QStringLiteral("vrCPDescPR"), 1, 14, 1, item.vrCPDescPR);
        Campo(tcDe2, QStringLiteral("vrRatDescPR"), 1, 14, 1, item.vrRatDescPR);
        Campo(tcDe2, QStringLiteral("vrSenarDesc"), 1, 14, 1, item.vrSenarDesc);
    });
}

// Writes the accident risk rate under a tag chosen by the caller, then the processes that alter
// the rate or the factor, if they exist.
void TeSocialEvento::GerarAliqGilRat(const TIdeEmpregador& pEmp, const TAliqGilRat& pAliqGilRat,
                                     const QString& GroupName)
{
    Grupo(GroupName);
    Campo(tcStr, QStringLiteral("aliqRat"), 1, 1, 1, AliqRatToStr(pAliqGilRat.AliqRat));
    // The factor and the adjusted rate are written only for an employer registered by CNPJ. For
    // other kinds of registration both tags are left out, even when the fields hold values.
    if (pEmp.TpInsc == tiCNPJ) {
        Campo(tcDe4, QStringLiteral("fap"), 1, 5, 0, pAliqGilRat.Fap);
        // The adjusted rate is taken as given and not calculated here: with a rate of 2 and a
        // factor of 1.5 the caller must supply 3 itself.
        Campo(tcDe4, QStringLiteral("aliqRatAjust"), 1, 5, 0, pAliqGilRat.AliqRatAjust);
    }
    if (const TProcAdmJudRat* rat = pAliqGilRat.ProcAdmJudRatExistente())
        GerarProcAdmJudRat(*rat);
    if (const TProcAdmJudFap* fap = pAliqGilRat.ProcAdmJudFapExistente())
        GerarProcAdmJudFap(*fap);
    Grupo(u'/' + GroupName);
}

// The suspension code of these processes is required by the layout: a blank
// one is written empty, so that validation refuses it instead of the group
// silently losing it.
void TeSocialEvento::GerarProcAdmJudRat(const TProcAdmJudRat& pProcAdmJudRat)
{
    Grupo(QStringLiteral("procAdmJudRat"));
    Campo(tcStr, QStringLiteral("tpProc"), 1, 1, 1, TpProcToStr(pProcAdmJudRat.tpProc));
    Campo(tcStr, QStringLiteral("nrProc"), 1, 20, 1, pProcAdmJudRat.nrProc);
    // Surrounding spaces are removed, so " 123 " goes out as 123 and a code of spaces only becomes
    // empty. Occurrence 1 keeps it a required field in both cases.
    Campo(tcStr, QStringLiteral("codSusp"), 1, 14, 1, pProcAdmJudRat.codSusp.trimmed());
    Grupo(QStringLiteral("/procAdmJudRat"));
}

// Has the same fields as GerarProcAdmJudRat but concerns the factor and not the rate. A change to
// the fields of one probably belongs in the other too.
void TeSocialEvento::GerarProcAdmJudFap(const TProcAdmJudFap& pProcAdmJudFap)
{
    Grupo(QStringLiteral("procAdmJudFap"));
    Campo(tcStr, QStringLiteral("tpProc"), 1, 1, 1, TpProcToStr(pProcAdmJudFap.tpProc));
    Campo(tcStr, QStringLiteral("nrProc"), 1, 20, 1, pProcAdmJudFap.nrProc);
    Campo(tcStr, QStringLiteral("codSusp"), 1, 14, 1, pProcAdmJudFap.codSusp.trimmed());
    Grupo(QStringLiteral("/procAdmJudFap"));
}

// Wraps CamposProcesso in a group named by the caller. GroupName must come without a slash, as the
// closing tag is made by putting one in front.
void TeSocialEvento::GerarProcesso(const QString& GroupName, const TProcesso& pProcesso, bool GerarCodSusp)
{
    Grupo(GroupName);
    CamposProcesso(pProcesso, GerarCodSusp);
    Grupo(u'/' + GroupName);
}

// Writes the fields alone, for use inside a group that is already open.
void TeSocialEvento::CamposProcesso(const TProcesso& pProcesso, bool GerarCodSusp)
{
    // Up to 21 characters are accepted here, against 20 in the two procAdmJud groups above.
    Campo(tcStr, QStringLiteral("nrProc"), 1, 21, 1, pProcesso.nrProc);
    // With GerarCodSusp false the tag is absent; with true it is required, and a blank code is
    // passed on as empty text.
    if (GerarCodSusp)
        Campo(tcStr, QStringLiteral("codSusp"), 1, 14, 1, pProcesso.codSusp.trimmed());
}

}  // namespace esocial
