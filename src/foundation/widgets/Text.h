#pragma once
// Single-line text edit of the screens: a character mask ("#" a digit, "?" a
// letter or digit, anything else a literal the control writes itself), a
// required flag, Enter to move on and arrow-key navigation.
#include <QColor>
#include <QLineEdit>
#include <functional>

namespace foundation {

class TText : public QLineEdit {
public:
    using Evento = std::function<void(QObject* Sender)>;

    explicit TText(QWidget* parent = nullptr);

    const QString& Mask() const { return FMask; }
    // Also sets the maximum length to the mask's length.
    void SetMask(const QString& mask);
    // The text without the mask's characters.
    const QString& StrText() const { return FStrText; }

    bool CampoObrigatorio = false;
    bool EnterToTab = true;
    bool Direcionais = true;
    QColor ColorTextOnFocus;
    QColor ColorTextNotFocus = Qt::white;
    QColor ColorFontOnFocus = Qt::black;
    QColor ColorFontNotFocus = Qt::black;
    Evento OnEnter;
    Evento OnExit;
    Evento OnAltF;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void aoMudarTexto();
    bool aceitaCaractere(QChar c) const;

    QString FMask;
    QString FStrText;
    bool FAjustando = false;
};

// Characters that no text field of the screens accepts.
bool fCaractereRecusado(QChar c);
// Colours of a field while focused / not focused.
void pAplicarCores(QWidget* campo, const QColor& fundo, const QColor& fonte);

}  // namespace foundation
