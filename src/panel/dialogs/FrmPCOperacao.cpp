/*
 * Builds the two dialogs that ask for environments and dates before event rows are written, and
 * chooses which of them to open. The widgets only collect input: each dialog hands its values to
 * its FLogica object, whose result either closes the dialog or names the field that gets the
 * focus. The caller's answer is read from Gravou after the modal loop ends, not from the dialog's
 * exit code. Fields that an operation does not need are not created in the first dialog, while the
 * second creates them all and disables those that do not apply.
 */
#include "panel/dialogs/FrmPCOperacao.h"

#include "foundation/widgets/Data.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace panel {

namespace {

// Both environments start checked, so saving without touching the boxes asks for both.
QCheckBox* fAmbiente(const char* nome, const QString& texto, QWidget* pai)
{
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(true);
    return c;
}

foundation::TData* fDataCampo(const char* nome, QWidget* pai)
{
    auto* d = new foundation::TData(pai);
    d->setObjectName(QString::fromLatin1(nome));
    return d;
}

// "&Gravar" and "&Cancelar" with their hints.
QHBoxLayout* fBotoes(QDialog* dialogo, QPushButton*& gravar, QPushButton*& cancelar)
{
    // The buttons are returned through the reference parameters. Cancel is connected here since it
    // just rejects the dialog; each dialog connects the save button to its own pGravar.
    gravar = new QPushButton(QStringLiteral("&Gravar"), dialogo);
    gravar->setObjectName(QStringLiteral("BibGravar"));
    gravar->setToolTip(QStringLiteral("Grava os dados e retorna ao código"));
    cancelar = new QPushButton(QStringLiteral("&Cancelar"), dialogo);
    cancelar->setObjectName(QStringLiteral("BibCancelar"));
    cancelar->setToolTip(QStringLiteral("Cancela operação e retorna ao código"));
    QObject::connect(cancelar, &QPushButton::clicked, dialogo, &QDialog::reject);
    auto* linha = new QHBoxLayout;
    linha->addStretch();
    linha->addWidget(gravar);
    linha->addWidget(cancelar);
    return linha;
}

void pJanela(QDialog* d, const QString& titulo)
{
    d->setWindowTitle(titulo);
    // This call replaces the whole set of flags, so Qt::Dialog has to be repeated in it. Changing
    // the flags hides a visible window, which is why the constructors do this before the dialog is
    // shown.
    d->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowTitleHint
                      | Qt::WindowCloseButtonHint);
    d->setModal(true);
    // With no active window in the application there is no icon to copy, and the dialog keeps its
    // default one.
    if (QWidget* principal = QApplication::activeWindow())
        d->setWindowIcon(principal->windowIcon());
}

// The hourglass while rows are written.
class TCursorEspera {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. The destructor
    // gives it on every way out of the scope, exceptions included; with ativo false neither call
    // is made.
    explicit TCursorEspera(bool ativo) : FAtivo(ativo) { if (FAtivo) QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TCursorEspera() { if (FAtivo) QApplication::restoreOverrideCursor(); }

private:
    bool FAtivo;
};

}  // namespace

// ---- One operation -----------------------------------------------------------

TFrmPCOperacao::TFrmPCOperacao(TEsocialTabelas tabela, TPCDados& dados, TPcOperacao operacao, QWidget* parent)
    : QDialog(parent), FLogica(tabela, dados, operacao)
{
    // FLogica is built in the initializer list, so it can already supply the window title, the
    // group title and the event name.
    pJanela(this, FLogica.Titulo());
    GrbAmbiente = new QGroupBox(FLogica.TituloGrupo(), this);
    GrbAmbiente->setObjectName(QStringLiteral("GrbAmbiente"));
    ChkAmbOficial = fAmbiente("ChkAmbOficial", QStringLiteral("Ambiente Oficial"), GrbAmbiente);
    ChkAmbTeste = fAmbiente("ChkAmbTeste", QStringLiteral("Ambiente de Teste"), GrbAmbiente);
    auto* grupo = new QVBoxLayout(GrbAmbiente);
    // Two dialogs may follow one save (S-1000 and S-1005): each names its event.
    auto* evento = new QLabel(FLogica.Evento(), GrbAmbiente);
    evento->setObjectName(QStringLiteral("LblEvento"));
    grupo->addWidget(evento);
    grupo->addWidget(ChkAmbOficial);
    grupo->addWidget(ChkAmbTeste);
    // Only an alteration asks for a date. For the other operations the field is not created, and
    // pFocar and pGravar test the pointer before using it.
    if (operacao == TPcOperacao::opAlterar) {
        DatAlteracao = fDataCampo("DatAlteracao", GrbAmbiente);
        auto* linha = new QHBoxLayout;
        linha->addWidget(new QLabel(QStringLiteral("Data da Alteração :"), GrbAmbiente));
        linha->addWidget(DatAlteracao);
        grupo->addLayout(linha);
        // Enter checks the date and moves on to "&Gravar".
        DatAlteracao->OnEnter = [this](QObject*) {
            if (DatAlteracao->dataValida())
                BibGravar->setFocus();
        };
    }
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(GrbAmbiente);
    // A cancellation has no progress bar, and pGravar then leaves the progress callbacks unset.
    if (operacao != TPcOperacao::opCancelar) {
        ProgressBar = new QProgressBar(this);
        ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
        ProgressBar->setValue(0);
        principal->addWidget(ProgressBar);
    }
    principal->addLayout(fBotoes(this, BibGravar, BibCancelar));
    connect(BibGravar, &QPushButton::clicked, this, &TFrmPCOperacao::pGravar);
}

TFrmPCOperacao::~TFrmPCOperacao() = default;

// The official environment box is the fallback for any other field, and also for the date when
// this operation has no date field.
void TFrmPCOperacao::pFocar(TPCCampoDialogo campo)
{
    if (campo == TPCCampoDialogo::cdDatAlteracao && DatAlteracao)
        DatAlteracao->setFocus();
    else
        ChkAmbOficial->setFocus();
}

void TFrmPCOperacao::pGravar()
{
    // The callbacks let the write move the bar without FLogica knowing the widget. They capture
    // this, which is enough because the Gravar call below runs while the dialog exists.
    TPCProgresso progresso;
    if (ProgressBar) {
        progresso.Maximo = [this](int n) { ProgressBar->setMaximum(n); };
        progresso.Posicao = [this](int n) { ProgressBar->setValue(n); };
    }
    TPCResultadoDialogo r;
    {
        // The inner block ends the wait cursor before the dialog closes or moves the focus. A
        // cancellation runs with the normal cursor.
        TCursorEspera espera(FLogica.Operacao() != TPcOperacao::opCancelar);
        // The date is passed as typed text; an operation without the field sends an empty string.
        r = FLogica.Gravar(ChkAmbOficial->isChecked(), ChkAmbTeste->isChecked(),
                           DatAlteracao ? DatAlteracao->text() : QString(), progresso);
    }
    if (r.Concluido)
        accept();
    else
        pFocar(r.Foco);
}

// ---- The employee changes ----------------------------------------------------

TFrmPC2205_2206_2306::TFrmPC2205_2206_2306(TPCDados& dados, bool bChamadaAposGravarFunc, QWidget* parent)
    : QDialog(parent), FLogica(dados, bChamadaAposGravarFunc)
{
    pJanela(this, TPC2205_2206_2306Dialogo::Titulo());
    auto* principal = new QVBoxLayout(this);
    // Each call appends its group to the main layout, so the order of the calls is the order on
    // the screen. The main layout must therefore exist before the first call.
    auto grupo = [&](const char* nome, const QString& titulo) {
        auto* g = new QGroupBox(titulo, this);
        g->setObjectName(QString::fromLatin1(nome));
        principal->addWidget(g);
        return g;
    };
    // Gives the group a grid with the label and date in row 0 and leaves the lower rows free for
    // more fields.
    auto dataAlteracao = [](QGroupBox* g, const char* nome) {
        auto* layout = new QGridLayout(g);
        layout->addWidget(new QLabel(QStringLiteral("Data da Alteração :"), g), 0, 0);
        foundation::TData* d = fDataCampo(nome, g);
        layout->addWidget(d, 0, 1);
        return d;
    };
    GrbS2205 = grupo("GrbS2205", QStringLiteral(" S-2205 - Alteração de Dados Cadastrais do Trabalhador "));
    DatS2205 = dataAlteracao(GrbS2205, "DatS2205");
    GrbS2206 = grupo("GrbS2206", QStringLiteral(" S-2206 - Alteração de Contrato de Trabalho "));
    DatS2206 = dataAlteracao(GrbS2206, "DatS2206");
    // The cast holds because dataAlteracao has just installed a QGridLayout on this group, so it
    // must stay after that call. The start of effect goes into row 1, the description label into
    // row 2 and the text box into row 3, the last two across both columns.
    auto* l2206 = static_cast<QGridLayout*>(GrbS2206->layout());
    l2206->addWidget(new QLabel(QStringLiteral("Início do Efeito :"), GrbS2206), 1, 0);
    DatInici = fDataCampo("DatInici", GrbS2206);
    l2206->addWidget(DatInici, 1, 1);
    l2206->addWidget(new QLabel(QStringLiteral("Descrição da alteração ou do instrumento que a gerou"), GrbS2206), 2, 0, 1, 2);
    MemS2206 = new QPlainTextEdit(GrbS2206);
    MemS2206->setObjectName(QStringLiteral("MemS2206"));
    l2206->addWidget(MemS2206, 3, 0, 1, 2);
    GrbS2306 = grupo("GrbS2306",
                     QStringLiteral(" S-2306 - Trabalhador Sem Vínculo de Emprego/Estatutário - Alteração Contratual "));
    DatS2306 = dataAlteracao(GrbS2306, "DatS2306");

    auto* funci = grupo("GrbFunci", QString());
    auto* lf = new QGridLayout(funci);
    lf->addWidget(new QLabel(QStringLiteral("Funcionário :"), funci), 0, 0);
    TxtFunci = new QLineEdit(FLogica.Funcionario(), funci);
    TxtFunci->setObjectName(QStringLiteral("TxtFunci"));
    TxtFunci->setReadOnly(true);
    TxtNomef = new QLineEdit(FLogica.NomeFuncionario(), funci);
    TxtNomef->setObjectName(QStringLiteral("TxtNomef"));
    TxtNomef->setToolTip(QStringLiteral("Nome do Funcionário"));
    TxtNomef->setReadOnly(true);
    lf->addWidget(TxtFunci, 0, 1);
    lf->addWidget(TxtNomef, 0, 2);
    ChkAmbTeste = fAmbiente("ChkAmbTeste", QStringLiteral("Ambiente de Teste"), funci);
    ChkAmbOficial = fAmbiente("ChkAmbOficial", QStringLiteral("Ambiente Oficial"), funci);
    lf->addWidget(ChkAmbTeste, 1, 1);
    lf->addWidget(ChkAmbOficial, 1, 2);
    principal->addLayout(fBotoes(this, BibGravar, BibCancelar));
    connect(BibGravar, &QPushButton::clicked, this, &TFrmPC2205_2206_2306::pGravar);

    // The fields, not the groups, are disabled, so all three events stay visible. The effect date
    // and description follow S2206 because they belong to that event.
    DatS2205->setEnabled(FLogica.S2205());
    DatS2206->setEnabled(FLogica.S2206());
    DatInici->setEnabled(FLogica.S2206());
    MemS2206->setEnabled(FLogica.S2206());
    DatS2306->setEnabled(FLogica.S2306());
    // Only the three alteration dates receive a starting text; the effect date and the description
    // are left as created.
    const TPCEstado2205_2206_2306 inicio = FLogica.EstadoInicial();
    DatS2205->setText(inicio.DatS2205);
    DatS2206->setText(inicio.DatS2206);
    DatS2306->setText(inicio.DatS2306);
    // PrimeiroCampo may name a field that this dialog does not have; fCampo then gives null and
    // Qt's own focus order applies.
    if (QWidget* primeiro = fCampo(FLogica.PrimeiroCampo()))
        primeiro->setFocus();
}

TFrmPC2205_2206_2306::~TFrmPC2205_2206_2306() = default;

// Translates the field named by the logic into a widget. Callers must accept null, which is the
// answer for a value not listed, such as cdDatAlteracao.
QWidget* TFrmPC2205_2206_2306::fCampo(TPCCampoDialogo campo) const
{
    switch (campo) {
    case TPCCampoDialogo::cdDatS2205:
        return DatS2205;
    case TPCCampoDialogo::cdDatS2206:
        return DatS2206;
    case TPCCampoDialogo::cdDatS2306:
        return DatS2306;
    case TPCCampoDialogo::cdDatInici:
        return DatInici;
    case TPCCampoDialogo::cdAmbOficial:
        return ChkAmbOficial;
    default:
        return nullptr;
    }
}

void TFrmPC2205_2206_2306::pGravar()
{
    // The state is a copy of all the fields, including the disabled ones, so the logic gets their
    // text too and not just that of the active events.
    TPCEstado2205_2206_2306 e;
    e.DatS2205 = DatS2205->text();
    e.DatS2206 = DatS2206->text();
    e.DatS2306 = DatS2306->text();
    e.DatInici = DatInici->text();
    e.MemS2206 = MemS2206->toPlainText();
    e.AmbOficial = ChkAmbOficial->isChecked();
    e.AmbTeste = ChkAmbTeste->isChecked();
    const TPCResultadoDialogo r = FLogica.Gravar(e);
    // When the save is not concluded the dialog stays open with the typed values, ready for
    // another try.
    if (r.Concluido)
        accept();
    else if (QWidget* campo = fCampo(r.Foco))
        campo->setFocus();
}

// ---- Opening -----------------------------------------------------------------

bool TPCExibirTelaController::pExibirTela(TEsocialTabelas tabela, TPCDados& dados, TPcOperacao operacao)
{
    // An alteration of any of these three events opens the combined dialog, unless the record
    // comes from the tlParametrosHorarios screen. So S2206 with opAlterar from another screen gets
    // the combined one, while S2206 with a different operation, or S1010 with any, gets the
    // single-operation one.
    const bool conjunto = tabela == TEsocialTabelas::S2205 || tabela == TEsocialTabelas::S2206
                          || tabela == TEsocialTabelas::S2306;
    if (operacao == TPcOperacao::opAlterar && conjunto
        && dados.Esocial.S2206.Tela != TTelasSistemaFolha::tlParametrosHorarios) {
        // The combined dialog is not told which of the three tables was asked for; it works out
        // the active events from the record. Gravou is read while the dialog object still exists,
        // as it is destroyed on return.
        TFrmPC2205_2206_2306 dialogo(dados, true);
        dialogo.exec();
        return dialogo.Gravou();
    }
    TFrmPCOperacao dialogo(tabela, dados, operacao);
    dialogo.exec();
    return dialogo.Gravou();
}

}  // namespace panel
