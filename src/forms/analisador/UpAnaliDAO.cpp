/*
 * Fills empty columns of companies, employees, dependents and pay items with default values, by a
 * fixed list of Update statements. Small helpers write SQL fragments, montar joins them into
 * steps, and fSql turns a step and the company filter into one statement. Atualizar runs the steps
 * in order in a transaction of its own, so either all of them are saved or none. It starts only
 * while the shared transaction holds no writes, and ends that one afterwards so that later reads
 * see the new values.
 */
#include "forms/analisador/UpAnaliDAO.h"

#include "foundation/forms/ProgressDev.h"
#include "foundation/log/SistemaDeLogInterno.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace {

// The pay item's routine number (its text, when it is a number).
const QString Rotina =
    QStringLiteral("(Case When Trim(E.Rotin_Even) Similar To '[0-9]+' Then Cast(Trim(E.Rotin_Even) As Integer) End)");

QString pagto(int posicao)
{
    return QStringLiteral("Substring(E.Pagto_Even From %1 For 1)").arg(posicao);
}

// The pay item's flag in the base of a routine: its Basea_Even at the position
// Basec_Even - 800 of the first pay item (lowest code) of that routine.
QString base(int rotina)
{
    // A Basec_Even of 803 gives position 3, the third character of Basea_Even. The order by code
    // settles which pay item First 1 picks when several share the routine.
    const QString posicao =
        QStringLiteral("(Select First 1 B.Basec_Even - 800 From TabFpEven B Where Trim(B.Rotin_Even) Similar To "
                       "'[0-9]+' And Cast(Trim(B.Rotin_Even) As Integer) = %1 Order By B.Codig_Even)")
            .arg(rotina);
    // No such pay item, or a position below 1, gives null. A comparison with null isn't true, so
    // casos goes on to its next branch.
    return QStringLiteral("(Case When %1 >= 1 Then Substring(E.Basea_Even From %1 For 1) End)").arg(posicao);
}

// An ordered list of (condition, value) into one Case; otherwise the column stays.
QString casos(const QList<QPair<QString, QString>>& c, const QString& senao)
{
    // SQL takes the first branch that holds, so the order of the pairs is part of the rule:
    // narrower conditions must stand before wider ones.
    QString s = QStringLiteral("Case");
    for (const auto& [condicao, valor] : c)
        s += QStringLiteral(" When ") + condicao + QStringLiteral(" Then ") + valor;
    return s + QStringLiteral(" Else ") + senao + QStringLiteral(" End");
}

// Rotina is null for a routine text that is not a number, and a null never passes an In test, so
// such a pay item takes none of the branches that use this condition.
QString rotinaEm(std::initializer_list<int> rotinas)
{
    QStringList t;
    for (int r : rotinas)
        t << QString::number(r);
    return Rotina + QStringLiteral(" In (") + t.join(QLatin1Char(',')) + QLatin1Char(')');
}

QList<TPassoPreenchimento> montar()
{
    // The age in years: the current year less the year of birth ({ANO} is set when the step runs).
    const QString idade = QStringLiteral("({ANO} - Extract(Year From D.Dtnas_Depe))");
    const QString paren = QStringLiteral("Trim(D.Paren_Depe)");
    const QString cond = QStringLiteral("Trim(D.Tipod_Depe)");
    const QString filho = paren + QStringLiteral(" In ('1','6','7')");
    const QString enteado = paren + QStringLiteral(" = '5'");
    // Routines 1 and 2 get 1000 or 6000 by the flag at position 7. For 33 and 34 position 15 is
    // asked before position 5, so an item with both flags gets 4050. An item that fits no branch
    // keeps its empty value and is tried again at the next run.
    const QString natureza = casos(
        {
            {rotinaEm({1, 2}) + QStringLiteral(" And ") + pagto(7) + QStringLiteral(" = 'N'"), QStringLiteral("1000")},
            {rotinaEm({3}), QStringLiteral("1002")},
            {rotinaEm({50}), QStringLiteral("1020")},
            {rotinaEm({51}), QStringLiteral("1023")},
            {rotinaEm({65, 66}), QStringLiteral("1024")},
            {rotinaEm({16}), QStringLiteral("1025")},
            {rotinaEm({31}), QStringLiteral("1409")},
            {rotinaEm({70}), QStringLiteral("2930")},
            {rotinaEm({33, 34}) + QStringLiteral(" And ") + pagto(15) + QStringLiteral(" = 'S'"), QStringLiteral("4050")},
            {rotinaEm({33, 34}) + QStringLiteral(" And ") + pagto(5) + QStringLiteral(" = 'S'"), QStringLiteral("4051")},
            {rotinaEm({41}), QStringLiteral("5001")},
            {rotinaEm({32}), QStringLiteral("5002")},
            {rotinaEm({40}), QStringLiteral("5504")},
            {rotinaEm({42}), QStringLiteral("5505")},
            {rotinaEm({1, 2}) + QStringLiteral(" And ") + pagto(7) + QStringLiteral(" = 'S'"), QStringLiteral("6000")},
            {rotinaEm({61}), QStringLiteral("6001")},
            {rotinaEm({63}), QStringLiteral("6006")},
            {rotinaEm({64}), QStringLiteral("6007")},
            {rotinaEm({94}), QStringLiteral("9200")},
        },
        QStringLiteral("E.Natur_Even"));
    // The branch for base 82 leaves out routine 33, which has its own branches below. Coalesce
    // turns a missing routine number into -1; without it null <> 33 would not hold and such items
    // would miss the branch. The plain base 80 test must stay last, or it would give 11 to items
    // of routine 33 that should get 21 or 22.
    const QString inss = casos(
        {
            {rotinaEm({31}), QStringLiteral("51")},
            {base(82) + QStringLiteral(" = 'S' And Coalesce(") + Rotina + QStringLiteral(", -1) <> 33"), QStringLiteral("12")},
            {base(80) + QStringLiteral(" = 'S' And ") + pagto(2) + QStringLiteral(" = 'S' And ") + rotinaEm({33}),
             QStringLiteral("21")},
            {base(82) + QStringLiteral(" = 'S' And ") + pagto(6) + QStringLiteral(" = 'S' And ") + rotinaEm({33}),
             QStringLiteral("22")},
            {base(80) + QStringLiteral(" = 'S'"), QStringLiteral("11")},
        },
        QStringLiteral("E.Iinss_Even"));
    // The fallback is 0 and not the column, so after this step an item no longer counts as empty
    // and later runs leave it alone.
    const QString fgts = casos({{base(99) + QStringLiteral(" = 'S'"), QStringLiteral("11")}}, QStringLiteral("0"));
    // Pay items of routines 85 to 87 are settled by their own routine before any base flag is
    // looked at. Among the flags the first one set decides: bases 85 and 87 both S give 11.
    const QString irrf = casos(
        {
            {rotinaEm({85}), QStringLiteral("31")},
            {rotinaEm({87}), QStringLiteral("32")},
            {rotinaEm({86}), QStringLiteral("33")},
            {base(85) + QStringLiteral(" = 'S'"), QStringLiteral("11")},
            {base(86) + QStringLiteral(" = 'S'"), QStringLiteral("13")},
            {base(87) + QStringLiteral(" = 'S'"), QStringLiteral("12")},
            {base(88) + QStringLiteral(" = 'S'"), QStringLiteral("14")},
        },
        QStringLiteral("E.Iirrf_Even"));
    // In the filho and enteado branches, Tipod_Depe 2 and 5 need no age, 3 allows up to 24 and the
    // rest up to 21. With Paren_Depe 1 and age 23, Tipod_Depe 3 gives 4 but 1 gives 0. The age
    // compares years only, so a birth in December 2000 counts as 24 all through 2024. A 0 still
    // meets the step's condition for empty, so the dependent is looked at again at the next run.
    const QString tipoDependente = casos(
        {
            {paren + QStringLiteral(" = '2'"), QStringLiteral("1")},
            {filho + QStringLiteral(" And ") + cond + QStringLiteral(" In ('2','5')"), QStringLiteral("5")},
            {filho + QStringLiteral(" And ") + cond + QStringLiteral(" = '3' And ") + idade + QStringLiteral(" <= 24"),
             QStringLiteral("4")},
            {filho + QStringLiteral(" And ") + idade + QStringLiteral(" <= 21"), QStringLiteral("3")},
            {enteado + QStringLiteral(" And ") + cond + QStringLiteral(" In ('2','5')"), QStringLiteral("8")},
            {enteado + QStringLiteral(" And ") + cond + QStringLiteral(" = '3' And ") + idade + QStringLiteral(" <= 24"),
             QStringLiteral("7")},
            {enteado + QStringLiteral(" And ") + idade + QStringLiteral(" <= 21"), QStringLiteral("6")},
            {paren + QStringLiteral(" In ('3','4')"), QStringLiteral("9")},
            {paren + QStringLiteral(" = '9' And ") + idade + QStringLiteral(" <= 21"), QStringLiteral("10")},
            {paren + QStringLiteral(" = '8'"), QStringLiteral("11")},
        },
        QStringLiteral("0"));

    const QString funcionario = QStringLiteral("TabFpFun3 F");
    // Each step gives its message, table, values, the condition that picks the rows and the column
    // for the company filter. Where a step sets several columns, the condition looks at the first
    // alone and the others are overwritten with it: an employee without Tpadm_Fun3 also gets
    // Inadm_Fun3, Regim_Fun3 and Previ_Fun3 set to 1. The pay item steps have no company column,
    // so the filter does not limit them.
    return {
        {QStringLiteral("Atualizando Empresas..."), QStringLiteral("TabGrEmp2 G"),
         {{QStringLiteral("Coope_Emp2"),
           QStringLiteral("Case When (Select Trim(A.Nonat_Empr) From TabGrEmpr A Where A.Codig_Empr = G.Codig_Emp2) = "
                          "'2143' Then 1 Else 0 End")}},
         QStringLiteral("G.Coope_Emp2 Is Null"), QStringLiteral("G.Codig_Emp2")},
        {{}, QStringLiteral("TabGrEmp2 G"),
         {{QStringLiteral("Const_Emp2"),
           QStringLiteral("Case When Substring(G.Cdati_Emp2 From 1 For 2) In ('41','42','43') Then 1 Else 0 End")}},
         QStringLiteral("G.Const_Emp2 Is Null"), QStringLiteral("G.Codig_Emp2")},
        {{}, QStringLiteral("TabGrEmp2 G"), {{QStringLiteral("Regis_Emp2"), QStringLiteral("1")}},
         QStringLiteral("G.Regis_Emp2 Is Null"), QStringLiteral("G.Codig_Emp2")},
        {QStringLiteral("Atualizando Funcionários..."), funcionario,
         {{QStringLiteral("Tpadm_Fun3"), QStringLiteral("1")},
          {QStringLiteral("Inadm_Fun3"), QStringLiteral("1")},
          {QStringLiteral("Regim_Fun3"), QStringLiteral("1")},
          {QStringLiteral("Previ_Fun3"), QStringLiteral("1")}},
         QStringLiteral("(F.Tpadm_Fun3 Is Null Or F.Tpadm_Fun3 = 0)"), QStringLiteral("F.Empre_Fun3")},
        {{}, funcionario,
         {{QStringLiteral("Contr_Fun3"),
           QStringLiteral("Case When (Select B.Dtfco_Fun2 From TabFpFun2 B Where B.Empre_Fun2 = F.Empre_Fun3 And "
                          "B.Codig_Fun2 = F.Codig_Fun3) Is Null Then 1 Else 2 End")}},
         QStringLiteral("(F.Contr_Fun3 Is Null Or F.Contr_Fun3 = 0)"), QStringLiteral("F.Empre_Fun3")},
        {{}, funcionario, {{QStringLiteral("Apose_Fun3"), QStringLiteral("2")}}, QStringLiteral("F.Apose_Fun3 Is Null"),
         QStringLiteral("F.Empre_Fun3")},
        {{}, funcionario, {{QStringLiteral("Parci_Fun3"), QStringLiteral("0")}}, QStringLiteral("F.Parci_Fun3 Is Null"),
         QStringLiteral("F.Empre_Fun3")},
        {{}, funcionario,
         {{QStringLiteral("Pnasc_Fun3"), QStringLiteral("105")},
          {QStringLiteral("Pnaci_Fun3"), QStringLiteral("105")},
          {QStringLiteral("Presi_Fun3"), QStringLiteral("105")}},
         QStringLiteral("F.Pnasc_Fun3 Is Null"), QStringLiteral("F.Empre_Fun3")},
        {{}, funcionario,
         {{QStringLiteral("Dtbas_Fun3"),
           QStringLiteral("Coalesce((Select Case When Trim(A.Dtbas_Empr) Similar To '[0-9]+' Then "
                          "Cast(Trim(A.Dtbas_Empr) As Integer) End From TabGrEmpr A Where A.Codig_Empr = F.Empre_Fun3), 0)")}},
         QStringLiteral("F.Dtbas_Fun3 Is Null"), QStringLiteral("F.Empre_Fun3")},
        // The start of a succession is the transfer date, also over a typed value.
        {{}, funcionario,
         {{QStringLiteral("Inics_Fun3"),
           QStringLiteral("(Select A.Dttra_Func From TabFpFunc A Where A.Empre_Func = F.Empre_Fun3 And "
                          "A.Codig_Func = F.Codig_Fun3)")}},
         QStringLiteral("Exists (Select 1 From TabFpFunc A Where A.Empre_Func = F.Empre_Fun3 And A.Codig_Func = "
                        "F.Codig_Fun3 And A.Dttra_Func Is Not Null)"),
         QStringLiteral("F.Empre_Fun3")},
        {QStringLiteral("Atualizando Dependentes..."), QStringLiteral("TabFpDepe D"),
         {{QStringLiteral("Tesoc_Depe"), tipoDependente}}, QStringLiteral("(D.Tesoc_Depe Is Null Or D.Tesoc_Depe = 0)"),
         QStringLiteral("D.Empre_Depe")},
        {QStringLiteral("Atualizando Eventos..."), QStringLiteral("TabFpEven E"), {{QStringLiteral("Natur_Even"), natureza}},
         QStringLiteral("(E.Natur_Even Is Null Or E.Natur_Even = 0)"), {}},
        {{}, QStringLiteral("TabFpEven E"), {{QStringLiteral("Iinss_Even"), inss}},
         QStringLiteral("(E.Iinss_Even Is Null Or E.Iinss_Even = -1)"), {}},
        {{}, QStringLiteral("TabFpEven E"), {{QStringLiteral("Ifgts_Even"), fgts}},
         QStringLiteral("(E.Ifgts_Even Is Null Or E.Ifgts_Even = -1)"), {}},
        {{}, QStringLiteral("TabFpEven E"), {{QStringLiteral("Iirrf_Even"), irrf}},
         QStringLiteral("(E.Iirrf_Even Is Null Or E.Iirrf_Even = -1)"), {}},
    };
}

} // namespace

const QList<TPassoPreenchimento>& fPassosPreenchimento()
{
    // Built once at the first call and shared afterwards. This works because {ANO} is still a
    // placeholder here; a year written into the text would stay fixed while the program runs.
    static const QList<TPassoPreenchimento> passos = montar();
    return passos;
}

QString TUpAnaliDAO::fSql(const TPassoPreenchimento& passo, const foundation::CompanyFilter& filtro)
{
    QStringList sets;
    for (const auto& [coluna, valor] : passo.aValores)
        sets << coluna + QStringLiteral(" = ") + valor;
    QString sql = QStringLiteral("Update ") + passo.cTabela + QStringLiteral(" Set ") + sets.join(QStringLiteral(", ")) +
                  QStringLiteral(" Where ") + passo.cVazio;
    // And binds tighter than Or, so a condition with Or must bring its own parentheses, as those
    // in montar do; otherwise rows of other companies would be updated.
    if (!passo.cColunaEmpresa.isEmpty())
        sql += QStringLiteral(" And ") + filtro.sql(passo.cColunaEmpresa);
    return sql.replace(QStringLiteral("{ANO}"), QString::number(plat::Clock::today().year()));
}

const QString TUpAnaliDAO::MensagemAlteracoesPendentes = QStringLiteral(
    "O preenchimento padrão dos dados antes da análise não foi feito: há alterações desta sessão ainda não "
    "gravadas no banco de dados, e o preenchimento não as grava nem as desfaz.\n"
    "A análise mostra os dados sem esse preenchimento. Grave ou descarte as alterações pendentes e abra o "
    "Analisador de novo para preenchê-los.");

void TUpAnaliDAO::Atualizar(const foundation::CompanyFilter& StrEmpUsr, QWidget* Parente) const
{
    db::Transaction& compartilhada = transacao();
    // Pending writes are invisible to a second transaction and their rows could block it, and the
    // commit of the shared transaction at the end would save them unasked. The filling is left out
    // with a warning and no exception, so the caller simply goes on.
    if (compartilhada.hasWrites()) {
        pGravarLogExportacao(MensagemAlteracoesPendentes);
        plat::messages().warning(MensagemAlteracoesPendentes);
        return;
    }
    TFrmProgressDev::Executar(QStringLiteral("Atualizando Empresas..."), Parente);
    TFrmProgressDev::IniciarProgresso(static_cast<int>(fPassosPreenchimento().size()));
    // The destructor closes the progress window on each way out, an exception included.
    struct Fechar {
        ~Fechar() { TFrmProgressDev::Encerrar(); }
    } fechar;
    // Its own transaction on the same database: it commits or undoes its own
    // steps only. No wait on a row that another transaction holds changed: the
    // filling fails at once and undoes its steps (a snapshot would meet an
    // update conflict there anyway once the other transaction commits).
    db::Transaction propria(compartilhada.database(), {QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                                       QStringLiteral("nowait")});
    propria.start();
    try {
        for (const TPassoPreenchimento& passo : fPassosPreenchimento()) {
            if (!passo.cTexto.isEmpty())
                TFrmProgressDev::AlterarMensagem(passo.cTexto);
            // The query must be bound to propria; on the shared transaction its writes would
            // escape the commit and rollback below.
            db::Query q(propria.database(), &propria, fSql(passo, StrEmpUsr));
            q.exec();
            TFrmProgressDev::IncrementarProgresso();
        }
        // One commit after the last step, so a failure in any step leaves none of the earlier ones
        // saved.
        propria.commit();
    } catch (...) {
        // The exception may arrive when no transaction is open any more, hence the test. It is
        // passed on unchanged, and the shared transaction is left as it was.
        if (propria.inTransaction())
            propria.rollback();
        throw;
    }
    // The shared transaction is a snapshot that may have started before the
    // filling. Holding reads only, it is ended (its commit saves nothing), so
    // that the analysis and every other reader see the filled values.
    if (compartilhada.inTransaction() && !compartilhada.hasWrites())
        compartilhada.commit();
}
