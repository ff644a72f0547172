// "Consulta de protocolo", offscreen: the checks of the protocol and the
// company, the consult through the fake eSocial services with a component set
// up as the export engine sets up its own, the answer shown as it came and
// saved as "Consulta_" + protocol + ".xml"; nothing to save before an answer.
#include "MotorTeste.h"
#include "esocial/service/QzeSocial.h"
#include "export/protocol/FrmConsultaProtocolo.h"
#include "support/PrivateModes.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace exporttest;
using servicetest::FakeeSocial;

namespace {

const QString kProtocolo = QStringLiteral("1.2.201811.0000000000000000017");

// What the set-up of a component decides, in one line.
QString configuracao(esocial::TQzeSocial& q)
{
    auto& ws = q.Configuracoes().WebServices();
    auto& arquivos = q.Configuracoes().Arquivos();
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(ws.AmbienteCodigo())
        .arg(ws.TimeOut())
        .arg(ws.ProxyHost(), arquivos.PathSalvar(), arquivos.PathSchemas(), q.SSL().NumeroSerie());
}

}  // namespace

TEST(ConsultaProtocolo, ProtocolFormat)
{
    const struct {
        const char* texto;
        bool valido;
    } casos[] = {
        {"1.2.201811.0000000000000000017", true},
        {" 1.2.201811.0000000000000000017 ", true},
        {"1.2.201811.000000000000000017", false},   // eighteen final digits
        {"1.2.201811.00000000000000000170", false},  // twenty
        {"12.201811.0000000000000000017", false},
        {"", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TConsultaProtocoloController::fProtocoloValido(QString::fromLatin1(c.texto)), c.valido) << c.texto;
}

TEST(ConsultaProtocolo, ChecksConsultShowsTheAnswerAndSavesIt)
{
    MotorDb base;
    TFrmConsultaProtocolo tela;
    tela.show();
    EXPECT_EQ(tela.cxTxtCodig_Empr->text(), "0001");
    EXPECT_EQ(tela.cxMmCodig_Empr->text(), " METALÚRGICA HORIZONTE LTDA");

    // Checks, each with its warning; nothing is consulted.
    FakeeSocial fake(servicetest::roteiro(QJsonArray{servicetest::resposta(kConsulta, QStringLiteral("aguardando"),
                                                                           QJsonObject{{"protocol", kProtocolo}})}));
    base.mensagens().clear();
    tela.pConsultar();
    tela.dxBarConsultaProtocolo->setText(QStringLiteral("1.2.201811.000000000000000001"));
    tela.pConsultar();
    tela.dxBarConsultaProtocolo->setText(kProtocolo);
    tela.cxTxtCodig_Empr->setText(QStringLiteral("9"));
    tela.pConsultar();
    EXPECT_EQ(base.mensagens().texts(), (QStringList{"Número de protocolo vazio !", "Código de protocolo inválido !",
                                                     "Empresa não cadastrada !"}));
    EXPECT_TRUE(fake.pedidos().isEmpty());

    // Nothing to save yet.
    QTemporaryDir pasta;
    base.mensagens().clear();
    EXPECT_FALSE(tela.pSalvarXML(pasta.filePath(QStringLiteral("x.xml"))));
    EXPECT_EQ(base.mensagens().texts(), QStringList{"Por favor, faça antes uma consulta !"});

    // The consult: the component set up as the engine sets up its own.
    QString doComponente;
    tela.Controller().OnComponenteConfigurado = [&](esocial::TQzeSocial& q) { doComponente = configuracao(q); };
    tela.cxTxtCodig_Empr->setText(QStringLiteral("1"));
    base.mensagens().clear();
    tela.pConsultar();
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
    const QList<QJsonObject> pedidos = fake.pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(FakeeSocial::lista(pedidos[0], "checks"), QStringList());
    EXPECT_EQ(pedidos[0].value("protocol").toString(), kProtocolo);
    EXPECT_EQ(pedidos[0].value("clientSerial").toString(), dfetest::pki().serial(QStringLiteral("client")));
    const QString resposta = tela.MmXML->toPlainText();
    EXPECT_TRUE(resposta.contains(QStringLiteral("retornoProcessamentoLoteEventos"))) << resposta.toStdString();
    EXPECT_TRUE(resposta.contains(kProtocolo));
    EXPECT_EQ(base.count("Select Count(*) From TabFp1000"), 0) << "nothing is written";

    {
        esocial::TQzeSocial motorComp;
        TBaseExportacaoController motor;
        motor.pConfigurarComponenteQzeSocial(motorComp, 1);
        motor.pConfigurarCertificacao(motorComp, 1);
        motor.pConfigurarIdentificacao(motorComp, 1);
        EXPECT_EQ(doComponente, configuracao(motorComp));
        EXPECT_TRUE(doComponente.startsWith(QStringLiteral("2 "))) << "restricted production for environment 1";
    }

    // Saved under the proposed name in the folder of the previous file.
    const QString proposto = tela.fArquivoProposto(pasta.filePath(QStringLiteral("anterior.xml")));
    EXPECT_EQ(proposto, pasta.path() + QStringLiteral("/Consulta_") + kProtocolo + QStringLiteral(".xml"));
    base.mensagens().clear();
    {
        testsupport::ScopedUmask umask(022);
        ASSERT_TRUE(tela.pSalvarXML(proposto));
    }
    EXPECT_EQ(base.mensagens().texts(), QStringList{"Arquivo salvo com sucesso !"});
    QFile salvo(proposto);
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(salvo.readAll()), resposta);
    // The answer names workers: not open to other accounts, whatever the umask.
    EXPECT_TRUE(testsupport::onlyOwnerAndGroup(proposto));

    // A folder that does not exist: nothing said to be saved, the message names the file.
    base.mensagens().clear();
    const QString semPasta = pasta.filePath(QStringLiteral("nao/existe.xml"));
    EXPECT_FALSE(tela.pSalvarXML(semPasta));
    ASSERT_EQ(base.mensagens().texts().size(), 1);
    EXPECT_TRUE(base.mensagens().texts().first().startsWith(QStringLiteral("Não foi possível salvar o arquivo \"") +
                                                            semPasta + u'"'))
        << base.mensagens().texts().first().toStdString();
}
