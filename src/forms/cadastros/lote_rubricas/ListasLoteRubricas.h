#pragma once
// The five filter lists of the pay-item batch change and how a rule's stored
// selection maps onto their entries. An entry is the text shown ("001-SALÁRIO")
// and the slot it stands for: its code for the pay items and routines, its
// position in a flag string for the bases, payment types and regimes.
#include <QString>
#include <QStringList>
#include <vector>

enum class TListaLote { Eventos = 1, Rotinas, Bases, Pagamentos, Regimes };

struct TEntradaLote {
    QString cTexto;  // shown; empty for a slot that is never shown
    int nChave = 0;  // code (pay items, routines) or position from 1 (the flag lists)
};

struct TListaFiltroLote {
    TListaLote tipo;
    std::vector<TEntradaLote> entradas;  // the list's array, in order

    bool fPorCodigo() const { return tipo == TListaLote::Eventos || tipo == TListaLote::Rotinas; }
    // Whether the stored selection (code list or flag string) selects the entry.
    bool fSelecionada(const TEntradaLote& entrada, const QString& cSelecao) const;
    // The stored selection of the ticked entries: "001,005," for the code
    // lists, else a flag string of "N" with "S" at every ticked position (as
    // long as the array, longer when a position lies beyond it).
    QString fSelecao(const QStringList& marcadas) const;
    // The entry of a shown text, or nullptr.
    const TEntradaLote* fEntrada(const QString& cTexto) const;
};

// The 75 built-in calculation routines ("01-SALÁRIO MENSALISTAS", padded to 44).
QStringList fRotinasCalculo();
// The 8 employment regimes ("01-C.L.T." .. "08-TEMPORÁRIO").
QStringList fRegimesEmpregaticios();

// The five lists as the screen builds them when it is created: pay items and
// bases read from the database, the other three built in.
std::vector<TListaFiltroLote> fMontarListasLote();
