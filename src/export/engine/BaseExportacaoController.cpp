#include "export/engine/BaseExportacaoController.h"

#include "dfe/ssl/DFeException.h"
#include "esocial/service/QzeSocial.h"
#include "export/builders/ConstrutorEvento.h"
#include "esocial/events/base/MedicaoFases.h"
#include "export/builders/ExportacaoTab1000.h"
#include "export/certificates/CertificadoDigitalDAO.h"
#include "export/codes/TabelasEventos.h"
#include "export/engine/MensagemFalha.h"
#include "export/engine/RetornoEventoLote.h"
#include "export/support/ConversoesEvento.h"
#include "export/validation/ValidarEventosController.h"
#include "foundation/log/SistemaDeLogInterno.h"
#include "foundation/records/ExportStatus.h"
#include "foundation/routines/CheckDigits.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/XmlText.h"
#include "foundation/translation/TraduzirMensagem.h"
#include "payroll/dao/T1000DAO.h"
#include "platform/Messages.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/http/HttpCore.h"
#include "export/worktables/RespostaXml.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QRegularExpression>
#include <QThread>
#include <limits>
#include <optional>

using namespace esocial;

namespace {

// The statements the rows of one lot (or one answer) share, forgotten when
// they are written.
struct TComandosDoLote {
    const TBaseExportacaoDAO& dao;
    ~TComandosDoLote() { dao.pEsquecerComandos(); }
};

}  // namespace

namespace {

// Whether the restricted-production S-1000 row of the company that sent the
// event cEvento was the removal of the employer (its stored lot, which holds
// that one event, names the employer as the removal does).
bool fEnviouRemocao(const TBaseExportacaoDAO& dao, int nEmpresa, const QString& cEvento)
{
    if (cEvento.trimmed().isEmpty())
        return false;
    auto q = dao.CriarQuery(QStringLiteral("Select Xmlen_1000 From TabFp1000 Where Empre_1000 = :Empresa "
                                           "And Ambie_1000 = 1 And Event_1000 = :Evento"));
    q->param(QStringLiteral("Empresa")).setInteger(nEmpresa);
    q->param(QStringLiteral("Evento")).setString(cEvento.trimmed());
    q->open();
    for (q->first(); !q->eof(); q->next()) {
        const QString lote = TBaseExportacaoDAO::GetXMLBanco(q->field(0).asBytes());
        if (fLerTagXML(QStringLiteral("nmRazao"), lote).trimmed() == TExportacaoTab1000::NomeRemocaoProducaoRestrita())
            return true;
    }
    return false;
}

void processarMensagens()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

bool recebido(int codigo)
{
    return fStatusPorCodigoResposta(codigo) == TStatusExportacao::Finalizado;
}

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
        if ((r.Opera != opAlteracao && r.Opera != opExclusao) || !r.Recib.trimmed().isEmpty())
            continue;
        QString texto = QStringLiteral("S-%1 da empresa %2").arg(nTabela).arg(r.Empre);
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

TBaseExportacaoController::TBaseExportacaoController(QProgressBar* PBCarregamento) : FPBCarregamento(PBCarregamento)
{
    rSistemaLog log;
    log.Registrar = true;
    log.ExibirAlerta = false;
    log.SalvarArquivo = true;
    log.CaminhoParaSalvarLog = fPastaLogInterno();
    log.NomeDoArquivo = QString::fromLatin1(logfiles::Exportacao);
    log.CabecalhoDosLogs = QString::fromUtf8(logfiles::CabecalhoExportacao);
    FSistemaLogController = std::make_unique<TSistemaDeLogInterno>(log);
}

TBaseExportacaoController::~TBaseExportacaoController() = default;

// ---------------------------------------------------------------------------
// Small helpers

void TBaseExportacaoController::pLog(const QString& cMsg)
{
    try {
        FSistemaLogController->pSistemaDeLogInterno(cMsg);
    } catch (const LogWriteError&) {
        // The log is a diagnosis aid: a log that cannot be written never stops a send.
    }
}

void TBaseExportacaoController::pIniciarProgresso(int nMaximo)
{
    FMaximo = nMaximo;
    if (FPBCarregamento) {
        FPBCarregamento->setMinimum(0);
        FPBCarregamento->setMaximum(nMaximo);
        FPBCarregamento->setValue(0);
    }
    if (OnProgresso)
        OnProgresso(0, nMaximo);
}

void TBaseExportacaoController::pAvancarProgresso(int nPosicao)
{
    if (FPBCarregamento)
        FPBCarregamento->setValue(nPosicao);
    if (OnProgresso)
        OnProgresso(nPosicao, FMaximo);
    processarMensagens();
}

void TBaseExportacaoController::pEncerrarProgresso()
{
    if (FPBCarregamento)
        FPBCarregamento->setValue(0);
    if (OnProgresso)
        OnProgresso(0, FMaximo);
    processarMensagens();
}

// ---------------------------------------------------------------------------
// Lots and sending

int TBaseExportacaoController::fTempoRespostaPadrao()
{
    bool ok = false;
    const int segundos =
        plat::Settings::read(QString::fromLatin1(plat::installation::TempoRespostaServicos)).trimmed().toInt(&ok);
    return (ok && segundos > 0 ? segundos : 60) * 1000;
}

void TBaseExportacaoController::pConfirmarReenvio(int nTabela, const TArrExportacao& linhas)
{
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

bool TBaseExportacaoController::fExportarDados(int nTabela, const rDadosSoap& rDados)
{
    FTabela = QString::number(nTabela);
    FFalhas.clear();
    FResumo.pLimpar();
    FErrosPreenchimento.clear();
    FCancelar = false;
    const plat::http::WaitWithEvents esperaComEventos;
    const QList<TArrExportacao> lotes = TLotesExportacao::fLotes(nTabela, rDados.aExportacao);
    pConfirmarReenvio(nTabela, rDados.aExportacao);
    const int total = static_cast<int>(lotes.size());
    pIniciarProgresso(total);
    int primeira = 0;
    for (int i = 0; i < total; ++i) {
        const TArrExportacao& lote = lotes.at(i);
        FDescricaoLote = TLotesExportacao::fDescricao(i + 1, total, lote, primeira);
        if (FCancelar) {
            FResumo.pAdicionar(TDesfechoLote::NaoEnviado, FDescricaoLote);
            FFalhas.append(FDescricaoLote);
        } else {
            if (OnSituacao)
                OnSituacao(QStringLiteral("Enviando o lote %1 de %2 (linhas %3 a %4 de %5)...")
                               .arg(i + 1)
                               .arg(total)
                               .arg(primeira + 1)
                               .arg(primeira + lote.size())
                               .arg(rDados.aExportacao.size()));
            const bool ok = nTabela == 1000 ? fExportarDadosSOAP(nTabela, lote.first()) : fExportarDadosSOAP(nTabela, lote);
            if (!ok)
                FFalhas.append(FDescricaoLote);
        }
        primeira += static_cast<int>(lote.size());
        pAvancarProgresso(i + 1);
    }
    if (FCancelar)
        pLog(QStringLiteral("Envio cancelado pelo usuário."));
    pEncerrarProgresso();
    pConcluir();
    return FFalhas.isEmpty();
}

void TBaseExportacaoController::pConcluir()
{
    if (FResumo.fVazio())
        return;
    const QString texto = FResumo.fTexto();
    // A single lot received (protocol consulted) is in the log step by step already.
    if (FResumo.Itens().size() > 1 || !FResumo.fTudoCerto())
        pLog(texto);
    if (!FErrosPreenchimento.isEmpty()) {
        if (OnErrosPreenchimento)
            OnErrosPreenchimento(FErrosPreenchimento.trimmed());
        else
            plat::messages().error(FErrosPreenchimento.trimmed());
    }
    if (OnResumo) {
        OnResumo(FResumo);
        return;
    }
    // Rows left out by the filling validation are in the error list already.
    const auto& itens = FResumo.Itens();
    if (std::any_of(itens.begin(), itens.end(), [](const TResumoExportacao::TItem& i) {
            return i.desfecho != TDesfechoLote::LinhaInvalida && !TResumoExportacao::fCerto(i.desfecho);
        }))
        plat::messages().warning(texto);
}

bool TBaseExportacaoController::fExportarDadosSOAP(int nTabela, const TArrExportacao& rDados)
{
    return rDados.isEmpty() || fEnviarLote(nTabela, rDados, false);
}

bool TBaseExportacaoController::fExportarDadosSOAP(int nTabela, const rExportacao& rDados)
{
    return fEnviarLote(nTabela, TArrExportacao{rDados}, true);
}

bool TBaseExportacaoController::fEnviarLote(int nTabela, const TArrExportacao& lote, bool bLinhaUnica)
{
    if (FDescricaoLote.isEmpty())
        FDescricaoLote = TLotesExportacao::fDescricao(1, 1, lote, 0);
    TArrExportacao novas;
    TArrExportacao reenvio;
    QList<QByteArray> assinados;
    for (const rExportacao& r : lote) {
        const QByteArray evento = FDao.fEventoEnviadoSemResposta(nTabela, r);
        if (evento.isEmpty()) {
            novas.append(r);
        } else {
            reenvio.append(r);
            assinados.append(evento);
        }
    }
    bool ok = true;
    if (!reenvio.isEmpty()) {
        if (FReenviar) {
            ok = fEnviarLote(nTabela, reenvio, bLinhaUnica, assinados);
        } else {
            // Unknown outcome, not sent again: the rows keep their event until it is known.
            FResumo.pAdicionar(TDesfechoLote::SemResposta, FDescricaoLote,
                               QStringLiteral("%1 evento(s) não reenviado(s): aguardam o resultado do envio anterior")
                                   .arg(reenvio.size()));
            ok = false;
        }
    }
    if (!novas.isEmpty())
        ok = fEnviarLote(nTabela, novas, bLinhaUnica, {}) && ok;
    return ok;
}

QMap<int, QString> TBaseExportacaoController::fLinhasRecusadas(TQzeSocial& componente,
                                                               const TConstrutorEvento& construtor, int nTabela,
                                                               int nCodigo, int nLinhas)
{
    QMap<int, QString> recusadas;
    const TCamposSemValor& campos = construtor.CamposSemValor();
    for (int nEvento : campos.Eventos())
        if (nEvento >= 1 && nEvento <= nLinhas)
            recusadas[nEvento - 1] += campos.fMensagem(nTabela, nEvento);
    // Enumerated fields outside their enumeration, event by event.
    TEventos& eventos = componente.Eventos();
    const QString nome = QStringLiteral("S-%1").arg(nCodigo, 4, 10, QLatin1Char('0'));
    const std::initializer_list<TConteinerEventos*> conteineres = {&eventos.Iniciais(), &eventos.Tabelas(),
                                                                   &eventos.NaoPeriodicos(), &eventos.Periodicos()};
    for (TConteinerEventos* conteiner : conteineres)
        for (TColecaoEventosBase* colecao : conteiner->Colecoes()) {
            if (TipoEventoToStr(colecao->TipoEvento()) != nome)
                continue;
            for (int i = 0; i < colecao->Count() && i < nLinhas; ++i) {
                TeSocialEvento& evento = colecao->Evento(i);
                QString cMsg;
                if (!TValidarEventosController().fValidarDadosExportacao({{&evento, typeid(evento)}}, nCodigo, cMsg))
                    recusadas[i] += cMsg;
            }
        }
    return recusadas;
}

QString TBaseExportacaoController::fOcorrenciasRecibo(int nTabela, const TArrExportacao& lote,
                                                      TQzeSocial& componente) const
{
    TRetEnvioLote& recibo = componente.WebServices().EnvioLote().RetEnvioLote();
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
        if (!linhas.contains(linha))
            linhas.append(linha);
    }
    return QStringLiteral("%1 - %2").arg(recibo.Status.cdResposta).arg(recibo.Status.descResposta) +
           (linhas.isEmpty() ? QString() : QStringLiteral("\r\n") + linhas.join(QStringLiteral("\r\n")));
}

namespace {

// The protocol a refusal names when eSocial already has the events ("Evento
// com identificador já recebido no protocolo ..."); empty when the refusal
// says something else.
QString fProtocoloJaRecebido(const QString& cOcorrencias)
{
    static const QRegularExpression re(QStringLiteral("j[áa] recebido no protocolo\\s*:?\\s*([0-9.]+[0-9])"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(cOcorrencias);
    if (m.hasMatch())
        return m.captured(1);
    return cOcorrencias.contains(QStringLiteral("já recebido"), Qt::CaseInsensitive) ? QStringLiteral("?") : QString();
}

}  // namespace

bool TBaseExportacaoController::fEnviarLote(int nTabela, const TArrExportacao& lote, bool bLinhaUnica,
                                            const QList<QByteArray>& assinados)
{
    FTabela = QString::number(nTabela);
    pLog(bLinhaUnica ? QStringLiteral("Entrou no método de exportação (rDados: rExportacao)")
                     : QStringLiteral("Entrou no método de exportação (rDados: TArrExportacao)"));
    FTransmissao = rTransmissao();
    FTransmissao.nTabela = nTabela;
    FTransmissao.aExportacoes = lote;
    FTransmissao.Exportacao = lote.first();
    FFalhaGravacao = false;
    FLoteEnviado.clear();
    FRecebido = false;

    auto componente = std::make_unique<TQzeSocial>();

    // The events, one per row, from the builder the lot's first row decides
    // (or the signed events of a lot that got no answer, as they went out).
    const rExportacao& primeira = lote.first();
    const int codigoConstrutor = bLinhaUnica ? nTabela : TLotesExportacao::fCodigoConstrutor(nTabela, primeira);
    if (assinados.isEmpty()) {
        const QString semRecibo = fLinhasSemRecibo(nTabela, lote);
        if (!semRecibo.isEmpty()) {
            pLog(semRecibo);
            FResumo.pAdicionar(TDesfechoLote::Falhou, FDescricaoLote, semRecibo);
            return false;
        }
    }
    if (!assinados.isEmpty()) {
        componente->WebServices().EnvioLote().Lote.DefinirEventosAssinados(assinados);
    } else if (std::unique_ptr<TConstrutorEvento> construtor = TRegistroConstrutores::Criar(codigoConstrutor)) {
        QElapsedTimer relogio;
        if (ObservadorFases)
            relogio.start();
        const bool preenchido = construtor->fAddDados(*componente, lote, nTabela);  // failures reach the caller
        if (ObservadorFases)
            ObservadorFases(TFaseExportacao::Construir, relogio.nsecsElapsed(), static_cast<int>(lote.size()));
        if (!preenchido)
            return true;  // the builder dropped the lot: nothing is sent, written or shown
        // Rows whose events the filling validation refuses stay out of the lot,
        // pending, with their own error; the others go.
        const QMap<int, QString> recusadas =
            fLinhasRecusadas(*componente, *construtor, nTabela, codigoConstrutor, static_cast<int>(lote.size()));
        if (!recusadas.isEmpty()) {
            TArrExportacao validas;
            for (int k = 0; k < lote.size(); ++k) {
                if (!recusadas.contains(k)) {
                    validas.append(lote.at(k));
                    continue;
                }
                const QString erro = recusadas.value(k).trimmed();
                FErrosPreenchimento += erro + QStringLiteral("\r\n\r\n");
                FResumo.pAdicionar(TDesfechoLote::LinhaInvalida, TLotesExportacao::fDescricaoLinha(nTabela, lote.at(k)),
                                   QString(erro).remove(QStringLiteral("Lista de campos não preenchidos: ")).trimmed());
                pLog(erro);
            }
            if (validas.isEmpty())
                return false;
            componente.reset();
            fEnviarLote(nTabela, validas, bLinhaUnica, {});
            return false;  // rows of the selection were left out
        }
    } else {
        // An event this system does not build yet: nothing is signed or sent and the rows stay as they were.
        const QString texto = QStringLiteral("O evento S-%1 ainda não é exportado por este sistema: nada foi enviado.")
                                  .arg(codigoConstrutor, 4, 10, QLatin1Char('0'));
        pLog(texto);
        FResumo.pAdicionar(TDesfechoLote::Falhou, FDescricaoLote, texto);
        return false;
    }
    pLog(QStringLiteral("Adicionou os dados da tabela ") + FTabela);
    componente->OnTransmissaoEventos = [this](const QByteArray& AXML, TeSocialEventos ATipo) {
        pTransmissaoExportacao(AXML, ATipo);
    };

    const int nEmpresa = primeira.Empre;
    try {
        pAguardarConectarCertificadoA3SeNecessario(nEmpresa);
        pLog(QStringLiteral("Verificou se é A3 e aguardou a conectividade"));
        pConfigurarComponenteQzeSocial(*componente, nEmpresa);
        pLog(QStringLiteral("Configurou componente de comunicação do e-social"));
        pConfigurarCertificacao(*componente, nEmpresa);
        pLog(QStringLiteral("Configurou o certificado"));
        pConfigurarIdentificacao(*componente, nEmpresa);
        pLog(QStringLiteral("Configurou a indentificação no empregador e transmissor no componente"));
        if (assinados.isEmpty()) {
            pAssinarEventos(*componente, static_cast<int>(lote.size()));
            pLog(QStringLiteral("Assinou o lote"));
        }
        if (TCertificadoDigitalDAO().Obter(nEmpresa).Modelo == TTipoCertificado::A3) {
            dfe::TGeralConf& geral = componente->Configuracoes().Geral();
            geral.SetSSLLib(static_cast<dfe::TSSLLib>(FConfig.inteiro(TConfigCert::A3SSLib)));
            geral.SetSSLCryptLib(static_cast<dfe::TSSLCryptLib>(FConfig.inteiro(TConfigCert::A3CryptLib)));
            geral.SetSSLHttpLib(static_cast<dfe::TSSLHttpLib>(FConfig.inteiro(TConfigCert::A3HttpLib)));
            geral.SetSSLXmlSignLib(static_cast<dfe::TSSLXmlSignLib>(FConfig.inteiro(TConfigCert::A3XMLSignLib)));
        }
        pLog(QStringLiteral("Configurou de novo o A3 (caso o usuário tiver usando o a3)"));
        QElapsedTimer relogioEnvio;
        FNanosGravacao = 0;
        if (ObservadorFases)
            relogioEnvio.start();
        componente->Enviar(bLinhaUnica ? TTabelasEventos::getTipoGrupo(nTabela)
                                       : TLotesExportacao::fGrupoEnvio(nTabela, primeira));
        if (ObservadorFases) {
            ObservadorFases(TFaseExportacao::Enviar, relogioEnvio.nsecsElapsed() - FNanosGravacao,
                            static_cast<int>(lote.size()));
            ObservadorFases(TFaseExportacao::Gravar, FNanosGravacao, static_cast<int>(lote.size()));
        }
        pLog(QStringLiteral("Enviou o XML para o e-social\r\n\r\n"));

        // A lot that eSocial did not receive is a failed lot (its rows hold the receipt's status).
        TRetEnvioLote& recibo = componente->WebServices().EnvioLote().RetEnvioLote();
        if (!recebido(recibo.Status.cdResposta)) {
            const QString ocorrencias = fOcorrenciasRecibo(nTabela, lote, *componente);
            const QString texto = TTraduzirMensagem().fTraduzirMsgErro(ocorrencias, nTabela);
            pLog(texto);
            const QString primeiro = assinados.isEmpty() ? QString() : fProtocoloJaRecebido(ocorrencias);
            if (!primeiro.isEmpty()) {
                // eSocial already has these very events: the first lot was
                // received. The rows keep their Ids until its result is applied.
                pMarcarLoteSemResposta(lote, texto);
                FResumo.pAdicionar(TDesfechoLote::JaRecebido, FDescricaoLote,
                                   QStringLiteral("o primeiro envio foi recebido pelo e-Social (protocolo %1); "
                                                  "as linhas mantêm seus Ids\r\n")
                                           .arg(primeiro) +
                                       texto);
            } else {
                FResumo.pAdicionar(TDesfechoLote::Recusado, FDescricaoLote, texto);
            }
            return false;
        }
        FResumo.pAdicionar(TDesfechoLote::Recebido, FDescricaoLote,
                           QStringLiteral("protocolo ") + FProtocoloRecebido);
    } catch (const dfe::EQzDFeEnvioIncerto& e) {
        // The lot went out whole and no answer came: eSocial may have it.
        const QString causa = fMensagemFalha(e, TOperacaoServico::Envio, nTabela);
        pMarcarLoteSemResposta(lote, causa);
        const QString texto =
            causa + QStringLiteral("\r\nO lote pode ter sido recebido pelo e-Social: confira antes de enviar de novo. "
                                   "O próximo envio destas linhas, se confirmado, reenviará o mesmo evento assinado, "
                                   "com o mesmo Id.");
        pLog(texto);
        FResumo.pAdicionar(TDesfechoLote::SemResposta, FDescricaoLote, texto);
        return false;
    } catch (const std::exception& e) {
        const QString texto = fMensagemFalha(e, TOperacaoServico::Envio, nTabela);
        pLog(texto);
        if (FRecebido) {
            // The receipt and its protocol are stored: the rows stay received.
            FResumo.pAdicionar(TDesfechoLote::RecebidoComFalha, FDescricaoLote,
                               QStringLiteral("protocolo %1, mas houve uma falha depois do recebimento:\r\n")
                                       .arg(FProtocoloRecebido) +
                                   texto);
            return false;
        }
        pMarcarLoteComErro(lote, texto);
        FResumo.pAdicionar(TDesfechoLote::Falhou, FDescricaoLote, texto);
        return false;
    }
    return !FFalhaGravacao;
}

void TBaseExportacaoController::pMarcarLoteSemResposta(const TArrExportacao& lote, const QString& cMotivo)
{
    const TBaseExportacaoDAO dao;
    const QList<TIdentificacaoEvento> eventos = fIdentificacoesEventosLote(FLoteEnviado);
    const QDateTime agora = plat::Clock::now();
    for (int k = 0; k < lote.size(); ++k) {
        rTransmissao t;
        t.nTabela = FTransmissao.nTabela;
        t.Exportacao = lote.at(k);
        const QString evento = k < eventos.size() ? eventos.at(k).Id : QString();
        pGravou(dao.pSalvarFluxo(TFluxoExportacao::EnvioLote, t));
        pGravou(dao.pSalvarStatus(TStatusExportacao::Erro, t));
        pGravou(dao.pSalvarXMLRetornoConsulta(TBaseExportacaoDAO::NotaEnvioSemResposta(evento, agora, cMotivo), t));
    }
}

void TBaseExportacaoController::pMarcarLoteComErro(const TArrExportacao& lote, const QString& cMotivo)
{
    const TBaseExportacaoDAO dao;
    const QString nota = TBaseExportacaoDAO::NotaFalhaAntesEnvio(plat::Clock::now(), cMotivo);
    for (const rExportacao& r : lote) {
        rTransmissao t;
        t.nTabela = FTransmissao.nTabela;
        t.Exportacao = r;
        pGravou(dao.pSalvarFluxo(TFluxoExportacao::EnvioLote, t));
        pGravou(dao.pSalvarStatus(TStatusExportacao::Erro, t));
        pGravou(dao.pSalvarXMLRetornoConsulta(nota, t));
    }
}

void TBaseExportacaoController::pTransmissaoExportacao(const QByteArray& AXML, TeSocialEventos ATipo)
{
    FOperacao = TTipoOperacao::tpExportar;
    const QString xml = QString::fromUtf8(AXML);
    if (ATipo == eseEnvioLote)
        FLoteEnviado = AXML;
    if (ATipo == eseRetornoLote) {
        // A receipt that cannot be read fails the lot before any row is written.
        const std::optional<qint64> codigo = fInteiroSemSinal(fLerCdResposta(xml), std::numeric_limits<int>::max());
        if (!codigo)
            throw dfe::EQzDFeException(QStringLiteral("Não foi possível ler o código de resposta do recibo do lote."));
        if (recebido(static_cast<int>(*codigo)) && fLerTagXML(QStringLiteral("protocoloEnvio"), xml).trimmed().isEmpty())
            throw dfe::EQzDFeException(QStringLiteral("O recibo do lote não traz o protocolo de envio."));
    }
    const TArrExportacao linhas = FTransmissao.aExportacoes;
    const TComandosDoLote comandos{FDao};
    QElapsedTimer relogio;
    if (ObservadorFases)
        relogio.start();
    for (int k = 0; k < linhas.size(); ++k) {
        FTransmissao.Exportacao = linhas.at(k);
        pGravarXmlBanco(xml, ATipo, k);
    }
    if (ObservadorFases)
        FNanosGravacao += relogio.nsecsElapsed();
    if (ATipo == eseRetornoLote) {
        bool ok = false;
        const int codigo = fLerCdResposta(xml).trimmed().toInt(&ok);
        if (ok && recebido(codigo)) {
            FRecebido = true;
            FProtocoloRecebido = fLerTagXML(QStringLiteral("protocoloEnvio"), xml).trimmed();
        }
    }
}

void TBaseExportacaoController::pGravarXmlBanco(const QString& AXML, TeSocialEventos ATipo, int nPosicao)
{
    const rTransmissao& t = FTransmissao;
    switch (ATipo) {
    case eseEnvioLote:
        pGravou(FDao.pSalvarXMLEnvioConsulta(AXML, t));
        pGravou(FDao.pSalvarDadosDoEnvioConsulta(AXML, t, nPosicao));
        pGravou(FDao.pSalvarFluxo(TFluxoExportacao::EnvioLote, t));
        break;
    case eseRetornoLote:
        pGravou(FDao.pSalvarXMLRetornoConsulta(AXML, t));
        pGravou(FDao.pSalvarDadosDoRetornoConsulta(AXML, t));
        if (FOperacao == TTipoOperacao::tpExportar) {
            const int codigo = static_cast<int>(
                fInteiroSemSinal(fLerCdResposta(AXML), std::numeric_limits<int>::max()).value_or(0));
            pGravou(recebido(codigo) ? FDao.pSalvarStatus(TStatusExportacao::Consultar, t)
                                     : FDao.pSalvarStatus(fStatusPorCodigoResposta(codigo), t));
        } else {
            pGravou(FDao.pSalvarStatus(AXML, t));
        }
        break;
    case eseEnvioConsulta:
        pGravou(FDao.pSalvarFluxo(TFluxoExportacao::RetornoEventos, t));
        break;
    case eseRetornoConsulta:
        pGravou(FDao.pSalvarXMLDoRetornoLote(AXML, t));
        pGravou(FDao.pSalvarDadosDoRetornoLote(AXML, t));
        pGravou(FDao.pSalvarStatus(AXML, t));
        break;
    }
}

// ---------------------------------------------------------------------------
// Consulting

bool TBaseExportacaoController::fConsultarDados(int nTabela, const rDadosSoap& rDados)
{
    FTabela = QString::number(nTabela);
    FFalhas.clear();
    FResumo.pLimpar();
    FErrosPreenchimento.clear();
    FCancelar = false;
    const plat::http::WaitWithEvents esperaComEventos;
    const int total = static_cast<int>(rDados.aConsulta.size());
    pIniciarProgresso(total);
    for (int i = 0; i < total; ++i) {
        const rConsulta& entrada = rDados.aConsulta.at(i);
        if (!entrada.Proto.trimmed().isEmpty()) {
            const QString descricao =
                QStringLiteral("Protocolo %1 (empresa %2)").arg(entrada.Proto.trimmed()).arg(entrada.Empre);
            if (FCancelar) {
                FResumo.pAdicionar(TDesfechoLote::NaoConsultado, descricao);
                FFalhas.append(descricao);
            } else {
                if (OnSituacao)
                    OnSituacao(QStringLiteral("Consultando o protocolo %1 de %2...").arg(i + 1).arg(total));
                QString causa;
                if (fConsultarProtocolo(nTabela, entrada, causa)) {
                    FResumo.pAdicionar(TDesfechoLote::Consultado, descricao);
                } else {
                    FResumo.pAdicionar(TDesfechoLote::ConsultaFalhou, descricao, causa);
                    FFalhas.append(descricao);
                }
            }
        }
        pAvancarProgresso(i + 1);
    }
    if (FCancelar)
        pLog(QStringLiteral("Consulta cancelada pelo usuário."));
    pEncerrarProgresso();
    pConcluir();
    return FFalhas.isEmpty();
}

bool TBaseExportacaoController::fConsultarProtocolo(int nTabela, const rConsulta& entrada, QString& cCausa)
{
    FTabela = QString::number(nTabela);
    FTransmissao = rTransmissao();
    FTransmissao.nTabela = nTabela;
    FTransmissao.Consulta.Proto = entrada.Proto.trimmed();
    FFalhaGravacao = false;
    FEventosNaoLocalizados.clear();
    FLoteSemEventos = false;
    FConsultar = true;
    pLog(QStringLiteral("Entrou no método de consulta"));

    auto componente = std::make_unique<TQzeSocial>();
    componente->OnTransmissaoEventos = [this](const QByteArray& AXML, TeSocialEventos ATipo) {
        pTransmissaoConsultar(AXML, ATipo);
    };
    bool resultado = false;
    QStringList causas;
    try {
        pAguardarConectarCertificadoA3SeNecessario(entrada.Empre);
        pLog(QStringLiteral("Verificou se é A3 e aguardou a conectividade"));
        pConfigurarComponenteQzeSocial(*componente, entrada.Empre);
        pLog(QStringLiteral("Configurou componente de comunicação do e-social"));
        pConfigurarCertificacao(*componente, entrada.Empre);
        pLog(QStringLiteral("Configurou o certificado"));
        pConfigurarIdentificacao(*componente, entrada.Empre);
        pLog(QStringLiteral("Configurou a indentificação no empregador e transmissor no componente"));
        QElapsedTimer relogio;
        if (ObservadorFases)
            relogio.start();
        resultado = componente->Consultar(entrada.Proto.trimmed());
        if (ObservadorFases)
            ObservadorFases(TFaseExportacao::Consultar, relogio.nsecsElapsed(),
                            static_cast<int>(componente->WebServices().ConsultaLote().RetConsultaLote().RetEventos.Count()));
        pLog(QStringLiteral("Fez a consulta\r\n\r\n"));
    } catch (const std::exception& e) {
        const QString texto = fMensagemFalha(e, TOperacaoServico::Consulta, nTabela);
        pLog(texto);
        causas.append(texto);
        resultado = false;
    }
    FConsultar = false;
    componente.reset();

    if (FLoteSemEventos) {
        const QString texto = QStringLiteral("O retorno do protocolo %1 foi processado, mas não lista nenhum evento: "
                                             "nenhuma linha foi finalizada.")
                                  .arg(FTransmissao.Consulta.Proto);
        pLog(texto);
        causas.append(texto);
        resultado = false;
    }

    if (!FEventosNaoLocalizados.isEmpty()) {
        const QString texto = QStringLiteral("O retorno do protocolo %1 não traz os eventos: %2")
                                  .arg(FTransmissao.Consulta.Proto, FEventosNaoLocalizados.join(QStringLiteral(", ")));
        pLog(texto);
        causas.append(texto);
        resultado = false;
    }
    if (FFalhaGravacao)
        causas.append(QStringLiteral("Não foi possível gravar o retorno em todas as linhas."));
    cCausa = causas.join(QStringLiteral("\r\n"));
    return resultado && !FFalhaGravacao;
}

int TBaseExportacaoController::fAdotarProtocolo(int nEmpresa, const QString& cProtocolo, const QByteArray& AResposta)
{
    const QString protocolo = cProtocolo.trimmed();
    // The Ids of the events the answer lists (each <evento Id="..."> of retornoEventos).
    static const QRegularExpression reEvento(QStringLiteral("<(?:\\w+:)?evento\\s+Id=\"([^\"]+)\""));
    QStringList ids;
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
                pGravou(FDao.pSalvarProtocolo(protocolo, t));
                adotou = true;
            }
        if (!adotou)
            continue;
        // The protocol's rows of this event now take the answer as a consult of it gives it.
        const int antes = FDao.fPegarTodosRegistrosComMesmoProtocolo(protocolo, nTabela).size();
        FTabela = QString::number(nTabela);
        FTransmissao = rTransmissao();
        FTransmissao.nTabela = nTabela;
        FTransmissao.Consulta.Proto = protocolo;
        FEventosNaoLocalizados.clear();
        FLoteSemEventos = false;
        pTransmissaoConsultar(AResposta, eseEnvioConsulta);
        pTransmissaoConsultar(AResposta, eseRetornoConsulta);
        aplicadas += antes;
        pLog(QStringLiteral("Aplicou o resultado do protocolo %1 às linhas do evento S-%2 cujos Ids ele traz.")
                 .arg(protocolo)
                 .arg(nTabela, 4, 10, QLatin1Char('0')));
    }
    return aplicadas;
}

void TBaseExportacaoController::pTransmissaoConsultar(const QByteArray& AXML, TeSocialEventos ATipo)
{
    FOperacao = TTipoOperacao::tpConsultar;
    const int nTabela = FTransmissao.nTabela;
    const QString protocolo = FTransmissao.Consulta.Proto;
    const rArrTransmissao linhas = FDao.fPegarTodosRegistrosComMesmoProtocolo(protocolo, nTabela);
    const TComandosDoLote comandos{FDao};
    for (const rTransmissao& linha : linhas) {
        FTransmissao.Exportacao = linha.Exportacao;
        FTransmissao.Consulta.Event = linha.Consulta.Event;
        if (ATipo == eseRetornoConsulta)
            pGravarXmlBancoConsulta(AXML);
        else
            pGravarXmlBanco(QString::fromUtf8(AXML), ATipo);
    }
}

void TBaseExportacaoController::pGravarXmlBancoConsulta(const QByteArray& AXML)
{
    const QString resposta = QString::fromUtf8(AXML);
    const rTransmissao& t = FTransmissao;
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
        if (ok && (codigo == 201 || codigo == 202) &&
            fEnviouRemocao(FDao, t.Exportacao.Empre, t.Consulta.Event)) {
            pGravou(FDao.pDeletarTodosDadosEmpresaNoBanco(t.Exportacao.Empre));
            return;
        }
    }
    // A processed lot that lists no event at all finalises nothing: the row
    // keeps its state and the answer is kept.
    if (!retorno.TemEventos) {
        bool ok = false;
        const int codigoLote = fLerCdResposta(resposta).trimmed().toInt(&ok);
        if (ok && recebido(codigoLote)) {
            pGravou(FDao.pSalvarXMLDoRetornoLote(resposta, t));
            FLoteSemEventos = true;
            return;
        }
    }
    // A processed lot that does not list the row's event: the row keeps its
    // state and takes nobody else's receipt; only the answer is kept.
    if (retorno.TemEventos && !retorno.Encontrado) {
        pGravou(FDao.pSalvarXMLDoRetornoLote(resposta, t));
        FEventosNaoLocalizados.append(t.Consulta.Event.isEmpty() ? QStringLiteral("(sem Id)") : t.Consulta.Event);
        return;
    }
    if (t.nTabela == 1000) {
        // One event per S-1000 lot: the reception time and code are the lot's.
        pGravarXmlBanco(resposta, eseRetornoConsulta);
        return;
    }
    const QString parte = retorno.Encontrado ? retorno.Parte : resposta;
    pGravou(FDao.pSalvarXMLDoRetornoLote(resposta, t));
    pGravou(FDao.pSalvarDadosDoRetornoLote(parte, t));
    pGravou(FDao.pSalvarStatus(parte, t));
}

// ---------------------------------------------------------------------------
// Component set-up

void TBaseExportacaoController::pAguardarConectarCertificadoA3SeNecessario(int nEmpresa)
{
    if (TCertificadoDigitalDAO().Obter(nEmpresa).Modelo != TTipoCertificado::A3)
        return;
    const auto conectado = [this, nEmpresa] {
        TQzeSocial sonda;
        pConfigurarCertificacao(sonda, nEmpresa);
        sonda.SSL().CarregarCertificado();
        const dfe::TSSLTipoCertificado tipo = sonda.SSL().CertTipo();
        return tipo == dfe::tpcA1 || tipo == dfe::tpcA3;
    };
    int falhas = 0;
    while (!conectado()) {
        if (++falhas <= 3) {
            plat::messages().warning(QStringLiteral("Certificado A3 não conectado, favor conectar e tentar novamente !"));
            QElapsedTimer espera;
            espera.start();
            while (espera.elapsed() < IntervaloEsperaA3) {
                processarMensagens();
                QThread::msleep(20);
            }
            continue;
        }
        if (!plat::messages().confirm(QStringLiteral("Erro ao tentar ler o certificado A3\r\nDeseja continuar tentando?"),
                                      QStringLiteral("Confirmação")))
            return;
        falhas = 0;
    }
}

void TBaseExportacaoController::pConfigurarComponenteQzeSocial(TQzeSocial& AQzeSocial, int)
{
    const QString pasta = plat::Paths::baseFolder();
    const QString docs = pasta + QString::fromLatin1(plat::folders::Documents);
    TConfiguracoeseSocial& c = AQzeSocial.Configuracoes();

    TArquivosConfeSocial& arquivos = c.Arquivos();
    arquivos.Salvar = true;
    arquivos.SetSepararPorMes(true);
    arquivos.AdicionarLiteral = true;
    arquivos.EmissaoPatheSocial = false;
    arquivos.SepararPorCNPJ = false;
    arquivos.SepararPorModelo = false;
    arquivos.SetPathSalvar(docs);
    arquivos.SetPathSchemas(fCaminhoSchemas(pasta));
    arquivos.PatheSocial = docs;

    TGeralConfeSocial& geral = c.Geral();
    geral.ExibirErroSchema = true;
    geral.RetirarAcentos = true;
    geral.SetFormatoAlerta(QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."));
    geral.VersaoDF = ve02_04_02;
    geral.Salvar = true;
    geral.ValidarDigest = true;
    geral.TipoEmpregador = static_cast<TEmpregador>(FConfig.inteiro(TConfigCert::TipoEmpregado));

    dfe::TWebServicesConf& ws = c.WebServices();
    ws.SetUF(FConfig.texto(TConfigCert::UFDestino));
    ws.Ambiente = fAmbienteUsuario() == QLatin1String("0") ? dfe::taProducao : dfe::taHomologacao;
    ws.Visualizar = false;
    ws.Salvar = false;
    ws.AjustaAguardaConsultaRet = false;
    ws.SetTentativas(5);
    ws.SetIntervaloTentativas(1000);
    ws.SetTimeOut(TimeOutWebServices);
    ws.SetProxyHost(FConfig.texto(TConfigCert::ProxyHost));
    ws.SetProxyPort(FConfig.texto(TConfigCert::ProxyPort));
    ws.SetProxyUser(FConfig.texto(TConfigCert::ProxyUser));
    ws.SetProxyPass(FConfig.texto(TConfigCert::ProxyPass));
}

void TBaseExportacaoController::pConfigurarCertificacao(TQzeSocial& AQzeSocial, int nEmpresa)
{
    const rCertificadoDigital cert = TCertificadoDigitalDAO().Obter(nEmpresa);
    if (cert.Modelo == TTipoCertificado::NaoDefinido)
        throw dfe::EQzDFeException(QStringLiteral("Modelo do certificado não definido !"));
    if (cert.Modelo == TTipoCertificado::A1 && cert.ArquivoPFX.trimmed().isEmpty())
        throw dfe::EQzDFeException(QStringLiteral("Arquivo PFX não definido !"));
    if (cert.Modelo == TTipoCertificado::A1 && !QFile::exists(cert.ArquivoPFX))
        throw dfe::EQzDFeException(QStringLiteral("Arquivo PFX não localizado !"));
    if (cert.Modelo == TTipoCertificado::A3 && cert.NumeroSerie.trimmed().isEmpty())
        throw dfe::EQzDFeException(QStringLiteral("Número de série do certificado A3 não definido !"));
    if (cert.Modelo == TTipoCertificado::A3 && cert.Senha.isEmpty())
        throw dfe::EQzDFeException(QStringLiteral("Senha do certificado A3 não definida !"));

    TConfiguracoeseSocial& c = AQzeSocial.Configuracoes();
    c.WebServices().SetSSLType(static_cast<dfe::TSSLType>(FConfig.inteiro(TConfigCert::SSLType)));
    c.Certificados().VerificarValidade = true;
    dfe::TGeralConf& geral = c.Geral();
    if (cert.Modelo == TTipoCertificado::A1) {
        geral.SetSSLLib(static_cast<dfe::TSSLLib>(FConfig.inteiro(TConfigCert::A1SSLLib)));
        geral.SetSSLCryptLib(static_cast<dfe::TSSLCryptLib>(FConfig.inteiro(TConfigCert::A1CryptLib)));
        geral.SetSSLHttpLib(static_cast<dfe::TSSLHttpLib>(FConfig.inteiro(TConfigCert::A1HttpLib)));
        geral.SetSSLXmlSignLib(static_cast<dfe::TSSLXmlSignLib>(FConfig.inteiro(TConfigCert::A1XmlSignLib)));
        c.Certificados().SetArquivoPFX(cert.ArquivoPFX);
        c.Certificados().SetSenha(cert.Senha);
        return;
    }
    if (cert.Modelo != TTipoCertificado::A3)
        return;
    if (FConsultar) {
        geral.SetSSLLib(dfe::libWinCrypt);
        geral.SetSSLCryptLib(dfe::cryWinCrypt);
        geral.SetSSLHttpLib(dfe::httpWinHttp);
        geral.SetSSLXmlSignLib(dfe::xsMsXml);
    } else {
        geral.SetSSLLib(dfe::libCustom);
        geral.SetSSLCryptLib(dfe::cryWinCrypt);
        geral.SetSSLHttpLib(dfe::httpWinHttp);
        geral.SetSSLXmlSignLib(dfe::xsNone);
        if (!getPedirSenhaA3())
            c.Certificados().SetSenha(cert.Senha);
    }
    c.Certificados().SetNumeroSerie(cert.NumeroSerie);
    AQzeSocial.SSL().CarregarCertificado();
}

QString TBaseExportacaoController::getCPFCertificado(const QString& SubjectName)
{
    const qsizetype cn = SubjectName.indexOf(QLatin1String("CN="));
    if (cn < 0)
        return {};
    const qsizetype doisPontos = SubjectName.indexOf(QLatin1Char(':'), cn);
    if (doisPontos < 0)
        return {};
    const QString cpf = fSomenteNumeros(SubjectName.mid(doisPontos + 1, 11));
    return cpf.size() == 11 && cpf.toLongLong() != 0 && fValidarCPF(cpf, true) ? cpf : QString();
}

void TBaseExportacaoController::pConfigurarIdentificacao(TQzeSocial& AQzeSocial, int nEmpresa)
{
    QString cnpj;
    QString cpf;
    try {
        AQzeSocial.SSL().CarregarCertificadoSeNecessario();
        cnpj = AQzeSocial.SSL().CertCNPJ().trimmed();
    } catch (const std::exception&) {
        cnpj.clear();  // the certificate's own failure shows when it is used
    }

    const std::unique_ptr<TTabGrEmpr> empresa = T1000DAO().Obter(nEmpresa);
    const QString cnpjEmpresa = empresa->NOCGC_EMPR.value().trimmed();
    const QString cpfEmpresa = empresa->NOCPF_EMPR.value().trimmed();
    const TCertificadoDigitalDAO certificados;
    const bool procurador = certificados.IsProcurador(nEmpresa);
    const QString inscricao = certificados.Obter(nEmpresa).NumeroInscricao.trimmed();

    if (cnpj.isEmpty()) {
        try {
            cpf = getCPFCertificado(AQzeSocial.SSL().CertSubjectName());
        } catch (const std::exception&) {
            cpf.clear();
        }
    }
    if (cnpj.isEmpty() && cpf.isEmpty()) {
        if (procurador)
            cpf = inscricao;
        else if (!cnpjEmpresa.isEmpty())
            cnpj = cnpjEmpresa;
        else
            cpf = cpfEmpresa;
    }
    // A blank number never counts as valid.
    const bool valido = (!cnpj.isEmpty() && fValidarCNPJ(cnpj)) || (!inscricao.isEmpty() && fValidarCNPJ(inscricao)) ||
                        (!inscricao.isEmpty() && fValidarCPF(inscricao, true)) ||
                        (!cpf.isEmpty() && fValidarCPF(cpf, true));
    if (!valido)
        throw dfe::EQzDFeException(
            QStringLiteral("Erro ao ler CNPJ/CPF do certificado, CNPJ do cadastro de empresa e inscrição do procurador !"));

    TGeralConfeSocial& geral = AQzeSocial.Configuracoes().Geral();
    geral.IdTransmissor = !cnpj.isEmpty() ? cnpj : cpf;
    if (!cnpjEmpresa.isEmpty()) {
        geral.IdEmpregador = cnpjEmpresa;
        geral.TipoEmpregador = tePessoaJuridica;
    } else {
        geral.IdEmpregador = cpfEmpresa;
        geral.TipoEmpregador = tePessoaFisica;
    }
}

void TBaseExportacaoController::pAssinarEventos(TQzeSocial& componente, int nEventos)
{
    if (!ObservadorFases) {
        componente.AssinarEventos();
        return;
    }
    // The events report their generation, signing and validation one by one.
    struct Somas {
        qint64 assinar = 0, validar = 0;
    } somas;
    esocial::DefinirObservadorFasesEvento(
        [](void* contexto, esocial::TFaseEvento fase, qint64 nanos) {
            Somas& s = *static_cast<Somas*>(contexto);
            (fase == esocial::TFaseEvento::Validar ? s.validar : s.assinar) += nanos;
        },
        &somas);
    try {
        componente.AssinarEventos();
    } catch (...) {
        esocial::DefinirObservadorFasesEvento(nullptr, nullptr);
        throw;
    }
    esocial::DefinirObservadorFasesEvento(nullptr, nullptr);
    ObservadorFases(TFaseExportacao::Assinar, somas.assinar, nEventos);
    ObservadorFases(TFaseExportacao::Validar, somas.validar, nEventos);
}
