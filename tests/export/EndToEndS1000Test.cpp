// The main road of the export, without screens: the demo employer's pending
// S-1000 row is added, sent as a signed lot to the fake eSocial services,
// its receipt stored, its protocol consulted and the processing result
// stored; then every way a send can fail, each leaving the row ready to be
// sent again, with one message and no trace of the certificate password.
#include "MotorTeste.h"
#include "export/engine/BaseExportacaoController.h"
#include "export/pending/AddDadosGrupos.h"
#include "foundation/compression/CompactacaoService.h"
#include "platform/Clock.h"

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

rDadosSoap consulta(int empresa, const QString& protocolo)
{
    rDadosSoap d;
    rConsulta c;
    c.Empre = empresa;
    c.Proto = protocolo;
    d.aConsulta.append(c);
    return d;
}

QString textoDe(const QByteArray& armazenado) { return TBaseExportacaoDAO::GetXMLBanco(armazenado); }

}  // namespace

TEST(EndToEndS1000, PendingRowSentReceivedConsultedAndFinished)
{
    MotorDb base;

    // ---- pending row ----
    TAddDadosExportacaoTabIniciaisDAO(1).pS1000();
    TAddDadosExportacaoTabIniciaisDAO(1).pS1000();
    EXPECT_EQ(base.scalar("Select List(Empre_1000 || ' ' || Compe_1000 || ' ' || Dtope_1000 || ' ' || Opera_1000 || "
                          "' ' || Ambie_1000 || ' ' || Seque_1000) From TabFp1000"),
              QStringLiteral("1 201811 2018-11-20 0 1 0"));
    const TArrExportacao linhas = base.linhasParaEnviar(1000);
    ASSERT_EQ(linhas.size(), 1);

    // ---- send ----
    const QString recibo = reciboLote(kProtocolo, QStringLiteral("2018-11-20T09:31:02.123-03:00"));
    FakeeSocial fake(servicetest::roteiro(QJsonArray{respostaCrua(kEnvio, recibo)}));
    TBaseExportacaoController motor;
    QList<QPair<int, int>> progresso;
    motor.OnProgresso = [&](int posicao, int maximo) { progresso.append({posicao, maximo}); };
    ASSERT_TRUE(motor.fExportarDados(1000, envio(linhas))) << base.mensagens().texts().join(u'\n').toStdString();
    EXPECT_TRUE(motor.Falhas().isEmpty());
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
    EXPECT_EQ(progresso, (QList<QPair<int, int>>{{0, 1}, {1, 1}, {0, 1}}));

    const QList<QJsonObject> pedidos = fake.pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(FakeeSocial::lista(pedidos[0], "checks"), QStringList()) << pedidos[0].value("body").toString().toStdString();
    const QStringList ids = FakeeSocial::lista(pedidos[0], "eventIds");
    ASSERT_EQ(ids.size(), 1);
    EXPECT_EQ(ids[0].size(), 36);
    EXPECT_TRUE(ids[0].startsWith(QStringLiteral("ID127865757000000"))) << ids[0].toStdString();
    EXPECT_EQ(pedidos[0].value("clientSerial").toString(), dfetest::pki().serial(QStringLiteral("client")));

    const QByteArray lote = loteDoPedido(pedidos[0]);
    ASSERT_FALSE(lote.isEmpty());
    EXPECT_TRUE(lote.contains("<envioLoteEventos grupo=\"1\">"));
    EXPECT_TRUE(lote.contains("<ideEmpregador><tpInsc>1</tpInsc><nrInsc>27865757</nrInsc></ideEmpregador>"));
    EXPECT_TRUE(lote.contains("<ideTransmissor><tpInsc>1</tpInsc><nrInsc>11222333000181</nrInsc></ideTransmissor>"));
    EXPECT_TRUE(lote.contains("<tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>1.0</verProc>"));
    EXPECT_TRUE(lote.contains("<nmRazao>METALURGICA HORIZONTE LTDA</nmRazao>")) << lote.toStdString();
    EXPECT_TRUE(lote.contains("<classTrib>99</classTrib>"));
    const QRegularExpression digest(QStringLiteral("<DigestValue>([^<]+)</DigestValue>"));
    const QString hash = digest.match(QString::fromUtf8(lote)).captured(1);
    ASSERT_FALSE(hash.isEmpty());

    EstadoLinha e = base.estado(1000);
    EXPECT_EQ(e.fluxo, "1");
    EXPECT_EQ(e.statu, "3");
    EXPECT_EQ(e.proto, kProtocolo);
    EXPECT_EQ(e.respo, "201");
    EXPECT_EQ(e.dtrec, "20/11/2018 09:31:02");
    EXPECT_EQ(e.event, ids[0]);
    EXPECT_EQ(e.hashe, hash);
    EXPECT_EQ(e.recib, "<null>");
    EXPECT_EQ(e.dtpro, "<null>");
    EXPECT_EQ(textoDe(e.xmlen).toUtf8(), lote);
    EXPECT_EQ(textoDe(e.xmlrt), recibo);
    EXPECT_TRUE(TCompactacaoService::isValidBase64(e.xmlen)) << "kept in the stored form";

    // Files of the send and the export log, step by step.
    const QStringList arquivos = QDir(MotorDb::docs()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(arquivos.filter(QRegularExpression(QStringLiteral("^\\d{14}-env-lot\\.xml$"))).size(), 1) << arquivos.join(u' ').toStdString();
    EXPECT_EQ(arquivos.filter(QRegularExpression(QStringLiteral("^\\d{14}-rec\\.xml$"))).size(), 1);
    const QString h = QStringLiteral("[Exportação] - ");
    EXPECT_EQ(base.logExportacao(), h + QStringLiteral("Entrou no método de exportação (rDados: rExportacao)\r\n") + h +
                              QStringLiteral("Adicionou os dados da tabela 1000\r\n") + h +
                              QStringLiteral("Verificou se é A3 e aguardou a conectividade\r\n") + h +
                              QStringLiteral("Configurou componente de comunicação do e-social\r\n") + h +
                              QStringLiteral("Configurou o certificado\r\n") + h +
                              QStringLiteral("Configurou a indentificação no empregador e transmissor no componente\r\n") +
                              h + QStringLiteral("Assinou o lote\r\n") + h +
                              QStringLiteral("Configurou de novo o A3 (caso o usuário tiver usando o a3)\r\n") + h +
                              QStringLiteral("Enviou o XML para o e-social\r\n\r\n\r\n"));

    // A row already sent is no longer offered.
    EXPECT_TRUE(base.linhasParaEnviar(1000).isEmpty());

    // ---- consult: the lot's reception time and code differ from the event's ----
    const QString resultado = resultadoLote(
        kProtocolo, QStringLiteral("2018-11-20T09:31:02.123-03:00"), 201,
        {{ids[0], QStringLiteral("2018-11-20T09:35:00"), 202, QStringLiteral("2018-11-20T09:40:10.5-03:00"),
          QStringLiteral("1.2.0000000000000000042")}});
    const QString outro = resultadoLote(kProtocolo, QStringLiteral("2019-01-01T00:00:00"), 201,
                                        {{ids[0], QStringLiteral("2019-01-01T00:00:00"), 401,
                                          QStringLiteral("2019-01-01T00:00:00"), QString()}});
    FakeeSocial fakeConsulta(
        servicetest::roteiro(QJsonArray{respostaCrua(kConsulta, resultado), respostaCrua(kConsulta, outro)}));
    base.mensagens().clear();
    QFile::remove(MotorDb::arquivoLog());
    ASSERT_TRUE(motor.fConsultarDados(1000, consulta(1, QStringLiteral(" ") + kProtocolo)))
        << base.mensagens().texts().join(u'\n').toStdString();
    EXPECT_TRUE(base.mensagens().entries().isEmpty());
    const QList<QJsonObject> consultas = fakeConsulta.pedidos();
    ASSERT_EQ(consultas.size(), 1);
    EXPECT_EQ(FakeeSocial::lista(consultas[0], "checks"), QStringList());
    EXPECT_EQ(consultas[0].value("protocol").toString(), kProtocolo);

    e = base.estado(1000);
    EXPECT_EQ(e.fluxo, "2");
    EXPECT_EQ(e.statu, "4");
    EXPECT_EQ(e.recib, "1.2.0000000000000000042");
    EXPECT_EQ(e.dtpro, "20/11/2018 09:40:10");
    EXPECT_EQ(e.dtrec, "20/11/2018 09:31:02") << "S-1000 keeps the lot's reception time";
    EXPECT_EQ(e.respo, "201") << "and the lot's code";
    EXPECT_EQ(textoDe(e.xmlrt), resultado);
    EXPECT_EQ(e.event, ids[0]);
    EXPECT_TRUE(QFile::exists(MotorDb::docs() + QStringLiteral("eSocial-ped-sit.xml")));
    EXPECT_TRUE(QFile::exists(MotorDb::docs() + QStringLiteral("eSocial-sit.xml")));
    EXPECT_EQ(base.logExportacao(), h + QStringLiteral("Entrou no método de consulta\r\n") + h +
                              QStringLiteral("Verificou se é A3 e aguardou a conectividade\r\n") + h +
                              QStringLiteral("Configurou componente de comunicação do e-social\r\n") + h +
                              QStringLiteral("Configurou o certificado\r\n") + h +
                              QStringLiteral("Configurou a indentificação no empregador e transmissor no componente\r\n") +
                              h + QStringLiteral("Fez a consulta\r\n\r\n\r\n"));

    // ---- a second consult with another answer changes nothing ----
    const EstadoLinha finalizada = base.estado(1000);
    EXPECT_TRUE(motor.fConsultarDados(1000, consulta(1, kProtocolo)));
    EXPECT_EQ(fakeConsulta.pedidos().size(), 2);
    EXPECT_EQ(base.estado(1000), finalizada);

    // The password is nowhere: not in the work table, the files, the log or the messages.
    const QByteArray senha = dfetest::pfxPassword().toUtf8();
    EXPECT_FALSE(base.rastros().contains(senha));
    EXPECT_FALSE(textoDe(finalizada.xmlen).toUtf8().contains(senha));
    EXPECT_NE(base.scalar("Select PASCT_EMP2 From TabGrEmp2 Where Codig_Emp2 = 1"), dfetest::pfxPassword());
}

// Every way a send can fail leaves the row with flow 1 and status 1, ready
// to be sent again, shows one translated message and reports the failure.
TEST(EndToEndS1000, FailedSendsLeaveTheRowToSendAgain)
{
    struct Caso {
        const char* nome;
        QJsonObject resposta;
        QString pfx = QStringLiteral("client.p12");
        QString senha = dfetest::pfxPassword();
        QString autoridadeCliente = QStringLiteral("ca");
        QString mensagem = QStringLiteral("Servidor do e-Social fora do ar!");
        bool relogioAtual = false;
    };
    const QString senhaErrada = QStringLiteral("senha-errada-secreta");
    const Caso casos[] = {
        {"HTTP 500", QJsonObject{{"service", kEnvio}, {"status", 500}, {"body", "erro interno"}}},
        {"dropped connection", QJsonObject{{"service", kEnvio}, {"drop", true}}},
        {"client certificate refused", servicetest::resposta(kEnvio, QStringLiteral("lote-aceito")),
         QStringLiteral("client.p12"), dfetest::pfxPassword(), QStringLiteral("other-ca")},
        {"expired certificate", servicetest::resposta(kEnvio, QStringLiteral("lote-aceito")),
         QStringLiteral("expired.p12"), dfetest::pfxPassword(), QStringLiteral("ca"),
         QStringLiteral("Servidor do e-Social fora do ar!"), true},
        {"wrong certificate password", servicetest::resposta(kEnvio, QStringLiteral("lote-aceito")),
         QStringLiteral("client.p12"), senhaErrada, QStringLiteral("ca"), QString()},
        {"refused lot", servicetest::resposta(kEnvio, QStringLiteral("lote-recusado")), QStringLiteral("client.p12"),
         dfetest::pfxPassword(), QStringLiteral("ca"),
         QStringLiteral("402 - Lote Recebido com Erro.\r\n142 - Erro & <tag> no lote\r\n143 - Segunda ocorrência")},
        {"unreadable receipt", respostaCrua(kEnvio, QStringLiteral("<eSocial><retornoEnvioLoteEventos><status>"
                                                                   "<cdResposta>x</cdResposta></status>"
                                                                   "</retornoEnvioLoteEventos></eSocial>"))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        MotorDb base;
        base.certificado(c.pfx, c.senha);
        TAddDadosExportacaoTabIniciaisDAO(1).pS1000();
        const TArrExportacao linhas = base.linhasParaEnviar(1000);
        ASSERT_EQ(linhas.size(), 1);
        if (c.relogioAtual)
            plat::Clock::setFixed(QDateTime::currentDateTime());

        FakeeSocial::Opcoes o;
        o.respostas = QJsonArray{c.resposta};
        o.autoridadeCliente = c.autoridadeCliente;
        FakeeSocial fake(o);
        TBaseExportacaoController motor;
        EXPECT_FALSE(motor.fExportarDados(1000, envio(linhas)));
        EXPECT_EQ(motor.Falhas().size(), 1);

        const EstadoLinha e = base.estado(1000);
        EXPECT_EQ(e.fluxo, "1");
        EXPECT_EQ(e.statu, "1");
        ASSERT_EQ(base.mensagens().entries().size(), 1) << base.mensagens().texts().join(u'\n').toStdString();
        const QString mensagem = base.mensagens().lastText();
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(mensagem, c.mensagem);
        }
        EXPECT_FALSE(mensagem.isEmpty());
        for (const QString& senha : {dfetest::pfxPassword(), senhaErrada}) {
            EXPECT_FALSE(base.rastros().contains(senha.toUtf8()));
            EXPECT_FALSE(textoDe(e.xmlen).contains(senha));
            EXPECT_FALSE(textoDe(e.xmlrt).contains(senha));
        }
        // The row is offered again.
        EXPECT_EQ(base.linhasParaEnviar(1000).size(), 1);
    }
}

// A registration column that no reader of the employer uses may hold anything
// the payroll product left there: text where the record keeps a number does
// not keep the employer from being read, built, validated and sent.
TEST(EndToEndS1000, AnUnusedColumnHoldingTextDoesNotBlockTheEmployer)
{
    MotorDb base;
    base.exec(QStringLiteral("Update TabGrEmp2 Set CDCRP_EMP2 = 'ABC' Where Codig_Emp2 = 1"));
    TAddDadosExportacaoTabIniciaisDAO(1).pS1000();
    const TArrExportacao linhas = base.linhasParaEnviar(1000);
    ASSERT_EQ(linhas.size(), 1);

    FakeeSocial fake(servicetest::roteiro(QJsonArray{
        respostaCrua(kEnvio, reciboLote(kProtocolo, QStringLiteral("2018-11-20T09:31:02.123-03:00")))}));
    TBaseExportacaoController motor;
    ASSERT_TRUE(motor.fExportarDados(1000, envio(linhas))) << base.mensagens().texts().join(u'\n').toStdString();
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
    const QList<QJsonObject> pedidos = fake.pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(FakeeSocial::lista(pedidos[0], "checks"), QStringList());
    EXPECT_TRUE(loteDoPedido(pedidos[0]).contains("<nmRazao>METALURGICA HORIZONTE LTDA</nmRazao>"));
    EXPECT_EQ(base.estado(1000).statu, "3");
}
