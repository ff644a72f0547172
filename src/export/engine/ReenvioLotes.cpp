/*
 * Handles rows whose last send got no answer, so that they can go out again with the event already
 * signed. One method asks the user and stores the reply, another splits a lot using the same
 * database lookup, and a static helper reads the protocol out of a refusal text. The split doesn't
 * look at the stored reply, so the caller has to check it before sending the second group.
 */
#include "export/engine/ReenvioLotes.h"

#include "export/worktables/BaseExportacaoDAO.h"
#include "platform/Messages.h"

#include <QRegularExpression>
#include <QStringList>

void TReenvioLotes::pConfirmar(int nTabela, const TArrExportacao& linhas)
{
    // Cleared first, because a run without such rows returns before the question and would
    // otherwise keep an earlier run's yes.
    FReenviar = false;
    QStringList ids;
    for (const rExportacao& r : linhas)
        if (!FDao.fEventoEnviadoSemResposta(nTabela, r).isEmpty())
            ids.append(r.Event.trimmed());
    if (ids.isEmpty())
        return;
    // One question for the whole run: the count first, the list of Ids after it.
    const QString pergunta =
        QStringLiteral("O último envio de %1 evento(s) saiu sem resposta do e-Social: eles podem ter sido recebidos.\r\n"
                       "Confira no e-Social (ou consulte o protocolo) antes de enviar de novo.\r\n\r\n"
                       "Deseja reenviar os mesmos eventos assinados, com os mesmos Ids?\r\n\r\n"
                       "Eventos:\r\n%2")
            .arg(ids.size())
            .arg(ids.join(QStringLiteral("\r\n")));
    FReenviar = plat::messages().confirm(pergunta, QStringLiteral("Confirmação"));
}

TReenvioLotes::TSeparacao TReenvioLotes::fSeparar(int nTabela, const TArrExportacao& lote) const
{
    TSeparacao s;
    for (const rExportacao& r : lote) {
        const QByteArray evento = FDao.fEventoEnviadoSemResposta(nTabela, r);
        if (evento.isEmpty()) {
            s.novas.append(r);
        } else {
            // Both lists grow together, so assinados[i] is the signed event of reenvio[i].
            s.reenvio.append(r);
            s.assinados.append(evento);
        }
    }
    return s;
}

QString TReenvioLotes::fProtocoloJaRecebido(const QString& cOcorrencias)
{
    // The last [0-9] keeps a closing full stop out of the capture: "1.2.345." gives "1.2.345".
    static const QRegularExpression re(QStringLiteral("j[áa] recebido no protocolo\\s*:?\\s*([0-9.]+[0-9])"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(cOcorrencias);
    if (m.hasMatch())
        return m.captured(1);
    return cOcorrencias.contains(QStringLiteral("já recebido"), Qt::CaseInsensitive) ? QStringLiteral("?") : QString();
}
