/*
 * Supplies the data behind the schema upgrade: the catalogue queries that tell what the database
 * already has, and the ordered statements that add what is lacking. The SQL of the work tables and
 * of the payroll procedures is generated from small descriptions of their columns, so that a table
 * and its key, or the procedures over one table, agree with each other. Each statement carries a
 * predicate that receives the probe results and answers whether to skip it. Those results date
 * from before the run, so a predicate can't see what an earlier statement did.
 */
#include "foundation/upgrade/ScriptAtualizacao.h"

#include <QStringList>

bool TResultadoSondas::todas() const
{
    // Probe values are used directly as indexes and count from 1, so slot 0 is not looked at. A
    // single false result is enough to make the upgrade necessary.
    for (int i = 1; i <= QuantidadeSondas; ++i)
        if (!m_valores[i])
            return false;
    return true;
}

namespace {

using S = TSonda;

// ---------------------------------------------------------------------------
// Catalogue probes

TSondaCatalogo coluna(TSonda s, const char* tabela, const char* campo)
{
    // The values follow the order in which the parameters appear in the SQL, because they are
    // bound by position. Names must be given in capitals, as the catalogue stores unquoted
    // identifiers; in small letters the probe would find nothing and report the column as missing.
    return {s,
            QStringLiteral("Select 1 From RDB$RELATION_FIELDS Where RDB$RELATION_NAME = :Tabela "
                           "And RDB$FIELD_NAME = :Campo"),
            {QString::fromLatin1(tabela), QString::fromLatin1(campo)}};
}

TSondaCatalogo tabela(TSonda s, const char* nome)
{
    // The catalogue holds one row for each column of the table, so First 1 stops at the first of
    // them; one row is all the probe needs.
    return {s, QStringLiteral("Select First 1 1 From RDB$RELATION_FIELDS Where RDB$RELATION_NAME = :Tabela"),
            {QString::fromLatin1(nome)}};
}

// ---------------------------------------------------------------------------
// Work tables: key columns, the state columns, then the table's own columns.

struct TabelaTrabalho {
    // Ends the table name and the column names alike: 1210 gives TABFP1210 and PROTO_1210.
    const char* evento;
    QStringList chaves;  // stems, in order; all of them form the primary key
    QStringList extras;  // full column definitions after the state columns
};

QString tipoChave(const QString& stem)
{
    if (stem == QLatin1String("COMPE"))
        return QStringLiteral("VARCHAR(6)");
    if (stem == QLatin1String("REABE"))
        return QStringLiteral("VARCHAR(1)");
    if (stem == QLatin1String("DTOPE"))
        return QStringLiteral("DATE");
    // The fallback for stems such as EMPRE, CODIG or SEQUE. A new key stem of another type needs a
    // case above, or its column is silently created as INTEGER.
    return QStringLiteral("INTEGER");
}

QString criarTabela(const TabelaTrabalho& t)
{
    const QString e = QString::fromLatin1(t.evento);
    QStringList colunas;
    // Each key column is NOT NULL because the primary key added afterwards by chavePrimaria
    // demands it. For event 1210 the stem COMPE becomes "COMPE_1210 VARCHAR(6) NOT NULL".
    for (const QString& stem : t.chaves)
        colunas << QStringLiteral("%1_%2 %3 NOT NULL").arg(stem, e, tipoChave(stem));
    // These columns are the same in each work table and accept null, so a row can be inserted
    // before they have values. PROTO must keep its name: the index statement finds the work tables
    // by it.
    const char* estado[][2] = {{"PROTO", "VARCHAR(30)"},  {"EVENT", "VARCHAR(36)"},  {"DTREC", "TIMESTAMP"},
                               {"DTEST", "TIMESTAMP"},    {"DTPRO", "TIMESTAMP"},    {"RECIB", "VARCHAR(100)"},
                               {"HASHE", "VARCHAR(100)"}, {"XMLEN", "BLOB SUB_TYPE 0 SEGMENT SIZE 80"},
                               {"XMLRT", "BLOB SUB_TYPE 0 SEGMENT SIZE 80"}, {"FLUXO", "INTEGER"},
                               {"STATU", "INTEGER"},      {"RESPO", "INTEGER"}};
    for (const auto& c : estado)
        colunas << QStringLiteral("%1_%2 %3").arg(QString::fromLatin1(c[0]), e, QString::fromLatin1(c[1]));
    // An extra is a whole definition with %1 in place of the event: "DTALT_%1 DATE NOT NULL"
    // becomes "DTALT_2205 DATE NOT NULL".
    for (const QString& extra : t.extras)
        colunas << extra.arg(e);
    return QStringLiteral("CREATE TABLE TABFP%1 (\n  %2\n)").arg(e, colunas.join(QStringLiteral(",\n  ")));
}

QString chavePrimaria(const TabelaTrabalho& t)
{
    const QString e = QString::fromLatin1(t.evento);
    QStringList colunas;
    for (const QString& stem : t.chaves)
        colunas << stem + QLatin1Char('_') + e;
    // The constraint gets a fixed name, such as PK_TABFP1210, and its columns keep the order of
    // the stems, which is also the order of the index behind the key.
    return QStringLiteral("ALTER TABLE TABFP%1 ADD CONSTRAINT PK_TABFP%1 PRIMARY KEY (%2)")
        .arg(e, colunas.join(QStringLiteral(", ")));
}

// Defined before the tables that copy it, since objects in one source file are initialized from
// top to bottom; moved below them, it would still be empty when they are built.
const QStringList chavesEmpregado = {"EMPRE", "FILIA", "CODIG", "COMPE", "DTOPE", "OPERA", "AMBIE", "SEQUE"};

const TabelaTrabalho t1200{"1200", {"EMPRE", "FILIA", "CODIG", "COMPE", "APURA", "DTOPE", "OPERA", "AMBIE", "SEQUE"}, {}};
const TabelaTrabalho t1210{"1210", chavesEmpregado, {}};
const TabelaTrabalho t1295{"1295", {"EMPRE", "COMPE", "APURA", "DTOPE", "OPERA", "AMBIE", "SEQUE"}, {}};
// REABE stands fourth in the key. Statement 10a moves the column to position 4 in a migrated
// table, so that a migrated table and a new one match; change both together.
const TabelaTrabalho t1299{"1299", {"EMPRE", "COMPE", "APURA", "REABE", "DTOPE", "OPERA", "AMBIE", "SEQUE"}, {}};
// DTALT is required but is not part of the key, which is why the migration of an old table can add
// it without rebuilding the primary key.
const TabelaTrabalho t2205{"2205", chavesEmpregado, {"DTALT_%1 DATE NOT NULL"}};
const TabelaTrabalho t2206{"2206", chavesEmpregado,
                           {"DTALT_%1 DATE NOT NULL", "DTEFR_%1 DATE", "DSCAL_%1 VARCHAR(150)"}};
const TabelaTrabalho t2306{"2306", chavesEmpregado, {"DTALT_%1 DATE NOT NULL"}};
const TabelaTrabalho t1250{"1250", {"EMPRE", "FILIA", "COMPE", "DTOPE", "OPERA", "AMBIE", "SEQUE"}, {}};

// ---------------------------------------------------------------------------
// Procedures over every column of a payroll table: single-row read, insert
// and update. Parameters are "P" followed by the column's stem.

struct Coluna {
    // Holds the column name without its suffix; nomeColuna and parametro derive the two names used
    // in the SQL.
    const char* stem;
    const char* tipo;
};

// The order of colunas is the order of the parameters in the generated procedures, so callers that
// pass values by position depend on it. Key columns must come first, as the generators tell them
// apart only by index.
struct TabelaFolha {
    const char* nome;
    const char* sufixo;
    int chaves;  // the first columns form the key
    QList<Coluna> colunas;
};

QString nomeColuna(const TabelaFolha& t, const Coluna& c)
{
    // Stem EMPRE with suffix FUN3 gives EMPRE_FUN3.
    return QString::fromLatin1(c.stem) + QLatin1Char('_') + QString::fromLatin1(t.sufixo);
}

QString parametro(const Coluna& c)
{
    // Without the table suffix, a parameter can't be confused with the column it feeds: PEMPRE
    // against EMPRE_FUN3.
    return QStringLiteral("P") + QString::fromLatin1(c.stem);
}

QString quebrar(const QStringList& itens, const QString& recuo)
{
    QString texto;
    QString linha;
    for (qsizetype i = 0; i < itens.size(); ++i) {
        // The comma belongs to the item before it, so a line is broken after a comma and the last
        // item gets none.
        const QString item = itens.at(i) + (i + 1 < itens.size() ? QStringLiteral(", ") : QString());
        // The limit of 100 leaves the indent out. Names like "EMPRE_FUN3, " take 12 characters, so
        // eight fit (96) and the ninth, reaching 108, opens a new line. The test for an empty line
        // keeps an item longer than the limit from producing a blank line before it.
        if (!linha.isEmpty() && linha.size() + item.size() > 100) {
            texto += recuo + linha.trimmed() + QLatin1Char('\n');
            linha.clear();
        }
        linha += item;
    }
    return texto + recuo + linha.trimmed();
}

QString condicaoChave(const TabelaFolha& t)
{
    QStringList partes;
    // For the two key columns of fun3 this gives "EMPRE_FUN3 = :PEMPRE AND CODIG_FUN3 = :PCODIG".
    // With chaves at 0 the condition would be empty and the statement around it invalid.
    for (int i = 0; i < t.chaves; ++i)
        partes << nomeColuna(t, t.colunas.at(i)) + QStringLiteral(" = :") + parametro(t.colunas.at(i));
    return partes.join(QStringLiteral(" AND "));
}

QString procedimentoUni(const QString& nome, const TabelaFolha& t)
{
    QStringList entradas, saidas, colunas, destinos;
    // Only the key goes in; all columns, the key included, come out.
    for (int i = 0; i < t.chaves; ++i)
        entradas << QStringLiteral("  %1 %2").arg(parametro(t.colunas.at(i)), QString::fromLatin1(t.colunas.at(i).tipo));
    for (const Coluna& c : t.colunas) {
        saidas << QStringLiteral("  %1 %2").arg(nomeColuna(t, c), QString::fromLatin1(c.tipo));
        colunas << nomeColuna(t, c);
        // Output parameters carry the same names as the columns; the colon is what marks the
        // variable in the INTO list. Columns and targets are filled in the same loop because they
        // are paired by position.
        destinos << QLatin1Char(':') + nomeColuna(t, c);
    }
    // SUSPEND hands the row to the caller, so a key without a row gives an empty result and no
    // error. CREATE OR ALTER lets the statement run whether or not the procedure exists.
    return QStringLiteral("CREATE OR ALTER PROCEDURE %1 (\n%2\n) RETURNS (\n%3\n) AS\nBEGIN\n  FOR SELECT\n%4\n"
                          "      FROM %5\n     WHERE %6\n      INTO\n%7\n  DO\n    SUSPEND;\nEND")
        .arg(nome, entradas.join(QStringLiteral(",\n")), saidas.join(QStringLiteral(",\n")),
             quebrar(colunas, QStringLiteral("    ")), QString::fromLatin1(t.nome), condicaoChave(t),
             quebrar(destinos, QStringLiteral("    ")));
}

QString procedimentoIns(const QString& nome, const TabelaFolha& t)
{
    QStringList entradas, colunas, valores;
    for (qsizetype i = 0; i < t.colunas.size(); ++i) {
        const Coluna& c = t.colunas.at(i);
        // Columns outside the key default to NULL, so a caller may leave out trailing ones.
        // Firebird accepts a parameter without a default only before those that have one, which
        // holds because the key columns come first.
        entradas << QStringLiteral("  %1 %2%3").arg(parametro(c), QString::fromLatin1(c.tipo),
                                                   i < t.chaves ? QString() : QStringLiteral(" = NULL"));
        colunas << nomeColuna(t, c);
        valores << QLatin1Char(':') + parametro(c);
    }
    return QStringLiteral("CREATE OR ALTER PROCEDURE %1 (\n%2\n) AS\nBEGIN\n  INSERT INTO %3 (\n%4)\n  VALUES (\n%5);\nEND")
        .arg(nome, entradas.join(QStringLiteral(",\n")), QString::fromLatin1(t.nome),
             quebrar(colunas, QStringLiteral("    ")), quebrar(valores, QStringLiteral("    ")));
}

QString procedimentoUpd(const QString& nome, const TabelaFolha& t)
{
    QStringList entradas, atribuicoes;
    for (qsizetype i = 0; i < t.colunas.size(); ++i) {
        const Coluna& c = t.colunas.at(i);
        entradas << QStringLiteral("  %1 %2").arg(parametro(c), QString::fromLatin1(c.tipo));
        // Key columns only select the row and are not assigned, so this procedure can't change a
        // key.
        if (i >= t.chaves)
            atribuicoes << QStringLiteral("    %1 = :%2").arg(nomeColuna(t, c), parametro(c));
    }
    // Each column outside the key is overwritten and no parameter has a default, so the caller
    // must pass the full row, including the values that stay the same. A key without a row updates
    // nothing and raises no error.
    return QStringLiteral("CREATE OR ALTER PROCEDURE %1 (\n%2\n) AS\nBEGIN\n  UPDATE %3 SET\n%4\n   WHERE %5;\nEND")
        .arg(nome, entradas.join(QStringLiteral(",\n")), QString::fromLatin1(t.nome),
             atribuicoes.join(QStringLiteral(",\n")), condicaoChave(t));
}

// The eSocial complement of an employee, with MATRI_FUN3.
const TabelaFolha fun3{
    "TABFPFUN3", "FUN3", 2,
    {{"EMPRE", "INTEGER"},      {"CODIG", "INTEGER"},      {"TPADM", "INTEGER"},      {"INADM", "INTEGER"},
     {"REGIM", "INTEGER"},      {"PREVI", "INTEGER"},      {"JORNA", "INTEGER"},      {"URBAN", "INTEGER"},
     {"CATEG", "INTEGER"},      {"CONTR", "INTEGER"},      {"TEMPO", "INTEGER"},      {"SUBST", "INTEGER"},
     {"HRSEM", "NUMERIC(5,2)"}, {"ALVAR", "VARCHAR(21)"},  {"JORNS", "INTEGER"},      {"DTBAS", "INTEGER"},
     {"ESTAT", "INTEGER"},      {"PROVI", "INTEGER"},      {"NOMEA", "DATE"},         {"POSSE", "DATE"},
     {"EXERC", "DATE"},         {"FUNCA", "INTEGER"},      {"PRESI", "INTEGER"},      {"PNASC", "INTEGER"},
     {"PNACI", "INTEGER"},      {"NMPAI", "VARCHAR(60)"},  {"NMMAE", "VARCHAR(60)"},  {"TPFN1", "INTEGER"},
     {"NODDD", "VARCHAR(4)"},   {"NOTEL", "VARCHAR(15)"},  {"TPFN2", "INTEGER"},      {"POSTA", "VARCHAR(10)"},
     {"EMAIL", "VARCHAR(200)"}, {"DFISI", "VARCHAR(1)"},   {"DVISU", "VARCHAR(1)"},   {"DAUDI", "VARCHAR(1)"},
     {"DMENT", "VARCHAR(1)"},   {"DINTE", "VARCHAR(1)"},   {"DREAB", "VARCHAR(1)"},   {"NORIC", "VARCHAR(14)"},
     {"ORRIC", "VARCHAR(20)"},  {"DTRIC", "DATE"},         {"ORCNH", "VARCHAR(20)"},  {"UFCNH", "VARCHAR(2)"},
     {"EMCNH", "DATE"},         {"PRCNH", "DATE"},         {"NORNE", "VARCHAR(14)"},  {"ORRNE", "VARCHAR(20)"},
     {"DTRNE", "DATE"},         {"DTCHE", "DATE"},         {"CBRAS", "VARCHAR(1)"},   {"QTDFI", "INTEGER"},
     {"DTNAT", "DATE"},         {"CESTR", "INTEGER"},      {"CLASS", "VARCHAR(14)"},  {"ORCLA", "VARCHAR(20)"},
     {"EMCLA", "DATE"},         {"VACLA", "DATE"},         {"DEFIC", "VARCHAR(255)"}, {"CNPJS", "VARCHAR(14)"},
     {"MATRS", "VARCHAR(30)"},  {"INICS", "DATE"},         {"APOSE", "INTEGER"},      {"PARCI", "INTEGER"},
     {"COTAD", "VARCHAR(1)"},   {"ITEMP", "INTEGER"},      {"CTEMP", "VARCHAR(18)"},  {"PTEMP", "VARCHAR(18)"},
     {"FTEMP", "VARCHAR(999)"}, {"IAPRE", "VARCHAR(18)"},  {"SEGRE", "INTEGER"},      {"PESTA", "VARCHAR(20)"},
     {"NMSOC", "VARCHAR(100)"}, {"ASSEC", "VARCHAR(1)"},   {"S2190", "INTEGER"},      {"LOTAC", "INTEGER"},
     {"MATRI", "VARCHAR(20)"}}};

// The eSocial complement of a company, with ISORG_EMP2 of 70 characters and
// PASCT_EMP2 wide enough for the protected form of a certificate password.
const TabelaFolha emp2{
    "TABGREMP2", "EMP2", 1,
    {{"CODIG", "INTEGER"},      {"DTNAS", "DATE"},         {"CDATI", "VARCHAR(7)"},   {"CDCRP", "VARCHAR(7)"},
     {"PISFO", "VARCHAR(1)"},   {"REIRP", "VARCHAR(6)"},   {"RECSL", "VARCHAR(6)"},   {"RECOF", "VARCHAR(6)"},
     {"REIPI", "VARCHAR(6)"},   {"REPIS", "VARCHAR(6)"},   {"REPAT", "VARCHAR(6)"},   {"RGANS", "VARCHAR(6)"},
     {"NCNES", "VARCHAR(7)"},   {"NDDD2", "VARCHAR(4)"},   {"NTEL2", "VARCHAR(15)"},  {"DARFP", "INTEGER"},
     {"DESTI", "INTEGER"},      {"DESRC", "INTEGER"},      {"DESIN", "INTEGER"},      {"PRAIS", "INTEGER"},
     {"CERTI", "VARCHAR(100)"}, {"CONST", "INTEGER"},      {"COOPE", "INTEGER"},      {"CLTRI", "INTEGER"},
     {"REGIS", "INTEGER"},      {"SIAFI", "VARCHAR(6)"},   {"ISORG", "VARCHAR(70)"},  {"ISCER", "VARCHAR(40)"},
     {"ISEMI", "DATE"},         {"ISVCT", "DATE"},         {"ISPRO", "VARCHAR(40)"},  {"ISDPR", "DATE"},
     {"ISDDU", "DATE"},         {"ISNDU", "INTEGER"},      {"NOMEF", "VARCHAR(100)"}, {"RGETT", "VARCHAR(30)"},
     {"MUNEF", "INTEGER"},      {"VSUEF", "NUMERIC(15,2)"}, {"SITPJ", "INTEGER"},     {"SITPF", "INTEGER"},
     {"NOMCT", "VARCHAR(70)"},  {"CPFCT", "VARCHAR(11)"},  {"FIXCT", "VARCHAR(13)"},  {"EMACT", "VARCHAR(60)"},
     {"CELCT", "VARCHAR(13)"},  {"REGPT", "INTEGER"},      {"CONAP", "INTEGER"},      {"INTAP", "VARCHAR(1)"},
     {"PROAP", "VARCHAR(21)"},  {"CONDF", "INTEGER"},      {"PRODF", "VARCHAR(21)"},  {"PATRO", "INTEGER"},
     {"RPPEF", "VARCHAR(1)"},   {"CNPEF", "VARCHAR(14)"},  {"PSUEF", "INTEGER"},      {"MODCT", "INTEGER"},
     {"PFXCT", "VARCHAR(200)"}, {"PASCT", "VARCHAR(500)"}, {"ENTED", "VARCHAR(300)"}, {"CAEPF", "VARCHAR(15)"},
     {"TPCAE", "INTEGER"},      {"ESOCI", "VARCHAR(1)"},   {"EDUCA", "VARCHAR(1)"},   {"CPTES", "VARCHAR(6)"},
     {"ENPAA", "VARCHAR(1)"}}};

// Calculation bases, with NATUR_BASU.
const TabelaFolha basu{"TABFPBASU", "BASU", 1,
                       {{"CODIG", "INTEGER"}, {"DESCR", "VARCHAR(40)"}, {"VALOR", "NUMERIC(15,2)"},
                        {"MAIOR", "INTEGER"}, {"NATUR", "INTEGER"}}};

// Only the module is a required argument. A code or company left out is still compared, with its
// default, so it selects the rows holding that default and does not mean "any".
const char* spEsPargUni =
    "CREATE OR ALTER PROCEDURE SPESPARG_UNI (\n"
    "  PMODUL VARCHAR(4),\n"
    "  PCODIG VARCHAR(4) = '',\n"
    "  PEMPRE INTEGER = 0\n"
    ") RETURNS (\n"
    "  MODUL_PARG VARCHAR(4),\n"
    "  CODIG_PARG VARCHAR(4),\n"
    "  EMPRE_PARG INTEGER,\n"
    "  VALOR_PARG VARCHAR(1000)\n"
    ") AS\n"
    "BEGIN\n"
    "  FOR SELECT MODUL_PARG, CODIG_PARG, EMPRE_PARG, VALOR_PARG\n"
    "      FROM TABESPARG\n"
    "     WHERE MODUL_PARG = :PMODUL AND CODIG_PARG = :PCODIG AND EMPRE_PARG = :PEMPRE\n"
    "      INTO :MODUL_PARG, :CODIG_PARG, :EMPRE_PARG, :VALOR_PARG\n"
    "  DO\n"
    "    SUSPEND;\n"
    "END";

// Drops the primary key of a table whatever its name (read from the catalogue, quoted).
QString removerChavePrimaria(const char* tabela)
{
    // PSQL has no ALTER TABLE of its own, hence EXECUTE STATEMENT with text put together in the
    // block. The name is trimmed because the catalogue pads it with blanks. A table without a
    // primary key gives no row to the loop, and the block ends without doing anything. The table
    // name goes both into a string literal and into the DDL, so it must be in capitals.
    return QStringLiteral(
               "EXECUTE BLOCK AS\n"
               "  DECLARE VARIABLE NOME VARCHAR(63);\n"
               "BEGIN\n"
               "  FOR SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS\n"
               "       WHERE RDB$RELATION_NAME = '%1' AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'\n"
               "        INTO :NOME\n"
               "  DO\n"
               "    EXECUTE STATEMENT 'ALTER TABLE %1 DROP CONSTRAINT \"' || REPLACE(NOME, '\"', '\"\"') || '\"';\n"
               "END")
        .arg(QString::fromLatin1(tabela));
}

// The PROTO_ columns of the work tables (TABFPnnnn with PROTO_nnnn, whichever of them the
// database has) that lead no index yet.
const char* const kProtocolosSemIndice =
    "FROM RDB$RELATION_FIELDS F\n"
    "       WHERE F.RDB$RELATION_NAME STARTING WITH 'TABFP'\n"
    "         AND F.RDB$FIELD_NAME = 'PROTO_' || TRIM(SUBSTRING(F.RDB$RELATION_NAME FROM 6))\n"
    "         AND NOT EXISTS (SELECT 1 FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S\n"
    "                           ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME\n"
    "                          WHERE I.RDB$RELATION_NAME = F.RDB$RELATION_NAME\n"
    "                            AND S.RDB$FIELD_NAME = F.RDB$FIELD_NAME AND S.RDB$FIELD_POSITION = 0)";

// A consult reads the rows of one protocol: without an index on the protocol each consult
// would read the whole work table.
QString indicesProtocolo()
{
    // For TABFP1210 the text from character 6 on is 1210, so the column sought is PROTO_1210 and
    // the index becomes IX_TABFP1210_PROTO. Tables that already have an index beginning with that
    // column are not selected, so running the block again adds no second one. The FROM clause is
    // the one the IndiceProtocolo probe uses, which keeps the test and the action in agreement.
    return QStringLiteral(
               "EXECUTE BLOCK AS\n"
               "  DECLARE VARIABLE TABELA VARCHAR(63);\n"
               "  DECLARE VARIABLE CAMPO VARCHAR(63);\n"
               "BEGIN\n"
               "  FOR SELECT TRIM(F.RDB$RELATION_NAME), TRIM(F.RDB$FIELD_NAME)\n"
               "      %1\n"
               "        INTO :TABELA, :CAMPO\n"
               "  DO\n"
               "    EXECUTE STATEMENT 'CREATE INDEX IX_' || TABELA || '_PROTO ON ' || TABELA || ' (' || CAMPO || ')';\n"
               "END")
        .arg(QString::fromLatin1(kProtocolosSemIndice));
}

bool nunca(const TResultadoSondas&)
{
    // As a skip predicate this means the statement runs in each upgrade, that is, whenever at
    // least one probe is false, whatever the others say. It suits statements that can be repeated,
    // such as CREATE OR ALTER.
    return false;
}

auto quando(TSonda s)
{
    // A true probe means the object is there, so the statement is skipped. Statements sharing a
    // probe are skipped or run together: with Local1020 false, both 01 and 02 run.
    return [s](const TResultadoSondas& r) { return r[s]; };
}

}  // namespace

const QList<TSondaCatalogo>& sondasCatalogo()
{
    // A probe needs an entry here to get a result, since sondar goes through this list alone. Two
    // of them test the declared size and not mere presence: ISORG_EMP2 must be exactly 70,
    // PASCT_EMP2 at least 500. The index probe turns the question round: RDB$DATABASE has a single
    // row, which comes back only when no work table lacks the index.
    static const QList<TSondaCatalogo> lista = {
        coluna(S::Local1020, "TABFP1020", "LOCAL_1020"),
        tabela(S::Tabela1070, "TABFP1070"),
        tabela(S::Tabela1200, "TABFP1200"),
        tabela(S::Tabela1210, "TABFP1210"),
        tabela(S::Tabela1295, "TABFP1295"),
        tabela(S::Tabela1299, "TABFP1299"),
        coluna(S::Reabe1299, "TABFP1299", "REABE_1299"),
        tabela(S::Tabela2205, "TABFP2205"),
        coluna(S::Dtalt2205, "TABFP2205", "DTALT_2205"),
        tabela(S::Tabela2206, "TABFP2206"),
        tabela(S::Tabela2306, "TABFP2306"),
        tabela(S::Tabela1250, "TABFP1250"),
        coluna(S::MatriFun3, "TABFPFUN3", "MATRI_FUN3"),
        {S::SpEsPargUni,
         QStringLiteral("Select 1 From RDB$PROCEDURES Where Upper(Trim(RDB$PROCEDURE_NAME)) = :Procedimento"),
         {QStringLiteral("SPESPARG_UNI")}},
        coluna(S::NaturBasu, "TABFPBASU", "NATUR_BASU"),
        {S::Isorg70,
         QStringLiteral("Select 1 From RDB$RELATION_FIELDS R Join RDB$FIELDS F On F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                        "Where R.RDB$RELATION_NAME = :Tabela And R.RDB$FIELD_NAME = :Campo And F.RDB$FIELD_LENGTH = 70"),
         {QStringLiteral("TABGREMP2"), QStringLiteral("ISORG_EMP2")}},
        {S::Pasct500,
         QStringLiteral("Select 1 From RDB$RELATION_FIELDS R Join RDB$FIELDS F On F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                        "Where R.RDB$RELATION_NAME = :Tabela And R.RDB$FIELD_NAME = :Campo And F.RDB$FIELD_LENGTH >= 500"),
         {QStringLiteral("TABGREMP2"), QStringLiteral("PASCT_EMP2")}},
        {S::IndiceProtocolo,
         QStringLiteral("Select 1 From RDB$DATABASE Where Not Exists ( Select 1 %1 )")
             .arg(QString::fromLatin1(kProtocolosSemIndice)),
         {}},
    };
    return lista;
}

// The predicates answer "skip", so the two migrations are written as the negation of "table there,
// column not". In statement 25 an employee without a MATRI_FUN3 gets one made of the padded
// company and code: EMPRE_FUN3 1 and CODIG_FUN3 25 give 0001.000025. Values already filled in are
// left alone.
const QList<TComandoAtualizacao>& comandosAtualizacao()
{
    // An old TABFP1299 without REABE_1299, or an old TABFP2205 without
    // DTALT_2205, is brought to the new layout in place, so the events already
    // recorded in it (receipts, protocols, returned XML) are kept.
    const auto migrar1299 = [](const TResultadoSondas& r) { return !(r[S::Tabela1299] && !r[S::Reabe1299]); };
    // A missing table counts as "skip" here too: statement 15 then creates it with DTALT_2205 in
    // place, and there is nothing to migrate.
    const auto migrar2205 = [](const TResultadoSondas& r) { return !(r[S::Tabela2205] && !r[S::Dtalt2205]); };
    // Both column sizes appear in the parameters of the read and update procedures, so a change to
    // either one calls for building them again.
    const auto emp2Atual = [](const TResultadoSondas& r) { return r[S::Isorg70] && r[S::Pasct500]; };
    const auto indicesAtuais = [](const TResultadoSondas& r) {
        // The index probe alone is not enough: it looked at the database before the run and can be
        // true while a work table is still absent. A table created by the statements above comes
        // without its protocol index, so the index statement must also run when one of these
        // probes was false.
        for (TSonda s : {S::IndiceProtocolo, S::Tabela1200, S::Tabela1210, S::Tabela1295, S::Tabela1299, S::Reabe1299,
                         S::Tabela2205, S::Dtalt2205, S::Tabela2206, S::Tabela2306, S::Tabela1250})
            if (!r[s])
                return false;
        return true;
    };
    // The probes are captured by value because the returned predicate is kept in the static list
    // and outlives this call.
    const auto existe = [](TSonda tabela, TSonda coluna) {
        return [tabela, coluna](const TResultadoSondas& r) { return r[tabela] || r[coluna]; };
    };

    // The order is binding: a table comes before its key, and a new column before the statements
    // that fill it and the procedures that name it. For TABFP1299, a missing table runs 11 and 12,
    // an old one runs 09 to 10a and then 12, and a current one runs none of them. The old key is
    // dropped in 10 so that 12 can create the one that includes REABE. For TABFP2205, DTALT is
    // added as nullable, filled from DTOPE and only then made NOT NULL, because existing rows
    // would break the constraint.
    static const QList<TComandoAtualizacao> lista = {
        {"01", "ALTER TABLE TABFP1020 ADD LOCAL_1020 INTEGER DEFAULT 0", quando(S::Local1020)},
        {"02", "update tabfp1020 set local_1020 = 0", quando(S::Local1020)},
        {"03", criarTabela(t1200), quando(S::Tabela1200)},
        {"04", chavePrimaria(t1200), quando(S::Tabela1200)},
        {"05", criarTabela(t1210), quando(S::Tabela1210)},
        {"06", chavePrimaria(t1210), quando(S::Tabela1210)},
        {"07", criarTabela(t1295), quando(S::Tabela1295)},
        {"08", chavePrimaria(t1295), quando(S::Tabela1295)},
        {"09", "ALTER TABLE TABFP1299 ADD REABE_1299 VARCHAR(1) DEFAULT 'N' NOT NULL", migrar1299},
        {"09a", "UPDATE TABFP1299 SET REABE_1299 = 'N' WHERE REABE_1299 IS NULL OR REABE_1299 = ''", migrar1299},
        {"10", removerChavePrimaria("TABFP1299"), migrar1299},
        {"10a", "ALTER TABLE TABFP1299 ALTER REABE_1299 POSITION 4", migrar1299},
        {"11", criarTabela(t1299), existe(S::Tabela1299, S::Reabe1299)},
        {"12", chavePrimaria(t1299), quando(S::Reabe1299)},
        {"13", "ALTER TABLE TABFP2205 ADD DTALT_2205 DATE", migrar2205},
        {"14", "UPDATE TABFP2205 SET DTALT_2205 = DTOPE_2205 WHERE DTALT_2205 IS NULL", migrar2205},
        {"14a", "ALTER TABLE TABFP2205 ALTER DTALT_2205 SET NOT NULL", migrar2205},
        {"15", criarTabela(t2205), existe(S::Tabela2205, S::Dtalt2205)},
        {"16", chavePrimaria(t2205), existe(S::Tabela2205, S::Dtalt2205)},
        {"17", criarTabela(t2206), quando(S::Tabela2206)},
        {"18", chavePrimaria(t2206), quando(S::Tabela2206)},
        {"19", criarTabela(t2306), quando(S::Tabela2306)},
        {"20", chavePrimaria(t2306), quando(S::Tabela2306)},
        {"21", "ALTER TABLE TABFPFUN3 ADD MATRI_FUN3 VARCHAR(20)", quando(S::MatriFun3)},
        {"22", procedimentoIns(QStringLiteral("SPFPFUN3_INS"), fun3), nunca},
        {"23", procedimentoUni(QStringLiteral("SPFPFUN3_UNI"), fun3), quando(S::MatriFun3)},
        {"24", procedimentoUpd(QStringLiteral("SPFPFUN3_UPD"), fun3), quando(S::MatriFun3)},
        {"25",
         "UPDATE TABFPFUN3 SET MATRI_FUN3 = LPAD(CAST(EMPRE_FUN3 AS VARCHAR(11)), 4, '0') || '.' || "
         "LPAD(CAST(CODIG_FUN3 AS VARCHAR(11)), 6, '0') WHERE MATRI_FUN3 IS NULL OR TRIM(MATRI_FUN3) = ''",
         quando(S::MatriFun3)},
        {"26", spEsPargUni, nunca},
        {"27", "ALTER TABLE TABFPBASU ADD NATUR_BASU INTEGER", quando(S::NaturBasu)},
        {"28", procedimentoIns(QStringLiteral("SPFPBASU_INS"), basu), nunca},
        {"29", procedimentoUni(QStringLiteral("SPFPBASU_UNI"), basu), quando(S::NaturBasu)},
        {"30", procedimentoUpd(QStringLiteral("SPFPBASU_UPD"), basu), quando(S::NaturBasu)},
        {"31", criarTabela(t1250), quando(S::Tabela1250)},
        {"32", chavePrimaria(t1250), quando(S::Tabela1250)},
        {"33", "ALTER TABLE TABGREMP2 ALTER ISORG_EMP2 TYPE VARCHAR(70)", quando(S::Isorg70)},
        // The certificate password is kept in its protected form, longer than the clear one.
        {"33a", "ALTER TABLE TABGREMP2 ALTER PASCT_EMP2 TYPE VARCHAR(500)", quando(S::Pasct500)},
        {"34", procedimentoIns(QStringLiteral("SPGREMP2_INS"), emp2), nunca},
        {"35", procedimentoUni(QStringLiteral("SPGREMP2_UNI"), emp2), emp2Atual},
        {"36", procedimentoUpd(QStringLiteral("SPGREMP2_UPD"), emp2), emp2Atual},
        // After the tables above: the ones just created get theirs too.
        {"37", indicesProtocolo(), indicesAtuais},
    };
    return lista;
}
