/*
 * Sets up one eSocial component so that a lot can be signed and sent or a protocol consulted.
 * pPreparar runs the steps in a fixed order, each relying on the ones before it, and a failed
 * check leaves as an exception. The settings, certificate records and company data pass through
 * fDaExecucao, which keeps them while a TExecucao is alive and reads them anew otherwise. The
 * caches and the run count have no lock, so one object is not to be used by several threads at
 * once.
 */
#include "export/engine/PreparacaoComponente.h"

#include "dfe/ssl/DFeException.h"
#include "esocial/service/QzeSocial.h"
#include "esocial/service/ws/WebServiceseSocial.h"
#include "export/certificates/CertificadoDigitalDAO.h"
#include "foundation/routines/CheckDigits.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "payroll/dao/T1000DAO.h"
#include "platform/Messages.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

using namespace esocial;

TPreparacaoComponente::TExecucao::TExecucao(TPreparacaoComponente& preparacao) : FPreparacao(preparacao)
{
    // The outermost run starts with empty caches; a nested one finds the count above zero and goes
    // on with what was already read.
    if (FPreparacao.FExecucoes++ == 0)
        FPreparacao.pEsquecer();
}

TPreparacaoComponente::TExecucao::~TExecucao()
{
    // Only the end of the last run clears the caches, so a certificate or setting changed between
    // two runs is read again by the next.
    if (--FPreparacao.FExecucoes == 0)
        FPreparacao.pEsquecer();
}

void TPreparacaoComponente::pEsquecer()
{
    FConfigLida.clear();
    FCertificados.clear();
    FEmpresas.clear();
}

QVariant TPreparacaoComponente::fConfig(TConfigCert configCert)
{
    // The enum's number is the key, as FConfigLida is indexed by int; a setting that was read
    // empty is kept too and not asked for again in the run.
    return fDaExecucao(FConfigLida, static_cast<int>(configCert),
                       [&] { return FConfig.getConfigPadraoComponenteQzNoBanco(configCert); });
}

rCertificadoDigital TPreparacaoComponente::fCertificado(int nEmpresa)
{
    return fDaExecucao(FCertificados, nEmpresa, [nEmpresa] { return TCertificadoDigitalDAO().Obter(nEmpresa); });
}

TPreparacaoComponente::TEmpresa TPreparacaoComponente::fEmpresa(int nEmpresa)
{
    return fDaExecucao(FEmpresas, nEmpresa, [nEmpresa] {
        const std::unique_ptr<TTabGrEmpr> registro = T1000DAO().Obter(nEmpresa);
        TEmpresa empresa;
        // Trimmed here so that a field holding only blanks counts as no number in the isEmpty
        // tests of pConfigurarIdentificacao.
        empresa.cnpj = registro->NOCGC_EMPR.value().trimmed();
        empresa.cpf = registro->NOCPF_EMPR.value().trimmed();
        empresa.procurador = TCertificadoDigitalDAO().IsProcurador(nEmpresa);
        return empresa;
    });
}

void TPreparacaoComponente::pPreparar(TQzeSocial& AQzeSocial, int nEmpresa,
                                      const std::function<void(const QString&)>& log)
{
    // The token wait comes first because configuring the certificate loads an A3 one at once. The
    // identification comes last because it reads the loaded certificate and replaces the
    // TipoEmpregador set with the component's settings.
    pAguardarConectarCertificadoA3SeNecessario(nEmpresa);
    log(QStringLiteral("Verificou se é A3 e aguardou a conectividade"));
    pConfigurarComponenteQzeSocial(AQzeSocial, nEmpresa);
    log(QStringLiteral("Configurou componente de comunicação do e-social"));
    pConfigurarCertificacao(AQzeSocial, nEmpresa);
    log(QStringLiteral("Configurou o certificado"));
    pConfigurarIdentificacao(AQzeSocial, nEmpresa);
    log(QStringLiteral("Configurou a indentificação no empregador e transmissor no componente"));
}

void TPreparacaoComponente::pAguardarConectarCertificadoA3SeNecessario(int nEmpresa)
{
    if (fCertificado(nEmpresa).Modelo != TTipoCertificado::A3)
        return;
    const auto conectado = [this, nEmpresa] {
        // Each probe uses a component of its own, so the lot's component is not touched while
        // waiting. An incomplete certificate record raises out of the wait instead of counting as
        // a failed probe.
        TQzeSocial sonda;
        pConfigurarCertificacao(sonda, nEmpresa);
        sonda.SSL().CarregarCertificado();
        const dfe::TSSLTipoCertificado tipo = sonda.SSL().CertTipo();
        return tipo == dfe::tpcA1 || tipo == dfe::tpcA3;
    };
    int falhas = 0;
    while (!conectado()) {
        // Failures 1 to 3 warn and pause; the fourth asks. A yes sets the count back to 0 and
        // probes again at once, with up to three more warnings before the next question. A no ends
        // the wait without a token, and pPreparar still goes on to its next steps.
        if (++falhas <= 3) {
            plat::messages().warning(QStringLiteral("Certificado A3 não conectado, favor conectar e tentar novamente !"));
            QElapsedTimer espera;
            espera.start();
            // The pause is cut into slices of 20 ms so that the windows keep answering. Events
            // handled here can run other code of the program before the wait is over.
            while (espera.elapsed() < IntervaloEsperaA3) {
                if (QCoreApplication::instance())
                    QCoreApplication::processEvents();
                QThread::msleep(20);
            }
            continue;
        }
        if (!plat::messages().confirm(QStringLiteral("Erro ao tentar ler o certificado A3\r\nDeseja continuar tentando?"),
                                      QStringLiteral("Confirmação")))
            return;
        falhas = 0;
    }
}

void TPreparacaoComponente::pConfigurarComponenteQzeSocial(TQzeSocial& AQzeSocial, int)
{
    const QString pasta = plat::Paths::baseFolder();
    const QString docs = pasta + QString::fromLatin1(plat::folders::Documents);
    TConfiguracoeseSocial& c = AQzeSocial.Configuracoes();

    TArquivosConfeSocial& arquivos = c.Arquivos();
    arquivos.Salvar = true;
    arquivos.SetSepararPorMes(true);
    arquivos.AdicionarLiteral = true;
    arquivos.EmissaoPatheSocial = false;
    arquivos.SepararPorCNPJ = false;
    arquivos.SepararPorModelo = false;
    arquivos.SetPathSalvar(docs);
    arquivos.SetPathSchemas(fCaminhoSchemas(pasta));
    arquivos.PatheSocial = docs;

    TGeralConfeSocial& geral = c.Geral();
    geral.ExibirErroSchema = true;
    geral.RetirarAcentos = true;
    geral.SetFormatoAlerta(QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."));
    geral.VersaoDF = ve02_04_02;
    geral.Salvar = true;
    geral.ValidarDigest = true;
    // A first value from the settings; pConfigurarIdentificacao sets the type again from the
    // company's own record.
    geral.TipoEmpregador = static_cast<TEmpregador>(fInteiro(TConfigCert::TipoEmpregado));

    dfe::TWebServicesConf& ws = c.WebServices();
    ws.SetUF(fTexto(TConfigCert::UFDestino));
    // Only the exact text "0" selects production; any other value, an empty one included, goes to
    // the test environment.
    ws.Ambiente = fAmbienteUsuario() == QLatin1String("0") ? dfe::taProducao : dfe::taHomologacao;
    ws.Visualizar = false;
    ws.Salvar = false;
    ws.AjustaAguardaConsultaRet = false;
    ws.SetTentativas(5);
    ws.SetIntervaloTentativas(1000);
    ws.SetTimeOut(TimeOut);
    ws.SetProxyHost(fTexto(TConfigCert::ProxyHost));
    ws.SetProxyPort(fTexto(TConfigCert::ProxyPort));
    ws.SetProxyUser(fTexto(TConfigCert::ProxyUser));
    ws.SetProxyPass(fTexto(TConfigCert::ProxyPass));
}

void TPreparacaoComponente::pConfigurarCertificacao(TQzeSocial& AQzeSocial, int nEmpresa)
{
    const rCertificadoDigital cert = fCertificado(nEmpresa);
    // All the checks of the record come before the first setting, so a record refused here leaves
    // the component as it was.
    if (cert.Modelo == TTipoCertificado::NaoDefinido)
        throw dfe::EQzDFeException(QStringLiteral("Modelo do certificado não definido !"));
    if (cert.Modelo == TTipoCertificado::A1 && cert.ArquivoPFX.trimmed().isEmpty())
        throw dfe::EQzDFeException(QStringLiteral("Arquivo PFX não definido !"));
    if (cert.Modelo == TTipoCertificado::A1 && !QFile::exists(cert.ArquivoPFX))
        throw dfe::EQzDFeException(QStringLiteral("Arquivo PFX não localizado !"));
    if (cert.Modelo == TTipoCertificado::A3 && cert.NumeroSerie.trimmed().isEmpty())
        throw dfe::EQzDFeException(QStringLiteral("Número de série do certificado A3 não definido !"));
    if (cert.Modelo == TTipoCertificado::A3 && cert.Senha.isEmpty())
        throw dfe::EQzDFeException(QStringLiteral("Senha do certificado A3 não definida !"));

    TConfiguracoeseSocial& c = AQzeSocial.Configuracoes();
    c.WebServices().SetSSLType(static_cast<dfe::TSSLType>(fInteiro(TConfigCert::SSLType)));
    c.Certificados().VerificarValidade = true;
    dfe::TGeralConf& geral = c.Geral();
    // An A1 certificate takes its libraries from the settings and is not loaded here;
    // pConfigurarIdentificacao asks for the load if it is still needed.
    if (cert.Modelo == TTipoCertificado::A1) {
        geral.SetSSLLib(static_cast<dfe::TSSLLib>(fInteiro(TConfigCert::A1SSLLib)));
        geral.SetSSLCryptLib(static_cast<dfe::TSSLCryptLib>(fInteiro(TConfigCert::A1CryptLib)));
        geral.SetSSLHttpLib(static_cast<dfe::TSSLHttpLib>(fInteiro(TConfigCert::A1HttpLib)));
        geral.SetSSLXmlSignLib(static_cast<dfe::TSSLXmlSignLib>(fInteiro(TConfigCert::A1XmlSignLib)));
        c.Certificados().SetArquivoPFX(cert.ArquivoPFX);
        c.Certificados().SetSenha(cert.Senha);
        return;
    }
    if (cert.Modelo != TTipoCertificado::A3)
        return;
    // For A3 the libraries are fixed here and not read from the settings; those come in later
    // through pReconfigurarA3.
    if (Consultar) {
        geral.SetSSLLib(dfe::libWinCrypt);
        geral.SetSSLCryptLib(dfe::cryWinCrypt);
        geral.SetSSLHttpLib(dfe::httpWinHttp);
        geral.SetSSLXmlSignLib(dfe::xsMsXml);
    } else {
        geral.SetSSLLib(dfe::libCustom);
        geral.SetSSLCryptLib(dfe::cryWinCrypt);
        geral.SetSSLHttpLib(dfe::httpWinHttp);
        geral.SetSSLXmlSignLib(dfe::xsNone);
        // When getPedirSenhaA3() is true, the password of the record is not handed to the
        // component.
        if (!FConfig.getPedirSenhaA3())
            c.Certificados().SetSenha(cert.Senha);
    }
    c.Certificados().SetNumeroSerie(cert.NumeroSerie);
    // Loaded only after the libraries and the serial number are set, since these say how and which
    // certificate to load.
    AQzeSocial.SSL().CarregarCertificado();
}

void TPreparacaoComponente::pReconfigurarA3(TQzeSocial& AQzeSocial, int nEmpresa)
{
    if (fCertificado(nEmpresa).Modelo != TTipoCertificado::A3)
        return;
    // Replaces only the four libraries chosen for signing; serial number and password stay.
    // Calling pConfigurarCertificacao afterwards would bring the fixed libraries back, so this has
    // to come after it.
    dfe::TGeralConf& geral = AQzeSocial.Configuracoes().Geral();
    geral.SetSSLLib(static_cast<dfe::TSSLLib>(fInteiro(TConfigCert::A3SSLib)));
    geral.SetSSLCryptLib(static_cast<dfe::TSSLCryptLib>(fInteiro(TConfigCert::A3CryptLib)));
    geral.SetSSLHttpLib(static_cast<dfe::TSSLHttpLib>(fInteiro(TConfigCert::A3HttpLib)));
    geral.SetSSLXmlSignLib(static_cast<dfe::TSSLXmlSignLib>(fInteiro(TConfigCert::A3XMLSignLib)));
}

QString TPreparacaoComponente::getCPFCertificado(const QString& SubjectName)
{
    const qsizetype cn = SubjectName.indexOf(QLatin1String("CN="));
    if (cn < 0)
        return {};
    // The search starts at "CN=", so a colon in an earlier part of the subject is passed over.
    // "CN=NOME:12345678909,OU=X" gives 12345678909.
    const qsizetype doisPontos = SubjectName.indexOf(QLatin1Char(':'), cn);
    if (doisPontos < 0)
        return {};
    const QString cpf = fSomenteNumeros(SubjectName.mid(doisPontos + 1, 11));
    // Fewer than 11 digits, as when punctuation falls among the 11 characters taken, gives an
    // empty text. Eleven zeros are refused by the number test, whatever the check digits say.
    return cpf.size() == 11 && cpf.toLongLong() != 0 && fValidarCPF(cpf, true) ? cpf : QString();
}

void TPreparacaoComponente::pConfigurarIdentificacao(TQzeSocial& AQzeSocial, int nEmpresa)
{
    QString cnpj;
    QString cpf;
    try {
        // A failure to load or read the certificate does not stop the set-up here; it leaves cnpj
        // empty and the search goes on with the other sources.
        AQzeSocial.SSL().CarregarCertificadoSeNecessario();
        cnpj = AQzeSocial.SSL().CertCNPJ().trimmed();
    } catch (const std::exception&) {
        cnpj.clear();  // the certificate's own failure shows when it is used
    }

    const TEmpresa empresa = fEmpresa(nEmpresa);
    const QString& cnpjEmpresa = empresa.cnpj;
    const QString& cpfEmpresa = empresa.cpf;
    const bool procurador = empresa.procurador;
    const QString inscricao = fCertificado(nEmpresa).NumeroInscricao.trimmed();

    // The subject is searched for a CPF only when the certificate gave no CNPJ, so at most one of
    // the two is filled from it.
    if (cnpj.isEmpty()) {
        try {
            cpf = getCPFCertificado(AQzeSocial.SSL().CertSubjectName());
        } catch (const std::exception&) {
            cpf.clear();
        }
    }
    // The certificate named nobody, so the records stand in: the registered number for a
    // procurador, else the company's CNPJ, else its CPF. The procurador's number goes into cpf
    // whichever kind it is, which is why the test below tries inscricao both as CNPJ and as CPF.
    if (cnpj.isEmpty() && cpf.isEmpty()) {
        if (procurador)
            cpf = inscricao;
        else if (!cnpjEmpresa.isEmpty())
            cnpj = cnpjEmpresa;
        else
            cpf = cpfEmpresa;
    }
    // A blank number never counts as valid.
    const bool valido = (!cnpj.isEmpty() && fValidarCNPJ(cnpj)) || (!inscricao.isEmpty() && fValidarCNPJ(inscricao)) ||
                        (!inscricao.isEmpty() && fValidarCPF(inscricao, true)) ||
                        (!cpf.isEmpty() && fValidarCPF(cpf, true));
    // One valid number among cnpj, cpf and inscricao is enough to go on; the set-up stops only
    // when none of them passes.
    if (!valido)
        throw dfe::EQzDFeException(
            QStringLiteral("Erro ao ler CNPJ/CPF do certificado, CNPJ do cadastro de empresa e inscrição do procurador !"));

    TGeralConfeSocial& geral = AQzeSocial.Configuracoes().Geral();
    // The transmitter is whoever the certificate names, the employer is the company's record. A
    // procurador's certificate with a CPF, used for a company with a CNPJ, gives that CPF as
    // IdTransmissor and the CNPJ as IdEmpregador.
    geral.IdTransmissor = !cnpj.isEmpty() ? cnpj : cpf;
    // A company with both numbers is identified by its CNPJ; the number and TipoEmpregador are set
    // together so that they agree.
    if (!cnpjEmpresa.isEmpty()) {
        geral.IdEmpregador = cnpjEmpresa;
        geral.TipoEmpregador = tePessoaJuridica;
    } else {
        geral.IdEmpregador = cpfEmpresa;
        geral.TipoEmpregador = tePessoaFisica;
    }
}
