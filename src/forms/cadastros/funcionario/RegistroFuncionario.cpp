/*
 * Fills one employee's keys into the registry's data, hands them over as an alteration, and reads
 * the logged user's access value through a stored procedure. Registering refills the keys on every
 * call, so it does not rely on an earlier fill. Company and user come from the login globals,
 * which must be set first.
 */
#include "forms/cadastros/funcionario/RegistroFuncionario.h"

#include "foundation/LoginContext.h"
#include "foundation/data/DataModule.h"
#include "foundation/routines/DbRoutines.h"
#include "panel/registry/PCPainelControle.h"
#include "platform/Clock.h"
#include "platform/db/Query.h"

namespace funcionario {

const panel::TArrEsocialTabelas& fTabelasFuncionario()
{
    static const panel::TArrEsocialTabelas tabelas{panel::TEsocialTabelas::S2205, panel::TEsocialTabelas::S2206,
                                                   panel::TEsocialTabelas::S2306};
    return tabelas;
}

void pPreencherChavesFuncionario(panel::TPCPainelControle& painel, panel::TPCDados& dados, const QString& cCodigo)
{
    auto& e = dados.Esocial;
    e.S2205.Matriz = painel.RetornaMatriz(IntEmpresaAtual);
    e.S2205.Empre_Func = QString::number(IntEmpresaAtual);
    e.S2205.Codig_Func = cCodigo;
    e.S2205.Categ_Fun3 = panel::TTelaDeFuncionario::getCategoriasTrabSemVinculo();
    // The employee's data: the contract is compared on the employee's snapshot.
    e.S2205.Tela = panel::TTelasSistemaFolha::tlFuncionario;
    // The same keys for the contract and the worker without bond.
    for (panel::TTelaDeFuncionario* outro : {&e.S2206, &e.S2306}) {
        outro->Matriz = e.S2205.Matriz;
        outro->Empre_Func = e.S2205.Empre_Func;
        outro->Codig_Func = e.S2205.Codig_Func;
        outro->Categ_Fun3 = e.S2205.Categ_Fun3;
        outro->Tela = e.S2205.Tela;
    }
    auto& chaves = e.ChavesPrimariasSequencia;
    chaves.Empre = e.S2205.Matriz;
    chaves.Filia = IntEmpresaAtual;
    // The row key is a number while Codig_Func keeps the text: "000123" stays as typed there and
    // becomes 123 here. Text that is no number gives 0.
    chaves.Codig = cCodigo.toInt();
    // Year and month of the clock's today, not of the login competence: a day in March 2024 gives
    // "202403".
    chaves.Compe = plat::Clock::today().toString(QStringLiteral("yyyyMM"));
    chaves.Dtope = TDateTime::fromDateTime(plat::Clock::now());
}

void pRegistrarAlteracaoFuncionario(panel::TPCPainelControle& painel, panel::TPCDados& dados, const QString& cCodigo)
{
    pPreencherChavesFuncionario(painel, dados, cCodigo);
    // The key fill leaves Opera alone, so it is set here, before the registry gets the data.
    dados.Esocial.ChavesPrimariasSequencia.Opera = panel::PcOperacaoToInt(panel::TPcOperacao::opAlterar);
    painel.fRegistrarDados(fTabelasFuncionario(), dados, panel::TPcOperacao::opAlterar);
}

QString fAcessoUsuario(const QString& cOpcao)
{
    const QString opcao = cOpcao.toUpper();
    if (fAbrirProcedure(QStringLiteral("SPFPACES_UNI"), {StrUsuarioLogado, opcao})) {
        const QString valor = Dm->IdsKorven.field(QStringLiteral("CODIG_ACES")).asString().trimmed();
        // A blank value counts as no value and falls through to the default.
        if (!valor.isEmpty())
            return valor;
    }
    // The || binds tighter than ?:, so both options give "0"; "altsalar" matches too, being
    // compared in upper case.
    return opcao == QLatin1String("ALTSALAR") || opcao == QLatin1String("ALTFOTO") ? QStringLiteral("0")
                                                                                     : QStringLiteral("2");
}

}  // namespace funcionario
