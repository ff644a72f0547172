/*
 * Fills the work tables of events 1000 to 1070 with a pending row for each payroll fact that has
 * none yet in the user's environment. Most routines hand a constant selection to one shared loop,
 * which reads all the facts of a head office and then inserts them, committing each row. Events
 * 1000, 1005 and 1010 have loops of their own, because they span all companies, need an extra row
 * per establishment, or must succeed or fail as a whole. Event 1020 first clears old work-place
 * rows. Facts already in the work table are left out, so a routine can be run again without
 * doubling them.
 */
#include "export/pending/AddDadosGrupos.h"

#include "export/codes/TabelasEventos.h"
#include "foundation/routines/ConvertError.h"
#include "foundation/routines/EsocialRoutines.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "foundation/routines/XmlText.h"

#include <QRegularExpression>

// A selection of the facts of one head office (:Empresa) not yet in the
// event's work table for the user's environment (:Ambiente); :Competencia is
// the head office's obligation competence of the non-periodic events, which
// tells active employees apart. "%F%" is where the obligation filter goes
// (on the company joined as C). The columns FILIA, CODIG and PROCE, those the
// selection has, are the keys of the row inserted.
struct TAddDadosExportacaoTabIniciaisDAO::TSelecaoFatos {
    // Chooses the table and columns of the insert. It must match the table named in the Not Exists
    // of sql, or the same facts would be found and inserted again at each run.
    int nTabela;
    const char* sql;
};

namespace {

// The only link between a routine's name and its method: one missing here can't be run by name.
// fRotinas returns the names in this order.
const TRotinaGrupo<TAddDadosExportacaoTabIniciaisDAO> rotinasIniciais[] = {
    {"pS1000", &TAddDadosExportacaoTabIniciaisDAO::pS1000},
    {"pS1005", &TAddDadosExportacaoTabIniciaisDAO::pS1005},
    {"pS1010", &TAddDadosExportacaoTabIniciaisDAO::pS1010},
    {"pS1020", &TAddDadosExportacaoTabIniciaisDAO::pS1020},
    {"pS1030", &TAddDadosExportacaoTabIniciaisDAO::pS1030},
    {"pS1040", &TAddDadosExportacaoTabIniciaisDAO::pS1040},
    {"pS1050", &TAddDadosExportacaoTabIniciaisDAO::pS1050},
    {"pS1060", &TAddDadosExportacaoTabIniciaisDAO::pS1060},
    {"pS1070", &TAddDadosExportacaoTabIniciaisDAO::pS1070},
};

const QString avisoInserir = TAddDadosExportacaoTabIniciaisDAO::AvisoInserir();
const QString avisoConsultar = TAddDadosExportacaoTabIniciaisDAO::AvisoConsultar();

// An employee still active in the obligation competence (no termination
// competence, or one not before it).
#define ATIVO "(Coalesce(Trim(F.CpRes_Func), '') = '' Or F.CpRes_Func >= Cast(:Competencia As VarChar(6)))"
// A company of the group of the head office.
#define GRUPO "(E.Codig_Empr = :Empresa Or E.Matri_Empr = :Empresa)"

using TSelecao = TAddDadosExportacaoTabIniciaisDAO::TSelecaoFatos;

// Posts held by active employees of the group. One row per post, even when
// employees of several companies of the group hold it.
const TSelecao selecaoS1030{
    1030,
    "Select G.Codig_Carg As Codig From TabFpCarg G "
    "Inner Join TabFpFunc F On F.Cargo_Func = G.Codig_Carg "
    "Inner Join TabGrEmpr E On E.Codig_Empr = F.Empre_Func "
    "Left Join TabGrEmp2 C On C.Codig_Emp2 = E.Codig_Empr "
    "Where " GRUPO "%F% And " ATIVO " "
    "And Not Exists ( Select 1 From TabFp1030 T Where T.Codig_1030 = G.Codig_Carg And T.Empre_1030 = :Empresa "
    "And T.Ambie_1030 = :Ambiente ) "
    "Group By G.Codig_Carg Order By Min(F.Empre_Func), G.Codig_Carg"};

// The same selection as for 1030 with one more condition, S1040_Carg = 'S'. A post marked so is
// found by both routines, and each looks only into its own work table.
const TSelecao selecaoS1040{
    1040,
    "Select G.Codig_Carg As Codig From TabFpCarg G "
    "Inner Join TabFpFunc F On F.Cargo_Func = G.Codig_Carg "
    "Inner Join TabGrEmpr E On E.Codig_Empr = F.Empre_Func "
    "Left Join TabGrEmp2 C On C.Codig_Emp2 = E.Codig_Empr "
    "Where " GRUPO "%F% And " ATIVO " And G.S1040_Carg = 'S' "
    "And Not Exists ( Select 1 From TabFp1040 T Where T.Codig_1040 = G.Codig_Carg And T.Empre_1040 = :Empresa "
    "And T.Ambie_1040 = :Ambiente ) "
    "Group By G.Codig_Carg Order By Min(F.Empre_Func), G.Codig_Carg"};

// Working hours of the schedules of active employees (no obligation filter here).
const TSelecao selecaoS1050{
    1050,
    "Select J.Codig_Jor1 As Codig From TabFpJor1 J "
    "Inner Join TabFpHorj H On H.Jorna_Horj = J.Codig_Jor1 "
    "Inner Join TabFpFunc F On F.Horar_Func = H.Codig_Horj "
    "Inner Join TabGrEmpr E On E.Codig_Empr = F.Empre_Func "
    "Where " GRUPO " And " ATIVO " "
    "And Not Exists ( Select 1 From TabFp1050 T Where T.Codig_1050 = J.Codig_Jor1 And T.Empre_1050 = :Empresa "
    "And T.Ambie_1050 = :Ambiente ) "
    "Group By J.Codig_Jor1 Order By J.Codig_Jor1"};

// No employee is required here: the environments of the group's companies count by themselves. The
// key is company plus code, so code 3 in two establishments gives two rows, whereas the posts are
// grouped by code alone.
const TSelecao selecaoS1060{
    1060,
    "Select A.Empre_Amb1 As Filia, A.Codig_Amb1 As Codig From TabFpAmb1 A "
    "Inner Join TabGrEmpr E On E.Codig_Empr = A.Empre_Amb1 "
    "Left Join TabGrEmp2 C On C.Codig_Emp2 = E.Codig_Empr "
    "Where " GRUPO "%F% "
    "And Not Exists ( Select 1 From TabFp1060 T Where T.Empre_1060 = :Empresa And T.Filia_1060 = A.Empre_Amb1 "
    "And T.Codig_1060 = A.Codig_Amb1 And T.Ambie_1060 = :Ambiente ) "
    "Order By A.Empre_Amb1, A.Codig_Amb1"};

// One row per process number, even when companies of the group share it.
const TSelecao selecaoS1070{
    1070,
    "Select P.Numer_Proc As Proce From TabFpProc P "
    "Inner Join TabGrEmpr E On E.Codig_Empr = P.Empre_Proc "
    "Left Join TabGrEmp2 C On C.Codig_Emp2 = E.Codig_Empr "
    "Where " GRUPO "%F% "
    "And Not Exists ( Select 1 From TabFp1070 T Where T.Proce_1070 = P.Numer_Proc And T.Empre_1070 = :Empresa "
    "And T.Ambie_1070 = :Ambiente ) "
    "Group By P.Numer_Proc Order By P.Numer_Proc"};

// Allotments of the group with active employees of their company whose
// complement names the allotment.
const TSelecao selecaoS1020{
    1020,
    "Select Distinct L.Empre_Lota As Filia, L.Codig_Lota As Codig From TabFpLota L "
    "Inner Join TabGrEmpr E On E.Codig_Empr = L.Empre_Lota "
    "Left Join TabGrEmp2 C On C.Codig_Emp2 = E.Codig_Empr "
    "Inner Join TabFpFunc F On F.Empre_Func = L.Empre_Lota "
    "Inner Join TabFpFun3 U On U.Empre_Fun3 = F.Empre_Func And U.Lotac_Fun3 = L.Codig_Lota "
    "Where " GRUPO "%F% And " ATIVO " "
    "And Not Exists ( Select 1 From TabFp1020 T Where T.Empre_1020 = :Empresa And T.Filia_1020 = L.Empre_Lota "
    "And T.Codig_1020 = L.Codig_Lota And T.Ambie_1020 = :Ambiente ) "
    "Order By 1, 2"};

// Companies of the group (establishments) paired with their work places
// reported as establishments where an active employee works and that have
// no row yet; a company without such a work place comes once, without one.
const TSelecao selecaoS1005{
    1005,
    "Select E.Codig_Empr As Filia, L.Codig_Loca As Codig From TabGrEmpr E "
    "Left Join TabGrEmp2 C On C.Codig_Emp2 = E.Codig_Empr "
    "Left Join TabFpLoca L On L.Empre_Loca = E.Codig_Empr And L.S1005_Loca = '1' "
    "And Exists ( Select 1 From TabFpFunc F Where F.Empre_Func = L.Empre_Loca And F.Local_Func = L.Codig_Loca "
    "And " ATIVO " ) "
    "And Not Exists ( Select 1 From TabFp1005 T Where T.Empre_1005 = :Empresa And T.Filia_1005 = E.Codig_Empr "
    "And T.Codig_1005 = L.Codig_Loca And T.Ambie_1005 = :Ambiente ) "
    "Where " GRUPO "%F% "
    "Order By 1, 2"};

#undef ATIVO
#undef GRUPO

// Puts the obligation condition, or nothing, in place of the mark. A selection that carries the
// mark must also join TabGrEmp2 as C; selecaoS1050 has neither and passes through unchanged.
QString comFiltro(const char* sql)
{
    return QString::fromLatin1(sql).replace(QStringLiteral("%F%"), fFiltrarEmpresasObrigadas()
                                                                      ? QStringLiteral(" And C.Esoci_Emp2 = 'S'")
                                                                      : QString());
}

// Binds the parameters the statement has.
void vincular(db::Query& q, int nEmpresa, int nAmbiente)
{
    // The selections don't share one set of parameters: those for environments and processes, for
    // instance, have no :Competencia. Each name is therefore looked up before it is bound.
    if (q.hasParam(QStringLiteral("Empresa")))
        q.param(QStringLiteral("Empresa")).setInteger(nEmpresa);
    if (q.hasParam(QStringLiteral("Ambiente")))
        q.param(QStringLiteral("Ambiente")).setInteger(nAmbiente);
    // Depends on the head office, so it is worked out at each binding. The active-employee test
    // compares it as text with the termination competence: with 202403 here, a termination in
    // 202402 leaves the employee out, while one in 202403 still counts as active.
    if (q.hasParam(QStringLiteral("Competencia")))
        q.param(QStringLiteral("Competencia")).setString(fCompetenciaeSocialString(nEmpresa, 2));
}

// The calculation bases sent as pay items, as integers.
QString basesRubricas()
{
    // Takes each run of digits out of the source text and writes it back as a number, which drops
    // quotes, separators and leading zeros: "0801;0802" would become "801, 802". The result goes
    // straight into the In ( ) list of pS1010, so it has to stay a plain list of numbers.
    QStringList codigos;
    const QRegularExpression numero(QStringLiteral("\\d+"));
    for (auto it = numero.globalMatch(fCodigosBasesRubricas()); it.hasNext();)
        codigos << QString::number(it.next().captured(0).toInt());
    return codigos.join(QStringLiteral(", "));
}

}  // namespace

bool TAddDadosExportacaoTabIniciaisDAO::fExecutarRotina(const QString& cNome)
{
    return fExecutarPorNome(*this, rotinasIniciais, cNome);
}

QStringList TAddDadosExportacaoTabIniciaisDAO::fRotinas() const
{
    return fNomesRotinas(rotinasIniciais);
}

void TAddDadosExportacaoTabIniciaisDAO::pS1000()
{
    // The codes are gathered in full before the first insert, so the selection is finished by the
    // time the loop below starts to commit or roll back.
    QList<int> empresas;
    int ambiente = 0;
    try {
        ambiente = fStrToInt(fAmbienteUsuario());
        // A row of the company in this environment is enough to exclude it, whatever the row's
        // operation or state, so a company already sent doesn't get a second one.
        QString sql = QStringLiteral(
            "Select E.Codig_Empr From TabGrEmpr E Left Join TabGrEmp2 C On C.Codig_Emp2 = E.Codig_Empr "
            "Where E.Estab_Empr = 0 And Not Exists ( Select 1 From TabFp1000 T Where T.Empre_1000 = E.Codig_Empr "
            "And T.Ambie_1000 = :Ambiente )");
        if (fFiltrarEmpresasObrigadas())
            sql += QStringLiteral(" And C.Esoci_Emp2 = 'S'");
        sql += QStringLiteral(" Order By E.Codig_Empr");
        auto q = CriarQuery(sql);
        q->param(QStringLiteral("Ambiente")).setInteger(ambiente);
        q->open();
        for (q->first(); !q->eof(); q->next())
            empresas << q->field(QStringLiteral("Codig_Empr")).asInteger();
    } catch (const std::exception&) {
        plat::messages().warning(avisoConsultar);
        return;
    }

    // Read once for the whole run, so the rows share one date and one competence.
    const QDate hoje = plat::Clock::today();
    for (int empresa : empresas) {
        // The try sits inside the loop: a failing company is rolled back and reported alone, since
        // those before it are already committed, and the next ones still get their turn.
        try {
            auto ins = CriarQuery(QStringLiteral(
                "Insert Into TabFp1000 (EMPRE_1000, COMPE_1000, DTOPE_1000, OPERA_1000, AMBIE_1000, SEQUE_1000) "
                "Values (:Empresa, :Competencia, :Data, 0, :Ambiente, 0)"));
            ins->param(QStringLiteral("Empresa")).setInteger(empresa);
            ins->param(QStringLiteral("Competencia")).setString(hoje.toString(QStringLiteral("yyyyMM")));
            ins->param(QStringLiteral("Data")).setDate(TDateTime::fromDate(hoje));
            ins->param(QStringLiteral("Ambiente")).setInteger(ambiente);
            ins->exec();
            transacao().commitRetaining();
        } catch (const std::exception&) {
            desfazer();
            plat::messages().warning(avisoInserir);
        }
    }
}

// Works one head office at a time, first reading its facts and then inserting them. A failed
// selection ends the run, but the rows of earlier head offices are already committed and stay. The
// result of fInserirPendente is not used: a failed insert has been rolled back and reported there,
// and the loop goes on with the next fact.
void TAddDadosExportacaoTabIniciaisDAO::pInserirFatos(const TSelecaoFatos& selecao)
{
    QList<int> matrizes;
    if (!fMatrizes(matrizes))
        return;
    const int ambiente = fStrToInt(fAmbienteUsuario());
    const QString sql = comFiltro(selecao.sql);
    for (int matriz : matrizes) {
        // A key the selection doesn't return keeps its zero or empty value here; fInserirPendente
        // writes it only if the work table has such a column.
        struct Fato {
            int filial = 0, codigo = 0;
            QString processo;
        };
        QList<Fato> fatos;
        try {
            auto q = CriarQuery(sql);
            vincular(*q, matriz, ambiente);
            q->open();
            for (q->first(); !q->eof(); q->next()) {
                Fato f;
                // The selections return different keys: posts and working hours bring only Codig,
                // processes only Proce, environments and allotments both Filia and Codig.
                if (q->hasField(QStringLiteral("Filia")))
                    f.filial = q->field(QStringLiteral("Filia")).asInteger();
                if (q->hasField(QStringLiteral("Codig")))
                    f.codigo = q->field(QStringLiteral("Codig")).asInteger();
                if (q->hasField(QStringLiteral("Proce")))
                    f.processo = q->field(QStringLiteral("Proce")).asString().trimmed();
                fatos << f;
            }
        } catch (const std::exception&) {
            plat::messages().warning(avisoConsultar);
            return;
        }
        // Rows of table 1020 made here are allotments, and the last argument marks them as such.
        // Without the mark, pLimparLocaisS1020 could take them for work-place rows and delete
        // them.
        for (const Fato& f : fatos)
            fInserirPendente(selecao.nTabela,
                             Linha(matriz, f.filial, f.codigo, f.processo, selecao.nTabela == 1020),
                             true);
    }
}

// An establishment can need its own row, with code 0, and one row per work place. The selection
// tests only the work places against the table, so the establishment's own row is checked by a
// separate query. If company 5 has the new work places 10 and 11, the pairs are (5, 10) and (5,
// 11), and the rows inserted have codes 0, 10 and 11, the 0 only if it wasn't there yet.
void TAddDadosExportacaoTabIniciaisDAO::pS1005()
{
    QList<int> matrizes;
    if (!fMatrizes(matrizes))
        return;
    const int ambiente = fStrToInt(fAmbienteUsuario());
    const QString sql = comFiltro(selecaoS1005.sql);
    for (int matriz : matrizes) {
        struct Par {
            int empresa = 0;
            // False when the left join found no work place. The code alone wouldn't tell, as local
            // is then 0, the code used for the establishment's own row.
            bool temLocal = false;
            int local = 0;
        };
        QList<Par> pares;
        try {
            auto q = CriarQuery(sql);
            vincular(*q, matriz, ambiente);
            q->open();
            for (q->first(); !q->eof(); q->next())
                pares << Par{q->field(QStringLiteral("Filia")).asInteger(), !q->field(QStringLiteral("Codig")).isNull(),
                             q->field(QStringLiteral("Codig")).isNull() ? 0 : q->field(QStringLiteral("Codig")).asInteger()};
        } catch (const std::exception&) {
            plat::messages().warning(avisoConsultar);
            return;
        }
        // The pairs come sorted by company, so a change of company marks its first pair and the
        // check for code 0 runs once per company. Without that order a company could come up again
        // and be checked more than once.
        int anterior = -1;
        for (const Par& p : pares) {
            if (p.empresa != anterior) {
                anterior = p.empresa;
                bool existe = true;
                try {
                    auto q = CriarQuery(QStringLiteral(
                        "Select First 1 1 From TabFp1005 Where Empre_1005 = :Empresa And Filia_1005 = :Filial "
                        "And Codig_1005 = 0 And Ambie_1005 = :Ambiente"));
                    q->param(QStringLiteral("Empresa")).setInteger(matriz);
                    q->param(QStringLiteral("Filial")).setInteger(p.empresa);
                    q->param(QStringLiteral("Ambiente")).setInteger(ambiente);
                    q->open();
                    existe = !q->eof();
                } catch (const std::exception&) {
                    plat::messages().warning(avisoConsultar);
                    return;
                }
                if (!existe)
                    fInserirPendente(1005, Linha(matriz, p.empresa, 0), true);
            }
            // No further check is needed: the selection has already left out work places that have
            // a row.
            if (p.temLocal)
                fInserirPendente(1005, Linha(matriz, p.empresa, p.local), true);
        }
    }
}

namespace {

// The rows (alias T) a clean-up may delete: never sent, or refused before
// any event went out. A row with a protocol, or of status 1 that keeps its
// event (its lot may have been received), stays.
QString fPodeLimpar(int nTabela)
{
    // A single arg call fills every %1, so 1010 yields T.Statu_1010, T.Event_1010 and
    // T.Proto_1010. The outer brackets keep the Or group whole when the text is pasted after an
    // And. Coalesce makes a null event or protocol count as empty; a bare comparison with null
    // would never be true and the row would stay.
    return QStringLiteral("(T.Statu_%1 Is Null Or T.Statu_%1 = 0 Or (T.Statu_%1 = 1 And Coalesce(T.Event_%1, '') = '')) "
                          "And Coalesce(T.Proto_%1, '') = ''")
        .arg(nTabela);
}

}  // namespace

// Runs in two stages. The clean-up commits by itself, and its failure is reported without ending
// the routine. The inserts for all head offices then stay uncommitted until the last line, so a
// failure among them undoes all the inserts but not the clean-up.
void TAddDadosExportacaoTabIniciaisDAO::pS1010()
{
    const int ambiente = fStrToInt(fAmbienteUsuario());
    // Pay items of nature 1 never sent (or refused) leave the table.
    try {
        auto q = CriarQuery(QStringLiteral(
            "Delete From TabFp1010 T Where T.Empre_1010 = :Empresa And T.Ambie_1010 = :Ambiente And ") +
            fPodeLimpar(1010) + QStringLiteral(" "
            "And Exists ( Select 1 From TabFpEven V Where V.Codig_Even = T.Codig_1010 And V.Natur_Even = 1 )"));
        q->param(QStringLiteral("Empresa")).setInteger(FEmpresa);
        q->param(QStringLiteral("Ambiente")).setInteger(ambiente);
        q->exec();
        transacao().commitRetaining();
    } catch (const std::exception&) {
        desfazer();
        plat::messages().warning(QStringLiteral("Não foi possível apagar o registro referente as rúbricas de natureza 1"));
    }

    QList<int> matrizes;
    if (!fMatrizes(matrizes))
        return;
    // Codes up to 799 are pay items, from 800 on calculation bases.
    const QString comEmpregado = QStringLiteral(
        "Select First 1 1 From TabFpFunc F Inner Join TabGrEmpr E On E.Codig_Empr = F.Empre_Func "
        "Where (E.Codig_Empr = :Empresa Or E.Matri_Empr = :Empresa) And "
        "(Coalesce(Trim(F.CpRes_Func), '') = '' Or F.CpRes_Func >= Cast(:Competencia As VarChar(6)))");
    // Nature 1 is excluded here too; otherwise the items just deleted would come straight back. A
    // null Rotin_Even also fails the <> '99' test, so such an item isn't selected.
    const QString rubricas = QStringLiteral(
        "Select V.Codig_Even As Codig From TabFpEven V Where V.Natur_Even Is Not Null And V.Natur_Even <> 1 "
        "And V.Rotin_Even <> '99' And V.Codig_Even <= 799 And Not Exists ( Select 1 From TabFp1010 T "
        "Where T.Codig_1010 = V.Codig_Even And T.Empre_1010 = :Empresa And T.Ambie_1010 = :Ambiente ) "
        "Order By V.Codig_Even");
    // The brackets around the Or are needed. Without them a listed base would escape the Not
    // Exists and be inserted again at each run, and a base with a nature would escape the lower
    // limit of 800.
    const QString bases = QStringLiteral(
        "Select B.Codig_Basu As Codig From TabFpBasu B Where B.Codig_Basu >= 800 "
        "And (B.Codig_Basu In (%1) Or B.Natur_Basu Is Not Null) And Not Exists ( Select 1 From TabFp1010 T "
        "Where T.Codig_1010 = B.Codig_Basu And T.Empre_1010 = :Empresa And T.Ambie_1010 = :Ambiente ) "
        "Order By B.Codig_Basu").arg(basesRubricas());
    for (int matriz : matrizes) {
        // The order matters: the employee check has to come first, as it decides whether the other
        // two statements run for this head office. It is recognised by comparing the text, returns
        // no Codig column and inserts nothing. Its break leaves only this inner loop, so the next
        // head office still follows.
        for (const QString& sql : {comEmpregado, rubricas, bases}) {
            QList<int> codigos;
            try {
                auto q = CriarQuery(sql);
                vincular(*q, matriz, ambiente);
                q->open();
                if (sql == comEmpregado) {
                    if (q->eof())
                        break;  // no active employee in the group: nothing of this head office
                    continue;
                }
                for (q->first(); !q->eof(); q->next())
                    codigos << q->field(QStringLiteral("Codig")).asInteger();
            } catch (const std::exception&) {
                // The run is one unit: what it inserted goes too.
                desfazer();
                plat::messages().warning(avisoConsultar);
                return;
            }
            // Passing false leaves the rows uncommitted. When an insert fails, fInserirPendente
            // has already rolled back and shown the warning, so returning is enough; the rows of
            // earlier head offices in this run are gone as well.
            for (int codigo : codigos)
                if (!fInserirPendente(1010, Linha(matriz, 0, codigo), false))
                    return;
        }
    }
    try {
        transacao().commitRetaining();
    } catch (const std::exception&) {
        desfazer();
        plat::messages().warning(avisoInserir);
    }
}

// Neither statement has a company parameter, so the clean-up covers all companies of the
// environment, even when the routine runs for one. Each deletion commits by itself, and a failure
// in the first doesn't keep the second from running.
void TAddDadosExportacaoTabIniciaisDAO::pLimparLocaisS1020()
{
    const int ambiente = fStrToInt(fAmbienteUsuario());
    // Work-place rows of keys with no work-place row that reached eSocial;
    // then those of keys whose latest such row is an exclusion eSocial
    // accepted. Allotment rows are never touched.
    const QString semEnvio = QStringLiteral(
        "Delete From TabFp1020 T Where T.Ambie_1020 = :Ambiente And Coalesce(T.Local_1020, 0) = 0 And ") +
        fPodeLimpar(1020) + QStringLiteral(" And Not Exists ( Select 1 From TabFp1020 S "
        "Where S.Empre_1020 = T.Empre_1020 And S.Filia_1020 = T.Filia_1020 And S.Codig_1020 = T.Codig_1020 "
        "And S.Ambie_1020 = T.Ambie_1020 And S.Local_1020 = 0 And S.Statu_1020 In (2, 3, 4) )");
    // S must be the latest work-place row of its key with status 2, 3 or 4, so no row N may beat
    // it. N wins by a later DtRec; on a tie DtPro decides, then Dtope, then Compe. A missing DtRec
    // or DtPro counts as the 1899 date, so it loses to a later time. If an exclusion was received
    // at 10:00 and an inclusion at 11:00, the inclusion is N and the pending rows stay; with the
    // times swapped they are deleted.
    const QString excluidos = QStringLiteral(
        "Delete From TabFp1020 T Where T.Ambie_1020 = :Ambiente And Coalesce(T.Local_1020, 0) = 0 And ") +
        fPodeLimpar(1020) + QStringLiteral(" And Exists ( Select 1 From TabFp1020 S "
        "Where S.Empre_1020 = T.Empre_1020 And S.Filia_1020 = T.Filia_1020 And S.Codig_1020 = T.Codig_1020 "
        "And S.Ambie_1020 = T.Ambie_1020 And S.Local_1020 = 0 And S.Statu_1020 = 4 And S.Opera_1020 = 2 "
        "And Not Exists ( Select 1 From TabFp1020 N Where N.Empre_1020 = S.Empre_1020 "
        "And N.Filia_1020 = S.Filia_1020 And N.Codig_1020 = S.Codig_1020 And N.Ambie_1020 = S.Ambie_1020 "
        "And N.Local_1020 = 0 And N.Statu_1020 In (2, 3, 4) "
        "And (Coalesce(N.DtRec_1020, Timestamp '1899-12-30 00:00:00') > Coalesce(S.DtRec_1020, Timestamp '1899-12-30 00:00:00') "
        "Or (Coalesce(N.DtRec_1020, Timestamp '1899-12-30 00:00:00') = Coalesce(S.DtRec_1020, Timestamp '1899-12-30 00:00:00') "
        "And (Coalesce(N.DtPro_1020, Timestamp '1899-12-30 00:00:00') > Coalesce(S.DtPro_1020, Timestamp '1899-12-30 00:00:00') "
        "Or (Coalesce(N.DtPro_1020, Timestamp '1899-12-30 00:00:00') = Coalesce(S.DtPro_1020, Timestamp '1899-12-30 00:00:00') "
        "And (N.Dtope_1020 > S.Dtope_1020 Or (N.Dtope_1020 = S.Dtope_1020 And N.Compe_1020 > S.Compe_1020)))))) ) )");
    for (const QString& sql : {semEnvio, excluidos}) {
        try {
            auto q = CriarQuery(sql);
            q->param(QStringLiteral("Ambiente")).setInteger(ambiente);
            q->exec();
            transacao().commitRetaining();
        } catch (const std::exception&) {
            desfazer();
            plat::messages().warning(QStringLiteral("Não foi possível apagar o registro referente a locais da S-1020"));
        }
    }
}

// The existence check is repeated after the clean-up because pLimparLocaisS1020 returns nothing:
// it only warns when a deletion fails, and it keeps rows that may have reached eSocial. If the
// check itself fails, the routine ends before an allotment is inserted.
void TAddDadosExportacaoTabIniciaisDAO::pS1020()
{
    try {
        if (fExisteLotacaoS1020()) {
            pLimparLocaisS1020();
            // Allotments come in only once no work-place row is left.
            if (fExisteLotacaoS1020())
                return;
        }
    } catch (const std::exception&) {
        plat::messages().warning(avisoConsultar);
        return;
    }
    pInserirFatos(selecaoS1020);
}

void TAddDadosExportacaoTabIniciaisDAO::pS1030()
{
    pInserirFatos(selecaoS1030);
}

void TAddDadosExportacaoTabIniciaisDAO::pS1040()
{
    pInserirFatos(selecaoS1040);
}

// An employee leads to working hours through the schedule: Horar_Func names the schedule and
// Jorna_Horj its hours. Hours shared by several schedules come once, thanks to the Group By.
// Although this selection lacks the obligation mark, the filter still applies to the head offices,
// which fMatrizes chooses.
void TAddDadosExportacaoTabIniciaisDAO::pS1050()
{
    pInserirFatos(selecaoS1050);
}

void TAddDadosExportacaoTabIniciaisDAO::pS1060()
{
    pInserirFatos(selecaoS1060);
}

// The process number is the only key selected, so the row goes in under the head office and
// doesn't tell which establishment holds the process.
void TAddDadosExportacaoTabIniciaisDAO::pS1070()
{
    pInserirFatos(selecaoS1070);
}
