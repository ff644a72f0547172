// The INI frame of the periodic events and the readers of the periodic events
// other than S-1200 and S-1210.
#include "esocial/events/ini/LeituraIni.h"
#include "esocial/events/periodicos/Periodicos.h"

namespace esocial {

// Fixes the reading order shared by the periodic events: event data, ideEvento, employer, then the
// part that an event supplies through LerIniConteudo. An event with only this usual frame
// overrides LerIniConteudo; one whose frame itself differs replaces LerIni, as TEvtReabreEvPer
// does below.
void TeSocialEventoPeriodico::LerIni(const TLeitorIni& Ini)
{
    LerIniEvento(Ini);
    // ComRetificacao() hands the reader the event's own answer about rectification, so this one
    // frame can serve events that differ on it.
    ini::LerIdeEvento3(Ini, ideEvento, ComRetificacao());
    ini::LerIdeEmpregador(Ini, ideEmpregador, Owner());
    LerIniConteudo(Ini);
}

// ---- S-1202 ----

namespace {

// The establishments of one period and their contracts with pay items.
void lerEstabelecimentos1202(const TLeitorIni& ini, const TNumeracao& externa, s1202::TIdeEstabCollection& lista,
                             bool periodoAtual)
{
    // The tag names the INI section and the flag picks the target list, so both have to come from
    // periodoAtual. A mismatch would load the contracts of one branch into the other.
    const QString tagRemun = periodoAtual ? QStringLiteral("remunPerApur") : QStringLiteral("remunPerAnt");
    // Section numbers grow by nesting: the caller's digits come first, then two for the
    // establishment, two for the contract and three for the pay item. In the current period a pay
    // item therefore carries 2 (dmDev) + 2 + 2 + 3 = 9 digits. Under an earlier period it carries
    // 2 + 1 (ideADC) + 3 (idePeriodo) + 2 + 2 + 3 = 13. Changing a width here changes the section
    // names that are looked up.
    ini.Lista(QStringLiteral("ideEstab"), externa, 2, QStringLiteral("nrInsc"),
              [&](const QString& se, const TNumeracao& ne) {
                  s1202::TIdeEstabCollectionItem& e = lista.Add();
                  e.nrInsc = ini.Texto(se, QStringLiteral("nrInsc"));
                  e.tpInsc = ini.Codigo<tpTpInsc>(se, QStringLiteral("tpInsc"));
                  // Must stay a reference. With plain auto the contracts would be added to a copy
                  // and lost when the callback returns.
                  auto& remun = periodoAtual ? e.remunPerApur : e.remunPerAnt;
                  ini.Lista(tagRemun, ne, 2, QStringLiteral("matricula"), [&](const QString& sr, const TNumeracao& nr) {
                      s1202::TRemunPer1202CollectionItem& r = remun.Add();
                      r.matricula = ini.Texto(sr, QStringLiteral("matricula"));
                      r.codCateg = ini.Inteiro(sr, QStringLiteral("codCateg"));
                      ini::LerRubricas(ini, QStringLiteral("itensRemun"), nr, 3, [&r]() -> auto& { return r.itensRemun; });
                      // Health-plan data is read for the current period only, matching
                      // GerarRemunPer, which writes infoSaudeColet only under remunPerApur. The
                      // getter is wrapped in a lambda because calling it creates the group; the
                      // helper decides when that happens.
                      if (periodoAtual)
                          ini::LerDetOper(ini, nr, [&r]() -> TInfoSaudeColet& { return r.infoSaudeColet(); });
                  });
              });
}

}  // namespace

// Fills the worker first and then the statements. Each statement may have a current-period branch,
// an earlier-period branch or both, and a branch is created only once the INI shows data for it.
void TEvtRemunRPPS::LerIniConteudo(const TLeitorIni& Ini)
{
    const QString s = QStringLiteral("ideTrabalhador");
    ideTrabalhador.cpfTrab = Ini.Texto(s, QStringLiteral("cpfTrab"));
    ideTrabalhador.nisTrab = Ini.Texto(s, QStringLiteral("nisTrab"));
    ideTrabalhador.qtdDepFP = Ini.Inteiro(s, QStringLiteral("qtdDepFP"));
    // Passed as a lambda so that procJudTrab() is not called here. The helper calls it when it
    // needs the collection.
    ini::LerProcJudTrab(Ini, [this]() -> TProcJudTrabCollection& { return ideTrabalhador.procJudTrab(); });

    Ini.Lista(QStringLiteral("dmDev"), TNumeracao(), 2, QStringLiteral("ideDmDev"),
              [&](const QString& sd, const TNumeracao& nd) {
                  s1202::TDMDevCollectionItem& dm = dmDev.Add();
                  dm.ideDmDev = Ini.Texto(sd, QStringLiteral("ideDmDev"));
                  // Looks for the first establishment before touching infoPerApur(), because the
                  // call that passes its list would create the group even if the list then stayed
                  // empty, and the writer emits infoPerApur whenever the group exists. Mais(1, 2)
                  // builds number 1 in two digits, and that width has to agree with the one
                  // lerEstabelecimentos1202 uses for ideEstab. The test is on the key's presence,
                  // not on its content.
                  if (Ini.ChaveExiste(TLeitorIni::Secao(QStringLiteral("ideEstab"), nd.Mais(1, 2)),
                                      QStringLiteral("nrInsc")))
                      lerEstabelecimentos1202(Ini, nd, dm.infoPerApur().ideEstab, true);
                  // One digit is enough for ideADC, since GerarPeriodosDmDev gives that list a
                  // limit of 8.
                  Ini.Lista(QStringLiteral("ideADC"), nd, 1, QStringLiteral("dtLei"),
                            [&](const QString& sa, const TNumeracao& na) {
                                // infoPerAnt() is called inside the callback, so a statement
                                // without agreements never gets the group and no probe like the
                                // one for infoPerApur is needed.
                                s1202::TIdeADCCollectionItem& adc = dm.infoPerAnt().ideADC.Add();
                                adc.DtLei = Ini.Data(sa, QStringLiteral("dtLei"));
                                adc.nrLei = Ini.Texto(sa, QStringLiteral("nrLei"));
                                adc.DtEf = Ini.Data(sa, QStringLiteral("dtEf"));
                                Ini.Lista(QStringLiteral("idePeriodo"), na, 3, QStringLiteral("perRef"),
                                          [&](const QString& sp, const TNumeracao& np) {
                                              s1202::TIdePeriodoCollectionItem& p = adc.idePeriodo.Add();
                                              p.perRef = Ini.Texto(sp, QStringLiteral("perRef"));
                                              // The same reader serves the earlier periods. With
                                              // false it looks for remunPerAnt sections, fills
                                              // e.remunPerAnt and skips the health plan. The
                                              // numbering passed is the period's, so
                                              // establishments of different periods do not share
                                              // sections.
                                              lerEstabelecimentos1202(Ini, np, p.ideEstab, false);
                                          });
                            });
              });
}

// ---- S-1207 ----

void TEvtBenPrRP::LerIniConteudo(const TLeitorIni& Ini)
{
    ideBenef.cpfBenef = Ini.Texto(QStringLiteral("ideBenef"), QStringLiteral("cpfBenef"));
    // Statements are recognised here by nrBenefic, not by ideDmDev as in S-1200 and S-1202. A
    // section that has only ideDmDev does not count as a statement.
    Ini.Lista(QStringLiteral("dmDev"), TNumeracao(), 2, QStringLiteral("nrBenefic"),
              [&](const QString& sd, const TNumeracao& nd) {
                  s1207::TDMDevCollectionItem& dm = dmDev.Add();
                  dm.nrBenefic = Ini.Texto(sd, QStringLiteral("nrBenefic"));
                  dm.tpBenef = Ini.Inteiro(sd, QStringLiteral("tpBenef"));
                  dm.ideDmDev = Ini.Texto(sd, QStringLiteral("ideDmDev"));
                  // Pay items hang directly from the statement, with no establishment or contract
                  // between them, and use two digits instead of three. An item's section thus ends
                  // in 2 + 2 = 4 digits.
                  Ini.Lista(QStringLiteral("itens"), nd, 2, QStringLiteral("codRubr"),
                            [&](const QString& si, const TNumeracao&) {
                                s1207::TItensCollectionItem& i = dm.itens.Add();
                                i.codRubr = Ini.Texto(si, QStringLiteral("codRubr"));
                                i.ideTabRubr = Ini.Texto(si, QStringLiteral("ideTabRubr"));
                                i.vrRubr = Ini.Decimal(si, QStringLiteral("vrRubr"));
                            });
              });
}

// ---- S-1250 ----

void TEvtAqProd::LerIniConteudo(const TLeitorIni& Ini)
{
    // Binds to the member inside InfoAquisProd, so what is set through adq lands in the event
    // itself.
    TIdeEstabAdquir& adq = InfoAquisProd.IdeEstabAdquir;
    const QString s = QStringLiteral("ideEstabAdquir");
    adq.tpInscAdq = Ini.Codigo<tpTpInsc>(s, QStringLiteral("tpInscAdq"));
    adq.nrInscAdq = Ini.Texto(s, QStringLiteral("nrInscAdq"));
    // Three levels deep: acquisition kind (one digit), producer (four), then the producer's
    // invoices (four) or lawsuits (two). An invoice section therefore has 1 + 4 + 4 = 9 digits and
    // a lawsuit section 1 + 4 + 2 = 7.
    Ini.Lista(QStringLiteral("tpAquis"), TNumeracao(), 1, QStringLiteral("indAquis"),
              [&](const QString& sa, const TNumeracao& na) {
                  TTpAquisItem& a = adq.TpAquis.Add();
                  a.indAquis = Ini.Codigo<tpIdAquis>(sa, QStringLiteral("indAquis"));
                  a.vlrTotAquis = Ini.Decimal(sa, QStringLiteral("vlrTotAquis"));
                  // The producer list is driven by tpInscProd, not by the registration number, so
                  // that key has to be in every producer section.
                  Ini.Lista(QStringLiteral("ideProdutor"), na, 4, QStringLiteral("tpInscProd"),
                            [&](const QString& sp, const TNumeracao& np) {
                                TIdeProdutorItem& p = a.IdeProdutor.Add();
                                p.tpInscProd = Ini.Codigo<tpTpInsc>(sp, QStringLiteral("tpInscProd"));
                                p.nrInscProd = Ini.Texto(sp, QStringLiteral("nrInscProd"));
                                p.vlrBruto = Ini.Decimal(sp, QStringLiteral("vlrBruto"));
                                p.vrCPDescPR = Ini.Decimal(sp, QStringLiteral("vrCPDescPR"));
                                p.vrRatDescPR = Ini.Decimal(sp, QStringLiteral("vrRatDescPR"));
                                p.vrSenarDesc = Ini.Decimal(sp, QStringLiteral("vrSenarDesc"));
                                // Nfs is a plain member here, so it can be passed without first
                                // checking for invoices. S-1260 has to check, because there the
                                // list is reached through a getter.
                                ini::LerNfs(Ini, np, 4, p.Nfs);
                                Ini.Lista(QStringLiteral("infoProcJud"), np, 2, QStringLiteral("nrProcJud"),
                                          [&](const QString& sj, const TNumeracao&) {
                                              TInfoProcJudItem& j = p.InfoProcJud.Add();
                                              j.nrProcJud = Ini.Texto(sj, QStringLiteral("nrProcJud"));
                                              j.codSusp = Ini.Inteiro(sj, QStringLiteral("codSusp"));
                                              j.vrCPNRet = Ini.Decimal(sj, QStringLiteral("vrCPNRet"));
                                              j.vrRatNRet = Ini.Decimal(sj, QStringLiteral("vrRatNRet"));
                                              j.vrSenarNRet = Ini.Decimal(sj, QStringLiteral("vrSenarNRet"));
                                          });
                            });
              });
}

// ---- S-1260 ----

void TEvtComProd::LerIniConteudo(const TLeitorIni& Ini)
{
    TIdeEstabel& estab = InfoComProd.IdeEstabel;
    estab.nrInscEstabRural = Ini.Texto(QStringLiteral("ideEstabel"), QStringLiteral("nrInscEstabRural"));
    // Same shape as S-1250, but the invoices are numbered with three digits: 1 (tpComerc) + 4
    // (ideAdquir) + 3 = 8.
    Ini.Lista(QStringLiteral("tpComerc"), TNumeracao(), 1, QStringLiteral("indComerc"),
              [&](const QString& sc, const TNumeracao& nc) {
                  TTpComercItem& c = estab.TpComerc.Add();
                  c.indComerc = Ini.Codigo<tpIndComerc>(sc, QStringLiteral("indComerc"));
                  c.vrTotCom = Ini.Decimal(sc, QStringLiteral("vrTotCom"));
                  Ini.Lista(QStringLiteral("ideAdquir"), nc, 4, QStringLiteral("tpInsc"),
                            [&](const QString& sa, const TNumeracao& na) {
                                TIdeAdquirItem& a = c.IdeAdquir.Add();
                                a.tpInsc = Ini.Codigo<tpTpInsc>(sa, QStringLiteral("tpInsc"));
                                a.nrInsc = Ini.Texto(sa, QStringLiteral("nrInsc"));
                                a.vrComerc = Ini.Decimal(sa, QStringLiteral("vrComerc"));
                                // Probes the first invoice so that a.nfs() is not called for an
                                // acquirer without any. The width 3 in Mais must equal the one
                                // given to LerNfs; otherwise the probe looks at a section that the
                                // reader does not use.
                                if (Ini.ChaveExiste(TLeitorIni::Secao(QStringLiteral("nfs"), na.Mais(1, 3)),
                                                    QStringLiteral("serie")))
                                    ini::LerNfs(Ini, na, 3, a.nfs());
                                // Numbered under the acquirer, kept in the sale kind's list.
                                Ini.Lista(QStringLiteral("infoProcJud"), na, 2, QStringLiteral("nrProc"),
                                          [&](const QString& sj, const TNumeracao&) {
                                              // Added to c, not a, so the lawsuits of all
                                              // acquirers of one sale kind pile up in a single
                                              // list. Two under the first acquirer and one under
                                              // the second give three entries, in reading order,
                                              // with no trace of the acquirer they came from.
                                              TInfoProcJudItem& j = c.InfoProcJud.Add();
                                              // The INI key is nrProc in this event and nrProcJud
                                              // in S-1250, although both fill nrProcJud.
                                              j.nrProcJud = Ini.Texto(sj, QStringLiteral("nrProc"));
                                              j.tpProc = Ini.Codigo<tpTpProc>(sj, QStringLiteral("tpProc"));
                                              j.codSusp = Ini.Inteiro(sj, QStringLiteral("codSusp"));
                                              j.vrCPSusp = Ini.Decimal(sj, QStringLiteral("vrCPSusp"));
                                              j.vrRatSusp = Ini.Decimal(sj, QStringLiteral("vrRatSusp"));
                                              j.vrSenarSusp = Ini.Decimal(sj, QStringLiteral("vrSenarSusp"));
                                          });
                            });
              });
}

// ---- S-1270 ----

void TEvtContratAvNP::LerIniConteudo(const TLeitorIni& Ini)
{
    // A flat list: three-digit sections with no parent number and nothing nested, which is why the
    // callback ignores its numbering argument.
    Ini.Lista(QStringLiteral("remunAvNP"), TNumeracao(), 3, QStringLiteral("tpInsc"),
              [&](const QString& s, const TNumeracao&) {
                  TRemunAvNPItem& r = remunAvNp.Add();
                  r.tpInsc = Ini.Codigo<tpTpInsc>(s, QStringLiteral("tpInsc"));
                  r.nrInsc = Ini.Texto(s, QStringLiteral("nrInsc"));
                  r.codLotacao = Ini.Texto(s, QStringLiteral("codLotacao"));
                  r.vrBcCp00 = Ini.Decimal(s, QStringLiteral("vrBcCp00"));
                  r.vrBcCp15 = Ini.Decimal(s, QStringLiteral("vrBcCp15"));
                  r.vrBcCp20 = Ini.Decimal(s, QStringLiteral("vrBcCp20"));
                  r.vrBcCp25 = Ini.Decimal(s, QStringLiteral("vrBcCp25"));
                  r.vrBcCp13 = Ini.Decimal(s, QStringLiteral("vrBcCp13"));
                  r.vrBcFgts = Ini.Decimal(s, QStringLiteral("vrBcFgts"));
                  r.vrDescCP = Ini.Decimal(s, QStringLiteral("vrDescCP"));
              });
}

// ---- S-1280 ----

void TEvtInfoComplPer::LerIniConteudo(const TLeitorIni& Ini)
{
    QString s = QStringLiteral("infoSubstPatr");
    // The group's getter is called only when indSubstPatr has text, so an INI without it leaves
    // the group alone. percRedContrib on its own is not enough and is then ignored.
    if (!Ini.Texto(s, QStringLiteral("indSubstPatr")).isEmpty()) {
        InfoSubstPatr().indSubstPatr = Ini.Codigo<tpIndSubstPatrOpPort>(s, QStringLiteral("indSubstPatr"));
        InfoSubstPatr().percRedContrib = Ini.Decimal(s, QStringLiteral("percRedContrib"));
    }
    Ini.Lista(QStringLiteral("infoSubstPatrOpPort"), TNumeracao(), 4, QStringLiteral("cnpjOpPortuario"),
              [&](const QString& so, const TNumeracao&) {
                  // The getter runs once per operator found, so with no operators it is never
                  // called. It has to return the same collection each time for the entries to add
                  // up.
                  InfoSubstPatrOpPort().Add().cnpjOpPortuario = Ini.Texto(so, QStringLiteral("cnpjOpPortuario"));
              });
    s = QStringLiteral("infoAtivConcom");
    // Tests the text and not the number, so a fatorMes of 0 still counts as informed and both
    // factors are read. If fatorMes is blank, fator13 is not looked at.
    if (!Ini.Texto(s, QStringLiteral("fatorMes")).isEmpty()) {
        InfoAtivConcom().fatorMes = Ini.Decimal(s, QStringLiteral("fatorMes"));
        InfoAtivConcom().fator13 = Ini.Decimal(s, QStringLiteral("fator13"));
    }
}

// ---- S-1295, S-1298, S-1299 ----

void TEvtTotConting::LerIniConteudo(const TLeitorIni& Ini) { ini::LerIdeRespInf(Ini, IdeRespInf); }

// Replaces the whole frame instead of supplying content: ideEvento is read by the LerIdeEvento4
// variant, which takes no rectification flag, and LerIniConteudo is not called. A step added to
// the base LerIni has to be repeated here if this event needs it too.
void TEvtReabreEvPer::LerIni(const TLeitorIni& Ini)
{
    LerIniEvento(Ini);
    ini::LerIdeEvento4(Ini, IdeEvento);
    ini::LerIdeEmpregador(Ini, IdeEmpregador, Owner());
}

void TEvtFechaEvPer::LerIniConteudo(const TLeitorIni& Ini)
{
    ini::LerIdeRespInf(Ini, IdeRespInf);
    const QString s = QStringLiteral("infoFech");
    // Passes S as the default code, so a closing flag left out of the INI is read as yes; an event
    // kind without movement has to be marked explicitly. The key arrives as const char* and goes
    // through fromLatin1, since QStringLiteral accepts only literals.
    const auto simNao = [&](const char* chave) {
        return Ini.Codigo<tpSimNao>(s, QString::fromLatin1(chave), QStringLiteral("S"));
    };
    InfoFech.evtRemun = simNao("evtRemun");
    InfoFech.evtPgtos = simNao("evtPgtos");
    InfoFech.evtAqProd = simNao("evtAqProd");
    InfoFech.evtComProd = simNao("evtComProd");
    InfoFech.evtContratAvNP = simNao("evtContratAvNP");
    InfoFech.evtInfoComplPer = simNao("evtInfoComplPer");
    // Plain text with no default, unlike the flags above.
    InfoFech.compSemMovto = Ini.Texto(s, QStringLiteral("compSemMovto"));
}

// ---- S-1300 ----

void TEvtContrSindPatr::LerIniConteudo(const TLeitorIni& Ini)
{
    // Three-digit sections at the top level, recognised by cnpjSindic.
    Ini.Lista(QStringLiteral("contribSind"), TNumeracao(), 3, QStringLiteral("cnpjSindic"),
              [&](const QString& s, const TNumeracao&) {
                  TContribSindItem& c = ContribSind.Add();
                  c.cnpjSindic = Ini.Texto(s, QStringLiteral("cnpjSindic"));
                  c.tpContribSind = Ini.Codigo<tpTpContribSind>(s, QStringLiteral("tpTpContribSind"));
                  c.vlrContribSind = Ini.Decimal(s, QStringLiteral("vlrContribSind"));
              });
}

}  // namespace esocial
