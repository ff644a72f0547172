/*
 * Reads and updates a row of TabFpUser found by its name, with the write wrapped in a commit or
 * rollback.
 */
#include "foundation/usuarios/UsuarioDAO.h"

#include "platform/db/Query.h"

// The password is not selected, so SENHA_USER stays empty and passing the result to Gravar() would
// leave the stored password as it is. The pointer is set even when no row matches.
std::unique_ptr<TTabFpUser> TUsuarioDAO::Obter(const QString& cDescricao) const
{
    auto obj = std::make_unique<TTabFpUser>();
    auto q = CriarQuery(QStringLiteral(" Select DESCR_USER, ACESS_USER, LOGON_USER        From TabFpUser "
                                       "Where Descr_User = :Descr_User "));
    q->param(QStringLiteral("Descr_User")).setString(cDescricao);
    q->open();
    if (!q->eof()) {
        obj->setDESCR_USER(q->field(QStringLiteral("DESCR_USER")).asString());
        obj->setACESS_USER(q->field(QStringLiteral("ACESS_USER")).asString());
        obj->setLOGON_USER(q->field(QStringLiteral("LOGON_USER")).asString());
    }
    return obj;
}

bool TUsuarioDAO::Gravar(const TTabFpUser& Obj) const
{
    return fExecutarEConfirmar([&] {
        // Decided once, so that the column in the statement and its bound value go together.
        const bool senha = !Obj.SENHA_USER().isEmpty();
        // DESCR_USER is set and searched with the same parameter, so this cannot give a user
        // another name.
        QString sql = QStringLiteral(" Update TABFPUSER Set              DESCR_USER = :DESCR_USER,       "
                                     "ACESS_USER = :ACESS_USER     ");
        if (senha)
            sql += QStringLiteral(", SENHA_USER = :SENHA_USER");
        sql += QStringLiteral(" Where DESCR_USER = :DESCR_USER ");
        auto q = CriarQuery(sql);
        q->param(QStringLiteral("DESCR_USER")).setString(Obj.DESCR_USER());
        q->param(QStringLiteral("ACESS_USER")).setString(Obj.ACESS_USER());
        if (senha)
            q->param(QStringLiteral("SENHA_USER")).setString(Obj.SENHA_USER());
        q->exec();
    });
}
