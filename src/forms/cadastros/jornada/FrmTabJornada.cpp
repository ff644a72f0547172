/*
 * Edits one work shift: a header record and its list of break intervals, loaded and saved
 * together. The tables built in the anonymous namespace describe the fields, rules and grid to the
 * base screen. The grid calls back into the screen to validate an interval and to lock the header
 * while one is being edited. Saving copies the grid's rows, numbers them and passes them on with
 * the header in one DAO call; registering hands the S-1050 keys of the shift on screen to the
 * registry.
 */
#include "forms/cadastros/jornada/FrmTabJornada.h"

#include "forms/cadastros/framework/GradeDetalhe.h"
#include "foundation/LoginContext.h"
#include "foundation/routines/NumberRoutines.h"
#include "panel/registry/PCPainelControle.h"
#include "payroll/dao/TableEventDAOs.h"
#include "platform/Clock.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHash>
#include <QPushButton>

using forms::pDefinirTextoCampo;
using forms::TTelaCadastro;
using forms::TTipoCampo;
using forms::TTrava;

namespace {

const QString MascaraHora = QStringLiteral("##:##");
// These names tie the grid's editors to the checks in fValidarIntervalo. definicaoGrade repeats
// the two hour names as literals in its fCampoHora calls, so both spellings must change together,
// or the checks would look for a control that is not there.
const QString TipoIntervalo = QStringLiteral("cxCmbInter_Jor2");
const QString DuracaoIntervalo = QStringLiteral("cxTxtTempo_Jor2");
const QString EntradaIntervalo = QStringLiteral("cxTxtEntra_Jor2");
const QString SaidaIntervalo = QStringLiteral("cxTxtSaida_Jor2");

// A time under the mask "##:##": shown from the stored text (with or without
// its colon); a blank time is stored as the trimmed empty mask, ":".
forms::TCampoCadastro fCampoHora(const char* nome, const char* rotulo, const char* dica, const char* coluna)
{
    // The two closures capture these strings by value because they run long after this call has
    // returned.
    const QString cNome = QString::fromLatin1(nome);
    const QString cColuna = QString::fromLatin1(coluna);
    return {.cNome = cNome, .cRotulo = rotulo, .cDica = dica, .cColuna = cColuna, .tipo = TTipoCampo::Numerico,
            .cMascara = MascaraHora,
            .carregar = [cNome, cColuna](TTelaCadastro& tela, const TRecord& registro) {
                // Only the digits go to the control, since the mask supplies the colon: "08:00"
                // and "0800" both load as 0800, and a stored ":" loads as blank.
                pDefinirTextoCampo(tela.controle(cNome), fSomenteNumeros(registro.value(cColuna).toString()));
            },
            .salvar = [cNome, cColuna](const TTelaCadastro& tela, TRecord& registro) {
                const QString texto = tela.fTexto(cNome);
                return registro.setValue(cColuna, fSomenteNumeros(texto).isEmpty() ? QStringLiteral(":") : texto);
            }};
}

// A valid time or blank; a time with digits is rewritten as "hh:mm".
bool fValidarHora(TTelaCadastro& tela, const QString& cCampo)
{
    const QString texto = tela.fTexto(cCampo);
    if (!fHoraValida(texto))
        return tela.fFalhar(cCampo, QStringLiteral("Horário inválido"));
    // The rewrite comes after the validity test, so fFormatarHora never receives a rejected text,
    // and a blank field is left blank instead of becoming a time.
    if (!fSomenteNumeros(texto).isEmpty())
        pDefinirTextoCampo(tela.controle(cCampo), fFormatarHora(texto));
    return true;
}

// The key name must be the one camposTela gives the code field, and the width of 4 agrees with
// that field's "####" mask. S1050 is also the table that pRegistrarDados names to the registry.
forms::TDefinicaoTela definicaoTela()
{
    forms::TDefinicaoTela d;
    d.cClasse = QStringLiteral("TFrmTabJornada");
    d.cTitulo = QStringLiteral("Jornadas");
    d.cChave = QStringLiteral("cxTxtCodig_Jor1");
    d.nLarguraChave = 4;
    d.cProcedureChave = QStringLiteral("SpFpJor1_Uni");
    d.cMsgChaveZero = QStringLiteral("Informar código da jornada !");
    d.cMsgChaveInexistente = QStringLiteral("Jornada não cadastrada !");
    d.bEsvaziarChaveInexistente = true;
    d.cConsulta = QStringLiteral("TABFPJOR1");
    d.cCampoAposConsulta = QStringLiteral("cxTxtDescr_Jor1");
    d.cMenuAjuda = QStringLiteral("761");
    d.nCodigoAviso = 1050;
    d.tabelas = {panel::TEsocialTabelas::S1050};
    return d;
}

forms::TTabelaCampos camposTela()
{
    // clang-format off
    return {
        {.cNome = "cxTxtCodig_Jor1", .cRotulo = "Código:", .cDica = "Código da Jornada", .cColuna = "CODIG_JOR1",
         .tipo = TTipoCampo::Numerico, .cMascara = "####", .trava = TTrava::Nunca},
        {.cNome = "cxTxtDescr_Jor1", .cRotulo = "Descrição:", .cDica = "Descrição da Jornada", .cColuna = "DESCR_JOR1",
         .tipo = TTipoCampo::Texto, .nTamanho = 100},
        fCampoHora("cxTxtEntra_Jor1", "Entrada:", "Horário de Entrada", "ENTRA_JOR1"),
        fCampoHora("cxTxtSaida_Jor1", "Saída:", "Horário de Saída", "SAIDA_JOR1"),
        {.cNome = "cxTxtTempo_Jor1", .cRotulo = "Duração:", .cDica = "Duração da Jornada em Minutos",
         .cColuna = "TEMPO_JOR1", .tipo = TTipoCampo::Numerico, .cMascara = "####",
         .preenchido = [](const TTelaCadastro& tela) {
             // Zero counts as not filled: a blank field has no digits and converts to 0, just as
             // "0000" does. The duration rule in regrasTela uses the same test, so the two must
             // stay in step.
             return fSomenteNumeros(tela.fTexto(QStringLiteral("cxTxtTempo_Jor1"))).toInt() != 0;
         }},
        {.cNome = "cxCmbFlexi_Jor1", .cRotulo = "Flexível:", .cDica = "Indicar se é permitida a flexibilidade da jornada",
         .cColuna = "FLEXI_JOR1", .tipo = TTipoCampo::ListaCodigo, .itens = {"Não", "Sim"}, .trava = TTrava::Nunca},
    };
    // clang-format on
}

forms::TTabelaRegras regrasTela()
{
    using forms::TEscopo;
    // The header's entry and exit may both stay blank, because fValidarHora accepts a blank time;
    // the description and a duration other than zero are required. The duration is not compared
    // with the span between the two times.
    return {
        forms::fRegraObrigatorio(QStringLiteral("cxTxtDescr_Jor1"), QStringLiteral("Informe a Descrição da Jornada !")),
        {QStringLiteral("cxTxtEntra_Jor1"), TEscopo::SenderOuTodas,
         [](TTelaCadastro& tela) { return fValidarHora(tela, QStringLiteral("cxTxtEntra_Jor1")); }},
        {QStringLiteral("cxTxtSaida_Jor1"), TEscopo::SenderOuTodas,
         [](TTelaCadastro& tela) { return fValidarHora(tela, QStringLiteral("cxTxtSaida_Jor1")); }},
        {QStringLiteral("cxTxtTempo_Jor1"), TEscopo::SenderOuTodas,
         [](TTelaCadastro& tela) {
             // fFalhar runs only when the duration is 0, and its result becomes the result of the
             // rule.
             return fSomenteNumeros(tela.fTexto(QStringLiteral("cxTxtTempo_Jor1"))).toInt() != 0 ||
                    tela.fFalhar(QStringLiteral("cxTxtTempo_Jor1"), QStringLiteral("Duração da Jornada Inválida"));
         }},
    };
}

// Turns the stored code into the grid's text. A code other than 1 or 2 is shown as stored, and a
// null value gives an empty cell.
QString fTipoIntervalo(const QVariant& valor)
{
    switch (valor.toInt()) {
    case 1:
        return QStringLiteral("1 - Intervalo em Horário Fixo");
    case 2:
        return QStringLiteral("2 - Intervalo em Horário Variável");
    default:
        return valor.toString();
    }
}

// The type items must keep their leading "1" and "2": fValidarIntervalo tells a fixed from a
// variable interval by that first character. The record type set in meta is the one fGravar casts
// the rows to.
forms::TDefinicaoGrade definicaoGrade()
{
    forms::TDefinicaoGrade g;
    g.cGrupo = QStringLiteral("cxGrbIntervalo");
    g.cTituloGrupo = QStringLiteral(" Horários de Intervalo");
    g.cGrade = QStringLiteral("cxIntervaloView");
    g.meta = &TTabFpJor2::staticMeta();
    g.colunas = {{QStringLiteral("Tipo"), QStringLiteral("INTER_JOR2"), fTipoIntervalo},
                 {QStringLiteral("Duração"), QStringLiteral("TEMPO_JOR2")},
                 {QStringLiteral("Entrada"), QStringLiteral("ENTRA_JOR2")},
                 {QStringLiteral("Saída"), QStringLiteral("SAIDA_JOR2")}};
    // clang-format off
    g.editores = {
        {.cNome = TipoIntervalo, .cRotulo = "Tipo:", .cDica = "Tipo de Intervalo da Jornada", .cColuna = "INTER_JOR2",
         .tipo = TTipoCampo::ListaCodigo,
         .itens = {QStringLiteral("1 - Intervalo em Horário Fixo \t"), QStringLiteral("2 - Intervalo em Horário Variável")}},
        {.cNome = DuracaoIntervalo, .cRotulo = "Duração (min):", .cDica = "Duração do Intervalo em Minutos",
         .cColuna = "TEMPO_JOR2", .tipo = TTipoCampo::Numerico, .cMascara = "####", .nVazio = 0},
        fCampoHora("cxTxtEntra_Jor2", "Entrada:", "Hora de início do intervalo", "ENTRA_JOR2"),
        fCampoHora("cxTxtSaida_Jor2", "Saída:", "Hora de término do intervalo", "SAIDA_JOR2"),
    };
    // clang-format on
    return g;
}

}  // namespace

TFrmTabJornada::TFrmTabJornada(QWidget* AOwner, TCriacao eCriacao)
    : TTelaCadastro(AOwner, definicaoTela(), camposTela(), regrasTela(), eCriacao)
{
    // The grid has to exist before a load, clear or save, since those methods use it without a
    // null test.
    cxGrbIntervalo = new forms::TGradeDetalhe(*this, definicaoGrade(), this);
    corpo()->insertWidget(corpo()->count() - 1, cxGrbIntervalo);  // above the body's stretch
    cxGrbIntervalo->validar = [this](QWidget* editor) { return fValidarIntervalo(editor); };
    // A fixed interval still needs its two hours, so it does not end at the duration, while a
    // variable one may not have them. The index test relies on the fixed type being the first item
    // of the list.
    cxGrbIntervalo->completaApos = [this](QWidget* editor) {
        // A variable interval is complete once its duration is given.
        return editor && editor->objectName() == DuracaoIntervalo &&
               findChild<QComboBox*>(TipoIntervalo)->currentIndex() > 0;
    };
    cxGrbIntervalo->aoMudarEdicao = [this](bool bEditando) { pHabilitarIntervalo(bEditando); };
}

bool TFrmTabJornada::fCorrigirCampo(int nEvento, const QString& cCampo)
{
    return fCorrigir<TFrmTabJornada>(nEvento, cCampo);
}

void TFrmTabJornada::pLimparCampos()
{
    TTelaCadastro::pLimparCampos();
    // The rows are not fields of the header, so they are cleared separately. Left in place, they
    // would be saved by fGravar under the next shift's code.
    cxGrbIntervalo->pLimpar();
}

// Calls must come in pairs, true and then false. A second true in a row would record the locked
// state as the one to give back.
void TFrmTabJornada::pHabilitarIntervalo(bool bEditando)
{
    // While an interval is edited the header waits: what was usable is locked, and given back after.
    static const char* const botoes[] = {"dxBarLbGravar", "dxBarLbCancelar", "dxBarConsultar"};
    QList<QWidget*> cabecalho;
    for (const char* nome : {"cxTxtCodig_Jor1", "cxTxtDescr_Jor1", "cxTxtEntra_Jor1", "cxTxtSaida_Jor1", "cxTxtTempo_Jor1",
                             "cxCmbFlexi_Jor1"})
        cabecalho << controle(QString::fromLatin1(nome));
    for (const char* nome : botoes)
        cabecalho << findChild<QWidget*>(QString::fromLatin1(nome));
    if (bEditando) {
        FEstadoCabecalho.clear();
        for (QWidget* w : cabecalho) {
            // The state is read before the control is disabled; in the other order every entry
            // would be false.
            FEstadoCabecalho.insert(w, w->isEnabled());
            w->setEnabled(false);
        }
        return;
    }
    for (QWidget* w : cabecalho)
        w->setEnabled(FEstadoCabecalho.value(w, w->isEnabled()));
    FEstadoCabecalho.clear();
}

// Without a sender all the fields are checked; with one, only that field is. A change of type
// alone therefore passes here, and its conflict with the hours shows up when an hour field or the
// whole interval is checked.
bool TFrmTabJornada::fValidarIntervalo(QWidget* Sender)
{
    const auto para = [Sender](const QString& nome) { return !Sender || Sender->objectName() == nome; };
    // Blank and zero are both refused, for either type of interval.
    if (para(DuracaoIntervalo) && fSomenteNumeros(fTexto(DuracaoIntervalo)).toInt() == 0)
        return fFalhar(DuracaoIntervalo, QStringLiteral("Duração do Intervalo Inválido"));
    const bool fixo = fTexto(TipoIntervalo).startsWith(u'1');
    const bool variavel = fTexto(TipoIntervalo).startsWith(u'2');
    struct THora {
        const QString& campo;
        const char* obrigatoria;
        const char* proibida;
    } horas[] = {
        {EntradaIntervalo, "Entrada precisa ser informada para Intervalo em Horário Fixo",
         "Entrada não pode ser informada para Intervalo em Horário Variável"},
        {SaidaIntervalo, "Saída precisa ser informada para Intervalo em Horário Fixo",
         "Saída não pode ser informada para Intervalo em Horário Variável"},
    };
    // The format is tested before the type's rule, so a malformed hour is reported as invalid.
    // With type 1 a blank entry fails; with type 2 an entry of 08:00 fails. With no type chosen,
    // only the format counts.
    for (const THora& h : horas) {
        if (!para(h.campo))
            continue;
        if (!fValidarHora(*this, h.campo))
            return false;
        const bool preenchida = !fSomenteNumeros(fTexto(h.campo)).isEmpty();
        if (!preenchida && fixo)
            return fFalhar(h.campo, QString::fromUtf8(h.obrigatoria));
        if (preenchida && variavel)
            return fFalhar(h.campo, QString::fromUtf8(h.proibida));
    }
    return true;
}

std::unique_ptr<TRecord> TFrmTabJornada::fObter(int nCodigo)
{
    T1050DAO dao;
    std::unique_ptr<TTabFpJor1> jornada = dao.ObterJor1(nCodigo);
    std::vector<const TRecord*> intervalos;
    for (const auto& intervalo : dao.ObterJor2(nCodigo))
        intervalos.push_back(intervalo.get());
    cxGrbIntervalo->pDefinirLinhas(intervalos);
    return jornada;
}

bool TFrmTabJornada::fGravar(const TRecord& registro)
{
    // The intervals in grid order, numbered from 1.
    TObjectList<TTabFpJor2> intervalos;
    for (int i = 0; i < cxGrbIntervalo->linhas(); ++i) {
        // Works on a copy, so the grid's own row keeps its code and number even if the save fails.
        // The unchecked cast holds because the grid was defined with the metadata of TTabFpJor2.
        auto intervalo = std::make_unique<TTabFpJor2>(static_cast<const TTabFpJor2&>(cxGrbIntervalo->linha(i)));
        intervalo->CODIG_JOR2 = fCodigo();
        // Numbers follow the position, not the stored value: if the second of rows 1, 2, 3 is
        // removed, the rest are saved as 1 and 2.
        intervalo->SEQUE_JOR2 = i + 1;
        intervalos.push_back(std::move(intervalo));
    }
    return T1050DAO().Gravar(static_cast<const TTabFpJor1&>(registro), intervalos);
}

std::unique_ptr<TRecord> TFrmTabJornada::fNovoRegistro() const
{
    // Must stay a TTabFpJor1, since fGravar casts the header record to that type without a check.
    return std::make_unique<TTabFpJor1>();
}

void TFrmTabJornada::pPreencherDadosRegistro()
{
    auto& e = FDadosPainelControle.Esocial;
    e.ChavesPrimariasSequencia.Empre = IntEmpresaAtual;
    e.ChavesPrimariasSequencia.Codig = fCodigo();
    e.ChavesPrimariasSequencia.Compe = StrCompe;
    // Copied from the row keys just set, so both sets name the same company and shift. Operation
    // and time are left to pRegistrarDados.
    e.S1050.Empre_Jor1 = e.ChavesPrimariasSequencia.Empre;
    e.S1050.Codig_Jor1 = e.ChavesPrimariasSequencia.Codig;
}

void TFrmTabJornada::pRegistrarDados()
{
    // The company itself (not its head office) and the login competence.
    pPreencherDadosRegistro();
    auto& chaves = FDadosPainelControle.Esocial.ChavesPrimariasSequencia;
    // Taken at the moment of registering, after the keys are refilled from the code now on screen.
    chaves.Dtope = TDateTime::fromDateTime(plat::Clock::now());
    chaves.Opera = panel::PcOperacaoToInt(panel::TPcOperacao::opAlterar);
    // The list is filled once keys, time and operation are all in place, and before the
    // registration that follows.
    FPainelControle->pPreencherLista(panel::TEsocialTabelas::S1050, FDadosPainelControle);
    FPainelControle->fRegistrarDados(FDadosPainelControle, panel::TPcOperacao::opAlterar);
}

void TFrmTabJornada::showEvent(QShowEvent* event)
{
    // A shift that has no intervals keeps its grid enabled in correction mode, so one can still be
    // added there.
    TTelaCadastro::showEvent(event);
    // Correction mode: stored intervals are not edited there.
    if (nEventoCorrigir > 0 && emEdicao() && cxGrbIntervalo->linhas() > 0)
        cxGrbIntervalo->setEnabled(false);
}
