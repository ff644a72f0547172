/*
 * Finds out which kinds of event have movement in the competence being closed and, when none has,
 * from which competence the company has been without movement. Obter goes through the table of
 * events; for each one competenciasComMovimento builds a statement on its work table and returns
 * the competences with movement. Obter uses that set twice: to raise the flag the event answers
 * for, and to keep the newest competence not after the one being closed, from which proxima gives
 * the next.
 */
#include "T1299DAO.h"

#include <QList>
#include <algorithm>
#include <QSet>
#include <QStringList>

#include "foundation/routines/EsocialRoutines.h"
#include "platform/db/Query.h"

namespace {

enum class Resposta { ReNum, Pgtos, AqProd };

// The work tables the closing reads, with their competence column and the
// columns that tell one row apart within a competence.
struct EventoFechamento {
    const char* codigo;
    const char* competencia;
    QStringList chaves;
    Resposta resposta;
    bool anual;  // counted in the annual period too
};

const QList<EventoFechamento>& eventos()
{
    static const QList<EventoFechamento> lista{
        {"2299", "CPRES", {"FILIA", "CODIG", "TPRES"}, Resposta::ReNum, false},
        {"2399", "CPRES", {"FILIA", "CODIG", "TPRES"}, Resposta::ReNum, false},
        {"1200", "COMPE", {"FILIA", "CODIG", "APURA"}, Resposta::ReNum, true},
        {"1210", "COMPE", {"FILIA", "CODIG"}, Resposta::Pgtos, false},
        {"1250", "COMPE", {"FILIA"}, Resposta::AqProd, false},
    };
    return lista;
}

// The competences of the event that have movement.
QSet<QString> competenciasComMovimento(const TCustomDAO& dao, const EventoFechamento& e, int nEmpre, int nApura,
                                       const QString& ambiente)
{
    const QString c = QString::fromLatin1(e.codigo);
    // A column is its stem plus the event number: "FILIA" for event "1200" is FILIA_1200.
    auto col = [&](const QString& stem) { return stem + QLatin1Char('_') + c; };
    QStringList chaves;
    for (const QString& k : e.chaves)
        chaves << col(k);
    const QString comp = col(QString::fromLatin1(e.competencia));
    QString sql = QStringLiteral("Select %1 Competencia, %2, %3 Operacao From TabFp%4 Where %5 = :e And %6 = :a And %7 = 4")
                      .arg(comp, chaves.join(QStringLiteral(", ")), col(QStringLiteral("OPERA")), c,
                           col(QStringLiteral("EMPRE")), col(QStringLiteral("AMBIE")), col(QStringLiteral("STATU")));
    // This table is read for both the monthly and the annual period, so its rows are narrowed to
    // one of them. The other statements have no :p, hence the hasParam test before binding.
    if (c == QLatin1String("1200"))
        sql += QStringLiteral(" And APURA_1200 = :p");
    // Puts the operations on one row next to each other with the newest first, by DTOPE, then
    // DTPRO, then SEQUE. The loop below depends on this, because it looks at the first row of each
    // key and skips the rest.
    sql += QStringLiteral(" Order By 1, %1, %2 Desc, %3 Desc Nulls Last, %4 Desc")
               .arg(chaves.join(QStringLiteral(", ")), col(QStringLiteral("DTOPE")), col(QStringLiteral("DTPRO")),
                    col(QStringLiteral("SEQUE")));
    auto q = dao.CriarQuery(sql);
    q->param(QStringLiteral("e")).setInteger(nEmpre);
    q->param(QStringLiteral("a")).setInteger(ambiente.toInt());
    if (q->hasParam(QStringLiteral("p")))
        q->param(QStringLiteral("p")).setInteger(nApura == 1 ? 1 : 2);
    q->open();
    QSet<QString> comMovimento;
    QString anterior;
    bool primeira = true;
    for (q->first(); !q->eof(); q->next()) {
        QString chave = q->field(QStringLiteral("COMPETENCIA")).asString().trimmed();
        const QString competencia = chave;
        for (const QString& k : chaves)
            chave += QLatin1Char('|') + q->field(k).asString();
        if (!primeira && chave == anterior)
            continue;  // an older operation of the same row
        primeira = false;
        anterior = chave;
        const int op = q->field(QStringLiteral("OPERACAO")).asInteger();
        // The newest operation alone decides: if it is neither 0 nor 1, this key adds no movement
        // even when older operations did. Another key of the same competence can still add it.
        if ((op == 0 || op == 1) && !competencia.isEmpty())
            comMovimento.insert(competencia);
    }
    return comMovimento;
}

// The competence after C: the next month, or the next year for the annual period.
int proxima(int c, bool mensal)
{
    // Competences are yyyymm numbers: 202311 + 1 is 202312, 202312 + 89 is 202401, and the annual
    // step 202312 + 100 is 202412.
    if (!mensal)
        return c + 100;
    return c % 100 == 12 ? c + 89 : c + 1;
}

QString comoAnoMes(const QString& c) { return c.left(4) + QLatin1Char('-') + c.mid(4); }

}  // namespace

rDados1299 T1299DAO::Obter(int nEmpre, int nApura, const QString& cCompe)
{
    FEmpre = QString::number(nEmpre);
    FApura = QString::number(nApura);
    FCompe = cCompe.trimmed();
    const bool mensal = FApura == QLatin1String("1");
    const QString ambiente = fAmbienteUsuario();

    rDados1299 r;
    int ultima = 0;  // the newest competence with movement
    for (const EventoFechamento& e : eventos()) {
        if (!mensal && !e.anual)
            continue;
        const QSet<QString> comMovimento = competenciasComMovimento(*this, e, nEmpre, nApura, ambiente);
        // A blank competence raises no flag, and further down it also gives no competence without
        // movement.
        const bool enviado = !FCompe.isEmpty() && comMovimento.contains(FCompe);
        switch (e.resposta) {
        case Resposta::ReNum: r.snReNum = r.snReNum || enviado; break;
        case Resposta::Pgtos: r.snPgtos = r.snPgtos || enviado; break;
        case Resposta::AqProd: r.snAqProd = r.snAqProd || enviado; break;
        }
        // Movement after the period closed says nothing about it.
        for (const QString& c : comMovimento)
            if (FCompe.isEmpty() || c.toInt() <= FCompe.toInt())
                ultima = std::max(ultima, c.toInt());
    }
    const bool algum = r.snReNum || r.snPgtos || r.snAqProd || r.snComProd || r.snContratAvNP || r.snInfoComplPer;
    if (!algum && !FCompe.isEmpty()) {
        const int fechada = FCompe.toInt();
        // Closing 202405 with the newest movement in 202402 gives 202403. Without earlier movement
        // it is the closing competence itself, which is also the upper limit: in the annual
        // period, closing 202406 after 202312 would give 202412 and is held at 202406.
        const int sem = ultima == 0 ? fechada : std::min(proxima(ultima, mensal), fechada);
        r.cCompSemMovto = comoAnoMes(QString::number(sem));
    }
    return r;
}
