// Address types: the registration of the employees' street types (once, never
// twice), the DAO, and the screen's validation, saving and modal use.
#include "FoundationDb.h"
#include "foundation/forms/ProgressDev.h"
#include "foundation/tiplog/FrmTipLog.h"
#include "foundation/tiplog/TipLogDao.h"
#include "platform/Messages.h"
#include "LacoEventos.h"
#include "support/QtPrint.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using testsupport::FoundationDb;

// Runs the address-type code against a test database and compares whole rows of TabGrLogr before
// and after. Each test gets its own database and message recorder from the fixture; tiposNovos()
// plants employee data, linhas() reads the table back as sorted text, and the recorder shows which
// messages the code raised. The first tests call the registration routine and the DAO directly,
// and the derived fixture drives the screen through keystrokes and its save and cancel handlers.
// The last test runs the screen modally, so its steps must be queued before the call that blocks.
class TipLogTest : public ::testing::Test {
protected:
    FoundationDb db;
    plat::ScopedRecordingMessages msgs;

    QStringList linhas()
    {
        db::Query q(Dm->IdbKorven, &Dm->ItrKorven,
                    QStringLiteral("Select Codig_Logr, Descr_Logr, Esoci_Logr, Lgnis_Logr From TabGrLogr Order By 1"));
        q.open();
        QStringList l;
        for (; !q.eof(); q.next())
            l << QStringList{q.field(0).asString(), q.field(1).asString(), q.field(2).asString(), q.field(3).asString()}
                     .join(QLatin1Char('|'));
        // Ends the transaction the select ran in, so that a read made by the test leaves nothing
        // open for the code under test.
        Dm->ItrKorven.commit();
        // Sorts again by the whole joined text, which replaces the database's order. Expected
        // lists sorted the same way can then be compared directly, whatever collation the table
        // uses.
        l.sort();
        return l;
    }
    // Employees with street types the table lacks: one of them twice, once with a leading blank.
    void tiposNovos()
    {
        // Only three of the five rows carry a type. 'TV' and ' TV' count as one code once trimmed,
        // 'EST' is the second, and the empty and NULL values must register nothing.
        db.exec({QStringLiteral("UPDATE TABFPFUNC SET TPEND_FUNC = 'TV' WHERE EMPRE_FUNC = 1 AND CODIG_FUNC = 1"),
                 QStringLiteral("UPDATE TABFPFUNC SET TPEND_FUNC = ' TV' WHERE EMPRE_FUNC = 1 AND CODIG_FUNC = 2"),
                 QStringLiteral("UPDATE TABFPFUNC SET TPEND_FUNC = 'EST' WHERE EMPRE_FUNC = 1 AND CODIG_FUNC = 3"),
                 QStringLiteral("UPDATE TABFPFUNC SET TPEND_FUNC = '' WHERE EMPRE_FUNC = 2 AND CODIG_FUNC = 1"),
                 QStringLiteral("UPDATE TABFPFUNC SET TPEND_FUNC = NULL WHERE EMPRE_FUNC = 2 AND CODIG_FUNC = 2")});
    }
};

TEST_F(TipLogTest, MissingStreetTypesAreRegisteredOnceNeverTwice)
{
    tiposNovos();
    const QStringList antes = linhas();
    // The return value counts inserted types, not employees: three employees with a type give 2.
    EXPECT_EQ(fCadastrarLogradourosFuncionarios(), 2);
    QStringList esperado = antes;
    // The code is trimmed but the description keeps the employee's text as stored, so ' TV'
    // becomes code TV with description ' TV'. The last two columns stay empty.
    esperado << QStringLiteral("EST|EST||") << QStringLiteral("TV| TV||");
    esperado.sort();
    EXPECT_EQ(linhas(), esperado);
    EXPECT_EQ(fCadastrarLogradourosFuncionarios(), 0);
    EXPECT_EQ(linhas(), esperado);
    EXPECT_EQ(FrmProgressDev.data(), nullptr);  // the progress window is gone
}

TEST_F(TipLogTest, OpeningTheScreenRegistersThemAndOpeningItAgainRegistersNothing)
{
    tiposNovos();
    // Counted once, before the first opening. Both passes compare with this same number, so a
    // second registration would show up as antes + 4 or as an error.
    const int antes = static_cast<int>(linhas().size());
    for (int vez = 0; vez < 2; ++vez) {
        auto* tela = new TFrmTipLog(nullptr);
        tela->show();
        EXPECT_EQ(linhas().size(), antes + 2);
        tela->close();
    }
}

TEST_F(TipLogTest, DaoReadsInsertsAndUpdatesOneRow)
{
    TTipLogDao dao;
    auto vazio = dao.Obter(QStringLiteral("XX"));
    // A code that is not in the table still yields an object, holding the requested code and an
    // empty description. Callers tell a new type from an existing one by the contents, not by a
    // null result.
    EXPECT_EQ(vazio->CODIG_LOGR(), QStringLiteral("XX"));
    EXPECT_TRUE(vazio->DESCR_LOGR().isEmpty());

    // Blanks typed around the values are not stored.
    TTabGrLogr r;
    r.setCODIG_LOGR(QStringLiteral(" XX "));
    // The apostrophe would end a quoted SQL literal early and the accented letter needs the right
    // character set, so reading this value back unchanged exercises both.
    r.setDESCR_LOGR(QStringLiteral("TRAVESSA D'ÁGUA  "));
    r.setESOCI_LOGR(QStringLiteral("TV"));
    r.setLGNIS_LOGR(QStringLiteral(" TV"));
    ASSERT_TRUE(dao.Gravar(r, TipoInclusao));
    EXPECT_EQ(dao.Obter(QStringLiteral("XX"))->DESCR_LOGR(), QStringLiteral("TRAVESSA D'ÁGUA"));
    r.setDESCR_LOGR(QStringLiteral("TRAVESSA"));
    // The object is reused with only the description changed. Its code was given as ' XX ', yet
    // the update must still find the row stored as XX.
    ASSERT_TRUE(dao.Gravar(r, TipoAlteracao));
    EXPECT_TRUE(linhas().contains(QStringLiteral("XX|TRAVESSA|TV|TV")));
    EXPECT_TRUE(msgs->entries().isEmpty());

    // Inserting it again fails: message, rollback, false.
    EXPECT_FALSE(dao.Gravar(r, TipoInclusao));
    EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Não foi possível alterar o registro")});
    // Checked straight after the failed insert, with no call to linhas() in between, because
    // linhas() commits and would hide a transaction left open.
    EXPECT_FALSE(Dm->ItrKorven.inTransaction());
}

class TipLogTelaTest : public TipLogTest {
protected:
    TFrmTipLog* tela = nullptr;
    // The base fixture's database already exists when SetUp runs, and TearDown deletes the screen
    // before that database is destroyed. The screen can thus use the connection for its whole
    // life.
    void SetUp() override { tela = new TFrmTipLog(nullptr); }
    void TearDown() override { delete tela; }

    void enter(QLineEdit* campo) { QTest::keyClick(campo, Qt::Key_Return); }
    // Sends real key events instead of calling setText, so whatever the field does while someone
    // types, such as turning "av" into "AV", takes part in the test.
    void digitar(QLineEdit* campo, const QString& texto)
    {
        campo->clear();
        QTest::keyClicks(campo, texto);
    }
};

TEST_F(TipLogTelaTest, AnExistingTypeLoadsForAlterationAndANewOneForInsertion)
{
    digitar(tela->cxTxtCodig_Logr, QStringLiteral("av"));
    EXPECT_EQ(tela->cxTxtCodig_Logr->text(), QStringLiteral("AV"));
    // Enter in the code field is what looks the code up and picks the mode: AV exists, so IntTipo
    // becomes TipoAlteracao and the stored texts are loaded.
    enter(tela->cxTxtCodig_Logr);
    EXPECT_EQ(tela->IntTipo, TipoAlteracao);
    EXPECT_EQ(tela->cxTxtDescr_Logr->text(), QStringLiteral("AVENIDA"));
    // The leading blank belongs to the text taken from the code list and is shown as it is.
    EXPECT_EQ(tela->cxMmEsoci_Logr->toPlainText(), QStringLiteral(" Avenida"));
    EXPECT_EQ(tela->cxMmLgnis_Logr->toPlainText(), QStringLiteral(" Avenida"));
    // The code is locked while a row is being edited, so the key cannot drift away from the row
    // that was loaded. Cancelling unlocks it.
    EXPECT_FALSE(tela->cxTxtCodig_Logr->isEnabled());
    EXPECT_TRUE(tela->dxBarGravar->isEnabled());

    tela->dxBarCancelarClick();
    EXPECT_TRUE(tela->cxTxtCodig_Logr->isEnabled());
    EXPECT_TRUE(tela->cxTxtDescr_Logr->text().isEmpty());
    digitar(tela->cxTxtCodig_Logr, QStringLiteral("XX"));
    enter(tela->cxTxtCodig_Logr);
    EXPECT_EQ(tela->IntTipo, TipoInclusao);
    EXPECT_TRUE(tela->cxTxtDescr_Logr->text().isEmpty());
    EXPECT_TRUE(tela->cxTxtEsoci_Logr->text().isEmpty());
    EXPECT_TRUE(msgs->entries().isEmpty());

    tela->dxBarCancelarClick();
    enter(tela->cxTxtCodig_Logr);  // blank
    EXPECT_EQ(msgs->lastText(), QStringLiteral("Tipo do Logradouro Obrigatório"));
}

TEST_F(TipLogTelaTest, CodesAreCheckedAgainstTheLists)
{
    digitar(tela->cxTxtCodig_Logr, QStringLiteral("XX"));
    enter(tela->cxTxtCodig_Logr);
    // Here campo and memo are the texts expected after validation, not inputs. For XYZ the check
    // returns false, empties both and raises one message; for AV it keeps the code and fills the
    // memo with ' Avenida'.
    struct Caso {
        bool esocial;  // else NIS
        const char* texto;
        bool valido;
        const char* campo;
        const char* memo;
        const char* mensagem;
    } casos[] = {
        {true, "AV", true, "AV", " Avenida", nullptr},
        {true, "XYZ", false, "", "", "E-Social Inválido!"},
        {true, "", false, "", "", "E-Social Obrigatório!"},
        {true, "R", true, "R", " Rua", nullptr},
        {false, "R", true, "R", " Rua", nullptr},  // the tab and padding are trimmed
        {false, "ESE", true, "ESE", " Estrada Estadual", nullptr},
        {false, "QQQ", false, "", "", "Nis Inválido!"},
        {false, "", false, "", "", "Nis Obrigatório!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        msgs->clear();
        QLineEdit* campo = c.esocial ? tela->cxTxtEsoci_Logr : tela->cxTxtLgnis_Logr;
        QPlainTextEdit* memo = c.esocial ? tela->cxMmEsoci_Logr : tela->cxMmLgnis_Logr;
        // Seeds the memo with a text no case expects. An empty memo afterwards proves that the
        // check cleared it, not that it was empty all along.
        memo->setPlainText(QStringLiteral("antes"));
        digitar(campo, QString::fromLatin1(c.texto));
        EXPECT_EQ(tela->fValidarCampos(campo), c.valido);
        EXPECT_EQ(campo->text(), QString::fromLatin1(c.campo));
        EXPECT_EQ(memo->toPlainText(), QString::fromUtf8(c.memo));
        // The whole list is compared, so a valid code must raise no message and an invalid one
        // exactly one.
        EXPECT_EQ(msgs->texts(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
    }
}

TEST_F(TipLogTelaTest, SavingValidatesEveryFieldAndAnEmptyNisSavesNothing)
{
    digitar(tela->cxTxtCodig_Logr, QStringLiteral("XX"));
    enter(tela->cxTxtCodig_Logr);
    digitar(tela->cxTxtDescr_Logr, QStringLiteral("VIELA NOVA"));
    digitar(tela->cxTxtEsoci_Logr, QStringLiteral("VLA"));
    tela->dxBarGravarClick();
    // Description and E-Social are valid at this point, so the empty NIS is the only fault and its
    // message the only one expected. One failing field is enough to stop the whole save.
    EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Nis Obrigatório!")});
    // The separator in "XX|" ties the search to a column's end, which here is the code column of
    // an unsaved row.
    EXPECT_FALSE(linhas().join(QLatin1Char(' ')).contains(QLatin1String("XX|")));

    msgs->clear();
    digitar(tela->cxTxtLgnis_Logr, QStringLiteral("VLA"));
    enter(tela->cxTxtLgnis_Logr);  // Enter in the NIS field saves
    EXPECT_TRUE(msgs->entries().isEmpty());
    EXPECT_TRUE(linhas().contains(QStringLiteral("XX|VIELA NOVA|VLA|VLA")));
    EXPECT_TRUE(tela->cxTxtCodig_Logr->isEnabled());  // back to browse mode
    EXPECT_TRUE(tela->cxTxtCodig_Logr->text().isEmpty());

    // Altering it.
    digitar(tela->cxTxtCodig_Logr, QStringLiteral("XX"));
    enter(tela->cxTxtCodig_Logr);
    EXPECT_EQ(tela->IntTipo, TipoAlteracao);
    digitar(tela->cxTxtDescr_Logr, QStringLiteral("VIELA"));
    tela->dxBarGravarClick();
    EXPECT_TRUE(linhas().contains(QStringLiteral("XX|VIELA|VLA|VLA")));
}

TEST_F(TipLogTest, ModalRegistrationOfOneTypeInsertsOnSaveAndClosesOnCancel)
{
    QString tipo;
    bool descricaoFocada = false;
    testsupport::pReabrirLacoEventos();
    // fCadTipLog() does not return until the window closes, so the steps are queued first and run
    // inside its event loop. The captured locals outlive the callback because the call below is
    // still on the stack.
    QTimer::singleShot(0, [&] {
        TFrmTipLog* t = TFrmTipLog::instancia();
        // Inside a lambda this assertion leaves only the lambda. The checks after the modal call
        // would then fail on an empty tipo.
        ASSERT_NE(t, nullptr);
        tipo = t->cxTxtCodig_Logr->text();
        descricaoFocada = t->focusWidget() == t->cxTxtDescr_Logr;
        t->cxTxtDescr_Logr->setText(QStringLiteral("VIA NOVA"));
        t->cxTxtEsoci_Logr->setText(QStringLiteral("V"));
        t->cxTxtLgnis_Logr->setText(QStringLiteral("V"));
        // In modal use a successful save also closes the window, unlike on the normal screen,
        // where it returns to browse mode. That is what lets fCadTipLog() return.
        t->dxBarGravarClick();
    });
    TFrmTipLog::fCadTipLog(QStringLiteral("VN"));
    EXPECT_EQ(tipo, QStringLiteral("VN"));
    EXPECT_TRUE(descricaoFocada);
    EXPECT_EQ(TFrmTipLog::instancia(), nullptr);
    EXPECT_TRUE(linhas().contains(QStringLiteral("VN|VIA NOVA|V|V")));

    testsupport::pReabrirLacoEventos();
    // Cancel closes the modal window too, whereas on the normal screen it only clears and unlocks
    // the fields.
    QTimer::singleShot(0, [] { TFrmTipLog::instancia()->dxBarCancelarClick(); });
    TFrmTipLog::fCadTipLog(QStringLiteral("VM"));
    EXPECT_EQ(TFrmTipLog::instancia(), nullptr);
    EXPECT_FALSE(linhas().join(QLatin1Char(' ')).contains(QLatin1String("VM|")));
}

}  // namespace
