/*
 * Lets the user edit a stored notice of dismissal and registers its cancellation. definicaoTela,
 * camposTela and regrasTela describe the screen, its fields and its checks as tables, which the
 * constructor hands to the base class. The key is entered in two steps: the employee is checked
 * first, then the notice date, whose check also loads the record. The list of reasons doubles as
 * state: more than one item in it means that a cancellation date was accepted, and pAjustarCampos
 * derives from that what can be edited.
 */
#include "forms/cadastros/aviso/FrmTabAvisoPrevio.h"

#include "forms/cadastros/aviso/FrmConsAvisoPrevio.h"
#include "foundation/LoginContext.h"
#include "foundation/cadastro/RotinasCadastro.h"
#include "foundation/data/DataModule.h"
#include "foundation/routines/Datas.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "panel/registry/PCPainelControle.h"
#include "payroll/dao/OccurrenceDAOs.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using forms::TCampoCadastro;
using forms::TEscopo;
using forms::TTipoCampo;

namespace {

// Control names shared by the field table, the rules and the handlers, which find a control by
// this text. The employee's button and memo are repeated as literals further down and must keep
// matching the field table.
const QString Funcionario = QStringLiteral("cxTxtFunci_Avis");
const QString DataAviso = QStringLiteral("cxDatDataA_Avis");
const QString Tipo = QStringLiteral("cxCmbTipoA_Avis");
const QString Previsao = QStringLiteral("cxDatDataD_Avis");
const QString Cancelamento = QStringLiteral("cxDatDataC_Avis");
const QString Motivo = QStringLiteral("cxCmbCance_Avis");
const QString ObsCancelamento = QStringLiteral("cxTxtObseC_Avis");
// The only item while there is no cancellation. The field table starts with it and pAjustarMotivos
// puts it back, so both give a list of exactly one item.
const QString NaoSeAplica = QStringLiteral("0 - Não se aplica");

// The number before the dash is the stored code, not the position: code 9 is at index 3. Whoever
// selects a reason from a record must search for the code.
QStringList motivos()
{
    return {QStringLiteral("1 - Reconsideração prevista no artigo 489 da CLT"), QStringLiteral("2 - Determinação Judicial"),
            QStringLiteral("3 - Cumprimento de norma legal"), QStringLiteral("9 - Outros")};
}

// The cast is unchecked. It holds because the tables that use it are given only to the constructor
// of TFrmTabAvisoPrevio.
TFrmTabAvisoPrevio& aviso(forms::TTelaCadastro& tela)
{
    return static_cast<TFrmTabAvisoPrevio&>(tela);
}

// Parses the field as it stands and doesn't report a bad text, so a caller that may meet one has
// to ask fDataValida first.
TDateTime dataDe(const forms::TTelaCadastro& tela, const QString& cCampo)
{
    return TDateTime::fromText(tela.fTexto(cCampo).trimmed());
}

forms::TDefinicaoTela definicaoTela()
{
    forms::TDefinicaoTela d;
    d.cClasse = QStringLiteral("TFrmTabAvisoPrevio");
    d.cTitulo = QStringLiteral("Aviso Prévio");
    d.cChave = Funcionario;
    // The employee code alone doesn't identify a notice, since one employee may have several; the
    // date completes the key.
    d.chavesAdicionais = {DataAviso};
    d.nLarguraChave = 6;
    d.cCampoAposConsulta = DataAviso;
    d.cUltimoCampo = ObsCancelamento;
    d.cMenuAjuda = QStringLiteral("763");
    d.tabelas = {panel::TEsocialTabelas::S2250};
    // Only a cancellation is registered: no snapshot of the loaded notice.
    d.bGuardarDadosIniciais = false;
    return d;
}

forms::TTabelaCampos camposTela()
{
    // There is no code 3 here, so code and position part ways after the second item: code 4 is at
    // index 2.
    const QStringList tipos{
        QStringLiteral("1 - Trabalhado dado pelo empregador ao empregado, que optou pela redução de duas horas diárias"),
        QStringLiteral("2 - Trabalhado dado pelo empregador ao empregado, que optou pela redução de dias corridos"),
        QStringLiteral("4 - Pedido de demissão pelo empregado, não dispensado de seu cumprimento, sob pena de desconto, "
                       "pelo empregador, dos salários correspondentes ao prazo respectivo"),
        QStringLiteral("5 - Trabalhado dado pelo empregador rural ao empregado, com redução de um dia por semana")};
    // clang-format off
    return {
        {.cNome = Funcionario, .cRotulo = "Funcionário:", .cDica = "Código do Funcionário", .cColuna = "FUNCI_AVIS",
         .tipo = TTipoCampo::Codigo, .cMascara = "######", .cBotao = "cxButFunci_Avis", .cMemo = "cxMmFunci_Avis"},
        {.cNome = DataAviso, .cRotulo = "Data do Aviso :", .cDica = "Data do Aviso Prévio", .cColuna = "DATAA_AVIS",
         .tipo = TTipoCampo::Data, .cProximo = Tipo},
        {.cNome = Tipo, .cRotulo = "Tipo do Aviso Prévio:", .cDica = "Tipo do Aviso Prévio", .cColuna = "TIPOA_AVIS",
         .tipo = TTipoCampo::ListaCodigo, .itens = tipos, .bLimparSemItem = true},
        {.cNome = Previsao, .cRotulo = "Previsão do Desligamento:", .cDica = "Data prevista do desligamento", .cColuna = "DATAD_AVIS",
         .tipo = TTipoCampo::Data},
        {.cNome = "cxTxtObser_Avis", .cRotulo = "Observação:", .cDica = "Observação do Aviso Prévio", .cColuna = "OBSER_AVIS",
         .tipo = TTipoCampo::Texto, .nTamanho = 100},
        {.cNome = Cancelamento, .cRotulo = "Data do Cancelamento:", .cDica = "Data do cancelamento do Aviso Prévio", .cColuna = "DATAC_AVIS",
         .tipo = TTipoCampo::Data},
        // The reasons follow the loaded cancellation date.
        {.cNome = Motivo, .cRotulo = "Motivo do Cancelamento:", .cDica = "Motivo do cancelamento do Aviso Prévio", .cColuna = "CANCE_AVIS",
         .tipo = TTipoCampo::ListaCodigo, .itens = {NaoSeAplica}, .nVazio = 0,
         .carregar = [](forms::TTelaCadastro& tela, const TRecord& registro) {
             // The list has to be filled before an item can be selected in it. The date comes from
             // the record and not from the screen, so the result doesn't depend on whether the
             // cancellation field was loaded earlier. A date value of 0 counts as no cancellation.
             aviso(tela).pAjustarMotivos(registro.value(QStringLiteral("DATAC_AVIS")).value<TDateTime>().value() > 0);
             auto* combo = static_cast<QComboBox*>(tela.controle(Motivo));
             const int codigo = registro.value(QStringLiteral("CANCE_AVIS")).toInt();
             // Code 0 takes the first item of whichever list is in place: "0 - Não se aplica"
             // without a cancellation, reason 1 with one. Other codes are searched by their text,
             // as "9" for the fourth reason.
             combo->setCurrentIndex(codigo == 0 ? 0 : fLocalizarItemCombo(combo, QString::number(codigo), 0));
         },
         .bLimparSemItem = true},
        {.cNome = ObsCancelamento, .cRotulo = "Observação:", .cDica = "Observação do cancelamento", .cColuna = "OBSEC_AVIS",
         .tipo = TTipoCampo::Texto, .nTamanho = 100},
    };
    // clang-format on
}

forms::TTabelaRegras regrasTela()
{
    // The notice date's check ends by loading the record, hence its scope of the sender alone: run
    // among the checks of all fields, it would load the stored notice over what the user has
    // typed.
    return {
        {DataAviso, TEscopo::ApenasSender, [](forms::TTelaCadastro& tela) { return aviso(tela).fValidarDataAviso(); }},
        {Previsao, TEscopo::SenderOuTodas,
         [](forms::TTelaCadastro& tela) {
             if (!fDataValida(tela.fTexto(Previsao).trimmed()))
                 return tela.fFalhar(Previsao, QStringLiteral("Informe uma Previsão do Desligamento válida !"));
             // The same day is accepted: for a notice of 10/03, a forecast of 10/03 passes and one
             // of 09/03 fails.
             if (dataDe(tela, Previsao).value() < dataDe(tela, DataAviso).value())
                 return tela.fFalhar(Previsao, QStringLiteral("Previsão de Desligamento não pode ser antes da Data do Aviso !"));
             return true;
         }},
        {Motivo, TEscopo::ApenasTodas,
         [](forms::TTelaCadastro& tela) {
             auto* combo = static_cast<QComboBox*>(tela.controle(Motivo));
             // Can only fail while the list is still enabled, that is, while it holds the reasons
             // of a date that was since erased. Once pAjustarMotivos(false) has run, the combo is
             // disabled and this check passes.
             if (tela.fTexto(Cancelamento).trimmed().isEmpty() && combo->isEnabled() && combo->currentIndex() >= 0)
                 return tela.fFalhar(Motivo, QStringLiteral("Sem Data de Cancelamento não é permitido selecionar o "
                                                            "Motivo do Cancelamento !"));
             return true;
         }},
        {Cancelamento, TEscopo::SenderOuTodas,
         [](forms::TTelaCadastro& tela) {
             const QString texto = tela.fTexto(Cancelamento).trimmed();
             // An empty date is valid and means that the notice stands. The reasons are withdrawn,
             // which also disables the cancellation note.
             if (texto.isEmpty()) {
                 aviso(tela).pAjustarMotivos(false);
                 tela.dxBarLbGravar->setFocus();
                 return true;
             }
             QString erro;
             if (!fDataValida(texto))
                 erro = QStringLiteral("Data do Cancelamento inválida !");
             else if (dataDe(tela, Cancelamento).value() < dataDe(tela, DataAviso).value())
                 erro = QStringLiteral("Data de Cancelamento não pode ser antes da Data do Aviso !");
             // Runs for good and bad dates alike, before the failure is reported, so that a
             // rejected date never leaves the reasons on offer. An empty error text means that the
             // date passed both tests.
             aviso(tela).pAjustarMotivos(erro.isEmpty());
             return erro.isEmpty() || tela.fFalhar(Cancelamento, erro);
         }},
    };
}

}  // namespace

TFrmTabAvisoPrevio::TFrmTabAvisoPrevio(QWidget* AOwner, TCriacao eCriacao)
    : TTelaCadastro(AOwner, definicaoTela(), camposTela(), regrasTela(), eCriacao)
{
    // The button is found by the name given as cBotao in the field table; under another name the
    // click would stay unconnected.
    if (auto* botao = findChild<QToolButton*>(QStringLiteral("cxButFunci_Avis")))
        connect(botao, &QToolButton::clicked, this, &TFrmTabAvisoPrevio::pConsultarFuncionario);
}

void TFrmTabAvisoPrevio::pAjustarMotivos(bool bComData)
{
    auto* combo = static_cast<QComboBox*>(controle(Motivo));
    // The count tells which list is in place. If the reasons are already there and the date is
    // merely changed to another valid one, nothing is refilled and the user's choice survives.
    const bool comMotivos = combo->count() > 1;
    if (bComData && !comMotivos) {
        combo->clear();
        combo->addItems(motivos());
        combo->setCurrentIndex(0);
    } else if (!bComData) {
        combo->clear();
        combo->addItem(NaoSeAplica);
    }
    // Needed after each change of the list, because the enabled state is worked out from its
    // number of items.
    pAjustarCampos();
}

void TFrmTabAvisoPrevio::pAjustarCampos()
{
    auto* combo = static_cast<QComboBox*>(controle(Motivo));
    // Both conditions are needed: outside editing the fields stay closed even with four reasons
    // listed, and with the single "0 - Não se aplica" there is nothing to choose or explain.
    const bool habilitar = emEdicao() && combo->count() > 1;
    combo->setEnabled(habilitar);
    controle(ObsCancelamento)->setEnabled(habilitar);
}

bool TFrmTabAvisoPrevio::fValidarFuncionario()
{
    return TTelaCadastro::fValidarFuncionario(Funcionario, QStringLiteral("cxMmFunci_Avis"),
                                              QStringLiteral("Funcionário não cadastrado !"));
}

bool TFrmTabAvisoPrevio::fValidarDataAviso()
{
    const QString texto = fTexto(DataAviso).trimmed();
    if (!fDataValida(texto))
        return fFalhar(DataAviso, QStringLiteral("Informe uma Data de Aviso válida !"));
    // Looks the notice up by company, employee and date, so the employee field must be filled by
    // now. Only when the notice exists and the employee passes his own check is the record loaded.
    if (!fAbrirProcedure(QStringLiteral("SpFpAvis_Uni"), {IntEmpresaAtual, fCodigo(), dataDe(*this, DataAviso).date()}))
        return fFalhar(DataAviso, QStringLiteral("Aviso Prévio não cadastrado !"));
    if (!fValidarFuncionario())
        return false;
    return fCarregarRegistro();
}

bool TFrmTabAvisoPrevio::fValidarChave()
{
    // Covers just the first half of the key; the notice date has its own rule, which does the
    // loading.
    return fValidarFuncionario();
}

void TFrmTabAvisoPrevio::pConsultar()
{
    const std::optional<QString> escolhido = TFrmConsAvisoPrevio::Consulta();
    if (!escolhido || escolhido->isEmpty()) {
        controle(Funcionario)->setFocus();
        return;
    }
    // The order matters: the date's check searches with the employee code on the screen, so the
    // code has to be set and accepted before the date is filled in.
    forms::pDefinirTextoCampo(controle(Funcionario), escolhido->section(u';', 0, 0));
    if (!fValidarFuncionario())
        return;
    forms::pDefinirTextoCampo(controle(DataAviso), escolhido->section(u';', 1));
    if (fValidarDataAviso() && controle(Tipo)->isEnabled())
        controle(Tipo)->setFocus();
}

void TFrmTabAvisoPrevio::pConsultarFuncionario()
{
    if (const std::optional<QString> codigo = fConsultar(QStringLiteral("TABFPFUNC"), 0, IntEmpresaAtual)) {
        forms::pDefinirTextoCampo(controle(Funcionario), *codigo);
        // The result isn't used, as the focus returns to the employee field whether the check
        // passes or not.
        fValidarFuncionario();
    }
    controle(Funcionario)->setFocus();
}

std::unique_ptr<TRecord> TFrmTabAvisoPrevio::fObter(int nCodigo)
{
    // The parameter carries only the employee code. The other half of the key is read from the
    // notice date field, which must still hold the date of the notice wanted.
    return T2250DAO().Obter(IntEmpresaAtual, nCodigo, dataDe(*this, DataAviso));
}

bool TFrmTabAvisoPrevio::fGravar(const TRecord& registro)
{
    // Expects a record of the type that fNovoRegistro creates; the cast doesn't check it.
    return T2250DAO().Gravar(static_cast<const TTabFpAvis&>(registro));
}

std::unique_ptr<TRecord> TFrmTabAvisoPrevio::fNovoRegistro() const
{
    auto registro = std::make_unique<TTabFpAvis>();
    // No field of the screen is bound to the company column, so it is set here.
    registro->EMPRE_AVIS = IntEmpresaAtual;
    return registro;
}

void TFrmTabAvisoPrevio::pRegistrarDados()
{
    // Only a cancellation is registered, dated by the cancellation.
    const QString cancelamento = fTexto(Cancelamento).trimmed();
    // An empty or invalid cancellation date leaves the registry untouched, so changes to the type,
    // forecast or notes alone register nothing.
    if (!fDataValida(cancelamento))
        return;
    const TDateTime referencia = dataDe(*this, Cancelamento);
    auto& chaves = FDadosPainelControle.Esocial.ChavesPrimariasSequencia;
    chaves.Empre = FPainelControle->RetornaMatriz(IntEmpresaAtual);
    chaves.Filia = IntEmpresaAtual;
    chaves.Codig = fCodigo();
    chaves.Dtini = referencia;
    // Year and month of the cancellation, not of the notice: a cancellation on 02/04/2024 of a
    // notice from 20/03/2024 gives "202404".
    chaves.Compe = referencia.toString(QStringLiteral("yyyyMM"));
    chaves.Dtope = referencia;
    chaves.Opera = panel::PcOperacaoToInt(panel::TPcOperacao::opCancelar);
    auto& registro = FDadosPainelControle.Esocial.S2250;
    registro.Empre_Avis = IntEmpresaAtual;
    // Reuses the head company found above, so the keys have to be filled before the record.
    registro.Matriz = chaves.Empre;
    registro.Funci_Avis = fCodigo();
    registro.Dataa_Avis = dataDe(*this, DataAviso);
    // A forecast that isn't a valid date is passed as an unset date instead of a parsed leftover.
    registro.Datad_Avis = fDataValida(fTexto(Previsao).trimmed()) ? dataDe(*this, Previsao) : TDateTime();
    registro.Datac_Avis = referencia;
    // No snapshot was taken: the facade's tables are named.
    FPainelControle->fRegistrarDados(definicao().tabelas, FDadosPainelControle, panel::TPcOperacao::opCancelar);
}

bool TFrmTabAvisoPrevio::eventFilter(QObject* watched, QEvent* event)
{
    // Esc in a field acts as "Cancelar".
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        auto* w = qobject_cast<QWidget*>(watched);
        // Only widgets listed in the field table count; Esc elsewhere goes on to the base class.
        // Returning true ends the event here, so neither the field nor the base filter handles the
        // key again.
        if (w && fCampo(w->objectName())) {
            pCancelar();
            return true;
        }
    }
    return TTelaCadastro::eventFilter(watched, event);
}
