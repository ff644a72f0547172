#pragma once
// Colour scheme of the command bar: "Blue", "Black" or "Silver"; the choice
// is saved as QzCor and read back at the next login.
#include "foundation/forms/FormStyle.h"

class QListWidget;

class TFrmAltEsquemaCor : public TFormStyle {
public:
    explicit TFrmAltEsquemaCor(QWidget* AOwner);
    // Applies and saves the selected item; nothing when none is selected.
    void pAplicarSelecionado();
    QListWidget* LstEsquemas;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
