#pragma once
// The analyser screen: runs the checks of every analysis code, lists every
// missing field, shows the completion per event, company or message, and
// leads from a finding to the registration screen that corrects it.
#include <QHash>
#include <QString>

#include "forms/analisador/ResultadoAnalise.h"
#include "foundation/forms/FormStyle.h"

class QAbstractItemModel;
class QAction;
class QStandardItemModel;
class QSortFilterProxyModel;
class QTreeView;
class QModelIndex;

class TFrmAnalisador : public TFormStyle {
public:
    explicit TFrmAnalisador(QWidget* AOwner = nullptr);

    // A full run ("Atualizar" and the opening).
    void pAnalisar();
    // The view: "Normal", "Evento", "Empresa" or "MsgErro".
    void pAlterarVisao(TVisaoAnalise visao);
    TVisaoAnalise visao() const { return FVisao; }
    // Corrects the finding shown at the index (either view); the grouped
    // views keep their group rows up to date.
    void pCorrigir(const rArrayCampoAnalise& achado);

    const TResultadoAnalise& resultado() const { return FResultado; }
    QTreeView* grade() const { return FGrade; }
    QAbstractItemModel* modelo() const;
    // The finding behind a row of the grid (nullptr for a group row).
    const rArrayCampoAnalise* achadoDaLinha(const QModelIndex& indice) const;

    QAction* dxBtnMsgErro = nullptr;
    QAction* dxBtnEmpresa = nullptr;
    QAction* dxBtnEvento = nullptr;
    QAction* dxBtnAtualizar = nullptr;
    QAction* dxBarHelp = nullptr;
    // The grid's pop-up toggle that groups the findings of each record.
    QAction* dxBtnAgrupReg = nullptr;

    // Switches the login context to a company (one company); false when the
    // user's row could not be rewritten (the warning was shown).
    static bool fTrocarEmpresa(int nEmpresa);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void montarModelo();
    void pAgrupar(QAction* botao, TVisaoAnalise visao);
    void pAgruparRegistros();
    // Releases "Agrupar Registros" without rebuilding the grid.
    void pLiberarAgruparRegistros();
    void cliqueGrade(const QModelIndex& indice);
    void pAjuda();
    QHash<int, int> contarTodos() const;

    TResultadoAnalise FResultado;
    TVisaoAnalise FVisao = TVisaoAnalise::Normal;
    QTreeView* FGrade = nullptr;
    QStandardItemModel* FModelo = nullptr;
    QSortFilterProxyModel* FOrdenado = nullptr;
};

// Registers the analyser screen for the main window's "Analisador", installs
// the warnings after a save and the default filling of the command.
void pRegistrarTelasAnalisador();
