/*
 * Guards a screen's access to the table controllers and chooses how each saved table is
 * registered. The constructor reads the switch and creates the controllers, and the entry points
 * that use them return early when it is off. fRegistrarDados passes its tables to fRegistrar,
 * which sends S2205, S2206 and S2306 to one combined step and the others to fRegistrarTabela; both
 * end in a controller or in the dialog function held by exibirTela. Snapshots must be taken before
 * the save, because alterations are registered only when a controller reports a change.
 */
#include "panel/registry/PCPainelControle.h"

#include "foundation/data/DataModule.h"
#include "foundation/params/ParamDAO.h"
#include "foundation/shell/ScreenRegistry.h"
#include "panel/registry/PCTabelasControllerFactory.h"
#include "platform/Messages.h"

namespace panel {

namespace {

// A static inside the function is built on first use, so a dialog can register itself during
// static initialisation whatever the order of the source files.
TExibirTela& exibirTela()
{
    static TExibirTela exibir;
    return exibir;
}

bool fConjunto(TEsocialTabelas tabela)
{
    return tabela == TEsocialTabelas::S2205 || tabela == TEsocialTabelas::S2206 || tabela == TEsocialTabelas::S2306;
}

// Registered at once by their controllers, without a dialog.
bool fRegistroDireto(TEsocialTabelas tabela)
{
    switch (tabela) {
    case TEsocialTabelas::S1200:
    case TEsocialTabelas::S1210:
    case TEsocialTabelas::S1299:
    case TEsocialTabelas::S2230:
    case TEsocialTabelas::S2299:
    case TEsocialTabelas::S2399:
        return true;
    default:
        return false;
    }
}

}  // namespace

TPCPainelControle::TPCPainelControle(TPcSistema sistema, const TArrEsocialTabelas& tabelas)
    : FSistema(sistema), FConexao(std::make_unique<TConexao>(Dm->IdbKorven))
{
    FHabilitarPainelControle = TParametrosController::fAtivarPainelControle();
    if (!FHabilitarPainelControle)
        return;
    // A table the factory does not know raises and ends the loop: controllers made before it stay,
    // later ones are not made, and the switch remains on. With three tables and the second
    // unknown, only the first gets a controller.
    fProtegido([&] {
        for (TEsocialTabelas tabela : tabelas)
            FDadosIniciais.push_back(TPCTabelasControllerFactory::CreateFactory(tabela, FConexao.get()));
        return true;
    });
}

TPCPainelControle::TPCPainelControle(TPcSistema sistema, TEsocialTabelas tabela)
    : TPCPainelControle(sistema, TArrEsocialTabelas{tabela})
{
}

TPCPainelControle::~TPCPainelControle()
{
    // The controllers hold a raw pointer to the connection, so they are destroyed before it.
    FDadosIniciais.clear();
    FConexao.reset();
}

void TPCPainelControle::pRegistrarExibirTela(TExibirTela exibir)
{
    exibirTela() = std::move(exibir);
}

QString TPCPainelControle::MsgTabelaNaoInicializada()
{
    return QStringLiteral("Tabela não inicializada no construtor");
}

QString TPCPainelControle::fMsgClasseNaoEncontrada(TEsocialTabelas tabela)
{
    return QStringLiteral("Classe ") + EsocialTabelasToStr(tabela, {TOpcaoTabelaStr::toSomenteNumeros})
           + QStringLiteral(" não encontrada!");
}

// Handlers are tried in order: ERegistro comes first so that its text appears as a warning, and
// other standard exceptions go to the error display. Either way the step's answer becomes false.
bool TPCPainelControle::fProtegido(const std::function<bool()>& passo)
{
    try {
        return passo();
    } catch (const ERegistro& erro) {
        plat::messages().warning(erro.Texto());
    } catch (const std::exception& erro) {
        pExibirErroClasseMensagem(erro);
    }
    return false;
}

TPCBaseController* TPCPainelControle::fController(TEsocialTabelas tabela) const
{
    // The first match wins, so if a table was given twice its second controller is not reached by
    // this search.
    for (const auto& controller : FDadosIniciais)
        if (controller->Tabela() == tabela)
            return controller.get();
    return nullptr;
}

TPCBaseController& TPCPainelControle::fControllerOuClasse(TEsocialTabelas tabela) const
{
    if (TPCBaseController* c = fController(tabela))
        return *c;
    throw ERegistro(fMsgClasseNaoEncontrada(tabela));
}

TPCBaseController& TPCPainelControle::fControllerOuTabela(TEsocialTabelas tabela) const
{
    if (TPCBaseController* c = fController(tabela))
        return *c;
    throw ERegistro(MsgTabelaNaoInicializada());
}

void TPCPainelControle::GuardarDadosIniciais(TPCDados& dados)
{
    if (!FHabilitarPainelControle)
        return;
    // One guard surrounds the whole loop, so an error in one controller leaves the later ones with
    // the snapshots they had.
    fProtegido([&] {
        for (const auto& controller : FDadosIniciais)
            controller->GuardarDadosIniciais(dados);
        return true;
    });
}

void TPCPainelControle::GuardarDadosIniciais(const TArrEsocialTabelas& tabelas, TPCDados& dados)
{
    if (!FHabilitarPainelControle)
        return;
    fProtegido([&] {
        for (TEsocialTabelas tabela : tabelas)
            fControllerOuTabela(tabela).GuardarDadosIniciais(dados);
        return true;
    });
}

void TPCPainelControle::GuardarDadosIniciais(TEsocialTabelas tabela, TPCDados& dados)
{
    GuardarDadosIniciais(TArrEsocialTabelas{tabela}, dados);
}

void TPCPainelControle::pPreencherLista(TEsocialTabelas tabela, TPCDados& dados)
{
    if (!FHabilitarPainelControle)
        return;
    fProtegido([&] {
        fControllerOuClasse(tabela).pPreencherLista(dados);
        return true;
    });
}

bool TPCPainelControle::fVerificarSeHouveAlteracao(TEsocialTabelas tabela, TPCDados& dados)
{
    if (!FHabilitarPainelControle)
        return false;
    // A failed check also answers false, which the caller can't tell from an unchanged record
    // except by the message shown.
    return fProtegido([&] { return fControllerOuClasse(tabela).fVerificarSeHouveAlteracao(dados); });
}

bool TPCPainelControle::ContemRegistroNoBanco(TEsocialTabelas tabela, TPCDados& dados)
{
    if (!FHabilitarPainelControle)
        return false;
    return fProtegido([&] { return fControllerOuTabela(tabela).ContemRegistroNoBanco(dados); });
}

int TPCPainelControle::RetornaMatriz(int nEmpresa)
{
    // Works with the switch off because the connection is created in the initialiser list, before
    // the switch is read.
    return TPCBaseDAO(FConexao.get()).RetornaMatriz(nEmpresa);
}

bool TPCPainelControle::pExibirTela(TEsocialTabelas tabela, TPCDados& dados, TPcOperacao operacao)
{
    if (!FHabilitarPainelControle)
        return false;
    return fProtegido([&] {
        const TExibirTela& exibir = exibirTela();
        // Until a dialog function is registered, the user gets a notice and nothing is written.
        if (!exibir) {
            plat::messages().information(
                fMensagemTelaIndisponivel(EsocialTabelasToStr(tabela, {TOpcaoTabelaStr::toComHifen})));
            return false;
        }
        return exibir(tabela, dados, operacao, FConexao.get());
    });
}

bool TPCPainelControle::fRegistrarDados(const TArrEsocialTabelas& tabelas, TPCDados& dados, TPcOperacao operacao)
{
    if (!FHabilitarPainelControle || FSistema != TPcSistema::sisEsocial)
        return false;
    return fProtegido([&] { return fRegistrar(tabelas, dados, operacao); });
}

bool TPCPainelControle::fRegistrarDados(TPCDados& dados, TPcOperacao operacao)
{
    if (FDadosIniciais.empty())
        return false;
    TArrEsocialTabelas tabelas;
    for (const auto& controller : FDadosIniciais)
        tabelas << controller->Tabela();
    return fRegistrarDados(tabelas, dados, operacao);
}

bool TPCPainelControle::fRegistrarDados(TEsocialTabelas tabela, TPCDados& dados, TPcOperacao operacao)
{
    return fRegistrarDados(TArrEsocialTabelas{tabela}, dados, operacao);
}

bool TPCPainelControle::fRegistrar(const TArrEsocialTabelas& tabelas, TPCDados& dados, TPcOperacao operacao)
{
    bool escreveu = false;
    const bool juntos = dados.Esocial.S2206.Tela != TTelasSistemaFolha::tlParametrosHorarios;
    TArrEsocialTabelas restantes = tabelas;
    // The first table of the S2205, S2206 and S2306 set handles all three and takes the others off
    // the list, so the combined dialog opens once. For S2200, S2206, S2205 the loop runs twice:
    // S2200 alone, then the set. From the tlParametrosHorarios screen each goes through
    // fRegistrarTabela instead.
    while (!restantes.isEmpty()) {
        const TEsocialTabelas tabela = restantes.takeFirst();
        if (juntos && fConjunto(tabela)) {
            restantes = RemoverTabelas(restantes, {TEsocialTabelas::S2205, TEsocialTabelas::S2206, TEsocialTabelas::S2306});
            // The call stands left of the || so that it runs even when an earlier table has
            // already written.
            escreveu = fRegistrarConjunto(dados) || escreveu;
            continue;
        }
        // A refusal or a failure of one table does not stop the others.
        escreveu = fProtegido([&] { return fRegistrarTabela(tabela, dados, operacao); }) || escreveu;
    }
    return escreveu;
}

// Needs controllers for all three tables, even if the screen asked for one, and raises when one is
// missing. All three checks run before the decision, so every GerarRegistro flag is fresh in the
// data handed to the dialog. The caller's operation plays no part: the set is registered as an
// alteration.
bool TPCPainelControle::fRegistrarConjunto(TPCDados& dados)
{
    TPCDadosTabelasEsocial& e = dados.Esocial;
    e.S2205.GerarRegistro = fControllerOuClasse(TEsocialTabelas::S2205).fVerificarSeHouveAlteracao(dados);
    e.S2206.GerarRegistro = fControllerOuClasse(TEsocialTabelas::S2206).fVerificarSeHouveAlteracao(dados);
    e.S2306.GerarRegistro = fControllerOuClasse(TEsocialTabelas::S2306).fVerificarSeHouveAlteracao(dados);
    if (!e.S2205.GerarRegistro && !e.S2206.GerarRegistro && !e.S2306.GerarRegistro)
        return false;
    return pExibirTela(TEsocialTabelas::S2205, dados, TPcOperacao::opAlterar);
}

bool TPCPainelControle::fRegistrarTabela(TEsocialTabelas tabela, TPCDados& dados, TPcOperacao operacao)
{
    // Only an alteration depends on the snapshot; insertions and exclusions go on without a
    // comparison.
    if (operacao == TPcOperacao::opAlterar && !fControllerOuClasse(tabela).fVerificarSeHouveAlteracao(dados))
        return false;
    if (fRegistroDireto(tabela))
        return fControllerOuTabela(tabela).RegistrarOperacao(dados, operacao);
    return pExibirTela(tabela, dados, operacao);
}

}  // namespace panel
