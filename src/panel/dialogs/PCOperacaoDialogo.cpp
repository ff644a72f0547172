/*
 * Checks a confirmed dialog and turns it into rows. Both Gravar methods stop at the first bad
 * field with a warning and the field to focus, and write nothing until the checks pass. The
 * single-operation dialog then uses TPCBaseViewsController, which registers once or once per
 * listed item; a cancellation and the combined employee dialog go straight to a table controller.
 * Data travels in the shared TPCDados container, changed in place, so environment, keys and dates
 * have to be in it before RegistrarOperacao is called.
 */
#include "panel/dialogs/PCOperacaoDialogo.h"

#include "foundation/data/DataModule.h"
#include "foundation/routines/Datas.h"
#include "panel/data/PCBaseDAO.h"
#include "panel/registry/PCTabelasControllerFactory.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

#include <QDate>
#include <algorithm>

namespace panel {

namespace {

using E = TEsocialTabelas;
using O = TPcOperacao;

// The index is shared: position 0 here, marcado[0] and fNomeAmbiente(0) mean the official
// environment, position 1 the test one. Reordering this array alone would write to one environment
// and report the other.
const TTpAmbiente ambientes[] = {TTpAmbiente::tpOficial, TTpAmbiente::tpHomologacao};

// The date of a valid "dd/mm/yyyy" text (two-digit years completed).
TDateTime fData(const QString& texto)
{
    // Both callers run fDataValida on the text first. Qt reads MM as the month and mm as minutes,
    // hence the different case from the mask here.
    const QString completo = fFormatarData(QStringLiteral("dd/mm/yyyy"), texto.trimmed());
    return TDateTime::fromDate(QDate::fromString(completo, QStringLiteral("dd/MM/yyyy")));
}

// One registration per item of the list (or one when it is empty): the item's
// key values and the item itself in the container, then the key record back
// as it was. The key values of the last item stay.
template <class Item, class Registro>
bool fLeque(TPCBaseController& controller, TPCDados& dados, O operacao, const TPCLista<Item>& lista, Registro& registro,
            const std::function<void(TChavesPrimariasSequencia&, const Item&)>& chaves, const TPCProgresso& progresso)
{
    if (lista.isEmpty())
        return controller.RegistrarOperacao(dados, operacao);
    progresso.pMaximo(lista.Count());
    // Saved before the loop because each pass overwrites registro, which is a reference into the
    // container.
    const Registro copia = registro;
    bool gravou = false;
    for (int i = 0; i < lista.Count(); ++i) {
        const Item item = lista.GetItem(i);
        chaves(dados.Esocial.ChavesPrimariasSequencia, item);
        registro = item;
        // The call stands left of the || so that it runs for each item; with the operands swapped,
        // the first success would skip the rest. Results of false, true, false give true.
        gravou = controller.RegistrarOperacao(dados, operacao) || gravou;
        progresso.pPosicao(i + 1);
    }
    registro = copia;
    return gravou;
}

struct TLeque {
    E tabela;
    std::vector<O> operacoes;
    std::function<bool(TPCBaseController&, TPCDados&, O, const TPCProgresso&)> gravar;
};

// The tables that fan out over their lists, and for which operations. The
// contract change fans out for its alteration too, so that a working-hours
// change reaches every worker of the schedule.
const std::vector<TLeque>& leques()
{
    using C = TChavesPrimariasSequencia;
    // Built on the first call and kept, so pointers into it stay valid. A pair missing here gets a
    // single registration: altering S1020 or excluding S2206 does not walk the list.
    static const std::vector<TLeque> lista = {
        {E::S1010, {O::opInserir, O::opAlterar, O::opExcluir},
         [](TPCBaseController& c, TPCDados& d, O op, const TPCProgresso& p) {
             return fLeque<T1010>(c, d, op, d.Esocial.S1010Lista, d.Esocial.S1010, [](C& k, const T1010& i) {
                 k.Empre = i.Empre_1010;
                 k.Codig = i.Codig_Even;
             }, p);
         }},
        {E::S1020, {O::opInserir},
         [](TPCBaseController& c, TPCDados& d, O op, const TPCProgresso& p) {
             // Sets Codig alone; Empre keeps what the container already had, unlike in the other
             // entries.
             return fLeque<T1020>(c, d, op, d.Esocial.S1020Lista, d.Esocial.S1020,
                                  [](C& k, const T1020& i) { k.Codig = i.Codig_Lota; }, p);
         }},
        {E::S1030, {O::opInserir, O::opAlterar, O::opExcluir},
         [](TPCBaseController& c, TPCDados& d, O op, const TPCProgresso& p) {
             return fLeque<T1030>(c, d, op, d.Esocial.S1030Lista, d.Esocial.S1030, [](C& k, const T1030& i) {
                 k.Codig = i.Codig_Carg;
                 k.Empre = i.Matriz;
             }, p);
         }},
        {E::S1040, {O::opInserir, O::opAlterar, O::opExcluir},
         [](TPCBaseController& c, TPCDados& d, O op, const TPCProgresso& p) {
             return fLeque<T1040>(c, d, op, d.Esocial.S1040Lista, d.Esocial.S1040, [](C& k, const T1040& i) {
                 k.Codig = i.Codig_Carg;
                 k.Empre = i.Matriz;
             }, p);
         }},
        {E::S1050, {O::opInserir, O::opAlterar, O::opExcluir},
         [](TPCBaseController& c, TPCDados& d, O op, const TPCProgresso& p) {
             return fLeque<T1050>(c, d, op, d.Esocial.S1050Lista, d.Esocial.S1050, [](C& k, const T1050& i) {
                 k.Codig = i.Codig_Jor1;
                 k.Empre = i.Empre_Jor1;
             }, p);
         }},
        {E::S2206, {O::opInserir, O::opAlterar},
         [](TPCBaseController& c, TPCDados& d, O op, const TPCProgresso& p) {
             // The explicit reference type makes fLeque deduce TTelaDeFuncionario as Registro, so
             // that is the type it saves and restores while the items are T2206.
             TTelaDeFuncionario& registro = d.Esocial.S2206;
             return fLeque<T2206>(c, d, op, d.Esocial.S2206Lista, registro, [](C& k, const T2206& i) {
                 k.Empre = i.Matriz;
                 // Text codes become numbers: "000123" gives 123, and text that is not a number
                 // gives 0.
                 k.Filia = i.Empre_Func.trimmed().toInt();
                 k.Codig = i.Codig_Func.trimmed().toInt();
             }, p);
         }},
    };
    return lista;
}

// Both table and operation have to match. The result points into the static list, so the caller
// must not free it; null means no fan-out.
const TLeque* fLequeDe(E tabela, O operacao)
{
    for (const TLeque& l : leques())
        if (l.tabela == tabela && std::find(l.operacoes.begin(), l.operacoes.end(), operacao) != l.operacoes.end())
            return &l;
    return nullptr;
}

// The environment is held twice in the container, as the enum and as the number in the key;
// setting both here keeps them in step.
void pDefinirAmbiente(TPCDados& dados, TTpAmbiente ambiente)
{
    dados.Esocial.Ambiente = ambiente;
    dados.Esocial.ChavesPrimariasSequencia.Ambie = TpAmbienteToInt(ambiente);
}

}  // namespace

// ---- Rows of one operation in one environment ------------------------------

bool TPCBaseViewsController::fTemLeque(TEsocialTabelas tabela, TPcOperacao operacao)
{
    return fLequeDe(tabela, operacao) != nullptr;
}

// Runs one environment from a zeroed bar. Altering S1010 with three listed items sets the maximum
// to 3, moves the bar through 1, 2, 3 and registers three times; with both environments ticked the
// dialog calls this twice, six registrations in total.
bool TPCBaseViewsController::GravarEventoNoeSocialPorAmbiente(TTpAmbiente ambiente, TEsocialTabelas tabela,
                                                              TConexao* AConexao, TPCDados& dados) const
{
    FProgressBar.pPosicao(0);
    auto controller = TPCTabelasControllerFactory::CreateFactory(tabela, AConexao);
    pDefinirAmbiente(dados, ambiente);
    if (const TLeque* leque = fLequeDe(tabela, FOperacao))
        return leque->gravar(*controller, dados, FOperacao, FProgressBar);
    return controller->RegistrarOperacao(dados, FOperacao);
}

// ---- The dialogs of one operation ------------------------------------------

TPCOperacaoDialogo::TPCOperacaoDialogo(TEsocialTabelas tabela, TPCDados& dados, TPcOperacao operacao)
    : FTabela(tabela), FDados(dados), FOperacao(operacao), FConexao(std::make_unique<TConexao>(Dm->IdbKorven))
{
}

TPCOperacaoDialogo::~TPCOperacaoDialogo() = default;

QString TPCOperacaoDialogo::MsgAmbiente()
{
    return QStringLiteral("Escolha ao menos um dos ambientes!");
}

QString TPCOperacaoDialogo::MsgDataAlteracao()
{
    return QStringLiteral("Data de Alteração Inválida!");
}

QString TPCOperacaoDialogo::MsgConcluido()
{
    return QStringLiteral("Operações concluídas!");
}

QString TPCOperacaoDialogo::Titulo() const
{
    return EsocialTabelasToStr(FTabela, {TOpcaoTabelaStr::toComHifen});
}

QString TPCOperacaoDialogo::fNomeOperacao(TPcOperacao operacao)
{
    switch (operacao) {
    case O::opInserir:
        return QStringLiteral("Inclusão");
    case O::opAlterar:
        return QStringLiteral("Alteração");
    case O::opExcluir:
        return QStringLiteral("Exclusão");
    case O::opCancelar:
        break;
    }
    return QStringLiteral("Cancelar");
}

QString TPCOperacaoDialogo::TituloGrupo() const
{
    return QStringLiteral(" e-Social (%1) ").arg(fNomeOperacao(FOperacao));
}

QString TPCOperacaoDialogo::Evento() const
{
    return QStringLiteral("Evento: ") + Titulo();
}

QString TPCOperacaoDialogo::fNomeAmbiente(int nAmbiente)
{
    return nAmbiente == 0 ? QStringLiteral("Ambiente Oficial") : QStringLiteral("Ambiente de Teste");
}

QString TPCOperacaoDialogo::MsgConclusao(const QStringList& registrados)
{
    if (registrados.isEmpty())
        return QStringLiteral("Nenhuma operação foi registrada.");
    return MsgConcluido() + QStringLiteral("\r\nRegistrado: ") + registrados.join(QStringLiteral("; ")) + u'.';
}

// Concluido tells that the run ended, not that something was written: it is true even when the
// registrations returned false. Whether rows exist is answered by Gravou().
TPCResultadoDialogo TPCOperacaoDialogo::Gravar(bool bAmbOficial, bool bAmbTeste, const QString& cDataAlteracao,
                                               const TPCProgresso& progresso)
{
    // Cleared before the checks, so a refused attempt after a successful one reports false.
    FGravou = false;
    if (FOperacao == O::opAlterar && !fDataValida(cDataAlteracao, false)) {
        plat::messages().warning(MsgDataAlteracao());
        return {false, TPCCampoDialogo::cdDatAlteracao};
    }
    if (!bAmbOficial && !bAmbTeste) {
        plat::messages().warning(MsgAmbiente());
        return {false, TPCCampoDialogo::cdAmbOficial};
    }
    const bool marcado[] = {bAmbOficial, bAmbTeste};
    QStringList registrados;
    // FGravou is an or over both environments: true for official and false for test ends as true,
    // with one entry in the closing message.
    const auto anotar = [&](int i, bool gravou) {
        if (gravou)
            registrados << QStringLiteral("%1 (%2) no %3").arg(Titulo(), fNomeOperacao(FOperacao), fNomeAmbiente(i));
        FGravou = gravou || FGravou;
    };
    // A cancellation builds its table controller directly, so it neither fans out nor moves the
    // progress bar: one registration per ticked environment.
    if (FOperacao == O::opCancelar) {
        for (int i = 0; i < 2; ++i) {
            if (!marcado[i])
                continue;
            pDefinirAmbiente(FDados, ambientes[i]);
            auto controller = TPCTabelasControllerFactory::CreateFactory(FTabela, FConexao.get());
            anotar(i, controller->RegistrarOperacao(FDados, O::opCancelar));
        }
    } else {
        if (FOperacao == O::opAlterar) {
            FDados.Esocial.Tabela = FTabela;
            FDados.Esocial.ChavesPrimariasSequencia.Dtope = fData(cDataAlteracao);
            // The sequence of each alteration row is read right before its
            // insert (per company and environment), not once here.
        }
        const TPCBaseViewsController controller(FOperacao, progresso);
        for (int i = 0; i < 2; ++i)
            if (marcado[i])
                anotar(i, controller.GravarEventoNoeSocialPorAmbiente(ambientes[i], FTabela, FConexao.get(), FDados));
    }
    plat::messages().information(MsgConclusao(registrados));
    return {true, TPCCampoDialogo::cdNenhum};
}

// ---- The combined dialog of the employee changes ---------------------------

TPC2205_2206_2306Dialogo::TPC2205_2206_2306Dialogo(TPCDados& dados, bool bChamadaAposGravarFunc)
    : FDados(dados),
      FS2205(dados.Esocial.S2205.GerarRegistro),
      FS2206(dados.Esocial.S2206.GerarRegistro),
      FS2306(dados.Esocial.S2306.GerarRegistro),
      FChamadaAposGravarFunc(bChamadaAposGravarFunc),
      FFuncionario(dados.Esocial.S2205.Codig_Func),
      FNomeFuncionario(QStringLiteral(" ") + dados.Esocial.S2205.NomeFuncionario),
      FConexao(std::make_unique<TConexao>(Dm->IdbKorven)),
      FDao(std::make_unique<TPCBaseDAO>(FConexao.get()))
{
}

// FDao was built on the raw pointer of FConexao and has to go first. The header only
// forward-declares TPCBaseDAO, so its deletion must be compiled here, where the type is complete.
TPC2205_2206_2306Dialogo::~TPC2205_2206_2306Dialogo()
{
    FDao.reset();
    FConexao.reset();
}

QString TPC2205_2206_2306Dialogo::Titulo()
{
    return QStringLiteral("eSocial - Alteração de Dados Cadastrais / Contrato de Trabalho");
}

QString TPC2205_2206_2306Dialogo::MsgDataInicio()
{
    return QStringLiteral("Data de Início do Efeito Inválida!");
}

QString TPC2205_2206_2306Dialogo::MsgNenhumaData()
{
    return QStringLiteral("Preencha a data de alteração de pelo menos um dos eventos!");
}

QString TPC2205_2206_2306Dialogo::Funcionario() const
{
    return fSomenteDigitos(FFuncionario, 6);
}

// A date filled in here selects the event, since Gravar does not register a part whose date is
// blank. Opened other than after an employee save, the dialog starts with no event selected.
TPCEstado2205_2206_2306 TPC2205_2206_2306Dialogo::EstadoInicial() const
{
    TPCEstado2205_2206_2306 e;
    if (FChamadaAposGravarFunc) {
        const QString hoje = plat::Clock::today().toString(QStringLiteral("dd/MM/yyyy"));
        e.DatS2205 = FS2205 ? hoje : QString();
        e.DatS2206 = FS2206 ? hoje : QString();
        e.DatS2306 = FS2306 ? hoje : QString();
    }
    return e;
}

// Follows the order of partes in Gravar. cdNenhum means no event is enabled, in which case Gravar
// cannot get past its check for at least one date.
TPCCampoDialogo TPC2205_2206_2306Dialogo::PrimeiroCampo() const
{
    if (FS2205)
        return TPCCampoDialogo::cdDatS2205;
    if (FS2206)
        return TPCCampoDialogo::cdDatS2206;
    if (FS2306)
        return TPCCampoDialogo::cdDatS2306;
    return TPCCampoDialogo::cdNenhum;
}

TPCResultadoDialogo TPC2205_2206_2306Dialogo::Gravar(const TPCEstado2205_2206_2306& estado)
{
    FGravou = false;
    struct Parte {
        bool habilitada;
        const QString& data;
        TPCCampoDialogo campo;
        E tabela;
    };
    const Parte partes[] = {{FS2205, estado.DatS2205, TPCCampoDialogo::cdDatS2205, E::S2205},
                            {FS2206, estado.DatS2206, TPCCampoDialogo::cdDatS2206, E::S2206},
                            {FS2306, estado.DatS2306, TPCCampoDialogo::cdDatS2306, E::S2306}};
    // The dates of the enabled parts are checked before the first write, so a bad S-2306 date
    // cannot leave an S-2205 row behind.
    for (const Parte& p : partes) {
        if (p.habilitada && !fDataValida(p.data, !FChamadaAposGravarFunc)) {
            plat::messages().warning(TPCOperacaoDialogo::MsgDataAlteracao());
            return {false, p.campo};
        }
    }
    // The start date is checked whenever S-2206 is enabled, even if that event's own alteration
    // date is blank.
    if (FS2206 && !fDataValida(estado.DatInici, true)) {
        plat::messages().warning(MsgDataInicio());
        return {false, TPCCampoDialogo::cdDatInici};
    }
    bool algumaData = false;
    for (const Parte& p : partes)
        algumaData = algumaData || (p.habilitada && !p.data.trimmed().isEmpty());
    if (!algumaData) {
        plat::messages().warning(MsgNenhumaData());
        return {false, PrimeiroCampo()};
    }
    if (!estado.AmbOficial && !estado.AmbTeste) {
        plat::messages().warning(TPCOperacaoDialogo::MsgAmbiente());
        return {false, TPCCampoDialogo::cdAmbOficial};
    }
    const bool marcado[] = {estado.AmbOficial, estado.AmbTeste};
    QStringList registrados;
    // Goes event by event, official before test within each. With S-2205 and S-2306 dated and both
    // environments ticked, fRegistrar runs four times: S-2205 official, S-2205 test, S-2306
    // official, S-2306 test.
    for (const Parte& p : partes) {
        if (!p.habilitada || p.data.trimmed().isEmpty())
            continue;
        const TDateTime data = fData(p.data);
        for (int i = 0; i < 2; ++i) {
            // The write happens inside this condition, after the tick is tested, so an unticked
            // environment is not touched. A false answer leaves the pair out of the closing
            // message and the loop goes on.
            if (!marcado[i] || !fRegistrar(p.tabela, ambientes[i], data, estado))
                continue;
            FGravou = true;
            registrados << QStringLiteral("%1 no %2").arg(EsocialTabelasToStr(p.tabela, {TOpcaoTabelaStr::toComHifen}),
                                                          TPCOperacaoDialogo::fNomeAmbiente(i));
        }
    }
    plat::messages().information(TPCOperacaoDialogo::MsgConclusao(registrados));
    return {true, TPCCampoDialogo::cdNenhum};
}

// Registers one event in one environment, as an insertion even though it reports a change. It
// calls the table controller directly, so this class does not walk S2206Lista here.
bool TPC2205_2206_2306Dialogo::fRegistrar(TEsocialTabelas tabela, TTpAmbiente ambiente, const TDateTime& dataAlteracao,
                                          const TPCEstado2205_2206_2306& estado)
{
    auto controller = TPCTabelasControllerFactory::CreateFactory(tabela, FConexao.get());
    TPCDadosTabelasEsocial& e = FDados.Esocial;
    TChavesPrimariasSequencia& k = e.ChavesPrimariasSequencia;
    k.Ambie = TpAmbienteToInt(ambiente);
    // The month comes from today, not from the alteration date: a change dated last month still
    // goes under the current one.
    k.Compe = plat::Clock::today().toString(QStringLiteral("yyyyMM"));
    k.Opera = PcOperacaoToInt(O::opInserir);
    e.Ambiente = ambiente;
    e.Tabela = tabela;
    // Asked for anew on each call, after environment, month, operation and table are set, because
    // the container is what the DAO receives.
    k.Seque = FDao->RetornaSequeProx(tabela, FDados);
    // These S-2206 fields and the three DtAlt are filled whichever event is being written. The
    // date is the current event's, so the next event's call overwrites it in the other records
    // too.
    e.S2206.DtEfr_2206 = estado.DatInici.trimmed();
    e.S2206.DscAl_2206 = estado.MemS2206.trimmed();
    e.S2205.DtAlt = dataAlteracao;
    e.S2206.DtAlt = dataAlteracao;
    e.S2306.DtAlt = dataAlteracao;
    return controller->RegistrarOperacao(FDados, O::opInserir);
}

}  // namespace panel
