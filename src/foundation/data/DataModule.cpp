/*
 * Builds the main connection with its transaction and shared datasets, and publishes the module
 * through the global Dm. The datasets and the transaction refer to the connection, so it is built
 * first and closed last.
 */
#include "DataModule.h"

TDm* Dm = nullptr;

TDm::TDm()
    : IdbKorven(),
      ItrKorven(IdbKorven, QStringList()),
      IdsKorven(IdbKorven, &ItrKorven),
      IdsConsulta(IdbKorven, &ItrKorven),
      IdsAuxiliar(IdbKorven, &ItrKorven),
      IspKorven(IdbKorven, &ItrKorven)
{
    IdbKorven.setLoginPrompt(false);
    IdbKorven.setDefaultTransaction(&ItrKorven);
    IdbKorven.setParams(connectionParams(QStringLiteral("SYSDBA"), QString()));
}

TDm::~TDm()
{
    IdsKorven.close();
    IdsConsulta.close();
    IdsAuxiliar.close();
    IspKorven.close();
    // Quietly: a connection already gone fails its rollback, and nothing may
    // leave a destructor. The engine undoes what was not committed.
    try {
        if (ItrKorven.inTransaction())
            ItrKorven.rollback();
    } catch (...) {
    }
    IdbKorven.close();
}

QStringList TDm::connectionParams(const QString& user, const QString& password)
{
    QStringList params{QStringLiteral("lc_ctype=WIN1252"), QStringLiteral("user_name=") + user};
    if (!password.isEmpty())
        params << QStringLiteral("password=") + password;
    return params;
}

TDmScope::TDmScope() : m_dm(std::make_unique<TDm>()), m_previous(Dm)
{
    Dm = m_dm.get();
}

// Dm is put back before the member m_dm is destroyed, so it never points to a freed module. Nested
// scopes must end in reverse order.
TDmScope::~TDmScope()
{
    Dm = m_previous;
}
