/*
 * Hands the registries of both DAOs a factory that makes a new DAO whenever it is called, so
 * callers share no instance.
 */
#include "export/ExportacaoInstalacao.h"

#include "export/cleanup/ExclusaoDadosHomologacaoDAO.h"
#include "export/competence/CompeObrigatoriedadeDAO.h"
#include "foundation/routines/EsocialRoutines.h"

void pInstalarExportacao()
{
    pRegistrarCompeObrigatoriedadeDAO([] { return std::make_unique<TCompeObrigatoriedadeDAO>(); });
    pRegistrarExclusaoDadosHomologacaoDAO([] { return std::make_unique<TExclusaoDadosHomologacaoDAO>(); });
}
