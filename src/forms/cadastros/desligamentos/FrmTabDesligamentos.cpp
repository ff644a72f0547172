/*
 * Edits the eSocial data of a termination that already exists, found by employee, competence and
 * type 0. Typed keys and both searches lead to fValidarChave(), which checks the employee, the
 * competence and the row before loading it. On the way the screen keeps what the date rules need:
 * the union, birth and admission from the employee, the competence in cCompe, and the payroll
 * cause from fObter(). fValidarDataRescisao() and a change of notice type use these to recompute
 * the projected date.
 */
#include "forms/cadastros/desligamentos/FrmTabDesligamentos.h"

#include "forms/cadastros/desligamentos/FrmConsDesligamento.h"
#include "foundation/LoginContext.h"
#include "foundation/cadastro/RotinasCadastro.h"
#include "foundation/data/CustomDAO.h"
#include "foundation/data/DataModule.h"
#include "foundation/routines/Datas.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "payroll/dao/T2299DAO.h"
#include "platform/Messages.h"
#include "platform/db/Query.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using forms::TEscopo;
using forms::TTipoCampo;

namespace {

const QString Competencia = QStringLiteral("cxTxtCompe_Resc");
const QString Funcionario = QStringLiteral("cxTxtFunci_Resc");
const QString Motivo = QStringLiteral("cxCmbMoeso_Resc");
const QString DataRescisao = QStringLiteral("cxDatDtRes_Resc");
const QString TipoAviso = QStringLiteral("cxCmbTpAvi_Resc");
const QString Certidao = QStringLiteral("cxTxtCerob_Resc");
const QString Projetada = QStringLiteral("cxDatProje_Resc");

// The rules get the base type; the cast holds because they are installed only by this class's
// constructor.
TFrmTabDesligamentos& desligamento(forms::TTelaCadastro& tela)
{
    return static_cast<TFrmTabDesligamentos&>(tela);
}

// Causes 20 and 21 of the payroll (retirement) keep no stability and project nothing.
bool fCausaAposentadoria(const QString& cCausa)
{
    // The text is trimmed because the stored cause may carry blanks. These are payroll causes from
    // CARES_RESC, a different list from the eSocial reasons in motivos(), so the same number must
    // not be carried from one to the other.
    const QString causa = cCausa.trimmed();
    return causa == QLatin1String("20") || causa == QLatin1String("21");
}

QStringList motivos()
{
    // Each text starts with its two-digit code, which is the part that is stored (nCodigo = 2) and
    // searched on loading. The position is not the code: there is no 08, so reason 09 sits at
    // index 8.
    static const char* const lista[] = {
        "01-Rescisão com justa causa, por iniciativa do empregador",
        "02-Rescisão sem justa causa, por iniciativa do empregador",
        "03-Rescisão antecipada do contrato a termo por iniciativa do empregador",
        "04-Rescisão antecipada do contrato a termo por iniciativa do empregado",
        "05-Rescisão por culpa recíproca ou força maior",
        "06-Rescisão por término do contrato a termo",
        "07-Rescisão do contrato de trabalho por iniciativa do empregado",
        "09-Falecimento provocado por acidente de trabalho",
        "10-Falecimento do empregado provocado por outros motivos, exceto acidente de trabalho",
        "11-Transferência de empregado para empresa do mesmo grupo empresarial que tenha assumido os encargos "
        "trabalhistas, sem que tenha havido rescisão do contrato de trabalho",
        "12-Transferência de empregado da empresa consorciada para o consórcio que tenha assumido os encargos "
        "trabalhistas, e vice-versa, sem que tenha havido rescisão do contrato de trabalho",
        "13-Transferência de empregado de empresa ou consórcio, para outra empresa ou consórcio que tenha assumido os "
        "encargos trabalhistas por motivo de sucessão (fusão, cisão ou incorporação), sem que tenha havido rescisão do "
        "contrato de trabalho",
        "14-Rescisão por encerramento da empresa, de seus estabelecimentos ou supressão de parte de suas atividades",
        "15-Demissão de Aprendizes por Desempenho Insuficiente ou Inadaptação",
        "16-Declaração de nulidade do contrato de trabalho por infringência ao inciso II do art. 37 da Constituição "
        "Federal, quando mantido o direito ao salário",
        "17-Rescisão Indireta do Contrato de Trabalho, reconhecida pela Justiça do Trabalho",
        "18-Aposentadoria Compulsória (somente para categorias de trabalhadores 301 a 306)",
        "19-Aposentadoria por idade (somente para categorias de trabalhadores 301 a 306)",
        "20-Aposentadoria por idade e tempo de contribuição (somente categorias de trabalhadores 301 a 306)",
        "21-Reforma Militar (somente para categorias de trabalhadores 301 a 306)",
        "22-Reserva Militar (somente para categorias de trabalhadores 301 a 306)",
        "23-Exoneração (somente para categorias de trabalhadores 301 a 306)",
        "24-Demissão (somente para categorias de trabalhadores 301 a 306)",
        "25-Vacância para assumir outro cargo efetivo (somente para categorias de trabalhadores 301 a 306)",
        "26-Rescisão do contrato de trabalho por paralisação temporária ou definitiva da empresa, estabelecimento ou "
        "parte das atividades motivada por atos de autoridade municipal, estadual ou federal",
        "27-Rescisão por motivo de força maior",
        "28-Término da Cessão/Requisição",
        "29-Redistribuição",
        "30-Mudança de Regime Trabalhista",
        "31-Reversão de Reintegração",
        "32-Extravio de Militar",
        "33-Rescisão por acordo entre as partes (art. 484-A da CLT)",
        "34-Transferência de titularidade do empregado doméstico para outro representante da mesma unidade familiar",
    };
    // The blank item at index 0 stands for no reason, and the load hook selects it for codes below
    // 1.
    QStringList itens{QString()};
    for (const char* motivo : lista)
        itens << QString::fromUtf8(motivo);
    return itens;
}

forms::TDefinicaoTela definicaoTela()
{
    forms::TDefinicaoTela d;
    d.cClasse = QStringLiteral("TFrmTabDesligamentos");
    d.cTitulo = QStringLiteral("Rescisões");
    d.cChave = Funcionario;
    // The competence is a further key, yet it leads to the employee field through cProximo:
    // validating the employee looks up the termination and needs the competence by then.
    d.chavesAdicionais = {Competencia};
    d.cCampoOcioso = Competencia;
    d.nLarguraChave = 6;
    d.cCampoAposConsulta = Motivo;
    d.cUltimoCampo = Projetada;
    d.cMenuAjuda = QStringLiteral("763");
    return d;
}

forms::TTabelaCampos camposTela()
{
    // clang-format off
    return {
        {.cNome = Competencia, .cRotulo = "Competência:", .cDica = "Competência da Rescisão", .tipo = TTipoCampo::Texto,
         .nTamanho = 7, .cProximo = Funcionario},
        {.cNome = Funcionario, .cRotulo = "Funcionário:", .cDica = "Código do Funcionário", .cColuna = "FUNCI_RESC",
         .tipo = TTipoCampo::Codigo, .cMascara = "######", .cBotao = "cxButFunci_Resc", .cMemo = "cxMmFunci_Resc"},
        {.cNome = Motivo, .cRotulo = "Motivo:", .cDica = "Motivo para o eSocial", .cColuna = "MOESO_RESC",
         .tipo = TTipoCampo::ListaCodigo, .itens = motivos(), .nCodigo = 2, .nVazio = 0,
         .carregar = [](forms::TTelaCadastro& tela, const TRecord& registro) {
             auto* combo = static_cast<QComboBox*>(tela.controle(Motivo));
             const int codigo = registro.value(QStringLiteral("MOESO_RESC")).toInt();
             // The code is padded to two digits to match the start of an item, so 7 is searched as
             // "07".
             combo->setCurrentIndex(codigo < 1 ? 0 : fLocalizarItemCombo(combo, QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0')), 0));
         }},
        {.cNome = DataRescisao, .cRotulo = "Data Rescisão:", .cDica = "Data da Rescisão", .cColuna = "DTRES_RESC",
         .tipo = TTipoCampo::Data},
        {.cNome = TipoAviso, .cRotulo = "Tipo do Aviso Prévio:", .cDica = "Tipo do Aviso Prévio", .cColuna = "TPAVI_RESC",
         .tipo = TTipoCampo::ListaPosicao,
         .itens = {QString(), "Indenizado", "Trabalhado", "Não Trabalhado", "Sem Aviso"},
         .carregar = [](forms::TTelaCadastro& tela, const TRecord& registro) {
             // The column holds the list position as text, so "3" selects "Não Trabalhado". Blank,
             // non-numeric and out-of-range values fall back to the blank item.
             const int posicao = registro.value(QStringLiteral("TPAVI_RESC")).toString().trimmed().toInt();
             static_cast<QComboBox*>(tela.controle(TipoAviso))->setCurrentIndex(posicao > 0 && posicao <= 4 ? posicao : 0);
         },
         .salvar = [](const forms::TTelaCadastro& tela, TRecord& registro) {
             const int posicao = static_cast<const QComboBox*>(tela.controle(TipoAviso))->currentIndex();
             // No choice is stored as empty text, not as "0".
             return registro.setValue(QStringLiteral("TPAVI_RESC"), posicao > 0 ? QString::number(posicao) : QString());
         }},
        {.cNome = Certidao, .cRotulo = "Certidão Óbito:", .cDica = "Certidão de Óbito", .cColuna = "CEROB_RESC",
         .tipo = TTipoCampo::Texto, .nTamanho = 70},
        {.cNome = Projetada, .cRotulo = "Data Projetada:", .cDica = "Data da Rescisão Projetada com Aviso Prévio Indenizado",
         .cColuna = "PROJE_RESC", .tipo = TTipoCampo::Data},
    };
    // clang-format on
}

forms::TTabelaRegras regrasTela()
{
    // The termination date has two rules so that its warnings appear when the field itself is
    // validated and are not repeated by the check of the whole screen.
    return {
        {Competencia, TEscopo::ApenasSender, [](forms::TTelaCadastro& t) { return desligamento(t).fValidarCompetencia(); }},
        {DataRescisao, TEscopo::ApenasSender, [](forms::TTelaCadastro& t) { return desligamento(t).fValidarDataRescisao(true); }},
        {DataRescisao, TEscopo::ApenasTodas, [](forms::TTelaCadastro& t) { return desligamento(t).fValidarDataRescisao(false); }},
        {TipoAviso, TEscopo::ApenasSender,
         [](forms::TTelaCadastro& t) {
             // This rule never refuses the field; it only brings the projected date into line with
             // the chosen type.
             forms::pDefinirTextoCampo(t.controle(Projetada), desligamento(t).pCalcularDataProjetada());
             return true;
         }},
    };
}

}  // namespace

TFrmTabDesligamentos::TFrmTabDesligamentos(QWidget* AOwner, TCriacao eCriacao)
    : TTelaCadastro(AOwner, definicaoTela(), camposTela(), regrasTela(), eCriacao)
{
    if (auto* botao = findChild<QToolButton*>(QStringLiteral("cxButFunci_Resc")))
        connect(botao, &QToolButton::clicked, this, &TFrmTabDesligamentos::pConsultarFuncionario);
    // A change of the notice type recomputes the projected date; clearing the screen does not.
    connect(static_cast<QComboBox*>(controle(TipoAviso)), &QComboBox::currentIndexChanged, this, [this] {
        // currentIndexChanged also fires when code changes the list. The emEdicao() test keeps
        // changes made outside editing from replacing the projected date.
        if (emEdicao() && !bLimpa)
            forms::pDefinirTextoCampo(controle(Projetada), pCalcularDataProjetada());
    });
    // StrCompe is read as yyyymm: "202403" is shown as "03/2024" and kept unchanged in cCompe.
    // With any other length the field and cCompe are left alone.
    if (StrCompe.size() == 6) {
        forms::pDefinirTextoCampo(controle(Competencia), StrCompe.mid(4, 2) + u'/' + StrCompe.left(4));
        cCompe = StrCompe;
    }
}

void TFrmTabDesligamentos::pLimparCampos()
{
    // Clearing the notice type recomputes nothing.
    bLimpa = true;
    // The combo emits its signal during this call, so bLimpa has to be raised before it and
    // lowered after it.
    TTelaCadastro::pLimparCampos();
    bLimpa = false;
}

bool TFrmTabDesligamentos::fValidarCompetencia()
{
    // Only the digits count, so "03/2024" and "032024" are equal. Six are required, and day 01 is
    // put in front so that the date check also refuses a month such as 13.
    const QString digitos = fSomenteNumeros(fTexto(Competencia));
    const QString texto = digitos.left(2) + u'/' + digitos.mid(2);
    if (digitos.size() != 6 || !fDataValida(QStringLiteral("01/") + texto))
        return fFalhar(Competencia, QStringLiteral("Informe uma competência válida!"));
    forms::pDefinirTextoCampo(controle(Competencia), texto);
    // Month and year change places, "032024" becoming "202403", the form in which the row is
    // looked up and stored. A refused competence leaves the previous value in place.
    cCompe = digitos.mid(2) + digitos.left(2);
    return true;
}

bool TFrmTabDesligamentos::fValidarFuncionario()
{
    // The union, birth and admission of the employee's row, read before the right is checked.
    return TTelaCadastro::fValidarFuncionario(
        Funcionario, QStringLiteral("cxMmFunci_Resc"), QStringLiteral("Funcionário não cadastrado !"), [this] {
            // These values are copied while the employee's row is in the shared data set, since
            // later lookups reuse that set.
            cSindi = Dm->IdsKorven.field(QStringLiteral("SINDI_FUNC")).asString().trimmed();
            const db::Field nascimento = Dm->IdsKorven.field(QStringLiteral("DTNAS_FUNC"));
            const db::Field admissao = Dm->IdsKorven.field(QStringLiteral("DTADM_FUNC"));
            // A null date becomes a default TDateTime. The date rules test value() against 0
            // before they rely on either date.
            FNascimento = nascimento.isNull() ? TDateTime() : nascimento.asDate();
            FAdmissao = admissao.isNull() ? TDateTime() : admissao.asDate();
        });
}

bool TFrmTabDesligamentos::fValidarChave()
{
    // The first failure ends the check, so the user gets one message at a time. The competence is
    // validated again to have cCompe match the field before the lookup.
    if (!fValidarFuncionario() || !fValidarCompetencia())
        return false;
    // The screen works only on terminations that exist: without a row it fails here and nothing is
    // loaded. The final 0 is the type, as in fObter() and fNovoRegistro().
    if (!fAbrirProcedure(QStringLiteral("SpFpResc_Uni"), {IntEmpresaAtual, fCodigo(), cCompe, 0}))
        return fFalhar(Funcionario, QStringLiteral("Desligamento não cadastrado !"));
    return fCarregarRegistro();
}

QString TFrmTabDesligamentos::pCalcularDataProjetada() const
{
    const QString rescisao = fTexto(DataRescisao).trimmed();
    // Without an admission date or a valid termination date there is nothing to project, and the
    // callers write the empty text to the field.
    if (FAdmissao.value() <= 0 || !fDataValida(rescisao))
        return {};
    const TDateTime data = TDateTime::fromText(rescisao);
    const int anos = fAnosAvisoPrevioProporcional(FAdmissao.toString(), rescisao,
                                                  fParametroFolha(QStringLiteral("CALC"), QStringLiteral("41"), QStringLiteral("0")));
    // The type is compared by its displayed text, so rewording the items in camposTela() would
    // change the days added here.
    const QString tipo = fTexto(TipoAviso);
    // With anos = 4, "Indenizado" adds 30 + 3 * 4 = 42 days. "Trabalhado" adds 3 * 4 = 12, but
    // only when parameter CALC/53 is "2". The other types add none.
    int dias = 0;
    // A retirement cause comes before the notice type and adds no days. When CALC/42 is "1" this
    // branch is skipped and the type decides as usual.
    if (fCausaAposentadoria(cCares_Resc)
        && fParametroFolha(QStringLiteral("CALC"), QStringLiteral("42"), QStringLiteral("0")).trimmed() != QLatin1String("1"))
        dias = 0;
    else if (tipo == QLatin1String("Indenizado"))
        dias = 30 + 3 * anos;
    else if (tipo == QLatin1String("Trabalhado")
             && fParametroFolha(QStringLiteral("CALC"), QStringLiteral("53"), QStringLiteral("0")).trimmed() == QLatin1String("2"))
        dias = 3 * anos;
    // With 0 days the result is the termination date itself, not a blank. Month ends are handled
    // by addDays(): 10/03/2024 plus 42 days gives 21/04/2024.
    return TDateTime::fromDate(data.date().addDays(dias)).toString();
}

// Works through steps (a) to (f). Without bCompleta it skips stability, competence and age
// indemnity, but still checks the date and the admission and rewrites the projected date.
bool TFrmTabDesligamentos::fValidarDataRescisao(bool bCompleta)
{
    const QString texto = fTexto(DataRescisao).trimmed();
    // (a)
    if (!fDataValida(texto))
        return fFalhar(DataRescisao, QStringLiteral("Data de Rescisão Inválida !"));
    const TDateTime data = TDateTime::fromText(texto);
    if (bCompleta) {
        // (b) the stability of a CIPA member
        bool estavel = false;
        const TCustomDAO dao;
        // The latest end date comes first, so only the first row is read. No row, or an empty end
        // date, means no stability.
        auto q = dao.CriarQuery(QStringLiteral(
            "Select O.Dtini_Ocfu, O.Dtfin_Ocfu From TabFpFunc F"
            " Join TabFpOcfu O On O.Empre_Ocfu = F.Empre_Func And O.Funci_Ocfu = F.Codig_Func"
            " Join TabFpOcor C On C.Codig_Ocor = O.Codig_Ocfu And C.Tipoo_Ocor = 2"
            " Join TabFpSind S On S.Codig_Sind = F.Sindi_Func"
            " Where F.Empre_Func = :Empresa And F.Codig_Func = :Funci Order By O.Dtfin_Ocfu Desc"));
        q->param(QStringLiteral("Empresa")).setInteger(IntEmpresaAtual);
        q->param(QStringLiteral("Funci")).setInteger(fCodigo());
        q->open();
        if (!q->eof() && !q->field(QStringLiteral("DTFIN_OCFU")).isNull()) {
            cDtIniCipa = q->field(QStringLiteral("DTINI_OCFU")).asDate().toString();
            DtFimEstab = q->field(QStringLiteral("DTFIN_OCFU")).asDate();
            // The last day still counts: with stability until 31/12/2024, a termination on that
            // day is inside it.
            estavel = data.value() <= DtFimEstab.value();
        }
        // Stability refuses the date unless the cause is a retirement, which gets only the
        // warning. The competence is compared only when there is no stability: characters 3 to 9
        // of "15/03/2024" are "03/2024", the form shown in the competence field.
        if (estavel) {
            const QString aviso = QStringLiteral("Funcionário possui estabilidade até ") + DtFimEstab.toString()
                                  + QStringLiteral(", pela participação no CIPA em ") + cDtIniCipa + u'.';
            if (!fCausaAposentadoria(cCares_Resc))
                return fFalhar(DataRescisao, aviso);
            plat::messages().warning(aviso);
        } else if (fTexto(Competencia).trimmed() != texto.mid(3, 7)) {
            // (c)
            plat::messages().warning(QStringLiteral("Data de Rescisão diferente da Competência !"));
        }
    }
    // (d)
    if (FAdmissao.value() > 0 && FAdmissao.value() > data.value())
        return fFalhar(DataRescisao, QStringLiteral("Data de Rescisão Menor que a Data de Admissão !"));
    // The step needs both a union and a birth date. If the union is not found it is skipped and
    // does not refuse the date.
    if (bCompleta && !cSindi.isEmpty() && FNascimento.value() > 0
        && fAbrirProcedure(QStringLiteral("SPFPSIND_UNI"), {cSindi.toInt()})) {
        // (e) the union's age indemnity
        const int idade = Dm->IdsKorven.field(QStringLiteral("IDADE_SIND")).asInteger();
        // The months are divided by 12 to compare them with the union's age in years: for 65, 780
        // months are enough and 779 are not. An age of 0 means no warning.
        if (idade > 0 && fMesesEntreDatas(true, FNascimento, data) / 12 >= idade)
            plat::messages().warning(QStringLiteral("Funcionário com %1 anos ou mais, tem direito a indenização!").arg(idade));
    }
    // (f)
    const QString projetada = pCalcularDataProjetada();
    // The field is written even when the result is empty, so a date computed earlier does not stay
    // behind. An empty projection then passes the check below.
    forms::pDefinirTextoCampo(controle(Projetada), projetada);
    if (!projetada.isEmpty() && !fDataValida(projetada))
        return fFalhar(Projetada, QStringLiteral("Data de Rescisão Projetada Inválida !"));
    return true;
}

void TFrmTabDesligamentos::pConsultar()
{
    const std::optional<QString> escolhido = TFrmConsDesligamento::Consulta();
    if (!escolhido || escolhido->isEmpty()) {
        controle(Competencia)->setFocus();
        return;
    }
    // An answer such as "123;202403" has the employee before the semicolon and the competence
    // after it.
    const QString compe = escolhido->section(u';', 1);
    // The competence is turned into "03/2024" because fValidarCompetencia() reads month before
    // year; it then sets cCompe back to yyyymm.
    forms::pDefinirTextoCampo(controle(Competencia), compe.mid(4, 2) + u'/' + compe.left(4));
    if (!fValidarCompetencia())
        return;
    forms::pDefinirTextoCampo(controle(Funcionario), escolhido->section(u';', 0, 0));
    // The reason gets the focus only when the record was loaded and the field is open for editing.
    if (fValidarChave() && controle(Motivo)->isEnabled())
        controle(Motivo)->setFocus();
}

void TFrmTabDesligamentos::pConsultarFuncionario()
{
    if (const std::optional<QString> codigo = fConsultar(QStringLiteral("TABFPFUNC"), 0, IntEmpresaAtual)) {
        forms::pDefinirTextoCampo(controle(Funcionario), *codigo);
        // This goes on to load the termination of the chosen employee in the competence on the
        // screen, so that field must already be filled.
        fValidarChave();
    }
    // The field may have been disabled by a successful load, and then the focus is left where it
    // is.
    if (QWidget* c = controle(Funcionario); c->isEnabled())
        c->setFocus();
}

std::unique_ptr<TRecord> TFrmTabDesligamentos::fObter(int nCodigo)
{
    std::unique_ptr<TTabFpResc> registro = T2299DAO().Obter(IntEmpresaAtual, nCodigo, cCompe, 0);
    // The cause has no field on the screen, so it is kept here for the stability and projection
    // rules. When no row is found it is emptied, so the previous record's cause does not affect
    // the next one.
    cCares_Resc = registro ? registro->CARES_RESC.value() : QString();
    return registro;
}

bool TFrmTabDesligamentos::fGravar(const TRecord& registro)
{
    // The cast expects a TTabFpResc, the type that both fObter() and fNovoRegistro() return.
    return T2299DAO().Gravar(static_cast<const TTabFpResc&>(registro));
}

std::unique_ptr<TRecord> TFrmTabDesligamentos::fNovoRegistro() const
{
    auto registro = std::make_unique<TTabFpResc>();
    // These parts of the key are set here because saving the fields does not fill them: the
    // competence field names no column, and the company and type are not on the screen. The
    // employee comes from its own field.
    registro->COMPE_RESC = cCompe;
    registro->EMPRE_RESC = IntEmpresaAtual;
    registro->TIPOR_RESC = 0;
    return registro;
}
