// Certificate files read by TDFeOpenSSL: data of the certificate, the legacy
// PKCS#12 encryption, the failure messages and digests and signatures.
#include "dfe/TestKit.h"
#include "dfe/openssl/CertificateInfo.h"
#include "dfe/openssl/Credential.h"
#include "dfe/providers/DFeOpenSSL.h"
#include "dfe/providers/RegistroProvedores.h"
#include "dfe/ssl/DFeException.h"
#include "dfe/ssl/DFeSSL.h"
#include "support/QtPrint.h"

#include <QBuffer>
#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace dfe;

namespace {

// End of validity as the openssl command prints it, in universal time.
QDateTime notAfterByOpenSsl(const QString& pem)
{
    QProcess p;
    p.start(QStringLiteral("openssl"), {QStringLiteral("x509"), QStringLiteral("-in"), pem, QStringLiteral("-noout"),
                                        QStringLiteral("-enddate"), QStringLiteral("-dateopt"), QStringLiteral("iso_8601")});
    p.waitForFinished();
    // notAfter=2036-12-14 00:53:54Z
    const QString text = QString::fromLatin1(p.readAllStandardOutput()).trimmed().section(QLatin1Char('='), 1);
    QDateTime dt = QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    dt.setTimeZone(QTimeZone::utc());
    return dt;
}

class OpenSSLProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegistrarProvedoresOpenSSL();
        ssl.SetSSLCryptLib(cryOpenSSL);
    }
    void load(const QString& pfx, const QString& senha = dfetest::pfxPassword()) {
        ssl.SetArquivoPFX(dfetest::pki().file(pfx));
        ssl.SetSenha(senha);
        ssl.CarregarCertificado();
    }
    QString failureOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const EQzDFeException& e) {
            return e.Message();
        }
        return QStringLiteral("<no failure>");
    }
    TDFeSSL ssl;
};

TEST_F(OpenSSLProviderTest, ReadsTheDataOfAnIcpBrasilCertificate)
{
    load(QStringLiteral("client.p12"));
    ASSERT_TRUE(ssl.CertificadoLido());
    EXPECT_EQ(ssl.SSLCryptClass().ClassName(), QStringLiteral("TDFeOpenSSL"));
    EXPECT_EQ(ssl.CertNumeroSerie(), dfetest::pki().serial(QStringLiteral("client")));
    EXPECT_EQ(ssl.CertCNPJ(), QStringLiteral("11222333000181"));
    EXPECT_EQ(ssl.CertRazaoSocial(), QStringLiteral("EMPRESA TESTE LTDA"));
    EXPECT_TRUE(ssl.CertSubjectName().startsWith(QStringLiteral("C=BR, O=ICP-Brasil, ")));
    EXPECT_TRUE(ssl.CertSubjectName().endsWith(QStringLiteral(", CN=EMPRESA TESTE LTDA:11222333000181")));
    EXPECT_EQ(ssl.CertCertificadora(), QStringLiteral("AC TESTE QZ"));
    EXPECT_EQ(ssl.CertTipo(), tpcDesconhecido);
    const QDateTime expected = notAfterByOpenSsl(dfetest::pki().file(QStringLiteral("client.pem")));
    const QDateTime got = ssl.CertDataVenc().toDateTime();
    EXPECT_EQ(got.date(), expected.date());
    EXPECT_EQ(got.time().toString(QStringLiteral("HH:mm:ss")), expected.time().toString(QStringLiteral("HH:mm:ss")));
    // The DER in Base64 is the certificate of the PEM file.
    const QByteArray pem = dfetest::pki().bytes(QStringLiteral("client.pem"));
    EXPECT_TRUE(QString::fromLatin1(pem).remove(QLatin1Char('\n')).contains(ssl.DadosCertificado().DERBase64.left(60)));
}

TEST_F(OpenSSLProviderTest, AnExpiredCertificateLoadsWithItsEndOfValidity)
{
    load(QStringLiteral("expired.p12"));
    EXPECT_EQ(ssl.CertDataVenc().toDateTime().date(), QDate(2021, 1, 1));
    EXPECT_EQ(ssl.CertDataVenc().toDateTime().time(), QTime(0, 0, 0));
    EXPECT_EQ(ssl.CertNumeroSerie(), QStringLiteral("0E0E0E01"));
}

TEST_F(OpenSSLProviderTest, LegacyEncryptedPkcs12Loads)
{
    load(QStringLiteral("client-legacy.p12"));
    EXPECT_EQ(ssl.CertNumeroSerie(), dfetest::pki().serial(QStringLiteral("client")));
    EXPECT_EQ(ssl.CertCNPJ(), QStringLiteral("11222333000181"));
}

TEST_F(OpenSSLProviderTest, TheNumberComesFromTheOtherNameWhenTheNameHasNone)
{
    // The common name carries no number; the otherName values are UTF8String.
    load(QStringLiteral("utf8.p12"));
    EXPECT_EQ(ssl.CertCNPJ(), QStringLiteral("11222333000181"));
    EXPECT_TRUE(ssl.CertSubjectName().endsWith(QStringLiteral("CN=AÇÚCAR UTF8 LTDA")));
}

TEST(CertificateInfoTest, DecodesTheIcpBrasilOtherNames)
{
    struct Case {
        const char* file;
        const char* cnpj;
        const char* cpf;
    } cases[] = {
        {"client.pem", "11222333000181", ""},  // OCTET STRING, after the responsible person's 2.16.76.1.3.4
        {"utf8.pem", "11222333000181", ""},    // UTF8String
        {"cpf.pem", "", "12345678909"},        // e-CPF: characters 9 to 19 of 2.16.76.1.3.1
        {"server.pem", "", ""},                // no otherName at all
    };
    for (const Case& c : cases) {
        const QByteArray pem = dfetest::pki().bytes(QString::fromLatin1(c.file));
        const QByteArray der = QByteArray::fromBase64(
            pem.mid(pem.indexOf('\n') + 1, pem.indexOf("-----END") - pem.indexOf('\n') - 1));
        const openssl::Credential cred = openssl::Credential::fromCertificateDer(der);
        ASSERT_FALSE(cred.isNull()) << c.file;
        const openssl::CertificateInfo info = openssl::CertificateInfo::read(cred.certificate());
        EXPECT_EQ(info.cnpj, QString::fromLatin1(c.cnpj)) << c.file;
        EXPECT_EQ(info.cpf, QString::fromLatin1(c.cpf)) << c.file;
    }
}

TEST_F(OpenSSLProviderTest, LoadingFailuresGiveTheirMessages)
{
    const QByteArray client = dfetest::pki().bytes(QStringLiteral("client.p12"));
    QByteArray damaged = client;
    damaged.truncate(client.size() / 2);
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("nao-existe.pfx"));
    struct Case {
        const char* name;
        QString arquivo;
        QByteArray dados;
        QString numeroSerie;
        QString senha;
        QString message;
    } cases[] = {
        {"nothing", {}, {}, {}, {}, QStringLiteral("Certificado não informado.\r\nUtilize \"ArquivoPFX\" ou \"DadosPFX\"")},
        {"serial only", {}, {}, QStringLiteral("0A1B"), {},
         QStringLiteral("TDFeOpenSSL não suporta carga de Certificado pelo número de série.\r\nUtilize \"ArquivoPFX\" ou \"DadosPFX\"")},
        {"missing file", missing, {}, {}, dfetest::pfxPassword(),
         QStringLiteral("Arquivo: ") + missing + QStringLiteral(" não encontrado, e DadosPFX não informado")},
        {"wrong password", dfetest::pki().file(QStringLiteral("client.p12")), {}, {}, QStringLiteral("errada"),
         QStringLiteral("Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada")},
        {"empty password", dfetest::pki().file(QStringLiteral("client.p12")), {}, {}, {},
         QStringLiteral("Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada")},
        {"damaged bytes", {}, damaged, {}, dfetest::pfxPassword(),
         QStringLiteral("Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada")},
        {"not a certificate", {}, QByteArray("<xml/>"), {}, dfetest::pfxPassword(),
         QStringLiteral("Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada")},
    };
    for (const Case& c : cases) {
        TDFeSSL s;
        s.SetSSLCryptLib(cryOpenSSL);
        if (!c.numeroSerie.isEmpty()) s.SetNumeroSerie(c.numeroSerie);
        if (!c.arquivo.isEmpty()) s.SetArquivoPFX(c.arquivo);
        if (!c.dados.isEmpty()) s.SetDadosPFX(c.dados);
        s.SetSenha(c.senha);
        EXPECT_EQ(failureOf([&] { s.CarregarCertificado(); }), c.message) << c.name;
        EXPECT_FALSE(s.CertificadoLido()) << c.name;
    }
}

TEST_F(OpenSSLProviderTest, AMissingFileFallsBackToTheBytesGiven)
{
    QTemporaryDir dir;
    ssl.SetArquivoPFX(dir.filePath(QStringLiteral("nao-existe.pfx")));
    ssl.SetDadosPFX(dfetest::pki().bytes(QStringLiteral("client.p12")));
    ssl.SetSenha(dfetest::pfxPassword());
    ssl.CarregarCertificado();
    EXPECT_EQ(ssl.CertNumeroSerie(), dfetest::pki().serial(QStringLiteral("client")));
}

TEST_F(OpenSSLProviderTest, AFileWinsOverBytesAlreadyGiven)
{
    ssl.SetDadosPFX(dfetest::pki().bytes(QStringLiteral("expired.p12")));
    ssl.SetArquivoPFX(dfetest::pki().file(QStringLiteral("client.p12")));
    ssl.SetDadosPFX(dfetest::pki().bytes(QStringLiteral("expired.p12")));
    ssl.SetSenha(dfetest::pfxPassword());
    ssl.CarregarCertificado();
    EXPECT_EQ(ssl.CertNumeroSerie(), dfetest::pki().serial(QStringLiteral("client")));
    EXPECT_EQ(ssl.DadosPFX(), dfetest::pki().bytes(QStringLiteral("client.p12")));
}

TEST_F(OpenSSLProviderTest, FailureTextsNeverCarryThePassword)
{
    const QString senha = QStringLiteral("SenhaSecreta#987");
    ssl.SetArquivoPFX(dfetest::pki().file(QStringLiteral("client.p12")));
    ssl.SetSenha(senha);
    try {
        ssl.CarregarCertificado();
        FAIL() << "loaded with a wrong password";
    } catch (const std::exception& e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(senha));
    }
}

// Runs the openssl command on files and answers its standard output.
QByteArray openssl(const QStringList& args, const QByteArray& input = QByteArray())
{
    QProcess p;
    p.start(QStringLiteral("openssl"), args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished();
    return p.readAllStandardOutput() + p.readAllStandardError();
}

TEST_F(OpenSSLProviderTest, ASha256SignatureVerifiesWithThePublicKey)
{
    load(QStringLiteral("client.p12"));
    QByteArray data;
    for (int i = 0; i < 5000; ++i) data += "linha " + QByteArray::number(i) + "\n";  // more than one 32 KiB block
    QBuffer stream(&data);
    stream.open(QIODevice::ReadOnly);
    stream.seek(100);  // the digest starts at the stream's beginning whatever its position
    const QByteArray signature = ssl.CalcHash(&stream, dgstSHA256, outBinary, true);
    ASSERT_EQ(signature.size(), 256);

    QTemporaryDir dir;
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    };
    const QString dataFile = write(QStringLiteral("data"), data);
    const QString sigFile = write(QStringLiteral("sig"), signature);
    const QString pub = write(QStringLiteral("pub.pem"),
                              openssl({QStringLiteral("x509"), QStringLiteral("-in"),
                                       dfetest::pki().file(QStringLiteral("client.pem")), QStringLiteral("-noout"),
                                       QStringLiteral("-pubkey")}));
    EXPECT_TRUE(openssl({QStringLiteral("dgst"), QStringLiteral("-sha256"), QStringLiteral("-verify"), pub,
                         QStringLiteral("-signature"), sigFile, dataFile})
                    .contains("Verified OK"));
}

TEST_F(OpenSSLProviderTest, DigestsByName)
{
    load(QStringLiteral("client.p12"));
    EXPECT_EQ(ssl.CalcHash(QByteArray("abc"), dgstSHA1, outHexa), QByteArray("A9993E364706816ABA3E25717850C26C9CD0D89D"));
    EXPECT_EQ(ssl.CalcHash(QByteArray("abc"), dgstSHA256, outBase64),
              QByteArray("ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0="));
    EXPECT_EQ(ssl.CalcHash(QByteArray("abc"), dgstMD5, outHexa), QByteArray("900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_EQ(failureOf([&] { ssl.CalcHash(QByteArray("abc"), dgstSHA, outHexa); }),
              QStringLiteral("Erro ao carregar Digest: sha"));
}

TEST_F(OpenSSLProviderTest, SigningLoadsTheCertificateWhenNeeded)
{
    ssl.SetArquivoPFX(dfetest::pki().file(QStringLiteral("client-legacy.p12")));
    ssl.SetSenha(dfetest::pfxPassword());
    EXPECT_FALSE(ssl.CertificadoLido());
    EXPECT_EQ(ssl.CalcHash(QByteArray("abc"), dgstSHA256, outBinary, true).size(), 256);
    EXPECT_TRUE(ssl.CertificadoLido());
}

TEST_F(OpenSSLProviderTest, TheCertificateContextCarriesCertificateAndKey)
{
    load(QStringLiteral("client.p12"));
    auto* context = dynamic_cast<TDFeOpenSSLCertContext*>(ssl.CertContextWinApi());
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(context->Credencial()->hasPrivateKey());
    ssl.DescarregarCertificado();
    EXPECT_FALSE(ssl.CertificadoLido());
    EXPECT_TRUE(ssl.DadosCertificado().NumeroSerie.isEmpty());
}

}  // namespace
