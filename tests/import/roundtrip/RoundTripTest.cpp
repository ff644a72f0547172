// The round trip, the import's main oracle: the export's builders generate
// the demo employer's table events, its workers' admissions and starts
// without bond, leaves, terminations, remuneration and payments; the test
// adds only the attributes Encam and Local, and S-2300's Matricula; the
// documents are imported with "Sim", kind after kind, into an empty stand-in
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
#include "esocial/service/naoperiodicos/NaoPeriodicos.h"
#include "export/ExportacaoInstalacao.h"
#include "export/builders/ConstrutorEvento.h"
#include "esocial/events/containers/Eventos.h"
#include "export/support/RotinasConstrutor.h"
#include "import/importers/ImportacaoXMLTab1000.h"
#include "import/importers/ImportacaoXMLTab1005.h"
#include "import/importers/ImportacaoXMLTab1010.h"
#include "import/importers/ImportacaoXMLTab1020.h"
#include "import/importers/ImportacaoXMLTab1030.h"
#include "import/importers/ImportacaoXMLTab1050.h"
#include "import/importers/ImportacaoXMLTab1200.h"
#include "import/importers/ImportacaoXMLTab1210.h"
#include "import/importers/ImportacaoXMLTab2200.h"
#include "import/importers/ImportacaoXMLTab2300.h"
#include "import/importers/ImportacaoXMLTab2230.h"
#include "import/importers/ImportacaoXMLTab2299.h"
#include "platform/XmlParse.h"

#include <QRegularExpression>
#include <algorithm>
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

// The work-table rows of a kind: one per (company, code[, establishment]) the select gives.
TArrExportacao linhas(const QString& sql)
{
    TArrExportacao rows;
    db::Query q(Dm->IdbKorven, &Dm->ItrKorven, sql);
    for (q.open(); !q.eof(); q.next()) {
        rExportacao r;
        r.Empre = q.field(0).asInteger();
        r.Codig = q.field(1).asInteger();
        r.Filia = r.Empre;
        r.Compe = QStringLiteral("201811");
        // Further columns named like the row's fields (FILIA, FUNCI, DTINI, CPRES, TPRES, APURA, TAFAS, COMPE, TPENV).
        for (int i = 2; i < q.fieldCount(); ++i) {
            const QString nome = q.field(i).name();
            if (nome == QStringLiteral("FILIA"))
                r.Filia = q.field(i).asInteger();
            else if (nome == QStringLiteral("FUNCI"))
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
            else if (nome == QStringLiteral("COMPE"))
                r.Compe = q.field(i).asString().trimmed();
            else if (nome == QStringLiteral("TPENV"))
                r.TpEnv = q.field(i).asString().trimmed();
        }
        r.Dtope = TDateTime::fromDate(QDate(2018, 11, 20));
        r.Opera = 0;
        r.Ambie = 1;
        rows.append(r);
    }
    return rows;
}

// The events the export's builder of the kind generates from the rows, signed.
QList<QByteArray> gerar(int codigo, const TArrExportacao& rows)
{
    TQzeSocial q;
    configurar(q);
    std::unique_ptr<TConstrutorEvento> construtor = TRegistroConstrutores::Criar(codigo);
    EXPECT_TRUE(construtor) << "no builder of " << codigo;
    if (!construtor)
        return {};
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

// An establishment is marked as the payroll knows it: a company by its code,
// a work place by its company and its own code.
QByteArray marcarEstabelecimento(const QByteArray& xml, const rExportacao& r)
{
    QByteArray marcado = comEncam(xml, r.Filia);
    if (r.Codig > 0)
        marcado.replace("<ideEstab>", QStringLiteral("<ideEstab Local=\"%1\">").arg(r.Codig).toUtf8());
    return marcado;
}

QByteArray semMarca(const QByteArray& xml, const rExportacao&)
{
    return xml;
}

// S-2300 carries the worker's code in the attribute Matricula of trabalhador:
// the code of the worker of that CPF in the open demo database.
QByteArray comMatricula(const QByteArray& xml, const rExportacao&)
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

// One kind of event of the round trip.
struct Tipo {
    int codigo;
    // The (company, code[, establishment]) of the records whose events are
    // generated, selected in the demo database; the same records are generated
    // again after the import.
    QString registros;
    // Adds the import's own attributes (Encam, Local) to the document generated from a row.
    std::function<QByteArray(const QByteArray&, const rExportacao&)> marcar;
    // Imports the documents with "Sim".
    std::function<QStringList(const QString&, const QStringList&)> importar;
    // Leaves the importer does not import, as paths below the event element.
    QStringList naoImportados;
    // Reference rows the import needs besides the municipalities and CBO codes.
    QString referencia = {};
};

// The employees whose race is a payroll code outside the export's table.
const char* const kForaDaAdmissao = "Coalesce(Racaf_Func, '0') Not In ('0', '1', '2', '3', '4', '5')";

const auto importar1200 = [](const QString& p, const QStringList& a) {
    return TImportacaoXMLTab1200().fImportarXMLTab1200(p, a, rImportacaoXMLTab1200());
};
// The establishment and allotment of a payslip are not stored (the export
// takes the allotment from the worker's, which the admission does not carry);
// health plans are walked without storing anything; the unit value is not
// stored, nor a factor beside a quantity (the reference is the quantity when
// above 0): the export takes both from the pay item's routine, which the pay
// items' import does not bring.
const QStringList kNaoImportados1200{
    QStringLiteral("/dmDev/infoPerApur/ideEstabLot/codLotacao"),
    QStringLiteral("/dmDev/infoPerApur/ideEstabLot/remunPerApur/infoSaudeColet"),
    QStringLiteral("/dmDev/infoPerApur/ideEstabLot/remunPerApur/itensRemun/fatorRubr"),
    QStringLiteral("/dmDev/infoPerApur/ideEstabLot/remunPerApur/itensRemun/vrUnit")};

const Tipo kTipos[] = {
    {1000, QStringLiteral("Select Codig_Empr, 0 From TabGrEmpr Where Codig_Empr = 1"),
     [](const QByteArray& xml, const rExportacao&) { return comEncam(xml, 1); },
     [](const QString& p, const QStringList& a) {
         return TImportacaoXMLTab1000().fImportarXMLTab1000(p, a, rImportacaoXMLTab1000());
     },
     {}},
    // The head office, its branch and the work places reported as establishments.
    {1005,
     QStringLiteral("Select 1, 0, Codig_Empr As Filia From TabGrEmpr Union All "
                    "Select 1, Codig_Loca, Empre_Loca From TabFpLoca Where S1005_Loca = '1' Order By 3, 2"),
     marcarEstabelecimento,
     [](const QString& p, const QStringList& a) {
         return TImportacaoXMLTab1005().fImportarXMLTab1005(p, a, rImportacaoXMLTab1005());
     },
     {}},
    // The pay items (the calculation bases are no pay items to import into); the
    // relation table maps each rubric code to the pay item of the same code.
    {1010, QStringLiteral("Select 1, Codig_Even From TabFpEven Order By 2"), semMarca,
     [](const QString& p, const QStringList& a) {
         return TImportacaoXMLTab1010().fImportarXMLTab1010(p, a, rImportacaoXMLTab1010{true, true});
     },
     {},
     QStringLiteral("Insert Into TabFpRele (CdOld_Rele, CdNew_Rele) Values (%1, %1)")},
    // The allotments of the head office.
    {1020, QStringLiteral("Select 1, Codig_Lota, Empre_Lota As Filia From TabFpLota Where Empre_Lota = 1 Order By 2"), semMarca,
     [](const QString& p, const QStringList& a) {
         return TImportacaoXMLTab1020().fImportarXMLTab1020(p, a, rImportacaoXMLTab1020());
     },
     {}},
    // The posts, known by their code.
    {1030, QStringLiteral("Select 1, Codig_Carg From TabFpCarg Where Coalesce(S1040_Carg, 'N') <> 'S' Order By 2"), semMarca,
     [](const QString& p, const QStringList& a) {
         return TImportacaoXMLTab1030().fImportarXMLTab1030(p, a, rImportacaoXMLTab1030{true, 0});
     },
     {}},
    {1040, QStringLiteral("Select 1, Codig_Carg From TabFpCarg Where S1040_Carg = 'S' Order By 2"), semMarca,
     [](const QString& p, const QStringList& a) {
         return TImportacaoXMLTab1040().fImportarXMLTab1040(p, a, rImportacaoXMLTab1040());
     },
     {}},
    // Schedules are known by the description the import gives them (the document's
    // code); in an empty table they get the codes 1, 2 … in document order.
    {1050, QStringLiteral("Select 1, Codig_Jor1 From TabFpJor1 Order By 2"), semMarca,
     [](const QString& p, const QStringList& a) {
         return TImportacaoXMLTab1050().fImportarXMLTab1050(p, a, rImportacaoXMLTab1050());
     },
     {}},
    // The employees, with their dependants and schedules. (Those whose race is
    // a payroll code outside the export's table are written "0", which no
    // payroll code gives back: they are left out, and copied.)
    {2200,
     QStringLiteral("Select 1, F.Codig_Func, F.Empre_Func As Filia From TabFpFunc F Join TabFpFun3 T "
                    "On T.Empre_Fun3 = F.Empre_Func And T.Codig_Fun3 = F.Codig_Func Where T.Categ_Fun3 < 200 "
                    "And Not (%1) Order By 3, 2")
         .arg(QString::fromLatin1(kForaDaAdmissao)),
     semMarca,
     [](const QString& p, const QStringList& a) {
         return TImportacaoXMLTab2200().fImportarXMLTab2200(p, a, rImportacaoXMLTab2200{true, true, 0, 0});
     },
     // Not taken: the dependants' family-allowance mark and the work place's
     // description; the RG is kept as its digits.
     {QStringLiteral("/trabalhador/dependente/depSF"),
      QStringLiteral("/vinculo/infoContrato/localTrabalho/localTrabGeral/descComp"),
      QStringLiteral("/trabalhador/documentos/RG/nrRg")}},
    // The intern and the director, workers without bond (a statutory servant,
    // 3xx but 305, has a bond).
    {2300,
     QStringLiteral("Select 1, F.Codig_Func, F.Empre_Func As Filia From TabFpFunc F Join TabFpFun3 T "
                    "On T.Empre_Fun3 = F.Empre_Func And T.Codig_Fun3 = F.Codig_Func Where T.Categ_Fun3 Between 200 And 299 "
                    "Or T.Categ_Fun3 = 305 Or T.Categ_Fun3 >= 400 "
                    "Order By 3, 2"),
     comMatricula,
     [](const QString& p, const QStringList& a) {
         return TImportacaoXMLTab2300().fImportarXMLTab2300(p, a, rImportacaoXMLTab2300{true, true, 0, 0});
     },
     // Not taken: the function; the RG is kept as its digits.
     {QStringLiteral("/infoTSVInicio/infoComplementares/cargoFuncao/codFuncao"),
      QStringLiteral("/trabalhador/documentos/RG/nrRg")}},
    // The leaves: their start, then their end.
    {2230,
     QStringLiteral("Select 1, Funci_Afas, Empre_Afas As Filia, Dtini_Afas As Dtini, 0 As Tafas, "
                    "Cast('I' As Char(1)) As Tpenv From TabFpAfas Union All "
                    "Select 1, Funci_Afas, Empre_Afas As Filia, Dtini_Afas As Dtini, 0 As Tafas, "
                    "Cast('F' As Char(1)) As Tpenv From TabFpAfas Where Dtfin_Afas Is Not Null Order By 6 Desc, 3, 2"),
     semMarca,
     [](const QString& p, const QStringList& a) {
         return TImportacaoXMLTab2230().fImportarXMLTab2230(p, a, rImportacaoXMLTab2230());
     },
     {}},
    // The terminations.
    {2299,
     QStringLiteral("Select 1, Funci_Resc, Empre_Resc As Filia, Compe_Resc As Cpres, Tipor_Resc As Tpres "
                    "From TabFpResc Order By 3, 2"),
     semMarca,
     [](const QString& p, const QStringList& a) {
         return TImportacaoXMLTab2299().fImportarXMLTab2299(p, a, rImportacaoXMLTab2299());
     },
     // The severance amounts are not imported.
     {QStringLiteral("/infoDeslig/verbasResc")}},
    // The remuneration of 201811 of every worker with a monthly payslip in it
    // but those terminated in it, by the company of the payslip.
    {1200,
     QStringLiteral("Select Distinct 1, A.Funci_Ficc, A.Empre_Ficc As Filia, 1 As Apura From TabFpFicc A "
                    "Join TabFpFunc F On F.Empre_Func = A.Empre_Ficc And F.Codig_Func = A.Funci_Ficc "
                    "Where A.Compe_Ficc = '201811' And A.Tppgt_Ficc Not In ('06', '07') "
                    "And Coalesce(Trim(F.CpRes_Func), '') = '' Order By 3, 2"),
     semMarca,
     importar1200, kNaoImportados1200},
    // The annual remuneration: the 13th salary of December.
    {1200,
     QStringLiteral("Select 1, Funci_Ficc, Empre_Ficc As Filia, 2 As Apura, Compe_Ficc As Compe From TabFpFicc "
                    "Where Compe_Ficc = '201812' And Tppgt_Ficc = '06' Order By 3, 2"),
     semMarca, importar1200, kNaoImportados1200},
    // The payments made in 201811 of the monthly payroll and of a vacation.
    // (A payslip the payment gives no item of, as the termination's or the
    // 13th salary's, is known to it by its net amount alone: its items come
    // with the termination and with the annual remuneration.)
    {1210,
     QStringLiteral("Select Distinct 1, A.Funci_Ficc, A.Empre_Ficc As Filia From TabFpFicc A "
                    "Where A.Dtpgt_Ficc Between '2018-11-01' And '2018-11-30' And Not Exists (Select 1 From TabFpFicc B "
                    "Where B.Empre_Ficc = A.Empre_Ficc And B.Funci_Ficc = A.Funci_Ficc "
                    "And B.Dtpgt_Ficc Between '2018-11-01' And '2018-11-30' And B.Tppgt_Ficc In ('05', '06')) "
                    "Order By 3, 2"),
     semMarca,
     [](const QString& p, const QStringList& a) {
         return TImportacaoXMLTab1210().fImportarXMLTab1210(p, a, rImportacaoXMLTab1210());
     },
     // The net amounts, the dependants' deduction and the alimony groups are
     // not stored; unit values and factors as in the remuneration.
     {QStringLiteral("/ideBenef/deps"),
      QStringLiteral("/ideBenef/infoPgto/detPgtoFl/vrLiq"),
      QStringLiteral("/ideBenef/infoPgto/detPgtoFer/vrLiq"),
      QStringLiteral("/ideBenef/infoPgto/detPgtoFl/retPgtoTot/penAlim"),
      QStringLiteral("/ideBenef/infoPgto/detPgtoFer/detRubrFer/penAlim"),
      QStringLiteral("/ideBenef/infoPgto/detPgtoFl/retPgtoTot/vrUnit"),
      QStringLiteral("/ideBenef/infoPgto/detPgtoFl/retPgtoTot/fatorRubr"),
      QStringLiteral("/ideBenef/infoPgto/detPgtoFl/infoPgtoParc/vrUnit"),
      QStringLiteral("/ideBenef/infoPgto/detPgtoFl/infoPgtoParc/fatorRubr"),
      QStringLiteral("/ideBenef/infoPgto/detPgtoFer/detRubrFer/vrUnit"),
      QStringLiteral("/ideBenef/infoPgto/detPgtoFer/detRubrFer/fatorRubr")}},
};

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

// The leaves one generation has and the other lacks ("+" new, "-" original).
QString diferencas(const QStringList& novos, const QStringList& antes)
{
    QStringList out;
    for (const QString& folha : novos)
        if (!antes.contains(folha))
            out << QStringLiteral("+ ") + folha;
    for (const QString& folha : antes)
        if (!novos.contains(folha))
            out << QStringLiteral("- ") + folha;
    return out.join(u'\n');
}

// The reference rows of an empty stand-in database, as the demo script
// holds them: municipalities, street types, CBO codes and calculation bases.
// (The relation of the demo's pay items to their rubric codes joins them with
// the S-1010 row.)
QStringList referencia()
{
    QFile demo(testsupport::TestDatabase::scriptsFolder() + QStringLiteral("/demo.sql"));
    EXPECT_TRUE(demo.open(QIODevice::ReadOnly));
    QStringList linhas;
    for (const QString& l : QString::fromUtf8(demo.readAll()).split(u'\n'))
        if (l.startsWith(QStringLiteral("INSERT INTO TABGRMUNI ")) || l.startsWith(QStringLiteral("INSERT INTO TABFPCBO ")) ||
            l.startsWith(QStringLiteral("INSERT INTO TABGRLOGR ")) || l.startsWith(QStringLiteral("INSERT INTO TABFPBASU ")))
            linhas << l.trimmed().chopped(1);
    EXPECT_FALSE(linhas.isEmpty());
    // The calculation bases the payslips report as rubrics keep their codes.
    linhas << QStringLiteral("Insert Into TabFpRele (CdOld_Rele, CdNew_Rele) Select Codig_Basu, Codig_Basu From TabFpBasu");
    return linhas;
}

// The rows of a table as statements that insert them with their values as
// stored, for records no kind of the table imports yet.
QStringList copia(const QString& tabela, const QString& filtro)
{
    db::Query q(Dm->IdbKorven, &Dm->ItrKorven,
                QStringLiteral("Select * From ") + tabela + (filtro.isEmpty() ? QString() : QStringLiteral(" Where ") + filtro));
    QStringList insercoes;
    for (q.open(); !q.eof(); q.next()) {
        QStringList colunas, valores;
        for (int i = 0; i < q.fieldCount(); ++i) {
            const db::Field f = q.field(i);
            colunas << f.name();
            switch (f.isNull() ? db::FieldType::Other : f.info().type) {
            case db::FieldType::Other:
                valores << QStringLiteral("Null");
                break;
            case db::FieldType::Text:
            case db::FieldType::Blob:
                valores << u'\'' + f.asString().replace(u'\'', QStringLiteral("''")) + u'\'';
                break;
            case db::FieldType::Date:
                valores << QStringLiteral("Date '") + f.asDate().date().toString(Qt::ISODate) + u'\'';
                break;
            case db::FieldType::Timestamp:
                valores << QStringLiteral("Timestamp '") + f.asDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                               u'\'';
                break;
            default:
                valores << f.asString();
            }
        }
        insercoes << QStringLiteral("Insert Into %1 (%2) Values (%3)")
                         .arg(tabela, colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
    }
    return insercoes;
}

// Records no kind of the table brings, copied from the demo database as they
// stand: the vacations, and the employees the admissions leave out.
const struct {
    const char* tabela;
    QString filtro;
} kCopiados[] = {
    // The branches' companies: an S-1005 names its company by Encam and
    // never creates one.
    {"TabGrEmpr", QStringLiteral("Codig_Empr <> 1")},
    {"TabFpFeri", {}},
    {"TabFpFunc", QString::fromLatin1(kForaDaAdmissao)},
    {"TabFpFun2", QStringLiteral("Exists (Select 1 From TabFpFunc Where Empre_Func = Empre_Fun2 And Codig_Func = "
                                 "Codig_Fun2 And %1)").arg(QString::fromLatin1(kForaDaAdmissao))},
    {"TabFpFun3", QStringLiteral("Exists (Select 1 From TabFpFunc Where Empre_Func = Empre_Fun3 And Codig_Func = "
                                 "Codig_Fun3 And %1)").arg(QString::fromLatin1(kForaDaAdmissao))},
};

}  // namespace

TEST(RoundTrip, BuiltImportedAndBuiltAgainGiveTheSameContent)
{
    pInstalarExportacao();
    TRotinasConstrutor::SetDadosKorven({QStringLiteral("11222333000181"), QStringLiteral("SOFTWARE DE TESTE LTDA"),
                                        QStringLiteral("CONTATO"), QStringLiteral("3133334444"),
                                        QStringLiteral("sw@example.com")});
    QList<QList<QByteArray>> originais, marcados;
    QList<TArrExportacao> registros;
    QStringList copiados;
    {
        ImportDb demo(true);
        for (const auto& c : kCopiados)
            copiados << copia(QString::fromLatin1(c.tabela), c.filtro);
        for (const Tipo& t : kTipos) {
            SCOPED_TRACE(t.codigo);
            registros << linhas(t.registros);
            QList<QByteArray> xmls;
            ASSERT_NO_THROW(xmls = gerar(t.codigo, registros.last()));
            originais << xmls;
            ASSERT_EQ(xmls.size(), registros.last().size());
            // Marked while the demo database is open (a mark may read it).
            marcados << QList<QByteArray>();
            for (int k = 0; k < xmls.size(); ++k)
                marcados.last() << t.marcar(xmls[k], registros.last()[k]);
        }
    }
    ImportDb vazio;
    vazio.exec(referencia());
    vazio.exec(copiados);
    for (std::size_t i = 0; i < std::size(kTipos); ++i) {
        if (kTipos[i].referencia.isEmpty())
            continue;
        QStringList linhasReferencia;
        for (const rExportacao& r : registros[int(i)])
            linhasReferencia << kTipos[i].referencia.arg(r.Codig);
        vazio.exec(linhasReferencia);
    }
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
        ASSERT_NO_THROW(novos = gerar(t.codigo, registros[int(i)]));
        ASSERT_EQ(novos.size(), originais[int(i)].size());
        for (int k = 0; k < novos.size(); ++k) {
            const QStringList antes = conteudo(originais[int(i)][k], t.naoImportados);
            // More than the identification is compared: the record's own fields.
            const auto proprias = std::count_if(antes.begin(), antes.end(), [](const QString& folha) {
                return !folha.startsWith(QStringLiteral("/ideEvento/")) && !folha.startsWith(QStringLiteral("/ideEmpregador/"));
            });
            EXPECT_GE(proprias, 4) << antes.join(u'\n').toStdString();
            const QStringList depois = conteudo(novos[k], t.naoImportados);
            EXPECT_EQ(depois, antes) << diferencas(depois, antes).toStdString();
            for (const QByteArray& xml : {originais[int(i)][k], novos[k]}) {
                const eventstest::Verificacao v = eventstest::verificarComXmlSec1(xml);
                EXPECT_TRUE(v.ok) << v.saida.toStdString();
            }
        }
    }
    TRotinasConstrutor::SetDadosKorven({});
}
