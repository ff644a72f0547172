#include "export/engine/BaseExportacaoController.h"

#include "dfe/ssl/DFeException.h"
#include "esocial/service/QzeSocial.h"
#include "export/builders/ConstrutorEvento.h"
#include "esocial/events/base/MedicaoFases.h"
#include "export/builders/ExportacaoTab1000.h"
#include "export/certificates/CertificadoDigitalDAO.h"
#include "export/codes/TabelasEventos.h"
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
#include "export/worktables/RespostaXml.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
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

// The message of a failure as its class keeps it.
QString mensagemDe(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const dfe::EQzDFeException*>(&e))
        return d->Message();
    return QString::fromUtf8(e.what());
}

void processarMensagens()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// The list of enumerated fields whose value is outside their enumeration in
// the component's events of one kind; empty when every value is one of them.
QString fCamposForaDaEnumeracao(TQzeSocial& componente, int nCodigo)
{
    TEventos& eventos = componente.Eventos();
    const QString nome = QStringLiteral("S-%1").arg(nCodigo, 4, 10, QLatin1Char('0'));
    const std::initializer_list<TConteinerEventos*> conteineres = {&eventos.Iniciais(), &eventos.Tabelas(),
                                                                   &eventos.NaoPeriodicos(), &eventos.Periodicos()};
    for (TConteinerEventos* conteiner : conteineres)
        for (TColecaoEventosBase* colecao : conteiner->Colecoes())
            if (TipoEventoToStr(colecao->TipoEvento()) == nome) {
                QString cMsg;
                TValidarEventosController().fValidarDadosExportacao(colecao, nCodigo, cMsg);
                return cMsg;
            }
    return {};
}

bool recebido(int codigo)
{
    return fStatusPorCodigoResposta(codigo) == TStatusExportacao::Finalizado;
}

QString descricaoLote(int nLote, int nTotal, const TArrExportacao& lote, int nPrimeira)
{
    return QStringLiteral("Lote %1 de %2 (empresa %3, linhas %4 a %5)")
        .arg(nLote)
        .arg(nTotal)
        .arg(lote.value(0).Empre)
        .arg(nPrimeira + 1)
        .arg(nPrimeira + lote.size());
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

void TBaseExportacaoController::pResumirFalhas(int nTotal, const QString& cTipo)
{
    if (nTotal > 1 && !FFalhas.isEmpty())
        plat::messages().warning(QStringLiteral("Falharam %1 de %2 %3:\r\n").arg(FFalhas.size()).arg(nTotal).arg(cTipo) +
                                 FFalhas.join(QStringLiteral("\r\n")));
}

// ---------------------------------------------------------------------------
// Lots

int TBaseExportacaoController::fGrupoEnvio(int nTabela, const rExportacao& primeira)
{
    const int grupo = TTabelasEventos::getTipoGrupo(nTabela);
    if (grupo == GrupoPeriodicos && primeira.Opera == opExclusao)
        return GrupoNaoPeriodicos;
    return grupo;
}

int TBaseExportacaoController::fCodigoConstrutor(int nTabela, const rExportacao& primeira)
{
    const int grupo = TTabelasEventos::getTipoGrupo(nTabela);
    if ((grupo == GrupoNaoPeriodicos || grupo == GrupoPeriodicos) &&
        conversoes::GetTipoOperacao(primeira.Opera) == mlExclusao)
        return 3000;
    if (nTabela == 1299 && primeira.Reabe.trimmed().toUpper() == QLatin1String("S"))
        return 1298;
    return nTabela;
}

QList<TArrExportacao> TBaseExportacaoController::fLotes(int nTabela, const TArrExportacao& rDados)
{
    QList<TArrExportacao> lotes;
    if (nTabela == 1000) {
        for (const rExportacao& r : rDados)
            lotes.append(TArrExportacao{r});
        return lotes;
    }
    // Rows decided alike, in the order their first row appears.
    struct Grupo {
        int empresa, construtor, envio;
        TArrExportacao linhas;
    };
    QList<Grupo> grupos;
    for (const rExportacao& r : rDados) {
        const int construtor = fCodigoConstrutor(nTabela, r);
        const int envio = fGrupoEnvio(nTabela, r);
        auto it = std::find_if(grupos.begin(), grupos.end(), [&](const Grupo& g) {
            return g.empresa == r.Empre && g.construtor == construtor && g.envio == envio;
        });
        if (it == grupos.end())
            grupos.append({r.Empre, construtor, envio, {r}});
        else
            it->linhas.append(r);
    }
    for (const Grupo& g : grupos)
        for (qsizetype i = 0; i < g.linhas.size(); i += TamanhoLote)
            lotes.append(g.linhas.mid(i, TamanhoLote));
    return lotes;
}

// ---------------------------------------------------------------------------
// Sending

bool TBaseExportacaoController::fExportarDados(int nTabela, const rDadosSoap& rDados)
{
    FTabela = QString::number(nTabela);
    FFalhas.clear();
    const QList<TArrExportacao> lotes = fLotes(nTabela, rDados.aExportacao);
    pIniciarProgresso(static_cast<int>(lotes.size()));
    int primeira = 0;
    for (int i = 0; i < lotes.size(); ++i) {
        const TArrExportacao& lote = lotes.at(i);
        const bool ok = nTabela == 1000 ? fExportarDadosSOAP(nTabela, lote.first()) : fExportarDadosSOAP(nTabela, lote);
        if (!ok)
            FFalhas.append(descricaoLote(i + 1, static_cast<int>(lotes.size()), lote, primeira));
        primeira += static_cast<int>(lote.size());
        pAvancarProgresso(i + 1);
    }
    pEncerrarProgresso();
    pResumirFalhas(static_cast<int>(lotes.size()), QStringLiteral("lotes"));
    return FFalhas.isEmpty();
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
        QStringList ids;
        for (const rExportacao& r : reenvio)
            ids.append(r.Event.trimmed());
        const QString pergunta =
            QStringLiteral("O último envio do evento %1 saiu sem resposta do e-Social: ele pode ter sido recebido.\r\n"
                           "Confira no e-Social antes de enviar de novo.\r\n\r\n"
                           "Deseja reenviar o mesmo evento assinado, com o mesmo Id?")
                .arg(ids.join(QStringLiteral(", ")));
        if (plat::messages().confirm(pergunta, QStringLiteral("Confirmação")))
            ok = fEnviarLote(nTabela, reenvio, bLinhaUnica, assinados);
        else
            ok = false;
    }
    if (!novas.isEmpty())
        ok = fEnviarLote(nTabela, novas, bLinhaUnica, {}) && ok;
    return ok;
}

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
    const int codigoConstrutor = bLinhaUnica ? nTabela : fCodigoConstrutor(nTabela, primeira);
    QString camposSemValor;
    if (assinados.isEmpty()) {
        const QString semRecibo = fLinhasSemRecibo(nTabela, lote);
        if (!semRecibo.isEmpty()) {
            pLog(semRecibo);
            plat::messages().warning(semRecibo);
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
        camposSemValor = construtor->CamposSemValor().fMensagem(nTabela);
        if (camposSemValor.isEmpty())
            camposSemValor = fCamposForaDaEnumeracao(*componente, codigoConstrutor);
        if (!preenchido)
            return true;  // the builder dropped the lot: nothing is sent, written or shown
    } else {
        // An event this system does not build yet: nothing is signed or sent and the rows stay as they were.
        const QString texto = QStringLiteral("O evento S-%1 ainda não é exportado por este sistema: nada foi enviado.")
                                  .arg(codigoConstrutor, 4, 10, QLatin1Char('0'));
        pLog(texto);
        plat::messages().warning(texto);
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
        // An enumerated field without a value would be written as a wrong code: the lot stops here.
        if (!camposSemValor.isEmpty())
            throw EValorEnumeradoAusente(camposSemValor);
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
        componente->Enviar(bLinhaUnica ? TTabelasEventos::getTipoGrupo(nTabela) : fGrupoEnvio(nTabela, primeira));
        if (ObservadorFases) {
            ObservadorFases(TFaseExportacao::Enviar, relogioEnvio.nsecsElapsed() - FNanosGravacao,
                            static_cast<int>(lote.size()));
            ObservadorFases(TFaseExportacao::Gravar, FNanosGravacao, static_cast<int>(lote.size()));
        }
        pLog(QStringLiteral("Enviou o XML para o e-social\r\n\r\n"));

        // A lot that eSocial did not receive is a failed lot (its rows hold the receipt's status).
        TRetEnvioLote& recibo = componente->WebServices().EnvioLote().RetEnvioLote();
        if (!recebido(recibo.Status.cdResposta)) {
            QString texto = QStringLiteral("%1 - %2").arg(recibo.Status.cdResposta).arg(recibo.Status.descResposta);
            for (int i = 0; i < recibo.Status.Ocorrencias.Count(); ++i) {
                const auto& o = recibo.Status.Ocorrencias.Items(i);
                texto += QStringLiteral("\r\n%1 - %2").arg(o.Codigo).arg(o.Descricao);
            }
            texto = TTraduzirMensagem().fTraduzirMsgErro(texto, nTabela);
            pLog(texto);
            plat::messages().warning(texto);
            return false;
        }
    } catch (const EValorEnumeradoAusente& e) {
        pMarcarLoteComErro(lote, e.Lista().trimmed());
        pLog(e.Lista().trimmed());
        if (OnErrosPreenchimento)
            OnErrosPreenchimento(e.Lista().trimmed());
        else
            plat::messages().error(e.Lista().trimmed());
        return false;
    } catch (const dfe::EQzDFeEnvioIncerto& e) {
        // The lot went out whole and no answer came: eSocial may have it.
        const QString causa = TTraduzirMensagem().fTraduzirMsgErro(mensagemDe(e), nTabela);
        pMarcarLoteSemResposta(lote, causa);
        const QString texto =
            causa + QStringLiteral("\r\nO lote pode ter sido recebido pelo e-Social: confira antes de enviar de novo. "
                                   "O próximo envio destas linhas, se confirmado, reenviará o mesmo evento assinado, "
                                   "com o mesmo Id.");
        pLog(texto);
        plat::messages().warning(texto);
        return false;
    } catch (const std::exception& e) {
        const QString texto = TTraduzirMensagem().fTraduzirMsgErro(mensagemDe(e), nTabela);
        pLog(texto);
        if (FRecebido) {
            // The receipt and its protocol are stored: the rows stay received.
            plat::messages().warning(QStringLiteral("O lote foi recebido pelo e-Social (protocolo %1), mas houve uma "
                                                    "falha depois do recebimento:\r\n")
                                         .arg(FProtocoloRecebido) +
                                     texto);
            return false;
        }
        pMarcarLoteComErro(lote, texto);
        plat::messages().warning(texto);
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
    pIniciarProgresso(static_cast<int>(rDados.aConsulta.size()));
    int consultados = 0;
    for (int i = 0; i < rDados.aConsulta.size(); ++i) {
        const rConsulta& entrada = rDados.aConsulta.at(i);
        if (!entrada.Proto.trimmed().isEmpty()) {
            ++consultados;
            if (!fConsultarProtocolo(nTabela, entrada))
                FFalhas.append(QStringLiteral("Protocolo %1 (empresa %2)").arg(entrada.Proto.trimmed()).arg(entrada.Empre));
        }
        pAvancarProgresso(i + 1);
    }
    pEncerrarProgresso();
    pResumirFalhas(consultados, QStringLiteral("protocolos"));
    return FFalhas.isEmpty();
}

bool TBaseExportacaoController::fConsultarProtocolo(int nTabela, const rConsulta& entrada)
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
        const QString texto = TTraduzirMensagem().fTraduzirMsgErro(mensagemDe(e), nTabela);
        pLog(texto);
        plat::messages().warning(texto);
        resultado = false;
    }
    FConsultar = false;
    componente.reset();

    if (FLoteSemEventos) {
        const QString texto = QStringLiteral("O retorno do protocolo %1 foi processado, mas não lista nenhum evento: "
                                             "nenhuma linha foi finalizada.")
                                  .arg(FTransmissao.Consulta.Proto);
        pLog(texto);
        plat::messages().warning(texto);
        resultado = false;
    }

    if (!FEventosNaoLocalizados.isEmpty()) {
        plat::messages().warning(QStringLiteral("O retorno do protocolo %1 não traz os eventos: %2")
                                     .arg(FTransmissao.Consulta.Proto, FEventosNaoLocalizados.join(QStringLiteral(", "))));
        resultado = false;
    }
    return resultado && !FFalhaGravacao;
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
