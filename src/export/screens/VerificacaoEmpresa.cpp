/*
 * Runs a typed company number through a chain of tests that stops at the first failure and returns
 * that test's message. The obligation flag comes from a query of its own; the remaining company
 * data comes from the row SpGrEmpr_Uni leaves in Dm->IdsKorven. The result starts out invalid and
 * turns valid after the last test.
 */
#include "export/screens/VerificacaoEmpresa.h"

#include "foundation/data/DataModule.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/routines/EsocialRoutines.h"
#include "platform/db/Query.h"

TVerificacaoEmpresa fVerificarEmpresaMatriz(int nEmpresa, bool bExigirMatriz)
{
    TVerificacaoEmpresa r;
    if (nEmpresa == 0) {
        r.mensagem = QStringLiteral("Código da empresa obrigatório !");
        return r;
    }
    // The company's eSocial row (its procedure does not return the obligation flag).
    db::Query obrigada(Dm->IdbKorven, &Dm->ItrKorven,
                       QStringLiteral("Select Esoci_Emp2 From TabGrEmp2 Where Codig_Emp2 = :Empresa"));
    obrigada.param(QStringLiteral("Empresa")).setInteger(nEmpresa);
    obrigada.open();
    // A company without a row here passes on, so that SpGrEmpr_Uni reports it as not registered.
    if (!obrigada.eof() && fFiltrarEmpresasObrigadas()
        && obrigada.field(QStringLiteral("Esoci_Emp2")).asString().trimmed().toUpper() != QLatin1String("S")) {
        r.mensagem = QStringLiteral("Empresa não contém obrigatoriedade para o e-Social !");
        return r;
    }
    if (!fAbrirProcedure(QStringLiteral("SpGrEmpr_Uni"), {nEmpresa})) {
        r.mensagem = QStringLiteral("Empresa não cadastrada !");
        return r;
    }
    // Copied out before the access check, because IdsKorven is shared and another routine opening
    // it would replace this row.
    const int estabelecimento = Dm->IdsKorven.field(QStringLiteral("Estab_Empr")).asInteger();
    const QString razao = Dm->IdsKorven.field(QStringLiteral("Razao_Empr")).asString().trimmed();
    if (!fUsuarioTemAcessoEmpresa(QString::number(nEmpresa))) {
        r.mensagem = QStringLiteral("O usuário não tem permissão para acessar esta empresa.");
        return r;
    }
    if (bExigirMatriz && estabelecimento != 0) {
        r.mensagem = QStringLiteral("Evento permitido apenas para Empresa Matriz");
        return r;
    }
    r.valida = true;
    r.razao = razao;
    return r;
}
