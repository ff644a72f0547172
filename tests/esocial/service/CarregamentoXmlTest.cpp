// Loading event documents from XML text: every event kind of the model, signed
// or not, in one text; each lands in its own container and collection, in
// order; an unsigned one is signed, takes its Id and is validated. And the
// non-periodic events, which have no INI layout, refuse an INI text.
#include "EventosDiversosTeste.h"
#include "EventosTrabalhadorTeste.h"
#include "NaoPeriodicosTeste.h"
#include "ServicoTeste.h"
#include "esocial/service/naoperiodicos/NaoPeriodicos.h"
#include "esocial/events/PeriodicosTeste.h"
#include "esocial/events/TabelasTeste.h"
#include "esocial/events/XmlTeste.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>

using namespace esocial;

namespace {

// adicionar appends one event to the component it is given, fills it and returns a reference to
// it, so the component must outlive that reference.
struct Tipo {
    const char* codigo;
    std::function<TeSocialEvento&(TQzeSocial&)> adicionar;
};

// One fully filled event of every kind of the model, in the order of the
// containers and their collections.
std::vector<Tipo> todosOsTipos()
{
    std::vector<Tipo> t;
    // The return type is spelled out because a deduced one would drop the reference and return a
    // copy instead of the event in the collection.
    t.push_back({"S-1000", [](TQzeSocial& q) -> TeSocialEvento& {
                     TevtInfoEmpregador& e = q.Eventos().Iniciais().S1000.Add().evtInfoEmpregador();
                     servicetest::preencherS1000(e);
                     return e;
                 }});
    for (const eventstest::TabelaTeste& tab : eventstest::tabelas())
        t.push_back({tab.codigo, [tab](TQzeSocial& q) -> TeSocialEvento& {
                         TeSocialEventoTabela& e = tab.adicionar(q.Eventos());
                         eventstest::cabecalhoTabela(e, mlInclusao);
                         tab.preencher(e, true);
                         return e;
                     }});
    using namespace servicetest;
    // Captures nothing and is copied into each lambda below, so those stay usable after this
    // function returns.
    const auto np = [](TQzeSocial& q) -> TNaoPeriodicos& { return q.NaoPeriodicos(); };
    t.push_back({"S-2190", [np](TQzeSocial& q) -> TeSocialEvento& {
                     auto& e = np(q).S2190.Add().EvtAdmPrelim();
                     preencherS2190(e);
                     return e;
                 }});
    t.push_back({"S-2200", [np](TQzeSocial& q) -> TeSocialEvento& {
                     auto& e = np(q).S2200.Add().EvtAdmissao();
                     preencherS2200(e, true);
                     return e;
                 }});
    t.push_back({"S-2205", [np](TQzeSocial& q) -> TeSocialEvento& {
                     auto& e = np(q).S2205.Add().EvtAltCadastral();
                     preencherS2205(e, true);
                     return e;
                 }});
    t.push_back({"S-2206", [np](TQzeSocial& q) -> TeSocialEvento& {
                     auto& e = np(q).S2206.Add().EvtAltContratual();
                     preencherS2206(e, true);
                     return e;
                 }});
    t.push_back({"S-2210", [np](TQzeSocial& q) -> TeSocialEvento& {
                     auto& e = np(q).S2210.Add().EvtCAT();
                     preencherS2210(e, true);
                     return e;
                 }});
    t.push_back({"S-2220", [np](TQzeSocial& q) -> TeSocialEvento& {
                     auto& e = np(q).S2220.Add().evtMonit();
                     preencherCompleto(e);
                     return e;
                 }});
    t.push_back({"S-2230", [np](TQzeSocial& q) -> TeSocialEvento& {
                     auto& e = np(q).S2230.Add().EvtAfastTemp();
                     preencherS2230(e, true);
                     return e;
                 }});
    t.push_back({"S-2240", [np](TQzeSocial& q) -> TeSocialEvento& {
                     auto& e = np(q).S2240.Add().EvtExpRisco();
                     // Assembled in steps: the base data, then the date the condition began, then
                     // the environment that belongs to it.
                     preencherBase(e);
                     e.infoExpRisco.iniExpRisco.dtCondicao = TDateTime::fromDate(QDate(2018, 9, 3));
                     preencherAmbiente(e.infoExpRisco.iniExpRisco.InfoAmb, QStringLiteral("AMB1"), QStringLiteral("CI"));
                     return e;
                 }});
    t.push_back({"S-2241", [np](TQzeSocial& q) -> TeSocialEvento& {
                     auto& e = np(q).S2241.Add().EvtInsApo();
                     preencherCabecalho(e.IdeEvento, e.IdeEmpregador);
                     e.IdeVinculo.cpfTrab = QStringLiteral("12345678909");
                     // DtiniCondicao() returns something assignable, so the call stands on the
                     // left of the assignment; most other dates here are plain members.
                     e.InsalPeric.iniInsalPeric.DtiniCondicao() = TDateTime::fromDate(QDate(2018, 9, 1));
                     preencherAmbiente(e.InsalPeric.iniInsalPeric, QStringLiteral("A1"));
                     return e;
                 }});
    t.push_back({"S-2250", [np](TQzeSocial& q) -> TeSocialEvento& {
                     auto& e = np(q).S2250.Add().EvtAvPrevio();
                     preencherS2250(e, true);
                     return e;
                 }});
    t.push_back({"S-2260", [np](TQzeSocial& q) -> TeSocialEvento& {
                     auto& e = np(q).S2260.Add().EvtConvInterm();
                     preencher(e, true);
                     return e;
                 }});
    t.push_back({"S-2298", [np](TQzeSocial& q) -> TeSocialEvento& {
                     auto& e = np(q).S2298.Add().EvtReintegr();
                     // The same name as the previous filler; the overload is chosen by the event
                     // type, and the second argument is the kind of reinstatement instead of a
                     // flag.
                     preencher(e, trReintegracaoDecisaoJudicial);
                     return e;
                 }});
    t.push_back({"S-2299", [np](TQzeSocial& q) -> TeSocialEvento& {
                     auto& e = np(q).S2299.Add().EvtDeslig();
                     preencherS2299(e, true);
                     return e;
                 }});
    t.push_back({"S-2300", [np](TQzeSocial& q) -> TeSocialEvento& {
                     auto& e = np(q).S2300.Add().EvtTSVInicio();
                     preencherS2300(e, true);
                     return e;
                 }});
    t.push_back({"S-2306", [np](TQzeSocial& q) -> TeSocialEvento& {
                     auto& e = np(q).S2306.Add().EvtTSVAltContr();
                     preencherS2306(e, true);
                     return e;
                 }});
    t.push_back({"S-2399", [np](TQzeSocial& q) -> TeSocialEvento& {
                     auto& e = np(q).S2399.Add().EvtTSVTermino();
                     preencherS2399(e, true);
                     return e;
                 }});
    t.push_back({"S-2400", [np](TQzeSocial& q) -> TeSocialEvento& {
                     auto& e = np(q).S2400.Add().evtCdBenPrRP();
                     preencher(e);
                     // preencher alone leaves the benefit groups untouched. This call adds the
                     // start of the benefit, pension included.
                     beneficio(e.infoBeneficio.iniBeneficio(), true);
                     return e;
                 }});
    t.push_back({"S-3000", [np](TQzeSocial& q) -> TeSocialEvento& {
                     auto& e = np(q).S3000.Add().EvtExclusao();
                     preencherS3000(e);
                     return e;
                 }});
    for (const eventstest::PeriodicoTeste& p : eventstest::periodicosTeste())
        t.push_back({p.codigo, [p](TQzeSocial& q) -> TeSocialEvento& {
                         // As with the tables, the entry is held by value and the event is added
                         // through the whole tree of containers.
                         TeSocialEvento& e = p.adicionar(q.Eventos());
                         p.preencher(e, true);
                         return e;
                     }});
    return t;
}

// Every event of the component, in container order.
std::vector<TeSocialEvento*> eventos(TQzeSocial& q)
{
    // Walks four containers, then their collections, then the events in each. The result follows
    // the model's order and not the order of adding. The pointers belong to q and must not be used
    // after it is gone.
    std::vector<TeSocialEvento*> out;
    // The element type is named because the four addresses have different types and could not be
    // deduced as one list.
    for (TConteinerEventos* c : std::initializer_list<TConteinerEventos*>{
             &q.Eventos().Iniciais(), &q.Eventos().Tabelas(), &q.Eventos().NaoPeriodicos(), &q.Eventos().Periodicos()})
        for (TColecaoEventosBase* col : c->Colecoes())
            for (int i = 0; i < col->Count(); ++i)
                out.push_back(&col->Evento(i));
    return out;
}

// Builds a source component with every kind of event already generated. Each test turns it into
// text and loads that text into a second, empty component.
class CarregamentoXmlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // First of all, since the events are created and generated below and their Ids are
        // compared later.
        plat::Clock::setFixed(QDateTime(QDate(2026, 1, 15), QTime(10, 20, 30)));
        origem.q.Configuracoes().Geral().Salvar = false;
        for (const Tipo& t : todosOsTipos())
            t.adicionar(origem.q);
        origem.q.Eventos().GerarXMLs();
        // Collected after generation and in container order, so index 0 is S-1000, 2 is S-1010 and
        // 3 is S-1020.
        gerados = eventos(origem.q);
    }
    void TearDown() override { plat::Clock::reset(); }

    // The documents one after the other, each in the form Forma gives.
    QString texto(const std::function<QString(TeSocialEvento&)>& forma) const
    {
        // forma decides whether the signed or the unsigned text is used. The blank text between
        // documents makes the loader cope with line breaks and spaces there.
        QString t;
        for (TeSocialEvento* e : gerados)
            t += forma(*e) + QStringLiteral("\r\n  \r\n");
        return t;
    }

    // Owns the events that gerados points to; keep it alive and unchanged while those pointers are
    // in use.
    servicetest::Componente origem;
    std::vector<TeSocialEvento*> gerados;
};

TEST_F(CarregamentoXmlTest, SignedEventsOfEveryKindLandInTheirCollectionsInOrderAndUnchanged)
{
    // One event per kind. A kind added to the lists changes this number, and a kind that was lost
    // is noticed before the comparisons start.
    ASSERT_EQ(gerados.size(), 41u);
    servicetest::Componente destino;
    destino.q.Configuracoes().Geral().Salvar = false;
    // The text ends in an opening tag that never closes. Loading must still succeed and the
    // leftover must add no event, which the size check below confirms.
    ASSERT_TRUE(destino.q.Eventos().LoadFromString(
        texto([](TeSocialEvento& e) { return QString::fromUtf8(e.XML()); }) + QStringLiteral("<eSocial>resto")));

    const auto lidos = eventos(destino.q);
    ASSERT_EQ(lidos.size(), gerados.size());
    for (std::size_t i = 0; i < lidos.size(); ++i) {
        SCOPED_TRACE(TipoEventoToStr(gerados[i]->TipoEvento()).toStdString());
        EXPECT_EQ(lidos[i]->TipoEvento(), gerados[i]->TipoEvento());
        // Byte for byte equality: a signed document is kept as it came, neither signed again nor
        // reformatted.
        EXPECT_EQ(lidos[i]->XML(), gerados[i]->XML());
        EXPECT_EQ(lidos[i]->Id, gerados[i]->Id);
    }
    // Equal totals could hide an event in the wrong place, so each collection must hold exactly
    // one.
    for (TConteinerEventos* c : std::initializer_list<TConteinerEventos*>{
             &destino.q.Eventos().Iniciais(), &destino.q.Eventos().Tabelas(), &destino.q.Eventos().NaoPeriodicos(),
             &destino.q.Eventos().Periodicos()})
        for (TColecaoEventosBase* col : c->Colecoes())
            EXPECT_EQ(col->Count(), 1) << TipoEventoToStr(col->TipoEvento()).toStdString();
}

TEST_F(CarregamentoXmlTest, UnsignedEventsAreSignedTakeTheirIdAndValidate)
{
    servicetest::Componente destino;
    destino.q.Configuracoes().Geral().Salvar = false;
    ASSERT_TRUE(destino.q.Eventos().LoadFromString(
        texto([](TeSocialEvento& e) { return e.Gerador().ArquivoFormatoXML; })));
    const auto lidos = eventos(destino.q);
    ASSERT_EQ(lidos.size(), gerados.size());
    for (std::size_t i = 0; i < lidos.size(); ++i) {
        SCOPED_TRACE(TipoEventoToStr(gerados[i]->TipoEvento()).toStdString());
        // The Id must be the one the source event had, so it is taken from the text.
        EXPECT_EQ(lidos[i]->Id, gerados[i]->Id);
        EXPECT_TRUE(lidos[i]->XML().contains("<Signature"));
        // The stored document begins with its root element, without an XML declaration.
        EXPECT_FALSE(lidos[i]->XML().startsWith("<?xml"));
        const auto v = eventstest::verificarComXmlSec1(lidos[i]->XML());
        EXPECT_TRUE(v.ok) << v.saida.toStdString();
    }
}

// Three documents are loaded in one text: a good S-1000, an S-1010 lacking a required element, and
// a good S-1020.
TEST_F(CarregamentoXmlTest, AnInvalidUnsignedEventFailsWithItsIdAndTheEventsBeforeItStay)
{
    const QString s1000 = gerados.at(0)->Gerador().ArquivoFormatoXML;
    QString s1010 = gerados.at(2)->Gerador().ArquivoFormatoXML;
    // Guards the edit below: if the element were absent, nothing would be removed and the test
    // would load a valid event.
    ASSERT_TRUE(s1010.contains(QStringLiteral("<dscRubr>")));
    // Removes the tags along with their content, so the text stays well formed and only the schema
    // can object.
    s1010.replace(QRegularExpression(QStringLiteral("<dscRubr>[^<]*</dscRubr>")), QString());
    const QString s1020 = gerados.at(3)->Gerador().ArquivoFormatoXML;

    servicetest::Componente destino;
    destino.q.Configuracoes().Geral().Salvar = false;
    try {
        destino.q.Eventos().LoadFromString(s1000 + s1010 + s1020);
        // FAIL records the failure and returns; it normally throws nothing, so the handler below
        // doesn't swallow it.
        FAIL() << "an event without dscRubr must fail validation";
    } catch (const std::exception& e) {
        const QString msg = QString::fromUtf8(e.what());
        // The message opens with the Id of the failing event, which tells the user which document
        // in a long text was refused.
        EXPECT_TRUE(msg.startsWith(QStringLiteral("ID: ") + gerados.at(2)->Id + QStringLiteral("\r\n "))) << e.what();
        EXPECT_TRUE(msg.contains(QStringLiteral("evtTabRubrica"))) << e.what();
    }
    // There is no rollback: what was loaded before the failure stays. The zero for S-1020 below
    // shows that loading stops there and doesn't skip ahead.
    EXPECT_EQ(destino.q.Eventos().Iniciais().S1000.Count(), 1);
    EXPECT_EQ(destino.q.Eventos().Iniciais().S1000.Items(0).evtInfoEmpregador().Id, gerados.at(0)->Id);
    EXPECT_EQ(destino.q.Eventos().Tabelas().S1020.Count(), 0);
}

TEST(CarregamentoIniNaoPeriodicos, AnIniTextOfANonPeriodicEventIsRefusedAndAddsNothing)
{
    servicetest::Componente comp;
    // The evtAdmissao section is what marks the text as S-2200, the code named in the expected
    // message.
    const QString ini = QStringLiteral("[evtAdmissao]\nId=\n[ideEvento]\ntpAmb=2\n[ideEmpregador]\ntpInsc=1\n"
                                       "nrInsc=11222333000181\n");
    // Two entry points, the whole tree and the non-periodic container, must refuse alike. Both
    // passes use one component, so an event left by the first would show up in the second as well.
    for (const bool pelaArvore : {true, false}) {
        try {
            if (pelaArvore)
                comp.q.Eventos().LoadFromStringINI(ini);
            else
                comp.q.NaoPeriodicos().LoadFromIni(ini);
            FAIL() << "no INI layout for S-2200";
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Leitura de INI não disponível para o evento S-2200"));
        }
        // Counts over the whole tree, so an event added to any container before the refusal would
        // be caught.
        EXPECT_EQ(comp.q.Eventos().Count(), 0);
    }
}

}  // namespace
