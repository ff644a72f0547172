// The table events S-1005 to S-1080: each kind in each operation, filled
// whole or with the required fields only, signed with the test certificate,
// valid against its official schema and verified by xmlsec1; the branches
// that change the layout; the failures that carry the event Id; and the groups
// that generating makes or leaves alone.
#include "ComponenteTeste.h"
#include "TabelasTeste.h"
#include "XmlTeste.h"
#include "esocial/events/base/EQzeSocialException.h"
#include "platform/Clock.h"
#include "support/QtPrint.h"

#include <QDateTime>
#include <functional>

#include <gtest/gtest.h>

using namespace esocial;
using eventstest::filhos;
using eventstest::TabelaTeste;
using eventstest::xpath;

namespace {

// The tag picks the file: "evtTabEstab" gives "evtTabEstab-v02_04_02.xsd" in the folder of
// official schemas. The version is fixed here and again in the message that FailuresNameTheEvent
// expects, so a change of layout version must touch both.
QString arquivoSchema(const QString& tag) { return testsupport::officialSchemasFolder() + u'/' + tag + "-v02_04_02.xsd"; }

// For S-1005 and "inclusao" this gives /e:eSocial/e:evtTabEstab/e:infoEstab/e:inclusao. The
// operation is the element that holds the key and data groups, so callers append the deeper steps
// themselves.
QString caminhoOperacao(const TabelaTeste& t, const QString& operacao)
{
    return QStringLiteral("/e:eSocial/e:") + t.tag + QStringLiteral("/e:") + t.info + QStringLiteral("/e:") + operacao;
}

// Turns the outcome of a call into text that can be compared.
QString falhaDe(const std::function<void()>& f)
{
    // Exceptions derived from std::exception are caught; another type would leave this function
    // and fail the test by itself.
    try {
        f();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    // When nothing is thrown, this fixed text goes back, so a comparison with an expected message
    // fails and prints a readable reason instead of an empty string.
    return QStringLiteral("nenhuma falha");
}

// Signed, valid against the schema of its kind, verified by xmlsec1.
void conferirAssinadoEValido(eventstest::TComponenteTeste& comp, const TeSocialEvento& e, const QString& tag)
{
    // Validar writes its reason here, and the text is shown when the expectation fails. The checks
    // in this function are EXPECT, not ASSERT, so a schema error does not hide the result of the
    // signature check.
    QString msg;
    EXPECT_TRUE(comp.SSL().Validar(e.XMLAssinado(), arquivoSchema(tag), msg)) << msg.toStdString();
    const eventstest::Verificacao v = eventstest::verificarComXmlSec1(e.XMLAssinado());
    EXPECT_TRUE(v.ok) << v.saida.toStdString();
    // Comparing with a list of one demands exactly one Id attribute on the event element, equal to
    // the Id the object holds.
    EXPECT_EQ(xpath(e.XML(), QStringLiteral("/e:eSocial/e:") + tag + QStringLiteral("/@Id")), QStringList{e.Id});
}

// Runs each test at one fixed moment, so nothing read from plat::Clock varies between runs.
class TabelasTest : public ::testing::Test {
protected:
    void SetUp() override { plat::Clock::setFixed(QDateTime(QDate(2026, 1, 15), QTime(10, 20, 30))); }
    // The fixed time lives in the clock itself, not in the fixture, so it has to be undone here or
    // it would stay in force for the tests that follow.
    void TearDown() override { plat::Clock::reset(); }
};

}  // namespace

TEST_F(TabelasTest, EachKindInEachOperationSignsValidatesAndVerifies)
{
    // One way of filling and sending an event. completo is handed to preencher, novaValidade asks
    // for the extra group of an alteration, and operacao is the element expected under the info
    // group for that mode.
    struct Modo {
        const char* nome;
        TModoLancamento modo;
        bool completo;
        bool novaValidade;
        const char* operacao;
    } modos[] = {
        {"inclusão com todos os grupos", mlInclusao, true, false, "inclusao"},
        {"inclusão mínima", mlInclusao, false, false, "inclusao"},
        {"alteração com nova validade", mlAlteracao, true, true, "alteracao"},
        {"exclusão", mlExclusao, true, false, "exclusao"},
    };
    // Ten rows by four modes make forty documents, each signed, validated and verified separately.
    // The trace names the kind and the mode, without which a failure in the loop could not be
    // placed.
    for (const TabelaTeste& t : eventstest::tabelas()) {
        for (const Modo& m : modos) {
            SCOPED_TRACE(std::string(t.codigo) + ", " + m.nome);
            // A new component for each pass keeps the event tree down to the one event under test.
            eventstest::TComponenteTeste comp;
            TeSocialEventoTabela& e = t.adicionar(comp.Eventos());
            eventstest::cabecalhoTabela(e, m.modo);
            t.preencher(e, m.completo);
            // Reading the new validity is what makes the group exist, so it is read in the
            // alteration alone. Touching it in the other modes would blur what the expected list
            // below proves.
            if (m.novaValidade)
                t.novaValidade(e).IniValid = QStringLiteral("2026-03");

            // ASSERT leaves the whole test on an exception, because the checks below need a
            // finished document. The EXPECT inside it checks the returned value as well.
            ASSERT_NO_THROW(EXPECT_TRUE(e.GerarXML()));
            conferirAssinadoEValido(comp, e, t.tag);

            const QByteArray xml = e.XML();
            // The list is compared in order, so it proves the sequence of the groups as well as
            // their presence, and that nothing else stands beside them.
            EXPECT_EQ(filhos(xml, QStringLiteral("/e:eSocial/e:") + t.tag),
                      (QStringList{"ideEvento", "ideEmpregador", t.info}));
            // For S-1005 an alteration expects ideEstab, dadosEstab, novaValidade; an inclusion
            // stops at dadosEstab; an exclusion has ideEstab alone. The exclusion is filled with
            // every group on purpose, so the missing data group shows that the writer drops it,
            // not that it was empty.
            QStringList esperado{t.chave};
            if (m.modo != mlExclusao)
                esperado << t.dados;
            if (m.novaValidade)
                esperado << QStringLiteral("novaValidade");
            EXPECT_EQ(filhos(xml, caminhoOperacao(t, QString::fromLatin1(m.operacao))), esperado);
        }
    }
}

TEST_F(TabelasTest, BranchesThatChangeTheLayoutStillValidate)
{
    // Rows are taken by position in tabelas(): 0 is S-1005, 6 is S-1050 and 8 is S-1070. Inserting
    // or moving a row there changes which kind is picked here, and the casts in the cases below
    // would then be wrong. The references stay valid because the vector is static.
    const TabelaTeste& s1005 = eventstest::tabelas()[0];
    const TabelaTeste& s1050 = eventstest::tabelas()[6];
    const TabelaTeste& s1070 = eventstest::tabelas()[8];
    const QString estab = caminhoOperacao(s1005, QStringLiteral("inclusao")) + QStringLiteral("/e:dadosEstab");
    // This path matches every break of the filling; the cases add [1] or [2], since XPath counts
    // positions from 1.
    const QString hor = caminhoOperacao(s1050, QStringLiteral("inclusao")) +
                        QStringLiteral("/e:dadosHorContratual/e:horarioIntervalo");
    const QString proc = caminhoOperacao(s1070, QStringLiteral("inclusao")) + QStringLiteral("/e:dadosProc");
    // Each case starts from the full filling, changes only what its branch depends on, and lists
    // the children that one node must then have, in order.
    struct Caso {
        const char* nome;
        const TabelaTeste& tabela;
        TEmpregador empregador;
        std::function<void(TeSocialEventoTabela&)> ajustar;
        QString caminho;       // children of this node ...
        QStringList esperado;  // ... are these
    } casos[] = {
        {"employer by CNPJ: fap and aliqRatAjust", s1005, tePessoaJuridica, [](TeSocialEventoTabela&) {},
         estab + QStringLiteral("/e:aliqGilrat"), {"aliqRat", "fap", "aliqRatAjust", "procAdmJudRat", "procAdmJudFap"}},
        {"employer by CPF: neither", s1005, tePessoaFisica,
         [](TeSocialEventoTabela& e) {
             // The head gets a CPF here while the configuration gets tePessoaFisica, so both
             // describe the same employer. Fap and AliqRatAjust keep the values of the full
             // filling, so their absence from the XML comes from the writer.
             e.ideEmpregador.TpInsc = tiCPF;
             e.ideEmpregador.NrInsc = QStringLiteral("12345678909");
         },
         estab + QStringLiteral("/e:aliqGilrat"), {"aliqRat", "procAdmJudRat", "procAdmJudFap"}},
        {"apprentices not dispensed: contEntEd", s1005, tePessoaJuridica, [](TeSocialEventoTabela&) {},
         estab + QStringLiteral("/e:infoTrab/e:infoApr"), {"contApr", "nrProcJud", "contEntEd", "infoEntEduc"}},
        {"apprentices dispensed: no contEntEd", s1005, tePessoaJuridica,
         [](TeSocialEventoTabela& e) {
             // The full filling leaves contEntEd at tpSim, and it stays so here. Only contApr
             // changes, which shows that its value decides whether contEntEd is written;
             // infoEntEduc is written either way.
             static_cast<TEvtTabEstab&>(e).infoEstab.DadosEstab().infoTrab.infoApr.contApr = caDispensado;
         },
         estab + QStringLiteral("/e:infoTrab/e:infoApr"), {"contApr", "nrProcJud", "infoEntEduc"}},
        {"fixed break: start and end", s1050, tePessoaJuridica, [](TeSocialEventoTabela&) {}, hor + QStringLiteral("[1]"),
         {"tpInterv", "durInterv", "iniInterv", "termInterv"}},
        {"variable break: kind and length only", s1050, tePessoaJuridica, [](TeSocialEventoTabela&) {},
         hor + QStringLiteral("[2]"), {"tpInterv", "durInterv"}},
        {"judicial process: author, court and suspensions", s1070, tePessoaJuridica, [](TeSocialEventoTabela&) {},
         proc, {"indAutoria", "indMatProc", "observacao", "dadosProcJud", "infoSusp"}},
        {"administrative process: no author", s1070, tePessoaJuridica,
         [](TeSocialEventoTabela& e) {
             // The full filling is judicial, so kind and number are both replaced to keep them
             // consistent. indAutoria stays filled but must not be written, while the court data
             // and the suspensions still are.
             TInfoProcesso& p = static_cast<TEvtTabProcesso&>(e).InfoProcesso;
             p.ideProcesso.tpProc = tpAdministrativo;
             p.ideProcesso.nrProc = QStringLiteral("123456");
         },
         proc, {"indMatProc", "observacao", "dadosProcJud", "infoSusp"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        eventstest::TComponenteTeste comp;
        // The kind of employer belongs to the component's configuration, not to the event, and
        // must be in place before GerarXML.
        comp.Configuracoes().Geral().TipoEmpregador = c.empregador;
        TeSocialEventoTabela& e = c.tabela.adicionar(comp.Eventos());
        eventstest::cabecalhoTabela(e, mlInclusao);
        c.tabela.preencher(e, true);
        // This has to follow both the head and the filling, because they assign the same fields:
        // run earlier, the CPF would be overwritten by the CNPJ and caDispensado by caObrigado.
        c.ajustar(e);
        ASSERT_NO_THROW(e.GerarXML());
        conferirAssinadoEValido(comp, e, c.tabela.tag);
        EXPECT_EQ(filhos(e.XML(), c.caminho), c.esperado);
    }
}

TEST_F(TabelasTest, FailuresNameTheEvent)
{
    // Every kind, S-1040 included, puts "ID: " and the Id in front of the cause.
    for (const TabelaTeste& t : eventstest::tabelas()) {
        SCOPED_TRACE(t.codigo);
        eventstest::TComponenteTeste comp;
        TeSocialEventoTabela& e = t.adicionar(comp.Eventos());
        eventstest::cabecalhoTabela(e, mlInclusao);
        t.preencher(e, false);
        // Cleared after cabecalhoTabela has set it to "1.0", so the rest of the event is as in a
        // minimal inclusion and this is the one thing the schema can object to.
        e.ideEvento.VerProc.clear();  // required by every schema
        // The Id is read from the event after the attempt, when the message has already been
        // built. Only the start is compared: what follows the schema name is the validator's own
        // text and differs from kind to kind.
        const QString msg = falhaDe([&] { e.GerarXML(); });
        EXPECT_TRUE(msg.startsWith(QStringLiteral("ID: ") + e.Id + QStringLiteral("\r\n Falha na validação dos dados "
                                                                                 "do evento: ") +
                                   t.tag + QStringLiteral("-v02_04_02")))
            << msg.toStdString();
    }

    // A kind of tax unit that is not a whole number stops the event with its own message.
    for (const QString& tipo : {QString(), QStringLiteral("AB"), QStringLiteral("1.5")}) {
        // Three shapes of a bad value are tried: empty, letters, and a number with a fraction.
        SCOPED_TRACE(tipo.toStdString());
        eventstest::TComponenteTeste comp;
        const TabelaTeste& t = eventstest::tabelas()[2];
        TeSocialEventoTabela& e = t.adicionar(comp.Eventos());
        eventstest::cabecalhoTabela(e, mlInclusao);
        t.preencher(e, false);
        // Replaces the valid "01" of the minimal filling. The cast relies on row 2 being S-1020.
        static_cast<TevtTabLotacao&>(e).infoLotacao.dadosLotacao().tpLotacao = tipo;
        const QString msg = falhaDe([&] { e.GerarXML(); });
        // The whole text is compared this time. For "AB" it is the Id line followed by: tpLotacao
        // inválido: 'AB' não é um número inteiro. An empty value shows as two quotes with nothing
        // between them.
        EXPECT_EQ(msg, QStringLiteral("ID: ") + e.Id + QStringLiteral("\r\n tpLotacao inválido: '") + tipo +
                           QStringLiteral("' não é um número inteiro"));
        // The event already has its full Id of 36 characters although generation stopped, which is
        // what lets the message name it.
        EXPECT_EQ(e.Id.size(), 36);
    }
}

TEST_F(TabelasTest, ABlankSuspensionCodeIsRefusedNotLeftOut)
{
    // Each case blanks one suspension code and leaves the others of the full filling alone, so the
    // complaint can only be about that one. Both spaces and an empty string are tried, since
    // either counts as blank.
    struct Caso {
        const char* nome;
        int tabela;
        std::function<void(TeSocialEventoTabela&)> esvaziar;
        QString caminho;  // the suspension code as written
    } casos[] = {
        {"S-1005 procAdmJudRat", 0,
         [](TeSocialEventoTabela& e) {
             static_cast<TEvtTabEstab&>(e).infoEstab.DadosEstab().aliqGilrat.ProcAdmJudRat().codSusp = "   ";
         },
         "//e:procAdmJudRat/e:codSusp"},
        {"S-1005 procAdmJudFap", 0,
         [](TeSocialEventoTabela& e) {
             static_cast<TEvtTabEstab&>(e).infoEstab.DadosEstab().aliqGilrat.ProcAdmJudFap().codSusp.clear();
         },
         "//e:procAdmJudFap/e:codSusp"},
        {"S-1010 ideProcessoCP", 1,
         [](TeSocialEventoTabela& e) {
             static_cast<TEvtTabRubrica&>(e).InfoRubrica.DadosRubrica().IdeProcessoCP().Items(0).codSusp = "  ";
         },
         "//e:ideProcessoCP/e:codSusp"},
        {"S-1010 ideProcessoIRRF", 1,
         [](TeSocialEventoTabela& e) {
             static_cast<TEvtTabRubrica&>(e).InfoRubrica.DadosRubrica().IdeProcessoIRRF().Items(0).codSusp.clear();
         },
         "//e:ideProcessoIRRF/e:codSusp"},
        {"S-1020 procJudTerceiro", 2,
         [](TeSocialEventoTabela& e) {
             static_cast<TevtTabLotacao&>(e)
                 .infoLotacao.dadosLotacao()
                 .fPasLotacao.infoProcJudTerceiros()
                 .procJudTerceiro.Items(0)
                 .codSusp = " ";
         },
         "//e:procJudTerceiro/e:codSusp"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        eventstest::TComponenteTeste comp;
        const TabelaTeste& t = eventstest::tabelas()[static_cast<std::size_t>(c.tabela)];
        TeSocialEventoTabela& e = t.adicionar(comp.Eventos());
        eventstest::cabecalhoTabela(e, mlInclusao);
        t.preencher(e, true);
        // Needs the full filling first: Items(0) reads an entry that only preencher with true has
        // added.
        c.esvaziar(e);
        const QString msg = falhaDe([&] { e.GerarXML(); });
        EXPECT_TRUE(msg.contains(QStringLiteral("codSusp"))) << msg.toStdString();
        // The expected list holds one empty string, which is not the same as an empty list: the
        // element must be present without text. The signed XML is still readable after the
        // failure, so it shows what was refused.
        EXPECT_EQ(xpath(e.XMLAssinado(), c.caminho), QStringList{QString()});
    }
}

TEST_F(TabelasTest, GeneratingMakesOnlyTheGroupsItsWritersRead)
{
    // Each group made on first read, after generating an inclusion whose
    // builder read none of them but the ones the minimal filling needs.
    struct Caso {
        // existe looks through the Inst flags and the Existente pointers, which report a group
        // without making it. The ordinary getters would create the group and spoil the answer.
        const char* nome;
        int tabela;
        std::function<bool(TeSocialEventoTabela&)> existe;
        bool antes;
        bool depois;
    } casos[] = {
        {"S-1005 DadosEstab (the writer's getter makes it)", 0,
         [](TeSocialEventoTabela& e) { return static_cast<TEvtTabEstab&>(e).infoEstab.dadosEstabInst(); }, false, true},
        {"S-1005 NovaValidade", 0,
         [](TeSocialEventoTabela& e) { return static_cast<TEvtTabEstab&>(e).infoEstab.NovaValidadeInst(); }, false,
         false},
        {"S-1005 infoObra", 0,
         [](TeSocialEventoTabela& e) {
             // The pointer is null until the data group exists, hence the test before use. The
             // conditions are joined by "or", so an expected false means that none of these
             // optional groups was made, even though DadosEstab itself was.
             const TDadosEstab* d = static_cast<TEvtTabEstab&>(e).infoEstab.DadosEstabExistente();
             return d && (d->infoObraInst() || d->infoCaepfInst() || d->infoTrab.infoPCDInst() ||
                          d->aliqGilrat.procAdmJudRatInst() || d->aliqGilrat.procAdmJudFapInst());
         },
         false, false},
        {"S-1010 DadosRubrica", 1,
         [](TeSocialEventoTabela& e) { return static_cast<TEvtTabRubrica&>(e).InfoRubrica.dadosRubricaInst(); }, false,
         true},
        {"S-1010 ideProcessoCP", 1,
         [](TeSocialEventoTabela& e) {
             const TDadosRubrica* d = static_cast<TEvtTabRubrica&>(e).InfoRubrica.DadosRubricaExistente();
             return d && d->ideProcessoCPInst();
         },
         false, false},
        {"S-1010 IRRF, FGTS and union lists (the writer's getters make them)", 1,
         [](TeSocialEventoTabela& e) {
             // Joined by "and", unlike the S-1005 case: the expected true holds only if all three
             // lists were made. The CP list is checked separately because it must stay unmade.
             const TDadosRubrica* d = static_cast<TEvtTabRubrica&>(e).InfoRubrica.DadosRubricaExistente();
             return d && d->ideProcessoIRRFInst() && d->ideProcessoFGTSInst() && d->ideProcessoSINDInst();
         },
         false, true},
        {"S-1020 infoProcJudTerceiros (the writer's getter makes it)", 2,
         [](TeSocialEventoTabela& e) {
             const TDadosLotacao* d = static_cast<TevtTabLotacao&>(e).infoLotacao.dadosLotacaoExistente();
             return d && d->fPasLotacao.infoProcJudTerceirosInst();
         },
         false, true},
        {"S-1030 cargoPublico", 3,
         [](TeSocialEventoTabela& e) {
             const TDadosCargo* d = static_cast<TEvtTabCargo&>(e).InfoCargo.DadosCargoExistente();
             return d && d->cargoPublicInst();
         },
         false, false},
        {"S-1050 dadosHorContratual", 6,
         [](TeSocialEventoTabela& e) {
             return static_cast<TEvtTabHorTur&>(e).InfoHorContratual.dadosHorContratualInst();
         },
         false, true},
        {"S-1070 dadosProcJud and infoSusp", 8,
         [](TeSocialEventoTabela& e) {
             const TDadosProc* d = static_cast<TEvtTabProcesso&>(e).InfoProcesso.dadosProcExistente();
             return d && (d->dadosProcJudInst() || d->infoSuspInst());
         },
         false, false},
        {"S-1080 dadosOperPortuario", 9,
         [](TeSocialEventoTabela& e) {
             return static_cast<TEvtTabOperPort&>(e).InfoOperPortuario.dadosOperPortuarioInst();
         },
         false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Built with false, so that generation cannot get past signing, as the expected exception
        // below shows.
        eventstest::TComponenteTeste comp(false);
        const TabelaTeste& t = eventstest::tabelas()[static_cast<std::size_t>(c.tabela)];
        TeSocialEventoTabela& e = t.adicionar(comp.Eventos());
        // Alteration is the mode that can carry a new validity, so the NovaValidade case shows
        // that generating does not make that group by itself. preencher is not called, because its
        // getters would make groups before the first check.
        eventstest::cabecalhoTabela(e, mlAlteracao);
        if (c.tabela == 2)  // a tax unit needs its kind to reach its FPAS group
            static_cast<TevtTabLotacao&>(e).infoLotacao.dadosLotacao().tpLotacao = QStringLiteral("01");
        EXPECT_EQ(c.existe(e), c.antes);
        EXPECT_THROW(e.GerarXML(), std::exception);  // stops at signing, after writing
        // The exception alone would not tell how far generation got; the groups expected as true
        // show that the writers had run.
        EXPECT_EQ(c.existe(e), c.depois);
    }
}

TEST_F(TabelasTest, ContainersGenerateAndSaveTheKindsInTheirFixedOrder)
{
    eventstest::TComponenteTeste comp;
    comp.Configuracoes().Geral().IdEmpregador = QStringLiteral("11222333000181");
    const std::vector<TabelaTeste>& t = eventstest::tabelas();
    // Adding in reverse rules out that the final order merely repeats the order of insertion.
    for (auto it = t.rbegin(); it != t.rend(); ++it) {  // added last kind first
        TeSocialEventoTabela& e = it->adicionar(comp.Eventos());
        eventstest::cabecalhoTabela(e, mlInclusao);
        it->preencher(e, false);
    }
    // S-1005 goes to the initial events and the other nine kinds to the tables, one event each, as
    // the adicionar functions of the rows decide.
    EXPECT_EQ(comp.Eventos().Iniciais().Count(), 1);
    EXPECT_EQ(comp.Eventos().Tabelas().Count(), 9);

    ASSERT_NO_THROW(comp.Eventos().GerarXMLs());
    comp.Eventos().SaveToFiles();
    QStringList tipos;
    // The list of generated events is read after generating and saving, and gives the order in
    // which the containers were walked.
    for (const TGeradosCollectionItem& g : comp.Eventos().Gerados())
        tipos << TipoEventoToStr(g.TipoEvento);
    // S-1005 comes first although it was added last, and the rest follow by number.
    EXPECT_EQ(tipos, (QStringList{"S-1005", "S-1010", "S-1020", "S-1030", "S-1035", "S-1040", "S-1050", "S-1060",
                                  "S-1070", "S-1080"}));
}
