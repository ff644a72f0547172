/*
 * Turns a TCampoCadastro description into a Qt control and moves its value between that control
 * and a TRecord. The field's tipo selects the branch in each step: fCriarControle builds the
 * widget, pCarregarCampo shows the stored value, fSalvarCampo writes it back, and pLimparCampo and
 * fCampoPreenchido clear and test it. The later steps cast the widget by tipo without a check, so
 * they must get the one fCriarControle made for the same field. No state is kept here between
 * calls; the helpers at the top build item lists, buttons and the screen's footer.
 */
#include "forms/cadastros/framework/CampoCadastro.h"

#include "foundation/cadastro/RotinasCadastro.h"
#include "foundation/routines/Datas.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/widgets/Data.h"
#include "foundation/widgets/Text.h"
#include "payroll/records/RecordBase.h"
#include "platform/Currency.h"
#include "platform/TDateTime.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>

namespace forms {

namespace {

// A column the record does not know gives false and is therefore handled as text.
bool colunaInteira(const TRecord& registro, const QString& cColuna)
{
    const payroll::ColumnInfo* info = registro.meta().column(cColuna);
    return info && info->kind == payroll::ColumnKind::Integer;
}

// An integer code typed or chosen: the number, or the column's value for "none".
QVariant fCodigoInteiro(const QString& cTexto, int nVazio)
{
    // ok is needed because toInt also returns 0 on failure, and 0 can be a real code: "0" gives 0,
    // while an empty text gives nVazio.
    bool ok = false;
    const int n = cTexto.trimmed().toInt(&ok);
    return ok ? n : nVazio;
}

const QString MascaraCnpj = QStringLiteral("##.###.###/####-##");

}  // namespace

// The blank takes position 0 and moves the given items up by one. pLimparCampo normally selects
// that position and fCampoPreenchido counts it as not filled.
QStringList fItensComBranco(std::initializer_list<const char*> itens)
{
    QStringList lista{QString()};
    for (const char* item : itens)
        lista << QString::fromUtf8(item);
    return lista;
}

// A temporary text control applies the mask, so the rows of a CNPJ list are formatted by the same
// class as the box they are typed in. Being a widget, it needs a running QApplication and the GUI
// thread.
QString fFormatarCnpj(const QString& cDigitos)
{
    foundation::TText formatador;
    formatador.SetMask(MascaraCnpj);
    formatador.setText(fSomenteNumeros(cDigitos, 14));
    return formatador.text();
}

// Without a blank, position 0 is a real item, yet fCampoPreenchido still counts it as not filled.
QStringList fItensLista(std::initializer_list<const char*> itens)
{
    QStringList l;
    for (const char* item : itens)
        l << QString::fromUtf8(item);
    return l;
}

QPushButton* fCriarBotao(const QString& cNome, const QString& cTexto, QWidget* pai)
{
    auto* b = new QPushButton(cTexto, pai);
    b->setObjectName(cNome);
    // Inside a dialog, Qt would otherwise make the button a candidate for the Enter key, and Enter
    // in a field could press it.
    b->setAutoDefault(false);
    return b;
}

// Only builds and places the widgets; the caller connects the buttons it gets back. They belong to
// their Qt parents, so the pointers in TRodapeCadastro must not be deleted or used after the
// screen is gone.
TRodapeCadastro fCriarRodape(QWidget* tela, QBoxLayout* principal)
{
    auto* botoes = new QWidget(tela);
    botoes->setObjectName(QStringLiteral("Botoes"));
    auto* layoutBotoes = new QHBoxLayout(botoes);
    layoutBotoes->setContentsMargins(0, 0, 0, 0);
    layoutBotoes->addStretch();
    TRodapeCadastro rodape{};
    rodape.cancelar = fCriarBotao(QStringLiteral("dxBarLbCancelar"), QStringLiteral("Cancelar"), botoes);
    rodape.gravar = fCriarBotao(QStringLiteral("dxBarLbGravar"), QStringLiteral("Gravar"), botoes);
    layoutBotoes->addWidget(rodape.cancelar);
    layoutBotoes->addWidget(rodape.gravar);
    principal->addWidget(botoes);

    rodape.mensagem = new QStatusBar(tela);
    rodape.mensagem->setObjectName(QStringLiteral("StbMensagem"));
    rodape.mensagem->setSizeGripEnabled(false);
    principal->addWidget(rodape.mensagem);
    return rodape;
}

// Each tipo needs a branch that creates a widget, because the name and tooltip are set on it after
// the switch. A new tipo also needs its branches in the load, save, clear and test functions
// below.
QWidget* fCriarControle(const TCampoCadastro& campo, QWidget* pai)
{
    QWidget* controle = nullptr;
    switch (campo.tipo) {
    case TTipoCampo::Texto:
    case TTipoCampo::Decimal: {
        auto* t = new foundation::TText(pai);
        if (campo.nTamanho > 0)
            t->setMaxLength(campo.nTamanho);
        if (campo.bSenha)
            t->setEchoMode(QLineEdit::Password);
        if (campo.bMaiusculas)
            QObject::connect(t, &QLineEdit::textEdited, t, [t](const QString& texto) {
                // textEdited comes only from the user's typing, so the setText below does not call
                // this handler again, and text loaded from a record keeps its case.
                if (texto != texto.toUpper()) {
                    // setText moves the cursor to the end. Typing "b" between "A" and "C" leaves
                    // the cursor at 2, and it is put back there after "AbC" becomes "ABC".
                    const int pos = t->cursorPosition();
                    t->setText(texto.toUpper());
                    t->setCursorPosition(pos);
                }
            });
        controle = t;
        break;
    }
    case TTipoCampo::Numerico:
    case TTipoCampo::Codigo:
    case TTipoCampo::ListaCnpj: {
        auto* t = new foundation::TText(pai);
        // A CNPJ list has a fixed mask; its cMascara is ignored.
        t->SetMask(campo.tipo == TTipoCampo::ListaCnpj ? MascaraCnpj : campo.cMascara);
        controle = t;
        break;
    }
    case TTipoCampo::Data:
        controle = new foundation::TData(pai);
        break;
    case TTipoCampo::ListaCodigo:
    case TTipoCampo::ListaPosicao:
    case TTipoCampo::ListaValor: {
        auto* c = new QComboBox(pai);
        c->addItems(campo.itens);
        // As wide as the form allows, not as its longest item: the open list shows the items whole.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(24);
        controle = c;
        break;
    }
    case TTipoCampo::ListaMarcas: {
        auto* l = new QListWidget(pai);
        for (const QString& item : campo.itens) {
            // Passing the list as parent both appends the row and gives the list ownership of it.
            auto* linha = new QListWidgetItem(item, l);
            linha->setFlags(linha->flags() | Qt::ItemIsUserCheckable);
            linha->setCheckState(Qt::Unchecked);
        }
        // The height limit follows the number of items: three items give 20 * 3 + 8 = 68 pixels.
        l->setMaximumHeight(20 * static_cast<int>(campo.itens.size()) + 8);
        controle = l;
        break;
    }
    }
    // Screens find the control again by this name through findChild, so it must be unique within
    // the screen.
    controle->setObjectName(campo.cNome);
    controle->setToolTip(campo.cDica);
    return controle;
}

QString fTextoCampo(const QWidget* controle)
{
    if (auto* c = qobject_cast<const QComboBox*>(controle))
        return c->currentText();
    if (auto* t = qobject_cast<const QLineEdit*>(controle))
        return t->text();
    return {};
}

// Acts on text boxes only; a combo, a list or a null pointer is left alone.
void pDefinirTextoCampo(QWidget* controle, const QString& cTexto)
{
    if (auto* t = qobject_cast<QLineEdit*>(controle))
        t->setText(cTexto);
}

void pCarregarCampo(const TCampoCadastro& campo, QWidget* controle, const TRecord& registro)
{
    // Handled before the cColuna test because its values lie in colunas, one column per row. Rows
    // and columns pair by position up to the shorter of the two, and only "S" checks a row.
    if (campo.tipo == TTipoCampo::ListaMarcas) {
        auto* l = static_cast<QListWidget*>(controle);
        for (int i = 0; i < l->count() && i < campo.colunas.size(); ++i)
            l->item(i)->setCheckState(registro.value(campo.colunas.at(i)).toString().trimmed() == QLatin1String("S")
                                          ? Qt::Checked
                                          : Qt::Unchecked);
        return;
    }
    if (campo.cColuna.isEmpty())
        return;
    const QVariant valor = registro.value(campo.cColuna);
    const bool inteira = colunaInteira(registro, campo.cColuna);
    switch (campo.tipo) {
    case TTipoCampo::Texto:
        // The limit is for typing: a longer stored text is shown, and kept, whole.
        if (auto* t = qobject_cast<QLineEdit*>(controle); t && campo.nTamanho > 0)
            t->setMaxLength(std::max(campo.nTamanho, static_cast<int>(valor.toString().size())));
        // Has to follow the setMaxLength above, as QLineEdit cuts a text longer than its limit.
        pDefinirTextoCampo(controle, valor.toString());
        break;
    case TTipoCampo::Numerico:
    case TTipoCampo::Codigo: {
        // A negative integer (and a code below 1) is "none".
        const int minimo = campo.tipo == TTipoCampo::Codigo ? 1 : 0;
        // A stored 0 shows as "0" in a Numerico field but empty in a Codigo field. Text columns
        // are shown as stored.
        pDefinirTextoCampo(controle, inteira && valor.toInt() < minimo ? QString() : valor.toString());
        break;
    }
    case TTipoCampo::Data: {
        const TDateTime data = valor.value<TDateTime>();
        // Matches the -1 that fSalvarCampo writes for an empty date, which thus loads as empty
        // again.
        pDefinirTextoCampo(controle, data.value() > 0 ? data.toString() : QString());
        break;
    }
    case TTipoCampo::Decimal: {
        // An amount that holds no value shows empty (and is saved empty again).
        if (registro.amountEmpty(campo.cColuna)) {
            pDefinirTextoCampo(controle, QString());
            break;
        }
        const ::Currency numero = valor.value<::Currency>();
        QString texto = numero.toString(campo.nCasas);
        // The comma is for display; fSalvarCampo passes the text through fDecimalSQL before
        // reading the number.
        pDefinirTextoCampo(controle, texto.replace(u'.', u','));
        break;
    }
    case TTipoCampo::ListaCodigo: {
        // A negative integer selects the first item. An empty text selects no item when the field
        // has no default. Anything else is searched by its code, with integers first formatted by
        // nCodigo; an integer 0 is therefore searched like any other code.
        auto* c = static_cast<QComboBox*>(controle);
        if (inteira && valor.toInt() < 0)
            c->setCurrentIndex(0);
        else if (campo.nPadrao < 0 && !inteira && valor.toString().trimmed().isEmpty())
            c->setCurrentIndex(-1);  // nothing stored: no item
        else
            c->setCurrentIndex(fLocalizarItemCombo(
                c, inteira ? fFormatarNumero(valor.toInt(), campo.nCodigo) : valor.toString(), campo.nPadrao));
        break;
    }
    case TTipoCampo::ListaPosicao: {
        auto* c = static_cast<QComboBox*>(controle);
        const int n = valor.toInt();
        // With two items, a stored 1 selects the second, while a 5 falls back to nPadrao.
        c->setCurrentIndex(n >= 0 && n < c->count() ? n : campo.nPadrao);
        break;
    }
    case TTipoCampo::ListaValor: {
        // The match is exact. With the codes "", "N" and "S", a stored "N" gives position 1.
        const int n = static_cast<int>(campo.codigos.indexOf(valor.toString()));
        static_cast<QComboBox*>(controle)->setCurrentIndex(n >= 0 ? n : campo.nPadrao);
        break;
    }
    case TTipoCampo::ListaMarcas:
        break;  // read above
    case TTipoCampo::ListaCnpj: {
        // The rows go to a separate list widget, which must lie under the same parent as the box.
        // It is emptied first so that rows of the previous record do not remain.
        auto* lista = controle->parentWidget()->findChild<QListWidget*>(campo.cLista);
        lista->clear();
        // Empty parts are skipped, so an empty column gives no rows.
        for (const QString& cnpj : valor.toString().split(u';', Qt::SkipEmptyParts))
            lista->addItem(fFormatarCnpj(cnpj));
        break;
    }
    }
}

// Returns false when an amount cannot be read or the record refuses a value. A field without a
// column has nothing to save and counts as success.
bool fSalvarCampo(const TCampoCadastro& campo, const QWidget* controle, TRecord& registro)
{
    if (campo.cColuna.isEmpty() && campo.tipo != TTipoCampo::ListaMarcas)
        return true;
    const bool inteira = colunaInteira(registro, campo.cColuna);
    QVariant valor;
    switch (campo.tipo) {
    case TTipoCampo::Texto:
        valor = fTextoCampo(controle);
        break;
    case TTipoCampo::Numerico:
    case TTipoCampo::Codigo: {
        // The mask characters are dropped before saving. A text column keeps leading zeros; an
        // integer column does not.
        const QString digitos = fSomenteNumeros(fTextoCampo(controle));
        valor = inteira ? fCodigoInteiro(digitos, campo.nVazio) : QVariant(digitos);
        break;
    }
    case TTipoCampo::Data: {
        const QString texto = fTextoCampo(controle).trimmed();
        // An empty date is written as NULL.
        valor = QVariant::fromValue(texto.isEmpty() || !fDataValida(texto) ? TDateTime(-1) : TDateTime::fromText(texto));
        break;
    }
    case TTipoCampo::Decimal: {
        const QString texto = fDecimalSQL(fTextoCampo(controle));
        if (texto.isEmpty())
            break;  // nothing typed: the amount holds no value (NULL), not zero
        // Tells an unreadable text from a real zero; on failure the column keeps its old value.
        bool ok = false;
        const ::Currency numero = ::Currency::fromString(texto, &ok);
        if (!ok)
            return false;
        valor = QVariant::fromValue(numero);
        break;
    }
    case TTipoCampo::ListaCodigo: {
        // With nCodigo 1, "3 - Segurado Especial" is saved as "3". The blank item gives nVazio in
        // an integer column and an empty text otherwise.
        const QString codigo = fTextoCampo(controle).left(campo.nCodigo).trimmed();
        valor = inteira ? fCodigoInteiro(codigo, campo.nVazio) : QVariant(codigo);
        break;
    }
    case TTipoCampo::ListaPosicao:
        // Saves the bare position, which is -1 when no item is selected.
        valor = static_cast<const QComboBox*>(controle)->currentIndex();
        break;
    case TTipoCampo::ListaValor: {
        const int n = static_cast<const QComboBox*>(controle)->currentIndex();
        valor = n >= 0 && n < campo.codigos.size() ? campo.codigos.at(n) : QString();
        break;
    }
    case TTipoCampo::ListaMarcas: {
        auto* l = static_cast<const QListWidget*>(controle);
        // Writes "S" or "N" to one column per row and stops at the first refusal; the columns
        // before it are already changed by then.
        for (int i = 0; i < l->count() && i < campo.colunas.size(); ++i)
            if (!registro.setValue(campo.colunas.at(i),
                                   l->item(i)->checkState() == Qt::Checked ? QStringLiteral("S") : QStringLiteral("N")))
                return false;
        return true;
    }
    case TTipoCampo::ListaCnpj: {
        auto* lista = controle->parentWidget()->findChild<QListWidget*>(campo.cLista);
        QStringList cnpjs;
        // Only the rows of the list are saved; a CNPJ still standing in the box is not. The
        // separator must stay the one pCarregarCampo splits on.
        for (int i = 0; i < lista->count(); ++i)
            cnpjs << fSomenteNumeros(lista->item(i)->text());
        valor = cnpjs.join(u';');
        break;
    }
    }
    // For an empty amount, valor arrives here still unset, which is how the column loses its
    // value.
    return registro.setValue(campo.cColuna, valor);
}

void pLimparCampo(const TCampoCadastro& campo, QWidget* controle)
{
    switch (campo.tipo) {
    case TTipoCampo::ListaCodigo:
    case TTipoCampo::ListaPosicao:
    case TTipoCampo::ListaValor:
        // Clearing goes to the first item or, with bLimparSemItem, to none; nPadrao plays no part
        // here.
        static_cast<QComboBox*>(controle)->setCurrentIndex(campo.bLimparSemItem ? -1 : 0);
        break;
    case TTipoCampo::ListaMarcas: {
        auto* l = static_cast<QListWidget*>(controle);
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setCheckState(Qt::Unchecked);
        break;
    }
    case TTipoCampo::ListaCnpj:
        if (auto* lista = controle->parentWidget()->findChild<QListWidget*>(campo.cLista))
            lista->clear();
        pDefinirTextoCampo(controle, QString());
        break;
    default:
        pDefinirTextoCampo(controle, QString());
        break;
    }
}

// For a CNPJ list this looks at the typed box, not at the rows already in the list.
bool fCampoPreenchido(const TCampoCadastro& campo, const QWidget* controle)
{
    switch (campo.tipo) {
    case TTipoCampo::ListaCodigo:
    case TTipoCampo::ListaPosicao:
    case TTipoCampo::ListaValor:
        // The first item counts as not filled, even when it is a real choice such as "Não".
        return static_cast<const QComboBox*>(controle)->currentIndex() > 0;
    case TTipoCampo::Numerico:
    case TTipoCampo::Codigo:
    case TTipoCampo::ListaCnpj:
        return !fSomenteNumeros(fTextoCampo(controle)).isEmpty();
    case TTipoCampo::Decimal:
        // Only an amount above zero counts, so a typed "0" is not filled.
        return ::Currency::fromString(fDecimalSQL(fTextoCampo(controle))) > ::Currency();
    case TTipoCampo::ListaMarcas:
        return false;
    default:
        return !fTextoCampo(controle).trimmed().isEmpty();
    }
}

}  // namespace forms
