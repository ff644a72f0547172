/*
 * Sets up the eSocial settings: the constructor gives the section and resource names, and the
 * factories supply the eSocial general and file parts.
 */
#include "esocial/events/base/ConfiguracoeseSocial.h"

namespace esocial {

QString TArquivosConfeSocial::GetPatheSocial(TDateTime Data, const QString& CNPJ)
{
    // Blanks around the setting would name another folder.
    return GetPath(PatheSocial.trimmed(), QStringLiteral("eSocial"), CNPJ, Data, QStringLiteral("eSocial"));
}

TConfiguracoeseSocial::TConfiguracoeseSocial(QObject* AOwner) : dfe::TConfiguracoes(AOwner)
{
    SessaoIni = QStringLiteral("eSocial");
    WebServices().ResourceName = QStringLiteral("QzeSocialServicos");
}

// Geral() casts to TGeralConfeSocial without a check, so this must keep making that type or one
// derived from it.
std::unique_ptr<dfe::TGeralConf> TConfiguracoeseSocial::FabricarGeralConf()
{
    return std::make_unique<TGeralConfeSocial>(*this);
}

std::unique_ptr<dfe::TArquivosConf> TConfiguracoeseSocial::FabricarArquivosConf()
{
    return std::make_unique<TArquivosConfeSocial>(*this);
}

}  // namespace esocial
