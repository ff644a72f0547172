// When the shared and table-event writers write a group or field and when they
// leave it out, over the edge cases that change the layout; and the lists that
// outgrow the layout, written whole with one alert.
#include "ComponenteTeste.h"
#include "TabelasTeste.h"
#include "TrabalhadorTeste.h"
#include "XmlTeste.h"
#include "platform/Clock.h"
#include "support/QtPrint.h"

#include <QDateTime>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace esocial;
using eventstest::xpath;

namespace {

using Proprios = std::vector<std::unique_ptr<TeSocialEvento>>;
using Montar = std::function<TeSocialEvento&(eventstest::TComponenteTeste&, Proprios&)>;

// An admission body with a basic worker and bond, adjusted by the case.
Montar admissao(std::function<void(TTrabalhador&, TVinculo&)> ajustar)
{
    // The lambda keeps its own copy of ajustar because it runs much later, from the loop in the
    // test, when the call to admissao that built the case row has long returned.
    return [ajustar](eventstest::TComponenteTeste& comp, Proprios& proprios) -> TeSocialEvento& {
        // This event is built directly on the component instead of being added through
        // comp.Eventos(), so the caller must keep it alive; the proprios vector does that.
        auto e = std::make_unique<eventstest::TEventoAdmissaoTeste>(comp);
        eventstest::cabecalho(*e);
        eventstest::trabalhadorBasico(e->trabalhador);
        eventstest::vinculoBasico(e->vinculo);
        // The adjustment comes after the basic worker and bond, so whatever a case sets or clears
        // wins over the basic values.
        ajustar(e->trabalhador, e->vinculo);
        proprios.push_back(std::move(e));
        // The move left e empty, so the reference is taken from the vector. It stays valid if the
        // vector grows, because only the pointers move, not the events.
        return *proprios.back();
    };
}

// nenhum skips the filling altogether, so groups made on first read stay unread; minimo and
// completo both call preencher, with false and true.
enum Preenchimento { nenhum, minimo, completo };

// A table event of the given row (index in eventstest::tabelas()) in an
// operation, filled as asked, adjusted by the case.
Montar tabela(int linha, TModoLancamento modo, Preenchimento preencher,
              std::function<void(TeSocialEventoTabela&)> ajustar)
{
    // Copies row, operation, filling and adjustment for the later call. Proprios goes unused,
    // since the event is added to the component's own lists.
    return [=](eventstest::TComponenteTeste& comp, Proprios&) -> TeSocialEvento& {
        const eventstest::TabelaTeste& t = eventstest::tabelas()[static_cast<std::size_t>(linha)];
        TeSocialEventoTabela& e = t.adicionar(comp.Eventos());
        // The header and operation are set for every filling, so with nenhum the event still has
        // what it needs to be generated.
        eventstest::cabecalhoTabela(e, modo);
        if (preencher != nenhum)
            t.preencher(e, preencher == completo);
        // Runs last, so a case can override the filled values or touch a group that the filling
        // left unread.
        ajustar(e);
        return e;
    };
}

// The cast is unchecked: E must be the class behind the row given to tabela. The cases pair row 1
// with TEvtTabRubrica, 2 with TevtTabLotacao, 4 with TEvtTabCarreira and 7 with TEvtTabAmbiente.
template <class E>
E& como(TeSocialEventoTabela& e)
{
    return static_cast<E&>(e);
}

// A real function that does nothing, because tabela calls ajustar without checking it and an empty
// std::function would throw std::bad_function_call.
const auto nada = [](TeSocialEventoTabela&) {};

}  // namespace

TEST(PresencaDosGrupos, EdgeCasesOfTheSharedAndTableWriters)
{
    plat::Clock::setFixed(QDateTime(QDate(2026, 1, 15), QTime(10, 20, 30)));
    struct Caso {
        const char* nome;
        Montar montar;
        QString expressao;  // nodes counted in the writer's text
        int quantidade;
        QString alerta = {};  // when given: exactly one alert with this description
        // Both trailing members have defaults, so most rows stop at quantidade. The 2.4.01 row has
        // to pass an empty alerta to reach this one.
        TVersaoeSocial versao = ve02_04_02;
    } casos[] = {
        // worker and bond
        {"an empty CTPS number writes no CTPS, even with series and state", admissao([](TTrabalhador& t, TVinculo&) {
             // The number is the key of the group. The path counts all children of documentos, so
             // the 0 also says that the basic worker brings no other document.
             t.Documentos.CTPS = {QString(), QStringLiteral("0001"), QStringLiteral("SP")};
         }),
         "//e:documentos/*", 0},
        {"a CTPS number writes the CTPS", admissao([](TTrabalhador& t, TVinculo&) {
             t.Documentos.CTPS = {QStringLiteral("123"), QStringLiteral("0001"), QStringLiteral("SP")};
         }),
         "//e:documentos/e:CTPS/*", 3},
        {"six N disability flags write no infoDeficiencia", admissao([](TTrabalhador& t, TVinculo&) {
             t.InfoDeficiencia.DefMotora = tpSim;  // not one of the six
         }),
         "//e:infoDeficiencia", 0},
        {"one S writes the whole group with its quota", admissao([](TTrabalhador& t, TVinculo&) {
             // ReabReadap is one of the six flags. Setting it alone brings the other five and the
             // quota along: 6 + 1 = 7 children.
             t.InfoDeficiencia.ReabReadap = tpSim;
         }),
         "//e:infoDeficiencia/*", 7},
        {"a blank union CNPJ writes no infoCeletista", admissao([](TTrabalhador&, TVinculo& v) {
             v.InfoRegimeTrab.InfoCeletista.cnpjSindCategProf.clear();
         }),
         "//e:infoRegimeTrab/*", 0},
        {"tpContr 1 writes the kind alone", admissao([](TTrabalhador&, TVinculo& v) {
             // The end date is filled on purpose while the contract kind stays as the basic bond
             // has it: a count of 1 shows that the kind decides, not the presence of a date.
             v.InfoContrato.Duracao.dtTerm = eventstest::dia(2026, 12, 31);
         }),
         "//e:duracao/*", 1},
        {"tpContr 2 adds the end and the clause", admissao([](TTrabalhador&, TVinculo& v) {
             // Now the same date is written. The three children are the kind, the end and the
             // clause, though the case itself sets no clause.
             v.InfoContrato.Duracao.TpContr = PrazoDeterminado;
             v.InfoContrato.Duracao.dtTerm = eventstest::dia(2026, 12, 31);
         }),
         "//e:duracao/*", 3},
        {"three union affiliations are all written with one alert", admissao([](TTrabalhador&, TVinculo& v) {
             // Gives three distinct numbers, 33444555000160 to 33444555000162.
             for (int i = 0; i < 3; ++i)
                 v.InfoContrato.FiliacaoSindical.Add().CnpjSindTrab = QStringLiteral("3344455500016%1").arg(i);
         }),
         "//e:filiacaoSindical", 3, "Lista de Filiação Sindical"},
        {"a retired worker writes aposentadoria", admissao([](TTrabalhador& t, TVinculo&) {
             t.Aposentadoria.TrabAposent = tpSim;
         }),
         "//e:aposentadoria", 1},
        // establishments
        {"an alteration whose DadosEstab was never read still writes it", tabela(0, mlAlteracao, nenhum, nada),
         "//e:alteracao/e:dadosEstab/*", 3},
        // pay items
        {"no process list read writes no process groups", tabela(1, mlInclusao, minimo, nada),
         "//e:dadosRubrica/*[starts-with(local-name(), 'ideProcesso')]", 0},
        {"an IRRF list read without items writes nothing", tabela(1, mlInclusao, minimo,
                                                                   [](TeSocialEventoTabela& e) {
                                                                       (void)como<TEvtTabRubrica>(e)
                                                                           .InfoRubrica.DadosRubrica()
                                                                           .IdeProcessoIRRF();
                                                                   }),
         "//e:ideProcessoIRRF", 0},
        {"FGTS and union processes carry no codSusp", tabela(1, mlInclusao, completo,
                                                              [](TeSocialEventoTabela& e) {
                                                                  TDadosRubrica& d =
                                                                      como<TEvtTabRubrica>(e).InfoRubrica.DadosRubrica();
                                                                  // Items(0) relies on the complete filling having
                                                                  // added a process to each list. The codes are set so
                                                                  // that their absence is the writer's doing; the
                                                                  // union of both paths then finds 2 nodes, one child
                                                                  // per group.
                                                                  d.IdeProcessoFGTS().Items(0).codSusp = "7";
                                                                  d.IdeProcessoSIND().Items(0).codSusp = "8";
                                                              }),
         "//e:ideProcessoFGTS/* | //e:ideProcessoSIND/*", 2},
        {"an exclusion writes the key group only", tabela(1, mlExclusao, completo, nada), "//e:exclusao/*", 1},
        // tax units
        {"tpLotacao 01 writes no tpInsc", tabela(2, mlInclusao, completo,
                                                 [](TeSocialEventoTabela& e) {
                                                     // This case and the next share the complete filling
                                                     // and differ in this code alone, so the change from
                                                     // 0 to 1 tpInsc comes from tpLotacao.
                                                     como<TevtTabLotacao>(e).infoLotacao.dadosLotacao().tpLotacao = "01";
                                                 }),
         "//e:dadosLotacao/e:tpInsc", 0},
        {"tpLotacao 02 writes tpInsc", tabela(2, mlInclusao, completo,
                                              [](TeSocialEventoTabela& e) {
                                                  como<TevtTabLotacao>(e).infoLotacao.dadosLotacao().tpLotacao = "02";
                                              }),
         "//e:dadosLotacao/e:tpInsc", 1},
        {"an empty nrInsc is left out", tabela(2, mlInclusao, minimo, nada), "//e:dadosLotacao/e:nrInsc", 0},
        {"no lawsuit on other entities writes no infoProcJudTerceiros", tabela(2, mlInclusao, minimo, nada),
         "//e:infoProcJudTerceiros", 0},
        // posts and careers
        {"a post without public data writes its name and code only", tabela(3, mlInclusao, minimo, nada),
         "//e:dadosCargo/*", 2},
        {"a career's new validity follows its data", tabela(4, mlAlteracao, completo,
                                                             [](TeSocialEventoTabela& e) {
                                                                 // Calling NovaValidade() is what creates the group.
                                                                 // The XPath takes the first sibling after
                                                                 // dadosCarreira and keeps it only if it is
                                                                 // novaValidade, so it checks position as well as
                                                                 // presence.
                                                                 como<TEvtTabCarreira>(e).InfoCarreira.NovaValidade().IniValid =
                                                                     "2026-02";
                                                             }),
         "//e:alteracao/e:dadosCarreira/following-sibling::*[1][self::e:novaValidade]", 1},
        // work environments
        {"1000 risk factors are all written with one alert", tabela(7, mlInclusao, completo,
                                                                     [](TeSocialEventoTabela& e) {
                                                                         TFatorRiscoCollection& f =
                                                                             como<TEvtTabAmbiente>(e)
                                                                                 .infoAmbiente.dadosAmbiente()
                                                                                 .fatorRisco;
                                                                         // Counts up to a total instead of adding 1000, so
                                                                         // items already put in by the complete filling do
                                                                         // not change the expected number.
                                                                         while (f.Count() < 1000)
                                                                             f.add().codFatRis = "09.01.001";
                                                                     }),
         "//e:fatorRisco", 1000, "Lista de Fator de Risco"},
        // processes
        {"suspensions never read and an unread court write neither", tabela(8, mlInclusao, minimo, nada),
         "//e:infoSusp | //e:dadosProcJud", 0},
        {"layout 2.4.01 writes no observacao", tabela(8, mlInclusao, completo, nada), "//e:dadosProc/e:observacao", 0,
         QString(), ve02_04_01},
        // port operators
        {"a port operator's exclusion writes the key group only", tabela(9, mlExclusao, completo, nada),
         "//e:exclusao/*", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new component per row keeps lists, alerts and layout version from leaking into the
        // next case; false leaves it without a certificate.
        eventstest::TComponenteTeste comp(false);
        comp.Configuracoes().Geral().VersaoDF = c.versao;
        // Declared after comp and therefore destroyed before it, so admission events never outlive
        // the component they were built on.
        Proprios proprios;
        TeSocialEvento& e = c.montar(comp, proprios);
        EXPECT_THROW(e.GerarXML(), std::exception);  // no certificate: it stops at signing
        // The writer's buffer still holds the whole text after the exception, because writing
        // comes before signing.
        const QByteArray xml = e.Gerador().ArquivoFormatoXML.toUtf8();
        EXPECT_EQ(xpath(xml, c.expressao).size(), c.quantidade) << c.expressao.toStdString();
        if (!c.alerta.isEmpty()) {
            // filter keeps the alerts containing the description. Exactly one must remain however
            // many items exceed the limit, and the ASSERT protects first() below from an empty
            // list.
            const QStringList alertas = e.Gerador().ListaDeAlertas.filter(c.alerta);
            ASSERT_EQ(alertas.size(), 1);
            EXPECT_TRUE(alertas.first().contains(QStringLiteral("Número de ocorrências maior que o máximo permitido")));
        }
    }
    // Gives later tests in the same process the real clock back.
    plat::Clock::reset();
}
