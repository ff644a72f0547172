// The registration screens as a clerk meets them: opened by the main window
// at its normal size (1200×760) every field is at least one text line high
// and the buttons stay inside the window; "Consultar" on the screens of a
// company's rows lists the login company's rows, and Down in the lookup's
// search box selects the first of them.
#include "CadastroTeste.h"
#include "foundation/lookup/FrmConsuSocial.h"
#include "JanelaNormal.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>

#include <functional>

namespace {

class TelasUso : public cadastrotest::Cadastro {};

// Whether the widget sits inside a scrolling body (it may be scrolled out of sight).
bool naRolagem(const QWidget* w, const QWidget* tela)
{
    for (const QWidget* p = w->parentWidget(); p && p != tela; p = p->parentWidget())
        if (qobject_cast<const QScrollArea*>(p))
            return true;
    return false;
}

// The fields of the page shown that are squeezed below one text line.
QStringList camposEsmagados(QWidget* tela)
{
    QStringList esmagados;
    for (QWidget* w : tela->findChildren<QWidget*>()) {
        const bool campo = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w)
                           || qobject_cast<QAbstractItemView*>(w);
        if (!campo || !w->isVisibleTo(tela) || qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        if (w->height() < w->fontMetrics().height() || w->width() < w->fontMetrics().averageCharWidth() * 2)
            esmagados << QStringLiteral("%1 %2x%3").arg(w->objectName()).arg(w->width()).arg(w->height());
    }
    return esmagados;
}

// The buttons outside the scrolling body that the work area does not show whole.
QStringList botoesForaDaArea(QWidget* tela, const QWidget* area)
{
    QStringList fora;
    const QRect visivel = area->rect();
    for (QAbstractButton* b : tela->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(tela) || naRolagem(b, tela) || qobject_cast<QAbstractItemView*>(b->parentWidget()))
            continue;
        const QRect r(b->mapTo(area, QPoint(0, 0)), b->size());
        if (!visivel.contains(r))
            fora << QStringLiteral("%1 \"%2\"").arg(b->objectName(), b->text());
    }
    return fora;
}

}  // namespace

TEST_F(TelasUso, EveryRegistrationScreenFitsTheMainWindowsNormalSize)
{
    IntProcessamento = ProcessamentoEmpresa;
    cadastrotest::TJanelaNormal normal;
    ASSERT_TRUE(normal.exposta());
    TmdiMenu& janela = normal.janela;
    auto* mdi = janela.findChild<QMdiArea*>();
    ASSERT_NE(mdi, nullptr);
    const char* classes[] = {"TFrmTabEmpregador",     "TFrmTabCargosPublicos", "TFrmTabFuncCarg",
                             "TFrmTabEstabelecimentos", "TFrmTabRubricas",     "TFrmTabLotacao",
                             "TFrmTabJornada",        "TFrmTabProcesso",       "TFrmAltLotRubricas",
                             "TFrmTabAvisoPrevio",    "TFrmTabDesligamentos",  "TFrmTabAfastamentos",
                             "TFrmTabCadIniVinculo",  "TFrmTabDependentes"};
    for (const char* classe : classes) {
        SCOPED_TRACE(classe);
        QPointer<QWidget> tela = janela.pAbrirTela(QString::fromLatin1(classe));
        ASSERT_TRUE(tela);
        auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget());
        ASSERT_NE(sub, nullptr);
        QCoreApplication::processEvents();
        EXPECT_TRUE(mdi->viewport()->rect().contains(sub->geometry()))
            << sub->geometry().width() << "x" << sub->geometry().height() << " in " << mdi->viewport()->width() << "x"
            << mdi->viewport()->height();
        EXPECT_EQ(botoesForaDaArea(tela, mdi->viewport()), QStringList());
        // A form that scrolls has the work area's whole height to scroll in.
        if (auto* rolagem = tela->findChild<QScrollArea*>(QStringLiteral("Rolagem"));
            rolagem && rolagem->verticalScrollBar()->maximum() > 0) {
            EXPECT_EQ(sub->height(), mdi->viewport()->height());
        }
        // Every page of every page control, one after the other.
        const QList<QTabWidget*> paginas = tela->findChildren<QTabWidget*>();
        EXPECT_EQ(camposEsmagados(tela), QStringList());
        for (QTabWidget* p : paginas)
            for (int i = 0; i < p->count(); ++i) {
                SCOPED_TRACE(p->tabText(i).toStdString());
                p->setCurrentIndex(i);
                QCoreApplication::processEvents();
                EXPECT_EQ(camposEsmagados(tela), QStringList());
            }
        // Maximised, the buttons still show.
        sub->showMaximized();
        QCoreApplication::processEvents();
        EXPECT_EQ(botoesForaDaArea(tela, mdi->viewport()), QStringList()) << "maximised";
        normal.fechar(tela);
    }
}

// "Consultar" on the work places' and the lotações' screens, through the real
// lookup: the login company's rows are listed, Down in the search box moves
// to the grid with the first row chosen, and Enter there loads it.
TEST_F(TelasUso, CompanyLookupsListTheCompanysRowsAndDownSelectsTheFirst)
{
    forms::pInstalarConsultaCadastro({});  // the real dialog
    IntProcessamento = ProcessamentoEmpresa;
    struct Caso {
        const char* classe;
        const char* chave;
    } casos[] = {{"TFrmTabEstabelecimentos", "cxTxtCodig_Loca"}, {"TFrmTabLotacao", "cxTxtCodig_Lota"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.classe);
        abrir(QString::fromLatin1(c.classe));
        int linhas = -1;
        int linhaEscolhida = -1;
        bool gradeFocada = false;
        QString primeiro;
        QTimer espera;
        espera.setInterval(10);
        QObject::connect(&espera, &QTimer::timeout, [&] {
            TFrmConsuSocial* d = TFrmConsuSocial::instancia();
            if (!d || !d->isVisible())
                return;
            espera.stop();
            linhas = d->fQuantidadeLinhas();
            primeiro = d->fTextoCelula(0, 0);
            d->cxDbgConsulta->clearSelection();
            d->cxDbgConsulta->setCurrentIndex({});
            QTest::keyClick(d->cxTxtPesquisar, Qt::Key_Down);
            gradeFocada = d->focusWidget() == d->cxDbgConsulta;
            linhaEscolhida = d->cxDbgConsulta->currentIndex().row();
            QTest::keyClick(d->cxDbgConsulta, Qt::Key_Return);
        });
        espera.start();
        tela->dxBarConsultar->click();
        espera.stop();
        EXPECT_GT(linhas, 0);
        EXPECT_TRUE(gradeFocada);
        EXPECT_EQ(linhaEscolhida, 0);
        EXPECT_TRUE(tela->emEdicao());
        EXPECT_EQ(texto(QString::fromLatin1(c.chave)).toInt(), primeiro.toInt());
    }
}

// A record loaded and left as it was (its grids too) is cancelled without a
// question on every screen: nothing that the load itself fills counts as a change.
TEST_F(TelasUso, ARecordLeftAsLoadedIsCancelledWithoutAQuestion)
{
    IntProcessamento = ProcessamentoEmpresa;
    struct Caso {
        const char* classe;
        const char* chave;
        const char* codigo;
    } casos[] = {{"TFrmTabEmpregador", "cxTxtCodig_Empr", "1"},  {"TFrmTabCargosPublicos", "cxTxtCodig_Carg", "4"},
                 {"TFrmTabFuncCarg", "cxTxtCodig_Carg", "4"},    {"TFrmTabEstabelecimentos", "cxTxtCodig_Loca", "1"},
                 {"TFrmTabRubricas", "cxTxtCodig_Even", "50"},   {"TFrmTabLotacao", "cxTxtCodig_Lota", "2"},
                 {"TFrmTabJornada", "cxTxtCodig_Jor1", "2"},     {"TFrmTabCadIniVinculo", "cxTxtCodig_Func", "1"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.classe);
        abrir(QString::fromLatin1(c.classe));
        digitar(QString::fromLatin1(c.chave), QString::fromLatin1(c.codigo));
        enter(QString::fromLatin1(c.chave));
        ASSERT_TRUE(tela->emEdicao());
        base.mensagens().clear();
        tela->dxBarLbCancelar->click();
        EXPECT_EQ(base.mensagens().texts(), QStringList());
        EXPECT_FALSE(tela->emEdicao());
    }
}

// The field cycle with the keyboard: Enter in the screen's last field checks
// it too; a check that empties the field brings the last good value and its
// description back; "Cancelar" and Esc ask before a changed record is lost.
TEST_F(TelasUso, EnterChecksEveryFieldAndNothingTypedIsLostWithoutAsking)
{
    IntProcessamento = ProcessamentoEmpresa;
    // The functions' screen: the CBO is its last field.
    abrir(QStringLiteral("TFrmTabFuncCarg"));
    digitar("cxTxtCodig_Carg", "4");
    enter("cxTxtCodig_Carg");
    ASSERT_TRUE(tela->emEdicao());
    base.mensagens().clear();
    digitar("cxTxtNoCbo_Carg", "999998");
    enter("cxTxtNoCbo_Carg");
    EXPECT_EQ(base.mensagens().texts(), QStringList{QStringLiteral("CBO não Cadastrado !")});
    EXPECT_EQ(focado(), QStringLiteral("cxTxtNoCbo_Carg"));
    EXPECT_TRUE(campo<QPlainTextEdit>("cxMmNocbo_Carg")->toPlainText().isEmpty()) << "no description of another code";

    // The lotações' type: an invalid one is refused and the loaded type comes back with its description.
    abrir(QStringLiteral("TFrmTabLotacao"));
    digitar("cxTxtCodig_Lota", "2");
    enter("cxTxtCodig_Lota");
    ASSERT_TRUE(tela->emEdicao());
    const QString tipo = texto("cxTxtTplot_Lota");
    const QString descricao = campo<QPlainTextEdit>("cxMmTplot_Lota")->toPlainText();
    ASSERT_FALSE(tipo.trimmed().isEmpty());
    base.mensagens().clear();
    digitar("cxTxtTplot_Lota", "11");
    enter("cxTxtTplot_Lota");
    EXPECT_EQ(base.mensagens().texts(), QStringList{QStringLiteral("Tipo de Lotação Inválida!")});
    EXPECT_EQ(texto("cxTxtTplot_Lota"), tipo);
    EXPECT_EQ(campo<QPlainTextEdit>("cxMmTplot_Lota")->toPlainText(), descricao);

    // Nothing changed since the load: "Cancelar" asks nothing.
    base.mensagens().clear();
    tela->dxBarLbCancelar->click();
    EXPECT_TRUE(base.mensagens().texts().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
    EXPECT_FALSE(tela->emEdicao());

    // A changed description: "Não" keeps it on the screen, "Sim" lets it go.
    const QString pergunta = forms::MsgDescartarAlteracoes;
    struct Caso {
        const char* nome;
        bool resposta;
        std::function<void()> sair;
        bool continua;  // still editing, the typed text kept
        bool aberta;    // the screen still open
    } casos[] = {
        {"Cancelar, no", false, [&] { tela->dxBarLbCancelar->click(); }, true, true},
        {"Cancelar, yes", true, [&] { tela->dxBarLbCancelar->click(); }, false, true},
        {"Esc, no", false, [&] { QTest::keyClick(campo("cxTxtDescr_Lota"), Qt::Key_Escape); }, true, true},
        {"Esc, yes", true, [&] { QTest::keyClick(campo("cxTxtDescr_Lota"), Qt::Key_Escape); }, false, false},
    };
    for (Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abrir(QStringLiteral("TFrmTabLotacao"));
        digitar("cxTxtCodig_Lota", "2");
        enter("cxTxtCodig_Lota");
        ASSERT_TRUE(tela->emEdicao());
        digitar("cxTxtDescr_Lota", "LOTACAO ALTERADA");
        base.mensagens().clear();
        base.mensagens().queueAnswer(c.resposta);
        c.sair();
        EXPECT_EQ(base.mensagens().texts(), QStringList{pergunta});
        EXPECT_EQ(tela->isVisible(), c.aberta);
        if (c.aberta) {
            EXPECT_EQ(tela->emEdicao(), c.continua);
        }
        if (c.continua) {
            EXPECT_EQ(texto("cxTxtDescr_Lota"), QStringLiteral("LOTACAO ALTERADA"));
        }
    }
}
