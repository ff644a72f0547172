// Pictures of the export screen and the details dialog for the README.
// Runs only when ESOCIAL_SCREENSHOT_DIR names a folder (the script
// tools/screenshot/export-screenshots.sh sets it and runs this program in a
// real window under a virtual display): the main road of the demo employer's
// S-1000 against the fake eSocial services, each stage grabbed as a PNG.
#include "MotorTeste.h"
#include "export/screens/FrmDetalhesDados.h"
#include "export/screens/FrmExportacao.h"
#include "export/screens/TelasExportacao.h"
#include "export/screens/VisaoGradeExportacao.h"
#include "foundation/shell/ScreenRegistry.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

using namespace exporttest;
using servicetest::FakeeSocial;

namespace {

void esperar(int ms)
{
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec();
}

bool salvar(QWidget* w, const QString& pasta, const QString& nome)
{
    // Rows unselected, so that their status colours show.
    for (QTableView* grade : w->findChildren<QTableView*>())
        grade->clearSelection();
    esperar(300);
    return w->grab().save(pasta + u'/' + nome, "PNG");
}

}  // namespace

TEST(ExportScreenshots, MainRoad)
{
    const QString pasta = qEnvironmentVariable("ESOCIAL_SCREENSHOT_DIR");
    if (pasta.isEmpty())
        GTEST_SKIP() << "ESOCIAL_SCREENSHOT_DIR not set";
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();

    MotorDb base;
    FakeeSocial fake(servicetest::roteiro(
        QJsonArray{servicetest::resposta(kEnvio, QStringLiteral("lote-aceito")),
                   servicetest::resposta(kConsulta, QStringLiteral("processado"))}));
    pRegistrarTelasExportacao();
    IntProcessamento = ProcessamentoEmpresa;
    std::unique_ptr<TFrmExportacao> tela(
        dynamic_cast<TFrmExportacao*>(TRegistroTelas::fabrica(QStringLiteral("TFrmExportacao"))(nullptr)));
    ASSERT_TRUE(tela);
    tela->resize(1100, 520);
    tela->show();

    tela->BtnExportar->click();
    ASSERT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
    ASSERT_TRUE(salvar(tela.get(), pasta, QStringLiteral("export-screen-sent.png")));

    bool gravou = false;
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        TFrmDetalhesDados* d = TFrmDetalhesDados::instancia();
        if (!d || !d->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        d->BtnConsultar->click();
        gravou = salvar(d, pasta, QStringLiteral("details-dialog.png"));
        d->close();
    });
    timer->start();
    TFrmExportacao::TAba& aba = tela->aba(0);
    aba.Grade->setCurrentIndex(aba.Visao->index(0, 0));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(aba.Grade, &enter);
    EXPECT_TRUE(gravou);
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
    ASSERT_TRUE(salvar(tela.get(), pasta, QStringLiteral("export-screen-finished.png")));
}

// Pictures of the certificate list, the attorney certificate and the protocol
// query, with the test token and a certificate of the certificate folder, and
// a protocol answered by the fake eSocial services.
#include "dfe/TestToken.h"
#include "dfe/providers/DFeWinCrypt.h"
#include "export/certificates/FrmCertificadoProcurador.h"
#include "export/certificates/FrmConsultaCertificados.h"
#include "export/protocol/FrmConsultaProtocolo.h"
#include "support/TempFolder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

TEST(ExportScreenshots, CertificateAndProtocolScreens)
{
    const QString pasta = qEnvironmentVariable("ESOCIAL_SCREENSHOT_DIR");
    if (pasta.isEmpty())
        GTEST_SKIP() << "ESOCIAL_SCREENSHOT_DIR not set";
    MotorDb base;
    testsupport::TempFolder certificados;
    dfe::TDFeWinCrypt::SetModuloPKCS11(dfetest::token().module());
    QFile::copy(dfetest::pki().file(QStringLiteral("client.pem")), certificados.file(QStringLiteral("cliente.pem")));
    QFile::copy(dfetest::pki().file(QStringLiteral("client.p12")), certificados.file(QStringLiteral("cliente.p12")));
    dfe::TDFeWinCrypt::SetPastaCertificados(certificados.path());
    {
        TFrmConsultaCertificados lista;
        lista.resize(900, 260);
        lista.show();
        EXPECT_TRUE(salvar(&lista, pasta, QStringLiteral("certificate-list.png")));
    }
    {
        TFrmCertificadoProcurador procurador;
        procurador.show();
        procurador.cxTxtCodig_Empr->setText(QStringLiteral("1"));
        procurador.fVerificarEmpresa();
        procurador.cxCmbModelo->setCurrentIndex(1);
        procurador.cxTxtArquivoPFX->setText(QStringLiteral("/home/procurador/certificado.pfx"));
        procurador.cxTxtNumeroSerie->setText(dfetest::pki().serial(QStringLiteral("client")));
        procurador.cxTxtSenha->setText(QStringLiteral("senha"));
        procurador.cxMaskInscricao->setText(QStringLiteral("19057364875"));
        procurador.resize(620, 280);
        EXPECT_TRUE(salvar(&procurador, pasta, QStringLiteral("attorney-certificate.png")));
    }
    {
        FakeeSocial fake(servicetest::roteiro(QJsonArray{servicetest::resposta(
            kConsulta, QStringLiteral("aguardando"), QJsonObject{{"protocol", "1.2.201811.0000000000000000017"}})}));
        TFrmConsultaProtocolo protocolo;
        protocolo.resize(900, 520);
        protocolo.show();
        protocolo.dxBarConsultaProtocolo->setText(QStringLiteral("1.2.201811.0000000000000000017"));
        protocolo.pConsultar();
        protocolo.pFormatarXML();
        EXPECT_TRUE(salvar(&protocolo, pasta, QStringLiteral("protocol-query.png")));
    }
    dfe::TDFeWinCrypt::SetPastaCertificados(QString());
    dfe::TDFeWinCrypt::SetModuloPKCS11(QString());
}
