#pragma once
// The check of a company typed on a screen that works on a head office: it
// exists, it is subject to eSocial (when the installation lists only those),
// the logged user may access it and it is not an establishment of another
// company. Shared by the export screen and the control panel.
#include <QString>

struct TVerificacaoEmpresa {
    bool valida = false;
    QString mensagem;  // the warning to show when not valid
    QString razao;     // Razao_Empr of a valid company
};

// In this order: 0 "Código da empresa obrigatório !"; a company whose
// Esoci_Emp2 is not "S" while fFiltrarEmpresasObrigadas "Empresa não contém
// obrigatoriedade para o e-Social !"; no SpGrEmpr_Uni row "Empresa não
// cadastrada !"; no access "O usuário não tem permissão para acessar esta
// empresa."; an establishment "Evento permitido apenas para Empresa Matriz"
// (unless bExigirMatriz is false: any company then passes that step).
TVerificacaoEmpresa fVerificarEmpresaMatriz(int nEmpresa, bool bExigirMatriz = true);
