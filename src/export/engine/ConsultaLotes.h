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

    // One protocol; cCausa: what went wrong when it did not succeed.
    bool fConsultarProtocolo(int nTabela, const rConsulta& entrada, QString& cCausa);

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

    rTransmissao FTransmissao;           // the protocol and the row being written
    QStringList FEventosNaoLocalizados;  // rows of the protocol whose event the answer lacks
    bool FLoteSemEventos = false;        // the consulted lot was processed but lists no event
};
