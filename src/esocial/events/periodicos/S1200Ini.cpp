// The INI reader of S-1200. It leaves infoInterm, infoComplCont and the
// contracts' infoTrabInterm out (the statement's own infoTrabInterm is read).
#include "esocial/events/ini/LeituraIni.h"
#include "esocial/events/periodicos/S1200.h"

namespace esocial {

using namespace s1200;

namespace {

// The contracts of one establishment (one digit), their pay items (three),
// health-plan operators (two, current period only) and harmful agent.
void lerContratos(const TLeitorIni& ini, const QString& tag, const TNumeracao& estab, TRemunPer1200Collection& lista,
                  bool periodoAtual)
{
    // The widths fit the writer's limits: one digit for at most 8 contracts. The last argument
    // sets how the list ends. In the current period an empty matricula does not stop it, so a
    // contract without a number, which the writer accepts as optional, is still read. For earlier
    // periods an empty matricula ends the list.
    ini.Lista(
        tag, estab, 1, QStringLiteral("matricula"),
        [&](const QString& s, const TNumeracao& n) {
            TRemunPer1200CollectionItem& r = lista.Add();
            r.matricula = ini.Texto(s, QStringLiteral("matricula"));
            r.indSimples = ini.Codigo<tpIndSimples>(s, QStringLiteral("indSimples"));
            ini::LerRubricas(ini, QStringLiteral("itensRemun"), n, 3, [&r]() -> auto& { return r.itensRemun; });
            // Skipped for earlier periods, where GerarRemunPer would not write the health plan
            // anyway.
            if (periodoAtual)
                ini::LerDetOper(ini, n, [&r]() -> TInfoSaudeColet& { return r.infoSaudeColet(); });
            // The section reuses the contract's number with no digits of its own, since a contract
            // has at most one harmful agent.
            const QString agente = TLeitorIni::Secao(QStringLiteral("infoAgNocivo"), n);
            // infoAgNocivo() creates the group, so it is called only when grauExp has text.
            // Otherwise the writer would find and emit a group nobody filled.
            if (!ini.Texto(agente, QStringLiteral("grauExp")).isEmpty())
                r.infoAgNocivo().grauExp = ini.Codigo<tpGrauExp>(agente, QStringLiteral("grauExp"));
        },
        periodoAtual ? TFimLista::AusenteOuFIM : TFimLista::AusenteVazioOuFIM);
}

}  // namespace

// Reads the single worker sections first, then the numbered statements. An optional group is
// created only after one of its keys proves to be filled, because the writer emits whatever group
// exists.
void TEvtRemun::LerIniConteudo(const TLeitorIni& Ini)
{
    QString s = QStringLiteral("ideTrabalhador");
    ideTrabalhador.cpfTrab = Ini.Texto(s, QStringLiteral("cpfTrab"));
    ideTrabalhador.nisTrab = Ini.Texto(s, QStringLiteral("nisTrab"));

    s = QStringLiteral("infoMV");
    // indMV decides for the whole group: when it is blank, the remunOutrEmpr sections are not read
    // either.
    if (!Ini.Texto(s, QStringLiteral("indMV")).isEmpty()) {
        TInfoMV& mv = ideTrabalhador.infoMV();
        mv.indMV = Ini.Codigo<tpIndMV>(s, QStringLiteral("indMV"));
        Ini.Lista(QStringLiteral("remunOutrEmpr"), TNumeracao(), 2, QStringLiteral("nrInsc"),
                  [&](const QString& o, const TNumeracao&) {
                      TRemunOutrEmprCollectionItem& item = mv.remunOutrEmpr.Add();
                      item.nrInsc = Ini.Texto(o, QStringLiteral("nrInsc"));
                      item.tpInsc = Ini.Codigo<tpTpInsc>(o, QStringLiteral("tpInsc"));
                      item.codCateg = Ini.Inteiro(o, QStringLiteral("codCateg"));
                      item.vlrRemunOE = Ini.Decimal(o, QStringLiteral("vlrRemunOE"));
                  });
    }

    s = QStringLiteral("infoComplem");
    if (!Ini.Texto(s, QStringLiteral("nmTrab")).isEmpty()) {
        TInfoComplem& c = ideTrabalhador.infoComplem();
        c.nmTrab = Ini.Texto(s, QStringLiteral("nmTrab"));
        c.dtNascto = Ini.Data(s, QStringLiteral("dtNascto"));
        // These three fields are read whatever the layout, but GerarInfoComplem writes them only
        // in 2.4.01.
        c.codCBO = Ini.Texto(s, QStringLiteral("codCBO"));
        c.natAtividade = Ini.Codigo<tpNatAtividade>(s, QStringLiteral("natAtividade"));
        c.qtdDiasTrab = Ini.Inteiro(s, QStringLiteral("qtdDiasTrab"));
        // s now points to another section, so the reads of infoComplem have to stay above this
        // line. As the block is nested, a sucessaoVinc section is ignored when nmTrab is blank.
        s = QStringLiteral("sucessaoVinc");
        if (!Ini.Texto(s, QStringLiteral("cnpjEmpregAnt")).isEmpty()) {
            s1200::TSucessaoVinc& v = c.sucessaoVinc();
            v.cnpjEmpregAnt = Ini.Texto(s, QStringLiteral("cnpjEmpregAnt"));
            v.matricAnt = Ini.Texto(s, QStringLiteral("matricAnt"));
            v.dtAdm = Ini.Data(s, QStringLiteral("dtAdm"));
            v.observacao = Ini.Texto(s, QStringLiteral("observacao"));
        }
    }

    ini::LerProcJudTrab(Ini, [this]() -> TProcJudTrabCollection& { return ideTrabalhador.procJudTrab(); });

    // Two digits match the writer's limit of 99 statements. The number nd is the prefix for
    // everything nested below, so statement sections can stand in any order in the file.
    Ini.Lista(QStringLiteral("dmDev"), TNumeracao(), 2, QStringLiteral("ideDmDev"),
              [&](const QString& sd, const TNumeracao& nd) {
                  TDMDevCollectionItem& dm = dmDev.Add();
                  dm.ideDmDev = Ini.Texto(sd, QStringLiteral("ideDmDev"));
                  dm.codCateg = Ini.Inteiro(sd, QStringLiteral("codCateg"));

                  // Three digits cover the limit of 500 establishments. Below this, a pay item's
                  // section has 2 + 3 + 1 + 3 = 9 digits.
                  Ini.Lista(QStringLiteral("ideEstabLot"), nd, 3, QStringLiteral("nrInsc"),
                            [&](const QString& se, const TNumeracao& ne) {
                                // Calling infoPerApur() here, once an establishment has been
                                // found, keeps the group from existing in a statement that has
                                // only earlier periods.
                                TIdeEstabLotCollectionItem& e = dm.infoPerApur().ideEstabLot.Add();
                                e.nrInsc = Ini.Texto(se, QStringLiteral("nrInsc"));
                                e.tpInsc = Ini.Codigo<tpTpInsc>(se, QStringLiteral("tpInsc"));
                                e.codLotacao = Ini.Texto(se, QStringLiteral("codLotacao"));
                                e.qtdDiasAv = Ini.Inteiro(se, QStringLiteral("qtdDiasAv"));
                                lerContratos(Ini, QStringLiteral("remunPerApur"), ne, e.remunPerApur, true);
                            });

                  // Agreements are recognised by dtAcConv, so that key must be in the section even
                  // though the writer treats the date as optional.
                  Ini.Lista(
                      QStringLiteral("ideADC"), nd, 1, QStringLiteral("dtAcConv"),
                      [&](const QString& sa, const TNumeracao& na) {
                          TIdeADCCollectionItem& adc = dm.infoPerAnt().ideADC.Add();
                          adc.dtAcConv = Ini.Data(sa, QStringLiteral("dtAcConv"));
                          // The default code A applies when the INI gives none, as S does for
                          // remunSuc below; this matters because the writer emits both fields as
                          // required.
                          adc.tpAcConv = Ini.Codigo<tpTpAcConv>(sa, QStringLiteral("tpAcConv"), QStringLiteral("A"));
                          adc.compAcConv = Ini.Texto(sa, QStringLiteral("compAcConv"));
                          adc.dtEfAcConv = Ini.Data(sa, QStringLiteral("dtEfAcConv"));
                          adc.dsc = Ini.Texto(sa, QStringLiteral("dsc"));
                          adc.remunSuc = Ini.Codigo<tpSimNao>(sa, QStringLiteral("remunSuc"), QStringLiteral("S"));
                          // Three digits, because the writer allows up to 180 periods per
                          // agreement. A pay item down this branch carries 2 + 1 + 3 + 3 + 1 + 3 =
                          // 13 digits.
                          Ini.Lista(QStringLiteral("idePeriodo"), na, 3, QStringLiteral("perRef"),
                                    [&](const QString& sp, const TNumeracao& np) {
                                        TIdePeriodoCollectionItem& p = adc.idePeriodo.Add();
                                        p.perRef = Ini.Texto(sp, QStringLiteral("perRef"));
                                        // Same section name as in the current period, told apart
                                        // only by the longer number: 2 + 1 + 3 + 3 = 9 digits
                                        // against 2 + 3 = 5. qtdDiasAv is not read, since it is
                                        // written for the current period only.
                                        Ini.Lista(QStringLiteral("ideEstabLot"), np, 3, QStringLiteral("nrInsc"),
                                                  [&](const QString& se, const TNumeracao& ne) {
                                                      TIdeEstabLotCollectionItem& e = p.ideEstabLot.Add();
                                                      e.nrInsc = Ini.Texto(se, QStringLiteral("nrInsc"));
                                                      e.tpInsc = Ini.Codigo<tpTpInsc>(se, QStringLiteral("tpInsc"));
                                                      e.codLotacao = Ini.Texto(se, QStringLiteral("codLotacao"));
                                                      lerContratos(Ini, QStringLiteral("remunPerAnt"), ne,
                                                                   e.remunPerAnt, false);
                                                  });
                                    });
                      });

                  // Fills the statement's own list, which GerarDmDev writes only in layout 2.4.01.
                  // Under 2.4.02 the entries are read but do not reach the output.
                  Ini.Lista(QStringLiteral("infoTrabInterm"), nd, 2, QStringLiteral("codConv"),
                            [&](const QString& si, const TNumeracao&) {
                                dm.infoTrabInterm.Add().codConv = Ini.Texto(si, QStringLiteral("codConv"));
                            });
              });
}

}  // namespace esocial
