// The payroll of a lot read by set: a lot of every worker with payslips of a
// competence, built as one call of the builder (the set of all its workers)
// and once per row (a set of one worker, as an event built from a screen),
// gives the same events, byte for byte once signed and validated. The payroll
// is the demo's (health plans by contribution and, for one worker, by his
// plans only; a termination; a 13th salary) with 50 generated workers of both
// companies, over two competences: the remuneration of both assessments and
// the payments.
#include "ExportDb.h"
#include "GeradorFolha.h"
#include "esocial/events/containers/Eventos.h"
#include "esocial/service/QzeSocial.h"
#include "esocial/service/ServicoTeste.h"
#include "export/builders/ConstrutorEvento.h"

using exporttest::ExportDb;
using namespace esocial;

namespace {

// One row per worker with a payslip of the event: of the competence and
// assessment for the remuneration (1 the monthly payslips, 2 the 13th
// salary), paid in the competence's month for the payments.
TArrExportacao linhasDaFolha(int codigo, const QString& compe, int apura)
{
    const QDate mes = QDate::fromString(compe, QStringLiteral("yyyyMM"));
    const QString filtro =
        codigo == 1210 ? QStringLiteral("Dtpgt_Ficc Between Date '%1' And Date '%2'")
                             .arg(mes.toString(Qt::ISODate), mes.addMonths(1).addDays(-1).toString(Qt::ISODate))
        : apura == 1   ? QStringLiteral("Compe_Ficc = '%1' And Tppgt_Ficc Not In ('06', '07')").arg(compe)
                       : QStringLiteral("Compe_Ficc = '%1' And Tppgt_Ficc = '06'").arg(compe);
    db::Query q(Dm->IdbKorven, &Dm->ItrKorven,
                QStringLiteral("Select Distinct Empre_Ficc, Funci_Ficc From TabFpFicc Where %1"
                               " Order By Empre_Ficc, Funci_Ficc")
                    .arg(filtro));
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
    const auto eventos = [&](auto& colecao, auto evento) {
        for (int i = 0; i < colecao.Count(); ++i)
            evento(colecao.Items(i)).Id = QStringLiteral("ID1278657570001022018112009300%1").arg(i, 6, 10, QLatin1Char('0'));
        EXPECT_NO_THROW(comp.q.AssinarEventos());
        QList<QByteArray> xmls;
        for (int i = 0; i < colecao.Count(); ++i)
            xmls.append(evento(colecao.Items(i)).XML());
        return xmls;
    };
    TPeriodicos& p = comp.q.Eventos().Periodicos();
    if (codigo == 1200)
        return eventos(p.S1200, [](auto& item) -> TeSocialEvento& { return item.evtRemun(); });
    return eventos(p.S1210, [](auto& item) -> TeSocialEvento& { return item.evtPgtos(); });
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

    struct Folha {
        int codigo;
        const char* compe;
        int apura;
    };
    for (const Folha& f : {Folha{1200, "201811", 1}, Folha{1200, "201812", 1}, Folha{1200, "201812", 2},
                           Folha{1210, "201811", 1}, Folha{1210, "201812", 1}}) {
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
        }
    }
}
