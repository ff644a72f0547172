/*
 * Checks the settings objects and the document component as one unit: values go in through the
 * configuration and are read back from it, from the SSL facade, or from the folders, files and
 * endpoint addresses the component produces. The ConfiguracoesTest cases do not use the fixture,
 * while the ComponenteTest cases start from an emptied base folder with fake SSL providers in
 * place. Endpoint lookups are driven in turn by the built-in table, by a file in the base folder
 * and by lines set directly in Params. A new component is made whenever the source of the
 * endpoints changes, so no answer can come from lines loaded earlier.
 */
#include "FakeSSLProviders.h"
#include "dfe/config/Configuracoes.h"
#include "dfe/config/QzDFe.h"
#include "dfe/config/RecursosDFe.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "MensagemExcecao.h"
#include "support/PrivateModes.h"
#include "support/QtPrint.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace dfe;

namespace {

using dfetest::mensagem;

// A file that cannot be opened yields "(missing)" instead of an empty array, so a failed
// comparison tells an absent file from an empty one.
QByteArray ler(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// Creates the parent folders first and truncates an existing file, so a second call replaces the
// content. The QFile destructor closes the file on return, so the data is on disk before a
// component looks for it. ASSERT_TRUE needs a void function and leaves only this helper: the
// calling test carries on after a failure here.
void escrever(const QString& caminho, const QByteArray& conteudo)
{
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// A family's settings and component, as the eSocial layer makes them.
class TConfiguracoesFamilia : public TConfiguracoes {
public:
    using TConfiguracoes::TConfiguracoes;

protected:
    // Starts from the base object and changes only the resource name. That one name selects the
    // built-in endpoint table and also the file looked for in the base folder,
    // QzeSocialServicos.ini.
    std::unique_ptr<TWebServicesConf> FabricarWebServicesConf() override
    {
        auto ws = TConfiguracoes::FabricarWebServicesConf();
        ws->ResourceName = QStringLiteral("QzeSocialServicos");
        return ws;
    }
};

// The namespace returned here must turn up in the facade, and the model name becomes a folder
// level when SepararPorModelo is on.
class TComponenteFamilia : public TQzDFe {
public:
    using TQzDFe::TQzDFe;
    QString GetNameSpaceURI() const override { return QStringLiteral("http://www.esocial.gov.br"); }
    QString GetNomeModeloDFe() const override { return QStringLiteral("eSocial"); }

protected:
    // Passes this component as the owner, which TConfiguracoes accepts because it is a TQzDFe. In
    // C++ a call made inside the base constructor cannot reach this override, so the settings have
    // to be built after construction for the family's version to be used.
    std::unique_ptr<TConfiguracoes> FabricarConfiguracoes() override
    {
        return std::make_unique<TConfiguracoesFamilia>(this);
    }
};

// The address expected for section eSocial_P, both when there is no endpoint file and when the
// file holds only blanks.
const QString kURLProducao = QStringLiteral(
    "https://webservices.envio.esocial.gov.br/servicos/empregador/enviarloteeventos/WsEnviarLoteEventos.svc");

class ComponenteTest : public ::testing::Test {
protected:
    // Cleans before the test, not after it, so leftovers of an aborted run cannot interfere. A
    // QzeSocialServicos.ini left behind, for instance, would replace the built-in endpoint table
    // in the next test.
    void SetUp() override
    {
        QDir(plat::Paths::baseFolder()).removeRecursively();
        QDir().mkpath(plat::Paths::baseFolder());
    }
    void TearDown() override { plat::Clock::reset(); }

    // As a fixture member this exists before SetUp runs and until after TearDown, so it covers
    // each component made in a test body.
    fakes::ProvedoresFalsos provedores;
};

}  // namespace

TEST(ConfiguracoesTest, TheOwnerMustBeADocumentComponent)
{
    QObject outro;
    // The lambda only constructs the object; the check is on the text of the exception that
    // mensagem hands back. A plain QObject is refused, while having no owner at all is allowed,
    // which is what lets other tests use the settings alone.
    EXPECT_EQ(mensagem([&] { TConfiguracoes c(&outro); }),
              QStringLiteral("Owner de TConfiguracoes deve ser do tipo TQzDFe"));
    TConfiguracoes semDono;
    EXPECT_EQ(semDono.Owner(), nullptr);
    EXPECT_EQ(semDono.objectName(), QStringLiteral("Configuracoes"));
}

TEST(ConfiguracoesTest, HeldValuesAreKeptWithinTheirRules)
{
    TConfiguracoes c;
    TWebServicesConf& ws = c.WebServices();
    // The state is stored in upper case whatever the input case.
    ws.SetUF(QStringLiteral("sp"));
    EXPECT_EQ(ws.UF(), QStringLiteral("SP"));
    ws.SetUF(QStringLiteral("RJ"));
    EXPECT_EQ(ws.UF(), QStringLiteral("RJ"));
    EXPECT_EQ(ws.UFCodigo(), 33);
    // An unknown state does not disturb the code: it stays 33, the one RJ gave.
    ws.SetUF(QStringLiteral("XX"));
    EXPECT_EQ(ws.UFCodigo(), 33);
    // Zero attempts is not accepted and 5 is in force afterwards. In the same way an interval of
    // 200 comes back as 1000.
    ws.SetTentativas(0);
    EXPECT_EQ(ws.Tentativas(), 5);
    ws.SetIntervaloTentativas(200);
    EXPECT_EQ(ws.IntervaloTentativas(), 1000u);
    // Read without having been set, so this pins the default environment code.
    EXPECT_EQ(ws.AmbienteCodigo(), 2);

    TGeralConf& g = c.Geral();
    // A format with no marker in it is not taken over, and the default text remains. One marker,
    // as in "Campo %TAG%", is enough for the format to be accepted.
    g.SetFormatoAlerta(QStringLiteral("sem marcadores"));
    EXPECT_EQ(g.FormatoAlerta(), QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."));
    g.SetFormatoAlerta(QStringLiteral("Campo %TAG%"));
    EXPECT_EQ(g.FormatoAlerta(), QStringLiteral("Campo %TAG%"));

    TArquivosConf& a = c.Arquivos();
    // A day level needs a month level: turning the day on turns the month on, and turning the
    // month off takes the day with it. The pair "day without month" therefore cannot arise through
    // these setters.
    a.SetSepararPorDia(true);
    EXPECT_TRUE(a.SepararPorMes());
    a.SetSepararPorMes(false);
    EXPECT_FALSE(a.SepararPorDia());
}

TEST(ConfiguracoesTest, OneLibraryValueSetsTheThreeChoicesAndBack)
{
    // Each row gives the three choices one library value stands for. The two Capicom rows differ
    // only in the HTTP choice (httpWinINet against httpIndy), so finding the name back from the
    // choices must look at all three.
    const struct {
        TSSLLib lib;
        TSSLCryptLib crypt;
        TSSLHttpLib http;
        TSSLXmlSignLib xmlSign;
    } casos[] = {
        {libNone, cryNone, httpNone, xsNone},
        {libOpenSSL, cryOpenSSL, httpOpenSSL, xsXmlSec},
        {libCapicom, cryCapicom, httpWinINet, xsMsXmlCapicom},
        {libCapicomSoap, cryCapicom, httpIndy, xsMsXmlCapicom},
        {libWinCrypt, cryWinCrypt, httpWinHttp, xsLibXml2},
    };
    // A new component for each row keeps the choices of one row from hiding a missing assignment
    // in the next.
    for (const auto& c : casos) {
        TQzDFe componente;
        TGeralConf& g = componente.Configuracoes().Geral();
        g.SetSSLLib(c.lib);
        EXPECT_EQ(g.SSLLib(), c.lib);
        EXPECT_EQ(g.SSLCryptLib(), c.crypt);
        EXPECT_EQ(g.SSLHttpLib(), c.http);
        EXPECT_EQ(g.SSLXmlSignLib(), c.xmlSign);
        EXPECT_EQ(componente.SSL().SSLCryptLib(), c.crypt) << "the facade follows";
        EXPECT_EQ(componente.SSL().SSLHttpLib(), c.http);
        EXPECT_EQ(componente.SSL().SSLXmlSignLib(), c.xmlSign);

        // Setting the three one by one gives the same name back.
        TConfiguracoes solto;
        // These settings have no owner, so the setters must also work with no facade to update.
        // Halfway through, the choices may match no row; only the name after the third setter is
        // checked.
        solto.Geral().SetSSLCryptLib(c.crypt);
        solto.Geral().SetSSLHttpLib(c.http);
        solto.Geral().SetSSLXmlSignLib(c.xmlSign);
        EXPECT_EQ(solto.Geral().SSLLib(), c.lib);
    }

    TConfiguracoes c;
    // OpenSSL for cryptography with WinHttp for transport matches no row of the table, so the name
    // turns into libCustom.
    c.Geral().SetSSLLib(libOpenSSL);
    c.Geral().SetSSLHttpLib(httpWinHttp);
    EXPECT_EQ(c.Geral().SSLLib(), libCustom);
    c.Geral().SetSSLLib(libCustom);
    EXPECT_EQ(c.Geral().SSLHttpLib(), httpWinHttp) << "libCustom keeps the choices";
}

TEST_F(ComponenteTest, SettingsReachTheFacadeAtCreationAndWhenTheyChange)
{
    TComponenteFamilia componente;
    TConfiguracoes& c = componente.Configuracoes();
    TDFeSSL& ssl = componente.SSL();
    // Checked before any setter is called: the namespace reaches the facade when it is created,
    // not through a later change.
    EXPECT_EQ(ssl.NameSpaceURI, QStringLiteral("http://www.esocial.gov.br"));
    EXPECT_EQ(c.WebServices().ResourceName, QStringLiteral("QzeSocialServicos")) << "the family's factory is used";

    // Blanks are removed inside the number as well as around it and letters are raised: " ab cd "
    // becomes "ABCD". The facade must receive this cleaned form, not the raw text.
    c.Certificados().SetNumeroSerie(QStringLiteral(" ab cd "));
    c.Certificados().SetSenha(fakes::senhaCertificado());
    c.Certificados().SetArquivoPFX(QStringLiteral("/certificados/a1.pfx"));
    c.WebServices().SetProxyHost(QStringLiteral("proxy.local"));
    c.WebServices().SetProxyPort(QStringLiteral("3128"));
    c.WebServices().SetProxyUser(QStringLiteral("usuario"));
    c.WebServices().SetProxyPass(fakes::senhaProxy());
    c.WebServices().SetTimeOut(30000);
    c.WebServices().SetSSLType(LT_TLSv1_2);
    EXPECT_EQ(c.Certificados().NumeroSerie(), QStringLiteral("ABCD"));
    EXPECT_EQ(ssl.NumeroSerie(), QStringLiteral("ABCD"));
    EXPECT_EQ(ssl.Senha(), fakes::senhaCertificado());
    EXPECT_EQ(ssl.ArquivoPFX(), QStringLiteral("/certificados/a1.pfx"));
    EXPECT_EQ(ssl.ProxyHost, QStringLiteral("proxy.local"));
    EXPECT_EQ(ssl.ProxyPort, QStringLiteral("3128"));
    EXPECT_EQ(ssl.ProxyUser, QStringLiteral("usuario"));
    EXPECT_EQ(ssl.ProxyPass, fakes::senhaProxy());
    EXPECT_EQ(ssl.TimeOut, 30000);
    EXPECT_EQ(ssl.SSLType, LT_TLSv1_2);

    // Writing 1 straight into the facade makes a copy visible, since otherwise both sides would
    // hold 30000 anyway. It also shows a rule to remember: setting an equal value does not bring
    // back a facade field that was changed directly.
    ssl.TimeOut = 1;
    c.WebServices().SetTimeOut(30000);  // unchanged: not copied again
    EXPECT_EQ(ssl.TimeOut, 1);
}

TEST_F(ComponenteTest, FoldersDefaultToTheBaseFolder)
{
    TComponenteFamilia componente;
    TArquivosConf& a = componente.Configuracoes().Arquivos();
    // The expected paths are joined without a separator, so baseFolder() has to end with a slash.
    // The name of the ini file comes from the family's ResourceName.
    EXPECT_EQ(a.PathSalvar(), plat::Paths::baseFolder() + QStringLiteral("docs/"));
    EXPECT_EQ(a.PathSchemas(), plat::Paths::baseFolder() + QStringLiteral("Schemas/"));
    EXPECT_EQ(a.IniServicos(), plat::Paths::baseFolder() + QStringLiteral("QzeSocialServicos.ini"));
    // Outer blanks are trimmed and a closing slash is added, so file names can be appended
    // directly to the stored path.
    a.SetPathSalvar(QStringLiteral("  /tmp/outra  "));
    EXPECT_EQ(a.PathSalvar(), QStringLiteral("/tmp/outra/"));
}

TEST_F(ComponenteTest, DocumentFoldersFollowTheSwitchesInTheirFirstOrder)
{
    TComponenteFamilia componente;
    TArquivosConf& a = componente.Configuracoes().Arquivos();
    // A fixed date keeps the folder names predictable: 201808 as a single level, or 2018/08/31
    // when split.
    const TDateTime data = TDateTime::fromDate(QDate(2018, 8, 31));

    EXPECT_EQ(a.GetPath(QString(), QStringLiteral("eSocial"), QString(), data), a.PathSalvar())
        << "no level: the starting folder as it is";

    // GetPath records the order of levels in this list. Clearing it makes the next call build the
    // order from the switches as they are then.
    a.OrdenacaoPath.clear();
    a.SetSepararPorMes(true);
    a.AdicionarLiteral = true;
    // With the month on and the year off, both share one level, "201808", followed by the literal.
    // The result has no closing slash, unlike PathSalvar, and the call itself creates the folder.
    const QString pasta = a.GetPath(QString(), QStringLiteral("eSocial"), QString(), data);
    EXPECT_EQ(pasta, plat::Paths::baseFolder() + QStringLiteral("docs/201808/eSocial"));
    EXPECT_TRUE(QDir(pasta).exists());

    // Year and day only refine the date level already recorded, so 201808 becomes 2018/08/31. A
    // CNPJ level was not in the recorded order, so its switch has no effect until the list is
    // cleared.
    a.SepararPorAno = true;
    a.SetSepararPorDia(true);
    a.SepararPorCNPJ = true;  // the order is kept from the first call
    EXPECT_EQ(a.GetPath(QStringLiteral("/tmp/h4base"), QStringLiteral("eSocial"), QString(), data),
              QStringLiteral("/tmp/h4base/2018/08/31/eSocial"));
    // This folder lies outside the base folder, so SetUp would not remove it.
    QDir(QStringLiteral("/tmp/h4base")).removeRecursively();

    // With the order cleared, the CNPJ switch still on from the step above finally counts. Turning
    // the month off also turns the day off, so only the CNPJ and model levels are left.
    a.OrdenacaoPath.clear();
    a.SepararPorAno = false;
    a.SetSepararPorMes(false);
    a.AdicionarLiteral = false;
    a.SepararPorModelo = true;
    componente.Configuracoes().Certificados().SetSenha(fakes::senhaCertificado());
    componente.Configuracoes().Certificados().SetArquivoPFX(QStringLiteral("/x.pfx"));
    // The GetPath call below passes no CNPJ, so it must be read from the certificate. That is why
    // the password, the file and a cryptographic library are set first.
    componente.Configuracoes().Geral().SetSSLCryptLib(cryOpenSSL);
    EXPECT_EQ(a.GetPath(QString(), QString(), QString(), data),
              plat::Paths::baseFolder() + QStringLiteral("docs/11222333000181/eSocial"))
        << "the certificate's CNPJ and the component's model name";
}

TEST_F(ComponenteTest, TheBuiltInEndpointTableAnswersWithoutAFile)
{
    TComponenteFamilia componente;
    // The version goes both ways: the wanted one in, the one found out. The built-in entry carries
    // no version, so 2.04 comes back as 0.
    double versao = 2.04;
    QString url;
    componente.LerServicoChaveDeParams(QStringLiteral("eSocial_P"), QStringLiteral("EnviarLoteEventos"), versao, url);
    EXPECT_EQ(url, kURLProducao);
    EXPECT_EQ(versao, 0.0);

    versao = 0;
    // Section and key are both found regardless of case.
    componente.LerServicoChaveDeParams(QStringLiteral("esocial_h"), QStringLiteral("consultarloteeventos"), versao, url);
    EXPECT_EQ(url, QStringLiteral("https://webservices.producaorestrita.esocial.gov.br/servicos/empregador/"
                                  "consultarloteeventos/WsConsultarLoteEventos.svc"));

    // The url variable still holds the previous address here, so the check proves that a failed
    // lookup empties it.
    versao = 1.5;
    componente.LerServicoChaveDeParams(QStringLiteral("NFe_SP"), QStringLiteral("EnviarLoteEventos"), versao, url);
    EXPECT_TRUE(url.isEmpty());
    EXPECT_EQ(versao, 1.5) << "a missing section leaves the version alone";
}

TEST_F(ComponenteTest, AnEndpointFileInTheBaseFolderReplacesTheBuiltInTable)
{
    // The file is written before the component exists, so its first lookup can already find it.
    escrever(plat::Paths::under(QStringLiteral("QzeSocialServicos.ini")),
             "; teste\r\n[eSocial_P]\r\nEnviarLoteEventos=https://127.0.0.1:8443/enviar\r\n");
    TComponenteFamilia componente;
    double versao = 0;
    QString url;
    componente.LerServicoChaveDeParams(QStringLiteral("eSocial_P"), QStringLiteral("EnviarLoteEventos"), versao, url);
    EXPECT_EQ(url, QStringLiteral("https://127.0.0.1:8443/enviar"));
    // The built-in table does have an eSocial_H section, yet nothing from it is merged in once a
    // file is used.
    componente.LerServicoChaveDeParams(QStringLiteral("eSocial_H"), QStringLiteral("EnviarLoteEventos"), versao, url);
    EXPECT_TRUE(url.isEmpty()) << "the file replaces the table as a whole";

    // A second component is used so that the result does not depend on whether the first one keeps
    // the lines it has loaded.
    escrever(plat::Paths::under(QStringLiteral("QzeSocialServicos.ini")), "  \r\n");
    TComponenteFamilia vazio;
    vazio.LerServicoChaveDeParams(QStringLiteral("eSocial_P"), QStringLiteral("EnviarLoteEventos"), versao, url);
    EXPECT_EQ(url, kURLProducao) << "an empty file counts as no file";
}

TEST_F(ComponenteTest, VersionedKeysGiveTheHighestVersionNotAboveTheWantedOne)
{
    // For 2.05 the key 2.10 is too high, so 2.00 wins; for 3.00 the nearest below is 2.10. For
    // 1.00 both versioned keys are too high, and the plain key answers with version 0.
    const struct {
        double desejada;
        double encontrada;
        const char* url;
    } casos[] = {
        {2.05, 2.00, "u200"}, {2.10, 2.10, "u210"}, {3.00, 2.10, "u210"}, {1.00, 0, "plain"}, {0, 0, "plain"},
    };
    for (const auto& c : casos) {
        TQzDFe componente;
        // Lines placed in Params are used directly, so the lookup needs neither a file nor a
        // built-in table for the plain TQzDFe.
        componente.Configuracoes().WebServices().Params =
            QStringList{QStringLiteral("[S]"), QStringLiteral("Servico_2.00=u200"), QStringLiteral("Servico_2.10=u210"),
                        QStringLiteral("Servico=plain")};
        double versao = c.desejada;
        QString url;
        componente.LerServicoChaveDeParams(QStringLiteral("S"), QStringLiteral("Servico"), versao, url);
        EXPECT_EQ(url, QString::fromUtf8(c.url)) << c.desejada;
        EXPECT_EQ(versao, c.encontrada) << c.desejada;
    }
}

TEST_F(ComponenteTest, AMissingBuiltInTableIsAResourceError)
{
    TQzDFe componente;  // resource "QzServicos" is not built in
    double versao = 0;
    QString url;
    EXPECT_THROW(componente.LerServicoChaveDeParams(QStringLiteral("S"), QStringLiteral("X"), versao, url),
                 EResNotFound);
    // Registration is static and is not tied to one component, so the check for the exception has
    // to come before it.
    TRecursosDFe::Registrar(QStringLiteral("QzServicos"), QStringLiteral("[S]\r\nX=https://x"));
    TQzDFe outro;
    outro.LerServicoChaveDeParams(QStringLiteral("S"), QStringLiteral("X"), versao, url);
    EXPECT_EQ(url, QStringLiteral("https://x"));
}

TEST_F(ComponenteTest, SavingWritesUtf8WithOneDeclarationIntoTheRightFolder)
{
    TQzDFe componente;
    const QString docs = componente.Configuracoes().Arquivos().PathSalvar();
    const QByteArray decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

    // The sequence "<-><->" is removed from the content before saving, which joins x and y. The
    // declaration is put in front because the input has none.
    EXPECT_TRUE(componente.Gravar(QStringLiteral("a.xml"), QByteArray("<a>x<-><->y</a>")));
    EXPECT_EQ(ler(docs + QStringLiteral("a.xml")), decl + "<a>xy</a>");

    EXPECT_TRUE(componente.Gravar(QStringLiteral("b.xml"), decl + "<b/>"));
    EXPECT_EQ(ler(docs + QStringLiteral("b.xml")), decl + "<b/>");

    // The QString overload must encode as UTF-8: the accented letters would expose any other
    // encoding.
    EXPECT_TRUE(componente.Gravar(QStringLiteral("c.xml"), QStringLiteral("<c>ação</c>")));
    EXPECT_EQ(ler(docs + QStringLiteral("c.xml")), decl + QStringLiteral("<c>ação</c>").toUtf8());

    // The folder does not exist yet and is passed without a closing slash; Gravar has to create it
    // and add the separator.
    const QString outra = plat::Paths::under(QStringLiteral("outra"));
    EXPECT_TRUE(componente.Gravar(QStringLiteral("d.xml"), QByteArray("<d/>"), outra));
    EXPECT_EQ(ler(outra + QStringLiteral("/d.xml")), decl + "<d/>");
    const QString propria = plat::Paths::under(QStringLiteral("propria/e.xml"));
    EXPECT_TRUE(componente.Gravar(propria, QByteArray("<e/>"), outra));
    EXPECT_EQ(ler(propria), decl + "<e/>") << "the name's own folder wins";

    EXPECT_TRUE(componente.Gravar(QStringLiteral("a.xml"), QByteArray("<novo/>")));
    EXPECT_EQ(ler(docs + QStringLiteral("a.xml")), decl + "<novo/>") << "an existing file is replaced";
}

// Saved lots and receipts hold personal data: the files and the folders made
// for them are not open to other accounts, whatever the umask; a file saved
// over an open one is narrowed.
TEST_F(ComponenteTest, SavedFilesAndTheirFoldersAreNotOpenToOtherAccounts)
{
    // Under this umask a file would normally get mode 0644 and a folder 0755, both readable by
    // others. The narrower modes checked below must therefore be set by the saving code itself.
    testsupport::ScopedUmask umask(022);
    TQzDFe componente;
    const QString pasta = plat::Paths::under(QStringLiteral("privada/lotes"));
    ASSERT_TRUE(componente.Gravar(QStringLiteral("lote.xml"), QByteArray("<lote/>"), pasta));
    // The intermediate folder is checked too, since creating a path in one call could leave the
    // upper level with wider rights than the last one.
    EXPECT_TRUE(testsupport::onlyOwnerAndGroup(plat::Paths::under(QStringLiteral("privada"))));
    EXPECT_TRUE(testsupport::onlyOwnerAndGroup(pasta));
    EXPECT_TRUE(testsupport::onlyOwnerAndGroup(pasta + QStringLiteral("/lote.xml")));

    // Opens the existing file to others, so the second save must narrow a mode it did not create.
    QFile::setPermissions(pasta + QStringLiteral("/lote.xml"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    ASSERT_TRUE(componente.Gravar(QStringLiteral("lote.xml"), QByteArray("<recibo/>"), pasta));
    EXPECT_TRUE(testsupport::onlyOwnerAndGroup(pasta + QStringLiteral("/lote.xml")));
}

TEST_F(ComponenteTest, SavingFailuresGoThroughTheErrorRoute)
{
    TQzDFe componente;
    QStringList log;
    // This hook leaves its bool argument untouched, so the error is logged and then still thrown.
    // The log line is the exception text with "ERRO: " in front.
    componente.OnGerarLog = [&log](const QString& linha, bool&) { log << linha; };
    EXPECT_EQ(mensagem([&] { componente.Gravar(QString(), QByteArray("<a/>")); }),
              QStringLiteral("Erro ao salvar.\r\nNome de arquivo não informado"));
    EXPECT_EQ(log, QStringList{QStringLiteral("ERRO: Erro ao salvar.\r\nNome de arquivo não informado")});

    // A regular file stands where a folder is needed, so creating the path has to fail. Only the
    // start of the message is compared; the cause after it is left open.
    escrever(plat::Paths::under(QStringLiteral("arquivo-no-caminho")), "x");
    EXPECT_TRUE(mensagem([&] {
                    componente.Gravar(plat::Paths::under(QStringLiteral("arquivo-no-caminho/f.xml")), QByteArray("<a/>"));
                }).startsWith(QStringLiteral("Erro ao salvar.\r\n")));

    componente.OnGerarLog = [](const QString&, bool& tratado) { tratado = true; };
    EXPECT_FALSE(componente.Gravar(QString(), QByteArray("<a/>"))) << "handled by the log hook: no exception";
}
