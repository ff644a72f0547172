/*
 * Turns the key of a work-table row into SQL conditions, parameter bindings and record fields,
 * taking column names from TTabelasEventos by stem and table number. condicoes and condicoesComuns
 * write the text; once the caller has put it in a statement, the atribuir functions fill the
 * parameters of the same names from an rExportacao. LeitorChaves goes the other way: it finds the
 * column places once, then copies row after row into a record. daConsulta and paraConsulta convert
 * between the send and consult records.
 */
#include "export/worktables/ChaveLinha.h"

#include "platform/db/Query.h"

namespace chave {

namespace {

// Each stem here needs its own branch in atribuirComuns; one without a branch would leave its
// parameter unbound.
const char* const stemsComuns[] = {"EMPRE", "COMPE", "DTOPE", "AMBIE", "OPERA", "SEQUE"};

// Only the value argument that matches tipo is used, so callers pass 0 or {} for the other two. An
// empty or marker date is bound as null.
void atribuir(db::ParamRef p, TTipoColuna tipo, int inteiro, const QString& texto, TDateTime data)
{
    switch (tipo) {
    case TTipoColuna::Inteiro:
        p.setInteger(inteiro);
        break;
    case TTipoColuna::Texto:
        p.setString(texto);
        break;
    case TTipoColuna::Data:
        if (data.isEmpty() || data.isNullMarker())
            p.setNull();
        else
            p.setDate(data);
        break;
    }
}

}  // namespace

QString parametro(const char* stem, int nTabela)
{
    return TTabelasEventos::nomeColuna(stem, nTabela);
}

// Each piece begins with " And ", so the text must follow a condition already in the statement; an
// empty list adds nothing. The alias goes straight before the column and has to bring its own dot:
// "a." with table 2200 and Codig gives And a."CODIG_2200" = :CODIG_2200.
QString condicoes(int nTabela, const QList<TColunaChave>& colunas, const QString& alias)
{
    QString sql;
    for (TColunaChave c : colunas) {
        const char* s = TTabelasEventos::stem(c);
        sql += QStringLiteral(" And %1%2 = :%3").arg(alias, TTabelasEventos::colunaSql(s, nTabela), parametro(s, nTabela));
    }
    return sql;
}

QString condicoesComuns(int nTabela, const QList<const char*>& stems, const QString& alias)
{
    QString sql;
    for (const char* s : stems)
        sql += QStringLiteral(" And %1%2 = :%3").arg(alias, TTabelasEventos::colunaSql(s, nTabela), parametro(s, nTabela));
    return sql;
}

void atribuirChaves(db::Query& q, int nTabela, const QList<TColunaChave>& colunas, const rExportacao& r)
{
    for (TColunaChave c : colunas) {
        const QString nome = parametro(TTabelasEventos::stem(c), nTabela);
        // A parameter the statement lacks is skipped, so one column list can serve statements that
        // use only part of the key.
        if (!q.hasParam(nome))
            continue;
        db::ParamRef p = q.param(nome);
        const TTipoColuna tipo = TTabelasEventos::tipo(c);
        // The column chooses the record field and tipo chooses the setter, so both must agree: if
        // the table gave Texto for Codig, an empty text would be bound and r.Codig ignored.
        switch (c) {
        case TColunaChave::Codig: atribuir(p, tipo, r.Codig, {}, {}); break;
        case TColunaChave::Filia: atribuir(p, tipo, r.Filia, {}, {}); break;
        case TColunaChave::DtIni: atribuir(p, tipo, 0, {}, r.DtIni); break;
        case TColunaChave::CpRes: atribuir(p, tipo, 0, r.CpRes, {}); break;
        case TColunaChave::TpRes: atribuir(p, tipo, r.TpRes, {}, {}); break;
        case TColunaChave::Apura: atribuir(p, tipo, r.Apura, {}, {}); break;
        case TColunaChave::Proce: atribuir(p, tipo, 0, r.Proce, {}); break;
        case TColunaChave::TAfas: atribuir(p, tipo, r.TAfas, {}, {}); break;
        case TColunaChave::TpEnv: atribuir(p, tipo, 0, r.TpEnv, {}); break;
        case TColunaChave::Reabe: atribuir(p, tipo, 0, r.Reabe, {}); break;
        }
    }
}

void atribuirComuns(db::Query& q, int nTabela, const rExportacao& r)
{
    for (const char* s : stemsComuns) {
        const QString nome = parametro(s, nTabela);
        if (!q.hasParam(nome))
            continue;
        db::ParamRef p = q.param(nome);
        // Compared as text because == on two char pointers would compare addresses, not letters.
        const QString stem = QString::fromLatin1(s);
        if (stem == QLatin1String("EMPRE"))
            p.setInteger(r.Empre);
        else if (stem == QLatin1String("COMPE"))
            p.setString(r.Compe);
        else if (stem == QLatin1String("DTOPE"))
            p.setDate(r.Dtope);
        else if (stem == QLatin1String("AMBIE"))
            p.setInteger(r.Ambie);
        else if (stem == QLatin1String("OPERA"))
            p.setInteger(r.Opera);
        else if (stem == QLatin1String("SEQUE"))
            p.setInteger(r.Seque);
    }
}

// Binds one column from outside the key list, if the statement has its parameter. For Local
// nothing is bound here even when the parameter exists.
void atribuirExtra(db::Query& q, int nTabela, TColunaExtra coluna, const rExportacao& r)
{
    const QString nome = parametro(TTabelasEventos::stem(coluna), nTabela);
    if (!q.hasParam(nome))
        return;
    db::ParamRef p = q.param(nome);
    const TTipoColuna tipo = TTabelasEventos::tipo(coluna);
    switch (coluna) {
    case TColunaExtra::Local: break;  // decided by the writer
    case TColunaExtra::DtAlt: atribuir(p, tipo, 0, {}, r.DtAlt); break;
    case TColunaExtra::DtEfr: atribuir(p, tipo, 0, {}, r.DtEfr); break;
    case TColunaExtra::DscAl: atribuir(p, tipo, 0, r.DscAl, {}); break;
    }
}

namespace {

// The place of a column in the query; an unknown name raises the query's own error.
int indice(const db::Query& q, const char* stem, int nTabela)
{
    const QString nome = TTabelasEventos::nomeColuna(stem, nTabela);
    const int i = q.fieldIndex(nome);
    if (i < 0)
        q.field(nome);
    return i;
}

}  // namespace

// All names are looked up before any row is read, so a query lacking a key column fails here and
// not halfway through the rows.
LeitorChaves::LeitorChaves(const db::Query& q, int nTabela)
    : m_empre(indice(q, "EMPRE", nTabela)),
      m_compe(indice(q, "COMPE", nTabela)),
      m_dtope(indice(q, "DTOPE", nTabela)),
      m_opera(indice(q, "OPERA", nTabela)),
      m_ambie(indice(q, "AMBIE", nTabela)),
      m_seque(indice(q, "SEQUE", nTabela))
{
    for (TColunaChave c : TTabelasEventos::colunasChave(nTabela))
        m_chaves.append({c, indice(q, TTabelasEventos::stem(c), nTabela)});
}

// Reads by position, so q must have the same column order as the query given to the constructor.
// Text is trimmed to keep padding blanks out of the key. Fields other than the common ones and
// this table's key columns keep what r held, which matters when one record is reused for many
// rows.
void LeitorChaves::ler(const db::Query& q, rExportacao& r) const
{
    r.Empre = q.field(m_empre).asInteger();
    r.Compe = q.field(m_compe).asString().trimmed();
    r.Dtope = q.field(m_dtope).asDate();
    r.Opera = q.field(m_opera).asInteger();
    r.Ambie = q.field(m_ambie).asInteger();
    r.Seque = q.field(m_seque).asInteger();
    for (const auto& [c, i] : m_chaves) {
        const db::Field f = q.field(i);
        switch (c) {
        case TColunaChave::Codig: r.Codig = f.asInteger(); break;
        case TColunaChave::Filia: r.Filia = f.asInteger(); break;
        case TColunaChave::DtIni: r.DtIni = f.asDate(); break;
        case TColunaChave::CpRes: r.CpRes = f.asString().trimmed(); break;
        case TColunaChave::TpRes: r.TpRes = f.asInteger(); break;
        case TColunaChave::Apura: r.Apura = f.asInteger(); break;
        case TColunaChave::Proce: r.Proce = f.asString().trimmed(); break;
        case TColunaChave::TAfas: r.TAfas = f.asInteger(); break;
        case TColunaChave::TpEnv: r.TpEnv = f.asString().trimmed(); break;
        case TColunaChave::Reabe: r.Reabe = f.asString().trimmed(); break;
        }
    }
}

void lerChaves(const db::Query& q, int nTabela, rExportacao& r)
{
    LeitorChaves(q, nTabela).ler(q, r);
}

// Proto, Statu and aSoap are not carried over.
rExportacao daConsulta(const rConsulta& c)
{
    rExportacao r;
    r.Empre = c.Empre;
    r.Funci = c.Funci;
    r.Compe = c.Compe;
    r.Dtope = c.Dtope;
    r.Opera = c.Opera;
    r.Ambie = c.Ambie;
    r.Seque = c.Seque;
    r.Codig = c.Codig;
    r.Filia = c.Filia;
    r.DtIni = c.DtIni;
    r.CpRes = c.CpRes;
    r.TpRes = c.TpRes;
    r.Apura = c.Apura;
    r.Proce = c.Proce;
    r.TAfas = c.TAfas;
    r.TpEnv = c.TpEnv;
    r.Reabe = c.Reabe;
    r.DtAlt = c.DtAlt;
    r.DtEfr = c.DtEfr;
    r.DscAl = c.DscAl;
    r.Recib = c.Recib;
    r.Event = c.Event;
    r.Envio = c.Envio;
    return r;
}

rConsulta paraConsulta(const rExportacao& e, const QString& cProto, int nStatu)
{
    rConsulta c;
    c.Empre = e.Empre;
    c.Funci = e.Funci;
    c.Compe = e.Compe;
    c.Dtope = e.Dtope;
    c.Opera = e.Opera;
    c.Ambie = e.Ambie;
    c.Seque = e.Seque;
    c.Proto = cProto;
    c.Statu = nStatu;
    c.Event = e.Event;
    c.Codig = e.Codig;
    c.Filia = e.Filia;
    c.DtIni = e.DtIni;
    c.CpRes = e.CpRes;
    c.TpRes = e.TpRes;
    c.Apura = e.Apura;
    c.Proce = e.Proce;
    c.TAfas = e.TAfas;
    c.TpEnv = e.TpEnv;
    c.Reabe = e.Reabe;
    c.DtAlt = e.DtAlt;
    // Only the consult field gets the empty date; aSoap below takes e as it is, marker included.
    c.DtEfr = e.DtEfr.isNullMarker() ? TDateTime() : e.DtEfr;
    c.DscAl = e.DscAl;
    c.Recib = e.Recib;
    c.aSoap = e;
    return c;
}

}  // namespace chave
