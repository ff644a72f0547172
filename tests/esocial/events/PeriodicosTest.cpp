// The periodic events S-1200 to S-1300: each kind filled whole or with the
// required fields only, signed with the test certificate, valid against its
// official schema and verified by xmlsec1; the branches of each event as
// tables of variants; the edges that the writers must keep as XPath checks;
// the layout 2.4.01 by structure.
#include "ComponenteTeste.h"
#include "PeriodicosTeste.h"
#include "XmlTeste.h"
#include "platform/Clock.h"
#include "support/QtPrint.h"

#include <QDateTime>
#include <functional>

#include <gtest/gtest.h>

using namespace esocial;
using eventstest::filhos;
using eventstest::PeriodicoTeste;
using eventstest::xpath;
using namespace eventstest::periodicos;

namespace {

// The version in the name is fixed at 2.4.02, so this path suits events made in that layout and
// not those of 2.4.01.
QString arquivoSchema(const QString& tag) { return testsupport::officialSchemasFolder() + u'/' + tag + "-v02_04_02.xsd"; }

// Finds the test kind by its code and returns a reference into the shared list, not a copy. The
// codes are compared as strings because comparing char pointers would compare addresses.
const PeriodicoTeste& periodico(const char* codigo)
{
    for (const PeriodicoTeste& p : eventstest::periodicosTeste())
        if (QString::fromLatin1(p.codigo) == QString::fromLatin1(codigo))
            return p;
    // A mistyped code stops the test with that code as the message, instead of going on with a
    // wrong kind.
    throw std::logic_error(codigo);
}

// Turns a failure into text that a test can search. Exceptions not derived from std::exception are
// not caught and reach the test itself.
QString falhaDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    // A real sentence rather than an empty string, so a check for some expected text fails and
    // prints why when nothing was thrown.
    return QStringLiteral("nenhuma falha");
}

// An event of the kind, filled (whole or minimal), with a last change.
struct Montado {
    // Must live as long as evento is used, since the event was added to this component's list.
    // Moving a Montado moves the pointer and not the component, so evento stays valid when montar
    // returns.
    std::unique_ptr<eventstest::TComponenteTeste> comp;
    TeSocialEvento* evento;
    // Meant to be read after GerarXML has run.
    QByteArray xml() const { return evento->XML(); }
};

// Sets the layout, adds the event, fills it and then applies ajustar, so a test's change wins over
// the filled values. With completo false the filler sets the required fields only.
Montado montar(const char* codigo, bool completo, const std::function<void(TeSocialEvento&)>& ajustar = {},
               TVersaoeSocial versao = ve02_04_02)
{
    Montado m{std::make_unique<eventstest::TComponenteTeste>(), nullptr};
    // Comes before the event is added and filled, so both steps already run under the layout asked
    // for.
    m.comp->Configuracoes().Geral().VersaoDF = versao;
    const PeriodicoTeste& p = periodico(codigo);
    m.evento = &p.adicionar(m.comp->Eventos());
    p.preencher(*m.evento, completo);
    // The case tables pass {} for no change. An empty std::function must not be called: it would
    // throw std::bad_function_call.
    if (ajustar)
        ajustar(*m.evento);
    return m;
}

// Generated, signed, valid against the schema of its kind, verified by xmlsec1.
void conferirValido(Montado& m, const QString& tag)
{
    // ASSERT needs a function returning void and leaves this helper alone: after a throw the
    // calling test still goes on to its own checks.
    ASSERT_NO_THROW(EXPECT_TRUE(m.evento->GerarXML()));
    QString msg;
    // Checks the signed text again against the schema file named by the test, so the verdict does
    // not rest on GerarXML alone.
    EXPECT_TRUE(m.comp->SSL().Validar(m.evento->XMLAssinado(), arquivoSchema(tag), msg)) << msg.toStdString();
    const eventstest::Verificacao v = eventstest::verificarComXmlSec1(m.evento->XMLAssinado());
    EXPECT_TRUE(v.ok) << v.saida.toStdString();
    // The one-element list asserts two things: the root tag occurs once, and its Id is the one the
    // event object holds.
    EXPECT_EQ(xpath(m.xml(), QStringLiteral("/e:eSocial/e:") + tag + QStringLiteral("/@Id")),
              QStringList{m.evento->Id});
}

// The text of what an XPath selects in the event (relative to its root tag).
struct Checagem {
    QString caminho;  // under /e:eSocial/e:<tag>
    // An empty list means that the path selects nothing. A list with one empty string means that
    // the element is there without text; the two are different results.
    QStringList esperado;
};

// The path is glued on right behind the tag, so it has to begin with / or //. A double slash
// searches at any depth below the event element.
void conferir(const Montado& m, const QString& tag, const std::vector<Checagem>& checagens)
{
    for (const Checagem& c : checagens)
        EXPECT_EQ(xpath(m.xml(), QStringLiteral("/e:eSocial/e:") + tag + c.caminho), c.esperado) << c.caminho.toStdString();
}

// The signed text of a layout 2.4.01 event: no schema of that layout exists,
// so generation fails at validation, after signing.
QByteArray assinado2401(Montado& m)
{
    // GerarXML is expected to throw here. The signed text was stored before validation, so it can
    // still be read afterwards.
    const QString falha = falhaDe([&] { m.evento->GerarXML(); });
    // The schema's name in the message shows that generation got as far as validation; an earlier
    // failure would not mention it.
    EXPECT_TRUE(falha.contains(QStringLiteral("-v02_04_01.xsd"))) << falha.toStdString();
    return m.evento->XMLAssinado();
}

// Fixes the clock for each test so that what the events take from the current time is the same in
// each run.
class PeriodicosTest : public ::testing::Test {
protected:
    void SetUp() override { plat::Clock::setFixed(QDateTime(QDate(2026, 2, 10), QTime(9, 8, 7))); }
    // Gives the real clock back, also after a failed assertion, so that other tests of the same
    // program do not inherit the fixed time.
    void TearDown() override { plat::Clock::reset(); }
};

}  // namespace

TEST_F(PeriodicosTest, EachKindWholeAndMinimalSignsValidatesAndVerifies)
{
    for (const PeriodicoTeste& p : eventstest::periodicosTeste()) {
        // Whole and minimal are opposite ends: the first shows that the groups are written in an
        // order the schema accepts, the second that leaving the optional ones out is accepted too.
        for (bool completo : {true, false}) {
            SCOPED_TRACE(std::string(p.codigo) + (completo ? ", com todos os grupos" : ", mínimo"));
            // A new component for each pass, so nothing left by one kind can affect the next.
            Montado m = montar(p.codigo, completo);
            conferirValido(m, p.tag);
            // mid(0, 2) takes the first two children; the rest differs from kind to kind.
            EXPECT_EQ(filhos(m.xml(), QStringLiteral("/e:eSocial/e:") + p.tag).mid(0, 2),
                      (QStringList{"ideEvento", "ideEmpregador"}));
        }
    }
}

// ---- S-1200 and S-1202 ----

TEST_F(PeriodicosTest, RemunerationVariantsValidate)
{
    using namespace esocial::s1200;
    const QString dm = QStringLiteral("/e:dmDev");
    const QString apur = dm + QStringLiteral("/e:infoPerApur/e:ideEstabLot/e:remunPerApur");
    // Each change is applied to a minimal event, so a group under test comes from the case itself.
    // The first case is the baseline: without changes there is no infoPerAnt and no indSimples.
    struct Caso {
        const char* nome;
        std::function<void(TEvtRemun&)> ajustar;
        std::vector<Checagem> checagens;
    } casos[] = {
        {"current period only", [](TEvtRemun&) {}, {{dm + "/e:infoPerAnt", {}}, {apur + "/e:indSimples", {}}}},
        {"earlier period only",
         [](TEvtRemun& e) {
             // Becomes the second dmDev, hence the [2] in the paths. Its infoPerApur is left
             // unread, so that group must not appear.
             TDMDevCollectionItem& novo = e.dmDev.Add();
             novo.ideDmDev = QStringLiteral("DM02");
             novo.codCateg = 101;
             // remunSuc is not set in this case, and the check expects S: the unset field is
             // written, not left out.
             TIdeADCCollectionItem& adc = novo.infoPerAnt().ideADC.Add();
             adc.tpAcConv = tacAcordoColTrab;
             adc.dsc = QStringLiteral("Acordo");
             TIdePeriodoCollectionItem& per = adc.idePeriodo.Add();
             per.perRef = QStringLiteral("2025-12");
             TIdeEstabLotCollectionItem& estab = per.ideEstabLot.Add();
             estab.nrInsc = kCnpj;
             estab.codLotacao = QStringLiteral("LOT01");
             // Set on purpose, so that the check for no qtdDiasAv under this dmDev tests the
             // writer and not an empty field.
             estab.qtdDiasAv = 9;  // the earlier-period form has no qtdDiasAv
             rubrica(estab.remunPerAnt.Add().itensRemun.Add(), false);
         },
         {{dm + "[2]/e:infoPerApur", {}},
          {dm + "[2]/e:infoPerAnt/e:ideADC/e:idePeriodo/e:perRef", {"2025-12"}},
          {dm + "[2]//e:qtdDiasAv", {}},
          {dm + "[2]/e:infoPerAnt/e:ideADC/e:remunSuc", {"S"}}}},
        {"simple-tax regime set",
         [](TEvtRemun& e) {
             // The same path gave nothing in the first case; with the field set it must give 1.
             e.dmDev.Items(0).infoPerApur().ideEstabLot.Items(0).remunPerApur.Items(0).indSimples = idsIntegralmente;
         },
         {{apur + "/e:indSimples", {"1"}}}},
        {"succession with its optional fields empty",
         [](TEvtRemun& e) {
             // Reading infoComplem() and sucessaoVinc() makes both groups. matricAnt stays empty
             // and must be left out, not written as an empty element.
             TInfoComplem& c = e.ideTrabalhador.infoComplem();
             c.nmTrab = QStringLiteral("Ana");
             c.dtNascto = data(1999, 1, 1);
             s1200::TSucessaoVinc& s = c.sucessaoVinc();
             s.cnpjEmpregAnt = kOutroCnpj;
             s.dtAdm = data(2021, 3, 4);
         },
         {{QStringLiteral("/e:ideTrabalhador/e:infoComplem/e:sucessaoVinc/e:cnpjEmpregAnt"), {kOutroCnpj}},
          {QStringLiteral("/e:ideTrabalhador/e:infoComplem/e:sucessaoVinc/e:dtAdm"), {"2021-03-04"}},
          {QStringLiteral("/e:ideTrabalhador/e:infoComplem/e:sucessaoVinc/e:matricAnt"), {}}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // como gives the lambda the concrete event type, so the case table can set its fields
        // directly.
        Montado m = montar("S-1200", false, [&](TeSocialEvento& e) { c.ajustar(como<TEvtRemun>(e)); });
        conferirValido(m, QStringLiteral("evtRemun"));
        conferir(m, QStringLiteral("evtRemun"), c.checagens);
    }
}

TEST_F(PeriodicosTest, RemunerationEdges)
{
    const QString estab = QStringLiteral("/e:dmDev/e:infoPerApur/e:ideEstabLot");
    const QString ant = QStringLiteral("/e:dmDev/e:infoPerAnt/e:ideADC/e:idePeriodo/e:ideEstabLot/e:remunPerAnt");

    // Nine contracts: all written, one alert.
    Montado nove = montar("S-1200", false, [](TeSocialEvento& e) {
        auto& lista = como<TEvtRemun>(e).dmDev.Items(0).infoPerApur().ideEstabLot.Items(0).remunPerApur;
        // Starts at 1 because the minimal event already has one contract; eight more make nine,
        // one above the schema's limit.
        for (int i = 1; i < 9; ++i)
            rubrica(lista.Add().itensRemun.Add(), false);
    });
    ASSERT_THROW(nove.evento->GerarXML(), std::exception);  // the schema allows eight
    // Generation has failed by now, so the text is taken from XMLOriginal. One item per contract
    // makes nine codes equal nine contracts: the writer does not cut the list at eight.
    EXPECT_EQ(xpath(nove.evento->XMLOriginal(), QStringLiteral("/e:eSocial/e:evtRemun") + estab +
                                                    QStringLiteral("/e:remunPerApur/e:itensRemun/e:codRubr"))
                  .size(),
              9);
    EXPECT_EQ(nove.evento->Gerador().ListaDeAlertas.size(), 1) << nove.evento->Gerador().ListaDeAlertas.join(u'\n').toStdString();

    // Health plan on an earlier-period contract is not written; harmful agents are.
    Montado m = montar("S-1200", true, [](TeSocialEvento& e) {
        // Fills the group in the earlier-period contract, so its absence from the XML is the
        // writer's decision and not a lack of data.
        saude(como<TEvtRemun>(e).dmDev.Items(0).infoPerAnt().ideADC.Items(0).idePeriodo.Items(0).ideEstabLot.Items(0)
                  .remunPerAnt.Items(0)
                  .infoSaudeColet());
    });
    conferirValido(m, QStringLiteral("evtRemun"));
    // The last check finds the same group in the current-period contract, which shows that the
    // writer leaves it out by place and not in general.
    conferir(m, QStringLiteral("evtRemun"),
             {{ant + "/e:infoSaudeColet", {}},
              {ant + "/e:infoAgNocivo/e:grauExp", {"3"}},
              {estab + "/e:remunPerApur/e:infoSaudeColet/e:detOper/e:regANS", {"123456"}}});
    // The whole child list, in order: a group too many or out of place fails here even if the
    // schema would let it pass.
    EXPECT_EQ(filhos(m.xml(), QStringLiteral("/e:eSocial/e:evtRemun") + ant),
              (QStringList{"matricula", "indSimples", "itensRemun", "infoAgNocivo", "infoTrabInterm"}));

    // The same for a servant's earlier period.
    Montado rpps = montar("S-1202", true, [](TeSocialEvento& e) {
        // Goes through ideEstab, where S-1200 has ideEstabLot.
        saude(como<TEvtRemunRPPS>(e).dmDev.Items(0).infoPerAnt().ideADC.Items(0).idePeriodo.Items(0).ideEstab.Items(0)
                  .remunPerAnt.Items(0)
                  .infoSaudeColet());
    });
    conferirValido(rpps, QStringLiteral("evtRmnRPPS"));
    // For a servant the earlier contract ends at itensRemun: besides the health plan there is no
    // infoAgNocivo either.
    EXPECT_EQ(filhos(rpps.xml(), QStringLiteral("/e:eSocial/e:evtRmnRPPS/e:dmDev/e:infoPerAnt/e:ideADC/e:idePeriodo/"
                                                "e:ideEstab/e:remunPerAnt")),
              (QStringList{"matricula", "codCateg", "itensRemun"}));
}

// No schema can judge this layout, so child lists and single values stand in for validation.
TEST_F(PeriodicosTest, RemunerationInLayout2401ByStructure)
{
    Montado m = montar("S-1200", true, {}, ve02_04_01);
    const QByteArray xml = assinado2401(m);
    const QString raiz = QStringLiteral("/e:eSocial/e:evtRemun");
    EXPECT_EQ(filhos(xml, raiz + "/e:ideTrabalhador"),
              (QStringList{"cpfTrab", "nisTrab", "infoMV", "infoComplem", "procJudTrab"}));
    EXPECT_EQ(filhos(xml, raiz + "/e:ideTrabalhador/e:infoComplem"),
              (QStringList{"nmTrab", "dtNascto", "codCBO", "natAtividade", "qtdDiasTrab", "sucessaoVinc"}));
    EXPECT_EQ(filhos(xml, raiz + "/e:dmDev"),
              (QStringList{"ideDmDev", "codCateg", "infoPerApur", "infoPerAnt"}));
    // The same filled event does give a convocation at this path in layout 2.4.02, as the end of
    // this test shows, so the field is filled and left out by version.
    EXPECT_EQ(xpath(xml, raiz + "//e:remunPerApur/e:infoTrabInterm"), QStringList());

    // A statement's convocation is written in 2.4.01 only; qtdDiasTrab 0 is left out.
    Montado conv = montar(
        "S-1200", true,
        [](TeSocialEvento& e) {
            TEvtRemun& r = como<TEvtRemun>(e);
            r.dmDev.Items(0).infoTrabInterm.Add().codConv = QStringLiteral("CONV-DM");
            // The whole event has a value here, and the list above contains the element; setting
            // it to 0 must make it disappear.
            r.ideTrabalhador.infoComplem().qtdDiasTrab = 0;
        },
        ve02_04_01);
    const QByteArray xmlConv = assinado2401(conv);
    EXPECT_EQ(xpath(xmlConv, raiz + "/e:dmDev/e:infoTrabInterm/e:codConv"), QStringList{"CONV-DM"});
    EXPECT_EQ(xpath(xmlConv, raiz + "/e:ideTrabalhador/e:infoComplem/e:qtdDiasTrab"), QStringList());

    // In 2.4.02 the same fields live in infoComplCont and the contract's convocations.
    Montado novo = montar("S-1200", true, [](TeSocialEvento& e) {
        // Filled as before but in the newer layout, where the child list of dmDev below has no
        // infoTrabInterm: CONV-DM is dropped without an error.
        como<TEvtRemun>(e).dmDev.Items(0).infoTrabInterm.Add().codConv = QStringLiteral("CONV-DM");
    });
    conferirValido(novo, QStringLiteral("evtRemun"));
    EXPECT_EQ(filhos(novo.xml(), raiz + "/e:ideTrabalhador/e:infoComplem"),
              (QStringList{"nmTrab", "dtNascto", "sucessaoVinc"}));
    // infoComplCont comes last, behind both period groups. The list also proves that the
    // statement's own convocation is not written.
    EXPECT_EQ(filhos(novo.xml(), raiz + "/e:dmDev"),
              (QStringList{"ideDmDev", "codCateg", "infoPerApur", "infoPerAnt", "infoComplCont"}));
    EXPECT_EQ(xpath(novo.xml(), raiz + "//e:remunPerApur/e:infoTrabInterm/e:codConv"), QStringList{"CONV01"});
    EXPECT_EQ(xpath(novo.xml(), raiz + "/e:ideTrabalhador/e:infoInterm/e:qtdDiasInterm"), QStringList{"12"});
}

// ---- S-1210 ----

TEST_F(PeriodicosTest, PaymentVariantsValidate)
{
    using namespace esocial::s1210;
    // XPath counts from 1 and Items() from 0, so infoPgto[1] is InfoPgto.Items(0).
    const QString info = QStringLiteral("/e:ideBenef/e:infoPgto");
    // Several cases change nothing: the whole event already holds four payments of different
    // kinds, and each case looks at another one of them.
    struct Caso {
        const char* nome;
        std::function<void(TEvtPgtos&)> ajustar;
        std::vector<Checagem> checagens;
    } casos[] = {
        {"payroll payment: detPgtoFl, the contract on the partial items only, alimony on retPgtoTot, address abroad",
         [](TEvtPgtos&) {},
         {{info + "[1]/e:detPgtoFl/e:infoPgtoParc/e:matricula", {"MAT01"}},
          {info + "[1]/e:detPgtoFl/e:retPgtoTot/e:matricula", {}},
          {info + "[1]/e:detPgtoFl/e:retPgtoTot/e:penAlim/e:cpfBenef", {"98765432100", "11144477735"}},
          {info + "[1]/e:idePgtoExt/e:idePais/e:codPais", {"105"}},
          {info + "[1]/e:idePgtoExt/e:endExt/e:nmCid", {"Lisboa"}}}},
        {"termination payments keep detPgtoFl",
         [](TEvtPgtos& e) { e.IdeBenef.InfoPgto.Items(0).TpPgto = tpPgtoResc2299; },
         {{info + "[1]/e:tpPgto", {"2"}}, {info + "[1]/e:detPgtoFl/e:ideDmDev", {"DM01"}}}},
        {"pension-plan benefit",
         [](TEvtPgtos&) {},
         {{info + "[2]/e:detPgtoBenPr/e:ideDmDev", {"BEN01"}},
          {info + "[2]/e:detPgtoBenPr/e:retPgtoTot/e:codRubr", {"R001"}},
          {info + "[2]/e:detPgtoBenPr/e:infoPgtoParc/e:vrUnit", {"50.00"}}}},
        {"holiday pay: matricula in detPgtoFer, none in detRubrFer, alimony on detRubrFer",
         [](TEvtPgtos&) {},
         {{info + "[3]/e:detPgtoFer/e:matricula", {"MAT01"}},
          {info + "[3]/e:detPgtoFer/e:detRubrFer/e:matricula", {}},
          {info + "[3]/e:detPgtoFer/e:detRubrFer/e:penAlim/e:nmBenefic", {"Pedro da Silva"}}}},
        {"earlier periods",
         [](TEvtPgtos&) {},
         {{info + "[4]/e:detPgtoAnt/e:infoPgtoAnt/e:vrBcIRRF", {"500.00"}}}},
        {"pension-plan benefit with partial items only: no retPgtoTot",
         [](TEvtPgtos& e) {
             // Added behind the four payments of the whole event, hence [5] in the checks.
             TInfoPgtoItem& i = e.IdeBenef.InfoPgto.Add();
             i.DtPgto = data(2026, 1, 9);
             i.TpPgto = tpPgtoBenefPrev1207;
             TDetPgtoBenPr& b = i.detPgtoBenPr();
             b.perRef = QStringLiteral("2026-01");
             b.ideDmDev = QStringLiteral("BEN02");
             b.vrLiq = valor("1.00");
             // Only the partial list gets an item; retPgtoTot is not touched and must not show up
             // as an empty group.
             rubrica(b.infoPgtoParc().Add(), false);
         },
         {{info + "[5]/e:detPgtoBenPr/e:retPgtoTot", {}},
          {info + "[5]/e:detPgtoBenPr/e:infoPgtoParc/e:codRubr", {"R001"}}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Montado m = montar("S-1210", true, [&](TeSocialEvento& e) { c.ajustar(como<TEvtPgtos>(e)); });
        conferirValido(m, QStringLiteral("evtPgtos"));
        conferir(m, QStringLiteral("evtPgtos"), c.checagens);
    }
}

TEST_F(PeriodicosTest, PaymentEdges)
{
    using namespace esocial::s1210;
    const QString info = QStringLiteral("/e:ideBenef/e:infoPgto");
    Montado m = montar("S-1210", false, [](TeSocialEvento& ev) {
        TEvtPgtos& e = como<TEvtPgtos>(ev);
        // Reading is enough to make the group, and a group that exists is written: the check
        // expects vrDedDep 0.00 although no amount was given.
        e.IdeBenef.deps();  // read, never set
        // A holiday payment with a payroll detail filled: the detail is not written.
        TInfoPgtoItem& fer = e.IdeBenef.InfoPgto.Items(0);
        // The payment kind decides which detail is written, so the detPgtoFl filled next has to be
        // ignored.
        fer.TpPgto = tpPgtoFerias;
        fer.detPgtoFl().Add().ideDmDev = QStringLiteral("DM-FER");
        // A resident beneficiary whose foreign identification was filled.
        TInfoPgtoItem& residente = e.IdeBenef.InfoPgto.Add();
        // TpPgto is left alone, yet the child list below contains tpPgto: the unset kind is
        // written all the same.
        residente.DtPgto = data(2026, 1, 20);
        residente.IndResBr = tpSim;
        // Filled data against IndResBr = tpSim: the residence flag wins and idePgtoExt is left
        // out.
        residente.IdePgtoExt().endExt.nmCid = QStringLiteral("Lisboa");
    });
    conferirValido(m, QStringLiteral("evtPgtos"));
    conferir(m, QStringLiteral("evtPgtos"),
             {{QStringLiteral("/e:ideBenef/e:deps/e:vrDedDep"), {"0.00"}},
              {info + "[1]/e:detPgtoFl", {}},
              {info + "[2]/e:idePgtoExt", {}}});
    // Beyond its three plain fields this payment has nothing, so neither an empty detail nor the
    // foreign address slipped in.
    EXPECT_EQ(filhos(m.xml(), QStringLiteral("/e:eSocial/e:evtPgtos") + info + "[2]"),
              (QStringList{"dtPgto", "tpPgto", "indResBr"}));
}

TEST_F(PeriodicosTest, PaymentInLayout2401HasNoMatricula)
{
    Montado m = montar("S-1210", true, {}, ve02_04_01);
    const QByteArray xml = assinado2401(m);
    // Searches the whole document. The same filled event has matricula in detPgtoFer and in the
    // partial items under 2.4.02.
    EXPECT_EQ(xpath(xml, QStringLiteral("//e:matricula")), QStringList());
    // The third payment is the holiday one; its list begins with codCateg and goes straight on to
    // dtIniGoz.
    EXPECT_EQ(filhos(xml, QStringLiteral("/e:eSocial/e:evtPgtos/e:ideBenef/e:infoPgto[3]/e:detPgtoFer")),
              (QStringList{"codCateg", "dtIniGoz", "qtDias", "vrLiq", "detRubrFer"}));
}

// ---- S-1250, S-1295, S-1298, S-1299 ----

TEST_F(PeriodicosTest, PeriodClosingIndicatorsAndCompetenceWithoutActivity)
{
    const QString fech = QStringLiteral("/e:infoFech");
    // The rule under test: compSemMovto is written when the six indicators are N and a competence
    // is given. Indicators left unfilled come out as S, which also rules the competence out.
    struct Caso {
        const char* nome;
        bool completo;
        std::function<void(TInfoFech&)> ajustar;
        QStringList indicadores;
        QStringList compSemMovto;
    } casos[] = {
        {"all six N with a competence", true, [](TInfoFech&) {}, {"N", "N", "N", "N", "N", "N"}, {"2025-08"}},
        {"one S: the competence is not written", true, [](TInfoFech& f) { f.evtPgtos = tpSim; },
         {"N", "S", "N", "N", "N", "N"}, {}},
        {"all six N without a competence", true, [](TInfoFech& f) { f.compSemMovto.clear(); },
         {"N", "N", "N", "N", "N", "N"}, {}},
        {"left unfilled", false, [](TInfoFech&) {}, {"S", "S", "S", "S", "S", "S"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Montado m = montar("S-1299", c.completo,
                           [&](TeSocialEvento& e) { c.ajustar(como<TEvtFechaEvPer>(e).InfoFech); });
        conferirValido(m, QStringLiteral("evtFechaEvPer"));
        const QString raiz = QStringLiteral("/e:eSocial/e:evtFechaEvPer");
        QStringList esperado{"evtRemun", "evtPgtos", "evtAqProd", "evtComProd", "evtContratAvNP", "evtInfoComplPer"};
        // Takes the texts of the first six children whatever their names; the names and their
        // order are checked just below.
        EXPECT_EQ(xpath(m.xml(), raiz + fech + "/*[position() <= 6]"), c.indicadores);
        // The competence is expected as the last child, and only in the case that asks for it.
        if (!c.compSemMovto.isEmpty())
            esperado << QStringLiteral("compSemMovto");
        EXPECT_EQ(filhos(m.xml(), raiz + fech), esperado);
        EXPECT_EQ(xpath(m.xml(), raiz + fech + "/e:compSemMovto"), c.compSemMovto);
    }
}

TEST_F(PeriodicosTest, PeriodControlBodies)
{
    // The lists are compared whole, so an indRetif or nrRecibo that should not be there fails the
    // case.
    struct Caso {
        const char* codigo;
        bool completo;
        QStringList corpo;        // children of the event element
        QStringList ideEvento;    // children of ideEvento
    } casos[] = {
        {"S-1295", true, {"ideEvento", "ideEmpregador", "ideRespInf"},
         {"indApuracao", "perApur", "tpAmb", "procEmi", "verProc"}},
        {"S-1299", true, {"ideEvento", "ideEmpregador", "ideRespInf", "infoFech"},
         {"indApuracao", "perApur", "tpAmb", "procEmi", "verProc"}},
        {"S-1298", true, {"ideEvento", "ideEmpregador"}, {"indApuracao", "perApur", "tpAmb", "procEmi", "verProc"}},
        {"S-1250", false, {"ideEvento", "ideEmpregador", "infoAquisProd"},
         {"indRetif", "indApuracao", "perApur", "tpAmb", "procEmi", "verProc"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        const PeriodicoTeste& p = periodico(c.codigo);
        // A rectification asked for: S-1295 and S-1299 write no indRetif all the same.
        Montado m = montar(c.codigo, c.completo, [](TeSocialEvento& e) {
            // The pointer form of dynamic_cast gives null for an event that is not of this base,
            // so other kinds are simply skipped.
            if (auto* ev = dynamic_cast<TeSocialEventoPeriodico*>(&e))
                if (ev->TipoEvento() == teS1295 || ev->TipoEvento() == teS1299) {
                    // S-1250 is left out of this change: it does write indRetif, and without a
                    // rectification its expected list has no nrRecibo.
                    ev->ideEvento.indRetif = ireRetificacao;
                    ev->ideEvento.NrRecibo = QStringLiteral("1.2.0000000000000000001");
                }
        });
        conferirValido(m, p.tag);
        const QString raiz = QStringLiteral("/e:eSocial/e:") + p.tag;
        EXPECT_EQ(filhos(m.xml(), raiz), c.corpo);
        EXPECT_EQ(filhos(m.xml(), raiz + "/e:ideEvento"), c.ideEvento);
    }
    // An acquisition with no kinds: the establishment's two fields only (which
    // the schema refuses: it asks for one kind at least).
    Montado vazio = montar("S-1250", false,
                           [](TeSocialEvento& e) { como<TEvtAqProd>(e).InfoAquisProd.IdeEstabAdquir.TpAquis.Clear(); });
    // The message has to name the missing tpAquis, which ties the failure to the empty list and
    // not to something else.
    EXPECT_TRUE(falhaDe([&] { vazio.evento->GerarXML(); }).contains(QStringLiteral("tpAquis")));
    // Signing comes before validation, so the refused event can still be inspected here.
    EXPECT_EQ(filhos(vazio.evento->XMLAssinado(), QStringLiteral("/e:eSocial/e:evtAqProd/e:infoAquisProd/e:ideEstabAdquir")),
              (QStringList{"tpInscAdq", "nrInscAdq"}));
    // A producer without invoices and lawsuits: its six fields.
    Montado produtor = montar("S-1250", true, [](TeSocialEvento& e) {
        TIdeProdutorItem& p = como<TEvtAqProd>(e).InfoAquisProd.IdeEstabAdquir.TpAquis.Items(0).IdeProdutor.Items(0);
        // Both lists are emptied, and the event must stay valid: invoices and lawsuits are
        // optional, the six plain fields are not tied to them.
        p.Nfs.Clear();
        p.InfoProcJud.Clear();
    });
    conferirValido(produtor, QStringLiteral("evtAqProd"));
    EXPECT_EQ(filhos(produtor.xml(), QStringLiteral("/e:eSocial/e:evtAqProd//e:ideProdutor")),
              (QStringList{"tpInscProd", "nrInscProd", "vlrBruto", "vrCPDescPR", "vrRatDescPR", "vrSenarDesc"}));
}

// ---- S-1207, S-1260, S-1270, S-1280, S-1300 ----

TEST_F(PeriodicosTest, FurtherPeriodicEdges)
{
    const QString proc = QStringLiteral("/e:infoComProd/e:ideEstabel/e:tpComerc/e:infoProcJud");
    // An empty corpo means that the child list is not checked, not that the event has no children.
    // An empty ajustar means no change.
    struct Caso {
        const char* nome;
        const char* codigo;
        bool completo;
        std::function<void(TeSocialEvento&)> ajustar;
        std::vector<Checagem> checagens;
        QStringList corpo;  // children of the event element, when checked
    } casos[] = {
        {"a judicial lawsuit of a sale", "S-1260", true, {},
         {{proc + "/e:tpProc", {"2"}}, {proc + "/e:nrProc", {kProcJud}}, {proc + "/e:vrSenarSusp", {"6.00"}},
          {QStringLiteral("//e:ideAdquir/e:vrRetPR"), {}}},
         {}},
        {"an administrative lawsuit of a sale, without suspended values", "S-1260", true,
         [](TeSocialEvento& e) {
             TInfoProcJudItem& p = como<TEvtComProd>(e).InfoComProd.IdeEstabel.TpComerc.Items(0).InfoProcJud.Items(0);
             p.tpProc = tpAdministrativo;
             p.nrProcJud = QStringLiteral("123456");
             // Zero here leaves the three elements out, unlike the bases of S-1270 further down,
             // where zero is written as 0.00.
             p.vrCPSusp = p.vrRatSusp = p.vrSenarSusp = Currency();
         },
         {{proc + "/e:tpProc", {"1"}}, {proc + "/e:vrCPSusp", {}}},
         {}},
        {"a buyer whose invoices were never read", "S-1260", false,
         [](TeSocialEvento& e) {
             // The minimal event has no buyer, so this is the only one. Its tpInsc is not set and
             // is expected as 1; its invoice list is not read, so no nfs may appear.
             TIdeAdquirItem& a = como<TEvtComProd>(e).InfoComProd.IdeEstabel.TpComerc.Items(0).IdeAdquir.Add();
             a.nrInsc = kOutroCnpj;
             a.vrComerc = valor("1.00");
         },
         {{QStringLiteral("//e:ideAdquir/e:nfs"), {}}, {QStringLiteral("//e:ideAdquir/e:tpInsc"), {"1"}}},
         {}},
        {"tpBenef 1 in two digits", "S-1207", false, {}, {{QStringLiteral("/e:dmDev/e:tpBenef"), {"01"}}}, {}},
        {"no group read", "S-1280", false, {}, {}, {"ideEvento", "ideEmpregador"}},
        {"groups in their order", "S-1280", true, {},
         {{QStringLiteral("/e:infoAtivConcom/e:fator13"), {"0.75"}}},
         {"ideEvento", "ideEmpregador", "infoSubstPatr", "infoSubstPatrOpPort", "infoAtivConcom"}},
        {"contribution bases of zero are written", "S-1270", false, {},
         {{QStringLiteral("/e:remunAvNP/e:vrBcCp13"), {"0.00"}}, {QStringLiteral("/e:remunAvNP/e:tpInsc"), {"1"}}},
         {}},
        {"union contributions", "S-1300", true, {},
         {{QStringLiteral("/e:contribSind/e:tpContribSind"), {"3", "3"}}}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const PeriodicoTeste& p = periodico(c.codigo);
        Montado m = montar(c.codigo, c.completo, c.ajustar);
        conferirValido(m, p.tag);
        conferir(m, p.tag, c.checagens);
        // Skips the cases without an expected list; otherwise the comparison with an empty list
        // would fail.
        if (!c.corpo.isEmpty()) {
            EXPECT_EQ(filhos(m.xml(), QStringLiteral("/e:eSocial/e:") + p.tag), c.corpo);
        }
    }
}

// Where the layout differs from what callers might expect, the official
// schema decides.
TEST_F(PeriodicosTest, SchemaRulings)
{
    using namespace esocial::s1210;
    const QString fer = QStringLiteral("/e:ideBenef/e:infoPgto[3]/e:detPgtoFer");
    // In the refused cases the paths show what was written before the schema said no: a cleared
    // matricula or nrInscAdq gives an empty element, not a missing one, hence {""}.
    struct Caso {
        const char* nome;
        const char* codigo;
        bool completo;
        std::function<void(TeSocialEvento&)> ajustar;
        bool valido;
        std::vector<Checagem> checagens;
        // Either the start of the validation message with the schema's name, or the name of the
        // field at fault.
        QString falha;  // part of the failure when not valid
    } casos[] = {
        {"holiday payment with matricula", "S-1210", true, {}, true, {{fer + "/e:matricula", {"MAT01"}}}, {}},
        {"holiday payment without matricula", "S-1210", true,
         [](TeSocialEvento& e) { como<TEvtPgtos>(e).IdeBenef.InfoPgto.Items(2).detPgtoFer().Items(0).matricula.clear(); },
         false, {{fer + "/e:matricula", {""}}},
         QStringLiteral("Falha na validação dos dados do evento: evtPgtos-v02_04_02")},
        {"matricula of a retPgtoTot item is not written", "S-1210", true, {}, true,
         {{QStringLiteral("//e:retPgtoTot/e:matricula"), {}}}, {}},
        {"fatorMes written whole", "S-1280", true, {}, true,
         {{QStringLiteral("/e:infoAtivConcom/e:fatorMes"), {"0.1234"}}}, {}},
        {"empty responsible person in S-1295", "S-1295", false, {}, true, {{QStringLiteral("/e:ideRespInf"), {}}}, {}},
        {"empty responsible person in S-1299", "S-1299", false, {}, true, {{QStringLiteral("/e:ideRespInf"), {}}}, {}},
        {"responsible person without e-mail", "S-1299", true,
         [](TeSocialEvento& e) { como<TEvtFechaEvPer>(e).IdeRespInf.email.clear(); }, true,
         {{QStringLiteral("/e:ideRespInf/e:nmResp"), {"Carla Souza"}}, {QStringLiteral("/e:ideRespInf/e:email"), {}}},
         {}},
        {"an empty acquirer inscription is refused", "S-1250", false,
         [](TeSocialEvento& e) { como<TEvtAqProd>(e).InfoAquisProd.IdeEstabAdquir.nrInscAdq.clear(); }, false,
         {{QStringLiteral("/e:infoAquisProd/e:ideEstabAdquir/e:nrInscAdq"), {""}}},
         QStringLiteral("Falha na validação dos dados do evento: evtAqProd-v02_04_02")},
        {"nrBenefic shorter than three characters is refused", "S-1207", false,
         [](TeSocialEvento& e) { como<TEvtBenPrRP>(e).dmDev.Items(0).nrBenefic = QStringLiteral("12"); }, false,
         {}, QStringLiteral("nrBenefic")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const PeriodicoTeste& p = periodico(c.codigo);
        Montado m = montar(c.codigo, c.completo, c.ajustar);
        // A valid case takes the full round of generation, validation and signature check; the
        // steps after the continue are for refused events.
        if (c.valido) {
            conferirValido(m, p.tag);
            conferir(m, p.tag, c.checagens);
            continue;
        }
        // If nothing were thrown, the text would be "nenhuma falha" and both checks below would
        // fail.
        const QString falha = falhaDe([&] { m.evento->GerarXML(); });
        // The message must open with the event's own Id, followed by CR, LF and a space, so that a
        // caller can tell which event was refused.
        EXPECT_TRUE(falha.startsWith(QStringLiteral("ID: ") + m.evento->Id + QStringLiteral("\r\n "))) << falha.toStdString();
        EXPECT_TRUE(falha.contains(c.falha)) << falha.toStdString();
        // Reads XMLAssinado directly instead of calling conferir, because generation stopped at
        // validation and the signed text is what was stored before that.
        for (const Checagem& ch : c.checagens)
            EXPECT_EQ(xpath(m.evento->XMLAssinado(), QStringLiteral("/e:eSocial/e:") + p.tag + ch.caminho), ch.esperado);
    }
}
