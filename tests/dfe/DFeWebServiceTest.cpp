/*
 * Runs the web service base through a recording subclass over fake providers and checks step
 * order, saved files, log lines and errors. Executar calls the virtual steps in turn: prepare,
 * choose address, action and data, build and save the request, send it, read and save the answer,
 * close. TServicoTeste notes the steps and fills in canned values, or hands a step to the base
 * when a test names it in usarBase. The fixture fixes the clock and empties the base folder, so
 * file names and contents compare exactly.
 */
#include "FakeSSLProviders.h"
#include "dfe/config/QzDFe.h"
#include "dfe/ws/DFeWebService.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "MensagemExcecao.h"
#include "support/QtPrint.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <set>

using namespace dfe;

namespace {

using dfetest::mensagem;

// A component with a status, as a document family keeps one.
class TComponenteTeste : public TQzDFe {
public:
    enum Status { stIdle, stEnviando };
    Status status = stIdle;
    // The hook fires on a real change alone, and after the field is set, so a listener that reads
    // status sees the new value.
    void SetStatus(Status s)
    {
        if (s == status)
            return;
        status = s;
        if (OnStatusChange)
            OnStatusChange(*this);
    }
};

// A service whose steps are recorded; a step named in usarBase runs the base's own.
class TServicoTeste : public TDFeWebService {
public:
    explicit TServicoTeste(TComponenteTeste& c) : TDFeWebService(c), componente(c) {}
    QString ClassName() const override { return QStringLiteral("TServicoTeste"); }

    std::set<QString> usarBase;
    QStringList passos;
    QString url = QStringLiteral("https://127.0.0.1/ws");
    QString servico = QStringLiteral("http://servico.teste/v1");
    QString acao = QStringLiteral("http://servico.teste/v1/Enviar");
    QByteArray dados = "<pedido><id>1</id></pedido>";
    // Keeps the whole answer as the step received it, before RetWS is cut out of it.
    QByteArray respostaLida;
    QString resumoErro = QStringLiteral("WebService: Teste\r\n- Inativo ou Inoperante tente novamente.");

    // No test calls Clear; Executar does, at the start of a call. The base resets first and the
    // names follow, so they are in place while the steps run, and a test that wants other names
    // overrides this method.
    void Clear() override
    {
        TDFeWebService::Clear();
        ArqEnv = QStringLiteral("env-teste");
        ArqResp = QStringLiteral("ret-teste");
        MimeType = QStringLiteral("text/xml");
    }

protected:
    // Records the step and tells whether the base's own version was asked for. Calling it twice in
    // one step would put the name twice into passos and break the order check.
    bool base(const char* passo)
    {
        passos << QString::fromLatin1(passo);
        return usarBase.count(QString::fromLatin1(passo)) > 0;
    }
    void PrepararChamada() override
    {
        passos << QStringLiteral("PrepararChamada");
        TDFeWebService::PrepararChamada();
        componente.SetStatus(TComponenteTeste::stEnviando);
    }
    void DefinirURL() override
    {
        if (base("DefinirURL"))
            return TDFeWebService::DefinirURL();
        URL = url;
    }
    void DefinirServicoEAction() override
    {
        if (base("DefinirServicoEAction"))
            return TDFeWebService::DefinirServicoEAction();
        Servico = servico;
        SoapAction = acao;
    }
    void DefinirDadosMsg() override
    {
        if (base("DefinirDadosMsg"))
            return TDFeWebService::DefinirDadosMsg();
        DadosMsg = dados;
    }
    void MontarEnvelopeSoap() override
    {
        if (base("MontarEnvelopeSoap"))
            return TDFeWebService::MontarEnvelopeSoap();
        EnvelopeSoap = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>" +
                       DadosMsg + "</soap:Body></soap:Envelope>";
    }
    // Saving and sending are the subject of the tests, so the base's version runs in any case and
    // the answer of base is not used; the override merely records the step.
    void GuardarArquivosEnvio() override
    {
        base("GuardarArquivosEnvio");
        TDFeWebService::GuardarArquivosEnvio();
    }
    void TransmitirEnvelope() override
    {
        base("TransmitirEnvelope");
        TDFeWebService::TransmitirEnvelope();
    }
    bool TratarResposta() override
    {
        if (base("TratarResposta"))
            return TDFeWebService::TratarResposta();
        respostaLida = RetornoWS;
        const qsizetype i = RetornoWS.indexOf("<RespostaTeste>");
        // Takes the text from the opening RespostaTeste tag up to the closing SOAP body. Without
        // the tag RetWS is empty and the step still succeeds, which lets a handled failure with an
        // empty answer end as a success.
        RetWS = i < 0 ? QByteArray() : RetornoWS.mid(i, RetornoWS.indexOf("</s:Body>") - i);
        return true;
    }
    QString MontarMsgLog() override
    {
        passos << QStringLiteral("MontarMsgLog");
        return QStringLiteral("Resumo da resposta");
    }
    // Ignores the exception and gives a fixed summary; the base joins the original text to it
    // after a CR LF, as the expected messages show.
    QString MontarMsgErro(const std::exception&) override { return resumoErro; }
    void GuardarArquivosResposta() override
    {
        base("GuardarArquivosResposta");
        TDFeWebService::GuardarArquivosResposta();
    }
    // Setting the component back to idle fires the status hook, which is how the tests see that a
    // failed call was closed.
    void EncerrarChamada() override
    {
        passos << QStringLiteral("EncerrarChamada");
        componente.SetStatus(TComponenteTeste::stIdle);
    }

private:
    // The service keeps a reference, so the component has to outlive it; this typed one is needed
    // for SetStatus, which the base component lacks.
    TComponenteTeste& componente;
};

class WebServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Files left by an earlier test would show up in the exact listings below.
        QDir(plat::Paths::baseFolder()).removeRecursively();
        // The saved files take their prefix from this moment: 2024-01-15 10:30:45 becomes
        // 20240115103045.
        plat::Clock::setFixed(QDateTime(QDate(2024, 1, 15), QTime(10, 30, 45)));
        TConfiguracoes& c = componente.Configuracoes();
        c.Geral().SetSSLLib(libOpenSSL);
        c.Certificados().SetArquivoPFX(QStringLiteral("/certificados/empresa.pfx"));
        c.Certificados().SetSenha(fakes::senhaCertificado());
        c.WebServices().SetProxyPass(fakes::senhaProxy());
        componente.OnStatusChange = [this](TQzDFe&) { status << componente.status; };
        componente.OnGerarLog = [this](const QString& linha, bool&) { log << linha; };
    }
    // The fixed clock is shared state, so it is released for the tests that follow.
    void TearDown() override { plat::Clock::reset(); }

    QString docs() { return componente.Configuracoes().Arquivos().PathSalvar(); }
    QStringList arquivos() { return QDir(docs()).entryList(QDir::Files, QDir::Name); }
    QByteArray ler(const QString& nome)
    {
        QFile f(docs() + nome);
        // The marker keeps a file that is absent apart from one that was saved empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }

    // The fakes come first and the component before the service that refers to it; destruction
    // runs the other way round.
    fakes::ProvedoresFalsos provedores;
    TComponenteTeste componente;
    TServicoTeste servico{componente};
    QList<int> status;
    QStringList log;
};

const QByteArray kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

}  // namespace

// The reference run: one successful call with the exact step order, two status changes, two log
// lines, one send and two files. The other tests vary one condition of it.
TEST_F(WebServiceTest, ACallRunsEndToEndAndLeavesRequestAndAnswerFiles)
{
    EXPECT_TRUE(servico.Executar());
    EXPECT_EQ(servico.passos,
              (QStringList{"PrepararChamada", "DefinirURL", "DefinirServicoEAction", "DefinirDadosMsg",
                           "MontarEnvelopeSoap", "GuardarArquivosEnvio", "TransmitirEnvelope", "TratarResposta",
                           "MontarMsgLog", "GuardarArquivosResposta", "EncerrarChamada"}));
    EXPECT_EQ(status, (QList<int>{TComponenteTeste::stEnviando, TComponenteTeste::stIdle}));
    EXPECT_EQ(log, (QStringList{"Inicio TServicoTeste", "Resumo da resposta"}));

    const fakes::Registro& r = fakes::registro();
    EXPECT_EQ(r.envios, 1);
    EXPECT_EQ(r.urlEnviada, QStringLiteral("https://127.0.0.1/ws"));
    EXPECT_EQ(r.acaoEnviada, QStringLiteral("http://servico.teste/v1/Enviar"));
    EXPECT_EQ(r.mimeEnviado, QStringLiteral("text/xml"));
    // EnvelopeSoap itself stays without the declaration, which is put in front at the moment of
    // sending.
    EXPECT_EQ(r.corpoEnviado, kDecl + servico.EnvelopeSoap) << "an unsigned envelope is sent with the declaration";
    EXPECT_EQ(servico.respostaLida, r.resposta);

    EXPECT_EQ(arquivos(), (QStringList{"20240115103045-env-teste.xml", "20240115103045-ret-teste.xml"}));
    EXPECT_EQ(ler(QStringLiteral("20240115103045-env-teste.xml")), kDecl + servico.dados);
    // The answer file holds the part that TratarResposta cut into RetWS, not the SOAP envelope
    // around it.
    EXPECT_EQ(ler(QStringLiteral("20240115103045-ret-teste.xml")),
              kDecl + "<RespostaTeste><codigo>201</codigo></RespostaTeste>");
}

TEST_F(WebServiceTest, EnvelopeFilesAreSavedWhenAskedAndNothingWhenSavingIsOff)
{
    // This switch adds the two soap files with the full envelopes; the plain request and answer
    // files depend on the general switch, which is on unless changed.
    componente.Configuracoes().WebServices().Salvar = true;
    servico.Executar();
    EXPECT_EQ(arquivos(), (QStringList{"20240115103045-env-teste-soap.xml", "20240115103045-env-teste.xml",
                                       "20240115103045-ret-teste-soap.xml", "20240115103045-ret-teste.xml"}));
    EXPECT_EQ(ler(QStringLiteral("20240115103045-ret-teste-soap.xml")), kDecl + fakes::registro().resposta);

    // With a fixed clock the second run would produce the same names, so the files of the first
    // have to go before the empty listing can mean anything.
    QDir(docs()).removeRecursively();
    componente.Configuracoes().WebServices().Salvar = false;
    componente.Configuracoes().Geral().Salvar = false;
    servico.Executar();
    EXPECT_TRUE(arquivos().isEmpty());
}

// Slashes, dots and spaces are dropped from the given name and hyphens stay: ../../fora becomes
// fora, and ID 1/S-5001 becomes ID1S-5001. A name built from outside data therefore cannot lead to
// another folder.
TEST_F(WebServiceTest, FileNamesKeepOnlySafeCharacters)
{
    struct TServicoNomeExterno : TServicoTeste {
        using TServicoTeste::TServicoTeste;
        void Clear() override
        {
            TServicoTeste::Clear();
            ArqEnv = QStringLiteral("../../fora");
            ArqResp = QStringLiteral("ID 1/S-5001");
        }
    } externo{componente};
    externo.Executar();
    EXPECT_EQ(arquivos(), (QStringList{"20240115103045-ID1S-5001.xml", "20240115103045-fora.xml"}));
}

TEST_F(WebServiceTest, MissingUrlServiceOrActionStopsBeforeAnythingIsSaved)
{
    const struct {
        const char* campo;
        const char* esperado;
    } casos[] = {
        {"url", "URL não definida para: TServicoTeste"},
        {"servico", "Servico não definido para: TServicoTeste"},
        {"acao", "SoapAction não definido para: TServicoTeste"},
    };
    for (const auto& c : casos) {
        TServicoTeste s(componente);
        if (QLatin1String(c.campo) == QLatin1String("url"))
            s.url.clear();
        else if (QLatin1String(c.campo) == QLatin1String("servico"))
            s.servico.clear();
        else
            s.acao.clear();
        log.clear();
        EXPECT_EQ(mensagem([&] { s.Executar(); }), QString::fromUtf8(c.esperado));
        // A failure this early leaves without the closing step, unlike a failure from the envelope
        // on, as the next test shows.
        EXPECT_FALSE(s.passos.contains(QStringLiteral("EncerrarChamada")));
        EXPECT_TRUE(log.contains(QStringLiteral("ERRO: ") + QString::fromUtf8(c.esperado)));
    }
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_EQ(fakes::registro().envios, 0);
}

// A step the family did not supply fails with its own name and the class name. Steps before the
// send raise that text bare; TratarResposta runs after it, so the summary comes first.
TEST_F(WebServiceTest, StepsLeftToTheFamilyNameThemselves)
{
    const struct {
        const char* passo;
        const char* esperado;
    } casos[] = {
        {"DefinirURL", "DefinirURL não implementado para: TServicoTeste"},
        {"DefinirServicoEAction", "DefinirServicoEAction não implementado para: TServicoTeste"},
        {"DefinirDadosMsg", "DefinirDadosMsg não implementado para: TServicoTeste"},
        {"TratarResposta", "WebService: Teste\r\n- Inativo ou Inoperante tente novamente.\r\n"
                           "TratarResposta não implementado para: TServicoTeste"},
        {"MontarEnvelopeSoap", "WebService: Teste\r\n- Inativo ou Inoperante tente novamente.\r\n"
                               "GerarVersaoDadosSoap não implementado para: TServicoTeste"},
    };
    for (const auto& c : casos) {
        TServicoTeste s(componente);
        s.usarBase.insert(QString::fromLatin1(c.passo));
        const QString msg = mensagem([&] { s.Executar(); });
        if (QLatin1String(c.passo) == QLatin1String("MontarEnvelopeSoap")) {
            // The generic envelope asks the family for its header data; that
            // failure happens while building the request and is not wrapped.
            EXPECT_EQ(msg, QStringLiteral("GerarVersaoDadosSoap não implementado para: TServicoTeste"));
            EXPECT_TRUE(s.passos.contains(QStringLiteral("EncerrarChamada")));
        } else {
            EXPECT_EQ(msg, QString::fromUtf8(c.esperado)) << c.passo;
        }
    }
}

// The service address serves as the namespace of both the header and the data element, and the
// state RJ turns into the code 33 in cUF.
TEST_F(WebServiceTest, TheGenericEnvelopeWrapsTheRequestInTheServiceNamespace)
{
    struct TServicoGenerico : TServicoTeste {
        using TServicoTeste::TServicoTeste;
        // The base has no header data of its own and throws when asked, so the family has to
        // supply it.
        QString GerarVersaoDadosSoap() override { return QStringLiteral("<versaoDados>1.00</versaoDados>"); }
    } generico{componente};
    generico.usarBase.insert(QStringLiteral("MontarEnvelopeSoap"));
    componente.Configuracoes().WebServices().SetUF(QStringLiteral("RJ"));
    EXPECT_TRUE(generico.Executar());
    EXPECT_EQ(generico.EnvelopeSoap,
              QByteArray("<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                         "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">"
                         "<soap12:Header><nfeCabecMsg xmlns=\"http://servico.teste/v1\"><cUF>33</cUF>"
                         "<versaoDados>1.00</versaoDados></nfeCabecMsg></soap12:Header>"
                         "<soap12:Body><nfeDadosMsg xmlns=\"http://servico.teste/v1\"><pedido><id>1</id></pedido>"
                         "</nfeDadosMsg></soap12:Body></soap12:Envelope>"));
}

// A star passes the check for a missing action because it is not empty, and it reaches the
// transport as empty text. It is the way to say that a service has no action.
TEST_F(WebServiceTest, AStarActionIsSentAsNoAction)
{
    servico.acao = QStringLiteral("*");
    servico.Executar();
    EXPECT_EQ(fakes::registro().envios, 1);
    EXPECT_TRUE(fakes::registro().acaoEnviada.isEmpty());
}

TEST_F(WebServiceTest, AnExpiredCertificateStopsTheSendAfterTheRequestIsSaved)
{
    // The certificate ends at 10:00 and the clock stands at 10:30:45 on the same day, so the time
    // of day counts, although the message shows the date alone.
    fakes::registro().vencimento = TDateTime::fromDateAndTime(QDate(2024, 1, 15), QTime(10, 0));
    EXPECT_EQ(mensagem([&] { servico.Executar(); }),
              servico.resumoErro + QStringLiteral("\r\nData de Validade do Certificado já expirou: 15/01/2024"));
    EXPECT_EQ(fakes::registro().envios, 0);
    // The request is saved before the certificate is checked, so it remains on disk even though
    // nothing was sent.
    EXPECT_EQ(arquivos(), QStringList{"20240115103045-env-teste.xml"});
    EXPECT_EQ(status, (QList<int>{TComponenteTeste::stEnviando, TComponenteTeste::stIdle}));

    // With the check switched off, the same expired certificate no longer stops the call.
    componente.Configuracoes().Certificados().VerificarValidade = false;
    EXPECT_TRUE(servico.Executar());
}

// An empty request name means no request file, while the answer is still saved under its own name.
TEST_F(WebServiceTest, NoRequestFileWithoutARequestName)
{
    struct TServicoSemNome : TServicoTeste {
        using TServicoTeste::TServicoTeste;
        void Clear() override
        {
            TServicoTeste::Clear();
            ArqEnv.clear();
        }
    } semNome{componente};
    semNome.Executar();
    EXPECT_EQ(arquivos(), QStringList{"20240115103045-ret-teste.xml"});
}

// Without an error hook a failed send is not repeated. The request file stays, no answer file
// appears, and the closing step still runs before the exception reaches the caller.
TEST_F(WebServiceTest, ATransportErrorIsRaisedWithTheSummaryAndLeavesTheComponentIdle)
{
    fakes::registro().erroEnvio = QStringLiteral("Erro Interno: 12029\r\nErro HTTP: 0\r\nURL: https://127.0.0.1/ws");
    const QString esperado = servico.resumoErro + QStringLiteral("\r\n") + fakes::registro().erroEnvio;
    EXPECT_EQ(mensagem([&] { servico.Executar(); }), esperado);
    EXPECT_EQ(fakes::registro().envios, 1) << "exactly one attempt";
    EXPECT_EQ(servico.passos.last(), QStringLiteral("EncerrarChamada"));
    EXPECT_EQ(componente.status, TComponenteTeste::stIdle);
    EXPECT_EQ(status, (QList<int>{TComponenteTeste::stEnviando, TComponenteTeste::stIdle}));
    EXPECT_TRUE(log.contains(QStringLiteral("ERRO: ") + esperado));
    EXPECT_EQ(arquivos(), QStringList{"20240115103045-env-teste.xml"});

    // Setting the flag on the error line swallows the exception, and the caller then learns of the
    // failure from the result alone.
    componente.OnGerarLog = [](const QString&, bool& tratado) { tratado = true; };
    EXPECT_FALSE(servico.Executar()) << "a failure handled by the log hook gives false";
}

TEST_F(WebServiceTest, TheErrorHookMayRetryOrHandleAFailedSend)
{
    fakes::registro().erroEnvio = QStringLiteral("falhou");
    fakes::registro().httpResultCode = 503;
    int perguntas = 0;
    // Starts at -1 so that a hook that did not run cannot be mistaken for a status of 0.
    int httpVisto = -1;
    // The first failure asks for a retry and the second is declared handled: two sends, two
    // questions, and the call goes on to TratarResposta with an empty answer and returns true.
    componente.OnTransmitError = [&](int http, int, const QString& url, const QByteArray& dados, const QString&,
                                     bool& retentar, bool& tratado) {
        ++perguntas;
        httpVisto = http;
        EXPECT_EQ(url, QStringLiteral("https://127.0.0.1/ws"));
        EXPECT_TRUE(dados.startsWith(kDecl));
        if (perguntas == 1)
            retentar = true;
        else
            tratado = true;
    };
    EXPECT_TRUE(servico.Executar());
    EXPECT_EQ(fakes::registro().envios, 2);
    EXPECT_EQ(httpVisto, 503);
    EXPECT_TRUE(servico.respostaLida.isEmpty()) << "handled: the answer is empty";
}

TEST_F(WebServiceTest, TheTransmitHookReplacesTheFacade)
{
    // The hook does the sending and gives back the answer with both codes; echoing the action in
    // the answer proves that the real arguments arrived.
    componente.OnTransmit = [](const QByteArray&, const QString&, const QString& acao, const QString&,
                               QByteArray& resposta, int& http, int& interno) {
        resposta = "<s:Body><RespostaTeste>" + acao.toUtf8() + "</RespostaTeste></s:Body>";
        http = 200;
        interno = 0;
    };
    EXPECT_TRUE(servico.Executar());
    EXPECT_EQ(fakes::registro().envios, 0);
    EXPECT_EQ(servico.RetWS, QByteArray("<RespostaTeste>http://servico.teste/v1/Enviar</RespostaTeste>"));

    // An internal code other than zero makes the call fail even though the hook threw nothing, and
    // the text is then a generic one.
    componente.OnTransmit = [](const QByteArray&, const QString&, const QString&, const QString&, QByteArray&,
                               int&, int& interno) { interno = 12002; };
    EXPECT_EQ(mensagem([&] { servico.Executar(); }), servico.resumoErro + QStringLiteral("\r\nErro ao Transmitir"));
}

// Adding a declaration is limited to unsigned XML envelopes. In the second part the envelope is
// still XML text, so it is the content type that decides, not the content.
TEST_F(WebServiceTest, SignedOrNonXmlEnvelopesAreSentAsTheyAre)
{
    servico.dados = "<lote><evento><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/></evento></lote>";
    servico.Executar();
    EXPECT_EQ(fakes::registro().corpoEnviado, servico.EnvelopeSoap);

    struct TServicoJson : TServicoTeste {
        using TServicoTeste::TServicoTeste;
        void Clear() override
        {
            TServicoTeste::Clear();
            MimeType = QStringLiteral("application/json");
        }
    } json{componente};
    json.Executar();
    EXPECT_EQ(fakes::registro().corpoEnviado, json.EnvelopeSoap);
}

// The first call leaves an answer behind; the second fails while sending, and the answer fields
// must then be empty, so that the old answer cannot pass for the new one. The request field
// already holds the second request.
TEST_F(WebServiceTest, EveryCallStartsClean)
{
    servico.Executar();
    servico.dados = "<segundo/>";
    fakes::registro().erroEnvio = QStringLiteral("falhou");
    EXPECT_THROW(servico.Executar(), EQzDFeException);
    EXPECT_TRUE(servico.RetWS.isEmpty());
    EXPECT_TRUE(servico.RetornoWS.isEmpty());
    EXPECT_EQ(servico.DadosMsg, QByteArray("<segundo/>"));
}
