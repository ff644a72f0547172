// The screens' own lists on the demo database: the filter row above the grid
// narrows the rows to choose from, and only a row still shown can be chosen.
#include "CadastroTeste.h"

#include "forms/cadastros/desligamentos/FrmConsDesligamento.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

namespace {

class ListaCadastro : public cadastrotest::Cadastro {};

// The employee codes of the rows shown.
QStringList fLinhasVisiveis(const forms::TListaCadastro& lista)
{
    QStringList codigos;
    for (int r = 0; r < lista.cxGrdConsulta->rowCount(); ++r)
        if (!lista.cxGrdConsulta->isRowHidden(r))
            codigos << lista.cxGrdConsulta->item(r, 0)->text();
    return codigos;
}

}  // namespace

TEST_F(ListaCadastro, TheFilterRowNarrowsTheRowsAndEnterChoosesOnlyAShownOne)
{
    // The company's terminations: employees 4 (ROBERTO ALVES PEREIRA) and 6.
    {
        forms::TListaCadastro lista(nullptr, TFrmConsDesligamento::definicao());
        lista.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&lista));
        ASSERT_EQ(fLinhasVisiveis(lista), (QStringList{"000004", "000006"}));
        // Until clicked, the row invites to define a filter; then the first column's text takes the focus.
        auto* linhaFiltro = lista.findChild<QStackedWidget*>(QStringLiteral("LinhaFiltro"));
        ASSERT_NE(linhaFiltro, nullptr);
        EXPECT_EQ(linhaFiltro->currentWidget(), lista.cxBtnFiltro);
        EXPECT_EQ(lista.cxBtnFiltro->text(), "Clique aqui para definir um filtro");
        lista.cxBtnFiltro->click();
        ASSERT_EQ(lista.cxFiltros.size(), 7u);
        EXPECT_TRUE(lista.cxFiltros[0]->isVisible());
        EXPECT_EQ(focado(), "cxFiltroFUNCI_RESC");
        // A filter typed and emptied again, the focus gone: the invitation again, every row shown.
        QTest::keyClicks(lista.cxFiltros[0], "6");
        EXPECT_EQ(fLinhasVisiveis(lista), QStringList{"000006"});
        lista.cxFiltros[0]->clear();
        lista.cxGrdConsulta->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(linhaFiltro->currentWidget(), lista.cxBtnFiltro);
        EXPECT_EQ(fLinhasVisiveis(lista), (QStringList{"000004", "000006"}));
    }

    struct Caso {
        const char* nome;
        std::vector<std::pair<int, const char*>> filtros;  // column, text
        QStringList visiveis;
        const char* resposta;  // Enter on the grid; none: nothing to choose
    } casos[] = {
        {"a name in any case", {{1, "roberto"}}, {"000004"}, "4;201811"},
        {"the current row hidden moves to the first shown", {{0, "6"}}, {"000006"}, "6;201811"},
        {"the text shown, not the stored value", {{2, "11/2018"}}, {"000004", "000006"}, "4;201811"},
        {"every column's filter must hold", {{1, "roberto"}, {0, "6"}}, {}, nullptr},
        {"blanks around the text do not count", {{1, "  ALVES "}}, {"000004"}, "4;201811"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        forms::TListaCadastro lista(nullptr, TFrmConsDesligamento::definicao());
        lista.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&lista));
        lista.cxBtnFiltro->click();
        for (const auto& [coluna, textoFiltro] : c.filtros) {
            lista.cxFiltros[coluna]->setFocus();
            QTest::keyClicks(lista.cxFiltros[coluna], QString::fromUtf8(textoFiltro));
        }
        EXPECT_EQ(fLinhasVisiveis(lista), c.visiveis);
        // Enter in a filter goes to the rows, where Enter chooses.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(focado(), "cxGrdConsulta");
        EXPECT_FALSE(lista.resultado().has_value());
        QTest::keyClick(lista.cxGrdConsulta, Qt::Key_Return);
        if (c.resposta) {
            ASSERT_TRUE(lista.resultado().has_value());
            EXPECT_EQ(*lista.resultado(), c.resposta);
            EXPECT_FALSE(lista.isVisible());
        } else {
            EXPECT_FALSE(lista.resultado().has_value());
            EXPECT_TRUE(lista.isVisible());
        }
    }
}
