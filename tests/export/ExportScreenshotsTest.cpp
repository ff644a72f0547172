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
#include "support/JanelaNormal.h"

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

// The main window with the given windows over it, as the user sees it.
bool salvar(testsupport::TJanelaNormal& janela, std::initializer_list<QWidget*> porCima, const QString& pasta,
            const QString& nome)
{
    // Rows unselected, so that their status colours show.
    for (QTableView* grade : janela.janela.findChildren<QTableView*>())
        grade->clearSelection();
    for (QWidget* w : porCima)
        for (QTableView* grade : w->findChildren<QTableView*>())
            grade->clearSelection();
    esperar(300);
    return janela.gravar(pasta + u'/' + nome, porCima);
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
    // As the user opens it: over the main window at its normal size.
    testsupport::TJanelaNormal janela;
    ASSERT_TRUE(janela.exposta());
    bool enviada = false;
    bool detalhes = false;
    bool finalizada = false;
    EXPECT_TRUE(janela.abrirModal("TFrmExportacao", [&](QWidget* t) {
        auto* tela = dynamic_cast<TFrmExportacao*>(t);
        ASSERT_TRUE(tela);
        tela->BtnExportar->click();
        ASSERT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
        enviada = salvar(janela, {tela}, pasta, QStringLiteral("export-screen-sent.png"));

        auto* timer = new QTimer;
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, [&, timer] {
            TFrmDetalhesDados* d = TFrmDetalhesDados::instancia();
            if (!d || !d->isVisible())
                return;
            timer->stop();
            timer->deleteLater();
            d->BtnConsultar->click();
            detalhes = salvar(janela, {tela, d}, pasta, QStringLiteral("details-dialog.png"));
            d->close();
        });
        timer->start();
        TFrmExportacao::TAba& aba = tela->aba(0);
        aba.Grade->setCurrentIndex(aba.Visao->index(0, 0));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(aba.Grade, &enter);
        EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
        finalizada = salvar(janela, {tela}, pasta, QStringLiteral("export-screen-finished.png"));
    }));
    EXPECT_TRUE(enviada);
    EXPECT_TRUE(detalhes);
    EXPECT_TRUE(finalizada);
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
    pRegistrarTelasExportacao();
    testsupport::TJanelaNormal janela;
    ASSERT_TRUE(janela.exposta());
    // The list and the attorney's certificate open inside the main window.
    QWidget* lista = janela.abrir("TFrmConsultaCertificados");
    ASSERT_TRUE(dynamic_cast<TFrmConsultaCertificados*>(lista));
    EXPECT_TRUE(salvar(janela, {}, pasta, QStringLiteral("certificate-list.png")));
    janela.fechar(lista);

    auto* procurador = dynamic_cast<TFrmCertificadoProcurador*>(janela.abrir("TFrmCertificadoProcurador"));
    ASSERT_TRUE(procurador);
    procurador->cxTxtCodig_Empr->setText(QStringLiteral("1"));
    procurador->fVerificarEmpresa();
    procurador->cxCmbModelo->setCurrentIndex(1);
    procurador->cxTxtArquivoPFX->setText(QStringLiteral("/home/procurador/certificado.pfx"));
    procurador->cxTxtNumeroSerie->setText(dfetest::pki().serial(QStringLiteral("client")));
    procurador->cxTxtSenha->setText(QStringLiteral("senha"));
    procurador->cxMaskInscricao->setText(QStringLiteral("19057364875"));
    EXPECT_TRUE(salvar(janela, {}, pasta, QStringLiteral("attorney-certificate.png")));
    janela.fechar(procurador);

    // The protocol query opens as a window of its own over it.
    FakeeSocial fake(servicetest::roteiro(QJsonArray{servicetest::resposta(
        kConsulta, QStringLiteral("aguardando"), QJsonObject{{"protocol", "1.2.201811.0000000000000000017"}})}));
    bool consultada = false;
    EXPECT_TRUE(janela.abrirModal("TFrmConsultaProtocolo", [&](QWidget* t) {
        auto* protocolo = dynamic_cast<TFrmConsultaProtocolo*>(t);
        ASSERT_TRUE(protocolo);
        protocolo->dxBarConsultaProtocolo->setText(QStringLiteral("1.2.201811.0000000000000000017"));
        protocolo->pConsultar();
        protocolo->pFormatarXML();
        consultada = salvar(janela, {protocolo}, pasta, QStringLiteral("protocol-query.png"));
    }));
    EXPECT_TRUE(consultada);
    dfe::TDFeWinCrypt::SetPastaCertificados(QString());
    dfe::TDFeWinCrypt::SetModuloPKCS11(QString());
}
