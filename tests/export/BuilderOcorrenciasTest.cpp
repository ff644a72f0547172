// The builders of a worker's occurrences (notice of dismissal, leaves and
// vacations, termination, work-accident report): per builder a table of
// cases on small changes to the demo data, each a payroll value and what the
// event holds for it, with a code outside each table, which the builder lists
// instead of writing; the rows whose payroll fact is gone, which are listed
// with their worker and stop the lot before signing; and the events built
// from the demo facts, originals, rectifications and cancellations, with the
// exclusions of each, valid against their official schemas and signed.
#include "CasosConstrutor.h"
#include "MotorTeste.h"
#include "LinhasTrabalhoTeste.h"
#include "esocial/events/XmlTeste.h"
#include "esocial/service/QzeSocial.h"
#include "esocial/service/naoperiodicos/NaoPeriodicos.h"
#include "export/builders/ExportacaoOcorrencias.h"
#include "export/engine/BaseExportacaoController.h"
#include "export/validation/ValidarEventosController.h"
#include "foundation/routines/ConvertError.h"

#include <functional>

using exporttest::Base;
using exporttest::ExportDb;
using exporttest::executar;
using namespace esocial;

namespace {

// Month and day count from 1, as QDate takes them, so dia(2018, 11, 20) is the day the SQL of the
// cases writes as Date '2018-11-20'.
TDateTime dia(int a, int m, int d)
{
    return TDateTime::fromDate(QDate(a, m, d));
}

// Builds the work-table row that a builder receives. The payroll fact is found from the branch,
// the worker and, where the event has one, the start date. The operations used below are 0 for an
// original, 1 for an alteration, 2 for an exclusion and 3 for the cancellation of a notice. An
// empty receipt means that nothing was delivered before. The defaults therefore describe an
// original without a date of its own.
rExportacao linha(int filial, int codigo, TDateTime inicio = {}, int opera = 0, const QString& recibo = QString())
{
    rExportacao r;
    r.Empre = 1;
    // The branch is what the payroll tables hold as their company: linha(2, 2, ...) meets the
    // notice with Empre_Avis = 2 and Funci_Avis = 2, while Empre stays 1 in every row.
    r.Filia = filial;
    r.Codig = codigo;
    r.Compe = QStringLiteral("201811");
    r.Dtope = dia(2018, 11, 20);
    r.DtIni = inicio;
    r.Opera = opera;
    r.Recib = recibo;
    r.Ambie = 1;
    return r;
}

// A row of S-2230, for branch 1 alone. tafas tells a leave (0) from a vacation (1), and so which
// payroll table the start date is looked up in. envio asks for the start ("I") or the end ("F").
// Any other letter goes through unchecked, which the refusal cases use with "X".
rExportacao afastamento(int codigo, TDateTime inicio, int tafas, const QString& envio, int opera = 0,
                        const QString& recibo = QString())
{
    rExportacao r = linha(1, codigo, inicio, opera, recibo);
    r.TAfas = tafas;
    r.TpEnv = envio;
    return r;
}

// A termination is found by its competence and its kind, 0 here, so the start date stays empty.
// Only CpRes follows the competencia argument; the row's own Compe remains 201811 from linha.
// rescisao(4, "201810") thus asks for a termination of October in a row of November.
rExportacao rescisao(int codigo, const QString& competencia = QStringLiteral("201811"), int opera = 0,
                     const QString& recibo = QString())
{
    rExportacao r = linha(1, codigo, {}, opera, recibo);
    r.CpRes = competencia;
    r.TpRes = 0;
    return r;
}

// An empty date reads "-", so that a date the builder left out shows in the expected text instead
// of vanishing from it.
QString data(TDateTime d)
{
    return d.isEmpty() ? QStringLiteral("-") : d.date().toString(Qt::ISODate);
}
QString sn(tpSimNao v)
{
    return SimNaoToStr(v);
}

// These four shortcuts return references into the component's own collections, so they hold only
// while the component lives, and the i-th event must already exist. The cases build one event each
// and use the default 0.
TEvtAvPrevio& evt2250(TQzeSocial& q, int i = 0) { return q.NaoPeriodicos().S2250.Items(i).EvtAvPrevio(); }
TEvtAfastTemp& evt2230(TQzeSocial& q, int i = 0) { return q.NaoPeriodicos().S2230.Items(i).EvtAfastTemp(); }
TEvtDeslig& evt2299(TQzeSocial& q, int i = 0) { return q.NaoPeriodicos().S2299.Items(i).EvtDeslig(); }
TEvtCAT& evt2210(TQzeSocial& q, int i = 0) { return q.NaoPeriodicos().S2210.Items(i).EvtCAT(); }

// ---- S-2250 ----

// "indRetif receipt det=date projected type note canc=date reason note".
QString aviso(TQzeSocial& q)
{
    const TEvtAvPrevio& e = evt2250(q);
    const TDetAvPrevio& d = e.InfoAvPrevio.DetAvPrevio;
    const TCancAvPrevio& c = e.InfoAvPrevio.CancAvPrevio;
    // An original has no receipt and leaves two spaces in a row: "1  det=2018-11-20 ...". A
    // rectification reads "2 " followed by the receipt. The expected texts depend on these spaces.
    QString texto = IndRetificacaoToStr(e.IdeEvento.indRetif) + u' ' + e.IdeEvento.NrRecibo;
    // The date decides whether a group counts as present. Both groups are printed each time, so a
    // cancellation also proves that it carries no notice ("det=-"), and a notice that it carries
    // no cancellation ("canc=-").
    texto += d.dtAvPrv.isEmpty() ? QStringLiteral(" det=-")
                                 : QStringLiteral(" det=%1 %2 %3 %4").arg(data(d.dtAvPrv), data(d.dtPrevDeslig),
                                                                          TpAvPrevioToStr(d.tpAvPrevio), d.observacao);
    texto += c.dtCancAvPrv.isEmpty()
                 ? QStringLiteral(" canc=-")
                 : QStringLiteral(" canc=%1 %2 [%3]").arg(data(c.dtCancAvPrv), MtvCancAvPrevioToStr(c.mtvCancAvPrevio),
                                                          c.observacao);
    return texto;
}

}  // namespace

// The notice, its cancellation as a rectification of the notice's receipt or,
// without it, as an original; the codes of kind and reason.
TEST(BuilderOcorrencias, S2250NoticeAndCancellation)
{
    const QString R = QStringLiteral("1.1.0000000000000002250");
    // A notice for worker 1/3, found by the date it was given, 2018-08-01; 2018-08-31 comes out as
    // the projected end. No note is inserted, so the expected text has two spaces between the kind
    // 4 and "canc=-".
    const QString aviso13 = "Insert Into TabFpAvis (Empre_Avis, Funci_Avis, Dataa_Avis, Datad_Avis, Tipoa_Avis, Cance_Avis) "
                            "Values (1, 3, Date '2018-08-01', Date '2018-08-31', 4, 0)";
    // Each case gives a name, the SQL that changes the demo data, the event code, the work table,
    // the rows, a reader of the built event and the text it must return. A refused case passes no
    // reader and an empty text, followed by what the builder must list. For a cancellation the row
    // carries the date the notice was given, 2018-10-01, while the event shows the payroll's
    // cancellation date, 2018-10-10.
    executar({
        {"The notice given by the employer", {}, 2250, 2250, {linha(1, 4, dia(2018, 11, 20))}, aviso,
         "1  det=2018-11-20 2018-12-20 1 AVISO PRÉVIO INDENIZADO canc=-"},
        {"A notice of kind 4 given on 2018-08-01", {aviso13}, 2250, 2250, {linha(1, 3, dia(2018, 8, 1))}, aviso,
         "1  det=2018-08-01 2018-08-31 4  canc=-"},
        {"Kind 5", {"Update TabFpAvis Set Tipoa_Avis = 5 Where Funci_Avis = 4"}, 2250, 2250,
         {linha(1, 4, dia(2018, 11, 20))},
         [](TQzeSocial& q) { return TpAvPrevioToStr(evt2250(q).InfoAvPrevio.DetAvPrevio.tpAvPrevio); }, "5"},
        {"A cancellation with the notice's receipt and reason 9: a rectification",
         {"Update TabFpAvis Set Cance_Avis = 9 Where Empre_Avis = 2 And Funci_Avis = 2"}, 2250, 2250,
         {linha(2, 2, dia(2018, 10, 1), 3, R)}, aviso, "2 " + R + " det=- canc=2018-10-10 9 [ RECONSIDERADO PELA EMPRESA]"},
        {"A cancellation without receipt: an original with the cancellation", {}, 2250, 2250,
         {linha(2, 2, dia(2018, 10, 1), 3)},
         aviso, "1  det=- canc=2018-10-10 1 [ RECONSIDERADO PELA EMPRESA]"},
        {"The worker by CPF, NIS and contract number, without category", {}, 2250, 2250,
         {linha(1, 4, dia(2018, 11, 20))},
         [](TQzeSocial& q) {
             // The contract number already identifies the bond, so the category is expected to
             // stay 0. The employer's registration comes out as the full 14 digits. The three
             // strings fill %1 to %3 in one call, then the number takes %4 and the registration
             // %5.
             const TIdeVinculo& v = evt2250(q).IdeVinculo;
             return QStringLiteral("%1 %2 %3 %4 %5").arg(v.cpfTrab, v.nisTrab, v.matricula).arg(v.codCateg)
                 .arg(evt2250(q).IdeEmpregador.NrInsc);
         },
         "15342786053 12384739206 0001.000004 0 27865757000102"},
        {"Kind 6 has no code: listed with the worker",
         {"Update TabFpAvis Set Tipoa_Avis = 6 Where Funci_Avis = 4"}, 2250, 2250,
         {linha(1, 4, dia(2018, 11, 20))}, nullptr, {},
         "[Funcionário: 0001.000004 ROBERTO ALVES PEREIRA]\r\n DetAvPrevio.tpTpAvPrevio"},
        {"A reason outside the table: listed",
         {"Update TabFpAvis Set Cance_Avis = 4 Where Empre_Avis = 2 And Funci_Avis = 2"}, 2250, 2250,
         {linha(2, 2, dia(2018, 10, 1), 3)}, nullptr, {}, "CancAvPrevio.tpMtvCancAvPrevio"},
        // Refused rows: the notice is gone, its cancellation undone, or an alteration.
        {"A notice no longer in the payroll", {"Delete From TabFpAvis Where Funci_Avis = 4"}, 2250, 2250,
         {linha(1, 4, dia(2018, 11, 20))}, nullptr, {},
         "[Funcionário: 0001.000004 ROBERTO ALVES PEREIRA]\r\n O aviso prévio de 20/11/2018 não existe mais na folha"},
        {"A cancellation undone in the payroll",
         {"Update TabFpAvis Set Datac_Avis = Null Where Empre_Avis = 2 And Funci_Avis = 2"}, 2250, 2250,
         {linha(2, 2, dia(2018, 10, 1), 3)}, nullptr, {}, "não está mais cancelado na folha"},
        {"An alteration of a notice", {}, 2250, 2250, {linha(1, 4, dia(2018, 11, 20), 1, R)}, nullptr, {},
         "A alteração do aviso prévio de 20/11/2018 não é enviada"},
    }, Base::Unica);
}

namespace {

// ---- S-2230 ----

// "ini=date reason same traffic [note] at=(cid days issuer body number state;...)" for a start,
// "retif=origin/process kind/number" for a rectification, "fim=date" for an end.
QString afastado(TQzeSocial& q)
{
    // The three groups are read independently and an absent one adds nothing to the text. An
    // expected "fim=2018-11-21" therefore also proves that the event has neither a start nor a
    // rectification group.
    const s2230::TinfoAfastamento& a = evt2230(q).infoAfastamento;
    QStringList partes;
    const s2230::TiniAfastamento& i = a.iniAfastamento;
    if (!i.DtIniAfast.isEmpty()) {
        // The repeated reason and the traffic accident are printed for the two accident reasons
        // alone. Other reasons go straight from the code to the note, as in "ini=2017-03-01 06
        // [CARCERE]".
        const bool acidente = i.codMotAfast == mtvAcidenteDoencaTrabalho || i.codMotAfast == mtvAcidenteDoencaNaoTrabalho;
        QString ini = QStringLiteral("ini=%1 %2").arg(data(i.DtIniAfast), MotivosAfastamentoToStr(i.codMotAfast));
        // The first value is S or N for the same reason again, the second the kind of traffic
        // accident, with "-" when there was none. "01 N -" is a work accident, not repeated and
        // outside traffic; "01 S 2" is a repeated one with kind 2.
        if (acidente)
            ini += u' ' + sn(i.infoMesmoMtv) + u' ' +
                   (i.tpAcidTransito == tpatNao ? QStringLiteral("-") : TpAcidTransitoToStr(i.tpAcidTransito));
        ini += QStringLiteral(" [%1]").arg(i.Observacao);
        // A null pointer means that the start has no certificates group. The text then ends at the
        // note, without "at=(...)", which is how the case of reason 15 shows that none was
        // written.
        if (const s2230::TinfoAtestado* at = i.infoAtestadoExistente()) {
            QStringList l;
            for (int k = 0; k < at->Count(); ++k) {
                const s2230::TinfoAtestadoItem& t = at->Items(k);
                const TEmitente* m = t.EmitenteExistente();
                // The issuer is optional within a certificate. Without one its four values come
                // out empty but their spaces remain, so the text still differs from that of a
                // certificate with an issuer. Each call to arg fills the lowest marker left: the
                // CID takes %1, the days %2 and the issuer's strings %3 to %6.
                l << QStringLiteral("%1 %2 %3 %4 %5 %6")
                         .arg(t.codCID)
                         .arg(t.qtDiasAfast)
                         .arg(m ? m->nmEmit : QString(), m ? IdeOCToStr(m->ideOC) : QString(), m ? m->nrOc : QString(),
                              m ? m->ufOC : QString());
            }
            ini += QStringLiteral(" at=(%1)").arg(l.join(u';'));
        }
        partes << ini;
    }
    // Origin 0 stands for no rectification group. The process kind is printed only next to a
    // process number: origin 1 gives "retif=1/-/" even when the payroll row holds a process, and
    // origin 2 gives "retif=2/2/" and the number.
    if (a.infoRetif.origRetif > 0)
        partes << QStringLiteral("retif=%1/%2/%3")
                      .arg(a.infoRetif.origRetif)
                      .arg(a.infoRetif.nrProc.isEmpty() ? QStringLiteral("-") : TpProcToStr(a.infoRetif.tpProc),
                           a.infoRetif.nrProc);
    if (!a.fimAfastamento.dtTermAfast.isEmpty())
        partes << QStringLiteral("fim=") + data(a.fimAfastamento.dtTermAfast);
    return partes.join(u' ');
}

// All four identifiers are printed under their labels, so that one the builder leaves out shows as
// an empty value. An intern reads "nis= m= c=901", a worker of category 701 keeps the NIS and
// loses the contract number, and an employee has both with category 0.
QString vinculo2230(TQzeSocial& q)
{
    const TIdeVinculo& v = evt2230(q).IdeVinculo;
    return QStringLiteral("cpf=%1 nis=%2 m=%3 c=%4").arg(v.cpfTrab, v.nisTrab, v.matricula).arg(v.codCateg);
}

// The certificates of the demo's leave of worker 1/3, written as afastado prints them: CID, days
// away, issuer, body, number and state, with a semicolon between the two. The comparison is of
// text, so their order counts as well.
const QString kAtestados = QStringLiteral(
    "S610 5 RENATA SOUZA LIMA 1 45871 MG;S610 5 PAULO HENRIQUE DIAS 1 51220 MG");

// Inserts a leave for worker 1/1. Both arguments go into the statement as they are: the columns
// and values must agree in number and order, and the caller writes the quotes and the Date
// literals.
QString afas(const QString& colunas, const QString& valores)
{
    return QStringLiteral("Insert Into TabFpAfas (Empre_Afas, Funci_Afas, %1) Values (1, 1, %2)").arg(colunas, valores);
}

}  // namespace

// Start and end of leaves and vacations: the reason and what comes with an
// accident, the last day away, the rectification's origin and process, the
// bond by category; around the obligation date a leave that began before it
// is ended without its start.
TEST(BuilderOcorrencias, S2230LeavesAndVacations)
{
    // The start date of the demo's leave of worker 1/3, which is the key the rows find it by. The
    // expected end, 2018-11-21, is the day before its return, so the payroll holds 2018-11-22 as
    // the return date.
    const TDateTime licenca = dia(2018, 11, 13);
    const QString R = QStringLiteral("1.1.0000000000000002230");
    // Two rules for the last day meet in this table. A leave stores the day of return and ends one
    // day earlier, so 2019-03-10 gives 2019-03-09; a vacation stores its last day, and 2018-12-30
    // comes out unchanged. The leaves of 2017-02-15 and 2017-03-01 lie on either side of the
    // obligation date, the first asked for its end and the second for its start. The vacation that
    // starts on the same day as a leave proves that TAfas selects the source, not the date alone.
    executar({
        {"The start of a leave after a work accident, with its two certificates", {}, 2230, 2230,
         {afastamento(3, licenca, 0, "I")}, afastado,
         "ini=2018-11-13 01 N - [AFASTAMENTO POR ACIDENTE DE TRABALHO] at=(" + kAtestados + ")"},
        {"CID codes lose their dots",
         {"Update TabFpAtaf Set Cdcid_Ataf = 'J1.1' Where Funci_Ataf = 3 And Seque_Ataf = 1",
          "Update TabFpAtaf Set Cdcid_Ataf = 'J11' Where Funci_Ataf = 3 And Seque_Ataf = 2"}, 2230, 2230,
         {afastamento(3, licenca, 0, "I")},
         [](TQzeSocial& q) {
             // The pointer is used without a null check because the case's SQL edits two
             // certificates that the demo already has for this leave. One code is stored with a
             // dot and the other without, and both must come out as J11.
             const s2230::TinfoAtestado& at = *evt2230(q).infoAfastamento.iniAfastamento.infoAtestadoExistente();
             return at.Items(0).codCID + u' ' + at.Items(1).codCID;
         },
         "J11 J11"},
        {"The same reason again and a collision in traffic",
         {"Update TabFpAfas Set Anter_Afas = 'S', Trans_Afas = 2 Where Funci_Afas = 3"}, 2230, 2230,
         {afastamento(3, licenca, 0, "I")}, afastado,
         "ini=2018-11-13 01 S 2 [AFASTAMENTO POR ACIDENTE DE TRABALHO] at=(" + kAtestados + ")"},
        {"Reason 15 carries neither the accident's data nor certificates",
         {"Update TabFpAfas Set Motiv_Afas = 15, Trans_Afas = 2 Where Funci_Afas = 3"}, 2230, 2230,
         {afastamento(3, licenca, 0, "I")}, afastado, "ini=2018-11-13 15 [AFASTAMENTO POR ACIDENTE DE TRABALHO]"},
        {"The end of a leave: the day before the return", {}, 2230, 2230, {afastamento(3, licenca, 0, "F")}, afastado,
         "fim=2018-11-21"},
        {"A leave returning on 10/03 ends on 09/03",
         {afas("Dtini_Afas, Dtfin_Afas, Motiv_Afas", "Date '2019-02-20', Date '2019-03-10', 6")}, 2230, 2230,
         {afastamento(1, dia(2019, 2, 20), 0, "F")}, afastado, "fim=2019-03-09"},
        {"A leave begun before the obligation date is ended alone",
         {afas("Dtini_Afas, Dtfin_Afas, Motiv_Afas", "Date '2017-02-15', Date '2018-11-26', 6")}, 2230, 2230,
         {afastamento(1, dia(2017, 2, 15), 0, "F")}, afastado, "fim=2018-11-25"},
        {"A leave begun on the obligation date starts there",
         {afas("Dtini_Afas, Dtfin_Afas, Motiv_Afas, Obser_Afas", "Date '2017-03-01', Null, 6, 'CARCERE'")}, 2230, 2230,
         {afastamento(1, dia(2017, 3, 1), 0, "I")}, afastado, "ini=2017-03-01 06 [CARCERE]"},
        {"The start of a vacation: reason 15, whatever leave starts that day",
         {afas("Dtini_Afas, Dtfin_Afas, Motiv_Afas, Obser_Afas", "Date '2018-12-01', Date '2018-12-05', 1, 'OUTRO'"),
          "Insert Into TabFpAtaf (Empre_Ataf, Funci_Ataf, Dtini_Ataf, Seque_Ataf, Cdcid_Ataf, Ndias_Ataf) "
          "Values (1, 1, Date '2018-12-01', 1, 'S610', 5)",
          "Insert Into TabFpFeri (Empre_Feri, Funci_Feri, Aqui1_Feri, Aqui2_Feri, Itemf_Feri, Gozo1_Feri, Gozo2_Feri) "
          "Values (1, 1, Date '2017-04-02', Date '2018-04-01', 1, Date '2018-12-01', Date '2018-12-20')"}, 2230, 2230,
         {afastamento(1, dia(2018, 12, 1), 1, "I")}, afastado, "ini=2018-12-01 15 []"},
        {"The end of a vacation: its last day unchanged", {}, 2230, 2230,
         {afastamento(2, dia(2018, 12, 1), 1, "F")}, afastado,
         "fim=2018-12-30"},
        {"A rectification of origin 1: no process",
         {"Update TabFpAfas Set Retif_Afas = 1, Tpprc_Afas = 2, Proce_Afas = '123' Where Funci_Afas = 3"}, 2230, 2230,
         {afastamento(3, licenca, 0, "F", 1, R)}, afastado, "retif=1/-/ fim=2018-11-21"},
        {"A rectification ordered by a lawsuit: its process",
         {"Update TabFpAfas Set Retif_Afas = 2, Tpprc_Afas = 2, Proce_Afas = '00012345620184010000' "
          "Where Funci_Afas = 3"}, 2230, 2230,
         {afastamento(3, licenca, 0, "F", 1, R)}, afastado, "retif=2/2/00012345620184010000 fim=2018-11-21"},
        {"Origin 0: no rectification group", {}, 2230, 2230, {afastamento(3, licenca, 0, "F", 1, R)},
         [](TQzeSocial& q) {
             // The group depends on the payroll's origin, whereas the event's indicator depends on
             // the row. With origin 0 the text has no "retif=", yet the event still says 2 and
             // carries its receipt.
             return afastado(q) + u' ' + IndRetificacaoToStr(evt2230(q).IdeEvento.indRetif) + u' ' +
                    evt2230(q).IdeEvento.NrRecibo;
         },
         "fim=2018-11-21 2 " + R},
        {"An employee: contract number, no category", {}, 2230, 2230, {afastamento(3, licenca, 0, "F")}, vinculo2230,
         "cpf=73615049225 nis=12904567315 m=0001.000003 c=0"},
        {"A category 701 worker: the category, no contract number",
         {"Update TabFpFun3 Set Categ_Fun3 = 701 Where Empre_Fun3 = 1 And Codig_Fun3 = 3"}, 2230, 2230,
         {afastamento(3, licenca, 0, "F")}, vinculo2230, "cpf=73615049225 nis=12904567315 m= c=701"},
        {"An intern: no NIS either",
         {"Insert Into TabFpAfas (Empre_Afas, Funci_Afas, Dtini_Afas, Dtfin_Afas, Motiv_Afas) "
          "Values (1, 5, Date '2018-11-05', Date '2018-11-10', 15)"}, 2230, 2230,
         {afastamento(5, dia(2018, 11, 5), 0, "F")}, vinculo2230, "cpf=27451903265 nis= m= c=901"},
        // Codes outside the tables.
        {"Reason 2 has no code", {"Update TabFpAfas Set Motiv_Afas = 2 Where Funci_Afas = 3"}, 2230, 2230,
         {afastamento(3, licenca, 0, "I")}, nullptr, {},
         "[Funcionário: 0001.000003 MARCOS VINÍCIUS PEREIRA]\r\n iniAfastamento.tpMotivosAfastamento"},
        {"A traffic accident of kind 4", {"Update TabFpAfas Set Trans_Afas = 4 Where Funci_Afas = 3"}, 2230, 2230,
         {afastamento(3, licenca, 0, "I")}, nullptr, {}, "iniAfastamento.tpTpAcidTransito"},
        {"A process of kind 4",
         {"Update TabFpAfas Set Retif_Afas = 3, Tpprc_Afas = 4 Where Funci_Afas = 3"}, 2230, 2230,
         {afastamento(3, licenca, 0, "I", 1, R)}, nullptr, {}, "infoRetif.tpTpProc"},
        {"A certificate issued by a body of kind 3",
         {"Update TabFpAtaf Set Orgao_Ataf = 3 Where Funci_Ataf = 3"}, 2230, 2230,
         {afastamento(3, licenca, 0, "I")}, nullptr, {}, "Emitente.tpIdeOC"},
        // Refused rows.
        {"Neither start nor end", {}, 2230, 2230, {afastamento(3, licenca, 0, "X")}, nullptr, {},
         "[Funcionário: 0001.000003 MARCOS VINÍCIUS PEREIRA]\r\n A linha de 13/11/2018 não diz se é o início (I) "
         "ou o fim (F) do afastamento"},
        {"A leave no longer in the payroll", {"Delete From TabFpAtaf", "Delete From TabFpAfas"}, 2230, 2230,
         {afastamento(3, licenca, 0, "I")}, nullptr, {},
         "O afastamento iniciado em 13/11/2018 não existe mais na folha"},
        {"The end of a leave that has no return",
         {"Update TabFpAfas Set Dtfin_Afas = Null Where Funci_Afas = 3"}, 2230, 2230,
         {afastamento(3, licenca, 0, "F")}, nullptr, {}, "está sem data de retorno na folha"},
        {"The end of a vacation no longer in the payroll", {"Delete From TabFpFeri Where Funci_Feri = 2"}, 2230, 2230,
         {afastamento(2, dia(2018, 12, 1), 1, "F")}, nullptr, {},
         "[Funcionário: 0001.000002 ANA BEATRIZ RODRIGUES SANTOS]\r\n As férias iniciadas em 01/12/2018 não existem "
         "mais na folha"},
    }, Base::Unica);
}

namespace {

// ---- S-2299 ----

// "reason date api[/projected] alimony[/value] cert=.. obs=.. suc=..".
QString desligamento(TQzeSocial& q)
{
    // The projected end and the alimony value are added only when present. A notice paid as
    // indemnity therefore reads "S/2018-12-20 0", and one that was worked reads "N 0".
    const s2299::TInfoDeslig& d = evt2299(q).InfoDeslig;
    QString texto = QStringLiteral("%1 %2 %3").arg(d.mtvDeslig, data(d.dtDeslig), sn(d.indPagtoAPI));
    if (!d.dtProjFimAPI.isEmpty())
        texto += u'/' + data(d.dtProjFimAPI);
    // This is the integer of the enumeration itself, not a layout code from a conversion routine
    // as in the other readers. Reordering tpPensaoAlim would change the expected texts.
    texto += u' ' + QString::number(static_cast<int>(d.pensAlim));
    if (d.vrAlim > 0)
        texto += u'/' + QString::number(d.vrAlim, 'f', 2);
    // The notes are joined with a bar, so a second note would show. The case of reason 17 expects
    // its single note without any bar.
    QStringList obs;
    for (int i = 0; i < d.observacoes.Count(); ++i)
        obs << d.observacoes.Items(i).observacao;
    // The call to arg binds to the last literal before the addition, so the text gathered so far
    // cannot have any of its own characters taken for a marker.
    return texto + QStringLiteral(" cert=%1 obs=%2 proc=%3").arg(d.nrCertObito, obs.join(u'|'), d.nrProcTrab);
}

// Per dmDev "[estab=kind:number:allotment items=n plans=(operator:dependants) g=.. s=..]"; "-" without payments.
QString verbas(TQzeSocial& q)
{
    // Follows the payments from payslip to establishment to health operator to dependant. Items
    // are only counted, while establishments, allotments and plans are compared by value.
    const s2299::TVerbasRescS2299* v = evt2299(q).InfoDeslig.VerbasRescExistente();
    // No group gives "-", whereas a group without payslips would give an empty text. The two stay
    // apart, which matters to the cases that expect no payments at all.
    if (!v)
        return QStringLiteral("-");
    QStringList l;
    for (int i = 0; i < v->dmDev.Count(); ++i) {
        const s2299::TDMDevCollectionItem& dm = v->dmDev.Items(i);
        const s2299::TInfoPerApur* apur = dm.infoPerApurExistente();
        QStringList estabs;
        // The period group may be absent from a payslip. The pointer is tested in the loop
        // condition, and such a payslip prints its identifier with no establishment after it.
        for (int j = 0; apur && j < apur->ideEstabLot.Count(); ++j) {
            const TideEstabLotItem& e = apur->ideEstabLot.Items(j);
            // Each operator gives its CNPJ, a colon and the kinds of its dependants:
            // "16381319000144:01" is one operator with one dependant of kind 01. An absent group
            // and a group without operators both print "plans=()".
            QStringList planos;
            if (const TInfoSaudeColet* s = e.infoSaudeColetExistente())
                for (int k = 0; k < s->detOper.Count(); ++k) {
                    QStringList deps;
                    for (int m = 0; m < s->detOper.Items(k).detPlano.Count(); ++m)
                        deps << TpDepToStr(s->detOper.Items(k).detPlano.Items(m).tpDep);
                    planos << s->detOper.Items(k).cnpjOper + u':' + deps.join(u',');
                }
            // The three strings fill %1 to %3 in one pass, the item count takes %4 and the last
            // three %5 to %7. Exposure degree and simple-regime indicator read "-" when their
            // group does not exist, which is how the case without special retirement is told from
            // one with a degree.
            estabs << QStringLiteral("estab=%1:%2:%3 items=%4 plans=(%5) g=%6 s=%7")
                          .arg(TpInscToStr(e.tpInsc), e.nrInsc, e.codLotacao)
                          .arg(e.detVerbas.Count())
                          .arg(planos.join(u'|'),
                               e.infoAgNocivoExistente() ? GrauExpToStr(e.infoAgNocivoExistente()->grauExp)
                                                         : QStringLiteral("-"),
                               e.infoSimplesExistente() ? IndSimplesToStr(e.infoSimplesExistente()->indSimples)
                                                        : QStringLiteral("-"));
        }
        // The payslip's identifier is checked only for being there: "dm" when it has a value, "-"
        // when it is empty. The value itself is not compared.
        l << QStringLiteral("[%1 %2]").arg(dm.ideDmDev.isEmpty() ? QStringLiteral("-") : QStringLiteral("dm"),
                                           estabs.join(u' '));
    }
    return l.join(QString());
}

// A termination for worker 1/1 with the competence and kind that rescisao(1) asks for. Its
// payments show two payslips and a health plan, which worker 4 does not have, and the plan's
// dependant is what the case of a kind outside the table changes.
const QString kResc11 = QStringLiteral(
    "Insert Into TabFpResc (Empre_Resc, Funci_Resc, Compe_Resc, Tipor_Resc, Dtres_Resc, Tpavi_Resc, Moeso_Resc) "
    "Values (1, 1, '201811', 0, Date '2018-11-30', '2', 2)");

// Changes the reason of worker 4's termination. extra continues the Set clause as raw SQL, so it
// must begin with a comma, as in motivo(2, ", Cerob_Resc = '123'"); left out, the statement sets
// the reason alone.
QString motivo(int m, const QString& extra = QString())
{
    return QStringLiteral("Update TabFpResc Set Moeso_Resc = %1%2 Where Funci_Resc = 4").arg(m).arg(extra);
}

}  // namespace

// The termination: the reason in two digits with what it brings, the notice
// paid as indemnity, the payments by payslip only when the predicate holds
// and the termination has a payslip.
TEST(BuilderOcorrencias, S2299Termination)
{
    const QString R = QStringLiteral("1.1.0000000000000002299");
    // The payments of worker 4 as verbas prints them: one payslip, one establishment, four items,
    // no health plan, exposure degree 2 and no simple-regime indicator. Two cases expect exactly
    // this, and others differ from it in a single value.
    const QString pagamentos = QStringLiteral("[dm estab=1:27865757000102:0001.0001 items=4 plans=() g=2 s=-]");
    // The two cases on the company's first competence stand one month apart on either side of the
    // limit: with Cptes_Emp2 at 201808 the payments disappear, with 201807 they are back. Worker 6
    // has a termination without a payslip and shows the second way to have no payments, while the
    // rest of the event is still filled.
    executar({
        {"A dismissal without cause, notice paid as indemnity", {}, 2299, 2299, {rescisao(4)}, desligamento,
         "02 2018-11-20 S/2018-12-20 0 cert= obs= proc="},
        {"Its payments", {}, 2299, 2299, {rescisao(4)}, verbas, pagamentos},
        {"A notice worked: no projected end",
         {"Update TabFpResc Set Tpavi_Resc = '2' Where Funci_Resc = 4"}, 2299, 2299,
         {rescisao(4)}, desligamento, "02 2018-11-20 N 0 cert= obs= proc="},
        {"Reason 9: two digits and the death certificate",
         {motivo(9, ", Cerob_Resc = '12345601552018100012345678901234'")}, 2299, 2299, {rescisao(4)}, desligamento,
         "09 2018-11-20 S/2018-12-20 0 cert=12345601552018100012345678901234 obs= proc="},
        {"Another reason carries no death certificate", {motivo(2, ", Cerob_Resc = '123'")}, 2299, 2299, {rescisao(4)},
         desligamento, "02 2018-11-20 S/2018-12-20 0 cert= obs= proc="},
        {"Reason 17 with a note: one note and no lawsuit", {motivo(17)}, 2299, 2299, {rescisao(4)}, desligamento,
         "17 2018-11-20 S/2018-12-20 0 cert= obs=DISPENSA SEM JUSTA CAUSA proc="},
        {"Reason 12, a succession: no payments", {motivo(12, ", Cnpjs_Resc = '16381319000144'")}, 2299, 2299,
         {rescisao(4)},
         [](TQzeSocial& q) { return verbas(q) + u' ' + evt2299(q).InfoDeslig.SucessaoVinc.CnpjEmpSucessora; },
         "- 16381319000144"},
        {"Before the company's first competence of the periodic events: no payments",
         {"Update TabFpUser Set Impre_User = '1' Where Descr_User = 'ADMIN'",
          "Update TabGrEmp2 Set Cptes_Emp2 = '201808' Where Codig_Emp2 = 1"}, 2299, 2299,
         {rescisao(4)}, verbas, "-"},
        {"In that very competence: payments",
         {"Update TabFpUser Set Impre_User = '1' Where Descr_User = 'ADMIN'",
          "Update TabGrEmp2 Set Cptes_Emp2 = '201807' Where Codig_Emp2 = 1"}, 2299, 2299,
         {rescisao(4)}, verbas, pagamentos},
        {"A termination without payslip: no payments", {}, 2299, 2299, {rescisao(6)},
         [](TQzeSocial& q) { return desligamento(q) + u' ' + verbas(q); },
         "01 2018-11-30 N 0 cert= obs= proc= -"},
        {"Two payslips, each with one establishment; the plan of the holder and his wife", {kResc11}, 2299, 2299,
         {rescisao(1)},
         verbas,
         "[dm estab=1:27865757000102:0001.0001 items=8 plans=(16381319000144:01) g=1 s=-]"
         "[dm estab=1:27865757000102:0001.0001 items=1 plans=() g=1 s=-]"},
        {"Without special retirement: no exposure degree",
         {"Update TabFpFun3 Set Previ_Fun3 = 2 Where Empre_Fun3 = 1 And Codig_Fun3 = 4"}, 2299, 2299,
         {rescisao(4)}, verbas,
         "[dm estab=1:27865757000102:0001.0001 items=4 plans=() g=- s=-]"},
        {"The simple regime with activities taxed apart: indicator 2",
         {"Update TabFiEmpr Set Simpn_Empr = '1' Where Codig_Empr = 1",
          "Update TabFpFun2 Set Atvsn_Fun2 = 3 Where Empre_Fun2 = 1 And Codig_Fun2 = 4"}, 2299, 2299,
         {rescisao(4)}, verbas, "[dm estab=1:27865757000102:0001.0001 items=4 plans=() g=2 s=2]"},
        {"A rectification with its receipt", {}, 2299, 2299, {rescisao(4, "201811", 1, R)},
         [](TQzeSocial& q) {
             // Operation 1 with a receipt turns the event into a rectification (2) and copies the
             // receipt. The worker's identification is the same as in an original: CPF, NIS and
             // contract number, with category 0.
             const TIdeEvento2& i = evt2299(q).IdeEvento;
             const TIdeVinculo& v = evt2299(q).IdeVinculo;
             return QStringLiteral("%1 %2 %3 %4 %5 %6")
                 .arg(IndRetificacaoToStr(i.indRetif), i.NrRecibo, v.cpfTrab, v.nisTrab, v.matricula)
                 .arg(v.codCateg);
         },
         "2 " + R + " 15342786053 12384739206 0001.000004 0"},
        {"A dependant of a kind outside the table: listed",
         {kResc11, "Update TabFpDepe Set Tesoc_Depe = 5 Where Empre_Depe = 1 And Funci_Depe = 1 And Itemd_Depe = 1"},
         2299, 2299, {rescisao(1)}, nullptr, {},
         "[Funcionário: 0001.000001 JOSÉ CARLOS DA SILVA]\r\n DetPlano.tpTpDep"},
        {"A termination without its date", {"Update TabFpResc Set Dtres_Resc = Null Where Funci_Resc = 4"}, 2299, 2299,
         {rescisao(4)}, nullptr, {}, "A rescisão da competência 201811 (tipo 0) está sem data de desligamento"},
        {"A termination no longer in the payroll", {}, 2299, 2299, {rescisao(4, "201810")}, nullptr, {},
         "[Funcionário: 0001.000004 ROBERTO ALVES PEREIRA]\r\n A rescisão da competência 201810 (tipo 0) não existe "
         "mais na folha"},
    }, Base::Unica);
}

// The verbasResc predicate: the reasons of a succession or transfer of the
// employer never pay here; the others from the company's first competence of
// the periodic events on.
TEST(BuilderOcorrencias, S2299PaymentsPredicate)
{
    // The three inputs in the order the predicate takes them: the reason, the competence of the
    // termination and the first competence of the periodic events. Both competences are yyyymm
    // integers, so they compare in calendar order.
    struct Caso {
        int motivo, competencia, obrigatoria;
        bool esperado;
    };
    // The first three rows fix the limit with reason 2: the same month pays, a later one pays, and
    // 201810 against 201811 does not. The remaining rows use 201901 against 201705, far past the
    // limit, so the reason alone decides. 33 pays although its neighbour 34 does not, which rules
    // out a test by range.
    const Caso casos[] = {
        {2, 201811, 201811, true},   {2, 201811, 201810, true},   {2, 201810, 201811, false},
        {1, 201901, 201705, true},   {17, 201901, 201705, true},  {11, 201901, 201705, false},
        {12, 201901, 201705, false}, {13, 201901, 201705, false}, {25, 201901, 201705, false},
        {28, 201901, 201705, false}, {29, 201901, 201705, false}, {30, 201901, 201705, false},
        {34, 201901, 201705, false}, {33, 201901, 201705, true},
    };
    // The message repeats the three inputs, since all the rows share one assertion and a failure
    // would otherwise not tell which row it came from.
    for (const Caso& c : casos)
        EXPECT_EQ(TExportacaoTab2299::fComVerbasRescisorias(c.motivo, c.competencia, c.obrigatoria), c.esperado)
            << c.motivo << " " << c.competencia << " " << c.obrigatoria;
}

// A termination whose reason is not a number stops the build with a
// conversion error that names the worker.
TEST(BuilderOcorrencias, S2299ReasonNotANumberStopsTheBuild)
{
    ExportDb base;
    // A null reason reaches the builder as an empty text, which is why the expected message ends
    // in two quotes with nothing between them.
    base.exec("Update TabFpResc Set Moeso_Resc = Null Where Funci_Resc = 4");
    TQzeSocial componente;
    TExportacaoTab2299 construtor;
    try {
        // The builder is called directly, and the exception must come out of this call instead of
        // an entry in its list of fields. Reaching the next line means that it accepted the
        // reason, and that is recorded as a failure.
        construtor.fAddDadosTab2299(componente, {rescisao(4)});
        ADD_FAILURE() << "built";
    } catch (const EConvertError& e) {
        // The message is decoded as UTF-8 because it holds accented letters. Comparing the whole
        // text also checks the worker's number and name, which the person running the payroll
        // needs to find the termination.
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "O motivo da rescisão do funcionário 0001.000004 ROBERTO ALVES PEREIRA não é um número: ''");
    }
}

namespace {

// ---- S-2210 ----

// The report's place: "kind municipality state country postal cnpj".
QString local(TQzeSocial& q)
{
    // The postal code and the CNPJ are optional and read "-" when empty. The place and the state
    // are printed as layout codes, so the text shows the result of the conversion from the
    // payroll's own numbers.
    const TLocalAcidente& l = evt2210(q).Cat.LocalAcidente;
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(TpLocalToStr(l.tpLocal))
        .arg(l.codMunic)
        .arg(UFToStr(l.uf), l.pais, l.codPostal.isEmpty() ? QStringLiteral("-") : l.codPostal,
             l.cnpjLocalAcid.isEmpty() ? QStringLiteral("-") : l.cnpjLocalAcid);
}

// The report itself: registrant, worker, accident, parts, agents.
QString comunicacao(TQzeSocial& q)
{
    const TEvtCAT& e = evt2210(q);
    const TCat& c = e.Cat;
    QStringList partes, agentes;
    // Each part is printed as code and laterality in the order of the event:
    // "755030000:1,755070000:1" is two parts of laterality 1. Agents have no second value and are
    // printed as bare codes.
    for (int i = 0; i < c.ParteAtingida.Count(); ++i)
        partes << QStringLiteral("%1:%2").arg(c.ParteAtingida.Items(i).codParteAting)
                      .arg(LateralidadeToStr(c.ParteAtingida.Items(i).lateralidade));
    for (int i = 0; i < c.AgenteCausador.Count(); ++i)
        agentes << QString::number(c.AgenteCausador.Items(i).codAgntCausador);
    // The text is made from two formats, each numbered from %1. Each chain of arg binds to its own
    // literal before the two are added, so a value of one cannot land in a marker of the other.
    return QStringLiteral("reg=%1/%2/%3 trab=%4/%5 %6 %7 %8 %9")
               .arg(TpRegistradorToStr(e.IdeRegistrador.tpRegistrador), TpInscToStr(e.IdeRegistrador.tpInsc),
                    e.IdeRegistrador.nrInsc, e.IdeTrabalhador.cpfTrab, e.IdeTrabalhador.nisTrab, data(c.dtAcid),
                    c.TpAcid, c.hrAcid, c.hrsTrabAntesAcid) +
           QStringLiteral(" cat=%1 obito=%2/%3 pol=%4 sit=%5 inic=%6 partes=%7 agentes=%8")
               .arg(TpCatToStr(c.tpCat), sn(c.indCatObito), data(c.dtOBito), sn(c.indComunPolicia))
               .arg(c.codSitGeradora)
               .arg(IniciatCATToStr(c.iniciatCAT), partes.join(u','), agentes.join(u','));
}

// The attendance: "-" when there is none.
QString atendimento(TQzeSocial& q)
{
    // The attendance is a member of the report and so exists in every event; its date is what
    // tells whether there was one. Both a null date in the payroll and 1899-12-30 must end as an
    // empty date here.
    const TAtestado& a = evt2210(q).Cat.Atestado;
    if (a.dtAtendimento.isEmpty())
        return QStringLiteral("-");
    // The order of the calls follows the markers: four strings for %1 to %4, then the days of
    // treatment, the leave indicator and the lesion one at a time, and the CID with the issuer's
    // name as %8 and %9. The issuer's body, number and state follow in a format of their own.
    return QStringLiteral("%1 %2 %3 int=%4 %5 afast=%6 %7 cid=%8 %9")
               .arg(a.codCNES, data(a.dtAtendimento), a.hrAtendimento, sn(a.indInternacao))
               .arg(a.durTrat)
               .arg(sn(a.indAfast))
               .arg(a.dscLesao)
               .arg(a.codCID, a.Emitente.nmEmit) +
           QStringLiteral(" %1 %2 %3").arg(IdeOCToStr(a.Emitente.ideOC), a.Emitente.nrOc, a.Emitente.ufOC);
}

// The date decides whether there is an original report. The case of a first report fills both
// columns in the payroll and still expects "-", so the kind of report governs and not the data at
// hand.
QString origem(TQzeSocial& q)
{
    const TCatOrigem& o = evt2210(q).Cat.CatOrigem;
    return o.dtCatOrig.isEmpty() ? QStringLiteral("-") : data(o.dtCatOrig) + u' ' + o.nrCatOrig;
}

// The demo's report with its place in Belo Horizonte (payroll municipality 1).
QStringList cat(const QString& mudanca = QString())
{
    // The municipality is set before the change of the case, so a case may still replace it. A
    // municipality that the payroll does not know leaves the state without a code, and the builder
    // then lists "LocalAcidente.tpuf" instead of giving an event to read.
    QStringList sql{QStringLiteral("Update TabFpCat1 Set Codmunic = 1")};
    if (!mudanca.isEmpty())
        sql << QStringLiteral("Update TabFpCat1 Set %1").arg(mudanca);
    return sql;
}

// The row of the demo's report: worker 1/3 and the accident's date, 2018-11-12, which together
// find it in the payroll. Cases that need an operation or a receipt build their own row.
const rExportacao kCat = linha(1, 3, dia(2018, 11, 12));

}  // namespace

// The work-accident report: the registrant, the accident, its place (the
// payroll numbers the places apart from the layout), the parts hit and the
// agents, the attendance only with a date, the original report only for a
// reopening or a death.
TEST(BuilderOcorrencias, S2210WorkAccident)
{
    // The payroll's kinds of place come out as 1 to 1, 3 to 2, 4 to 3, 5 to 4, 6 to 5 and 9 to 9,
    // and 2 has no counterpart and is listed. The place's CNPJ is expected for kinds 1 and 3 when
    // the registrant is the employer, and drops out for a public road or another registrant.
    // Payroll municipality 1 comes out as 3106200 with its state.
    executar({
        {"The demo's report", cat(), 2210, 2210, {kCat}, comunicacao,
         "reg=1/1/27865757000102 trab=73615049225/12904567315 2018-11-12 1.0.01 0930 0230 cat=1 obito=N/- pol=N "
         "sit=200004300 inic=1 partes=755030000:1,755070000:1 agentes=302010300"},
        {"Its place, the employer's establishment", cat(), 2210, 2210,
         {kCat}, local, "1 3106200 MG 105 - 27865757000102"},
        {"Its attendance", cat(), 2210, 2210, {kCat}, atendimento,
         "0027014 2018-11-12 1015 int=N 10 afast=S 702010000 cid=S610 RENATA SOUZA LIMA 1 45871 MG"},
        {"Place 3, the company served: layout code 2, with the place's CNPJ", cat("Tplocal = 3"), 2210, 2210,
         {kCat}, local,
         "2 3106200 MG 105 - 27865757000102"},
        {"Place 4, a public road: code 3, no CNPJ", cat("Tplocal = 4"), 2210, 2210,
         {kCat}, local, "3 3106200 MG 105 - -"},
        {"Place 5, rural area: code 4", cat("Tplocal = 5"), 2210, 2210, {kCat},
         [](TQzeSocial& q) { return TpLocalToStr(evt2210(q).Cat.LocalAcidente.tpLocal); }, "4"},
        {"Place 6, a vessel: code 5", cat("Tplocal = 6"), 2210, 2210, {kCat},
         [](TQzeSocial& q) { return TpLocalToStr(evt2210(q).Cat.LocalAcidente.tpLocal); }, "5"},
        {"Place 9, another: code 9", cat("Tplocal = 9"), 2210, 2210, {kCat},
         [](TQzeSocial& q) { return TpLocalToStr(evt2210(q).Cat.LocalAcidente.tpLocal); }, "9"},
        {"Place 2 has no code", cat("Tplocal = 2"), 2210, 2210, {kCat}, nullptr, {},
         "[Funcionário: 0001.000003 MARCOS VINÍCIUS PEREIRA]\r\n LocalAcidente.tpTpLocal"},
        {"A registrant other than the employer: no CNPJ of the place", cat("Tpregistrador = 2"), 2210, 2210,
         {kCat}, local,
         "1 3106200 MG 105 - -"},
        {"Another country and a postal code", cat("Pais = 63, Codpostal = 'C1000'"), 2210, 2210, {kCat}, local,
         "1 3106200 MG 63 C1000 27865757000102"},
        {"A municipality the payroll does not have: code 0 and no state",
         {"Update TabFpCat1 Set Codmunic = 3106200"}, 2210, 2210, {kCat},
         nullptr, {}, "LocalAcidente.tpuf"},
        {"A CID loses its dot", cat("Codcid = 'S6.1'"), 2210, 2210, {kCat},
         [](TQzeSocial& q) { return evt2210(q).Cat.Atestado.codCID; }, "S61"},
        {"No attendance date: no attendance", cat("Dtatendimento = Null"), 2210, 2210, {kCat}, atendimento, "-"},
        {"The empty date is no attendance either", cat("Dtatendimento = Date '1899-12-30'"), 2210, 2210,
         {kCat}, atendimento, "-"},
        {"A first report keeps no original even with its date",
         cat("Dtcatorig = Date '2018-10-01', Nrcatorig = '7'"), 2210, 2210,
         {kCat}, origem, "-"},
        {"A reopening carries its original",
         cat("Tpcat = 2, Dtcatorig = Date '2018-10-01', Nrcatorig = '7'"), 2210, 2210,
         {kCat},
         origem, "2018-10-01 7"},
        {"A death: its date", cat("Tpcat = 3, Indcatobito = 'S', Dtobito = Date '2018-11-13'"), 2210, 2210, {kCat},
         [](TQzeSocial& q) { return sn(evt2210(q).Cat.indCatObito) + u' ' + data(evt2210(q).Cat.dtOBito); },
         "S 2018-11-13"},
        {"A rectification with its receipt", cat(), 2210, 2210, {linha(1, 3, dia(2018, 11, 12), 1, "1.1.9")},
         [](TQzeSocial& q) {
             // The row's receipt is a short made-up text and must come through unchanged; the
             // builder does not judge its form.
             return IndRetificacaoToStr(evt2210(q).IdeEvento.indRetif) + u' ' + evt2210(q).IdeEvento.NrRecibo;
         },
         "2 1.1.9"},
        // Codes outside the tables.
        {"Registrant 0", cat("Tpregistrador = 0"), 2210, 2210, {kCat}, nullptr, {}, "IdeRegistrador.tpTpRegistrador"},
        {"Inscription 5", cat("Tpinsc = 5"), 2210, 2210, {kCat}, nullptr, {}, "IdeRegistrador.tpTpInsc"},
        {"Kind of report 4", cat("Tpcat = 4"), 2210, 2210, {kCat}, nullptr, {}, "Cat.tpTpCat"},
        {"A small s is not S", cat("Indcomunpolicia = 's'"), 2210, 2210, {kCat}, nullptr, {}, "Cat.tpSimNao"},
        {"Initiative 4", cat("Iniciatcat = 4"), 2210, 2210, {kCat}, nullptr, {}, "Cat.tpIniciatCAT"},
        {"Laterality 4", {cat().first(), "Update TabFpCat2 Set Lateralidade = 4 Where Codig_Cat2 = 2"}, 2210, 2210,
         {kCat},
         nullptr, {}, "ParteAtingida.tpLateralidade"},
        {"Issuer's body 4", cat("Ideoc = 4"), 2210, 2210, {kCat}, nullptr, {}, "Emitente.tpIdeOC"},
        {"A report no longer in the payroll",
         {"Delete From TabFpCat2", "Delete From TabFpCat3", "Delete From TabFpCat1"}, 2210, 2210,
         {kCat}, nullptr, {},
         "[Funcionário: 0001.000003 MARCOS VINÍCIUS PEREIRA]\r\n A comunicação de acidente de 12/11/2018 não existe "
         "mais na folha"},
    }, Base::Unica);
}

namespace {

// An event of the component, its root tag and how to make its XML.
struct EventoGerado {
    QString descricao;
    // The root tag also names the official schema, so the same text finds the file to validate
    // against.
    const char* raiz;
    // Points into the component's collection and owns nothing. The pointers are taken after the
    // last lot has been added and are used while the component is alive.
    TeSocialEvento* evento;
};

}  // namespace

// The events built from the demo's facts, originals, rectifications with
// their receipts and cancellations, and the exclusions of each event, are
// valid against their official schemas and verify as signed.
TEST(BuilderOcorrencias, DemoEventsValidateAndVerifyAsSigned)
{
    ExportDb base;
    // The first statement gives the accident a municipality with a state. The second gives the
    // leave of worker 3 a rectification origin and a lawsuit, without which the rectified leave
    // would have no process to validate or to read at the end.
    base.exec({"Update TabFpCat1 Set Codmunic = 1",
               "Update TabFpAfas Set Retif_Afas = 2, Tpprc_Afas = 2, Proce_Afas = '00012345620184010000' "
               "Where Funci_Afas = 3"});
    const QString R = QStringLiteral("1.1.0000000000000000001");
    const TDateTime licenca = dia(2018, 11, 13), ferias = dia(2018, 12, 1);
    // codigo chooses the builder and tabela the work table that the rows belong to. They differ
    // only for exclusions, where builder 3000 is given rows of the table whose event is to be
    // excluded.
    struct Lote {
        int codigo;
        int tabela;
        TArrExportacao linhas;
    };
    // The order of the rows is relied on below, where events are read by position: S2250 item 1 is
    // the cancellation without a receipt and item 2 the one with it, S2299 item 1 is worker 6, and
    // S2230 item 4 is the rectified leave.
    const QList<Lote> lotes = {
        {2250, 2250, {linha(1, 4, dia(2018, 11, 20)), linha(2, 2, dia(2018, 10, 1), 3),
                      linha(2, 2, dia(2018, 10, 1), 3, R)}},
        {2230, 2230, {afastamento(3, licenca, 0, "I"), afastamento(3, licenca, 0, "F"), afastamento(2, ferias, 1, "I"),
                      afastamento(2, ferias, 1, "F"), afastamento(3, licenca, 0, "I", 1, R)}},
        {2299, 2299, {rescisao(4), rescisao(6), rescisao(4, "201811", 1, R)}},
        {2210, 2210, {kCat, linha(1, 3, dia(2018, 11, 12), 1, R)}},
        {3000, 2250, {linha(1, 4, dia(2018, 11, 20), 2, R)}},
        {3000, 2230, {afastamento(3, licenca, 0, "I", 2, R)}},
        {3000, 2299, {rescisao(4, "201811", 2, R)}},
        {3000, 2210, {linha(1, 3, dia(2018, 11, 12), 2, R)}},
    };
    // One component takes all the lots, so the events of each kind gather in one collection and
    // the four lots of exclusions end up together in S3000.
    servicetest::Componente c;
    for (const Lote& l : lotes) {
        // Each lot gets a builder of its own, so the list of fields without a value checked below
        // belongs to that lot alone.
        std::unique_ptr<TConstrutorEvento> construtor = TRegistroConstrutores::Criar(l.codigo);
        // A lot that is not added ends the test here, because the later reads by position would
        // reach for events that do not exist. Fields without a value are only reported, and the
        // run goes on.
        ASSERT_TRUE(construtor->fAddDados(c.q, l.linhas, l.tabela));
        EXPECT_TRUE(construtor->CamposSemValor().Vazio()) << construtor->CamposSemValor().fMensagem(l.tabela).toStdString();
    }
    TNaoPeriodicos& n = c.q.NaoPeriodicos();
    QList<EventoGerado> eventos;
    for (int i = 0; i < n.S2250.Count(); ++i)
        eventos.append({QStringLiteral("S-2250 nº %1").arg(i + 1), "evtAvPrevio", &n.S2250.Items(i).EvtAvPrevio()});
    for (int i = 0; i < n.S2230.Count(); ++i)
        eventos.append({QStringLiteral("S-2230 nº %1").arg(i + 1), "evtAfastTemp", &n.S2230.Items(i).EvtAfastTemp()});
    for (int i = 0; i < n.S2299.Count(); ++i)
        eventos.append({QStringLiteral("S-2299 nº %1").arg(i + 1), "evtDeslig", &n.S2299.Items(i).EvtDeslig()});
    for (int i = 0; i < n.S2210.Count(); ++i)
        eventos.append({QStringLiteral("S-2210 nº %1").arg(i + 1), "evtCAT", &n.S2210.Items(i).EvtCAT()});
    for (int i = 0; i < n.S3000.Count(); ++i)
        eventos.append({QStringLiteral("S-3000 nº %1").arg(i + 1), "evtExclusao", &n.S3000.Items(i).EvtExclusao()});
    // The lots give 3 notices, 5 leaves and vacations, 3 terminations, 2 accident reports and 4
    // exclusions: 17 events, one per row. The count stops the test if a row was skipped or written
    // twice.
    ASSERT_EQ(eventos.size(), 17);
    for (const EventoGerado& g : eventos) {
        SCOPED_TRACE(g.descricao.toStdString());
        QByteArray xml;
        // Making the XML may throw. The failure is recorded under the event's label and the loop
        // moves on, so one bad event does not hide the state of the others.
        try {
            // The XML must be generated before it is read in the next line. The same bytes then go
            // to the schema check and to the signature check, so both speak of one document.
            g.evento->GerarXML();
            xml = g.evento->XML();
        } catch (const std::exception& ex) {
            ADD_FAILURE() << ex.what();
            continue;
        }
        // The root tag gives the file name: an exclusion is checked against
        // evtExclusao-v02_04_02.xsd, whichever event it excludes.
        const QString esquema = testsupport::officialSchemasFolder() + u'/' + QLatin1String(g.raiz) +
                                QStringLiteral("-v02_04_02.xsd");
        // The validator returns its messages as text, so an empty result means a valid event. On
        // failure the XML itself is shown next to them.
        EXPECT_EQ(servicetest::validarComXmllint(xml, esquema), QString()) << xml.toStdString();
        const eventstest::Verificacao v = eventstest::verificarComXmlSec1(xml);
        EXPECT_TRUE(v.ok) << v.saida.toStdString();
    }
    // What the demo's facts make of them: the cancellation without receipt an original, with it a rectification.
    EXPECT_EQ(eventstest::xpath(n.S2250.Items(1).EvtAvPrevio().XML(), "//e:indRetif"), QStringList{"1"});
    // The third row of the notices carries R, and the event must repeat it as the receipt it
    // rectifies.
    EXPECT_EQ(eventstest::xpath(n.S2250.Items(2).EvtAvPrevio().XML(), "//e:nrRecibo"), QStringList{R});
    // Worker 6 has no payslip for the termination, so the payments element must be absent from the
    // XML and not merely empty.
    EXPECT_EQ(eventstest::xpath(n.S2299.Items(1).EvtDeslig().XML(), "//e:verbasResc").size(), 0);
    // Item 4 is the leave sent with operation 1. Its process kind 2 comes from the Tpprc_Afas set
    // at the start of the test.
    EXPECT_EQ(eventstest::xpath(n.S2230.Items(4).EvtAfastTemp().XML(), "//e:infoRetif/e:tpProc"), QStringList{"2"});
}

// A refused row shows its line naming the worker and signs nothing: no
// request leaves, and the row is marked with the error.
TEST(BuilderOcorrencias, RefusedRowsShowTheirLineAndSignNothing)
{
    using exporttest::LinhaTeste;
    exporttest::MotorDb base;
    // tabela serves as the event code given to the engine and as the ending of the work table's
    // name, as in TabFp2250. texto holds the beginning of the expected line, since it is searched
    // for within the list and not compared whole.
    struct Recusa {
        const char* nome;
        QStringList sql;
        int tabela;
        rExportacao dados;
        QString texto;
    };
    const TDateTime licenca = dia(2018, 11, 13), ferias = dia(2018, 12, 1);
    // The cases share one database and their SQL is not undone, so their order matters. The
    // altered notice of worker 4 is tried before the notices of that worker are deleted, and the
    // row that is neither start nor end before the leaves are gone.
    const QList<Recusa> recusas = {
        {"An alteration of a notice", {}, 2250, linha(1, 4, dia(2018, 11, 20), 1, "1.1.1"),
         "[Funcionário: 0001.000004 ROBERTO ALVES PEREIRA]\r\n A alteração do aviso prévio de 20/11/2018"},
        {"A notice gone", {"Delete From TabFpAvis Where Funci_Avis = 4"}, 2250, linha(1, 4, dia(2018, 11, 20)),
         "[Funcionário: 0001.000004 ROBERTO ALVES PEREIRA]\r\n O aviso prévio de 20/11/2018 não existe mais"},
        {"Neither start nor end", {}, 2230, afastamento(3, licenca, 0, "X"),
         "[Funcionário: 0001.000003 MARCOS VINÍCIUS PEREIRA]\r\n A linha de 13/11/2018 não diz se é o início"},
        {"A leave gone", {"Delete From TabFpAtaf", "Delete From TabFpAfas"}, 2230, afastamento(3, licenca, 0, "I"),
         "[Funcionário: 0001.000003 MARCOS VINÍCIUS PEREIRA]\r\n O afastamento iniciado em 13/11/2018 não existe"},
        {"A vacation's end gone", {"Delete From TabFpFeri Where Funci_Feri = 2"}, 2230, afastamento(2, ferias, 1, "F"),
         "[Funcionário: 0001.000002 ANA BEATRIZ RODRIGUES SANTOS]\r\n As férias iniciadas em 01/12/2018"},
    };
    TBaseExportacaoController motor;
    // The fake service is given an empty script, since no exchange is expected. It is here for its
    // record of requests, which must stay empty after each refusal.
    servicetest::FakeeSocial fake(servicetest::roteiro(QJsonArray{}));
    for (const Recusa& r : recusas) {
        SCOPED_TRACE(r.nome);
        // The payroll changes before the row is inserted and exported, so the engine meets a row
        // whose fact is already gone, as when it is removed after the row was recorded.
        base.exec(r.sql);
        // The row in its work table, for the mark the refusal leaves on it.
        LinhaTeste l{r.tabela, r.dados.Empre, r.dados.Compe, r.dados.Dtope.date(), r.dados.Opera, r.dados.Ambie, 0,
                     {{"FILIA", QString::number(r.dados.Filia)},
                      {"CODIG", QString::number(r.dados.Codig)},
                      {"DTINI", "'" + r.dados.DtIni.date().toString(Qt::ISODate) + "'"},
                      {"RECIB", "'" + r.dados.Recib + "'"}}};
        // These two columns belong to the leaves' rows alone. As in the other columns, the values
        // go in as SQL text: the number bare, the letter within quotes.
        if (r.tabela == 2230) {
            l.colunas.insert("TAFAS", QString::number(r.dados.TAfas));
            l.colunas.insert("TPENV", "'" + r.dados.TpEnv + "'");
        }
        exporttest::inserir(base, l);
        const int n = r.tabela;
        rDadosSoap dados;
        // The lot holds the refused row and nothing else, so a request seen by the fake service
        // could come from no other row.
        dados.aExportacao = {r.dados};
        QString lista;
        // The handler writes into a string that lives for this pass only, so each pass sets a new
        // handler before exporting. It appends, so that a list delivered in several calls is kept
        // whole.
        motor.OnErrosPreenchimento = [&lista](const QString& texto) { lista += texto; };
        EXPECT_FALSE(motor.fExportarDados(n, dados));
        EXPECT_TRUE(lista.contains(r.texto)) << lista.toStdString();
        // The refusal must come before anything is sent, so not even a first request may have
        // reached the service.
        EXPECT_TRUE(fake.pedidos().isEmpty());
        // (The demo's finished rows are not the refused one.)
        EXPECT_EQ(base.scalar(QStringLiteral("Select Statu_%1 || '/' || Coalesce(Event_%1, '-') From TabFp%1 "
                                             "Where Coalesce(Statu_%1, 0) <> 4")
                                  .arg(n)),
                  "<null>");  // left out of its lot, still pending
        // Removes the case's row so that the next case on the same table does not read its status
        // in place of its own; 2250 is used twice and 2230 three times. Coalesce is needed because
        // a null status compared with 4 is not true in SQL, and the row would stay behind.
        base.exec(QStringLiteral("Delete From TabFp%1 Where Coalesce(Statu_%1, 0) <> 4").arg(n));
    }
    // The last handler still refers to a string that ended with the loop, so it is cleared before
    // the engine can call it again.
    motor.OnErrosPreenchimento = nullptr;
}

// The filling validation walks these events too: a value outside its
// enumeration, however it got there, is listed by its group and type; the
// events are labelled by their position.
TEST(BuilderOcorrencias, FillingValidationWalksTheOccurrenceEvents)
{
    // montar adds its events to the collections it is given and returns the one to validate. The
    // pointer belongs to the component, which must therefore outlive the validation.
    struct Caso {
        const char* nome;
        int tabela;
        std::function<TColecaoEventosBase*(TNaoPeriodicos&)> montar;
        QString esperado;
    };
    const QList<Caso> casos = {
        {"A notice's kind", 2250,
         [](TNaoPeriodicos& n) -> TColecaoEventosBase* {
             // The cast puts in a number that the enumeration has no name for, which no conversion
             // from a payroll code is needed for. The expected line joins the group's name and the
             // type's name.
             n.S2250.Add().EvtAvPrevio().InfoAvPrevio.DetAvPrevio.tpAvPrevio = static_cast<tpTpAvPrevio>(9);
             return &n.S2250;
         },
         "[Evento nº: 1]\r\n DetAvPrevio.tpTpAvPrevio"},
        {"A cancellation's reason", 2250,
         [](TNaoPeriodicos& n) -> TColecaoEventosBase* {
             // An untouched event goes in first, so the faulty one is the second. It must be
             // listed as number 2, which shows that positions count from 1 and that events with
             // nothing to list still count.
             n.S2250.Add();
             n.S2250.Add().EvtAvPrevio().InfoAvPrevio.CancAvPrevio.mtvCancAvPrevio = static_cast<tpMtvCancAvPrevio>(9);
             return &n.S2250;
         },
         "[Evento nº: 2]\r\n CancAvPrevio.tpMtvCancAvPrevio"},
        {"A leave's traffic accident", 2230,
         [](TNaoPeriodicos& n) -> TColecaoEventosBase* {
             // Nothing else of the start is filled, not even its date, and the value must be
             // listed all the same: the walk does not depend on the group being in use.
             n.S2230.Add().EvtAfastTemp().infoAfastamento.iniAfastamento.tpAcidTransito =
                 static_cast<tpTpAcidTransito>(9);
             return &n.S2230;
         },
         "[Evento nº: 1]\r\n iniAfastamento.tpTpAcidTransito"},
        {"A rectification's process", 2230,
         [](TNaoPeriodicos& n) -> TColecaoEventosBase* {
             n.S2230.Add().EvtAfastTemp().infoAfastamento.infoRetif.tpProc = static_cast<tpTpProc>(9);
             return &n.S2230;
         },
         "infoRetif.tpTpProc"},
        {"A termination's alimony", 2299,
         [](TNaoPeriodicos& n) -> TColecaoEventosBase* {
             n.S2299.Add().EvtDeslig().InfoDeslig.pensAlim = static_cast<tpPensaoAlim>(9);
             return &n.S2299;
         },
         "InfoDeslig.tpPensaoAlim"},
        {"A report's place and the attendance's issuer", 2210,
         [](TNaoPeriodicos& n) -> TColecaoEventosBase* {
             // Two values of one event are wrong. The expected text has the event's label once,
             // followed by one line for each value, the place before the issuer.
             TEvtCAT& e = n.S2210.Add().EvtCAT();
             e.Cat.LocalAcidente.tpLocal = static_cast<tpTpLocal>(9);
             e.Cat.Atestado.Emitente.ideOC = static_cast<tpIdeOC>(9);
             return &n.S2210;
         },
         "[Evento nº: 1]\r\n LocalAcidente.tpTpLocal\r\n Emitente.tpIdeOC"},
        {"A registrant", 2210,
         [](TNaoPeriodicos& n) -> TColecaoEventosBase* {
             n.S2210.Add().EvtCAT().IdeRegistrador.tpRegistrador = static_cast<tpTpRegistrador>(12);
             return &n.S2210;
         },
         "IdeRegistrador.tpTpRegistrador"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new component for each case, so that the event numbers in the expected texts start
        // again from 1.
        TQzeSocial componente;
        QString lista;
        // The result is false when something is listed, and the list comes back through the last
        // argument. The table number goes along with the collection so that the two match.
        EXPECT_FALSE(TValidarEventosController().fValidarDadosExportacao(c.montar(componente.NaoPeriodicos()),
                                                                         c.tabela, lista));
        EXPECT_TRUE(lista.contains(c.esperado)) << lista.toStdString();
    }
    // Events as the builders leave them have nothing to list.
    TQzeSocial componente;
    TNaoPeriodicos& n = componente.NaoPeriodicos();
    // These events are added and left unfilled, so what is checked is that the initial value of
    // each enumeration walked lies within its range.
    n.S2250.Add();
    n.S2230.Add();
    n.S2299.Add();
    n.S2210.Add();
    QString lista;
    // The first pair spells out its type so that the others can be given as bare braces. The list
    // is shared by the four calls and shown if one of them fails.
    for (std::pair<TColecaoEventosBase*, int> l : {std::pair<TColecaoEventosBase*, int>{&n.S2250, 2250},
                                                   {&n.S2230, 2230}, {&n.S2299, 2299}, {&n.S2210, 2210}})
        EXPECT_TRUE(TValidarEventosController().fValidarDadosExportacao(l.first, l.second, lista))
            << lista.toStdString();
}
