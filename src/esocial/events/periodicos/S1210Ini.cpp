// The INI reader of S-1210.
#include "esocial/events/ini/LeituraIni.h"
#include "esocial/events/periodicos/S1210.h"

namespace esocial {

using namespace s1210;

namespace {

// Pay items with their alimony beneficiaries (two digits below each item).
template <class Obter>
void lerRubricasComPensao(const TLeitorIni& ini, const QString& tag, const TNumeracao& externa, Obter obter)
{
    // The getter is passed on as a callable, not called here, since calling it would create the
    // group even with no items to read. Each item's own numbering n goes to LerPenAlim, which ties
    // the alimony sections to that item.
    ini::LerRubricas(ini, tag, externa, 2, obter, [&](TRubricasComPensaoItem& r, const TNumeracao& n) {
        ini::LerPenAlim(ini, n, [&r]() -> TPensaoAlimCollection& { return r.penAlim(); });
    });
}

// Partial payments: a pay item with its contract.
template <class Obter>
void lerInfoPgtoParc(const TLeitorIni& ini, const TNumeracao& externa, Obter obter)
{
    // The list is walked by the pay item code, with two digits for the item's position, enough for
    // the 99 items the writer allows.
    ini.Lista(QStringLiteral("infoPgtoParc"), externa, 2, QStringLiteral("codRubr"),
              [&](const QString& s, const TNumeracao&) {
                  // Calling obter inside the item callback means the collection is created by its
                  // first item. With no items it stays absent, and the writer then omits the
                  // group.
                  TRubricaCollectionItem& r = obter().Add();
                  ini::LerRubrica(ini, s, r);
                  // The contract is read whatever the layout; the choice to write it is made at
                  // generation time.
                  r.matricula = ini.Texto(s, QStringLiteral("matricula"));
              });
}

}  // namespace

void TEvtPgtos::LerIniConteudo(const TLeitorIni& Ini)
{
    IdeBenef.CpfBenef = Ini.Texto(QStringLiteral("ideBenef"), QStringLiteral("cpfBenef"));
    // The text is tested rather than the amount, so a deduction given as zero still creates the
    // group, while a missing or empty key leaves it absent.
    if (!Ini.Texto(QStringLiteral("deps"), QStringLiteral("vrDedDep")).isEmpty())
        IdeBenef.deps().vrDedDep = Ini.Decimal(QStringLiteral("deps"), QStringLiteral("vrDedDep"));

    // Two digits cover the 60 payments the writer allows. The numbering np identifies the payment
    // and is the base for every section nested below it.
    Ini.Lista(QStringLiteral("infoPgto"), TNumeracao(), 2, QStringLiteral("dtPgto"), [&](const QString& sp,
                                                                                          const TNumeracao& np) {
        TInfoPgtoItem& pg = IdeBenef.InfoPgto.Add();
        pg.DtPgto = Ini.Data(sp, QStringLiteral("dtPgto"));
        pg.TpPgto = Ini.Codigo<tpTpPgto>(sp, QStringLiteral("tpPgto"));
        // A missing indResBr is taken as S, resident in Brazil. The writer then leaves out
        // idePgtoExt even if its section is read below.
        pg.IndResBr = Ini.Codigo<tpSimNao>(sp, QStringLiteral("indResBr"), QStringLiteral("S"));

        // Three digits are needed because a payment may have up to 200 payroll details. The list
        // states its own end rule, AusenteOuFIM, where the other lists here use the default; its
        // key, perRef, is an optional field in the output.
        Ini.Lista(
            QStringLiteral("detPgtoFl"), np, 3, QStringLiteral("perRef"),
            [&](const QString& sf, const TNumeracao& nf) {
                TdetPgtoFlItem& fl = pg.detPgtoFl().Add();
                fl.perRef = Ini.Texto(sf, QStringLiteral("perRef"));
                fl.ideDmDev = Ini.Texto(sf, QStringLiteral("ideDmDev"));
                // The INI key is spelled like the member, indPagtoTt, while the tag written to the
                // output is indPgtoTt.
                fl.indPagtoTt = Ini.Codigo<tpSimNao>(sf, QStringLiteral("indPagtoTt"), QStringLiteral("S"));
                fl.vrLiq = Ini.Decimal(sf, QStringLiteral("vrLiq"));
                fl.nrRecArq = Ini.Texto(sf, QStringLiteral("nrRecArq"));
                // The numbering is nf, not np, so the items belong to this payroll detail and not
                // to the payment as a whole.
                lerRubricasComPensao(Ini, QStringLiteral("retPgtoTot"), nf,
                                     [&fl]() -> TRubricasComPensaoCollection& { return fl.retPagtoTot(); });
                lerInfoPgtoParc(Ini, nf, [&fl]() -> TRubricaCollection& { return fl.infoPgtoParc(); });
            },
            TFimLista::AusenteOuFIM);

        // There is at most one such detail per payment, so its section name takes the payment's
        // numbering and adds no position of its own.
        const QString sb = TLeitorIni::Secao(QStringLiteral("detPgtoBenPr"), np);
        // The reference period decides whether the detail exists: if it is empty, the other keys
        // of the section are ignored and nothing is created.
        if (!Ini.Texto(sb, QStringLiteral("perRef")).isEmpty()) {
            TDetPgtoBenPr& b = pg.detPgtoBenPr();
            b.perRef = Ini.Texto(sb, QStringLiteral("perRef"));
            b.ideDmDev = Ini.Texto(sb, QStringLiteral("ideDmDev"));
            b.indPgtoTt = Ini.Codigo<tpSimNao>(sb, QStringLiteral("indPgtoTt"), QStringLiteral("S"));
            b.vrLiq = Ini.Decimal(sb, QStringLiteral("vrLiq"));
            // With no position of its own, the detail numbers its items directly below the
            // payment. Under detPgtoFl the same tag is numbered below nf.
            ini::LerRubricas(Ini, QStringLiteral("retPgtoTot"), np, 2,
                             [&b]() -> TRubricaCollection& { return b.retPgtoTot(); });
            ini::LerRubricas(Ini, QStringLiteral("infoPgtoParc"), np, 2,
                             [&b]() -> TRubricaCollection& { return b.infoPgtoParc(); });
        }

        // One digit is enough, as the writer allows five holiday details per payment.
        Ini.Lista(QStringLiteral("detPgtoFer"), np, 1, QStringLiteral("codCateg"),
                  [&](const QString& sf, const TNumeracao& nf) {
                      TDetPgtoFerItem& fer = pg.detPgtoFer().Add();
                      fer.codCateg = Ini.Inteiro(sf, QStringLiteral("codCateg"));
                      fer.matricula = Ini.Texto(sf, QStringLiteral("matricula"));
                      fer.dtIniGoz = Ini.Data(sf, QStringLiteral("dtIniGoz"));
                      fer.qtDias = Ini.Inteiro(sf, QStringLiteral("qtDias"));
                      fer.vrLiq = Ini.Decimal(sf, QStringLiteral("vrLiq"));
                      // detRubrFer is a plain member, so returning it creates nothing. The lambda
                      // is there to fit the form the helper expects.
                      lerRubricasComPensao(Ini, QStringLiteral("detRubrFer"), nf,
                                           [&fer]() -> TRubricasComPensaoCollection& { return fer.detRubrFer; });
                  });

        Ini.Lista(QStringLiteral("detPgtoAnt"), np, 2, QStringLiteral("codCateg"),
                  [&](const QString& sa, const TNumeracao& na) {
                      TDetPgtoAntItem& ant = pg.detPgtoAnt().Add();
                      ant.codCateg = Ini.Inteiro(sa, QStringLiteral("codCateg"));
                      // The bases are numbered below na, which ties them to their own detail and
                      // not just to the payment.
                      Ini.Lista(QStringLiteral("infoPgtoAnt"), na, 2, QStringLiteral("tpBcIRRF"),
                                [&](const QString& si, const TNumeracao&) {
                                    TInfoPgtoAntItem& i = ant.infoPgtoAnt.Add();
                                    i.tpBcIRRF = Ini.Codigo<tpCodIncIRRF>(si, QStringLiteral("tpBcIRRF"));
                                    i.vrBcIRRF = Ini.Decimal(si, QStringLiteral("vrBcIRRF"));
                                });
                  });

        const QString se = TLeitorIni::Secao(QStringLiteral("idePgtoExt"), np);
        // The country code decides whether the group exists. Without it, the tax identification
        // and the address in the same section are not read.
        if (!Ini.Texto(se, QStringLiteral("codPais")).isEmpty()) {
            TPgtoExt& ext = pg.IdePgtoExt();
            ext.idePais.codPais = Ini.Texto(se, QStringLiteral("codPais"));
            ext.idePais.indNIF = Ini.Codigo<tpIndNIF>(se, QStringLiteral("indNIF"));
            ext.idePais.nifBenef = Ini.Texto(se, QStringLiteral("nifBenef"));
            ext.endExt.dscLograd = Ini.Texto(se, QStringLiteral("dscLograd"));
            ext.endExt.nrLograd = Ini.Texto(se, QStringLiteral("nrLograd"));
            ext.endExt.complem = Ini.Texto(se, QStringLiteral("complem"));
            ext.endExt.bairro = Ini.Texto(se, QStringLiteral("bairro"));
            ext.endExt.nmCid = Ini.Texto(se, QStringLiteral("nmCid"));
            ext.endExt.codPostal = Ini.Texto(se, QStringLiteral("codPostal"));
        }
    });
}

}  // namespace esocial
