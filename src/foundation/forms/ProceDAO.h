#pragma once
// The work of the competence and company dialog without its widgets: the
// list of companies or groups, the checks and effects of "Gravar" (login
// context, main window caption, the user's row, the situation parameter) and
// what happens when the dialog closes.
#include <QList>
#include <QString>

#include "foundation/data/CustomDAO.h"

enum class TOpcaoProce { Todas = 0, Empresa = 1, Grupo = 2 };

// One row of the dialog's list (a company, or a group with Descricao only).
struct TLinhaProce {
    int Codigo = 0;
    QString Descricao;  // Razao_Empr or Descr_Gruc
    QString Fantasia;
    QString Cnpj;
};

enum class TResultadoProce {
    Gravado,
    CompetenciaInvalida,
    SemAcessoTodas,
    SelecioneEmpresa,
    SelecioneGrupo,
    SemAcessoEmpresa,
    SemAcessoGrupo,
};

class TProceDAO : public TCustomDAO {
public:
    // Companies of the user's filter (situation 0 all, 1 active, 2 closed; only
    // companies subject to eSocial when bSomenteEsocial; the search text inside
    // the company name), or the groups whose description holds the search text.
    // Sorted by code.
    QList<TLinhaProce> fCarregar(TOpcaoProce eOpcao, const QString& cPesquisa, int nSituacao,
                                 bool bSomenteEsocial) const;

    // "Gravar". nCodigo/cDescricao: the selected row (0 when none); cCompetencia
    // "mm/yyyy"; nAmbiente 0 production, 1 restricted production; nSituacao the
    // situation combo's index. Shows its own messages.
    TResultadoProce fGravar(TOpcaoProce eOpcao, int nCodigo, const QString& cDescricao, const QString& cCompetencia,
                            int nAmbiente, int nSituacao) const;

    // The dialog closes: environment panel, and the collective-bargaining
    // month warning after a change of company or competence.
    void pFechar(int nEmpresaInicial, const QString& cCompeInicial) const;

    // Initial values of the dialog.
    static int fSituacaoInicial();   // payroll parameter PROC 01 as a number (empty 0)
    int fAmbienteInicial() const;    // the user's Impre_User minus 1; else 1

    // "mm/yyyy" is a valid competence.
    static bool fCompetenciaValida(const QString& cCompetencia);
};

// Rewrites the logged user's row with the session's company, competence,
// payment and company context (SPFPUSER_UPD) and commits; cImpre is the
// environment to store ("1" production, "2" restricted production), empty to
// leave it as it is. On a database error shows "Não foi possível alterar os
// dados do usuário !", rolls back and answers false.
bool fGravarContextoUsuario(const QString& cImpre = QString());
