/*
 * Reads the evtCS document into InfoCS. LerXML takes the identification and the single groups of
 * infoCS, then walks two lists; the establishment list uses lerEstabelecimento for each item, and
 * that in turn uses lerLotacao for each ideLotacao. Those two are passed to LerLista by name, so
 * their parameters must keep the shape it calls with: fields, node, item. Nothing below LerXML
 * catches, so an exception at any depth ends the reading there.
 */
#include "esocial/service/totalizadores/S5011.h"

#include <exception>

namespace esocial {

using namespace resposta;
using namespace totalizador;
using namespace s5011;

namespace {

// These three wrappers let a tag be written as a plain literal: inteiro(c, "fpas") stands for
// c.Int(QLatin1String("fpas")) cast to int. QLatin1String does not copy the text, so a tag must be
// zero-terminated and stay valid during the call.
int inteiro(const TCampos& c, const char* tag) { return static_cast<int>(c.Int(QLatin1String(tag))); }
Currency decimal(const TCampos& c, const char* tag) { return c.Dec(QLatin1String(tag)); }
QString texto(const TCampos& c, const char* tag) { return c.Str(QLatin1String(tag)); }

// c gives the fields of one ideLotacao element, and no is that same element, needed to reach its
// child groups.
void lerLotacao(const TCampos& c, xmlNodePtr no, TideLotacaoCollectionItem& l)
{
    l.codLotacao = texto(c, "codLotacao");
    l.fpas = inteiro(c, "fpas");
    // Text keeps leading zeros: 0064 read through inteiro would become 64.
    l.codTercs = texto(c, "codTercs");
    l.codTercsSusp = texto(c, "codTercsSusp");
    LerLista(no, QStringLiteral("infoTercSusp"), l.infoTercSusp,
             [](const TCampos& c, xmlNodePtr, TInfoTercSuspCollectionItem& t) { t.codTerc = texto(c, "codTerc"); });

    // Single groups such as this one get their own TCampos; reading them through c would look for
    // the tags in ideLotacao itself.
    const TCampos parcial(Filho(no, QStringLiteral("infoEmprParcial")));
    l.InfoEmprParcial.tpInscContrat = inteiro(parcial, "tpInscContrat");
    l.InfoEmprParcial.nrInscContrat = texto(parcial, "nrInscContrat");
    l.InfoEmprParcial.tpInscProp = inteiro(parcial, "tpInscProp");
    l.InfoEmprParcial.nrInscProp = texto(parcial, "nrInscProp");

    const TCampos porto(Filho(no, QStringLiteral("dadosOpPort")));
    l.dadosOpPort.cnpjOpPortuario = texto(porto, "cnpjOpPortuario");
    // AliqRat is a coded value and goes through a converter, whereas fap and aliqRatAjust are read
    // as decimals.
    l.dadosOpPort.AliqRat = Codigo(StrToAliqRat, texto(porto, "aliqRat"));
    l.dadosOpPort.fap = decimal(porto, "fap");
    l.dadosOpPort.aliqRatAjust = decimal(porto, "aliqRatAjust");

    LerLista(no, QStringLiteral("basesRemun"), l.basesremun,
             [](const TCampos& c, xmlNodePtr no, TbasesremunCollectionItem& r) {
                 r.indIncid = inteiro(c, "indIncid");
                 r.codCateg = inteiro(c, "codCateg");
                 // The amounts sit one level below basesRemun, in basesCp, so b reads them while c
                 // reads the two fields of the row. The inner no is the basesRemun element, hiding
                 // the ideLotacao of the outer function.
                 const TCampos b(Filho(no, QStringLiteral("basesCp")));
                 r.basesCp.vrBcCp00 = decimal(b, "vrBcCp00");
                 r.basesCp.vrBcCp15 = decimal(b, "vrBcCp15");
                 r.basesCp.vrBcCp20 = decimal(b, "vrBcCp20");
                 r.basesCp.vrBcCp25 = decimal(b, "vrBcCp25");
                 r.basesCp.vrSuspBcCp00 = decimal(b, "vrSuspBcCp00");
                 r.basesCp.vrSuspBcCp15 = decimal(b, "vrSuspBcCp15");
                 r.basesCp.vrSuspBcCp20 = decimal(b, "vrSuspBcCp20");
                 r.basesCp.vrSuspBcCp25 = decimal(b, "vrSuspBcCp25");
                 r.basesCp.vrDescSest = decimal(b, "vrDescSest");
                 r.basesCp.vrCalcSest = decimal(b, "vrCalcSest");
                 r.basesCp.vrDescSenat = decimal(b, "vrDescSenat");
                 r.basesCp.vrCalcSenat = decimal(b, "vrCalcSenat");
                 r.basesCp.vrSalFam = decimal(b, "vrSalFam");
                 r.basesCp.vrSalMat = decimal(b, "vrSalMat");
             });

    // Shares tag names such as vrBcCp00 with basesCp above, so the two groups must not be read
    // through the same TCampos.
    const TCampos av(Filho(no, QStringLiteral("basesAvNPort")));
    l.basesAvNPort.vrBcCp00 = decimal(av, "vrBcCp00");
    l.basesAvNPort.vrBcCp15 = decimal(av, "vrBcCp15");
    l.basesAvNPort.vrBcCp20 = decimal(av, "vrBcCp20");
    l.basesAvNPort.vrBcCp25 = decimal(av, "vrBcCp25");
    l.basesAvNPort.vrBcCp13 = decimal(av, "vrBcCp13");
    l.basesAvNPort.vrBcFgts = decimal(av, "vrBcFgts");
    l.basesAvNPort.vrDescCP = decimal(av, "vrDescCP");

    LerLista(no, QStringLiteral("infoSubstPatrOpPort"), l.infoSubstPatrOpPort,
             [](const TCampos& c, xmlNodePtr, TinfoSubstPatrOpPortCollectionItem& s) {
                 s.cnpjOpPortuario = texto(c, "cnpjOpPortuario");
             });
}

// Runs once per ideEstab. The lists at the end are read from no, the establishment, whereas
// infoComplObra hangs from infoEstab and is reached through estab.
void lerEstabelecimento(const TCampos& c, xmlNodePtr no, TideEstabCollectionItem& e)
{
    e.TpInsc = Codigo(StrToTpInsc, texto(c, "tpInsc"));
    e.NrInsc = texto(c, "nrInsc");

    xmlNodePtr estab = Filho(no, QStringLiteral("infoEstab"));
    const TCampos ie(estab);
    e.infoEstab.cnaePrep = texto(ie, "cnaePrep");
    e.infoEstab.AliqRat = Codigo(StrToAliqRat, texto(ie, "aliqRat"));
    e.infoEstab.fap = decimal(ie, "fap");
    e.infoEstab.aliqRatAjust = decimal(ie, "aliqRatAjust");
    // The member is spelled indSubstPartObra but the tag is indSubstPatrObra; the lookup depends
    // on the spelling of the tag.
    e.infoEstab.infoComplObra.indSubstPartObra =
        inteiro(TCampos(Filho(estab, QStringLiteral("infoComplObra"))), "indSubstPatrObra");

    LerLista(no, QStringLiteral("ideLotacao"), e.ideLotacao, lerLotacao);
    LerLista(no, QStringLiteral("basesAquis"), e.basesAquis,
             [](const TCampos& c, xmlNodePtr, TbasesAquisCollectionItem& a) {
                 a.indAquis = inteiro(c, "indAquis");
                 a.vlrAquis = decimal(c, "vlrAquis");
                 a.vrCPDescPR = decimal(c, "vrCPDescPR");
                 a.vrCPNRet = decimal(c, "vrCPNRet");
                 a.vrRatNRet = decimal(c, "vrRatNRet");
                 a.vrSenarNRet = decimal(c, "vrSenarNRet");
                 a.vrCPCalcPR = decimal(c, "vrCPCalcPR");
                 a.vrRatDescPR = decimal(c, "vrRatDescPR");
                 a.vrRatCalcPR = decimal(c, "vrRatCalcPR");
                 a.vrSenarDesc = decimal(c, "vrSenarDesc");
                 a.vrSenarCalc = decimal(c, "vrSenarCalc");
             });
    LerLista(no, QStringLiteral("basesComerc"), e.basesComerc,
             [](const TCampos& c, xmlNodePtr, TbasesComercCollectionItem& b) {
                 b.indComerc = inteiro(c, "indComerc");
                 b.vrBcComPr = decimal(c, "vrBcComPr");
                 b.vrCPSusp = decimal(c, "vrCPSusp");
                 b.vrRatSusp = decimal(c, "vrRatSusp");
                 b.vrSenarSusp = decimal(c, "vrSenarSusp");
             });
    // tpCR is numeric in this list and text in infoCRContrib, so the two cannot be compared
    // without a conversion.
    LerLista(no, QStringLiteral("infoCREstab"), e.infoCREstab,
             [](const TCampos& c, xmlNodePtr, TinfoCREstabCollectionItem& cr) {
                 cr.tpCR = inteiro(c, "tpCR");
                 cr.vrCR = decimal(c, "vrCR");
                 cr.vrSuspCR = decimal(c, "vrSuspCR");
             });
}

}  // namespace

bool TEvtCS::LerXML()
{
    try {
        // Taken before the parse, so XML still holds the answer when the parse fails.
        XML = Leitor.Arquivo.toUtf8();
        const TDocumentoResposta doc(XML);
        xmlNodePtr raiz = ElementoOuDescendente(doc.Raiz(), QStringLiteral("evtCS"));
        if (!raiz)
            return false;
        Id = Atributo(raiz, QStringLiteral("Id"));

        LerIdentificacao(raiz, IdeEvento, IdeEmpregador);

        // An evtCS without infoCS is accepted: the identification has been read, InfoCS is left as
        // it was and the result is true.
        xmlNodePtr info = Filho(raiz, QStringLiteral("infoCS"));
        if (!info)
            return true;
        const TCampos cs(info);
        InfoCS.nrRecArqBase = texto(cs, "nrRecArqBase");
        InfoCS.indExistInfo = inteiro(cs, "indExistInfo");

        const TCampos seg(Filho(info, QStringLiteral("infoCPSeg")));
        InfoCS.InfoCpSeg.vrDescCP = decimal(seg, "vrDescCP");
        InfoCS.InfoCpSeg.vrCpSeg = decimal(seg, "vrCpSeg");

        xmlNodePtr contrib = Filho(info, QStringLiteral("infoContrib"));
        InfoCS.InfoContrib.classTrib = texto(TCampos(contrib), "classTrib");
        xmlNodePtr pj = Filho(contrib, QStringLiteral("infoPJ"));
        const TCampos cpj(pj);
        // A short alias for the nested member, not a copy: writing to p fills InfoCS directly.
        TInfoPJ& p = InfoCS.InfoContrib.infoPJ;
        p.indCoop = inteiro(cpj, "indCoop");
        p.indConstr = inteiro(cpj, "indConstr");
        p.indSubstPart = inteiro(cpj, "indSubstPatr");
        p.percRedContrib = decimal(cpj, "percRedContrib");
        const TCampos conc(Filho(pj, QStringLiteral("infoAtConc")));
        p.infoAtConc.fatorMes = decimal(conc, "fatorMes");
        p.infoAtConc.fator13 = decimal(conc, "fator13");

        // Two ideEstab with three ideLotacao each lead to two calls of lerEstabelecimento and six
        // of lerLotacao.
        LerLista(info, QStringLiteral("ideEstab"), InfoCS.ideEstab, lerEstabelecimento);
        LerLista(info, QStringLiteral("infoCRContrib"), InfoCS.infoCRContrib,
                 [](const TCampos& c, xmlNodePtr, TInfoCRContribCollectionItem& i) {
                     i.tpCR = texto(c, "tpCR");
                     i.vrCR = decimal(c, "vrCR");
                     i.vrCRSusp = decimal(c, "vrCRSusp");
                 });
        return true;
    } catch (const std::exception& e) {
        // The message is decoded as UTF-8; the members read before the failure keep their values.
        Erro = QString::fromUtf8(e.what());
        return false;
    }
}

}  // namespace esocial
