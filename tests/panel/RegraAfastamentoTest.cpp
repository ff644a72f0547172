// The leave rule on the demo database: the leaves of the eSocial period, the
// fan-out by kind of sending, an insertion registered once, and the deletion
// of open rows whose leave is gone.
#include <gtest/gtest.h>

#include "PainelDb.h"
#include "panel/rules/PC2230Controller.h"

using namespace panel;
using paineltest::PainelDb;

namespace {

class RegraAfastamento : public paineltest::RegrasRegistradas {
protected:
    void SetUp() override
    {
        RegrasRegistradas::SetUp();
        // A production user: the first competence comes from the company.
        base.exec(QStringLiteral("Update TabFpUser Set Impre_User = '1' Where Descr_User = 'ADMIN'"));
        base.exec(QStringLiteral("Update TabGrEmp2 Set CptEs_Emp2 = '201807'"));
        base.exec(QStringLiteral("Delete From TabFpAfas Where Empre_Afas = 1 And Funci_Afas = 1"));
        for (const char* afastamento : {"Date '2018-08-01', Date '2018-10-10'",  // ends inside the period
                                        "Date '2018-05-01', Date '2018-06-30'",  // wholly before it
                                        "Date '2018-06-01', Null",                // open, started before it
                                        "Date '2018-11-05', Null"})               // open, inside it
            base.exec(QStringLiteral("Insert Into TabFpAfas (Empre_Afas, Funci_Afas, DtIni_Afas, DtFin_Afas) Values (1, 1, %1)")
                          .arg(QLatin1String(afastamento)));
        auto& k = dados.Esocial.ChavesPrimariasSequencia;
        k.Empre = k.Filia = k.Codig = 1;
        dados.Esocial.S2230.Tela = TTelasSistemaFolha::tlAfastamento;
    }
    // "tpenv:dtini:compe" of the worker's rows.
    QString linhas()
    {
        return base.scalar(QStringLiteral("Select List(Tpenv_2230 || ':' || Dtini_2230 || ':' || Compe_2230, ' ') From "
                                          "(Select * From TabFp2230 Order By Tpenv_2230 Desc, Dtini_2230)"));
    }

    PainelDb base;
    TPCDados dados;
};

}  // namespace

TEST_F(RegraAfastamento, LeavesOfThePeriodRegisteredOnceAndDeletedWhenGone)
{
    ASSERT_EQ(fPCCompetenciaeSocialQuoted(1, 2), QStringLiteral("'201809'"));
    TPC2230Controller regra(nullptr);
    T2230& r = dados.Esocial.S2230;

    // Starts: the leave ending inside the period and the open one inside it; twice, written once.
    r.Operacao = TPcOperacao::opInserir;
    r.TpEnv_2230 = QStringLiteral("I");
    regra.pPreencherLista(dados);
    ASSERT_EQ(dados.Esocial.S2230Lista.Count(), 2);
    for (int vez = 0; vez < 2; ++vez)
        EXPECT_FALSE(regra.RegistrarOperacao(dados, TPcOperacao::opInserir));
    // Ends: only the leave with an end, in the month of its end.
    r.TpEnv_2230 = QStringLiteral("F");
    regra.pPreencherLista(dados);
    ASSERT_EQ(dados.Esocial.S2230Lista.Count(), 1);
    regra.RegistrarOperacao(dados, TPcOperacao::opInserir);
    EXPECT_EQ(linhas(), QStringLiteral("I:2018-08-01:201808 I:2018-11-05:201811 F:2018-08-01:201810"));

    // The open leave is gone from the payroll; a finished row of another gone leave stays.
    base.exec(QStringLiteral("Delete From TabFpAfas Where Empre_Afas = 1 And Funci_Afas = 1 And DtIni_Afas = Date '2018-11-05'"));
    base.exec(QStringLiteral("Insert Into TabFp2230 (Empre_2230, Filia_2230, Codig_2230, Dtini_2230, Tafas_2230, Tpenv_2230, "
                             "Compe_2230, Dtope_2230, Opera_2230, Ambie_2230, Seque_2230, Statu_2230) Values (1, 1, 1, "
                             "Date '2018-10-01', 0, 'I', '201810', Date '2018-10-02', 0, 1, 0, 4)"));
    r.Operacao = TPcOperacao::opExcluir;
    regra.pPreencherLista(dados);
    EXPECT_EQ(dados.Esocial.S2230Lista.Count(), 2);  // the remaining leave's start and end
    EXPECT_EQ(r.TpEnv_2230, QStringLiteral("F"));
    regra.RegistrarOperacao(dados, TPcOperacao::opExcluir);  // ends: the remaining end still has its leave
    r.TpEnv_2230 = QStringLiteral("I");
    regra.RegistrarOperacao(dados, TPcOperacao::opExcluir);
    EXPECT_EQ(linhas(), QStringLiteral("I:2018-08-01:201808 I:2018-10-01:201810 F:2018-08-01:201810"));
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'|').toStdString();
}
