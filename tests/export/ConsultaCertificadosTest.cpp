// "Consulta de certificados", offscreen: the SoftHSM test token's certificate
// and a certificate of the certificate folder, listed by holder with the
// CNPJ/CPF formatted; choosing returns the chosen serial number, closing
// without a choice returns nothing, and browsing never closes on a choice.
#include "ExportDb.h"
#include "dfe/TestKit.h"
#include "dfe/TestToken.h"
#include "dfe/providers/DFeWinCrypt.h"
#include "dfe/providers/RegistroProvedores.h"
#include "export/certificates/FrmConsultaCertificados.h"
#include "support/TempFolder.h"

#include <QStandardItemModel>
#include <QTableView>

using exporttest::ExportDb;

namespace {

class Loja {
public:
    Loja()
    {
        dfe::RegistrarProvedoresOpenSSL();
        dfe::TDFeWinCrypt::SetModuloPKCS11(dfetest::token().module());
        QFile::copy(dfetest::pki().file(QStringLiteral("client.pem")), pasta.file(QStringLiteral("cliente.pem")));
        QFile::copy(dfetest::pki().file(QStringLiteral("client.p12")), pasta.file(QStringLiteral("cliente.p12")));
        dfe::TDFeWinCrypt::SetPastaCertificados(pasta.path());
    }
    ~Loja()
    {
        dfe::TDFeWinCrypt::SetPastaCertificados(QString());
        dfe::TDFeWinCrypt::SetModuloPKCS11(QString());
        TFrmConsultaCertificados::AoExibirSelecao() = nullptr;
    }
    testsupport::TempFolder pasta;
};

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
        EXPECT_TRUE(tela.isVisible());
        EXPECT_TRUE(tela.cCertificado.isEmpty());
    }

    TFrmConsultaCertificados::AoExibirSelecao() = [&](TFrmConsultaCertificados& t) {
        t.pEscolher(linhaDoSerial(t, arquivo));
    };
    EXPECT_EQ(TFrmConsultaCertificados::fSelecionarCertificado(), arquivo);
    TFrmConsultaCertificados::AoExibirSelecao() = [](TFrmConsultaCertificados& t) { t.reject(); };
    EXPECT_EQ(TFrmConsultaCertificados::fSelecionarCertificado(), QString());
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
}
