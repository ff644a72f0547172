// Loading events from INI and XML text: the reader's values and numbered sections,
// one text per event kind (validated against its official schema and verified
// with xmlsec1), the same content built through properties, and the edge
// cases of the numbering.
#include "ComponenteTeste.h"
#include "EmpregadorTeste.h"
#include "IniTeste.h"
#include "PeriodicosTeste.h"
#include "XmlTeste.h"

#include "esocial/events/Codigos.h"
#include "esocial/events/ini/LeitorIni.h"
#include "platform/Clock.h"
#include "platform/Win1252.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

using namespace esocial;

namespace {

// Loads events from INI text, XML text and files, and compares them with expected values or with
// events filled through properties. The LeitorIniTest cases exercise the reader alone: typed
// values with their fallbacks, and the loop over numbered sections. The CarregamentoTest cases
// create a TComponenteTeste, call a Load method on its Eventos(), then look at the containers, the
// resulting XML or the files in the component's folder. The clock is fixed and this Id is put into
// both sides of a comparison, so that whole signed documents can be compared byte for byte.
const QString kId = QStringLiteral("ID1112223330000002026011510203000001");

// ---- the reader ----

TEST(LeitorIniTest, ValuesTakeTheirDefaultsAndNeverFail)
{
    // Section and key names are in mixed case and the last lines end in CR LF on purpose. The
    // doubled backslashes reach the reader as \xE3 and \x3D, so it is the reader that turns them
    // into ã and an equals sign inside a value.
    const TLeitorIni ini(QStringLiteral("; comment\n[Grupo]\nTexto =  valor com espaços \nNUM=42\nruim=4x\n"
                                        "dec1=1.234,5\ndec2=12,5\ndec3=0.75\ndecRuim=abc\n"
                                        "data=03/02/2026\ndataHora=03/02/2026 10:20\nzero=0\nvazia=\ndataRuim=31/02/2026\n"
                                        "sim=n\ncodRuim=X\nesc=Jo\\xE3o\\x3Dsim\r\n[outro]\r\nchave=1"));
    // Results are kept as text, so that one table covers strings, numbers, dates and codes.
    struct Caso {
        const char* nome;
        QString obtido;
        QString esperado;
    };
    const QString g = QStringLiteral("grupo");
    // An amount is never taken as 0 in silence: the value, or the refusal's text.
    const auto decimal = [&](const QString& chave) {
        try {
            return ini.Decimal(g, chave).toString();
        } catch (const Currency::Error& e) {
            return e.message();
        }
    };
    // The fallback depends on the type. The integer 4x gives the caller's 7 and 31/02/2026 gives a
    // date of value 0, but an unreadable amount throws and only an absent one gives 0.00. Either
    // separator marks the decimals, so 12,5 is 12.50, while 1.234,5 has both and is refused. A
    // code's default serves an absent key only: X is not in the table and gives its first value,
    // S, although N was passed.
    const std::vector<Caso> casos{
        {"text, names without regard to case", ini.Texto(QStringLiteral("GRUPO"), QStringLiteral("texto")),
         QStringLiteral("valor com espaços")},
        {"absent key gives its default", ini.Texto(g, QStringLiteral("nada"), QStringLiteral("pd")),
         QStringLiteral("pd")},
        {"integer", QString::number(ini.Inteiro(g, QStringLiteral("num"))), QStringLiteral("42")},
        {"invalid integer gives the default", QString::number(ini.Inteiro(g, QStringLiteral("ruim"), 7)),
         QStringLiteral("7")},
        {"decimal with two separators is refused naming the key", decimal(QStringLiteral("dec1")),
         QStringLiteral("O valor \"1.234,5\" do campo [grupo] dec1 não é um número válido.")},
        {"decimal with a comma", ini.Decimal(g, QStringLiteral("dec2")).toString(), QStringLiteral("12.50")},
        {"decimal with a point", ini.Decimal(g, QStringLiteral("dec3")).toString(), QStringLiteral("0.75")},
        {"invalid decimal is refused naming the key", decimal(QStringLiteral("decRuim")),
         QStringLiteral("O valor \"abc\" do campo [grupo] decRuim não é um número válido.")},
        {"absent decimal", decimal(QStringLiteral("nada")), QStringLiteral("0.00")},
        {"date", ini.Data(g, QStringLiteral("data")).toString(), QStringLiteral("03/02/2026")},
        {"date and time", ini.Data(g, QStringLiteral("dataHora")).toString(QStringLiteral("dd/MM/yyyy HH:mm")),
         QStringLiteral("03/02/2026 10:20")},
        {"\"0\" is no date", QString::number(ini.Data(g, QStringLiteral("zero")).value()), QStringLiteral("0")},
        {"empty is no date", QString::number(ini.Data(g, QStringLiteral("vazia")).value()), QStringLiteral("0")},
        {"invalid date is no date", QString::number(ini.Data(g, QStringLiteral("dataRuim")).value()),
         QStringLiteral("0")},
        {"code without regard to case", SimNaoToStr(ini.Codigo<tpSimNao>(g, QStringLiteral("sim"))),
         QStringLiteral("N")},
        {"absent code takes the key's default",
         SimNaoToStr(ini.Codigo<tpSimNao>(g, QStringLiteral("nada"), QStringLiteral("N"))), QStringLiteral("N")},
        {"code outside the table gives the first value",
         SimNaoToStr(ini.Codigo<tpSimNao>(g, QStringLiteral("codRuim"), QStringLiteral("N"))), QStringLiteral("S")},
        {"\\xHH escapes", ini.Texto(g, QStringLiteral("esc")), QStringLiteral("João=sim")},
        {"CR LF lines", ini.Texto(QStringLiteral("outro"), QStringLiteral("chave")), QStringLiteral("1")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.obtido, c.esperado) << c.nome;
}

TEST(LeitorIniTest, NumberedSectionsEndByTheirLoopKey)
{
    struct Caso {
        const char* nome;
        QString texto;
        // Tells which values of the loop key end the list; a section without the key ends it under
        // both settings.
        TFimLista fim;
        QStringList secoes;
    };
    // The list stops at the first ending section even when later ones are filled: item02 without k
    // hides item03. With AusenteOuFIM an empty k counts as an item, so item01 and item02 are read,
    // item03 with FIM stops the loop and item04 is not reached.
    const std::vector<Caso> casos{
        {"absent key ends", QStringLiteral("[item01]\nk=a\n[item02]\nx=1\n[item03]\nk=c"), TFimLista::AusenteVazioOuFIM,
         {QStringLiteral("item01")}},
        {"empty key ends", QStringLiteral("[item01]\nk=\n[item02]\nk=b"), TFimLista::AusenteVazioOuFIM, {}},
        {"empty key is read where only absent or FIM end",
         QStringLiteral("[item01]\nk=\n[item02]\nk=b\n[item03]\nk=FIM\n[item04]\nk=d"), TFimLista::AusenteOuFIM,
         {QStringLiteral("item01"), QStringLiteral("item02")}},
        {"FIM ends", QStringLiteral("[item01]\nk=a\n[item02]\nk=FIM\n[item03]\nk=c"), TFimLista::AusenteVazioOuFIM,
         {QStringLiteral("item01")}},
    };
    for (const Caso& c : casos) {
        const TLeitorIni ini(c.texto);
        QStringList lidas;
        // With an empty numbering there is no outer level, so the names are item and a two-digit
        // counter that starts at 01.
        ini.Lista(QStringLiteral("item"), TNumeracao(), 2, QStringLiteral("k"),
                  [&](const QString& s, const TNumeracao&) { lidas << s; }, c.fim);
        EXPECT_EQ(lidas, c.secoes) << c.nome;
    }
    // Widths per level, outermost first.
    const TLeitorIni ini(QStringLiteral("[x0100201]\nk=1\n[x0100202]\nk=2"));
    QStringList lidas;
    // Mais(1, 2) contributes 01, Mais(2, 3) contributes 002 and the list's own counter has two
    // digits, so the first name is x, 01, 002, 01. There is no x0100203, which ends the loop after
    // two sections.
    ini.Lista(QStringLiteral("x"), TNumeracao().Mais(1, 2).Mais(2, 3), 2, QStringLiteral("k"),
              [&](const QString& s, const TNumeracao&) { lidas << s; });
    EXPECT_EQ(lidas, QStringList({QStringLiteral("x0100201"), QStringLiteral("x0100202")}));
}

// ---- loading ----

class CarregamentoTest : public ::testing::Test {
protected:
    // The clock setting is static, so TearDown has to reset it for later tests. The same moment,
    // 20260115102030, is written inside kId.
    void SetUp() override { plat::Clock::setFixed(QDateTime(QDate(2026, 1, 15), QTime(10, 20, 30))); }
    void TearDown() override { plat::Clock::reset(); }

    // Every event of the tree, in container order.
    static std::vector<TeSocialEvento*> eventos(TEventos& tree)
    {
        // The pointers lead into items held by the tree's collections, so the component has to
        // outlive them. Flattening the tree lets a test find the loaded event without knowing its
        // container.
        std::vector<TeSocialEvento*> out;
        // The element type is spelled out because pointers to different container classes would
        // not let the compiler deduce a common one.
        for (TConteinerEventos* c : std::initializer_list<TConteinerEventos*>{
                 &tree.Iniciais(), &tree.Tabelas(), &tree.NaoPeriodicos(), &tree.Periodicos()})
            for (TColecaoEventosBase* col : c->Colecoes())
                for (int i = 0; i < col->Count(); ++i)
                    out.push_back(&col->Evento(i));
        return out;
    }
};

TEST_F(CarregamentoTest, EveryKindLoadsFromItsIniValidatesAndVerifies)
{
    for (const eventstest::IniTeste& t : eventstest::iniTestes()) {
        SCOPED_TRACE(t.codigo);
        // A new component for each kind, so the count of one below cannot be met by an event left
        // from the previous text.
        eventstest::TComponenteTeste c;
        bool ok = false;
        try {
            // Loading also generates and validates, so an invalid text can end in an exception. It
            // is recorded and the loop goes on, which lets one run report more than one failing
            // kind.
            ok = c.Eventos().LoadFromStringINI(t.texto);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        EXPECT_TRUE(ok);
        const auto lidos = eventos(c.Eventos());
        // An assertion and not an expectation, because lidos[0] is read right after it. It also
        // shows that one text is not taken up by two kinds of event.
        ASSERT_EQ(lidos.size(), 1u);
        bool tipoOk = false;
        EXPECT_EQ(lidos[0]->TipoEvento(), StrToTipoEvento(tipoOk, QString::fromLatin1(t.codigo)));
        const QByteArray xml = lidos[0]->XML();
        // The first child of the root has to be the event's own element, ahead of the signature.
        EXPECT_EQ(eventstest::filhos(xml, QStringLiteral("/*")).value(0), t.tag);
        const auto v = eventstest::verificarComXmlSec1(xml);
        EXPECT_TRUE(v.ok) << v.saida.toStdString();
    }
}

// ---- the same content through properties ----

void s1000PorPropriedades(TevtInfoEmpregador& e)
{
    // The tests' employer, altered, with every optional group.
    eventstest::preencherS1000(e, mlAlteracao);
    // This content has to match the S-1000 text of iniTestes() value for value, since the two XMLs
    // are compared byte for byte. A value changed on one side has to be changed on the other.
    TInfoCadastro& c = e.infoEmpregador.infoCadastro();
    TDadosIsencao& d = c.DadosIsencao();
    d.IdeMinLei = QStringLiteral("MEC");
    d.NrCertif = QStringLiteral("CERT-1");
    d.DtEmisCertif = TDateTime::fromDate(QDate(2024, 2, 1));
    d.DtVencCertif = TDateTime::fromDate(QDate(2027, 2, 1));
    d.NrProtRenov = QStringLiteral("PROT-9");
    d.DtDou = TDateTime::fromDate(QDate(2024, 2, 3));
    d.PagDou = QStringLiteral("12");
    c.Contato.FoneCel = QStringLiteral("11999998888");
    c.InfoOp.nrSiafi = QStringLiteral("123456");
    // An optional value: once set, even to tpNao, the infoEFR group is written, and without it the
    // group is left out, as the last of the INI edge cases shows.
    c.InfoOp.infoEFR.ideEFR = tpNao;
    c.InfoOp.infoEFR.cnpjEFR = QStringLiteral("44555666000199");
    TInfoEnte& ente = c.InfoOp.infoEnte;
    ente.nmEnte = QStringLiteral("Município de Teste");
    ente.uf = ufSP;
    ente.codMunic = 3550308;
    // Built from text, so the amount does not pass through a binary fraction.
    ente.vrSubteto = Currency::fromString(QStringLiteral("12345.67"));
    c.InfoOrgInternacional().IndAcordoIsenMulta = iaiComacordo;
    // Goes with the mlAlteracao chosen above; the inclusion among the edge cases has to come out
    // without a new validity.
    e.infoEmpregador.novaValidade().IniValid = QStringLiteral("2026-02");
    e.infoEmpregador.novaValidade().FimValid = QStringLiteral("2026-12");
}

void s1200PorPropriedades(TEvtRemun& e)
{
    using namespace esocial::s1200;
    using eventstest::periodicos::data;
    using eventstest::periodicos::valor;
    // The counterpart of the S-1200 text in iniTestes(), under the same rule of equal bytes. The
    // order of the Add() calls matters as well, because items are written in collection order.
    eventstest::periodicos::cabecalho(e.ideEvento, e.ideEmpregador);
    e.ideTrabalhador.cpfTrab = QStringLiteral("12345678909");
    e.ideTrabalhador.nisTrab = QStringLiteral("12345678901");
    // Add() returns a reference to the new item, so the assignments that follow fill the item
    // inside the event.
    TRemunOutrEmprCollectionItem& outro = e.ideTrabalhador.infoMV().remunOutrEmpr.Add();
    outro.nrInsc = QStringLiteral("44555666000199");
    outro.codCateg = 101;
    outro.vlrRemunOE = valor("800.00");
    TInfoComplem& complem = e.ideTrabalhador.infoComplem();
    complem.nmTrab = QStringLiteral("João da Silva");
    complem.dtNascto = data(1985, 2, 3);
    complem.codCBO = QStringLiteral("212405");
    complem.natAtividade = navUrbano;
    complem.qtdDiasTrab = 20;
    // Qualified, so that this namespace's type is meant even if the using directives bring in
    // another of the same name.
    s1200::TSucessaoVinc& suc = complem.sucessaoVinc();
    suc.cnpjEmpregAnt = QStringLiteral("44555666000199");
    suc.matricAnt = QStringLiteral("MAT-ANT");
    suc.dtAdm = data(2020, 1, 2);
    suc.observacao = QStringLiteral("Sucessão de vínculo");
    eventstest::periodicos::processoTrab(e.ideTrabalhador.procJudTrab());
    TDMDevCollectionItem& dm = e.dmDev.Add();
    dm.ideDmDev = QStringLiteral("DM01");
    dm.codCateg = 101;
    // The current period nests statement, establishment and contract. The earlier periods further
    // down put an agreement and a period between the statement and the establishment.
    TIdeEstabLotCollectionItem& estab = dm.infoPerApur().ideEstabLot.Add();
    estab.nrInsc = QStringLiteral("11222333000181");
    estab.codLotacao = QStringLiteral("LOT01");
    estab.qtdDiasAv = 5;
    TRemunPer1200CollectionItem& remun = estab.remunPerApur.Add();
    remun.matricula = QStringLiteral("MAT01");
    remun.indSimples = idsIntegralmente;
    eventstest::periodicos::rubrica(remun.itensRemun.Add(), true);
    eventstest::periodicos::saude(remun.infoSaudeColet());
    remun.infoAgNocivo().grauExp = ge2;
    // An agreement opens the branch of earlier periods: its own dates first, then the periods it
    // covers, each with establishments and contracts.
    TIdeADCCollectionItem& adc = dm.infoPerAnt().ideADC.Add();
    adc.dtAcConv = data(2025, 10, 1);
    adc.tpAcConv = tacConvencaoColTrab;
    adc.compAcConv = QStringLiteral("2025-10");
    adc.dtEfAcConv = data(2025, 11, 1);
    adc.dsc = QStringLiteral("Convenção coletiva 2025");
    adc.remunSuc = tpNao;
    TIdePeriodoCollectionItem& per = adc.idePeriodo.Add();
    per.perRef = QStringLiteral("2025-10");
    TIdeEstabLotCollectionItem& estabAnt = per.ideEstabLot.Add();
    estabAnt.nrInsc = QStringLiteral("11222333000181");
    estabAnt.codLotacao = QStringLiteral("LOT01");
    // Both branches use the same establishment type, which has a remunPerApur and a remunPerAnt
    // list. Here it has to be remunPerAnt, or the contract would be filed under the wrong kind of
    // period.
    TRemunPer1200CollectionItem& ant = estabAnt.remunPerAnt.Add();
    ant.matricula = QStringLiteral("MAT01");
    ant.indSimples = idsNaosubstituida;
    eventstest::periodicos::rubrica(ant.itensRemun.Add(), true);
    ant.infoAgNocivo().grauExp = ge3;
    dm.infoTrabInterm.Add().codConv = QStringLiteral("CONV01");
}

TEST_F(CarregamentoTest, LoadedEventWritesWhatTheSameContentThroughPropertiesWrites)
{
    struct Caso {
        const char* codigo;
        std::function<void(TEventos&)> porPropriedades;
    };
    const std::vector<Caso> casos{
        {"S-1000",
         [](TEventos& t) {
             TevtInfoEmpregador& e = t.Iniciais().S1000.Add().evtInfoEmpregador();
             s1000PorPropriedades(e);
             // Set after the content, so no Id written by the filling helpers can remain.
             e.Id = kId;
         }},
        {"S-1200",
         [](TEventos& t) {
             TEvtRemun& e = t.Periodicos().S1200.Add().evtRemun();
             s1200PorPropriedades(e);
             e.Id = kId;
         }},
        {"S-1210",
         [](TEventos& t) {
             TEvtPgtos& e = t.Periodicos().S1210.Add().evtPgtos();
             eventstest::periodicos::s1210(e, true);
             e.Id = kId;
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        const auto& testes = eventstest::iniTestes();
        // The codes are compared through QLatin1String because == on two char pointers would
        // compare addresses.
        const auto it = std::find_if(testes.begin(), testes.end(),
                                     [&](const auto& t) { return QLatin1String(t.codigo) == QLatin1String(caso.codigo); });
        ASSERT_NE(it, testes.end());
        QString texto = it->texto;
        // Gives the loaded event the Id that the property side gets. It is part of the signed
        // content, so differing Ids would change digest and signature too.
        texto.replace(QStringLiteral("Id=\n"), QStringLiteral("Id=") + kId + u'\n');

        eventstest::TComponenteTeste porIni;
        ASSERT_TRUE(porIni.Eventos().LoadFromStringINI(texto));
        eventstest::TComponenteTeste porProp;
        caso.porPropriedades(porProp.Eventos());
        // Needed on this side only: loading from INI has already generated the XML, while filling
        // properties does not.
        porProp.Eventos().GerarXMLs();

        TeSocialEvento& lido = *eventos(porIni.Eventos()).at(0);
        TeSocialEvento& feito = *eventos(porProp.Eventos()).at(0);
        EXPECT_EQ(lido.Id, kId);
        // Compares the generator's text before the final bytes. If only the next comparison fails,
        // the difference arose after the content was generated.
        EXPECT_EQ(lido.Gerador().ArquivoFormatoXML, feito.Gerador().ArquivoFormatoXML);
        EXPECT_EQ(lido.XML(), feito.XML());
    }
}

// ---- edge cases of the INI text ----

TEST_F(CarregamentoTest, EdgeCasesOfTheNumberingAndTheOperation)
{
    using namespace esocial::s1200;
    // Section names carry their parents' numbers: ideEstabLot01001 is establishment 001 of
    // statement 01, and remunPerApur010011 is contract 1 of that establishment. Each case adds the
    // sections it is about to this minimal start.
    const QString cab1200 = eventstest::ini::cabecalhoPeriodico("evtRemun") +
                            QStringLiteral("[ideTrabalhador]\ncpfTrab=12345678909\n[dmDev01]\nideDmDev=DM01\n");
    const QString cab1210 = eventstest::ini::cabecalhoPeriodico("evtPgtos") +
                            QStringLiteral("[ideBenef]\ncpfBenef=12345678909\n[infoPgto01]\ndtPgto=0\ntpPgto=1\n");
    struct Caso {
        const char* nome;
        QString texto;
        std::function<void(TEventos&)> verificar;
    };
    const std::vector<Caso> casos{
        {"one statement, one establishment, no contract",
         cab1200 + QStringLiteral("[ideEstabLot01001]\nnrInsc=11222333000181\n"),
         [](TEventos& t) {
             TEvtRemun& e = t.Periodicos().S1200.Items(0).evtRemun();
             // A failed ASSERT returns from the lambda alone, so the remaining cases still run;
             // this works only because the lambda returns void.
             ASSERT_EQ(e.dmDev.Count(), 1);
             // Asked through a pointer, which is null while the group is absent. infoPerApur()
             // returns a reference and could not show that.
             const auto* apur = e.dmDev.Items(0).infoPerApurExistente();
             ASSERT_TRUE(apur);
             ASSERT_EQ(apur->ideEstabLot.Count(), 1);
             EXPECT_EQ(apur->ideEstabLot.Items(0).remunPerApur.Count(), 0);
             EXPECT_FALSE(e.dmDev.Items(0).infoPerAntExistente());
         }},
        {"an empty matricula still adds a contract of the period, and ends the earlier period's list",
         cab1200 + QStringLiteral("[ideEstabLot01001]\nnrInsc=11222333000181\n[remunPerApur010011]\nmatricula=\n"
                                  "[ideADC011]\ndtAcConv=01/10/2025\n[idePeriodo011001]\nperRef=2025-10\n"
                                  "[ideEstabLot011001001]\nnrInsc=11222333000181\n"
                                  "[remunPerAnt0110010011]\nmatricula=\n"),
         [](TEventos& t) {
             // The same empty matricula has opposite effects. In remunPerApur010011 it is read and
             // adds a contract, so the count is 1; in remunPerAnt0110010011 it ends the list, so
             // the count is 0 while the establishment around it stays.
             TEvtRemun& e = t.Periodicos().S1200.Items(0).evtRemun();
             TDMDevCollectionItem& dm = e.dmDev.Items(0);
             EXPECT_EQ(dm.infoPerApur().ideEstabLot.Items(0).remunPerApur.Count(), 1);
             ASSERT_EQ(dm.infoPerAnt().ideADC.Count(), 1);
             auto& periodo = dm.infoPerAnt().ideADC.Items(0).idePeriodo.Items(0);
             EXPECT_EQ(periodo.ideEstabLot.Items(0).remunPerAnt.Count(), 0);
         }},
        {"an establishment without nrInsc ends the list at once",
         cab1200 + QStringLiteral("[ideEstabLot01001]\ntpInsc=1\n[ideEstabLot01002]\nnrInsc=11222333000181\n"),
         [](TEventos& t) {
             // ideEstabLot01001 has tpInsc but no nrInsc, the loop key, so the complete 01002
             // after it is not reached. Without an establishment the group itself is not created.
             TEvtRemun& e = t.Periodicos().S1200.Items(0).evtRemun();
             EXPECT_FALSE(e.dmDev.Items(0).infoPerApurExistente());
         }},
        {"payroll and holiday details of one payment keep their alimony apart",
         cab1210 + QStringLiteral("[detPgtoFl01001]\nperRef=2025-12\n[retPgtoTot0100101]\ncodRubr=R001\n"
                                  "[penAlim010010101]\ncpfBenef=98765432100\n"
                                  "[detPgtoFer011]\ncodCateg=101\n[detRubrFer01101]\ncodRubr=R002\n"
                                  "[penAlim0110101]\ncpfBenef=11144477735\n"),
         [](TEventos& t) {
             // The two penAlim sections differ only by their numbers. 010010101 is payment 01,
             // payroll detail 001, total 01, alimony 01; 0110101 is payment 01, holiday detail 1,
             // item 01, alimony 01. A wrong width at one level would mix them up or lose them.
             s1210::TInfoPgtoItem& pg = t.Periodicos().S1210.Items(0).evtPgtos().IdeBenef.InfoPgto.Items(0);
             ASSERT_EQ(pg.detPgtoFl().Count(), 1);
             ASSERT_EQ(pg.detPgtoFer().Count(), 1);
             auto& tot = pg.detPgtoFl().Items(0).retPagtoTot().Items(0);
             ASSERT_EQ(tot.penAlim().Count(), 1);
             EXPECT_EQ(tot.penAlim().Items(0).cpfBenef, QStringLiteral("98765432100"));
             auto& fer = pg.detPgtoFer().Items(0).detRubrFer.Items(0);
             EXPECT_EQ(fer.codRubr, QStringLiteral("R002"));
             ASSERT_EQ(fer.penAlim().Count(), 1);
             EXPECT_EQ(fer.penAlim().Items(0).cpfBenef, QStringLiteral("11144477735"));
         }},
        {"an empty perRef still adds a payroll detail",
         cab1210 + QStringLiteral("[detPgtoFl01001]\nperRef=\nideDmDev=DM01\n[detPgtoFl01002]\nperRef=FIM\n"),
         [](TEventos& t) {
             // The first perRef is empty and still read, and FIM in the second section ends the
             // list, hence a count of 1.
             s1210::TInfoPgtoItem& pg = t.Periodicos().S1210.Items(0).evtPgtos().IdeBenef.InfoPgto.Items(0);
             ASSERT_EQ(pg.detPgtoFl().Count(), 1);
             EXPECT_EQ(pg.detPgtoFl().Items(0).ideDmDev, QStringLiteral("DM01"));
             // dtPgto=0 is read as no date and does not keep the payment from being added.
             EXPECT_TRUE(pg.DtPgto.isEmpty());
         }},
        {"an exclusion reads only the identification sections",
         eventstest::ini::cabecalhoTabela("evtTabRubrica", "exclusao") +
             QString::fromUtf8(eventstest::ini::kS1010) + QLatin1String(eventstest::ini::kNovaValidade),
         [](TEventos& t) {
             // The text holds the full data and a new validity on purpose; the null pointers below
             // show that both were passed over.
             TEvtTabRubrica& e = t.Tabelas().S1010.Items(0).EvtTabRubrica();
             EXPECT_EQ(e.ModoLancamento, mlExclusao);
             EXPECT_EQ(e.InfoRubrica.ideRubrica.CodRubr, QStringLiteral("R001"));
             EXPECT_FALSE(e.InfoRubrica.dadosRubricaInst());
             EXPECT_FALSE(e.InfoRubrica.novaValidadInst());
             // Comparing the whole list also demands that codRubr appears exactly once under
             // exclusao.
             EXPECT_TRUE(eventstest::xpath(e.XML(), QStringLiteral("//e:exclusao/e:ideRubrica/e:codRubr")) ==
                         QStringList{QStringLiteral("R001")});
         }},
        {"an inclusion reads no new validity",
         eventstest::ini::cabecalhoTabela("evtTabFuncao", "inclusao") + QString::fromUtf8(eventstest::ini::kS1040) +
             QLatin1String(eventstest::ini::kNovaValidade),
         [](TEventos& t) {
             // The appended validity text is the one used in the exclusion case. Here the data
             // group is read and only the new validity is ignored.
             TEvtTabFuncao& e = t.Tabelas().S1040.Items(0).EvtTabFuncao();
             EXPECT_EQ(e.ModoLancamento, mlInclusao);
             EXPECT_TRUE(e.InfoFuncao.dadosFuncaoInst());
             EXPECT_FALSE(e.InfoFuncao.novaValidadeInst());
         }},
        {"S-1000's infoEFR stays absent with an empty ideEFR",
         QString(eventstest::iniTestes().front().texto).replace(QStringLiteral("ideEFR=N"), QStringLiteral("ideEFR=")),
         [](TEventos& t) {
             // Rests on the first entry of iniTestes() being the S-1000 with ideEFR=N in it. The
             // empty value leaves the optional unset and does not fall back to a code of the
             // table.
             TevtInfoEmpregador& e = t.Iniciais().S1000.Items(0).evtInfoEmpregador();
             EXPECT_FALSE(e.infoEmpregador.infoCadastro().InfoOp.infoEFR.ideEFR.has_value());
             EXPECT_TRUE(eventstest::xpath(e.XML(), QStringLiteral("//e:infoEFR")).isEmpty());
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        eventstest::TComponenteTeste comp;
        try {
            // The returned value is not looked at, because several of these texts are too short to
            // be valid; the check below judges what reached the containers.
            comp.Eventos().LoadFromStringINI(c.texto);
        } catch (const std::exception&) {
            // An incomplete event fails validation; what was read stays.
        }
        c.verificar(comp.Eventos());
    }
}

TEST_F(CarregamentoTest, AFailedEventStaysWithWhatItReadAndNamesItsId)
{
    eventstest::TComponenteTeste comp;
    const QString texto = eventstest::ini::cabecalhoPeriodico("evtRemun").replace(
        QStringLiteral("Id=\n"), QStringLiteral("Id=") + kId + u'\n');
    try {
        // There is no dmDev section, so the worker is read first and the refusal comes afterwards
        // from validation.
        comp.Eventos().LoadFromStringINI(texto + QStringLiteral("[ideTrabalhador]\ncpfTrab=12345678909\n"));
        FAIL() << "an S-1200 without statements must fail validation";
    } catch (const std::exception& e) {
        // The Id opens the message, followed by CR LF and a blank, so that the event at fault can
        // be told from others in the same load.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("ID: ") + kId + QStringLiteral("\r\n ")))
            << e.what();
    }
    // A failed event is not taken out of its collection; a caller that loads again after an error
    // finds it still there.
    ASSERT_EQ(comp.Eventos().Periodicos().S1200.Count(), 1);
    EXPECT_EQ(comp.Eventos().Periodicos().S1200.Items(0).evtRemun().ideTrabalhador.cpfTrab,
              QStringLiteral("12345678909"));
}

// ---- files ----

TEST_F(CarregamentoTest, SavingFollowsTheSetting)
{
    // Index 6 is a position in iniTestes(), so a reordering of that list would break the S-1040
    // accessors used here and in the next tests.
    const QString texto = eventstest::iniTestes().at(6).texto;  // S-1040
    for (const bool salvar : {false, true}) {
        SCOPED_TRACE(salvar ? "on" : "off");
        eventstest::TComponenteTeste comp;
        // Has to be set before the load, since the file is written during it.
        comp.Configuracoes().Geral().Salvar = salvar;
        ASSERT_TRUE(comp.Eventos().LoadFromStringINI(texto));
        const QStringList arquivos =
            QDir(comp.pasta()).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
        if (!salvar) {
            EXPECT_TRUE(arquivos.isEmpty()) << arquivos.join(u',').toStdString();
            // With saving off, Gerados() stays empty as well as the folder: the list follows what
            // was saved, not what was loaded.
            EXPECT_EQ(comp.Eventos().Gerados().Count(), 0);
            continue;
        }
        const TeSocialEvento& e = comp.Eventos().Tabelas().S1040.Items(0).EvtTabFuncao();
        // mid(2) drops the letters ID, so an Id such as ID1112 would give 1112-S-1040-0.xml.
        const QString nome = e.Id.mid(2) + QStringLiteral("-S-1040-0.xml");
        EXPECT_EQ(arquivos, QStringList{nome});
        ASSERT_EQ(comp.Eventos().Gerados().Count(), 1);
        QFile f(QDir(comp.pasta()).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains("<evtTabFuncao"));
    }
}

TEST_F(CarregamentoTest, ATextNamingAFileStaysTextAndTheFileLoadsOnlyByItsPath)
{
    eventstest::TComponenteTeste comp;
    comp.Configuracoes().Geral().Salvar = false;
    const QString caminho = QDir(comp.pasta()).filePath(QStringLiteral("evento.ini"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(eventstest::iniTestes().at(6).texto.toUtf8());
    f.close();

    // The path leads to an existing, valid INI file, so a loader that tried its argument as a file
    // name would load an event here. As text it holds no event, which gives false and no
    // exception.
    EXPECT_FALSE(comp.Eventos().LoadFromStringINI(caminho));
    // LoadFromIni differs by class: on the Tabelas() container it takes the INI text, while on
    // Eventos() below it takes a path.
    EXPECT_FALSE(comp.Eventos().Tabelas().LoadFromIni(caminho));
    EXPECT_EQ(comp.Eventos().Count(), 0);

    EXPECT_TRUE(comp.Eventos().LoadFromIni(caminho));
    EXPECT_EQ(comp.Eventos().Tabelas().S1040.Count(), 1);
    EXPECT_EQ(comp.Eventos().Tabelas().S1040.Items(0).EvtTabFuncao().InfoFuncao.DadosFuncao().dscFuncao,
              QStringLiteral("Coordenação de equipe"));
}

TEST_F(CarregamentoTest, AFileGivesTheSameEventInEveryEncoding)
{
    QString texto = eventstest::iniTestes().at(6).texto;  // S-1040, with accents
    // Done while lines still end in a bare line feed; after the change to CR LF in the next
    // statement, the searched text would no longer occur.
    texto.replace(QStringLiteral("Id=\n"), QStringLiteral("Id=") + kId + u'\n');
    texto.replace(u'\n', QStringLiteral("\r\n"));
    const QByteArray utf8 = texto.toUtf8();
    // The length is given explicitly along with the little-endian mark FF FE. utf16() yields
    // 16-bit units in the host's byte order, so mark and data agree on a little-endian machine;
    // size() counts units, hence the factor 2.
    QByteArray utf16 = QByteArray("\xFF\xFE", 2);
    utf16.append(reinterpret_cast<const char*>(texto.utf16()), texto.size() * 2);
    struct Caso {
        const char* nome;
        QByteArray bytes;
    };
    // The accents make the encodings differ: ç is two bytes in UTF-8 and one in Windows-1252,
    // which carries no mark. A wrong choice of encoding would change dscFuncao.
    const std::vector<Caso> casos{
        {"UTF-8", utf8},
        {"UTF-8 with BOM", QByteArray("\xEF\xBB\xBF") + utf8},
        {"UTF-16 with BOM", utf16},
        {"Windows-1252", plat::Win1252::encode(texto)},
    };
    // Takes the XML of the first case, plain UTF-8, and the later encodings are measured against
    // it.
    QByteArray referencia;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        eventstest::TComponenteTeste comp;
        comp.Configuracoes().Geral().Salvar = false;
        const QString caminho = QDir(comp.pasta()).filePath(QStringLiteral("evento.ini"));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        ASSERT_TRUE(comp.Eventos().LoadFromFile(caminho, false));
        const TEvtTabFuncao& e = comp.Eventos().Tabelas().S1040.Items(0).EvtTabFuncao();
        EXPECT_EQ(e.InfoFuncao.DadosFuncaoExistente()->dscFuncao, QStringLiteral("Coordenação de equipe"));
        if (referencia.isEmpty())
            referencia = e.XML();
        EXPECT_EQ(e.XML(), referencia);
    }
}

TEST_F(CarregamentoTest, AFileThatCannotBeReadIsReportedByName)
{
    eventstest::TComponenteTeste comp;
    const QString caminho = QDir(comp.pasta()).filePath(QStringLiteral("nao-existe.xml"));
    try {
        // An unreadable file raises an exception, unlike text without an event, which only gives
        // false.
        comp.Eventos().LoadFromFile(caminho);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(caminho)) << e.what();
    }
}

// ---- XML text ----

TEST_F(CarregamentoTest, XmlTextSplitsAtTheEndOfEachDocument)
{
    eventstest::TComponenteTeste origem;
    origem.Configuracoes().Geral().Salvar = false;
    // One signed document serves as the source for all the cases and as the reference for the
    // bytes they load.
    TeSocialEvento& s1200 = origem.Eventos().Periodicos().S1200.Add().evtRemun();
    eventstest::periodicos::s1200(s1200, false);
    ASSERT_TRUE(s1200.GerarXML());
    const QString doc = QString::fromUtf8(s1200.XML());
    QString semFim = doc;
    // Without the closing root tag the text has no point at which a document ends, so nothing is
    // taken from it.
    semFim.remove(QStringLiteral("</eSocial>"));

    struct Caso {
        const char* nome;
        QString texto;
        bool resultado;
        int s1200;
        int arquivos;
    };
    // The text is cut after each closing eSocial tag. In the first case two documents are complete
    // and the open remainder is dropped without turning the result to false.
    const std::vector<Caso> casos{
        {"two documents, then text that is not loaded",
         doc + QStringLiteral("\r\n") + doc + QStringLiteral("\r\n<eSocial><evtRemun"), true, 2, 2},
        {"no end of document", semFim, false, 0, 0},
        {"no known event tag", QStringLiteral("<eSocial><evtDesconhecido Id=\"x\"/></eSocial>"), false, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        eventstest::TComponenteTeste comp;
        EXPECT_EQ(comp.Eventos().LoadFromString(c.texto), c.resultado);
        EXPECT_EQ(comp.Eventos().Periodicos().S1200.Count(), c.s1200);
        EXPECT_EQ(comp.Eventos().Count(), c.s1200);
        // Saving stays at its default here. The two documents are identical, Id included, and
        // still have to leave two files, so a file name built from the Id alone would not do.
        EXPECT_EQ(QDir(comp.pasta()).entryList({QStringLiteral("*.xml")}, QDir::Files).size(), c.arquivos);
        // Equal bytes show that the signature is kept as it came and that the CR LF between the
        // documents went into neither of them.
        for (int i = 0; i < c.s1200; ++i)
            EXPECT_EQ(comp.Eventos().Periodicos().S1200.Items(i).evtRemun().XML(), s1200.XML());
    }
}

TEST_F(CarregamentoTest, ADocumentIsOfTheKindOfItsEventElement)
{
    // S-1299 closes the period with elements named after other events.
    eventstest::TComponenteTeste origem;
    origem.Configuracoes().Geral().Salvar = false;
    TeSocialEvento& s1299 = origem.Eventos().Periodicos().S1299.Add().EvtFechaEvPer();
    eventstest::periodicos::s1299(s1299, true);
    ASSERT_TRUE(s1299.GerarXML());
    // Makes sure that the closing event really holds an element named evtRemun; without it the
    // checks below would prove little.
    ASSERT_TRUE(s1299.XML().contains("<evtRemun>"));
    bool ok = false;
    // The first known event name in the text decides, and the event's own element comes before
    // those nested in it.
    EXPECT_EQ(TipoEventoDoDocumento(ok, QString::fromUtf8(s1299.XML())), teS1299);
    EXPECT_TRUE(ok);
    // An unknown name gives teS1000, the same value as a real S-1000, so ok has to be looked at
    // before the kind is used.
    EXPECT_EQ(TipoEventoDoDocumento(ok, QStringLiteral("<eSocial><evtIrrfBenef Id=\"x\"/></eSocial>")), teS1000);
    EXPECT_FALSE(ok);

    // The name after a "<" ends at a blank, ">", "/" or the end of the text; a
    // longer name or a prefixed one is not an event's element.
    const struct {
        const char* texto;
        // No value means that ok has to be false. evtTabEstabX is passed over and the search goes
        // on to evtInfoEmpregador, which gives teS1000 with ok true; the prefixed name gives the
        // same teS1000 with ok false.
        std::optional<TTipoEvento> tipo;
    } nomes[] = {
        {"<eSocial><evtTabEstab Id=\"a\"><evtInfoEmpregador/></evtTabEstab></eSocial>", teS1005},
        {"<eSocial><evtTabEstab\r\n>", teS1005},
        {"<evtTabEstab/>", teS1005},
        {"<eSocial><evtTabEstab", teS1005},
        {"<<evtTabEstab>", teS1005},
        {"<eSocial><evtTabEstabX/><evtInfoEmpregador>", teS1000},
        {"<eSocial><ns:evtTabEstab>", std::nullopt},
        {"<eSocial>evtTabEstab</eSocial>", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& n : nomes) {
        SCOPED_TRACE(n.texto);
        const TTipoEvento tipo = TipoEventoDoDocumento(ok, QString::fromLatin1(n.texto));
        EXPECT_EQ(ok, n.tipo.has_value());
        EXPECT_EQ(tipo, n.tipo.value_or(teS1000));
    }

    // Loads the final XML and the generator's own text, since both have to be recognized.
    for (const QString& texto : {QString::fromUtf8(s1299.XML()), s1299.Gerador().ArquivoFormatoXML}) {
        eventstest::TComponenteTeste comp;
        comp.Configuracoes().Geral().Salvar = false;
        ASSERT_TRUE(comp.Eventos().LoadFromString(texto));
        EXPECT_EQ(comp.Eventos().Periodicos().S1299.Count(), 1);
        // A total of one rules out a second event, such as an S-1200 made from the nested evtRemun
        // element.
        EXPECT_EQ(comp.Eventos().Count(), 1);
        EXPECT_EQ(comp.Eventos().Periodicos().S1299.Items(0).EvtFechaEvPer().Id, s1299.Id);
    }
}

}  // namespace
