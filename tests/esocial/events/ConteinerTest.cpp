// The event tree: generation and saving order across containers and
// collections, file names, the record of saved files, counting and clearing,
// and the stop at the first failure.
#include "ComponenteTeste.h"
#include "esocial/events/containers/Eventos.h"
#include "esocial/events/tabelas/S1000.h"
#include "platform/Clock.h"
#include "support/PrivateModes.h"
#include "support/QtPrint.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <stdexcept>

using namespace esocial;

namespace {

// Records every generation; an event told to fail raises a message of its own.
QStringList& registro()
{
    // One list for every event kind, kept for the whole process, so SetUp has to clear it before
    // each test.
    static QStringList r;
    return r;
}
// Number of test events alive, across all kinds; a static member of the template below would count
// each kind apart. SetUp does not reset it, so events left over from one test would upset the
// exact counts in another.
int& vivos()
{
    static int n = 0;
    return n;
}

// An event whose kind is fixed by the template argument. Its GerarXML replaces the inherited one
// entirely, so these events need no certificate or schema, and the two protected overrides can
// stay empty because it calls neither.
template <TTipoEvento Tipo>
class TEventoTeste : public TeSocialEvento {
public:
    explicit TEventoTeste(IQzeSocial& owner) : TeSocialEvento(owner) { ++vivos(); }
    ~TEventoTeste() override { --vivos(); }
    TTipoEvento TipoEvento() const override { return Tipo; }

    QString nome;
    bool falhar = false;

    bool GerarXML() override
    {
        // Logged before the possible throw, so a failing event appears in the list too, while its
        // Id and XML keep their earlier state.
        registro() << nome;
        if (falhar)
            throw std::runtime_error(("ID: " + Id + "\r\n falhou " + nome).toStdString());
        // The length of the list, padded to three digits, sets the Ids of one test apart: the
        // first event logged ends in 001.
        Id = QStringLiteral("ID1112223330000002026011510203000%1").arg(registro().size(), 3, 10, QLatin1Char('0'));
        SetXML(("<eSocial><" + nome + "/><Signature/></eSocial>").toUtf8());
        return true;
    }

protected:
    QString InscricaoEmpregador() const override { return {}; }
    void GerarCorpo() override {}
};

template <TTipoEvento Tipo>
class TItemTeste : public TColecaoEventoItem<TEventoTeste<Tipo>, Tipo> {
public:
    using TColecaoEventoItem<TEventoTeste<Tipo>, Tipo>::TColecaoEventoItem;
};

// A stand-in for the non-periodic container: two kinds, registered out of order.
class TConteinerTeste : public TConteinerEventos {
public:
    // The list given to the base sets the order of the collections. Registration waits for the
    // body because the base is built before the two collection members exist.
    explicit TConteinerTeste(IQzeSocial& owner)
        : TConteinerEventos(owner, {teS2200, teS2299}), S2200(owner), S2299(owner)
    {
        Registrar(S2299);
        Registrar(S2200);
    }
    TColecaoEventos<TItemTeste<teS2200>> S2200;
    TColecaoEventos<TItemTeste<teS2299>> S2299;
};

// Each test starts with four events: one S-1000, two S-2200 named a and b, and one S-2299 named c.
class ConteinerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed time keeps results that depend on the clock repeatable; TearDown restores the
        // clock for the tests that follow.
        plat::Clock::setFixed(QDateTime(QDate(2026, 1, 15), QTime(10, 20, 30)));
        registro().clear();
        auto c = std::make_unique<TConteinerTeste>(comp);
        // Taken before the move. The component's event tree owns the container, so this pointer
        // holds only as long as that tree is not replaced.
        teste = c.get();
        // This builds a whole new event tree, so it must come before any event is added: an S-1000
        // added earlier would go with the old tree.
        comp.usarNaoPeriodicos(std::move(c));
        comp.Configuracoes().Geral().IdEmpregador = QStringLiteral("11222333000181");

        TevtInfoEmpregador& s1000 = comp.Eventos().Iniciais().S1000.Add().evtInfoEmpregador();
        s1000.ideEvento.VerProc = QStringLiteral("1.0");
        s1000.ideEmpregador.NrInsc = QStringLiteral("11222333000181");
        s1000.ModoLancamento = mlExclusao;
        s1000.infoEmpregador.idePeriodo.IniValid = QStringLiteral("2026-01");
        for (const char* n : {"a", "b"})
            teste->S2200.Add().Evento().nome = QString::fromLatin1(n);
        teste->S2299.Add().Evento().nome = QStringLiteral("c");
    }
    void TearDown() override { plat::Clock::reset(); }

    eventstest::TComponenteTeste comp;
    TConteinerTeste* teste = nullptr;
};

}  // namespace

TEST_F(ConteinerTest, CollectionsTakeTheContainersOrderWhateverTheRegistrationOrder)
{
    // Stops the test here on a wrong size, since the indexes below are not checked by the vector.
    ASSERT_EQ(teste->Colecoes().size(), 2u);
    EXPECT_EQ(teste->Colecoes()[0]->TipoEvento(), teS2200);
    EXPECT_EQ(teste->Colecoes()[1]->TipoEvento(), teS2299);
    EXPECT_EQ(comp.Eventos().Iniciais().Colecoes().front()->TipoEvento(), teS1000);
    EXPECT_EQ(teste->S2200.Items(1).TipoEvento(), teS2200);
    // The collection holds a and b at 0 and 1, so 2 is the first index out of range.
    EXPECT_THROW(teste->S2200.Items(2), std::out_of_range);
}

TEST_F(ConteinerTest, GeneratesAndSavesInOrderAndRecordsTheFiles)
{
    // Changed after the tree was built, so the check below shows that a run takes over the current
    // setting.
    comp.Configuracoes().Geral().TipoEmpregador = tePessoaFisica;
    ASSERT_NO_THROW(comp.Eventos().GerarXMLs());
    EXPECT_EQ(comp.Eventos().TipoEmpregador, tePessoaFisica);
    EXPECT_EQ(registro(), (QStringList{"a", "b", "c"}));  // after the S-1000, which the test events do not log
    const QString idS1000 = comp.Eventos().Iniciais().S1000.Items(0).evtInfoEmpregador().Id;
    // "ID" and 34 digits; the file name check below drops the first two characters.
    ASSERT_EQ(idS1000.size(), 36);

    comp.Eventos().SaveToFiles();
    TGeradosCollection& gerados = comp.Eventos().Gerados();
    ASSERT_EQ(gerados.Count(), 4);
    const QString pasta = QDir(comp.pasta()).absolutePath() + u'/';
    // Each name ends with the event code and the position within its own collection, counted from
    // 0. So c gets -S-2299-0 although it is the fourth event of the run.
    struct Esperado {
        TTipoEvento tipo;
        QString final;
    } esperados[] = {
        {teS1000, QStringLiteral("-S-1000-0")},
        {teS2200, QStringLiteral("-S-2200-0")},
        {teS2200, QStringLiteral("-S-2200-1")},
        {teS2299, QStringLiteral("-S-2299-0")},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TGeradosCollectionItem& g = gerados.Items(i);
        EXPECT_EQ(g.TipoEvento, esperados[i].tipo);
        EXPECT_TRUE(g.PathNome.endsWith(esperados[i].final)) << g.PathNome.toStdString();
        EXPECT_EQ(QFileInfo(g.PathNome).absolutePath() + u'/', pasta);
        // The record keeps the path without its extension.
        QFile f(g.PathNome + QStringLiteral(".xml"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << g.PathNome.toStdString();
        // The file ends with a CRLF that the recorded XML does not have. It is opened without text
        // mode, so the bytes are compared as written.
        EXPECT_EQ(f.readAll(), g.XML + "\r\n");
    }
    // The name starts with the 34 digits of the Id.
    EXPECT_EQ(QFileInfo(gerados.Items(0).PathNome).fileName(), idS1000.mid(2) + QStringLiteral("-S-1000-0"));
    EXPECT_EQ(gerados.Items(0).XML, comp.Eventos().Iniciais().S1000.Items(0).evtInfoEmpregador().XML());

    // A second save replaces the record.
    comp.Eventos().SaveToFiles();
    // Adding to the old record would give 8.
    EXPECT_EQ(comp.Eventos().Gerados().Count(), 4);
}

// Event files hold personal data: not open to other accounts, whatever the umask.
TEST_F(ConteinerTest, SavedEventFilesAreNotOpenToOtherAccounts)
{
    // Under this umask a file created with the usual mode 0666 becomes 0644, readable by everyone,
    // so the test passes only if saving narrows the permissions itself.
    testsupport::ScopedUmask umask(022);
    ASSERT_NO_THROW(comp.Eventos().GerarXMLs());
    comp.Eventos().SaveToFiles();
    TGeradosCollection& gerados = comp.Eventos().Gerados();
    ASSERT_GT(gerados.Count(), 0);
    for (int i = 0; i < gerados.Count(); ++i)
        EXPECT_TRUE(testsupport::onlyOwnerAndGroup(gerados.Items(i).PathNome + QStringLiteral(".xml")));
}

TEST_F(ConteinerTest, TheFirstFailureStopsTheRunAndPassesOnUnchanged)
{
    // The middle test event fails: a runs before it in the same collection, and c waits in the
    // next one.
    teste->S2200.Items(1).Evento().falhar = true;
    try {
        comp.Eventos().GerarXMLs();
        FAIL() << "no failure";
    } catch (const std::runtime_error& e) {
        // The Id is empty because the throw comes before it is set. The exact comparison also
        // shows that no container adds text of its own.
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("ID: \r\n falhou b"));
    }
    EXPECT_EQ(registro(), (QStringList{"a", "b"}));
    // A failure undoes nothing: events generated before it keep their Id.
    EXPECT_EQ(comp.Eventos().Iniciais().S1000.Items(0).evtInfoEmpregador().Id.size(), 36) << "generated before";
    EXPECT_TRUE(teste->S2299.Items(0).Evento().XML().isEmpty()) << "never reached";
}

TEST_F(ConteinerTest, CountAndClear)
{
    EXPECT_EQ(comp.Eventos().Count(), 4);
    EXPECT_EQ(comp.Eventos().Iniciais().Count(), 1);
    EXPECT_EQ(comp.Eventos().NaoPeriodicos().Count(), 3);
    EXPECT_EQ(comp.Eventos().Tabelas().Count() + comp.Eventos().Periodicos().Count(), 0);
    // Three, not four, because the S-1000 is not a test event and is not counted here.
    EXPECT_EQ(vivos(), 3);
    comp.Eventos().Clear();
    EXPECT_EQ(comp.Eventos().Count(), 0);
    EXPECT_EQ(vivos(), 0) << "every event object is freed";
    EXPECT_EQ(comp.Eventos().Gerados().Count(), 0);

    eventstest::TComponenteTeste vazio(false);
    EXPECT_EQ(vazio.Eventos().Count(), 0);
}

TEST_F(ConteinerTest, FolderSettingsWithOrWithoutSeparatorAndBlanksGiveTheSameNames)
{
    // Generated once for all three saves, so the Ids, and with them the file names, can differ
    // only through the folder setting.
    ASSERT_NO_THROW(comp.Eventos().GerarXMLs());
    QStringList nomes;
    for (const QString& pasta : {comp.pasta(), comp.pasta() + u'/', QStringLiteral("  ") + comp.pasta() + QStringLiteral("/  ")}) {
        comp.Configuracoes().Arquivos().PatheSocial = pasta;
        comp.Eventos().SaveToFiles();
        QStringList estes;
        for (int i = 0; i < comp.Eventos().Gerados().Count(); ++i)
            estes << comp.Eventos().Gerados().Items(i).PathNome;
        // The first round supplies the names that the later rounds are compared with.
        if (nomes.isEmpty())
            nomes = estes;
        EXPECT_EQ(estes, nomes) << pasta.toStdString();
    }
    // Ties the names to the real folder; three equally wrong lists would pass the comparison
    // above.
    EXPECT_TRUE(nomes.first().startsWith(comp.pasta() + u'/')) << nomes.first().toStdString();
}

TEST_F(ConteinerTest, AnEventNeverGeneratedIsSavedEmpty)
{
    comp.Eventos().SaveToFiles();
    // Index 1 is a, the first S-2200, since the S-1000 takes index 0.
    const TGeradosCollectionItem& g = comp.Eventos().Gerados().Items(1);
    EXPECT_TRUE(g.XML.isEmpty());
    // With no Id the name is left with its ending alone.
    EXPECT_TRUE(QFileInfo(g.PathNome).fileName() == QStringLiteral("-S-2200-0")) << g.PathNome.toStdString();
    // Not even the CRLF that follows a generated XML is written.
    EXPECT_EQ(QFileInfo(g.PathNome + QStringLiteral(".xml")).size(), 0);
}
