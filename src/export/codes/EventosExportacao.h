#pragma once
// The one list of the event kinds of the export: per kind its code, group,
// caption on the export screen (and its 13th-salary caption in December),
// how its rows are shown, whether it has a work table and a pending-row
// routine in the main window's all-events pass, and its builder. The group
// lists, the builder list, the grid views, the row displays, the export
// screen's event lists and the all-events pass walk this table; no other
// place spells the kinds again.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class TConstrutorEvento;

// How the rows of a kind are shown (the display columns of the list and the
// leading column of the grid).
enum class TExibicaoLinha : std::uint8_t {
    Nenhuma,      // not listed
    Empresa,      // S-1000: the company
    Local,        // work place of a branch
    Lotacao,      // tax allocation (or work place, when the S-1020 table holds them)
    Rubrica,      // pay item
    Cargo,
    Jornada,
    Ambiente,
    Processo,
    Funcionario,  // branch, worker and name
    Afastamento,  // the worker with the kind of leave and whether it starts or ends
    AvisoPrevio,  // the worker with the date of cancellation
    Filial,
    Periodo,      // the period of assessment
    Fechamento,   // the period with the reopening flag
};

struct TEventoExportacao {
    int codigo;
    std::uint8_t grupo;  // 1 table, 2 non-periodic, 3 periodic
    const char* nome;    // caption on the export screen; null when the screen does not offer it
    const char* nome13;  // December's 13th-salary caption; null when there is none
    TExibicaoLinha exibicao;
    bool tabelaTrabalho;  // has a work table TabFp<code>
    bool adicionarDados;  // its pending rows are made by the all-events pass
    std::unique_ptr<TConstrutorEvento> (*construtor)();  // null when no builder fills it
};

class TEventosExportacao {
public:
    // Every kind: the table group, the non-periodic group, the periodic group,
    // each in the order of its event-code list.
    static const std::vector<TEventoExportacao>& Todos();
    // The kind of a code; null for a code the export does not know.
    static const TEventoExportacao* fEvento(int nCodigo);
    // The codes of a group, in list order.
    static QList<int> fCodigosGrupo(std::uint8_t nGrupo);
    // The captions of a group's kinds the screen offers; with b13 the
    // 13th-salary caption follows its kind's.
    static QStringList fNomes(std::uint8_t nGrupo, bool b13 = false);
    // The kinds whose pending rows the all-events pass makes, in table order.
    static std::vector<int> fCodigosAdicionarDados();
    static TExibicaoLinha fExibicao(int nCodigo);
};
