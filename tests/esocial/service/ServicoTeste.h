#pragma once
// Test kit of the eSocial services: the fake eSocial services
// (tools/testserver/fake_esocial.py on the HTTPS test server), reached through
// the endpoint file "QzeSocialServicos.ini" in the base folder; a component
// configured with the test certificate, the official schemas and a temporary
// documents folder; and small valid events of the three kinds a lot test uses.
#include "dfe/TestKit.h"
#include "platform/http/HttpCore.h"
#include "dfe/providers/RegistroProvedores.h"
#include "esocial/events/tabelas/S1000.h"
#include "esocial/service/QzeSocial.h"
#include "esocial/service/naoperiodicos/S2190.h"
#include "esocial/service/naoperiodicos/S3000.h"
#include "platform/Paths.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <utility>
#include <vector>

namespace servicetest {

inline QString caminhoEnvio() { return QStringLiteral("/servicos/empregador/enviarloteeventos/WsEnviarLoteEventos.svc"); }
inline QString caminhoConsulta()
{
    return QStringLiteral("/servicos/empregador/consultarloteeventos/WsConsultarLoteEventos.svc");
}

// One scripted answer of the fake services.
inline QJsonObject resposta(const QString& servico, const QString& tipo, QJsonObject extra = {})
{
    extra.insert(QStringLiteral("service"), servico);
    extra.insert(QStringLiteral("kind"), tipo);
    return extra;
}

// The fake eSocial services and the endpoint file that points the component at them.
class FakeeSocial {
public:
    struct Opcoes {
        QJsonArray respostas;
        QString certificadoCliente = QStringLiteral("required");
        QString autoridadeCliente = QStringLiteral("ca");
        // Endpoint section written to the file: both when empty.
        QString secao;
        // The server's own certificate (the test PKI's name).
        QString certificadoServidor = QStringLiteral("server");
        // Measurements only: the services leave out the per-event schema and signature checks, and
        // their record holds each request's size instead of its body.
        bool semVerificarEventos = false;
    };

    explicit FakeeSocial(const Opcoes& o) : FServidor(opcoesDoServidor(o))
    {
        FArquivoIni = plat::Paths::baseFolder() + QStringLiteral("QzeSocialServicos.ini");
        QFile f(FArquivoIni);
        if (!f.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write QzeSocialServicos.ini");
        QByteArray ini = "; fake eSocial\r\n";
        for (const QString& secao : {QStringLiteral("eSocial_H"), QStringLiteral("eSocial_P")}) {
            if (!o.secao.isEmpty() && o.secao != secao)
                continue;
            ini += "[" + secao.toUtf8() + "]\r\n";
            ini += "EnviarLoteEventos=" + FServidor.url(caminhoEnvio()).toUtf8() + "\r\n";
            ini += "ConsultarLoteEventos=" + FServidor.url(caminhoConsulta()).toUtf8() + "\r\n";
        }
        f.write(ini);
    }
    ~FakeeSocial() { QFile::remove(FArquivoIni); }

    dfetest::TestServer& servidor() { return FServidor; }
    QList<QJsonObject> pedidos() const
    {
        QList<QJsonObject> r;
        for (const QJsonObject& e : FServidor.events())
            if (e.value(QStringLiteral("event")).toString() == QStringLiteral("request"))
                r.append(e);
        return r;
    }
    static QStringList lista(const QJsonObject& pedido, const char* nome)
    {
        QStringList r;
        for (const QJsonValue& v : pedido.value(QLatin1String(nome)).toArray())
            r.append(v.toString());
        return r;
    }

private:
    static dfetest::TestServer::Options opcoesDoServidor(const Opcoes& o)
    {
        dfetest::TestServer::Options s;
        s.serverScript = QStringLiteral("fake_esocial.py");
        s.clientCert = o.certificadoCliente;
        s.clientCa = o.autoridadeCliente;
        s.certName = o.certificadoServidor;
        s.script = QJsonObject{{QStringLiteral("answers"), o.respostas}};
        const QString oficiais = QStringLiteral(ESOCIAL_SCHEMAS_DIR);
        s.extraArguments = {QStringLiteral("--schemas"), oficiais + QStringLiteral("/eSocial"), QStringLiteral("--wsdl"),
                            oficiais + QStringLiteral("/wsdl"), QStringLiteral("--trusted-ca"),
                            dfetest::pki().file(QStringLiteral("ca.pem"))};
        if (o.semVerificarEventos)
            s.extraArguments << QStringLiteral("--no-event-checks");
        return s;
    }

    dfetest::TestServer FServidor;
    QString FArquivoIni;
};

// Options with only the scripted answers.
inline FakeeSocial::Opcoes roteiro(const QJsonArray& respostas)
{
    FakeeSocial::Opcoes o;
    o.respostas = respostas;
    return o;
}

// A component as the export configures it: layout 2.4.02, the test certificate,
// the official schemas, restricted production, a temporary documents folder.
class Componente {
public:
    Componente()
    {
        dfe::RegistrarProvedoresOpenSSL();
        // The fake services' certificate comes from the test authority.
        plat::http::setConfiguredCaFile(dfetest::pki().file(QStringLiteral("ca.pem")));
        esocial::TConfiguracoeseSocial& c = q.Configuracoes();
        c.Geral().VersaoDF = esocial::ve02_04_02;
        c.Geral().ExibirErroSchema = true;
        c.Geral().SetSSLLib(dfe::libOpenSSL);
        c.Geral().IdEmpregador = QStringLiteral("11222333000181");
        c.Geral().IdTransmissor = QStringLiteral("11222333000181");
        c.Arquivos().SetPathSchemas(testsupport::officialSchemasFolder());
        c.Arquivos().SetPathSalvar(FDocs.path() + QStringLiteral("/docs"));
        c.Arquivos().PatheSocial = FDocs.path() + QStringLiteral("/docs");
        c.Arquivos().SetSepararPorMes(true);
        c.Arquivos().AdicionarLiteral = true;
        c.WebServices().Ambiente = dfe::taHomologacao;
        c.WebServices().SetTimeOut(60000);
        c.Certificados().SetArquivoPFX(dfetest::pki().file(QStringLiteral("client.p12")));
        c.Certificados().SetSenha(dfetest::pfxPassword());
        q.OnTransmissaoEventos = [this](const QByteArray& xml, esocial::TeSocialEventos tipo) {
            transmissoes.push_back({tipo, xml});
        };
    }

    QString docs() const { return FDocs.path() + QStringLiteral("/docs/"); }
    // The files of the documents folder (not of its subfolders), sorted.
    QStringList arquivosDocs() const { return QDir(docs()).entryList(QDir::Files, QDir::Name); }
    QByteArray ler(const QString& nome) const
    {
        QFile f(docs() + nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    testsupport::TempFolder FDocs;
    esocial::TQzeSocial q;
    std::vector<std::pair<esocial::TeSocialEventos, QByteArray>> transmissoes;
};

// ---- small valid events ----

inline void preencherS1000(esocial::TevtInfoEmpregador& e)
{
    using namespace esocial;
    e.ModoLancamento = mlExclusao;
    e.ideEvento.TpAmb = taProducaoRestrita;
    e.ideEvento.ProcEmi = peAplicEmpregador;
    e.ideEvento.VerProc = QStringLiteral("1.0");
    e.ideEmpregador.TpInsc = tiCNPJ;
    e.ideEmpregador.NrInsc = QStringLiteral("11222333000181");
    e.infoEmpregador.idePeriodo.IniValid = QStringLiteral("2018-01");
}

inline void preencherS2190(esocial::TEvtAdmPrelim& e, const QString& cpf = QStringLiteral("12345678909"))
{
    using namespace esocial;
    e.IdeEvento.TpAmb = taProducaoRestrita;
    e.IdeEvento.ProcEmi = peAplicEmpregador;
    e.IdeEvento.VerProc = QStringLiteral("1.0");
    e.IdeEmpregador.TpInsc = tiCNPJ;
    e.IdeEmpregador.NrInsc = QStringLiteral("11222333000181");
    e.InfoRegPrelim.cpfTrab = cpf;
    e.InfoRegPrelim.dtNascto = TDateTime::fromDate(QDate(1990, 3, 5));
    e.InfoRegPrelim.dtAdm = TDateTime::fromDate(QDate(2018, 8, 1));
}

inline void preencherS3000(esocial::TEvtExclusao& e)
{
    using namespace esocial;
    e.IdeEvento.TpAmb = taProducaoRestrita;
    e.IdeEvento.ProcEmi = peAplicEmpregador;
    e.IdeEvento.VerProc = QStringLiteral("1.0");
    e.IdeEmpregador.TpInsc = tiCNPJ;
    e.IdeEmpregador.NrInsc = QStringLiteral("11222333000181");
    e.InfoExclusao.tpEvento = teS2299;
    e.InfoExclusao.nrRecEvt = QStringLiteral("1.2.0000000000000000001");
    e.InfoExclusao.IdeTrabalhador.cpfTrab = QStringLiteral("12345678909");
}

// xmllint --nonet --schema over a text; empty when valid, else its messages.
inline QString validarComXmllint(const QByteArray& xml, const QString& schema)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("doc.xml"));
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly);
    f.write(xml);
    f.close();
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--nonet"), QStringLiteral("--noout"), QStringLiteral("--schema"),
                                        schema, arquivo});
    p.waitForFinished(60000);
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardError()) + QStringLiteral(" (código %1)").arg(p.exitCode());
}

}  // namespace servicetest
