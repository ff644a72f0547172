// Builder support routines that need no event object.
#include "ExportDb.h"
#include "export/support/ConversoesEvento.h"
#include "export/support/RotinasConstrutor.h"

using exporttest::ExportDb;
using R = TRotinasConstrutor;

TEST(RotinasConstrutor, CompetenceFormat)
{
    // The text is split after its fourth character: "201807" gives "2018" and "07". The length
    // isn't checked, so a bare year comes back as "2018-" and is not rejected.
    EXPECT_EQ(R::fCompeFormatada(QStringLiteral("201807")), QStringLiteral("2018-07"));
    EXPECT_EQ(R::fCompeFormatada(QStringLiteral("201812")), QStringLiteral("2018-12"));
    EXPECT_EQ(R::fCompeFormatada(QStringLiteral("2018")), QStringLiteral("2018-"));
}

TEST(RotinasConstrutor, EmployerTypeLabels)
{
    EXPECT_EQ(R::ListarTipoEmpregador(tePessoaJuridica), QStringLiteral("Pessoa Jurídica"));
    EXPECT_EQ(R::getTipoEmpregador2(teOrgaoPublicoJudiciarioFederal), QStringLiteral("Órgão Público Judicial Federal"));
    // Reading a label back ignores case, accents and spaces, so "pessoafísica" still finds
    // tePessoaFisica. A text that matches no label gives an empty optional, not a default type.
    EXPECT_EQ(R::getTipoEmpregador(QStringLiteral("ORGAO PUBLICO JUDICIAL FEDERAL")), teOrgaoPublicoJudiciarioFederal);
    EXPECT_EQ(R::getTipoEmpregador(QStringLiteral("Pessoa Juridica")), tePessoaJuridica);
    EXPECT_EQ(R::getTipoEmpregador(QStringLiteral("pessoafísica")), tePessoaFisica);
    EXPECT_FALSE(R::getTipoEmpregador(QStringLiteral("Empresa")).has_value());
    // The round trip walks the enumerators by number, so they must stay contiguous between these
    // two, and no two types may share a label.
    for (int i = tePessoaJuridica; i <= teOrgaoPublicoAutonomoFederal; ++i)
        EXPECT_EQ(R::getTipoEmpregador(R::ListarTipoEmpregador(static_cast<TEmpregador>(i))), static_cast<TEmpregador>(i));
}

TEST(RotinasConstrutor, EventModelConversions)
{
    using namespace conversoes;
    EXPECT_EQ(GetTipoOperacao(0), esocial::mlInclusao);
    EXPECT_EQ(GetTipoOperacao(1), esocial::mlAlteracao);
    EXPECT_EQ(GetTipoOperacao(2), esocial::mlExclusao);
    EXPECT_EQ(GetTipoOperacao(3), esocial::mlInclusao);  // cancellation
    // Code 2, not 1, stands for a rectification here.
    EXPECT_EQ(GetIndRetificacao(0), esocial::ireOriginal);
    EXPECT_EQ(GetIndRetificacao(2), esocial::ireRetificacao);
    EXPECT_EQ(GetTpAmb(0), esocial::taProducao);
    EXPECT_EQ(GetTpAmb(1), esocial::taProducaoRestrita);
    // Blanks around the answer and its case don't matter, and a null string counts as "no".
    EXPECT_EQ(GetSimNao(QStringLiteral(" s ")), esocial::tpSim);
    EXPECT_EQ(GetSimNao(QStringLiteral("N")), esocial::tpNao);
    EXPECT_EQ(GetSimNao(QString()), esocial::tpNao);
    EXPECT_EQ(GetUfCnh(QStringLiteral("mg")), esocial::ufMG);
    EXPECT_EQ(GetUfCnh(QStringLiteral("TO")), esocial::ufTO);
    EXPECT_FALSE(GetUfCnh(QStringLiteral("XX")).has_value());
}

TEST(RotinasConstrutor, StateOfAMunicipality)
{
    // The state is looked up in the database, so the fixture must exist first. For an unknown
    // municipality GetUF answers with an empty string and GetUF2 with an empty optional.
    ExportDb base;
    EXPECT_EQ(R::GetUF(1), QStringLiteral("MG"));
    EXPECT_EQ(conversoes::GetUF2(1), esocial::ufMG);
    EXPECT_EQ(R::GetUF(99999), QString());
    EXPECT_FALSE(conversoes::GetUF2(99999).has_value());
}

TEST(RotinasConstrutor, SoftwareHouseDataFromTheSettings)
{
    // This must run before SetDadosKorven, because the settings are shared by the whole process.
    EXPECT_TRUE(R::GetDadosKorven().CNPJ.isEmpty());  // nothing built in
    rDadosKorven d;
    d.CNPJ = QStringLiteral("11222333000181");
    d.Razao = QStringLiteral("SOFTWARE LTDA");
    d.Email = QStringLiteral("suporte@software.com.br");
    R::SetDadosKorven(d);
    const rDadosKorven lidos = R::GetDadosKorven();
    EXPECT_EQ(lidos.CNPJ, d.CNPJ);
    EXPECT_EQ(lidos.Razao, d.Razao);
    EXPECT_EQ(lidos.Email, d.Email);
    EXPECT_TRUE(lidos.Telefone.isEmpty());
    // Puts the shared settings back to empty, so that this test can run again in the same process
    // and still pass its first check.
    R::SetDadosKorven({});
}
