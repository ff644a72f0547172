/*
 * Lets the user edit one batch rule at a time and apply the stored rules to the pay items. The
 * screen has two states, told apart by FEditando: pEstadoInicial leaves only the choice of column
 * and value open, and pAbrirRegra locks that choice and opens the five filter lists. pGravar,
 * pDeletar and pCancelar lead back to the first state. nCampo, nConte and IntDados, set on
 * opening, tell the later steps which rule is meant and whether it is new. While a rule is open
 * the batch button is disabled, so the batch works on stored rules, not on unsaved marks.
 */
#include "forms/cadastros/lote_rubricas/FrmAltLotRubricas.h"

#include "forms/cadastros/framework/CampoCadastro.h"
#include "forms/cadastros/framework/TelaCadastro.h"
#include "forms/cadastros/lote_rubricas/FrmConsuAltLotRubricas.h"
#include "foundation/cadastro/CodigosCadastro.h"
#include "foundation/cadastro/RotinasCadastro.h"
#include "foundation/forms/AjudaTela.h"
#include "foundation/forms/ProgressDev.h"
#include "platform/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <exception>

namespace {

// The object names of one filter list and its checkbox, with the title they share.
struct TDescricaoLista {
    const char* cLista;
    const char* cMarcador;
    const char* cTitulo;
};

// The order is a contract: index n here is also the index in marcadores, listas and FListas, and
// pAbrirRegra and pGravar map 0 to 4 to EVENT, ROTIN, BASES, PAGTO and REGIM.
const TDescricaoLista DescricoesListas[5] = {
    {"cxClbEvent_1010", "cxChkEvent_1010", "Eventos"},
    {"cxClbRotin_1010", "cxChkRotin_1010", "Rotinas"},
    {"cxClbBases_1010", "cxChkBases_1010", "Bases de Acúmulo"},
    {"cxClbPagto_1010", "cxChkPagto_1010", "Tipos de Pagamento"},
    {"cxClbRegim_1010", "cxChkRegim_1010", "Regimes Empregatícios"},
};


}  // namespace

TFrmAltLotRubricas::TFrmAltLotRubricas(QWidget* AOwner, TCriacao eCriacao)
    : TFormStyle(AOwner, QStringLiteral("FrmAltLotRubricas"), eCriacao)
{
    setWindowTitle(QStringLiteral("Alteração em Lote - Rúbricas"));
    // Loaded before the widgets are built, because the checkbox handlers and pPreencherLista read
    // it.
    FListas = fMontarListasLote();
    pMontarTela();
    pEstadoInicial();
    bPreencher = true;
}

TFrmAltLotRubricas::~TFrmAltLotRubricas() = default;

void TFrmAltLotRubricas::pMontarTela()
{
    auto* principal = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    dxBarAlterarLotes = forms::fCriarBotao(QStringLiteral("dxBarAlterarLotes"), QStringLiteral("Alterar em Lotes"), this);
    dxBarConsultar = forms::fCriarBotao(QStringLiteral("dxBarConsultar"), QStringLiteral("Consultar"), this);
    dxBarDeletar = forms::fCriarBotao(QStringLiteral("dxBarDeletar"), QStringLiteral("Deletar"), this);
    dxBarHelp = forms::fCriarBotao(QStringLiteral("dxBarHelp"), QStringLiteral("Help"), this);
    for (QPushButton* b : {dxBarAlterarLotes, dxBarConsultar, dxBarDeletar, dxBarHelp})
        topo->addWidget(b);
    topo->addStretch();
    principal->addLayout(topo);

    auto* chave = new QFormLayout;
    cxCmbCampo_1010 = new QComboBox(this);
    cxCmbCampo_1010->setObjectName(QStringLiteral("cxCmbCampo_1010"));
    // The blank first item makes the position of a field equal its number in CAMPO_1010, counted
    // from 1, so pAbrirRegra can store the index as it is.
    cxCmbCampo_1010->addItem(QString());
    cxCmbCampo_1010->addItems(fAtributosRubrica());
    cxCmbConte_1010 = new QComboBox(this);
    cxCmbConte_1010->setObjectName(QStringLiteral("cxCmbConte_1010"));
    cxCmbConte_1010->setMinimumWidth(420);
    chave->addRow(QStringLiteral("Campo :"), cxCmbCampo_1010);
    chave->addRow(QStringLiteral("Conteúdo :"), cxCmbConte_1010);
    principal->addLayout(chave);
    // The "dica" property is what eventFilter shows in the status bar when the widget gets the
    // focus.
    cxCmbCampo_1010->setProperty("dica", QStringLiteral("Campo da rubrica a alterar"));
    cxCmbConte_1010->setProperty("dica", QStringLiteral("Conteúdo a gravar no campo"));

    auto* grade = new QGridLayout;
    for (int n = 0; n < 5; ++n) {
        marcadores[n] = new QCheckBox(QString::fromUtf8(DescricoesListas[n].cTitulo), this);
        marcadores[n]->setObjectName(QLatin1String(DescricoesListas[n].cMarcador));
        marcadores[n]->setProperty("Tag", n + 1);
        listas[n] = new QListWidget(this);
        listas[n]->setObjectName(QLatin1String(DescricoesListas[n].cLista));
        listas[n]->setProperty("Tag", n + 1);
        listas[n]->setProperty("dica", QString::fromUtf8(DescricoesListas[n].cTitulo));
        listas[n]->installEventFilter(this);
        grade->addWidget(marcadores[n], 0, n);
        grade->addWidget(listas[n], 1, n);
        // Ticking a box narrows its list to the marked entries and unticking brings the others
        // back. fMarcadas runs before the list is cleared, so the current marks survive. n is
        // captured by value because the loop variable is gone when the handler runs.
        connect(marcadores[n], &QCheckBox::toggled, this, [this, n] {
            if (bPreencher)
                pPreencherLista(n, FListas[n].fSelecao(fMarcadas(n)));
        });
    }
    principal->addLayout(grade, 1);

    const forms::TRodapeCadastro rodape = forms::fCriarRodape(this, principal);
    dxBarLbCancelar = rodape.cancelar;
    dxBarLbGravar = rodape.gravar;
    StbMensagem = rodape.mensagem;

    cxCmbCampo_1010->installEventFilter(this);
    cxCmbConte_1010->installEventFilter(this);
    // This handler runs inside setCurrentIndex, and pConsultar depends on that: the values of the
    // new field are in place when it searches them.
    connect(cxCmbCampo_1010, &QComboBox::currentIndexChanged, this, [this] { pPreencherConteudo(); });
    connect(dxBarAlterarLotes, &QPushButton::clicked, this, &TFrmAltLotRubricas::pAlterarEmLotes);
    connect(dxBarConsultar, &QPushButton::clicked, this, &TFrmAltLotRubricas::pConsultar);
    connect(dxBarDeletar, &QPushButton::clicked, this, &TFrmAltLotRubricas::pDeletar);
    connect(dxBarLbGravar, &QPushButton::clicked, this, &TFrmAltLotRubricas::pGravar);
    connect(dxBarLbCancelar, &QPushButton::clicked, this, &TFrmAltLotRubricas::pCancelar);
    connect(dxBarHelp, &QPushButton::clicked, this, [] { pAbrirAjudaTela(QStringLiteral("767")); });
    resize(1100, 560);
}

// The blank field leaves the value list empty, and pAbrirRegra then refuses to open a rule.
void TFrmAltLotRubricas::pPreencherConteudo()
{
    cxCmbConte_1010->clear();
    const int campo = cxCmbCampo_1010->currentIndex();
    if (campo >= 1)
        cxCmbConte_1010->addItems(fCodigosAtributoRubrica(campo));
}

void TFrmAltLotRubricas::pEstadoInicial()
{
    FEditando = false;
    // Blocks the checkbox handler while the boxes are unticked; otherwise each change would refill
    // a list that is being emptied.
    bPreencher = false;
    for (int n = 0; n < 5; ++n) {
        marcadores[n]->setChecked(false);
        listas[n]->clear();
    }
    bPreencher = true;
    for (QWidget* w : {static_cast<QWidget*>(dxBarAlterarLotes), static_cast<QWidget*>(dxBarConsultar),
                       static_cast<QWidget*>(cxCmbCampo_1010), static_cast<QWidget*>(cxCmbConte_1010)})
        w->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(dxBarDeletar), static_cast<QWidget*>(dxBarLbGravar),
                       static_cast<QWidget*>(dxBarLbCancelar)})
        w->setEnabled(false);
    for (int n = 0; n < 5; ++n) {
        marcadores[n]->setEnabled(false);
        listas[n]->setEnabled(false);
    }
    // Dropped together with the editing state, so no record of a closed rule is carried into the
    // next one. The chosen field and value stay in their combos.
    Obj.reset();
}

// Reads only the rows on display. Nothing is lost when a checkbox narrows the list, since the rows
// left out were unmarked.
QStringList TFrmAltLotRubricas::fMarcadas(int n) const
{
    QStringList marcadas;
    for (int i = 0; i < listas[n]->count(); ++i)
        if (listas[n]->item(i)->checkState() == Qt::Checked)
            marcadas << listas[n]->item(i)->text();
    return marcadas;
}

// Rebuilds list n from its entries, marking those that cSelecao selects. With the checkbox ticked,
// unmarked entries are left out.
void TFrmAltLotRubricas::pPreencherLista(int n, const QString& cSelecao)
{
    QListWidget* lista = listas[n];
    const bool soEscolhidas = marcadores[n]->isChecked();
    lista->clear();
    for (const TEntradaLote& entrada : FListas[n].entradas) {
        // An entry without text gets no row, so a row number need not match the entry's index;
        // this is why marks are passed on as texts.
        if (entrada.cTexto.isEmpty())
            continue;
        const bool escolhida = FListas[n].fSelecionada(entrada, cSelecao);
        if (!escolhida && soEscolhidas)
            continue;
        auto* item = new QListWidgetItem(entrada.cTexto, lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(escolhida ? Qt::Checked : Qt::Unchecked);
    }
}

// Opens the rule of the chosen field and value, for change if it exists and as a new one if not.
// Without a field or a value it returns with FEditando still false, which the callers test before
// moving the focus.
void TFrmAltLotRubricas::pAbrirRegra()
{
    if (cxCmbCampo_1010->currentIndex() < 1 || cxCmbConte_1010->currentText().trimmed().isEmpty())
        return;
    nCampo = cxCmbCampo_1010->currentIndex();
    // The value is the number before the first dash: "11 - text" gives 11.
    nConte = cxCmbConte_1010->currentText().section(u'-', 0, 0).trimmed().toInt();
    FEditando = true;
    for (QWidget* w : {static_cast<QWidget*>(dxBarAlterarLotes), static_cast<QWidget*>(dxBarConsultar),
                       static_cast<QWidget*>(cxCmbCampo_1010), static_cast<QWidget*>(cxCmbConte_1010)})
        w->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(dxBarDeletar), static_cast<QWidget*>(dxBarLbGravar),
                       static_cast<QWidget*>(dxBarLbCancelar)})
        w->setEnabled(true);
    for (int n = 0; n < 5; ++n) {
        marcadores[n]->setEnabled(true);
        listas[n]->setEnabled(true);
    }
    try {
        Obj = TAltLotRubricasDAO().Obter(nCampo, nConte);
    } catch (const std::exception& e) {
        plat::messages().warning(QString::fromUtf8(e.what()));
        Obj.reset();
    }
    std::array<QString, 5> selecoes;
    if (Obj) {
        IntDados = 3;
        // The boxes are ticked so that a stored rule shows just its chosen entries. The handler
        // stays blocked meanwhile, because the lists are filled below from the stored selections
        // and not from the rows on display.
        bPreencher = false;
        for (QCheckBox* marcador : marcadores)
            marcador->setChecked(true);
        bPreencher = true;
        selecoes = {Obj->EVENT_1010, Obj->ROTIN_1010, Obj->BASES_1010, Obj->PAGTO_1010, Obj->REGIM_1010};
    } else {
        // 2 makes Gravar insert, while the 3 above makes it update. The boxes stay unticked and
        // the selections empty, so a new rule starts with the full lists unmarked.
        IntDados = 2;
        Obj = std::make_unique<TTabEs1010>();
    }
    for (int n = 0; n < 5; ++n)
        pPreencherLista(n, selecoes[n]);
}

void TFrmAltLotRubricas::pConsultar()
{
    const std::optional<QString> escolhida = TFrmConsuAltLotRubricas::Consulta();
    // Nothing chosen: the screen stays as it was and the focus returns to the field.
    if (!escolhida || escolhida->isEmpty()) {
        cxCmbCampo_1010->setFocus();
        return;
    }
    // The choice arrives as field number, semicolon, value: "2;11" selects the second field and
    // then looks for a value starting with "11". The field must be set first, since that fills the
    // value combo.
    cxCmbCampo_1010->setCurrentIndex(escolhida->section(u';', 0, 0).toInt());
    const QString codigo = escolhida->section(u';', 1);
    for (int i = 0; i < cxCmbConte_1010->count(); ++i)
        if (cxCmbConte_1010->itemText(i).startsWith(codigo)) {
            cxCmbConte_1010->setCurrentIndex(i);
            break;
        }
    pAbrirRegra();
    // The focus moves only if the rule did open; the lists are disabled otherwise.
    if (FEditando)
        listas[0]->setFocus();
}

// Collects the marks of the five lists, converts each set to its stored form and saves them under
// the key fixed when the rule was opened.
void TFrmAltLotRubricas::pGravar()
{
    if (!FEditando)
        return;
    std::array<QString, 5> selecoes;
    bool algum = false;
    for (int n = 0; n < 5; ++n) {
        const QStringList marcadas = fMarcadas(n);
        algum = algum || !marcadas.isEmpty();
        selecoes[n] = FListas[n].fSelecao(marcadas);
    }
    // At least one mark is required because a rule without filters becomes "1 = 1" in the batch
    // statement and would match every pay item. The rule stays open for the user to go on.
    if (!algum) {
        plat::messages().warning(QStringLiteral("Selecione algum item de alguma opção!"));
        return;
    }
    TTabEs1010 regra;
    regra.CAMPO_1010 = nCampo;
    regra.CONTE_1010 = nConte;
    regra.EVENT_1010 = selecoes[0];
    regra.ROTIN_1010 = selecoes[1];
    regra.BASES_1010 = selecoes[2];
    regra.PAGTO_1010 = selecoes[3];
    regra.REGIM_1010 = selecoes[4];
    // IntDados, set by pAbrirRegra, decides between insert and update.
    TAltLotRubricasDAO().Gravar(regra, IntDados);
    pEstadoInicial();
}

void TFrmAltLotRubricas::pDeletar()
{
    if (!FEditando)
        return;
    // Declining leaves the rule open with its marks as they are.
    if (!fConfirmar(QStringLiteral("Deseja realmente excluir essa configuração de alteração em lote? ")))
        return;
    TAltLotRubricasDAO().Deletar(nCampo, nConte);
    pEstadoInicial();
}

// Drops the marks without saving and puts the focus where the next rule is chosen.
void TFrmAltLotRubricas::pCancelar()
{
    pEstadoInicial();
    cxCmbCampo_1010->setFocus();
}

// Reads the stored rules, builds the statements and runs them. Having no rules is told apart from
// a failed read by its own message.
void TFrmAltLotRubricas::pAlterarEmLotes()
{
    if (!fConfirmar(QStringLiteral("Deseja realmente efetuar todas as alterações em lotes programadas na Tabela de Rúbricas? ")))
        return;
    const TAltLotRubricasDAO dao;
    std::vector<std::unique_ptr<TTabEs1010>> regras;
    // fListarRegras lets a database error through as an exception, unlike fAplicar, which catches
    // its own and returns false; hence the try only around the reading.
    try {
        regras = dao.fListarRegras();
    } catch (const std::exception&) {
        plat::messages().warning(QStringLiteral("Não foi possível alterar em lote!"));
        return;
    }
    if (regras.empty()) {
        plat::messages().warning(QStringLiteral("Não há nenhuma configuração gravada para a Alteração em Lotes - Rúbrica!"));
        return;
    }
    TFrmProgressDev::Executar(QStringLiteral("Alterado em Lote - Rúbricas..."), this);
    TFrmProgressDev::IniciarProgresso(static_cast<int>(regras.size()));
    for (std::size_t i = 0; i < regras.size(); ++i)
        TFrmProgressDev::IncrementarProgresso();
    const bool ok = dao.fAplicar(fMontarAlteracaoLote(regras));
    // The progress window is closed on success and failure alike, before the result message is
    // shown.
    TFrmProgressDev::Encerrar();
    if (ok)
        plat::messages().information(QStringLiteral("Alterado com sucesso!"));
    else
        plat::messages().warning(QStringLiteral("Não foi possível alterar em lote!"));
}

// Shows the hint of the focused widget and gives Enter its meaning in the two combos: from the
// field to the value, and from the value to the open rule. These two cases consume the key;
// everything else, the focus event included, goes on to TFormStyle.
bool TFrmAltLotRubricas::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && event->type() == QEvent::FocusIn)
        StbMensagem->showMessage(w->property("dica").toString());
    if (w && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (w == cxCmbCampo_1010) {
                cxCmbConte_1010->setFocus();
                return true;
            }
            if (w == cxCmbConte_1010) {
                // pAbrirRegra may refuse when the choice is incomplete, so the focus stays on the
                // value in that case.
                pAbrirRegra();
                if (FEditando)
                    listas[0]->setFocus();
                return true;
            }
        }
    }
    return TFormStyle::eventFilter(watched, event);
}
