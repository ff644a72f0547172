#pragma once
// The parameters screen "Parâmetros do Sistema": a tree of the settings kept in
// the eSocial parameter table, an editor for the selected one (options or a
// date) and "Gravar". Values are read when a node is selected and written when
// "Gravar" is pressed, always as the general value (company 0). Opened modally
// by the main window.
#include "foundation/forms/FormStyle.h"

#include <QList>
#include <QString>

class QGroupBox;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace foundation {
class TData;
}

class TFrmParam : public TFormStyle {
public:
    struct TEntrada {
        QString descricao;
        QString chave;  // module (4) + code (2)
        int imagem;     // index in the main window's image list
    };
    // The 11 entries of the tree, in order.
    static const QList<TEntrada>& entradas();

    explicit TFrmParam(QWidget* parent = nullptr);

    // Selects the node of the entry with that key (as a click would).
    void selecionarChave(const QString& cChave);
    // "Gravar".
    void pGravar();

    // Key of the selected node ("" when none).
    QString chaveAtual() const { return FChave; }

    QTreeWidget* TreeParam;
    QGroupBox* RdgOpcoes;
    QRadioButton* RdbOpcoes[3];
    foundation::TData* EdtData;
    QPushButton* BtnGravar;

private:
    void aoSelecionar(QTreeWidgetItem* item);
    void ajustarAltura();

    QString FChave;
    QString FModulo;
    int FCodigo = 0;
};
