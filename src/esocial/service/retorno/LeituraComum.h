#pragma once
// Readers of the groups that the lot receipt and the processing result share.
#include "esocial/service/retorno/ClassesRetorno.h"
#include "esocial/service/retorno/DocumentoResposta.h"

namespace esocial::resposta {

// tpInsc and nrInsc of a group, when present.
void LerInscricao(xmlNodePtr Grupo, TInscricao& Destino);
// codigo, descricao, tipo, localizacao of every "ocorrencia" of an "ocorrencias" group.
template <class TLista>
void LerOcorrencias(xmlNodePtr Ocorrencias, TLista& Destino)
{
    ParaCadaFilho(Ocorrencias, QStringLiteral("ocorrencia"), [&Destino](xmlNodePtr o) {
        const TCampos c(o);
        auto& item = Destino.Add();
        item.Codigo = static_cast<int>(c.Int(QStringLiteral("codigo")));
        item.Descricao = c.Str(QStringLiteral("descricao"));
        item.Tipo = static_cast<quint8>(c.Int(QStringLiteral("tipo"), 255));
        item.Localizacao = c.Str(QStringLiteral("localizacao"));
    });
}
// cdResposta, descResposta, tempoEstimadoConclusao and the occurrences of a "status" group.
void LerStatus(xmlNodePtr Grupo, TStatus& Destino);
// dhRecepcao, versaoAplicativoRecepcao and protocoloEnvio of a "dadosRecepcaoLote" group.
void LerDadosRecepcaoLote(xmlNodePtr Grupo, TDadosRecepcaoLote& Destino);

}  // namespace esocial::resposta
