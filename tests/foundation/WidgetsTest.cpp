// The screens' text and date edit controls.
#include "foundation/routines/Datas.h"
#include "foundation/widgets/Data.h"
#include "foundation/widgets/Text.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "support/QtPrint.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using foundation::TData;
using foundation::TText;
using foundation::TTipoData;

// A window with the control under test between two plain fields.
template <typename Control>
class Form {
public:
    // Qt's default tab order follows the order of creation, so before, control and after must be
    // built in this sequence: the tests expect Enter and Down to reach after and Up to reach
    // before.
    Form()
    {
        auto* layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        control = new Control(&window);
        after = new QLineEdit(&window);
        layout->addWidget(before);
        layout->addWidget(control);
        layout->addWidget(after);
        window.show();
        // Keyboard focus belongs to the active window, so without this call hasFocus() could stay
        // false even after setFocus().
        QApplication::setActiveWindow(&window);
        control->setFocus();
    }
    // Hands the control a focus-out event directly, and its exit handling has run by the time this
    // returns. Focus itself does not move, so a test can leave the same control twice.
    void leave()
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(control, &out);
    }

    // Parent of the three fields, which it deletes in its destructor; the pointers below must not
    // be deleted separately.
    QWidget window;
    QLineEdit* before;
    Control* control;
    QLineEdit* after;
};

TEST(TText, MaskWritesLiteralsAndKeepsRawText)
{
    Form<TText> f;
    f.control->SetMask(QStringLiteral("##.###-##"));
    QTest::keyClicks(f.control, QStringLiteral("1234567"));
    EXPECT_EQ(f.control->text(), QStringLiteral("12.345-67"));
    EXPECT_EQ(f.control->StrText(), QStringLiteral("1234567"));
    // The mask sets the length limit, literals included: seven digits, one dot and one dash make
    // 9.
    EXPECT_EQ(f.control->maxLength(), 9);
    // Beyond the mask nothing more is taken.
    QTest::keyClicks(f.control, QStringLiteral("8"));
    EXPECT_EQ(f.control->text(), QStringLiteral("12.345-67"));
}

TEST(TText, MaskRefusesWrongCharacterKinds)
{
    Form<TText> f;
    // The literal is split because two question marks followed by a dash form a trigraph. Joined,
    // the mask has two ? places, a dash and two digit places. The typed 1 lands in the second ?
    // place, so such a place takes digits as well as letters.
    f.control->SetMask(QStringLiteral("?" "?-##"));
    QTest::keyClicks(f.control, QStringLiteral("a-12b3"));
    // '-' in a letter place and 'b' in a digit place are refused; the literal is written by the control.
    EXPECT_EQ(f.control->text(), QStringLiteral("a1-23"));
    EXPECT_EQ(f.control->StrText(), QStringLiteral("a123"));
}

TEST(TText, BackspaceOverALiteralRemovesTheCharacterBeforeIt)
{
    Form<TText> f;
    f.control->SetMask(QStringLiteral("##.###"));
    QTest::keyClicks(f.control, QStringLiteral("123"));
    ASSERT_EQ(f.control->text(), QStringLiteral("12.3"));
    // Removing the 3 would leave the dot at the end, so the dot goes with it. The next Backspace
    // then removes the 2, and no key press is spent on a literal.
    QTest::keyClick(f.control, Qt::Key_Backspace);
    EXPECT_EQ(f.control->text(), QStringLiteral("12"));
    QTest::keyClick(f.control, Qt::Key_Backspace);
    EXPECT_EQ(f.control->text(), QStringLiteral("1"));
}

// Types characters that have no key of their own on the test keyboard.
void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        // With an unknown key code the control can judge the character only by the event's text.
        // Delivery is immediate, so both events may live on the stack.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

TEST(TText, WithoutMaskRefusesAccentsAndQuotes)
{
    Form<TText> f;
    typeText(f.control, QStringLiteral("aá'\"ñ^b~É`´c"));
    // The ñ is kept although á and É are dropped, so the filter is not simply a limit to ASCII.
    EXPECT_EQ(f.control->text(), QStringLiteral("añbc"));
}

TEST(TText, EnterOnRequiredEmptyFieldWarnsAndStays)
{
    // Declared before the form and so destroyed after it, which keeps the recorder in place while
    // the window closes.
    plat::ScopedRecordingMessages messages;
    Form<TText> f;
    f.control->CampoObrigatorio = true;
    QTest::keyClick(f.control, Qt::Key_Return);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Campo obrigatório !")});
    EXPECT_TRUE(f.control->hasFocus());
    QTest::keyClicks(f.control, QStringLiteral("x"));
    QTest::keyClick(f.control, Qt::Key_Return);
    EXPECT_TRUE(f.after->hasFocus());
    // The count is still 1: the second Enter found text in the field, moved on and added no
    // warning.
    EXPECT_EQ(messages->texts().size(), 1);
}

TEST(TText, ArrowsMoveBetweenFieldsAndAltFRaisesItsEvent)
{
    Form<TText> f;
    QTest::keyClick(f.control, Qt::Key_Up);
    EXPECT_TRUE(f.before->hasFocus());
    // Up left the focus on before. It is put back so that Down starts from the middle field and
    // must move forward to reach after.
    f.control->setFocus();
    QTest::keyClick(f.control, Qt::Key_Down);
    EXPECT_TRUE(f.after->hasFocus());

    f.control->setFocus();
    int altF = 0;
    f.control->OnAltF = [&](QObject*) { ++altF; };
    QTest::keyClick(f.control, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(altF, 1);
    // Alt+F counts as a command, so the letter must not end up in the text as well.
    EXPECT_TRUE(f.control->text().isEmpty());
}

// One row of a typing table: the keys sent, which may include characters the control refuses, and
// the text expected afterwards.
struct TypingCase {
    const char* digits;
    const char* shown;
};

TEST(TData, SlashesAndCenturyWhileTyping)
{
    // The century is added as soon as two year digits cannot be the start of a full year: 18
    // becomes 2018 and 30 becomes 1930. After 19 or 20 the control waits, since 1990 or 2005 may
    // follow. Slashes appear right after the second and fourth digits, before the next key.
    const TypingCase cases[] = {
        {"01", "01/"},
        {"0102", "01/02/"},
        {"010218", "01/02/2018"},
        {"01021990", "01/02/1990"},
        {"010230", "01/02/1930"},
        {"01022005", "01/02/2005"},
        {"0102201899", "01/02/2018"},  // never longer than the kind allows
        {"01a/02", "01/02/"},          // only digits are taken
    };
    for (const TypingCase& c : cases) {
        // A new form for each row, so no text or cursor position carries over from the one before.
        Form<TData> f;
        QTest::keyClicks(f.control, QString::fromUtf8(c.digits));
        EXPECT_EQ(f.control->text(), QString::fromUtf8(c.shown)) << c.digits;
    }
}

TEST(TData, MonthYearAndDayMonthKinds)
{
    {
        Form<TData> f;
        // The kind is set before typing because it decides where slashes go and how many digits
        // fit. Here 02 is the month, and 18 is completed to 2018.
        f.control->TipoData = TTipoData::dtMesAno;
        QTest::keyClicks(f.control, QStringLiteral("0218"));
        EXPECT_EQ(f.control->text(), QStringLiteral("02/2018"));
    }
    {
        Form<TData> f;
        f.control->TipoData = TTipoData::dtDiaMes;
        QTest::keyClicks(f.control, QStringLiteral("150399"));
        // Day and month end the text: 99 is refused and no slash follows 03, unlike the full date,
        // where 0102 gives a trailing slash.
        EXPECT_EQ(f.control->text(), QStringLiteral("15/03"));
    }
}

TEST(TData, BackspaceSkipsTheSlash)
{
    Form<TData> f;
    QTest::keyClicks(f.control, QStringLiteral("0102"));
    ASSERT_EQ(f.control->text(), QStringLiteral("01/02/"));
    // The text ends in a slash the control wrote itself, so one press removes both that slash and
    // the 2 before it.
    QTest::keyClick(f.control, Qt::Key_Backspace);
    EXPECT_EQ(f.control->text(), QStringLiteral("01/0"));
}

TEST(TData, TextSetByTheProgramIsNormalisedOrCleared)
{
    Form<TData> f;
    f.control->setText(QStringLiteral("05/03/18"));
    EXPECT_EQ(f.control->text(), QStringLiteral("05/03/2018"));
    // An impossible date set by the program is cleared at once, whereas the same date typed by
    // hand stays until the field is left.
    f.control->setText(QStringLiteral("31/02/2018"));
    EXPECT_EQ(f.control->text(), QString());
}

TEST(TData, LeavingCompletesTheYear)
{
    // One or two year digits receive a century: 5 gives 2005 and 19 gives 2019. Three digits are
    // only padded with a zero, so 201 becomes 0201.
    const TypingCase cases[] = {{"01025", "01/02/2005"}, {"010219", "01/02/2019"}, {"0102201", "01/02/0201"}};
    for (const TypingCase& c : cases) {
        Form<TData> f;
        QTest::keyClicks(f.control, QString::fromUtf8(c.digits));
        f.leave();
        EXPECT_EQ(f.control->text(), QString::fromUtf8(c.shown)) << c.digits;
    }
}

TEST(TData, InvalidDateOnExitWarnsWhenValidating)
{
    plat::ScopedRecordingMessages messages;
    int exits = 0;  // outlives the form, whose closing leaves the field once more
    Form<TData> f;
    f.control->OnExit = [&](QObject*) { ++exits; };
    f.control->Valida = true;
    QTest::keyClicks(f.control, QStringLiteral("31022018"));
    // Typing checks the form of the date, not whether the day exists, so 31 February is still
    // there to be judged on exit.
    ASSERT_EQ(f.control->text(), QStringLiteral("31/02/2018"));
    f.leave();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Data Inválida!!")});
    // A refused exit stops at the warning; OnExit is not called.
    EXPECT_EQ(exits, 0);

    // With validation off the same text passes: OnExit runs once and the message count stays at 1.
    f.control->Valida = false;
    f.leave();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(messages->texts().size(), 1);
}

TEST(TData, RequiredEmptyFieldRefusesEnter)
{
    plat::ScopedRecordingMessages messages;
    Form<TData> f;
    f.control->Requerido = true;
    QTest::keyClick(f.control, Qt::Key_Return);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Campo obrigatório")});
}

}  // namespace
