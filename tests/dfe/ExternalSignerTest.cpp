// The external signer: the facade's "no XML library" choice hands the document to the signing
// library, which signs it in place with the token key; the library's failures and a document
// that comes back unsigned end with their messages, and the temporary file never stays.
#include "dfe/TestKit.h"
#include "dfe/TestToken.h"
#include "dfe/providers/DFeWinCrypt.h"
#include "dfe/providers/RegistroProvedores.h"
#include "dfe/providers/Sha256Sign.h"
#include "dfe/ssl/DFeException.h"
#include "dfe/ssl/DFeSSL.h"
#include "platform/CertStore.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace dfe;

namespace {

const QByteArray kS1000 =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/evtInfoEmpregador/"
    "v02_04_02\"><evtInfoEmpregador Id=\"ID1112223330000002026121700000000001\"><ideEvento><tpAmb>2</tpAmb>"
    "<procEmi>1</procEmi><verProc>1.0</verProc></ideEvento><ideEmpregador><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc>"
    "</ideEmpregador><infoEmpregador><exclusao><idePeriodo><iniValid>2026-01</iniValid></idePeriodo></exclusao>"
    "</infoEmpregador></evtInfoEmpregador></eSocial>";

class ExternalSignerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegistrarProvedoresOpenSSL();
        baseAnterior = plat::Paths::baseFolder();
        plat::Paths::setBaseFolder(base.path());
        TDFeWinCrypt::SetModuloPKCS11(dfetest::token().module());
        TDFeWinCrypt::SetPastaCertificados(base.file(QStringLiteral("Certificados")));
        qputenv("ESOCIAL_PKCS11_MODULE", QFile::encodeName(dfetest::token().module()));
        TSha256Sign::SetBiblioteca(QStringLiteral(ESOCIAL_SHA256SIGN_LIB));
        ssl.SetSSLCryptLib(cryWinCrypt);
        ssl.SetSSLXmlSignLib(xsNone);
        ssl.SetNumeroSerie(dfetest::TestToken::serial());
        ssl.SetSenha(dfetest::TestToken::pin());
    }
    void TearDown() override {
        ssl.DescarregarCertificado();
        TSha256Sign::SetBiblioteca(QString());
        TDFeWinCrypt::SetModuloPKCS11(QString());
        TDFeWinCrypt::SetPastaCertificados(QString());
        // The base folder the test program set, not the program's own folder,
        // which a later test that empties its base folder would remove.
        plat::Paths::setBaseFolder(baseAnterior);
    }
    QByteArray sign() {
        return ssl.Assinar(kS1000, QStringLiteral("eSocial"), QStringLiteral("evtInfoEmpregador"));
    }
    QStringList documentos() const {
        return QDir(base.file(QStringLiteral("docs"))).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }
    QString log() const {
        QFile f(base.file(QStringLiteral("Log_Interno/Log_Exportacao.Txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The providers are registered before the facade is made (it takes its signer at birth).
    struct Registro {
        Registro() { RegistrarProvedoresOpenSSL(); }
    } registro;
    testsupport::TempFolder base;
    QString baseAnterior;
    TDFeSSL ssl;
};

TEST_F(ExternalSignerTest, TheLibrarySignsAnS1000WithTheTokenKey)
{
    const QByteArray signedXml = sign();
    QString msg;
    EXPECT_TRUE(ssl.Validar(signedXml, testsupport::officialSchemasFolder() + QStringLiteral("/evtInfoEmpregador-v02_04_02.xsd"),
                            msg))
        << msg.toStdString();
    const auto v = dfetest::verifyWithXmlSec1(signedXml, QStringLiteral("Id"));
    EXPECT_TRUE(v.ok) << v.output.toStdString() << signedXml.toStdString();
    EXPECT_TRUE(signedXml.contains(ssl.DadosCertificado().DERBase64.toLatin1()));
    EXPECT_TRUE(documentos().isEmpty());
    const QString l = log();
    for (const char* line : {"[TDFeSSLXmlSignClass.Assinar] - Salvou o xml temporário", "[TSha256Sign.Sign] - DLL Encontrada!",
                             "[TSha256Sign.Sign] - Método da DLL encontrado, assinando...",
                             "[TDFeSSLXmlSignClass.Assinar] - Passou pela a DLL externa",
                             "[TDFeSSLXmlSignClass.Assinar] - Deletou o xml temporário"})
        EXPECT_TRUE(l.contains(QString::fromUtf8(line))) << line;
    EXPECT_TRUE(l.contains(dfetest::TestToken::serial()));
    EXPECT_FALSE(l.contains(dfetest::TestToken::pin()));
}

TEST_F(ExternalSignerTest, LibraryFailuresEndWithTheirMessagesAndLeaveNoFile)
{
    const struct {
        QString library;
        QString serial;
        QString start;
    } cases[] = {
        {base.file(QStringLiteral("nao-existe.so")), dfetest::TestToken::serial(),
         QStringLiteral("Não foi possível encontrar a DLL sha256sign.dll.\r")},
        {QStringLiteral("libz.so.1"), dfetest::TestToken::serial(),
         QStringLiteral("Não foi possível encontrar o método SignFileWithSHA256Ansi na DLL.\rVerifique se o build da dll "
                        "foi feito com a opção \"Platform Target\" como \"x86\".")},
        {QStringLiteral(ESOCIAL_SHA256SIGN_NULO), dfetest::TestToken::serial(),
         QStringLiteral("O documento voltou da biblioteca de assinatura sem assinatura")},
    };
    for (const auto& c : cases) {
        TSha256Sign::SetBiblioteca(c.library);
        QString message = QStringLiteral("<no failure>");
        try {
            sign();
        } catch (const std::exception& e) {
            message = QString::fromUtf8(e.what());
        }
        EXPECT_TRUE(message.startsWith(c.start)) << message.toStdString();
        EXPECT_TRUE(documentos().isEmpty()) << c.library.toStdString();
    }
    EXPECT_TRUE(log().contains(QStringLiteral("[TSha256Sign.Sign] - Erro geral ao tentar executar a sha256sign.dll")));
    EXPECT_FALSE(log().contains(dfetest::TestToken::pin()));
}

// A login belongs to the whole process. When the program has logged the token in
// (its client certificate signs with the same login), the library signs under that
// login and leaves it standing: the program's key still signs afterwards. When the
// program has not, the library's own login ends with the call.
TEST_F(ExternalSignerTest, TheLibraryLeavesTheTokenLoginAsItFoundIt)
{
    const auto loggedIn = [] {
        const auto key = plat::TokenKey::abrir(dfetest::token().module(), dfetest::TestToken::serial());
        return key && key->loggedIn();
    };
    for (const bool programLoggedIn : {true, false}) {
        SCOPED_TRACE(programLoggedIn ? "the program logged in first" : "the program had not logged in");
        ssl.DescarregarCertificado();
        ASSERT_FALSE(loggedIn());
        if (programLoggedIn) ssl.CarregarCertificado();
        ASSERT_EQ(loggedIn(), programLoggedIn);

        const QByteArray signedXml = sign();
        EXPECT_TRUE(dfetest::verifyWithXmlSec1(signedXml, QStringLiteral("Id")).ok);
        EXPECT_EQ(loggedIn(), programLoggedIn);
        if (programLoggedIn) {
            QString failure;
            QByteArray signature;
            try {
                signature = ssl.CalcHash(QByteArray("depois da biblioteca"), dgstSHA256, outBinary, true);
            } catch (const EQzDFeException& e) {
                failure = e.Message();
            }
            EXPECT_EQ(signature.size(), 256) << failure.toStdString();
        }
    }
}

TEST_F(ExternalSignerTest, AWrongPinOrUnknownSerialLeavesTheDocumentUnsigned)
{
    // The library's return code says it failed (2: no token with that serial, 3: the login was refused).
    const struct {
        QString serial;
        QString pin;
        int code;
    } cases[] = {{QStringLiteral("DEADBEEF"), dfetest::TestToken::pin(), 2},
                 {dfetest::TestToken::serial(), QStringLiteral("000000"), 3}};
    for (const auto& c : cases) {
        TDFeSSL other;
        other.SetSSLXmlSignLib(xsNone);
        other.SetNumeroSerie(c.serial);
        other.SetSenha(c.pin);
        QString message;
        try {
            other.Assinar(kS1000, QStringLiteral("eSocial"), QStringLiteral("evtInfoEmpregador"));
        } catch (const EQzDFeException& e) {
            message = e.Message();
        }
        EXPECT_TRUE(message.startsWith(QStringLiteral("A biblioteca de assinatura \"%1\" não assinou o documento "
                                                      "(código de retorno %2, certificado %3).")
                                           .arg(TSha256Sign::Biblioteca())
                                           .arg(c.code)
                                           .arg(c.serial)))
            << message.toStdString();
    }
    EXPECT_TRUE(documentos().isEmpty());
}

}  // namespace
