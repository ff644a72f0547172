/*
 * Supplies the SQL text of the payslip statements, turns their rows into LinhaContracheque values
 * and works out the health-plan lines of a worker. The fragments share the table aliases A to K,
 * so a statement has to be put together from pieces that agree on them. Statements over many
 * workers run in blocks: the filter writes one numbered parameter per worker, and the binding must
 * get the same block before the query is opened. LeituraPlanos reads the contributions on first
 * need and the plans only if some worker has none, keeping both in memory by worker.
 */
#include "LeituraContracheque.h"

#include <algorithm>

#include "foundation/routines/XmlText.h"
#include "platform/db/Query.h"

namespace payroll {

// lerLinha looks these columns up by their bare names, so a column renamed or dropped here must
// change there too. The caller still has to select EMPRESA and FUNCIONARIO itself.
QString colunasContracheque()
{
    return QStringLiteral(
        "A.Compe_Ficc, A.Tppgt_Ficc, A.Itemf_Ficc, A.Dtpgt_Ficc, "
        "B.Event_Fici, B.Refer_Fici, B.Valor_Fici, "
        "C.Nocgc_Loca, C.Nocei_Loca, C.Nocno_Loca, C.S1005_Loca, "
        "D.Nocgc_Empr, D.Nocei_Empr, D.Nocpf_Empr, "
        "E.Descr_Even, E.Rotin_Even, E.Iirrf_Even, E.Iinss_Even, E.Natur_Even, "
        "F.Nocpf_Func, F.Nopis_Func, F.Ocorr_Func, H.Simpn_Empr, I.Atvsn_Fun2, "
        "J.Categ_Fun3, J.Lotac_Fun3, J.Matri_Fun3");
}

// The arguments are SQL expressions pasted in unquoted, such as A.Empre_Ficc or a parameter
// marker, not values. D and F are inner joins: a payslip whose company or worker row is missing
// gives no row at all, while a missing work place or pay item only leaves its columns null.
QString juncoesContracheque(const QString& empresa, const QString& funcionario, const QString& competencia)
{
    return QStringLiteral(
               " Left Join TabFpLoca C On C.Empre_Loca = %1 And C.Codig_Loca = A.Local_Ficc"
               " Join TabGrEmpr D On D.Codig_Empr = %1"
               " Left Join TabFpEven E On E.Codig_Even = B.Event_Fici"
               " Join TabFpFunc F On F.Empre_Func = %1 And F.Codig_Func = %2"
               " Left Join TabFiEmpr H On H.Codig_Empr = %1 And H.Compe_Empr = %3"
               " Left Join TabFpFun2 I On I.Empre_Fun2 = %1 And I.Codig_Fun2 = %2"
               " Left Join TabFpFun3 J On J.Empre_Fun3 = %1 And J.Codig_Fun3 = %2"
               " Left Join TabFpBasu K On K.Codig_Basu = B.Event_Fici")
        .arg(empresa, funcionario, competencia);
}

// Items match their payslip on all five columns; with fewer, the items of another payslip of the
// same worker and month would be mixed in.
QString origemContrachequesPorConjunto()
{
    return QStringLiteral(" From TabFpFicc A"
                          " Left Join TabFpFici B On B.Empre_Fici = A.Empre_Ficc And B.Funci_Fici = A.Funci_Ficc"
                          " And B.Compe_Fici = A.Compe_Ficc And B.Tppgt_Fici = A.Tppgt_Ficc"
                          " And B.Itemf_Fici = A.Itemf_Ficc") +
           juncoesContracheque(QStringLiteral("A.Empre_Ficc"), QStringLiteral("A.Funci_Ficc"),
                               QStringLiteral("A.Compe_Ficc"));
}

// The parentheses around the worker filter are needed because it is a chain of Or branches:
// without them the Is Not Null test would bind to the first branch only.
QString filtroContrachequesFuncionarios(const QString& chave, const QList<int>& bloco)
{
    return QStringLiteral("B.Empre_Fici Is Not Null And (%1)")
        .arg(filtroFuncionarios(chave, QStringLiteral("A.Funci_Ficc"), bloco));
}

// The Is Null branch keeps payslips without items, which the left join returns with a null event.
// An event of 800 or more passes only through the code list or through a K row with Natur_Basu
// filled. The list is inserted right after In, so it must bring its own parentheses; the outer
// pair lets callers join this filter with And.
QString filtroItensContracheque()
{
    return QStringLiteral("(B.Event_Fici Is Null Or B.Event_Fici < 800 Or B.Event_Fici In %1"
                          " Or K.Natur_Basu Is Not Null)")
        .arg(fCodigosBasesRubricas());
}

namespace {

QString texto(const db::Query& q, const char* nome) { return q.field(QString::fromLatin1(nome)).asString().trimmed(); }
// Reads the text first, so a code stored as "07" gives 7. Null gives 0, and text that is not a
// whole number is left to the field's own conversion.
int inteiro(const db::Query& q, const char* nome)
{
    const db::Field f = q.field(QString::fromLatin1(nome));
    if (f.isNull())
        return 0;
    bool ok = false;
    const int n = f.asString().trimmed().toInt(&ok);
    return ok ? n : f.asInteger();
}

}  // namespace

// Starts from the first row wherever the query stood and leaves it at the end; a caller that wants
// to stream rows calls lerLinha itself.
QList<LinhaContracheque> lerLinhas(db::Query& q)
{
    QList<LinhaContracheque> linhas;
    for (q.first(); !q.eof(); q.next())
        linhas.append(lerLinha(q));
    return linhas;
}

LinhaContracheque lerLinha(const db::Query& q)
{
    LinhaContracheque l;
    l.semContracheque = q.isNull(QStringLiteral("TPPGT_FICC"));
    l.empresa = q.field(QStringLiteral("EMPRESA")).asInteger();
    l.funcionario = q.field(QStringLiteral("FUNCIONARIO")).asInteger();
    l.competencia = texto(q, "COMPE_FICC");
    l.tppgt = texto(q, "TPPGT_FICC");
    l.itemf = inteiro(q, "ITEMF_FICC");
    // The null test keeps dtpgt a null QDate, which later code can tell apart from a real payment
    // date.
    if (!q.isNull(QStringLiteral("DTPGT_FICC")))
        l.dtpgt = q.field(QStringLiteral("DTPGT_FICC")).asDate().date();
    l.s1005Loca = texto(q, "S1005_LOCA");
    l.nocgcLoca = texto(q, "NOCGC_LOCA");
    l.noceiLoca = texto(q, "NOCEI_LOCA");
    l.nocnoLoca = texto(q, "NOCNO_LOCA");
    l.nocgcEmpr = texto(q, "NOCGC_EMPR");
    l.noceiEmpr = texto(q, "NOCEI_EMPR");
    l.nocpfEmpr = texto(q, "NOCPF_EMPR");
    l.ocorrFunc = texto(q, "OCORR_FUNC");
    l.simpnEmpr = texto(q, "SIMPN_EMPR");
    l.atvsnFun2 = texto(q, "ATVSN_FUN2");
    l.lotacFun3 = inteiro(q, "LOTAC_FUN3");
    l.nocpfFunc = texto(q, "NOCPF_FUNC");
    l.nopisFunc = texto(q, "NOPIS_FUNC");
    l.matriFun3 = texto(q, "MATRI_FUN3");
    l.categFun3 = q.isNull(QStringLiteral("CATEG_FUN3")) ? 0 : q.field(QStringLiteral("CATEG_FUN3")).asInteger();
    // Taken from the null test and not from evento, because inteiro also turns a null event into
    // 0.
    l.semItem = q.isNull(QStringLiteral("EVENT_FICI"));
    l.evento = inteiro(q, "EVENT_FICI");
    l.referencia = q.field(QStringLiteral("REFER_FICI")).asDouble();
    l.valor = q.isNull(QStringLiteral("VALOR_FICI")) ? Currency() : q.field(QStringLiteral("VALOR_FICI")).asCurrency();
    l.descricao = texto(q, "DESCR_EVEN");
    l.rotina = inteiro(q, "ROTIN_EVEN");
    l.iirrf = inteiro(q, "IIRRF_EVEN");
    l.iinss = inteiro(q, "IINSS_EVEN");
    l.natureza = texto(q, "NATUR_EVEN");
    return l;
}

// The code is padded to three digits and compared group by group: 7 becomes "007" and is found in
// "007125", but not in "100712", whose groups are 100 and 712. A code of four digits never
// matches.
bool listaEventosContem(const QString& lista, int evento)
{
    const QString codigo = QString::number(evento).rightJustified(3, QLatin1Char('0'));
    for (int i = 0; i + 3 <= lista.size(); i += 3)
        if (lista.mid(i, 3) == codigo)
            return true;
    return false;
}

// Sorting comes first because std::unique drops adjacent repeats only. A worker left in two blocks
// would have its rows appended twice by LeituraPlanos. For example, 600 distinct workers give
// blocks of 250, 250 and 100; an empty list gives no block and so no statement.
QList<QList<int>> blocosFuncionarios(const QList<int>& funcionarios)
{
    // Well below the engine's limits of a statement's length and parameters.
    constexpr int Bloco = 250;
    QList<int> ordenados = funcionarios;
    std::sort(ordenados.begin(), ordenados.end());
    ordenados.erase(std::unique(ordenados.begin(), ordenados.end()), ordenados.end());
    QList<QList<int>> blocos;
    for (qsizetype i = 0; i < ordenados.size(); i += Bloco)
        blocos.append(ordenados.mid(i, Bloco));
    return blocos;
}

// The text depends on the block's size, not on its workers, so equal blocks share one statement.
// The first arg call fills %1 and %2 and the second fills %3, so chave and coluna must hold no
// percent markers. An empty block would give an empty condition.
QString filtroFuncionarios(const QString& chave, const QString& coluna, const QList<int>& bloco)
{
    QStringList ramos;
    for (qsizetype i = 0; i < bloco.size(); ++i)
        ramos.append(QStringLiteral("(%1 And %2 = :f%3)").arg(chave, coluna).arg(i));
    return ramos.join(QStringLiteral(" Or "));
}

void ligarFuncionarios(db::Query& query, const QList<int>& bloco)
{
    for (qsizetype i = 0; i < bloco.size(); ++i)
        query.param(QStringLiteral("f%1").arg(i)).setInteger(bloco[i]);
}

// Each call builds a fresh reader and queries again; a loop over workers should keep one
// LeituraPlanos instead.
QList<LinhaPlano> linhasPlano(const TCustomDAO& dao, int nEmpre, int nFunci, const QString& cCompe,
                              const QList<ItemPlanoSaude>& itens)
{
    return LeituraPlanos(dao, nEmpre, {nFunci}, cCompe).linhas(nFunci, itens);
}

// Nothing is read here. A worker missing from this list later gets no lines, even if the tables
// hold some.
LeituraPlanos::LeituraPlanos(const TCustomDAO& dao, int nEmpre, const QList<int>& funcionarios, const QString& cCompe)
    : m_dao(dao), m_empre(nEmpre), m_funcionarios(funcionarios), m_compe(cCompe)
{
}

// Ordering by operator within each worker keeps an operator's lines together, which detOper relies
// on: operators X, X, Y give true, false, true. Contributions without a matching C or D row are
// dropped by the inner joins.
void LeituraPlanos::lerContribuicoes()
{
    m_contribuicoesLidas = true;
    for (const QList<int>& bloco : blocosFuncionarios(m_funcionarios)) {
        auto q = m_dao.CriarQuery(
            QStringLiteral(
                "Select A.Funci_Cben, A.Titul_Cben, B.Nomed_Depe, B.Dtnas_Depe, B.Nocpf_Depe, B.Tesoc_Depe,"
                " C.Nocgc_Bene, C.Rgans_Bene, Sum(A.Vlfun_Cben) Valor"
                " From TabFpCben A"
                " Left Join TabFpDepe B On B.Empre_Depe = A.Empre_Cben And B.Funci_Depe = A.Funci_Cben"
                " And B.Itemd_Depe = A.Titul_Cben"
                " Join TabFpBene C On C.Codig_Bene = A.Codig_Cben"
                " Join TabFpMben D On D.Empre_Mben = A.Empre_Cben And D.Funci_Mben = A.Funci_Cben"
                " And D.Compe_Mben = A.Compe_Cben And D.Codig_Mben = A.Codig_Cben And D.Seque_Mben = A.Seque_Cben"
                " Where (%1) And A.Vlfun_Cben > 0"
                " Group By A.Funci_Cben, A.Titul_Cben, B.Nomed_Depe, B.Dtnas_Depe, B.Nocpf_Depe, B.Tesoc_Depe,"
                " C.Nocgc_Bene, C.Rgans_Bene"
                " Order By A.Funci_Cben, C.Nocgc_Bene, A.Titul_Cben")
                .arg(filtroFuncionarios(QStringLiteral("A.Empre_Cben = :e And A.Compe_Cben = :c"),
                                        QStringLiteral("A.Funci_Cben"), bloco)));
        q->setKeepPrepared(true);  // the same text for every full lot of an export
        q->param(QStringLiteral("e")).setInteger(m_empre);
        q->param(QStringLiteral("c")).setString(m_compe);
        ligarFuncionarios(*q, bloco);
        q->open();
        for (q->first(); !q->eof(); q->next()) {
            QList<LinhaPlano>& linhas = m_contribuicoes[q->field(QStringLiteral("FUNCI_CBEN")).asInteger()];
            LinhaPlano p;
            p.cnpjOper = q->field(QStringLiteral("NOCGC_BENE")).asString().trimmed();
            p.regANS = q->field(QStringLiteral("RGANS_BENE")).asString().trimmed();
            // A line opens an operator when its operator differs from the worker's line before.
            p.detOper = p.cnpjOper != (linhas.isEmpty() ? QString() : linhas.last().cnpjOper);
            const Currency valor = q->field(QStringLiteral("VALOR")).asCurrency();
            // A Titul_Cben of -1 marks the holder's own amount; other values point to the
            // dependant joined through Itemd_Depe. Each line therefore fills either vrPgTit or
            // vlrPgDep, not both.
            if (q->field(QStringLiteral("TITUL_CBEN")).asInteger() == -1) {
                p.vrPgTit = valor;
            } else {
                p.tpDep = q->field(QStringLiteral("TESOC_DEPE")).asString().trimmed();
                p.cpfDep = q->field(QStringLiteral("NOCPF_DEPE")).asString().trimmed();
                p.nmDep = q->field(QStringLiteral("NOMED_DEPE")).asString().trimmed();
                p.dtNascto = q->field(QStringLiteral("DTNAS_DEPE")).asDate();
                p.vlrPgDep = valor;
            }
            linhas.append(p);
        }
    }
}

// The order by Codig_Benf matters: linhas gives an item to the first plan that matches it.
void LeituraPlanos::lerPlanos()
{
    m_planosLidos = true;
    for (const QList<int>& bloco : blocosFuncionarios(m_funcionarios)) {
        auto q = m_dao.CriarQuery(
            QStringLiteral("Select A.Funci_Benf, B.Nocgc_Bene, B.Rgans_Bene, B.Event_Bene, B.Evean_Bene"
                           " From TabFpBenf A"
                           " Join TabFpBene B On B.Codig_Bene = A.Codig_Benf"
                           " Where %1 Order By A.Funci_Benf, A.Codig_Benf")
                .arg(filtroFuncionarios(QStringLiteral("A.Empre_Benf = :e"), QStringLiteral("A.Funci_Benf"), bloco)));
        q->setKeepPrepared(true);
        q->param(QStringLiteral("e")).setInteger(m_empre);
        ligarFuncionarios(*q, bloco);
        q->open();
        for (q->first(); !q->eof(); q->next()) {
            Plano p;
            p.cnpjOper = q->field(QStringLiteral("NOCGC_BENE")).asString().trimmed();
            p.regANS = q->field(QStringLiteral("RGANS_BENE")).asString().trimmed();
            // Kept apart from evento so that a plan with a null event does not match an item whose
            // event is 0.
            p.comEvento = !q->isNull(QStringLiteral("EVENT_BENE"));
            p.evento = p.comEvento ? q->field(QStringLiteral("EVENT_BENE")).asInteger() : 0;
            // Left untrimmed, since listaEventosContem counts its groups from the first character.
            p.eventos = q->field(QStringLiteral("EVEAN_BENE")).asString();
            m_planos[q->field(QStringLiteral("FUNCI_BENF")).asInteger()].append(p);
        }
    }
}

// Without plan items the result is empty and nothing is read, even if the worker has
// contributions. When contributions exist they are returned whole and the values of the items are
// not used.
QList<LinhaPlano> LeituraPlanos::linhas(int nFunci, const QList<ItemPlanoSaude>& itens)
{
    if (itens.isEmpty())
        return {};
    if (!m_contribuicoesLidas)
        lerContribuicoes();
    QList<LinhaPlano> linhas = m_contribuicoes.value(nFunci);
    if (!linhas.isEmpty())
        return linhas;

    // No contribution: the plans of the items, one line per operator.
    if (!m_planosLidos)
        lerPlanos();
    const QList<Plano> planos = m_planos.value(nFunci);
    // Two items of 50.00 and 30.00 whose plans belong to one operator give a single line of 80.00.
    // An item that no plan covers adds nothing.
    for (const ItemPlanoSaude& item : itens) {
        for (const Plano& plano : planos) {
            const bool doItem =
                (plano.comEvento && plano.evento == item.evento) || listaEventosContem(plano.eventos, item.evento);
            if (!doItem)
                continue;
            // Lines are merged by operator, not by plan, so regANS stays that of the plan that
            // opened the line.
            auto it = std::find_if(linhas.begin(), linhas.end(),
                                   [&](const LinhaPlano& l) { return l.cnpjOper == plano.cnpjOper; });
            if (it != linhas.end()) {
                it->vrPgTit += item.valor;
            } else {
                LinhaPlano p;
                p.detOper = true;
                p.cnpjOper = plano.cnpjOper;
                p.regANS = plano.regANS;
                p.vrPgTit = item.valor;
                linhas.append(p);
            }
            break;  // the first plan of the item
        }
    }
    return linhas;
}

}  // namespace payroll
