/*
 * Runs the import screen for the XML events: the user picks an event and a file or folder, sets
 * the options that event offers, and reads the result lines. The kEventos table decides which
 * option groups appear, and the change handlers show, hide and reset them as choices change. The
 * Importar button lists the files into FlbArquivos, runs the checks, fills the option record of
 * the event and hands folder, names and record to its importer. The returned lines go to the
 * message box and, if the user agrees, to a text file. Checks share one dataset, Dm->IdsKorven, so
 * its fields are read right after the query.
 */
#include "FrmImportacaoXML.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/data/DataModule.h"
#include "foundation/lookup/FrmConsuSocial.h"
#include "foundation/routines/CheckDigits.h"
#include "foundation/routines/Datas.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "import/importers/ImportacaoXMLTab1000.h"
#include "import/importers/ImportacaoXMLTab1005.h"
#include "import/importers/ImportacaoXMLTab1010.h"
#include "import/importers/ImportacaoXMLTab1020.h"
#include "import/importers/ImportacaoXMLTab1030.h"
#include "import/importers/ImportacaoXMLTab1050.h"
#include "import/importers/ImportacaoXMLTab1200.h"
#include "import/importers/ImportacaoXMLTab1210.h"
#include "import/importers/ImportacaoXMLTab2200.h"
#include "import/importers/ImportacaoXMLTab2230.h"
#include "import/importers/ImportacaoXMLTab2299.h"
#include "import/importers/ImportacaoXMLTab2300.h"
#include "platform/Messages.h"
#include "platform/PrivateFiles.h"
#include "platform/Win1252.h"

// Points to the screen built last. Being a QPointer, it turns null by itself if that screen is
// destroyed.
QPointer<TFrmImportacaoXML> FrmImportacaoXML;

namespace {

// The option groups of each event, in the order of the event list.
struct TOpcoesEvento {
    const char* item;
    const char* atualizar;  // caption of the update box; null: no box
    bool cargo;             // the post identifier
    bool extrair;           // the "extract every value from the XML" choice
    bool empresa;           // the company group with "Não"
};

// The row number is also the index in cxCmbEvento, because pMontarTela fills the combo by looping
// over this table. A new event needs a row here and a branch in fExecutarImportador; without the
// branch the run returns no lines.
const TOpcoesEvento kEventos[] = {
    {"S-1000 - Informações do Empregador/Contribuinte/Órgão Público", nullptr, false, true, false},
    {"S-1005 - Tabela de Estabelecimentos, Obras ou Unidades de Órgãos Públicos", nullptr, false, true, false},
    {"S-1010 - Tabela de Rúbricas", "Atualizar Registro em caso de código da rúbrica já existente", false, false,
     false},
    {"S-1020 - Tabela de Lotações Tributárias", "Atualizar Registro em caso de código da lotação já existente", false,
     true, true},
    {"S-1030 - Tabela de Cargos/Empregos Públicos",
     "Atualizar Registro em caso de identificador do cargo já existente", false, false, false},
    {"S-1040 - Tabela de Funções/Cargos em Comissão", "Atualizar Registro em caso de código do cargo já existente",
     false, false, false},
    {"S-1050 - Tabela de Horários/Turnos de Trabalho", "Atualizar Registro em caso de código da jornada já existente",
     false, false, false},
    {"S-2200 - Cadastramento Inicial do Vínculo e Admissão/Ingresso de Trabalhador",
     "Atualizar Registro em caso de código do funcionário já existente", true, true, true},
    {"S-2230 - Afastamento Temporário", "Atualizar Registro em caso de afastamento/férias já existente", false, true,
     true},
    {"S-2299 - Desligamento", "Atualizar Registro em caso de rescisão já existente", false, true, true},
    {"S-2300 - Trabalhador Sem Vínculo de Emprego/Estatutário - Início",
     "Atualizar Registro em caso de código do funcionário já existente", true, true, true},
    {"S-1200 - Remuneração de trabalhador vinculado ao Regime Geral de Previd. Social", nullptr, false, true, true},
    {"S-1210 - Pagamentos de Rendimentos do Trabalho", nullptr, false, true, true},
};

// The index is clamped to the table, so -1, which a combo reports when nothing is selected, reads
// the first row instead of memory before the array.
const TOpcoesEvento& opcoes(int indice)
{
    return kEventos[qBound(0, indice, int(std::size(kEventos)) - 1)];
}

// Four is a minimum width: 7 becomes "0007", while 12345 stays "12345".
QString quatroDigitos(int codigo)
{
    return QStringLiteral("%1").arg(codigo, 4, 10, QLatin1Char('0'));
}

// Text with no digits, or with a number too large for int, converts to 0. The checks therefore
// need just one test, codigo <= 0, to refuse blank and unusable codes. Leading zeros do no harm:
// "0012" gives 12.
int numeroDe(const QLineEdit* caixa)
{
    return fSomenteNumeros(caixa->text()).toInt();
}

// The box is created without a parent. Adding it to FLayout, which is installed on the form, makes
// the form its owner.
QGroupBox* grupo(const char* nome, const QString& titulo = QString())
{
    auto* g = new QGroupBox(titulo);
    g->setObjectName(QString::fromLatin1(nome));
    return g;
}

// Returns the pointer with its own type, so a widget can be created, named and stored in its
// member in one expression.
template <class W>
W* controle(const char* nome, W* w)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Adding the first item moves the index from -1 to 0. pMontarTela connects the change signals
// later, so no handler runs while the screen is half built.
QComboBox* combo(const char* nome, const QStringList& itens)
{
    auto* c = controle(nome, new QComboBox);
    c->addItems(itens);
    return c;
}

}  // namespace

// The two file dialogs are kept as function members, so the code that uses them depends on a path
// in and a path out, with an empty result meaning that nothing was chosen. They are set after
// pMontarTela, which does not call them.
TFrmImportacaoXML::TFrmImportacaoXML(QWidget* AOwner) : TFormStyle(AOwner, QStringLiteral("FrmImportacaoXML"))
{
    setWindowTitle(QStringLiteral("Importação XML"));
    pMontarTela();
    FEscolherArquivo = [this](const QString& cPasta) {
        const QString escolhido = QFileDialog::getOpenFileName(this, QStringLiteral("Arquivo para importação"), cPasta,
                                                               QStringLiteral("Arquivos XML (*.xml)"));
        // A typed name that does not exist is turned into an empty result, so the caller treats it
        // like a cancelled dialog.
        return escolhido.isEmpty() || QFileInfo::exists(escolhido) ? escolhido : QString();
    };
    FEscolherRetorno = [this](const QString& cProposto) {
        return QFileDialog::getSaveFileName(this, QString(), cProposto, QStringLiteral("Arquivo de Texto (*.txt)"));
    };
    FrmImportacaoXML = this;
}

TFrmImportacaoXML::~TFrmImportacaoXML()
{
    // Another screen may have been opened since and taken the pointer over; it is cleared only if
    // it still refers to this one.
    if (FrmImportacaoXML == this)
        FrmImportacaoXML = nullptr;
}

// Builds the screen in a fixed order: widgets first, then the focus filter, then the signal
// connections, and FormShow at the end. The handlers touch widgets from many groups, so connecting
// or calling them earlier would reach pointers not yet set.
void TFrmImportacaoXML::pMontarTela()
{
    FLayout = new QVBoxLayout(this);

    auto* barra = new QHBoxLayout;
    cxBarImportar = controle("cxBarImportar", new QPushButton(QStringLiteral("Importar")));
    dxBarHelp = controle("dxBarHelp", new QPushButton(QStringLiteral("Help")));
    barra->addWidget(cxBarImportar);
    barra->addWidget(dxBarHelp);
    barra->addStretch();
    FLayout->addLayout(barra);

    cxGrbConfigPadrao = grupo("cxGrbConfigPadrao", QStringLiteral(" Configuração Padrão  "));
    auto* padrao = new QFormLayout(cxGrbConfigPadrao);
    QStringList itens;
    // Keeps the combo in step with kEventos; sorting or filtering the items here would make opcoes
    // return the options of another event.
    for (const TOpcoesEvento& e : kEventos)
        itens << QString::fromUtf8(e.item);
    cxCmbEvento = combo("cxCmbEvento", itens);
    cxCmbEvento->setToolTip(QStringLiteral("Escolha o Evento a ser importado"));
    cxCmbTipoImportacao = combo("cxCmbTipoImportacao", {QStringLiteral("Arquivo"), QStringLiteral("Caminho")});
    // Starts on "Caminho". The signal is not connected yet, so the handler that copies text
    // between the two path boxes does not run.
    cxCmbTipoImportacao->setCurrentIndex(1);
    cxCmbTipoImportacao->setToolTip(QStringLiteral(
        "Escolha se a importação será de apenas um arquivo ou dos arquivos de um mesmo caminho"));
    cxTxtArquivo = controle("cxTxtArquivo", new QLineEdit);
    cxTxtArquivo->setToolTip(QStringLiteral("Arquivo XML a ser importado"));
    cxButArquivo = controle("cxButArquivo", new QPushButton(QStringLiteral("...")));
    cxTxtCaminho = controle("cxTxtCaminho", new QLineEdit);
    cxTxtCaminho->setToolTip(QStringLiteral("Caminho dos XMLs a serem importados"));
    auto* linhaArquivo = new QHBoxLayout;
    linhaArquivo->addWidget(cxTxtArquivo);
    linhaArquivo->addWidget(cxButArquivo);
    linhaArquivo->addWidget(cxTxtCaminho);
    padrao->addRow(QStringLiteral("Evento:"), cxCmbEvento);
    padrao->addRow(QStringLiteral("Tipo Importação:"), cxCmbTipoImportacao);
    padrao->addRow(QString(), linhaArquivo);
    FLayout->addWidget(cxGrbConfigPadrao);

    cxGrbAtualizar = grupo("cxGrbAtualizar");
    cxChkAtualizar = controle("cxChkAtualizar", new QCheckBox);
    (new QVBoxLayout(cxGrbAtualizar))->addWidget(cxChkAtualizar);
    FLayout->addWidget(cxGrbAtualizar);

    // Both combos built from this list pass their index on to the importers as a number, 0 for the
    // code and 1 for description plus CBO, so the order of the items matters.
    const QStringList identificadores{QStringLiteral("Código"), QStringLiteral("Descrição + CBO")};
    const QString dicaIdentificador =
        QStringLiteral("Informar se o Cargo vai ser identificado pelo código no XML ou pela descrição + CBO");
    cxGrbCargo = grupo("cxGrbCargo");
    cxCmbIdentificadorCargo = combo("cxCmbIdentificadorCargo", identificadores);
    cxCmbIdentificadorCargo->setToolTip(dicaIdentificador);
    (new QFormLayout(cxGrbCargo))->addRow(QStringLiteral("Identificador do Cargo:"), cxCmbIdentificadorCargo);
    FLayout->addWidget(cxGrbCargo);

    cxGrbExtrairXML = grupo("cxGrbExtrairXML");
    // "Sim" has to stay first: index 0 is read as taking the values from the XML and index 1 as
    // taking them from the screen.
    cxCmbExtrairXML = combo("cxCmbExtrairXML", {QStringLiteral("Sim"), QStringLiteral("Não")});
    cxCmbExtrairXML->setToolTip(QStringLiteral("Informar se todos os dados estão no XML ou se vai informar pela tela"));
    (new QFormLayout(cxGrbExtrairXML))->addRow(QStringLiteral("Extrair todos os dados do XML:"), cxCmbExtrairXML);
    FLayout->addWidget(cxGrbExtrairXML);

    cxGrbEmpresa = grupo("cxGrbEmpresa");
    cxTxtEmpresa = controle("cxTxtEmpresa", new QLineEdit);
    cxTxtEmpresa->setToolTip(QStringLiteral("Informe o código da Empresa"));
    cxBtnEmpresa = controle("cxBtnEmpresa", new QPushButton(QStringLiteral("...")));
    cxMmEmpresa = controle("cxMmEmpresa", new QLineEdit);
    // Read-only because fValidarEmpresa fills it with the name that belongs to the typed code.
    cxMmEmpresa->setReadOnly(true);
    auto* linhaEmpresa = new QHBoxLayout;
    linhaEmpresa->addWidget(cxTxtEmpresa);
    linhaEmpresa->addWidget(cxBtnEmpresa);
    linhaEmpresa->addWidget(cxMmEmpresa, 1);
    (new QFormLayout(cxGrbEmpresa))->addRow(QStringLiteral("Empresa:"), linhaEmpresa);
    FLayout->addWidget(cxGrbEmpresa);

    cxGrbS1000 = grupo("cxGrbS1000", QStringLiteral(" Configuração S-1000 "));
    auto* s1000 = new QFormLayout(cxGrbS1000);
    cxTxtEmpre_S1000 = controle("cxTxtEmpre_S1000", new QLineEdit);
    cxTxtEmpre_S1000->setToolTip(
        QStringLiteral("Informe o código da empresa a ser importada (NÃO deve existir um igual já cadastrado)"));
    cxDatIniat_S1000 = controle("cxDatIniat_S1000", new QLineEdit);
    // With a mask set, text() keeps the separators, so an untouched box gives "//" and not an
    // empty string. A test for empty text would never catch it; fValidarData_S1000 checks the date
    // itself.
    cxDatIniat_S1000->setInputMask(QStringLiteral("99/99/9999"));
    cxDatIniat_S1000->setToolTip(QStringLiteral("Data de Início de Atividade da Empresa"));
    cxCmbTpIns_S1000 = combo("cxCmbTpIns_S1000", {QStringLiteral("CNPJ"), QStringLiteral("CPF")});
    cxCmbTpIns_S1000->setToolTip(QStringLiteral("Escolha o Tipo de Inscrição"));
    cxTxtInscr_S1000 = controle("cxTxtInscr_S1000", new QLineEdit);
    // This is the CNPJ mask, matching the combo's initial index 0;
    // cxCmbTpIns_S1000PropertiesChange swaps it when the type changes.
    cxTxtInscr_S1000->setInputMask(QStringLiteral("99.999.999/9999-99"));
    cxTxtInscr_S1000->setToolTip(QStringLiteral("Informe a Inscrição do Empregador"));
    s1000->addRow(QStringLiteral("Empresa:"), cxTxtEmpre_S1000);
    s1000->addRow(QStringLiteral("Início Atividade:"), cxDatIniat_S1000);
    s1000->addRow(QStringLiteral("Inscrição:"), cxCmbTpIns_S1000);
    s1000->addRow(QString(), cxTxtInscr_S1000);
    FLayout->addWidget(cxGrbS1000);

    cxGrbS1005 = grupo("cxGrbS1005", QStringLiteral(" Configuração S-1005 "));
    auto* s1005 = new QFormLayout(cxGrbS1005);
    // The index is used as a number in the label switch, in the S-1005 checks and as nTpEst for
    // the importer: 0 Matriz, 1 Filial, 2 Local.
    cxCmbTpEst_S1005 =
        combo("cxCmbTpEst_S1005", {QStringLiteral("Matriz"), QStringLiteral("Filial"), QStringLiteral("Local")});
    cxCmbTpEst_S1005->setToolTip(QStringLiteral("Escolha o Tipo de Inscrição"));
    cxLblEmpre_S1005 = controle("cxLblEmpre_S1005", new QLabel(QStringLiteral("Matriz:")));
    cxTxtEmpre_S1005 = controle("cxTxtEmpre_S1005", new QLineEdit);
    cxTxtEmpre_S1005->setToolTip(QStringLiteral("Informe o código da Matriz"));
    cxBtnEmpre_S1005 = controle("cxBtnEmpre_S1005", new QPushButton(QStringLiteral("...")));
    cxMmEmpre_S1005 = controle("cxMmEmpre_S1005", new QLineEdit);
    cxMmEmpre_S1005->setReadOnly(true);
    cxLblEstab_S1005 = controle("cxLblEstab_S1005", new QLabel(QStringLiteral("Filial:")));
    cxTxtEstab_S1005 = controle("cxTxtEstab_S1005", new QLineEdit);
    cxTxtEstab_S1005->setToolTip(QStringLiteral("Informe o código da empresa"));
    auto* linhaMatriz = new QHBoxLayout;
    linhaMatriz->addWidget(cxTxtEmpre_S1005);
    linhaMatriz->addWidget(cxBtnEmpre_S1005);
    linhaMatriz->addWidget(cxMmEmpre_S1005, 1);
    s1005->addRow(QStringLiteral("Importar:"), cxCmbTpEst_S1005);
    s1005->addRow(cxLblEmpre_S1005, linhaMatriz);
    s1005->addRow(cxLblEstab_S1005, cxTxtEstab_S1005);
    FLayout->addWidget(cxGrbS1005);

    cxGrbS1010 = grupo("cxGrbS1010", QStringLiteral(" Configuração - S1010 "));
    // Index 1, "Importar", becomes the true flag in r1010Tab; the default, index 0, passes false.
    cxCmbOperacao_1010 = combo("cxCmbOperacao_1010", {QStringLiteral("Validar Códigos"), QStringLiteral("Importar")});
    (new QFormLayout(cxGrbS1010))->addRow(QStringLiteral("Operação:"), cxCmbOperacao_1010);
    FLayout->addWidget(cxGrbS1010);

    cxGrbS1030 = grupo("cxGrbS1030", QStringLiteral(" Configuração - S1030 "));
    cxCmbIdentificador_1030 = combo("cxCmbIdentificador_1030", identificadores);
    cxCmbIdentificador_1030->setToolTip(dicaIdentificador);
    (new QFormLayout(cxGrbS1030))->addRow(QStringLiteral("Identificador:"), cxCmbIdentificador_1030);
    FLayout->addWidget(cxGrbS1030);

    cxGrbMensagens = grupo("cxGrbMensagens", QStringLiteral(" Resposta do Processamento "));
    cxMmMensagens = controle("cxMmMensagens", new QPlainTextEdit);
    cxMmMensagens->setReadOnly(true);
    cxMmMensagens->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout(cxGrbMensagens))->addWidget(cxMmMensagens);
    FLayout->addWidget(cxGrbMensagens, 1);

    StbMensagem = controle("StbMensagem", new QLabel);
    FLayout->addWidget(StbMensagem);

    // Every editable control shows its hint in the status bar while it has the focus.
    for (QWidget* w : {static_cast<QWidget*>(cxCmbEvento), static_cast<QWidget*>(cxCmbTipoImportacao),
                       static_cast<QWidget*>(cxTxtArquivo), static_cast<QWidget*>(cxTxtCaminho),
                       static_cast<QWidget*>(cxCmbIdentificadorCargo), static_cast<QWidget*>(cxCmbExtrairXML),
                       static_cast<QWidget*>(cxTxtEmpresa), static_cast<QWidget*>(cxTxtEmpre_S1000),
                       static_cast<QWidget*>(cxDatIniat_S1000), static_cast<QWidget*>(cxCmbTpIns_S1000),
                       static_cast<QWidget*>(cxTxtInscr_S1000), static_cast<QWidget*>(cxCmbTpEst_S1005),
                       static_cast<QWidget*>(cxTxtEmpre_S1005), static_cast<QWidget*>(cxTxtEstab_S1005),
                       static_cast<QWidget*>(cxCmbIdentificador_1030)})
        w->installEventFilter(this);

    // The lambdas drop the index the signal carries; the handlers read the combos themselves,
    // which also lets them be called directly, as FormShow does.
    connect(cxCmbEvento, &QComboBox::currentIndexChanged, this, [this] { cxCmbEventoPropertiesChange(); });
    connect(cxCmbTipoImportacao, &QComboBox::currentIndexChanged, this,
            [this] { cxCmbTipoImportacaoPropertiesChange(); });
    connect(cxCmbExtrairXML, &QComboBox::currentIndexChanged, this, [this] { cxCmbExtrairXMLPropertiesChange(); });
    // Shares the handler of the extraction choice for two of its effects: it hides the old result
    // lines and refits the height. S-1010 has no extraction group, so the handler leaves the
    // S-1000, S-1005 and company groups hidden.
    connect(cxCmbOperacao_1010, &QComboBox::currentIndexChanged, this,
            [this] { cxCmbExtrairXMLPropertiesChange(); });
    connect(cxCmbTpEst_S1005, &QComboBox::currentIndexChanged, this, [this] { cxCmbTpEst_S1005PropertiesChange(); });
    connect(cxCmbTpIns_S1000, &QComboBox::currentIndexChanged, this, [this] { cxCmbTpIns_S1000PropertiesChange(); });
    connect(cxButArquivo, &QPushButton::clicked, this, [this] { cxButArquivoClick(); });
    connect(cxBtnEmpresa, &QPushButton::clicked, this, [this] { cxBtnEmpresaClick(); });
    connect(cxBtnEmpre_S1005, &QPushButton::clicked, this, [this] { cxBtnEmpre_S1005Click(); });
    connect(cxBarImportar, &QPushButton::clicked, this, [this] { cxBarImportarClick(); });

    // Enter in a box runs its own check and moves on.
    const auto aoEnter = [this](QLineEdit* caixa, std::function<bool()> checar) {
        // The check is captured by value because the parameter is gone once aoEnter returns. On
        // failure the focus stays in the box, where fFalha puts it. For boxes with an input mask
        // Qt emits returnPressed only when the mask is filled, so a half-typed date is reported
        // when Importar is pressed.
        connect(caixa, &QLineEdit::returnPressed, this, [this, checar] {
            if (checar())
                focusNextChild();
        });
    };
    aoEnter(cxTxtArquivo, [this] { return fValidarArquivo(); });
    aoEnter(cxTxtCaminho, [this] { return fValidarCaminho(); });
    aoEnter(cxTxtEmpresa, [this] { return fValidarEmpresa(); });
    aoEnter(cxTxtEmpre_S1000, [this] { return fValidarEmpre_S1000(); });
    aoEnter(cxDatIniat_S1000, [this] { return fValidarData_S1000(); });
    aoEnter(cxTxtInscr_S1000, [this] { return fValidarInscr_S1000(); });
    aoEnter(cxTxtEmpre_S1005, [this] { return fValidarEmpre_S1005(); });
    aoEnter(cxTxtEstab_S1005, [this] { return fValidarEstab_S1005(); });

    // Brings the groups into line with the first event. It has to come last, since it hides and
    // shows widgets created throughout this method.
    FormShow();
}

// Watches focus without consuming anything: the result comes from the base class, so the widgets
// still get their events. Moving between two boxes sends FocusOut to the old one before FocusIn to
// the new one, so the clear comes first and the new hint stays.
bool TFrmImportacaoXML::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* w = qobject_cast<QWidget*>(watched)) {
        if (event->type() == QEvent::FocusIn)
            StbMensagem->setText(w->toolTip());
        else if (event->type() == QEvent::FocusOut)
            StbMensagem->clear();
    }
    return TFormStyle::eventFilter(watched, event);
}

void TFrmImportacaoXML::showEvent(QShowEvent* event)
{
    // No reset is added here: FormShow runs once from pMontarTela, so hiding and showing the
    // screen again does not go through it and clear the file box.
    TFormStyle::showEvent(event);
}

QString TFrmImportacaoXML::fCodigoEvento() const
{
    // Skips "S-" and takes the next four characters: "S-2200 - Cadastramento..." gives "2200". The
    // item texts in kEventos must keep this prefix, because the code picks both the settings group
    // and the importer.
    return cxCmbEvento->currentText().mid(2, 4);
}

bool TFrmImportacaoXML::fTemGrupoEmpresa() const
{
    return opcoes(cxCmbEvento->currentIndex()).empresa;
}

void TFrmImportacaoXML::FormShow()
{
    cxTxtArquivo->clear();
    cxCmbEventoPropertiesChange();
}

// Hides all the optional groups first and then shows those of the chosen event, so nothing is left
// over from the previous one. The choices in the groups it shows go back to their defaults, so
// what the user had set there for another event is not carried over.
void TFrmImportacaoXML::cxCmbEventoPropertiesChange()
{
    const TOpcoesEvento& e = opcoes(cxCmbEvento->currentIndex());
    for (QGroupBox* g : {cxGrbAtualizar, cxGrbCargo, cxGrbExtrairXML, cxGrbEmpresa, cxGrbS1000, cxGrbS1005,
                         cxGrbS1010, cxGrbS1030, cxGrbMensagens})
        g->hide();
    // Repeats what cxCmbTipoImportacaoPropertiesChange does for visibility, because at start-up
    // that handler has not run.
    const bool arquivo = cxCmbTipoImportacao->currentIndex() == 0;
    cxTxtArquivo->setVisible(arquivo);
    cxButArquivo->setVisible(arquivo);
    cxTxtCaminho->setVisible(!arquivo);
    // Events without a caption leave the box hidden with its old state. That has no effect, since
    // the records of 1000, 1005, 1200 and 1210 do not take the update flag.
    if (e.atualizar) {
        cxChkAtualizar->setText(QString::fromUtf8(e.atualizar));
        cxChkAtualizar->setChecked(true);
        cxGrbAtualizar->show();
    }
    if (e.cargo) {
        cxCmbIdentificadorCargo->setCurrentIndex(1);
        cxGrbCargo->show();
    }
    if (e.extrair) {
        // Without the blocker, going back from "Não" to "Sim" would run
        // cxCmbExtrairXMLPropertiesChange in the middle of this one. The groups it controls are
        // already hidden, as "Sim" requires.
        const QSignalBlocker bloqueio(cxCmbExtrairXML);
        cxCmbExtrairXML->setCurrentIndex(0);
        cxGrbExtrairXML->show();
    }
    const QString codigo = fCodigoEvento();
    if (codigo == QStringLiteral("1010")) {
        const QSignalBlocker bloqueio(cxCmbOperacao_1010);
        cxCmbOperacao_1010->setCurrentIndex(0);
        cxGrbS1010->show();
    } else if (codigo == QStringLiteral("1030")) {
        // Defaults to description plus CBO, as cxCmbIdentificadorCargo does above. No handler is
        // connected to this combo, so no blocker is needed.
        cxCmbIdentificador_1030->setCurrentIndex(1);
        cxGrbS1030->show();
    }
    pAjustarAltura();
}

// Shows the boxes to be typed in when the values do not come from the XML: S-1000 and S-1005 have
// their own groups, and the other events use the company group if the table gives them one. Boxes
// are emptied as they appear, so an old code is not taken for a new one.
void TFrmImportacaoXML::cxCmbExtrairXMLPropertiesChange()
{
    cxGrbMensagens->hide();
    // isVisibleTo also works before the form itself is on screen, where isVisible would be false.
    // The test matters as well as the index: choose "Não" on S-1020 and move to S-1010, and the
    // hidden combo still stands at 1, but the hidden group makes nao false.
    const bool nao = cxGrbExtrairXML->isVisibleTo(this) && cxCmbExtrairXML->currentIndex() == 1;
    const QString codigo = fCodigoEvento();
    cxGrbS1000->setVisible(nao && codigo == QStringLiteral("1000"));
    cxGrbS1005->setVisible(nao && codigo == QStringLiteral("1005"));
    if (nao && codigo == QStringLiteral("1000"))
        cxTxtEmpre_S1000->clear();
    if (nao && codigo == QStringLiteral("1005")) {
        // Setting the index emits nothing if it is already 0, so the handler is called explicitly
        // to clear the boxes. If the index did change, the handler runs twice, with the same
        // outcome.
        cxCmbTpEst_S1005->setCurrentIndex(0);
        cxCmbTpEst_S1005PropertiesChange();
    }
    cxGrbEmpresa->setVisible(nao && fTemGrupoEmpresa());
    if (nao && fTemGrupoEmpresa()) {
        cxTxtEmpresa->clear();
        cxMmEmpresa->clear();
    }
    pAjustarAltura();
}

// Empties the codes because their meaning depends on the type: the first box holds a head office
// for Matriz and Filial but a company for Local. The second box is hidden for Matriz, and being
// cleared it yields 0 for nEstab.
void TFrmImportacaoXML::cxCmbTpEst_S1005PropertiesChange()
{
    cxTxtEmpre_S1005->clear();
    cxMmEmpre_S1005->clear();
    cxTxtEstab_S1005->clear();
    cxGrbMensagens->hide();
    switch (cxCmbTpEst_S1005->currentIndex()) {
    case 0:
        cxLblEmpre_S1005->setText(QStringLiteral("Matriz:"));
        cxLblEstab_S1005->hide();
        cxTxtEstab_S1005->hide();
        break;
    case 1:
        cxLblEmpre_S1005->setText(QStringLiteral("Matriz:"));
        cxLblEstab_S1005->setText(QStringLiteral("Filial:"));
        cxLblEstab_S1005->show();
        cxTxtEstab_S1005->show();
        break;
    default:
        cxLblEmpre_S1005->setText(QStringLiteral("Empresa:"));
        cxLblEstab_S1005->setText(QStringLiteral("Local:"));
        cxLblEstab_S1005->show();
        cxTxtEstab_S1005->show();
        break;
    }
    pAjustarAltura();
}

void TFrmImportacaoXML::cxCmbTpIns_S1000PropertiesChange()
{
    // Cleared before the mask changes, so digits typed as one kind of number are not refitted into
    // the other: the CNPJ mask takes 14 digits and the CPF mask 11.
    cxTxtInscr_S1000->clear();
    cxTxtInscr_S1000->setInputMask(cxCmbTpIns_S1000->currentIndex() == 0 ? QStringLiteral("99.999.999/9999-99")
                                                                         : QStringLiteral("999.999.999-99"));
}

// Carries the typed path over when the user switches mode. Going to "Caminho", "C:/XML/A.XML" is
// cut to "C:/XML/", while text without the .xml ending is copied as it is. Going to "Arquivo", the
// folder is copied whole and serves as the starting point for the file dialog.
void TFrmImportacaoXML::cxCmbTipoImportacaoPropertiesChange()
{
    if (cxCmbTipoImportacao->currentIndex() == 1) {
        QString texto = cxTxtArquivo->text().trimmed();
        if (texto.toUpper().endsWith(QStringLiteral(".XML")))
            texto = QFileInfo(texto).path() + u'/';
        cxTxtCaminho->setText(texto);
    } else {
        cxTxtArquivo->setText(cxTxtCaminho->text());
    }
    const bool arquivo = cxCmbTipoImportacao->currentIndex() == 0;
    cxTxtArquivo->setVisible(arquivo);
    cxButArquivo->setVisible(arquivo);
    cxTxtCaminho->setVisible(!arquivo);
}

void TFrmImportacaoXML::cxButArquivoClick()
{
    // The dialog opens in the folder part of the current text; "C:/XML/" gives "C:/XML". An empty
    // answer leaves the box as it was.
    const QString escolhido = FEscolherArquivo ? FEscolherArquivo(QFileInfo(cxTxtArquivo->text()).path()) : QString();
    if (!escolhido.isEmpty())
        cxTxtArquivo->setText(escolhido.toUpper());
}

void TFrmImportacaoXML::cxBtnEmpresaClick()
{
    // A code picked from the list goes through the same check as a typed one, which also formats
    // it and fills in the name. With no choice made, the focus returns to the code box.
    if (const auto codigo = TFrmConsuSocial::Consulta(QStringLiteral("TABGREMPR"), 1)) {
        cxTxtEmpresa->setText(*codigo);
        fValidarEmpresa();
    } else {
        cxTxtEmpresa->setFocus();
    }
}

void TFrmImportacaoXML::cxBtnEmpre_S1005Click()
{
    if (const auto codigo = TFrmConsuSocial::Consulta(QStringLiteral("TABGREMPR"), 1)) {
        cxTxtEmpre_S1005->setText(*codigo);
        fValidarEmpre_S1005();
    } else {
        cxTxtEmpre_S1005->setFocus();
    }
}

// Fits the height to the groups now visible, so the form shrinks as well as grows; the width is
// kept, with a minimum of 640. Called at the end of the handlers that show or hide groups.
void TFrmImportacaoXML::pAjustarAltura()
{
    // Makes the layout take in the groups just shown or hidden, so that sizeHint below is up to
    // date.
    if (FLayout)
        FLayout->activate();
    const QSize tamanho(qMax(width(), 640), sizeHint().height());
    // Inside the main window the frame around the screen is what takes the new
    // size (the screen alone would be cut by it), within the window's work area.
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // Adding the difference keeps the frame's border and title bar: a 640x400 form in a
        // 650x430 frame that needs 640x520 gives a 650x550 frame.
        QSize externo = moldura->size() + (tamanho - size());
        // The minimum is applied after the cap, so it wins when the work area is smaller than the
        // frame can be.
        if (const QMdiArea* area = moldura->mdiArea())
            externo = externo.boundedTo(area->viewport()->size()).expandedTo(moldura->minimumSizeHint());
        moldura->resize(externo);
        return;
    }
    resize(tamanho);
}

// ---------------------------------------------------------------- checks

bool TFrmImportacaoXML::fFalha(QWidget* campo, const QString& cMensagem)
{
    // The common end of a failed check: warn, put the focus where the correction is needed, and
    // give false so that callers can write return fFalha(...).
    plat::messages().warning(cMensagem);
    campo->setFocus();
    return false;
}

bool TFrmImportacaoXML::fValidarArquivo()
{
    const QString arquivo = cxTxtArquivo->text().trimmed();
    if (arquivo.isEmpty())
        return fFalha(cxTxtArquivo, QStringLiteral("Informe o arquivo XML a ser importado!"));
    // isFile also refuses an existing folder, which is what the box holds right after switching
    // from "Caminho".
    if (!QFileInfo(arquivo).isFile())
        return fFalha(cxTxtArquivo, QStringLiteral("Arquivo não encontrado!"));
    return true;
}

bool TFrmImportacaoXML::fValidarCaminho()
{
    QString caminho = cxTxtCaminho->text().trimmed();
    if (caminho.isEmpty())
        return fFalha(cxTxtCaminho, QStringLiteral("Informe o caminho dos arquivos XML a serem importados!"));
    if (!caminho.endsWith(u'/'))
        caminho += u'/';
    // The path is written back with its final slash, "C:/XML" becoming "C:/XML/", because
    // cxBarImportarClick reads it from the box again and uses it as cPath.
    cxTxtCaminho->setText(caminho);
    if (!QFileInfo(caminho).isDir())
        return fFalha(cxTxtCaminho, QStringLiteral("Caminho não encontrado!"));
    return true;
}

// Rewrites the code with four digits, looks the company up and shows its name. The name must be
// read before another query reuses Dm->IdsKorven.
bool TFrmImportacaoXML::fValidarEmpresa()
{
    const int codigo = numeroDe(cxTxtEmpresa);
    if (codigo <= 0)
        return fFalha(cxTxtEmpresa, QStringLiteral("Informe o código da Empresa!"));
    cxTxtEmpresa->setText(quatroDigitos(codigo));
    if (!fAbrirProcedure(QStringLiteral("SPGREMPR_UNI"), {codigo}))
        return fFalha(cxTxtEmpresa, QStringLiteral("Não existe empresa cadastrada com esse código!"));
    cxMmEmpresa->setText(u' ' + Dm->IdsKorven.field("Razao_Empr").asString());
    return true;
}

bool TFrmImportacaoXML::fValidarEmpre_S1000()
{
    const int codigo = numeroDe(cxTxtEmpre_S1000);
    if (codigo <= 0)
        return fFalha(cxTxtEmpre_S1000, QStringLiteral("Informe o código da empresa que será importada!"));
    cxTxtEmpre_S1000->setText(quatroDigitos(codigo));
    // The opposite of fValidarEmpresa: S-1000 brings in a new company, so finding the code is the
    // failure.
    if (fAbrirProcedure(QStringLiteral("SPGREMPR_UNI"), {codigo}))
        return fFalha(cxTxtEmpre_S1000, QStringLiteral("Já existe uma empresa cadastrada com esse código!"));
    return true;
}

bool TFrmImportacaoXML::fValidarData_S1000()
{
    if (!fDataValida(cxDatIniat_S1000->text()))
        return fFalha(cxDatIniat_S1000, QStringLiteral("Informe uma data de início de ativade válida!"));
    return true;
}

bool TFrmImportacaoXML::fValidarInscr_S1000()
{
    // The mask's dots, slash and dash are removed first; the combo then decides which of the two
    // number checks applies.
    const QString inscricao = fSomenteNumeros(cxTxtInscr_S1000->text());
    if (cxCmbTpIns_S1000->currentIndex() == 1 && !fValidarCPF(inscricao, true))
        return fFalha(cxTxtInscr_S1000, QStringLiteral("Informe um CPF válido!"));
    if (cxCmbTpIns_S1000->currentIndex() == 0 && !fValidarCNPJ(inscricao, true))
        return fFalha(cxTxtInscr_S1000, QStringLiteral("Informe um CNPJ válido!"));
    return true;
}

bool TFrmImportacaoXML::fValidarS1000()
{
    // && stops at the first check that fails, so one press gives one warning, with the focus on
    // the box it concerns.
    return fValidarEmpre_S1000() && fValidarData_S1000() && fValidarInscr_S1000() && fValidarData_S1000();
}

// Needs a company that exists, for all three types. For Matriz and Filial it must also be a head
// office, which means Estab_Empr null or 0; with Estab_Empr 3 the code is refused for those two
// and accepted for Local.
bool TFrmImportacaoXML::fValidarEmpre_S1005()
{
    const int tipo = cxCmbTpEst_S1005->currentIndex();
    const int codigo = numeroDe(cxTxtEmpre_S1005);
    if (codigo <= 0)
        return fFalha(cxTxtEmpre_S1005, tipo == 2 ? QStringLiteral("Informe o código da Empresa!")
                                                  : QStringLiteral("Informe o código da Matriz!"));
    cxTxtEmpre_S1005->setText(quatroDigitos(codigo));
    if (!fAbrirProcedure(QStringLiteral("SPGREMPR_UNI"), {codigo}))
        return fFalha(cxTxtEmpre_S1005, QStringLiteral("Não existe empresa cadastrada com esse código!"));
    const QString nome = Dm->IdsKorven.field("Razao_Empr").asString();
    const db::Field estab = Dm->IdsKorven.field("Estab_Empr");
    if (tipo != 2 && !estab.isNull() && estab.asInteger() != 0)
        return fFalha(cxTxtEmpre_S1005, QStringLiteral("Empresa não é Matriz!"));
    cxMmEmpre_S1005->setText(u' ' + nome);
    return true;
}

bool TFrmImportacaoXML::fValidarEstab_S1005()
{
    const int tipo = cxCmbTpEst_S1005->currentIndex();
    // Matriz has no second code, and its box is hidden, so there is nothing to check.
    if (tipo == 0)
        return true;
    const int codigo = numeroDe(cxTxtEstab_S1005);
    if (codigo <= 0)
        return fFalha(cxTxtEstab_S1005, tipo == 1 ? QStringLiteral("Informe o código da Filial!")
                                                  : QStringLiteral("Informe o código do Local!"));
    cxTxtEstab_S1005->setText(quatroDigitos(codigo));
    // A branch is looked up by its code alone, as a company of its own. A local is looked up by
    // company and code together, so local 5 of one company does not clash with local 5 of another.
    if (tipo == 1 && fAbrirProcedure(QStringLiteral("SPGREMPR_UNI"), {codigo}))
        return fFalha(cxTxtEstab_S1005, QStringLiteral("Filial já existe no sistema!"));
    if (tipo == 2 && fAbrirProcedure(QStringLiteral("SPFPLOCA_UNI"), {numeroDe(cxTxtEmpre_S1005), codigo}))
        return fFalha(cxTxtEstab_S1005, QStringLiteral("Local já existe no sistema!"));
    return true;
}

bool TFrmImportacaoXML::fValidarS1005()
{
    // The company goes first because the lookup of a local uses its code.
    return fValidarEmpre_S1005() && fValidarEstab_S1005();
}

// ---------------------------------------------------------------- the run

void TFrmImportacaoXML::pCarregarArquivos(const QString& cPasta, const QString& cMascara)
{
    // Replaces the list with bare file names, without the folder; this is why the importers
    // receive cPath along with FlbArquivos. Folders are left out.
    FlbArquivos = QDir(cPasta).entryList({cMascara}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// Goes from files to settings to import, leaving at the first failure, so the importer starts only
// when the checks for the chosen event have passed. The old messages are hidden at once and stay
// hidden if the run stops early.
void TFrmImportacaoXML::cxBarImportarClick()
{
    cxGrbMensagens->hide();
    const bool arquivo = cxCmbTipoImportacao->currentIndex() == 0;
    if (arquivo) {
        if (!fValidarArquivo())
            return;
        const QFileInfo info(cxTxtArquivo->text().trimmed());
        // Made absolute and closed with a slash, so that it can be put directly in front of a file
        // name.
        cPath = info.absolutePath() + u'/';
        pCarregarArquivos(cPath, info.fileName());
    } else {
        if (!fValidarCaminho())
            return;
        cPath = cxTxtCaminho->text().trimmed();
        QDir pasta(cPath);
        FlbArquivos.clear();
        // Takes the .xml files of this folder in name order, whatever the case of the ending: both
        // "a.xml" and "B.XML" count. Subfolders are not searched.
        for (const QString& nome : pasta.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
            if (nome.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
                FlbArquivos << nome;
    }
    if (FlbArquivos.isEmpty()) {
        fFalha(arquivo ? static_cast<QWidget*>(cxTxtArquivo) : cxTxtCaminho,
               QStringLiteral("A pasta não possui arquivos XML!"));
        return;
    }

    const QString evento = fCodigoEvento();
    // Here the index alone is enough. The events tested below have the extraction choice in
    // kEventos, and choosing such an event sets it back to "Sim", so a leftover "Não" cannot ask
    // for a hidden box.
    const bool nao = cxCmbExtrairXML->currentIndex() == 1;
    if (evento == QStringLiteral("1000") && nao && !fValidarS1000())
        return;
    if (evento == QStringLiteral("1005") && nao && !fValidarS1005())
        return;
    if (fTemGrupoEmpresa() && nao && !fValidarEmpresa())
        return;

    const QStringList linhas = fExecutarImportador(evento);
    // No lines means that nothing was processed, and the user gets a warning in place of an empty
    // message box.
    if (linhas.isEmpty()) {
        plat::messages().warning(QStringLiteral("Nenhum procedimento pode ser efetuado!") + u'\r' +
                                 QStringLiteral("Verifique o ") +
                                 (arquivo ? QStringLiteral("arquivo") : QStringLiteral("caminho")) +
                                 QStringLiteral(" escolhido."));
        return;
    }
    // Filled before the question because pSalvarRetorno takes its lines from this box. The group
    // itself is shown after the answer, whether or not a file was saved.
    cxMmMensagens->setPlainText(linhas.join(u'\n'));
    if (plat::messages().confirm(QStringLiteral("Deseja salvar o arquivo de Retorno")))
        pSalvarRetorno(evento);
    cxGrbMensagens->show();
    pAjustarAltura();
}

// Copies the screen into the option record of the event and runs its importer. It does no checks
// of its own: cxBarImportarClick must have validated the boxes and filled cPath and FlbArquivos
// before. An event without a branch gives an empty list.
QStringList TFrmImportacaoXML::fExecutarImportador(const QString& cEvento)
{
    const bool sim = cxCmbExtrairXML->currentIndex() == 0;
    const bool atualizar = cxChkAtualizar->isChecked();
    // A blank box gives 0. The code has been checked only when "Não" was chosen, so it means
    // something only together with sim being false.
    const int empresa = fSomenteNumeros(cxTxtEmpresa->text()).toInt();
    if (cEvento == QStringLiteral("1000")) {
        // The record is a member and survives between runs; resetting it keeps the values typed
        // for an earlier "Não" out of a run with "Sim".
        r1000Tab = {};
        r1000Tab.bXml = sim;
        if (!sim) {
            r1000Tab.nEmpre = numeroDe(cxTxtEmpre_S1000);
            r1000Tab.dtIniat = TDateTime::fromText(cxDatIniat_S1000->text());
            r1000Tab.cTpIns = cxCmbTpIns_S1000->currentText();
            r1000Tab.cInscr = fSomenteNumeros(cxTxtInscr_S1000->text());
        }
        return TImportacaoXMLTab1000().fImportarXMLTab1000(cPath, FlbArquivos, r1000Tab);
    }
    if (cEvento == QStringLiteral("1005")) {
        r1005Tab = {};
        r1005Tab.bXml = sim;
        if (!sim) {
            r1005Tab.nTpEst = cxCmbTpEst_S1005->currentIndex();
            r1005Tab.nEmpre = numeroDe(cxTxtEmpre_S1005);
            r1005Tab.nEstab = numeroDe(cxTxtEstab_S1005);
        }
        return TImportacaoXMLTab1005().fImportarXMLTab1005(cPath, FlbArquivos, r1005Tab);
    }
    if (cEvento == QStringLiteral("1010")) {
        r1010Tab = {atualizar, cxCmbOperacao_1010->currentIndex() == 1};
        return TImportacaoXMLTab1010().fImportarXMLTab1010(cPath, FlbArquivos, r1010Tab);
    }
    if (cEvento == QStringLiteral("1020")) {
        // The values are matched by position, and the order is not the same for all records: here
        // the company comes before the update flag, in 2200, 2230, 2299 and 2300 after it.
        r1020Tab = {sim, empresa, atualizar};
        return TImportacaoXMLTab1020().fImportarXMLTab1020(cPath, FlbArquivos, r1020Tab);
    }
    if (cEvento == QStringLiteral("1030")) {
        r1030Tab = {atualizar, cxCmbIdentificador_1030->currentIndex()};
        return TImportacaoXMLTab1030().fImportarXMLTab1030(cPath, FlbArquivos, r1030Tab);
    }
    if (cEvento == QStringLiteral("1040")) {
        r1040Tab = {atualizar};
        return TImportacaoXMLTab1040().fImportarXMLTab1040(cPath, FlbArquivos, r1040Tab);
    }
    if (cEvento == QStringLiteral("1050")) {
        r1050Tab = {atualizar};
        return TImportacaoXMLTab1050().fImportarXMLTab1050(cPath, FlbArquivos, r1050Tab);
    }
    // Used by 2200 and 2300, the two events whose table row shows the post identifier group.
    const int cargo = cxCmbIdentificadorCargo->currentIndex();
    if (cEvento == QStringLiteral("2200")) {
        r2200Tab = {sim, atualizar, empresa, cargo};
        return TImportacaoXMLTab2200().fImportarXMLTab2200(cPath, FlbArquivos, r2200Tab);
    }
    if (cEvento == QStringLiteral("2230")) {
        r2230Tab = {sim, atualizar, empresa};
        return TImportacaoXMLTab2230().fImportarXMLTab2230(cPath, FlbArquivos, r2230Tab);
    }
    if (cEvento == QStringLiteral("2299")) {
        r2299Tab = {sim, atualizar, empresa};
        return TImportacaoXMLTab2299().fImportarXMLTab2299(cPath, FlbArquivos, r2299Tab);
    }
    if (cEvento == QStringLiteral("2300")) {
        r2300Tab = {sim, atualizar, empresa, cargo};
        return TImportacaoXMLTab2300().fImportarXMLTab2300(cPath, FlbArquivos, r2300Tab);
    }
    if (cEvento == QStringLiteral("1200")) {
        r1200Tab = {sim, empresa};
        return TImportacaoXMLTab1200().fImportarXMLTab1200(cPath, FlbArquivos, r1200Tab);
    }
    if (cEvento == QStringLiteral("1210")) {
        r1210Tab = {sim, empresa};
        return TImportacaoXMLTab1210().fImportarXMLTab1210(cPath, FlbArquivos, r1210Tab);
    }
    return {};
}

// Saves the lines shown in the message box as a Windows-1252 text file. An empty choice writes
// nothing. A failed write gives a warning and no more, since the import is already done and its
// lines are shown afterwards.
void TFrmImportacaoXML::pSalvarRetorno(const QString& cEvento)
{
    const QString nome = QStringLiteral("Retorno Importação XML - S") + cEvento + QStringLiteral(".txt");
    // Proposes the folder of the last saved file with the name for this event: after
    // "C:/RET/a.txt", event 1200 gives "C:/RET/Retorno Importação XML - S1200.txt".
    const QString proposto = FUltimoRetorno.isEmpty() ? nome : QFileInfo(FUltimoRetorno).path() + u'/' + nome;
    const QString escolhido = FEscolherRetorno ? FEscolherRetorno(proposto) : QString();
    if (escolhido.isEmpty())
        return;
    // Remembered before writing, so the next proposal uses this folder even if the write fails.
    FUltimoRetorno = escolhido;
    QByteArray bytes;
    for (const QString& linha : cxMmMensagens->toPlainText().split(u'\n')) {
        QString texto = linha;
        // A character without a Windows-1252 form is saved as "?" in the result file only.
        for (QChar& c : texto)
            if (!plat::Win1252::canEncode(QString(c)))
                c = u'?';
        // Each line, the last one included, ends in CR LF, while the message box separates its
        // lines with a plain line feed.
        bytes += plat::Win1252::encode(texto) + "\r\n";
    }
    // The lines name workers and companies: a file for its owner (and the installation's group) only.
    QString erro;
    if (!plat::PrivateFiles::write(escolhido, bytes, &erro))
        plat::messages().warning(QStringLiteral("Não foi possível salvar o arquivo de retorno ") + escolhido +
                                 QStringLiteral(": ") + erro);
}
