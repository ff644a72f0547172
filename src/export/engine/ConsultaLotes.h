#pragma once
// Consults one protocol and stores its answer: the request moves the
// protocol's rows to flow 2, and each row takes the part of the answer that
// belongs to its own event (matched by event Id). A row whose event the
// processed answer does not list keeps its state. Also applies an answer got
// elsewhere (the protocol query) to the open rows whose event Ids it lists.
#include "esocial/events/CodeTables.gen.h"
#include "foundation/records/ExportRecords.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TBaseExportacaoDAO;
class TExecucaoExportacao;
class TMedicaoFases;
class TPreparacaoComponente;

class TConsultaLotes {
public:
    TConsultaLotes(TBaseExportacaoDAO& dao, TExecucaoExportacao& execucao, TPreparacaoComponente& preparacao,
                   TMedicaoFases& medicao)
        : FDao(dao), FExecucao(execucao), FPreparacao(preparacao), FMedicao(medicao)
    {
    }

    // Told the outcome of a protocol consulted: cCausa, what went wrong when it did not succeed.
    using TDesfecho = std::function<void(const QString& cDescricao, bool bOk, const QString& cCausa)>;

    // Consults one protocol of a run. Its rows take flow 2 before its request
    // goes out; its answer is stored, and its outcome told, while the request
    // of the next protocol is on the wire (or by pConcluirPendente): each row
    // is written as a consult of its protocol alone leaves it, and the
    // outcomes are told in the protocols' order.
    void pConsultar(int nTabela, const rConsulta& entrada, const QString& cDescricao, const TDesfecho& desfecho);
    // Stores the answer still waiting (the last protocol consulted) and tells its outcome.
    void pConcluirPendente();

    // Applies the answer of a consult of cProtocolo to the rows of company
    // nEmpresa, of any event, whose event Id the answer lists and that are not
    // finished. The number of rows it applied to.
    int fAdotarProtocolo(int nEmpresa, const QString& cProtocolo, const QByteArray& AResposta);

private:
    void pTransmissaoConsultar(const QByteArray& AXML, esocial::TeSocialEventos ATipo);
    // Stores the processing answer (AXML, and as text resposta) for the row in FTransmissao.
    void pGravarXmlBancoConsulta(const QByteArray& AXML, const QString& resposta);
    // A new protocol's state.
    void pIniciar(int nTabela, const QString& cProtocolo);

    TBaseExportacaoDAO& FDao;
    TExecucaoExportacao& FExecucao;
    TPreparacaoComponente& FPreparacao;
    TMedicaoFases& FMedicao;

    // A protocol consulted whose answer is not stored yet: its own state, the
    // answer, what its request found, and whom to tell its outcome.
    struct TPendente {
        rTransmissao transmissao;
        QStringList naoLocalizados;
        bool loteSemEventos = false;
        bool falhaGravacao = false;
        bool temResposta = false;
        QByteArray resposta;
        bool resultado = false;
        QStringList causas;
        bool medido = false;  // the request ended: its time is told with the storing's
        qint64 nanos = 0;     // the request's time, without the work done while it was on the wire
        int nEventos = 0;
        QString descricao;
        TDesfecho desfecho;
    };
    // Swaps the protocol's state in the members with p's.
    void pTrocarEstado(TPendente& p);

    rTransmissao FTransmissao;           // the protocol and the row being written
    QStringList FEventosNaoLocalizados;  // rows of the protocol whose event the answer lacks
    bool FLoteSemEventos = false;        // the consulted lot was processed but lists no event
    bool FAdiarResposta = false;         // the answer is kept, to be stored later
    bool FTemResposta = false;
    QByteArray FResposta;
    std::optional<TPendente> FPendente;
};
