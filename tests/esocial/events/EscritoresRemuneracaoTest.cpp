// The writers of remuneration, payments, addresses abroad and the quarantine,
// which the periodic and termination events compose: fields and their order,
// the groups made on first read, the filtered list and the list alerts.
#include "ComponenteTeste.h"
#include "esocial/events/base/eSocialEvento.h"
#include "support/QtPrint.h"

#include <QDate>
#include <functional>

#include <gtest/gtest.h>

using namespace esocial;

namespace {

// Exposes the protected writers; its text is read from the writer directly.
class TEscritor : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;
    TTipoEvento TipoEvento() const override { return teS1200; }

    // Runs one or more writers and returns the text they produced. Text and alerts are cleared
    // first, so the cases can share one event without seeing each other's output, and the alerts
    // of f stay readable through alertas() until the next call.
    QString escrever(const std::function<void(TEscritor&)>& f)
    {
        Gerador().ArquivoFormatoXML.clear();
        Gerador().ListaDeAlertas.clear();
        f(*this);
        return Gerador().ArquivoFormatoXML;
    }
    // Counts the alerts whose text contains descricao, so a test can give just the start of a
    // message. It reflects the last escrever() call, because that call emptied the list before
    // writing.
    int alertas(const QString& descricao) const { return Gerador().ListaDeAlertas.filter(descricao).size(); }

    using TeSocialEvento::GerarEndExt;
    using TeSocialEvento::GerarEpcEpi;
    using TeSocialEvento::GerarFatRisco;
    using TeSocialEvento::GerarInfoAmb;
    using TeSocialEvento::GerarInfoAmbCodigo;
    using TeSocialEvento::GerarIdeEstabLot;
    using TeSocialEvento::GerarIdePais;
    using TeSocialEvento::GerarInfoMV;
    using TeSocialEvento::GerarLocalTrabInterm;
    using TeSocialEvento::GerarNfs;
    using TeSocialEvento::GerarPensaoAlim;
    using TeSocialEvento::GerarQuarentena;
    using TeSocialEvento::GerarRubricas;

protected:
    QString InscricaoEmpregador() const override { return {}; }
    // Empty because the tests call single writers through escrever() and do not generate a whole
    // event.
    void GerarCorpo() override {}
};

// Takes the amount as text with a decimal point, so the test itself holds no binary approximation
// of a value such as 0.1.
Currency valor(const char* v) { return Currency::fromString(QString::fromLatin1(v)); }
TDateTime dia(int a, int m, int d) { return TDateTime::fromDate(QDate(a, m, d)); }

// Appends one pay item with the fields that the expected texts show, plus a matricula that must
// not show up there. Quantity, factor and unit value stay unset, so a caller that wants them sets
// them on the item afterwards.
void rubrica(TRubricaCollection& lista, const char* cod, const char* vr)
{
    TRubricaCollectionItem& r = lista.Add();
    r.matricula = QStringLiteral("M1");
    r.codRubr = QString::fromLatin1(cod);
    r.ideTabRubr = QStringLiteral("T1");
    r.vrRubr = valor(vr);
}

}  // namespace

// Each case pairs a lambda, which builds its data and calls the writers, with the exact text
// expected. Comparing the whole string checks tag order, number format and left-out fields at
// once. A lambda that calls several writers gets their texts joined in call order.
TEST(EscritoresDeRemuneracao, FieldsOrderAndConditions)
{
    // The false argument gives a component without a certificate, which is enough here because
    // nothing is signed.
    eventstest::TComponenteTeste comp(false);
    TEscritor ev(comp);
    struct Caso {
        const char* nome;
        std::function<void(TEscritor&)> escrever;
        QString esperado;
    } casos[] = {
        {"pay items under the caller's tag; the item's matricula is not written; zero amounts left out",
         [](TEscritor& e) {
             TRubricaCollection l;
             rubrica(l, "R1", "1500");
             // The three optional amounts are set on the first item alone. 2.5 must come out as
             // 2.50, while the second item, where they stay zero, must go straight from ideTabRubr
             // to vrRubr.
             l.Items(0).qtdRubr = valor("2.5");
             l.Items(0).fatorRubr = valor("1.5");
             l.Items(0).vrUnit = valor("600");
             rubrica(l, "R2", "0.1");
             e.GerarRubricas(l, QStringLiteral("itensRemun"));
         },
         "<itensRemun><codRubr>R1</codRubr><ideTabRubr>T1</ideTabRubr><qtdRubr>2.50</qtdRubr>"
         "<fatorRubr>1.50</fatorRubr><vrUnit>600.00</vrUnit><vrRubr>1500.00</vrRubr></itensRemun>"
         "<itensRemun><codRubr>R2</codRubr><ideTabRubr>T1</ideTabRubr><vrRubr>0.10</vrRubr></itensRemun>"},
        {"establishments: the groups made on first read only after their getter; no simple-tax kind, no group",
         [](TEscritor& e) {
             TideEstabLotCollection l;
             // This item touches none of the getters for optional groups, so its element must end
             // after codLotacao. Its tpInsc is not assigned either and is expected as 1.
             TideEstabLotItem& a = l.Add();
             a.nrInsc = QStringLiteral("11222333000181");
             a.codLotacao = QStringLiteral("L1");
             TideEstabLotItem& b = l.Add();
             b.tpInsc = tiCPF;
             b.nrInsc = QStringLiteral("12345678909");
             b.codLotacao = QStringLiteral("L2");
             rubrica(b.detVerbas, "R1", "10");
             // The call to infoSaudeColet() makes the group, and the operator added through it is
             // what gives the group its content. The dependant's plan then nests inside that
             // operator.
             TDetOperCollectionItem& op = b.infoSaudeColet().detOper.Add();
             op.cnpjOper = QStringLiteral("44555666000199");
             op.regANS = QStringLiteral("123456");
             op.vrPgTit = valor("100");
             TDetPlanoCollectionItem& pl = op.detPlano.Add();
             pl.tpDep = tdFilhoOuEnteado;
             pl.nmDep = QStringLiteral("FILHO");
             pl.dtNascto = dia(2010, 2, 3);
             pl.vlrPgDep = valor("50");
             // Calling the getter both creates the group and gives access to it, so this one line
             // is enough for infoAgNocivo to be written.
             b.infoAgNocivo().grauExp = ge2;
             b.infoSimples().indSimples = idsConcomitante;
             (void)l.Add().infoSimples();  // read, left at none
             e.GerarIdeEstabLot(l);
         },
         "<ideEstabLot><tpInsc>1</tpInsc><nrInsc>11222333000181</nrInsc><codLotacao>L1</codLotacao></ideEstabLot>"
         "<ideEstabLot><tpInsc>2</tpInsc><nrInsc>12345678909</nrInsc><codLotacao>L2</codLotacao>"
         "<detVerbas><codRubr>R1</codRubr><ideTabRubr>T1</ideTabRubr><vrRubr>10.00</vrRubr></detVerbas>"
         "<infoSaudeColet><detOper><cnpjOper>44555666000199</cnpjOper><regANS>123456</regANS>"
         "<vrPgTit>100.00</vrPgTit><detPlano><tpDep>03</tpDep><nmDep>FILHO</nmDep><dtNascto>2010-02-03</dtNascto>"
         "<vlrPgDep>50.00</vlrPgDep></detPlano></detOper></infoSaudeColet>"
         "<infoAgNocivo><grauExp>2</grauExp></infoAgNocivo><infoSimples><indSimples>3</indSimples></infoSimples>"
         "</ideEstabLot>"
         "<ideEstabLot><tpInsc>1</tpInsc><nrInsc/><codLotacao/></ideEstabLot>"},
        {"multiple bonds: only remunerations above zero",
         [](TEscritor& e) {
             TInfoMV mv;
             mv.indMV = imvSobrelimite;
             // This entry has an inscription but no amount, so the filter must drop it. The next
             // one, with 1234.5, is the single remunOutrEmpr expected, and its amount is written
             // as 1234.50.
             mv.remunOutrEmpr.add().nrInsc = QStringLiteral("1");
             TRemunOutrEmprCollectionItem& r = mv.remunOutrEmpr.add();
             r.nrInsc = QStringLiteral("44555666000199");
             r.codCateg = 101;
             r.vlrRemunOE = valor("1234.5");
             e.GerarInfoMV(mv);
         },
         "<infoMV><indMV>3</indMV><remunOutrEmpr><tpInsc>1</tpInsc><nrInsc>44555666000199</nrInsc>"
         "<codCateg>101</codCateg><vlrRemunOE>1234.50</vlrRemunOE></remunOutrEmpr></infoMV>"},
        {"alimony under the caller's tag, invoices",
         [](TEscritor& e) {
             TPensaoAlimCollection p;
             TPensaoAlimCollectionItem& i = p.Add();
             i.cpfBenef = QStringLiteral("12345678909");
             i.nmBenefic = QStringLiteral("BENEF");
             i.vlrPensao = valor("300");
             e.GerarPensaoAlim(p, QStringLiteral("penAlim"));
             TNfsColecao n;
             // The three discount amounts stay unset on purpose: an invoice writes them as 0.00,
             // whereas the optional amounts of a pay item disappear when they are zero.
             TNfsItem& f = n.Add();
             f.nrDocto = QStringLiteral("123");
             f.dtEmisNF = dia(2026, 1, 2);
             f.vlrBruto = valor("1000");
             e.GerarNfs(n);
         },
         "<penAlim><cpfBenef>12345678909</cpfBenef><nmBenefic>BENEF</nmBenefic><vlrPensao>300.00</vlrPensao>"
         "</penAlim><nfs><nrDocto>123</nrDocto><dtEmisNF>2026-01-02</dtEmisNF><vlrBruto>1000.00</vlrBruto>"
         "<vrCPDescPR>0.00</vrCPDescPR><vrRatDescPR>0.00</vrRatDescPR><vrSenarDesc>0.00</vrSenarDesc></nfs>"},
        {"address abroad, country, intermittent work place, quarantine only with its date",
         [](TEscritor& e) {
             // With just street and city filled, the expected group holds these two tags and no
             // empty ones for the rest of the address.
             TEndExt x;
             x.dscLograd = QStringLiteral("CALLE");
             x.nmCid = QStringLiteral("MADRID");
             e.GerarEndExt(x);
             TIdePais p;
             p.codPais = QStringLiteral("245");
             p.indNIF = infDispensadoNIF;
             e.GerarIdePais(p);
             TBrasil b;
             e.GerarLocalTrabInterm(b);  // no street kind: nothing
             b.TpLograd = QStringLiteral("R");
             b.DscLograd = QStringLiteral("RUA");
             b.NrLograd = QStringLiteral("1");
             b.Complemento = QStringLiteral("FUNDOS");
             b.Cep = QStringLiteral("01001000");
             b.CodMunic = 3550308;
             b.UF = ufSP;
             e.GerarLocalTrabInterm(b);
             TQuarentena q;
             // Written twice, first without a date and then with one. The expected text holds a
             // single quarentena, which shows that the first call added nothing, not even an empty
             // group.
             e.GerarQuarentena(q);
             q.dtFimQuar = dia(2026, 6, 30);
             e.GerarQuarentena(q);
         },
         "<endExt><dscLograd>CALLE</dscLograd><nmCid>MADRID</nmCid></endExt>"
         "<idePais><codPais>245</codPais><indNIF>2</indNIF></idePais>"
         "<localTrabInterm><tpLograd>R</tpLograd><dscLograd>RUA</dscLograd><nrLograd>1</nrLograd>"
         "<complem>FUNDOS</complem><cep>01001000</cep><codMunic>3550308</codMunic><uf>SP</uf></localTrabInterm>"
         "<quarentena><dtFimQuar>2026-06-30</dtFimQuar></quarentena>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the trace
        // above tells which case failed.
        EXPECT_EQ(ev.escrever(c.escrever), c.esperado);
    }
}

// A list that is too long must lose nothing: the writer puts out all its items and records one
// alert, leaving it to the caller to react.
TEST(EscritoresDeRemuneracao, ListsPastTheirLimitAreWrittenWholeWithOneAlert)
{
    eventstest::TComponenteTeste comp(false);
    TEscritor ev(comp);

    TRubricaCollection rubricas;
    for (int i = 0; i < 201; ++i)
        rubrica(rubricas, "R", "1");
    // The list is built outside the lambda and captured by reference, so the 201 items are ready
    // before the writer runs. The tag passed in also appears in the alert text checked below.
    const QString texto = ev.escrever([&](TEscritor& e) { e.GerarRubricas(rubricas, QStringLiteral("detVerbas")); });
    EXPECT_EQ(texto.count(QStringLiteral("<detVerbas>")), 201);
    EXPECT_EQ(ev.alertas(QStringLiteral("Lista de detVerbas")), 1);

    // The alert of the multiple bonds counts every item, also those left out.
    TInfoMV mv;
    // Eleven entries of which just the first has an amount above zero: one element is written, yet
    // the alert is still raised because the count is taken before the filter.
    for (int i = 0; i < 11; ++i)
        mv.remunOutrEmpr.add().vlrRemunOE = valor(i == 0 ? "10" : "0");
    EXPECT_EQ(ev.escrever([&](TEscritor& e) { e.GerarInfoMV(mv); }).count(QStringLiteral("<remunOutrEmpr>")), 1);
    EXPECT_EQ(ev.alertas(QStringLiteral("Lista de Informações de Remuneração")), 1);
    mv.remunOutrEmpr.Clear();
    mv.remunOutrEmpr.add().vlrRemunOE = valor("10");
    // The returned text is not needed. The call empties the alerts of the eleven-item run and
    // writes again, so the zero below speaks for the one-item list alone.
    ev.escrever([&](TEscritor& e) { e.GerarInfoMV(mv); });
    EXPECT_EQ(ev.alertas(QStringLiteral("Lista de Informações de Remuneração")), 0);
}

// Each case fills one list with a given number of items, writes it, and then checks both the
// number of elements in the text and the number of alerts with the matching description.
TEST(EscritoresDeRisco, EnvironmentFactorAndEquipmentListsAlertOnlyPastTheirLimit)
{
    eventstest::TComponenteTeste comp(false);
    TEscritor ev(comp);
    struct Caso {
        const char* nome;
        int quantidade;
        const char* descricao;
        int alertas;
    };
    // The pairs sit on both sides of a limit: 999 risk factors give no alert and 1000 give one,
    // and the same holds for 99 and 100 environments and for 50 and 51 items of epc. For epi just
    // the side past the limit is listed.
    const std::vector<Caso> casos = {
        {"fatRisco", 999, "Lista de Fatores de Riscos", 0},   {"fatRisco", 1000, "Lista de Fatores de Riscos", 1},
        {"infoAmb", 99, "Lista de Informações Ambientais", 0}, {"infoAmb", 100, "Lista de Informações Ambientais", 1},
        {"epc", 50, "Lista de EPC", 0},                       {"epc", 51, "Lista de EPC", 1},
        {"epi", 51, "Lista de EPI", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nome) + " " + std::to_string(c.quantidade));
        // The case name selects the branch and is also the tag counted afterwards. The count
        // includes the closing bracket, so "<epc>" does not match the surrounding "<epcEpi>".
        const QString nome = QString::fromLatin1(c.nome);
        QString texto;
        if (nome == u"fatRisco") {
            TFatRiscoCollection lista;
            for (int i = 0; i < c.quantidade; ++i)
                lista.Add().codFatRis = QStringLiteral("01");
            texto = ev.escrever([&](TEscritor& e) { e.GerarFatRisco(lista); });
        } else if (nome == u"infoAmb") {
            TInfoAmbCollection lista;
            for (int i = 0; i < c.quantidade; ++i)
                lista.Add().codAmb = QStringLiteral("A");
            // This writer takes its tag from the caller, so the tag must equal the case name for
            // the count below to find it.
            texto = ev.escrever([&](TEscritor& e) { e.GerarInfoAmbCodigo(lista, QStringLiteral("infoAmb"), true); });
        } else {
            // Both lists live in one object, but a case fills just one of them, so the alert found
            // can be tied to that list.
            TEpcEpi epcEpi;
            for (int i = 0; i < c.quantidade; ++i) {
                if (nome == u"epc")
                    epcEpi.epc().Add().dscEpc = QStringLiteral("E");
                else
                    epcEpi.epi().Add().caEPI = QStringLiteral("1");
            }
            texto = ev.escrever([&](TEscritor& e) { e.GerarEpcEpi(epcEpi); });
        }
        // Lists are written whole.
        EXPECT_EQ(texto.count(u'<' + nome + u'>'), c.quantidade);
        // The descriptions contain accented letters and are therefore read as UTF-8, unlike the
        // plain ASCII case names above.
        EXPECT_EQ(ev.alertas(QString::fromUtf8(c.descricao)), c.alertas);
    }
}

// Checks the nesting as a whole: the activity comes before the risk factors, and each factor
// closes with its own equipment group.
TEST(EscritoresDeRisco, AFullEnvironmentWritesItsActivityFactorsAndEquipmentInOrder)
{
    eventstest::TComponenteTeste comp(false);
    TEscritor ev(comp);
    TInfoAmbCollection lista;
    TInfoAmbItem& amb = lista.Add();
    amb.codAmb = QStringLiteral("A1");
    amb.InfoAtiv.dscAtivDes = QStringLiteral("Solda");
    TFatRiscoItem& f = amb.FatRisco.Add();
    f.codFatRis = QStringLiteral("01");
    f.epcEpi.utilizEPI = uEPIUtilizado;
    // Setting one answer to no shows which default the others have: eficEpi becomes N, while the
    // five answers left alone are expected as S.
    f.epcEpi.epi().Add().eficEpi = tpNao;
    // This factor leaves its equipment untouched, yet epcEpi is still expected, with both usage
    // codes at 0. The group is thus not one of those that vanish when unset.
    amb.FatRisco.Add().codFatRis = QStringLiteral("02");
    EXPECT_EQ(ev.escrever([&](TEscritor& e) { e.GerarInfoAmb(lista); }),
              "<infoAmb><codAmb>A1</codAmb><infoAtiv><dscAtivDes>Solda</dscAtivDes></infoAtiv>"
              "<fatRisco><codFatRis>01</codFatRis><epcEpi><utilizEPC>0</utilizEPC><utilizEPI>2</utilizEPI>"
              "<epi><eficEpi>N</eficEpi><medProtecao>S</medProtecao><condFuncto>S</condFuncto><przValid>S</przValid>"
              "<periodicTroca>S</periodicTroca><higienizacao>S</higienizacao></epi></epcEpi></fatRisco>"
              "<fatRisco><codFatRis>02</codFatRis><epcEpi><utilizEPC>0</utilizEPC><utilizEPI>0</utilizEPI></epcEpi>"
              "</fatRisco></infoAmb>");
}
