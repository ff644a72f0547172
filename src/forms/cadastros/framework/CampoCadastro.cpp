#include "forms/cadastros/framework/CampoCadastro.h"

#include "foundation/cadastro/RotinasCadastro.h"
#include "foundation/routines/Datas.h"
#include "foundation/widgets/Data.h"
#include "foundation/widgets/Text.h"
#include "payroll/records/RecordBase.h"
#include "platform/TDateTime.h"

#include <QComboBox>

namespace forms {

namespace {

bool colunaInteira(const TRecord& registro, const QString& cColuna)
{
    const payroll::ColumnInfo* info = registro.meta().column(cColuna);
    return info && info->kind == payroll::ColumnKind::Integer;
}

}  // namespace

QWidget* fCriarControle(const TCampoCadastro& campo, QWidget* pai)
{
    QWidget* controle = nullptr;
    switch (campo.tipo) {
    case TTipoCampo::Texto: {
        auto* t = new foundation::TText(pai);
        if (campo.nTamanho > 0)
            t->setMaxLength(campo.nTamanho);
        controle = t;
        break;
    }
    case TTipoCampo::Numerico:
    case TTipoCampo::Codigo: {
        auto* t = new foundation::TText(pai);
        if (!campo.cMascara.isEmpty())
            t->SetMask(campo.cMascara);
        controle = t;
        break;
    }
    case TTipoCampo::Data:
        controle = new foundation::TData(pai);
        break;
    case TTipoCampo::ListaCodigo:
    case TTipoCampo::ListaPosicao: {
        auto* c = new QComboBox(pai);
        c->addItems(campo.itens);
        controle = c;
        break;
    }
    }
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

void pDefinirTextoCampo(QWidget* controle, const QString& cTexto)
{
    if (auto* t = qobject_cast<QLineEdit*>(controle))
        t->setText(cTexto);
}

void pCarregarCampo(const TCampoCadastro& campo, QWidget* controle, const TRecord& registro)
{
    if (campo.cColuna.isEmpty())
        return;
    const QVariant valor = registro.value(campo.cColuna);
    switch (campo.tipo) {
    case TTipoCampo::Texto:
    case TTipoCampo::Numerico:
    case TTipoCampo::Codigo:
        pDefinirTextoCampo(controle, valor.toString());
        break;
    case TTipoCampo::Data: {
        const TDateTime data = valor.value<TDateTime>();
        pDefinirTextoCampo(controle, data.value() > 0 ? data.toString() : QString());
        break;
    }
    case TTipoCampo::ListaCodigo: {
        auto* c = static_cast<QComboBox*>(controle);
        c->setCurrentIndex(fLocalizarItemCombo(c, valor.toString(), 0));
        break;
    }
    case TTipoCampo::ListaPosicao: {
        auto* c = static_cast<QComboBox*>(controle);
        const int n = valor.toInt();
        c->setCurrentIndex(n >= 0 && n < c->count() ? n : -1);
        break;
    }
    }
}

bool fSalvarCampo(const TCampoCadastro& campo, const QWidget* controle, TRecord& registro)
{
    if (campo.cColuna.isEmpty())
        return true;
    QVariant valor;
    switch (campo.tipo) {
    case TTipoCampo::Texto:
        valor = fTextoCampo(controle);
        break;
    case TTipoCampo::Numerico:
    case TTipoCampo::Codigo: {
        const QString texto = fTextoCampo(controle).trimmed();
        valor = colunaInteira(registro, campo.cColuna) ? QVariant(texto.toInt()) : QVariant(texto);
        break;
    }
    case TTipoCampo::Data: {
        const QString texto = fTextoCampo(controle).trimmed();
        // An empty date is written as NULL.
        valor = QVariant::fromValue(texto.isEmpty() || !fDataValida(texto) ? TDateTime(-1) : TDateTime::fromText(texto));
        break;
    }
    case TTipoCampo::ListaCodigo: {
        const QString codigo = fTextoCampo(controle).left(campo.nCodigo).trimmed();
        valor = colunaInteira(registro, campo.cColuna) ? QVariant(codigo.toInt()) : QVariant(codigo);
        break;
    }
    case TTipoCampo::ListaPosicao:
        valor = static_cast<const QComboBox*>(controle)->currentIndex();
        break;
    }
    return registro.setValue(campo.cColuna, valor);
}

void pLimparCampo(const TCampoCadastro& campo, QWidget* controle)
{
    switch (campo.tipo) {
    case TTipoCampo::ListaCodigo:
    case TTipoCampo::ListaPosicao:
        static_cast<QComboBox*>(controle)->setCurrentIndex(0);
        break;
    default:
        pDefinirTextoCampo(controle, QString());
        break;
    }
}

bool fCampoPreenchido(const TCampoCadastro& campo, const QWidget* controle)
{
    switch (campo.tipo) {
    case TTipoCampo::ListaCodigo:
    case TTipoCampo::ListaPosicao:
        return static_cast<const QComboBox*>(controle)->currentIndex() > 0;
    default:
        return !fTextoCampo(controle).trimmed().isEmpty();
    }
}

}  // namespace forms
