/*
 * Turns an event code into a routine name and runs it on a group object that lives for this one
 * call. The group number picks the class, the class's own list of names decides whether the
 * routine exists, and only then do the progress message and the routine follow.
 */
#include "export/pending/BaseAddDadosExportacaoDAO.h"

#include "export/codes/TabelasEventos.h"
#include "export/pending/AddDadosGrupos.h"
#include "foundation/forms/ProgressDev.h"

#include <memory>

namespace {

std::unique_ptr<TAddDadosGrupoDAO> criarGrupo(std::uint8_t grupo, int nEmpresa)
{
    switch (grupo) {
    case 1:
        return std::make_unique<TAddDadosExportacaoTabIniciaisDAO>(nEmpresa);
    case 2:
        return std::make_unique<TAddDadosExportacaoTabNaoPeriodicosDAO>(nEmpresa);
    case 3:
        return std::make_unique<TAddDadosExportacaoTabPeriodicosDAO>(nEmpresa);
    default:
        return nullptr;
    }
}

}  // namespace

void TBaseAddDadosExportacaoDAO::pAddDadoTab(TFrmProgressDev*, int nTabela, int nEmpresa, bool bProgressoPorLinha)
{
    FTabela = nTabela;
    FEmpresa = nEmpresa;
    // These codes leave with both fields already set but raise nothing and move no progress step.
    if (nTabela == 2205 || nTabela == 2206 || nTabela == 2306)
        return;
    const std::unique_ptr<TAddDadosGrupoDAO> grupo = criarGrupo(TTabelasEventos::getTipoGrupo(FTabela), FEmpresa);
    const QString nome = QStringLiteral("pS") + QString::number(FTabela);
    // The null test comes first: a group number outside 1 to 3 gives no object to ask for names.
    if (!grupo || !grupo->fRotinas().contains(nome))
        throw EFuncaoNaoLocalizada();
    TFrmProgressDev::AlterarMensagem(QStringLiteral("Adicionando dados do evento: ") + QString::number(FTabela));
    grupo->ProgressoPorLinha = bProgressoPorLinha;
    grupo->fExecutarRotina(nome);
    TFrmProgressDev::IncrementarProgresso();
}
