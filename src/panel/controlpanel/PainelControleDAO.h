#pragma once
// The control panel's counts over one event work table TabFp<event> for a
// company and an environment, on the controller's private connection: the
// periodic events' rows of one competence (the period they report), the table
// and worker events' rows whatever month they were made in (the registry and
// the pending rows date them by the month of the save, not by the session's
// competence). The table name comes from the fixed list of event numbers;
// every value is bound. A failing statement shows "Não foi possível
// localizar o registro" and counts 0 (answers false).
#include "foundation/data/CustomDAO.h"
#include "foundation/records/ExportStatus.h"

#include <QString>

namespace panel {

struct TBuscarDadosPainel {
    int Tabela = 0;        // event number
    int Empresa = 0;       // compared with Empre_
    QString Competencia;   // "yyyymm", compared with Compe_ of the periodic events
    int Ambiente = 0;      // 0 production, 1 restricted production
    TStatusExportacao Status = TStatusExportacao::Finalizado;
};

class TPainelControleDAO : public TCustomDAO {
public:
    using TCustomDAO::TCustomDAO;

    int fBuscarQtdRegistros(const TBuscarDadosPainel& dados) const;
    // Statu_ = 4.
    int fBuscarQtdFinalizados(const TBuscarDadosPainel& dados) const;
    // Statu_ other than 4, or none.
    int fBuscarQtdComErrosPendentes(const TBuscarDadosPainel& dados) const;
    // A row whose Statu_ differs from dados.Status or is null.
    bool fVerificarSeExiteDadosParaExportar(const TBuscarDadosPainel& dados) const;

    static QString MsgNaoLocalizado();
    // Whether the counts of an event are of one competence (the periodic events).
    static bool fContaPorCompetencia(int nTabela);

private:
    int fContar(const TBuscarDadosPainel& dados, const QString& condicao, bool bStatus) const;
};

// "TABFP" + the number, quoted, for a number of the export's event list;
// std::invalid_argument for any other number.
QString fTabelaPainelSql(int nTabela);

}  // namespace panel
