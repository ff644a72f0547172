#pragma once
// Date edit of the screens: inserts the slashes while the user types,
// completes two-digit years with the two-digit-year window and validates on exit.
#include <QColor>
#include <QLineEdit>
#include <functional>

namespace foundation {

enum class TTipoData : quint8 {
    dtDiaMesAno = 0,  // "dd/mm/yyyy"
    dtDiaMes = 1,     // "dd/mm"
    dtMesAno = 2,     // "mm/yyyy"
};

class TData : public QLineEdit {
public:
    using Evento = std::function<void(QObject* Sender)>;

    explicit TData(QWidget* parent = nullptr);

    // The last change came from typing.
    bool BolKeyPress = false;
    TTipoData TipoData = TTipoData::dtDiaMesAno;
    bool EnterToTab = true;
    bool Direcionais = true;
    // Validate the date when the field is left.
    bool Valida = false;
    // Enter on an empty field is refused.
    bool Requerido = false;
    QColor ColorTextOnFocus;
    QColor ColorTextNotFocus = Qt::white;
    QColor ColorFontOnFocus = Qt::black;
    QColor ColorFontNotFocus = Qt::black;
    Evento OnEnter;
    Evento OnExit;

    // The text is a valid date of the control's kind.
    bool dataValida() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void aoMudarTexto();
    void ajustarDigitado();
    void ajustarPeloPrograma();
    void trocarTexto(const QString& texto);
    int tamanho() const;

    bool FAjustando = false;
};

}  // namespace foundation
