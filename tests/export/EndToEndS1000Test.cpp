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
#include <optional>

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
    ASSERT_TRUE(motor.fConsultarDados(1000, consultaDosProtocolos({QStringLiteral(" ") + kProtocolo})))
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
    EXPECT_TRUE(motor.fConsultarDados(1000, consultaDosProtocolos({kProtocolo})));
    EXPECT_EQ(fakeConsulta.pedidos().size(), 2);
    EXPECT_EQ(base.estado(1000), finalizada);

    // The password is nowhere: not in the work table, the files, the log or the messages.
    const QByteArray senha = dfetest::pfxPassword().toUtf8();
    EXPECT_FALSE(base.rastros().contains(senha));
    EXPECT_FALSE(textoDe(finalizada.xmlen).toUtf8().contains(senha));
    EXPECT_NE(base.scalar("Select PASCT_EMP2 From TabGrEmp2 Where Codig_Emp2 = 1"), dfetest::pfxPassword());
}

// Every way a send can fail leaves the row with flow 1 and status 1, ready
// to be sent again, shows one message whose heading says what kind of
// failure it was ("fora do ar" only for a server that could not be reached)
// and names what really went wrong, writes the same text to the export log
// and reports the failure. A lot that went out whole and got no answer says
// it may have been received. A consult that fails the same way shows the
// same form, with the consult's heading, and finishes nothing.
TEST(EndToEndS1000, FailedSendsLeaveTheRowToSendAgain)
{
    struct Titulo {
        QString envio, consulta;
    };
    const Titulo foraDoAr{QStringLiteral("Servidor do e-Social fora do ar!"), QStringLiteral("Servidor do e-Social fora do ar!")};
    const Titulo respondeuComFalha{QStringLiteral("O servidor do e-Social respondeu ao envio com uma falha"),
                                   QStringLiteral("O servidor do e-Social respondeu à consulta com uma falha")};
    const Titulo tempoEsgotado{QStringLiteral("O servidor do e-Social não respondeu ao envio a tempo"),
                               QStringLiteral("O servidor do e-Social não respondeu à consulta a tempo")};
    const Titulo interrompida{QStringLiteral("O servidor do e-Social interrompeu a conexão do envio"),
                              QStringLiteral("O servidor do e-Social interrompeu a conexão da consulta")};
    const Titulo naoConfiavel{QStringLiteral("Servidor do e-Social não confiável: nada foi enviado"),
                              QStringLiteral("Servidor do e-Social não confiável: a consulta não foi feita")};
    const Titulo certificado{QStringLiteral("Certificado digital vencido ou recusado: nada foi enviado"),
                             QStringLiteral("Certificado digital vencido ou recusado: a consulta não foi feita")};
    const Titulo outra{QStringLiteral("Falha no envio ao e-Social"), QStringLiteral("Falha na consulta ao e-Social")};
    struct Caso {
        const char* nome;
        QJsonObject resposta;
        QString pfx = QStringLiteral("client.p12");
        QString senha = dfetest::pfxPassword();
        QString autoridadeCliente = QStringLiteral("ca");
        // The heading, and the cause on the line after it ("%p" stands for the server's port); no heading: only
        // that there is a message.
        std::optional<Titulo> titulo = {};
        QString causa = {};
        bool relogioAtual = false;
        QString certificadoServidor = QStringLiteral("server");
        bool incerto = false;  // may have been received
        bool enderecoFechado = false;  // the endpoint file names a port where nothing listens
        bool soEnvio = false;          // a failure of the send's own answer
        // Ample where the fake answers, so that a busy machine does not turn a case into a time-out.
        int tempoLimiteMs = 15000;
    };
    const QString senhaErrada = QStringLiteral("senha-errada-secreta");
    const QString recebido = QStringLiteral("O lote pode ter sido recebido pelo e-Social: confira antes de enviar de novo.");
    const QJsonObject aceito = servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"));
    const Caso casos[] = {
        {.nome = "server not reachable",
         .resposta = aceito,
         .titulo = foraDoAr,
         .causa = QStringLiteral("Não foi possível conectar ao servidor 127.0.0.1:1."),
         .enderecoFechado = true},
        {.nome = "HTTP 500",
         .resposta = QJsonObject{{"service", kEnvio}, {"status", 500}, {"body", "erro interno"}},
         .titulo = respondeuComFalha,
         .causa = QStringLiteral("O servidor 127.0.0.1:%p respondeu com o status HTTP 500.")},
        {.nome = "SOAP fault",
         .resposta = servicetest::resposta(kEnvio, QStringLiteral("fault")),
         .titulo = respondeuComFalha,
         .causa = QStringLiteral("O servidor 127.0.0.1:%p respondeu com o status HTTP 500. Falha SOAP: "
                                 "Falha interna do serviço.")},
        {.nome = "unreadable answer",
         .resposta = QJsonObject{{"service", kEnvio}, {"status", 200}, {"body", "<html>manutenção"}},
         .titulo = outra,
         .causa = QStringLiteral("A resposta do serviço não é um documento XML válido.")},
        {.nome = "time-out",
         .resposta = QJsonObject{{"service", kEnvio}, {"kind", "lote-aceito"}, {"delay", 8.0}},
         .titulo = tempoEsgotado,
         .causa = QStringLiteral("O servidor 127.0.0.1:%p não respondeu em 3 segundos (tempo esgotado)."),
         .incerto = true,
         .tempoLimiteMs = 3000},
        {.nome = "dropped connection",
         .resposta = QJsonObject{{"service", kEnvio}, {"drop", true}},
         .titulo = interrompida,
         .causa = QStringLiteral("A conexão com o servidor 127.0.0.1:%p foi encerrada sem resposta."),
         .incerto = true},
        {.nome = "untrusted server",
         .resposta = aceito,
         .titulo = naoConfiavel,
         .causa = QStringLiteral("O certificado do servidor 127.0.0.1:%p não é confiável"),
         .certificadoServidor = QStringLiteral("other-server")},
        {.nome = "client certificate not trusted",
         .resposta = aceito,
         .autoridadeCliente = QStringLiteral("other-ca"),
         .titulo = certificado,
         .causa = QStringLiteral("O servidor 127.0.0.1:%p recusou o certificado digital do cliente "
                                 "(autoridade certificadora não reconhecida).")},
        {.nome = "client certificate expired, seen here",
         .resposta = aceito,
         .pfx = QStringLiteral("expired.p12"),
         .titulo = certificado,
         .causa = QStringLiteral("Data de Validade do Certificado já expirou: "),
         .relogioAtual = true},
        {.nome = "client certificate expired, seen by the server",
         .resposta = aceito,
         .pfx = QStringLiteral("expired.p12"),
         .titulo = certificado,
         .causa = QStringLiteral("O servidor 127.0.0.1:%p recusou o certificado digital do cliente "
                                 "(certificado vencido).")},
        {.nome = "wrong certificate password", .resposta = aceito, .senha = senhaErrada},
        {.nome = "refused lot",
         .resposta = servicetest::resposta(kEnvio, QStringLiteral("lote-recusado")),
         .causa = QStringLiteral("402 - Lote Recebido com Erro.\r\n  142 - Erro & <tag> no lote\r\n  143 - Segunda "
                                 "ocorrência"),
         .soEnvio = true},
        {.nome = "unreadable receipt",
         .resposta = respostaCrua(kEnvio, QStringLiteral("<eSocial><retornoEnvioLoteEventos><status><cdResposta>x"
                                                         "</cdResposta></status></retornoEnvioLoteEventos></eSocial>")),
         .titulo = outra,
         .causa = QStringLiteral("Não foi possível ler o código de resposta do recibo do lote."),
         .soEnvio = true},
    };
    // The endpoint file pointed at a port where nothing listens.
    const auto fecharEndereco = [](FakeeSocial& fake) {
        QFile ini(plat::Paths::baseFolder() + QStringLiteral("QzeSocialServicos.ini"));
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        QByteArray texto = ini.readAll();
        ini.close();
        texto.replace(":" + QByteArray::number(fake.servidor().port()) + "/", QByteArray(":1/"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(texto);
    };
    for (const Caso& c : casos) {
        for (const bool consulta : {false, true}) {
            if (consulta && c.soEnvio)
                continue;
            SCOPED_TRACE(std::string(c.nome) + (consulta ? " (consult)" : " (send)"));
            MotorDb base;
            base.certificado(c.pfx, c.senha);
            TAddDadosExportacaoTabIniciaisDAO(1).pS1000();
            const TArrExportacao linhas = base.linhasParaEnviar(1000);
            ASSERT_EQ(linhas.size(), 1);
            if (consulta)
                base.exec(QStringLiteral("Update TabFp1000 Set Statu_1000 = 3, Fluxo_1000 = 1, Proto_1000 = '%1'")
                              .arg(kProtocolo));
            if (c.relogioAtual)
                plat::Clock::setFixed(QDateTime::currentDateTime());

            FakeeSocial::Opcoes o;
            QJsonObject resposta = c.resposta;
            if (consulta)
                resposta.insert(QStringLiteral("service"), kConsulta);
            o.respostas = QJsonArray{resposta};
            o.autoridadeCliente = c.autoridadeCliente;
            o.certificadoServidor = c.certificadoServidor;
            FakeeSocial fake(o);
            if (c.enderecoFechado)
                fecharEndereco(fake);
            TBaseExportacaoController motor;
            motor.TimeOutWebServices = c.tempoLimiteMs;
            if (consulta)
                EXPECT_FALSE(motor.fConsultarDados(1000, consultaDosProtocolos({kProtocolo})));
            else
                EXPECT_FALSE(motor.fExportarDados(1000, envio(linhas)));
            EXPECT_EQ(motor.Falhas().size(), 1);

            const EstadoLinha e = base.estado(1000);
            EXPECT_EQ(e.statu, consulta ? "3" : "1");
            if (!consulta) {
                EXPECT_EQ(e.fluxo, "1");
            }
            ASSERT_EQ(base.mensagens().entries().size(), 1) << base.mensagens().texts().join(u'\n').toStdString();
            const QString mensagem = base.mensagens().lastText();
            EXPECT_FALSE(mensagem.isEmpty());
            QString esperado = c.causa;
            esperado.replace(QStringLiteral("%p"), QString::number(fake.servidor().port()));
            if (c.titulo)
                esperado = (consulta ? c.titulo->consulta : c.titulo->envio) + QStringLiteral("\r\n  ") + esperado;
            EXPECT_TRUE(mensagem.contains(esperado)) << mensagem.toStdString() << "\n-- lacks --\n" << esperado.toStdString();
            EXPECT_EQ(mensagem.contains(QStringLiteral("fora do ar")), c.enderecoFechado) << mensagem.toStdString();
            EXPECT_TRUE(base.logExportacao().contains(mensagem)) << base.logExportacao().toStdString();
            // Only a lot that went out unanswered keeps a note that it may have been received.
            EXPECT_EQ(TBaseExportacaoDAO::EhNotaEnvioSemResposta(textoDe(e.xmlrt)), c.incerto && !consulta)
                << textoDe(e.xmlrt).toStdString();
            EXPECT_EQ(mensagem.contains(recebido), c.incerto && !consulta);
            for (const QString& senha : {dfetest::pfxPassword(), senhaErrada}) {
                EXPECT_FALSE(base.rastros().contains(senha.toUtf8()));
                EXPECT_FALSE(textoDe(e.xmlen).contains(senha));
                EXPECT_FALSE(textoDe(e.xmlrt).contains(senha));
            }
            // The row is offered again after a failed send.
            if (!consulta) {
                EXPECT_EQ(base.linhasParaEnviar(1000).size(), 1);
            }
        }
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

// A lot that went out and got no answer within the time-out may be at
// eSocial: the row keeps its signed event, the next send asks first and then
// carries the very same event (same Id, same signature), and the first lot's
// files stay where they were.
TEST(EndToEndS1000, AnUnansweredLotGoesAgainWithTheSameEvent)
{
    MotorDb base;
    TAddDadosExportacaoTabIniciaisDAO(1).pS1000();
    const TArrExportacao linhas = base.linhasParaEnviar(1000);
    ASSERT_EQ(linhas.size(), 1);
    const QString recibo = reciboLote(kProtocolo, QStringLiteral("2018-11-20T09:31:02.123-03:00"));
    FakeeSocial fake(servicetest::roteiro(
        QJsonArray{QJsonObject{{"service", kEnvio}, {"kind", "lote-aceito"}, {"delay", 8.0}}, respostaCrua(kEnvio, recibo)}));

    // Long enough for the whole lot to go out on a busy machine, shorter than the fake's delay.
    TBaseExportacaoController motor;
    motor.TimeOutWebServices = 3000;
    EXPECT_FALSE(motor.fExportarDados(1000, envio(linhas)));
    const EstadoLinha semResposta = base.estado(1000);
    ASSERT_EQ(fake.pedidos().size(), 1);
    const QStringList primeiros = FakeeSocial::lista(fake.pedidos()[0], "eventIds");
    ASSERT_EQ(primeiros.size(), 1);
    EXPECT_EQ(semResposta.event, primeiros[0]);
    const QStringList arquivos = QDir(MotorDb::docs()).entryList(QDir::Files, QDir::Name);
    const QStringList envios = arquivos.filter(QRegularExpression(QStringLiteral("^\\d{14}-env-lot\\.xml$")));
    ASSERT_EQ(envios.size(), 1) << arquivos.join(u' ').toStdString();
    QFile primeiro(MotorDb::docs() + envios[0]);
    ASSERT_TRUE(primeiro.open(QIODevice::ReadOnly));
    const QByteArray conteudoPrimeiro = primeiro.readAll();
    primeiro.close();

    // Offered again; a "no" to the question sends nothing.
    TArrExportacao denovo = base.linhasParaEnviar(1000);
    ASSERT_EQ(denovo.size(), 1);
    base.mensagens().clear();
    base.mensagens().queueAnswer(false);
    plat::Clock::setFixed(QDateTime(QDate(2018, 11, 20), QTime(9, 45, 0)));
    EXPECT_FALSE(motor.fExportarDados(1000, envio(denovo)));
    EXPECT_EQ(fake.pedidos().size(), 1);
    EXPECT_EQ(base.estado(1000), semResposta);
    ASSERT_FALSE(base.mensagens().entries().isEmpty());
    EXPECT_TRUE(base.mensagens().entries().first().text.contains(primeiros[0]));

    // A "yes" sends the same signed event again; this time the fake answers, so the
    // time-out is ample.
    motor.TimeOutWebServices = 15000;
    base.mensagens().clear();
    base.mensagens().queueAnswer(true);
    ASSERT_TRUE(motor.fExportarDados(1000, envio(denovo))) << base.mensagens().texts().join(u'\n').toStdString();
    ASSERT_EQ(fake.pedidos().size(), 2);
    EXPECT_EQ(FakeeSocial::lista(fake.pedidos()[1], "checks"), QStringList());
    EXPECT_EQ(FakeeSocial::lista(fake.pedidos()[1], "eventIds"), primeiros);
    const QRegularExpression assinatura(QStringLiteral("<SignatureValue>([^<]+)</SignatureValue>"));
    EXPECT_EQ(assinatura.match(QString::fromUtf8(loteDoPedido(fake.pedidos()[1]))).captured(1),
              assinatura.match(QString::fromUtf8(loteDoPedido(fake.pedidos()[0]))).captured(1));
    const EstadoLinha recebida = base.estado(1000);
    EXPECT_EQ(recebida.statu, "3");
    EXPECT_EQ(recebida.proto, kProtocolo);
    EXPECT_EQ(recebida.event, primeiros[0]);
    EXPECT_EQ(textoDe(recebida.xmlrt), recibo);
    QFile ainda(MotorDb::docs() + envios[0]);
    ASSERT_TRUE(ainda.open(QIODevice::ReadOnly));
    EXPECT_EQ(ainda.readAll(), conteudoPrimeiro);
}

// A failure after the receipt and its protocol are stored (here the receipt
// file cannot be written) is reported, but the rows stay received.
TEST(EndToEndS1000, AReceivedLotIsNeverTakenBack)
{
    MotorDb base;
    TAddDadosExportacaoTabIniciaisDAO(1).pS1000();
    const TArrExportacao linhas = base.linhasParaEnviar(1000);
    ASSERT_EQ(linhas.size(), 1);
    const QString carimbo = plat::Clock::now().toString(QStringLiteral("yyyyMMddHHmmss"));
    ASSERT_TRUE(QDir().mkpath(MotorDb::docs() + carimbo + QStringLiteral("-rec.xml")));
    FakeeSocial fake(servicetest::roteiro(
        QJsonArray{respostaCrua(kEnvio, reciboLote(kProtocolo, QStringLiteral("2018-11-20T09:31:02.123-03:00")))}));
    TBaseExportacaoController motor;
    EXPECT_FALSE(motor.fExportarDados(1000, envio(linhas)));
    const EstadoLinha e = base.estado(1000);
    EXPECT_EQ(e.statu, "3");
    EXPECT_EQ(e.proto, kProtocolo);
    ASSERT_EQ(base.mensagens().entries().size(), 1);
    EXPECT_TRUE(base.mensagens().lastText().contains(kProtocolo)) << base.mensagens().lastText().toStdString();
    EXPECT_TRUE(base.linhasParaEnviar(1000).isEmpty());
}

// What a processing result may finalise: nothing when it lists no event; the
// restricted-production removal only when the row sent the removal event and
// that event came back accepted, whatever the answer's words say. The
// removal deletes that company's restricted-production rows only.
TEST(EndToEndS1000, AProcessingResultFinalisesOnlyWhatItShows)
{
    const QString removido =
        QStringLiteral("O empregador foi removido com sucesso da base de dados da produção restrita do eSocial.");
    struct Caso {
        const char* nome;
        bool remocao;  // the row sends the removal event
        int codigoLote;
        bool comEvento;
        int codigoEvento;
        QString descricao;
        QString statu;        // after the consult; empty: the row was removed
        bool sucesso;
    } casos[] = {
        {"processed without events", false, 201, false, 0, QString(), QStringLiteral("3"), false},
        {"refusal mentioning the removal", false, 201, true, 401, removido, QStringLiteral("1"), true},
        {"the removal sentence on an ordinary employer event", false, 201, true, 201, removido, QStringLiteral("4"), true},
        {"refused removal event", true, 201, true, 401, removido, QStringLiteral("1"), true},
        {"accepted removal event", true, 201, true, 202, QStringLiteral("Processado."), QString(), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        MotorDb base;
        TAddDadosExportacaoTabIniciaisDAO(1).pS1000();
        TArrExportacao linhas = base.linhasParaEnviar(1000);
        ASSERT_EQ(linhas.size(), 1);
        linhas[0].LimparBaseHomologacao = c.remocao;
        // Rows the removal must leave: the company's production row and another company's row.
        const QString outra = QStringLiteral(
            "Insert Into TabFp1010 (Empre_1010, Codig_1010, Compe_1010, Dtope_1010, Opera_1010, Ambie_1010, Seque_1010, "
            "Statu_1010) Values (%1, 1, '201811', '2018-11-01', 0, %2, 0, 4)");
        base.exec({outra.arg(1).arg(0), outra.arg(2).arg(1), outra.arg(1).arg(1)});
        FakeeSocial fake(servicetest::roteiro(
            QJsonArray{respostaCrua(kEnvio, reciboLote(kProtocolo, QStringLiteral("2018-11-20T09:31:02.123-03:00")))}));
        TBaseExportacaoController motor;
        ASSERT_TRUE(motor.fExportarDados(1000, envio(linhas)));
        const QString id = base.estado(1000).event;

        QList<EventoRetorno> eventos;
        if (c.comEvento)
            eventos.append({id, QStringLiteral("2018-11-20T09:35:00"), c.codigoEvento,
                            QStringLiteral("2018-11-20T09:40:10"), QStringLiteral("1.2.0000000000000000042")});
        QString resultado = resultadoLote(kProtocolo, QStringLiteral("2018-11-20T09:31:02"), c.codigoLote, eventos);
        resultado.replace(QStringLiteral("Resposta %1.").arg(c.codigoEvento), c.descricao.toHtmlEscaped());
        FakeeSocial fakeConsulta(servicetest::roteiro(QJsonArray{respostaCrua(kConsulta, resultado)}));
        base.mensagens().clear();
        EXPECT_EQ(motor.fConsultarDados(1000, consultaDosProtocolos({kProtocolo})), c.sucesso)
            << base.mensagens().texts().join(u'\n').toStdString();
        const QString linhasNaTabela = base.scalar("Select Count(*) From TabFp1000");
        const QString restantes = base.scalar(
            "Select List(Empre_1010 || ':' || Ambie_1010, ',') From (Select * From TabFp1010 Order By Empre_1010, Ambie_1010)");
        if (c.statu.isEmpty()) {
            EXPECT_EQ(linhasNaTabela, "0");
            EXPECT_EQ(restantes, "1:0,2:1");
            continue;
        }
        EXPECT_EQ(restantes, "1:0,1:1,2:1");
        EXPECT_EQ(linhasNaTabela, "1");
        const EstadoLinha e = base.estado(1000);
        EXPECT_EQ(e.statu, c.statu);
        EXPECT_EQ(textoDe(e.xmlrt), resultado);
        if (!c.sucesso) {
            EXPECT_EQ(e.recib, "<null>");
            ASSERT_FALSE(base.mensagens().entries().isEmpty());
            EXPECT_TRUE(base.mensagens().lastText().contains(kProtocolo));
        }
    }
}
