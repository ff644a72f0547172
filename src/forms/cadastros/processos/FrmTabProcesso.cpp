/*
 * Edits a process that is already registered, together with its suspensions, which sit in a detail
 * grid on the second page. The base screen is driven by the tables built here: definition, fields,
 * rules and grid. The operator picks type and number, fValidarChave checks them and starts the
 * loading, and from then on the key is locked and the other fields open. fGravar hands the process
 * and its suspensions to the DAO in one call, and pRegistrarDados reports the change to the
 * eSocial control panel. The type must be set before the number, since a change of type outside
 * editing clears the number.
 */
#include "forms/cadastros/processos/FrmTabProcesso.h"

#include "forms/cadastros/framework/GradeDetalhe.h"
#include "foundation/LoginContext.h"
#include "foundation/cadastro/RotinasCadastro.h"
#include "foundation/data/DataModule.h"
#include "foundation/routines/Datas.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "panel/registry/PCPainelControle.h"
#include "payroll/dao/TableEventDAOs.h"
#include "platform/TDateTime.h"
#include "platform/db/Query.h"

#include <QComboBox>
#include <algorithm>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using forms::pDefinirTextoCampo;
using forms::TEscopo;
using forms::TTelaCadastro;
using forms::TTipoCampo;
using forms::TTrava;

namespace {

// These names are the controls' object names: the field tables, the rules, findChild and the event
// filter all find a control by them, so a change here must reach the names written out elsewhere,
// such as those in pAjustarCampos.
const QString CampoTipo = QStringLiteral("cxCmbTipop_Proc");
const QString CampoNumero = QStringLiteral("cxTxtNumer_Proc");
const QString CampoAutor = QStringLiteral("cxCmbAutor_Proc");
const QString CampoMateria = QStringLiteral("cxCmbMater_Proc");
const QString CampoObservacao = QStringLiteral("cxTxtObser_Proc");
const QString CampoVara = QStringLiteral("cxTxtVarap_Proc");
const QString CampoMunicipio = QStringLiteral("cxTxtMunic_Proc");
const QString Grade = QStringLiteral("cxSuspensoesView");
const QString SuspCodigo = QStringLiteral("cxTxtCodig_Susp");
const QString SuspData = QStringLiteral("cxDatDatas_Susp");
const QString SuspDeposito = QStringLiteral("cxCmbDepos_Susp");
const QString SuspIndicativo = QStringLiteral("cxCmbIndic_Susp");

// The empty first item makes each item's index equal to its code. pConsultar and the handler for a
// change of type rely on this when they use the index as the type.
const QStringList Tipos{QString(), QStringLiteral("1 - Administrativo"), QStringLiteral("2 - Judicial"),
                        QStringLiteral("3 - Número de Benefício (NB) do INSS"), QStringLiteral("4 - Processo FAP")};

// The number's length for each type.
struct TTamanhoNumero {
    QChar tipo;
    QList<int> tamanhos;
};
// fValidarChave looks the type up here. These lengths must agree with the text of MsgTamanho and
// with the maximum lengths set in the constructor.
const TTamanhoNumero Tamanhos[] = {
    {u'1', {17, 21}}, {u'2', {20}}, {u'3', {10}}, {u'4', {16}}};

const QString MsgTamanho = QStringLiteral(
    "Quantidade de algarismos do Número não corresponde ao tipo do Processo!\r\r"
    "1 - Administrativo: 17 ou 21 caractéres \r\r"
    "2 - Judicial: 20 caractéres \r\r"
    "3 - Número de Benefício (NB) do INSS: 10 caractéres \r\r"
    "4 - Processo FAP: 16 caractéres \r\r");

// The suspension indicators offered for each process type.
struct TIndicativo {
    const char* codigo;
    const char* texto;
    const char* tipos;  // the process types that offer it
};
// The last column is a set of single digits, not a number: "143" means types 1, 4 and 3. The codes
// keep two digits because fExibirIndicativo compares them as text.
const TIndicativo Indicativos[] = {
    {"01", "Liminar em Mandado de Segurança", "23"},
    {"02", "Depósito Judicial do Montante Integral", "23"},
    {"03", "Depósito Administrativo do Montante Integral", "143"},
    {"04", "Antecipação de Tutela", "23"},
    {"05", "Liminar em Medida Cautelar", "23"},
    {"08", "Sentença em Mandado de Segurança Favorável ao Contribuinte", "23"},
    {"09", "Sentença em Ação Ordinária Favorável ao Contribuinte e Confirmada pelo TRF", "23"},
    {"10", "Acórdão do TRF Favorável ao Contribuinte", "23"},
    {"11", "Acórdão do STJ em Recurso Especial Favorável ao Contribuinte", "23"},
    {"12", "Acórdão do STF em Recurso Extraordinário Favorável ao Contribuinte", "23"},
    {"13", "Sentença 1ª instância não transitada em julgado com efeito suspensivo", "23"},
    {"14", "Contestação Administrativa FAP", "143"},
    {"90", "Decisão Definitiva a favor do contribuinte", "143"},
    {"92", "Sem suspensão da exigibilidade", "143"},
};

// Type 4 gets the empty item and then 03, 14, 90 and 92. A null type gets the empty item alone.
QStringList fIndicativos(QChar tipo)
{
    QStringList itens{QString()};
    for (const TIndicativo& i : Indicativos)
        if (!tipo.isNull() && QString::fromLatin1(i.tipos).contains(tipo))
            itens << QString::fromLatin1(i.codigo) + QStringLiteral(" - ") + QString::fromUtf8(i.texto);
    return itens;
}

forms::TDefinicaoTela definicaoTela()
{
    forms::TDefinicaoTela d;
    d.cClasse = QStringLiteral("TFrmTabProcesso");
    d.cTitulo = QStringLiteral("Processos Administrativos/Judiciais");
    d.cChave = CampoNumero;
    d.cConsulta = QStringLiteral("TABFPPROC");
    d.nOpcaoConsulta = 2;
    d.cCampoAposConsulta = CampoAutor;
    d.cMenuAjuda = QStringLiteral("762");
    d.tabelas = {panel::TEsocialTabelas::S1070};
    d.cNomePaginas = QStringLiteral("PagProcesso");
    d.abas = {QStringLiteral("Geral"), QStringLiteral("Suspensões")};
    // The court comes ahead of the municipality, whose rule reads the court's code to decide
    // whether the pair is complete.
    d.regrasAoCarregar = {CampoVara, CampoMunicipio};
    return d;
}

// Type and number carry TTrava::Nunca, and pAjustarCampos decides when they are enabled. The
// number is a text field of 21 characters, the longest length in Tamanhos, so leading zeros are
// kept.
forms::TTabelaCampos camposTela()
{
    const QStringList materias{QString(),
                               QStringLiteral("1 - Tributária"),
                               QStringLiteral("2 - Autorização de trabalho de menor"),
                               QStringLiteral("3 - Dispensa, ainda que parcial, de contratação de pessoa com deficiência (PCD)"),
                               QStringLiteral("4 - Dispensa, ainda que parcial, de contratação de aprendiz"),
                               QStringLiteral("5 - Segurança e Saúde do Trabalho"),
                               QStringLiteral("6 - Conversão de Licença Saúde em Acidente de Trabalho"),
                               QStringLiteral("7 - FGTS ou Contribuição Social Rescisória (Lei Complementar 110/2001)"),
                               QStringLiteral("8 - Contribuição sindical"),
                               QStringLiteral("99 - Outros assuntos.")};
    // clang-format off
    return {
        {.cNome = CampoTipo, .cRotulo = "Tipo:", .cDica = "Tipo do Processo", .cColuna = "TIPOP_PROC",
         .tipo = TTipoCampo::ListaCodigo, .itens = Tipos, .trava = TTrava::Nunca, .nVazio = 0},
        {.cNome = CampoNumero, .cRotulo = "Número:", .cDica = "Número do Processo", .cColuna = "NUMER_PROC",
         .tipo = TTipoCampo::Texto, .nTamanho = 21, .trava = TTrava::Nunca, .bMaiusculas = true},
        {.cNome = CampoAutor, .cRotulo = "Autoria:", .cDica = "Autoria do Processo", .cColuna = "AUTOR_PROC",
         .tipo = TTipoCampo::ListaCodigo, .itens = Tipos, .nAba = 1, .nVazio = 0},
        {.cNome = CampoMateria, .cRotulo = "Matéria:", .cDica = "Matéria do Processo", .cColuna = "MATER_PROC",
         .tipo = TTipoCampo::ListaCodigo, .itens = materias, .nAba = 1, .nVazio = 0},
        {.cNome = CampoObservacao, .cRotulo = "Observações:", .cDica = "Observações do Processo", .cColuna = "OBSER_PROC",
         .tipo = TTipoCampo::Texto, .nTamanho = 21, .nAba = 1, .bMaiusculas = true},
        {.cNome = CampoVara, .cRotulo = "Código da Vara:", .cDica = "Código da Vara do Processo", .cColuna = "VARAP_PROC",
         .tipo = TTipoCampo::Numerico, .cMascara = "####", .nAba = 1, .nVazio = 0},
        {.cNome = CampoMunicipio, .cRotulo = "Município da Vara:", .cDica = "Código do Município da Vara do Processo",
         .cColuna = "MUNIC_PROC", .tipo = TTipoCampo::Codigo, .cMascara = "#####", .cBotao = "cxButMunic_Proc",
         .cMemo = "cxMmMunic_Proc", .cConsultaCodigo = "TABGRMUNI", .nAba = 1, .cMemo2 = "cxMmEstad_Proc", .nVazio = 0},
    };
    // clang-format on
}

// The first character is enough: the other matters begin with 2 to 8 or with 99.
bool fMateriaTributaria(const TTelaCadastro& tela)
{
    return tela.fTexto(CampoMateria).startsWith(u'1');
}

// Finds the grid by its object name, so a rule needs no more than the base screen. A grid or model
// that doesn't exist yet counts as zero rows.
int fLinhasSuspensao(const TTelaCadastro& tela)
{
    auto* grade = tela.findChild<QTableView*>(Grade);
    return grade && grade->model() ? grade->model()->rowCount() : 0;
}

// Each rule returns true or the result of fFalhar, which gets the field at fault and the message.
// Matter and suspensions are tied by two rules: the grid's refuses rows when the matter isn't 1,
// and the matter's demands at least one row when it is. The second has the scope ApenasTodas
// because the grid is still empty when the operator has just chosen matter 1.
forms::TTabelaRegras regrasTela()
{
    const auto selecionado = [](const QString& campo, const char* mensagem) {
        // Field name and message are captured by value because the rule outlives this function.
        // The message is a bare pointer, so it has to be a string literal.
        return forms::TRegraCadastro{campo, TEscopo::ApenasTodas, [campo, mensagem](TTelaCadastro& tela) {
                                         return !tela.fTexto(campo).trimmed().isEmpty() ||
                                                tela.fFalhar(campo, QString::fromUtf8(mensagem));
                                     }};
    };
    return {
        {CampoTipo, TEscopo::ApenasSender,
         [](TTelaCadastro& tela) {
             return !tela.fTexto(CampoTipo).isEmpty() ||
                    tela.fFalhar(CampoTipo, QStringLiteral("Selecione um Tipo de Processo!"));
         }},
        // Authorship and matter are codes the process row needs: refused empty.
        selecionado(CampoAutor, "Selecione a Autoria do Processo!"),
        selecionado(CampoMateria, "Selecione a Matéria do Processo!"),
        {CampoVara, TEscopo::SenderOuTodas,
         [](TTelaCadastro& tela) {
             // Anything but digits is dropped. Zero and empty both clear the field, and other
             // codes are rewritten at width 4, so 12 becomes 0012.
             const QString vara = fSomenteNumeros(tela.fTexto(CampoVara));
             pDefinirTextoCampo(tela.controle(CampoVara), vara.toInt() == 0 ? QString() : fFormatarNumero(vara, 4));
             return true;
         }},
        {CampoMunicipio, TEscopo::SenderOuTodas,
         [](TTelaCadastro& tela) {
             const QString municipio = fFormatarNumero(fSomenteNumeros(tela.fTexto(CampoMunicipio)), 5);
             pDefinirTextoCampo(tela.controle(CampoMunicipio), municipio);
             auto* memo = tela.findChild<QPlainTextEdit*>(QStringLiteral("cxMmMunic_Proc"));
             auto* estado = tela.findChild<QPlainTextEdit*>(QStringLiteral("cxMmEstad_Proc"));
             // Both descriptions are cleared before any check, so a refused code doesn't keep the
             // name and state of the previous municipality.
             memo->clear();
             estado->clear();
             const int vara = fSomenteNumeros(tela.fTexto(CampoVara)).toInt();
             // Court and municipality are given together or not at all. Both at zero is accepted
             // and leaves the field blank instead of "00000"; a municipality without a court is
             // refused at the court's field.
             if (vara == 0 && municipio.toInt() == 0) {
                 pDefinirTextoCampo(tela.controle(CampoMunicipio), QString());
                 return true;
             }
             if (vara == 0)
                 return tela.fFalhar(CampoVara, QStringLiteral("Digite o Código da Vara!"));
             if (!fAbrirProcedure(QStringLiteral("SpGrMuni_Uni"), {municipio.toInt()}))
                 return tela.fFalhar(CampoMunicipio, QStringLiteral("Município não cadastrado !"));
             // The procedure's row is read from the shared Dm->IdsKorven, so it must be used
             // before another procedure is opened.
             memo->setPlainText(u' ' + Dm->IdsKorven.field(QStringLiteral("DESCR_MUNI")).asString().trimmed());
             estado->setPlainText(u' ' + Dm->IdsKorven.field(QStringLiteral("ESTAD_MUNI")).asString().trimmed());
             return true;
         }},
        {Grade, TEscopo::SenderOuTodas,
         [](TTelaCadastro& tela) {
             // Besides the full check, this rule runs for each grid key through permitirTecla,
             // which stops a suspension from being started under another matter.
             return fMateriaTributaria(tela) || fLinhasSuspensao(tela) == 0 ||
                    tela.fFalhar(CampoMateria,
                                 QStringLiteral("Só podem haver suspensões cadastradas se a Matéria for 1 - Tributária!"));
         }},
        {CampoMateria, TEscopo::ApenasTodas,
         [](TTelaCadastro& tela) {
             return !fMateriaTributaria(tela) || fLinhasSuspensao(tela) > 0 ||
                    tela.fFalhar(CampoMateria, QStringLiteral("Quando Matéria for 1 - Tributária, deve haver alguma "
                                                              "suspensão cadastradas!"));
         }},
    };
}

QString fExibirIndicativo(const QVariant& valor)
{
    // The column holds a number and the table two-digit text, so 2 is looked up as "02". A code
    // not in the table, such as 6, shows as blank.
    const QString codigo = fFormatarNumero(valor.toInt(), 2);
    for (const TIndicativo& i : Indicativos)
        if (QString::fromLatin1(i.codigo) == codigo)
            return codigo + QStringLiteral(" - ") + QString::fromUtf8(i.texto);
    return {};
}

// The grid's rows are TTabFpSusp records, a type fGravar depends on when it casts them. The
// editors have the names that fValidarSuspensao checks.
forms::TDefinicaoGrade definicaoGrade()
{
    forms::TDefinicaoGrade g;
    g.cGrupo = QStringLiteral("cxGrbSuspensoes");
    g.cTituloGrupo = QStringLiteral(" Informações Complementares  ");
    g.cGrade = Grade;
    g.meta = &TTabFpSusp::staticMeta();
    g.cFixoAoAlterar = SuspCodigo;
    g.cFocoAoAlterar = SuspData;
    g.bMostrarLinhaAtual = true;
    // The functions change just what is shown, not the row's value. A deposit of "S" or "N" reads
    // "Sim" or "Não", and anything else appears as stored.
    g.colunas = {
        {QStringLiteral("Código"), QStringLiteral("CODIG_SUSP"),
         [](const QVariant& v) { return v.toString().toLongLong() > 0 ? fSomenteNumeros(v.toString(), 14) : v.toString(); }},
        {QStringLiteral("Data"), QStringLiteral("DATAS_SUSP"),
         [](const QVariant& v) {
             // An unset date has a value of zero or less and is shown blank instead of as a date.
             const TDateTime data = v.value<TDateTime>();
             return data.value() > 0 ? data.toString() : QString();
         }},
        {QStringLiteral("Depósito"), QStringLiteral("DEPOS_SUSP"),
         [](const QVariant& v) {
             return v.toString() == QStringLiteral("S") ? QStringLiteral("Sim")
                    : v.toString() == QStringLiteral("N") ? QStringLiteral("Não")
                                                           : v.toString();
         }},
        {QStringLiteral("Indicativo"), QStringLiteral("INDIC_SUSP"), fExibirIndicativo},
    };
    // clang-format off
    g.editores = {
        {.cNome = SuspCodigo, .cRotulo = "Código:", .cDica = "Código da Suspensão", .cColuna = "CODIG_SUSP",
         .tipo = TTipoCampo::Numerico, .cMascara = "##############"},
        {.cNome = SuspData, .cRotulo = "Data:", .cDica = "Data da Suspensão", .cColuna = "DATAS_SUSP",
         .tipo = TTipoCampo::Data},
        {.cNome = SuspDeposito, .cRotulo = "Depósito do Montante Legal:", .cDica = "Indicativo da Suspensão",
         .cColuna = "DEPOS_SUSP", .tipo = TTipoCampo::ListaCodigo,
         .itens = {QString(), QStringLiteral("Sim"), QStringLiteral("Não")}},
        {.cNome = SuspIndicativo, .cRotulo = "Indicativo:", .cDica = "Indicativo da Suspensão", .cColuna = "INDIC_SUSP",
         .tipo = TTipoCampo::ListaCodigo, .itens = {QString()}, .nCodigo = 2, .nVazio = 0},
    };
    // clang-format on
    return g;
}

}  // namespace

// The base builds the pages and fields from the three tables first. The grid comes after, since it
// needs the second page as its parent, and the final pAjustarCampos needs the grid.
TFrmTabProcesso::TFrmTabProcesso(QWidget* AOwner, TCriacao eCriacao)
    : TTelaCadastro(AOwner, definicaoTela(), camposTela(), regrasTela(), eCriacao)
{
    cxGrbSuspensoes = new forms::TGradeDetalhe(*this, definicaoGrade(), PagControle->widget(1));
    if (auto* pagina = qobject_cast<QFormLayout*>(PagControle->widget(1)->layout()))
        pagina->addRow(cxGrbSuspensoes);
    cxGrbSuspensoes->grade()->setProperty(PropriedadeTag, 2);
    // Each grid key first checks that the matter allows suspensions.
    cxGrbSuspensoes->permitirTecla = [this] { return fValidarCampo(cxGrbSuspensoes->grade()); };
    // The grid hands over the editor to check, and fValidarSuspensao takes a null one as a request
    // to check them all.
    cxGrbSuspensoes->validar = [this](QWidget* editor) { return fValidarSuspensao(editor); };
    // Gives the index of the row that already has the typed code, or -1. Both codes pass through
    // the same 14-digit form, so differences in how they were typed or stored don't hide a
    // duplicate.
    cxGrbSuspensoes->linhaMesmaChave = [this] {
        const QString codigo = fSomenteNumeros(fTexto(SuspCodigo), 14);
        for (int i = 0; i < cxGrbSuspensoes->linhas(); ++i)
            if (fSomenteNumeros(cxGrbSuspensoes->linha(i).value(QStringLiteral("CODIG_SUSP")).toString(), 14) == codigo)
                return i;
        return -1;
    };
    // While a suspension is being edited, the first page and the save and cancel buttons are off,
    // so the process can't be saved with a half-typed row. Afterwards the buttons come back only
    // if the screen itself is in edit mode.
    cxGrbSuspensoes->aoMudarEdicao = [this](bool bEditando) {
        PagControle->widget(0)->setEnabled(!bEditando);
        dxBarLbGravar->setEnabled(!bEditando && emEdicao());
        dxBarLbCancelar->setEnabled(!bEditando && emEdicao());
    };
    // Ignored during editing, when the key belongs to the loaded process. Outside it, setting the
    // type from code also comes through here, which is why pLimparCampos and pConsultar write the
    // number last.
    connect(findChild<QComboBox*>(CampoTipo), &QComboBox::currentIndexChanged, this, [this](int nTipo) {
        if (emEdicao())
            return;
        // A new type: a new number, of the type's length.
        static const int maximos[] = {21, 21, 20, 10, 16};
        auto* numero = findChild<QLineEdit*>(CampoNumero);
        numero->clear();
        // Indexed by type: type 1 allows 21, the longer of its two lengths, and no type also
        // allows 21. The clamp turns the -1 of a combo box without a selection into 0.
        numero->setMaxLength(maximos[std::clamp(nTipo, 0, 4)]);
        pAjustarCampos();
    });
    pAjustarCampos();
}

// The trimmed number is the key used for the length check, the lookup, the loading and the saving,
// so all of them must take it from here.
QString TFrmTabProcesso::fNumero() const
{
    return fTexto(CampoNumero).trimmed();
}

// Clears everything except the key: type and number are saved before the base clears the fields
// and put back afterwards. The type goes first, because its change handler may empty the number.
void TFrmTabProcesso::pLimparCampos()
{
    auto* tipo = findChild<QComboBox*>(CampoTipo);
    const int nTipo = tipo->currentIndex();
    const QString numero = fTexto(CampoNumero);
    TTelaCadastro::pLimparCampos();
    cxGrbSuspensoes->pLimpar();
    tipo->setCurrentIndex(nTipo);
    pDefinirTextoCampo(controle(CampoNumero), numero);
}

void TFrmTabProcesso::pConsultar()
{
    // An empty optional means that nothing was chosen. The focus then returns to the number and
    // the fields stay as they were.
    const std::optional<QString> escolhido = fConsultar(definicao().cConsulta, definicao().nOpcaoConsulta, IntEmpresaAtual);
    if (!escolhido) {
        controle(CampoNumero)->setFocus();
        return;
    }
    // The answer has the type before the semicolon and the number after it. The type's first digit
    // serves as the list index, so "2;123" selects "2 - Judicial" and then writes 123, in that
    // order because selecting the type can clear the number.
    findChild<QComboBox*>(CampoTipo)->setCurrentIndex(escolhido->section(u';', 0, 0).left(1).toInt());
    pDefinirTextoCampo(controle(CampoNumero), escolhido->section(u';', 1, 1).trimmed());
    if (fValidarCampo(controle(CampoNumero)))
        controle(CampoAutor)->setFocus();
}

// Switches between two states: outside editing the key is open and the grid closed, and during
// editing the reverse. It must run again whenever the type or the edit mode changes.
void TFrmTabProcesso::pAjustarCampos()
{
    QWidget* tipo = controle(CampoTipo);
    QWidget* numero = controle(CampoNumero);
    // Calls that arrive before the controls and the grid exist are ignored.
    if (!tipo || !numero || !cxGrbSuspensoes)
        return;
    const bool editando = emEdicao();
    tipo->setEnabled(!editando);
    // The number waits for a type, since its permitted length depends on it.
    numero->setEnabled(!editando && !fTexto(CampoTipo).isEmpty());
    // Court and municipality belong to judicial processes.
    const bool judicial = editando && fTexto(CampoTipo).startsWith(u'2');
    // The municipality's search button follows its field, so that a code can't be picked for a
    // process that isn't judicial.
    for (const char* nome : {"cxTxtVarap_Proc", "cxTxtMunic_Proc", "cxButMunic_Proc"})
        controle(QString::fromLatin1(nome))->setEnabled(judicial);
    cxGrbSuspensoes->grade()->setEnabled(editando);
}

// Checks go from cheap to costly: type, length, then the database. Only a process that is already
// registered gets through, and the screen enters editing when its data has loaded.
bool TFrmTabProcesso::fValidarChave()
{
    if (!fValidarCampo(controle(CampoTipo)))
        return false;
    // Reading the first character relies on the check above, which has refused an empty type.
    const QChar tipo = fTexto(CampoTipo).at(0);
    // Counts all characters of the trimmed number, not just digits. A judicial number of 19 is
    // refused, while an administrative one passes with 17 or 21 but not with 18.
    const int tamanho = static_cast<int>(fNumero().size());
    for (const TTamanhoNumero& t : Tamanhos)
        if (t.tipo == tipo && !t.tamanhos.contains(tamanho))
            return fFalhar(CampoNumero, MsgTamanho);
    // The number is bound as a parameter of the procedure.
    if (!fAbrirProcedure(QStringLiteral("SpFpProc_Uni"), {IntEmpresaAtual, fNumero()}))
        return fFalhar(CampoTipo, QStringLiteral("Processo não cadastrado!"));
    // The fields are enabled before the loading, so a failed load has to disable them again;
    // otherwise they would stay open with no process behind them.
    pHabilitarCampos(true);
    if (!fManterDados(1)) {
        pHabilitarCampos(false);
        return false;
    }
    return true;
}

// Once per load is enough, because the type can't be changed during editing. The old items are
// removed first, since addItems appends.
void TFrmTabProcesso::pMontarIndicativos()
{
    auto* indicativo = findChild<QComboBox*>(SuspIndicativo);
    indicativo->clear();
    const QString tipo = fTexto(CampoTipo);
    indicativo->addItems(fIndicativos(tipo.isEmpty() ? QChar() : tipo.at(0)));
}

// Reads by current company and typed number, so both must be settled before the call. Loading also
// rebuilds the list of indicators for the process's type. The caller owns the returned record.
std::unique_ptr<TRecord> TFrmTabProcesso::fObter(int)
{
    T1070DAO dao;
    std::unique_ptr<TTabFpProc> processo = dao.ObterProcesso(IntEmpresaAtual, fNumero());
    pMontarIndicativos();
    std::vector<const TRecord*> suspensoes;
    for (const auto& suspensao : dao.ObterListaSuspensoes(IntEmpresaAtual, fNumero()))
        suspensoes.push_back(suspensao.get());
    cxGrbSuspensoes->pDefinirLinhas(suspensoes);
    return processo;
}

bool TFrmTabProcesso::fGravar(const TRecord& registro)
{
    // The screen's record with the process's keys (the key field holds a number that is text).
    TTabFpProc processo;
    // Copies column by column from the table's metadata, so a column added to TTabFpProc is
    // carried over without a change here.
    for (const QString& coluna : TTabFpProc::staticMeta().columnNames())
        processo.setValue(coluna, registro.value(coluna));
    // The keys are set after the copy, which would otherwise overwrite them with the screen
    // record's values.
    processo.EMPRE_PROC = IntEmpresaAtual;
    processo.NUMER_PROC = fNumero();
    TObjectList<TTabFpSusp> suspensoes;
    for (int i = 0; i < cxGrbSuspensoes->linhas(); ++i) {
        // The cast holds because the grid was defined with the metadata of TTabFpSusp. Each row is
        // copied, so setting its keys leaves the grid's own row untouched.
        auto suspensao = std::make_unique<TTabFpSusp>(static_cast<const TTabFpSusp&>(cxGrbSuspensoes->linha(i)));
        // No editor fills in the company or the process number, so each suspension gets them here,
        // with the same values as its process.
        suspensao->EMPRE_SUSP = IntEmpresaAtual;
        suspensao->NPROC_SUSP = fNumero();
        suspensoes.push_back(std::move(suspensao));
    }
    return T1070DAO().Gravar(processo, suspensoes);
}

std::unique_ptr<TRecord> TFrmTabProcesso::fNovoRegistro() const
{
    return std::make_unique<TTabFpProc>();
}

// With a null Sender all four editors are checked, in the order code, date, deposit, indicator,
// and the first failure ends the check. With an editor given, only the one of that name is
// checked.
bool TFrmTabProcesso::fValidarSuspensao(QWidget* Sender)
{
    const auto para = [Sender](const QString& nome) { return !Sender || Sender->objectName() == nome; };
    if (para(SuspCodigo)) {
        // Empty text, letters alone and a row of zeros all come out as 0 and are refused.
        const QString codigo = fSomenteNumeros(fTexto(SuspCodigo));
        if (codigo.toLongLong() == 0)
            return fFalhar(SuspCodigo, QStringLiteral("Digite um código válido!"));
        // Rewrites the code in the 14-digit form that the search for a duplicate compares.
        pDefinirTextoCampo(controle(SuspCodigo), fSomenteNumeros(codigo, 14));
    }
    if (para(SuspData) && !fDataValida(fTexto(SuspData)))
        return fFalhar(SuspData, QStringLiteral("Informe uma data válida!"));
    // Read outside the branch because the indicator's check needs it too, even when the deposit
    // isn't the field being checked.
    const QString deposito = fTexto(SuspDeposito);
    if (para(SuspDeposito)) {
        if (deposito.isEmpty())
            return fFalhar(SuspDeposito, QStringLiteral("Selecione Depósito do Montante Integral !"));
        if (deposito == QStringLiteral("Sim") && fTexto(CampoAutor).startsWith(u'2'))
            return fFalhar(SuspDeposito, QStringLiteral("Depósito do Montante não pode ser \"Sim\" caso o Autor do "
                                                        "Processo não seja o Próprio Contribuinte  !"));
    }
    if (para(SuspIndicativo)) {
        // The two leading digits are the code: "14 - ..." becomes "014" and then 14. The added
        // zero turns an empty choice into a plain 0.
        const int indicativo = (QStringLiteral("0") + fTexto(SuspIndicativo).left(2)).toInt();
        if (indicativo == 0)
            return fFalhar(SuspDeposito, QStringLiteral("Selecione um indicativo para a Suspensão !"));
        if ((indicativo == 2 || indicativo == 3) && deposito != QStringLiteral("Não"))
            return fFalhar(SuspDeposito, QStringLiteral("Depósito do Montante não pode ser \"Nâo\" caso o Indicativo for ") +
                                             fFormatarNumero(indicativo, 2) + QStringLiteral("  !"));
        // When the indicator is checked alone, a deposit not chosen yet passes here; the full
        // check has already refused it above.
        if (indicativo == 90 && deposito == QStringLiteral("Sim"))
            return fFalhar(SuspDeposito,
                           QStringLiteral("Depósito do Montante não pode ser \"Sim\" caso o Indicativo for 90 !"));
    }
    return true;
}

// Takes over Enter in the notes and the municipality to choose the next field by matter and type.
// Other keys and controls keep the base behaviour.
bool TFrmTabProcesso::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    // The event is cast only after its type is known to be a key press; the order of the &&
    // operands guarantees that.
    const bool enter = event->type() == QEvent::KeyPress &&
                       (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
    if (!w || !enter || (w->objectName() != CampoObservacao && w->objectName() != CampoMunicipio))
        return TTelaCadastro::eventFilter(watched, event);
    // The base doesn't see this Enter, so the municipality is checked here. On failure the key is
    // still consumed and the move to the next field doesn't happen.
    if (w->objectName() == CampoMunicipio && !fValidarCampo(w))
        return true;
    // A tax matter goes on to its suspensions; a judicial process from the notes to its court.
    if (fMateriaTributaria(*this)) {
        // The page is brought forward first, since a grid on a hidden page can't take the focus.
        PagControle->setCurrentIndex(1);
        cxGrbSuspensoes->grade()->setFocus();
    } else if (w->objectName() == CampoObservacao && fTexto(CampoTipo).startsWith(u'2')) {
        controle(CampoVara)->setFocus();
    } else {
        // Reached from the notes of a process that is neither tax-related nor judicial, and from
        // the municipality when the matter isn't tax, as the court has already been filled in by
        // then.
        dxBarLbGravar->setFocus();
    }
    return true;
}

// Writes only the key of the process, company and number, into the control panel's data.
// pRegistrarDados calls it first and adds the rest.
void TFrmTabProcesso::pPreencherDadosRegistro()
{
    auto& s1070 = FDadosPainelControle.Esocial.S1070;
    s1070.Empre_Proc = IntEmpresaAtual;
    s1070.Numer_Proc = fNumero();
}

void TFrmTabProcesso::pRegistrarDados()
{
    auto& e = FDadosPainelControle.Esocial;
    pPreencherDadosRegistro();
    // The head office is found before pChavesAlteracao, which takes it as an argument.
    e.S1070.Matriz = FPainelControle->RetornaMatriz(IntEmpresaAtual);
    pChavesAlteracao(e.S1070.Matriz, 0, 0);
    e.ChavesPrimariasSequencia.Proce = fNumero();
    // The operation is always an alteration, which fits a screen where fValidarChave refuses
    // processes that aren't registered. All keys must be in FDadosPainelControle by this point.
    FPainelControle->fRegistrarDados(panel::TEsocialTabelas::S1070, FDadosPainelControle, panel::TPcOperacao::opAlterar);
}
