#pragma once
// The certificate a company signs and authenticates with: its own (A1 file or
// A3 token, in TabGrEmp2) or an attorney's (parameters "CERT" 00 to 04).
// Passwords are stored protected (plat::SecretBox) and handed back in clear
// only to the caller, which passes them to the eSocial component alone.
#include "foundation/data/CustomDAO.h"

#include <QString>

// Certificate model, stored as its ordinal in TabGrEmp2.MODCT_EMP2.
enum class TTipoCertificado { NaoDefinido = 0, A1 = 1, A3 = 2, Procurador = 3 };

struct rCertificadoDigital {
    TTipoCertificado Modelo = TTipoCertificado::NaoDefinido;  // for an attorney: his certificate's model (0 to 2)
    QString ArquivoPFX;
    QString NumeroSerie;
    QString Senha;  // a secret: never logged, shown or put in a message
    QString NumeroInscricao;  // CNPJ or CPF of the certificate's holder
};

class TCertificadoDigitalDAO : public TCustomDAO {
public:
    using TCustomDAO::TCustomDAO;

    // MODCT_EMP2 of the company is 3 (no row or null: false).
    bool IsProcurador(int nEmpresa) const;
    // The certificate settings of the company. Database errors reach the
    // caller; a stored password that cannot be opened comes back empty, with
    // the warning that asks for it to be typed again.
    rCertificadoDigital Obter(int nEmpresa) const;
};

// The model of an ordinal; values outside 0 to 3 give NaoDefinido.
TTipoCertificado fTipoCertificado(int nOrdinal);
