// The details dialog's actions on a finished S-1000 row of the demo employer,
// against the fake eSocial services: a new inclusion, alteration or exclusion
// written as a new row with the next sequence, sent and consulted while the
// finished row stays as it was; "No" to the exclusion's question; the stored
// sent and returned XML shown as they went out and came back; and a row
// deleted underneath the open dialog, which turns every action off.
#include "MotorTeste.h"
#include "export/engine/BaseExportacaoController.h"
#include "export/pending/AddDadosGrupos.h"
#include "export/screens/FrmDetalhesDados.h"
#include "support/PrivateModes.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <optional>

using namespace exporttest;
using servicetest::FakeeSocial;

namespace {

const QString kProtocolo = QStringLiteral("1.2.201811.0000000000000000017");
const QString kProtocoloNovo = QStringLiteral("1.2.201811.0000000000000000018");
const QString kRecibo = QStringLiteral("1.2.0000000000000000042");

// The demo employer's S-1000 row sent, consulted and finished (flow 2,
// status 4), with what went out and what came back.
struct LinhaFinalizada {
    MotorDb base;
    QByteArray lote;
    QString resultado;

    LinhaFinalizada()
    {
        TAddDadosExportacaoTabIniciaisDAO(1).pS1000();
        TBaseExportacaoController motor;
        std::optional<FakeeSocial> fake;
        fake.emplace(servicetest::roteiro(
            QJsonArray{respostaCrua(kEnvio, reciboLote(kProtocolo, QStringLiteral("2018-11-20T09:31:02.123-03:00")))}));
        rDadosSoap envio;
        envio.aExportacao = base.linhasParaEnviar(1000);
        EXPECT_EQ(envio.aExportacao.size(), 1);
        EXPECT_TRUE(motor.fExportarDados(1000, envio)) << base.mensagens().texts().join(u'\n').toStdString();
        const QList<QJsonObject> pedidos = fake->pedidos();
        if (pedidos.size() != 1)
            return;
        lote = loteDoPedido(pedidos[0]);
        const QStringList ids = FakeeSocial::lista(pedidos[0], "eventIds");
        if (ids.size() != 1)
            return;
        resultado = resultadoLote(kProtocolo, QStringLiteral("2018-11-20T09:31:02.123-03:00"), 201,
                                  {{ids[0], QStringLiteral("2018-11-20T09:35:00"), 201,
                                    QStringLiteral("2018-11-20T09:40:10.5-03:00"), kRecibo}});
        fake.reset();
        fake.emplace(servicetest::roteiro(QJsonArray{respostaCrua(kConsulta, resultado)}));
        EXPECT_TRUE(motor.fConsultarDados(1000, consultaDosProtocolos({kProtocolo}))) << base.mensagens().texts().join(u'\n').toStdString();
        base.mensagens().clear();
    }

    bool finalizada() { return !lote.isEmpty() && base.estado(1000).statu == QStringLiteral("4"); }

    // The row as the export screen hands it to the dialog (event and consult part).
    static rTransmissao transmissao()
    {
        const QList<TRegistroTrabalho> linhas = TBaseExportacaoDAO().fListarRegistros(1, 1000, 1);
        if (linhas.size() == 1)
            return transmissaoDaLinha(1000, linhas.first());
        rTransmissao t;
        t.nTabela = 1000;
        return t;
    }
};

QList<QPushButton*> botoes(TFrmDetalhesDados& d)
{
    return {d.BtnReabrir, d.BtnExcluir, d.BtnAlterar, d.BtnIncluir, d.BtnConsultar, d.BtnExportar};
}

// Captions of the buttons offered (shown and enabled).
QStringList oferecidos(TFrmDetalhesDados& d)
{
    QStringList r;
    for (QPushButton* b : botoes(d))
        if (!b->isHidden() && b->isEnabled())
            r << b->text();
    return r;
}

// Buttons that are shown or enabled at all.
QStringList algumAtivo(TFrmDetalhesDados& d)
{
    QStringList r;
    for (QPushButton* b : botoes(d))
        if (!b->isHidden() || b->isEnabled())
            r << b->text();
    return r;
}

QString linhaDaOperacao(int opera, int seque)
{
    return QStringLiteral("Opera_1000 = %1 And Seque_1000 = %2").arg(opera).arg(seque);
}

using TAcao = void (TFrmDetalhesDados::*)();

}  // namespace

// Each operation writes a new row with its own operation and the next
// sequence, sends that row alone and consults its lot; the finished row
// stays as it was and the dialog goes on with the new row.
TEST(DetailsDialogActions, NewRowOfEachOperationIsWrittenSentAndConsulted)
{
    struct Caso {
        const char* nome;
        TAcao acao;
        int operaOrigem;  // the finished row's operation
        int operaNova;
        const char* elemento;  // the operation's element in the sent event
        QList<plat::RecordingMessageService::Entry> mensagens;
    };
    const Caso casos[] = {
        {"include after a finished exclusion", &TFrmDetalhesDados::pIncluir, 2, 0, "<inclusao>", {}},
        {"alter", &TFrmDetalhesDados::pAlterar, 0, 1, "<alteracao>", {}},
        {"exclude", &TFrmDetalhesDados::pExcluir, 0, 2, "<exclusao>",
         {{plat::MessageKind::Confirmation, QStringLiteral("Atenção"), QStringLiteral("Deseja realmente excluir?")}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        LinhaFinalizada f;
        ASSERT_TRUE(f.finalizada());
        MotorDb& base = f.base;
        base.exec(QStringLiteral("Update TabFp1000 Set Opera_1000 = %1").arg(c.operaOrigem));
        const EstadoLinha origem = base.estado(1000);

        FakeeSocial fake(servicetest::roteiro(
            QJsonArray{servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"), QJsonObject{{"protocol", kProtocoloNovo}}),
                       servicetest::resposta(kConsulta, QStringLiteral("aguardando"))}));
        TFrmDetalhesDados d(LinhaFinalizada::transmissao(), 1);
        base.mensagens().queueAnswer(true);
        (d.*c.acao)();

        ASSERT_EQ(base.mensagens().entries().size(), c.mensagens.size()) << base.mensagens().texts().join(u'\n').toStdString();
        for (qsizetype i = 0; i < c.mensagens.size(); ++i) {
            EXPECT_EQ(base.mensagens().entries()[i].kind, c.mensagens[i].kind);
            EXPECT_EQ(base.mensagens().entries()[i].title, c.mensagens[i].title);
            EXPECT_EQ(base.mensagens().entries()[i].text, c.mensagens[i].text);
        }

        // One lot with the new row's event, then the consult of its protocol.
        const QList<QJsonObject> pedidos = fake.pedidos();
        ASSERT_EQ(pedidos.size(), 2);
        EXPECT_EQ(pedidos[0].value("service").toString(), kEnvio);
        EXPECT_EQ(FakeeSocial::lista(pedidos[0], "checks"), QStringList()) << pedidos[0].value("body").toString().toStdString();
        const QStringList ids = FakeeSocial::lista(pedidos[0], "eventIds");
        ASSERT_EQ(ids.size(), 1);
        const QByteArray lote = loteDoPedido(pedidos[0]);
        EXPECT_TRUE(lote.contains(c.elemento)) << lote.toStdString();
        EXPECT_EQ(pedidos[1].value("service").toString(), kConsulta);
        EXPECT_EQ(pedidos[1].value("protocol").toString(), kProtocoloNovo);

        // The new row: its operation, the next sequence, its own protocol, consulted while its lot still waits.
        EXPECT_EQ(base.count("Select Count(*) From TabFp1000"), 2);
        const QString nova = linhaDaOperacao(c.operaNova, 1);
        ASSERT_EQ(base.count("Select Count(*) From TabFp1000 Where " + nova), 1);
        const EstadoLinha e = base.estado(1000, nova);
        EXPECT_EQ(e.fluxo, "2");
        EXPECT_EQ(e.statu, "2");
        EXPECT_EQ(e.proto, kProtocoloNovo);
        EXPECT_EQ(e.event, ids[0]);
        EXPECT_NE(e.event, origem.event);
        EXPECT_EQ(TBaseExportacaoDAO::GetXMLBanco(e.xmlen).toUtf8(), lote);

        // The finished row is untouched.
        EXPECT_EQ(base.estado(1000, linhaDaOperacao(c.operaOrigem, 0)), origem);

        // The dialog now shows the new row, offers only "Consultar" and has the grid reloaded on closing.
        EXPECT_EQ(d.dados().Consulta.Opera, c.operaNova);
        EXPECT_EQ(d.dados().Consulta.Seque, 1);
        EXPECT_EQ(d.dados().Consulta.Proto, kProtocoloNovo);
        EXPECT_EQ(d.dados().Consulta.Statu, 2);
        EXPECT_EQ(oferecidos(d), QStringList{QStringLiteral("Consultar")});
        EXPECT_TRUE(d.atualizarGrade());
        EXPECT_FALSE(d.PanAguarde->isVisibleTo(&d));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// "No" to "Deseja realmente excluir?" writes nothing, sends nothing and leaves the dialog as it was.
TEST(DetailsDialogActions, ExclusionAnsweredNoDoesNothing)
{
    LinhaFinalizada f;
    ASSERT_TRUE(f.finalizada());
    MotorDb& base = f.base;
    const EstadoLinha origem = base.estado(1000);
    FakeeSocial fake(servicetest::roteiro(
        QJsonArray{servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"), QJsonObject{{"protocol", kProtocoloNovo}}),
                   servicetest::resposta(kConsulta, QStringLiteral("aguardando"))}));
    TFrmDetalhesDados d(LinhaFinalizada::transmissao(), 1);
    EXPECT_EQ(oferecidos(d), (QStringList{"Excluir", "Alterar", "Consultar"}));
    base.mensagens().queueAnswer(false);
    d.pExcluir();
    EXPECT_EQ(base.mensagens().texts(), QStringList{QStringLiteral("Deseja realmente excluir?")});
    EXPECT_TRUE(fake.pedidos().isEmpty());
    EXPECT_EQ(base.count("Select Count(*) From TabFp1000"), 1);
    EXPECT_EQ(base.estado(1000), origem);
    EXPECT_EQ(oferecidos(d), (QStringList{"Excluir", "Alterar", "Consultar"}));
    EXPECT_FALSE(d.atualizarGrade());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// "Exibir o XML", a choice and "Ok": the memo shows the stored XML expanded,
// exactly as it went out in the lot and came back from the consult.
TEST(DetailsDialogActions, XmlViewShowsTheSentAndReturnedXml)
{
    LinhaFinalizada f;
    ASSERT_TRUE(f.finalizada());
    TFrmDetalhesDados d(LinhaFinalizada::transmissao(), 1);
    EXPECT_EQ(d.ocorrencias(), QStringList{QStringLiteral("Resposta 201.")});
    struct Caso {
        const char* nome;
        QRadioButton* escolha;
        QString esperado;
    };
    const Caso casos[] = {
        {"sent", d.RbEnvio, QString::fromUtf8(f.lote)},
        {"returned", d.RbRetorno, f.resultado},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        d.pExibirXML();
        EXPECT_TRUE(d.PanAM->isVisibleTo(&d));
        EXPECT_FALSE(d.Botoes->isVisibleTo(&d));
        c.escolha->setChecked(true);
        d.pOkXML();
        EXPECT_EQ(d.MmXML->toPlainText(), c.esperado);
        EXPECT_TRUE(d.MmXML->isVisibleTo(&d));
        EXPECT_FALSE(d.GrdOcorrencias->isVisibleTo(&d));
        EXPECT_FALSE(d.PanAM->isVisibleTo(&d));
        // "Exibir o XML" again hides the memo and brings the buttons back.
        d.pExibirXML();
        EXPECT_FALSE(d.MmXML->isVisibleTo(&d));
        EXPECT_TRUE(d.Botoes->isVisibleTo(&d));
        EXPECT_TRUE(d.GrdOcorrencias->isVisibleTo(&d));
    }
    EXPECT_TRUE(f.base.mensagens().entries().isEmpty()) << f.base.mensagens().texts().join(u'\n').toStdString();

    // "Salvar arquivo XML": the memo's text, in a file not open to other accounts whatever the umask.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Detalhes_XML.xml"));
    {
        testsupport::ScopedUmask umask(022);
        ASSERT_TRUE(d.pSalvarXML(arquivo));
    }
    EXPECT_EQ(f.base.mensagens().texts(), QStringList{QStringLiteral("Arquivo salvo com sucesso !")});
    QFile salvo(arquivo);
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(salvo.readAll()), d.MmXML->toPlainText());
    EXPECT_TRUE(testsupport::onlyOwnerAndGroup(arquivo));
}

// A row deleted while the dialog is open: whichever action comes first
// reads it again, finds nothing, writes and sends nothing, and from then on
// every action is off and none sends either.
// Sending again a row that eSocial received (Ctrl+F10 offers it) asks first,
// naming the protocol; "No" sends nothing.
TEST(DetailsDialogActions, SendingAReceivedRowAgainAsksNamingItsProtocol)
{
    LinhaFinalizada f;
    ASSERT_TRUE(f.finalizada());
    MotorDb& base = f.base;
    FakeeSocial fake(servicetest::roteiro(
        QJsonArray{servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"), QJsonObject{{"protocol", kProtocoloNovo}}),
                   servicetest::resposta(kConsulta, QStringLiteral("aguardando"))}));
    TFrmDetalhesDados d(LinhaFinalizada::transmissao(), 1);
    d.pLiberarBotoes();
    const auto envios = [&] {
        int n = 0;
        for (const QJsonObject& p : fake.pedidos())
            n += p.value(QStringLiteral("service")).toString() == kEnvio ? 1 : 0;
        return n;
    };
    for (const bool sim : {false, true}) {
        SCOPED_TRACE(sim);
        base.mensagens().clear();
        base.mensagens().queueAnswer(sim);
        d.pExportar();
        ASSERT_FALSE(base.mensagens().entries().isEmpty());
        EXPECT_TRUE(base.mensagens().entries().first().text.contains(kProtocolo))
            << base.mensagens().entries().first().text.toStdString();
        EXPECT_EQ(envios(), sim ? 1 : 0);
    }
}

TEST(DetailsDialogActions, RowDeletedUnderneathTurnsEveryActionOff)
{
    struct Caso {
        const char* nome;
        TAcao acao;
    };
    const Caso casos[] = {
        {"Consultar", &TFrmDetalhesDados::pConsultar}, {"Alterar", &TFrmDetalhesDados::pAlterar},
        {"Excluir", &TFrmDetalhesDados::pExcluir},     {"Incluir", &TFrmDetalhesDados::pIncluir},
        {"Exportar", &TFrmDetalhesDados::pExportar},   {"Reabrir", &TFrmDetalhesDados::pReabrir},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        LinhaFinalizada f;
        ASSERT_TRUE(f.finalizada());
        MotorDb& base = f.base;
        FakeeSocial fake(servicetest::roteiro(
            QJsonArray{servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"), QJsonObject{{"protocol", kProtocoloNovo}}),
                       servicetest::resposta(kConsulta, QStringLiteral("aguardando"))}));
        TFrmDetalhesDados d(LinhaFinalizada::transmissao(), 1);
        base.exec(QStringLiteral("Delete From TabFp1000"));
        base.mensagens().setDefaultAnswer(true);

        (d.*c.acao)();
        EXPECT_TRUE(fake.pedidos().isEmpty()) << fake.pedidos().size() << " request(s) sent";
        EXPECT_EQ(base.count("Select Count(*) From TabFp1000"), 0);
        EXPECT_EQ(base.mensagens().texts(), QStringList{QStringLiteral("Não foi possível consultar o dado !")});
        EXPECT_EQ(algumAtivo(d), QStringList());
        EXPECT_FALSE(d.PanAguarde->isVisibleTo(&d));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);

        // Every other action, and Ctrl+F10's release of the buttons, stay off.
        for (const Caso& outra : casos)
            (d.*outra.acao)();
        d.pLiberarBotoes();
        EXPECT_EQ(algumAtivo(d), QStringList());
        EXPECT_TRUE(fake.pedidos().isEmpty());
        EXPECT_EQ(base.count("Select Count(*) From TabFp1000"), 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}
