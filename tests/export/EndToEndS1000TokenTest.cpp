// The export with a certificate on a token (A3): the demo employer's S-1000
// signed with the key inside the test token, through the external signing
// library (as the export signs) and through the libxml2 signer (the token
// settings' own signer), valid and verifying, sent over HTTPS whose client
// certificate is the token's and received by the fake eSocial services; then
// every way the token road can fail, each ending with its message, nothing
// sent, the row left to send again and the PIN nowhere.
#include "MotorTeste.h"
#include "dfe/TestToken.h"
#include "dfe/providers/DFeWinCrypt.h"
#include "esocial/service/QzeSocial.h"
#include "esocial/service/ws/WebServiceseSocial.h"
#include "export/builders/ConstrutorEvento.h"
#include "export/engine/BaseExportacaoController.h"
#include "export/pending/AddDadosGrupos.h"
#include "platform/CertStore.h"
#include "platform/Settings.h"

#include <QDirIterator>
#include <QRegularExpression>

using namespace exporttest;
using servicetest::FakeeSocial;

namespace {

const QString kProtocolo = QStringLiteral("1.2.201811.0000000000000000017");

rDadosSoap envio(const TArrExportacao& linhas)
{
    rDadosSoap d;
    d.aExportacao = linhas;
    return d;
}

// Company 1 signs with the test token's certificate, its PIN stored as the
// certificate password; the installation settings name the token's module,
// an empty certificate folder and the external signing library. The module
// is one that passes every call to SoftHSM but answers the login with the
// code a test sets, so that a blocked PIN can be shown.
class TokenA3 {
public:
    explicit TokenA3(MotorDb& base) : FBase(base)
    {
        const dfetest::TestToken& token = dfetest::token();
        qputenv("ESOCIAL_TESTE_PKCS11_REAL", QFile::encodeName(token.module()));
        qunsetenv("ESOCIAL_TESTE_PKCS11_LOGIN");
        instalar(plat::installation::ModuloPKCS11, modulo());
        instalar(plat::installation::PastaCertificados, FPasta.file(QStringLiteral("Certificados")));
        instalar(plat::installation::BibliotecaAssinatura, QStringLiteral(ESOCIAL_SHA256SIGN_LIB));
        definir(dfetest::TestToken::serial(), dfetest::TestToken::pin());
    }
    ~TokenA3()
    {
        qunsetenv("ESOCIAL_TESTE_PKCS11_LOGIN");
        for (const char* chave : {plat::installation::ModuloPKCS11, plat::installation::PastaCertificados,
                                  plat::installation::BibliotecaAssinatura})
            plat::Settings::removeSystem(QString::fromLatin1(chave));
    }

    static QString modulo()
    {
#ifdef ESOCIAL_PKCS11_LOGIN_FALHO
        return QStringLiteral(ESOCIAL_PKCS11_LOGIN_FALHO);
#else
        return dfetest::token().module();
#endif
    }
    static void instalar(const char* chave, const QString& valor)
    {
        plat::Settings::writeSystem(QString::fromLatin1(chave), valor);
    }
    // The company's A3 serial number and password (the PIN), stored protected.
    void definir(const QString& serie, const QString& senha)
    {
        FBase.exec(QStringLiteral("Update TabGrEmp2 Set MODCT_EMP2 = 2, PFXCT_EMP2 = '', CERTI_EMP2 = '%1', "
                                  "PASCT_EMP2 = '%2' Where Codig_Emp2 = 1")
                       .arg(serie, plat::SecretBox::protect(senha)));
    }

private:
    MotorDb& FBase;
    testsupport::TempFolder FPasta;
};

// Every file under the base folder (the schema link not followed) and every
// message: where a PIN must never be.
QByteArray tudoQueFicou(MotorDb& base)
{
    QByteArray tudo = base.rastros();
    QDirIterator it(plat::Paths::baseFolder(), QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            tudo += f.readAll();
    }
    return tudo;
}

// The token certificate as the signature carries it.
QByteArray certificadoDoTokenBase64()
{
    QByteArray pem = dfetest::pki().bytes(QStringLiteral("token.pem"));
    const qsizetype inicio = pem.indexOf("-----BEGIN CERTIFICATE-----");
    const qsizetype fim = pem.indexOf("-----END CERTIFICATE-----");
    if (inicio < 0 || fim < 0)
        return {};
    pem = pem.mid(inicio + 27, fim - inicio - 27);
    return QByteArray::fromBase64(pem.replace('\n', "").replace('\r', "")).toBase64();
}

// Each event of a lot as sent: valid against its official schema, verified
// by xmlsec1 and signed with the token's certificate. Returns the events.
QList<QByteArray> conferirEventos(const QByteArray& lote)
{
    QList<QByteArray> eventos;
    const QRegularExpression evento(QStringLiteral("<evento Id=\"[^\"]+\">(.*?)</evento>"),
                                    QRegularExpression::DotMatchesEverythingOption);
    auto it = evento.globalMatch(QString::fromUtf8(lote));
    while (it.hasNext())
        eventos.append(it.next().captured(1).trimmed().toUtf8());
    for (const QByteArray& documento : eventos) {
        QString msg;
        dfe::TDFeSSL ssl;
        EXPECT_TRUE(ssl.Validar(documento,
                                testsupport::officialSchemasFolder() + QStringLiteral("/evtInfoEmpregador-v02_04_02.xsd"), msg))
            << msg.toStdString();
        const dfetest::Verification v = dfetest::verifyWithXmlSec1(documento, QStringLiteral("Id"));
        EXPECT_TRUE(v.ok) << v.output.toStdString();
        const QRegularExpression certificado(QStringLiteral("<X509Certificate>([^<]+)</X509Certificate>"));
        EXPECT_EQ(certificado.match(QString::fromUtf8(documento)).captured(1).remove(QRegularExpression(QStringLiteral("\\s")))
                      .toLatin1(),
                  certificadoDoTokenBase64());
    }
    return eventos;
}

}  // namespace

// With the A3 settings at their defaults: the probe finds the token, the
// external library signs, WinHTTP sends with the token's certificate, the
// receipt is stored, the consult (over WinHTTP with the token too) finishes
// the row. The PIN is in no file, log or message. The library signs while the
// program's own login (made for the client certificate) stands, and leaves it
// standing for the send. The consult is not handed the stored password, so
// the program asks for the PIN there, once.
TEST(EndToEndS1000Token, TheDemoEmployerSignedOnTheTokenIsSentAndFinishes)
{
    MotorDb base;
    TokenA3 token(base);
    TAddDadosExportacaoTabIniciaisDAO(1).pS1000();
    const TArrExportacao linhas = base.linhasParaEnviar(1000);
    ASSERT_EQ(linhas.size(), 1);

    FakeeSocial fake(servicetest::roteiro(
        QJsonArray{respostaCrua(kEnvio, reciboLote(kProtocolo, QStringLiteral("2018-11-20T09:31:02.123-03:00")))}));
    TBaseExportacaoController motor;
    ASSERT_TRUE(motor.fExportarDados(1000, envio(linhas))) << base.mensagens().texts().join(u'\n').toStdString();
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();

    const QList<QJsonObject> pedidos = fake.pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(FakeeSocial::lista(pedidos[0], "checks"), QStringList()) << pedidos[0].value("body").toString().toStdString();
    EXPECT_EQ(plat::canonicalSerial(pedidos[0].value("clientSerial").toString()), dfetest::TestToken::serial());
    const QList<QByteArray> eventos = conferirEventos(loteDoPedido(pedidos[0]));
    ASSERT_EQ(eventos.size(), 1);
    EXPECT_TRUE(eventos[0].contains("<nmRazao>METALURGICA HORIZONTE LTDA</nmRazao>"));

    // Signed by the external library, which the installation setting named.
    const QString log = QString::fromUtf8(tudoQueFicou(base));
    EXPECT_TRUE(log.contains(QStringLiteral("[TSha256Sign.Sign] - DLL Encontrada!")));
    EXPECT_TRUE(log.contains(QStringLiteral("[TDFeSSLXmlSignClass.Assinar] - Passou pela a DLL externa")));

    EstadoLinha e = base.estado(1000);
    EXPECT_EQ(e.fluxo, "1");
    EXPECT_EQ(e.statu, "3");
    EXPECT_EQ(e.proto, kProtocolo);

    // ---- the consult finishes the row ----
    const QString id = e.event;
    const QString resultado = resultadoLote(
        kProtocolo, QStringLiteral("2018-11-20T09:31:02.123-03:00"), 201,
        {{id, QStringLiteral("2018-11-20T09:35:00"), 201, QStringLiteral("2018-11-20T09:40:10.5-03:00"),
          QStringLiteral("1.2.0000000000000000042")}});
    FakeeSocial fakeConsulta(servicetest::roteiro(QJsonArray{respostaCrua(kConsulta, resultado)}));
    int pedidosPIN = 0;
    struct PedidoPIN {
        dfe::TDFeWinCrypt::TPedirPIN antigo;
        ~PedidoPIN() { dfe::TDFeWinCrypt::SetPedirPIN(antigo); }
    } pedido{dfe::TDFeWinCrypt::SetPedirPIN([&](const QString&) {
        ++pedidosPIN;
        return std::optional<QString>(dfetest::TestToken::pin());
    })};
    ASSERT_TRUE(motor.fConsultarDados(1000, consultaDosProtocolos({kProtocolo}))) << base.mensagens().texts().join(u'\n').toStdString();
    EXPECT_EQ(pedidosPIN, 1) << "the PIN is asked once for the consult";
    const QList<QJsonObject> consultas = fakeConsulta.pedidos();
    ASSERT_EQ(consultas.size(), 1);
    EXPECT_EQ(FakeeSocial::lista(consultas[0], "checks"), QStringList());
    EXPECT_EQ(plat::canonicalSerial(consultas[0].value("clientSerial").toString()), dfetest::TestToken::serial());
    e = base.estado(1000);
    EXPECT_EQ(e.fluxo, "2");
    EXPECT_EQ(e.statu, "4");
    EXPECT_EQ(e.recib, "1.2.0000000000000000042");

    EXPECT_FALSE(tudoQueFicou(base).contains(dfetest::TestToken::pin().toUtf8()));
    EXPECT_TRUE(dfe::TDFeWinCrypt::ListaPINs().isEmpty()) << "every component logged out when it was freed";
}

// The token settings' XML signer (libxml2 by default) signs the same event
// with the key on the token, through the engine's own set-up of an A3 company.
TEST(EndToEndS1000Token, TheLibXml2SignerOfTheTokenSettingsSignsOnTheToken)
{
    MotorDb base;
    TokenA3 token(base);
    TAddDadosExportacaoTabIniciaisDAO(1).pS1000();
    const TArrExportacao linhas = base.linhasParaEnviar(1000);
    ASSERT_EQ(linhas.size(), 1);
    FakeeSocial fake(servicetest::roteiro(
        QJsonArray{respostaCrua(kEnvio, reciboLote(kProtocolo, QStringLiteral("2018-11-20T09:31:02.123-03:00")))}));

    TBaseExportacaoController motor;
    {
        esocial::TQzeSocial componente;
        std::unique_ptr<TConstrutorEvento> construtor = TRegistroConstrutores::Criar(1000);
        ASSERT_TRUE(construtor);
        ASSERT_TRUE(construtor->fAddDados(componente, linhas, 1000));
        motor.pConfigurarComponenteQzeSocial(componente, 1);
        motor.pConfigurarCertificacao(componente, 1);
        motor.pConfigurarIdentificacao(componente, 1);
        dfe::TGeralConf& geral = componente.Configuracoes().Geral();
        geral.SetSSLXmlSignLib(static_cast<dfe::TSSLXmlSignLib>(motor.getConfigPadraoComponenteQzNoBanco(TConfigCert::A3XMLSignLib).toInt()));
        geral.SetSSLHttpLib(static_cast<dfe::TSSLHttpLib>(motor.getConfigPadraoComponenteQzNoBanco(TConfigCert::A3HttpLib).toInt()));
        EXPECT_EQ(componente.SSL().SSLXmlSignLib(), dfe::xsLibXml2);
        EXPECT_EQ(componente.SSL().CertTipo(), dfe::tpcA3);
        componente.AssinarEventos();
        ASSERT_TRUE(componente.Enviar(1));
        EXPECT_EQ(componente.WebServices().EnvioLote().RetEnvioLote().Status.cdResposta, 201);
    }
    const QList<QJsonObject> pedidos = fake.pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(FakeeSocial::lista(pedidos[0], "checks"), QStringList());
    EXPECT_EQ(plat::canonicalSerial(pedidos[0].value("clientSerial").toString()), dfetest::TestToken::serial());
    EXPECT_EQ(conferirEventos(loteDoPedido(pedidos[0])).size(), 1);
    EXPECT_FALSE(tudoQueFicou(base).contains("DLL Encontrada")) << "not through the external library";
    EXPECT_FALSE(tudoQueFicou(base).contains(dfetest::TestToken::pin().toUtf8()));
}

// Each failure of the token road ends the lot with its message: nothing goes
// out, the row stays to send again, the export log holds the same text and
// no PIN is anywhere. A wrong PIN is never tried again by itself.
TEST(EndToEndS1000Token, TokenFailuresEndWithTheirMessageAndSendNothing)
{
    const QString pinErrado = QStringLiteral("O cartão não pode ser acessado porque o PIN errado foi apresentado.");
    const QString pinBloqueado = QStringLiteral(
        "O cartão não pode ser acessado porque o número máximo de tentativas de entrada de PIN foi atingido");
    const QString outroPin = QStringLiteral("987654");
    struct Caso {
        const char* nome;
        QString mensagem;
        const char* codigoLogin = nullptr;  // the token's answer to the login (hexadecimal)
        QString serie = dfetest::TestToken::serial();
        QString senha = dfetest::TestToken::pin();
        QString biblioteca = QStringLiteral(ESOCIAL_SHA256SIGN_LIB);
        bool precisaModuloDeTeste = false;
    };
    testsupport::TempFolder pasta;
    const Caso casos[] = {
        {.nome = "wrong PIN", .mensagem = pinErrado, .senha = outroPin},
        {.nome = "PIN refused (CKR_PIN_INCORRECT)", .mensagem = pinErrado, .codigoLogin = "A0", .precisaModuloDeTeste = true},
        {.nome = "PIN refused (CKR_PIN_INVALID)", .mensagem = pinErrado, .codigoLogin = "A1", .precisaModuloDeTeste = true},
        {.nome = "PIN refused (CKR_PIN_LEN_RANGE)", .mensagem = pinErrado, .codigoLogin = "A2", .precisaModuloDeTeste = true},
        {.nome = "blocked PIN (CKR_PIN_LOCKED)", .mensagem = pinBloqueado, .codigoLogin = "A4", .precisaModuloDeTeste = true},
        {.nome = "unknown serial", .mensagem = QStringLiteral("Certificado \"DEADBEEF01\" não encontrado!"),
         .serie = QStringLiteral("DEADBEEF01")},
        {.nome = "missing library", .mensagem = QStringLiteral("Não foi possível encontrar a DLL sha256sign.dll."),
         .biblioteca = pasta.file(QStringLiteral("nao-existe.so"))},
        {.nome = "library without the function",
         .mensagem = QStringLiteral("Não foi possível encontrar o método SignFileWithSHA256Ansi na DLL."),
         .biblioteca = QStringLiteral("libz.so.1")},
        {.nome = "library that leaves the file unsigned",
         .mensagem = QStringLiteral("O documento voltou da biblioteca de assinatura sem assinatura"),
         .biblioteca = QStringLiteral(ESOCIAL_SHA256SIGN_NULO)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
#ifndef ESOCIAL_PKCS11_LOGIN_FALHO
        if (c.precisaModuloDeTeste)
            continue;
#endif
        MotorDb base;
        TokenA3 token(base);
        token.definir(c.serie, c.senha);
        TokenA3::instalar(plat::installation::BibliotecaAssinatura, c.biblioteca);
        if (c.codigoLogin)
            qputenv("ESOCIAL_TESTE_PKCS11_LOGIN", c.codigoLogin);
        TAddDadosExportacaoTabIniciaisDAO(1).pS1000();
        const TArrExportacao linhas = base.linhasParaEnviar(1000);
        ASSERT_EQ(linhas.size(), 1);

        FakeeSocial fake(servicetest::roteiro(QJsonArray{servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"))}));
        TBaseExportacaoController motor;
        motor.IntervaloEsperaA3 = 10;
        EXPECT_FALSE(motor.fExportarDados(1000, envio(linhas)));
        EXPECT_EQ(motor.Falhas().size(), 1);
        EXPECT_TRUE(fake.pedidos().isEmpty()) << "nothing sent";

        const EstadoLinha e = base.estado(1000);
        EXPECT_EQ(e.fluxo, "1");
        EXPECT_EQ(e.statu, "1");
        ASSERT_EQ(base.mensagens().entries().size(), 1) << base.mensagens().texts().join(u'\n').toStdString();
        const QString mensagem = base.mensagens().lastText();
        EXPECT_TRUE(mensagem.contains(c.mensagem)) << mensagem.toStdString();
        EXPECT_TRUE(base.logExportacao().contains(mensagem)) << base.logExportacao().toStdString();
        EXPECT_EQ(base.linhasParaEnviar(1000).size(), 1) << "offered again";
        EXPECT_TRUE(dfe::TDFeWinCrypt::ListaPINs().isEmpty());

        const QByteArray tudo = tudoQueFicou(base);
        for (const QString& pin : {dfetest::TestToken::pin(), outroPin})
            EXPECT_FALSE(tudo.contains(pin.toUtf8())) << pin.toStdString();
    }
}
