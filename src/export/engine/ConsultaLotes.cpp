/*
 * Overlaps the storing of one protocol's answer with the request for the next. pConsultar sends a
 * request, keeps its answer in memory and parks the protocol's state in FPendente;
 * pConcluirPendente, run during the next wait, swaps that state into the members, writes the rows
 * and tells the outcome. Both protocols use the same members, so pTrocarEstado has to bring the
 * right state in before the writing and put the other back after it. The caller must end with
 * pConcluirPendente, or the last answer stays unstored. fAdotarProtocolo sends nothing and feeds a
 * given answer through the same row writers.
 */
#include "export/engine/ConsultaLotes.h"

#include "dfe/ssl/DFeException.h"
#include "esocial/service/QzeSocial.h"
#include "esocial/service/ws/WebServiceseSocial.h"
#include "export/builders/ExportacaoTab1000.h"
#include "export/codes/TabelasEventos.h"
#include "export/engine/ExecucaoExportacao.h"
#include "export/engine/GravacaoLinhas.h"
#include "export/engine/MedicaoExportacao.h"
#include "export/engine/MensagemFalha.h"
#include "export/engine/PreparacaoComponente.h"
#include "export/engine/RetornoEventoLote.h"
#include "export/worktables/BaseExportacaoDAO.h"
#include "foundation/routines/XmlText.h"
#include "platform/http/HttpCore.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>
#include <memory>
#include <utility>

using namespace esocial;

namespace {

// Whether the restricted-production S-1000 row of the company that sent the
// event cEvento was the removal of the employer (its stored lot, which holds
// that one event, names the employer as the removal does).
bool fEnviouRemocao(const TBaseExportacaoDAO& dao, int nEmpresa, const QString& cEvento)
{
    // A blank Id proves no removal, and a true result here leads to the deletion of the company's
    // data.
    if (cEvento.trimmed().isEmpty())
        return false;
    auto q = dao.CriarQuery(QStringLiteral("Select Xmlen_1000 From TabFp1000 Where Empre_1000 = :Empresa "
                                           "And Ambie_1000 = 1 And Event_1000 = :Evento"));
    q->param(QStringLiteral("Empresa")).setInteger(nEmpresa);
    q->param(QStringLiteral("Evento")).setString(cEvento.trimmed());
    q->open();
    for (q->first(); !q->eof(); q->next()) {
        // The name is compared with the builder's own constant, so the check follows whatever the
        // builder writes for a removal.
        const QString lote = TBaseExportacaoDAO::GetXMLBanco(q->field(0).asBytes());
        if (fLerTagXML(QStringLiteral("nmRazao"), lote).trimmed() == TExportacaoTab1000::NomeRemocaoProducaoRestrita())
            return true;
    }
    return false;
}

}  // namespace

void TConsultaLotes::pIniciar(int nTabela, const QString& cProtocolo)
{
    FTransmissao = rTransmissao();
    FTransmissao.nTabela = nTabela;
    FTransmissao.Consulta.Proto = cProtocolo;
    FEventosNaoLocalizados.clear();
    FLoteSemEventos = false;
}

// Being a swap, the same call parks a state and brings it back. FalhaGravacao belongs to the set:
// without it, a failed write of the previous protocol would be blamed on the one being requested.
void TConsultaLotes::pTrocarEstado(TPendente& p)
{
    std::swap(FTransmissao, p.transmissao);
    std::swap(FEventosNaoLocalizados, p.naoLocalizados);
    std::swap(FLoteSemEventos, p.loteSemEventos);
    std::swap(FExecucao.FalhaGravacao, p.falhaGravacao);
}

void TConsultaLotes::pConsultar(int nTabela, const rConsulta& entrada, const QString& cDescricao,
                                const TDesfecho& desfecho)
{
    pIniciar(nTabela, entrada.Proto.trimmed());
    FExecucao.FalhaGravacao = false;
    FTemResposta = false;
    FResposta.clear();
    FPreparacao.Consultar = true;
    FExecucao.pLog(QStringLiteral("Entrou no método de consulta"));

    TPendente atual;
    atual.descricao = cDescricao;
    atual.desfecho = desfecho;
    auto componente = std::make_unique<TQzeSocial>();
    componente->OnTransmissaoEventos = [this](const QByteArray& AXML, TeSocialEventos ATipo) {
        // Only the answer is put off. The message for the request passes straight on, so the rows
        // are written for it at once, before the answer exists.
        if (ATipo == eseRetornoConsulta && FAdiarResposta) {
            FResposta = AXML;
            FTemResposta = true;
            return;
        }
        pTransmissaoConsultar(AXML, ATipo);
    };
    // The answer of the protocol before this one is stored while this request is on the wire.
    qint64 nanosNaEspera = 0;
    plat::http::WorkWhileWaiting enquantoConsulta([this, &nanosNaEspera] {
        QElapsedTimer r;
        r.start();
        pConcluirPendente();
        nanosNaEspera = r.nsecsElapsed();
    });
    try {
        FPreparacao.pPreparar(*componente, entrada.Empre, [this](const QString& cMsg) { FExecucao.pLog(cMsg); });
        const QElapsedTimer relogio = FMedicao.fIniciar();
        FAdiarResposta = true;
        atual.resultado = componente->Consultar(entrada.Proto.trimmed());
        FAdiarResposta = false;
        atual.medido = true;
        if (FMedicao.Ativa()) {
            // The wait includes the storing of the previous answer, which is not this protocol's
            // time: a call of 900 ms with 200 ms of storing inside counts as 700 ms.
            atual.nanos = std::max<qint64>(0, relogio.nsecsElapsed() - nanosNaEspera);
            atual.nEventos =
                static_cast<int>(componente->WebServices().ConsultaLote().RetConsultaLote().RetEventos.Count());
        }
        FExecucao.pLog(QStringLiteral("Fez a consulta\r\n\r\n"));
    } catch (const std::exception& e) {
        // The exception skipped the reset after Consultar, so the flag is cleared here too.
        FAdiarResposta = false;
        const QString texto = fMensagemFalha(e, TOperacaoServico::Consulta, nTabela);
        FExecucao.pLog(texto);
        atual.causas.append(texto);
        atual.resultado = false;
    }
    FPreparacao.Consultar = false;
    componente.reset();
    // A request that never went out (a set-up that failed): the answer before it is stored now.
    if (!enquantoConsulta.ran())
        enquantoConsulta.run();

    // Taken even after a failure: an answer that arrived before the exception is still stored, and
    // the failure stays among the causes.
    atual.temResposta = std::exchange(FTemResposta, false);
    atual.resposta = std::exchange(FResposta, {});
    pTrocarEstado(atual);
    // The slot is free by now, because the previous protocol was concluded during the wait or just
    // above. Filling it earlier would drop that protocol's answer and outcome.
    FPendente = std::move(atual);
}

// Does nothing when no protocol is waiting, as during the first request of a run.
void TConsultaLotes::pConcluirPendente()
{
    if (!FPendente)
        return;
    TPendente p = std::move(*FPendente);
    // Emptied before the work starts, so another call cannot store the same answer twice.
    FPendente.reset();
    // From here to the swap back, p holds the state of the protocol now being requested, and the
    // members that of the one being stored.
    pTrocarEstado(p);
    const int nTabela = FTransmissao.nTabela;
    {
        const QElapsedTimer relogio = FMedicao.fIniciar();
        // A failure to store becomes a cause of this protocol. If it escaped, it would surface in
        // the request of the next protocol and skip the swap back.
        try {
            if (p.temResposta)
                pTransmissaoConsultar(p.resposta, eseRetornoConsulta);
            // A request that failed reports no time. Otherwise the phase is the request plus the
            // storing: 700 ms and 200 ms are told as 900 ms.
            if (p.medido)
                FMedicao.pInformar(TFaseExportacao::Consultar,
                                   p.nanos + (FMedicao.Ativa() ? relogio.nsecsElapsed() : 0), p.nEventos);
        } catch (const std::exception& e) {
            const QString texto = fMensagemFalha(e, TOperacaoServico::Consulta, nTabela);
            FExecucao.pLog(texto);
            p.causas.append(texto);
            p.resultado = false;
        }
    }

    if (FLoteSemEventos) {
        const QString texto = QStringLiteral("O retorno do protocolo %1 foi processado, mas não lista nenhum evento: "
                                             "nenhuma linha foi finalizada.")
                                  .arg(FTransmissao.Consulta.Proto);
        FExecucao.pLog(texto);
        p.causas.append(texto);
        p.resultado = false;
    }

    if (!FEventosNaoLocalizados.isEmpty()) {
        const QString texto = QStringLiteral("O retorno do protocolo %1 não traz os eventos: %2")
                                  .arg(FTransmissao.Consulta.Proto, FEventosNaoLocalizados.join(QStringLiteral(", ")));
        FExecucao.pLog(texto);
        p.causas.append(texto);
        p.resultado = false;
    }
    // Read before the swap back, which replaces the flag with the other protocol's.
    const bool falhaGravacao = FExecucao.FalhaGravacao;
    if (falhaGravacao)
        p.causas.append(QStringLiteral("Não foi possível gravar o retorno em todas as linhas."));
    // Done before the outcome is told, so the callback runs with the current protocol's state
    // already back in the members.
    pTrocarEstado(p);
    if (p.desfecho)
        p.desfecho(p.descricao, p.resultado && !falhaGravacao, p.causas.join(QStringLiteral("\r\n")));
}

int TConsultaLotes::fAdotarProtocolo(int nEmpresa, const QString& cProtocolo, const QByteArray& AResposta)
{
    const QString protocolo = cProtocolo.trimmed();
    // The Ids of the events the answer lists (each <evento Id="..."> of retornoEventos).
    static const QRegularExpression reEvento(QStringLiteral("<(?:\\w+:)?evento\\s+Id=\"([^\"]+)\""));
    QStringList ids;
    // The Id must be the first attribute, in double quotes; a namespace prefix is accepted.
    // Repeated Ids are kept once, so no row is looked up twice for the same event.
    for (auto it = reEvento.globalMatch(QString::fromUtf8(AResposta)); it.hasNext();) {
        const QString id = it.next().captured(1).trimmed();
        if (!ids.contains(id))
            ids.append(id);
    }
    int aplicadas = 0;
    for (int nTabela : TTabelasEventos::codigosTabelasTrabalho()) {
        bool adotou = false;
        for (const QString& id : ids)
            for (const rTransmissao& t : FDao.fRegistrosAbertosDoEvento(id, nEmpresa, nTabela)) {
                // The protocol has to be stored first: the writing below finds its rows by
                // protocol, not by Id.
                FExecucao.pGravou(FDao.pSalvarProtocolo(protocolo, t));
                adotou = true;
            }
        if (!adotou)
            continue;
        // The protocol's rows of this event now take the answer as a consult of it gives it.
        const int antes = FDao.fPegarTodosRegistrosComMesmoProtocolo(protocolo, nTabela).size();
        pIniciar(nTabela, protocolo);
        // Replays the two messages of a real consult in their order, request and then answer, so
        // the rows pass through the same states.
        pTransmissaoConsultar(AResposta, eseEnvioConsulta);
        pTransmissaoConsultar(AResposta, eseRetornoConsulta);
        // Counts the rows that carried the protocol before the answer was written, not the Ids
        // matched; an accepted removal may delete rows during the writing.
        aplicadas += antes;
        FExecucao.pLog(QStringLiteral("Aplicou o resultado do protocolo %1 às linhas do evento S-%2 cujos Ids ele traz.")
                           .arg(protocolo)
                           .arg(nTabela, 4, 10, QLatin1Char('0')));
    }
    return aplicadas;
}

// Reads the protocol's rows again from the database for each message, then handles them one by one
// through FTransmissao. Protocol and table stay fixed there; only the row and its event Id change.
void TConsultaLotes::pTransmissaoConsultar(const QByteArray& AXML, TeSocialEventos ATipo)
{
    const int nTabela = FTransmissao.nTabela;
    const QString protocolo = FTransmissao.Consulta.Proto;
    const rArrTransmissao linhas = FDao.fPegarTodosRegistrosComMesmoProtocolo(protocolo, nTabela);
    TGravacaoLinhas gravacao(FDao, FExecucao);
    const QString texto = QString::fromUtf8(AXML);
    // Each row's part of the answer in one statement.
    TGravacaoLinhas::pGravarLinhas(
        FDao, static_cast<int>(linhas.size()),
        [&](int k) {
            const rTransmissao& linha = linhas.at(k);
            FTransmissao.Exportacao = linha.Exportacao;
            FTransmissao.Consulta.Event = linha.Consulta.Event;
            if (ATipo == eseRetornoConsulta)
                pGravarXmlBancoConsulta(AXML, texto);
            else
                gravacao.pGravarXmlBanco(texto, ATipo, FTransmissao, TTipoOperacao::tpConsultar);
        },
        true);
}

// The order of the cases matters: each one that returns leaves the later ones fewer possibilities,
// and only an answer that fits none of them reaches the general writing at the end.
void TConsultaLotes::pGravarXmlBancoConsulta(const QByteArray& AXML, const QString& resposta)
{
    const rTransmissao& t = FTransmissao;
    // The event Id chooses the part of the answer that belongs to this row, so the position in the
    // lot plays no role.
    const TRetornoEventoLote retorno = fRetornoEventoLote(AXML, t.Consulta.Event);
    if (!retorno.Legivel)
        throw dfe::EQzDFeException(QStringLiteral("Não foi possível ler o retorno da consulta do lote."));

    // eSocial removed the employer from restricted production: only for a
    // restricted-production row that sent the removal event, when that very
    // event (matched by Id) came back accepted. What the answer says in words
    // decides nothing.
    if (t.nTabela == 1000 && retorno.Encontrado && t.Exportacao.Ambie == 1) {
        bool ok = false;
        const int codigo = fLerCdResposta(retorno.Parte).trimmed().toInt(&ok);
        // The code is the event's own, not the lot's. The database is asked last, only after a 201
        // or 202. On a match the company's data is deleted and the row gets no further writing.
        if (ok && (codigo == 201 || codigo == 202) && fEnviouRemocao(FDao, t.Exportacao.Empre, t.Consulta.Event)) {
            FExecucao.pGravou(FDao.pDeletarTodosDadosEmpresaNoBanco(t.Exportacao.Empre));
            return;
        }
    }
    // A processed lot that lists no event at all finalises nothing: the row
    // keeps its state and the answer is kept.
    if (!retorno.TemEventos) {
        bool ok = false;
        const int codigoLote = fLerCdResposta(resposta).trimmed().toInt(&ok);
        // With any other lot code the row goes on and takes the lot's own answer, which is then
        // the only result there is.
        if (ok && TGravacaoLinhas::fRecebido(codigoLote)) {
            FExecucao.pGravou(FDao.pSalvarXMLDoRetornoLote(resposta, t));
            FLoteSemEventos = true;
            return;
        }
    }
    // A processed lot that does not list the row's event: the row keeps its
    // state and takes nobody else's receipt; only the answer is kept.
    if (retorno.TemEventos && !retorno.Encontrado) {
        FExecucao.pGravou(FDao.pSalvarXMLDoRetornoLote(resposta, t));
        FEventosNaoLocalizados.append(t.Consulta.Event.isEmpty() ? QStringLiteral("(sem Id)") : t.Consulta.Event);
        return;
    }
    if (t.nTabela == 1000) {
        // One event per S-1000 lot: the reception time and code are the lot's.
        TGravacaoLinhas(FDao, FExecucao).pGravarXmlBanco(resposta, eseRetornoConsulta, t, TTipoOperacao::tpConsultar);
        return;
    }
    // An event missing from a listed answer has already returned, so the whole answer is used only
    // when it lists no events.
    const QString parte = retorno.Encontrado ? retorno.Parte : resposta;
    // The row keeps the full answer as text, but its data and status come from its part: with one
    // event accepted and one refused, each row shows its own result.
    FExecucao.pGravou(FDao.pSalvarXMLDoRetornoLote(resposta, t));
    FExecucao.pGravou(FDao.pSalvarDadosDoRetornoLote(parte, t));
    FExecucao.pGravou(FDao.pSalvarStatus(parte, t));
}
