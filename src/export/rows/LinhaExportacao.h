#pragma once
// One row of an event's list as the export screens show it: the work-table
// row, the company text, whether it is offered for sending and the event's
// display columns. Fields are reached by their column names ("STATU_1010",
// "EMPRESA", "ENVIO", "FUNCIONARIO") as the grids and filters name them.
#include "export/worktables/BaseExportacaoDAO.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

struct TLinhaExportacao {
    TRegistroTrabalho Registro;
    QString Empresa;                  // EMPRESA: "0001 - " + company name
    std::optional<bool> Envio;        // ENVIO: a value when the row may be sent; none otherwise
    QMap<QString, QVariant> Exibicao;  // the event's display columns by name
};
using TListaLinhasExportacao = QList<TLinhaExportacao>;

// Kind of a column of the list.
enum class TTipoCampo { Inteiro, Texto, Data, DataHora, Logico };

struct TCampoLista {
    QString nome;  // upper case
    TTipoCampo tipo;
    int tamanho = 0;  // texts: the column size
};

// The leading column of an event's grid: the display field and its caption.
struct TColunaPrincipal {
    QString campo;
    QString titulo;
};

class TCamposLista {
public:
    // The display columns of an event, in order (LOCAL, EVENTO, ...).
    static QList<TCampoLista> camposExibicao(int nTabela);
    // Every column of the list of an event: the work-table columns of the
    // listing (key, state, answer), RAZAO_EMPR, then EMPRESA, ENVIO and the
    // display columns.
    static QList<TCampoLista> campos(int nTabela);
    // The value of a column of a row (an invalid QVariant for null; ENVIO
    // is a bool or null). Unknown names give an invalid QVariant.
    static QVariant valor(int nTabela, const TLinhaExportacao& linha, const QString& cCampo);
    // The reader of a column of the event's rows, resolved once: the same
    // value as valor() for every row, without looking the name up again
    // (a list of thousands of rows reads each column through one).
    using TLeitorCampo = std::function<QVariant(const TLinhaExportacao&)>;
    static TLeitorCampo leitor(int nTabela, const QString& cCampo);
    // The display column(s) that identify a row of the event, ";"-separated
    // ("FUNCIONARIO;DTINI_2250" for 2250), or "" for a code without one.
    static QString getNomeCampoIndexFieldName(int nTabela);
    // The grid's leading column of the event (S-1000: the company); none for
    // a code the export does not list.
    static std::optional<TColunaPrincipal> colunaPrincipal(int nTabela);
};
