/*
 * Database helpers built on the data module's shared connection and transaction: opening
 * selectable procedures, reading payroll parameters with their fallbacks, deciding which companies
 * the logged user may see, and preparing company rows for eSocial and fiscal use. Many results
 * travel through the shared dataset Dm->IdsKorven, which the next fAbrirProcedure call replaces,
 * so a caller must take its fields before anything else opens a procedure. The routines that
 * update rows commit the shared transaction themselves.
 */
#include "foundation/routines/DbRoutines.h"

#include "foundation/LoginContext.h"
#include "foundation/data/DataModule.h"
#include "foundation/routines/ConvertError.h"
#include "foundation/routines/TextRoutines.h"
#include "platform/db/Error.h"

#include <QDate>
#include <QRegularExpression>
#include <stdexcept>

// A procedure name cannot be bound as a parameter and is joined to the SQL text, so only a plain
// identifier is let through: a letter, then letters, digits, "_" or "$".
bool fNomeProcedureValido(const QString& cProcedure)
{
    static const QRegularExpression identifier(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z][A-Za-z0-9_$]*")));
    return identifier.match(cProcedure).hasMatch();
}

namespace {

// Only an invalid, null or zero-length value is empty. The number 0 is a real argument, which the
// parameter lookup relies on to ask for company 0.
bool isEmptyArgument(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return true;
    return v.typeId() == QMetaType::QString && v.toString().isEmpty();
}

// Chooses the setter by the type held in the variant. Unsigned and long types go through the
// 64-bit setter because their values may not fit in an int; a type not listed is sent as text.
void bind(db::ParamRef p, const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
        p.setInteger(v.toInt());
        break;
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        p.setInt64(v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        p.setDouble(v.toDouble());
        break;
    case QMetaType::QDate:
        p.setDate(TDateTime::fromDate(v.toDate()));
        break;
    case QMetaType::QDateTime:
        p.setDateTime(TDateTime::fromDateTime(v.toDateTime()));
        break;
    case QMetaType::Bool:
        p.setBoolean(v.toBool());
        break;
    default:
        p.setString(v.toString());
        break;
    }
}

void checkIdentifier(const QString& name)
{
    if (!fNomeProcedureValido(name))
        throw std::invalid_argument("Nome de procedimento inválido: " + name.toStdString());
}

bool openProcedure(const QString& name, db::Query& dataset, const QVariantList& args)
{
    // Checked before the dataset is closed, so an invalid name throws and leaves the caller's open
    // result as it was.
    checkIdentifier(name);
    dataset.close();
    // Empty arguments are dropped, not sent as Null, and the ones after them move up a place: {5,
    // "", 1} is sent as two arguments, 5 and 1. Positions hold only when the empty ones come last.
    QVariantList values;
    for (const QVariant& a : args)
        if (!isEmptyArgument(a))
            values << a;
    QString sql = QStringLiteral("Select * From ") + name;
    // With no arguments left the parentheses are omitted as well, giving just "Select * From
    // NAME".
    if (!values.isEmpty()) {
        QStringList places;
        for (qsizetype i = 0; i < values.size(); ++i)
            places << QStringLiteral("?");
        sql += QStringLiteral("( ") + places.join(QStringLiteral(", ")) + QStringLiteral(" ) ");
    }
    dataset.setSql(sql);
    // The places are unnamed, so values are bound by index, in the same order in which the marks
    // were written.
    for (qsizetype i = 0; i < values.size(); ++i)
        bind(dataset.param(static_cast<int>(i)), values.at(i));
    dataset.open();
    return !dataset.eof();
}

}  // namespace

bool fAbrirProcedure(const QString& cProcedure, const QVariantList& args)
{
    // The first argument is taken as the key of the search: when it is missing or blank nothing is
    // opened, and the shared dataset keeps its former content. The number 0 passes, since its text
    // is "0".
    if (args.isEmpty() || isEmptyArgument(args.first()) || args.first().toString().trimmed().isEmpty())
        return false;
    return openProcedure(cProcedure, Dm->IdsKorven, args);
}

bool fAbrirProcedureDataSet(const QString& cProcedure, db::Query& dataset, const QVariantList& args)
{
    return openProcedure(cProcedure, dataset, args);
}

// ---------------------------------------------------------------------------
// Payroll parameters

namespace {

// The keys are one text separated by blanks, each made of module and code joined, such as
// "CALC01".
struct DefaultGroup {
    const char* value;
    const char* keys;
};

// The built-in defaults of the payroll parameters, by default value, in the
// order the slots are looked up (the first slot of a key wins: RPGT15 is "2").
const DefaultGroup defaultGroups[] = {
    {"2",
     "VARI01 VARI02 RPGT07 PROV01 CALC07 FERI02 BACK03 IMPR02 FOLH04 CALC11 FOLH05 FERI04 VARI05 MEDI09 RPGT12 "
     "FUNC04 PONT04 PONT99 CALC14 RPGT15 CALC15 IMPR32 PROD01 GPS04 FUNC05 CALC16 MEDI10 RESC02 FECH09 CALC18 "
     "CDSD04 CALC20 CALC21 LOGU01 PONT14 PROV04 PONT16 CALC23 MEDI13 CALC24 GPS05 FUNC06 CALC25 FERI08 CALC27 "
     "CALC28 FOLH10 RELA01 MEDI14 SEFI06 GPS06 FUNC07 FUNC08 FUNC09 SEFI07 FUNC10 FUNC11 SEFI08 FOLH17 SEFI10 "
     "FERI95 RPGT19 PROV05 CALC43 FERI09 FIRG01 SEFI09 PONT33 PROV06 FERI12 CALC46 CALC49 FOLH18 PROV08 FERI13 "
     "PONT37 CALC56 PONT38 FECH21 CALC64 RPGT21 PROV11 FOLH19 FECH24 CALC69 SEFI13 CALC73 CALC74 PROV12 FIRG02 "
     "RESC49"},
    {"1",
     "CALC01 CALC02 CALC03 FOLH02 RBAN01 CALC05 CALC06 BACK02 CALC09 CDSD01 VARI04 FERI03 FOLH06 RPGT11 CDSD03 "
     "GPS02 PROV02 MEDI01 FECH08 RPGT14 GPS03 RESC01 CALC19 CDSD05 PROV03 PONT20 FOLH07 RAIS13 RPGT17 FOLH09 "
     "FECH12 BACK04 CALC36 FOLH16 CALC39 CALC41 CALC42 FERI11 CALC44 CALC45 CALC55 MEDI15 FERI15 EVEN01 EVEN02 "
     "CDSD10 PONT40 CALC72 AVIS01 FERI16 LOGU02 PAIN01 RPGT15"},
    {"3", "PVAR01 GPS08"},
    {"00", "CALC04 RPGT22 INFO09"},
    {"NNSSSSSC", "PFER01 P13O01"},
    {"SSSSSSSSS", "FOLH03"},
    {"N", "FERI01"},
    {"NSNNNSSSSSSSNSN", "FOLH90"},
    {"SSSSSSSSSSSSSSNN1", "RPGT90"},
    {"SSSSSS", "PONT15"},
    {"Recibo de Pagamento", "RPGT09"},
    {"Recibo de Pagamento de Autonomo", "RPGT10"},
    {"SSSSSS    SSSSSSS   C         C         E         N         G", "RELA02"},
    {"7,3300", "CALC66"},
    {"0001", "ESAP04"},
    {"000000000000000000000000000000000000000000000000000000000000", "EXPL01 EXPL02 EXPL03"},
    {"", "RAIS18"},
};

// A blank company means 0, the general value; any other text must be an integer or EConvertError
// is raised.
int companyNumber(const QString& cEmpresa)
{
    return cEmpresa.trimmed().isEmpty() ? 0 : fStrToInt(cEmpresa);
}

}  // namespace

QString fPadraoParametroFolha(const QString& cChave)
{
    for (const DefaultGroup& group : defaultGroups) {
        const QStringList keys = QString::fromLatin1(group.keys).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Compares whole keys, not parts of the text, and case matters. An unknown key ends with
        // an empty text, the same answer RAIS18 gets from its own group.
        if (keys.contains(cChave))
            return QString::fromUtf8(group.value);
    }
    return {};
}

// Looks for a value in three steps, each used only when the one before gives a blank: the
// company's row, the row of company 0, then the built-in default. For company 5 that can mean two
// procedure calls; for company 0 the second is skipped. The value is copied out of the shared
// dataset after each call.
QString fParametroFolha(const QString& cModulo, const QString& cCodigo, const QString& cEmpresa)
{
    const int company = companyNumber(cEmpresa);
    QString value;
    if (fAbrirProcedure(QStringLiteral("SpFpParg_Uni"), {cModulo, cCodigo, company}))
        value = Dm->IdsKorven.field(QStringLiteral("Valor_Parg")).asString();
    if (fVazio(value) && company > 0
        && fAbrirProcedure(QStringLiteral("SpFpParg_Uni"), {cModulo, cCodigo, 0}))
        value = Dm->IdsKorven.field(QStringLiteral("Valor_Parg")).asString().trimmed();
    if (fVazio(value)) {
        const QString key = cModulo + cCodigo;
        // FERI07 has no default of its own and takes the value of FERI04 for the same company,
        // itself found through the three steps and ending at "2". The nested call has another key,
        // so it goes no deeper.
        value = key == QLatin1String("FERI07") ? fParametroFolha(QStringLiteral("FERI"), QStringLiteral("04"), cEmpresa)
                                               : fPadraoParametroFolha(key);
    }
    return value;
}

// ---------------------------------------------------------------------------
// Company filter and access of the logged user

namespace {

// Access table of the system ("TabFpEusu"); empty for a system without one.
QString accessTable()
{
    // The table name is joined to SQL later, so only these three systems can produce one. "fp"
    // gives "FP" and then "TabFpEusu".
    static const QStringList systems = {QStringLiteral("FP"), QStringLiteral("CO"), QStringLiteral("FI")};
    const QString system = StrSistema.trimmed().toUpper();
    if (!systems.contains(system))
        return {};
    return QStringLiteral("Tab") + system.left(1) + system.mid(1).toLower() + QStringLiteral("Eusu");
}

int userCompanyRows(const QString& table)
{
    db::Query q(Dm->IdbKorven, &Dm->ItrKorven,
                QStringLiteral("Select Count(*) As Qtd From ") + table + QStringLiteral(" Where Usuar_Eusu = :Usuario"));
    q.param(QStringLiteral("Usuario")).setString(StrUsuarioLogado.trimmed());
    q.open();
    // A Count without grouping returns one row even when nothing matches, so the field is read
    // without testing eof.
    return q.field(QStringLiteral("Qtd")).asInteger();
}

QList<int> integerColumn(db::Query& q)
{
    QList<int> codes;
    for (q.first(); !q.eof(); q.next())
        codes << q.field(0).asInteger();
    return codes;
}

}  // namespace

// Builds the filter from the user's access rows. Supervisors, systems without an access table and
// users without rows get no restriction.
foundation::CompanyFilter fFiltroEmpresasUsuario()
{
    const foundation::CompanyFilter all = foundation::CompanyFilter::all();
    const QString table = accessTable();
    if (BolSupervisor || table.isEmpty())
        return all;
    const int rows = userCompanyRows(table);
    db::Query q(Dm->IdbKorven, &Dm->ItrKorven);
    // From LimiteEmpresasFiltro rows on, the query is turned round: it lists the companies the
    // user lacks, and the filter excludes them. Below the limit it lists the granted ones.
    const bool lacking = rows >= LimiteEmpresasFiltro;
    if (lacking) {
        // The user is matched in the join condition, not in Where, so a company without an access
        // row survives with Nulls and is picked by the Is Null test.
        q.setSql(QStringLiteral("Select E.Codig_Empr From TabGrEmpr E Left Join ") + table
                 + QStringLiteral(" U On U.Usuar_Eusu = :Usuario And U.Empre_Eusu = E.Codig_Empr "
                                  "Where U.Empre_Eusu Is Null Order By E.Codig_Empr"));
    } else {
        q.setSql(QStringLiteral("Select Empre_Eusu From ") + table
                 + QStringLiteral(" Where Usuar_Eusu = :Usuario Order By Empre_Eusu"));
    }
    q.param(QStringLiteral("Usuario")).setString(StrUsuarioLogado.trimmed());
    q.open();
    const QList<int> codes = integerColumn(q);
    // Empty means unrestricted in both forms: no access rows at all in the direct one, no company
    // lacking in the inverted one.
    if (codes.isEmpty())
        return all;
    return lacking ? foundation::CompanyFilter::notIn(codes) : foundation::CompanyFilter::in(codes);
}

// Answers for one company, for a group or, with code 0 or blank, for all companies. It reads
// TabFpEusu whatever the current system is, unlike fFiltroEmpresasUsuario.
bool fUsuarioTemAcessoEmpresa(const QString& cCodigo, const QString& cTipo)
{
    if (BolSupervisor)
        return true;
    const QString user = StrUsuarioLogado.trimmed();
    const int rows = userCompanyRows(QStringLiteral("TabFpEusu"));
    // No access rows means no restriction, the same rule the company filter follows.
    if (rows == 0)
        return true;
    const int code = cCodigo.trimmed().isEmpty() ? 0 : fStrToInt(cCodigo);
    db::Query q(Dm->IdbKorven, &Dm->ItrKorven);
    if (code == 0) {
        q.setSql(QStringLiteral("Select Count(*) As Qtd From TabGrEmpr"));
        q.open();
        // Access to everything is judged by number: with 12 registered companies the user needs
        // exactly 12 access rows.
        return q.field(QStringLiteral("Qtd")).asInteger() == rows;
    }
    if (cTipo.trimmed().toUpper() == QLatin1String("GRUPO")) {
        // Counts the companies of the group that the user lacks, so a single one missing refuses
        // the whole group.
        q.setSql(QStringLiteral("Select Count(*) As Qtd From TabFpGrui G Where G.Grupo_Grui = :Grupo And Not Exists "
                                "(Select 1 From TabFpEusu U Where U.Usuar_Eusu = :Usuario And U.Empre_Eusu = G.Empre_Grui)"));
        q.param(QStringLiteral("Grupo")).setInteger(code);
        q.param(QStringLiteral("Usuario")).setString(user);
        q.open();
        return q.field(QStringLiteral("Qtd")).asInteger() == 0;
    }
    q.setSql(QStringLiteral("Select Count(*) As Qtd From TabFpEusu Where Usuar_Eusu = :Usuario And Empre_Eusu = :Empresa"));
    q.param(QStringLiteral("Usuario")).setString(user);
    q.param(QStringLiteral("Empresa")).setInteger(code);
    q.open();
    return q.field(QStringLiteral("Qtd")).asInteger() > 0;
}

// ---------------------------------------------------------------------------
// First eSocial competence and fiscal company row

void pAtualizarCompetenciaInicial()
{
    // Pending work in the shared transaction is committed first, so a caller can no longer roll it
    // back after this call.
    db::Transaction& tr = Dm->ItrKorven;
    if (tr.inTransaction())
        tr.commit();
    // Only companies marked for eSocial and still without a competence are taken, so running this
    // again leaves the ones already filled untouched.
    db::Query companies(Dm->IdbKorven, &tr,
                        QStringLiteral("Select E.Codig_Empr, E.Estab_Empr, E.Matri_Empr From TabGrEmpr E "
                                       "Join TabGrEmp2 C On C.Codig_Emp2 = E.Codig_Empr "
                                       "Where C.Esoci_Emp2 = 'S' And C.Cptes_Emp2 Is Null Order By E.Codig_Empr"));
    companies.open();
    // Both queries are created once, outside the loop, and only their parameters change for each
    // company. Rows count when their environment is 0 (production) and their state is 4
    // (Finalizado).
    db::Query lowest(Dm->IdbKorven, &tr,
                     QStringLiteral("Select Min(C) As Menor From ("
                                    "Select Compe_1000 As C From TabFp1000 Where Empre_1000 = :Raiz And Ambie_1000 = 0 "
                                    "And Statu_1000 = 4 Union "
                                    "Select Compe_2200 As C From TabFp2200 Where Empre_2200 = :Raiz And Ambie_2200 = 0 "
                                    "And Statu_2200 = 4)"));
    db::Query update(Dm->IdbKorven, &tr,
                     QStringLiteral("Update TabGrEmp2 Set Cptes_Emp2 = :Compe Where Codig_Emp2 = :Empresa"));
    for (companies.first(); !companies.eof(); companies.next()) {
        const int company = companies.field(QStringLiteral("Codig_Empr")).asInteger();
        const bool establishment = companies.field(QStringLiteral("Estab_Empr")).asString().trimmed() == QLatin1String("1");
        // An establishment is searched under its parent company's code, but the competence found
        // is written to the establishment's own row.
        const int root = establishment ? companies.field(QStringLiteral("Matri_Empr")).asInteger() : company;
        lowest.param(QStringLiteral("Raiz")).setInteger(root);
        lowest.open();
        // Min returns one row even without matches; its Null then reads as an empty text.
        const QString first = lowest.field(QStringLiteral("Menor")).asString().trimmed();
        // Competences are year and month in six digits, so comparing them as text follows time:
        // "201803" gives "201801", while "201810" or no row at all gives "201807".
        const QString competence =
            !first.isEmpty() && first < QLatin1String("201807") ? QStringLiteral("201801") : QStringLiteral("201807");
        update.param(QStringLiteral("Compe")).setString(competence);
        update.param(QStringLiteral("Empresa")).setInteger(company);
        update.exec();
    }
    // One commit closes the updates of the whole loop; an exception on the way leaves before it.
    tr.commit();
}

namespace {

// Plan and Profit are integers like Number when copied from an earlier row; they are separate
// kinds because their starting values differ.
enum class FiscalKind { Text, Number, Amount, Plan, Profit };
struct FiscalColumn {
    // Gives both names of a column: "Simpf" becomes the parameter "pSimpf" and the field
    // "Simpf_Empr".
    const char* stem;
    FiscalKind kind;
};
// The 29 value columns of the fiscal company row, in the procedure's order.
const FiscalColumn fiscalColumns[] = {
    {"Simpf", FiscalKind::Text},   {"Simpe", FiscalKind::Text},   {"Apicm", FiscalKind::Text},
    {"Apipi", FiscalKind::Text},   {"Apiss", FiscalKind::Text},   {"Apirp", FiscalKind::Text},
    {"Estim", FiscalKind::Amount}, {"Pcirp", FiscalKind::Amount}, {"Pcpis", FiscalKind::Amount},
    {"Pccso", FiscalKind::Amount}, {"Pccof", FiscalKind::Amount}, {"Lucro", FiscalKind::Profit},
    {"Simpn", FiscalKind::Text},   {"Simns", FiscalKind::Text},   {"Pefpa", FiscalKind::Amount},
    {"Peter", FiscalKind::Amount}, {"Pesat", FiscalKind::Amount}, {"Fator", FiscalKind::Text},
    {"Issfx", FiscalKind::Amount}, {"Simpa", FiscalKind::Number}, {"Plano", FiscalKind::Plan},
    {"Pcpat", FiscalKind::Amount}, {"Pcfap", FiscalKind::Amount}, {"Ffpas", FiscalKind::Amount},
    {"Fatur", FiscalKind::Amount}, {"Fatdp", FiscalKind::Amount}, {"Rgpis", FiscalKind::Number},
    {"Escri", FiscalKind::Number}, {"Ativa", FiscalKind::Number},
};

// Leaves the row open in Dm->IdsKorven. pVerificarTabFiEmpr uses mode 1 to look for the row of the
// competence and mode 2 for the row whose values fill a new one.
bool readFiscalRow(int company, const QString& competence, int mode)
{
    return fAbrirProcedure(QStringLiteral("SpFiEmpr_Uni"), {company, competence, mode});
}

}  // namespace

// Makes sure the company has a fiscal row for the competence, with an account plan when one can be
// found, and leaves the shared dataset opened on a mode 1 read. An existing row at most has its
// plan filled in; a missing one is inserted.
void pVerificarTabFiEmpr(const QString& cEmpresa, const QString& cCompetencia)
{
    const int company = fStrToInt(cEmpresa);
    db::Transaction& tr = Dm->ItrKorven;
    if (readFiscalRow(company, cCompetencia, 1)) {
        if (!Dm->IdsKorven.field(QStringLiteral("Plano_Empr")).isNull())
            return;
        // The plan is taken from the nearest later competence that has one, hence the ascending
        // order with First 1; failing that, from the company's general record.
        db::Query later(Dm->IdbKorven, &tr,
                        QStringLiteral("Select First 1 Plano_Empr From TabFiEmpr Where Codig_Empr = :Empresa "
                                       "And Compe_Empr > :Compe And Plano_Empr Is Not Null Order By Compe_Empr"));
        later.param(QStringLiteral("Empresa")).setInteger(company);
        later.param(QStringLiteral("Compe")).setString(cCompetencia);
        later.open();
        // Zero stands for no plan found, and a Null field reaching asInteger is expected to fail
        // the same test below, so the update runs only for a real code.
        int plan = 0;
        if (!later.eof()) {
            plan = later.field(QStringLiteral("Plano_Empr")).asInteger();
        } else if (fAbrirProcedure(QStringLiteral("SpGrEmpr_Uni"), {company})) {
            plan = Dm->IdsKorven.field(QStringLiteral("Plano_Empr")).asInteger();
        }
        if (plan > 0) {
            db::Query update(Dm->IdbKorven, &tr,
                             QStringLiteral("Update TabFiEmpr Set Plano_Empr = :Plano Where Codig_Empr = :Empresa "
                                            "And Compe_Empr = :Compe"));
            update.param(QStringLiteral("Plano")).setInteger(plan);
            update.param(QStringLiteral("Empresa")).setInteger(company);
            update.param(QStringLiteral("Compe")).setString(cCompetencia);
            update.exec();
            tr.commit();
        }
        // The plan search may have put another procedure's result in the shared dataset, and the
        // row may have changed, so it is read again for the caller.
        readFiscalRow(company, cCompetencia, 1);
        return;
    }

    // The result stays open in the shared dataset while the loop below reads its fields, so
    // nothing in that loop may open another procedure there.
    const bool previous = readFiscalRow(company, cCompetencia, 2);
    db::StoredProc insert(Dm->IdbKorven, &tr, QStringLiteral("SPFIEMPR_INS"));
    insert.param(QStringLiteral("pCodig")).setInteger(company);
    insert.param(QStringLiteral("pCompe")).setString(cCompetencia);
    for (const FiscalColumn& column : fiscalColumns) {
        const QString stem = QString::fromLatin1(column.stem);
        db::ParamRef p = insert.param(QStringLiteral("p") + stem);
        if (previous) {
            const db::Field f = Dm->IdsKorven.field(stem + QStringLiteral("_Empr"));
            // A Null is carried over as Null instead of turning into 0 or an empty text.
            if (f.isNull())
                p.setNull();
            else if (column.kind == FiscalKind::Text)
                p.setString(f.asString());
            else if (column.kind == FiscalKind::Amount)
                p.setCurrency(f.asCurrency());
            else
                p.setInteger(f.asInteger());
            continue;
        }
        // With no earlier row each column starts from a fixed value by kind: text "0", amounts and
        // numbers zero, profit 1.
        switch (column.kind) {
        case FiscalKind::Text:
            p.setString(QStringLiteral("0"));
            break;
        case FiscalKind::Amount:
            p.setCurrency(Currency());
            break;
        case FiscalKind::Number:
            p.setInteger(0);
            break;
        case FiscalKind::Profit:
            p.setInteger(1);
            break;
        case FiscalKind::Plan:
            // Null, not 0, because the test at the top looks for Null: a later call for this
            // competence will then search for a plan.
            p.setNull();
            break;
        }
    }
    try {
        insert.execProc();
        tr.commit();
    } catch (const db::Error&) {
        // Only database errors are absorbed here; any other exception goes on to the caller. The
        // transaction is tested first because the failure may have come when it was no longer
        // active.
        if (tr.inTransaction())
            tr.rollback();
    }
    // Runs after success and after a database error alike, so the caller finds in the shared
    // dataset whatever row the table now holds.
    readFiscalRow(company, cCompetencia, 1);
}
