#pragma once
// Test kit of the export engine: the demo database (ExportDb) with company 1
// signing with the test PKI's e-CNPJ certificate (password stored protected),
// the software-house settings, the official schemas under the base folder's
// restricted-production schema folder, empty documents and log folders, and
// answers of the eSocial services written by the test itself (so that the
// stored XML can be compared byte for byte with what came back).
#include "ExportDb.h"
#include "LinhasTrabalhoTeste.h"
#include "dfe/TestKit.h"
#include "platform/http/HttpCore.h"
#include "dfe/providers/RegistroProvedores.h"
#include "esocial/service/ServicoTeste.h"
#include "export/codes/TabelasEventos.h"
#include "export/engine/BaseExportacaoController.h"
#include "export/support/RotinasConstrutor.h"
#include "export/worktables/BaseExportacaoDAO.h"
#include "foundation/log/SistemaDeLogInterno.h"
#include "platform/Paths.h"
#include "platform/SecretBox.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

namespace exporttest {

inline const QString kEnvio = QStringLiteral("envio");
inline const QString kConsulta = QStringLiteral("consulta");

inline QString soap(const QString& servico, const QString& documento)
{
    const bool envio = servico == kEnvio;
    const QString nome = envio ? QStringLiteral("EnviarLoteEventos") : QStringLiteral("ConsultarLoteEventos");
    const QString ns = envio ? QStringLiteral("http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/v1_1_0")
                             : QStringLiteral("http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/"
                                              "consulta/retornoProcessamento/v1_1_0");
    return QStringLiteral("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><%1Response "
                          "xmlns=\"%2\"><%1Result>%3</%1Result></%1Response></s:Body></s:Envelope>")
        .arg(nome, ns, documento);
}

// A scripted answer with a document of our own (HTTP 200).
inline QJsonObject respostaCrua(const QString& servico, const QString& documento, int vezes = 1)
{
    return QJsonObject{{QStringLiteral("service"), servico},
                       {QStringLiteral("status"), 200},
                       {QStringLiteral("body"), soap(servico, documento)},
                       {QStringLiteral("times"), vezes}};
}

inline const QString kIde = QStringLiteral(
    "<ideEmpregador><tpInsc>1</tpInsc><nrInsc>27865757</nrInsc></ideEmpregador>"
    "<ideTransmissor><tpInsc>1</tpInsc><nrInsc>11222333000181</nrInsc></ideTransmissor>");

// A lot receipt (retornoEnvioLoteEventos).
inline QString reciboLote(const QString& protocolo, const QString& dhRecepcao, int codigo = 201)
{
    QString dados;
    if (!protocolo.isEmpty())
        dados = QStringLiteral("<dadosRecepcaoLote><dhRecepcao>%1</dhRecepcao><versaoAplicativoRecepcao>1.1.0"
                               "</versaoAplicativoRecepcao><protocoloEnvio>%2</protocoloEnvio></dadosRecepcaoLote>")
                    .arg(dhRecepcao, protocolo);
    return QStringLiteral("<eSocial xmlns=\"http://www.esocial.gov.br/schema/lote/eventos/envio/retornoEnvio/v1_1_0\">"
                          "<retornoEnvioLoteEventos>%1<status><cdResposta>%2</cdResposta><descResposta>%3"
                          "</descResposta></status>%4</retornoEnvioLoteEventos></eSocial>")
        .arg(kIde)
        .arg(codigo)
        .arg(codigo == 201 ? QStringLiteral("Lote Recebido com Sucesso.") : QStringLiteral("Lote com erro."))
        .arg(dados);
}

// One event of a processing result.
struct EventoRetorno {
    QString id;
    QString dhRecepcao;
    int codigo = 201;
    QString dhProcessamento;
    QString recibo;
};

// A processing result (retornoProcessamentoLoteEventos) with the lot's own
// reception time and code and the events in the order given.
inline QString resultadoLote(const QString& protocolo, const QString& dhRecepcaoLote, int codigoLote,
                             const QList<EventoRetorno>& eventos)
{
    QString lista;
    for (const EventoRetorno& e : eventos) {
        QString recibo;
        if (!e.recibo.isEmpty())
            recibo = QStringLiteral("<recibo><nrRecibo>%1</nrRecibo><hash>aGFzaA==</hash></recibo>").arg(e.recibo);
        lista += QStringLiteral(
                     "<evento Id=\"%1\"><retornoEvento><eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/"
                     "retornoEvento/v1_1_2\"><retornoEvento Id=\"ID9%2\"><ideEmpregador><tpInsc>1</tpInsc><nrInsc>"
                     "27865757</nrInsc></ideEmpregador><recepcao><tpAmb>2</tpAmb><dhRecepcao>%3</dhRecepcao>"
                     "<versaoAppRecepcao>1.1.0</versaoAppRecepcao><protocoloEnvioLote>%4</protocoloEnvioLote>"
                     "</recepcao><processamento><cdResposta>%5</cdResposta><descResposta>Resposta %5."
                     "</descResposta><versaoAppProcessamento>1.1.0</versaoAppProcessamento><dhProcessamento>%6"
                     "</dhProcessamento></processamento>%7</retornoEvento></eSocial></retornoEvento></evento>")
                     .arg(e.id, e.id.mid(3), e.dhRecepcao, protocolo)
                     .arg(e.codigo)
                     .arg(e.dhProcessamento, recibo);
    }
    const QString eventosXml = eventos.isEmpty() ? QString() : QStringLiteral("<retornoEventos>%1</retornoEventos>").arg(lista);
    return QStringLiteral("<eSocial xmlns=\"http://www.esocial.gov.br/schema/lote/eventos/envio/retornoProcessamento/"
                          "v1_3_0\"><retornoProcessamentoLoteEventos>%1<status><cdResposta>%2</cdResposta>"
                          "<descResposta>Lote %2.</descResposta></status><dadosRecepcaoLote><dhRecepcao>%3"
                          "</dhRecepcao><versaoAplicativoRecepcao>1.1.0</versaoAplicativoRecepcao><protocoloEnvio>%4"
                          "</protocoloEnvio></dadosRecepcaoLote>%5</retornoProcessamentoLoteEventos></eSocial>")
        .arg(kIde)
        .arg(codigoLote)
        .arg(dhRecepcaoLote, protocolo, eventosXml);
}

// The state of one work-table row.
struct EstadoLinha {
    QString fluxo, statu, proto, respo, dtrec, dtpro, recib, event, hashe;
    QByteArray xmlen, xmlrt;
    friend bool operator==(const EstadoLinha&, const EstadoLinha&) = default;
};

class MotorDb : public ExportDb {
public:
    explicit MotorDb(Demo demo = Demo::SemTabelasTrabalho) : ExportDb(demo)
    {
        dfe::RegistrarProvedoresOpenSSL();
        plat::http::setConfiguredCaFile(dfetest::pki().file(QStringLiteral("ca.pem")));
        // The official schemas as the restricted-production schema folder.
        const QString schemas = plat::Paths::under(QString::fromLatin1(plat::folders::SchemasRestricted));
        QDir().mkpath(plat::Paths::under(QStringLiteral("Schemas_eSocial")));
        if (!QFileInfo::exists(schemas))
            QFile::link(testsupport::officialSchemasFolder(), schemas);
        QDir(plat::Paths::under(QString::fromLatin1(plat::folders::Documents))).removeRecursively();
        QFile::remove(arquivoLog());
        TRotinasConstrutor::SetDadosKorven({QStringLiteral("11222333000181"), QStringLiteral("SOFTWARE DE TESTE LTDA"),
                                            QStringLiteral("CONTATO DE TESTE"), QStringLiteral("3133334444"),
                                            QStringLiteral("software@example.com")});
        certificado(QStringLiteral("client.p12"), dfetest::pfxPassword());
    }

    ~MotorDb() { TRotinasConstrutor::SetDadosKorven({}); }

    // Company 1 signs with a PKCS#12 file of the test PKI.
    void certificado(const QString& arquivo, const QString& senha)
    {
        exec(QStringLiteral("Update TabGrEmp2 Set MODCT_EMP2 = 1, PFXCT_EMP2 = '%1', PASCT_EMP2 = '%2' "
                            "Where Codig_Emp2 = 1")
                 .arg(dfetest::pki().file(arquivo), plat::SecretBox::protect(senha)));
    }

    static QString arquivoLog()
    {
        return fPastaLogInterno() + QString::fromLatin1(logfiles::Exportacao);
    }
    static QString docs() { return plat::Paths::under(QString::fromLatin1(plat::folders::Documents)) + u'/'; }

    EstadoLinha estado(int nTabela, const QString& condicao = QString())
    {
        using T = TTabelasEventos;
        const auto c = [nTabela](const char* s) { return T::colunaSql(s, nTabela); };
        const QString onde = condicao.isEmpty() ? QString() : QStringLiteral(" Where ") + condicao;
        const auto valor = [&](const char* s) {
            return scalar(QStringLiteral("Select %1 From %2%3").arg(c(s), T::tabelaSql(nTabela), onde));
        };
        EstadoLinha e;
        e.fluxo = valor("FLUXO");
        e.statu = valor("STATU");
        e.proto = valor("PROTO");
        e.respo = valor("RESPO");
        e.dtrec = valor("DTREC");
        e.dtpro = valor("DTPRO");
        e.recib = valor("RECIB");
        e.event = valor("EVENT");
        e.hashe = valor("HASHE");
        e.xmlen = bytes(QStringLiteral("Select %1 From %2%3").arg(c("XMLEN"), T::tabelaSql(nTabela), onde));
        e.xmlrt = bytes(QStringLiteral("Select %1 From %2%3").arg(c("XMLRT"), T::tabelaSql(nTabela), onde));
        return e;
    }

    // The rows of an event as the export lists them for the user's environment.
    TArrExportacao linhasParaEnviar(int nTabela)
    {
        TArrExportacao r;
        for (const TRegistroTrabalho& l : TBaseExportacaoDAO().fListarRegistros(1, nTabela, 1))
            if (l.Dados.Envio)
                r.append(l.Dados);
        return r;
    }

    // Every text the export left behind: files of the documents and log
    // folders, and the recorded messages.
    QByteArray rastros()
    {
        QByteArray tudo;
        for (const QString& pasta : {docs(), fPastaLogInterno()}) {
            QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile f(it.next());
                if (f.open(QIODevice::ReadOnly))
                    tudo += f.readAll();
            }
        }
        for (const auto& m : mensagens().entries())
            tudo += m.text.toUtf8();
        return tudo;
    }

    // The engine's own lines of the export log (the signing framework writes its own there too).
    QString logExportacao()
    {
        QFile f(arquivoLog());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString linhas;
        bool doMotor = false;
        QStringList partes = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        if (!partes.isEmpty() && partes.last().isEmpty())
            partes.removeLast();
        for (const QString& linha : partes) {
            if (linha.startsWith(u'['))
                doMotor = linha.startsWith(QString::fromUtf8(logfiles::CabecalhoExportacao));
            if (doMotor)
                linhas += linha + QStringLiteral("\r\n");
        }
        return linhas;
    }
};

// The lot message inside the recorded SOAP request of a send.
inline QByteArray loteDoPedido(const QJsonObject& pedido)
{
    const QByteArray corpo = pedido.value(QStringLiteral("body")).toString().toUtf8();
    const qsizetype inicio = corpo.indexOf("<v1:loteEventos>") + 16;
    const qsizetype fim = corpo.indexOf("</v1:loteEventos>");
    return inicio >= 16 && fim > inicio ? corpo.mid(inicio, fim - inicio) : QByteArray();
}

// The rows of an event that the export offers to send (S-1200: of the given assessment).
inline TArrExportacao paraEnviar(int tabela, const QString& apura = QStringLiteral("1"))
{
    TArrExportacao r;
    for (const TRegistroTrabalho& l : TBaseExportacaoDAO().fListarRegistros(1, tabela, 1, apura))
        if (l.Dados.Envio)
            r.append(l.Dados);
    return r;
}

// Sends the rows, consults every protocol and checks that each request passed
// the fake services' schema and signature checks; the number of lots.
// Each send gets a protocol of its own (nProtocolo).
inline int enviarEConsultar(MotorDb& base, TBaseExportacaoController& motor, int tabela, const TArrExportacao& rows,
                            int nProtocolo)
{
    const QString protocolo = QStringLiteral("1.2.201811.%1").arg(nProtocolo, 19, 10, QLatin1Char('0'));
    servicetest::FakeeSocial fake(servicetest::roteiro(
        QJsonArray{servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"),
                                         QJsonObject{{"times", 10}, {"protocol", protocolo}}),
                   servicetest::resposta(kConsulta, QStringLiteral("processado"), QJsonObject{{"times", 10}})}));
    rDadosSoap envio;
    envio.aExportacao = rows;
    EXPECT_TRUE(motor.fExportarDados(tabela, envio)) << base.mensagens().texts().join(u'\n').toStdString();
    QList<QJsonObject> pedidos = fake.pedidos();
    int eventos = 0;
    for (const QJsonObject& pedido : pedidos) {
        EXPECT_EQ(servicetest::FakeeSocial::lista(pedido, "checks"), QStringList()) << loteDoPedido(pedido).toStdString();
        eventos += servicetest::FakeeSocial::lista(pedido, "eventIds").size();
    }
    EXPECT_EQ(eventos, rows.size());
    const QStringList protocolos =
        base.scalar(QStringLiteral("Select List(Distinct Proto_%1, ',') From TabFp%1 Where Statu_%1 = 3").arg(tabela))
            .split(u',', Qt::SkipEmptyParts);
    EXPECT_EQ(protocolos.size(), pedidos.size());
    EXPECT_TRUE(motor.fConsultarDados(tabela, consultaDosProtocolos(protocolos))) << base.mensagens().texts().join(u'\n').toStdString();
    for (const QJsonObject& pedido : fake.pedidos())
        EXPECT_EQ(servicetest::FakeeSocial::lista(pedido, "checks"), QStringList());
    return static_cast<int>(pedidos.size());
}

// The finished rows of a work table: accepted, with their receipt and event Id.
inline int finalizadas(MotorDb& base, int tabela)
{
    return base.count(QStringLiteral("Select Count(*) From TabFp%1 Where Statu_%1 = 4 And Fluxo_%1 = 2 "
                                     "And Coalesce(Recib_%1, '') <> '' And Event_%1 Is Not Null")
                          .arg(tabela));
}

}  // namespace exporttest
