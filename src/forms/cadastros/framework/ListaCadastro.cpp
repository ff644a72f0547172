#include "forms/cadastros/framework/ListaCadastro.h"

#include "foundation/LoginContext.h"
#include "foundation/data/CustomDAO.h"
#include "platform/TDateTime.h"
#include "platform/db/Query.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace forms {

TListaCadastro::TListaCadastro(QWidget* AOwner, TDefinicaoLista definicao)
    : QDialog(AOwner), FDefinicao(std::move(definicao))
{
    setObjectName(FDefinicao.cNome);
    setWindowTitle(FDefinicao.cTitulo);
    auto* layout = new QVBoxLayout(this);
    cxGrdConsulta = new QTableWidget(0, static_cast<int>(FDefinicao.colunas.size()), this);
    cxGrdConsulta->setObjectName(QStringLiteral("cxGrdConsulta"));
    QStringList titulos;
    for (const TColunaLista& coluna : FDefinicao.colunas)
        titulos << coluna.cTitulo;
    cxGrdConsulta->setHorizontalHeaderLabels(titulos);
    cxGrdConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrdConsulta->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrdConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrdConsulta->horizontalHeader()->setStretchLastSection(true);
    cxGrdConsulta->verticalHeader()->hide();
    cxGrdConsulta->installEventFilter(this);
    layout->addWidget(cxGrdConsulta);
    connect(cxGrdConsulta, &QTableWidget::cellDoubleClicked, this, [this] { pEscolher(); });
    resize(760, 400);
}

std::optional<QString> TListaCadastro::fExecutar(TDefinicaoLista definicao)
{
    TListaCadastro lista(nullptr, std::move(definicao));
    lista.exec();
    return lista.resultado();
}

void TListaCadastro::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    pCarregar();
}

void TListaCadastro::pCarregar()
{
    FLinhas.clear();
    cxGrdConsulta->setRowCount(0);
    const TCustomDAO dao;
    auto q = dao.CriarQuery(FDefinicao.cSql);
    if (q->hasParam(QStringLiteral("Empresa")))
        q->param(QStringLiteral("Empresa")).setInteger(IntEmpresaAtual);
    q->open();
    for (q->first(); !q->eof(); q->next()) {
        QVariantMap linha;
        for (const TColunaLista& coluna : FDefinicao.colunas) {
            const db::Field campo = q->field(coluna.cCampo);
            QVariant valor;
            if (!campo.isNull()) {
                switch (campo.info().type) {
                case db::FieldType::Date:
                case db::FieldType::Timestamp:
                    valor = QVariant::fromValue(campo.asDate());
                    break;
                case db::FieldType::SmallInt:
                case db::FieldType::Integer:
                case db::FieldType::BigInt:
                    valor = campo.asInteger();
                    break;
                default:
                    valor = campo.asString().trimmed();
                }
            }
            linha.insert(coluna.cCampo, valor);
        }
        const int n = cxGrdConsulta->rowCount();
        cxGrdConsulta->insertRow(n);
        for (int c = 0; c < static_cast<int>(FDefinicao.colunas.size()); ++c) {
            const TColunaLista& coluna = FDefinicao.colunas[c];
            const QVariant valor = linha.value(coluna.cCampo);
            const QString texto = coluna.exibirLinha ? coluna.exibirLinha(linha)
                                  : coluna.exibir    ? coluna.exibir(valor)
                                                     : valor.toString();
            cxGrdConsulta->setItem(n, c, new QTableWidgetItem(texto));
        }
        FLinhas.push_back(std::move(linha));
    }
    if (!FLinhas.empty())
        cxGrdConsulta->setCurrentCell(0, 0);
}

void TListaCadastro::pEscolher()
{
    const int linha = cxGrdConsulta->currentRow();
    if (linha < 0 || linha >= static_cast<int>(FLinhas.size()))
        return;
    FResultado = FDefinicao.resposta(FLinhas[linha]);
    accept();
}

bool TListaCadastro::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cxGrdConsulta && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            pEscolher();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString fExibirCodigo(const QVariant& valor, int nDigitos)
{
    return valor.isNull() ? QString() : QStringLiteral("%1").arg(valor.toInt(), nDigitos, 10, QLatin1Char('0'));
}

QString fExibirData(const QVariant& valor)
{
    if (!valor.canConvert<TDateTime>() || valor.isNull())
        return {};
    const TDateTime data = valor.value<TDateTime>();
    return data.value() > 0 ? data.toString() : QString();
}

QString fExibirCompetencia(const QVariant& valor)
{
    const QString c = valor.toString();
    return c.size() == 6 ? c.mid(4, 2) + u'/' + c.left(4) : c;
}

QString fExibirTipoAviso(const QVariant& valor)
{
    static const char* const tipos[] = {"1-Trabalhado", "2-Trabalhado", "3-Dispensado", "4-Não Dispensado", "5-Trabalhado"};
    bool ok = false;
    const int n = valor.toString().trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 5 ? QString::fromUtf8(tipos[n - 1]) : valor.toString();
}

}  // namespace forms
