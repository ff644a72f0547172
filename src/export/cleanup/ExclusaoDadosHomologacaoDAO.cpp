/*
 * Looks for restricted-production rows in a fixed list of event tables and deletes them after a
 * confirmation. Both operations read the cut-off day first, then walk the same list, building one
 * statement per table from the names TTabelasEventos gives for its event code. The search stops at
 * its first hit, while the deletion commits as it goes.
 */
#include "export/cleanup/ExclusaoDadosHomologacaoDAO.h"

#include "export/codes/TabelasEventos.h"
#include "foundation/routines/ConvertError.h"
#include "platform/Messages.h"
#include "platform/TDateTime.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace {

using T = TTabelasEventos;

const QChar CR = QLatin1Char('\r');

void atribuirCorte(db::Query& q, const QDate& corte)
{
    q.param(QStringLiteral("DataCorte")).setDate(TDateTime::fromDate(corte));
}

}  // namespace

const QList<int>& TExclusaoDadosHomologacaoDAO::tabelas()
{
    // S-2205, S-2206, S-2210, S-2306 and S-1250 are left alone.
    static const QList<int> lista = {1000, 1005, 1010, 1020, 1030, 1040, 1050, 1060, 1070, 2190,
                                     2200, 2230, 2250, 2299, 2300, 2399, 1200, 1210, 1295, 1299};
    return lista;
}

QDate TExclusaoDadosHomologacaoDAO::fDataCorte()
{
    const QString texto = fDataLimpezaHomologacao().trimmed();
    const QDate data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    // An empty parameter ends here too, as does an impossible day such as 31/02/2018.
    if (!data.isValid())
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(texto));
    return data;
}

bool TExclusaoDadosHomologacaoDAO::fVerificaSeHaDadosHomologacaoNaBase()
{
    const QDate corte = fDataCorte();
    for (int n : tabelas()) {
        // Tests the processing date alone: a row without one is not found here, although the
        // deletion may take it by its status.
        auto q = CriarQuery(QStringLiteral("Select First 1 1 From %1 Where %2 = 1 And %3 < :DataCorte")
                                .arg(T::tabelaSql(n), T::colunaSql("AMBIE", n), T::colunaSql("DTPRO", n)));
        atribuirCorte(*q, corte);
        q->open();
        if (!q->eof())
            return true;
    }
    return false;
}

void TExclusaoDadosHomologacaoDAO::pLimparDadosHomologacaoNaBase()
{
    // Read before the question and outside the try block, so an invalid date reaches the caller as
    // an exception and nothing is asked or deleted.
    const QDate corte = fDataCorte();
    const QString pergunta =
        QStringLiteral("Essa opção irá DELETAR todos os dados de homologação do BANCO DE DADOS antes de ")
        + corte.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" !") + CR + CR
        + QStringLiteral("Isto NÃO irá remover os dados do servidor eSocial, somente do banco de dados.") + CR + CR
        + QStringLiteral("Tem certeza que deseja realizar a remoção?");
    if (!plat::messages().confirm(pergunta, QStringLiteral("Confirmação")))
        return;
    try {
        for (int n : tabelas()) {
            const QString statu = T::colunaSql("STATU", n);
            // The parentheses keep the environment test over all three conditions; without them,
            // rows with status null, 0 or 1 would go in any environment. A test row with status 0
            // goes whatever its date, while one with status 3 goes only if processed before the
            // cut-off.
            auto q = CriarQuery(
                QStringLiteral("Delete From %1 Where %2 = 1 And ( %3 < :DataCorte Or %4 Is Null Or %4 In (0, 1) )")
                    .arg(T::tabelaSql(n), T::colunaSql("AMBIE", n), T::colunaSql("DTPRO", n), statu));
            atribuirCorte(*q, corte);
            q->exec();
            // Committing inside the loop limits the rollback below to the table in work: a failure
            // at 1020 leaves 1000, 1005 and 1010 emptied of their matching rows.
            transacao().commitRetaining();
        }
    } catch (const std::exception&) {
        desfazer();
        plat::messages().warning(QStringLiteral("Ocorreu um erro durante a exclusão !"));
        return;
    }
    plat::messages().information(QStringLiteral("Exclusão realizada !"));
}
