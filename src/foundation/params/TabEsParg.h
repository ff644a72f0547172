#pragma once
// One row of the eSocial parameter table TabEsParg: module, code, company
// (0 = the general value) and the value as text. Text setters trim.
#include <QString>

class TTabEsParg {
public:
    const QString& MODUL_PARG() const { return FModul; }
    const QString& CODIG_PARG() const { return FCodig; }
    int EMPRE_PARG() const { return FEmpre; }
    const QString& VALOR_PARG() const { return FValor; }

    void setMODUL_PARG(const QString& value) { FModul = value.trimmed(); }
    void setCODIG_PARG(const QString& value) { FCodig = value.trimmed(); }
    void setEMPRE_PARG(int value) { FEmpre = value; }
    void setVALOR_PARG(const QString& value) { FValor = value.trimmed(); }

private:
    QString FModul;
    QString FCodig;
    int FEmpre = 0;
    QString FValor;
};
