/*
 * Edits the leaves of one employee and the medical certificates attached to each, on top of a base
 * screen driven by tables of fields and rules. A valid employee code fills the list of leaves;
 * Enter on a row loads that leave, and the certificates are then edited in a nested mode on the
 * second page. The employee, the start date and the current company form the key for reading a
 * leave, so they must be set before a record is loaded. Certificates stay in memory while edited
 * and reach the database only when the leave is saved. After each change of mode pAjustarCampos
 * derives from the shared state what is enabled.
 */
#include "forms/cadastros/afastamentos/FrmTabAfastamentos.h"

#include "foundation/LoginContext.h"
#include "foundation/data/CustomDAO.h"
#include "foundation/data/DataModule.h"
#include "foundation/routines/Datas.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "payroll/dao/OccurrenceDAOs.h"
#include "platform/db/Query.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

using forms::TEscopo;
using forms::TTipoCampo;

namespace {

// These names are the object names of the controls as well as the keys of the field and rule
// tables. The key handling compares them with objectName(), so a name must change everywhere at
// once.
const QString Funcionario = QStringLiteral("cxTxtFunci_Afas");
const QString Inicio = QStringLiteral("cxDatDtIni_Afas");
const QString Processo = QStringLiteral("cxTxtProce_Afas");
const QString Anterior = QStringLiteral("cxCmbAnter_Afas");
const QString Motivo = QStringLiteral("cxTxtMotiv_Afas");
const QString Retorno = QStringLiteral("cxDatDtFin_Afas");
const QString Estabilidade = QStringLiteral("cxDatEstab_Afas");
const QString Cid = QStringLiteral("cxTxtCdCid_Ataf");
const QString Dias = QStringLiteral("cxTxtNDias_Ataf");
const QString Medico = QStringLiteral("cxTxtMedic_Ataf");
const QString Orgao = QStringLiteral("cxCmbOrgao_Ataf");
const QString Inscricao = QStringLiteral("cxTxtNuOrg_Ataf");
const QString Uf = QStringLiteral("cxCmbUfOrg_Ataf");
const QString FimEdicao = QStringLiteral(". <Esc> Finaliza Edição do Afastamento");

// The certificate editors as a group: they are enabled, cleared and left with Esc together. A new
// certificate field has to be added here too.
const QStringList& editoresAtestado()
{
    static const QStringList editores{Cid, Dias, Medico, Orgao, Inscricao, Uf};
    return editores;
}

// The cast is unchecked. It holds because the rules that use it are handed to the base class only
// by this screen's constructor.
TFrmTabAfastamentos& afastamento(forms::TTelaCadastro& tela)
{
    return static_cast<TFrmTabAfastamentos&>(tela);
}

// Does not check the text; the rules call fDataValida before they come here.
TDateTime dataDe(const forms::TTelaCadastro& tela, const QString& cCampo)
{
    return TDateTime::fromText(tela.fTexto(cCampo).trimmed());
}

forms::TDefinicaoTela definicaoTela()
{
    forms::TDefinicaoTela d;
    d.cClasse = QStringLiteral("TFrmTabAfastamentos");
    d.cTitulo = QStringLiteral("Afastamentos");
    d.cChave = Funcionario;
    // Six digits, the same width as the field's mask and the padding in fValidarChave.
    d.nLarguraChave = 6;
    d.cCampoAposConsulta = QStringLiteral("cxAfastamentoView");
    d.cMenuAjuda = QStringLiteral("763");
    d.abas = {QStringLiteral("Início e Retorno"), QStringLiteral("Atestados Médicos")};
    d.cNomePaginas = QStringLiteral("PagAfastamentos");
    // The rule of the reason also fills its description memo, which has no column of its own in
    // the leave record.
    d.regrasAoCarregar = {Motivo};
    return d;
}

// Describes the controls and their columns. The certificate fields on page 2 have no column: their
// values travel between the editors and the certificate list through pMostrarAtestado and
// fValidarAtestado, not through the leave record.
forms::TTabelaCampos camposTela()
{
    // The leading blank entry lets the state stay empty and is also where pMostrarAtestado falls
    // back when a stored state is not in the list.
    QStringList ufs{QString()};
    for (const char* uf : {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                           "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"})
        ufs << QString::fromLatin1(uf);
    // clang-format off
    return {
        {.cNome = Funcionario, .cRotulo = "Funcionário:", .cDica = "Código do Funcionário", .cColuna = "FUNCI_AFAS",
         .tipo = TTipoCampo::Codigo, .cMascara = "######", .cBotao = "cxButFunci_Afas", .cMemo = "cxMmFunci_Afas"},
        {.cNome = Inicio, .cRotulo = "Data de Início:", .cDica = "Data de Início" + FimEdicao, .cColuna = "DTINI_AFAS",
         .tipo = TTipoCampo::Data, .nAba = 1},
        {.cNome = "cxCmbRetif_Afas", .cRotulo = "Retificação:", .cDica = "Retificação" + FimEdicao, .cColuna = "RETIF_AFAS",
         .tipo = TTipoCampo::ListaPosicao,
         .itens = {QString(), "1 - Por iniciativa do Empregador ", "2 - Revisão Administrativa", "3 - Determinação Judicial"},
         .nAba = 1},
        {.cNome = "cxCmbTpPrc_Afas", .cRotulo = "Processo:", .cDica = "Tipo do Processo" + FimEdicao, .cColuna = "TPPRC_AFAS",
         .tipo = TTipoCampo::ListaPosicao,
         .itens = {QString(), "1 - Administrativo", "2 - Judicial", "3 - Número de Benefício do INSS"}, .nAba = 1},
        {.cNome = Processo, .cRotulo = "Nº do Processo:", .cDica = "Número do Processo" + FimEdicao, .cColuna = "PROCE_AFAS",
         .tipo = TTipoCampo::Texto, .nTamanho = 21, .cBotao = "cxBtnProce_Afas", .nAba = 1, .bMaiusculas = true,
         .cProximo = Cid},
        {.cNome = Anterior, .cRotulo = "Mesmo Motivo do Anterior:", .cDica = "Mesmo Motivo do Anterior" + FimEdicao,
         .cColuna = "ANTER_AFAS", .tipo = TTipoCampo::ListaCodigo, .itens = {"N - Não", "S - Sim"}, .nAba = 1},
        {.cNome = Motivo, .cRotulo = "Motivo eSocial:", .cDica = "Motivo do Afastamento para o eSocial" + FimEdicao,
         .cColuna = "MOTIV_AFAS", .tipo = TTipoCampo::Texto, .nTamanho = 2, .cBotao = "cxButMotiv_Afas",
         .cMemo = "cxMmMotiv_Afas", .nAba = 1, .bMaiusculas = true,
         .carregar = [](forms::TTelaCadastro& tela, const TRecord& registro) {
             // The column holds a number but the screen shows two digits: 3 appears as "03", while
             // 0 or a negative value appears blank.
             const int motivo = registro.value(QStringLiteral("MOTIV_AFAS")).toInt();
             forms::pDefinirTextoCampo(tela.controle(Motivo), motivo < 1 ? QString() : QStringLiteral("%1").arg(motivo, 2, 10, QLatin1Char('0')));
         },
         .salvar = [](const forms::TTelaCadastro& tela, TRecord& registro) {
             // The reverse of loading: "03" is stored as 3, and blank or non-numeric text as 0,
             // which loads as blank again.
             return registro.setValue(QStringLiteral("MOTIV_AFAS"), tela.fTexto(Motivo).trimmed().toInt());
         }},
        {.cNome = "cxTxtObser_Afas", .cRotulo = "Observações:", .cDica = "Observações" + FimEdicao, .cColuna = "OBSER_AFAS",
         .tipo = TTipoCampo::Texto, .nTamanho = 40, .nAba = 1, .bMaiusculas = true},
        {.cNome = "cxCmbTrans_Afas", .cRotulo = "Acidente Trânsito:", .cDica = "Acidente de Trânsito" + FimEdicao,
         .cColuna = "TRANS_AFAS", .tipo = TTipoCampo::ListaPosicao,
         .itens = {QString(), "1 - Atropelamento", "2 - Colisão", "3 - Outros"}, .nAba = 1},
        {.cNome = Retorno, .cRotulo = "Data de Retorno:", .cDica = "Data de Retorno" + FimEdicao, .cColuna = "DTFIN_AFAS",
         .tipo = TTipoCampo::Data, .nAba = 1},
        {.cNome = Estabilidade, .cRotulo = "Estabilidade Até:", .cDica = "Estabilidade Até" + FimEdicao, .cColuna = "ESTAB_AFAS",
         .tipo = TTipoCampo::Data, .nAba = 1},
        {.cNome = Cid, .cRotulo = "Código CID:",
         .cDica = "Informar o código na tabela de Classificação Internacional de Doenças - CID", .tipo = TTipoCampo::Texto,
         .nTamanho = 5, .cBotao = "cxButCdCid_Ataf", .cMemo = "cxMMCdCid_Ataf", .nAba = 2, .bMaiusculas = true},
        {.cNome = Dias, .cRotulo = "Dias de Afastamento:", .cDica = "Quantidade de dias de afastamento concedidos pelo médico",
         .tipo = TTipoCampo::Texto, .nTamanho = 3, .nAba = 2},
        {.cNome = Medico, .cRotulo = "Nome do Emitente:", .cDica = "Nome do médico/dentista que emitiu o atestado",
         .tipo = TTipoCampo::Texto, .nTamanho = 40, .nAba = 2, .bMaiusculas = true},
        {.cNome = Orgao, .cRotulo = "Órgão de Classe:", .cDica = "Órgão de classe", .tipo = TTipoCampo::ListaPosicao,
         .itens = {"1 - Conselho Regional de Medicina (CRM) ", "2 - Conselho Regional de Odontologia (CRO)",
                   "3 - Registro do Ministério da Saúde (RMS)"}, .nAba = 2},
        {.cNome = Inscricao, .cRotulo = "Nº Inscrição / UF:", .cDica = "Número de Inscrição no órgão de classe",
         .tipo = TTipoCampo::Texto, .nAba = 2, .bMaiusculas = true},
        {.cNome = Uf, .cRotulo = "", .cDica = "Sigla da UF do órgão de classe", .tipo = TTipoCampo::ListaCodigo,
         .itens = ufs, .nAba = 2},
    };
    // clang-format on
}

// The checks of each field; a failing one returns the result of fFalhar with the field and the
// message. The certificate rules delegate to fValidarAtestado and have a narrower scope than the
// others, since the one for the state does more than check: it passes null, which validates the
// whole certificate and stores it.
forms::TTabelaRegras regrasTela()
{
    return {
        {Motivo, TEscopo::SenderOuTodas,
         [](forms::TTelaCadastro& tela) {
             // Normalises before the lookup, so "3" is searched as "03". An empty field becomes
             // "00" and is looked up like any other code.
             const QString motivo = QStringLiteral("%1").arg(fSomenteNumeros(tela.fTexto(Motivo)).toInt(), 2, 10, QLatin1Char('0'));
             forms::pDefinirTextoCampo(tela.controle(Motivo), motivo);
             auto* memo = tela.findChild<QPlainTextEdit*>(QStringLiteral("cxMmMotiv_Afas"));
             // Cleared before the lookup so that a rejected code does not keep the description of
             // the previous one.
             memo->clear();
             if (!fAbrirProcedure(QStringLiteral("SpEsTabe_Uni"), {QStringLiteral("18"), motivo}))
                 return tela.fFalhar(Motivo, QStringLiteral("Motivo do Afastamento para eSocial não cadastrado !"));
             // The lookup leaves its row in the shared data set, so the description has to be read
             // before another procedure is opened.
             memo->setPlainText(u' ' + Dm->IdsKorven.field(QStringLiteral("DESCR_TABE")).asString().trimmed());
             return true;
         }},
        {Retorno, TEscopo::SenderOuTodas,
         [](forms::TTelaCadastro& tela) {
             const QString texto = tela.fTexto(Retorno).trimmed();
             // The return date is optional: a leave may still be open.
             if (texto.isEmpty())
                 return true;
             if (!fDataValida(texto))
                 return tela.fFalhar(Retorno, QStringLiteral("Informe uma data de Retorno válida !"));
             const TDateTime data = dataDe(tela, Retorno);
             // Only an earlier date is refused; returning on the very day the leave started
             // passes.
             if (data.value() < afastamento(tela).dtAfasAtual.value())
                 return tela.fFalhar(Retorno, QStringLiteral("Data de Retorno Menor que a Data de Afastamento !"));
             if (data.value() < afastamento(tela).dtAdmFunc.value())
                 return tela.fFalhar(Retorno, QStringLiteral("Data de Retorno Menor que a Data de Admissão !"));
             return true;
         }},
        {Estabilidade, TEscopo::SenderOuTodas,
         [](forms::TTelaCadastro& tela) {
             const QString texto = tela.fTexto(Estabilidade).trimmed();
             // Optional as well; a blank date skips the checks below.
             if (texto.isEmpty())
                 return true;
             if (!fDataValida(texto))
                 return tela.fFalhar(Estabilidade, QStringLiteral("Informe uma data válida !"));
             const TDateTime admissao = afastamento(tela).dtAdmFunc;
             // The limit here is the admission date alone, and that day itself is accepted. The
             // start of the leave plays no part in this check.
             if (dataDe(tela, Estabilidade).value() < admissao.value())
                 return tela.fFalhar(Estabilidade, QStringLiteral("Estabilidade Menor que a Data de Admissão ( ")
                                                       + admissao.toString() + QStringLiteral(" )!"));
             return true;
         }},
        {Processo, TEscopo::SenderOuTodas,
         [](forms::TTelaCadastro& tela) {
             // Looked up only when it starts with a number above 0.
             const QString texto = tela.fTexto(Processo).trimmed();
             // Counts the leading digits only. "123/45" yields 123 and is looked up with its full
             // text, whereas "ABC" or an empty field yields 0 and is accepted without a lookup.
             qsizetype n = 0;
             while (n < texto.size() && texto.at(n).isDigit())
                 ++n;
             if (texto.left(n).toLongLong() <= 0)
                 return true;
             if (!fAbrirProcedure(QStringLiteral("SpFpProc_Uni"), {IntEmpresaAtual, texto}))
                 return tela.fFalhar(Processo, QStringLiteral("Número do Processo não cadastrado !"));
             return true;
         }},
        {Cid, TEscopo::ApenasSender, [](forms::TTelaCadastro& t) { return afastamento(t).fValidarAtestado(t.controle(Cid)); }},
        {Dias, TEscopo::ApenasSender, [](forms::TTelaCadastro& t) { return afastamento(t).fValidarAtestado(t.controle(Dias)); }},
        {Medico, TEscopo::ApenasSender, [](forms::TTelaCadastro& t) { return afastamento(t).fValidarAtestado(t.controle(Medico)); }},
        {Uf, TEscopo::ApenasSender, [](forms::TTelaCadastro& t) { return afastamento(t).fValidarAtestado(nullptr); }},
    };
}

// Builds an empty read-only grid that selects whole single rows. The parent widget owns it, so the
// screen never deletes it.
QTableWidget* grade(const QString& cNome, const QStringList& titulos, QWidget* pai)
{
    auto* g = new QTableWidget(0, static_cast<int>(titulos.size()), pai);
    g->setObjectName(cNome);
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->hide();
    return g;
}

}  // namespace

// The base class builds the controls from the three tables first; the body then adds the two
// lists, replaces two button handlers and connects the lookups. The state is adjusted at the end,
// when both lists exist.
TFrmTabAfastamentos::TFrmTabAfastamentos(QWidget* AOwner, TCriacao eCriacao)
    : TTelaCadastro(AOwner, definicaoTela(), camposTela(), regrasTela(), eCriacao)
{
    dxBarConsultar->hide();
    cxAfastamentoView = grade(QStringLiteral("cxAfastamentoView"),
                              {QStringLiteral("Data de Início"), QStringLiteral("Motivo"), QStringLiteral("Data de Retorno"),
                               QStringLiteral("Estabilidade"), QStringLiteral("Observação")},
                              this);
    cxAfastamentoView->setMaximumHeight(140);
    cxAfastamentoView->setStatusTip(QStringLiteral("Selecione o Afastamento. <Enter> Edita o Afastamento. <Esc> Cancela"));
    // Inserted at the position of the pages, which puts the list of leaves directly above them.
    corpo()->insertWidget(corpo()->indexOf(PagControle), cxAfastamentoView);
    cxAtestadoView = grade(QStringLiteral("cxAtestadoView"),
                           {QStringLiteral("Classificação Internacional de Doenças - CID"), QStringLiteral("Dias de Afastamento")},
                           PagControle->widget(1));
    // On a form layout the certificate list goes to the first row, above the editors that show its
    // current row.
    if (auto* pagina = qobject_cast<QFormLayout*>(PagControle->widget(1)->layout()))
        pagina->insertRow(0, cxAtestadoView);
    // The lists are not in the field table, so they need the filter installed here for Enter, Esc,
    // Insert and Delete to reach eventFilter.
    for (QWidget* g : {static_cast<QWidget*>(cxAfastamentoView), static_cast<QWidget*>(cxAtestadoView)})
        g->installEventFilter(this);
    // Moving through the list shows each certificate, except while one is being edited, when it
    // would overwrite what the user has typed.
    connect(cxAtestadoView, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (!FEditandoAtestado)
            pMostrarAtestado(linha);
    });
    // "Cancelar" and "Gravar" also leave the employee's list.
    disconnect(dxBarLbCancelar, nullptr, this, nullptr);
    // Drops every connection from the button to this screen. Without it the earlier handler would
    // run in addition to the one connected below.
    disconnect(dxBarLbGravar, nullptr, this, nullptr);
    connect(dxBarLbCancelar, &QPushButton::clicked, this, &TFrmTabAfastamentos::pCancelarTela);
    connect(dxBarLbGravar, &QPushButton::clicked, this, &TFrmTabAfastamentos::pGravarTela);
    // One row for each lookup button: its object name, the field it fills, the table consulted,
    // whether the search is limited to the current company, and whether the second part of the
    // answer is the one wanted.
    struct TBotao {
        const char* cBotao;
        QString cCampo;
        const char* cTabela;
        bool bEmpresa;
        bool bSegundoCampo;
    };
    for (const TBotao& b : {TBotao{"cxButFunci_Afas", Funcionario, "TABFPFUNC", true, false},
                            TBotao{"cxButMotiv_Afas", Motivo, "TABFPTABE_18", false, false},
                            TBotao{"cxButCdCid_Ataf", Cid, "TABFPCID", false, false},
                            TBotao{"cxBtnProce_Afas", Processo, "TABFPPROC", true, true}})
        if (auto* botao = findChild<QToolButton*>(QLatin1String(b.cBotao)))
            connect(botao, &QToolButton::clicked, this, [this, b] {
                // The row is captured by copy because the list in the loop is temporary. The
                // company is read at each click, so a later change of company is respected.
                pConsultarCodigo(b.cCampo, QLatin1String(b.cTabela), b.bEmpresa ? IntEmpresaAtual : 0, b.bSegundoCampo);
            });
    pAjustarCampos();
}

// Opens the lookup and puts the chosen code in the field; when nothing is chosen, the text stays
// as it was.
void TFrmTabAfastamentos::pConsultarCodigo(const QString& cCampo, const QString& cTabela, int nEmpresa, bool bSegundoCampo)
{
    QWidget* c = controle(cCampo);
    if (const std::optional<QString> escolhido = fConsultar(cTabela, 0, nEmpresa)) {
        // The process lookup answers "type;number": the number goes in unchecked.
        if (bSegundoCampo) {
            // Section 1 counts from zero: "2;12345" puts "12345" in the field.
            forms::pDefinirTextoCampo(c, escolhido->section(u';', 1, 1));
        } else {
            forms::pDefinirTextoCampo(c, *escolhido);
            // The employee is the key of the screen, so choosing one takes the route that also
            // loads the leaves; other fields run just their own rule.
            if (cCampo == Funcionario)
                fValidarChave();
            else
                fValidarCampo(c);
        }
    }
    // A successful employee choice disables that field, so the focus is moved only if the control
    // can still take it.
    if (c->isEnabled())
        c->setFocus();
}

// Derives the enabled state from three facts: whether a leave is being edited, whether an employee
// is chosen, and whether a certificate is open. Call it after changing any of them, or the
// controls stay in the previous mode.
void TFrmTabAfastamentos::pAjustarCampos()
{
    // Nothing to adjust before the constructor has created the list.
    if (!cxAfastamentoView)
        return;
    const bool editando = emEdicao();
    // The employee can be typed only while none is chosen, so the list always belongs to the code
    // on screen.
    controle(Funcionario)->setEnabled(!editando && nFuncAtual == 0);
    controle(QStringLiteral("cxButFunci_Afas"))->setEnabled(!editando && nFuncAtual == 0);
    cxAfastamentoView->setEnabled(!editando && nFuncAtual != 0);
    // The start date is part of the key of the leave and of its certificates, so it is shown but
    // never edited here.
    controle(Inicio)->setEnabled(false);
    for (const QString& editor : editoresAtestado())
        controle(editor)->setEnabled(FEditandoAtestado);
    controle(QStringLiteral("cxButCdCid_Ataf"))->setEnabled(FEditandoAtestado);
    cxAtestadoView->setEnabled(editando && !FEditandoAtestado);
    // With a certificate open, the first page and the save button are blocked: the entry must be
    // stored or abandoned first.
    PagControle->setTabEnabled(0, !FEditandoAtestado);
    dxBarLbGravar->setEnabled(editando && !FEditandoAtestado);
    // Cancel is also available outside editing once an employee is chosen, as a way back to the
    // employee field.
    dxBarLbCancelar->setEnabled((editando && !FEditandoAtestado) || nFuncAtual != 0);
}

// Checks the employee code, shows the name and loads the leaves. On failure it returns before
// touching the current employee or the list contents.
bool TFrmTabAfastamentos::fValidarChave()
{
    // Disabled first, so that a rejected code leaves the list out of use; pAjustarCampos enables
    // it again on success.
    cxAfastamentoView->setEnabled(false);
    forms::pDefinirTextoCampo(controle(Funcionario), fFormatarNumero(fSomenteNumeros(fTexto(Funcionario)), 6));
    const int codigo = fCodigo();
    if (codigo == 0)
        return fFalhar(Funcionario, QStringLiteral("Código do funcionário obrigatório !"));
    if (!fAbrirProcedure(QStringLiteral("SpFpFunc_Uni"), {IntEmpresaAtual, codigo}))
        return fFalhar(Funcionario, QStringLiteral("Funcionário não cadastrado!"));
    findChild<QPlainTextEdit*>(QStringLiteral("cxMmFunci_Afas"))
        ->setPlainText(u' ' + Dm->IdsKorven.field(QStringLiteral("NOMEF_FUNC")).asString().trimmed());
    // Validating the same employee again keeps the list and its selected row. Only a different
    // code reads the admission date and the leaves anew.
    if (codigo != nFuncAtual) {
        nFuncAtual = codigo;
        dtAdmFunc = Dm->IdsKorven.field(QStringLiteral("DTADM_FUNC")).asDate();
        pCarregarAfastamentos();
    }
    pAjustarCampos();
    return true;
}

// Rebuilds the list for the current company and employee, oldest leave first. The employee must
// already be in nFuncAtual.
void TFrmTabAfastamentos::pCarregarAfastamentos()
{
    cxAfastamentoView->setRowCount(0);
    const TCustomDAO dao;
    auto q = dao.CriarQuery(QStringLiteral(
        "Select Dtini_Afas, Motiv_Afas, Dtfin_Afas, Estab_Afas, Obser_Afas From TabFpAfas"
        " Where Empre_Afas = :Empresa And Funci_Afas = :Funci Order By Dtini_Afas"));
    q->param(QStringLiteral("Empresa")).setInteger(IntEmpresaAtual);
    q->param(QStringLiteral("Funci")).setInteger(nFuncAtual);
    q->open();
    // A null date becomes an empty cell, as happens for a leave without a return date.
    auto data = [&](const char* cCampo) {
        const db::Field f = q->field(QLatin1String(cCampo));
        return f.isNull() ? QString() : f.asDate().toString();
    };
    for (q->first(); !q->eof(); q->next()) {
        const int n = cxAfastamentoView->rowCount();
        cxAfastamentoView->insertRow(n);
        const db::Field motivo = q->field(QStringLiteral("MOTIV_AFAS"));
        const QStringList valores{data("DTINI_AFAS"),
                                  motivo.isNull() ? QString() : QStringLiteral("%1").arg(motivo.asInteger(), 2, 10, QLatin1Char('0')),
                                  data("DTFIN_AFAS"), data("ESTAB_AFAS"), q->field(QStringLiteral("OBSER_AFAS")).asString().trimmed()};
        for (int c = 0; c < valores.size(); ++c)
            cxAfastamentoView->setItem(n, c, new QTableWidgetItem(valores.at(c)));
    }
    // Selects the first leave so that Enter works at once, without a row being picked.
    if (cxAfastamentoView->rowCount() > 0)
        cxAfastamentoView->setCurrentCell(0, 0);
}

// Opens the selected leave for editing. It returns false if there is no row or the record cannot
// be loaded.
bool TFrmTabAfastamentos::fEscolherAfastamento()
{
    const int linha = cxAfastamentoView->currentRow();
    if (cxAfastamentoView->rowCount() == 0 || linha < 0)
        return false;
    // The key is read back from the text of the first column, so that column must remain the start
    // date, in a format TDateTime::fromText can read. It is set before loading because fObter
    // searches with it.
    dtAfasAtual = TDateTime::fromText(cxAfastamentoView->item(linha, 0)->text());
    if (!fCarregarRegistro())
        return false;
    PagControle->setCurrentIndex(0);
    controle(Anterior)->setFocus();
    return true;
}

// Ignores its argument, because the employee code alone does not identify a leave: start date,
// employee and company do. Besides returning the record, it replaces the certificates in memory
// with those of this leave.
std::unique_ptr<TRecord> TFrmTabAfastamentos::fObter(int)
{
    T2230DAO dao;
    std::unique_ptr<TTabFpAfas> registro = dao.ObterAfas(dtAfasAtual, nFuncAtual, IntEmpresaAtual);
    // Cleared first, so certificates of the leave opened before cannot be mixed with these.
    atestados.clear();
    for (const auto& a : dao.ObterAtaf(dtAfasAtual, nFuncAtual, IntEmpresaAtual))
        atestados.push_back({a->CDCID_ATAF, a->NDIAS_ATAF, a->MEDIC_ATAF, a->ORGAO_ATAF, a->NUORG_ATAF, a->UFORG_ATAF});
    pMostrarAtestados();
    return registro;
}

// Supplies the key parts that the user cannot edit, the company and the start date; the employee
// has a field bound to its column.
std::unique_ptr<TRecord> TFrmTabAfastamentos::fNovoRegistro() const
{
    auto registro = std::make_unique<TTabFpAfas>();
    registro->EMPRE_AFAS = IntEmpresaAtual;
    registro->DTINI_AFAS = dtAfasAtual;
    return registro;
}

// Turns the certificates in memory into records that take their key from the leave, then hands
// leave and certificates to the DAO in one call.
bool TFrmTabAfastamentos::fGravar(const TRecord& registro)
{
    // Valid because both fObter and fNovoRegistro create this record type.
    const auto& afas = static_cast<const TTabFpAfas&>(registro);
    TObjectList<TTabFpAtaf> lista;
    for (std::size_t i = 0; i < atestados.size(); ++i) {
        auto a = std::make_unique<TTabFpAtaf>();
        a->EMPRE_ATAF = afas.EMPRE_AFAS;
        a->FUNCI_ATAF = afas.FUNCI_AFAS;
        a->DTINI_ATAF = afas.DTINI_AFAS;
        // The sequence is the position in the list, starting at 1. If the second of three
        // certificates is deleted, the remaining two are saved as 1 and 2, without a gap.
        a->SEQUE_ATAF = static_cast<int>(i) + 1;
        a->CDCID_ATAF = atestados[i].cCid;
        a->NDIAS_ATAF = atestados[i].nDias;
        a->MEDIC_ATAF = atestados[i].cMedico;
        a->ORGAO_ATAF = atestados[i].nOrgao;
        a->NUORG_ATAF = atestados[i].cInscricao;
        a->UFORG_ATAF = atestados[i].cUf;
        lista.push_back(std::move(a));
    }
    return T2230DAO().Gravar(afas, lista);
}

// Rebuilds the certificate list from memory and returns the selection to the first row, so a
// caller must not count on the previous row.
void TFrmTabAfastamentos::pMostrarAtestados()
{
    // Filling the grid changes its current cell; with signals blocked, the editors are not
    // refreshed along the way and the first certificate is shown once, explicitly, at the end.
    const QSignalBlocker bloqueio(cxAtestadoView);
    cxAtestadoView->setRowCount(0);
    for (const TAtestado& a : atestados) {
        const int n = cxAtestadoView->rowCount();
        cxAtestadoView->insertRow(n);
        QString cid = a.cCid;
        // A code that is not found still gets its row, showing the code without a description.
        if (fAbrirProcedure(QStringLiteral("SpFpCID_Uni"), {a.cCid.trimmed()}))
            cid += QStringLiteral(" - ") + Dm->IdsKorven.field(QStringLiteral("DESCR_CID")).asString().trimmed();
        cxAtestadoView->setItem(n, 0, new QTableWidgetItem(cid));
        cxAtestadoView->setItem(n, 1, new QTableWidgetItem(QStringLiteral("%1").arg(a.nDias, 3, 10, QLatin1Char('0'))));
    }
    if (!atestados.empty()) {
        cxAtestadoView->setCurrentCell(0, 0);
        pMostrarAtestado(0);
    } else {
        pLimparEditoresAtestado();
    }
}

// Copies one certificate from memory into the editors.
void TFrmTabAfastamentos::pMostrarAtestado(int nLinha)
{
    // The grid reports row -1 when nothing is selected, and that must not index the vector.
    if (nLinha < 0 || nLinha >= static_cast<int>(atestados.size()))
        return;
    const TAtestado& a = atestados[nLinha];
    forms::pDefinirTextoCampo(controle(Cid), a.cCid);
    auto* memo = findChild<QPlainTextEdit*>(QStringLiteral("cxMMCdCid_Ataf"));
    memo->clear();
    if (fAbrirProcedure(QStringLiteral("SpFpCID_Uni"), {a.cCid.trimmed()}))
        memo->setPlainText(u' ' + Dm->IdsKorven.field(QStringLiteral("DESCR_CID")).asString().trimmed().left(85));
    forms::pDefinirTextoCampo(controle(Dias), QStringLiteral("%1").arg(a.nDias, 3, 10, QLatin1Char('0')));
    forms::pDefinirTextoCampo(controle(Medico), a.cMedico);
    // Stored values start at 1 and the combo at 0, so 2 selects index 1. The bounds keep an unset
    // 0 on the first entry and anything above 3 on the last.
    static_cast<QComboBox*>(controle(Orgao))->setCurrentIndex(qBound(0, a.nOrgao - 1, 2));
    forms::pDefinirTextoCampo(controle(Inscricao), a.cInscricao);
    auto* uf = static_cast<QComboBox*>(controle(Uf));
    // An unknown state gives -1, which is raised to 0, the blank entry.
    uf->setCurrentIndex(qMax(0, uf->findText(a.cUf)));
}

void TFrmTabAfastamentos::pLimparEditoresAtestado()
{
    for (const QString& editor : editoresAtestado())
        if (const forms::TCampoCadastro* campo = fCampo(editor))
            forms::pLimparCampo(*campo, controle(editor));
    // The description memo is not one of the listed editors, so it is cleared separately.
    findChild<QPlainTextEdit*>(QStringLiteral("cxMMCdCid_Ataf"))->clear();
}

// Enters the nested mode for one certificate, either empty or filled from the current row. The
// operation noted here later decides whether storing appends or replaces.
void TFrmTabAfastamentos::pEditarAtestado(bool bInserir)
{
    cOperacaoAtestado = bInserir ? QStringLiteral("INSERIR") : QStringLiteral("ALTERAR");
    if (bInserir)
        pLimparEditoresAtestado();
    else
        pMostrarAtestado(cxAtestadoView->currentRow());
    // Must be set before the adjustment, which enables the editors by it; only then can the CID
    // field take the focus.
    FEditandoAtestado = true;
    pAjustarCampos();
    PagControle->setCurrentIndex(1);
    controle(Cid)->setFocus();
}

// Leaves the nested mode and drops whatever is in the editors; the certificates in memory are not
// touched.
void TFrmTabAfastamentos::pFecharEditorAtestado()
{
    pLimparEditoresAtestado();
    FEditandoAtestado = false;
    // Run before the focus moves, because the list is disabled while a certificate is open.
    pAjustarCampos();
    cxAtestadoView->setFocus();
}

// With a sender it checks that one field. With null it checks them all in order, stops at the
// first failure, and if none fails stores the certificate and closes the editor.
bool TFrmTabAfastamentos::fValidarAtestado(QWidget* Sender)
{
    const bool todos = Sender == nullptr;
    if (todos || Sender == controle(Cid)) {
        auto* memo = findChild<QPlainTextEdit*>(QStringLiteral("cxMMCdCid_Ataf"));
        memo->clear();
        const QString cid = fTexto(Cid).trimmed();
        if (cid.isEmpty())
            return fFalhar(Cid, QStringLiteral("Código CID Obrigatório !"));
        if (!fAbrirProcedure(QStringLiteral("SpFpCID_Uni"), {cid})) {
            // An unknown code is wiped, so the user starts again from an empty field.
            forms::pDefinirTextoCampo(controle(Cid), QString());
            return fFalhar(Cid, QStringLiteral("Código CID Inválido !"));
        }
        memo->setPlainText(u' ' + Dm->IdsKorven.field(QStringLiteral("DESCR_CID")).asString().trimmed().left(85));
    }
    if (todos || Sender == controle(Dias)) {
        // Only the digits count: "5 dias" is read as 5 and shown as "005". Blank, or text without
        // digits, gives 0 and is refused.
        const int dias = fSomenteNumeros(fTexto(Dias)).toInt();
        if (dias == 0)
            return fFalhar(Dias, QStringLiteral("Informe a quantidade de dias de afastamento concedidos pelo médico !"));
        forms::pDefinirTextoCampo(controle(Dias), QStringLiteral("%1").arg(dias, 3, 10, QLatin1Char('0')));
    }
    if (todos || Sender == controle(Medico)) {
        if (fTexto(Medico).trimmed().isEmpty())
            return fFalhar(Medico, QStringLiteral("Informe o nome do médico/dentista que emitiu o atestado !"));
    }
    // A single-field check ends here, so moving between editors never stores a half-filled
    // certificate.
    if (!todos)
        return true;
    // The class body goes from combo index to stored value by adding 1, the reverse of
    // pMostrarAtestado. The registration number is cut to 14 characters.
    const TAtestado atestado{fTexto(Cid).trimmed(),
                             fSomenteNumeros(fTexto(Dias)).toInt(),
                             fTexto(Medico).trimmed(),
                             static_cast<QComboBox*>(controle(Orgao))->currentIndex() + 1,
                             fTexto(Inscricao).trimmed().left(14),
                             fTexto(Uf).trimmed()};
    const int linha = cxAtestadoView->currentRow();
    // Appends for an insertion, and also when the current row does not match a certificate, so the
    // index used for replacing is always in range.
    if (cOperacaoAtestado == QLatin1String("INSERIR") || linha < 0 || linha >= static_cast<int>(atestados.size()))
        atestados.push_back(atestado);
    else
        atestados[linha] = atestado;
    // Memory is already updated at this point, so rebuilding the list shows the new entry before
    // the editor is closed.
    FEditandoAtestado = false;
    pMostrarAtestados();
    pFecharEditorAtestado();
    return true;
}

// Goes back from a leave to the list of the same employee, dropping unsaved changes to the leave
// and its certificates.
void TFrmTabAfastamentos::pSairAfastamento()
{
    // Clearing the fields would also erase the employee, so code and name are kept and put back
    // afterwards. nFuncAtual is left alone, which is what keeps the list usable.
    const QString funcionario = fTexto(Funcionario);
    auto* memo = findChild<QPlainTextEdit*>(QStringLiteral("cxMmFunci_Afas"));
    const QString nome = memo->toPlainText();
    FEditandoAtestado = false;
    pHabilitarCampos(false);
    pLimparCampos();
    atestados.clear();
    pMostrarAtestados();
    forms::pDefinirTextoCampo(controle(Funcionario), funcionario);
    memo->setPlainText(nome);
    pAjustarCampos();
    cxAfastamentoView->setFocus();
}

// Leaves the employee altogether and empties both lists.
void TFrmTabAfastamentos::pCancelarTela()
{
    // With 0 here, typing the same code again counts as a new employee and reloads the leaves; it
    // is also what lets the employee field be enabled again.
    nFuncAtual = 0;
    dtAfasAtual = TDateTime();
    FEditandoAtestado = false;
    atestados.clear();
    pMostrarAtestados();
    cxAfastamentoView->setRowCount(0);
    pCancelar();
}

// Saves, then returns to an empty screen. If the screen is still in editing after pGravar, nothing
// is reset and the user keeps the entries.
void TFrmTabAfastamentos::pGravarTela()
{
    pGravar();
    if (!emEdicao())
        pCancelarTela();
}

// Gives the keys their meaning by place: the list of leaves, the certificate list, then Esc in the
// fields. Handled keys return true so that they go no further; the rest go to the base class.
bool TFrmTabAfastamentos::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        if (watched == cxAfastamentoView) {
            if (enter)
                fEscolherAfastamento();
            else if (tecla == Qt::Key_Escape)
                pCancelarTela();
            else
                return TTelaCadastro::eventFilter(watched, event);
            return true;
        }
        if (watched == cxAtestadoView) {
            // Insert works on an empty list, while Enter needs at least one row to alter.
            if (tecla == Qt::Key_Insert)
                pEditarAtestado(true);
            else if (enter && cxAtestadoView->rowCount() > 0)
                pEditarAtestado(false);
            else if (tecla == Qt::Key_Delete && cxAtestadoView->currentRow() >= 0) {
                // Grid rows are built in vector order, so the row number is the index. The removal
                // is in memory only and reaches the database when the leave is saved.
                atestados.erase(atestados.begin() + cxAtestadoView->currentRow());
                pMostrarAtestados();
            } else if (tecla == Qt::Key_Escape)
                pSairAfastamento();
            else
                return TTelaCadastro::eventFilter(watched, event);
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            auto* w = qobject_cast<QWidget*>(watched);
            // Tested before the general case below, because these editors are fields too: here Esc
            // closes just the certificate and the leave stays open.
            if (w && editoresAtestado().contains(w->objectName())) {
                pFecharEditorAtestado();
                return true;
            }
            // The employee field is excluded, so Esc there keeps the behaviour of the base class.
            if (w && fCampo(w->objectName()) && w->objectName() != Funcionario) {
                pSairAfastamento();
                return true;
            }
        }
    }
    return TTelaCadastro::eventFilter(watched, event);
}
