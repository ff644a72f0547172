// The registration screens as a clerk meets them: opened by the main window
// at its normal size (1200×760) every field is at least one text line high
// and the buttons stay inside the window; "Consultar" on the screens of a
// company's rows lists the login company's rows, and Down in the lookup's
// search box selects the first of them.
#include "CadastroTeste.h"
#include "foundation/lookup/FrmConsuSocial.h"
#include "support/JanelaNormal.h"
#include "forms/cadastros/framework/GradeDetalhe.h"
#include "forms/cadastros/jornada/FrmTabJornada.h"
#include "payroll/records/TableRecords.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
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
    testsupport::TJanelaNormal normal;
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

// The working hours' interval grid at the normal size: the type column as wide
// as its longest text (both types shown), each row one line, the column in sight.
TEST_F(TelasUso, TheIntervalGridShowsEachTypeWholeOnOneLine)
{
    IntProcessamento = ProcessamentoEmpresa;
    testsupport::TJanelaNormal normal;
    ASSERT_TRUE(normal.exposta());
    auto* jornada = dynamic_cast<TFrmTabJornada*>(normal.abrir("TFrmTabJornada", "cxTxtCodig_Jor1", "2"));
    ASSERT_NE(jornada, nullptr);
    ASSERT_EQ(jornada->cxGrbIntervalo->linhas(), 2) << "the demo's schedule with two intervals";
    QTableView* grade = jornada->cxGrbIntervalo->grade();
    const QFontMetrics fm = grade->fontMetrics();
    const int margens = 2 * (grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1);
    // As loaded, and with a variable interval added.
    const auto tiposInteiros = [&](int nLinhas) {
        ASSERT_EQ(grade->model()->rowCount(), nLinhas);
        for (int r = 0; r < nLinhas; ++r) {
            const QString tipo = grade->model()->index(r, 0).data().toString();
            SCOPED_TRACE(tipo.toStdString());
            EXPECT_TRUE(tipo.startsWith(QLatin1String(r < 2 ? "1 - Intervalo" : "2 - Intervalo")));
            EXPECT_GE(grade->columnWidth(0), fm.horizontalAdvance(tipo) + margens);
        }
        EXPECT_FALSE(grade->wordWrap()) << "one line per row";
        EXPECT_LE(grade->columnViewportPosition(0) + grade->columnWidth(0), grade->viewport()->width()) << "in sight";
    };
    tiposInteiros(2);
    // A variable interval besides the fixed ones: the longest type text.
    std::vector<TTabFpJor2> intervalos;
    for (int i = 0; i < 2; ++i)
        intervalos.push_back(static_cast<const TTabFpJor2&>(jornada->cxGrbIntervalo->linha(i)));
    intervalos.emplace_back();
    intervalos.back().setValue(QStringLiteral("INTER_JOR2"), 2);
    intervalos.back().setValue(QStringLiteral("TEMPO_JOR2"), 30);
    std::vector<const TRecord*> registros;
    for (const TTabFpJor2& intervalo : intervalos)
        registros.push_back(&intervalo);
    jornada->cxGrbIntervalo->pDefinirLinhas(registros);
    QCoreApplication::processEvents();

    tiposInteiros(3);
    normal.fechar(jornada);
}

// The analyser's "Corrigir" on each code a registration screen corrects: the
// screen opens inside the display's available area (a laptop's 1366×768 in
// the run that sets it), its buttons inside the window.
TEST_F(TelasUso, ACorrectionScreenOpensInsideTheDisplay)
{
    IntProcessamento = ProcessamentoEmpresa;
    QScreen* monitor = QGuiApplication::primaryScreen();
    ASSERT_NE(monitor, nullptr);
    if (const QByteArray esperada = qgetenv("ESOCIAL_TELA_ESPERADA"); !esperada.isEmpty()) {
        ASSERT_EQ(QStringLiteral("%1x%2").arg(monitor->geometry().width()).arg(monitor->geometry().height()),
                  QString::fromLatin1(esperada));
    }
    struct Caso {
        int codigo;
        int chave;
        int item;
        const char* campo;
    } casos[] = {{1000, 1, 0, "NONAT_EMPR"}, {1005, 1, 0, "CAEPF_LOCA"}, {1010, 50, 0, "NATUR_EVEN"},
                 {1020, 2, 0, "CDTER_LOTA"}, {1030, 4, 0, "NOCBO_CARG"}, {1040, 4, 0, "NOCBO_CARG"},
                 {1050, 2, 0, "DESCR_JOR1"}, {2200, 1, 0, "RACAF_FUNC"}, {2201, 1, 1, "NOCPF_DEPE"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        ASSERT_TRUE(TCorrecaoCampos::disponivel(c.codigo));
        QRect moldura;
        QRect area;
        QStringList fora;
        QTimer espera;
        espera.setInterval(10);
        QObject::connect(&espera, &QTimer::timeout, [&] {
            auto* correcao = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!correcao || !correcao->isVisible())
                return;
            espera.stop();
            QCoreApplication::processEvents();
            moldura = correcao->frameGeometry();
            area = correcao->screen()->availableGeometry();
            fora = botoesForaDaArea(correcao, correcao);
            correcao->reject();
        });
        espera.start();
        const std::optional<bool> gravou =
            TCorrecaoCampos::corrigir(c.codigo, nullptr, {c.chave, c.item, QString::fromLatin1(c.campo)});
        espera.stop();
        EXPECT_EQ(gravou, std::optional<bool>(false));
        ASSERT_TRUE(moldura.isValid()) << "the screen did not open";
        EXPECT_TRUE(area.contains(moldura)) << moldura.x() << "," << moldura.y() << " " << moldura.width() << "x"
                                            << moldura.height() << " in " << area.width() << "x" << area.height();
        EXPECT_EQ(fora, QStringList());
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
