// The event base: the Id rule and its sequence source, the failure message of
// generation and validation, the XML setter, saving, and the schema files of
// every event kind.
#include "ComponenteTeste.h"
#include "XmlTeste.h"
#include "esocial/events/Codigos.h"
#include "esocial/events/base/EQzeSocialException.h"
#include "esocial/events/base/SequencialEvento.h"
#include "esocial/events/tabelas/S1000.h"
#include "platform/Clock.h"
#include "support/QtPrint.h"
#include "support/TempFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace esocial;

namespace {

// Always gives the same sequence and records what it was asked.
class FonteFixa : public TFonteSequencial {
public:
    explicit FonteFixa(int n) : m_n(n) {}
    // Ignores what was drawn before and returns the same number each time, so the end of an Id is
    // predictable. The prefix is kept so a test can check what the generator asked for.
    int Sortear(const QString& prefixo) override
    {
        pedidos << prefixo;
        return m_n;
    }
    // Records prefix and number joined by a slash, so one string comparison checks both.
    void Reservar(const QString& prefixo, int sequencial) override { reservas << prefixo + u'/' + QString::number(sequencial); }
    QStringList pedidos, reservas;

private:
    int m_n;
};

// Puts a sequence source in place for one test.
class FonteNoTeste {
public:
    // The raw pointer is taken in the initialiser, before the body moves the source away;
    // reversing the two would leave it null. Ownership passes to definirFonteSequencial, and m_f
    // just observes the source while it is installed.
    explicit FonteNoTeste(std::unique_ptr<TFonteSequencial> f) : m_f(f.get()) { definirFonteSequencial(std::move(f)); }
    // Withdraws the source at the end of the scope, also when an ASSERT leaves the test early, so
    // the fixed number does not reach later tests.
    ~FonteNoTeste() { definirFonteSequencial(nullptr); }
    TFonteSequencial* operator->() const { return m_f; }

private:
    TFonteSequencial* m_f;
};

// The model of the S-1000 tests, reduced to what the schema requires.
void preencherMinimo(TevtInfoEmpregador& e)
{
    e.ModoLancamento = mlInclusao;
    e.ideEvento.TpAmb = taProducaoRestrita;
    e.ideEvento.VerProc = QStringLiteral("1.0");
    e.ideEmpregador.TpInsc = tiCNPJ;
    e.ideEmpregador.NrInsc = QStringLiteral("11222333000181");
    e.infoEmpregador.idePeriodo.IniValid = QStringLiteral("2026-01");
    TInfoCadastro& c = e.infoEmpregador.infoCadastro();
    c.NmRazao = QStringLiteral("EMPRESA TESTE LTDA");
    c.ClassTrib = ct99;
    c.IndEtt = tpNao;
    c.Contato.NmCtt = QStringLiteral("CONTATO");
    c.Contato.CpfCtt = QStringLiteral("12345678909");
}

// Freezes the clock at 09:07:03 on 5 March 2018, so the moment inside an Id is always
// 20180305090703 unless a test moves it. The reset afterwards keeps that moment from reaching
// other tests.
class EventoBaseTest : public ::testing::Test {
protected:
    void SetUp() override { plat::Clock::setFixed(QDateTime(QDate(2018, 3, 5), QTime(9, 7, 3))); }
    void TearDown() override { plat::Clock::reset(); }

    // Adds a new S-1000 to the component's own list and fills it with the minimum. The returned
    // reference belongs to the component, which therefore has to outlive its use.
    TevtInfoEmpregador& novo(eventstest::TComponenteTeste& c)
    {
        TevtInfoEmpregador& e = c.Eventos().Iniciais().S1000.Add().evtInfoEmpregador();
        preencherMinimo(e);
        return e;
    }
    static TDateTime agora() { return TDateTime::fromDateTime(plat::Clock::now()); }
    // Turns a thrown exception into its message, so that tests can compare the text. When nothing
    // is thrown it returns a marker that no expected message equals, which makes a missing failure
    // visible instead of letting it pass.
    static QString falhaDe(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const std::exception& e) {
            return dfe::MensagemDaExcecao(e);
        }
        return QStringLiteral("<sem falha>");
    }
};

}  // namespace

// An Id has 36 characters: "ID", one digit for the type, fourteen for the inscription, fourteen
// for the moment and five for the sequence. The first case reads ID, 1, 11222333000000,
// 20180305090703, 00042. The cases vary the employer kind and the inscription, which change just
// the type and the next fourteen digits.
TEST_F(EventoBaseTest, IdFollowsTheInscriptionTheEmployerKindAndTheMoment)
{
    FonteNoTeste fonte(std::make_unique<FonteFixa>(42));
    struct Caso {
        const char* nome;
        TEmpregador tipo;
        const char* nrInsc;
        const char* esperado;
    } casos[] = {
        {"legal person: root and six zeros", tePessoaJuridica, "11222333000181", "ID1112223330000002018030509070300042"},
        {"public body: root as well", teOrgaoPublico, "11222333000181", "ID1112223330000002018030509070300042"},
        {"natural person with a CNPJ: all fourteen digits", tePessoaFisica, "11222333000181",
         "ID1112223330001812018030509070300042"},
        {"federal body: all fourteen digits", teOrgaoPublicoExecutivoFederal, "11222333000181",
         "ID1112223330001812018030509070300042"},
        {"CPF: type 2, the CPF and three zeros", tePessoaFisica, "12345678909", "ID2123456789090002018030509070300042"},
        {"CPF of a legal-person setting: the first eight digits", tePessoaJuridica, "12345678909",
         "ID2123456780000002018030509070300042"},
        {"punctuated CNPJ: its digits choose the type and the root", tePessoaJuridica, "11.222.333/0001-81",
         "ID1112223330000002018030509070300042"},
        {"punctuated CNPJ of a natural person: all fourteen digits", tePessoaFisica, "11.222.333/0001-81",
         "ID1112223330001812018030509070300042"},
        {"punctuated CPF: type 2 and its eleven digits", tePessoaFisica, "123.456.789-09",
         "ID2123456789090002018030509070300042"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        eventstest::TComponenteTeste comp(false);
        comp.Configuracoes().Geral().TipoEmpregador = c.tipo;
        TevtInfoEmpregador& e = novo(comp);
        e.Sequencial = 0;
        // The inscription goes in as an argument, while the event itself still holds the CNPJ from
        // preencherMinimo. The CPF cases therefore also show that the argument decides the Id. The
        // sequence 0 asks for a draw from the source, here 42.
        EXPECT_EQ(e.GerarChaveEsocial(QString::fromLatin1(c.nrInsc), 0, agora()), QString::fromLatin1(c.esperado));
    }
    // The sequence source was asked with the Id's first 31 characters.
    auto* fixa = static_cast<FonteFixa*>(fonte.operator->());
    // Stops the test if nothing was drawn, since first() may not be called on an empty list.
    ASSERT_FALSE(fixa->pedidos.isEmpty());
    EXPECT_EQ(fixa->pedidos.first(), QStringLiteral("ID11122233300000020180305090703"));
}

// Follows one event through the ways an Id can be settled: a given sequence, a drawn one, a preset
// Id and a refused sequence.
TEST_F(EventoBaseTest, PresetIdsAndSequences)
{
    eventstest::TComponenteTeste comp(false);
    TevtInfoEmpregador& e = novo(comp);
    const QString nr = QStringLiteral("11222333000181");

    // A given sequence is used as it is and reserved against later draws.
    FonteNoTeste fonte(std::make_unique<FonteFixa>(7));
    EXPECT_EQ(e.GerarChaveEsocial(nr, 42, agora()).right(5), QStringLiteral("00042"));
    // The record holds one entry, prefix and number, for the 42 that was passed in. Without the
    // reservation a later draw for the same prefix could return 42 again.
    EXPECT_EQ(static_cast<FonteFixa*>(fonte.operator->())->reservas,
              QStringList{QStringLiteral("ID11122233300000020180305090703/42")});
    // Passing 0 means that no sequence is given, so the number comes from the source: 7, padded to
    // 00007.
    EXPECT_EQ(e.GerarChaveEsocial(nr, 0, agora()).right(5), QStringLiteral("00007"));
    EXPECT_EQ(e.Sequencial, 0) << "a draw does not change Sequencial";

    // A preset of 36 characters is kept, whatever it holds; "1" (the export's preset) is replaced.
    e.Id = QStringLiteral("X").repeated(36);
    EXPECT_EQ(e.GerarChaveEsocial(nr, 0, agora()), QStringLiteral("X").repeated(36));
    e.Id = QStringLiteral("1");
    EXPECT_EQ(e.GerarChaveEsocial(nr, 0, agora()).size(), 36);

    // A sequence that cannot take five digits is refused.
    e.Id.clear();
    // One value below zero and the first with six digits. Zero is not among them because it asks
    // for a draw.
    for (int ruim : {-1, 100000})
        EXPECT_TRUE(falhaDe([&] { e.GerarChaveEsocial(nr, ruim, agora()); })
                        .startsWith(QStringLiteral("Sequencial do evento fora da faixa")));
}

// The clock stands still and the inscription is the same, so the first 31 characters agree in all
// 200 Ids and just the drawn sequence can tell them apart. No fixed source is installed here.
TEST_F(EventoBaseTest, TwoHundredEventsOfOneSecondGetDistinctIds)
{
    eventstest::TComponenteTeste comp(false);
    QSet<QString> ids;
    // Two letters, a type of 1 or 2 and 33 digits, which makes 36 characters; the anchors rule out
    // anything longer.
    const QRegularExpression forma(QStringLiteral("^ID[12]\\d{33}$"));
    for (int i = 0; i < 200; ++i) {
        TevtInfoEmpregador& e = novo(comp);
        e.Id = QStringLiteral("1");
        const QString id = e.GerarChaveEsocial(e.ideEmpregador.NrInsc, e.Sequencial, agora());
        EXPECT_TRUE(forma.match(id).hasMatch()) << id.toStdString();
        // The moment starts at index 17, after two letters, one type digit and fourteen
        // inscription digits.
        EXPECT_EQ(id.mid(17, 14), QStringLiteral("20180305090703"));
        ids.insert(id);
    }
    // A set drops duplicates, so a single repeated Id would leave fewer than 200.
    EXPECT_EQ(ids.size(), 200);
}

TEST(FonteSequencialAleatoria, NeverRepeatsASequenceForOnePrefixAndSaysWhenNoneIsLeft)
{
    TFonteSequencialAleatoria fonte;
    const QString prefixo = QStringLiteral("ID11122233300000020180305090703");
    // The reserved number uses up one of the Limite places for this prefix. That is why the loop
    // below draws Limite - 1 times and the draw after it must fail.
    fonte.Reservar(prefixo, 500);
    // Starts with the reserved 500, so drawing it would count as a repetition.
    QSet<int> vistos{500};
    for (int i = 0; i < TFonteSequencialAleatoria::Limite - 1; ++i) {
        const int n = fonte.Sortear(prefixo);
        // ASSERT ends the test at the first wrong number instead of reporting the same fault for
        // the rest of the loop.
        ASSERT_GE(n, 0);
        ASSERT_LE(n, 99998);
        ASSERT_FALSE(vistos.contains(n)) << n;
        vistos.insert(n);
    }
    EXPECT_THROW(fonte.Sortear(prefixo), EQzeSocialException);
    // Another second (or inscription) starts afresh.
    EXPECT_NO_THROW(fonte.Sortear(QStringLiteral("ID11122233300000020180305090704")));
}

TEST_F(EventoBaseTest, AFailedValidationCarriesTheIdAndTheValidatorTextOnlyWhenAsked)
{
    for (bool exibir : {true, false}) {
        SCOPED_TRACE(exibir ? "ExibirErroSchema on" : "ExibirErroSchema off");
        // Built with its default argument, so that the event can be signed: validation comes after
        // signing, and without a signature the test would not reach it.
        eventstest::TComponenteTeste comp;
        comp.Configuracoes().Geral().ExibirErroSchema = exibir;
        TevtInfoEmpregador& e = novo(comp);
        e.infoEmpregador.infoCadastro().NmRazao.clear();  // required by the schema

        const QString msg = falhaDe([&] { e.GerarXML(); });
        // The short message names the schema and ends in a line break. The complete one is this
        // text, a further line break and then what the validator reported.
        const QString curta = QStringLiteral("Falha na validação dos dados do evento: evtInfoEmpregador-v02_04_02\r\n");
        EXPECT_EQ(e.ErroValidacao(), curta);
        EXPECT_TRUE(e.ErroValidacaoCompleto().startsWith(curta + QStringLiteral("\r\n")));
        EXPECT_TRUE(e.ErroValidacaoCompleto().contains(QStringLiteral("nmRazao")))
            << e.ErroValidacaoCompleto().toStdString();
        // The exception adds "ID: ", the Id, a line break and a space in front of one of the two
        // texts. The setting chooses which text goes in; both stay available from the event in
        // either case.
        EXPECT_EQ(msg, QStringLiteral("ID: ") + e.Id + QStringLiteral("\r\n ") +
                           (exibir ? e.ErroValidacaoCompleto() : e.ErroValidacao()));
        EXPECT_EQ(e.Id.size(), 36);
        EXPECT_FALSE(e.XML().isEmpty()) << "the signed text is kept";
    }
}

// Without a certificate the generation stops at signing. By then the Id is set and the text
// written, so both can be inspected, while XML() is still empty because this new event had no
// earlier document.
TEST_F(EventoBaseTest, ASigningFailureKeepsTheIdAndThePreviousXml)
{
    eventstest::TComponenteTeste comp(false);  // no certificate
    TevtInfoEmpregador& e = novo(comp);
    const QString msg = falhaDe([&] { e.GerarXML(); });
    EXPECT_TRUE(msg.startsWith(QStringLiteral("ID: ") + e.Id + QStringLiteral("\r\n "))) << msg.toStdString();
    EXPECT_EQ(e.Id.size(), 36);
    EXPECT_TRUE(e.XML().isEmpty());
    // The unsigned text stays in the generator after the failure, which another test uses to
    // obtain an unsigned document.
    EXPECT_TRUE(e.Gerador().ArquivoFormatoXML.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
}

TEST_F(EventoBaseTest, ASecondGenerationKeepsTheIdAndWritesOneDocument)
{
    eventstest::TComponenteTeste comp;
    TevtInfoEmpregador& e = novo(comp);
    ASSERT_NO_THROW(e.GerarXML());
    const QString id = e.Id;
    const QByteArray primeiro = e.XML();
    // Moves the clock on, so that an equal Id afterwards comes from being kept and not from an
    // unchanged moment.
    plat::Clock::advance(5000);
    ASSERT_NO_THROW(e.GerarXML());
    EXPECT_EQ(e.Id, id);
    // A count of one shows that the second generation started from an empty text; appending to the
    // first would give two root elements.
    EXPECT_EQ(e.Gerador().ArquivoFormatoXML.count(QStringLiteral("<eSocial ")), 1);
    EXPECT_EQ(e.XML(), primeiro);  // the same text signs to the same bytes
}

TEST_F(EventoBaseTest, AssigningXmlSignsAnUnsignedEventAndOnlyStoresASignedOne)
{
    // The unsigned text of a valid event, as the writer made it.
    eventstest::TComponenteTeste semCertificado(false);
    // Generating without a certificate throws at signing, but leaves the unsigned text in the
    // generator. This is how the test gets a valid event that has no signature yet.
    TevtInfoEmpregador& origem = novo(semCertificado);
    EXPECT_THROW(origem.GerarXML(), std::exception);
    QByteArray semAssinatura = origem.Gerador().ArquivoFormatoXML.toUtf8();
    // Without its declaration: signing puts the UTF-8 one back in front for the signer.
    semAssinatura.remove(0, semAssinatura.indexOf("<eSocial"));

    eventstest::TComponenteTeste comp;
    // Left unfilled on purpose: the Id compared below can then come just from the assigned text.
    TevtInfoEmpregador& e = comp.Eventos().Iniciais().S1000.Add().evtInfoEmpregador();
    ASSERT_NO_THROW(e.SetXML(semAssinatura));
    EXPECT_EQ(e.Id, origem.Id);
    EXPECT_TRUE(e.XML().contains("<SignatureValue>"));
    // The two texts differ in their beginning: XML() has no declaration, whereas XMLOriginal()
    // starts with the UTF-8 one.
    EXPECT_FALSE(e.XML().startsWith("<?xml"));
    EXPECT_TRUE(e.XMLOriginal().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(eventstest::verificarComXmlSec1(e.XMLAssinado()).ok);

    // An unsigned text that breaks the schema is refused after signing.
    TevtInfoEmpregador& ruim = comp.Eventos().Iniciais().S1000.Add().evtInfoEmpregador();
    QByteArray invalido = semAssinatura;
    // Takes out a tag that the schema requires. The search text repeats the name set by
    // preencherMinimo; if that name changed here alone, nothing would be replaced and the text
    // would stay valid.
    invalido.replace("<nmRazao>EMPRESA TESTE LTDA</nmRazao>", "");
    EXPECT_THROW(ruim.SetXML(invalido), EQzeSocialException);

    // A signed text is only stored: no signing, no validation, Id untouched.
    TevtInfoEmpregador& assinado = comp.Eventos().Iniciais().S1000.Add().evtInfoEmpregador();
    // The Signature element alone marks a text as signed. This one is no valid event, so accepting
    // it unchanged shows that neither signing nor validation ran.
    const QByteArray qualquer = "<eSocial><Signature>não é validado</Signature></eSocial>";
    ASSERT_NO_THROW(assinado.SetXML(qualquer));
    EXPECT_EQ(assinado.XML(), qualquer);
    EXPECT_TRUE(assinado.Id.isEmpty());
}

TEST_F(EventoBaseTest, SavedFileAlwaysEndsInXmlAndHoldsTheXmlWithCrLf)
{
    testsupport::TempFolder pasta;
    eventstest::TComponenteTeste comp(false);
    TevtInfoEmpregador& e = novo(comp);
    // The empty Signature makes SetXML store the text as it is, so no certificate is needed and
    // the saved bytes are known.
    e.SetXML("<eSocial><Signature/></eSocial>");
    // The dot in the folder name checks that the extension is sought in the file name alone:
    // sub.d/evento3 must become sub.d/evento3.xml.
    QDir().mkpath(pasta.file(QStringLiteral("sub.d")));
    struct Caso {
        QString dado, gravado;
    } casos[] = {
        {pasta.file(QStringLiteral("evento.txt")), pasta.file(QStringLiteral("evento.xml"))},
        {pasta.file(QStringLiteral("evento2")), pasta.file(QStringLiteral("evento2.xml"))},
        {pasta.file(QStringLiteral("sub.d/evento3")), pasta.file(QStringLiteral("sub.d/evento3.xml"))},
        {pasta.file(QStringLiteral("evento4.xml")), pasta.file(QStringLiteral("evento4.xml"))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dado.toStdString());
        e.SaveToFile(c.dado);
        QFile f(c.gravado);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("<eSocial><Signature/></eSocial>\r\n"));
    }
    // The given extension is replaced, so no file may remain under the name that was asked for.
    EXPECT_FALSE(QFileInfo::exists(pasta.file(QStringLiteral("evento.txt"))));
    // A folder that does not exist is an error; saving does not create it.
    EXPECT_THROW(e.SaveToFile(pasta.file(QStringLiteral("nao/existe/evento"))), EQzeSocialException);
}

TEST_F(EventoBaseTest, SavedFileEndsEveryLineWithCrLf)
{
    testsupport::TempFolder pasta;
    eventstest::TComponenteTeste comp(false);
    TevtInfoEmpregador& e = novo(comp);
    // A lone LF, a lone CR and the pair CRLF each count as one line end and become CRLF. So CR CR
    // LF is two ends, a lone CR and a pair, and LF CR is two as well. A final line end is added
    // just when the text lacks one.
    struct Caso {
        QByteArray xml, gravado;
    } casos[] = {
        {"<eSocial><Signature/></eSocial>", "<eSocial><Signature/></eSocial>\r\n"},
        {"<eSocial>\n<Signature/>\n</eSocial>", "<eSocial>\r\n<Signature/>\r\n</eSocial>\r\n"},
        {"<eSocial>\r\n<Signature/></eSocial>\r\n", "<eSocial>\r\n<Signature/></eSocial>\r\n"},
        {"<eSocial>\r<Signature/>\n\n</eSocial>\r", "<eSocial>\r\n<Signature/>\r\n\r\n</eSocial>\r\n"},
        {"<eSocial>\r\r\n<Signature/>\n\r</eSocial>", "<eSocial>\r\n\r\n<Signature/>\r\n\r\n</eSocial>\r\n"},
        {"<eSocial><Signature>ç</Signature></eSocial>\n", "<eSocial><Signature>ç</Signature></eSocial>\r\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.xml.toStdString());
        e.SetXML(c.xml);
        // The same file is written in each case, so the comparison of the whole content also shows
        // that nothing remains of the previous, perhaps longer, text.
        e.SaveToFile(pasta.file(QStringLiteral("evento")));
        QFile f(pasta.file(QStringLiteral("evento.xml")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.gravado);
    }
}

// Walks through the event kinds and checks for each that the schema name leads to an existing file
// and that the file's target namespace equals the one the event writes.
TEST(EsquemasDosEventos, EveryEventKindFindsItsSchemaFileAndNamespace)
{
    const QString pasta = testsupport::officialSchemasFolder() + u'/';
    int comEsquema = 0;
    // Goes through the enumeration by number, from the first kind to the last, so a kind added
    // between these two is picked up without a change here.
    for (int i = teS1000; i <= teS5012; ++i) {
        const auto tipo = static_cast<TTipoEvento>(i);
        const TeSocialSchema esquema = TipoEventoToSchema(tipo);
        if (esquema == schErro)
            continue;  // kinds the model does not write
        ++comEsquema;
        SCOPED_TRACE(TipoEventoToStr(tipo).toStdString());
        const QString arquivo = TeSocialEvento::LocalizarArquivo(
            pasta, eSocialSchemaToStr(esquema) + QStringLiteral("-v02_04_02.xsd"));
        ASSERT_TRUE(QFileInfo::exists(arquivo)) << arquivo.toStdString();
        EXPECT_EQ(eventstest::targetNamespace(arquivo),
                  TeSocialEvento::NameSpaceEvento(TipoEventoToTag(tipo), ve02_04_02));
    }
    // Without this total, a kind that began to map to schErro would be skipped above and the test
    // would still pass.
    EXPECT_EQ(comEsquema, 41);
    // S-1298's schema name differs from its file only in case.
    EXPECT_FALSE(QFileInfo::exists(pasta + QStringLiteral("evtReabreEvper-v02_04_02.xsd")));
    // The requested name says Evper and the result says EvPer: the search ignores case but returns
    // the name as it stands in the folder.
    EXPECT_EQ(TeSocialEvento::LocalizarArquivo(pasta, QStringLiteral("evtReabreEvper-v02_04_02.xsd")),
              pasta + QStringLiteral("evtReabreEvPer-v02_04_02.xsd"));
    // When nothing matches, the requested path comes back unchanged.
    EXPECT_EQ(TeSocialEvento::LocalizarArquivo(pasta, QStringLiteral("naoExiste.xsd")), pasta + QStringLiteral("naoExiste.xsd"));
}

TEST_F(EventoBaseTest, ValidationFindsTheS1298SchemaWhateverItsCase)
{
    eventstest::TComponenteTeste comp;
    TevtInfoEmpregador& e = novo(comp);
    // Generated first, so that Validar has a complete document to check against the other schema.
    ASSERT_NO_THROW(e.GerarXML());
    // An S-1000 is no S-1298: the schema is found and refuses it.
    const QString msg = falhaDe([&] { e.Validar(schevtReabreEvper); });
    // Validar is called directly here, so its message starts with the failure text; the "ID: "
    // line seen in the earlier tests belongs to GerarXML.
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Falha na validação dos dados do evento: evtReabreEvper-v02_04_02")))
        << msg.toStdString();
    // The wording for a file that was not found must be absent, which separates a refusal by the
    // schema from a schema that could not be located.
    EXPECT_FALSE(msg.contains(QStringLiteral("Não encontrado"))) << msg.toStdString();
}
