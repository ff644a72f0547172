// The identification writers that S-1000 does not use, through an event whose
// body is whatever the test writes: fields, their order and their conditions.
#include "ComponenteTeste.h"
#include "esocial/events/base/eSocialEvento.h"
#include "support/QtPrint.h"

#include <functional>

#include <gtest/gtest.h>

using namespace esocial;

namespace {

// Exposes the protected writers; its text is read from the writer directly.
class TEventoEscritor : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;
    TTipoEvento TipoEvento() const override { return teS2200; }

    // Starts from an empty text and an empty alert list, so the result belongs to f alone. The
    // text is returned by value and survives the next call, whereas the alerts have to be read
    // before it.
    QString escrever(const std::function<void(TEventoEscritor&)>& f)
    {
        Gerador().ArquivoFormatoXML.clear();
        Gerador().ListaDeAlertas.clear();
        f(*this);
        return Gerador().ArquivoFormatoXML;
    }

    using TeSocialEvento::GerarEmitente;
    using TeSocialEvento::GerarIdeEmpregador;
    using TeSocialEvento::GerarIdeEvento;
    using TeSocialEvento::GerarIdeEvento2;
    using TeSocialEvento::GerarIdeEvento3;
    using TeSocialEvento::GerarIdeEvento4;
    using TeSocialEvento::GerarIdeFolhaPagto;
    using TeSocialEvento::GerarIdePeriodo;
    using TeSocialEvento::GerarIdeRespInf;
    using TeSocialEvento::GerarIdeTrabalhador;
    using TeSocialEvento::GerarIdeTrabalhador2;
    using TeSocialEvento::GerarIdeVinculo;
    using TeSocialEvento::TFormaIdeVinculo;
    using TeSocialEvento::GerarInicioOperacao;
    using TeSocialEvento::GerarFimOperacao;
    using TeSocialEvento::GerarProcJudTrab;

protected:
    QString InscricaoEmpregador() const override { return {}; }
    // Has nothing to write, since the tests drive the single writers and do not generate the event
    // as a whole.
    void GerarCorpo() override {}
};

// The receipt number is always filled, also for an original, so a missing nrRecibo in the expected
// text shows that the writer dropped it and not that the data lacked it. ProcEmi is left at its
// initial value, which the expected text shows as 1.
TIdeEvento3 ideEvento3(tpIndRetificacao retif)
{
    TIdeEvento3 e;
    e.indRetif = retif;
    e.NrRecibo = QStringLiteral("1.2.3");
    e.IndApuracao = ipaAnual;
    e.perApur = QStringLiteral("2026");
    e.TpAmb = taProducaoRestrita;
    e.VerProc = QStringLiteral("1.0");
    return e;
}

}  // namespace

// Each case gives a lambda that calls one or more writers and the exact text they must leave.
// Where a writer is called twice in a lambda, the object changes in between, so one expected
// string shows both sides of a condition.
TEST(EscritoresDeIdentificacao, FieldsOrderAndConditions)
{
    eventstest::TComponenteTeste comp(false);
    TEventoEscritor ev(comp);
    // The common end of the ideEvento groups. GerarIdeEvento2 receives the same structure as
    // GerarIdeEvento3 but goes from the rectification fields straight to this part, without
    // indApuracao and perApur.
    const QString amb = QStringLiteral("<tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>1.0</verProc>");
    struct Caso {
        const char* nome;
        std::function<void(TEventoEscritor&)> escrever;
        QString esperado;
    } casos[] = {
        {"ideEvento2: an original carries no receipt",
         [](TEventoEscritor& e) { e.GerarIdeEvento2(ideEvento3(ireOriginal)); },
         QStringLiteral("<ideEvento><indRetif>1</indRetif>") + amb + QStringLiteral("</ideEvento>")},
        {"ideEvento2: a rectification carries its receipt",
         [](TEventoEscritor& e) { e.GerarIdeEvento2(ideEvento3(ireRetificacao)); },
         QStringLiteral("<ideEvento><indRetif>2</indRetif><nrRecibo>1.2.3</nrRecibo>") + amb +
             QStringLiteral("</ideEvento>")},
        {"ideEvento2 without group writes only the rectification fields",
         [](TEventoEscritor& e) { e.GerarIdeEvento2(ideEvento3(ireRetificacao), false); },
         QStringLiteral("<indRetif>2</indRetif><nrRecibo>1.2.3</nrRecibo>")},
        {"ideEvento3 with rectification",
         [](TEventoEscritor& e) { e.GerarIdeEvento3(ideEvento3(ireOriginal)); },
         QStringLiteral("<ideEvento><indRetif>1</indRetif><indApuracao>2</indApuracao><perApur>2026</perApur>") + amb +
             QStringLiteral("</ideEvento>")},
        {"ideEvento3 without rectification",
         [](TEventoEscritor& e) { e.GerarIdeEvento3(ideEvento3(ireRetificacao), false); },
         QStringLiteral("<ideEvento><indApuracao>2</indApuracao><perApur>2026</perApur>") + amb +
             QStringLiteral("</ideEvento>")},
        {"ideEvento4",
         [](TEventoEscritor& e) {
             // The kind of period is not assigned and is expected as 1, in contrast to the 2 that
             // ipaAnual gives above. No rectification field comes before it.
             TIdeEvento4 i;
             i.perApur = QStringLiteral("2026-01");
             i.TpAmb = taProducaoRestrita;
             i.VerProc = QStringLiteral("1.0");
             e.GerarIdeEvento4(i);
         },
         QStringLiteral("<ideEvento><indApuracao>1</indApuracao><perApur>2026-01</perApur>") + amb +
             QStringLiteral("</ideEvento>")},
        {"idePeriodo under another tag, with its end",
         [](TEventoEscritor& e) {
             // The group's tag comes from the caller, so the same writer serves a period under
             // another name. The end is filled here to bring out fimValid after iniValid.
             TIdePeriodo p;
             p.IniValid = QStringLiteral("2026-01");
             p.FimValid = QStringLiteral("2026-12");
             e.GerarIdePeriodo(p, QStringLiteral("novaValidade"));
         },
         QStringLiteral("<novaValidade><iniValid>2026-01</iniValid><fimValid>2026-12</fimValid></novaValidade>")},
        {"operation wrappers",
         [](TEventoEscritor& e) {
             // Start and end must be called with the same mode, because each derives its tag from
             // it. With nothing written in between, the pair appears as an opening and a closing
             // tag, not as one self-closed tag.
             for (TModoLancamento m : {mlInclusao, mlAlteracao, mlExclusao}) {
                 e.GerarInicioOperacao(m);
                 e.GerarFimOperacao(m);
             }
         },
         QStringLiteral("<inclusao></inclusao><alteracao></alteracao><exclusao></exclusao>")},
        {"ideTrabalhador and ideTrabalhador2, with and without group",
         [](TEventoEscritor& e) {
             // Three calls on one object. The NIS is filled just before the last, so the first two
             // show cpfTrab alone, and the middle one, called with false, shows it without the
             // surrounding group.
             TideTrabalhador2 t;
             t.cpfTrab = QStringLiteral("12345678909");
             e.GerarIdeTrabalhador(t);
             e.GerarIdeTrabalhador2(t, false);
             t.nisTrab = QStringLiteral("12345678901");
             e.GerarIdeTrabalhador2(t);
         },
         QStringLiteral("<ideTrabalhador><cpfTrab>12345678909</cpfTrab></ideTrabalhador><cpfTrab>12345678909</cpfTrab>"
                        "<ideTrabalhador><cpfTrab>12345678909</cpfTrab><nisTrab>12345678901</nisTrab></ideTrabalhador>")},
        {"ideVinculo: nisTrab required except for categories 901, 903 and 904; codCateg 0 left out",
         [](TEventoEscritor& e) {
             // The first call has category 0, so the empty NIS still appears as an empty tag while
             // matricula and codCateg are absent. After the change to 901 the empty NIS disappears
             // and the category is written.
             TIdeVinculo v;
             v.cpfTrab = QStringLiteral("12345678909");
             e.GerarIdeVinculo(v);
             v.codCateg = 901;
             v.matricula = QStringLiteral("M1");
             e.GerarIdeVinculo(v);
         },
         QStringLiteral("<ideVinculo><cpfTrab>12345678909</cpfTrab><nisTrab/></ideVinculo>"
                        "<ideVinculo><cpfTrab>12345678909</cpfTrab><matricula>M1</matricula><codCateg>901</codCateg>"
                        "</ideVinculo>")},
        {"ideVinculo with NIS and registration required: both always, codCateg never",
         [](TEventoEscritor& e) {
             TIdeVinculo v;
             v.cpfTrab = QStringLiteral("12345678909");
             // Category 901 would excuse an empty NIS in the default form. In this form it has no
             // effect: nisTrab and matricula both appear as empty tags, and the category itself
             // stays out.
             v.codCateg = 901;
             e.GerarIdeVinculo(v, TEventoEscritor::TFormaIdeVinculo::SemCategoriaObrigatorio);
         },
         QStringLiteral("<ideVinculo><cpfTrab>12345678909</cpfTrab><nisTrab/><matricula/></ideVinculo>")},
        {"ideVinculo without category: nisTrab and matricula optional, the category never written",
         [](TEventoEscritor& e) {
             TIdeVinculo v;
             v.cpfTrab = QStringLiteral("12345678909");
             // A category is set so that its absence from both results comes from the form
             // requested and not from a value of 0.
             v.codCateg = 101;
             e.GerarIdeVinculo(v, TEventoEscritor::TFormaIdeVinculo::SemCategoriaOpcional);
             v.nisTrab = QStringLiteral("12345678919");
             v.matricula = QStringLiteral("M1");
             e.GerarIdeVinculo(v, TEventoEscritor::TFormaIdeVinculo::SemCategoriaOpcional);
         },
         QStringLiteral("<ideVinculo><cpfTrab>12345678909</cpfTrab></ideVinculo>"
                        "<ideVinculo><cpfTrab>12345678909</cpfTrab><nisTrab>12345678919</nisTrab>"
                        "<matricula>M1</matricula></ideVinculo>")},
        {"ideFolhaPagto only with a period",
         [](TEventoEscritor& e) {
             // The first call has no period and must write nothing. The second shows the whole
             // group, with indApuracao expected as 1 although it was not assigned.
             TIdeFolhaPagto f;
             e.GerarIdeFolhaPagto(f);
             f.perApur = QStringLiteral("2026-01");
             e.GerarIdeFolhaPagto(f);
         },
         QStringLiteral("<ideFolhaPagto><indApuracao>1</indApuracao><perApur>2026-01</perApur></ideFolhaPagto>")},
        {"emitente and ideRespInf",
         [](TEventoEscritor& e) {
             // The two groups are written one after the other into the same text, so the expected
             // string also holds them in call order. The professional body idCRO is written as its
             // code 2.
             TEmitente m;
             m.nmEmit = QStringLiteral("DR X");
             m.ideOC = idCRO;
             m.nrOc = QStringLiteral("123");
             e.GerarEmitente(m);
             TIdeRespInf r;
             r.nmResp = QStringLiteral("RESP");
             r.cpfResp = QStringLiteral("12345678909");
             r.telefone = QStringLiteral("1133334444");
             e.GerarIdeRespInf(r);
         },
         QStringLiteral("<emitente><nmEmit>DR X</nmEmit><ideOC>2</ideOC><nrOc>123</nrOc></emitente>"
                        "<ideRespInf><nmResp>RESP</nmResp><cpfResp>12345678909</cpfResp>"
                        "<telefone>1133334444</telefone></ideRespInf>")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ev.escrever(c.escrever), c.esperado);
    }
}

// The same fourteen-digit inscription is written under four employer kinds. For two of them just
// its first eight digits are expected, 11222333 from 11222333000181; for the other two it stays
// whole.
TEST(EscritoresDeIdentificacao, EmployerInscriptionFollowsTheEmployerKind)
{
    struct Caso {
        TEmpregador tipo;
        const char* esperado;
    } casos[] = {
        {tePessoaJuridica, "<nrInsc>11222333</nrInsc>"},
        {teOrgaoPublico, "<nrInsc>11222333</nrInsc>"},
        {tePessoaFisica, "<nrInsc>11222333000181</nrInsc>"},
        {teOrgaoPublicoJudiciarioFederal, "<nrInsc>11222333000181</nrInsc>"},
    };
    for (const Caso& c : casos) {
        // A new component for each case keeps one employer kind from reaching the next. The kind
        // is read from the component's configuration, not from TIdeEmpregador, so it is set there
        // before the writer runs.
        eventstest::TComponenteTeste comp(false);
        comp.Configuracoes().Geral().TipoEmpregador = c.tipo;
        TEventoEscritor ev(comp);
        TIdeEmpregador emp;
        emp.NrInsc = QStringLiteral("11222333000181");
        // The kind is streamed after the comparison because this loop has no trace to name the
        // failing case.
        EXPECT_EQ(ev.escrever([&](TEventoEscritor& e) { e.GerarIdeEmpregador(emp); }),
                  QStringLiteral("<ideEmpregador><tpInsc>1</tpInsc>") + QString::fromLatin1(c.esperado) +
                      QStringLiteral("</ideEmpregador>"))
            << c.tipo;
    }
}

// Checks the list at one item past its limit and then a short list, written with the other value
// of the flag.
TEST(EscritoresDeIdentificacao, LawsuitListWritesEveryItemAndOneAlertPast99)
{
    eventstest::TComponenteTeste comp(false);
    TEventoEscritor ev(comp);
    TProcJudTrabCollection lista;
    for (int i = 0; i < 100; ++i) {
        TProcJudTrabCollectionItem& p = lista.Add();
        p.tpTrib = tptFGTS;
        // Numbering the lawsuits from P0 to P99 makes the first one recognisable, so the check of
        // the beginning of the text also shows that the list is written from its first item.
        p.nrProcJud = QStringLiteral("P%1").arg(i);
        p.codSusp = 7;
    }
    const QString texto = ev.escrever([&](TEventoEscritor& e) { e.GerarProcJudTrab(lista, true); });
    EXPECT_EQ(texto.count(QStringLiteral("<procJudTrab>")), 100);
    EXPECT_TRUE(texto.startsWith(QStringLiteral(
        "<procJudTrab><tpTrib>3</tpTrib><nrProcJud>P0</nrProcJud><codSusp>7</codSusp></procJudTrab>")));
    EXPECT_EQ(ev.Gerador().ListaDeAlertas.filter(QStringLiteral("Lista de Processos Judiciais")).size(), 1);

    // The list is reused with one item whose tribute and suspension code are not set. Written with
    // false, tpTrib is absent, while codSusp is still expected as 0.
    lista.Clear();
    lista.Add().nrProcJud = QStringLiteral("P");
    EXPECT_EQ(ev.escrever([&](TEventoEscritor& e) { e.GerarProcJudTrab(lista, false); }),
              QStringLiteral("<procJudTrab><nrProcJud>P</nrProcJud><codSusp>0</codSusp></procJudTrab>"));
    // Holds because escrever() emptied the alerts of the hundred-item run before writing this
    // list.
    EXPECT_TRUE(ev.Gerador().ListaDeAlertas.filter(QStringLiteral("Lista de Processos Judiciais")).isEmpty());
}
