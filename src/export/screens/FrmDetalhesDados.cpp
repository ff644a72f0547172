/*
 * Runs a modal dialog around one row, FDados, showing what was answered for it and sending new
 * events made from it. An action first reads the row again through fLinhaAindaLegivel, locks the
 * buttons with pIniciarAcao and sends a copy built by fRequisicao. Sending actions then go on to
 * pConsultar, which consults, reads the row once more and redraws buttons, list and export grid.
 * FLinhaValida is shared by all of this: once a read fails it turns false, the buttons disappear
 * and later actions return at once.
 */
#include "export/screens/FrmDetalhesDados.h"
#include "export/screens/FrmErrosPreenchimento.h"

#include "export/codes/TabelasEventos.h"
#include "export/screens/FrmExportacao.h"
#include "export/worktables/BaseExportacaoDAO.h"
#include "export/worktables/ChaveLinha.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/routines/XmlText.h"
#include "platform/Messages.h"
#include "platform/PrivateFiles.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using T = TTabelasEventos;

namespace {

// Set at the end of the constructor. The QPointer becomes null by itself if the dialog is
// destroyed.
QPointer<TFrmDetalhesDados> FrmDetalhesDados;

QPushButton* botao(const QString& texto, const QString& nome, const QString& dica = QString())
{
    auto* b = new QPushButton(texto);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setMinimumSize(100, 40);
    // Push buttons inside a QDialog are auto-default, so Enter could press one. Turning that off
    // keeps Enter from starting a send or an exclusion.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TFrmDetalhesDados* TFrmDetalhesDados::instancia()
{
    return FrmDetalhesDados.data();
}

void TFrmDetalhesDados::pVisualizarDetalhesDados(const rTransmissao& rDados, std::uint8_t nGrupo, QWidget* AOwner)
{
    auto* dialogo = new TFrmDetalhesDados(rDados, nGrupo, AOwner);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    if (AOwner && AOwner->window())
        dialogo->setWindowIcon(AOwner->window()->windowIcon());
    // With WA_DeleteOnClose, exec deletes the dialog before it returns, so dialogo must not be
    // used after this line. The grid reload in the destructor has then already run.
    dialogo->exec();
}

TFrmDetalhesDados::TRegrasBotoes TFrmDetalhesDados::fRegras(int n, int s, int o)
{
    // Closings (1299) have exportar and reabrir to themselves; the other three rules shut them
    // out. For example, table 2200 with status 4 and operation 0 gives excluir and alterar, with
    // operation 2 it gives incluir alone, and 2206 with operation 0 gives excluir alone.
    TRegrasBotoes r{};
    r.excluir = s == 4 && o != 2 && n != 1299;
    r.alterar = s == 4 && o != 2 && n != 1299 && n != 2190 && n != 2205 && n != 2206 && n != 2306;
    r.incluir = s == 4 && o == 2 && n != 1299;
    r.exportar = s != 2 && s != 3 && s != 4 && o == 0 && n == 1299;
    r.reabrir = s == 4 && n == 1299;
    return r;
}

TFrmDetalhesDados::TFrmDetalhesDados(const rTransmissao& rDados, std::uint8_t nGrupo, QWidget* AOwner)
    : QDialog(AOwner), FDados(rDados), FTipoExportacao(nGrupo)
{
    setObjectName(QStringLiteral("FrmDetalhesDados"));
    setWindowTitle(QStringLiteral("Detalhes da consulta"));
    setModal(true);
    resize(820, 460);
    auto* raiz = new QVBoxLayout(this);

    // Top bar "Topo".
    auto* topo = new QHBoxLayout;
    BtnExibirXML = new QToolButton;
    BtnExibirXML->setObjectName(QStringLiteral("BtnExibirXML"));
    BtnExibirXML->setText(QStringLiteral("XML"));
    BtnExibirXML->setToolTip(QStringLiteral("Exibir o XML"));
    BtnHelp = new QToolButton;
    BtnHelp->setObjectName(QStringLiteral("BtnHelp"));
    BtnHelp->setText(QStringLiteral("Help"));
    topo->addWidget(BtnExibirXML);
    topo->addWidget(BtnHelp);
    topo->addStretch();
    raiz->addLayout(topo);

    // The occurrence list.
    CdsMaster = new QStandardItemModel(0, 1, this);
    CdsMaster->setHorizontalHeaderLabels({QStringLiteral("Descrição")});
    GrdOcorrencias = new QTableView;
    GrdOcorrencias->setObjectName(QStringLiteral("GrdOcorrencias"));
    GrdOcorrencias->setModel(CdsMaster);
    GrdOcorrencias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdOcorrencias->horizontalHeader()->setStretchLastSection(true);
    GrdOcorrencias->verticalHeader()->setVisible(false);
    GrdOcorrencias->setWordWrap(true);
    // Key presses reach the grid before the dialog, so Ctrl+F10 is caught in eventFilter while the
    // grid has the focus.
    GrdOcorrencias->installEventFilter(this);
    // The label is a child of the viewport, so it lies over the empty list area and needs no place
    // in the layout.
    LblVazio = new QLabel(QStringLiteral("Nenhum registro encontrado"), GrdOcorrencias->viewport());
    LblVazio->move(10, 10);
    raiz->addWidget(GrdOcorrencias, 1);

    // The XML memo, hidden at opening.
    MmXML = new QPlainTextEdit;
    MmXML->setObjectName(QStringLiteral("MmXML"));
    MmXML->setReadOnly(true);
    MmXML->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MmXML->setVisible(false);
    // Replaces the editor's own context menu with PpmXML, opened by the connection below.
    MmXML->setContextMenuPolicy(Qt::CustomContextMenu);
    PpmXML = new QMenu(this);
    AcFormatarXML = PpmXML->addAction(QStringLiteral("Formatar XML"));
    AcSelecionarTudo = PpmXML->addAction(QStringLiteral("Selecionar tudo"));
    AcSelecionarTudo->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    AcSalvarXML = PpmXML->addAction(QStringLiteral("Salvar arquivo XML"));
    connect(MmXML, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PpmXML->popup(MmXML->mapToGlobal(p)); });
    connect(AcFormatarXML, &QAction::triggered, this, [this] { pFormatarXML(); });
    connect(AcSelecionarTudo, &QAction::triggered, MmXML, &QPlainTextEdit::selectAll);
    connect(AcSalvarXML, &QAction::triggered, this, [this] {
        QFileDialog dialogo(this);
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        dialogo.setNameFilter(QStringLiteral("Arquivo XML (*.xml)"));
        dialogo.selectFile(QStringLiteral("Detalhes_XML.xml"));
        if (dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty())
            pSalvarXML(dialogo.selectedFiles().first());
    });
    raiz->addWidget(MmXML, 1);

    // The XML choice panel, hidden at opening.
    PanAM = new QWidget;
    PanAM->setObjectName(QStringLiteral("PanAM"));
    auto* painel = new QHBoxLayout(PanAM);
    auto* escolha = new QGroupBox(QStringLiteral(" Selecionar o XML "));
    auto* radios = new QVBoxLayout(escolha);
    RbRetorno = new QRadioButton(QStringLiteral("XML de retorno"));
    RbEnvio = new QRadioButton(QStringLiteral("XML de envio"));
    RbRetorno->setChecked(true);
    radios->addWidget(RbRetorno);
    radios->addWidget(RbEnvio);
    painel->addWidget(escolha);
    BtnOk = botao(QStringLiteral("Ok"), QStringLiteral("BtnOk"), QStringLiteral("Ok"));
    BtnFechar = botao(QStringLiteral("Fechar"), QStringLiteral("BtnFechar"), QStringLiteral("Fechar"));
    painel->addWidget(BtnOk);
    painel->addWidget(BtnFechar);
    painel->addStretch();
    PanAM->setVisible(false);
    raiz->addWidget(PanAM);

    // Wait panel.
    PanAguarde = new QWidget;
    PanAguarde->setObjectName(QStringLiteral("PanAguarde"));
    auto* aguarde = new QHBoxLayout(PanAguarde);
    LblAguarde = new QLabel;
    PbAguarde = new QProgressBar;
    aguarde->addWidget(LblAguarde);
    aguarde->addWidget(PbAguarde, 1);
    PanAguarde->setVisible(false);
    raiz->addWidget(PanAguarde);

    // Bottom bar "Botões", at the far right.
    Botoes = new QWidget;
    Botoes->setObjectName(QStringLiteral("Botoes"));
    auto* barra = new QHBoxLayout(Botoes);
    barra->addStretch();
    BtnReabrir = botao(QStringLiteral("Reabrir"), QStringLiteral("BtnReabrir"), QStringLiteral("Reabrir no Servidor do eSocial"));
    BtnExcluir = botao(QStringLiteral("Excluir"), QStringLiteral("BtnExcluir"), QStringLiteral("Excluir no Servidor do eSocial"));
    BtnAlterar = botao(QStringLiteral("Alterar"), QStringLiteral("BtnAlterar"), QStringLiteral("Alterar no servidor do eSocial"));
    BtnIncluir = botao(QStringLiteral("Incluir"), QStringLiteral("BtnIncluir"));
    BtnConsultar = botao(QStringLiteral("Consultar"), QStringLiteral("BtnConsultar"));
    BtnExportar = botao(QStringLiteral("Exportar"), QStringLiteral("BtnExportar"));
    for (QPushButton* b : {BtnReabrir, BtnExcluir, BtnAlterar, BtnIncluir, BtnConsultar, BtnExportar})
        barra->addWidget(b);
    raiz->addWidget(Botoes);

    connect(BtnExibirXML, &QToolButton::clicked, this, [this] { pExibirXML(); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { pOkXML(); });
    connect(BtnFechar, &QPushButton::clicked, this, [this] { pFecharXML(); });
    connect(BtnReabrir, &QPushButton::clicked, this, [this] { pReabrir(); });
    connect(BtnExcluir, &QPushButton::clicked, this, [this] { pExcluir(); });
    connect(BtnAlterar, &QPushButton::clicked, this, [this] { pAlterar(); });
    connect(BtnIncluir, &QPushButton::clicked, this, [this] { pIncluir(); });
    connect(BtnConsultar, &QPushButton::clicked, this, [this] { pConsultar(); });
    connect(BtnExportar, &QPushButton::clicked, this, [this] { pExportar(); });

    // The controller is given the progress bar, so it can be built only once the wait panel
    // exists.
    FBase = std::make_unique<TBaseExportacaoController>(PbAguarde);
    // A lot stopped by fields without a value shows their list.
    FBase->OnErrosPreenchimento = [this](const QString& cLista) { TFrmErrosPreenchimento::pExibirErros(cLista, this); };

    // Opening: button rules, occurrence list, the row's key in send form.
    pAplicarRegras();
    pCarregarOcorrencias();
    // Callers fill nTabela and Consulta. fRequisicao also sends Exportacao, so its key is derived
    // here from Consulta.
    const rExportacao e = chave::daConsulta(FDados.Consulta);
    FDados.Exportacao = e;
    FrmDetalhesDados = this;
}

TFrmDetalhesDados::~TFrmDetalhesDados()
{
    // The override cursor belongs to the whole application. Closing in the middle of an action
    // without this would leave the wait cursor on the other windows.
    if (FCursor)
        QApplication::restoreOverrideCursor();
    // A later dialog may have taken the pointer over, so it is cleared only when it still names
    // this one.
    if (FrmDetalhesDados == this)
        FrmDetalhesDados = nullptr;
    // After an action the export grid may show old data, so it is loaded again at closing.
    if (FAtualizarGridTelaExportacao)
        pRecarregarTela();
}

QStringList TFrmDetalhesDados::ocorrencias() const
{
    QStringList linhas;
    for (int i = 0; i < CdsMaster->rowCount(); ++i)
        linhas << CdsMaster->item(i, 0)->text();
    return linhas;
}

void TFrmDetalhesDados::pAplicarRegras()
{
    const int n = FDados.nTabela;
    TRegrasBotoes r = fRegras(n, FDados.Consulta.Statu, FDados.Consulta.Opera);
    // A row whose event was rectified or excluded since is no longer the one to act on.
    if ((r.alterar || r.excluir) && fSubstituida()) {
        r.alterar = false;
        r.excluir = false;
    }
    const auto aplicar = [this](QPushButton* b, bool ativo) {
        // FLinhaValida overrides every rule: on a row that could not be read, even Consultar is
        // hidden.
        b->setVisible(ativo && FLinhaValida);
        b->setEnabled(ativo && FLinhaValida);
    };
    aplicar(BtnExcluir, r.excluir);
    aplicar(BtnAlterar, r.alterar);
    aplicar(BtnIncluir, r.incluir);
    aplicar(BtnExportar, r.exportar);
    aplicar(BtnReabrir, r.reabrir);
    aplicar(BtnConsultar, true);
    // The caption tells which way pReabrir will go: with Reabe "S" the next copy is sent with "N",
    // a closing again.
    if (n == 1299)
        BtnReabrir->setText(FDados.Consulta.Reabe == QLatin1String("S") ? QStringLiteral("Fechar Novamente")
                                                                         : QStringLiteral("Reabrir"));
    // Must come after the aplicar calls, which would enable the buttons again. They stay visible
    // but disabled; Excluir and Consultar are not touched.
    if (n == 1020 && fExisteLotacaoS1020()) {
        BtnExportar->setEnabled(false);
        BtnIncluir->setEnabled(false);
        BtnAlterar->setEnabled(false);
    }
}

void TFrmDetalhesDados::pLiberarBotoes()
{
    for (QPushButton* b : {BtnReabrir, BtnExcluir, BtnAlterar, BtnIncluir, BtnConsultar, BtnExportar}) {
        // Sets aside fRegras and fSubstituida but not FLinhaValida. The effect lasts until the
        // next pAplicarRegras, which every completed consult runs.
        b->setVisible(FLinhaValida);
        b->setEnabled(FLinhaValida);
    }
    plat::messages().information(QStringLiteral("Botões liberados !"));
}

void TFrmDetalhesDados::pCarregarOcorrencias()
{
    GrdOcorrencias->setUpdatesEnabled(false);
    CdsMaster->removeRows(0, CdsMaster->rowCount());
    // An unreadable row is not queried again, so no second warning appears and the list is simply
    // emptied.
    const QStringList linhas = FLinhaValida ? FDao.fConsultar(FDados) : QStringList();
    for (const QString& l : linhas)
        CdsMaster->appendRow(new QStandardItem(l));
    // Descriptions wrap, so row heights can be worked out only after the texts are in the model.
    GrdOcorrencias->resizeRowsToContents();
    GrdOcorrencias->setUpdatesEnabled(true);
    LblVazio->setVisible(CdsMaster->rowCount() == 0);
}

void TFrmDetalhesDados::pIniciarAcao(const QString& cTexto)
{
    for (QPushButton* b : {BtnReabrir, BtnExcluir, BtnAlterar, BtnIncluir, BtnConsultar, BtnExportar})
        b->setEnabled(false);
    // Actions nest: pExportar and pEnviarCopia call pConsultar, which comes here again. FCursor
    // keeps it to one cursor pushed, to match the one restore in pFimAcao.
    if (!FCursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        FCursor = true;
    }
    LblAguarde->setText(cTexto);
    PbAguarde->setValue(0);
    PanAguarde->setVisible(true);
    // Lets the wait panel paint before the blocking call. User input stays queued, so a second
    // click cannot start another action in between.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFrmDetalhesDados::pFimAcao()
{
    PanAguarde->setVisible(false);
    if (FCursor) {
        QApplication::restoreOverrideCursor();
        FCursor = false;
    }
}

rDadosSoap TFrmDetalhesDados::fRequisicao() const
{
    rDadosSoap r;
    // Both lists hold one element, a copy of the same row. An action may change the request
    // without touching FDados.
    r.aExportacao = {FDados.Exportacao};
    r.aConsulta = {FDados.Consulta};
    r.tTipoGrupo = T::getTipoGrupo(FDados.nTabela);
    return r;
}

bool TFrmDetalhesDados::fEnviar(int nTabela, rDadosSoap& rDados)
{
    TOperacoesRegistros::LimparDocsPasta(nTabela, rDados.aExportacao);
    // An exception becomes a message and false, so pExportar and the copy operations that call
    // this back have one kind of failure to handle.
    try {
        return FBase->fExportarDados(nTabela, rDados);
    } catch (const std::exception& e) {
        plat::messages().error(QString::fromUtf8(e.what()));
        return false;
    }
}

void TFrmDetalhesDados::pNovaLinha(const rExportacao& rNova)
{
    // Operation and sequence are part of the key consultaLinha searches by, so the next pReler
    // finds the new row. Both halves of FDados must change together: reads use Consulta and sends
    // use Exportacao. The old protocol may stay, because getDados does not search by it.
    FDados.Exportacao.Opera = FDados.Consulta.Opera = rNova.Opera;
    FDados.Exportacao.Seque = FDados.Consulta.Seque = rNova.Seque;
    FDados.Exportacao.Reabe = FDados.Consulta.Reabe = rNova.Reabe;
}

void TFrmDetalhesDados::pReler()
{
    const rTransmissao lido = FDao.getDados(FDados);
    if (lido.nTabela == 0) {
        // The row could not be read: nothing more is sent from this dialog
        // and every action is turned off.
        FLinhaValida = false;
        pAplicarRegras();
        pCarregarOcorrencias();
        // The caller may return right after this without reaching its own pFimAcao, so the wait
        // panel and cursor are released here.
        pFimAcao();
        return;
    }
    // The whole row is replaced, so status, protocol and key come from the same read. After a
    // failed read FDados keeps its former content.
    FDados = lido;
    FLinhaValida = true;
}

bool TFrmDetalhesDados::fLinhaAindaLegivel()
{
    // The row may have been changed or deleted since the dialog opened: an
    // action works only on the row as it is now in the work table.
    if (FLinhaValida)
        pReler();
    return FLinhaValida;
}

void TFrmDetalhesDados::pRecarregarTela()
{
    // The export screen may not be open, and then there is nothing to reload.
    if (TFrmExportacao* tela = TFrmExportacao::instancia())
        tela->pRecarregarGrupo(FTipoExportacao);
}

void TFrmDetalhesDados::pConsultar()
{
    if (!fLinhaAindaLegivel())
        return;
    pIniciarAcao(QStringLiteral("Consultando..."));
    // Built after the row was read again, so the request carries its current protocol and status.
    rDadosSoap req = fRequisicao();
    TOperacoesRegistros::LimparDocsPasta();
    bool ok = false;
    try {
        ok = FBase->fConsultarDados(FDados.nTabela, req);
    } catch (const std::exception& e) {
        plat::messages().error(QString::fromUtf8(e.what()));
    }
    // A failed consult does not end the method: the row is still read and drawn, which also brings
    // the buttons back.
    if (!ok) {
        plat::messages().information(QStringLiteral("Error ao consultar !"));
        PanAguarde->setVisible(false);
    }
    FAtualizarGridTelaExportacao = true;
    // The order matters: the rules depend on the status just read, and pAplicarRegras enables
    // again what pIniciarAcao disabled. The list comes last, from the same fresh row.
    pReler();
    pRecarregarTela();
    pAplicarRegras();
    BtnConsultar->setEnabled(FLinhaValida);
    pFimAcao();
    pCarregarOcorrencias();
}

void TFrmDetalhesDados::pExportar()
{
    if (!fLinhaAindaLegivel())
        return;
    // A row eSocial already received goes again only when the user says so.
    const QString protocolo = FDados.Consulta.Proto.trimmed();
    if (!protocolo.isEmpty() &&
        !plat::messages().confirm(QStringLiteral("Este registro já foi recebido pelo e-Social (protocolo %1).\r\n"
                                                 "Enviá-lo de novo gera outro lote.\r\n\r\nDeseja reenviar?")
                                      .arg(protocolo),
                                  QStringLiteral("Confirmação")))
        return;
    pIniciarAcao(QStringLiteral("Enviando..."));
    rDadosSoap req = fRequisicao();
    if (!fEnviar(FDados.nTabela, req)) {
        plat::messages().information(QStringLiteral("Error ao enviar !"));
        PanAguarde->setVisible(false);
    }
    FAtualizarGridTelaExportacao = true;
    // Runs after a failed send too. It reads the row again first, so the consult works on what the
    // send left in the table.
    pConsultar();
}


// A copy of the row sent as a new event: the wait text, the error text and the copy it makes.
struct TAcaoCopia {
    const char* espera;
    const char* erro;
    // Pointer to the operation, called on FOperacoes in pEnviarCopia. The operation makes the copy
    // and gets the sending as a callback.
    bool (TOperacoesRegistros::*copiar)(int, rDadosSoap&, const TOperacoesRegistros::TEnviar&) const;
};

namespace {

const TAcaoCopia AcaoIncluir{"Incluindo...", "Error ao incluir !", &TOperacoesRegistros::fIncluirDados};
const TAcaoCopia AcaoAlterar{"Alterando...", "Error ao alterar !", &TOperacoesRegistros::fAlterarDados};
const TAcaoCopia AcaoExcluir{"Excluindo...", "Error ao excluir !", &TOperacoesRegistros::fExcluirDados};
// A reopening uses the same operation as an inclusion; what sets it apart is the Reabe value that
// pEnviarCopia flips beforehand.
const TAcaoCopia AcaoReabrir{"Reabrindo...", "Error ao incluir !", &TOperacoesRegistros::fIncluirDados};

}  // namespace

void TFrmDetalhesDados::pIncluir()
{
    if (fLinhaAindaLegivel())
        pEnviarCopia(AcaoIncluir, false);
}

void TFrmDetalhesDados::pAlterar()
{
    // The order counts: the period check must see the row as just read, and its question is not
    // asked for a row that is gone.
    if (fLinhaAindaLegivel() && fRetificarPeriodoFechado())
        pEnviarCopia(AcaoAlterar, false);
}

bool TFrmDetalhesDados::fSubstituida() const
{
    try {
        // The key is taken from Consulta because the constructor applies the rules before it fills
        // Exportacao.
        return TBaseExportacaoDAO().fSubstituida(FDados.nTabela, chave::daConsulta(FDados.Consulta));
    } catch (const std::exception& e) {
        plat::messages().error(QString::fromUtf8(e.what()));
        return true;  // not known: nothing is offered on it
    }
}

bool TFrmDetalhesDados::fRetificarPeriodoFechado()
{
    const int n = FDados.nTabela;
    // Other groups, and the closing itself, are not held back by a closed period and pass without
    // a query.
    if (TTabelasEventos::getTipoGrupo(n) != GrupoPeriodicos || n == 1299)
        return true;
    const rExportacao linha = chave::daConsulta(FDados.Consulta);
    bool fechado = false;
    try {
        fechado = TBaseExportacaoDAO().fPeriodoFechado(linha);
    } catch (const std::exception& e) {
        plat::messages().error(QString::fromUtf8(e.what()));
        // When the period's state cannot be found out, nothing is sent.
        return false;
    }
    if (!fechado)
        return true;
    // A six-character period is turned round for display: "202403" gives "03" + "/" + "2024", that
    // is 03/2024. Another length, such as "2024", is shown as it is.
    const QString periodo = linha.Compe.trimmed().size() == 6
                                ? linha.Compe.trimmed().mid(4, 2) + u'/' + linha.Compe.trimmed().left(4)
                                : linha.Compe.trimmed();
    return plat::messages().confirm(
        QStringLiteral("O período %1 está fechado no e-Social (S-1299): a retificação só será aceita depois que o "
                       "período for reaberto (S-1298, \"Reabrir\" no fechamento).\r\n\r\nDeseja enviar a "
                       "retificação mesmo assim?")
            .arg(periodo),
        QStringLiteral("Confirmação"));
}

void TFrmDetalhesDados::pExcluir()
{
    if (fLinhaAindaLegivel()
        && plat::messages().confirm(QStringLiteral("Deseja realmente excluir?"), QStringLiteral("Atenção")))
        pEnviarCopia(AcaoExcluir, false);
}

void TFrmDetalhesDados::pReabrir()
{
    if (fLinhaAindaLegivel())
        pEnviarCopia(AcaoReabrir, true);
}

void TFrmDetalhesDados::pEnviarCopia(const TAcaoCopia& acao, bool bInverterReabertura)
{
    pIniciarAcao(QString::fromUtf8(acao.espera));
    rDadosSoap req = fRequisicao();
    if (bInverterReabertura) {
        rExportacao& linha = req.aExportacao.first();
        // "S" becomes "N", and any other value, empty included, becomes "S". The change is made in
        // the request, so FDados keeps its value if the sending fails.
        linha.Reabe = linha.Reabe == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S");
    }
    const auto enviar = [this](int n, rDadosSoap& d) { return fEnviar(n, d); };
    // The operation works on req itself, so after success its first element carries the key of the
    // new row and the dialog moves there. After a failure the dialog stays on the old row.
    if ((FOperacoes.*acao.copiar)(FDados.nTabela, req, enviar))
        pNovaLinha(req.aExportacao.first());
    else {
        plat::messages().information(QString::fromUtf8(acao.erro));
        PanAguarde->setVisible(false);
    }
    FAtualizarGridTelaExportacao = true;
    // Reads by the key just set. If that fails, FLinhaValida is false and pConsultar returns at
    // once.
    pReler();
    pConsultar();
}

void TFrmDetalhesDados::pExibirXML()
{
    // Works as a switch: with the memo hidden it offers the choice panel in place of the action
    // buttons, and with the memo showing it goes back to the buttons. The list is shown in both
    // cases.
    if (MmXML->isHidden()) {
        PanAM->setVisible(true);
        Botoes->setVisible(false);
    } else {
        PanAM->setVisible(false);
        Botoes->setVisible(true);
    }
    MmXML->setVisible(false);
    GrdOcorrencias->setVisible(true);
}

void TFrmDetalhesDados::pOkXML()
{
    // The XML comes from the table, not from FDados, so the memo shows what is stored now. If the
    // row cannot be read, getXML warns and the memo is empty.
    MmXML->setPlainText(FDao.getXML(FDados, RbRetorno->isChecked() ? xmlRetorno : xmlEnvio));
    // The action bar hidden by pExibirXML stays hidden while the memo is shown; pressing the XML
    // button again brings it back.
    PanAM->setVisible(false);
    GrdOcorrencias->setVisible(false);
    MmXML->setVisible(true);
}

void TFrmDetalhesDados::pFecharXML()
{
    PanAM->setVisible(false);
    Botoes->setVisible(true);
}

void TFrmDetalhesDados::pFormatarXML()
{
    // This cursor has its own restore below and does not go through FCursor, which belongs to the
    // actions.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Without wrapping, the line breaks and indentation seen are those of the formatted text.
    MmXML->setLineWrapMode(QPlainTextEdit::NoWrap);
    MmXML->setPlainText(fFormatarXML(MmXML->toPlainText()));
    QApplication::restoreOverrideCursor();
}

bool TFrmDetalhesDados::pSalvarXML(const QString& cArquivo)
{
    // The event holds the worker's personal data: a file for its owner (and the installation's group) only.
    QString erro;
    // Saves the memo's text, so XML that was formatted on screen is written formatted, in UTF-8.
    if (!plat::PrivateFiles::write(cArquivo, MmXML->toPlainText().toUtf8(), &erro)) {
        plat::messages().warning(QStringLiteral("Não foi possível salvar o arquivo \"%1\": %2").arg(cArquivo, erro));
        return false;
    }
    plat::messages().information(QStringLiteral("Arquivo salvo com sucesso !"));
    return true;
}

void TFrmDetalhesDados::keyPressEvent(QKeyEvent* event)
{
    // Handled at dialog level, so Ctrl+A selects the XML even when another control has the focus.
    // With the memo hidden the key goes on to QDialog, which also handles Esc.
    if (event->key() == Qt::Key_A && event->modifiers() == Qt::ControlModifier && MmXML->isVisible()) {
        MmXML->selectAll();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFrmDetalhesDados::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == GrdOcorrencias && event->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        if (tecla->key() == Qt::Key_F10 && tecla->modifiers() == Qt::ControlModifier) {
            pLiberarBotoes();
            // Returning true consumes the key, so the grid does not act on it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
