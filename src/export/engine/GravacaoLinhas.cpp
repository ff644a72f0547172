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
    dao.pEsquecerComandos();
}

bool TGravacaoLinhas::fRecebido(int nCodigo)
{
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
            const int codigo = static_cast<int>(
                fInteiroSemSinal(fLerCdResposta(AXML), std::numeric_limits<int>::max()).value_or(0));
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
