#pragma once
// A small eSocial component for the event tests: the document component with
// the eSocial settings, the event tree, the certificate-file providers, the
// test certificate and the official schemas. Layout 2.4.02 unless a test
// chooses otherwise; events are saved under a temporary folder.
#include "dfe/TestKit.h"
#include "dfe/config/QzDFe.h"
#include "dfe/providers/RegistroProvedores.h"
#include "dfe/ssl/DFeSSL.h"
#include "esocial/events/base/QzeSocialIntf.h"
#include "esocial/events/containers/Eventos.h"
#include "support/TempFolder.h"

#include <QByteArray>
#include <memory>

namespace eventstest {

class TComponenteTeste : public dfe::TQzDFe, public esocial::IQzeSocial {
public:
    explicit TComponenteTeste(bool assinar = true) : FEventos(std::make_unique<esocial::TEventos>(*this))
    {
        dfe::RegistrarProvedoresOpenSSL();
        esocial::TConfiguracoeseSocial& c = Configuracoes();
        c.Geral().VersaoDF = esocial::ve02_04_02;
        c.Geral().ExibirErroSchema = true;
        c.Geral().SetSSLCryptLib(dfe::cryOpenSSL);
        c.Geral().SetSSLXmlSignLib(dfe::xsXmlSec);
        c.Arquivos().SetPathSchemas(testsupport::officialSchemasFolder());
        c.Arquivos().PatheSocial = FPasta.path();
        c.Arquivos().SetSepararPorMes(false);
        SSL().SSLDgst = dfe::dgstSHA256;
        if (assinar) {
            c.Certificados().SetArquivoPFX(dfetest::pki().file(QStringLiteral("client.p12")));
            c.Certificados().SetSenha(dfetest::pfxPassword());
        }
    }

    esocial::TConfiguracoeseSocial& Configuracoes() override
    {
        return static_cast<esocial::TConfiguracoeseSocial&>(dfe::TQzDFe::Configuracoes());
    }
    dfe::TDFeSSL& SSL() override { return dfe::TQzDFe::SSL(); }
    esocial::TEventos& Eventos() override { return *FEventos; }

    QString pasta() const { return FPasta.path(); }
    // A new event tree whose non-periodic container is the given one.
    void usarNaoPeriodicos(std::unique_ptr<esocial::TConteinerEventos> c)
    {
        FEventos = std::make_unique<esocial::TEventos>(*this, std::move(c));
    }

protected:
    std::unique_ptr<dfe::TConfiguracoes> FabricarConfiguracoes() override
    {
        return std::make_unique<esocial::TConfiguracoeseSocial>(this);
    }

private:
    testsupport::TempFolder FPasta;
    std::unique_ptr<esocial::TEventos> FEventos;
};

}  // namespace eventstest
