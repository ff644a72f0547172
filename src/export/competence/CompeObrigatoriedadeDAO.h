#pragma once
// First competence (month) from which eSocial admits each group of events for
// a company, in the logged user's environment: fixed months in restricted
// production, the company's own start competence moved forward by group in
// production. Installed behind the shared eSocial routines'
// fCompetenciaeSocial... wrappers by pInstalarExportacao().
#include "foundation/data/CustomDAO.h"
#include "foundation/routines/EsocialRoutines.h"

class TCompeObrigatoriedadeDAO : public TCustomDAO, public ICompeObrigatoriedadeDAO {
public:
    using TCustomDAO::TCustomDAO;

    // yyyymm. Restricted production: 201701, 201703, 201705 for groups 1, 2, 3
    // (201701 for any other group). Production: TabGrEmp2.CptEs_Emp2 of the
    // company (201807 when there is no row or it is blank) plus 0, 2 or 4
    // months for groups 1, 2, 3 (other groups: unchanged). A stored value
    // that is not a number raises EConvertError; one of 0 or below is
    // returned unchanged.
    int GetCompetenciaeSocial(int nEmpresa, int nGrupo) override;
    // "yyyymm"; empty when the competence is below 1.
    QString GetCompetenciaeSocialString(int nEmpresa, int nGrupo) override;
    // "'yyyymm'" (two quotes for an empty competence). For display only:
    // statements take the competence as a parameter.
    QString GetCompetenciaeSocialQuoted(int nEmpresa, int nGrupo) override;
    // "yyyy-mm".
    QString GetCompetenciaeSocialFormatada(int nEmpresa, int nGrupo) override;
    // Day 1 of the competence; EConvertError for an empty competence.
    TDateTime GetDataObrigatoriedadeeSocial(int nEmpresa, int nGrupo) override;
};
