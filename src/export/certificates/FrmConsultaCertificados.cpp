/*
 * Fills a grid from the certificate store through an SSL object the form owns, then serves it for
 * browsing or for picking one serial number. The first show triggers the load; rows are gathered,
 * sorted by holder and only then put in the model. The serial number column ties a grid row back
 * to its certificate: choosing returns it, and the name lookup hands it to the SSL configuration.
 * Double click and Enter both lead to pEscolher, which closes the form in choosing mode, and the
 * static entry function then reads the result from the form before it goes out of scope.
 */
#include "export/certificates/FrmConsultaCertificados.h"

#include "dfe/ssl/DFeSSL.h"
#include "esocial/service/QzeSocial.h"
#include "export/engine/BaseExportacaoController.h"
#include "foundation/routines/CheckDigits.h"
#include "foundation/routines/NumberRoutines.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Model column numbers. The header labels and the field list built in pCarregar must keep this
// order, since sorting, choosing and the name lookup index by it.
enum Coluna { RazaoSocial, Inscricao, NumeroSerie, DataVenc, Certificadora };

}  // namespace

TFrmConsultaCertificados::TFrmConsultaCertificados(QWidget* AOwner)
    : TFormStyle(AOwner, QStringLiteral("FrmConsultaCertificados"), TCriacao::Modal),
      FQzeSocial(std::make_unique<esocial::TQzeSocial>())
{
    setWindowTitle(QStringLiteral("Consulta de certificados"));
    auto* raiz = new QVBoxLayout(this);
    CdsCertificados = new QStandardItemModel(0, 5, this);
    CdsCertificados->setHorizontalHeaderLabels({QStringLiteral("Razão Social"), QStringLiteral("CNPJ/CPF"),
                                                QStringLiteral("Número de série"), QStringLiteral("Validade"),
                                                QStringLiteral("Certificadora")});
    cxDBViewCertificados = new QTableView;
    cxDBViewCertificados->setObjectName(QStringLiteral("cxDBViewCertificados"));
    cxDBViewCertificados->setModel(CdsCertificados);
    cxDBViewCertificados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxDBViewCertificados->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxDBViewCertificados->setSelectionMode(QAbstractItemView::SingleSelection);
    cxDBViewCertificados->horizontalHeader()->setStretchLastSection(true);
    cxDBViewCertificados->verticalHeader()->setVisible(false);
    cxDBViewCertificados->setContextMenuPolicy(Qt::CustomContextMenu);
    // The grid has the focus and would receive Enter itself, so the form watches its events and
    // eventFilter gets the key first.
    cxDBViewCertificados->installEventFilter(this);
    raiz->addWidget(cxDBViewCertificados);

    PpmCertificados = new QMenu(this);
    QAction* subject = PpmCertificados->addAction(QStringLiteral("Subject Name"));
    QAction* issuer = PpmCertificados->addAction(QStringLiteral("Issuer Name"));
    connect(cxDBViewCertificados, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // For a scroll area the requested position is relative to the viewport, not to the whole
        // widget, so it is mapped from there; otherwise the menu would be off by the header's
        // height.
        PpmCertificados->popup(cxDBViewCertificados->viewport()->mapToGlobal(p));
    });
    // The row is read when the action fires. With no current row it is -1, which pMostrarNome
    // ignores.
    connect(subject, &QAction::triggered, this, [this] { pMostrarNome(cxDBViewCertificados->currentIndex().row(), true); });
    connect(issuer, &QAction::triggered, this, [this] { pMostrarNome(cxDBViewCertificados->currentIndex().row(), false); });
    connect(cxDBViewCertificados, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { pEscolher(i.row()); });

    // The store is read through the store's own provider.
    dfe::TGeralConf& geral = FQzeSocial->Configuracoes().Geral();
    // The provider is set here so that it is in force before the first pCarregar, which runs on
    // show.
    geral.SetSSLLib(dfe::libCapicom);
    geral.SetSSLCryptLib(dfe::cryCapicom);
    geral.SetSSLHttpLib(dfe::httpWinINet);
    geral.SetSSLXmlSignLib(dfe::xsMsXmlCapicom);
}

// Defined here because the unique_ptr needs the complete TQzeSocial to delete it, and the header
// only declares that class.
TFrmConsultaCertificados::~TFrmConsultaCertificados() = default;

// Returns a reference to one shared hook, so a caller installs it by assignment. It starts empty,
// and fSelecionarCertificado then skips it.
std::function<void(TFrmConsultaCertificados&)>& TFrmConsultaCertificados::AoExibirSelecao()
{
    static std::function<void(TFrmConsultaCertificados&)> gancho;
    return gancho;
}

QString TFrmConsultaCertificados::fSelecionarCertificado(QWidget* AOwner)
{
    TFrmConsultaCertificados tela(AOwner);
    // The form is a local object, so Qt must not delete it on close either.
    tela.setAttribute(Qt::WA_DeleteOnClose, false);  // read after it closes
    tela.bSelecionarCertificado = true;
    tela.cCertificado.clear();
    // exec blocks until the form closes, so the hook is queued beforehand and runs inside its
    // event loop. Capturing the form by reference holds because it outlives exec.
    if (AoExibirSelecao())
        QMetaObject::invokeMethod(&tela, [&tela] { AoExibirSelecao()(tela); }, Qt::QueuedConnection);
    tela.exec();
    return tela.cCertificado;
}

QString TFrmConsultaCertificados::fInscricaoFormatada(const QString& cCNPJ, const QString& cSubjectName)
{
    const QString cnpj = fSomenteNumeros(cCNPJ);
    if (!cnpj.isEmpty() && fValidarCNPJ(cnpj, true)) {
        // Padding restores leading zeros so the fixed slices fall in place: 12345678000195 splits
        // into 12, 345, 678, 0001 and 95, giving 12.345.678/0001-95.
        const QString n = cnpj.rightJustified(14, u'0');
        return QStringLiteral("%1.%2.%3/%4-%5").arg(n.mid(0, 2), n.mid(2, 3), n.mid(5, 3), n.mid(8, 4), n.mid(12, 2));
    }
    // Reached when the CNPJ is empty or not valid. The CPF is then sought in the subject text and
    // cut the same way on 11 digits: 12345678909 gives 123.456.789-09.
    const QString cpf = TBaseExportacaoController::getCPFCertificado(cSubjectName);
    if (!cpf.isEmpty() && fValidarCPF(cpf, true)) {
        const QString n = cpf.rightJustified(11, u'0');
        return QStringLiteral("%1.%2.%3-%4").arg(n.mid(0, 3), n.mid(3, 3), n.mid(6, 3), n.mid(9, 2));
    }
    return {};
}

QSize TFrmConsultaCertificados::sizeHint() const
{
    constexpr int kLinhasVisiveis = 10;
    const QTableView* g = cxDBViewCertificados;
    const QMargins margens = layout()->contentsMargins();
    const int moldura = 2 * g->frameWidth();
    // The vertical header is hidden, so it adds no width, but its section size still sets the row
    // height: at 30 pixels a row, ten rows ask for 300. Both scroll bars are counted so that they
    // cover no data when they appear. The width follows the current column widths, so it changes
    // once pCarregar has fitted them.
    const QSize grade(g->horizontalHeader()->length() + g->verticalScrollBar()->sizeHint().width() + moldura,
                      g->horizontalHeader()->sizeHint().height() + kLinhasVisiveis * g->verticalHeader()->defaultSectionSize()
                          + g->horizontalScrollBar()->sizeHint().height() + moldura);
    return TFormStyle::sizeHint().expandedTo(grade.grownBy(margens));
}

void TFrmConsultaCertificados::showEvent(QShowEvent* event)
{
    TFormStyle::showEvent(event);
    // Showing the form again keeps the list already read; a direct call to pCarregar refreshes it.
    if (!FCarregado)
        pCarregar();
}

void TFrmConsultaCertificados::pCarregar()
{
    // Set before the store is read, so a failed read is not repeated at the next show.
    FCarregado = true;
    CdsCertificados->removeRows(0, CdsCertificados->rowCount());
    struct Linha {
        QStringList campos;
    };
    // Declared outside the try block: if reading fails midway, the error is shown and the rows
    // gathered so far are still listed.
    QList<Linha> linhas;
    try {
        dfe::TDFeSSL& ssl = FQzeSocial->SSL();
        ssl.LerCertificadosStore();
        const dfe::TListaCertificados& lista = ssl.ListaCertificados();
        for (int i = 0; i < lista.Count(); ++i) {
            const dfe::TDadosCertificado* c = lista.GetObject(i);
            linhas.append({{c->RazaoSocial, fInscricaoFormatada(c->CNPJ, c->SubjectName()), c->NumeroSerie,
                            c->DataVenc.date().toString(QStringLiteral("dd/MM/yyyy")), c->Certificadora()}});
        }
    } catch (const std::exception& e) {
        plat::messages().error(QString::fromUtf8(e.what()));
    }
    // Compares character codes, so capitals come before small letters and "Á" comes after "Z".
    // Certificates of the same holder keep their store order.
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const Linha& a, const Linha& b) { return a.campos.at(RazaoSocial) < b.campos.at(RazaoSocial); });
    for (const Linha& l : linhas) {
        QList<QStandardItem*> itens;
        for (const QString& campo : l.campos)
            itens << new QStandardItem(campo);
        // The model takes ownership of the items.
        CdsCertificados->appendRow(itens);
    }
    cxDBViewCertificados->resizeColumnsToContents();
    // Makes the first row current so that Enter and the menu actions work without a click. An
    // empty list has no current row.
    if (CdsCertificados->rowCount() > 0)
        cxDBViewCertificados->setCurrentIndex(CdsCertificados->index(0, 0));
}

void TFrmConsultaCertificados::pEscolher(int nLinha)
{
    // While browsing, a double click or Enter does nothing. The row test also covers -1, the row
    // of an invalid index.
    if (!bSelecionarCertificado || nLinha < 0 || nLinha >= CdsCertificados->rowCount())
        return;
    // Stored before accept ends exec. Closing the form another way leaves the text empty, which
    // callers read as no choice.
    cCertificado = CdsCertificados->item(nLinha, NumeroSerie)->text();
    accept();
}

void TFrmConsultaCertificados::pMostrarNome(int nLinha, bool bSubject)
{
    if (nLinha < 0 || nLinha >= CdsCertificados->rowCount())
        return;
    // Override cursors stack, so this one must be restored exactly once on either path, and before
    // the message box opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString nome;
    try {
        // Selects the certificate by its serial number, so it must come before the name is asked
        // for. The selection stays in this form's configuration afterwards.
        FQzeSocial->Configuracoes().Certificados().SetNumeroSerie(CdsCertificados->item(nLinha, NumeroSerie)->text());
        nome = bSubject ? FQzeSocial->SSL().CertSubjectName() : FQzeSocial->SSL().CertIssuerName();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        plat::messages().error(QString::fromUtf8(e.what()));
        return;
    }
    QApplication::restoreOverrideCursor();
    plat::messages().information(nome);
}

bool TFrmConsultaCertificados::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cxDBViewCertificados && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            pEscolher(cxDBViewCertificados->currentIndex().row());
            // Enter is consumed even while browsing, so neither the grid nor the form acts on it
            // further.
            return true;
        }
    }
    return TFormStyle::eventFilter(watched, event);
}
