#pragma once
// The control panel's data: per existing event work table, for a company, a
// competence (periodic events only, see TPainelControleDAO) and an environment, the number of rows, of finished rows and of
// rows with an error or still pending; and the waiting-rows check behind the
// main window's control-panel button. Read-only; the work tables are read on
// a private connection, the catalogue on the data module's. Independent of
// the registry's switch.
#include "foundation/data/Conexao.h"
#include "panel/controlpanel/PainelControleDAO.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace panel {

struct TDadosGrid {
    int Tabela = 0;
    int Registros = 0;
    int Finalizados = 0;
    int ComErrosPendentes = 0;
    QString Competencia;  // what the counts cover: "mm/yyyy" (periodic events) or "Todas"
    QString Prazo;        // "dd/mm/yyyy"; no rule sets one, so it stays empty
};

class TPainelControleController {
public:
    TPainelControleController();
    ~TPainelControleController();
    TPainelControleController(const TPainelControleController&) = delete;
    TPainelControleController& operator=(const TPainelControleController&) = delete;

    // One row per event number of the export's list, in its order, whose work
    // table exists (dados.Tabela and dados.Status are not used).
    QList<TDadosGrid> fObterDadosGridPrimaria(const TBuscarDadosPainel& dados) const;
    // Whether an existing work table holds, for the login company (and the
    // login competence for the periodic events) in the user's environment, a
    // row whose status is not 4 or none.
    bool fVerificarSeContemDadosParaExportar() const;

    // "Tabelas", "Registros", "Finalizados", "ComErrosPendentes", "Prazo".
    // The text of what the counts of an event cover, for the competence "yyyymm".
    static QString fCompetenciaDaContagem(int nTabela, const QString& cCompetencia);
    static const QStringList& FCamposPadroesGrids();
    // The display text of an event number; empty for numbers without one.
    static QString fDescricaoTabela(int nTabela);
    // The deadline of a table: no rule gives one.
    static QString fBuscarPrazo(int nTabela);

private:
    std::unique_ptr<TConexao> FConexao;
    std::unique_ptr<TPainelControleDAO> FDao;
};

}  // namespace panel
