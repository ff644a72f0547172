/*
 * Keeps the text of a line edit in the shape of a date. A change arrives through textChanged at
 * aoMudarTexto(), which goes by BolKeyPress: digits and Backspace from keyPressEvent() are
 * reshaped by ajustarDigitado(), while setText() and paste go to ajustarPeloPrograma(), which
 * keeps only a valid date. Both write back through trocarTexto(), whose FAjustando flag stops the
 * resulting signal from starting over. Leaving the field completes a short year before any
 * validation.
 */
#include "foundation/widgets/Data.h"

#include "foundation/routines/Datas.h"
#include "foundation/widgets/Text.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace foundation {

TData::TData(QWidget* parent) : QLineEdit(parent)
{
    resize(67, 21);
    ColorTextOnFocus = QApplication::palette().color(QPalette::Light);
    connect(this, &QLineEdit::textChanged, this, [this] { aoMudarTexto(); });
    pAplicarCores(this, ColorTextNotFocus, ColorFontNotFocus);
}

int TData::tamanho() const
{
    switch (TipoData) {
    case TTipoData::dtDiaMes:
        return 5;
    case TTipoData::dtMesAno:
        return 7;
    case TTipoData::dtDiaMesAno:
        break;
    }
    return 10;
}

bool TData::dataValida() const
{
    switch (TipoData) {
    case TTipoData::dtDiaMes:
        return fDiaMesValido(text());
    case TTipoData::dtMesAno:
        return fMesAnoValido(text());
    case TTipoData::dtDiaMesAno:
        break;
    }
    return fDataValida(text(), false);
}

void TData::trocarTexto(const QString& texto)
{
    FAjustando = true;
    setText(texto);
    setCursorPosition(static_cast<int>(texto.size()));
    FAjustando = false;
}

void TData::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (Requerido && text().trimmed().isEmpty()) {
            plat::messages().warning(QStringLiteral("Campo obrigatório"));
            setFocus();
            return;
        }
        if (EnterToTab)
            focusNextPrevChild(true);
        return;
    }
    if (Direcionais && (key == Qt::Key_Down || key == Qt::Key_Up) && !(event->modifiers() & Qt::AltModifier)) {
        focusNextPrevChild(key == Qt::Key_Down);
        return;
    }
    if (key == Qt::Key_Backspace) {
        QString t = text();
        // Marks the change as typing. Without it a half-deleted date would count as set by the
        // program and be emptied for being invalid.
        BolKeyPress = true;
        if (hasSelectedText()) {
            del();
        } else {
            qsizetype pos = cursorPosition();
            if (pos > 0) {
                // A slash goes together with the digit before it: in "12/" with the cursor at 3,
                // pos drops to 2, the 2 is removed and "1/" is reshaped to "1". Removing just the
                // slash would bring it straight back.
                if (t.at(pos - 1) == QLatin1Char('/') && pos > 1)
                    --pos;
                t.remove(pos - 1, 1);
                setText(t);
            }
        }
        BolKeyPress = false;
        return;
    }
    const QString typed = event->text();
    if (typed.size() == 1 && typed.at(0).isPrint()) {
        // Selected characters are about to be replaced, so they do not count: a full 01/02/2024
        // refuses a digit (10 > 9), but with the year selected only 6 are occupied and the digit
        // goes in.
        const qsizetype ocupado = text().size() - selectedText().size();
        if (ocupado > tamanho() - 1)
            return;
        const QChar c = typed.at(0);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return;
        BolKeyPress = true;
        QLineEdit::keyPressEvent(event);
        BolKeyPress = false;
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TData::aoMudarTexto()
{
    if (FAjustando)
        return;
    if (BolKeyPress)
        ajustarDigitado();
    else
        ajustarPeloPrograma();
}

void TData::ajustarDigitado()
{
    QString digits = text();
    digits.remove(QLatin1Char('/'));
    QString t;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        t += digits.at(i);
        const qsizetype n = i + 1;
        if (n == 2 || (n == 4 && TipoData == TTipoData::dtDiaMesAno))
            t += QLatin1Char('/');
    }
    // A two-digit year gets the century of the window, unless the user is typing 19.. or 20..
    qsizetype yearStart = -1;
    // Typing 010224 gives "01/02/24", 8 characters, so the year starts at 6 and 24 is expanded to
    // four digits at once.
    if (TipoData == TTipoData::dtDiaMesAno && (t.size() == 8 || t.size() == 9))
        yearStart = 6;
    else if (TipoData == TTipoData::dtMesAno && (t.size() == 5 || t.size() == 6))
        yearStart = 3;
    if (yearStart >= 0) {
        const QString yy = t.mid(yearStart, 2);
        if (yy != QLatin1String("19") && yy != QLatin1String("20"))
            t = t.left(yearStart) + fAnoQuatroDigitos(yy);
    }
    trocarTexto(t.left(tamanho()));
}

void TData::ajustarPeloPrograma()
{
    // Indexed by the value of TTipoData, so a new kind needs its entry at the same position.
    static const char* masks[] = {"dd/mm/yyyy", "dd/yy", "mm/yyyy"};
    if (dataValida())
        trocarTexto(fFormatarData(QString::fromLatin1(masks[static_cast<int>(TipoData)]), text()));
    else
        trocarTexto(QString());
}

void TData::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (OnEnter)
        OnEnter(this);
    pAplicarCores(this, ColorTextOnFocus, ColorFontOnFocus);
}

void TData::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    QString t = text();
    qsizetype yearStart = -1;
    if (t.size() < 10 && TipoData == TTipoData::dtDiaMesAno)
        yearStart = 6;
    else if (t.size() < 10 && TipoData == TTipoData::dtMesAno)
        yearStart = 3;
    // "01/02/5" yields the year "5", padded to "05" and then expanded; "198" becomes "0198". With
    // no year typed, as in "01/02/", the text stays as it is.
    if (yearStart >= 0 && t.size() > yearStart) {
        QString year = t.mid(yearStart);
        if (year.size() <= 2)
            year = fAnoQuatroDigitos(year.rightJustified(2, QLatin1Char('0')));
        else if (year.size() == 3)
            year.prepend(QLatin1Char('0'));
        // Counts as a program change, so ajustarPeloPrograma() reformats the completed text, or
        // empties the field if the date is not valid.
        setText(t.left(yearStart) + year);
    }
    if (!text().isEmpty() && Valida && !dataValida()) {
        plat::messages().warning(QStringLiteral("Data Inválida!!"));
        // Deferred until the current focus change has finished. The return skips OnExit and keeps
        // the focused colours, since the user is being sent back.
        QTimer::singleShot(0, this, [this] { setFocus(); });
        return;
    }
    if (OnExit)
        OnExit(this);
    pAplicarCores(this, ColorTextNotFocus, ColorFontNotFocus);
}

}  // namespace foundation
