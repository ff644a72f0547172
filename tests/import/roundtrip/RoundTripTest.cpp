// The round trip, the import's main oracle: the export's builders generate
// the demo employer's table events; the test adds only the attributes Encam
// and Local; the documents are imported with "Sim" into an empty stand-in
// database (schema plus reference rows) and the events are generated again
// from it. Each event then has the same content element by element, but for
// its Id, its signature and the fields its importer does not import, listed
// per event below. Both generations validate against the official schema and
// verify as signed.
//
// Adding an event kind is one row of kTipos: its code, the builder's entry,
// the importer's entry and the fields not imported.
#include "../ImportDb.h"
#include "dfe/TestKit.h"
#include "esocial/events/XmlTeste.h"
#include "dfe/providers/RegistroProvedores.h"
#include "esocial/service/QzeSocial.h"
#include "export/builders/ConstrutorEvento.h"
#include "esocial/events/containers/Eventos.h"
#include "export/support/RotinasConstrutor.h"
#include "import/importers/ImportacaoXMLTab1000.h"
#include "platform/XmlParse.h"

#include <QRegularExpression>
#include <functional>

#include <libxml/tree.h>

using namespace importtest;
using namespace esocial;

namespace {

void configurar(TQzeSocial& q)
{
    dfe::RegistrarProvedoresOpenSSL();
    TConfiguracoeseSocial& c = q.Configuracoes();
    c.Geral().VersaoDF = ve02_04_02;
    c.Geral().ExibirErroSchema = true;
    c.Geral().SetSSLCryptLib(dfe::cryOpenSSL);
    c.Geral().SetSSLXmlSignLib(dfe::xsXmlSec);
    c.Arquivos().SetPathSchemas(testsupport::officialSchemasFolder());
    c.Arquivos().SetSepararPorMes(false);
    q.SSL().SSLDgst = dfe::dgstSHA256;
    c.Certificados().SetArquivoPFX(dfetest::pki().file(QStringLiteral("client.p12")));
    c.Certificados().SetSenha(dfetest::pfxPassword());
}

// The work-table rows of a kind: one per (company, code) the select gives.
TArrExportacao linhas(const QString& sql)
{
    TArrExportacao rows;
    db::Query q(Dm->IdbKorven, &Dm->ItrKorven, sql);
    for (q.open(); !q.eof(); q.next()) {
        rExportacao r;
        r.Empre = q.field(0).asInteger();
        r.Codig = q.field(1).asInteger();
        r.Compe = QStringLiteral("201811");
        // Further columns named like the row's fields (FUNCI, DTINI, CPRES, TPRES, APURA, TAFAS).
        for (int i = 2; i < q.fieldCount(); ++i) {
            const QString nome = q.field(i).name();
            if (nome == QStringLiteral("FUNCI"))
                r.Funci = q.field(i).asInteger();
            else if (nome == QStringLiteral("DTINI"))
                r.DtIni = q.field(i).asDate();
            else if (nome == QStringLiteral("CPRES"))
                r.CpRes = q.field(i).asString().trimmed();
            else if (nome == QStringLiteral("TPRES"))
                r.TpRes = q.field(i).asInteger();
            else if (nome == QStringLiteral("APURA"))
                r.Apura = q.field(i).asInteger();
            else if (nome == QStringLiteral("TAFAS"))
                r.TAfas = q.field(i).asInteger();
        }
        r.Dtope = TDateTime::fromDate(QDate(2018, 11, 20));
        r.Opera = 0;
        r.Ambie = 1;
        rows.append(r);
    }
    return rows;
}

// The events the export's builder of the kind generates from the rows, signed.
QList<QByteArray> gerar(int codigo, const QString& sql)
{
    TQzeSocial q;
    configurar(q);
    std::unique_ptr<TConstrutorEvento> construtor = TRegistroConstrutores::Criar(codigo);
    EXPECT_TRUE(construtor) << "no builder of " << codigo;
    if (!construtor)
        return {};
    const TArrExportacao rows = linhas(sql);
    EXPECT_FALSE(rows.isEmpty());
    EXPECT_TRUE(construtor->fAddDados(q, rows, codigo));
    q.Eventos().GerarXMLs();
    QList<QByteArray> xmls;
    for (TConteinerEventos* c : {static_cast<TConteinerEventos*>(&q.Eventos().Iniciais()),
                                 static_cast<TConteinerEventos*>(&q.Eventos().Tabelas()),
                                 &q.Eventos().NaoPeriodicos(),
                                 static_cast<TConteinerEventos*>(&q.Eventos().Periodicos())})
        for (TColecaoEventosBase* colecao : c->Colecoes())
            for (int k = 0; k < colecao->Count(); ++k)
                xmls << colecao->Evento(k).XML();
    return xmls;
}

QByteArray comEncam(const QByteArray& xml, int codigo)
{
    QByteArray r = xml;
    r.replace("<ideEmpregador>", QStringLiteral("<ideEmpregador Encam=\"%1\">").arg(codigo).toUtf8());
    return r;
}

// One kind of event of the round trip.
struct Tipo {
    int codigo;
    // The (company, code) of the records whose events are generated.
    QString registros;
    // Adds the import's own attributes (Encam, Local) to a generated document.
    std::function<QByteArray(const QByteArray&)> marcar;
    // Imports the documents with "Sim".
    std::function<QStringList(const QString&, const QStringList&)> importar;
    // Leaves the importer does not import, as paths below the event element.
    QStringList naoImportados;
};

const Tipo kTipos[] = {
    {1000, QStringLiteral("Select Codig_Empr, 0 From TabGrEmpr Where Codig_Empr = 1"),
     [](const QByteArray& xml) { return comEncam(xml, 1); },
     [](const QString& p, const QStringList& a) {
         return TImportacaoXMLTab1000().fImportarXMLTab1000(p, a, rImportacaoXMLTab1000());
     },
     {}},
    // S-1005 to S-1050: one row each once their builders are registered, e.g.
    // {1030, "Select 1, Codig_Carg From TabFpCarg", sem marca, TImportacaoXMLTab1030 with "Sim", {...}},
    // The worker, leave, termination and periodic events follow the table events, one row each once their
    // builders are registered; the row's further fields come from named columns, and S-2300's documents
    // get the worker's code from the demo database while it is open (comMatricula), e.g.
    // {2200, "Select Empre_Func, Codig_Func, Codig_Func As Funci From TabFpFunc Where ...", sem marca,
    //  TImportacaoXMLTab2200 with {true, true, 0, 0}, {...}},
    // {2300, "Select Empre_Func, Codig_Func, Codig_Func As Funci From TabFpFunc Where ...", comMatricula,
    //  TImportacaoXMLTab2300 with {true, true, 0, 0}, {...}},
    // {2230, "Select Empre_Afas, Funci_Afas, Funci_Afas As Funci, Dtini_Afas As Dtini From TabFpAfas", ...},
    // {2299, "Select Empre_Resc, Funci_Resc, Funci_Resc As Funci, Compe_Resc As Cpres, Tipor_Resc As Tpres ...", ...},
    // {1200 / 1210, "Select Empre_Func, Codig_Func, Codig_Func As Funci, 1 As Apura From TabFpFunc Where ...", ...},
};

// S-2300 carries the worker's code in the attribute Matricula of trabalhador:
// the code of the worker of that CPF in the open database.
[[maybe_unused]] QByteArray comMatricula(const QByteArray& xml)
{
    const QRegularExpressionMatch cpf = QRegularExpression(QStringLiteral("<cpfTrab>(\\d+)</cpfTrab>"))
                                            .match(QString::fromUtf8(xml));
    db::Query q(Dm->IdbKorven, &Dm->ItrKorven, QStringLiteral("Select Codig_Func From TabFpFunc Where Nocpf_Func = :CPF"));
    q.param(QStringLiteral("CPF")).setString(cpf.captured(1));
    q.open();
    QByteArray r = xml;
    r.replace("<trabalhador>", QStringLiteral("<trabalhador Matricula=\"%1\">").arg(q.eof() ? 0 : q.field(0).asInteger()).toUtf8());
    return r;
}

// "path=text" of every leaf and "path/@name=value" of every attribute, in
// document order; the Signature and the event's Id are left out.
void folhas(const xmlNode* no, const QString& caminho, QStringList& out)
{
    for (const xmlAttr* a = no->properties; a; a = a->next) {
        const QString nome = QString::fromUtf8(reinterpret_cast<const char*>(a->name));
        if (nome == QStringLiteral("Id"))
            continue;
        xmlChar* v = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(a));
        out << caminho + QStringLiteral("/@") + nome + u'=' + QString::fromUtf8(reinterpret_cast<const char*>(v));
        xmlFree(v);
    }
    bool temFilho = false;
    for (const xmlNode* f = no->children; f; f = f->next) {
        if (f->type != XML_ELEMENT_NODE)
            continue;
        temFilho = true;
        const QString nome = QString::fromUtf8(reinterpret_cast<const char*>(f->name));
        if (nome == QStringLiteral("Signature"))
            continue;
        folhas(f, caminho + u'/' + nome, out);
    }
    if (!temFilho) {
        xmlChar* v = xmlNodeGetContent(no);
        out << caminho + u'=' + QString::fromUtf8(reinterpret_cast<const char*>(v));
        xmlFree(v);
    }
}

QStringList conteudo(const QByteArray& xml, const QStringList& naoImportados)
{
    QStringList out;
    QStringList todas;
    const plat::xml::Documento d = plat::xml::ler(xml);
    EXPECT_TRUE(d);
    if (!d)
        return {};
    for (const xmlNode* f = xmlDocGetRootElement(d.get())->children; f; f = f->next)
        if (f->type == XML_ELEMENT_NODE && QString::fromUtf8(reinterpret_cast<const char*>(f->name)) != "Signature")
            folhas(f, QString(), todas);
    for (const QString& folha : todas) {
        bool fora = false;
        for (const QString& n : naoImportados)
            fora = fora || folha.startsWith(n + u'=') || folha.startsWith(n + u'/');
        if (!fora)
            out << folha;
    }
    return out;
}

// The reference rows of an empty stand-in database, as the demo script
// holds them: municipalities, street types and CBO codes. (The relation of the demo's pay
// items to their rubric codes joins them with the S-1010 row.)
QStringList referencia()
{
    QFile demo(testsupport::TestDatabase::scriptsFolder() + QStringLiteral("/demo.sql"));
    EXPECT_TRUE(demo.open(QIODevice::ReadOnly));
    QStringList linhas;
    for (const QString& l : QString::fromUtf8(demo.readAll()).split(u'\n'))
        if (l.startsWith(QStringLiteral("INSERT INTO TABGRMUNI ")) || l.startsWith(QStringLiteral("INSERT INTO TABFPCBO ")) ||
            l.startsWith(QStringLiteral("INSERT INTO TABGRLOGR ")))
            linhas << l.trimmed().chopped(1);
    EXPECT_FALSE(linhas.isEmpty());
    return linhas;
}

}  // namespace

TEST(RoundTrip, BuiltImportedAndBuiltAgainGiveTheSameContent)
{
    TRotinasConstrutor::SetDadosKorven({QStringLiteral("11222333000181"), QStringLiteral("SOFTWARE DE TESTE LTDA"),
                                        QStringLiteral("CONTATO"), QStringLiteral("3133334444"),
                                        QStringLiteral("sw@example.com")});
    QList<QList<QByteArray>> originais, marcados;
    {
        ImportDb demo(true);
        for (const Tipo& t : kTipos) {
            SCOPED_TRACE(t.codigo);
            QList<QByteArray> xmls;
            ASSERT_NO_THROW(xmls = gerar(t.codigo, t.registros));
            originais << xmls;
            // Marked while the demo database is open (a mark may read it).
            marcados << QList<QByteArray>();
            for (const QByteArray& xml : xmls)
                marcados.last() << t.marcar(xml);
        }
    }
    ImportDb vazio;
    vazio.exec(referencia());
    for (std::size_t i = 0; i < std::size(kTipos); ++i) {
        const Tipo& t = kTipos[i];
        SCOPED_TRACE(t.codigo);
        QStringList arquivos, esperado;
        for (int k = 0; k < originais[int(i)].size(); ++k) {
            const QString nome = QStringLiteral("S%1-%2.xml").arg(t.codigo).arg(k + 1);
            vazio.arquivo(nome, marcados[int(i)][k]);
            arquivos << nome;
            if (!esperado.isEmpty())
                esperado << QString();
            esperado << u'[' + nome + u']' << QStringLiteral("SUCESSO");
        }
        EXPECT_EQ(t.importar(vazio.pasta(), arquivos), esperado);
        QList<QByteArray> novos;
        ASSERT_NO_THROW(novos = gerar(t.codigo, t.registros));
        ASSERT_EQ(novos.size(), originais[int(i)].size());
        for (int k = 0; k < novos.size(); ++k) {
            const QStringList antes = conteudo(originais[int(i)][k], t.naoImportados);
            EXPECT_GT(antes.size(), 10) << antes.join(u'\n').toStdString();
            EXPECT_EQ(conteudo(novos[k], t.naoImportados), antes);
            for (const QByteArray& xml : {originais[int(i)][k], novos[k]}) {
                const eventstest::Verificacao v = eventstest::verificarComXmlSec1(xml);
                EXPECT_TRUE(v.ok) << v.saida.toStdString();
            }
        }
    }
    TRotinasConstrutor::SetDadosKorven({});
}
