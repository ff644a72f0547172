// "Consulta de certificados", offscreen: the SoftHSM test token's certificate
// and a certificate of the certificate folder, listed by holder with the
// CNPJ/CPF formatted; choosing returns the chosen serial number, closing
// without a choice returns nothing, and browsing never closes on a choice;
// inside the main window its columns, and the attorney's screen its texts, whole.
#include "ExportDb.h"
#include "dfe/TestKit.h"
#include "dfe/TestToken.h"
#include "dfe/providers/DFeWinCrypt.h"
#include "dfe/providers/RegistroProvedores.h"
#include "export/certificates/FrmCertificadoProcurador.h"
#include "export/certificates/FrmConsultaCertificados.h"
#include "export/screens/TelasExportacao.h"
#include "support/JanelaNormal.h"
#include "support/TempFolder.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

using exporttest::ExportDb;

namespace {

// Gives the certificate list two sources, a test token and a temporary folder, and checks what the
// consult screen lists, what a choice returns and whether the texts fit. The sources are static
// settings of the provider, so one Loja must live for as long as a screen uses them; its
// destructor resets them for the next test. Selection is normally answered by a person, and here a
// static hook answers it. The layout test opens the screens through the main window, because their
// width depends on it.
class Loja {
public:
    Loja()
    {
        dfe::RegistrarProvedoresOpenSSL();
        dfe::TDFeWinCrypt::SetModuloPKCS11(dfetest::token().module());
        // The same client certificate is placed in two file formats. The list test expects two
        // rows in all, one for the token and one for the folder, so the pair counts once.
        QFile::copy(dfetest::pki().file(QStringLiteral("client.pem")), pasta.file(QStringLiteral("cliente.pem")));
        QFile::copy(dfetest::pki().file(QStringLiteral("client.p12")), pasta.file(QStringLiteral("cliente.p12")));
        dfe::TDFeWinCrypt::SetPastaCertificados(pasta.path());
    }
    // The hook is cleared because it can hold references to a test's local variables. The folder
    // setting is emptied here, before the member pasta is destroyed, so the provider is not left
    // pointing at that path.
    ~Loja()
    {
        dfe::TDFeWinCrypt::SetPastaCertificados(QString());
        dfe::TDFeWinCrypt::SetModuloPKCS11(QString());
        TFrmConsultaCertificados::AoExibirSelecao() = nullptr;
    }
    testsupport::TempFolder pasta;
};

// Cells are joined with a bar, so a search for a number with a bar on both sides matches a whole
// middle cell and not part of one.
QStringList linhas(const TFrmConsultaCertificados& tela)
{
    QStringList r;
    for (int i = 0; i < tela.CdsCertificados->rowCount(); ++i) {
        QStringList campos;
        for (int c = 0; c < tela.CdsCertificados->columnCount(); ++c)
            campos << tela.CdsCertificados->item(i, c)->text();
        r << campos.join(u'|');
    }
    return r;
}

// Column 2 holds the serial number. The result is -1 when no row has it, which is why the tests
// ask for at least 0.
int linhaDoSerial(const TFrmConsultaCertificados& tela, const QString& serial)
{
    for (int i = 0; i < tela.CdsCertificados->rowCount(); ++i)
        if (tela.CdsCertificados->item(i, 2)->text() == serial)
            return i;
    return -1;
}

}  // namespace

TEST(ConsultaCertificados, InscriptionFormat)
{
    // The given number is used first; when it is empty, the digits after the colon in the subject
    // are, so 19057364875 becomes 190.573.648-75. The third case has the right lengths but ends in
    // 00 in both places, which fails the check digits and gives an empty text.
    const struct {
        const char* cnpj;
        const char* subject;
        const char* esperado;
    } casos[] = {
        {"11222333000181", "CN=EMPRESA:11222333000181", "11.222.333/0001-81"},
        {"", "CN=FULANO DE TAL:19057364875, OU=PF A1", "190.573.648-75"},
        {"11222333000100", "CN=FULANO DE TAL:19057364800", ""},
        {"", "CN=SEM NUMERO", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TFrmConsultaCertificados::fInscricaoFormatada(QString::fromLatin1(c.cnpj), QString::fromLatin1(c.subject)),
                  QString::fromLatin1(c.esperado))
            << c.subject;
}

TEST(ConsultaCertificados, ListsTokenAndFolderCertificatesAndReturnsTheChoice)
{
    ExportDb base;
    Loja loja;
    const QString token = dfetest::TestToken::serial();
    const QString arquivo = dfetest::pki().serial(QStringLiteral("client"));
    {
        TFrmConsultaCertificados tela;
        tela.show();
        EXPECT_EQ(tela.windowTitle(), QStringLiteral("Consulta de certificados"));
        const QStringList l = linhas(tela);
        ASSERT_EQ(l.size(), 2) << l.join(u'\n').toStdString();
        EXPECT_GE(linhaDoSerial(tela, token), 0) << l.join(u'\n').toStdString();
        EXPECT_GE(linhaDoSerial(tela, arquivo), 0) << l.join(u'\n').toStdString();
        for (const QString& linha : l)
            EXPECT_TRUE(linha.contains(QStringLiteral("|11.222.333/0001-81|"))) << linha.toStdString();
        // Ordered by holder name.
        EXPECT_LE(tela.CdsCertificados->item(0, 0)->text(), tela.CdsCertificados->item(1, 0)->text());
        // Browsing: a choice does not close the screen.
        tela.pEscolher(linhaDoSerial(tela, arquivo));
        // The same pEscolher call closes the screen only during a selection. While browsing, the
        // window stays open and no serial is kept.
        EXPECT_TRUE(tela.isVisible());
        EXPECT_TRUE(tela.cCertificado.isEmpty());
    }

    // fSelecionarCertificado waits for an answer, so the hook has to be set before the call. It
    // picks the row as a user would, and the call then returns that row's serial.
    TFrmConsultaCertificados::AoExibirSelecao() = [&](TFrmConsultaCertificados& t) {
        t.pEscolher(linhaDoSerial(t, arquivo));
    };
    EXPECT_EQ(TFrmConsultaCertificados::fSelecionarCertificado(), arquivo);
    // Replaces the earlier hook: closing without a choice has to give an empty text, not the
    // serial returned a moment ago.
    TFrmConsultaCertificados::AoExibirSelecao() = [](TFrmConsultaCertificados& t) { t.reject(); };
    EXPECT_EQ(TFrmConsultaCertificados::fSelecionarCertificado(), QString());
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
}

// Opened from the main window at its normal size, the list shows every column
// whole, and the attorney's screen its company's name and file path whole.
TEST(ConsultaCertificados, InsideTheMainWindowTextsShowWhole)
{
    ExportDb base;
    Loja loja;
    pRegistrarTelasExportacao();
    testsupport::TJanelaNormal janela;
    ASSERT_TRUE(janela.exposta());
    auto* lista = dynamic_cast<TFrmConsultaCertificados*>(janela.abrir("TFrmConsultaCertificados"));
    ASSERT_TRUE(lista);
    // Lets pending layout and resize events run, since widths measured earlier would not be the
    // final ones.
    QCoreApplication::processEvents();
    QTableView* grade = lista->cxDBViewCertificados;
    // Without rows the loops below would pass having compared nothing.
    ASSERT_GT(lista->CdsCertificados->rowCount(), 0);
    // The columns together must fit the visible area, so none is reached only by scrolling
    // sideways.
    EXPECT_LE(grade->horizontalHeader()->length(), grade->viewport()->width());
    for (int l = 0; l < lista->CdsCertificados->rowCount(); ++l)
        for (int c = 0; c < lista->CdsCertificados->columnCount(); ++c) {
            const QString texto = lista->CdsCertificados->item(l, c)->text();
            // Compares the drawn width of the text with its column, in the grid's own font, to
            // find cells that would be cut.
            EXPECT_LE(grade->fontMetrics().horizontalAdvance(texto), grade->columnWidth(c)) << texto.toStdString();
        }
    janela.fechar(lista);

    auto* procurador = dynamic_cast<TFrmCertificadoProcurador*>(janela.abrir("TFrmCertificadoProcurador"));
    ASSERT_TRUE(procurador);
    const struct {
        QLineEdit* campo;
        QString texto;
    } casos[] = {{procurador->cxMmCodig_Empr, QStringLiteral("METALÚRGICA HORIZONTE LTDA")},
                 {procurador->cxTxtArquivoPFX, QStringLiteral("/home/procurador/certificado.pfx")}};
    QCoreApplication::processEvents();
    for (const auto& c : casos) {
        // Names the field in a failure message, since both cases share one check.
        SCOPED_TRACE(c.campo->objectName().toStdString());
        c.campo->setText(c.texto);
        // The text's width against the field's inner width (frame and margins aside).
        EXPECT_LE(c.campo->fontMetrics().horizontalAdvance(c.texto), c.campo->width() - 12);
    }
    janela.fechar(procurador);
}
