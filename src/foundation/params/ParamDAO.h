#pragma once
// Reads and writes the eSocial parameter table. The protected parameters
// (certificate password CERT 03, proxy password EXCO 15) are stored encrypted
// through the secrets box and read back in clear; a value stored in clear by
// earlier versions is still read.
#include "foundation/data/CustomDAO.h"
#include "foundation/params/TabEsParg.h"

#include <memory>

class TParamDAO : public TCustomDAO {
public:
    using TCustomDAO::TCustomDAO;

    // The row of the three keys as a new object; a missing row gives empty
    // texts and company 0. StrEmp must be an integer text (EConvertError otherwise).
    std::unique_ptr<TTabEsParg> Obter(const QString& StrMod, const QString& StrCod, const QString& StrEmp) const;
    // Update Or Insert on the table's key, then commit; on an error rolls back,
    // shows "Não foi possível alterar o registro" and returns false.
    bool Gravar(const TTabEsParg& Obj) const;
};

// Whether the parameter is kept protected (CERT 03, EXCO 15).
bool fParametroProtegido(const QString& cModulo, const QString& cCodigo);
// Clear form of a stored value: a protected parameter's value is opened (a
// clear value of earlier versions is read as it stands); one that does not open
// gives an empty value and a warning naming the parameter that asks for the
// password to be typed again. Other parameters come back as stored.
QString fValorParametroClaro(const QString& cModulo, const QString& cCodigo, const QString& cValorArmazenado);

// Switch of the operations registry (control panel).
class TParametrosController {
public:
    // On when PAIN 01 of company 0 is "1" (its built-in default).
    static bool fAtivarPainelControle();
};
