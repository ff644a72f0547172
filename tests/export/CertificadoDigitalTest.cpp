// Company certificate settings: own certificate from the company complement,
// attorney certificate from the "CERT" parameters with company 0 filling
// blanks, and the password kept protected.
#include "ExportDb.h"
#include "export/certificates/CertificadoDigitalDAO.h"
#include "foundation/routines/EsocialRoutines.h"
#include "platform/SecretBox.h"

using exporttest::ExportDb;

TEST(CertificadoDigital, OwnCertificateOfTheCompany)
{
    ExportDb base;
    TCertificadoDigitalDAO dao;
    base.exec(QStringLiteral("Update TabGrEmp2 Set MODCT_EMP2 = Null Where Codig_Emp2 = 1"));
    EXPECT_FALSE(dao.IsProcurador(1));
    EXPECT_EQ(dao.Obter(1).Modelo, TTipoCertificado::NaoDefinido);

    const QString protegida = plat::SecretBox::protect(QStringLiteral("s3nh@"));
    base.exec(QStringLiteral("Update TabGrEmp2 Set MODCT_EMP2 = 1, PFXCT_EMP2 = '/certs/empresa.pfx', "
                             "CERTI_EMP2 = 'AB12', PASCT_EMP2 = '%1' Where Codig_Emp2 = 1")
                  .arg(protegida));
    const rCertificadoDigital c = dao.Obter(1);
    EXPECT_EQ(c.Modelo, TTipoCertificado::A1);
    EXPECT_EQ(c.ArquivoPFX, QStringLiteral("/certs/empresa.pfx"));
    EXPECT_EQ(c.NumeroSerie, QStringLiteral("AB12"));
    EXPECT_EQ(c.Senha, QStringLiteral("s3nh@"));
    EXPECT_EQ(c.NumeroInscricao, QStringLiteral("27865757000102"));  // the CNPJ wins over a CPF
    EXPECT_FALSE(dao.IsProcurador(1));

    // A password stored in clear by an earlier version still works.
    base.exec(QStringLiteral("Update TabGrEmp2 Set PASCT_EMP2 = 'antiga' Where Codig_Emp2 = 1"));
    EXPECT_EQ(dao.Obter(1).Senha, QStringLiteral("antiga"));

    // Without CNPJ, the CPF of a person employer.
    base.exec(QStringLiteral("Update TabGrEmpr Set NOCGC_EMPR = '', NOCPF_EMPR = '19057364875' Where Codig_Empr = 1"));
    EXPECT_EQ(dao.Obter(1).NumeroInscricao, QStringLiteral("19057364875"));

    // No complement row: model 0, empty texts, the inscription of the company.
    base.exec(QStringLiteral("Delete From TabGrEmp2 Where Codig_Emp2 = 2"));
    const rCertificadoDigital semComplemento = dao.Obter(2);
    EXPECT_EQ(semComplemento.Modelo, TTipoCertificado::NaoDefinido);
    EXPECT_TRUE(semComplemento.ArquivoPFX.isEmpty() && semComplemento.Senha.isEmpty());
    EXPECT_EQ(semComplemento.NumeroInscricao, QStringLiteral("27865757000285"));
    EXPECT_FALSE(dao.IsProcurador(2));
}

TEST(CertificadoDigital, AttorneyCertificateFallsBackToCompanyZero)
{
    ExportDb base;
    TCertificadoDigitalDAO dao;
    base.exec(QStringLiteral("Update TabGrEmp2 Set MODCT_EMP2 = 3, PASCT_EMP2 = 'da-empresa' Where Codig_Emp2 = 1"));
    EXPECT_TRUE(dao.IsProcurador(1));
    pGravarParametro("CERT", "00", "2", "0");
    pGravarParametro("CERT", "01", "/certs/procurador.pfx", "0");
    pGravarParametro("CERT", "02", "SERIE0", "0");
    pGravarParametro("CERT", "03", "senha-do-procurador", "0");
    pGravarParametro("CERT", "04", " 11222333000181 ", "0");
    pGravarParametro("CERT", "02", "SERIE1", "1");  // the company's own value wins code by code

    const rCertificadoDigital c = dao.Obter(1);
    EXPECT_EQ(c.Modelo, TTipoCertificado::A3);
    EXPECT_EQ(c.ArquivoPFX, QStringLiteral("/certs/procurador.pfx"));
    EXPECT_EQ(c.NumeroSerie, QStringLiteral("SERIE1"));
    EXPECT_EQ(c.Senha, QStringLiteral("senha-do-procurador"));
    EXPECT_EQ(c.NumeroInscricao, QStringLiteral("11222333000181"));
    // The attorney's password is stored protected, never in clear.
    const QString guardada =
        base.scalar("Select Valor_Parg From TabEsParg Where Modul_Parg = 'CERT' And Codig_Parg = '03'");
    EXPECT_TRUE(plat::SecretBox::isProtected(guardada));
    EXPECT_FALSE(guardada.contains(QLatin1String("senha-do-procurador")));

    pGravarParametro("CERT", "00", "", "0");
    EXPECT_EQ(dao.Obter(1).Modelo, TTipoCertificado::NaoDefinido);
}

TEST(CertificadoDigital, ModelOfAnOrdinal)
{
    EXPECT_EQ(fTipoCertificado(0), TTipoCertificado::NaoDefinido);
    EXPECT_EQ(fTipoCertificado(3), TTipoCertificado::Procurador);
    EXPECT_EQ(fTipoCertificado(7), TTipoCertificado::NaoDefinido);
    EXPECT_EQ(fTipoCertificado(-1), TTipoCertificado::NaoDefinido);
}
