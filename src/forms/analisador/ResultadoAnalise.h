#pragma once
// The analyser screen's findings and their totals, without widgets: the
// findings of a run, the counts per code, per company and per column, the
// grouped rows by event, company and message with their completion
// percentages, and the removal of findings after a correction.
#include <QHash>
#include <QList>
#include <QString>

#include "forms/analisador/AnalisadorArrayController.h"
#include "forms/analisador/AnalisadorController.h"

// One row of a grouped view.
struct TLinhaProgresso {
    int Progresso = 0;          // percentage
    QString Filtro;             // the group's label
    int Total = 0;
    int Pendentes = 0;
    QString EventoParaFiltrar;  // the group's key (code, company code or message)

    bool operator==(const TLinhaProgresso&) const = default;
};

enum class TVisaoAnalise { Normal, Evento, Empresa, MsgErro };

// 100 when the total is 0 or less, otherwise 100 - pending x 100 / total, truncated.
int fPercentual(int nTotal, int nPendentes);
// The label of a code's event row ("S-1000 Empregador", ...).
QString fRotuloEventoAnalise(int nTabela);

class TResultadoAnalise {
public:
    TResultadoAnalise();

    // Empties the findings and the counts; nTotalBanco: the records per code
    // counted in the database.
    void pIniciar(const QHash<int, int>& nTotalBanco);
    // The records per code of one company (for its row in the company view).
    void pDefinirTotaisEmpresa(int nEmpresa, const QHash<int, int>& nTotais);
    void pAdicionarRegistro(const rArrayCampoAnalise& achado);
    // Removes the finding of the code, key and column (and the company and the
    // item when above 0); true when one was removed.
    bool pRemoverRegistroCorrigido(int nTabela, int nChave, int nItem, int nEmpresa, const QString& cCampo);

    const QList<rArrayCampoAnalise>& achados() const { return FAchados; }
    int totalRegistros(int nTabela) const { return FTotalRegistro.value(nTabela); }
    int totalBanco(int nTabela) const { return FTotalBanco.value(nTabela); }
    // The counter of a column (the first rule of that name).
    int contador(const QString& cCampo) const;
    // Companies with findings, in the order of their first finding.
    const QList<QPair<int, QString>>& empresas() const { return FEmpresas; }

    QList<TLinhaProgresso> fLinhasEvento() const;
    QList<TLinhaProgresso> fLinhasEmpresa() const;
    QList<TLinhaProgresso> fLinhasMensagem() const;
    QList<TLinhaProgresso> fLinhas(TVisaoAnalise visao) const;
    // The findings of a group row of a view.
    QList<rArrayCampoAnalise> fAchadosDoGrupo(TVisaoAnalise visao, const QString& cChave) const;

private:
    int pendentesEmpresa(int nEmpresa) const;

    QList<rArrayCampoAnalise> FAchados;
    QHash<int, int> FTotalRegistro;
    QHash<int, int> FTotalBanco;
    TArrBiStr FContadores;
    QList<QPair<int, QString>> FEmpresas;
    QHash<int, QHash<int, int>> FPorEmpresa;  // company -> code -> findings
    QHash<int, QHash<int, int>> FTotalEmpresa;  // company -> code -> records
};
