// The token road: TDFeWinCrypt and TDFeCapicom over the certificate store with a SoftHSM2 token
// and a certificate folder; the PIN, signing on the token, and the libxml2 signer with the token key.
#include "dfe/TestKit.h"
#include "dfe/TestToken.h"
#include "dfe/providers/DFeWinCrypt.h"
#include "dfe/providers/RegistroProvedores.h"
#include "dfe/ssl/DFeException.h"
#include "dfe/ssl/DFeSSL.h"
#include "platform/CertStore.h"
#include "platform/http/HttpCore.h"

#include <QBuffer>
#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <gtest/gtest.h>

using namespace dfe;

namespace {

// Compared in full with the provider's messages, so a change of wording there breaks these tests.
const QString kPinErrado = QStringLiteral("O cartão não pode ser acessado porque o PIN errado foi apresentado.");
const QString kPinBloqueado = QStringLiteral(
    "O cartão não pode ser acessado porque o número máximo de tentativas de entrada de PIN foi atingido");

// Runs f and returns the message of the EQzDFeException it throws. If f returns normally the
// result is a marker text, so a missing failure shows up as a plain mismatch. Exceptions of other
// types pass through to the test runner.
QString failureOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EQzDFeException& e) {
        return e.Message();
    }
    return QStringLiteral("<no failure>");
}

// The PKCS#11 module, the certificate folder and the PIN question are static settings of
// TDFeWinCrypt, shared by the whole process, so SetUp installs them for each test and TearDown
// takes them out. The facades are locals of the test bodies and are therefore destroyed before
// TearDown runs.
class WinCryptTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegistrarProvedoresOpenSSL();
        // The token has to exist before its module is used: the first call of dfetest::token()
        // creates it and sets SOFTHSM2_CONF, through which the module finds it.
        TDFeWinCrypt::SetModuloPKCS11(dfetest::token().module());
        const auto& k = dfetest::pki();
        // The copies go into the fixture's own folder, giving the store one folder certificate
        // beside the one on the token. The listing test relies on exactly these two.
        QFile::copy(k.file(QStringLiteral("client.pem")), folder.file(QStringLiteral("cliente.pem")));
        QFile::copy(k.file(QStringLiteral("client.p12")), folder.file(QStringLiteral("cliente.p12")));
        TDFeWinCrypt::SetPastaCertificados(folder.path());
        // The callback stands in for the user: it counts the question and gives the prepared
        // answer. It captures the fixture, so TearDown must put the previous callback back before
        // the fixture is destroyed.
        antigoPedir = TDFeWinCrypt::SetPedirPIN([this](const QString&) {
            ++pedidos;
            return respostaPedido;
        });
    }
    void TearDown() override {
        TDFeWinCrypt::SetPedirPIN(antigoPedir);
        TDFeWinCrypt::SetPastaCertificados(QString());
        TDFeWinCrypt::SetModuloPKCS11(QString());
    }
    // Points a facade at the token certificate by its serial, with Senha carrying the PIN. It
    // doesn't load anything: a test either calls CarregarCertificado itself or leaves that to the
    // first operation that needs the certificate.
    static void token(TDFeSSL& s, const QString& pin = dfetest::TestToken::pin(), TSSLCryptLib lib = cryWinCrypt) {
        s.SetSSLCryptLib(lib);
        s.SetNumeroSerie(dfetest::TestToken::serial());
        s.SetSenha(pin);
    }
    // Checks an SHA-256 signature with OpenSSL directly and the public key from a PEM file, so the
    // result doesn't depend on the provider that signed.
    static bool verifies(const QByteArray& sig, const QByteArray& data, const QString& pem) {
        QFile f(pem);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        // The BIO reads from the buffer of bytes without copying it, so bytes must outlive the
        // BIO.
        BIO* bio = BIO_new_mem_buf(bytes.constData(), static_cast<int>(bytes.size()));
        X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
        BIO_free(bio);
        EVP_MD_CTX* md = EVP_MD_CTX_new();
        // X509_get0_pubkey lends the key without passing ownership, so only cert is freed, and
        // only after the verification has finished.
        const bool ok = EVP_DigestVerifyInit(md, nullptr, EVP_sha256(), nullptr, X509_get0_pubkey(cert)) == 1 &&
                        EVP_DigestVerify(md, reinterpret_cast<const unsigned char*>(sig.constData()), sig.size(),
                                         reinterpret_cast<const unsigned char*>(data.constData()), data.size()) == 1;
        EVP_MD_CTX_free(md);
        X509_free(cert);
        return ok;
    }
    testsupport::TempFolder folder;
    TDFeWinCrypt::TPedirPIN antigoPedir;
    // How often the PIN question was put in the current test; it starts at zero because each test
    // gets a new fixture.
    int pedidos = 0;
    // The answer to the next PIN question; std::nullopt means that the user gives up.
    std::optional<QString> respostaPedido;
};

TEST_F(WinCryptTest, ATokenCertificateLoadsBySerialAndSignsOnTheToken)
{
    TDFeSSL ssl;
    token(ssl);
    ssl.CarregarCertificado();
    EXPECT_EQ(ssl.CertTipo(), tpcA3);
    EXPECT_EQ(ssl.CertNumeroSerie(), dfetest::TestToken::serial());
    EXPECT_EQ(ssl.CertCNPJ(), QStringLiteral("11222333000181"));
    EXPECT_EQ(ssl.CertRazaoSocial(), QStringLiteral("EMPRESA TESTE LTDA"));
    // An entry in the PIN list starts with the serial and a comma, and it appears once loading has
    // logged in to the token.
    EXPECT_TRUE(TDFeWinCrypt::ListaPINs().contains(dfetest::TestToken::serial() + QLatin1Char(',')));

    const QByteArray data("conteudo a assinar");
    const QByteArray sig = ssl.CalcHash(data, dgstSHA256, outBinary, true);
    // 256 bytes is the length of a signature by a 2048-bit RSA key. A bare SHA-256 hash would have
    // 32, so the size also shows that the last argument of CalcHash asked for a signature.
    EXPECT_EQ(sig.size(), 256);
    EXPECT_TRUE(verifies(sig, data, dfetest::pki().file(QStringLiteral("token.pem"))));
    // The key never leaves the token.
    EXPECT_THROW(ssl.SSLCryptClass().CertPFXData(), EQzDFeExceptionNoPrivateKey);

    ssl.DescarregarCertificado();
    EXPECT_FALSE(TDFeWinCrypt::ListaPINs().contains(dfetest::TestToken::serial()));
    // The PIN came through Senha, so the user was not asked at any point.
    EXPECT_EQ(pedidos, 0);
}

TEST_F(WinCryptTest, AWrongPinFailsWithItsTextAndIsNeverRetried)
{
    TDFeSSL ssl;
    // Six digits like the real PIN, so the login fails on the value and not on the length.
    token(ssl, QStringLiteral("000000"));
    EXPECT_EQ(failureOf([&] { ssl.CarregarCertificado(); }), kPinErrado);
    // The failed load empties Senha, so a later load has no wrong PIN left to repeat. This matters
    // because a token locks after too many wrong attempts.
    EXPECT_TRUE(ssl.Senha().isEmpty());
    EXPECT_FALSE(ssl.CertificadoLido());
    EXPECT_FALSE(TDFeWinCrypt::ListaPINs().contains(dfetest::TestToken::serial()));
    EXPECT_EQ(pedidos, 0);  // a wrong PIN is not followed by a question
}

// Uses no fixture, since MensagemLogin only maps a code to a text and needs neither token nor
// store.
TEST(WinCryptPin, LoginResultsMapToTheirTexts)
{
    // An empty text means there is nothing to raise. The flag matters only for codes without a
    // text of their own: 0x030 is silent without it and gives "Erro: 00000030" with it, padded to
    // eight hex digits, while 0x0A4 reports the locked PIN either way.
    const struct {
        unsigned long code;
        bool raiseUnknown;
        QString text;
    } cases[] = {
        {0x000, true, QString()},                     // CKR_OK
        {0x100, true, QString()},                     // CKR_USER_ALREADY_LOGGED_IN
        {0x0A0, false, kPinErrado},                   // CKR_PIN_INCORRECT
        {0x0A1, false, kPinErrado},                   // CKR_PIN_INVALID
        {0x0A2, false, kPinErrado},                   // CKR_PIN_LEN_RANGE
        {0x0A4, false, kPinBloqueado},                // CKR_PIN_LOCKED
        {0x0A4, true, kPinBloqueado},
        {0x030, false, QString()},                    // CKR_DEVICE_ERROR, unknown not raised
        {0x030, true, QStringLiteral("Falha ao Definir PIN do Certificado. Erro: 00000030")},
        {0x80000001, true, QStringLiteral("Falha ao Definir PIN do Certificado. Erro: 80000001")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TDFeWinCrypt::MensagemLogin(c.code, c.raiseUnknown), c.text) << std::hex << c.code;
}

TEST_F(WinCryptTest, APinSetOnceServesTwoFacadesAndEitherUnloadClearsIt)
{
    TDFeSSL a, b;
    token(a);
    token(b, QStringLiteral("nao-usado"));  // not tried: the PIN is already set in this process
    a.CarregarCertificado();
    b.CarregarCertificado();
    const QByteArray data("x");
    EXPECT_EQ(b.CalcHash(data, dgstSHA256, outBinary, true).size(), 256);
    // Two facades share one entry, because the PIN is kept per certificate and not per facade.
    EXPECT_EQ(TDFeWinCrypt::ListaPINs().count(dfetest::TestToken::serial()), 1);

    // Unloading through one facade drops the shared PIN, which also takes the key away from the
    // other one that is still loaded.
    a.DescarregarCertificado();
    EXPECT_TRUE(TDFeWinCrypt::ListaPINs().isEmpty());
    // b's key is out of reach now, and reloading b tries its own (wrong) PIN.
    EXPECT_TRUE(failureOf([&] { b.CalcHash(QByteArray("x"), dgstSHA256, outBinary, true); })
                    .startsWith(QStringLiteral("Falha em obter Provedor de Criptografia do Certificado. Erro: ")));
    EXPECT_EQ(failureOf([&] { b.CarregarCertificado(); }), kPinErrado);
}

TEST_F(WinCryptTest, WithoutAStoredPinTheUserIsAskedOnce)
{
    TDFeSSL ssl;
    token(ssl, QString());
    // Declining the question doesn't make loading fail; the missing PIN shows only when the key is
    // needed for signing.
    respostaPedido = std::nullopt;  // the user gives up
    ssl.CarregarCertificado();
    EXPECT_EQ(pedidos, 1);
    EXPECT_TRUE(failureOf([&] { ssl.CalcHash(QByteArray("x"), dgstSHA256, outBinary, true); })
                    .startsWith(QStringLiteral("Falha em obter Provedor de Criptografia")));
    // Unloading makes the next load start afresh and ask again.
    ssl.DescarregarCertificado();

    respostaPedido = dfetest::TestToken::pin();
    ssl.CarregarCertificado();
    // The count went from 1 to 2 with this load alone, so the failed signing in between put no
    // question of its own.
    EXPECT_EQ(pedidos, 2);
    EXPECT_EQ(ssl.CalcHash(QByteArray("x"), dgstSHA256, outBinary, true).size(), 256);
    ssl.DescarregarCertificado();
}

TEST_F(WinCryptTest, LoadingFailuresGiveTheirMessages)
{
    const QString missing = folder.file(QStringLiteral("nao-existe.pfx"));
    // Each row prepares a new facade and names the message its load must give: no source at all,
    // an unknown serial, a missing file, bytes that aren't a PKCS#12, and a valid PKCS#12 with the
    // wrong password.
    const struct {
        std::function<void(TDFeSSL&)> setup;
        QString message;
    } cases[] = {
        {[](TDFeSSL&) {}, QStringLiteral("DadosPFX, ArquivoPFX ou NumeroSerie não especificados !")},
        {[](TDFeSSL& s) { s.SetNumeroSerie(QStringLiteral("DEADBEEF")); },
         QStringLiteral("Certificado \"DEADBEEF\" não encontrado!")},
        {[&](TDFeSSL& s) { s.SetArquivoPFX(missing); }, QStringLiteral("Arquivo: ") + missing + QStringLiteral(" não encontrado")},
        {[](TDFeSSL& s) { s.SetDadosPFX("nao e um pfx"); },
         QStringLiteral("PFXDataToCertContextWinApi: DadosPFX informado não são válidos")},
        {[](TDFeSSL& s) {
             s.SetArquivoPFX(dfetest::pki().file(QStringLiteral("client.p12")));
             s.SetSenha(QStringLiteral("errada"));
         },
         QStringLiteral("PFXDataToCertContextWinApi: Senha informada está errada")},
    };
    for (const auto& c : cases) {
        TDFeSSL ssl;
        ssl.SetSSLCryptLib(cryWinCrypt);
        c.setup(ssl);
        EXPECT_EQ(failureOf([&] { ssl.CarregarCertificado(); }), c.message);
        EXPECT_FALSE(ssl.CertificadoLido());
    }
    TDFeSSL ssl;
    token(ssl);
    // An unsupported digest is refused with its own message, even with a valid serial and PIN in
    // place.
    EXPECT_EQ(failureOf([&] { ssl.CalcHash(QByteArray("x"), dgstRMD160); }),
              QStringLiteral("Digest dgstRMD160 não suportado em TDFeWinCrypt"));
}

TEST_F(WinCryptTest, AFolderCertificateWithItsPkcs12IsAnA1)
{
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(cryWinCrypt);
    ssl.SetNumeroSerie(dfetest::pki().serial(QStringLiteral("client")));
    // For a folder certificate Senha is the password of the PKCS#12 file, not a token PIN.
    ssl.SetSenha(dfetest::pfxPassword());
    ssl.CarregarCertificado();
    EXPECT_EQ(ssl.CertTipo(), tpcA1);
    const QByteArray data("abc");
    EXPECT_TRUE(verifies(ssl.CalcHash(data, dgstSHA256, outBinary, true), data,
                         dfetest::pki().file(QStringLiteral("client.pem"))));
    // The key comes from a file here, so the PKCS#12 can be handed out unchanged, whereas the
    // token certificate throws on the same call.
    EXPECT_EQ(ssl.SSLCryptClass().CertPFXData(), dfetest::pki().bytes(QStringLiteral("client.p12")));
    // No token login took place, so no PIN was recorded.
    EXPECT_TRUE(TDFeWinCrypt::ListaPINs().isEmpty());
}

TEST_F(WinCryptTest, TheStoreListsTokenAndFolderCertificatesWithTheirTypesForBothProviders)
{
    // Both providers read the same store and must list it in the same order, the token certificate
    // before the one from the folder.
    for (TSSLCryptLib lib : {cryWinCrypt, cryCapicom}) {
        TDFeSSL ssl;
        ssl.SetSSLCryptLib(lib);
        ssl.LerCertificadosStore();
        const TListaCertificados& l = ssl.ListaCertificados();
        // Stops the test on a wrong count, since the lines below read entries 0 and 1.
        ASSERT_EQ(l.Count(), 2);
        EXPECT_EQ(l.GetObject(0)->NumeroSerie, dfetest::TestToken::serial());
        EXPECT_EQ(l.GetObject(0)->Tipo, tpcA3);
        EXPECT_EQ(l.GetObject(0)->CNPJ, QStringLiteral("11222333000181"));
        EXPECT_EQ(l.GetObject(1)->NumeroSerie, dfetest::pki().serial(QStringLiteral("client")));
        EXPECT_EQ(l.GetObject(1)->Tipo, tpcA1);
    }
}

TEST_F(WinCryptTest, CapicomLoadsByTokenSerialButNotByPfxBytes)
{
    {
        // Lives in its own block so that its destructor runs before the PIN list is checked.
        TDFeSSL ssl;
        token(ssl, dfetest::TestToken::pin(), cryCapicom);
        ssl.CarregarCertificado();
        EXPECT_EQ(ssl.CertTipo(), tpcA3);
        EXPECT_EQ(ssl.SSLCryptClass().ClassName(), QStringLiteral("TDFeCapicom"));
    }
    EXPECT_TRUE(TDFeWinCrypt::ListaPINs().isEmpty());  // destruction unloads
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(cryCapicom);
    // No serial is set here, so the bytes are the only source and the provider has to refuse them.
    ssl.SetDadosPFX(dfetest::pki().bytes(QStringLiteral("client.p12")));
    ssl.SetSenha(dfetest::pfxPassword());
    EXPECT_EQ(failureOf([&] { ssl.CarregarCertificado(); }),
              QStringLiteral("TDFeCapicom não suporta carga de Certificado por DadosPFX.\r\nUtilize \"NumeroSerie\" ou \"ArquivoPFX\""));
    EXPECT_FALSE(ssl.CertificadoLido());
}

TEST_F(WinCryptTest, TheLibXml2AndMsXmlSignersSignAnS1000WithTheTokenKey)
{
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/evtInfoEmpregador/"
        "v02_04_02\"><evtInfoEmpregador Id=\"ID1112223330000002026121700000000001\"><ideEvento><tpAmb>2</tpAmb>"
        "<procEmi>1</procEmi><verProc>1.0</verProc></ideEvento><ideEmpregador><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc>"
        "</ideEmpregador><infoEmpregador><exclusao><idePeriodo><iniValid>2026-01</iniValid></idePeriodo></exclusao>"
        "</infoEmpregador></evtInfoEmpregador></eSocial>";
    // Pairs each signer with a provider it accepts; xsMsXmlCapicom works only with cryCapicom, as
    // the last test of this group shows.
    const struct {
        TSSLCryptLib crypt;
        TSSLXmlSignLib sign;
    } cases[] = {{cryWinCrypt, xsLibXml2}, {cryWinCrypt, xsMsXml}, {cryCapicom, xsMsXmlCapicom}};
    for (const auto& c : cases) {
        TDFeSSL ssl;
        token(ssl, dfetest::TestToken::pin(), c.crypt);
        ssl.SetSSLXmlSignLib(c.sign);
        ssl.SSLDgst = dgstSHA256;
        // Nothing was loaded beforehand, so Assinar has to load the certificate itself. The last
        // argument names the attribute that identifies the signed element, here the Id of
        // evtInfoEmpregador.
        const QByteArray signedXml = ssl.Assinar(xml, QStringLiteral("eSocial"), QStringLiteral("evtInfoEmpregador"),
                                                 QString(), QString(), QString(), QStringLiteral("Id"));
        QString msg;
        // The schema check covers the form and place of the signature, and xmlsec1 below verifies
        // its cryptography apart from the signers under test. Either one alone could pass on a bad
        // document.
        EXPECT_TRUE(ssl.Validar(signedXml,
                                testsupport::officialSchemasFolder() + QStringLiteral("/evtInfoEmpregador-v02_04_02.xsd"), msg))
            << msg.toStdString();
        const auto v = dfetest::verifyWithXmlSec1(signedXml, QStringLiteral("Id"));
        EXPECT_TRUE(v.ok) << NomeDe(c.sign).toStdString() << v.output.toStdString();
        EXPECT_TRUE(signedXml.contains(ssl.DadosCertificado().DERBase64.toLatin1()));  // the token certificate
    }
}

// The xmlsec signer holds its key in memory: with a token's key it refuses
// before signing, naming the certificate and the signers that can.
TEST_F(WinCryptTest, TheXmlSecSignerRefusesATokenKeyBeforeSigning)
{
    TDFeSSL ssl;
    token(ssl, dfetest::TestToken::pin(), cryWinCrypt);
    ssl.SetSSLXmlSignLib(xsXmlSec);
    ssl.SSLDgst = dgstSHA256;
    EXPECT_EQ(failureOf([&] {
                  ssl.Assinar("<eSocial><evt Id=\"ID1\"/></eSocial>", QStringLiteral("eSocial"), QStringLiteral("evt"));
              }),
              QStringLiteral("O assinador xmlsec não assina com a chave de um token (certificado A3 de número de série "
                             "%1): escolha o assinador libxml2 ou MSXML na configuração.")
                  .arg(ssl.NumeroSerie()));
}

TEST_F(WinCryptTest, TheMsXmlCapicomSignerNeedsTheCapicomProvider)
{
    TDFeSSL ssl;
    token(ssl);
    // The helper's default provider is cryWinCrypt, which doesn't match this signer. The PIN and
    // serial are valid, so the failure comes from the combination alone.
    ssl.SetSSLXmlSignLib(xsMsXmlCapicom);
    EXPECT_EQ(failureOf([&] { ssl.Assinar("<a/>", QStringLiteral("a"), QStringLiteral("a")); }),
              QStringLiteral("Erro de configuração. SSLCryptClass não é TDFeCapicom"));
}

}  // namespace

namespace {

TEST_F(WinCryptTest, HttpsPresentsTheTokenCertificateAsClientCertificate)
{
    // The client has to know the test CA before the request is sent, or it would reject the
    // server's certificate.
    plat::http::setConfiguredCaFile(dfetest::pki().file(QStringLiteral("ca.pem")));
    dfetest::TestServer::Options o;
    // One scripted answer for the one request expected below.
    o.script = dfetest::scriptOf({dfetest::answer(200, QStringLiteral("<resposta>ok</resposta>"))});
    dfetest::TestServer server(o);
    TDFeSSL ssl;
    token(ssl);
    ssl.SetSSLHttpLib(httpIndy);  // the transport that takes the certificate context
    ssl.TimeOut = 5000;
    // Sending loads the token certificate on demand, and the TLS handshake then has the token sign
    // to prove possession of the key.
    EXPECT_EQ(ssl.Enviar("<env/>", server.url(), QStringLiteral("urn:acao")), QByteArray("<resposta>ok</resposta>"));
    const auto requests = server.requests();
    // Guards the call of first() below, and shows that the message was sent once, without a
    // repeat.
    ASSERT_EQ(requests.size(), 1);
    // Brings the serial seen by the server to the canonical form that TestToken::serial() uses, so
    // that the two can be compared as text.
    EXPECT_EQ(plat::canonicalSerial(requests.first().clientSerial), dfetest::TestToken::serial());
    // The PIN serves only the local login and must not turn up in anything the server recorded.
    EXPECT_FALSE(server.recordText().contains(dfetest::TestToken::pin().toUtf8()));
}

}  // namespace
