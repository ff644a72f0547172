// The worker events S-2200 to S-2399: each fully filled and with its required
// fields only, signed, valid against its official schema and verified by
// xmlsec1; the variants that change their layout; the groups that appear or
// not at their edges; and a lot of one of each through the fake services.
#include "EventosTrabalhadorTeste.h"
#include "ServicoTeste.h"
#include "esocial/service/naoperiodicos/NaoPeriodicos.h"
#include "esocial/events/XmlTeste.h"
#include "platform/Clock.h"
#include "support/QtPrint.h"

#include <functional>

#include <gtest/gtest.h>

using namespace esocial;
using eventstest::dia;
using eventstest::filhos;
using eventstest::xpath;
using servicetest::Componente;

namespace {

// One kind of worker event: its list, filler and schema.
struct Tipo {
    // Serves twice: arquivoSchema makes the schema's file name from it and raiz the XPath of the
    // event element, so it has to match both exactly.
    const char* schema;
    // Adds one event to its list, fills it and returns it ungenerated. The reference points into
    // the component's lists and must not be used after the component is gone.
    std::function<TeSocialEvento&(TNaoPeriodicos&, bool completo)> adicionar;
};

// The return type is written out in each lambda because deduction would give a value of the
// concrete event type instead of a reference to the event in the list. A kind added here is picked
// up by the full and minimal test without further changes.
const Tipo kTipos[] = {
    {"evtAdmissao",
     [](TNaoPeriodicos& n, bool c) -> TeSocialEvento& {
         TEvtAdmissao& e = n.S2200.Add().EvtAdmissao();
         servicetest::preencherS2200(e, c);
         return e;
     }},
    {"evtAltCadastral",
     [](TNaoPeriodicos& n, bool c) -> TeSocialEvento& {
         TEvtAltCadastral& e = n.S2205.Add().EvtAltCadastral();
         servicetest::preencherS2205(e, c);
         return e;
     }},
    {"evtAltContratual",
     [](TNaoPeriodicos& n, bool c) -> TeSocialEvento& {
         TEvtAltContratual& e = n.S2206.Add().EvtAltContratual();
         servicetest::preencherS2206(e, c);
         return e;
     }},
    {"evtCAT",
     [](TNaoPeriodicos& n, bool c) -> TeSocialEvento& {
         TEvtCAT& e = n.S2210.Add().EvtCAT();
         servicetest::preencherS2210(e, c);
         return e;
     }},
    {"evtAfastTemp",
     [](TNaoPeriodicos& n, bool c) -> TeSocialEvento& {
         TEvtAfastTemp& e = n.S2230.Add().EvtAfastTemp();
         servicetest::preencherS2230(e, c);
         return e;
     }},
    {"evtAvPrevio",
     [](TNaoPeriodicos& n, bool c) -> TeSocialEvento& {
         TEvtAvPrevio& e = n.S2250.Add().EvtAvPrevio();
         servicetest::preencherS2250(e, c);
         return e;
     }},
    {"evtDeslig",
     [](TNaoPeriodicos& n, bool c) -> TeSocialEvento& {
         TEvtDeslig& e = n.S2299.Add().EvtDeslig();
         servicetest::preencherS2299(e, c);
         return e;
     }},
    {"evtTSVInicio",
     [](TNaoPeriodicos& n, bool c) -> TeSocialEvento& {
         TEvtTSVInicio& e = n.S2300.Add().EvtTSVInicio();
         servicetest::preencherS2300(e, c);
         return e;
     }},
    {"evtTSVAltContr",
     [](TNaoPeriodicos& n, bool c) -> TeSocialEvento& {
         TEvtTSVAltContr& e = n.S2306.Add().EvtTSVAltContr();
         servicetest::preencherS2306(e, c);
         return e;
     }},
    {"evtTSVTermino",
     [](TNaoPeriodicos& n, bool c) -> TeSocialEvento& {
         TEvtTSVTermino& e = n.S2399.Add().EvtTSVTermino();
         servicetest::preencherS2399(e, c);
         return e;
     }},
};

// "evtCAT" becomes the schema folder followed by /evtCAT-v02_04_02.xsd. The version is fixed, so
// this suits events generated under layout 2.4.02 only.
QString arquivoSchema(const char* nome)
{
    return testsupport::officialSchemasFolder() + u'/' + QLatin1String(nome) + QStringLiteral("-v02_04_02.xsd");
}

// Holds the clock still and offers generation with failure reporting. GoogleTest builds a new
// fixture object for each test, so the component c starts without events; tests whose cases must
// not see each other's events create a component per case instead.
class EventosTrabalhador : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is shared by the whole process. Fixing it makes whatever is derived from it
        // repeatable, and TearDown must release it or later tests would inherit this moment.
        plat::Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(10, 20, 30)));
        c.q.Configuracoes().Geral().Salvar = false;
    }
    void TearDown() override { plat::Clock::reset(); }

    // Generates the event; on failure records the message and returns an empty text.
    QByteArray gerar(TeSocialEvento& e)
    {
        // Turns an exception into a recorded failure so that the test can go on. ADD_FAILURE is
        // used because the ASSERT macros return without a value and cannot stand in a function
        // that returns one.
        try {
            e.GerarXML();
        } catch (const std::exception& ex) {
            ADD_FAILURE() << ex.what();
            return {};
        }
        // After GerarXML this text already carries the signature: the first test hands it straight
        // to xmlsec1.
        return e.XML();
    }
    // raiz("evtCAT") gives /e:eSocial/e:evtCAT. No slash is added at the end, so callers begin
    // what they append with one.
    QString raiz(const char* tag) const { return QStringLiteral("/e:eSocial/e:") + QLatin1String(tag); }

    Componente c;
};

}  // namespace

// Ten kinds in two forms make twenty events, all kept in the fixture's component. Each is
// generated on its own, so the ones added before it play no part in its checks.
TEST_F(EventosTrabalhador, EachKindFullAndMinimalValidatesSignedAndVerifies)
{
    for (const Tipo& t : kTipos) {
        for (bool completo : {true, false}) {
            SCOPED_TRACE(std::string(t.schema) + (completo ? " full" : " minimal"));
            TeSocialEvento& e = t.adicionar(c.q.NaoPeriodicos(), completo);
            const QByteArray xml = gerar(e);
            // Ends the whole test, not just this round, because nothing below makes sense on an
            // empty text. The later checks are EXPECTs, so one event can report several problems.
            ASSERT_FALSE(xml.isEmpty());
            EXPECT_EQ(servicetest::validarComXmllint(xml, arquivoSchema(t.schema)), QString());
            const eventstest::Verificacao v = eventstest::verificarComXmlSec1(xml);
            EXPECT_TRUE(v.ok) << v.saida.toStdString();
            // e.Id is read after generation and must be the single Id attribute on the event
            // element, not merely occur somewhere in the text.
            EXPECT_EQ(xpath(xml, raiz(t.schema) + QStringLiteral("/@Id")), QStringList{e.Id});
        }
    }
}

namespace {

using Filhos = std::vector<std::pair<QString, QStringList>>;

// One variant of a worker event: how it is made from a filled event, whether
// the official schema accepts it, the children of some groups, some values,
// and the description of the one list alert it raises.
struct Variante {
    const char* nome;
    const char* tag;
    // Creates, fills and adjusts the event but does not generate it, since the test generates it
    // differently depending on valido.
    std::function<TeSocialEvento&(TNaoPeriodicos&)> montar;
    // Decides two things: whether GerarXML must succeed or throw, and from where the test takes
    // the text it inspects.
    bool valido;
    // An empty path means the event element itself. Names are compared in order and with repeats,
    // so two certificates need "infoAtestado" twice.
    Filhos filhos;   // path under the event element -> child elements
    // An empty list expects that nothing matches the path, while a list holding one empty text
    // expects an element that is there without content.
    Filhos valores;  // path under the event element -> texts
    // Part of the alert's text, which exactly one alert must contain. When it is null the test
    // demands instead that no alert contains "Máximo".
    const char* alerta = nullptr;
};

// Runs the steps common to the variants: add an item, take its event, fill it, adjust it. Evento
// is deduced from the accessor and from the filler alike, so pairing an item with the filler of
// another kind does not compile.
template <class Item, class Evento, class Ajuste>
TeSocialEvento& com(TColecaoEventos<Item>& lista, Evento& (Item::*evento)(), void (*preencher)(Evento&, bool),
                    bool completo, Ajuste ajuste)
{
    // The outer parentheses are required: a call binds tighter than .*, so without them the member
    // pointer itself would be called.
    Evento& e = (lista.Add().*evento)();
    preencher(e, completo);
    // Comes after the filler so that an adjustment can clear or replace what was filled; in the
    // other order the filler would overwrite it.
    ajuste(e);
    return e;
}

// Names count from zero: with n = 100 the last one is "Filho 99", which XPath, counting from one,
// finds at e:dependente[100].
void dependentes(TTrabalhador& t, int n)
{
    for (int i = 0; i < n; ++i) {
        TDependenteCollectionItem& d = t.Dependente.Add();
        d.tpDep = tdFilhoOuEnteado;
        d.nmDep = QStringLiteral("Filho %1").arg(i);
        d.dtNascto = dia(2010, 1, 1);
        // All three flags are given explicitly, so no dependant relies on the default of its
        // enumeration.
        d.depIRRF = d.depSF = d.incTrab = tpNao;
    }
}

// Builds the table afresh on each call. The lambdas capture nothing and act on the lists they are
// given, so an entry can be applied to any component.
std::vector<Variante> variantes()
{
    using namespace servicetest;
    return {
        // ---- admission ----
        {"S-2200 CLT with every group", "evtAdmissao",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             // The empty adjustment leaves the event exactly as the full filler made it. ideEvento
             // has no nrRecibo, in contrast to the rectification entries further down.
             return com(n.S2200, &TS2200CollectionItem::EvtAdmissao, preencherS2200, true,
                        [](TEvtAdmissao&) {});
         },
         true,
         {{"e:vinculo", {"matricula", "tpRegTrab", "tpRegPrev", "nrRecInfPrelim", "cadIni", "infoRegimeTrab",
                         "infoContrato", "sucessaoVinc", "transfDom", "afastamento", "desligamento"}},
          {"e:vinculo/e:infoRegimeTrab", {"infoCeletista"}},
          {"e:ideEvento", {"indRetif", "tpAmb", "procEmi", "verProc"}}},
         {}},
        {"S-2200 statutory", "evtAdmissao",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             // Switches the worker and the bond to the statutory regime together. infoRegimeTrab
             // must then hold infoEstatutario as its only child.
             return com(n.S2200, &TS2200CollectionItem::EvtAdmissao, preencherS2200, false, [](TEvtAdmissao& e) {
                 eventstest::estatutario(e.Trabalhador, e.Vinculo);
             });
         },
         true,
         {{"e:vinculo/e:infoRegimeTrab", {"infoEstatutario"}},
          {"e:vinculo/e:infoRegimeTrab/e:infoEstatutario",
           {"indProvim", "tpProv", "dtNomeacao", "dtPosse", "dtExercicio", "tpPlanRP", "infoDecJud"}}},
         {{"e:vinculo/e:infoRegimeTrab/e:infoEstatutario/e:tpProv", {"99"}}}},
        {"S-2200 address abroad", "evtAdmissao",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             // The address group takes one form at a time, so exterior has to be its only child,
             // with no Brazilian address left beside it.
             return com(n.S2200, &TS2200CollectionItem::EvtAdmissao, preencherS2200, false, [](TEvtAdmissao& e) {
                 eventstest::noExterior(e.Trabalhador, e.Vinculo);
             });
         },
         true,
         {{"e:trabalhador/e:endereco", {"exterior"}},
          {"e:trabalhador/e:endereco/e:exterior", {"paisResid", "dscLograd", "nrLograd", "bairro", "nmCid",
                                                   "codPostal"}}},
         {}},
        {"S-2200 with 100 dependants: all written, one alert, refused by the schema", "evtAdmissao",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             // The list is not cut at its limit: the hundredth dependant is still written, and the
             // excess shows as one alert and as the schema's refusal.
             return com(n.S2200, &TS2200CollectionItem::EvtAdmissao, preencherS2200, false,
                        [](TEvtAdmissao& e) { dependentes(e.Trabalhador, 100); });
         },
         false, {}, {{"e:trabalhador/e:dependente[100]/e:nmDep", {"Filho 99"}}}, "Lista de Dependentes"},
        {"S-2200 rectification without documents, regime of hours other than 1", "evtAdmissao",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             // Combines two edges. The receipt adds nrRecibo right after indRetif, and the other
             // regime of hours makes infoContrato end at localTrabalho. documentos is expected
             // without children and with one empty text, which together show that it is written
             // but empty.
             return com(n.S2200, &TS2200CollectionItem::EvtAdmissao, preencherS2200, false, [](TEvtAdmissao& e) {
                 e.IdeEvento.indRetif = ireRetificacao;
                 e.IdeEvento.NrRecibo = QStringLiteral("1.1.0000000000000000001");
                 e.Vinculo.InfoRegimeTrab.InfoCeletista.TpRegJor = rjAtividadeExtEspecificadaIncisoIArt62CLT;
             });
         },
         true,
         {{"e:ideEvento", {"indRetif", "nrRecibo", "tpAmb", "procEmi", "verProc"}},
          {"e:trabalhador/e:documentos", {}},
          {"e:vinculo/e:infoContrato",
           {"codCateg", "remuneracao", "duracao", "localTrabalho"}}},
         {{"e:trabalhador/e:documentos", {""}}}},

        // ---- registration change ----
        {"S-2205 with every group: the bond is never written", "evtAltCadastral",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             // The empty path lists the children of evtAltCadastral itself. A bond written by
             // mistake would appear there as a fifth name.
             return com(n.S2205, &TS2205CollectionItem::EvtAltCadastral, preencherS2205, true,
                        [](TEvtAltCadastral& e) {
                            e.IdeEvento.indRetif = ireRetificacao;
                            e.IdeEvento.NrRecibo = QStringLiteral("1.1.0000000000000000002");
                        });
         },
         true,
         {{"", {"ideEvento", "ideEmpregador", "ideTrabalhador", "alteracao"}},
          {"e:alteracao", {"dtAlteracao", "dadosTrabalhador"}},
          {"e:ideEvento", {"indRetif", "nrRecibo", "tpAmb", "procEmi", "verProc"}}},
         {{"e:alteracao/e:dadosTrabalhador/e:infoDeficiencia/e:infoCota", {"S"}}}},

        // ---- contract change ----
        {"S-2206 servPubl after one read; codCateg of ideVinculo not written", "evtAltContratual",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             return com(n.S2206, &TS2206CollectionItem::EvtAltContratual, preencherS2206, false,
                        [](TEvtAltContratual& e) {
                            // Gives the category a value so that its absence from ideVinculo comes
                            // from the layout and not from an empty field. The read on the next
                            // line discards its result on purpose: calling servPubl() once is
                            // enough for the group to be written, with mtvAlter at its untouched
                            // value, 1.
                            e.IdeVinculo.codCateg = 101;
                            (void)e.AltContratual.infoContrato.servPubl();
                        });
         },
         true,
         {{"e:ideVinculo", {"cpfTrab", "nisTrab", "matricula"}},
          {"e:altContratual", {"dtAlteracao", "vinculo", "infoRegimeTrab", "infoContrato"}},
          {"e:altContratual/e:vinculo", {"tpRegPrev"}},
          {"e:altContratual/e:infoRegimeTrab/e:infoCeletista", {"tpRegJor", "natAtividade", "cnpjSindCategProf"}}},
         {{"e:altContratual/e:infoContrato/e:servPubl/e:mtvAlter", {"1"}}}},
        {"S-2206 without a union CNPJ: statutory plan; servPubl never read", "evtAltContratual",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             return com(n.S2206, &TS2206CollectionItem::EvtAltContratual, preencherS2206, false,
                        [](TEvtAltContratual& e) {
                            TInfoRegimeTrab& r = e.AltContratual.infoRegimeTrab;
                            // The union CNPJ decides which regime is written. Once it is cleared
                            // infoCeletista disappears, although dtBase is set on the next line,
                            // and infoEstatutario takes its place.
                            r.InfoCeletista.cnpjSindCategProf.clear();
                            r.InfoCeletista.dtBase = 3;
                            r.InfoEstatutario.tpPlanRP = prpPlanoFinanceiro;
                            e.AltContratual.Vinculo.TpRegPrev = rpRPPS;
                        });
         },
         true, {{"e:altContratual/e:infoRegimeTrab", {"infoEstatutario"}}},
         {{"e:altContratual/e:infoRegimeTrab/e:infoEstatutario/e:tpPlanRP", {"2"}},
          {"e:altContratual/e:infoContrato/e:servPubl", {}}}},

        // ---- notice ----
        {"S-2250 notice", "evtAvPrevio",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             return com(n.S2250, &TS2250CollectionItem::EvtAvPrevio, preencherS2250, false, [](TEvtAvPrevio&) {});
         },
         true, {{"e:infoAvPrevio", {"detAvPrevio"}}, {"e:infoAvPrevio/e:detAvPrevio", {"dtAvPrv", "dtPrevDeslig", "tpAvPrevio"}}},
         {{"e:infoAvPrevio/e:detAvPrevio/*", {"2018-08-01", "2018-08-31", "4"}}}},
        {"S-2250 cancellation", "evtAvPrevio",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             return com(n.S2250, &TS2250CollectionItem::EvtAvPrevio, preencherS2250, false, [](TEvtAvPrevio& e) {
                 // The notice group depends on this date. Left filled, both groups would be
                 // written and the schema would refuse the event, as
                 // ChoicesTheDataBreakAreRefusedWithTheEventId shows.
                 e.InfoAvPrevio.DetAvPrevio.dtAvPrv = TDateTime();
                 TCancAvPrevio& c = e.InfoAvPrevio.CancAvPrevio;
                 c.dtCancAvPrv = dia(2018, 8, 10);
                 // The accents are lost on the way out: this text is expected as "Reconsideracao".
                 c.observacao = QStringLiteral("Reconsideração");
                 c.mtvCancAvPrevio = mcOutros;
             });
         },
         true, {{"e:infoAvPrevio", {"cancAvPrevio"}}},
         {{"e:infoAvPrevio/e:cancAvPrevio/*", {"2018-08-10", "Reconsideracao", "9"}}}},

        // ---- leave ----
        {"S-2230 start with certificates", "evtAfastTemp",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             return com(n.S2230, &TS2230CollectionItem::EvtAfastTemp, preencherS2230, true, [](TEvtAfastTemp& e) {
                 // Zero keeps infoRetif out, and the empty end date on the next line keeps
                 // fimAfastamento out, which leaves the start as the only group.
                 e.infoAfastamento.infoRetif.origRetif = 0;
                 e.infoAfastamento.fimAfastamento.dtTermAfast = TDateTime();
                 // Follows the certificate of the full filler and has just a number of days, so
                 // infoAtestado[2] must contain qtdDiasAfast and no group for an issuer.
                 s2230::TinfoAtestadoItem& semEmitente = e.infoAfastamento.iniAfastamento.infoAtestado().Add();
                 semEmitente.qtDiasAfast = 3;
                 // The change of reason is filled in but expected nowhere: infoAfastamento still
                 // has iniAfastamento as its only child.
                 e.infoAfastamento.altAfastamento.dtAltMot = dia(2026, 4, 5);
                 e.infoAfastamento.altAfastamento.codMotAnt = QStringLiteral("01");
             });
         },
         true,
         {{"e:infoAfastamento", {"iniAfastamento"}},
          {"e:infoAfastamento/e:iniAfastamento",
           {"dtIniAfast", "codMotAfast", "infoMesmoMtv", "tpAcidTransito", "observacao", "infoAtestado",
            "infoAtestado", "infoCessao", "infoMandSind"}},
          {"e:infoAfastamento/e:iniAfastamento/e:infoAtestado[2]", {"qtdDiasAfast"}}},
         {}},
        {"S-2230 end", "evtAfastTemp",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             return com(n.S2230, &TS2230CollectionItem::EvtAfastTemp, preencherS2230, false, [](TEvtAfastTemp& e) {
                 // An empty start date drops the whole start group, even though the next line puts
                 // a certificate in it. Only the end remains.
                 e.infoAfastamento.iniAfastamento.DtIniAfast = TDateTime();
                 e.infoAfastamento.iniAfastamento.infoAtestado().Add().qtDiasAfast = 2;
                 e.infoAfastamento.fimAfastamento.dtTermAfast = dia(2026, 4, 30);
             });
         },
         true, {{"e:infoAfastamento", {"fimAfastamento"}}}, {{"e:infoAfastamento/e:fimAfastamento", {"2026-04-30"}}}},
        {"S-2230 rectification of a leave", "evtAfastTemp",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             return com(n.S2230, &TS2230CollectionItem::EvtAfastTemp, preencherS2230, false, [](TEvtAfastTemp& e) {
                 e.IdeEvento.indRetif = ireRetificacao;
                 e.IdeEvento.NrRecibo = QStringLiteral("1.1.0000000000000000001");
                 // Without a start date and with a nonzero origRetif, infoRetif stands alone under
                 // infoAfastamento. Removing this line would bring the start back beside it.
                 e.infoAfastamento.iniAfastamento.DtIniAfast = TDateTime();
                 e.infoAfastamento.infoRetif.origRetif = 1;
                 e.infoAfastamento.infoRetif.nrProc = QStringLiteral("123456");
             });
         },
         true, {{"e:infoAfastamento", {"infoRetif"}}, {"e:infoAfastamento/e:infoRetif", {"origRetif", "tpProc", "nrProc"}}},
         {}},
        {"S-2230 ten certificates: all written, one alert", "evtAfastTemp",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             return com(n.S2230, &TS2230CollectionItem::EvtAfastTemp, preencherS2230, false, [](TEvtAfastTemp& e) {
                 // Days run from 1 to 10, so the tenth certificate is recognised by its value 10.
                 // This also shows that the last item is written despite the alert.
                 for (int i = 0; i < 10; ++i)
                     e.infoAfastamento.iniAfastamento.infoAtestado().Add().qtDiasAfast = i + 1;
             });
         },
         false, {}, {{"e:infoAfastamento/e:iniAfastamento/e:infoAtestado[10]/e:qtdDiasAfast", {"10"}}},
         "Lista de Informações de Atestados"},

        // ---- termination ----
        {"S-2299 succession of the employer", "evtDeslig",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             return com(n.S2299, &TS2299CollectionItem::EvtDeslig, preencherS2299, false, [](TEvtDeslig& e) {
                 // The reason picks the group. Data for both the successor and the new holder are
                 // filled below, and with "11" only sucessaoVinc is written.
                 e.InfoDeslig.mtvDeslig = QStringLiteral("11");
                 e.InfoDeslig.SucessaoVinc.CnpjEmpSucessora = QStringLiteral("44555666000199");
                 e.InfoDeslig.transfTit.cpfSubstituto = QStringLiteral("11144477735");
             });
         },
         true,
         {{"e:infoDeslig", {"mtvDeslig", "dtDeslig", "indPagtoAPI", "pensAlim", "indCumprParc", "sucessaoVinc"}}},
         {{"e:infoDeslig/e:sucessaoVinc/e:cnpjSucessora", {"44555666000199"}}}},
        {"S-2299 transfer of the holder", "evtDeslig",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             return com(n.S2299, &TS2299CollectionItem::EvtDeslig, preencherS2299, false, [](TEvtDeslig& e) {
                 // The mirror of the succession entry: the same two groups have data, but "34"
                 // brings out transfTit and leaves the successor out.
                 e.InfoDeslig.mtvDeslig = QStringLiteral("34");
                 e.InfoDeslig.transfTit.cpfSubstituto = QStringLiteral("11144477735");
                 e.InfoDeslig.transfTit.dtNascto = dia(1985, 7, 7);
                 e.InfoDeslig.SucessaoVinc.CnpjEmpSucessora = QStringLiteral("44555666000199");
             });
         },
         true,
         {{"e:infoDeslig", {"mtvDeslig", "dtDeslig", "indPagtoAPI", "pensAlim", "indCumprParc", "transfTit"}}},
         {{"e:infoDeslig/e:transfTit/*", {"11144477735", "1985-07-07"}}}},
        {"S-2299 statements of the period and of earlier periods", "evtDeslig",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             return com(n.S2299, &TS2299CollectionItem::EvtDeslig, preencherS2299, true, [](TEvtDeslig& e) {
                 // A second statement with nothing but its identifier. It shows that the period
                 // groups belong to each statement: dmDev[1] has them and dmDev[2] has only
                 // ideDmDev.
                 e.InfoDeslig.VerbasResc().dmDev.Add().ideDmDev = QStringLiteral("DM-2");
             });
         },
         true,
         {{"e:infoDeslig/e:verbasResc", {"dmDev", "dmDev", "procJudTrab", "infoMV", "procCS"}},
          {"e:infoDeslig/e:verbasResc/e:dmDev[1]", {"ideDmDev", "infoPerApur", "infoPerAnt", "infoTrabInterm"}},
          {"e:infoDeslig/e:verbasResc/e:dmDev[2]", {"ideDmDev"}},
          {"e:infoDeslig/e:verbasResc/e:dmDev/e:infoPerAnt/e:ideADC",
           {"dtAcConv", "tpAcConv", "compAcConv", "dtEfAcConv", "dsc", "idePeriodo"}}},
         {{"e:infoDeslig/e:verbasResc/e:dmDev/e:infoPerAnt/e:ideADC/e:idePeriodo/e:perRef", {"2026-01"}}}},
        {"S-2299 with 51 statements: all written, one alert", "evtDeslig",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             return com(n.S2299, &TS2299CollectionItem::EvtDeslig, preencherS2299, false, [](TEvtDeslig& e) {
                 // Identifiers run from DM-0 to DM-50, so the fifty-first statement is DM-50.
                 // VerbasResc() is called in each round and keeps adding to the same group.
                 for (int i = 0; i < 51; ++i)
                     e.InfoDeslig.VerbasResc().dmDev.Add().ideDmDev = QStringLiteral("DM-%1").arg(i);
             });
         },
         false, {}, {{"e:infoDeslig/e:verbasResc/e:dmDev[51]/e:ideDmDev", {"DM-50"}}}, "Lista de Demonstrativos"},

        // ---- workers without bond ----
        {"S-2300 intern of category 901: no natAtividade, school without data", "evtTSVInicio",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             return com(n.S2300, &TS2300CollectionItem::EvtTSVInicio, preencherS2300, false, [](TEvtTSVInicio& e) {
                 // Category 901 suppresses natAtividade although the next line sets one, so the
                 // value is there but must not appear.
                 e.infoTSVInicio.codCateg = 901;
                 e.infoTSVInicio.natAtividade = navUrbano;
                 estagiario(e.infoTSVInicio.infoComplementares.infoEstagiario, false);
             });
         },
         true,
         {{"e:infoTSVInicio", {"cadIni", "codCateg", "dtInicio", "infoComplementares"}},
          {"e:infoTSVInicio/e:infoComplementares", {"infoEstagiario"}},
          {"e:infoTSVInicio/e:infoComplementares/e:infoEstagiario/e:instEnsino", {"nmRazao", "uf"}}},
         {}},
        {"S-2300 union director", "evtTSVInicio",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             return com(n.S2300, &TS2300CollectionItem::EvtTSVInicio, preencherS2300, false, [](TEvtTSVInicio& e) {
                 e.infoTSVInicio.codCateg = 401;
                 // The braces fill the fields by position, in the order the writer puts them out:
                 // category, CNPJ, date, registration. Reordering the structure would shift these
                 // values.
                 e.infoTSVInicio.infoComplementares.infoDirSind = {101, QStringLiteral("44555666000199"),
                                                                   dia(2015, 3, 1), QStringLiteral("O-1")};
             });
         },
         true, {{"e:infoTSVInicio/e:infoComplementares", {"infoDirigenteSindical"}}},
         {{"e:infoTSVInicio/e:infoComplementares/e:infoDirigenteSindical/*",
           {"101", "44555666000199", "2015-03-01", "O-1"}}}},
        {"S-2300 seconded worker, pay with unit 7 and no amount", "evtTSVInicio",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             return com(n.S2300, &TS2300CollectionItem::EvtTSVInicio, preencherS2300, false, [](TEvtTSVInicio& e) {
                 s2300::TinfoComplementares& c = e.infoTSVInicio.infoComplementares;
                 // Unit 7 lets the pay be written with no amount, as "0.00" and "7". The entry
                 // about a post alone has the same zero amount in another unit, and its pay is
                 // left out.
                 c.Remuneracao.UndSalFixo = sfNaoaplicavel;
                 s2300::TinfoTrabCedido& t = c.infoTrabCedido;
                 t.categOrig = 301;
                 t.cnpjCednt = QStringLiteral("44555666000199");
                 t.matricCed = QStringLiteral("C-1");
                 t.dtAdmCed = dia(2010, 1, 1);
                 t.tpRegTrab = trEstatutario;
                 t.tpRegPrev = rpRPPS;
                 t.infOnus = ocCedenteCessionario;
             });
         },
         true, {{"e:infoTSVInicio/e:infoComplementares", {"remuneracao", "infoTrabCedido"}}},
         {{"e:infoTSVInicio/e:infoComplementares/e:remuneracao/*", {"0.00", "7"}},
          {"e:infoTSVInicio/e:infoComplementares/e:infoTrabCedido/e:infOnus", {"3"}}}},
        {"S-2300 post alone; pay of zero in another unit is not written", "evtTSVInicio",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             return com(n.S2300, &TS2300CollectionItem::EvtTSVInicio, preencherS2300, false, [](TEvtTSVInicio& e) {
                 e.infoTSVInicio.infoComplementares.cargoFuncao.codCargo = QStringLiteral("CARGO1");
                 // No amount is set, so this unit alone does not bring out the pay group and
                 // cargoFuncao remains the only child.
                 e.infoTSVInicio.infoComplementares.Remuneracao.UndSalFixo = sfPorMes;
             });
         },
         true, {{"e:infoTSVInicio/e:infoComplementares", {"cargoFuncao"}}}, {}},
        {"S-2306 intern whose school has no CNPJ", "evtTSVAltContr",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             return com(n.S2306, &TS2306CollectionItem::EvtTSVAltContr, preencherS2306, false,
                        [](TEvtTSVAltContr& e) {
                            estagiario(e.infoTSVAlteracao.infoComplementares.infoEstagiario, false);
                            // The same unit that makes an S-2300 write its pay has no such effect
                            // in this entry, where infoEstagiario must be the only child.
                            e.infoTSVAlteracao.infoComplementares.Remuneracao.UndSalFixo = sfNaoaplicavel;
                        });
         },
         true,
         {{"e:ideTrabSemVinculo", {"cpfTrab", "codCateg"}},
          {"e:infoTSVAlteracao/e:infoComplementares", {"infoEstagiario"}},
          {"e:infoTSVAlteracao/e:infoComplementares/e:infoEstagiario/e:instEnsino", {"nmRazao", "uf"}}},
         {}},
        {"S-2306 union director", "evtTSVAltContr",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             return com(n.S2306, &TS2306CollectionItem::EvtTSVAltContr, preencherS2306, false,
                        [](TEvtTSVAltContr& e) {
                            // Category 401 is one that has a nature of activity, so the value set
                            // on the next line is expected between the date and the complementary
                            // data.
                            e.IdeTrabSemVinc.codCateg = 401;
                            e.infoTSVAlteracao.natAtividade = navUrbano;
                            e.infoTSVAlteracao.infoComplementares.cargoFuncao.codCargo = QStringLiteral("DIR");
                        });
         },
         true,
         {{"e:infoTSVAlteracao", {"dtAlteracao", "natAtividade", "infoComplementares"}},
          {"e:infoTSVAlteracao/e:infoComplementares", {"cargoFuncao"}}},
         {}},
        {"S-2306 seconded worker", "evtTSVAltContr",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             return com(n.S2306, &TS2306CollectionItem::EvtTSVAltContr, preencherS2306, false,
                        [](TEvtTSVAltContr& e) {
                            e.IdeTrabSemVinc.codCateg = 410;
                            TRemuneracao& r = e.infoTSVAlteracao.infoComplementares.Remuneracao;
                            // A whole amount is written with two decimals, "4200.00", and the
                            // monthly unit as its code, "5".
                            r.VrSalFx = Currency::fromInt(4200);
                            r.UndSalFixo = sfPorMes;
                        });
         },
         true, {{"e:infoTSVAlteracao/e:infoComplementares", {"remuneracao"}}},
         {{"e:infoTSVAlteracao/e:infoComplementares/e:remuneracao/*", {"4200.00", "5"}}}},
        {"S-2399 with 51 statements: all written, one alert", "evtTSVTermino",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             return com(n.S2399, &TS2399CollectionItem::EvtTSVTermino, preencherS2399, false,
                        [](TEvtTSVTermino& e) {
                            // The same count as for S-2299: fifty-one statements from DM-0 to
                            // DM-50, with verbasResc being a plain member here and not a call.
                            for (int i = 0; i < 51; ++i)
                                e.InfoTSVTermino.verbasResc.dmDev.Add().ideDmDev = QStringLiteral("DM-%1").arg(i);
                        });
         },
         false, {}, {{"e:infoTSVTermino/e:verbasResc/e:dmDev[51]/e:ideDmDev", {"DM-50"}}}, "Lista de Demonstrativos"},
        {"S-2399 without statements or lawsuits: no verbasResc", "evtTSVTermino",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             return com(n.S2399, &TS2399CollectionItem::EvtTSVTermino, preencherS2399, false,
                        [](TEvtTSVTermino& e) {
                            (void)e.InfoTSVTermino.verbasResc.procJudTrab();
                            // Gives the event a second group to write. Reading procJudTrab() on
                            // the line above must not bring out verbasResc, unlike servPubl of
                            // S-2206, where one read is enough.
                            e.InfoTSVTermino.quarentena.dtFimQuar = dia(2026, 9, 30);
                        });
         },
         true, {{"e:infoTSVTermino", {"dtTerm", "quarentena"}}}, {}},

        {"S-2399 with lawsuits and no statement: verbasResc refused by the schema", "evtTSVTermino",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             // The outer procJudTrab is the filler and the inner one the list it fills. A lawsuit
             // alone is enough to write verbasResc, but the schema does not accept the group
             // without a statement.
             return com(n.S2399, &TS2399CollectionItem::EvtTSVTermino, preencherS2399, false,
                        [](TEvtTSVTermino& e) { procJudTrab(e.InfoTSVTermino.verbasResc.procJudTrab()); });
         },
         false, {{"e:infoTSVTermino/e:verbasResc", {"procJudTrab"}}}, {}},

        // ---- accident ----
        {"S-2210 with certificate and original report, no generating situation", "evtCAT",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             // Zero means that no code is written: the children go from iniciatCAT straight to
             // observacao, while the rest of the full report stays.
             return com(n.S2210, &TS2210CollectionItem::EvtCAT, preencherS2210, true,
                        [](TEvtCAT& e) { e.Cat.codSitGeradora = 0; });
         },
         true,
         {{"e:cat",
           {"dtAcid", "tpAcid", "hrAcid", "hrsTrabAntesAcid", "tpCat", "indCatObito", "dtObito", "indComunPolicia",
            "iniciatCAT", "observacao", "localAcidente", "parteAtingida", "agenteCausador", "atestado",
            "catOrigem"}}},
         {{"e:cat/e:atestado/e:emitente/e:nrOc", {"123456"}}}},
        {"S-2210 with 100 body parts: all written, one alert", "evtCAT",
         [](TNaoPeriodicos& n) -> TeSocialEvento& {
             return com(n.S2210, &TS2210CollectionItem::EvtCAT, preencherS2210, false, [](TEvtCAT& e) {
                 // Starts at 1 because the filler already supplies one body part; the ninety-nine
                 // added here bring the total to one hundred.
                 for (int i = 1; i < 100; ++i)
                     e.Cat.ParteAtingida.Add().codParteAting = 753030000;
                 e.Cat.Atestado.codCID = QStringLiteral("S720");  // no attendance date: no atestado
             });
         },
         false, {{"e:cat/e:localAcidente", {"tpLocal", "codMunic", "uf"}}},
         {{"e:cat/e:atestado", {}}}, "Lista de Partes Atingidas"},
    };
}

}  // namespace

TEST_F(EventosTrabalhador, VariantsOfEachKindInLayoutAndSchema)
{
    for (const Variante& v : variantes()) {
        SCOPED_TRACE(v.nome);
        // Each variant gets its own component, so its settings and events cannot affect the next.
        // The fixture still contributes the fixed clock and gerar.
        Componente comp;
        comp.q.Configuracoes().Geral().Salvar = false;
        TeSocialEvento& e = v.montar(comp.q.NaoPeriodicos());
        QByteArray xml;
        if (v.valido) {
            xml = gerar(e);
            ASSERT_FALSE(xml.isEmpty());
            EXPECT_EQ(servicetest::validarComXmllint(xml, arquivoSchema(v.tag)), QString());
        } else {
            // The refusal comes after the text has been built, so the layout can still be checked
            // from what the generator holds. A variant marked as refused that starts to pass fails
            // on this line.
            EXPECT_THROW(e.GerarXML(), std::exception);
            xml = e.Gerador().ArquivoFormatoXML.toUtf8();
        }
        // The slash is included because the listed paths are relative. An empty path goes to raiz
        // directly, since an XPath may not end in a slash.
        const QString r = raiz(v.tag) + u'/';
        for (const auto& [caminho, esperado] : v.filhos)
            EXPECT_EQ(filhos(xml, caminho.isEmpty() ? raiz(v.tag) : r + caminho), esperado) << caminho.toStdString();
        for (const auto& [caminho, esperado] : v.valores)
            EXPECT_EQ(xpath(xml, r + caminho), esperado) << caminho.toStdString();
        // The description holds accented letters, hence fromUtf8. The count must be exactly one:
        // none would mean a silent excess, and two a repeated alert.
        if (v.alerta)
            EXPECT_EQ(e.Gerador().ListaDeAlertas.filter(QString::fromUtf8(v.alerta)).size(), 1);
        else
            EXPECT_EQ(e.Gerador().ListaDeAlertas.filter(QStringLiteral("Máximo")).size(), 0);
    }
}

TEST_F(EventosTrabalhador, NatureOfActivityOnlyForCategoriesThatHaveOne)
{
    // Covers both reasons for leaving the field out. With 305 or 901 a nature is set but the
    // category has none; with 410 and navNaoInformar the category allows one but none is given.
    // Only 410 and 401 with a real nature write "1" or "2".
    struct Caso {
        int categoria;
        tpNatAtividade natureza;
        QStringList esperado;
    } casos[] = {
        {305, navUrbano, {}}, {721, navUrbano, {}}, {722, navRural, {}}, {771, navUrbano, {}},
        {901, navRural, {}},  {410, navNaoInformar, {}}, {410, navUrbano, {"1"}}, {401, navRural, {"2"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.categoria);
        Componente comp;
        comp.q.Configuracoes().Geral().Salvar = false;
        // Both events get the same category and nature, because the rule is expected to hold alike
        // at the start of the work and at a change.
        TEvtTSVInicio& inicio = comp.q.NaoPeriodicos().S2300.Add().EvtTSVInicio();
        servicetest::preencherS2300(inicio, false);
        inicio.infoTSVInicio.codCateg = k.categoria;
        inicio.infoTSVInicio.natAtividade = k.natureza;
        TEvtTSVAltContr& alt = comp.q.NaoPeriodicos().S2306.Add().EvtTSVAltContr();
        servicetest::preencherS2306(alt, false);
        alt.IdeTrabSemVinc.codCateg = k.categoria;
        alt.infoTSVAlteracao.natAtividade = k.natureza;
        // Where nothing is expected an empty text would match too; the failure that gerar records
        // is what stops a failed generation from passing.
        EXPECT_EQ(xpath(gerar(inicio), raiz("evtTSVInicio") + QStringLiteral("/e:infoTSVInicio/e:natAtividade")),
                  k.esperado);
        EXPECT_EQ(xpath(gerar(alt), raiz("evtTSVAltContr") + QStringLiteral("/e:infoTSVAlteracao/e:natAtividade")),
                  k.esperado);
    }
}

TEST_F(EventosTrabalhador, TerminationFieldsThatDependOnTheReasonText)
{
    // The reason is compared as text, not as a number: "09" brings out the death certificate but
    // "9" does not, and "10" does but "010" does not.
    struct Caso {
        const char* motivo;
        QStringList certidao;
        QStringList processo;
    } casos[] = {
        {"09", {"12345678901234567890123456789012"}, {}},
        {"10", {"12345678901234567890123456789012"}, {}},
        {"9", {}, {}},
        {"010", {}, {}},
        {"11", {}, {}},
        {"17", {}, {"00012345620264030000"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.motivo);
        Componente comp;
        comp.q.Configuracoes().Geral().Salvar = false;
        TEvtDeslig& e = comp.q.NaoPeriodicos().S2299.Add().EvtDeslig();
        servicetest::preencherS2299(e, false);
        e.InfoDeslig.mtvDeslig = QString::fromLatin1(k.motivo);
        // The certificate and the lawsuit number are set for each case, so the reason alone
        // decides which is written: "17" picks the lawsuit, and "11" neither.
        e.InfoDeslig.nrCertObito = QStringLiteral("12345678901234567890123456789012");
        e.InfoDeslig.nrProcTrab = QStringLiteral("00012345620264030000");
        try {
            e.GerarXML();  // "9" and "010" are refused by the schema
        } catch (const std::exception&) {
        }
        // Read from the generator because it holds the text for accepted and refused reasons
        // alike, which lets one path serve all the cases.
        const QByteArray xml = e.Gerador().ArquivoFormatoXML.toUtf8();
        const QString d = raiz("evtDeslig") + QStringLiteral("/e:infoDeslig/");
        EXPECT_EQ(xpath(xml, d + QStringLiteral("e:nrCertObito")), k.certidao);
        EXPECT_EQ(xpath(xml, d + QStringLiteral("e:nrProcTrab")), k.processo);
    }
}

TEST_F(EventosTrabalhador, SameReasonAndTrafficAccidentOnlyForAccidentOrIllness)
{
    // Each leave has a traffic value, so an absent tpAcidTransito has one of two causes: the
    // reason is not an accident or illness, as with mtvLicencaNaoRemunerada, or the value is
    // tpatNao, which drops that field but keeps "S".
    struct Caso {
        tpMotivosAfastamento motivo;
        tpTpAcidTransito transito;
        QStringList esperado;  // infoMesmoMtv and tpAcidTransito
    } casos[] = {
        {mtvAcidenteDoencaTrabalho, tpatAtropelamento, {"S", "1"}},
        {mtvAcidenteDoencaNaoTrabalho, tpatNao, {"S"}},
        {mtvLicencaNaoRemunerada, tpatColisao, {}},
        {mtvLicencaMaternidade120Dias, tpatAtropelamento, {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(MotivosAfastamentoToStr(k.motivo).toStdString());
        Componente comp;
        comp.q.Configuracoes().Geral().Salvar = false;
        TEvtAfastTemp& e = comp.q.NaoPeriodicos().S2230.Add().EvtAfastTemp();
        servicetest::preencherS2230(e, false);
        e.infoAfastamento.iniAfastamento.codMotAfast = k.motivo;
        e.infoAfastamento.iniAfastamento.tpAcidTransito = k.transito;
        const QString ini = raiz("evtAfastTemp") + QStringLiteral("/e:infoAfastamento/e:iniAfastamento/");
        // The union reads both fields at once, so each side needs the full path. The expected
        // texts follow the layout, with infoMesmoMtv first.
        EXPECT_EQ(xpath(gerar(e), ini + QStringLiteral("e:infoMesmoMtv | ") + ini + QStringLiteral("e:tpAcidTransito")),
                  k.esperado);
    }
}

TEST_F(EventosTrabalhador, ChoicesTheDataBreakAreRefusedWithTheEventId)
{
    // Notice and cancellation together, and a bond without a regime: written as
    // the data say, refused by validation naming the event.
    TEvtAvPrevio& aviso = c.q.NaoPeriodicos().S2250.Add().EvtAvPrevio();
    servicetest::preencherS2250(aviso, false);
    // The notice date from the filler stays in place, so this date makes two groups compete where
    // the schema admits one.
    aviso.InfoAvPrevio.CancAvPrevio.dtCancAvPrv = dia(2018, 8, 10);
    TEvtAdmissao& adm = c.q.NaoPeriodicos().S2200.Add().EvtAdmissao();
    servicetest::preencherS2200(adm, false);
    // No statutory data replace the union CNPJ, so neither regime is written and infoRegimeTrab
    // has no children.
    adm.Vinculo.InfoRegimeTrab.InfoCeletista.cnpjSindCategProf.clear();

    // Keeps pointers to events owned by the fixture's component, which outlives the table. They
    // sit in different lists, so adding the second does not disturb the first.
    struct Caso {
        TeSocialEvento* evento;
        const char* schema;
        QString grupo;
        QStringList filhos;
    } casos[] = {
        {&aviso, "evtAvPrevio", QStringLiteral("/e:infoAvPrevio"), {"detAvPrevio", "cancAvPrevio"}},
        {&adm, "evtAdmissao", QStringLiteral("/e:vinculo/e:infoRegimeTrab"), {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.schema);
        try {
            k.evento->GerarXML();
            // Reached only when GerarXML returns normally, so an accepted event counts as a
            // failure instead of passing unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& ex) {
            // Compares only the beginning: event Id, fixed sentence and schema name. What the
            // validator adds after that is left open.
            EXPECT_TRUE(QString::fromUtf8(ex.what())
                            .startsWith(QStringLiteral("ID: ") + k.evento->Id +
                                        QStringLiteral("\r\n Falha na validação dos dados do evento: ") +
                                        QLatin1String(k.schema) + QStringLiteral("-v02_04_02")))
                << ex.what();
        }
        // The signed text can still be read after the refusal, so it was made before validation
        // and shows exactly what was refused.
        EXPECT_EQ(filhos(k.evento->XMLAssinado(), raiz(k.schema) + k.grupo), k.filhos);
    }
}

TEST_F(EventosTrabalhador, TerminationUnderLayout2401)
{
    struct Caso {
        const char* nome;
        // How many loans to add. One writes consigFGTS; two write none at all, not even the first.
        int consignados;
        QStringList filhos;
    } casos[] = {
        {"one loan: idConsig first", 1,
         {"mtvDeslig", "dtDeslig", "indPagtoAPI", "pensAlim", "indCumprParc", "observacao", "verbasResc",
          "consigFGTS"}},
        {"two loans: none written", 2,
         {"mtvDeslig", "dtDeslig", "indPagtoAPI", "pensAlim", "indCumprParc", "observacao", "verbasResc"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Componente comp;
        comp.q.Configuracoes().Geral().Salvar = false;
        comp.q.Configuracoes().Geral().VersaoDF = ve02_04_01;
        TEvtDeslig& e = comp.q.NaoPeriodicos().S2299.Add().EvtDeslig();
        servicetest::preencherS2299(e, false);
        s2299::TInfoDeslig& d = e.InfoDeslig;
        // The single note and the list are both filled, yet one observacao is expected under this
        // layout. QtdDiasInterm and ProcCS also get values that must stay out of the text.
        d.Observacao = QStringLiteral("Nota única");
        d.observacoes.Add().observacao = QStringLiteral("Da lista");
        d.QtdDiasInterm = 4;
        d.VerbasResc().dmDev.Add().ideDmDev = QStringLiteral("DM-1");
        d.VerbasResc().ProcCS.nrProcJud = QStringLiteral("00012345620264030001");
        for (int i = 0; i < k.consignados; ++i) {
            s2299::TConsigFGTSItem& c = d.consigFGTS.Add();
            // Written ahead of insConsig; the check at the end of the loop fixes that order.
            c.idConsig = tpSim;
            c.insConsig = QStringLiteral("001");
        }
        EXPECT_THROW(e.GerarXML(), std::exception);  // no schema of that layout
        const QByteArray xml = e.Gerador().ArquivoFormatoXML.toUtf8();
        const QString info = raiz("evtDeslig") + QStringLiteral("/e:infoDeslig");
        EXPECT_EQ(filhos(xml, info), k.filhos);
        EXPECT_EQ(filhos(xml, info + QStringLiteral("/e:verbasResc")), QStringList{"dmDev"});
        // Asked for one loan only: with two, the child list above has already shown that
        // consigFGTS is absent.
        if (k.consignados == 1) {
            EXPECT_EQ(filhos(xml, info + QStringLiteral("/e:consigFGTS")), (QStringList{"idConsig", "insConsig"}));
        }
    }
}

TEST_F(EventosTrabalhador, EnumeratedValuesWithoutCodeWriteAnEmptyField)
{
    TEvtDeslig& e = c.q.NaoPeriodicos().S2299.Add().EvtDeslig();
    servicetest::preencherS2299(e, false);
    // 7 and, on the next line, -1 are values without a code. Each field must still be written, but
    // empty, which the lists with one empty text tell apart from a missing field.
    e.InfoDeslig.pensAlim = static_cast<tpPensaoAlim>(7);
    e.InfoDeslig.indCumprParc = static_cast<tpCumprParcialAviso>(-1);
    e.InfoDeslig.VerbasResc().ProcCS.nrProcJud = QStringLiteral("   ");
    // Gives verbasResc something to write. Without a statement the check on its children could not
    // show that just the blank procCS was dropped.
    e.InfoDeslig.VerbasResc().dmDev.Add().ideDmDev = QStringLiteral("DM-1");
    EXPECT_THROW(e.GerarXML(), std::exception);
    const QByteArray xml = e.Gerador().ArquivoFormatoXML.toUtf8();
    const QString info = raiz("evtDeslig") + QStringLiteral("/e:infoDeslig/");
    EXPECT_EQ(xpath(xml, info + QStringLiteral("e:pensAlim")), QStringList{""});
    EXPECT_EQ(xpath(xml, info + QStringLiteral("e:indCumprParc")), QStringList{""});
    EXPECT_EQ(filhos(xml, info + QStringLiteral("e:verbasResc")), QStringList{"dmDev"});  // blank procCS left out
}

TEST_F(EventosTrabalhador, RegistrationChangeBirthOnlyAfterLayout2401)
{
    // Runs the same data through both layouts, so the version is the only possible cause of a
    // difference.
    for (TVersaoeSocial versao : {ve02_04_01, ve02_04_02}) {
        SCOPED_TRACE(static_cast<int>(versao));
        Componente comp;
        comp.q.Configuracoes().Geral().Salvar = false;
        comp.q.Configuracoes().Geral().VersaoDF = versao;
        TEvtAltCadastral& e = comp.q.NaoPeriodicos().S2205.Add().EvtAltCadastral();
        servicetest::preencherS2205(e, false);
        try {
            e.GerarXML();  // layout 2.4.01 has no schema here
        } catch (const std::exception&) {
        }
        // Taken from the generator because it holds the text even when validation throws, as
        // happens under 2.4.01.
        const QStringList dados = filhos(e.Gerador().ArquivoFormatoXML.toUtf8(),
                                         raiz("evtAltCadastral") + QStringLiteral("/e:alteracao/e:dadosTrabalhador"));
        // Comparing two truth values covers both directions: nascimento must be there in 2.4.02
        // and must be absent in 2.4.01.
        EXPECT_EQ(dados.contains(QStringLiteral("nascimento")), versao == ve02_04_02) << dados.join(u',').toStdString();
        // value(0) gives an empty text for an empty list instead of failing an index check. It
        // also guards the 2.4.01 case, where an empty result would satisfy the line above.
        EXPECT_EQ(dados.value(0), QStringLiteral("nisTrab"));
    }
}
