#include "PayrollDatabase.h"

#include <stdexcept>

#include "foundation/upgrade/AtualizacaoBanco.h"
#include "platform/db/Query.h"

namespace payrolltest {

PayrollDatabase::PayrollDatabase(testsupport::TestDatabase::Content content) : m_db(content)
{
    applyUpgrade();
    m_dm = std::make_unique<TDmScope>();
    Dm->IdbKorven.setDatabaseName(m_db.name());
    Dm->IdbKorven.setParams(m_db.params());
    Dm->IdbKorven.open();
}

PayrollDatabase::~PayrollDatabase()
{
    m_dm.reset();
}

void PayrollDatabase::exec(const QString& sql)
{
    db::Query q(database(), &transaction(), sql);
    q.exec();
    transaction().commit();
    // The data module's transaction is a snapshot: end it so that the next
    // read of a data-access object sees the row.
    if (Dm->ItrKorven.inTransaction())
        Dm->ItrKorven.commit();
}

void PayrollDatabase::refresh()
{
    if (transaction().inTransaction())
        transaction().commit();
}

int PayrollDatabase::textWidth(const QString& table, const QString& column)
{
    db::Query q(database(), &transaction(),
                QStringLiteral("Select F.RDB$CHARACTER_LENGTH As LEN, F.RDB$FIELD_TYPE As TYP"
                               " From RDB$RELATION_FIELDS R Join RDB$FIELDS F On F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE"
                               " Where R.RDB$RELATION_NAME = :t And R.RDB$FIELD_NAME = :c"));
    q.param("t").setString(table.toUpper());
    q.param("c").setString(column.toUpper());
    q.open();
    if (q.isEmpty())
        return 0;
    const int type = q.field("TYP").asInteger();
    return (type == 37 || type == 14) ? q.field("LEN").asInteger() : 0;  // VARCHAR, CHAR
}

void PayrollDatabase::applyUpgrade()
{
    // The login's schema upgrade (MATRI_FUN3, NATUR_BASU, ISORG_EMP2 of 70...).
    const TResultadoAtualizacao resultado = TAtualizacaoBanco(database(), transaction()).executar();
    if (!resultado.falhos.isEmpty())
        throw std::runtime_error("schema upgrade failed: " + resultado.falhos.join(',').toStdString());
    auto columnExists = [this](const char* table, const char* column) {
        db::Query q(database(), &transaction(),
                    "Select 1 From RDB$RELATION_FIELDS Where RDB$RELATION_NAME = :t And RDB$FIELD_NAME = :c");
        q.param("t").setString(QString::fromLatin1(table));
        q.param("c").setString(QString::fromLatin1(column));
        q.open();
        return !q.isEmpty();
    };
    if (!columnExists("TABFPFUN3", "MATRI_FUN3") || !columnExists("TABFPBASU", "NATUR_BASU") ||
        textWidth("TABGREMP2", "ISORG_EMP2") < 70 ||
        // The certificate password is stored protected ("enc1:" + Base64 of nonce,
        // ciphertext and tag); a password of 100 characters needs up to 445.
        textWidth("TABGREMP2", "PASCT_EMP2") < 500)
        throw std::runtime_error("the schema upgrade left out columns the records carry");
}

}  // namespace payrolltest
