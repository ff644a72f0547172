// The parameters screen.
#include "FoundationDb.h"
#include "foundation/params/FrmParam.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/upgrade/AtualizacaoBanco.h"
#include "foundation/widgets/Data.h"
#include "platform/Messages.h"
#include "support/QtPrint.h"

#include <QGroupBox>
#include <QPointer>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using testsupport::FoundationDb;

// Drives the parameters form against a parameter table that starts empty, and checks its tree, its
// editors and what it stores. A test selects an entry with selecionarChave, changes the radio
// buttons or the date, calls pGravar, and reads the result back through fLerParametro, a routine
// that uses the value, or plain SQL. Selection has to come before editing and saving, because
// pGravar takes no key. The fixture also records messages, so a validation warning can be compared
// as text.
class FrmParamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The upgrade runs before the table is emptied and the form is opened; if it lists any
        // failure, SetUp ends here and the test body is skipped.
        ASSERT_TRUE(pAtualizarBanco().falhos.isEmpty());
        db.exec({"Delete From TabEsParg"});
        form = new TFrmParam;
        // In Qt isVisible is true only when the parents are shown too, so the editor checks depend
        // on this call.
        form->show();
    }
    void TearDown() override
    {
        // TearDown runs even when SetUp stopped early, and the QPointer is null then, or once the
        // form has been destroyed.
        if (form)
            form->close();
    }
    int checked() const
    {
        // The result counts from 1, as the stored values do: RdbOpcoes[2] gives 3, and 0 means
        // that no button is checked.
        for (int i = 0; i < 3; ++i)
            if (form->RdbOpcoes[i]->isChecked())
                return i + 1;
        return 0;
    }
    QString general(const char* mod, const char* cod)
    {
        return fLerParametro(QString::fromLatin1(mod), QString::fromLatin1(cod), QStringLiteral("0"));
    }

    // Declared first, so it is destroyed last, after the message recorder.
    FoundationDb db;
    plat::ScopedRecordingMessages messages;
    QPointer<TFrmParam> form;
};

TEST_F(FrmParamTest, TreeFollowsTheLevelsOfTheEntries)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Parâmetros do Sistema"));
    ASSERT_EQ(form->TreeParam->topLevelItemCount(), 3);
    QTreeWidgetItem* processamentos = form->TreeParam->topLevelItem(0);
    // The counts are asserted before child() is used, since child() returns null past the end and
    // the following lines dereference it.
    ASSERT_EQ(processamentos->childCount(), 1);
    QTreeWidgetItem* analisador = processamentos->child(0);
    EXPECT_EQ(analisador->text(0), QStringLiteral("1.1 - Analisador"));
    ASSERT_EQ(analisador->childCount(), 2);
    EXPECT_EQ(analisador->child(1)->text(0), QStringLiteral("1.1.2 - Atualizar dados antes de analisar"));
    EXPECT_EQ(form->TreeParam->topLevelItem(1)->childCount(), 2);
    QTreeWidgetItem* exportacoes = form->TreeParam->topLevelItem(2);
    ASSERT_EQ(exportacoes->childCount(), 1);
    EXPECT_EQ(exportacoes->child(0)->childCount(), 2);
    int nodes = 0;
    for (QTreeWidgetItemIterator it(form->TreeParam); *it; ++it) {
        // Node order equals the list order.
        EXPECT_EQ((*it)->data(0, Qt::UserRole).toInt(), nodes);
        EXPECT_EQ((*it)->text(0), TFrmParam::entradas().at(nodes).descricao);
        ++nodes;
    }
    // 3 top nodes, 1 + 2 below the first, 2 below the second and 1 + 2 below the third.
    EXPECT_EQ(nodes, 11);
}

TEST_F(FrmParamTest, EditorsAndProposedValuesOnAnEmptyTable)
{
    struct Case {
        const char* key;
        bool radios;
        bool date;
        int visibleRadios;
        int checkedOption;
        const char* firstCaption;
    };
    // One form serves all the cases, so EXML01 with two buttons right after EXML02 with three also
    // shows that the third is hidden again. Rows with both flags false expect no editor at all.
    const Case cases[] = {
        {"EXML02", true, false, 3, 2, "Adicionar dados de TODOS os eventos antes de abrir a tela de exportação"},
        {"EXML01", true, false, 2, 2, "Sim"},
        {"ANAL01", true, false, 2, 1, "Todas as Empresas"},
        {"ANAL02", true, false, 2, 1, "Sim"},
        {"AMBI01", true, false, 2, 1, "Sim"},
        {"AMBI02", false, true, 0, 0, ""},
        {"EXPO01", false, false, 0, 0, ""},
        {"ANAL00", false, false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        form->selecionarChave(QString::fromLatin1(c.key));
        EXPECT_EQ(form->RdgOpcoes->isVisible(), c.radios) << c.key;
        EXPECT_EQ(form->EdtData->isVisible(), c.date) << c.key;
        if (c.radios) {
            int visible = 0;
            for (QRadioButton* r : form->RdbOpcoes)
                visible += r->isVisible() ? 1 : 0;
            EXPECT_EQ(visible, c.visibleRadios) << c.key;
            EXPECT_EQ(checked(), c.checkedOption) << c.key;
            EXPECT_EQ(form->RdbOpcoes[0]->text(), QString::fromUtf8(c.firstCaption)) << c.key;
        }
    }
    form->selecionarChave(QStringLiteral("AMBI02"));
    EXPECT_EQ(form->EdtData->text(), QStringLiteral("25/06/2018"));
    // The clean-up routine still uses its own default until a date is saved.
    EXPECT_EQ(fDataLimpezaHomologacao(), QStringLiteral("02/08/2017"));
}

TEST_F(FrmParamTest, GravarWritesTheCheckedOptionAsTheGeneralValue)
{
    form->selecionarChave(QStringLiteral("EXML02"));
    form->RdbOpcoes[2]->setChecked(true);
    form->pGravar();
    EXPECT_EQ(general("EXML", "02"), QStringLiteral("3"));
    EXPECT_FALSE(fAdicionarDadosPorEvento());

    // Another entry is selected in between, so that the 3 read below cannot be just the button
    // state left by the click.
    form->selecionarChave(QStringLiteral("ANAL01"));
    form->selecionarChave(QStringLiteral("EXML02"));
    EXPECT_EQ(checked(), 3);  // read back when the node is selected again
    EXPECT_TRUE(messages->entries().isEmpty());
}

TEST_F(FrmParamTest, DateIsValidatedBeforeItIsWritten)
{
    form->selecionarChave(QStringLiteral("AMBI02"));
    form->EdtData->setText(QStringLiteral("10/01/2019"));
    form->pGravar();
    EXPECT_EQ(general("AMBI", "02"), QStringLiteral("10/01/2019"));
    EXPECT_EQ(fDataLimpezaHomologacao(), QStringLiteral("10/01/2019"));

    form->EdtData->BolKeyPress = true;  // as typed, so the control keeps it
    form->EdtData->setText(QStringLiteral("31/02/2019"));
    form->EdtData->BolKeyPress = false;
    // Guards the premise: had the control altered the impossible date, the save below would not
    // exercise the validation.
    ASSERT_EQ(form->EdtData->text(), QStringLiteral("31/02/2019"));
    form->pGravar();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Data Inválida!")});
    EXPECT_EQ(general("AMBI", "02"), QStringLiteral("10/01/2019"));
}

TEST_F(FrmParamTest, AHeadingNodeStoresAnEmptyValueUnderItsOwnKey)
{
    form->selecionarChave(QStringLiteral("EXPO01"));
    form->pGravar();
    // Row count and value are folded into one text: a missing row would give "0:nulo" and a null
    // value "1:nulo", so "1:" means one row holding an empty, non-null string.
    EXPECT_EQ(db.scalar("Select Count(*) || ':' || Coalesce(Max(Valor_Parg), 'nulo') From TabEsParg "
                        "Where Modul_Parg = 'EXPO' And Codig_Parg = '01' And Empre_Parg = 0"),
              QStringLiteral("1:"));
}

}  // namespace
