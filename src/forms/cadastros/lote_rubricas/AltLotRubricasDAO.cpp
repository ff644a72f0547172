/*
 * Keeps the batch rules in TabEs1010 and turns them into UPDATE statements on TABFPEVEN. fRamo
 * makes a rule into a WHEN branch, fAtribuicao wraps the branches of a column in a CASE, and
 * fMontarAlteracaoLote packs these assignments into statements under a size limit, without
 * touching the database. Text and values grow side by side: the n-th "?" belongs to the n-th
 * value, and fAplicar binds by that position. Column names come from constants in the code, while
 * the contents of a rule travel as bound values.
 */
#include "forms/cadastros/lote_rubricas/AltLotRubricasDAO.h"

#include "payroll/records/RecordIO.h"
#include "platform/db/Query.h"

#include <exception>

namespace {

// A rule's list of codes ("001,005,") as the integers it names, written
// between commas (",1,5,"): the form the statement looks a code up in. Pieces
// that are not numbers are left out.
QString fListaNumeros(const QString& cLista)
{
    QString resultado;
    for (const QString& parte : cLista.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = parte.trimmed().toInt(&ok);
        if (ok)
            resultado += u',' + QString::number(n);
    }
    // Without a number the result is empty rather than a lone comma, which tells fRamo to leave
    // the condition out.
    return resultado.isEmpty() ? QString() : resultado + u',';
}

// The positions (from 1) of a flag string's "S", each followed by ","
// ("NSNS" gives "2,4,"); empty when it holds none.
QString fPosicoesMarcadas(const QString& cFlags)
{
    QString resultado;
    for (int i = 0; i < cFlags.size(); ++i)
        if (cFlags.at(i) == u'S')
            resultado += QString::number(i + 1) + u',';
    return resultado;
}

// The length is kept at 1 or more because VARCHAR(0) is not a valid type. The value ",1,5," gives
// CAST(? AS VARCHAR(5)).
QString fTexto(const QString& cValor)
{
    // A text value bound with its own length, so that the engine keeps room for it whole.
    return QStringLiteral("CAST(? AS VARCHAR(%1))").arg(qMax<qsizetype>(1, cValor.size()));
}

// One WHEN branch of a rule and its values.
struct TRamo {
    QString cTexto;
    QVariantList valores;
    // Counts characters, which equal bytes here since the generated text is plain ASCII. The bound
    // values are not part of it.
    int nBytes() const { return static_cast<int>(cTexto.size()); }
};

// Joins the filters that are set with AND. A value is appended in the same step as its condition,
// which keeps the values in the order of the placeholders.
TRamo fRamo(const TTabEs1010& regra)
{
    TRamo ramo;
    QStringList condicoes;
    // The commas on both sides make the match whole: code 1 is sought as ",1,", which is found in
    // ",1,5," but not in ",15,".
    if (const QString eventos = fListaNumeros(regra.EVENT_1010); !eventos.isEmpty()) {
        condicoes << QStringLiteral("POSITION(',' || \"CODIG_EVEN\" || ',' IN %1) > 0").arg(fTexto(eventos));
        ramo.valores << eventos;
    }
    if (const QString rotinas = fListaNumeros(regra.ROTIN_1010); !rotinas.isEmpty()) {
        // The routine compared as a number: its text without leading zeros.
        condicoes << QStringLiteral("POSITION(',' || TRIM(LEADING '0' FROM TRIM(\"ROTIN_EVEN\")) || ',' IN %1) > 0")
                         .arg(fTexto(rotinas));
        ramo.valores << rotinas;
    }
    const std::pair<const QString*, const char*> flags[] = {
        {&regra.BASES_1010.value(), "BASEA_EVEN"},
        {&regra.PAGTO_1010.value(), "PAGTO_EVEN"},
        {&regra.REGIM_1010.value(), "REGIM_EVEN"},
    };
    // A flag string without an "S" adds no condition. One such as "NSNS" is bound as "2,4," and
    // passed to the procedure with the name of its column.
    for (const auto& [cFlags, cColuna] : flags) {
        const QString posicoes = fPosicoesMarcadas(*cFlags);
        if (posicoes.isEmpty())
            continue;
        condicoes << QStringLiteral("(SELECT FIRST 1 \"NRETORNO\" FROM \"SPESCADEIA_SN\"(%1, \"%2\")) = 1")
                         .arg(fTexto(posicoes), QLatin1String(cColuna));
        ramo.valores << posicoes;
    }
    // A rule without conditions gets "1 = 1" and matches every pay item, so branches after it in
    // the same CASE are not reached. The value to write is the last placeholder of the branch and
    // must be appended last.
    ramo.cTexto = QStringLiteral(" WHEN %1 THEN CAST(? AS INTEGER)")
                      .arg(condicoes.isEmpty() ? QStringLiteral("1 = 1") : condicoes.join(QStringLiteral(" AND ")));
    ramo.valores << regra.CONTE_1010;
    return ramo;
}

// "col = CASE WHEN <informed> THEN col <branches> ELSE col END": a pay item
// whose column holds a value keeps it; else the first matching branch gives it.
TComandoLoteRubricas fAtribuicao(const TColunaRubricaLote& coluna, const std::vector<TRamo>& ramos)
{
    const QString c = QStringLiteral("\"%1\"").arg(QLatin1String(coluna.cColuna));
    TComandoLoteRubricas atribuicao;
    // This first branch protects informed values; for NATUR_EVEN it tests IS NOT NULL AND <> 0. It
    // also lets a later statement for the same column leave alone what an earlier one filled in.
    atribuicao.cSql = QStringLiteral("%1 = CASE WHEN %1 IS NOT NULL AND %1 <> %2 THEN %1").arg(c).arg(coluna.nNaoInformado);
    for (const TRamo& ramo : ramos) {
        atribuicao.cSql += ramo.cTexto;
        atribuicao.valores += ramo.valores;
    }
    // A CASE without ELSE yields NULL, which would overwrite the column of pay items that no rule
    // matches.
    atribuicao.cSql += QStringLiteral(" ELSE %1 END").arg(c);
    return atribuicao;
}

const QString ComecoUpdate = QStringLiteral("UPDATE \"TABFPEVEN\" SET ");

}  // namespace

const std::vector<TColunaRubricaLote>& fColunasRubricaLote()
{
    static const std::vector<TColunaRubricaLote> colunas{
        {1, "NATUR_EVEN", 0},
        {2, "IINSS_EVEN", -1},
        {3, "IFGTS_EVEN", -1},
        {4, "IIRRF_EVEN", -1},
        {5, "ISIND_EVEN", -1},
    };
    return colunas;
}

const TColunaRubricaLote* fColunaRubricaLote(int nCampo)
{
    for (const TColunaRubricaLote& coluna : fColunasRubricaLote())
        if (coluna.nCampo == nCampo)
            return &coluna;
    return nullptr;
}

// Works in two passes: the rules are grouped by column into assignments, then the assignments are
// packed into statements. An empty rule list gives an empty result.
std::vector<TComandoLoteRubricas> fMontarAlteracaoLote(const std::vector<std::unique_ptr<TTabEs1010>>& regras,
                                                       int nLimiteBytes)
{
    // The assignments, each within the limit: a column whose branches do not
    // fit gives several assignments of consecutive branches.
    std::vector<std::pair<TComandoLoteRubricas, int>> atribuicoes;
    // The 120 covers the CASE text around the branches: 112 characters for a ten-letter column
    // compared with -1, plus ", ". The start of the UPDATE is counted in each assignment though a
    // statement holds it once, so the estimate errs on the high side.
    const int nFixo = static_cast<int>(ComecoUpdate.size()) + 120;
    for (const TColunaRubricaLote& coluna : fColunasRubricaLote()) {
        std::vector<TRamo> ramos;
        int nBytes = nFixo;
        // Closes the current group of branches. An empty group adds nothing, so a column without
        // rules gets no assignment.
        auto fechar = [&] {
            if (!ramos.empty())
                atribuicoes.emplace_back(fAtribuicao(coluna, ramos), nBytes);
            ramos.clear();
            nBytes = nFixo;
        };
        for (const auto& regra : regras) {
            if (!regra || regra->CAMPO_1010 != coluna.nCampo)
                continue;
            TRamo ramo = fRamo(*regra);
            // With a limit of 1000 and branches of 400, two fit (143 + 800 = 943) and the third
            // opens a new group. An empty group takes its first branch whatever the size, so one
            // oversized branch still goes through alone.
            if (!ramos.empty() && nBytes + ramo.nBytes() > nLimiteBytes)
                fechar();
            nBytes += ramo.nBytes();
            ramos.push_back(std::move(ramo));
        }
        fechar();
    }
    // The statements: as many assignments as fit in each.
    std::vector<TComandoLoteRubricas> comandos;
    int nBytes = 0;
    for (auto& [atribuicao, nTamanho] : atribuicoes) {
        // Two pieces of one column cannot share a statement, where the column would be set twice:
        // the second piece begins with the branch that did not fit beside the first, so their sum
        // passes the limit.
        if (comandos.empty() || nBytes + nTamanho > nLimiteBytes) {
            comandos.push_back({ComecoUpdate, {}});
            nBytes = 0;
        } else {
            comandos.back().cSql += QStringLiteral(", ");
        }
        comandos.back().cSql += atribuicao.cSql;
        comandos.back().valores += atribuicao.valores;
        nBytes += nTamanho;
    }
    return comandos;
}

QString TAltLotRubricasDAO::MsgNaoFoiPossivelRegistrar()
{
    return QStringLiteral("Não foi possível efetuar o registro");
}

std::unique_ptr<TTabEs1010> TAltLotRubricasDAO::Obter(int cCampo, int cConteudo) const
{
    auto q = CriarQuery(QStringLiteral(
        " Select EVENT_1010, ROTIN_1010, BASES_1010, PAGTO_1010, REGIM_1010 From TabEs1010"
        " Where Campo_1010 = :Campo And Conte_1010 = :Conte"));
    q->param(QStringLiteral("Campo")).setInteger(cCampo);
    q->param(QStringLiteral("Conte")).setInteger(cConteudo);
    q->open();
    if (q->eof())
        return nullptr;
    // The key columns are not in the select, so they are filled in from the arguments.
    auto regra = std::make_unique<TTabEs1010>();
    payroll::fillRecord(*regra, *q);
    regra->CAMPO_1010 = cCampo;
    regra->CONTE_1010 = cConteudo;
    return regra;
}

bool TAltLotRubricasDAO::Gravar(const TTabEs1010& Obj, int IntOpc) const
{
    const QList<payroll::ColumnWrite> filtros{"EVENT_1010", "ROTIN_1010", "BASES_1010", "PAGTO_1010", "REGIM_1010"};
    return fExecutarEConfirmar(
        [&] {
            // Any IntOpc other than 2 takes the update, which writes the five filters and finds
            // the row by column number and value.
            if (IntOpc == 2) {
                auto q = CriarQuery(payroll::sqlInsert(TTabEs1010::staticMeta(), payroll::allColumns(TTabEs1010::staticMeta())));
                payroll::bindColumns(*q, Obj, payroll::allColumns(TTabEs1010::staticMeta()));
                q->exec();
            } else {
                auto q = CriarQuery(payroll::sqlUpdate(TTabEs1010::staticMeta(), filtros, {"CAMPO_1010", "CONTE_1010"}));
                payroll::bindColumns(*q, Obj, filtros);
                payroll::bindColumns(*q, Obj, {{"CAMPO_1010"}, {"CONTE_1010"}});
                q->exec();
            }
        },
        MsgNaoFoiPossivelRegistrar());
}

bool TAltLotRubricasDAO::Deletar(int cCampo, int cConteudo) const
{
    return fExecutarEConfirmar(
        [&] {
            auto q = CriarQuery(QStringLiteral("Delete From TabEs1010 Where Campo_1010 = :Campo And Conte_1010 = :Conte"));
            q->param(QStringLiteral("Campo")).setInteger(cCampo);
            q->param(QStringLiteral("Conte")).setInteger(cConteudo);
            q->exec();
        },
        MsgNaoFoiPossivelRegistrar());
}

// The order matters to the caller: fMontarAlteracaoLote keeps it within each column, and there the
// first matching branch wins.
std::vector<std::unique_ptr<TTabEs1010>> TAltLotRubricasDAO::fListarRegras() const
{
    auto q = CriarQuery(QStringLiteral("Select * From TabEs1010 Order By Campo_1010, Conte_1010"));
    q->open();
    std::vector<std::unique_ptr<TTabEs1010>> regras;
    for (q->first(); !q->eof(); q->next()) {
        auto regra = std::make_unique<TTabEs1010>();
        payroll::fillRecord(*regra, *q);
        regras.push_back(std::move(regra));
    }
    return regras;
}

bool TAltLotRubricasDAO::fAplicar(const std::vector<TComandoLoteRubricas>& comandos) const
{
    try {
        for (const TComandoLoteRubricas& comando : comandos) {
            auto q = CriarQuery(comando.cSql);
            for (int i = 0; i < comando.valores.size(); ++i) {
                const QVariant& v = comando.valores.at(i);
                // Two kinds of value occur: the filter lists are text, the value to write is an
                // integer.
                if (v.typeId() == QMetaType::QString)
                    q->param(i).setString(v.toString());
                else
                    q->param(i).setInteger(v.toInt());
            }
            q->exec();
        }
        // Committed only after the last statement, so the split statements take effect together.
        // An empty list also commits and returns true.
        confirmar();
        return true;
    } catch (const std::exception&) {
        // The rollback can throw as well; catching it here keeps the answer a plain false instead
        // of an exception.
        try {
            desfazer();
        } catch (const std::exception&) {
            // The transaction went with the failure.
        }
        return false;
    }
}
