// The list-of-values dialog: the lists' shape, Pesquisa's field-2 rule and
// Consulta's choice, filter and Esc.
#include "foundation/lookup/FrmListValores.h"
#include "foundation/lookup/ListasValores.h"
#include "LacoEventos.h"
#include "support/QtPrint.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Checks the coded lists at three levels: the lines TListasValores supplies, the text lookup of
// Pesquisa, and the dialog that Consulta runs. Tables of cases drive most of the tests, with one
// struct per kind of check. Consulta blocks until its dialog closes, so consultarCom queues an
// action that runs inside the dialog, plays the user's keys and ends it. What an action observes
// is copied to variables of the test and compared after Consulta has returned.
struct FormaLista {
    const char* chave;
    const char* titulo;
    int linhas;
    const char* primeira;
    const char* ultima;
};

TEST(ListValoresTest, ListsHaveTheirLinesInOrder)
{
    // A null last line means that the end of that list is not compared here; for ROTIN_EVEN it is
    // checked separately below, with its padding.
    const FormaLista formas[] = {
        {"TPLOT_LOTA", "Tipo de Lotação", 15, "00 - Não informado",
         "91 - Atividades desenvolvidas por trabalhador estrangeiro vinculado ao Regime de Previdência Social "
         "Estrangeiro"},
        {"NONAT_EMPR", "Natureza da Empresa", 89, "1015 - Órgão Público do Poder Executivo Federal",
         "5037 - Outras Instituições Extraterritoriais"},
        {"DESON_ATIV", "Desoneração da Atividade", 45, "Não Utiliza",
         "99999999 - Indústria ( Código de acordo com NCM´s )"},
        {"GRAUI_FUNC", "", 11, "01 - Analfabeto", "11 - Doutorado completo "},
        {"CONSLOGR", "E-Social", 177, "NÃO UTILIZA", "ZIG - Zigue-Zague"},
        {"NISLOGR", "Nis", 180, "NÃO UTILIZA", nullptr},
        {"ROTIN_EVEN", "Rotinas", 75, "01-Salário Mensalistas", nullptr},
    };
    for (const FormaLista& f : formas) {
        SCOPED_TRACE(f.chave);
        const TListaValores* lista = TListasValores::lista(QString::fromLatin1(f.chave));
        // Fatal on purpose: the title, key and width are read through this pointer below.
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->cTitulo, QString::fromUtf8(f.titulo));
        const QStringList linhas = TListasValores::linhas(lista->cChave);
        EXPECT_EQ(linhas.size(), f.linhas);
        EXPECT_TRUE(linhas.first().startsWith(QString::fromUtf8(f.primeira)));
        if (f.ultima) {
            EXPECT_EQ(linhas.last(), QString::fromUtf8(f.ultima));
        }
        // nTamanho is an upper bound on the characters of a line, not an exact width.
        for (const QString& l : linhas)
            EXPECT_LE(l.size(), lista->nTamanho) << l.toStdString();
    }
    // Codes of the registry lines, the routines' padding, the 2062 and DESON examples.
    const QStringList nis = TListasValores::linhas(QStringLiteral("NISLOGR"));
    EXPECT_TRUE(nis.contains(QStringLiteral("ESE - Estrada Estadual")));
    EXPECT_TRUE(nis.at(1).startsWith(QStringLiteral("A   -\tÁrea")));
    const QStringList rotinas = TListasValores::linhas(QStringLiteral("ROTIN_EVEN"));
    // leftJustified fills with spaces up to 44 characters, so "50-Férias", 9 characters long,
    // carries 35 spaces. The comparison is with whole list entries, and the bare text would not
    // match.
    EXPECT_TRUE(rotinas.contains(QStringLiteral("50-Férias").leftJustified(44)));
    EXPECT_TRUE(rotinas.contains(QStringLiteral("80-I.N.S.S.").leftJustified(44)));
    EXPECT_EQ(rotinas.last(), QStringLiteral("99-F.G.T.S.").leftJustified(44));
    EXPECT_TRUE(TListasValores::linhas(QStringLiteral("NONAT_EMPR")).contains(QStringLiteral("2062 - Sociedade Empresária Limitada")));
    EXPECT_TRUE(TListasValores::linhas(QStringLiteral("DESON_ATIV")).contains(QStringLiteral("00009999 - Código Genérico - Serviços")));
    // An unknown key gives an empty list, not an error.
    EXPECT_TRUE(TListasValores::linhas(QStringLiteral("XYZ")).isEmpty());
}

// encontra is kept apart from resultado because a line can be found and still give an empty text;
// the optional returned by Pesquisa makes the same distinction.
struct CasoPesquisa {
    const char* lista;
    const char* texto;
    bool encontra;
    const char* resultado;
};

TEST(ListValoresTest, PesquisaReturnsTheSecondFieldOfTheFirstLineContainingTheText)
{
    // The result is what lies between the first "-" and the next one or the end of the line, with
    // its blanks: "ZIG - Zigue-Zague" splits into "ZIG ", " Zigue" and "Zague", and the middle
    // part is returned.
    const CasoPesquisa casos[] = {
        {"CONSLOGR", "AV  - ", true, " Avenida"},
        {"CONSLOGR", "A   - ", true, " Área"},
        {"CONSLOGR", "ZIG - ", true, " Zigue"},         // the description's own "-" cuts it
        {"CONSLOGR", "NÃO UTILIZA", true, ""},          // no "-": empty, but found
        {"CONSLOGR", "XYZ - ", false, ""},
        {"CONSLOGR", "avenida", false, ""},             // case-sensitive
        {"NISLOGR", "R   -", true, "\tRua"},            // tab and padding kept (callers trim)
        {"NISLOGR", "ESM -", true, " Estrada Municipal"},
        {"NONAT_EMPR", "2062", true, " Sociedade Empresária Limitada"},
        {"NOLIST", "A", false, ""},
    };
    for (const CasoPesquisa& c : casos) {
        SCOPED_TRACE(std::string(c.lista) + " / " + c.texto);
        const std::optional<QString> r =
            TFrmListValores::Pesquisa(QString::fromLatin1(c.lista), QString::fromUtf8(c.texto));
        // Fatal on a mismatch, so the dereferences below are reached only with a value when one is
        // expected.
        ASSERT_EQ(r.has_value(), c.encontra);
        if (c.encontra) {
            // This line has padding after the name, so only its first four characters, the tab and
            // "Rua", are compared; the trimmed check after the loop covers the rest.
            if (QString::fromLatin1(c.lista) == QLatin1String("NISLOGR") && QByteArray(c.texto) == "R   -")
                EXPECT_EQ(r->left(4), QString::fromUtf8(c.resultado));
            else
                EXPECT_EQ(*r, QString::fromUtf8(c.resultado));
        }
    }
    EXPECT_EQ(TFrmListValores::Pesquisa(QStringLiteral("NISLOGR"), QStringLiteral("R   -"))->trimmed(), QStringLiteral("Rua"));
}

QString consultarCom(const QString& lista, bool bRetornaCod, const std::function<void(TFrmListValores&)>& acao)
{
    // This must come before the action is queued: it runs an event loop of its own, which could
    // otherwise fire the action while no dialog exists.
    testsupport::pReabrirLacoEventos();
    // A zero timer fires only once an event loop runs, here the dialog's own, so the action finds
    // the dialog open. The action is captured by value.
    QTimer::singleShot(0, [acao] {
        TFrmListValores* f = TFrmListValores::instancia();
        ASSERT_NE(f, nullptr);
        acao(*f);
        // The instance is asked for again because the action may already have ended the dialog.
        // One that is still showing is closed here, or Consulta would not return and the test
        // would hang.
        if (TFrmListValores::instancia() && TFrmListValores::instancia()->isVisible())
            TFrmListValores::instancia()->close();
    });
    return TFrmListValores::Consulta(lista, bRetornaCod);
}

// Types text as key presses (QTest's key clicks take ASCII only).
void digitar(QWidget* w, const QString& texto)
{
    for (const QChar c : texto) {
        // The character travels as the event's text and the key code stays unknown, which lets
        // accented letters such as the "é" of "férias" reach the edit box.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

void escolherPrimeiraCom(TFrmListValores& f, const QString& texto)
{
    // The filter is applied by calling TimerTimer directly, so the test does not wait for the
    // timer. Up goes to the search box and Return to the grid, in that order, to accept a line.
    digitar(f.cxTxtPesquisar, texto);
    f.TimerTimer();
    QTest::keyClick(f.cxTxtPesquisar, Qt::Key_Up);
    QTest::keyClick(f.cxDbgListValores, Qt::Key_Return);
}

TEST(ListValoresTest, ConsultaReturnsTheLineOrItsCodePerList)
{
    // The first three lists give back only the code, the last two the whole line, although
    // bRetornaCod is false for all of them. The dialog's filter ignores case, unlike Pesquisa.
    struct Caso {
        const char* lista;
        const char* texto;
        const char* retorno;
    } casos[] = {
        {"NONAT_EMPR", "limitada", "2062"},
        {"GRAUI_FUNC", "mestrado", "10"},
        {"ROTIN_EVEN", "férias", "50"},
        {"CONSLOGR", "  avenida ", "AMD - Avenida Marginal Direita"},  // trimmed, any case
        {"TPLOT_LOTA", "doméstico", "24 - Empregador Doméstico"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lista);
        const QString r = consultarCom(QString::fromLatin1(c.lista), false, [&](TFrmListValores& f) {
            escolherPrimeiraCom(f, QString::fromUtf8(c.texto));
        });
        EXPECT_EQ(r, QString::fromUtf8(c.retorno));
    }
}

TEST(ListValoresTest, ConsultaFiltersOnTheTimerAndEscReturnsEmpty)
{
    QString titulo;
    QStringList antes, depois;
    const QString r = consultarCom(QStringLiteral("CONSLOGR"), false, [&](TFrmListValores& f) {
        titulo = f.windowTitle();
        antes = f.fLinhasVisiveis();
        QTest::keyClicks(f.cxTxtPesquisar, QStringLiteral("rua"));
        // Typing only starts the timer: the rows stay as they were until TimerTimer runs, which
        // then cuts the 177 lines down to 6.
        EXPECT_TRUE(f.Timer->isActive());
        EXPECT_EQ(f.fLinhasVisiveis().size(), antes.size());
        f.TimerTimer();
        depois = f.fLinhasVisiveis();
        QTest::keyClick(f.cxTxtPesquisar, Qt::Key_Escape);
    });
    EXPECT_EQ(titulo, QStringLiteral("E-Social"));
    EXPECT_EQ(antes.size(), 177);
    EXPECT_EQ(depois, (QStringList{QStringLiteral("R   - Rua"), QStringLiteral("R I - Rua Integração"),
                                   QStringLiteral("R L - Rua de Ligação"), QStringLiteral("R P - Rua Particular"),
                                   QStringLiteral("R V - Rua Velha"),
                                   QStringLiteral("RPE - Rua de Pedestre")}));
    EXPECT_EQ(r, QString());
}

TEST(ListValoresTest, UnknownListAndCodeListMode)
{
    QString titulo;
    // Starts at -1, so that the 0 expected below also proves that the action ran.
    int linhas = -1;
    // This action leaves the dialog open, and consultarCom closes it.
    consultarCom(QStringLiteral("XYZ"), false, [&](TFrmListValores& f) {
        titulo = f.windowTitle();
        linhas = static_cast<int>(f.fLinhasVisiveis().size());
    });
    EXPECT_EQ(titulo, QStringLiteral("Consulta"));
    EXPECT_EQ(linhas, 0);

    // With bRetornaCod the grid stays empty; Esc gives every code preceded by "/".
    const QString codigos = consultarCom(QStringLiteral("GRAUI_FUNC"), true, [&](TFrmListValores& f) {
        EXPECT_TRUE(f.fLinhasVisiveis().isEmpty());
        QTest::keyClick(f.cxTxtPesquisar, Qt::Key_Escape);
    });
    EXPECT_EQ(codigos, QStringLiteral("/01/02/03/04/05/06/07/08/09/10/11"));
    // Return on the empty grid has no line to choose, so the result is empty and not the list of
    // codes that Esc gives.
    const QString escolha = consultarCom(QStringLiteral("GRAUI_FUNC"), true,
                                         [](TFrmListValores& f) { QTest::keyClick(f.cxDbgListValores, Qt::Key_Return); });
    EXPECT_EQ(escolha, QString());
}

}  // namespace
