// Imports that keep the data: an exclusion document leaves the record as it
// was, an S-1005 whose Encam is not a company of the user under the
// document's employer is refused, every event of a file has its line, every
// line sits under its own file's name, and only regular files within the size
// limit are read.
#include "Casos.h"
#include "Documentos.h"
#include "import/importers/ImportacaoXMLTab1005.h"
#include "import/importers/ImportacaoXMLTab1010.h"

#include <QFile>
#include <unistd.h>

using namespace importtest;

namespace {

// The column order must match kGuardada, because ImportDb joins the fields with a bar and the
// tests compare the whole string.
const QString kRubrica = QStringLiteral(
    "Select Codig_Even, Descr_Even, Natur_Even, Iinss_Even, Iirrf_Even, Ifgts_Even, Isind_Even From TabFpEven");
// The document's code is not the stored one. The TabFpRele row translates 1001 to 15, and 15 is
// the key of the TabFpEven row, so both inserts are needed for a document with code 1001 to reach
// the record.
const QStringList kRubricaGuardada{
    QStringLiteral("Insert Into TabFpRele (Cdold_Rele, Cdnew_Rele) Values (1001, 15)"),
    QStringLiteral("Insert Into TabFpEven (Codig_Even, Descr_Even, Rotin_Even, Natur_Even, Iinss_Even, Iirrf_Even, "
                   "Ifgts_Even, Isind_Even) Values (15, 'SALARIO', 'R1', 1000, 11, 11, 11, 11)")};
const QString kGuardada = QStringLiteral("15|SALARIO|1000|11|11|11|11");

// The description, nature and four incidence codes differ from the stored row (1020 against 1000,
// 00 against 11), so an unwanted write would be visible in kRubrica.
const QString kDadosRubrica = QStringLiteral(
    "<dscRubr>Outra descrição</dscRubr><natRubr>1020</natRubr><tpRubr>1</tpRubr><codIncCP>00</codIncCP>"
    "<codIncIRRF>00</codIncIRRF><codIncFGTS>00</codIncFGTS><codIncSIND>00</codIncSIND>");

// Carries only the key of the record, with no data group, as an exclusion has nothing to store.
QByteArray exclusao1010(const QString& codRubr)
{
    return documento(QStringLiteral("evtTabRubrica"),
                     QStringLiteral("<infoRubrica><exclusao><ideRubrica><codRubr>") + codRubr +
                         QStringLiteral("</codRubr><ideTabRubr>1</ideTabRubr><iniValid>2018-01</iniValid>"
                                        "</ideRubrica></exclusao></infoRubrica>"));
}

// Two events in one file, as an eSocial lot holds them.
QByteArray lote(const QList<QByteArray>& documentos)
{
    QByteArray corpo = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<eSocial xmlns=\"http://www.esocial.gov.br/schema/lote/"
                       "eventos/envio/v1_1_1\"><envioLoteEventos grupo=\"1\"><eventos>";
    int id = 1;
    // Takes a copy of each document because the next line cuts it. An XML declaration may stand
    // only at the very start of a file, so it has to go before the document is nested inside an
    // evento element.
    for (QByteArray d : documentos) {
        d.remove(0, d.indexOf("<eSocial"));
        corpo += "<evento Id=\"E" + QByteArray::number(id++) + "\">" + d.trimmed() + "</evento>";
    }
    return corpo + "</eventos></envioLoteEventos></eSocial>";
}

// The first eight digits, 27865757, are the root shared with MATRIZ; the remaining six tell the
// branch apart from the head office.
const QString kIdeFilial = QStringLiteral("<ideEstab><tpInsc>1</tpInsc><nrInsc>27865757000283</nrInsc>"
                                          "<iniValid>2018-01</iniValid></ideEstab>");
const QString kDadosEstab = QStringLiteral(
    "<cnaePrep>2511000</cnaePrep><aliqGilrat><aliqRat>3</aliqRat></aliqGilrat>");
// Folds the whole table into one string such as 1:MATRIZ:27865757000102 2:FILIAL:27865757000283,
// so one comparison catches an added, lost or renamed company. Without Coalesce a null name or
// CNPJ would make the concatenation null, and List would skip that company. The inner Order By
// fixes the order.
const QString kEmpresas = QStringLiteral("Select List(Codig_Empr || ':' || Coalesce(Razao_Empr, '') || ':' || "
                                         "Coalesce(Nocgc_Empr, ''), ' ') From (Select * From TabGrEmpr Order By Codig_Empr)");

}  // namespace

TEST(ImportacaoConservaDados, AnExclusionDocumentLeavesTheRecordAsItWas)
{
    // Runs with both values of the update option, since permission to update must not turn an
    // exclusion into a change.
    for (bool atualizar : {false, true}) {
        SCOPED_TRACE(atualizar);
        ImportDb base;
        base.exec(kRubricaGuardada);
        // Code 1001 does lead to stored record 15, so the record survives because of the event's
        // kind and not because the lookup failed.
        base.arquivo(QStringLiteral("exclusao.xml"), exclusao1010(QStringLiteral("1001")));
        const QStringList linhas = TImportacaoXMLTab1010().fImportarXMLTab1010(
            base.pasta(), {QStringLiteral("exclusao.xml")}, rImportacaoXMLTab1010{atualizar, true});
        EXPECT_EQ(linhas, (QStringList{QStringLiteral("[exclusao.xml]"),
                                       QStringLiteral("IGNORADO - Evento de exclusão: o registro não foi alterado")}));
        EXPECT_EQ(base.linha(kRubrica), kGuardada);
    }
}

TEST(ImportacaoConservaDados, EncamMustNameACompanyOfTheUserUnderTheDocumentsEmployer)
{
    // Company 7 has a different root, and 2 is a branch pointing to 1 through Matri_Empr. Code 9,
    // used by one case, is deliberately absent.
    const QStringList empresas{
        QStringLiteral("Insert Into TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr, Estab_Empr) Values (1, 'MATRIZ', "
                       "'27865757000102', 0)"),
        QStringLiteral("Insert Into TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr, Estab_Empr) Values (7, 'OUTRO "
                       "EMPREGADOR', '11222333000181', 0)"),
        QStringLiteral("Insert Into TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr, Estab_Empr, Matri_Empr) Values (2, "
                       "'FILIAL', '27865757000283', 1, 1)")};
    // Three different causes share one message: another employer's company, an unknown code and a
    // company outside the user's filter.
    const QString recusa = QStringLiteral("ERRO - O atributo Encam não indica uma empresa do empregador do XML");
    // Also expected in the successful case: the import may fill other columns of company 2, but
    // not its name or CNPJ.
    const QString antes = QStringLiteral("1:MATRIZ:27865757000102 2:FILIAL:27865757000283 7:OUTRO EMPREGADOR:11222333000181");
    struct Caso {
        const char* nome;
        QString encam;
        foundation::CompanyFilter usuario;
        QString linha;
    } casos[] = {
        {"a company of another employer", QStringLiteral(" Encam=\"7\""), foundation::CompanyFilter::all(), recusa},
        {"a company that does not exist", QStringLiteral(" Encam=\"9\""), foundation::CompanyFilter::all(), recusa},
        {"a company the user has no access to", QStringLiteral(" Encam=\"2\""), foundation::CompanyFilter::in({1, 7}),
         recusa},
        {"the user's branch under the document's root", QStringLiteral(" Encam=\"2\""),
         foundation::CompanyFilter::all(), QStringLiteral("SUCESSO")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ImportDb base;
        base.exec(empresas);
        // Must come after base is built, because the ImportDb constructor sets the filter to all
        // companies. With access to 1 and 7 only, Encam 2 is refused although it has the right
        // root.
        StrFiltroEmpresas = c.usuario;
        base.arquivo(QStringLiteral("estab.xml"), s1005(kIdeFilial, kDadosEstab, c.encam));
        const QStringList linhas = TImportacaoXMLTab1005().fImportarXMLTab1005(
            base.pasta(), {QStringLiteral("estab.xml")}, rImportacaoXMLTab1005());
        // The filter is not part of base and outlives it, so it is put back before the checks and
        // the next case.
        StrFiltroEmpresas = foundation::CompanyFilter::all();
        EXPECT_EQ(linhas, (QStringList{QStringLiteral("[estab.xml]"), c.linha}));
        // No company is created or renamed.
        EXPECT_EQ(base.linha(kEmpresas), antes);
    }
}

TEST(ImportacaoConservaDados, EveryEventOfAFileHasItsLineUnderItsOwnFile)
{
    ImportDb base;
    base.exec(kRubricaGuardada);
    // A second translation, 1002 to 16, gives the two events of the lot separate records, so the
    // final query can show that both were applied.
    base.exec(QStringLiteral("Insert Into TabFpRele (Cdold_Rele, Cdnew_Rele) Values (1002, 16)"));
    base.exec(QStringLiteral("Insert Into TabFpEven (Codig_Even, Descr_Even, Rotin_Even) Values (16, 'OUTRA', 'R1')"));
    base.arquivo(QStringLiteral("lote.xml"), lote({s1010(QStringLiteral("1001"), kDadosRubrica),
                                                   s1010(QStringLiteral("1002"), kDadosRubrica)}));
    // Code X9 has no row in TabFpRele, so this document fails in the lookup. The name sumiu.xml in
    // the call below is never written to the folder, which tests an unreadable file between two
    // readable ones.
    base.arquivo(QStringLiteral("depois.xml"), s1010(QStringLiteral("X9"), kDadosRubrica));
    const QStringList linhas = TImportacaoXMLTab1010().fImportarXMLTab1010(
        base.pasta(), {QStringLiteral("lote.xml"), QStringLiteral("sumiu.xml"), QStringLiteral("depois.xml")},
        rImportacaoXMLTab1010{true, true});
    // The prefix Evento 1 de 2 appears when a file holds several events; a file with a single
    // event has its bare line. The missing file still gets a block of its own, and the run goes on
    // to depois.xml.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("[lote.xml]"), QStringLiteral("Evento 1 de 2: SUCESSO"),
                                   QStringLiteral("Evento 2 de 2: SUCESSO"), QString(), QStringLiteral("[sumiu.xml]"),
                                   QStringLiteral("ERRO - Não foi possível ler o arquivo"), QString(),
                                   QStringLiteral("[depois.xml]"),
                                   QStringLiteral("ERRO - Não existe rúbrica associada com o código X9")}));
    EXPECT_EQ(base.linhas(QStringLiteral("Select Codig_Even, Descr_Even From TabFpEven Order By Codig_Even")),
              (QStringList{QStringLiteral("15|Outra descrição"), QStringLiteral("16|Outra descrição")}));
}

// A device such as /dev/zero has no end and reports a size of zero, so a size check would not stop
// it and reading to the end would never return. The kind of file has to be tested before its
// content is read.
TEST(ImportacaoConservaDados, OnlyRegularFilesWithinTheLimitAreRead)
{
    ImportDb base;
    base.exec(kRubricaGuardada);
    // A device behind a name of the folder, and a file past the limit.
    ASSERT_EQ(::symlink("/dev/zero", (base.pasta() + QStringLiteral("zero.xml")).toLocal8Bit().constData()), 0);
    QByteArray grande = s1010(QStringLiteral("1001"), kDadosRubrica);
    // Blanks between the declaration and the root are legal XML, so the document stays well formed
    // and only its size can cause the refusal. With a limit of 5 the padding is 5,242,880 bytes.
    grande.insert(grande.indexOf("<eSocial"), QByteArray(LimiteArquivoImportacaoMB * 1024 * 1024, ' '));
    base.arquivo(QStringLiteral("grande.xml"), grande);
    const QStringList linhas = TImportacaoXMLTab1010().fImportarXMLTab1010(
        base.pasta(), {QStringLiteral("zero.xml"), QStringLiteral("grande.xml")}, rImportacaoXMLTab1010{true, true});
    // The 5 MB is written out here, while the padding follows LimiteArquivoImportacaoMB; a change
    // of the constant needs a change of this text.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("[zero.xml]"),
                                   QStringLiteral("ERRO - Não é um arquivo comum (dispositivo, pipe ou pasta)"), QString(),
                                   QStringLiteral("[grande.xml]"), QStringLiteral("ERRO - Arquivo maior que o limite de 5 MB")}));
    EXPECT_EQ(base.linha(kRubrica), kGuardada);
}
