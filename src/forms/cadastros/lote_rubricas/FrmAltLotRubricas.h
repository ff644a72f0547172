#pragma once
// "Alteração em Lote - Rúbricas": keeps the rules that fill the eSocial
// columns of the pay items in bulk (one rule per column and value, with a
// filter of pay items, routines, bases, payment types and regimes) and
// applies all of them at once with "Alterar em Lotes".
#include "forms/cadastros/lote_rubricas/AltLotRubricasDAO.h"
#include "forms/cadastros/lote_rubricas/ListasLoteRubricas.h"
#include "foundation/forms/FormStyle.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QStatusBar;

class TFrmAltLotRubricas : public TFormStyle {
public:
    explicit TFrmAltLotRubricas(QWidget* AOwner, TCriacao eCriacao = TCriacao::Modal);
    ~TFrmAltLotRubricas() override;

    QComboBox* cxCmbCampo_1010;
    QComboBox* cxCmbConte_1010;
    // In the order of the lists' numbers (1 pay items .. 5 regimes).
    std::array<QListWidget*, 5> listas{};
    std::array<QCheckBox*, 5> marcadores{};
    QPushButton* dxBarAlterarLotes;
    QPushButton* dxBarConsultar;
    QPushButton* dxBarDeletar;
    QPushButton* dxBarLbGravar;
    QPushButton* dxBarLbCancelar;
    QPushButton* dxBarHelp;
    QStatusBar* StbMensagem;

    // The rule being edited: column, value, 2 new / 3 stored.
    int nCampo = 0;
    int nConte = 0;
    int IntDados = 0;
    bool bPreencher = true;

    // Opens the rule of the chosen column and value (Enter in "Conteúdo :").
    void pAbrirRegra();
    void pConsultar();
    void pGravar();
    void pDeletar();
    void pCancelar();
    void pAlterarEmLotes();
    bool emEdicao() const { return FEditando; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pMontarTela();
    void pEstadoInicial();
    void pPreencherConteudo();
    // Rebuilds list n (0-based) from a stored selection.
    void pPreencherLista(int n, const QString& cSelecao);
    QStringList fMarcadas(int n) const;

    std::vector<TListaFiltroLote> FListas;  // aVetEve, aVetRot, aVetBas, aVetPgt, aVetReg
    std::unique_ptr<TTabEs1010> Obj;
    bool FEditando = false;
};
