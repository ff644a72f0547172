/*
 * Filters typing in a line edit and lays the text out on an optional mask, where # takes a digit,
 * ? a letter or digit, and other characters are literals. keyPressEvent() judges a character
 * before it goes in. aoMudarTexto() then reacts to the changed text, keeps it without literals in
 * FStrText and rebuilds what is displayed, with FAjustando blocking re-entry. The colour helper is
 * shared with TData.
 */
#include "foundation/widgets/Text.h"

#include "platform/Messages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>

namespace foundation {

bool fCaractereRecusado(QChar c)
{
    static const QString refused = QStringLiteral("\"'^`~\u00B4"
                                                  "ÀÁÂÃÄÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜÇ"
                                                  "àáâãäèéêëìíîïòóôõöùúûüç");
    return refused.contains(c);
}

void pAplicarCores(QWidget* campo, const QColor& fundo, const QColor& fonte)
{
    // Starts from the field's current palette so that the other colour roles survive.
    QPalette palette = campo->palette();
    palette.setColor(QPalette::Base, fundo);
    palette.setColor(QPalette::Text, fonte);
    campo->setPalette(palette);
}

TText::TText(QWidget* parent) : QLineEdit(parent)
{
    ColorTextOnFocus = QApplication::palette().color(QPalette::Light);
    connect(this, &QLineEdit::textChanged, this, [this] { aoMudarTexto(); });
    pAplicarCores(this, ColorTextNotFocus, ColorFontNotFocus);
}

void TText::SetMask(const QString& mask)
{
    FMask = mask;
    // 32767 is Qt's own default limit, so an empty mask lifts the restriction. The call after it
    // lays the current text out on the new mask and refreshes FStrText.
    setMaxLength(mask.isEmpty() ? 32767 : static_cast<int>(mask.size()));
    aoMudarTexto();
}

bool TText::aceitaCaractere(QChar c) const
{
    if (fCaractereRecusado(c))
        return false;
    const qsizetype pos = cursorPosition();
    if (FMask.isEmpty() || pos >= FMask.size())
        return true;
    const QChar m = FMask.at(pos);
    const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (m == QLatin1Char('#'))
        return digit;
    if (m == QLatin1Char('?'))
        return digit || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    // Reached on a literal's position: with ##/## and "12" typed, a 3 passes here and
    // aoMudarTexto() puts the slash before it.
    return true;
}

void TText::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (CampoObrigatorio && text().trimmed().isEmpty()) {
            plat::messages().warning(QStringLiteral("Campo obrigatório !"));
            setFocus();
            return;
        }
        if (EnterToTab) {
            focusNextPrevChild(true);
            return;
        }
        // With EnterToTab off the base class still gets Enter and emits returnPressed.
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_F && event->modifiers() == Qt::AltModifier && OnAltF) {
        OnAltF(this);
        return;
    }
    if (Direcionais && (key == Qt::Key_Down || key == Qt::Key_Up) && !(event->modifiers() & Qt::AltModifier)) {
        focusNextPrevChild(key == Qt::Key_Down);
        return;
    }
    if (key == Qt::Key_Backspace) {
        const qsizetype pos = cursorPosition();
        if (!FMask.isEmpty() && !hasSelectedText() && pos > 0 && pos <= FMask.size()) {
            const QChar m = FMask.at(pos - 1);
            if (m != QLatin1Char('#') && m != QLatin1Char('?')) {
                // The literal goes first, then the character before it.
                FAjustando = true;
                // In "12/3" with the cursor at 3 this leaves "123" and the cursor at 2, and the
                // base class then deletes the 2. Without FAjustando the slash would be put back
                // between the two steps.
                QString t = text();
                t.remove(pos - 1, 1);
                setText(t);
                setCursorPosition(static_cast<int>(pos - 1));
                FAjustando = false;
            }
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    if (typed.size() == 1 && typed.at(0).isPrint() && !aceitaCaractere(typed.at(0)))
        return;
    QLineEdit::keyPressEvent(event);
}

void TText::aoMudarTexto()
{
    if (FAjustando)
        return;
    if (FMask.isEmpty()) {
        FStrText = text();
        return;
    }
    // A character that occurs in the mask is taken for a literal, so "12/34" on ##/## gives
    // "1234".
    QString raw;
    for (const QChar c : text())
        if (!FMask.contains(c))
            raw += c;
    FStrText = raw;

    QString rebuilt;
    qsizetype r = 0;
    for (qsizetype m = 0; m < FMask.size() && r < raw.size() && rebuilt.size() < FMask.size(); ++m) {
        const QChar mc = FMask.at(m);
        if (mc == QLatin1Char('#') || mc == QLatin1Char('?')) {
            rebuilt += raw.at(r++);
        } else {
            rebuilt += mc;
            rebuilt += raw.at(r++);
            // Steps over the placeholder this character has just filled, which relies on a
            // placeholder following each literal. For ##/## and "123" the loop writes 1, 2 and
            // then "/3"; with just "12" it ends before the slash.
            ++m;
        }
    }
    if (rebuilt != text()) {
        FAjustando = true;
        setText(rebuilt.left(FMask.size()));
        FAjustando = false;
    }
    // Under a mask, an edit in the middle therefore also leaves the cursor at the end.
    setCursorPosition(static_cast<int>(text().size()));
}

void TText::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (OnEnter)
        OnEnter(this);
    // The callback has already run, so a colour it changes takes effect here.
    pAplicarCores(this, ColorTextOnFocus, ColorFontOnFocus);
}

void TText::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (OnExit)
        OnExit(this);
    pAplicarCores(this, ColorTextNotFocus, ColorFontNotFocus);
}

}  // namespace foundation
