// Event codes, groups and key columns, and the work tables the database
// actually holds after the login's upgrade compared with them.
#include "ExportDb.h"
#include "export/codes/TabelasEventos.h"

#include <QSet>

using T = TTabelasEventos;

// The group does not follow from the first digit: 1080 gives 1, while 1298 and 1299 give 3. Codes
// that fit nowhere, such as 5001 and 0, give 255.
TEST(TabelasEventos, GroupsAndLists)
{
    struct Caso {
        int codigo;
        int grupo;
    };
    for (const Caso& c : {Caso{1000, 1}, Caso{1080, 1}, Caso{1298, 3}, Caso{1299, 3}, Caso{2200, 2}, Caso{3000, 2},
                          Caso{4999, 2}, Caso{5001, 255}, Caso{0, 255}})
        EXPECT_EQ(T::getTipoGrupo(c.codigo), c.grupo) << c.codigo;

    const QStringList todos = T::getListaTabelaseSocial();
    EXPECT_EQ(todos.size(), 43);
    EXPECT_EQ(todos.first(), QStringLiteral("1000"));
    EXPECT_EQ(todos.at(11), QStringLiteral("1200"));  // periodic events follow the table group
    EXPECT_EQ(todos.last(), QStringLiteral("4999"));
    // A set drops repeats, so an equal size shows that no code is listed twice.
    EXPECT_EQ(QSet<QString>(todos.begin(), todos.end()).size(), 43);

    // The size is asserted because first() and last() need a list that is not empty. An empty
    // option set gives an empty list, unlike the call without an argument, which gives the bare
    // codes.
    const QStringList nomes = T::getListaTabelaseSocial({OpcaoListaTabelaseSocial::TabFp});
    ASSERT_EQ(nomes.size(), 43);
    EXPECT_EQ(nomes.first(), QStringLiteral("TabFp1000"));
    EXPECT_EQ(nomes.last(), QStringLiteral("TabFp4999"));
    EXPECT_TRUE(T::getListaTabelaseSocial(OpcoesListaTabelaseSocial{}).isEmpty());

    EXPECT_FALSE(T::fPesquisarDadoComEmpresa(1000));
    EXPECT_TRUE(T::fPesquisarDadoComEmpresa(1005));
}

TEST(TabelasEventos, KeyColumnPredicates)
{
    EXPECT_FALSE(T::fContemAtributoCodigNaTabela(1070));  // keyed by the process number
    EXPECT_TRUE(T::fContemAtributoProceNaTabela(1070));
    EXPECT_FALSE(T::fContemAtributoFiliaNaTabela(1000));
    EXPECT_TRUE(T::fContemAtributoCodigNaTabela(1035));  // every code but the five listed
    EXPECT_TRUE(T::fContemAtributoResciNaTabela(2399));
    EXPECT_TRUE(T::fContemAtributoAfastNaTabela(2230));
    EXPECT_TRUE(T::fContemAtributoReabeNaTabela(1299));
    EXPECT_FALSE(T::fContemAtributoReabeNaTabela(1298));
    EXPECT_TRUE(T::fContemAtributoDtEfrNaTabela(2206));
    EXPECT_FALSE(T::fContemAtributoDtEfrNaTabela(2205));

    // Lists are compared in order, so these lines also fix the sequence of the key columns. An
    // empty list means that nothing is added to the common columns.
    EXPECT_EQ(T::colunasChave(1000), QList<TColunaChave>{});
    EXPECT_EQ(T::colunasChave(1005), (QList<TColunaChave>{TColunaChave::Codig, TColunaChave::Filia}));
    EXPECT_EQ(T::colunasChave(2230), (QList<TColunaChave>{TColunaChave::Codig, TColunaChave::Filia, TColunaChave::DtIni,
                                                          TColunaChave::TAfas, TColunaChave::TpEnv}));
    EXPECT_EQ(T::colunasChave(1299), (QList<TColunaChave>{TColunaChave::Apura, TColunaChave::Reabe}));
    EXPECT_EQ(T::colunasExtras(2206),
              (QList<TColunaExtra>{TColunaExtra::DtAlt, TColunaExtra::DtEfr, TColunaExtra::DscAl}));
    EXPECT_EQ(T::colunasExtras(1020), QList<TColunaExtra>{TColunaExtra::Local});
}

TEST(TabelasEventos, NamesOnlyFromTheFixedList)
{
    EXPECT_EQ(T::nomeTabela(2200), QStringLiteral("TABFP2200"));
    // The stem may come in mixed case, but the quoted name is upper case: the database stores
    // unquoted names that way and matches quoted ones exactly.
    EXPECT_EQ(T::colunaSql("Empre", 2200), QStringLiteral("\"EMPRE_2200\""));
    EXPECT_THROW(T::nomeTabela(1035), std::invalid_argument);  // a code without a work table
    // A group is no proof of a table: 3000 belongs to group 2 and is refused all the same.
    EXPECT_THROW(T::nomeTabela(3000), std::invalid_argument);
    // Identifiers cannot be bound as parameters, so they become part of the SQL text; a stem
    // outside the list is refused, not escaped.
    EXPECT_THROW(T::nomeColuna("EMPRE_1000; DROP TABLE X", 1000), std::invalid_argument);
    EXPECT_THROW(T::nomeColuna("EMPRE", 9999), std::invalid_argument);
    EXPECT_EQ(T::codigosTabelasTrabalho().size(), 25);
    for (int n : T::codigosTabelasTrabalho())
        EXPECT_NE(T::getTipoGrupo(n), 255) << n;
}

namespace {

// Reads through the global Dm, so the caller creates its ExportDb first. An unknown table gives an
// empty list, not an error.
QStringList colunasDoCatalogo(const QString& tabela)
{
    db::Query q(Dm->IdbKorven, &Dm->ItrKorven,
                QStringLiteral("Select Trim(RDB$FIELD_NAME) From RDB$RELATION_FIELDS Where RDB$RELATION_NAME = :T "
                               "Order By RDB$FIELD_POSITION"));
    q.param(QStringLiteral("T")).setString(tabela);
    q.open();
    QStringList l;
    for (q.first(); !q.eof(); q.next())
        l << q.field(0).asString().trimmed();
    return l;
}

// Goes from the constraint to its index and then to the index's segments, whose position gives the
// order of the key. A table without a primary key gives an empty list.
QStringList chavePrimaria(const QString& tabela)
{
    db::Query q(Dm->IdbKorven, &Dm->ItrKorven,
                QStringLiteral("Select Trim(S.RDB$FIELD_NAME) From RDB$RELATION_CONSTRAINTS C "
                               "Join RDB$INDEX_SEGMENTS S On S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                               "Where C.RDB$RELATION_NAME = :T And C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                               "Order By S.RDB$FIELD_POSITION"));
    q.param(QStringLiteral("T")).setString(tabela);
    q.open();
    QStringList l;
    for (q.first(); !q.eof(); q.next())
        l << q.field(0).asString().trimmed();
    return l;
}

// Drops the order, so that a table whose columns stand in another sequence still compares as
// equal.
QSet<QString> conjunto(const QStringList& l)
{
    return QSet<QString>(l.begin(), l.end());
}

}  // namespace

// Every work table holds exactly the common, key, state and extra columns the
// predicates name, and its primary key is the row key.
TEST(TabelasEventos, WorkTablesInTheDatabaseMatchTheKeyColumns)
{
    exporttest::ExportDb base;
    const QStringList comuns = {"EMPRE", "COMPE", "DTOPE", "OPERA", "AMBIE", "SEQUE"};
    const QStringList estado = {"PROTO", "EVENT", "DTREC", "DTEST", "DTPRO", "RECIB",
                                "HASHE", "XMLEN", "XMLRT", "FLUXO", "STATU", "RESPO"};
    // For 1299, six common columns plus APURA and REABE make a key of eight, and the twelve state
    // columns bring the table to twenty before any extra ones.
    for (int n : T::codigosTabelasTrabalho()) {
        const QString sufixo = QLatin1Char('_') + QString::number(n);
        QStringList chave, esperadas;
        for (const QString& s : comuns)
            chave << s + sufixo;
        for (TColunaChave c : T::colunasChave(n))
            chave << QString::fromLatin1(T::stem(c)) + sufixo;
        esperadas = chave;
        for (const QString& s : estado)
            esperadas << s + sufixo;
        for (TColunaExtra c : T::colunasExtras(n))
            esperadas << QString::fromLatin1(T::stem(c)) + sufixo;
        // A column too many fails as well as a missing one, and the loop goes on to the remaining
        // tables.
        EXPECT_EQ(conjunto(colunasDoCatalogo(T::nomeTabela(n))), conjunto(esperadas)) << n;
        EXPECT_EQ(conjunto(chavePrimaria(T::nomeTabela(n))), conjunto(chave)) << n;
    }
    // The tables the upgrade creates carry the key in the documented order.
    EXPECT_EQ(chavePrimaria(QStringLiteral("TABFP1200")),
              QStringList({"EMPRE_1200", "FILIA_1200", "CODIG_1200", "COMPE_1200", "APURA_1200", "DTOPE_1200",
                           "OPERA_1200", "AMBIE_1200", "SEQUE_1200"}));
    // Compared as a list, so APURA and REABE must stand between COMPE and DTOPE.
    EXPECT_EQ(chavePrimaria(QStringLiteral("TABFP1299")),
              QStringList({"EMPRE_1299", "COMPE_1299", "APURA_1299", "REABE_1299", "DTOPE_1299", "OPERA_1299",
                           "AMBIE_1299", "SEQUE_1299"}));
}
