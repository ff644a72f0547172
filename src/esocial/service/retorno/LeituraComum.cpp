/*
 * Copies the small groups shared by the lot answers from XML nodes into plain result objects. Each
 * function leaves its destination untouched when the group is null, so a caller can pass an
 * optional child straight from Filho without testing it.
 */
#include "esocial/service/retorno/LeituraComum.h"

namespace esocial::resposta {

void LerInscricao(xmlNodePtr Grupo, TInscricao& Destino)
{
    if (!Grupo)
        return;
    const TCampos c(Grupo);
    // The converter needs this flag, but it is not examined: TpInsc takes whatever StrToTpInsc
    // returns.
    bool ok = false;
    Destino.TpInsc = StrToTpInsc(ok, c.Str(QStringLiteral("tpInsc")));
    Destino.NrInsc = c.Str(QStringLiteral("nrInsc"));
}

void LerStatus(xmlNodePtr Grupo, TStatus& Destino)
{
    if (!Grupo)
        return;
    const TCampos c(Grupo);
    Destino.cdResposta = static_cast<int>(c.Int(QStringLiteral("cdResposta")));
    Destino.descResposta = c.Str(QStringLiteral("descResposta"));
    Destino.tempoEstimadoConclusao = static_cast<int>(c.Int(QStringLiteral("tempoEstimadoConclusao")));
    LerOcorrencias(Filho(Grupo, QStringLiteral("ocorrencias")), Destino.Ocorrencias);
}

void LerDadosRecepcaoLote(xmlNodePtr Grupo, TDadosRecepcaoLote& Destino)
{
    if (!Grupo)
        return;
    const TCampos c(Grupo);
    Destino.dhRecepcao = c.DatHor(QStringLiteral("dhRecepcao"));
    Destino.versaoAplicRecepcao = c.Str(QStringLiteral("versaoAplicativoRecepcao"));
    Destino.Protocolo = c.Str(QStringLiteral("protocoloEnvio"));
}

}  // namespace esocial::resposta
