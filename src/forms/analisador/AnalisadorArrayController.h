#pragma once
// The rule tables turned into what the queries need: a code's three rule
// lists, the per-column counters of the analyser screen, and the SQL pieces
// generated from the rules (the columns to read and the pre-selection).
#include <QList>
#include <QPair>
#include <QString>

#include "forms/analisador/RegrasAnalise.h"

struct rArraysErros {
    TArrStr aCampos;
    TArrStr aTipos;
    TArrStr aMensagensErro;
};


class TAnalisadorArrayController {
public:
    static rArraysErros fRetornaArraysErros(int nTabela);
    static int fRetornaQuantidadeCampoObrigatorio(int nTabela);
    // [column, count as text] per rule of the eleven codes, in the analyser's order.
    static TArrBiStr fRetornaArrayErroAnalisadorQtd();

    // The columns the checks read, besides the query's fixed ones: every rule
    // column, every column of an "Especial" test and of a condition, once each.
    static QStringList fRetornaColunasLidas(int nTabela);
    // The select-list fragment of those columns, joined by ", ".
    static QString fRetornaCamposSQL(int nTabela);
    // Missing test of the unconditional rules, joined by " Or " (empty when none).
    static QString fRetornaFiltrosSQL(int nTabela);
    // One clause per condition: the condition And any of its rules' columns
    // missing, joined by " Or " (empty when none).
    static QString fRetornaClausulasSQL(int nTabela);
    // The pre-selection of list mode: both of the above in one pair of parentheses.
    static QString fRetornaPreSelecaoSQL(int nTabela);

    // The missing test of one rule as SQL (an "Especial" rule: all its columns blank).
    static QString fSqlRegraFaltando(const TRegraAnalise& regra);
};
