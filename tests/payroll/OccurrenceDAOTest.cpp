// Accidents, leaves with their certificates, notices and terminations against
// the stand-in database.
#include <gtest/gtest.h>

#include "DaoTestSupport.h"
#include "PayrollDatabase.h"
#include "foundation/LoginContext.h"
#include "payroll/dao/OccurrenceDAOs.h"
#include "payroll/dao/T2299DAO.h"
#include "platform/Messages.h"
#include "support/QtPrint.h"

namespace {

using payrolltest::stored;

// Expected when the write fails on a duplicate key or finds no row. Values longer than their
// column get a text of their own, naming the column, its limit and the length given.
const QString Aviso = QStringLiteral("Não foi possível alterar o registro");
// The tables a refused write must leave as they were.
const QStringList Tabelas{"TABFPAFAS", "TABFPATAF", "TABFPAVIS", "TABFPRESC"};
// Dia1 keys an accident, a leave and the only notice. Dia2 keys a second leave and a lone body
// part with no accident row and no notice, which the tests use to see what reading an absent row
// gives.
const TDateTime Dia1 = TDateTime::fromDate(QDate(2018, 8, 1));
const TDateTime Dia2 = TDateTime::fromDate(QDate(2018, 9, 1));
// These conditions spell out the full key of one inserted row, so stored() looks at the row the
// DAO should have updated and not at a neighbour.
const QString Licenca = QStringLiteral("EMPRE_AFAS = 1 And FUNCI_AFAS = 5 And DTINI_AFAS = '2018-08-01'");
const QString Aviso5 = QStringLiteral("EMPRE_AVIS = 1 And FUNCI_AVIS = 5 And DATAA_AVIS = '2018-08-01'");
const QString Rescisao5 = QStringLiteral("EMPRE_RESC = 1 And FUNCI_RESC = 5 And COMPE_RESC = '201808' And TIPOR_RESC = 0");

// Employee 5 of company 1: two accidents (one with two body parts and an
// agent, one with one body part), two leaves (the first with two
// certificates), a notice and a termination.
class OccurrenceDAOTest : public ::testing::Test {
protected:
    // googletest builds a new fixture object for each test, so pdb is already open when this runs
    // and no rows carry over from another test.
    void SetUp() override
    {
        // The context is cleared before the company is set, so the clearing call can't undo the
        // assignment.
        pLimparContextoLogin();
        IntEmpresaAtual = 1;
        // exec() commits each statement and ends the data module's snapshot, so the DAOs see these
        // rows on their first read. The body part of 2018-09-01 has no row in TABFPCAT1 on
        // purpose, and the blanks around 'recuo' are test data too.
        for (const char* sql : {
                 "Insert Into TABFPCAT1 (EMPRE_CAT1, FUNCI_CAT1, DATAC_CAT1, TPACID, DSCLESAO) Values (1, 5, '2018-08-01', '1.0.01', 706050000)",
                 "Insert Into TABFPCAT2 (EMPRE_CAT2, FUNCI_CAT2, DATAC_CAT2, CODIG_CAT2, CODPARTEATING, LATERALIDADE) Values (1, 5, '2018-08-01', 1, 753030000, 1)",
                 "Insert Into TABFPCAT2 (EMPRE_CAT2, FUNCI_CAT2, DATAC_CAT2, CODIG_CAT2, CODPARTEATING, LATERALIDADE) Values (1, 5, '2018-08-01', 2, 753070000, 2)",
                 "Insert Into TABFPCAT3 (EMPRE_CAT3, FUNCI_CAT3, DATAC_CAT3, CODIG_CAT3, CODAGNTCAUSADOR) Values (1, 5, '2018-08-01', 1, 302010300)",
                 "Insert Into TABFPCAT2 (EMPRE_CAT2, FUNCI_CAT2, DATAC_CAT2, CODIG_CAT2, CODPARTEATING, LATERALIDADE) Values (1, 5, '2018-09-01', 1, 755010000, 0)",
                 "Insert Into TABFPAFAS (EMPRE_AFAS, FUNCI_AFAS, DTINI_AFAS, TPINI_AFAS, MOTIV_AFAS, ANTER_AFAS) Values (1, 5, '2018-08-01', '01', 3, 'N')",
                 "Insert Into TABFPATAF (EMPRE_ATAF, FUNCI_ATAF, DTINI_ATAF, SEQUE_ATAF, CDCID_ATAF, NDIAS_ATAF, UFORG_ATAF) Values (1, 5, '2018-08-01', 1, 'J11', 5, 'MG')",
                 "Insert Into TABFPATAF (EMPRE_ATAF, FUNCI_ATAF, DTINI_ATAF, SEQUE_ATAF, CDCID_ATAF, NDIAS_ATAF) Values (1, 5, '2018-08-01', 2, 'J12', 3)",
                 "Insert Into TABFPAFAS (EMPRE_AFAS, FUNCI_AFAS, DTINI_AFAS) Values (1, 5, '2018-09-01')",
                 "Insert Into TABFPATAF (EMPRE_ATAF, FUNCI_ATAF, DTINI_ATAF, SEQUE_ATAF, CDCID_ATAF) Values (1, 5, '2018-09-01', 1, 'K00')",
                 "Insert Into TABFPAVIS (EMPRE_AVIS, FUNCI_AVIS, DATAA_AVIS, TIPOA_AVIS, OBSEC_AVIS) Values (1, 5, '2018-08-01', 1, '  recuo ')",
                 "Insert Into TABFPRESC (EMPRE_RESC, FUNCI_RESC, COMPE_RESC, TIPOR_RESC, MOESO_RESC, TPAVI_RESC, DTRES_RESC, CNPJS_RESC)"
                 " Values (1, 5, '201808', 0, 2, '1', '2018-08-20', '11222333000181')",
             })
            pdb.exec(QString::fromUtf8(sql));
    }


    // Declared before pdb, so it is constructed first and destroyed last: messages are recorded
    // while the database opens and closes as well.
    plat::ScopedRecordingMessages messages;
    payrolltest::PayrollDatabase pdb;
};

// The DAO keeps one list per kind and hands out references to it. A caller holding such a
// reference sees its contents change at the next call.
TEST_F(OccurrenceDAOTest, AnAccidentComesWithItsListsWhichTheNextAccidentReplaces)
{
    T2210DAO dao;
    auto cat = dao.Obter(1, 5, Dia1);
    EXPECT_EQ(cat->TPACID, "1.0.01");
    EXPECT_EQ(cat->DSCLESAO, 706050000);
    // Both lists are held by reference on purpose: the checks after the second accident read these
    // same variables again.
    const auto& partes = dao.ObterListaCat2(1, 5, Dia1);
    const auto& agentes = dao.ObterListaCat3(1, 5, Dia1);
    EXPECT_EQ(partes.size(), 2u);
    ASSERT_EQ(agentes.size(), 1u);
    EXPECT_EQ(agentes[0]->CODAGNTCAUSADOR, 302010300);

    // No accident row exists for Dia2, yet a usable record comes back instead of null.
    auto outro = dao.Obter(1, 5, Dia2);
    EXPECT_EQ(outro->EMPRE_CAT1, 1) << "keys from the arguments though the report has no row";
    EXPECT_EQ(outro->DATAC_CAT1, Dia2);
    EXPECT_TRUE(outro->TPACID.isEmpty());
    // Equal addresses show that the list was refilled in place: partes goes from two entries to
    // one, and agentes from one to none, so nothing of the first accident lingers.
    EXPECT_EQ(&dao.ObterListaCat2(1, 5, Dia2), &partes);
    ASSERT_EQ(partes.size(), 1u);
    EXPECT_EQ(partes[0]->CODPARTEATING, 755010000);
    EXPECT_EQ(&dao.ObterListaCat3(1, 5, Dia2), &agentes);
    EXPECT_TRUE(agentes.empty());
}

// Gravar updates the leave and replaces its whole set of certificates: those stored before are
// dropped and those in the list are written under the leave's company, employee and start date.
TEST_F(OccurrenceDAOTest, ALeaveIsSavedWithItsCertificatesUnderItsOwnKeys)
{
    T2230DAO dao;
    // This DAO takes date, employee, company, the reverse of the order used by the accident and
    // notice DAOs.
    auto afas = dao.ObterAfas(Dia1, 5, 1);
    EXPECT_EQ(afas->MOTIV_AFAS, 3);
    const auto& lidos = dao.ObterAtaf(Dia1, 5, 1);
    ASSERT_EQ(lidos.size(), 2u);

    // The values 0, blank and -1 each stand for "none" in their column and must reach the database
    // as NULL. "99" differs from the stored '01', so a write to TPINI_AFAS would show.
    afas->MOTIV_AFAS = 0;
    afas->TPINI_AFAS = QStringLiteral("99");
    afas->ANTER_AFAS = QStringLiteral("  ");
    afas->DTFIN_AFAS = TDateTime(-1);
    TObjectList<TTabFpAtaf> lista;
    lista.push_back(std::make_unique<TTabFpAtaf>());
    TTabFpAtaf& atestado = *lista.back();
    atestado.EMPRE_ATAF = 1;
    atestado.FUNCI_ATAF = 5;
    atestado.DTINI_ATAF = Dia2;  // another leave's keys: stored under this leave
    atestado.SEQUE_ATAF = 7;
    atestado.CDCID_ATAF = QStringLiteral("M54");
    // The two columns follow different rules: a blank UFORG_ATAF is stored as NULL, while an empty
    // NUORG_ATAF is stored as an empty text.
    atestado.UFORG_ATAF = QStringLiteral(" ");
    atestado.NUORG_ATAF = QStringLiteral("");
    EXPECT_TRUE(dao.Gravar(*afas, lista));
    EXPECT_EQ(messages->texts(), QStringList());

    EXPECT_FALSE(stored(pdb, "TABFPAFAS", "MOTIV_AFAS", Licenca).isValid()) << "reason 0 as NULL";
    EXPECT_FALSE(stored(pdb, "TABFPAFAS", "ANTER_AFAS", Licenca).isValid()) << "blank as NULL";
    EXPECT_FALSE(stored(pdb, "TABFPAFAS", "DTFIN_AFAS", Licenca).isValid()) << "-1 as NULL";
    EXPECT_EQ(stored(pdb, "TABFPAFAS", "TPINI_AFAS", Licenca), QVariant(QStringLiteral("01"))) << "not written";
    // Sequences 1 and 2 are gone and only 7 is left, found under Dia1 although the certificate
    // carried Dia2.
    const auto& gravados = dao.ObterAtaf(Dia1, 5, 1);
    ASSERT_EQ(gravados.size(), 1u);
    EXPECT_EQ(gravados[0]->SEQUE_ATAF, 7);
    EXPECT_EQ(gravados[0]->CDCID_ATAF, "M54");
    const QString where = QStringLiteral("EMPRE_ATAF = 1 And FUNCI_ATAF = 5 And DTINI_ATAF = '2018-08-01'");
    EXPECT_FALSE(stored(pdb, "TABFPATAF", "UFORG_ATAF", where).isValid());
    EXPECT_EQ(stored(pdb, "TABFPATAF", "NUORG_ATAF", where), QVariant(QStringLiteral("")));
    ASSERT_EQ(dao.ObterAtaf(Dia2, 5, 1).size(), 1u) << "the other leave's certificate untouched";
    EXPECT_EQ(dao.ObterAtaf(Dia2, 5, 1)[0]->CDCID_ATAF, "K00");

    // An empty list is a valid set: it removes the remaining certificate and still counts as a
    // successful write.
    EXPECT_TRUE(dao.Gravar(*afas, {}));
    EXPECT_TRUE(dao.ObterAtaf(Dia1, 5, 1).empty());
}

TEST_F(OccurrenceDAOTest, ANoticeKeepsItsUntrimmedNotesAndWritesMinusOneDatesAsNull)
{
    T2250DAO dao;
    auto avis = dao.Obter(1, 5, Dia1);
    EXPECT_EQ(avis->OBSEC_AVIS, QStringLiteral("  recuo "));
    EXPECT_EQ(avis->TIPOA_AVIS, 1);
    // There is no notice on Dia2, and the result is a record with zero values rather than null.
    EXPECT_EQ(dao.Obter(1, 5, Dia2)->TIPOA_AVIS, 0);

    // Zero is a date like any other and is stored, while -1 marks a missing date and becomes NULL.
    // Treating both as empty would lose the first.
    avis->DATAC_AVIS = TDateTime(0);
    avis->DATAD_AVIS = TDateTime(-1);
    avis->CANCE_AVIS = 1;
    EXPECT_TRUE(dao.Gravar(*avis));
    EXPECT_EQ(stored(pdb, "TABFPAVIS", "DATAC_AVIS", Aviso5).value<TDateTime>(), TDateTime(0));
    EXPECT_FALSE(stored(pdb, "TABFPAVIS", "DATAD_AVIS", Aviso5).isValid());
    // The notes were read and written back unchanged, so the blanks must survive both directions.
    EXPECT_EQ(stored(pdb, "TABFPAVIS", "OBSEC_AVIS", Aviso5), QVariant(QStringLiteral("  recuo ")));
}

TEST_F(OccurrenceDAOTest, ATerminationWritesItsESocialColumnsByTheirRules)
{
    T2299DAO dao;
    // The key has four parts. The termination type counts too: asking for type 1 finds no row and
    // yields zero values.
    auto resc = dao.Obter(1, 5, QStringLiteral("201808"), 0);
    EXPECT_EQ(resc->MOESO_RESC, 2);
    EXPECT_EQ(resc->CNPJS_RESC, "11222333000181");
    EXPECT_EQ(dao.Obter(1, 5, QStringLiteral("201808"), 1)->MOESO_RESC, 0) << "another termination type";

    resc->MOESO_RESC = 0;
    resc->TPAVI_RESC = QStringLiteral(" ");
    resc->PROJE_RESC = TDateTime(-1);
    resc->DTRES_RESC = TDateTime::fromDate(QDate(2018, 8, 21));
    resc->CEROB_RESC = QStringLiteral("CERT-1");
    // Differs from the stored number, so the last check can tell that Gravar leaves this column
    // out of its update.
    resc->CNPJS_RESC = QStringLiteral("99");
    EXPECT_TRUE(dao.Gravar(*resc));
    EXPECT_FALSE(stored(pdb, "TABFPRESC", "MOESO_RESC", Rescisao5).isValid());
    EXPECT_FALSE(stored(pdb, "TABFPRESC", "TPAVI_RESC", Rescisao5).isValid());
    EXPECT_FALSE(stored(pdb, "TABFPRESC", "PROJE_RESC", Rescisao5).isValid());
    EXPECT_EQ(stored(pdb, "TABFPRESC", "DTRES_RESC", Rescisao5).value<TDateTime>(),
              TDateTime::fromDate(QDate(2018, 8, 21)));
    EXPECT_EQ(stored(pdb, "TABFPRESC", "CEROB_RESC", Rescisao5), QVariant(QStringLiteral("CERT-1")));
    EXPECT_EQ(stored(pdb, "TABFPRESC", "CNPJS_RESC", Rescisao5), QVariant(QStringLiteral("11222333000181")))
        << "not written";
}

TEST_F(OccurrenceDAOTest, AFailingWriteLeavesTheDatabaseAsItWasWithOneWarning)
{
    // write builds the faulty record and returns what Gravar returned; warning is the one text the
    // user should see.
    struct Case {
        const char* name;
        std::function<bool()> write;
        QString warning;
    };
    // The cases share one database. They can run in any order because a refused write must leave
    // the rows as the next case expects them.
    const Case cases[] = {
        {"two certificates with one sequence",
         [] {
             T2230DAO dao;
             auto afas = dao.ObterAfas(Dia1, 5, 1);
             // The leave itself is valid and changed, so if its update outlived the failing
             // certificates, TABFPAFAS would differ.
             afas->OBSER_AFAS = QStringLiteral("ALTERADA");
             TObjectList<TTabFpAtaf> lista;
             // Both certificates are new and keep sequence 0, so they collide once stored under
             // the same leave.
             lista.push_back(std::make_unique<TTabFpAtaf>());
             lista.push_back(std::make_unique<TTabFpAtaf>());
             return dao.Gravar(*afas, lista);
         },
         Aviso},
        {"a leave that does not exist",
         [] {
             T2230DAO dao;
             auto afas = dao.ObterAfas(Dia1, 5, 1);
             // Moving the key after reading points the update at a start date with no row. Gravar
             // must report that and not insert a leave.
             afas->DTINI_AFAS = TDateTime::fromDate(QDate(2018, 7, 1));
             return dao.Gravar(*afas, {});
         },
         Aviso},
        {"a notice that does not exist",
         [] {
             // Employee 6 has no notice, so the record holds no stored data. It is used after the
             // temporary DAO that read it is gone.
             auto avis = T2250DAO().Obter(1, 6, Dia1);
             return T2250DAO().Gravar(*avis);
         },
         Aviso},
        {"a certificate's doctor longer than the column",
         [] {
             T2230DAO dao;
             auto afas = dao.ObterAfas(Dia1, 5, 1);
             TObjectList<TTabFpAtaf> lista;
             lista.push_back(std::make_unique<TTabFpAtaf>());
             // One character over the limit of 100, the smallest length that must be refused.
             lista.back()->MEDIC_ATAF = QString(101, QLatin1Char('M'));
             return dao.Gravar(*afas, lista);
         },
         QStringLiteral("O campo MEDIC_ATAF aceita no máximo 100 caracteres; o valor informado tem 101.")},
        {"a termination death certificate longer than the column",
         [] {
             auto resc = T2299DAO().Obter(1, 5, QStringLiteral("201808"), 0);
             resc->CEROB_RESC = QString(41, QLatin1Char('9'));
             return T2299DAO().Gravar(*resc);
         },
         QStringLiteral("O campo CEROB_RESC aceita no máximo 40 caracteres; o valor informado tem 41.")},
    };
    // The trace adds the case's name to a failure, which would otherwise show only the shared line
    // below.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        payrolltest::expectRefused(pdb, *messages, Tabelas, [&] { return c.write(); }, c.warning);
    }
}

}  // namespace
