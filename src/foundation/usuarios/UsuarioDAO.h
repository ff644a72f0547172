#pragma once
// The payroll product's user table TabFpUser: one row read and the name,
// supervisor flag and password written back by the users screen.
#include <QString>
#include <memory>

#include "foundation/data/CustomDAO.h"

// One row of TabFpUser. Text setters drop leading and trailing blanks, except
// the password's: its scrambled form may begin or end with a blank, and
// trimming it would lock the user out.
class TTabFpUser {
public:
    QString DESCR_USER() const { return FDESCR_USER; }
    void setDESCR_USER(const QString& v) { FDESCR_USER = v.trimmed(); }
    // The scrambled password, kept exactly as given.
    QString SENHA_USER() const { return FSENHA_USER; }
    void setSENHA_USER(const QString& v) { FSENHA_USER = v; }
    int EMPRE_USER = 0;
    QString COMPE_USER() const { return FCOMPE_USER; }
    void setCOMPE_USER(const QString& v) { FCOMPE_USER = v.trimmed(); }
    int PAGTO_USER = 0;
    QString PROCE_USER() const { return FPROCE_USER; }
    void setPROCE_USER(const QString& v) { FPROCE_USER = v.trimmed(); }
    QString DADOS_USER() const { return FDADOS_USER; }
    void setDADOS_USER(const QString& v) { FDADOS_USER = v.trimmed(); }
    QString EXCLU_USER() const { return FEXCLU_USER; }
    void setEXCLU_USER(const QString& v) { FEXCLU_USER = v.trimmed(); }
    QString IMPRE_USER() const { return FIMPRE_USER; }
    void setIMPRE_USER(const QString& v) { FIMPRE_USER = v.trimmed(); }
    QString ACESS_USER() const { return FACESS_USER; }
    void setACESS_USER(const QString& v) { FACESS_USER = v.trimmed(); }
    QString LOGON_USER() const { return FLOGON_USER; }
    void setLOGON_USER(const QString& v) { FLOGON_USER = v.trimmed(); }
    QString USCRM_USER() const { return FUSCRM_USER; }
    void setUSCRM_USER(const QString& v) { FUSCRM_USER = v.trimmed(); }
    QString SECRM_USER() const { return FSECRM_USER; }
    void setSECRM_USER(const QString& v) { FSECRM_USER = v.trimmed(); }

private:
    QString FDESCR_USER, FSENHA_USER, FCOMPE_USER, FPROCE_USER, FDADOS_USER, FEXCLU_USER, FIMPRE_USER, FACESS_USER,
        FLOGON_USER, FUSCRM_USER, FSECRM_USER;
};

class TUsuarioDAO : public TCustomDAO {
public:
    using TCustomDAO::TCustomDAO;

    // DESCR_USER, ACESS_USER and LOGON_USER of the user's row (empty fields
    // when there is none). The caller owns the result.
    std::unique_ptr<TTabFpUser> Obter(const QString& cDescricao) const;
    // Writes the name and supervisor flag, and the password when the object's
    // password is not empty. Commits and returns true; on an error warns "Não
    // foi possível alterar o registro", rolls back and returns false.
    bool Gravar(const TTabFpUser& Obj) const;
};
