#include "forms/cadastros/lote_rubricas/FrmConsuAltLotRubricas.h"

#include "foundation/cadastro/CodigosCadastro.h"
#include "foundation/data/CustomDAO.h"
#include "platform/db/Query.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

TFrmConsuAltLotRubricas::TFrmConsuAltLotRubricas(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("FrmConsuAltLotRubricas"));
    setWindowTitle(QStringLiteral("Consulta"));
    auto* layout = new QVBoxLayout(this);
    cxGrdConsulta = new QTableWidget(0, 2, this);
    cxGrdConsulta->setObjectName(QStringLiteral("cxGrdConsulta"));
    cxGrdConsulta->setHorizontalHeaderLabels({QStringLiteral("Campo"), QStringLiteral("Conteúdo")});
    cxGrdConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrdConsulta->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrdConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrdConsulta->horizontalHeader()->setStretchLastSection(true);
    cxGrdConsulta->verticalHeader()->hide();
    cxGrdConsulta->installEventFilter(this);
    layout->addWidget(cxGrdConsulta);
    connect(cxGrdConsulta, &QTableWidget::cellDoubleClicked, this, [this] { pEscolher(); });
    resize(640, 360);
}

std::optional<QString> TFrmConsuAltLotRubricas::Consulta()
{
    TFrmConsuAltLotRubricas lista;
    lista.exec();
    return lista.resultado();
}

void TFrmConsuAltLotRubricas::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    pCarregar();
}

void TFrmConsuAltLotRubricas::pCarregar()
{
    cxGrdConsulta->setRowCount(0);
    const TCustomDAO dao;
    auto q = dao.CriarQuery(QStringLiteral(" Select Campo_1010, Conte_1010 From TabEs1010 Order By Campo_1010, Conte_1010"));
    q->open();
    for (q->first(); !q->eof(); q->next()) {
        const int campo = q->field(QStringLiteral("CAMPO_1010")).asInteger();
        const int linha = cxGrdConsulta->rowCount();
        cxGrdConsulta->insertRow(linha);
        auto* itemCampo = new QTableWidgetItem(fAtributoRubrica(QString::number(campo), false));
        itemCampo->setData(Qt::UserRole, campo);
        cxGrdConsulta->setItem(linha, 0, itemCampo);
        cxGrdConsulta->setItem(linha, 1, new QTableWidgetItem(fDescricaoCodigoRubrica(
                                                 campo, q->field(QStringLiteral("CONTE_1010")).asString())));
    }
    if (cxGrdConsulta->rowCount() > 0)
        cxGrdConsulta->setCurrentCell(0, 0);
}

void TFrmConsuAltLotRubricas::pEscolher()
{
    const int linha = cxGrdConsulta->currentRow();
    if (linha < 0 || linha >= cxGrdConsulta->rowCount())
        return;
    const int campo = cxGrdConsulta->item(linha, 0)->data(Qt::UserRole).toInt();
    const QString conteudo = cxGrdConsulta->item(linha, 1)->text().section(u'-', 0, 0).trimmed();
    FResultado = QStringLiteral("%1;%2").arg(campo).arg(conteudo);
    accept();
}

bool TFrmConsuAltLotRubricas::eventFilter(QObject* watched, QEvent* event)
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
