#include "export/engine/BaseExportacaoController.h"

#include "platform/Messages.h"
#include "platform/Settings.h"
#include "platform/http/HttpCore.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QThread>
#include <algorithm>

namespace {

void processarMensagens()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

}  // namespace

TBaseExportacaoController::TBaseExportacaoController(QProgressBar* PBCarregamento) : FPBCarregamento(PBCarregamento) {}

TBaseExportacaoController::~TBaseExportacaoController() = default;

int TBaseExportacaoController::fTempoRespostaPadrao()
{
    bool ok = false;
    const int segundos =
        plat::Settings::read(QString::fromLatin1(plat::installation::TempoRespostaServicos)).trimmed().toInt(&ok);
    return (ok && segundos > 0 ? segundos : 60) * 1000;
}

int TBaseExportacaoController::fThreadsPadrao()
{
    return std::max(1, QThread::idealThreadCount());
}

TPreparacaoComponente& TBaseExportacaoController::fPreparacao()
{
    FPreparacao.TimeOut = TimeOutWebServices;
    FPreparacao.IntervaloEsperaA3 = IntervaloEsperaA3;
    return FPreparacao;
}

void TBaseExportacaoController::pIniciarExecucao()
{
    FExecucao.pIniciar();
    FCancelar = false;
    fPreparacao();
}

// ---------------------------------------------------------------------------
// Progress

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
// Sending

bool TBaseExportacaoController::fExportarDados(int nTabela, const rDadosSoap& rDados)
{
    pIniciarExecucao();
    const TPreparacaoComponente::TExecucao execucao(FPreparacao);
    // The statements that write the rows and read a protocol's rows are prepared once for the run.
    const TBaseExportacaoDAO::TComandosDaExecucao comandos(FDao);
    const plat::http::WaitWithEvents esperaComEventos;
    const QList<TArrExportacao> lotes = TLotesExportacao::fLotes(nTabela, rDados.aExportacao);
    FReenvio.pConfirmar(nTabela, rDados.aExportacao);
    const int total = static_cast<int>(lotes.size());
    pIniciarProgresso(total);
    // Lots built ahead of the one sent: while a lot is on the wire the lots
    // after it are built here and signed (on the signing threads, or here with
    // one); the ones not sent at the end (a cancel, a failure that ends the
    // run) are dropped.
    const int adiante = nTabela == 1000 ? 0 : std::max(0, ThreadsAssinatura);
    FEnvio.pDefinirThreads(adiante);
    const TMedicaoFases::TEscopoEventos medicaoEventos(FMedicao);
    struct TDescarte {
        TEnvioLotes& envio;
        ~TDescarte() { envio.pDescartarAdiantados(); }
    } descarte{FEnvio};
    int adiantados = 0;
    // The lots up to nUltimo (from 0) not yet built ahead.
    const auto adiantarAte = [&](int nUltimo) {
        for (; adiante > 0 && adiantados < total && adiantados <= nUltimo; ++adiantados)
            FEnvio.pAdiantar(nTabela, lotes.at(adiantados));
    };
    int primeira = 0;
    for (int i = 0; i < total; ++i) {
        const TArrExportacao& lote = lotes.at(i);
        FExecucao.DescricaoLote = TLotesExportacao::fDescricao(i + 1, total, lote, primeira);
        if (FCancelar) {
            FExecucao.Resumo.pAdicionar(TDesfechoLote::NaoEnviado, FExecucao.DescricaoLote);
            FExecucao.Falhas.append(FExecucao.DescricaoLote);
        } else {
            // The lot itself, unless it was built while the one before it was on the wire.
            adiantarAte(i);
            if (OnSituacao)
                OnSituacao(QStringLiteral("Enviando o lote %1 de %2 (linhas %3 a %4 de %5)...")
                               .arg(i + 1)
                               .arg(total)
                               .arg(primeira + 1)
                               .arg(primeira + lote.size())
                               .arg(rDados.aExportacao.size()));
            // While it is on the wire, the next ones (their build's failure is
            // raised at their turn; what else fails is met again there, as
            // that lot is then built in turn).
            const plat::http::WorkWhileWaiting enquantoEnvia([&] {
                const QElapsedTimer relogio = FMedicao.fIniciar();
                adiantarAte(i + adiante);
                FMedicao.pSomarTrabalhoNaEspera(relogio);
            });
            const bool ok = nTabela == 1000 ? fExportarDadosSOAP(nTabela, lote.first()) : fExportarDadosSOAP(nTabela, lote);
            if (!ok)
                FExecucao.Falhas.append(FExecucao.DescricaoLote);
        }
        primeira += static_cast<int>(lote.size());
        pAvancarProgresso(i + 1);
    }
    if (FCancelar)
        FExecucao.pLog(QStringLiteral("Envio cancelado pelo usuário."));
    pEncerrarProgresso();
    pConcluir();
    return FExecucao.Falhas.isEmpty();
}

bool TBaseExportacaoController::fExportarDadosSOAP(int nTabela, const TArrExportacao& rDados)
{
    fPreparacao();
    return rDados.isEmpty() || FEnvio.fEnviar(nTabela, rDados, false);
}

bool TBaseExportacaoController::fExportarDadosSOAP(int nTabela, const rExportacao& rDados)
{
    fPreparacao();
    return FEnvio.fEnviar(nTabela, TArrExportacao{rDados}, true);
}

void TBaseExportacaoController::pConcluir()
{
    const TResumoExportacao& resumo = FExecucao.Resumo;
    if (resumo.fVazio())
        return;
    const QString texto = resumo.fTexto();
    // A single lot received (protocol consulted) is in the log step by step already.
    if (resumo.Itens().size() > 1 || !resumo.fTudoCerto())
        FExecucao.pLog(texto);
    const QString erros = FExecucao.ErrosPreenchimento.trimmed();
    if (!erros.isEmpty()) {
        if (OnErrosPreenchimento)
            OnErrosPreenchimento(erros);
        else
            plat::messages().error(erros);
    }
    if (OnResumo) {
        OnResumo(resumo);
        return;
    }
    // Rows left out by the filling validation are in the error list already.
    const auto& itens = resumo.Itens();
    if (std::any_of(itens.begin(), itens.end(), [](const TResumoExportacao::TItem& i) {
            return i.desfecho != TDesfechoLote::LinhaInvalida && !TResumoExportacao::fCerto(i.desfecho);
        }))
        plat::messages().warning(texto);
}

// ---------------------------------------------------------------------------
// Consulting

bool TBaseExportacaoController::fConsultarDados(int nTabela, const rDadosSoap& rDados)
{
    pIniciarExecucao();
    const TPreparacaoComponente::TExecucao execucao(FPreparacao);
    // The statements that write the rows and read a protocol's rows are prepared once for the run.
    const TBaseExportacaoDAO::TComandosDaExecucao comandos(FDao);
    const plat::http::WaitWithEvents esperaComEventos;
    const int total = static_cast<int>(rDados.aConsulta.size());
    pIniciarProgresso(total);
    const TConsultaLotes::TDesfecho desfecho = [this](const QString& cDescricao, bool bOk, const QString& cCausa) {
        if (bOk) {
            FExecucao.Resumo.pAdicionar(TDesfechoLote::Consultado, cDescricao);
        } else {
            FExecucao.Resumo.pAdicionar(TDesfechoLote::ConsultaFalhou, cDescricao, cCausa);
            FExecucao.Falhas.append(cDescricao);
        }
    };
    // Each protocol's answer is stored while the next one's request is on the
    // wire; the last one's at the end (or when the run stops early).
    struct TConclusao {
        TConsultaLotes& consulta;
        ~TConclusao() { consulta.pConcluirPendente(); }
    } conclusao{FConsulta};
    for (int i = 0; i < total; ++i) {
        const rConsulta& entrada = rDados.aConsulta.at(i);
        if (!entrada.Proto.trimmed().isEmpty()) {
            const QString descricao =
                QStringLiteral("Protocolo %1 (empresa %2)").arg(entrada.Proto.trimmed()).arg(entrada.Empre);
            if (FCancelar) {
                FConsulta.pConcluirPendente();
                FExecucao.Resumo.pAdicionar(TDesfechoLote::NaoConsultado, descricao);
                FExecucao.Falhas.append(descricao);
            } else {
                if (OnSituacao)
                    OnSituacao(QStringLiteral("Consultando o protocolo %1 de %2...").arg(i + 1).arg(total));
                FConsulta.pConsultar(nTabela, entrada, descricao, desfecho);
            }
        }
        pAvancarProgresso(i + 1);
    }
    FConsulta.pConcluirPendente();
    if (FCancelar)
        FExecucao.pLog(QStringLiteral("Consulta cancelada pelo usuário."));
    pEncerrarProgresso();
    pConcluir();
    return FExecucao.Falhas.isEmpty();
}

int TBaseExportacaoController::fAdotarProtocolo(int nEmpresa, const QString& cProtocolo, const QByteArray& AResposta)
{
    return FConsulta.fAdotarProtocolo(nEmpresa, cProtocolo, AResposta);
}

// ---------------------------------------------------------------------------
// Component set-up

void TBaseExportacaoController::pAguardarConectarCertificadoA3SeNecessario(int nEmpresa)
{
    fPreparacao().pAguardarConectarCertificadoA3SeNecessario(nEmpresa);
}

void TBaseExportacaoController::pConfigurarComponenteQzeSocial(esocial::TQzeSocial& AQzeSocial, int nEmpresa)
{
    fPreparacao().pConfigurarComponenteQzeSocial(AQzeSocial, nEmpresa);
}

void TBaseExportacaoController::pConfigurarCertificacao(esocial::TQzeSocial& AQzeSocial, int nEmpresa)
{
    fPreparacao().pConfigurarCertificacao(AQzeSocial, nEmpresa);
}

void TBaseExportacaoController::pConfigurarIdentificacao(esocial::TQzeSocial& AQzeSocial, int nEmpresa)
{
    fPreparacao().pConfigurarIdentificacao(AQzeSocial, nEmpresa);
}
