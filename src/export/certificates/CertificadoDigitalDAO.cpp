/*
 * Reads which certificate a company uses from its TabGrEmp2 row and, when the model there is 3,
 * takes the attorney's settings from the parameters instead.
 */
#include "export/certificates/CertificadoDigitalDAO.h"

#include "foundation/records/ExportRecords.h"
#include "foundation/routines/EsocialRoutines.h"
#include "payroll/dao/T1000DAO.h"
#include "platform/SecretBox.h"
#include "platform/db/Query.h"

// Checks the range before the cast, so a stored 7 or -1 becomes NaoDefinido and not an enumerator
// that does not exist.
TTipoCertificado fTipoCertificado(int nOrdinal)
{
    return nOrdinal >= 0 && nOrdinal <= 3 ? static_cast<TTipoCertificado>(nOrdinal) : TTipoCertificado::NaoDefinido;
}

bool TCertificadoDigitalDAO::IsProcurador(int nEmpresa) const
{
    auto q = CriarQuery(QStringLiteral("Select MODCT_EMP2 From TabGrEmp2 Where CODIG_EMP2 = :Codig_Emp2"));
    q->param(QStringLiteral("Codig_Emp2")).setInteger(nEmpresa);
    q->open();
    return !q->eof() && !q->field(QStringLiteral("MODCT_EMP2")).isNull()
           && q->field(QStringLiteral("MODCT_EMP2")).asInteger() == static_cast<int>(TTipoCertificado::Procurador);
}

rCertificadoDigital TCertificadoDigitalDAO::Obter(int nEmpresa) const
{
    rCertificadoDigital r;
    auto q = CriarQuery(QStringLiteral("Select MODCT_EMP2, PFXCT_EMP2, CERTI_EMP2, PASCT_EMP2 From TabGrEmp2 "
                                       "Where CODIG_EMP2 = :Codig_Emp2"));
    q->param(QStringLiteral("Codig_Emp2")).setInteger(nEmpresa);
    q->open();
    // Without a row the model stays 0 and the texts empty, but the inscription is still filled
    // from the company's record below.
    int modelo = 0;
    if (!q->eof()) {
        modelo = q->field(QStringLiteral("MODCT_EMP2")).isNull() ? 0 : q->field(QStringLiteral("MODCT_EMP2")).asInteger();
        r.ArquivoPFX = q->field(QStringLiteral("PFXCT_EMP2")).asString();
        r.NumeroSerie = q->field(QStringLiteral("CERTI_EMP2")).asString();
        r.Senha = plat::SecretBox::revealSetting(q->field(QStringLiteral("PASCT_EMP2")).asString(),
                                                 QString::fromUtf8(NomeSenhaCertificadoEmpresa));
    }

    // Only model 3 takes this way out. The attorney's fields replace those of the company's row,
    // and Modelo becomes his own: a company with 3 and a parameter of 1 comes back as A1.
    if (modelo == static_cast<int>(TTipoCertificado::Procurador)) {
        rCertificados procurador;
        pLerParametrosCertificado(QString::number(nEmpresa), procurador);
        r.Modelo = fTipoCertificado(procurador.nTipoCertificado);
        r.ArquivoPFX = procurador.cArquivoPFX;
        r.NumeroSerie = procurador.cNumeroSerie;
        r.Senha = procurador.cSenha;
        r.NumeroInscricao = procurador.cNumeroInscricao;
        return r;
    }

    r.Modelo = fTipoCertificado(modelo);
    const std::unique_ptr<TTabGrEmpr> empresa = T1000DAO().Obter(nEmpresa);
    // The CNPJ wins; the CPF serves when the CNPJ is blank or only spaces. The chosen number is
    // returned as stored, not trimmed.
    r.NumeroInscricao = !empresa->NOCGC_EMPR.value().trimmed().isEmpty() ? empresa->NOCGC_EMPR.value()
                                                                          : empresa->NOCPF_EMPR.value();
    return r;
}
