#pragma once
// The set-up of the eSocial component for one lot or one protocol: waits for
// an A3 token, sets files, schemas, web services, environment, time-outs and
// proxy, checks and loads the company's certificate, and names the employer
// and the transmitter. Nothing here sends or writes a row.
//
//   TPreparacaoComponente preparacao(config);
//   preparacao.pPreparar(componente, nEmpresa, log);   // the four steps, each logged
#include "export/engine/ConfigCert.h"

#include <QString>
#include <functional>

namespace esocial {
class TQzeSocial;
}

class TPreparacaoComponente {
public:
    explicit TPreparacaoComponente(const TConfiguracaoComponente& config) : FConfig(config) {}

    // A consult loads an A3 certificate with other libraries than a send.
    bool Consultar = false;
    // Pause between A3 token probes (milliseconds).
    int IntervaloEsperaA3 = 1000;
    // Answer time-out of the web services (milliseconds).
    int TimeOut = 60000;

    // The A3 wait, the component, the certificate and the identification,
    // in that order, each followed by its line in the log.
    void pPreparar(esocial::TQzeSocial& AQzeSocial, int nEmpresa, const std::function<void(const QString&)>& log);

    void pAguardarConectarCertificadoA3SeNecessario(int nEmpresa);
    void pConfigurarComponenteQzeSocial(esocial::TQzeSocial& AQzeSocial, int nEmpresa);
    void pConfigurarCertificacao(esocial::TQzeSocial& AQzeSocial, int nEmpresa);
    void pConfigurarIdentificacao(esocial::TQzeSocial& AQzeSocial, int nEmpresa);
    // After signing, an A3 company's lot goes with the libraries of its settings.
    void pReconfigurarA3(esocial::TQzeSocial& AQzeSocial, int nEmpresa);

    // The CPF written after "CN=...:" in a certificate's subject; empty unless
    // its check digits are right.
    static QString getCPFCertificado(const QString& SubjectName);

private:
    const TConfiguracaoComponente& FConfig;
};
