// The hostile documents of the table events' import, run for the worker,
// leave, termination, remuneration and payment events: each gets its line and
// nothing of any of them is written.
#include "CasosEventos.h"
#include "Documentos.h"
#include "import/importers/ImportacaoXMLTab1200.h"
#include "import/importers/ImportacaoXMLTab1210.h"
#include "import/importers/ImportacaoXMLTab2200.h"
#include "import/importers/ImportacaoXMLTab2230.h"
#include "import/importers/ImportacaoXMLTab2299.h"
#include "import/importers/ImportacaoXMLTab2300.h"

using namespace importtest;

namespace {

// The rows of every table these importers write, one count per table.
QString contagens(ImportDb& base)
{
    // Each entry carries its table's name, as in "TabFpFunc=1 TabFpFun2=0", so when two results
    // differ the failure shows which table gained or lost rows.
    QStringList n;
    // An importer that starts writing to another table needs it added here, or the comparison will
    // not cover that table.
    for (const char* t : {"TabFpFunc", "TabFpFun2", "TabFpFun3", "TabFpEstg", "TabFpDepe", "TabFpHorc", "TabFpHorj",
                          "TabFpSind", "TabFpAfas", "TabFpAtaf", "TabFpFeri", "TabFpResc", "TabFpFicc", "TabFpFici"})
        n << QString::fromLatin1(t) + u'=' + QString::number(base.contar(QString::fromLatin1(t)));
    return n.join(u' ');
}

// Everything before the root is dropped because the prologue brings its own declaration, and a
// second one would not be well-formed. The reference is placed in tpAmb so that the entity is
// really used.
QByteArray bomba(const QByteArray& documento)
{
    return doctypeBomba() + QByteArray(documento.mid(documento.indexOf("<eSocial"))).replace("<tpAmb>2<", "<tpAmb>&j;<");
}

// The reference is always &nome;, so the declaration passed in entidade must define an entity
// called nome.
QByteArray comDoctype(const QByteArray& documento, const QByteArray& entidade)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE eSocial [" + entidade + "]>\n" +
           documento.mid(documento.indexOf("<eSocial")).replace("<tpAmb>2<", "<tpAmb>&nome;<");
}

// One row per event, so the same list of documents can be run against importers with different
// classes, methods and option sets.
struct Evento {
    const char* nome;
    QByteArray documento;
    // Not a bare date but a fragment of the text with enough around it to be found, such as the
    // opening tag and the next bracket. impossivel must keep the same surroundings, or the
    // document would stop being well-formed.
    QString data;           // a date of the document
    QString impossivel;     // the same date on a day that does not exist
    QString grupoDaData;    // the group it is read in
    // Receives the folder and the file names and returns the report lines, hiding which importer
    // is called.
    std::function<QStringList(const QString&, const QStringList&)> importar;
};

}  // namespace

TEST(EntradaHostilEventos, EachGetsItsLineNothingWritten)
{
    const Evento eventos[] = {
        {"S-2200", Doc(kS2200), QStringLiteral("<dtAdm>2018-11-01<"), QStringLiteral("<dtAdm>2018-02-30<"),
         QStringLiteral("infoCeletista"),
         [](const QString& p, const QStringList& a) {
             return TImportacaoXMLTab2200().fImportarXMLTab2200(p, a, {true, true, 0, 0});
         }},
        {"S-2300", Doc(kS2300).troca("<trabalhador>", "<trabalhador Matricula=\"45\">"),
         QStringLiteral("<dtInicio>2018-11-05<"), QStringLiteral("<dtInicio>2018-02-30<"),
         QStringLiteral("infoTSVInicio"),
         [](const QString& p, const QStringList& a) {
             // The row above adds a Matricula attribute to trabalhador, which kS2300 does not have
             // by itself.
             return TImportacaoXMLTab2300().fImportarXMLTab2300(p, a, {true, true, 0, 0});
         }},
        {"S-2230", Doc(kS2230), QStringLiteral("<dtIniAfast>2019-05-02<"),
         QStringLiteral("<dtIniAfast>2019-02-30<"), QStringLiteral("iniAfastamento"),
         [](const QString& p, const QStringList& a) {
             return TImportacaoXMLTab2230().fImportarXMLTab2230(p, a, {true, true, 0});
         }},
        {"S-2299", Doc(kS2299), QStringLiteral("<dtDeslig>2019-03-15<"), QStringLiteral("<dtDeslig>2019-02-30<"),
         QStringLiteral("infoDeslig"),
         [](const QString& p, const QStringList& a) {
             return TImportacaoXMLTab2299().fImportarXMLTab2299(p, a, {true, true, 0});
         }},
        {"S-1200", Doc(kS1200), QStringLiteral("FM20181130<"), QStringLiteral("FM20180230<"), QStringLiteral("dmDev"),
         [](const QString& p, const QStringList& a) {
             // The date tested here has no element of its own: it is the last eight digits of
             // ideDmDev. Turning 20181130 into 20180230 leaves a well-formed identifier with an
             // impossible day, reported under dmDev.
             return TImportacaoXMLTab1200().fImportarXMLTab1200(p, a, {true, 0});
         }},
        {"S-1210", Doc(kS1210), QStringLiteral("<dtIniGoz>2018-11-05<"), QStringLiteral("<dtIniGoz>2018-02-30<"),
         QStringLiteral("detPgtoFer"),
         [](const QString& p, const QStringList& a) {
             // The altered date is the start of the leave inside detPgtoFer, so that inner group
             // is the one named in the error, not infoPgto around it.
             return TImportacaoXMLTab1210().fImportarXMLTab1210(p, a, {true, 0});
         }},
    };
    for (const Evento& e : eventos) {
        SCOPED_TRACE(e.nome);
        QByteArray grande = e.documento;
        // The comment alone fills the limit and the document pushes the file past it. A comment
        // after the root is legal XML, so size is the only ground for refusal.
        grande += "<!--" + QByteArray(LimiteArquivoImportacaoMB * 1024 * 1024, 'x') + "-->";
        QByteArray outroLeiaute = e.documento;
        // Only the version at the end of the root's namespace changes; the event name and body
        // stay as they were.
        outroLeiaute.replace("/v02_04_02\"", "/v02_04_01\"");
        const QString impossivel = QString::fromUtf8(e.documento).replace(e.data, e.impossivel);
        // The first three are not well-formed, the third because &nada; is never declared. Those
        // with a DOCTYPE get a different line, even when the entity is merely "2": its presence is
        // enough.
        const struct {
            QByteArray documento;
            QString linha;
        } hostis[] = {
            {"isto não é um XML <evento>", QStringLiteral("ERRO - Arquivo não é um XML válido")},
            {"", QStringLiteral("ERRO - Arquivo não é um XML válido")},
            {QByteArray(e.documento).replace("<tpAmb>2<", "<tpAmb>&nada;<"),
             QStringLiteral("ERRO - Arquivo não é um XML válido")},
            {comDoctype(e.documento, "<!ENTITY nome \"2\">"),
             QStringLiteral("ERRO - XML com DOCTYPE ou entidades não é aceito")},
            {comDoctype(e.documento, "<!ENTITY nome SYSTEM \"file:///etc/passwd\">"),
             QStringLiteral("ERRO - XML com DOCTYPE ou entidades não é aceito")},
            {bomba(e.documento), QStringLiteral("ERRO - XML com DOCTYPE ou entidades não é aceito")},
            {outroLeiaute, QStringLiteral("ERRO - Namespace diferente do leiaute 2.4.02")},
            {grande, QStringLiteral("ERRO - Arquivo maior que o limite de %1 MB").arg(LimiteArquivoImportacaoMB)},
            {impossivel.toUtf8(),
             QStringLiteral("ERRO - Confira o preenchimento dos campos em seu XML na tag <") + e.grupoDaData + u'>'},
        };
        // A new database for each event keeps one importer's run from affecting the counts of the
        // next.
        ImportDb base;
        base.exec(Base);
        // Taken after the base rows are inserted, so they are part of the reference and only the
        // import can change it.
        const QString antes = contagens(base);
        QStringList arquivos, esperado;
        int i = 0;
        for (const auto& h : hostis) {
            const QString nome = QStringLiteral("h%1.xml").arg(++i);
            base.arquivo(nome, h.documento);
            arquivos << nome;
            // The report separates files with an empty line but does not begin with one:
            // "[h1.xml]", its error, an empty line, "[h2.xml]", and so on.
            if (!esperado.isEmpty())
                esperado << QString();
            esperado << u'[' + nome + u']' << h.linha;
        }
        // All nine files go in a single call, so each refusal must also let the import continue
        // with the next file.
        EXPECT_EQ(e.importar(base.pasta(), arquivos), esperado);
        EXPECT_EQ(contagens(base), antes);
        // Errors appear only in the returned lines; no message may be raised to the user.
        EXPECT_TRUE(base.mensagens().entries().isEmpty());
    }
}
