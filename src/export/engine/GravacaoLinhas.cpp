/*
 * Stores one message of the component in the work tables, for a single row or for all the rows of
 * a lot. pGravarLinhas drives the row writes: it tries them as one transaction and, when that
 * raises, replays them outside it. pGravarXmlBanco chooses the DAO writes by the kind of message
 * and hands each result to the run through pGravou.
 */
#include "export/engine/GravacaoLinhas.h"

#include "export/engine/ExecucaoExportacao.h"
#include "export/worktables/BaseExportacaoDAO.h"
#include "foundation/records/ExportStatus.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/XmlText.h"

#include <limits>

using namespace esocial;

TComandosDoLote::~TComandosDoLote()
{
    dao.pEsquecerComandosDoLote();
}

void TGravacaoLinhas::pGravarLinhas(const TBaseExportacaoDAO& dao, int nLinhas, const std::function<void(int k)>& gravar,
                                    bool bUmComandoPorLinha)
{
    // Declared outside the block of unica, so it is destroyed after it: the shared statements are
    // forgotten once the transaction scope has ended, also when the replay raises.
    const TComandosDoLote comandos{dao};
    dao.confirmar();  // what was pending before is not the lot's to undo
    {
        const TBaseExportacaoDAO::TTransacaoUnica unica(dao);
        try {
            for (int k = 0; k < nLinhas; ++k) {
                if (!bUmComandoPorLinha) {
                    gravar(k);
                    continue;
                }
                TBaseExportacaoDAO::TLinhaJunta junta(dao);
                gravar(k);
                junta.pGravar();
            }
            dao.confirmar();
            return;
        } catch (const std::exception&) {
            try {
                dao.desfazer();
            } catch (const std::exception&) {
                // The transaction is gone with the failure; nothing left to undo.
            }
        }
    }
    // The replay starts without the statements of the failed attempt. It begins again at row 0, so
    // gravar(k) must bear being called twice for the same row.
    dao.pEsquecerComandos();
    for (int k = 0; k < nLinhas; ++k)
        gravar(k);
}

bool TGravacaoLinhas::fRecebido(int nCodigo)
{
    // Received is read from the status table, not from a list of codes here, so a change in that
    // table changes this answer too.
    return fStatusPorCodigoResposta(nCodigo) == TStatusExportacao::Finalizado;
}

void TGravacaoLinhas::pGravarXmlBanco(const QString& AXML, TeSocialEventos ATipo, const rTransmissao& t,
                                      TTipoOperacao operacao, int nPosicao)
{
    TExecucaoExportacao& e = FExecucao;
    switch (ATipo) {
    case eseEnvioLote:
        e.pGravou(FDao.pSalvarXMLEnvioConsulta(AXML, t));
        e.pGravou(FDao.pSalvarDadosDoEnvioConsulta(AXML, t, nPosicao));
        e.pGravou(FDao.pSalvarFluxo(TFluxoExportacao::EnvioLote, t));
        break;
    case eseRetornoLote:
        e.pGravou(FDao.pSalvarXMLRetornoConsulta(AXML, t));
        e.pGravou(FDao.pSalvarDadosDoRetornoConsulta(AXML, t));
        if (operacao == TTipoOperacao::tpExportar) {
            // An answer without a usable number counts as code 0, and the row gets the status the
            // table gives for 0.
            const int codigo = static_cast<int>(
                fInteiroSemSinal(fLerCdResposta(AXML), std::numeric_limits<int>::max()).value_or(0));
            // At a send, Finalizado only says that the lot was received, so code 201 leaves the
            // row in Consultar; other codes keep the table's status.
            e.pGravou(fRecebido(codigo) ? FDao.pSalvarStatus(TStatusExportacao::Consultar, t)
                                        : FDao.pSalvarStatus(fStatusPorCodigoResposta(codigo), t));
        } else {
            e.pGravou(FDao.pSalvarStatus(AXML, t));
        }
        break;
    case eseEnvioConsulta:
        e.pGravou(FDao.pSalvarFluxo(TFluxoExportacao::RetornoEventos, t));
        break;
    case eseRetornoConsulta:
        e.pGravou(FDao.pSalvarXMLDoRetornoLote(AXML, t));
        e.pGravou(FDao.pSalvarDadosDoRetornoLote(AXML, t));
        e.pGravou(FDao.pSalvarStatus(AXML, t));
        break;
    }
}
