/*
 * Exercises the facade for certificates, signing, validation, sending and digests with fake
 * providers in place of the real ones. The fakes record what reaches them in a shared registry,
 * and the tests read counters and arguments from it or plant results and failures there.
 * ProvedoresFalsos must exist before a library setter runs, because the setters create their
 * providers from the registrations. The export log is a real file under the base folder, so tests
 * that compare its lines delete it just before the calls they measure.
 */
#include "FakeSSLProviders.h"
#include "dfe/ssl/DadosCertificado.h"
#include "dfe/ssl/SignatureHelpers.h"
#include "platform/Paths.h"
#include "MensagemExcecao.h"
#include "support/QtPrint.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace dfe;

namespace {

using dfetest::mensagem;

// After every test program run, no file under the base folder (documents,
// logs) may hold one of the test passwords.
class SemSenhaEmArquivos : public ::testing::Environment {
public:
    // Runs once, after the last test, and searches the raw bytes as well as the decoded text of
    // each file it can open. A failure prints the path and not the content, so the password is not
    // spread further.
    void TearDown() override
    {
        QDirIterator it(plat::Paths::baseFolder(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            QFile f(caminho);
            // A file that cannot be opened is passed over and does not count as a failure.
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QByteArray conteudo = f.readAll();
            for (const QString& senha : {fakes::senhaCertificado(), fakes::senhaProxy()}) {
                EXPECT_FALSE(conteudo.contains(senha.toUtf8())) << "password found in " << caminho.toStdString();
                EXPECT_FALSE(QString::fromUtf8(conteudo).contains(senha)) << caminho.toStdString();
            }
        }
    }
};
// The initializer registers the environment before main starts the tests; the variable exists for
// that call alone. GoogleTest takes ownership of the object, so it must not be deleted here.
const auto* const kSemSenha = ::testing::AddGlobalTestEnvironment(new SemSenhaEmArquivos);

// A log that was not written yet reads as empty text, so a missing file and an empty file look the
// same to the tests.
QString logExportacao()
{
    QFile f(plat::Paths::under(QStringLiteral("Log_Interno/Log_Exportacao.Txt")));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

void apagarLogExportacao() { QFile::remove(plat::Paths::under(QStringLiteral("Log_Interno/Log_Exportacao.Txt"))); }

// Gives each test a facade whose three libraries are set to faked ones and whose certificate
// settings are filled in, but with no certificate loaded yet.
class FacadeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        apagarLogExportacao();
        ssl.SetSSLCryptLib(cryOpenSSL);
        ssl.SetSSLHttpLib(httpOpenSSL);
        ssl.SetSSLXmlSignLib(xsXmlSec);
        // The certificate data the tests read comes from the fake provider, so this path needs no
        // file behind it.
        ssl.SetArquivoPFX(QStringLiteral("/nao/importa.pfx"));
        ssl.SetSenha(fakes::senhaCertificado());
    }

    // Members are built in this order and destroyed in reverse: the fakes are registered before
    // the facade exists and stay registered until it is gone.
    fakes::ProvedoresFalsos provedores;
    TDFeSSL ssl;
};

}  // namespace

// Nothing is set or registered here, so these are the values a facade has straight after
// construction. With no library chosen the three class accessors still give objects, the bases,
// and callers need no null check.
TEST(DFeSSLDefaults, ClearGivesTheDocumentedDefaultsAndTheThreeBases)
{
    TDFeSSL ssl;
    EXPECT_EQ(ssl.SSLType, LT_all);
    EXPECT_EQ(ssl.StoreLocation, slCurrentUser);
    EXPECT_EQ(ssl.StoreName, QStringLiteral("My"));
    EXPECT_EQ(ssl.TimeOut, 5000);
    EXPECT_FALSE(ssl.TimeOutPorThread);
    EXPECT_TRUE(ssl.UseCertificateHTTP);
    EXPECT_EQ(ssl.SSLDgst, dgstSHA1);
    EXPECT_EQ(ssl.SSLCryptLib(), cryNone);
    EXPECT_EQ(ssl.SSLHttpLib(), httpNone);
    EXPECT_EQ(ssl.SSLXmlSignLib(), xsNone);
    EXPECT_EQ(ssl.SSLCryptClass().ClassName(), QStringLiteral("TDFeSSLCryptClass"));
    EXPECT_EQ(ssl.SSLHttpClass().ClassName(), QStringLiteral("TDFeSSLHttpClass"));
    EXPECT_EQ(ssl.SSLXmlSignClass().ClassName(), QStringLiteral("TDFeSSLXmlSignClass"));
    EXPECT_FALSE(ssl.CertificadoLido());
    EXPECT_EQ(ssl.HTTPResultCode(), 0);
    EXPECT_EQ(ssl.InternalErrorCode(), 0);
}

// The bases answer an unsupported operation with an exception whose text names the operation and
// the class in charge.
TEST(DFeSSLBases, EveryOperationOfTheBasesNamesItselfAndTheProvider)
{
    TDFeSSL ssl;
    QByteArray dados("abc");
    QBuffer b(&dados);
    b.open(QIODevice::ReadOnly);
    QString msg;
    // Two wordings are pinned: the certificate and signature bases say não suportado, the HTTP
    // base says Método and não implementado. VerificarAssinatura reports itself as
    // ValidarAssinatura, so the text cannot be derived from the method's name.
    const struct {
        std::function<void()> chamada;
        const char* esperado;
    } casos[] = {
        {[&] { ssl.SSLCryptClass().CalcHash(b, dgstSHA256, false); }, "\"CalcHash\" não suportado em: TDFeSSLCryptClass"},
        {[&] { ssl.SSLCryptClass().ValidarHash(b, dgstSHA256, "x", false); },
         "\"ValidarHash\" não suportado em: TDFeSSLCryptClass"},
        {[&] { ssl.LerCertificadosStore(); }, "\"LerCertificadosStore\" não suportado em: TDFeSSLCryptClass"},
        {[&] { ssl.SSLCryptClass().SelecionarCertificado(); },
         "\"SelecionarCertificado\" não suportado em: TDFeSSLCryptClass"},
        {[&] { ssl.SSLCryptClass().CarregarCertificadoPublico("x"); },
         "\"CarregarCertificadoPublico\" não suportado em: TDFeSSLCryptClass"},
        {[&] { ssl.SSLHttpClass().ConfigurarHTTP("u", "a", "m"); },
         "Método \"ConfigurarHTTP\" não implementado em: TDFeSSLHttpClass"},
        {[&] { ssl.Enviar("<a/>", "https://x", "acao"); }, "Método \"Enviar\" não implementado em: TDFeSSLHttpClass"},
        {[&] { ssl.Assinar("<a/>", "a", "b"); }, "\"Assinar\" não suportado em: TDFeSSLXmlSignClass"},
        {[&] { ssl.SSLXmlSignClass().VerificarAssinatura("<a/>", msg, "", "", "", "", ""); },
         "\"ValidarAssinatura\" não suportado em: TDFeSSLXmlSignClass"},
        {[&] { ssl.SSLXmlSignClass().Validar("<a/>", "x.xsd", msg); },
         "\"Validar\" não suportado em: TDFeSSLXmlSignClass"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(mensagem(c.chamada), QString::fromUtf8(c.esperado));
}

TEST(DFeSSLLibraries, ChoicesCreateTheRegisteredProvidersAndFallBackToTheBase)
{
    fakes::ProvedoresFalsos provedores;
    // Declared ahead of escopo because the registered factory keeps a reference to it; the scope
    // is destroyed first and takes the factory away.
    int criados = 0;
    TDFeSSLProviderScope escopo;
    escopo.Http(httpWinHttp, [&criados](TDFeSSL& s) {
        ++criados;
        return std::make_unique<fakes::FakeHttp>(s);
    });

    TDFeSSL ssl;
    ssl.SetSSLHttpLib(httpWinHttp);
    EXPECT_EQ(ssl.SSLHttpClass().ClassName(), QStringLiteral("TFakeHttp"));
    ssl.SetSSLHttpLib(httpWinHttp);  // same value: nothing happens
    EXPECT_EQ(criados, 1);

    // The choice is stored although no provider exists for it: SSLHttpLib answers httpIndy while
    // the object behind it is the base.
    ssl.SetSSLHttpLib(httpIndy);  // nothing registered for it
    EXPECT_EQ(ssl.SSLHttpLib(), httpIndy);
    EXPECT_EQ(ssl.SSLHttpClass().ClassName(), QStringLiteral("TDFeSSLHttpClass"));

    ssl.SetSSLCryptLib(cryOpenSSL);
    EXPECT_EQ(ssl.SSLCryptClass().ClassName(), QStringLiteral("TFakeCrypt"));
    ssl.SetSSLXmlSignLib(xsXmlSec);
    EXPECT_EQ(ssl.SSLXmlSignClass().ClassName(), QStringLiteral("TFakeXmlSign"));
}

// Registrations are shared by the whole process, so a scope that did not undo its own would change
// what later tests get from the setters. Here the earlier state is an empty slot.
TEST(DFeSSLLibraries, ARegistrationScopePutsBackWhatWasRegisteredBefore)
{
    EXPECT_FALSE(TDFeSSLProviderRegistry::TemHttp(httpIndy));
    {
        TDFeSSLProviderScope escopo;
        escopo.Http(httpIndy, [](TDFeSSL& s) { return std::make_unique<fakes::FakeHttp>(s); });
        EXPECT_TRUE(TDFeSSLProviderRegistry::TemHttp(httpIndy));
    }
    EXPECT_FALSE(TDFeSSLProviderRegistry::TemHttp(httpIndy));
}

// The loaded certificate belongs to the provider object, so a new provider begins without one and
// the next use has to load again.
TEST_F(FacadeTest, ReplacingTheCertificateProviderDropsTheLoadedCertificate)
{
    ssl.CarregarCertificado();
    ASSERT_TRUE(ssl.CertificadoLido());
    ssl.SetSSLCryptLib(cryWinCrypt);
    EXPECT_FALSE(ssl.CertificadoLido());
}

// The unchanged value writes the entry line and stops there; the change to xsNone writes the entry
// line, the case line and the branch line, where none falls under else. That makes 1 + 3 = 4
// lines.
TEST_F(FacadeTest, TheXmlSignatureSetterWritesItsLinesToTheExportLog)
{
    // SetUp has called this setter already, so its lines have to go before the measured calls.
    apagarLogExportacao();
    ssl.SetSSLXmlSignLib(xsXmlSec);  // unchanged
    ssl.SetSSLXmlSignLib(xsNone);
    // Log lines end in CR LF, so splitting leaves an empty last part that is skipped.
    const QStringList linhas = logExportacao().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QStringList esperadas{
        QStringLiteral("[Padrão] - [TDFeSSL.SetSSLXmlSignLib] - Entrou no método"),
        QStringLiteral("[Padrão] - [TDFeSSL.SetSSLXmlSignLib] - Entrou no método"),
        QStringLiteral("[Padrão] - [TDFeSSL.SetSSLXmlSignLib] - Case do ASSLXmlSignLib"),
        QStringLiteral("[Padrão] - [TDFeSSL.SetSSLXmlSignLib] - valor do TSSLXmlSignLib : else"),
    };
    EXPECT_EQ(linhas, esperadas);
}

TEST_F(FacadeTest, CertificateSettingsUnloadOnlyWhenTheyChange)
{
    // Spaces are dropped and letters raised before the number is stored and compared, which is why
    // giving the stored form again further down counts as no change.
    ssl.SetNumeroSerie(QStringLiteral(" 0a 1b 2c "));
    EXPECT_EQ(ssl.NumeroSerie(), QStringLiteral("0A1B2C"));
    ssl.CarregarCertificado();
    ssl.SetNumeroSerie(QStringLiteral("0A1B2C"));
    EXPECT_TRUE(ssl.CertificadoLido()) << "the stored form is the same value";

    ssl.SetSenha(fakes::senhaCertificado());
    EXPECT_TRUE(ssl.CertificadoLido()) << "the same password keeps the certificate";
    ssl.SetSenha(QStringLiteral("outra"));
    EXPECT_FALSE(ssl.CertificadoLido());
    EXPECT_EQ(ssl.Senha(), QStringLiteral("outra"));

    // The right password goes back first, because loading with the wrong one throws and there
    // would be no certificate left to unload.
    ssl.SetSenha(fakes::senhaCertificado());
    ssl.CarregarCertificado();
    ssl.SetDadosPFX(QByteArrayLiteral("PFX"));
    EXPECT_FALSE(ssl.CertificadoLido());
    // A file and bytes are alternative sources of the certificate: naming another file discards
    // the bytes. Code that wants the bytes to count has to set them last.
    ssl.SetArquivoPFX(QStringLiteral("/outro.pfx"));
    EXPECT_TRUE(ssl.DadosPFX().isEmpty()) << "a new file empties the bytes";
    ssl.SetDadosPFX(QByteArrayLiteral("PFX"));
    ssl.SetNumeroSerie(QStringLiteral("FF"));
    EXPECT_TRUE(ssl.DadosPFX().isEmpty()) << "a serial number empties the bytes";
}

// The first reader triggers the load and the other five use its result, so six reads add up to one
// load.
TEST_F(FacadeTest, CertificateDataReadersLoadTheCertificateOnce)
{
    EXPECT_EQ(ssl.CertCNPJ(), QStringLiteral("11222333000181"));
    EXPECT_EQ(ssl.CertRazaoSocial(), QStringLiteral("EMPRESA TESTE LTDA"));
    EXPECT_EQ(ssl.CertCertificadora(), QStringLiteral("AC TESTE"));
    EXPECT_EQ(ssl.CertNumeroSerie(), QStringLiteral("0A1B2C3D"));
    EXPECT_EQ(ssl.CertTipo(), tpcA1);
    EXPECT_EQ(ssl.CertDataVenc(), TDateTime::fromDate(QDate(2099, 12, 31)));
    EXPECT_EQ(fakes::registro().carregamentos, 1);
}

// The message is compared in full, which pins the hint about the password; the second check states
// the rule that the rejected password itself is not quoted.
TEST_F(FacadeTest, AWrongPasswordFailsWithoutShowingAnyPassword)
{
    ssl.SetSenha(QStringLiteral("errada-123"));
    const QString msg = mensagem([&] { ssl.CarregarCertificado(); });
    EXPECT_EQ(msg, QStringLiteral("Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada"));
    EXPECT_FALSE(msg.contains(QStringLiteral("errada-123")));
}

// The declaration of the input decides the declaration of the result. Whatever the signer did to
// it, an input that had one gets exactly that one back, and an input without one gets none added.
TEST_F(FacadeTest, SigningKeepsTheUtf8DeclarationOfTheInput)
{
    const QByteArray declaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    const QByteArray corpo = "<eSocial><evt Id=\"ID1\"/></eSocial>";
    // provedor plays the signer for one case. In the second case it returns the short declaration
    // without an encoding, and the result must start with the input's own declaration instead, not
    // with both.
    const struct {
        const char* nome;
        QByteArray entrada;
        std::function<QByteArray(const QByteArray&)> provedor;
        QByteArray esperado;
    } casos[] = {
        {"provider drops it", declaracao + corpo, [&](const QByteArray&) { return corpo + "<Signature/>"; },
         declaracao + corpo + "<Signature/>"},
        {"provider changes it", declaracao + corpo,
         [&](const QByteArray&) { return QByteArray("<?xml version=\"1.0\"?>") + corpo; }, declaracao + corpo},
        {"provider keeps it", declaracao + corpo, [](const QByteArray& x) { return x; }, declaracao + corpo},
        {"input without declaration", corpo, [&](const QByteArray&) { return corpo + "<Signature/>"; },
         corpo + "<Signature/>"},
    };
    for (const auto& c : casos) {
        fakes::registro().assinatura = c.provedor;
        EXPECT_EQ(ssl.Assinar(c.entrada, "eSocial", "evt", "", "", "", "ID"), c.esperado) << c.nome;
    }
    // The recorded call shows that the node name and the Id attribute name reached the signer.
    EXPECT_TRUE(fakes::registro().chamadas.contains(QStringLiteral("Assinar:eSocial:ID")));
}

// The facade compares the text before and after the hook. A different text is taken as the
// finished signature and the signer is skipped; an unchanged text goes on to the signer, so the
// count moves from 0 to 1.
TEST_F(FacadeTest, AHookThatChangesTheTextReplacesTheSigner)
{
    ssl.AntesDeAssinar = [](QByteArray& xml, const QString&, const QString&, const QString&, const QString&,
                            const QString&) { xml = "<assinado-pelo-gancho/>"; };
    EXPECT_EQ(ssl.Assinar("<a/>", "a", "a"), QByteArray("<assinado-pelo-gancho/>"));
    EXPECT_EQ(fakes::registro().assinaturas, 0);

    ssl.AntesDeAssinar = [](QByteArray&, const QString&, const QString&, const QString&, const QString&,
                            const QString&) {};
    ssl.Assinar("<a/>", "a", "a");
    EXPECT_EQ(fakes::registro().assinaturas, 1);
}

// The two lines about FAntesDeAssinar appear although no hook is set here, so their presence in a
// log does not show that a hook ran.
TEST_F(FacadeTest, SigningLogsItsStepsButNeitherTheDocumentNorThePassword)
{
    apagarLogExportacao();
    ssl.Assinar("<eSocial><dadoSecreto>12345678909</dadoSecreto></eSocial>", "eSocial", "evt");
    const QString log = logExportacao();
    const QStringList esperadas{
        QStringLiteral("[Padrão] - [TDFeSSL.Assinar] - Entrou no método"),
        QStringLiteral("[Padrão] - [TDFeSSL.Assinar] - Vai entrar no \"FAntesDeAssinar\""),
        QStringLiteral("[Padrão] - [TDFeSSL.Assinar] - Passou do método \"FAntesDeAssinar\""),
        QStringLiteral("[Padrão] - [TDFeSSL.Assinar] - Vai assinar usando a XMLSignClass"),
        QStringLiteral("[Padrão] - [TDFeSSL.Assinar] - Terminou a assinatura"),
    };
    EXPECT_EQ(log.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), esperadas);
    // The number occurs in the signed document, so finding it in the log would mean that document
    // text was written there.
    EXPECT_FALSE(log.contains(QStringLiteral("12345678909")));
}

// Checks run in a fixed order: a schema name must be given, then the file must exist, and then the
// provider sees the document. The text that is not XML therefore fails on the missing schema name,
// and the provider's count stays at 0.
TEST_F(FacadeTest, ValidationChecksTheSchemaFileBeforeTheDocument)
{
    QString msg = QStringLiteral("restos");
    EXPECT_EQ(mensagem([&] { ssl.Validar("nem é XML", "", msg); }), QStringLiteral("Arquivo de Schema não especificado"));
    const QString ausente = plat::Paths::under(QStringLiteral("nao-existe.xsd"));
    EXPECT_EQ(mensagem([&] { ssl.Validar("<a/>", ausente, msg); }),
              QStringLiteral("Arquivo \r\n") + ausente + QStringLiteral("\r\nNão encontrado"));
    EXPECT_EQ(fakes::registro().validacoes, 0);

    QFile xsd(plat::Paths::under(QStringLiteral("teste.xsd")));
    ASSERT_TRUE(xsd.open(QIODevice::WriteOnly));
    xsd.write("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>");
    // Closing flushes the schema to disk before the facade looks for it by name.
    xsd.close();
    EXPECT_TRUE(ssl.Validar("<a/>", xsd.fileName(), msg));
    // The text restos planted at the top must be gone after a success, so a caller can reuse one
    // message variable across calls.
    EXPECT_TRUE(msg.isEmpty());
    EXPECT_FALSE(ssl.Validar("<invalido/>", xsd.fileName(), msg));
    EXPECT_EQ(msg, QStringLiteral("1871 - Element 'invalido': This element is not expected."));
}

// The base signature class cannot validate by itself, yet the facade still answers with xsNone
// chosen: it borrows the provider registered for xsXmlSec, and the count of 1 proves that the fake
// did the work.
TEST_F(FacadeTest, TheBaseSignerValidatesThroughTheXmlSecProvider)
{
    ssl.SetSSLXmlSignLib(xsNone);
    QString msg;
    QFile xsd(plat::Paths::under(QStringLiteral("teste2.xsd")));
    ASSERT_TRUE(xsd.open(QIODevice::WriteOnly));
    // An empty file is enough, as the facade checks for existence and the fake does not need the
    // content to give its verdict.
    xsd.close();
    EXPECT_FALSE(ssl.Validar("<invalido/>", xsd.fileName(), msg));
    EXPECT_EQ(fakes::registro().validacoes, 1);
}

// The first send loads the certificate by itself and fills in the SOAP 1.2 content type when none
// is given. The second send finds the certificate loaded, so the count stays at 1, and its
// explicit type is passed on as given.
TEST_F(FacadeTest, SendingLoadsTheCertificateAndDefaultsTheMimeType)
{
    const QByteArray resposta = ssl.Enviar("<env/>", "https://servidor/ws", "urn:acao");
    EXPECT_EQ(resposta, fakes::registro().resposta);
    EXPECT_EQ(fakes::registro().mimeEnviado, QStringLiteral("application/soap+xml; charset=utf-8"));
    EXPECT_EQ(fakes::registro().acaoEnviada, QStringLiteral("urn:acao"));
    EXPECT_EQ(fakes::registro().corpoEnviado, QByteArray("<env/>"));
    EXPECT_EQ(fakes::registro().carregamentos, 1);
    EXPECT_FALSE(fakes::registro().travaLivreDuranteEnvio) << "the send lock must be held during the send";

    ssl.Enviar("<env/>", "https://servidor/ws", "urn:acao", "text/xml");
    EXPECT_EQ(fakes::registro().mimeEnviado, QStringLiteral("text/xml"));
    EXPECT_EQ(fakes::registro().carregamentos, 1) << "loaded only when not loaded";
}

// With UseCertificateHTTP off the facade skips loading, even though a file and a password are set.
TEST_F(FacadeTest, WithoutClientCertificateNothingIsLoaded)
{
    ssl.UseCertificateHTTP = false;
    ssl.Enviar("<env/>", "https://servidor/ws", "");
    EXPECT_EQ(fakes::registro().carregamentos, 0);
}

// The text planted in erroEnvio must reach the caller without any prefix; the service layer above
// adds its own summary.
TEST_F(FacadeTest, ATransportFailurePassesUnchangedAndReleasesTheLock)
{
    fakes::registro().erroEnvio = QStringLiteral("Erro Interno: 12029\r\nErro HTTP: 0\r\nURL: https://servidor/ws");
    EXPECT_EQ(mensagem([&] { ssl.Enviar("<env/>", "https://servidor/ws", "a"); }), fakes::registro().erroEnvio);
    // Taking the lock works only if the exception released it on its way out. It is given back at
    // once, since a lock kept here would block the next send.
    ASSERT_TRUE(TDFeSSL::TravaDeEnvio().try_lock());
    TDFeSSL::TravaDeEnvio().unlock();
}

// Each thread has its own facade, so the sends can be serialized only by a lock that all facades
// share.
TEST(DFeSSLLock, SendsFromTwoThreadsNeverOverlap)
{
    fakes::ProvedoresFalsos provedores;
    // The pause inside each fake send widens the window in which a second thread could enter, so a
    // missing lock would show up as a maximum above 1.
    fakes::registro().esperaMs = 5;
    auto enviar = [] {
        TDFeSSL ssl;
        // No certificate library or file is configured in these facades, so loading a certificate
        // has to be switched off.
        ssl.UseCertificateHTTP = false;
        ssl.SetSSLHttpLib(httpOpenSSL);
        for (int i = 0; i < 20; ++i)
            ssl.Enviar("<env/>", "https://servidor/ws", "a");
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i)
        threads.emplace_back(enviar);
    for (auto& t : threads)
        t.join();
    // 2 threads with 20 sends each make 40. The counters are read after both joins, when no send
    // can still be running.
    EXPECT_EQ(fakes::registro().envios, 40);
    EXPECT_EQ(fakes::registro().maximoSimultaneo.load(), 1);
    EXPECT_FALSE(fakes::registro().travaLivreDuranteEnvio);
}

// Upper-case hexadecimal is the default form. With the last argument true the result is a
// signature instead of a digest, which the fake marks by putting SIG: in front of the digest.
TEST_F(FacadeTest, DigestsAreGivenInTheAskedFormAndStreamsAreChecked)
{
    const QByteArray dados = "conteudo";
    const QByteArray sha = QCryptographicHash::hash(dados, QCryptographicHash::Sha256);
    EXPECT_EQ(ssl.CalcHash(dados, dgstSHA256), sha.toHex().toUpper());
    EXPECT_EQ(ssl.CalcHash(dados, dgstSHA256, outBase64), sha.toBase64());
    EXPECT_EQ(ssl.CalcHash(dados, dgstSHA256, outBinary), sha);
    EXPECT_EQ(ssl.CalcHash(dados, dgstSHA256, outBinary, true), QByteArray("SIG:") + sha);
    EXPECT_TRUE(ssl.ValidarHash(dados, dgstSHA256, sha));
    // The right digest checked under another algorithm is answered with false, while an empty one
    // raises an error below.
    EXPECT_FALSE(ssl.ValidarHash(dados, dgstSHA1, sha));

    QByteArray vazio;
    QBuffer b(&vazio);
    b.open(QIODevice::ReadOnly);
    // The cast selects the stream overload; a bare null pointer would not say which one is meant.
    EXPECT_EQ(mensagem([&] { ssl.CalcHash(static_cast<QIODevice*>(nullptr), dgstSHA256); }),
              QStringLiteral("Stream inválido"));
    EXPECT_EQ(mensagem([&] { ssl.CalcHash(&b, dgstSHA256); }), QStringLiteral("Stream vazio"));
    EXPECT_EQ(mensagem([&] { ssl.ValidarHash(dados, dgstSHA256, QByteArray()); }), QStringLiteral("Hash vazio"));
}

// The holder is the text after CN= up to the comma, split at the colon into name and number. The
// number is kept when its check digits fit: the ending 81 is accepted, while 82 leaves the field
// empty and the name intact. An 11-digit CPF is stored in the CNPJ field too.
TEST(DadosCertificadoTest, SubjectAndIssuerGiveHolderNumberAndAuthority)
{
    const struct {
        const char* subject;
        const char* razao;
        const char* cnpj;
    } casos[] = {
        {"CN=EMPRESA X LTDA:11222333000181, OU=AC, O=ICP-Brasil", "EMPRESA X LTDA", "11222333000181"},
        {"CN=EMPRESA X LTDA:11222333000182, O=ICP-Brasil", "EMPRESA X LTDA", ""},
        {"CN=FULANO DE TAL:52998224725, O=ICP-Brasil", "FULANO DE TAL", "52998224725"},
        {"CN=SEM NUMERO, O=ICP-Brasil", "SEM NUMERO", ""},
        {"O=Sem nome comum", "", ""},
        {"CN=SO NOME", "SO NOME", ""},
    };
    for (const auto& c : casos) {
        TDadosCertificado d;
        d.SetSubjectName(QString::fromUtf8(c.subject));
        EXPECT_EQ(d.RazaoSocial, QString::fromUtf8(c.razao)) << c.subject;
        EXPECT_EQ(d.CNPJ, QString::fromUtf8(c.cnpj)) << c.subject;
    }

    TDadosCertificado d;
    // The authority is also read from the common name, and a trailing RFB v5 is cut off; a name
    // without such a tail comes back whole.
    d.SetIssuerName(QStringLiteral("CN=AC SOLUTI Multipla RFB v5, OU=x, O=ICP-Brasil"));
    EXPECT_EQ(d.Certificadora(), QStringLiteral("AC SOLUTI Multipla"));
    d.SetIssuerName(QStringLiteral("CN=AC Teste, O=ICP-Brasil"));
    EXPECT_EQ(d.Certificadora(), QStringLiteral("AC Teste"));
    // Clear also resets what was derived from the names and sets the type back to unknown, so one
    // object can serve for several certificates.
    d.Clear();
    EXPECT_TRUE(d.SubjectName().isEmpty());
    EXPECT_EQ(d.Tipo, tpcDesconhecido);
    EXPECT_TRUE(d.DataVenc.isEmpty());
}

// New adds an entry and hands back a pointer the list still owns, while Add and SetObject take
// ownership through unique_ptr. SetObject replaces entry 0, so 01 gives way to 03 and the count
// stays at 2.
TEST(DadosCertificadoTest, TheListOwnsItsEntries)
{
    TListaCertificados lista;
    lista.New()->NumeroSerie = QStringLiteral("01");
    auto outro = std::make_unique<TDadosCertificado>();
    outro->NumeroSerie = QStringLiteral("02");
    lista.Add(std::move(outro));
    auto troca = std::make_unique<TDadosCertificado>();
    troca->NumeroSerie = QStringLiteral("03");
    lista.SetObject(0, std::move(troca));
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista.GetObject(0)->NumeroSerie, QStringLiteral("03"));
    EXPECT_EQ(lista.GetObject(1)->NumeroSerie, QStringLiteral("02"));
}
