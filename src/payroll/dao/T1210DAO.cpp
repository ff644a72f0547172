/*
 * Builds the payments of a worker from the payslip rows paid within one month. The set's
 * constructor reads the rows per block of workers; Registros then takes one worker's rows in query
 * order, decides each row's payment type, finds or opens the payment of that date and type and the
 * payslip's entry in it, and adds the item to a net amount, the dependants' deduction or a rubric
 * line. The constant tables decide which items are read and which of them become lines.
 * ObterNrRecArq stands apart from this path and looks up the receipt of a termination.
 */
#include "T1210DAO.h"

#include <QDate>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <optional>

#include "foundation/routines/EsocialRoutines.h"
#include "platform/db/Query.h"

using namespace payroll;

namespace {

// Pay items that are no pay line: the net amount and the dependants' deduction.
constexpr int ItemLiquido = 903;
const QSet<int> ItensDeducaoDependentes{927, 937, 967};

// IRRF incidences: the vacation list, and the long list that also selects the
// statement's items (the withheld list is the payslip walk's).
const QSet<int>& irrfFerias()
{
    static const QSet<int> lista{0, 1, 9, 13, 33, 43, 46, 53, 63, 75, 93};
    return lista;
}
const QList<int>& irrfPagamentos()
{
    // Kept as a list because it is joined into the statement, and its fixed order gives the same
    // text each time.
    static const QList<int> lista{0,  1,  9,  11, 12, 13, 14, 15, 31, 32, 33, 34, 35, 41, 42, 43,
                                  44, 46, 47, 51, 52, 53, 54, 55, 61, 62, 63, 64, 70, 71, 72, 73,
                                  74, 75, 76, 77, 78, 79, 81, 82, 83, 91, 92, 93, 94, 95};
    return lista;
}
// Alimony deducted: the line's value is shared among the beneficiaries.
const QSet<int> IrrfPensao{51, 52, 53, 54, 55};

// Categories of workers without bond.
const QSet<int> CategoriasSemVinculo{201, 202, 401, 410, 721, 722, 723, 731, 734, 738, 761, 771, 901, 902};

// Payment types of the event, with the incidences whose items below 800 give a
// rubric line, and the detail block a payslip of that type goes to.
struct TipoPagamento {
    const char* codigo;
    // Points at a set that must outlive the table; null switches the incidence filter off in
    // Registros.
    const QSet<int>* irrfComLinha;
    const char* bloco;
};
const QList<TipoPagamento>& tiposPagamento()
{
    static const QList<TipoPagamento> lista{
        {"1", &irrfRetencoes(), "detPgtoFl"},
        {"2", &irrfRetencoes(), "detPgtoFl"},
        {"3", &irrfRetencoes(), "detPgtoFl"},
        {"7", &irrfFerias(), "detPgtoFer"},
        {"9", nullptr, "detPgtoAnt"},  // every incidence of the statement
    };
    return lista;
}
// An unknown code falls back to the first row, type "1". Registros passes "1", "2", "3", "7" or
// "9", which all have a row, so a new payment type needs its row here or it would silently be
// treated as "1".
const TipoPagamento& tipoPagamento(const QString& codigo)
{
    for (const TipoPagamento& t : tiposPagamento())
        if (codigo == QLatin1String(t.codigo))
            return t;
    return tiposPagamento().first();
}

// The termination work tables, by the payment type that refers to them.
struct TabelaDesligamento {
    const char* tpPgto;
    const char* evento;
};
// The event number serves as the suffix of the table and of its columns in ObterNrRecArq.
constexpr TabelaDesligamento TabelasDesligamento[] = {{"2", "2299"}, {"3", "2399"}};

// Takes yyyymm and gives yyyy-mm: "202403" becomes "2024-03".
QString comoAnoMes(const QString& c) { return c.left(4) + QLatin1Char('-') + c.mid(4, 2); }

struct Beneficiario {
    QString nome;
    QString cpf;
    TDateTime nascimento;
    Currency percentual;
};

// The rows come in Itemp_Pens order, which dividir keeps for the shares. A null percentage counts
// as zero, so that beneficiary still has a place in the list.
QList<Beneficiario> beneficiariosPensao(const TCustomDAO& dao, int nEmpre, int nFunci)
{
    auto q = dao.CriarQuery(QStringLiteral(
        "Select Benef_Pens, Nocpf_Pens, Dtnas_Pens, Refer_Pens From TabFpPens"
        " Where Empre_Pens = :e And Funci_Pens = :f Order By Itemp_Pens"));
    q->param(QStringLiteral("e")).setInteger(nEmpre);
    q->param(QStringLiteral("f")).setInteger(nFunci);
    q->open();
    QList<Beneficiario> lista;
    for (q->first(); !q->eof(); q->next())
        lista.append({q->field(QStringLiteral("BENEF_PENS")).asString().trimmed(),
                      q->field(QStringLiteral("NOCPF_PENS")).asString().trimmed(),
                      q->field(QStringLiteral("DTNAS_PENS")).asDate(),
                      q->isNull(QStringLiteral("REFER_PENS")) ? Currency()
                                                             : q->field(QStringLiteral("REFER_PENS")).asCurrency()});
    return lista;
}

// Shares and beneficiaries are matched by index, so dividirPensao has to give one value per
// percentage in the same order. A zero value or an empty list of beneficiaries gives no shares.
QList<r_Esocial_Pensao> dividir(Currency valor, const QList<Beneficiario>& beneficiarios)
{
    QList<r_Esocial_Pensao> partes;
    if (valor.isZero() || beneficiarios.isEmpty())
        return partes;
    QList<Currency> percentuais;
    for (const Beneficiario& b : beneficiarios)
        percentuais.append(b.percentual);
    const QList<Currency> valores = dividirPensao(valor, percentuais);
    for (int i = 0; i < beneficiarios.size(); ++i)
        partes.append({beneficiarios[i].cpf, beneficiarios[i].nascimento, beneficiarios[i].nome, valores[i]});
    return partes;
}

// The vacation row of the payslip item: start and days; none gives an empty
// start (so that validation reports it) and 0 days.
void lerFerias(const TCustomDAO& dao, int nEmpre, int nFunci, int itemf, r_Esocial_S1210_Pagto& pagto)
{
    auto q = dao.CriarQuery(QStringLiteral(
        "Select Gozo1_Feri, Diasf_Feri From TabFpFeri Where Empre_Feri = :e And Funci_Feri = :f And Itemf_Feri = :i"));
    q->param(QStringLiteral("e")).setInteger(nEmpre);
    q->param(QStringLiteral("f")).setInteger(nFunci);
    q->param(QStringLiteral("i")).setInteger(itemf);
    q->open();
    if (q->eof())
        return;
    // Each column is tested on its own, so a row with a null start still gives its days.
    if (!q->isNull(QStringLiteral("GOZO1_FERI")))
        pagto.dtIniGoz = q->field(QStringLiteral("GOZO1_FERI")).asDate();
    if (!q->isNull(QStringLiteral("DIASF_FERI")))
        pagto.qtDias = q->field(QStringLiteral("DIASF_FERI")).asInteger();
}

// A payslip of a payment: its competence, payment type and item (raw values).
struct ChaveContracheque {
    // Company and worker are not part of the key because it is compared within the rows of a
    // single worker of one company.
    QString competencia;
    QString tppgt;
    int itemf;
    bool operator==(const ChaveContracheque&) const = default;
};

}  // namespace

namespace {

// The check comes first because the date is cut out of the text by position: "202402" gives 1
// February 2024.
QDate inicioDoMes(const QString& competencia)
{
    if (!competenciaValida(competencia))
        throw ECompetenciaInvalida(
            QStringLiteral("A competência \"%1\" dos pagamentos não é um mês válido (aaaamm)").arg(competencia).toStdString());
    return QDate(competencia.left(4).toInt(), competencia.mid(4).toInt(), 1);
}

}  // namespace

T1210Conjunto::T1210Conjunto(const TCustomDAO& dao, int nEmpre, const QList<int>& funcionarios, const QString& cCompe)
    : m_dao(dao), m_empre(nEmpre)
{
    const QDate inicio = inicioDoMes(cCompe.trimmed());
    // Stepping to the next month and back one day finds the last day whatever the month's length:
    // "202402" gives 29/02/2024.
    const QDate fim = inicio.addMonths(1).addDays(-1);

    QStringList incidencias;
    for (int i : irrfPagamentos())
        incidencias << QString::number(i);
    QStringList deducoes;
    for (int i : ItensDeducaoDependentes)
        deducoes << QString::number(i);
    // A QSet has no fixed iteration order; sorting keeps the statement text the same from one
    // block and one call to the next.
    std::sort(deducoes.begin(), deducoes.end());
    for (const QList<int>& bloco : blocosFuncionarios(funcionarios)) {
        // The left join keeps payslips without a termination, for which Compe_Resc comes back
        // null. Rows are chosen by payment date and not by competence, so one month can bring
        // payslips of several competences. The net amount and the dependants' deduction are
        // selected by event number, whatever their incidence. The sort also settles the order of
        // the result, since Registros opens payments and entries as it meets them.
        auto q = dao.CriarQuery(
            QStringLiteral("Select A.Empre_Ficc Empresa, A.Funci_Ficc Funcionario, R.Compe_Resc, %1%2"
                           " Left Join TabFpResc R On R.Empre_Resc = A.Empre_Ficc And R.Funci_Resc = A.Funci_Ficc"
                           " And R.Compe_Resc = A.Compe_Ficc And R.Tipor_Resc = 0"
                           " Where %3 And A.Dtpgt_Ficc Between :d1 And :d2"
                           " And (B.Event_Fici In (%4, %5) Or E.Iirrf_Even In (%6))"
                           " Order By A.Funci_Ficc, A.Dtpgt_Ficc, A.Tppgt_Ficc, A.Itemf_Ficc, A.Compe_Ficc,"
                           " B.Event_Fici")
                .arg(colunasContracheque(), origemContrachequesPorConjunto(),
                     filtroContrachequesFuncionarios(QStringLiteral("A.Empre_Ficc = :e"), bloco),
                     QString::number(ItemLiquido),
                     deducoes.join(QStringLiteral(", ")), incidencias.join(QStringLiteral(", "))));
        q->setKeepPrepared(true);  // the same text for every full lot of an export
        q->param(QStringLiteral("e")).setInteger(nEmpre);
        q->param(QStringLiteral("d1")).setDate(TDateTime::fromDate(inicio));
        q->param(QStringLiteral("d2")).setDate(TDateTime::fromDate(fim));
        ligarFuncionarios(*q, bloco);
        q->open();
        for (q->first(); !q->eof(); q->next()) {
            // A filled Compe_Resc means that the join found a termination in the payslip's own
            // competence.
            Linha l{lerLinha(*q), !q->field(QStringLiteral("COMPE_RESC")).asString().trimmed().isEmpty()};
            m_linhas[l.contracheque.funcionario].append(std::move(l));
        }
    }
}

a_Esocial_S1210 T1210Conjunto::Registros(int nFunci)
{
    const int nEmpre = m_empre;
    // Read once for the call: the worker's alimony beneficiaries.
    std::optional<QList<Beneficiario>> beneficiarios;

    a_Esocial_S1210 resultado;
    // Runs parallel to resultado: chaves[i][j] is the key of resultado[i].infoPagto[j]. Whatever
    // is appended to one must be appended to the other, or items would land in the wrong payslip.
    QList<QList<ChaveContracheque>> chaves;  // per record, the key of each entry
    for (const Linha& linhaLida : m_linhas.value(nFunci)) {
        const LinhaContracheque& l = linhaLida.contracheque;
        // Refused before anything is built: identifiers that do not fit, a blank competence.
        const QString ideDmDev = payroll::ideDmDev(l.tppgt, l.empresa, l.funcionario, l.itemf, l.dtpgt);
        if (!competenciaValida(l.competencia))
            throw ECompetenciaInvalida(QStringLiteral("O contracheque %1 tem a competência \"%2\", que não é um mês válido (aaaamm)")
                                           .arg(ideDmDev, l.competencia)
                                           .toStdString());
        const int categoria = l.categFun3;

        // 1. The payment type.
        if (!m_obrigacao)
            m_obrigacao = fCompetenciaeSocialString(nEmpre, 3).trimmed();
        // Both sides are yyyymm text, so comparing strings follows the calendar: "201712" comes
        // before "201801". When the company's first competence is not a valid month, no payslip
        // counts as earlier.
        const bool anterior = competenciaValida(*m_obrigacao) && l.competencia < *m_obrigacao;
        const bool desligamento = linhaLida.desligamento;
        // The order of the tests matters. A payslip from before the first competence is "9" even
        // with a termination; "03" and "04" are vacation payments only when their competence has
        // no termination; a termination is "3" for the categories without bond and "2" for the
        // others.
        QString tpPgto;
        if (anterior)
            tpPgto = QStringLiteral("9");
        else if ((l.tppgt == QLatin1String("03") || l.tppgt == QLatin1String("04")) && !desligamento)
            tpPgto = QStringLiteral("7");
        else if (desligamento)
            tpPgto = CategoriasSemVinculo.contains(categoria) ? QStringLiteral("3") : QStringLiteral("2");
        else
            tpPgto = QStringLiteral("1");
        const TipoPagamento& tipo = tipoPagamento(tpPgto);

        // 2. The payment of that date and type.
        const QString dtPgto = l.dtpgt.isValid() ? l.dtpgt.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        auto r = std::find_if(resultado.begin(), resultado.end(),
                              [&](const r_Esocial_S1210& p) { return p.dtPgto == dtPgto && p.tpPgto == tpPgto; });
        if (r == resultado.end()) {
            resultado.append(r_Esocial_S1210{});
            chaves.append(QList<ChaveContracheque>{});
            // Appending can move the records, so the iterator is taken again before it is used.
            r = resultado.end() - 1;
        }
        QList<ChaveContracheque>& chavesPagamento = chaves[r - resultado.begin()];
        // These fields are written again for every row of the payment, so the values of its last
        // row stand.
        r->cpfBenef = l.nocpfFunc;
        r->matricula = l.matriFun3;
        r->codCateg = QString::number(categoria).rightJustified(3, QLatin1Char('0'));
        r->dtPgto = dtPgto;
        r->tpPgto = tpPgto;

        // 3. The payslip's entry.
        const ChaveContracheque chave{l.competencia, l.tppgt, l.itemf};
        int indice = chavesPagamento.indexOf(chave);
        // A payslip spans several rows: the first one opens the entry and the later ones find it
        // by key. The vacation row is therefore read once per entry and not once per item.
        if (indice < 0) {
            r_Esocial_S1210_Pagto pagto;
            pagto.infoPagto = QString::fromLatin1(tipo.bloco);
            // A "06" payslip of "202312" gives "2023" under types "1" to "3", but "2023-12" under
            // type "9".
            pagto.perRef = tpPgto == QLatin1String("1") || tpPgto == QLatin1String("2") || tpPgto == QLatin1String("3")
                               ? (l.tppgt == QLatin1String("06") ? l.competencia.left(4) : comoAnoMes(l.competencia))
                               : comoAnoMes(l.competencia);
            if (tpPgto == QLatin1String("7"))
                lerFerias(m_dao, nEmpre, nFunci, l.itemf, pagto);
            pagto.ideDmDev = ideDmDev;
            pagto.indPgtoTt = QStringLiteral("S");
            r->infoPagto.append(pagto);
            chavesPagamento.append(chave);
            indice = r->infoPagto.size() - 1;
        }
        // Taken after the append above, which could have moved the entries and left an earlier
        // reference dangling.
        r_Esocial_S1210_Pagto& pagto = r->infoPagto[indice];

        // 4. and 5. Net amount and dependants' deduction.
        if (l.evento == ItemLiquido) {
            // A vacation's net amount is built from its items in step 6, so adding this item as
            // well would count it twice.
            if (tpPgto != QLatin1String("7"))
                pagto.vrLiq += l.valor;
            continue;
        }
        if (ItensDeducaoDependentes.contains(l.evento)) {
            // The deduction belongs to the payment and not to a payslip; a later deduction item
            // replaces the value instead of adding to it.
            r->vrDedDep = l.valor;
            continue;
        }

        // 6. A vacation's net amount is its earnings less its deductions.
        if (tpPgto == QLatin1String("7")) {
            // Events below 500 add and the others subtract: 3000.00 on event 100 and 250.00 on
            // event 600 leave 2750.00. This has to run before the incidence filter below, so that
            // items without a rubric line still count in the net amount.
            if (l.evento < 500)
                pagto.vrLiq += l.valor;
            else
                pagto.vrLiq -= l.valor;
        }
        if (l.evento < 800) {
            // Items from 800 up skip this test and get a line whatever their incidence. Below 800
            // the payment type's set decides: in a vacation payment incidence 43 gives a line and
            // 41 does not.
            const bool comLinha = tipo.irrfComLinha ? tipo.irrfComLinha->contains(l.iirrf) : true;
            if (!comLinha)
                continue;
        }

        // 7. The rubric line of the item.
        const QString codigo = digitosFixos(l.evento, 3, QStringLiteral("O evento"));
        const Figuras f = figurasPorRotina(l.rotina, l.referencia, l.valor, l.descricao);
        auto linha = std::find_if(pagto.detVerbas.begin(), pagto.detVerbas.end(),
                                  [&](const r_Esocial_Verbas& v) { return v.codRubr == codigo; });
        if (linha == pagto.detVerbas.end()) {
            r_Esocial_Verbas v;
            v.codRubr = codigo;
            v.ideTabRubr = codigo;
            pagto.detVerbas.append(v);
            linha = pagto.detVerbas.end() - 1;
        }
        // Rows of the same event in one payslip share a line. Quantity, value and base add up,
        // while factor, unit value and incidence are those of the latest row: values of 200.00 and
        // 50.00 give 250.00.
        linha->qtdRubr += f.qtdRubr;
        linha->fatorRubr = f.fatorRubr;
        linha->vrUnit = f.vrUnit;
        linha->vrRubr += l.valor;
        linha->vrBcIRRF += l.valor;
        linha->tpBcIRRF = QString::number(l.iirrf).rightJustified(2, QLatin1Char('0'));
        linha->detPenAlim.clear();

        // 8. Alimony deducted: the line's value shared among the beneficiaries.
        if (IrrfPensao.contains(l.iirrf)) {
            // The optional tells "not read yet" from "read and empty", so a worker without
            // beneficiaries is not queried again at each alimony item.
            if (!beneficiarios)
                beneficiarios = beneficiariosPensao(m_dao, nEmpre, nFunci);
            // Shares out the line's accumulated value, not this row's: after rows of 300.00 and
            // 100.00 the division is made anew over 400.00 and replaces the earlier shares.
            linha->detPenAlim = dividir(linha->vrRubr, *beneficiarios);
        }
    }
    return resultado;
}

a_Esocial_S1210 T1210DAO::f_Esocial_S1210(int nEmpre, int nFunci, const QString& cCompe) const
{
    return T1210Conjunto(*this, nEmpre, {nFunci}, cCompe).Registros(nFunci);
}

QString T1210DAO::ObterNrRecArq(int nEmpre, int nFilia, int nFunci, const QString& /*cCompe*/,
                                const QString& tpPgto) const
{
    const TabelaDesligamento* tabela = nullptr;
    for (const TabelaDesligamento& t : TabelasDesligamento)
        if (tpPgto.trimmed() == QLatin1String(t.tpPgto))
            tabela = &t;
    if (!tabela)
        return {};
    const QString e = QString::fromLatin1(tabela->evento);
    // Table and column names cannot be bound as parameters, so the suffix is put into the text; it
    // comes from the constant table and not from tpPgto. "2299" reads Recib_2299 from TabFp2299.
    // The sort puts the newest Dtpro first and rows without one last, with the higher Seque
    // breaking ties, so the first row is the answer.
    auto q = CriarQuery(QStringLiteral("Select Recib_%1 Recibo From TabFp%1"
                                       " Where Empre_%1 = :e And Filia_%1 = :fl And Codig_%1 = :f And Ambie_%1 = :a"
                                       " And Statu_%1 = 4 Order By Dtpro_%1 Desc Nulls Last, Seque_%1 Desc")
                            .arg(e));
    q->param(QStringLiteral("e")).setInteger(nEmpre);
    q->param(QStringLiteral("fl")).setInteger(nFilia);
    q->param(QStringLiteral("f")).setInteger(nFunci);
    q->param(QStringLiteral("a")).setInteger(fAmbienteUsuario().toInt());
    q->open();
    return q->eof() ? QString() : q->field(QStringLiteral("RECIBO")).asString().trimmed();
}
