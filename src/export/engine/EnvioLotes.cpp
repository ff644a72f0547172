/*
 * Takes one lot of rows through build, validation, signing, sending and recording the result.
 * fEnviar either picks up a lot pAdiantar built earlier or splits the rows into resends and new
 * ones; both routes meet in fTransmitir, which turns failures into row marks and report entries.
 * While Enviar runs, the component calls back pTransmissaoExportacao, which writes the rows and
 * fills FLoteEnviado, FRecebido and FProtocoloRecebido. These fields describe the current lot
 * only, so pIniciarLote has to run before each transmission. Lots built ahead wait in FAdiantados
 * and must be sent in the order they were queued.
 */
#include "export/engine/EnvioLotes.h"

#include "dfe/ssl/DFeException.h"
#include "esocial/service/QzeSocial.h"
#include "esocial/service/naoperiodicos/NaoPeriodicos.h"
#include "esocial/service/ws/WebServiceseSocial.h"
#include "export/builders/ConstrutorEvento.h"
#include "export/certificates/CertificadoDigitalDAO.h"
#include "export/engine/AssinaturaLotes.h"
#include "export/codes/TabelasEventos.h"
#include "export/engine/ExecucaoExportacao.h"
#include "export/engine/GravacaoLinhas.h"
#include "export/engine/LotesExportacao.h"
#include "export/engine/MedicaoExportacao.h"
#include "export/engine/MensagemFalha.h"
#include "export/engine/PreparacaoComponente.h"
#include "export/engine/ReenvioLotes.h"
#include "export/validation/ValidarEventosController.h"
#include "export/worktables/BaseExportacaoDAO.h"
#include "export/worktables/RespostaXml.h"
#include "foundation/records/ExportStatus.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/XmlText.h"
#include "foundation/translation/TraduzirMensagem.h"
#include "platform/Clock.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

using namespace esocial;

namespace {

// A rectification (alteration of a non-table event) and an exclusion name the
// receipt of the event they act on; without it eSocial refuses the event.
// The rows of the lot that lack it, one line each as the user knows them;
// empty when none does.
QString fLinhasSemRecibo(int nTabela, const TArrExportacao& lote)
{
    if (TTabelasEventos::getTipoGrupo(nTabela) == GrupoTabelas)
        return {};
    QString linhas;
    for (const rExportacao& r : lote) {
        // Inclusions pass without a receipt, and a receipt made only of blanks counts as missing.
        if ((r.Opera != opAlteracao && r.Opera != opExclusao) || !r.Recib.trimmed().isEmpty())
            continue;
        QString texto = QStringLiteral("S-%1 da empresa %2").arg(nTabela).arg(r.Empre);
        // Rows with no employee code (zero or less) are described by company and period alone.
        if (r.Codig > 0)
            texto += QStringLiteral(", funcionário %1/%2").arg(r.Filia).arg(r.Codig);
        texto += QStringLiteral(", competência %1, %2 de %3, sequência %4")
                     .arg(r.Compe.trimmed(), r.Opera == opAlteracao ? QStringLiteral("retificação") : QStringLiteral("exclusão"),
                          r.Dtope.date().toString(QStringLiteral("dd/MM/yyyy")))
                     .arg(r.Seque);
        linhas += QStringLiteral("\r\n") + texto;
    }
    if (linhas.isEmpty())
        return {};
    return QStringLiteral("O recibo do evento original não é conhecido: nada foi assinado nem enviado. Envie e "
                          "finalize antes o evento original, ou use \"Alterar\"/\"Excluir\" sobre ele.") + linhas;
}

}  // namespace

// A lot built ahead: its component (being signed when assinatura is valid),
// what its build found, and what failed, raised at its turn.
struct TEnvioLotes::TLoteAdiantado {
    // The identity of the lot: fEnviar compares this address, not the contents, so an equal copy
    // of the list is not recognised.
    const TArrExportacao* origem = nullptr;
    int nTabela = 0;
    std::unique_ptr<TQzeSocial> componente;
    bool descartado = false;           // the builder dropped the lot
    QMap<int, QString> recusadas;      // rows the filling validation refuses
    QStringList log;                   // the set-up's lines, logged at its turn
    std::exception_ptr falhaConstrucao;  // raised at its turn, as a build's failure is
    std::exception_ptr falhaPreparacao;  // raised at its turn inside the send's handling
    std::shared_future<void> assinatura;

    // The signing task works on componente, so the wait has to end before the members are
    // destroyed. wait() does not rethrow a signing failure, so nothing is thrown from here; the
    // valid() test covers a lot that was not signed or whose future fEnviarAdiantado already took.
    ~TLoteAdiantado()
    {
        if (assinatura.valid())
            assinatura.wait();
    }
};

// The five collaborators are held by reference and must outlive this object. FThreads starts at 0,
// so nothing is built ahead until pDefinirThreads raises it.
TEnvioLotes::TEnvioLotes(TBaseExportacaoDAO& dao, TExecucaoExportacao& execucao, TPreparacaoComponente& preparacao,
                         TMedicaoFases& medicao, const TReenvioLotes& reenvio)
    : FDao(dao), FExecucao(execucao), FPreparacao(preparacao), FMedicao(medicao), FReenvio(reenvio)
{
}

TEnvioLotes::~TEnvioLotes()
{
    // Waits for signings still running while FAssinatura, which runs them, exists.
    pDescartarAdiantados();
}

void TEnvioLotes::pDefinirThreads(int nThreads)
{
    // Done even when the count does not change: queued lots may still be signing on the threads
    // that are replaced below.
    pDescartarAdiantados();
    nThreads = std::max(0, nThreads);
    // An unchanged count keeps the current signer. The FAssinatura test lets a repeated call try
    // again if creating the signer threw after FThreads had been set.
    if (nThreads == FThreads && (nThreads <= 1 || FAssinatura))
        return;
    FThreads = nThreads;
    // With 0 or 1 thread the pointer stays null, and pAdiantar takes that as the order to sign on
    // the calling thread. Going from 4 to 1 therefore ends the signer; -3 is treated as 0.
    FAssinatura.reset();
    if (nThreads > 1)
        FAssinatura = std::make_unique<TAssinaturaLotes>(nThreads);
}

void TEnvioLotes::pDescartarAdiantados()
{
    FAdiantados.clear();
}

void TEnvioLotes::pAdiantar(int nTabela, const TArrExportacao& lote)
{
    if (FThreads <= 0 || lote.isEmpty())
        return;
    const rExportacao& primeira = lote.first();
    // Any of these conditions sends the lot down the normal path: returning without queuing it
    // makes fEnviar find no match and build it at its turn, where the missing receipt or the
    // resend is dealt with and reported.
    if (!fLinhasSemRecibo(nTabela, lote).isEmpty() ||
        FPreparacao.fCertificado(primeira.Empre).Modelo == TTipoCertificado::A3 ||
        !FReenvio.fSeparar(nTabela, lote).reenvio.isEmpty())
        return;
    const int codigoConstrutor = TLotesExportacao::fCodigoConstrutor(nTabela, primeira);
    std::unique_ptr<TConstrutorEvento> construtor = TRegistroConstrutores::Criar(codigoConstrutor);
    if (!construtor)
        return;
    auto a = std::make_unique<TLoteAdiantado>();
    a->origem = &lote;
    a->nTabela = nTabela;
    a->componente = std::make_unique<TQzeSocial>();
    // Nothing is raised or reported here, since the lot before this one may still be in progress.
    // Failures are stored in two places because they end differently: a build failure reaches
    // fEnviar's caller, a set-up failure is handled by fTransmitir.
    try {
        a->descartado = !fConstruir(*a->componente, *construtor, nTabela, codigoConstrutor, lote, a->recusadas);
    } catch (...) {
        a->falhaConstrucao = std::current_exception();
    }
    // Only a lot with no refused row is set up and signed. With refusals the component is
    // discarded at its turn and the remaining rows are built again, so signing it now would be
    // wasted.
    if (!a->descartado && !a->falhaConstrucao && a->recusadas.isEmpty()) {
        try {
            FPreparacao.Consultar = false;
            // The messages are kept with the lot instead of logged, so that the log shows them
            // under their own lot and not in the middle of the one being sent.
            FPreparacao.pPreparar(*a->componente, primeira.Empre, [&a](const QString& cMsg) { a->log.append(cMsg); });
            // The Ids in the lot's order, drawn here as a lot built in turn draws them.
            a->componente->Eventos().GerarIds();
            a->assinatura = FAssinatura ? FAssinatura->fAssinar(*a->componente)
                                        : TAssinaturaLotes::fAssinarAqui(*a->componente);
        } catch (...) {
            a->falhaPreparacao = std::current_exception();
        }
    }
    // Dropped and failed lots are queued too, so that their turn finds the stored outcome. Moving
    // the pointer leaves the lot and its component at the same address, which a signing already
    // under way depends on.
    FAdiantados.push_back(std::move(a));
}

bool TEnvioLotes::fEnviarAdiantado(TLoteAdiantado& a)
{
    const TArrExportacao& lote = *a.origem;
    // Comes before any stored failure is raised, so the log and the lot state look the same as for
    // a lot built at its turn.
    pIniciarLote(a.nTabela, lote, false);
    if (a.falhaConstrucao)
        std::rethrow_exception(a.falhaConstrucao);  // failures of the build reach the caller
    // A lot the builder dropped counts as done, as it does in fEnviarLote.
    if (a.descartado)
        return true;
    if (!a.recusadas.isEmpty()) {
        // Frees the unsigned component before fEnviarSemRecusadas builds another for the rows that
        // remain. The refused positions still refer to the full lote.
        a.componente.reset();
        return fEnviarSemRecusadas(a.nTabela, lote, false, a.recusadas);
    }
    FExecucao.pLog(QStringLiteral("Adicionou os dados da tabela ") + QString::number(a.nTabela));
    // This step runs inside fTransmitir's try block, so a stored set-up failure or one from the
    // signing marks the rows and reaches the report instead of the caller.
    return fTransmitir(a.nTabela, lote, false, false, *a.componente, [this, &a, &lote] {
        // Logged before the failure is raised, so the log shows how far the set-up got.
        for (const QString& linha : a.log)
            FExecucao.pLog(linha);
        if (a.falhaPreparacao)
            std::rethrow_exception(a.falhaPreparacao);
        // Taking the future out leaves a.assinatura empty, so the lot's destructor has nothing
        // left to wait for.
        const std::shared_future<void> assinatura = std::exchange(a.assinatura, {});
        TAssinaturaLotes::pAguardar(assinatura);
        FMedicao.pInformarAssinatura(static_cast<int>(lote.size()));
        FExecucao.pLog(QStringLiteral("Assinou o lote"));
    });
}

bool TEnvioLotes::fEnviar(int nTabela, const TArrExportacao& lote, bool bLinhaUnica)
{
    // Report entries name the lot by this text; when the caller set none, the lot is described as
    // number 1 of 1.
    if (FExecucao.DescricaoLote.isEmpty())
        FExecucao.DescricaoLote = TLotesExportacao::fDescricao(1, 1, lote, 0);
    // Only the front of the queue is compared. If lots A and B were queued and B came first, B
    // would be built anew and A would stay at the front.
    if (!FAdiantados.empty() && FAdiantados.front()->origem == &lote) {
        // Ownership moves to this local before the pop, so the lot stays alive for the whole send
        // and is released on every way out, exceptions included.
        const std::unique_ptr<TLoteAdiantado> adiantado = std::move(FAdiantados.front());
        FAdiantados.pop_front();
        return fEnviarAdiantado(*adiantado);
    }
    // One lot can hold both kinds of row; they then go out as two separate transmissions, the
    // resend first.
    const TReenvioLotes::TSeparacao s = FReenvio.fSeparar(nTabela, lote);
    bool ok = true;
    if (!s.reenvio.isEmpty()) {
        if (FReenvio.Reenviar()) {
            ok = fEnviarLote(nTabela, s.reenvio, bLinhaUnica, s.assinados);
        } else {
            // Unknown outcome, not sent again: the rows keep their event until it is known.
            FExecucao.Resumo.pAdicionar(TDesfechoLote::SemResposta, FExecucao.DescricaoLote,
                                        QStringLiteral("%1 evento(s) não reenviado(s): aguardam o resultado do envio anterior")
                                            .arg(s.reenvio.size()));
            ok = false;
        }
    }
    // The call stands to the left of && on purpose: with ok first, a failed or withheld resend
    // would short-circuit and the new rows would not be sent. If the resend gives false and the
    // new rows true, the result is false.
    if (!s.novas.isEmpty())
        ok = fEnviarLote(nTabela, s.novas, bLinhaUnica, {}) && ok;
    return ok;
}

bool TEnvioLotes::fConstruir(TQzeSocial& componente, TConstrutorEvento& construtor, int nTabela, int nCodigo,
                             const TArrExportacao& lote, QMap<int, QString>& recusadas) const
{
    // The timer covers the filling only, not the validation, and the time is told for a dropped
    // lot too.
    const QElapsedTimer relogio = FMedicao.fIniciar();
    const bool preenchido = construtor.fAddDados(componente, lote, nTabela);
    FMedicao.pInformar(TFaseExportacao::Construir, relogio, static_cast<int>(lote.size()));
    if (preenchido)
        recusadas = fLinhasRecusadas(componente, construtor, nTabela, nCodigo, static_cast<int>(lote.size()));
    return preenchido;
}

// Gathers refusals from two sources under the same row position, so a row with both empty and
// invalid fields gets both texts joined in one entry.
QMap<int, QString> TEnvioLotes::fLinhasRecusadas(TQzeSocial& componente, const TConstrutorEvento& construtor,
                                                int nTabela, int nCodigo, int nLinhas) const
{
    QMap<int, QString> recusadas;
    const TCamposSemValor& campos = construtor.CamposSemValor();
    // The builder counts events from 1 and the map counts rows from 0. With 5 rows, event 3 goes
    // to key 2, while events 0 and 6 match no row and are ignored.
    for (int nEvento : campos.Eventos())
        if (nEvento >= 1 && nEvento <= nLinhas)
            recusadas[nEvento - 1] += campos.fMensagem(nTabela, nEvento);
    // Enumerated fields outside their enumeration, event by event.
    TEventos& eventos = componente.Eventos();
    // The builder's code, not the table number, names the event, as the two can differ. It is
    // padded to four digits, so 12 would give S-0012.
    const QString nome = QStringLiteral("S-%1").arg(nCodigo, 4, 10, QLatin1Char('0'));
    const std::initializer_list<TConteinerEventos*> conteineres = {&eventos.Iniciais(), &eventos.Tabelas(),
                                                                   &eventos.NaoPeriodicos(), &eventos.Periodicos()};
    for (TConteinerEventos* conteiner : conteineres)
        for (TColecaoEventosBase* colecao : conteiner->Colecoes()) {
            if (TipoEventoToStr(colecao->TipoEvento()) != nome)
                continue;
            // Event i is taken to belong to row i, which relies on the builder adding one event
            // per row in the lot's order. Events beyond the number of rows are not checked.
            for (int i = 0; i < colecao->Count() && i < nLinhas; ++i) {
                TeSocialEvento& evento = colecao->Evento(i);
                QString cMsg;
                if (!TValidarEventosController().fValidarDadosExportacao({{&evento, typeid(evento)}}, nCodigo, cMsg))
                    recusadas[i] += cMsg;
            }
        }
    return recusadas;
}

bool TEnvioLotes::fEnviarSemRecusadas(int nTabela, const TArrExportacao& lote, bool bLinhaUnica,
                                     const QMap<int, QString>& recusadas)
{
    TArrExportacao validas;
    // Walks the lot in order, so the valid rows keep their relative order and the events built
    // from them line up by position again.
    for (int k = 0; k < lote.size(); ++k) {
        if (!recusadas.contains(k)) {
            validas.append(lote.at(k));
            continue;
        }
        const QString erro = recusadas.value(k).trimmed();
        FExecucao.ErrosPreenchimento += erro + QStringLiteral("\r\n\r\n");
        // The report entry drops the heading that the full text carries. remove() edits in place,
        // hence the copy: erro is still logged whole below.
        FExecucao.Resumo.pAdicionar(TDesfechoLote::LinhaInvalida, TLotesExportacao::fDescricaoLinha(nTabela, lote.at(k)),
                                    QString(erro).remove(QStringLiteral("Lista de campos não preenchidos: ")).trimmed());
        FExecucao.pLog(erro);
    }
    // The remaining rows are built and validated from scratch as a lot of their own. Should that
    // refuse more rows, this method runs again with fewer, so it comes to an end. The result is
    // not needed, since the answer is false either way.
    if (!validas.isEmpty())
        fEnviarLote(nTabela, validas, bLinhaUnica, {});
    return false;  // rows of the selection were left out
}

bool TEnvioLotes::fEnviarLote(int nTabela, const TArrExportacao& lote, bool bLinhaUnica,
                             const QList<QByteArray>& assinados)
{
    const QString tabela = QString::number(nTabela);
    pIniciarLote(nTabela, lote, bLinhaUnica);

    auto componente = std::make_unique<TQzeSocial>();

    // The events, one per row, from the builder the lot's first row decides
    // (or the signed events of a lot that got no answer, as they went out).
    const rExportacao& primeira = lote.first();
    // A row sent alone uses its table number directly; otherwise the first row decides for the
    // whole lot, so its rows must all suit the same builder.
    const int codigoConstrutor = bLinhaUnica ? nTabela : TLotesExportacao::fCodigoConstrutor(nTabela, primeira);
    // Checked before anything is built, and only for new events: a resend carries documents that
    // are already complete. The rows are left untouched.
    if (assinados.isEmpty()) {
        const QString semRecibo = fLinhasSemRecibo(nTabela, lote);
        if (!semRecibo.isEmpty()) {
            FExecucao.pLog(semRecibo);
            FExecucao.Resumo.pAdicionar(TDesfechoLote::Falhou, FExecucao.DescricaoLote, semRecibo);
            return false;
        }
    }
    if (!assinados.isEmpty()) {
        componente->WebServices().EnvioLote().Lote.DefinirEventosAssinados(assinados);
    } else if (std::unique_ptr<TConstrutorEvento> construtor = TRegistroConstrutores::Criar(codigoConstrutor)) {
        QMap<int, QString> recusadas;
        // Failures of the build reach the caller.
        if (!fConstruir(*componente, *construtor, nTabela, codigoConstrutor, lote, recusadas))
            return true;  // the builder dropped the lot: nothing is sent, written or shown
        // Rows whose events the filling validation refuses stay out of the lot,
        // pending, with their own error; the others go.
        if (!recusadas.isEmpty()) {
            componente.reset();
            return fEnviarSemRecusadas(nTabela, lote, bLinhaUnica, recusadas);
        }
    } else {
        // An event this system does not build yet: nothing is signed or sent and the rows stay as they were.
        const QString texto = QStringLiteral("O evento S-%1 ainda não é exportado por este sistema: nada foi enviado.")
                                  .arg(codigoConstrutor, 4, 10, QLatin1Char('0'));
        FExecucao.pLog(texto);
        FExecucao.Resumo.pAdicionar(TDesfechoLote::Falhou, FExecucao.DescricaoLote, texto);
        return false;
    }
    FExecucao.pLog(QStringLiteral("Adicionou os dados da tabela ") + tabela);
    // Capturing by reference works because fTransmitir runs this step before it returns.
    return fTransmitir(nTabela, lote, bLinhaUnica, !assinados.isEmpty(), *componente, [&] {
        FPreparacao.Consultar = false;
        FPreparacao.pPreparar(*componente, primeira.Empre, [this](const QString& cMsg) { FExecucao.pLog(cMsg); });
        // A resend is set up but not signed again; a new signature would change documents that
        // must go out exactly as before.
        if (assinados.isEmpty()) {
            FMedicao.pAssinarEventos(*componente, static_cast<int>(lote.size()));
            FExecucao.pLog(QStringLiteral("Assinou o lote"));
        }
    });
}

// Needs a lot with at least one row, since the first one is read here. Clearing FLoteEnviado keeps
// a failure before the send from picking up the previous lot's event Ids, and clearing FRecebido
// keeps it from being reported as received.
void TEnvioLotes::pIniciarLote(int nTabela, const TArrExportacao& lote, bool bLinhaUnica)
{
    FExecucao.pLog(bLinhaUnica ? QStringLiteral("Entrou no método de exportação (rDados: rExportacao)")
                               : QStringLiteral("Entrou no método de exportação (rDados: TArrExportacao)"));
    FTransmissao = rTransmissao();
    FTransmissao.nTabela = nTabela;
    FTransmissao.aExportacoes = lote;
    FTransmissao.Exportacao = lote.first();
    FExecucao.FalhaGravacao = false;
    FLoteEnviado.clear();
    FRecebido = false;
}

bool TEnvioLotes::fTransmitir(int nTabela, const TArrExportacao& lote, bool bLinhaUnica, bool bReenvio,
                              TQzeSocial& componenteLote, const std::function<void()>& prepararEAssinar)
{
    TQzeSocial* componente = &componenteLote;
    const rExportacao& primeira = lote.first();
    // Set before the send because the rows are written from this callback while Enviar is still
    // running, not after it returns.
    componente->OnTransmissaoEventos = [this](const QByteArray& AXML, TeSocialEventos ATipo) {
        pTransmissaoExportacao(AXML, ATipo);
    };
    const int nEmpresa = primeira.Empre;
    try {
        prepararEAssinar();
        FPreparacao.pReconfigurarA3(*componente, nEmpresa);
        FExecucao.pLog(QStringLiteral("Configurou de novo o A3 (caso o usuário tiver usando o a3)"));
        // The callback adds its writing time to this counter during Enviar, so it starts from zero
        // just before the send is timed.
        FMedicao.pZerarGravacao();
        const QElapsedTimer relogioEnvio = FMedicao.fIniciar();
        componente->Enviar(bLinhaUnica ? TTabelasEventos::getTipoGrupo(nTabela)
                                       : TLotesExportacao::fGrupoEnvio(nTabela, primeira));
        FMedicao.pInformarEnvio(relogioEnvio, static_cast<int>(lote.size()));
        FExecucao.pLog(QStringLiteral("Enviou o XML para o e-social\r\n\r\n"));

        // A lot that eSocial did not receive is a failed lot (its rows hold the receipt's status).
        TRetEnvioLote& recibo = componente->WebServices().EnvioLote().RetEnvioLote();
        if (!TGravacaoLinhas::fRecebido(recibo.Status.cdResposta)) {
            const QString ocorrencias = fOcorrenciasRecibo(nTabela, lote, *componente);
            const QString texto = TTraduzirMensagem().fTraduzirMsgErro(ocorrencias, nTabela);
            FExecucao.pLog(texto);
            // Only a resend is searched for an earlier protocol. For a new lot the text stays
            // empty and the outcome is a plain refusal.
            const QString primeiro = bReenvio ? TReenvioLotes::fProtocoloJaRecebido(ocorrencias) : QString();
            if (!primeiro.isEmpty()) {
                // eSocial already has these very events: the first lot was
                // received. The rows keep their Ids until its result is applied.
                pMarcarLoteSemResposta(lote, texto);
                FExecucao.Resumo.pAdicionar(TDesfechoLote::JaRecebido, FExecucao.DescricaoLote,
                                            QStringLiteral("o primeiro envio foi recebido pelo e-Social (protocolo %1); "
                                                           "as linhas mantêm seus Ids\r\n")
                                                    .arg(primeiro) +
                                                texto);
            } else {
                FExecucao.Resumo.pAdicionar(TDesfechoLote::Recusado, FExecucao.DescricaoLote, texto);
            }
            return false;
        }
        FExecucao.Resumo.pAdicionar(TDesfechoLote::Recebido, FExecucao.DescricaoLote,
                                    QStringLiteral("protocolo ") + FProtocoloRecebido);
    } catch (const dfe::EQzDFeEnvioIncerto& e) {
        // The lot went out whole and no answer came: eSocial may have it.
        const QString causa = fMensagemFalha(e, TOperacaoServico::Envio, nTabela);
        pMarcarLoteSemResposta(lote, causa);
        const QString texto =
            causa + QStringLiteral("\r\nO lote pode ter sido recebido pelo e-Social: confira antes de enviar de novo. "
                                   "O próximo envio destas linhas, se confirmado, reenviará o mesmo evento assinado, "
                                   "com o mesmo Id.");
        FExecucao.pLog(texto);
        FExecucao.Resumo.pAdicionar(TDesfechoLote::SemResposta, FExecucao.DescricaoLote, texto);
        return false;
    } catch (const std::exception& e) {
        const QString texto = fMensagemFalha(e, TOperacaoServico::Envio, nTabela);
        FExecucao.pLog(texto);
        // FRecebido tells apart a failure before the receipt was stored from one after it. Marking
        // the rows with an error in the second case would overwrite their received state.
        if (FRecebido) {
            // The receipt and its protocol are stored: the rows stay received.
            FExecucao.Resumo.pAdicionar(TDesfechoLote::RecebidoComFalha, FExecucao.DescricaoLote,
                                        QStringLiteral("protocolo %1, mas houve uma falha depois do recebimento:\r\n")
                                                .arg(FProtocoloRecebido) +
                                            texto);
            return false;
        }
        pMarcarLoteComErro(lote, texto);
        FExecucao.Resumo.pAdicionar(TDesfechoLote::Falhou, FExecucao.DescricaoLote, texto);
        return false;
    }
    // A received lot still gives false if a write failed, although the report already lists it as
    // received.
    return !FExecucao.FalhaGravacao;
}

QString TEnvioLotes::fOcorrenciasRecibo(int nTabela, const TArrExportacao& lote, TQzeSocial& componente) const
{
    TRetEnvioLote& recibo = componente.WebServices().EnvioLote().RetEnvioLote();
    // Ids are read from the bytes that were sent, and their position links each one to its row.
    const QList<TIdentificacaoEvento> eventos = fIdentificacoesEventosLote(FLoteEnviado);
    QStringList linhas;
    for (int i = 0; i < recibo.Status.Ocorrencias.Count(); ++i) {
        const auto& o = recibo.Status.Ocorrencias.Items(i);
        QString linha = QStringLiteral("%1 - %2").arg(o.Codigo).arg(o.Descricao.trimmed());
        // The row the line names (by its event's Id), when it names one.
        const QString onde = o.Descricao + QLatin1Char(' ') + o.Localizacao;
        for (int k = 0; k < eventos.size() && k < lote.size(); ++k)
            if (!eventos.at(k).Id.isEmpty() && onde.contains(eventos.at(k).Id)) {
                linha += QStringLiteral(" [evento %1, linha %2]")
                             .arg(eventos.at(k).Id, TLotesExportacao::fDescricaoLinha(nTabela, lote.at(k)));
                break;
            }
        // Compared after the row was added to the line: the same error on two identified rows
        // stays as two lines, while exact repeats collapse into one.
        if (!linhas.contains(linha))
            linhas.append(linha);
    }
    return QStringLiteral("%1 - %2").arg(recibo.Status.cdResposta).arg(recibo.Status.descResposta) +
           (linhas.isEmpty() ? QString() : QStringLiteral("\r\n") + linhas.join(QStringLiteral("\r\n")));
}

void TEnvioLotes::pMarcarLoteSemResposta(const TArrExportacao& lote, const QString& cMotivo)
{
    const TBaseExportacaoDAO dao;
    const QList<TIdentificacaoEvento> eventos = fIdentificacoesEventosLote(FLoteEnviado);
    // Read once, so that every row of the lot carries the same time.
    const QDateTime agora = plat::Clock::now();
    for (int k = 0; k < lote.size(); ++k) {
        rTransmissao t;
        t.nTabela = FTransmissao.nTabela;
        t.Exportacao = lote.at(k);
        // If fewer Ids were found than there are rows, the extra rows get a note with an empty Id
        // instead of reading past the list.
        const QString evento = k < eventos.size() ? eventos.at(k).Id : QString();
        // A failed write is only remembered through pGravou; the remaining writes and rows still
        // go ahead.
        FExecucao.pGravou(dao.pSalvarFluxo(TFluxoExportacao::EnvioLote, t));
        FExecucao.pGravou(dao.pSalvarStatus(TStatusExportacao::Erro, t));
        FExecucao.pGravou(
            dao.pSalvarXMLRetornoConsulta(TBaseExportacaoDAO::NotaEnvioSemResposta(evento, agora, cMotivo), t));
    }
}

void TEnvioLotes::pMarcarLoteComErro(const TArrExportacao& lote, const QString& cMotivo)
{
    const TBaseExportacaoDAO dao;
    // One note serves all rows, as it names no event.
    const QString nota = TBaseExportacaoDAO::NotaFalhaAntesEnvio(plat::Clock::now(), cMotivo);
    for (const rExportacao& r : lote) {
        rTransmissao t;
        t.nTabela = FTransmissao.nTabela;
        t.Exportacao = r;
        FExecucao.pGravou(dao.pSalvarFluxo(TFluxoExportacao::EnvioLote, t));
        FExecucao.pGravou(dao.pSalvarStatus(TStatusExportacao::Erro, t));
        FExecucao.pGravou(dao.pSalvarXMLRetornoConsulta(nota, t));
    }
}

void TEnvioLotes::pTransmissaoExportacao(const QByteArray& AXML, TeSocialEventos ATipo)
{
    const QString xml = QString::fromUtf8(AXML);
    // Kept before any row is written, so the Ids can still be read if the send fails later on.
    if (ATipo == eseEnvioLote)
        FLoteEnviado = AXML;
    if (ATipo == eseRetornoLote) {
        // A receipt that cannot be read fails the lot before any row is written.
        const std::optional<qint64> codigo = fInteiroSemSinal(fLerCdResposta(xml), std::numeric_limits<int>::max());
        if (!codigo)
            throw dfe::EQzDFeException(QStringLiteral("Não foi possível ler o código de resposta do recibo do lote."));
        if (TGravacaoLinhas::fRecebido(static_cast<int>(*codigo)) &&
            fLerTagXML(QStringLiteral("protocoloEnvio"), xml).trimmed().isEmpty())
            throw dfe::EQzDFeException(QStringLiteral("O recibo do lote não traz o protocolo de envio."));
    }
    const TArrExportacao linhas = FTransmissao.aExportacoes;
    TGravacaoLinhas gravacao(FDao, FExecucao);
    const QElapsedTimer relogio = FMedicao.fIniciar();
    // Each row's part of the message in one statement.
    TGravacaoLinhas::pGravarLinhas(
        FDao, static_cast<int>(linhas.size()),
        [&](int k) {
            // pGravarXmlBanco gets the current row through FTransmissao, so the row must be set
            // before each call; k is its position in the lot.
            FTransmissao.Exportacao = linhas.at(k);
            gravacao.pGravarXmlBanco(xml, ATipo, FTransmissao, TTipoOperacao::tpExportar, k);
        },
        true);
    FMedicao.pSomarGravacao(relogio);
    // Comes after the writing, so FRecebido turns true only once the rows' writing has returned
    // without raising.
    if (ATipo == eseRetornoLote) {
        bool ok = false;
        const int codigo = fLerCdResposta(xml).trimmed().toInt(&ok);
        if (ok && TGravacaoLinhas::fRecebido(codigo)) {
            FRecebido = true;
            FProtocoloRecebido = fLerTagXML(QStringLiteral("protocoloEnvio"), xml).trimmed();
        }
    }
}
