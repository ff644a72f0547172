// The registry's data-access base on the demo database: catalogue keys, the
// key conditions, the parameters filled from the key record, sequences, the
// generic alteration row, head offices, companies and the obligation competence.
#include <gtest/gtest.h>

#include "PainelDb.h"
#include "foundation/data/Conexao.h"
#include "foundation/routines/EsocialRoutines.h"
#include "panel/data/PCBaseDAO.h"

using namespace panel;
using paineltest::PainelDb;

namespace {

// Shared setup for the tests that need the database. The member order matters: base prepares the
// data module that conexao is built from, and dao keeps working through conexao, so they are built
// in this order and destroyed in reverse.
class RegistroBase : public ::testing::Test {
protected:
    PainelDb base;
    TConexao conexao{Dm->IdbKorven};
    TPCBaseDAO dao{&conexao};

    // Key record for a pay item. Tests of other events reuse it by changing Tabela and filling in
    // the key fields that those events add.
    static TPCDados chave1010(int empresa, int codigo, int opera, int ambiente)
    {
        TPCDados d;
        d.Esocial.Tabela = TEsocialTabelas::S1010;
        auto& c = d.Esocial.ChavesPrimariasSequencia;
        c.Empre = empresa;
        c.Codig = codigo;
        c.Opera = opera;
        c.Ambie = ambiente;
        // Competence and operation date are the ones linha1010 writes by default; with other
        // values the sequence lookups would not match the rows inserted by the tests.
        c.Compe = QStringLiteral("201811");
        c.Dtope = TDateTime::fromDate(QDate(2018, 11, 20));
        return d;
    }
};

}  // namespace

TEST(RegistroWhere, KeyConditionsWithAndWithoutTheSequence)
{
    const QStringList chaves = {"EMPRE_1200", "FILIA_1200", "CODIG_1200", "COMPE_1200", "SEQUE_1200"};
    // opComWhere puts " Where " in front, and opSemSeque leaves out the SEQUE column, which is how
    // rows sharing a key apart from the sequence are found.
    EXPECT_EQ(TPCBaseDAO::GerarWhereSQLChavesPrimarias(chaves, {TOpcaoWhere::opComWhere, TOpcaoWhere::opSemSeque}),
              QStringLiteral(" Where EMPRE_1200  = :EMPRE_1200 And FILIA_1200  = :FILIA_1200 And "
                             "CODIG_1200  = :CODIG_1200 And COMPE_1200  = :COMPE_1200 "));
    // Without options the sequence stays in and there is no leading keyword, so the text can be
    // joined to a condition already begun.
    EXPECT_EQ(TPCBaseDAO::GerarWhereSQLChavesPrimarias(chaves, {}),
              QStringLiteral("EMPRE_1200  = :EMPRE_1200 And FILIA_1200  = :FILIA_1200 And CODIG_1200  = :CODIG_1200 "
                             "And COMPE_1200  = :COMPE_1200 And SEQUE_1200  = :SEQUE_1200 "));

    // No condition left, or a name that is not a plain identifier: an error, never broken SQL.
    for (const QStringList& lista : {QStringList{}, QStringList{"SEQUE_1010"}, QStringList{"EMPRE_1010; drop"}}) {
        // The second list becomes empty because opSemSeque removes its only column; the third has
        // a semicolon and a space in the name. All three must raise the same error, and reaching
        // ADD_FAILURE means that nothing was thrown.
        try {
            TPCBaseDAO::GerarWhereSQLChavesPrimarias(lista, {TOpcaoWhere::opComWhere, TOpcaoWhere::opSemSeque});
            ADD_FAILURE() << lista.join(u',').toStdString();
        } catch (const ERegistro& e) {
            EXPECT_EQ(e.Texto(), TPCBaseDAO::MsgChavesPrimarias());
        }
    }
}

TEST_F(RegistroBase, CatalogueKeysAndNotNullColumns)
{
    // The order is compared too, not only the set of names.
    EXPECT_EQ(dao.GetChavesPrimarias(TEsocialTabelas::S1010),
              QStringList({"EMPRE_1010", "CODIG_1010", "COMPE_1010", "DTOPE_1010", "OPERA_1010", "AMBIE_1010", "SEQUE_1010"}));
    // DTALT_2205 is in the list although it is not one of the usual key parts, so an insert has to
    // give it a value as well.
    EXPECT_EQ(dao.GetCamposNotNull(TEsocialTabelas::S2205),
              QStringList({"EMPRE_2205", "FILIA_2205", "CODIG_2205", "COMPE_2205", "DTOPE_2205", "OPERA_2205",
                           "AMBIE_2205", "SEQUE_2205", "DTALT_2205"}));
    EXPECT_TRUE(base.mensagens().entries().isEmpty());
    // Every table of the registry has a work table with a key.
    for (TEsocialTabelas t : fTodasTabelas())
        EXPECT_FALSE(dao.GetChavesPrimarias(t).isEmpty()) << EsocialTabelasToStr(t).toStdString();

    // Done after the check for an empty message list, since both lookups below report an error.
    // They return empty lists and leave one message each, in the order of the calls.
    base.exec(QStringLiteral("Drop Table TabFp1050"));
    EXPECT_TRUE(dao.GetChavesPrimarias(TEsocialTabelas::S1050).isEmpty());
    EXPECT_TRUE(dao.GetCamposNotNull(TEsocialTabelas::S1050).isEmpty());
    EXPECT_EQ(base.mensagens().texts(), QStringList({TPCBaseDAO::MsgChavesPrimarias(), TPCBaseDAO::MsgCamposNotNull()}));
}

TEST_F(RegistroBase, NextSequenceCountsOnlyRowsOfTheSameKey)
{
    // With no row for the key, the first sequence is 0.
    EXPECT_EQ(dao.RetornaSequeProx(TEsocialTabelas::S1010, chave1010(1, 1, 1, 0)), 0);
    // Sequences 0 and 3 give 3 as the current one and 4 as the next: the gap at 1 and 2 is not
    // filled, and finished and pending rows count alike.
    base.linha1010(1, 1, 0, 1, 0, QStringLiteral("4"));
    base.linha1010(1, 1, 3, 1, 0, QStringLiteral("null"));
    // Rows of another company, operation or environment are another key.
    base.linha1010(2, 1, 7, 1, 0, QStringLiteral("null"));
    // The foreign rows have the higher sequences 7, 8 and 9, so letting any of them into the
    // lookup would change the result.
    base.linha1010(1, 1, 8, 0, 0, QStringLiteral("null"));
    base.linha1010(1, 1, 9, 1, 1, QStringLiteral("null"));
    EXPECT_EQ(dao.RetornaSequeAtual(TEsocialTabelas::S1010, chave1010(1, 1, 1, 0)), 3);
    EXPECT_EQ(dao.RetornaSequeProx(TEsocialTabelas::S1010, chave1010(1, 1, 1, 0)), 4);
    EXPECT_TRUE(base.mensagens().entries().isEmpty());
}

TEST_F(RegistroBase, LeaveAndClosingKeysAreFilledToo)
{
    // The leave kind and the reopening flag are key columns of their tables.
    base.exec(QStringLiteral("Insert Into TabFp2230 (Empre_2230, Filia_2230, Codig_2230, Dtini_2230, Tafas_2230, "
                             "Tpenv_2230, Compe_2230, Dtope_2230, Opera_2230, Ambie_2230, Seque_2230) Values "
                             "(1, 1, 5, Date '2018-11-05', 3, 'I', '201811', Date '2018-11-20', 1, 0, 2)"));
    // Company 1, code 5, operation 1 and environment 0 match the leave inserted above; the lines
    // below add the rest of its key.
    TPCDados d = chave1010(1, 5, 1, 0);
    d.Esocial.Tabela = TEsocialTabelas::S2230;
    d.Esocial.ChavesPrimariasSequencia.Filia = 1;
    d.Esocial.ChavesPrimariasSequencia.TpEnv = QStringLiteral("I");
    d.Esocial.ChavesPrimariasSequencia.Dtini = TDateTime::fromDate(QDate(2018, 11, 5));
    // The leave kind is read from the event's own record and not from the common key record. Kind
    // 3 finds the row with sequence 2 and gives 3; kind 4 finds none and gives 0.
    d.Esocial.S2230.Tafas_2230 = 3;
    EXPECT_EQ(dao.RetornaSequeProx(TEsocialTabelas::S2230, d), 3);
    d.Esocial.S2230.Tafas_2230 = 4;
    EXPECT_EQ(dao.RetornaSequeProx(TEsocialTabelas::S2230, d), 0);

    // The generic alteration row of a leave binds every key column.
    d.Esocial.ChavesPrimariasSequencia.Seque = 0;
    // The kind is still 4 here, so the new row does not collide with the leave of kind 3 inserted
    // above.
    EXPECT_TRUE(dao.RegistrarAlteracaoPadrao(d));
    EXPECT_EQ(base.count(QStringLiteral("Select Count(*) From TabFp2230 Where Tafas_2230 = 4 And Opera_2230 = 1")), 1);

    TPCDados fechamento;
    fechamento.Esocial.Tabela = TEsocialTabelas::S1299;
    fechamento.Esocial.ChavesPrimariasSequencia.Empre = 1;
    fechamento.Esocial.ChavesPrimariasSequencia.Compe = QStringLiteral("201811");
    fechamento.Esocial.ChavesPrimariasSequencia.Apura = 1;
    fechamento.Esocial.ChavesPrimariasSequencia.Dtope = TDateTime::fromDate(QDate(2018, 11, 20));
    EXPECT_TRUE(dao.RegistrarAlteracaoPadrao(fechamento));
    // The reopening flag was not set in this test, and the row is still expected to hold 'N'.
    EXPECT_EQ(base.scalar(QStringLiteral("Select Reabe_1299 From TabFp1299")), QStringLiteral("N"));
    // The registration wrote sequence 0, so the next one for the same closing is 1.
    EXPECT_EQ(dao.RetornaSequeProx(TEsocialTabelas::S1299, fechamento), 1);
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'|').toStdString();
}

TEST_F(RegistroBase, AlterationRowIsAPendingRowCommittedAtOnce)
{
    TPCDados d = chave1010(1, 50, 0, 1);
    d.Esocial.ChavesPrimariasSequencia.Seque = 0;
    ASSERT_TRUE(dao.RegistrarAlteracaoPadrao(d));
    // The record was passed with operation 0 and comes back with 1: the call changes the caller's
    // key to the one it wrote.
    EXPECT_EQ(d.Esocial.ChavesPrimariasSequencia.Opera, 1);
    // Seen from the data module's connection: committed on the private one.
    EXPECT_EQ(base.scalar(QStringLiteral("Select Opera_1010 || '/' || Ambie_1010 || '/' || Compe_1010 || '/' || "
                                         "Coalesce(Statu_1010, -9) From TabFp1010 Where Codig_1010 = 50")),
              QStringLiteral("1/1/201811/-9"));

    // The same key again takes the next sequence instead of colliding.
    d.Esocial.ChavesPrimariasSequencia.Seque = 0;
    ASSERT_TRUE(dao.RegistrarAlteracaoPadrao(d));
    // Sequence 0 was asked for but is taken by the first row, so the call moves to 1 and writes it
    // back into the record.
    EXPECT_EQ(d.Esocial.ChavesPrimariasSequencia.Seque, 1);
    EXPECT_EQ(base.count(QStringLiteral("Select Count(*) From TabFp1010")), 2);

    // An insert the database refuses fails and says why, in the class-and-message form.
    base.exec(QStringLiteral("Create Exception E_RECUSADA 'linha recusada'"));
    // Created only now, so the two rows above go in and any later insert into the table is
    // refused.
    base.exec(QStringLiteral("Create Trigger T_RECUSA For TabFp1010 Before Insert As Begin Exception E_RECUSADA; End"));
    // The refusal comes back as false with one recorded message, not as an exception to the
    // caller, and the row count stays at 2.
    EXPECT_FALSE(dao.RegistrarAlteracaoPadrao(d));
    ASSERT_EQ(base.mensagens().entries().size(), 1);
    const QString texto = base.mensagens().lastText();
    EXPECT_TRUE(texto.startsWith(QStringLiteral(" Classe: db::Error\r\n\r\n Messagem: "))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("linha recusada"))) << texto.toStdString();
    EXPECT_EQ(base.count(QStringLiteral("Select Count(*) From TabFp1010")), 2);
}

TEST_F(RegistroBase, ExtraColumnsOfTheContractChange)
{
    TPCDados d;
    d.Esocial.Tabela = TEsocialTabelas::S2206;
    auto& c = d.Esocial.ChavesPrimariasSequencia;
    c.Empre = 1;
    c.Filia = 1;
    c.Codig = 1;
    c.Compe = QStringLiteral("201811");
    // Has a time of day as well, while the dates read back below are plain days.
    c.Dtope = TDateTime::fromDateAndTime(QDate(2018, 11, 20), QTime(10, 15));
    // Given as day/month/year text and expected in the database as 2018-12-01.
    d.Esocial.S2206.DtEfr_2206 = QStringLiteral("01/12/2018");
    d.Esocial.S2206.DscAl_2206 = QStringLiteral("Acordo coletivo");
    // The extra columns are written because they are named in this list, by the same names as the
    // fields of the event's record.
    ASSERT_TRUE(dao.RegistrarAlteracaoPadrao(d, {QStringLiteral("DtEfr_2206"), QStringLiteral("DscAl_2206")}));
    EXPECT_EQ(base.scalar(QStringLiteral("Select Dtalt_2206 || ' ' || Dtefr_2206 || ' ' || Dscal_2206 From TabFp2206")),
              QStringLiteral("2018-11-20 2018-12-01 Acordo coletivo"));
    // A blank effect date is written as none.
    d.Esocial.ChavesPrimariasSequencia.Seque = 1;
    // What an empty date mask leaves in the field. It must be stored as null and not fail as an
    // invalid date.
    d.Esocial.S2206.DtEfr_2206 = QStringLiteral("  /  /    ");
    ASSERT_TRUE(dao.RegistrarAlteracaoPadrao(d, {QStringLiteral("DtEfr_2206")}));
    EXPECT_EQ(base.scalar(QStringLiteral("Select Dtefr_2206 From TabFp2206 Where Seque_2206 = 1")), QStringLiteral("<null>"));
}

TEST_F(RegistroBase, HeadOfficeAndCompaniesSubjectToEsocial)
{
    // Company 2 belongs to head office 1. Company 99 is not registered and comes back as its own
    // head office.
    struct Caso {
        int empresa;
        int matriz;
    } casos[] = {{1, 1}, {2, 1}, {99, 99}};
    for (const Caso& c : casos)
        EXPECT_EQ(dao.RetornaMatriz(c.empresa), c.matriz) << c.empresa;

    // Pay items are kept by both companies, whereas S-1030 and S-1040 list only the head office.
    EXPECT_EQ(dao.ObterEmpresas(TEsocialTabelas::S1010), QList<int>({1, 2}));
    EXPECT_EQ(dao.ObterEmpresas(TEsocialTabelas::S1030), QList<int>({1}));
    EXPECT_EQ(dao.ObterEmpresas(TEsocialTabelas::S1040), QList<int>({1}));
    // A company marked 'N' leaves the list, even for an event that is not limited to head offices.
    base.exec(QStringLiteral("Update TabGrEmp2 Set Esoci_Emp2 = 'N' Where Codig_Emp2 = 2"));
    EXPECT_EQ(dao.ObterEmpresas(TEsocialTabelas::S1010), QList<int>({1}));
    EXPECT_TRUE(base.mensagens().entries().isEmpty());
}

TEST_F(RegistroBase, ObligationCompetenceByGroupAndEnvironment)
{
    // The expected months step by two per group: 201807, 201809 and 201811 in environment 0. A
    // competence in CptEs_Emp2 replaces that start, so 201811 with group 2 passes the year end and
    // gives 201901. In environment 1 the start is 201701, with or without that competence.
    struct Caso {
        int ambiente;
        const char* cptes;  // nullptr: blank
        int grupo;
        // The quotes are part of the returned text, which can go into an SQL statement as it is.
        const char* esperado;
    } casos[] = {
        {0, nullptr, 1, "'201807'"}, {0, nullptr, 2, "'201809'"}, {0, nullptr, 3, "'201811'"},
        {0, "201811", 2, "'201901'"}, {1, "201811", 1, "'201701'"}, {1, "201811", 2, "'201703'"},
        {1, nullptr, 3, "'201705'"},
    };
    for (const Caso& c : casos) {
        // The database is shared by all the cases, so environment and competence are both written
        // anew in each round, the blank one included.
        base.ambienteUsuario(c.ambiente);
        base.exec(c.cptes ? QStringLiteral("Update TabGrEmp2 Set CptEs_Emp2 = '%1' Where Codig_Emp2 = 1").arg(QLatin1String(c.cptes))
                          : QStringLiteral("Update TabGrEmp2 Set CptEs_Emp2 = '' Where Codig_Emp2 = 1"));
        EXPECT_EQ(fPCCompetenciaeSocialQuoted(1, c.grupo), QString::fromLatin1(c.esperado))
            << c.ambiente << " " << (c.cptes ? c.cptes : "blank") << " " << c.grupo;
    }
    // The remaining tables keep their order, and S2306, which is not in the first list, is simply
    // ignored.
    EXPECT_EQ(RemoverTabelas({TEsocialTabelas::S1000, TEsocialTabelas::S2205, TEsocialTabelas::S2206, TEsocialTabelas::S1010},
                             {TEsocialTabelas::S2205, TEsocialTabelas::S2206, TEsocialTabelas::S2306}),
              TArrEsocialTabelas({TEsocialTabelas::S1000, TEsocialTabelas::S1010}));
}
