#pragma once
// Settings of the eSocial component: the general and file parts of the
// document framework's settings with what the eSocial layer adds (layout
// version, employer and transmitter numbers, employer kind, event folder).
#include "dfe/config/Configuracoes.h"
#include "esocial/events/CodeTables.gen.h"
#include "platform/TDateTime.h"

#include <QString>
#include <memory>

namespace esocial {

class TGeralConfeSocial : public dfe::TGeralConf {
public:
    using dfe::TGeralConf::TGeralConf;

    // Layout version: namespace, schema file name and version-dependent fields.
    TVersaoeSocial VersaoDF = ve02_04_01;
    // Inscription numbers; IdEmpregador also names the folder of saved events.
    QString IdEmpregador;
    QString IdTransmissor;
    // Decides the 8-digit root in the event Id and in ideEmpregador.
    TEmpregador TipoEmpregador = tePessoaJuridica;
};

class TArquivosConfeSocial : public dfe::TArquivosConf {
public:
    using dfe::TArquivosConf::TArquivosConf;

    QString PatheSocial;
    bool EmissaoPatheSocial = false;

    // Folder of the saved event files (created): PatheSocial, or PathSalvar
    // when empty, extended by the general path rule with the CNPJ digits, the
    // model name "eSocial" and the date.
    QString GetPatheSocial(TDateTime Data, const QString& CNPJ);
};

class TConfiguracoeseSocial : public dfe::TConfiguracoes {
public:
    // SessaoIni "eSocial", WebServices.ResourceName "QzeSocialServicos".
    explicit TConfiguracoeseSocial(QObject* AOwner = nullptr);

    TGeralConfeSocial& Geral() { return static_cast<TGeralConfeSocial&>(dfe::TConfiguracoes::Geral()); }
    TArquivosConfeSocial& Arquivos() { return static_cast<TArquivosConfeSocial&>(dfe::TConfiguracoes::Arquivos()); }

protected:
    std::unique_ptr<dfe::TGeralConf> FabricarGeralConf() override;
    std::unique_ptr<dfe::TArquivosConf> FabricarArquivosConf() override;
};

}  // namespace esocial
