// The non-periodic container (order of generation and of saved files) and the
// events S-2190 and S-3000: signed, valid against their official schemas, and
// the presence rules of S-3000's worker and period groups.
#include "ServicoTeste.h"
#include "esocial/service/naoperiodicos/NaoPeriodicos.h"
#include "esocial/events/XmlTeste.h"
#include "support/QtPrint.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace esocial;
using eventstest::filhos;
using eventstest::xpath;
using servicetest::Componente;

// Fills one S-2190, signs it through the component and reads the result back by path: the groups,
// the three values, the Id and the signature.
TEST(EventoS2190, DatesAndCpfOfThePreliminaryAdmission)
{
    Componente c;
    c.q.Configuracoes().Geral().Salvar = false;
    TEvtAdmPrelim& e = c.q.NaoPeriodicos().S2190.Add().EvtAdmPrelim();
    servicetest::preencherS2190(e);
    // Given before the signing, because the number ends up in the event's Id: 7 becomes the last
    // five digits, 00007, checked below.
    e.Sequencial = 7;
    c.q.AssinarEventos();
    const QByteArray xml = e.XML();
    const QString raiz = QStringLiteral("/e:eSocial/e:evtAdmPrelim");
    EXPECT_EQ(filhos(xml, raiz), (QStringList{"ideEvento", "ideEmpregador", "infoRegPrelim"}));
    // This event's head has just these three fields; there is no rectification flag or receipt
    // number among them.
    EXPECT_EQ(filhos(xml, raiz + QStringLiteral("/e:ideEvento")), (QStringList{"tpAmb", "procEmi", "verProc"}));
    // The star takes each child in document order, so one comparison covers the CPF and both
    // dates, their order and the year-month-day form.
    EXPECT_EQ(xpath(xml, raiz + QStringLiteral("/e:infoRegPrelim/*")),
              (QStringList{"12345678909", "1990-03-05", "2018-08-01"}));
    EXPECT_EQ(xpath(xml, raiz + QStringLiteral("/@Id")), QStringList{e.Id});
    EXPECT_TRUE(e.Id.endsWith(QStringLiteral("00007")));
    // Counts the references: the signature must cover exactly one thing, and a repeated signing
    // that added another would fail here.
    EXPECT_EQ(xpath(xml, QStringLiteral("/e:eSocial/ds:Signature/ds:SignedInfo/ds:Reference/@URI")).size(), 1);
    const eventstest::Verificacao v = eventstest::verificarComXmlSec1(xml);
    EXPECT_TRUE(v.ok) << v.saida.toStdString();
}

// Calls GerarXML directly on the event, without the component's run over all events, and expects
// the schema check inside it to throw.
TEST(EventoS2190, AnEmptyCpfIsWrittenAndRefusedByTheSchema)
{
    Componente c;
    TEvtAdmPrelim& e = c.q.NaoPeriodicos().S2190.Add().EvtAdmPrelim();
    // The second argument takes the place of the CPF that the filling gives by default.
    servicetest::preencherS2190(e, QString());
    try {
        e.GerarXML();
        ADD_FAILURE() << "accepted";
    } catch (const std::exception& ex) {
        const QString msg = QString::fromUtf8(ex.what());
        // Compares the beginning alone, since the schema's own complaint follows it. The event's
        // Id comes first, which tells the user which event of a lot was refused.
        EXPECT_TRUE(msg.startsWith(QStringLiteral("ID: ") + e.Id +
                                   QStringLiteral("\r\n Falha na validação dos dados do evento: "
                                                  "evtAdmPrelim-v02_04_02")))
            << ex.what();
    }
    // The document stays in the event after the refusal and can be inspected. Both spellings are
    // the same empty element in XML, so either is accepted.
    EXPECT_TRUE(e.XMLAssinado().contains("<cpfTrab/>") || e.XMLAssinado().contains("<cpfTrab></cpfTrab>"));
}

// Each case changes the excluded kind and the period on the same filling. S-1200 writes the
// worker, and the period when there is one; S-1250 and S-2200 with a period write the period
// without the worker, although the filling gives a CPF.
TEST(EventoS3000, WorkerAndPeriodGroupsByTheExcludedKind)
{
    struct Caso {
        const char* nome;
        TTipoEvento tipo;
        const char* perApur;
        const char* nis;
        QStringList grupos;
        // The worker's values come first, then the period's. For S-1200 with a period that is the
        // CPF, the code 1 of the monthly period and 2018-08; the empty worker's number leaves no
        // entry.
        QStringList valores;  // of ideTrabalhador and ideFolhaPagto, in order
    } casos[] = {
        {"S-2299 without period", teS2299, "", "12345678901",
         {"tpEvento", "nrRecEvt", "ideTrabalhador"}, {"12345678909", "12345678901"}},
        {"S-1200 with period", teS1200, "2018-08", "",
         {"tpEvento", "nrRecEvt", "ideTrabalhador", "ideFolhaPagto"}, {"12345678909", "1", "2018-08"}},
        {"S-1200 without period", teS1200, "", "", {"tpEvento", "nrRecEvt", "ideTrabalhador"}, {"12345678909"}},
        {"S-1250 with period", teS1250, "2018-08", "", {"tpEvento", "nrRecEvt", "ideFolhaPagto"}, {"1", "2018-08"}},
        {"S-2200 with period and CPF", teS2200, "2018-08", "", {"tpEvento", "nrRecEvt", "ideFolhaPagto"},
         {"1", "2018-08"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Componente c;
        c.q.Configuracoes().Geral().Salvar = false;
        TEvtExclusao& e = c.q.NaoPeriodicos().S3000.Add().EvtExclusao();
        // The common filling comes first and the case's values overwrite it below.
        servicetest::preencherS3000(e);
        e.InfoExclusao.tpEvento = k.tipo;
        e.InfoExclusao.IdeTrabalhador.nisTrab = QString::fromLatin1(k.nis);
        // The monthly indicator is set in all the cases, so it doesn't bring the period group by
        // itself: S-1200 without a period has it too and writes no such group. The filled perApur
        // makes the difference.
        e.InfoExclusao.IdeFolhaPagto.indApuracao = iapuMensal;
        e.InfoExclusao.IdeFolhaPagto.perApur = QString::fromLatin1(k.perApur);
        ASSERT_NO_THROW(c.q.AssinarEventos());
        const QByteArray xml = e.XML();
        const QString info = QStringLiteral("/e:eSocial/e:evtExclusao/e:infoExclusao");
        EXPECT_EQ(filhos(xml, QStringLiteral("/e:eSocial/e:evtExclusao/e:ideEvento")),
                  (QStringList{"tpAmb", "procEmi", "verProc"}));
        EXPECT_EQ(filhos(xml, info), k.grupos);
        EXPECT_EQ(xpath(xml, info + QStringLiteral("/e:tpEvento")), QStringList{TipoEventoToStr(k.tipo)});
        EXPECT_EQ(xpath(xml, info + QStringLiteral("/e:nrRecEvt")), QStringList{"1.2.0000000000000000001"});
        // An XPath union gives its nodes in document order, and an absent group adds nothing, so
        // the same expression serves the cases with one group and with two.
        EXPECT_EQ(xpath(xml, info + QStringLiteral("/e:ideTrabalhador/* | ") + info +
                                 QStringLiteral("/e:ideFolhaPagto/*")),
                  k.valores);
    }
}

// Adds events of two kinds in mixed order, signs them with saving on, and compares the list of
// generated events and the files on disk with the order of kinds.
TEST(NaoPeriodicos, GeneratesAndSavesInKindOrderWithAnIndexPerList)
{
    Componente c;
    // Added as S-2190, S-3000, S-2190 but expected as a0, a1, x0, so a run in order of addition
    // would fail. The references are used after further additions, so a list must not move its
    // items when it grows.
    TEvtAdmPrelim& a0 = c.q.NaoPeriodicos().S2190.Add().EvtAdmPrelim();
    TEvtExclusao& x0 = c.q.NaoPeriodicos().S3000.Add().EvtExclusao();
    TEvtAdmPrelim& a1 = c.q.NaoPeriodicos().S2190.Add().EvtAdmPrelim();
    servicetest::preencherS2190(a0);
    servicetest::preencherS3000(x0);
    servicetest::preencherS2190(a1, QStringLiteral("98765432100"));
    // Both counts span the kinds: two of S-2190 and one of S-3000.
    EXPECT_EQ(c.q.NaoPeriodicos().Count(), 3);
    EXPECT_EQ(c.q.Eventos().Count(), 3);
    c.q.AssinarEventos();

    const TGeradosCollection& gerados = c.q.Eventos().Gerados();
    ASSERT_EQ(gerados.Count(), 3);
    // Keeps the digits of the Id, dropping the letters at its start, as the file names do. It
    // works on a copy because remove changes the string in place.
    const auto digitos = [](const QString& id) { return QString(id).remove(QRegularExpression(QStringLiteral("\\D"))); };
    // The month folder is joined to docs() with nothing between them, so docs() has to end with a
    // separator.
    const QString pasta = c.docs() + QDate::currentDate().toString(QStringLiteral("yyyyMM")) + QStringLiteral("/eSocial/");
    // The last number is the event's position in the list of its own kind, not in the run: x0 is
    // the third event generated and still gets 0.
    const QString esperados[] = {pasta + digitos(a0.Id) + QStringLiteral("-S-2190-0"),
                                 pasta + digitos(a1.Id) + QStringLiteral("-S-2190-1"),
                                 pasta + digitos(x0.Id) + QStringLiteral("-S-3000-0")};
    const TTipoEvento tipos[] = {teS2190, teS2190, teS3000};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Both paths are normalised first, so doubled separators make no difference. PathNome
        // comes without the extension, which is added below to open the file.
        EXPECT_EQ(QDir::cleanPath(gerados.Items(i).PathNome), QDir::cleanPath(esperados[i]));
        EXPECT_EQ(gerados.Items(i).TipoEvento, tipos[i]);
        QFile f(esperados[i] + QStringLiteral(".xml"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().trimmed() == gerados.Items(i).XML) << "the file holds the signed event";
    }

    // Clearing through the general list of events must also empty the non-periodic container, or
    // the next lot would send these events again.
    c.q.Eventos().Clear();
    EXPECT_EQ(c.q.NaoPeriodicos().Count(), 0);
}

// Three events of one kind with the bad one in the middle show what is left on each side of a
// failure.
TEST(NaoPeriodicos, AFailingEventStopsTheRun)
{
    Componente c;
    c.q.Configuracoes().Geral().Salvar = false;
    TEvtAdmPrelim& a0 = c.q.NaoPeriodicos().S2190.Add().EvtAdmPrelim();
    TEvtAdmPrelim& a1 = c.q.NaoPeriodicos().S2190.Add().EvtAdmPrelim();
    TEvtAdmPrelim& a2 = c.q.NaoPeriodicos().S2190.Add().EvtAdmPrelim();
    servicetest::preencherS2190(a0);
    // Three digits are no CPF for the schema, so this event throws during the signing.
    servicetest::preencherS2190(a1, QStringLiteral("123"));
    servicetest::preencherS2190(a2);
    EXPECT_THROW(c.q.AssinarEventos(), std::exception);
    // The first event was finished before the failure and keeps its XML, and the third was never
    // reached. The list of generated events stays empty, even though one event was completed.
    EXPECT_FALSE(a0.XML().isEmpty());
    EXPECT_TRUE(a2.XML().isEmpty());
    EXPECT_EQ(c.q.Eventos().Gerados().Count(), 0);
}
