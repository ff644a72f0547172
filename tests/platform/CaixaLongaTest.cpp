// A message whose text grows with the data (the re-send question lists the
// Ids of a whole lot, a report lists every lot of a month) stays a box that
// fits a 1280x800 screen: its first lines, the count of the others, and the
// whole text in its scrollable details, its buttons on screen.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/Messages.h"

namespace {

// The engine's question for a lot of 50 events that got no answer.
QString perguntaReenvio(int nEventos)
{
    QStringList ids;
    for (int i = 1; i <= nEventos; ++i)
        ids << QStringLiteral("ID1278657570000002018112009300000%1").arg(i, 3, 10, QLatin1Char('0'));
    return QStringLiteral("O último envio de %1 evento(s) saiu sem resposta do e-Social: eles podem ter sido "
                          "recebidos.\r\nConfira no e-Social (ou consulte o protocolo) antes de enviar de novo.\r\n\r\n"
                          "Deseja reenviar os mesmos eventos assinados, com os mesmos Ids?\r\n\r\nEventos:\r\n%2")
        .arg(nEventos)
        .arg(ids.join(QStringLiteral("\r\n")));
}

// The report of a month-end run: a heading per outcome and a line per lot.
QString relatorio(int nLotes)
{
    QString texto = QStringLiteral("Lotes recebidos pelo e-Social: %1").arg(nLotes);
    for (int i = 1; i <= nLotes; ++i)
        texto += QStringLiteral("\r\n- Lote %1 de %2 (empresa 1, linhas %3 a %4): protocolo 1.2.201811.00000000000000%5")
                     .arg(i)
                     .arg(nLotes)
                     .arg((i - 1) * 50 + 1)
                     .arg(i * 50)
                     .arg(4500 + i);
    return texto;
}

}  // namespace

TEST(CaixaLonga, QuestionsAndReportsOfAWholeMonthFitA1280x800Screen)
{
    const struct {
        const char* nome;
        QString texto;
        bool pergunta;
        bool detalhes;  // too long for the box itself
    } casos[] = {
        {"question for 3 events", perguntaReenvio(3), true, false},
        {"question for a lot of 50", perguntaReenvio(50), true, true},
        {"question for 1,000 events", perguntaReenvio(1000), true, true},
        {"report of 21 lots", relatorio(21), false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QSize fechada, aberta;
        QString detalhes;
        QTimer::singleShot(0, [&] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(caixa, nullptr);
            fechada = caixa->sizeHint();
            detalhes = caixa->detailedText();
            // "Mostrar detalhes..." opens the scrollable text; the box must still fit.
            for (QAbstractButton* b : caixa->buttons())
                if (caixa->buttonRole(b) == QMessageBox::ActionRole)
                    b->click();
            aberta = caixa->sizeHint();
            caixa->button(c.pergunta ? QMessageBox::No : QMessageBox::Ok)->click();
        });
        plat::QtMessageService qt;
        if (c.pergunta)
            EXPECT_FALSE(qt.confirm(c.texto, QStringLiteral("Confirmação")));
        else
            qt.warning(c.texto, QString());
        for (const QSize& tamanho : {fechada, aberta}) {
            EXPECT_GT(tamanho.height(), 0);
            EXPECT_LE(tamanho.width(), 1280);
            EXPECT_LE(tamanho.height(), 800 - 60);  // the window's frame and the task bar
        }
        // Every line is still there for the user to read (the details keep plain line ends).
        EXPECT_EQ(detalhes, c.detalhes ? QString(c.texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) : QString());
    }
}
