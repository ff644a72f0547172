/*
 * Shows the system settings as a tree and edits the selected one with either radio buttons or a
 * date field. Selecting an entry splits its key into module and number, shows the matching editor
 * and loads the stored value; the save button writes the editor's value back under the same module
 * and number. Which editor is visible is part of the state: loading and saving both test
 * visibility to decide where the value lives. Choices are stored as the 1-based position of the
 * button, so the order of the captions is part of the stored data.
 */
#include "foundation/params/FrmParam.h"

#include "foundation/routines/Datas.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/widgets/Data.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The editor of each setting: the option captions, or a date when empty.
struct Editor {
    // Module and number together, as in "ANAL01"; it must equal the chave of a tree entry for the
    // editor to appear.
    const char* chave;
    // The position gives the stored value: the first caption is "1". The form fills three buttons,
    // so a fourth caption would not be shown.
    QStringList opcoes;
    // This flag, not the empty list, is what selects the date field.
    bool data = false;
};

const QList<Editor>& editores()
{
    // Declared before lista, which copies it while being initialised.
    static const QStringList simNao = {QStringLiteral("Sim"), QStringLiteral("Não")};
    static const QList<Editor> lista = {
        {"ANAL01", {QStringLiteral("Todas as Empresas"), QStringLiteral("Empresa/Grupo Setado")}},
        {"ANAL02", simNao},
        {"AMBI01", simNao},
        {"EXML01", simNao},
        {"PAIN01", simNao},
        {"EXML02",
         {QStringLiteral("Adicionar dados de TODOS os eventos antes de abrir a tela de exportação"),
          QStringLiteral("Adicionar dados do evento ao visualizá-lo na tela de exportação"),
          QStringLiteral("Não adicionar dados na tela de exportação")}},
        {"AMBI02", {}, true},
    };
    return lista;
}

// Returns nullptr for entries that just group others, such as ANAL00, and the form then shows no
// editor.
const Editor* editorDa(const QString& chave)
{
    for (const Editor& e : editores())
        if (chave == QLatin1String(e.chave))
            return &e;
    return nullptr;
}

// Value proposed when the setting is blank.
QString valorProposto(const QString& chave)
{
    // These are positions too: for EXML01, "2" selects "Não".
    if (chave == QLatin1String("EXML01") || chave == QLatin1String("EXML02"))
        return QStringLiteral("2");
    // A date setting needs a date in the day/month/year form of the field, not an option number.
    if (chave == QLatin1String("AMBI02"))
        return QStringLiteral("25/06/2018");
    return QStringLiteral("1");
}

// The level of an entry: the number of "." before its first "-".
int nivel(const QString& descricao)
{
    // "1.1.1 - Empresas para Analisar" has two dots before the dash, so level 2; "1 -
    // Processamentos" has level 0. Stopping at the dash keeps dots in the caption out of the
    // count.
    return static_cast<int>(descricao.section(QLatin1Char('-'), 0, 0).count(QLatin1Char('.')));
}

}  // namespace

// The order matters: the tree is built in one pass, so a parent must come before its children.
// Keys are four letters and two digits, as aoSelecionar cuts them at those positions.
const QList<TFrmParam::TEntrada>& TFrmParam::entradas()
{
    static const QList<TEntrada> lista = {
        {QStringLiteral("1 - Processamentos"), QStringLiteral("PROC01"), 69},
        {QStringLiteral("1.1 - Analisador"), QStringLiteral("ANAL00"), 1},
        {QStringLiteral("1.1.1 - Empresas para Analisar"), QStringLiteral("ANAL01"), 99},
        {QStringLiteral("1.1.2 - Atualizar dados antes de analisar"), QStringLiteral("ANAL02"), 48},
        {QStringLiteral("2 - Ambiente de Testes"), QStringLiteral("AMBI00"), 17},
        {QStringLiteral("2.1 - Somente empresas com obrigatoriedade para o eSocial"), QStringLiteral("AMBI01"), 99},
        {QStringLiteral("2.2 - Data da Última Limpeza do Ambiente de Testes"), QStringLiteral("AMBI02"), 15},
        {QStringLiteral("3 - Exportações"), QStringLiteral("EXPO01"), 43},
        {QStringLiteral("3.1 - Exportação em XML"), QStringLiteral("EXML00"), 18},
        {QStringLiteral("3.1.1 - Exibir apenas o estado atual do registro"), QStringLiteral("EXML01"), 18},
        {QStringLiteral("3.1.2 - Adicionar dados na tela de exportação"), QStringLiteral("EXML02"), 18},
    };
    return lista;
}

TFrmParam::TFrmParam(QWidget* parent) : TFormStyle(parent, QStringLiteral("FrmParam"), TCriacao::Modal)
{
    setWindowTitle(QStringLiteral("Parâmetros do Sistema"));

    TreeParam = new QTreeWidget(this);
    TreeParam->setHeaderHidden(true);
    TreeParam->setColumnCount(1);
    // The latest item of level 0 and of level 1, under which deeper entries are hung.
    QTreeWidgetItem* ultimos[2] = {nullptr, nullptr};
    for (qsizetype i = 0; i < entradas().size(); ++i) {
        const TEntrada& e = entradas().at(i);
        const int n = nivel(e.descricao);
        QTreeWidgetItem* item = nullptr;
        // An entry whose parent level is absent moves up to the nearest one available instead of
        // being lost. Level 2 and deeper all go under the latest level 1 item.
        if (n == 0 || !ultimos[0])
            item = new QTreeWidgetItem(TreeParam);
        else if (n == 1 || !ultimos[1])
            item = new QTreeWidgetItem(ultimos[0]);
        else
            item = new QTreeWidgetItem(ultimos[1]);
        item->setText(0, e.descricao);
        // The item keeps its index in entradas(), through which selection finds the key again.
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        item->setData(0, Qt::UserRole + 1, e.imagem);
        // A new top entry clears the level 1 item, so that a following level 2 entry can't land
        // under the previous branch.
        if (n == 0)
            ultimos[0] = item, ultimos[1] = nullptr;
        else if (n == 1)
            ultimos[1] = item;
    }
    TreeParam->expandAll();

    RdgOpcoes = new QGroupBox(this);
    auto* opcoes = new QVBoxLayout(RdgOpcoes);
    for (QRadioButton*& r : RdbOpcoes) {
        r = new QRadioButton(RdgOpcoes);
        opcoes->addWidget(r);
    }
    EdtData = new foundation::TData(this);
    EdtData->TipoData = foundation::TTipoData::dtDiaMesAno;
    BtnGravar = new QPushButton(QStringLiteral("Gravar"), this);

    auto* editor = new QVBoxLayout;
    editor->addWidget(RdgOpcoes);
    editor->addWidget(EdtData);
    editor->addStretch();
    editor->addWidget(BtnGravar, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(TreeParam, 1);
    layout->addLayout(editor, 1);

    // Nothing is selected yet, so neither editor applies.
    RdgOpcoes->hide();
    EdtData->hide();
    // Clicking the current item again does not change the current item, so this signal is what
    // reloads its value. The next one covers keyboard movement and selection from code. A click on
    // another item may fire both, which just loads the value twice.
    connect(TreeParam, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { aoSelecionar(item); });
    connect(TreeParam, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { aoSelecionar(item); });
    connect(BtnGravar, &QPushButton::clicked, this, [this] { pGravar(); });
    resize(640, 300);
}

// An unknown key leaves the selection as it was; the comparison is case-sensitive.
void TFrmParam::selecionarChave(const QString& cChave)
{
    for (QTreeWidgetItemIterator it(TreeParam); *it; ++it) {
        const int i = (*it)->data(0, Qt::UserRole).toInt();
        if (entradas().at(i).chave == cChave) {
            TreeParam->setCurrentItem(*it);
            // Called directly because setCurrentItem emits nothing when the item is already
            // current.
            aoSelecionar(*it);
            return;
        }
    }
}

void TFrmParam::aoSelecionar(QTreeWidgetItem* item)
{
    // currentItemChanged passes null when no item is current any more.
    if (!item)
        return;
    const TEntrada& e = entradas().at(item->data(0, Qt::UserRole).toInt());
    FChave = e.chave;
    // "EXML02" gives module "EXML" and number 2, the pair that pGravar later uses.
    FModulo = e.chave.left(4);
    FCodigo = e.chave.mid(4, 2).toInt();
    // Both are hidden first, so an entry without an editor shows none and the visibility tests
    // below see just the new choice.
    RdgOpcoes->hide();
    EdtData->hide();

    const QString chave = FModulo + QStringLiteral("%1").arg(FCodigo, 2, 10, QLatin1Char('0'));
    const Editor* editor = editorDa(chave);
    if (editor && !editor->data) {
        // Buttons beyond the number of captions are hidden: a Sim/Não setting uses two of the
        // three.
        for (int i = 0; i < 3; ++i) {
            const bool temTexto = i < editor->opcoes.size();
            RdbOpcoes[i]->setText(temTexto ? editor->opcoes.at(i) : QString());
            RdbOpcoes[i]->setVisible(temTexto);
        }
        RdgOpcoes->show();
    } else if (editor) {
        EdtData->show();
    }
    ajustarAltura();

    QString valor = fLerParametro(FModulo, QStringLiteral("%1").arg(FCodigo, 2, 10, QLatin1Char('0')), QStringLiteral("0"));
    // A blank value is replaced on screen only; it is stored when the user saves.
    if (valor.trimmed().isEmpty())
        valor = valorProposto(chave);
    // isVisibleTo ignores whether the dialog itself is on screen, so this also works when a key is
    // selected before the form is shown.
    if (RdgOpcoes->isVisibleTo(this)) {
        for (int i = 0; i < 3; ++i) {
            // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted
            // for the change. A value of "2" checks the second button; "0" leaves all unchecked.
            RdbOpcoes[i]->setAutoExclusive(false);
            RdbOpcoes[i]->setChecked(valor.trimmed() == QString::number(i + 1));
            RdbOpcoes[i]->setAutoExclusive(true);
        }
    } else if (EdtData->isVisibleTo(this)) {
        EdtData->setText(valor);
    }
}

// The group box is fitted first, since the number of visible buttons changes with the setting, and
// then the dialog around it.
void TFrmParam::ajustarAltura()
{
    RdgOpcoes->adjustSize();
    adjustSize();
}

void TFrmParam::pGravar()
{
    // Nothing has been selected yet, so there is no key to save under.
    if (FChave.isEmpty())
        return;
    // Two digits again, to address the same setting that aoSelecionar read.
    const QString codigo = QStringLiteral("%1").arg(FCodigo, 2, 10, QLatin1Char('0'));
    const bool data = EdtData->isVisibleTo(this);
    // The check comes before any writing: an invalid date leaves the stored value alone and
    // returns the focus to the field for correction.
    if (FModulo == QLatin1String("AMBI") && FCodigo == 2 && !fDataValida(EdtData->text())) {
        plat::messages().warning(QStringLiteral("Data Inválida!"));
        EdtData->setFocus();
        return;
    }
    QString valor;
    if (RdgOpcoes->isVisibleTo(this)) {
        // The reverse of the loading step: the second button is saved as "2".
        for (int i = 0; i < 3; ++i)
            if (RdbOpcoes[i]->isChecked())
                valor = QString::number(i + 1);
    } else if (data) {
        valor = EdtData->text();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    pGravarParametro(FModulo, codigo, valor, QStringLiteral("0"));
    // Override cursors are stacked, so each one set needs exactly one restore.
    QApplication::restoreOverrideCursor();
    TreeParam->setFocus();
}
