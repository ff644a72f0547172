#pragma once
// The set-up of the eSocial component for one lot or one protocol: waits for
// an A3 token, sets files, schemas, web services, environment, time-outs and
// proxy, checks and loads the company's certificate, and names the employer
// and the transmitter. Nothing here sends or writes a row.
//
//   TPreparacaoComponente preparacao(config);
//   preparacao.pPreparar(componente, nEmpresa, log);   // the four steps, each logged
//
// During a run (a TExecucao alive) what the set-up reads from the database (the
// component's settings, each company's certificate record and its
// identification data) is read at the first lot (protocol) that needs it and
// kept until the run ends; each lot still checks its certificate (model, file,
// serial number, password) with the same messages and loads it into its own
// component. Outside a run everything is read at each call.
#include "export/certificates/CertificadoDigitalDAO.h"
#include "export/engine/ConfigCert.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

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

    // The certificate record of the company (kept during a run).
    rCertificadoDigital fCertificado(int nEmpresa);

    // While alive, one run: what is read once per run is kept (see above).
    class TExecucao {
    public:
        explicit TExecucao(TPreparacaoComponente& preparacao);
        ~TExecucao();
        TExecucao(const TExecucao&) = delete;
        TExecucao& operator=(const TExecucao&) = delete;

    private:
        TPreparacaoComponente& FPreparacao;
    };

private:
    // What the identification reads of the company besides its certificate.
    struct TEmpresa {
        QString cnpj;
        QString cpf;
        bool procurador = false;
    };
    TEmpresa fEmpresa(int nEmpresa);
    int fInteiro(TConfigCert configCert) { return fConfig(configCert).toInt(); }
    QString fTexto(TConfigCert configCert) { return fConfig(configCert).toString(); }
    QVariant fConfig(TConfigCert configCert);
    // During a run, the value kept under chave (read at its first need);
    // outside one, read again at each call.
    template <typename Chave, typename Valor, typename Ler>
    Valor fDaExecucao(QHash<Chave, Valor>& guardados, const Chave& chave, const Ler& ler)
    {
        if (FExecucoes == 0)
            return ler();
        const auto it = guardados.constFind(chave);
        if (it != guardados.cend())
            return *it;
        return guardados.insert(chave, ler()).value();
    }
    void pEsquecer();

    const TConfiguracaoComponente& FConfig;
    int FExecucoes = 0;  // runs alive (nested ones share the first's reads)
    QHash<int, QVariant> FConfigLida;
    QHash<int, rCertificadoDigital> FCertificados;
    QHash<int, TEmpresa> FEmpresas;
};
