/*
 * Shows a block of validation messages in a modal read-only box and saves it to disk on request.
 * pExibirErros puts the text in a static before it builds the dialog, because the constructor
 * fills the memo from there and takes no text of its own. The destructor empties that static
 * again. Saving reads the memo back, not the static, and writes to a fixed file name beside the
 * file the user points at.
 */
#include "export/screens/FrmErrosPreenchimento.h"

#include "platform/Messages.h"
#include "platform/PrivateFiles.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QString& textoGuardado()
{
    static QString texto;
    return texto;
}

QPointer<TFrmErrosPreenchimento>& tela()
{
    static QPointer<TFrmErrosPreenchimento> t;
    return t;
}

}  // namespace

void TFrmErrosPreenchimento::pExibirErros(const QString& cTexto, QWidget* AOwner)
{
    textoGuardado() = cTexto;
    tela() = new TFrmErrosPreenchimento(AOwner);
    // With this attribute exec() deletes the dialog before it returns, so a pointer taken from
    // instancia() must not be kept beyond that.
    tela()->setAttribute(Qt::WA_DeleteOnClose);
    tela()->exec();
}

TFrmErrosPreenchimento* TFrmErrosPreenchimento::instancia()
{
    return tela().data();
}

QString TFrmErrosPreenchimento::textoExibido()
{
    return textoGuardado();
}

TFrmErrosPreenchimento::TFrmErrosPreenchimento(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("FrmErrosPreenchimento"));
    setWindowTitle(QStringLiteral("Erros de preenchimento"));
    if (AOwner)
        setWindowIcon(AOwner->window()->windowIcon());
    resize(640, 420);

    MmErros = new QPlainTextEdit(this);
    MmErros->setObjectName(QStringLiteral("MmErros"));
    MmErros->setReadOnly(true);
    MmErros->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The replacement works on a copy, so textoExibido still returns the text with its original
    // line breaks.
    MmErros->setPlainText(QString(textoGuardado()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MmErros);

    PpmErros = new QMenu(this);
    AcSelecionarTudo = PpmErros->addAction(QStringLiteral("Selecionar tudo"));
    AcSelecionarTudo->setShortcut(QKeySequence::SelectAll);
    AcSalvarArquivo = PpmErros->addAction(QStringLiteral("Salvar arquivo"));
    MmErros->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MmErros, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PpmErros->popup(MmErros->mapToGlobal(p)); });
    connect(AcSelecionarTudo, &QAction::triggered, MmErros, &QPlainTextEdit::selectAll);
    connect(AcSalvarArquivo, &QAction::triggered, this, [this] { pSalvarArquivo(); });
}

TFrmErrosPreenchimento::~TFrmErrosPreenchimento()
{
    textoGuardado().clear();
    // The check keeps the entry of another dialog that has taken this one's place.
    if (tela() == this)
        tela() = nullptr;
}

void TFrmErrosPreenchimento::pSalvarArquivo()
{
    // The picked file serves to name a folder; cancelling gives an empty string and nothing is
    // written.
    const QString escolhido =
        QFileDialog::getOpenFileName(this, QString(), QStringLiteral("TXT"), QStringLiteral("TXT (*.*)"));
    if (!escolhido.isEmpty())
        pSalvarArquivo(escolhido);
}

QString TFrmErrosPreenchimento::fArquivoLista(const QString& cArquivoEscolhido)
{
    return QFileInfo(cArquivoEscolhido).absolutePath() + QStringLiteral("/Lista_de_Erros.txt");
}

bool TFrmErrosPreenchimento::pSalvarArquivo(const QString& cArquivoEscolhido)
{
    const QString destino = fArquivoLista(cArquivoEscolhido);
    QByteArray conteudo;
    // "a\nb\n" splits into "a", "b" and an empty piece; the last is dropped and "a\r\nb\r\n" is
    // written. An empty memo gives an empty file.
    QStringList linhas = MmErros->toPlainText().split(QLatin1Char('\n'));
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();  // a text ending in a line break has no further line
    for (const QString& linha : linhas)
        conteudo += linha.toUtf8() + "\r\n";
    // The list names workers: a file for its owner (and the installation's group) only.
    QString erro;
    if (!plat::PrivateFiles::write(destino, conteudo, &erro)) {
        plat::messages().error(QStringLiteral("Cannot create file \"%1\". %2").arg(destino, erro));
        return false;
    }
    plat::messages().information(QStringLiteral("Arquivo salvo com sucesso !"));
    return true;
}
