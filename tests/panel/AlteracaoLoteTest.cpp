// The batch change of one column on the demo database: which rows take the
// field's value, the company limit, the refusals, and the main window's
// confirmation around it.
#include <gtest/gtest.h>

#include "PainelDb.h"
#include "foundation/shell/MainWindow.h"
#include "foundation/shell/ShellServices.h"
#include "panel/TelasPainel.h"
#include "panel/batch/AlteracaoLote.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

using namespace panel;
using paineltest::PainelDb;

namespace {

// A screen with one field of the given kind, name and text.
struct TTelaCampo {
    // The dialog owns the field as its Qt child, so campo is a plain pointer that stays valid as
    // long as the struct does and must not be deleted by a test.
    QDialog tela;
    QWidget* campo = nullptr;

    TTelaCampo(const QString& nome, bool combo, const QString& texto, const QString& legenda = QStringLiteral("Rubricas"))
    {
        tela.setWindowTitle(legenda);
        if (combo) {
            auto* c = new QComboBox(&tela);
            // The blank item comes first, so index 0 is the empty choice and index 1 the text.
            // With an empty texto both items are blank and index 0 is chosen.
            c->addItems({QString(), texto});
            c->setCurrentIndex(texto.isEmpty() ? 0 : 1);
            campo = c;
        } else {
            auto* e = new QLineEdit(texto, &tela);
            campo = e;
        }
        // The object name tells the batch change which column is meant: "cxCmbIinss_Even" leads to
        // Iinss_Even. It has to be set before the field is handed to the controller.
        campo->setObjectName(nome);
    }
};

}  // namespace

TEST(AlteracaoLote, FillsOnlyTheEmptyRowsOfTheColumn)
{
    struct Caso {
        const char* nome;
        const char* campo;
        bool combo;
        const char* texto;
        // Statements that put the column into its starting state before the field's value is
        // applied.
        QStringList preparo;
        // The ordering sits in an inner select because Firebird's List has no order of its own;
        // without it the text could not be compared.
        const char* consulta;  // values after the change, one text
        // In the pay-item case "11 - Base de cálculo" is cut to its code 11: item 400 (-1) and
        // item 520 (null) become 11, while 552 keeps its 0 and 510 its 31. The masked edit's "03"
        // is stored as the number 3.
        const char* esperado;
    } casos[] = {
        {"pay item incidence: -1 and null take the value, 0 and codes keep theirs", "cxCmbIinss_Even", true, "11 - Base de cálculo",
         {"Update TabFpEven Set Iinss_Even = -1 Where Codig_Even = 400",
          "Update TabFpEven Set Iinss_Even = Null Where Codig_Even = 520",
          "Update TabFpEven Set Iinss_Even = 0 Where Codig_Even = 552"},
         "Select List(Codig_Even || ':' || Coalesce(Iinss_Even, 'x'), ' ') From "
         "(Select * From TabFpEven Where Codig_Even < 600 Order By Codig_Even)",
         "1:11 50:11 60:0 100:11 400:11 510:31 520:11 552:0"},
        {"lotação type 0 takes the masked edit's digits", "cxTxtTplot_Lota", false, "03",
         {"Update TabFpLota Set Tplot_Lota = 0 Where Empre_Lota = 1"},
         "Select List(Empre_Lota || ':' || Tplot_Lota, ' ') From (Select * From TabFpLota Order By Empre_Lota)",
         "1:3 1:3 1:3 2:1"},
        {"posts: \"Não\" as N into null or blank rows", "cxCmbExclu_Carg", true, "Não",
         {"Update TabFpCarg Set Exclu_Carg = Null Where Codig_Carg = 1",
          "Update TabFpCarg Set Exclu_Carg = ' ' Where Codig_Carg = 2",
          "Update TabFpCarg Set Exclu_Carg = 'S' Where Codig_Carg = 3"},
         "Select List(Codig_Carg || ':' || Exclu_Carg, ' ') From (Select * From TabFpCarg Order By Codig_Carg)",
         "1:N 2:N 3:S 4:N 5:N"},
        {"posts: a coded combo keeps its code", "cxCmbAcumu_Carg", true, "2 - Profissional de Saúde",
         {"Update TabFpCarg Set Acumu_Carg = Null Where Codig_Carg = 5"},
         "Select List(Codig_Carg || ':' || Acumu_Carg, ' ') From (Select * From TabFpCarg Order By Codig_Carg)",
         "1:2 2:2 3:2 4:2 5:2"},
        {"establishments: an empty combo writes -1", "cxCmbRegpt_Loca", true, "",
         {"Update TabFpLoca Set Regpt_Loca = Null Where Empre_Loca = 2"},
         "Select List(Empre_Loca || ':' || Regpt_Loca, ' ') From (Select * From TabFpLoca Order By Empre_Loca)",
         "1:1 1:1 2:-1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Built inside the loop, so each case starts with a message log of its own and the check
        // for no messages concerns that case alone.
        PainelDb base;
        base.exec(c.preparo);
        TTelaCampo tela(QString::fromLatin1(c.campo), c.combo, QString::fromUtf8(c.texto));
        EXPECT_TRUE(TAlteracaoLoteController().fAlterar(tela.campo));
        EXPECT_EQ(base.scalar(QString::fromLatin1(c.consulta)), QString::fromUtf8(c.esperado));
        // The controller asks and reports nothing by itself; question and result texts belong to
        // the main window, tested further down.
        EXPECT_TRUE(base.mensagens().entries().isEmpty());
    }
}

TEST(AlteracaoLote, OnlyCompaniesTheUserMayAccess)
{
    PainelDb base;
    // With 0 in each row they are all candidates for the value, so the company filter alone
    // decides which ones change.
    base.exec(QStringLiteral("Update TabFpLota Set Tplot_Lota = 0"));
    // The filter is a global that the change consults, so it is set before the call. Company 1
    // keeps its three zeros and company 2 gets "04" as 4.
    StrFiltroEmpresas = foundation::CompanyFilter::in({2});
    TTelaCampo tela(QStringLiteral("cxTxtTplot_Lota"), false, QStringLiteral("04"));
    EXPECT_TRUE(TAlteracaoLoteController().fAlterar(tela.campo));
    EXPECT_EQ(base.scalar(QStringLiteral("Select List(Empre_Lota || ':' || Tplot_Lota, ' ') From "
                                         "(Select * From TabFpLota Order By Empre_Lota)")),
              QStringLiteral("1:0 1:0 1:0 2:4"));
}

TEST(AlteracaoLote, FieldsOutsideTheTableAreRefused)
{
    PainelDb base;
    // Each row holds -1, which counts as empty; a refused change that wrote anyway would therefore
    // show up in the final comparison.
    base.exec(QStringLiteral("Update TabFpEven Set Iinss_Even = -1"));
    const QString antes = base.scalar(QStringLiteral("Select List(Iinss_Even) From TabFpEven"));
    struct Caso {
        const char* nome;
        const char* campo;
        const char* texto;
    } casos[] = {
        {"a column of no listed field", "cxCmbDescr_Even", "1 - x"},
        {"a name that only ends like a field", "cxCmbIinss_Even; Delete From TabFpEven", "1 - x"},
        {"a value the integer column cannot take", "cxCmbIinss_Even", "Sim"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TTelaCampo tela(QString::fromLatin1(c.campo), true, QString::fromUtf8(c.texto));
        // A refusal is a plain false: no exception and, as the last check of the test confirms, no
        // message.
        EXPECT_FALSE(TAlteracaoLoteController().fAlterar(tela.campo));
    }
    EXPECT_FALSE(TAlteracaoLoteController().fAlterar(nullptr));

    // The catalogue must agree with the fixed table: a second table with the column stops the change.
    base.exec(QStringLiteral("Create Table TabGrCopia (Iinss_Even Integer)"));
    // The first test accepts this field name with a coded text of the same form, so the copied
    // column in TabGrCopia is what turns the answer to false here.
    TTelaCampo tela(QStringLiteral("cxCmbIinss_Even"), true, QStringLiteral("11 - Base"));
    EXPECT_FALSE(TAlteracaoLoteController().fAlterar(tela.campo));
    // antes was read before the first refusal, so this one comparison covers the loop, the null
    // field and the duplicated column.
    EXPECT_EQ(base.scalar(QStringLiteral("Select List(Iinss_Even) From TabFpEven")), antes);
    EXPECT_TRUE(base.mensagens().entries().isEmpty());
}

TEST(AlteracaoLote, MainWindowConfirmsAndReports)
{
    PainelDb base;
    base.exec(QStringLiteral("Update TabFpEven Set Ifgts_Even = Null Where Codig_Even = 400"));
    // The menu services are shared state. They are emptied first and the panel's screens
    // registered afterwards; the other way round the registration would be lost.
    servicosMenu() = TServicosMenu();
    pRegistrarTelasPainel();
    TmdiMenu janela;
    TTelaCampo tela(QStringLiteral("cxCmbIfgts_Even"), true, QStringLiteral("11 - Base"), QStringLiteral("Rubricas"));

    // The answer is queued before the call because the question is asked inside pAlterarEmLote.
    base.mensagens().queueAnswer(false);
    janela.pAlterarEmLote(tela.campo);
    // -9 stands for null here. It differs from -1, which the batch change also treats as empty, so
    // the check proves that the row was left untouched.
    EXPECT_EQ(base.scalar(QStringLiteral("Select Coalesce(Ifgts_Even, -9) From TabFpEven Where Codig_Even = 400")),
              QStringLiteral("-9"));
    EXPECT_EQ(base.mensagens().texts(),
              QStringList{QStringLiteral("Deseja realmente alterar o valor desse campo para todas as rubricas ?")});

    base.mensagens().clear();
    base.mensagens().queueAnswer(true);
    janela.pAlterarEmLote(tela.campo);
    EXPECT_EQ(base.scalar(QStringLiteral("Select Ifgts_Even From TabFpEven Where Codig_Even = 400")), QStringLiteral("11"));
    EXPECT_EQ(base.mensagens().lastText(), QStringLiteral("Campo alterado com sucesso !"));

    base.mensagens().clear();
    base.mensagens().queueAnswer(true);
    // The same window and field object now name a column the change refuses. The user has
    // confirmed, so the refusal surfaces as the error text instead of the success text.
    tela.campo->setObjectName(QStringLiteral("cxCmbNomef_Func"));
    janela.pAlterarEmLote(tela.campo);
    EXPECT_EQ(base.mensagens().lastText(), QStringLiteral("Erro ao alterar!"));
    // Clears the registrations again so that they do not reach the tests that run after this one.
    servicosMenu() = TServicosMenu();
}
