// The payroll of a lot read by set: a lot of every worker with payslips of a
// competence, built as one call of the builder (the set of all its workers)
// and once per row (a set of one worker, as an event built from a screen),
// gives the same events, byte for byte once signed and validated. The payroll
// is the demo's (health plans by contribution and, for one worker, by his
// plans only; a termination; a 13th salary) with 50 generated workers of both
// companies, over two competences: the remuneration of both assessments and
// the payments. The worker events likewise, a lot of every employee of both
// companies (one code in both; one or two dependants each), each event also
// valid against its official schema.
#include "ExportDb.h"
#include "GeradorFolha.h"
#include "LinhasTrabalhoTeste.h"
#include "support/TempFolder.h"
#include "esocial/service/naoperiodicos/NaoPeriodicos.h"
#include "esocial/events/containers/Eventos.h"
#include "esocial/service/QzeSocial.h"
#include "esocial/service/ServicoTeste.h"
#include "export/builders/ConstrutorEvento.h"

using exporttest::ExportDb;
using namespace esocial;

namespace {

// The worker events: their official schema and their event in the component.
struct EventoTrabalhador {
    int codigo;
    const char* esquema;
    TColecaoEventosBase& (*lista)(TQzeSocial&);
};
const EventoTrabalhador eventosTrabalhador[] = {
    {2200, "evtAdmissao", [](TQzeSocial& q) -> TColecaoEventosBase& { return q.NaoPeriodicos().S2200; }},
    {2205, "evtAltCadastral", [](TQzeSocial& q) -> TColecaoEventosBase& { return q.NaoPeriodicos().S2205; }},
    {2206, "evtAltContratual", [](TQzeSocial& q) -> TColecaoEventosBase& { return q.NaoPeriodicos().S2206; }},
};
const EventoTrabalhador* eventoTrabalhador(int codigo)
{
    for (const EventoTrabalhador& e : eventosTrabalhador)
        if (e.codigo == codigo)
            return &e;
    return nullptr;
}

// One row of the competence and assessment per (company, worker) the statement selects.
TArrExportacao linhasDe(const QString& sql, const QString& compe, int apura)
{
    db::Query q(Dm->IdbKorven, &Dm->ItrKorven, sql);
    q.open();
    TArrExportacao linhas;
    for (q.first(); !q.eof(); q.next()) {
        rExportacao r;
        r.Empre = 1;
        r.Filia = q.field(0).asInteger();
        r.Codig = q.field(1).asInteger();
        r.Compe = compe;
        r.Apura = apura;
        r.Dtope = TDateTime::fromDate(QDate(2018, 11, 20));
        r.Ambie = 1;
        linhas.append(r);
    }
    return linhas;
}

// One row per employee of both companies with his bond registered, of the competence.
TArrExportacao linhasDosTrabalhadores(const QString& compe)
{
    return linhasDe(QStringLiteral("Select A.Empre_Func, A.Codig_Func From TabFpFunc A"
                                   " Join TabFpFun3 C On C.Empre_Fun3 = A.Empre_Func And C.Codig_Fun3 = A.Codig_Func"
                                   " Where C.Regim_Fun3 > 0 Order By A.Empre_Func, A.Codig_Func"),
                    compe, 0);
}

// One row per worker with a payslip of the event: of the competence and
// assessment for the remuneration (1 the monthly payslips, 2 the 13th
// salary), paid in the competence's month for the payments.
TArrExportacao linhasDaFolha(int codigo, const QString& compe, int apura)
{
    if (eventoTrabalhador(codigo))
        return linhasDosTrabalhadores(compe);
    const QDate mes = QDate::fromString(compe, QStringLiteral("yyyyMM"));
    const QString filtro =
        codigo == 1210 ? QStringLiteral("Dtpgt_Ficc Between Date '%1' And Date '%2'")
                             .arg(mes.toString(Qt::ISODate), mes.addMonths(1).addDays(-1).toString(Qt::ISODate))
        : apura == 1   ? QStringLiteral("Compe_Ficc = '%1' And Tppgt_Ficc Not In ('06', '07')").arg(compe)
                       : QStringLiteral("Compe_Ficc = '%1' And Tppgt_Ficc = '06'").arg(compe);
    return linhasDe(QStringLiteral("Select Distinct Empre_Ficc, Funci_Ficc From TabFpFicc Where %1"
                                   " Order By Empre_Ficc, Funci_Ficc")
                        .arg(filtro),
                    compe, apura);
}

// The signed events of the lots of one builder, each with an Id of its
// position so that both builds give their k-th event the same one.
QList<QByteArray> assinados(int codigo, const QList<TArrExportacao>& lotes)
{
    servicetest::Componente comp;
    comp.q.Configuracoes().Geral().Salvar = false;
    for (const TArrExportacao& lote : lotes) {
        std::unique_ptr<TConstrutorEvento> construtor = TRegistroConstrutores::Criar(codigo);
        EXPECT_TRUE(construtor->fAddDados(comp.q, lote, codigo));
        EXPECT_TRUE(construtor->CamposSemValor().Vazio()) << construtor->CamposSemValor().fMensagem(codigo).toStdString();
    }
    // The n events of the lots, the i-th given by evento(i).
    const auto eventos = [&](int n, auto evento) {
        for (int i = 0; i < n; ++i)
            evento(i).Id = QStringLiteral("ID1278657570001022018112009300%1").arg(i, 6, 10, QLatin1Char('0'));
        EXPECT_NO_THROW(comp.q.AssinarEventos());
        QList<QByteArray> xmls;
        for (int i = 0; i < n; ++i)
            xmls.append(evento(i).XML());
        return xmls;
    };
    if (const EventoTrabalhador* t = eventoTrabalhador(codigo)) {
        TColecaoEventosBase& lista = t->lista(comp.q);
        return eventos(lista.Count(), [&](int i) -> TeSocialEvento& { return lista.Evento(i); });
    }
    TPeriodicos& p = comp.q.Eventos().Periodicos();
    if (codigo == 1200)
        return eventos(p.S1200.Count(), [&](int i) -> TeSocialEvento& { return p.S1200.Items(i).evtRemun(); });
    return eventos(p.S1210.Count(), [&](int i) -> TeSocialEvento& { return p.S1210.Items(i).evtPgtos(); });
}

}  // namespace

TEST(BuilderConjunto, BySetAsByWorker)
{
    ExportDb base;
    // Worker 1/3 is paid a plan item without contributions: his operator comes from his plans.
    base.exec({QStringLiteral("Insert Into TabFpFici (Empre_Fici, Funci_Fici, Compe_Fici, Tppgt_Fici, Itemf_Fici, "
                              "Event_Fici, Refer_Fici, Valor_Fici) Values (1, 3, '201811', '01', 1, 400, 0, 55)"),
               QStringLiteral("Insert Into TabFpBenf (Empre_Benf, Funci_Benf, Codig_Benf) Values (1, 3, 1)")});
    geradorfolha::gerarFuncionarios(Dm->IdbKorven, 50);
    geradorfolha::gerarContracheques(Dm->IdbKorven, 50, {QStringLiteral("201811"), QStringLiteral("201812")});
    // What the worker events require and the generated employees leave out for the analyser to find.
    base.exec({QStringLiteral("Update TabFpFun3 Set Ufcnh_Fun3 = 'MG'"),
               QStringLiteral("Update TabFpFunc Set Racaf_Func = '2' Where Racaf_Func Is Null"),
               QStringLiteral("Update TabFpFunc Set Nopis_Func = '12000000000' Where Nopis_Func Is Null"),
               QStringLiteral("Update TabFpFun2 Set Ctcnh_Fun2 = 'B' Where Nocnh_Fun2 Is Not Null"),
               QStringLiteral("Update TabFpFun3 Set Matri_Fun3 = Empre_Fun3 || '.' || Codig_Fun3 Where Matri_Fun3 Is Null")});
    // The change rows of every employee, as the operations registry writes them.
    for (const rExportacao& r : linhasDosTrabalhadores(QStringLiteral("201811")))
        for (const int tabela : {2205, 2206}) {
            exporttest::LinhaTeste l;
            l.tabela = tabela;
            l.colunas = {{QStringLiteral("FILIA"), QString::number(r.Filia)},
                         {QStringLiteral("CODIG"), QString::number(r.Codig)},
                         {QStringLiteral("DTALT"), QStringLiteral("'2018-11-05'")}};
            if (tabela == 2206)
                l.colunas.insert({{QStringLiteral("DTEFR"), QStringLiteral("'2018-11-01'")},
                                  {QStringLiteral("DSCAL"), QStringLiteral("'REAJUSTE SALARIAL'")}});
            exporttest::inserir(base, l);
        }

    struct Folha {
        int codigo;
        const char* compe;
        int apura;
    };
    for (const Folha& f : {Folha{1200, "201811", 1}, Folha{1200, "201812", 1}, Folha{1200, "201812", 2},
                           Folha{1210, "201811", 1}, Folha{1210, "201812", 1}, Folha{2200, "201811", 0},
                           Folha{2205, "201811", 0}, Folha{2206, "201811", 0}}) {
        SCOPED_TRACE(QStringLiteral("S-%1 %2/%3").arg(f.codigo).arg(QLatin1String(f.compe)).arg(f.apura).toStdString());
        const TArrExportacao lote = linhasDaFolha(f.codigo, QLatin1String(f.compe), f.apura);
        ASSERT_FALSE(lote.isEmpty());
        QList<TArrExportacao> porTrabalhador;
        for (const rExportacao& r : lote)
            porTrabalhador.append({r});
        const QList<QByteArray> porConjunto = assinados(f.codigo, {lote});
        ASSERT_EQ(porConjunto.size(), lote.size());
        const QList<QByteArray> individuais = assinados(f.codigo, porTrabalhador);
        ASSERT_EQ(individuais.size(), lote.size());
        if (f.codigo == 1200 && QLatin1String(f.compe) == QLatin1String("201811")) {  // both roads to the plans
            EXPECT_GE(std::count_if(porConjunto.cbegin(), porConjunto.cend(),
                                    [](const QByteArray& x) { return x.contains("<detOper>"); }),
                      2);
        }
        for (int i = 0; i < lote.size(); ++i) {
            SCOPED_TRACE(QStringLiteral("%1/%2").arg(lote[i].Filia).arg(lote[i].Codig).toStdString());
            EXPECT_EQ(porConjunto[i], individuais[i]);
            if (const EventoTrabalhador* t = eventoTrabalhador(f.codigo)) {
                EXPECT_EQ(servicetest::validarComXmllint(porConjunto[i], testsupport::officialSchemasFolder() +
                                                                             QStringLiteral("/") +
                                                                             QLatin1String(t->esquema) +
                                                                             QStringLiteral("-v02_04_02.xsd")),
                          "");
            }
        }
    }
}
