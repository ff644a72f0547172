#pragma once
// The fixed code lists of the list-of-values dialog, as data: key, title,
// field size, window size, what a choice returns, and the lines in order.
#include <QList>
#include <QString>
#include <QStringList>

// What a choice in the dialog returns.
enum class TRetornoLista {
    Linha,    // the whole line
    Codigo4,  // its first 4 characters
    Codigo2,  // its first 2 characters
};

struct TListaValores {
    QString cChave;   // "CONSLOGR"
    QString cTitulo;  // empty: the dialog keeps "Consulta"
    int nTamanho = 0; // size of the text field: longer lines are cut to it
    int nLargura = 0;
    int nAltura = 0;
    TRetornoLista eRetorno = TRetornoLista::Linha;
    QStringList aLinhas;
};

class TListasValores {
public:
    // Every list in the order of the table.
    static const QList<TListaValores>& todas();
    // The list of a key (compared as given); nullptr for an unknown key.
    static const TListaValores* lista(const QString& cChave);
    // The lines as the dialog holds them (cut to the field size); empty for an unknown key.
    static QStringList linhas(const QString& cChave);
};
