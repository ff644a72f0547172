/*
 * Describes the columns of an event's list and reads their values out of its rows. Two static
 * tables drive it: exibicoes() ties each way of showing rows to its display columns, index field
 * and leading column, and leitores() ties column stems to getters on the work-table record.
 * campos() joins the event's work-table columns with the display columns, and leitor() checks a
 * name against that list before it picks a getter. A stem added to campos() therefore needs an
 * entry in leitores() too, or its column reads as null.
 */
#include "export/rows/LinhaExportacao.h"

#include "export/codes/EventosExportacao.h"
#include "export/codes/TabelasEventos.h"

namespace {

using T = TTabelasEventos;

// Decodes as Latin-1, which suits the plain ASCII column names. Captions with accents use
// QStringLiteral instead, since their UTF-8 bytes would come out garbled here.
QString S(const char* texto)
{
    return QString::fromLatin1(texto);
}

// The display columns of each way of showing rows, the index field of its
// list and the grid's leading column with its caption.
struct Exibicao {
    TExibicaoLinha exibicao;
    QList<TCampoLista> campos;
    // One field name, or several separated by ";".
    const char* indice;
    TColunaPrincipal principal;
};

// Built on the first call and constant afterwards, so the pointers that exibicaoDe() returns into
// it stay valid.
const QList<Exibicao>& exibicoes()
{
    // The sizes of the text columns are more than a description: fMontarLinha() cuts the composed
    // texts to them. Six characters hold a period such as "202403".
    static const TCampoLista funcionario{S("FUNCIONARIO"), TTipoCampo::Texto, 50};
    static const TCampoLista periodo{S("PERIODO"), TTipoCampo::Texto, 6};
    static const TCampoLista descrPeri{S("DESCR_PERI"), TTipoCampo::Texto, 50};
    static const TCampoLista local{S("LOCAL"), TTipoCampo::Texto, 50};
    static const TColunaPrincipal colFuncionario{S("FUNCIONARIO"), QStringLiteral("Funcionário")};
    static const TColunaPrincipal colPeriodo{S("DESCR_PERI"), QStringLiteral("Período")};
    static const TColunaPrincipal colLocal{S("LOCAL"), QStringLiteral("Matriz/Filial.Local")};
    using E = TExibicaoLinha;
    // One entry for each way of showing rows that has a leading column; Nenhuma has none. The
    // index of AvisoPrevio adds the start date to the employee, and its column name carries the
    // event number 2250.
    static const QList<Exibicao> lista = {
        {E::Empresa, {}, "EMPRESA", {S("EMPRESA"), QStringLiteral("Empresa")}},
        {E::Local, {local}, "LOCAL", colLocal},
        {E::Lotacao, {local}, "LOCAL", colLocal},
        {E::Rubrica, {{S("EVENTO"), TTipoCampo::Texto, 50}}, "EVENTO", {S("EVENTO"), QStringLiteral("Evento")}},
        {E::Cargo, {{S("CARGO"), TTipoCampo::Texto, 50}}, "CARGO", {S("CARGO"), QStringLiteral("Cargo")}},
        {E::Jornada, {{S("JORNADA"), TTipoCampo::Texto, 50}}, "JORNADA", {S("JORNADA"), QStringLiteral("Jornada")}},
        {E::Ambiente, {{S("AMBIENTE"), TTipoCampo::Texto, 50}}, "AMBIENTE", {S("AMBIENTE"), QStringLiteral("Ambiente")}},
        {E::Processo, {{S("PROCESSO"), TTipoCampo::Texto, 50}}, "PROCESSO", {S("PROCESSO"), QStringLiteral("Processo")}},
        {E::Funcionario, {funcionario}, "FUNCIONARIO", colFuncionario},
        {E::Afastamento, {funcionario}, "FUNCIONARIO", colFuncionario},
        {E::Filial, {{S("FILIAL"), TTipoCampo::Texto, 50}}, "FILIAL", {S("FILIAL"), QStringLiteral("Empresa")}},
        {E::Periodo, {periodo, descrPeri}, "PERIODO", colPeriodo},
        {E::Fechamento, {periodo, descrPeri, {S("REABERTURA"), TTipoCampo::Texto, 1}}, "PERIODO", colPeriodo},
        {E::AvisoPrevio, {funcionario, {S("DATACANCELAMENTO"), TTipoCampo::DataHora, 0}}, "FUNCIONARIO;DTINI_2250",
         colFuncionario},
    };
    return lista;
}

// Returns a null pointer when the event's way of showing rows has no entry, so callers must test
// it before use.
const Exibicao* exibicaoDe(int nTabela)
{
    const TExibicaoLinha e = TEventosExportacao::fExibicao(nTabela);
    for (const Exibicao& x : exibicoes())
        if (x.exibicao == e)
            return &x;
    return nullptr;
}

TTipoCampo tipoDe(TTipoColuna t)
{
    switch (t) {
    case TTipoColuna::Inteiro:
        return TTipoCampo::Inteiro;
    case TTipoColuna::Texto:
        return TTipoCampo::Texto;
    case TTipoColuna::Data:
        return TTipoCampo::Data;
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new column type is left without a case.
    return TTipoCampo::Texto;
}

// An empty date becomes an invalid QVariant, the null of these lists.
QVariant data(const TDateTime& d)
{
    return d.isEmpty() ? QVariant() : QVariant(d.date());
}

template <class V>
QVariant opcional(const std::optional<V>& v)
{
    // Only a missing value gives null: a status of 0 stays a valid 0.
    return v ? QVariant::fromValue(*v) : QVariant();
}

QVariant texto(const QString& s)
{
    // Empty text counts as null, so a receipt or protocol not yet filled in reads as null and not
    // as "".
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// The work-table columns of a row, by stem.
struct Leitor {
    const char* stem;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    QVariant (*ler)(const TRegistroTrabalho& r);
};

const QList<Leitor>& leitores()
{
    // Codes and key texts are returned as they are, so a 0 or an empty text in them remains a
    // valid value. Dates, optional fields and the texts read through texto() become null when
    // empty.
    static const QList<Leitor> lista = {
        {"EMPRE", [](const TRegistroTrabalho& r) { return QVariant(r.Dados.Empre); }},
        {"COMPE", [](const TRegistroTrabalho& r) { return QVariant(r.Dados.Compe); }},
        {"DTOPE", [](const TRegistroTrabalho& r) { return data(r.Dados.Dtope); }},
        {"OPERA", [](const TRegistroTrabalho& r) { return QVariant(r.Dados.Opera); }},
        {"AMBIE", [](const TRegistroTrabalho& r) { return QVariant(r.Dados.Ambie); }},
        {"SEQUE", [](const TRegistroTrabalho& r) { return QVariant(r.Dados.Seque); }},
        {"CODIG", [](const TRegistroTrabalho& r) { return QVariant(r.Dados.Codig); }},
        {"FILIA", [](const TRegistroTrabalho& r) { return QVariant(r.Dados.Filia); }},
        {"DTINI", [](const TRegistroTrabalho& r) { return data(r.Dados.DtIni); }},
        {"CPRES", [](const TRegistroTrabalho& r) { return QVariant(r.Dados.CpRes); }},
        {"TPRES", [](const TRegistroTrabalho& r) { return QVariant(r.Dados.TpRes); }},
        {"APURA", [](const TRegistroTrabalho& r) { return QVariant(r.Dados.Apura); }},
        {"PROCE", [](const TRegistroTrabalho& r) { return QVariant(r.Dados.Proce); }},
        {"TAFAS", [](const TRegistroTrabalho& r) { return QVariant(r.Dados.TAfas); }},
        {"TPENV", [](const TRegistroTrabalho& r) { return QVariant(r.Dados.TpEnv); }},
        {"REABE", [](const TRegistroTrabalho& r) { return QVariant(r.Dados.Reabe); }},
        {"DTALT", [](const TRegistroTrabalho& r) { return data(r.Dados.DtAlt); }},
        {"DTEFR", [](const TRegistroTrabalho& r) { return data(r.Dados.DtEfr); }},
        {"DSCAL", [](const TRegistroTrabalho& r) { return texto(r.Dados.DscAl); }},
        {"PROTO", [](const TRegistroTrabalho& r) { return texto(r.Proto); }},
        {"EVENT", [](const TRegistroTrabalho& r) { return texto(r.Dados.Event); }},
        {"DTREC", [](const TRegistroTrabalho& r) { return opcional(r.Dtrec); }},
        {"DTEST", [](const TRegistroTrabalho& r) { return opcional(r.Dtest); }},
        {"DTPRO", [](const TRegistroTrabalho& r) { return opcional(r.Dtpro); }},
        {"RECIB", [](const TRegistroTrabalho& r) { return texto(r.Dados.Recib); }},
        {"HASHE", [](const TRegistroTrabalho& r) { return texto(r.Hashe); }},
        {"FLUXO", [](const TRegistroTrabalho& r) { return opcional(r.Fluxo); }},
        {"STATU", [](const TRegistroTrabalho& r) { return opcional(r.Statu); }},
        {"RESPO", [](const TRegistroTrabalho& r) { return opcional(r.Respo); }},
    };
    return lista;
}

}  // namespace

QList<TCampoLista> TCamposLista::camposExibicao(int nTabela)
{
    const Exibicao* e = exibicaoDe(nTabela);
    return e ? e->campos : QList<TCampoLista>();
}

QString TCamposLista::getNomeCampoIndexFieldName(int nTabela)
{
    const Exibicao* e = exibicaoDe(nTabela);
    return e ? S(e->indice) : QString();
}

// An event shown by company has no display columns of its own, yet its leading column is EMPRESA,
// which campos() adds for every event.
std::optional<TColunaPrincipal> TCamposLista::colunaPrincipal(int nTabela)
{
    const Exibicao* e = exibicaoDe(nTabela);
    return e ? std::optional<TColunaPrincipal>(e->principal) : std::nullopt;
}

QList<TCampoLista> TCamposLista::campos(int nTabela)
{
    QList<TCampoLista> lista;
    // Builds the event's own name for a stem, for example STATU_1010. The size stays 0 where none
    // is given, as for the key and extra columns below.
    const auto coluna = [&](const char* stem, TTipoCampo tipo, int tamanho = 0) {
        lista.append({T::nomeColuna(stem, nTabela), tipo, tamanho});
    };
    coluna("EMPRE", TTipoCampo::Inteiro);
    coluna("COMPE", TTipoCampo::Texto, 6);
    coluna("DTOPE", TTipoCampo::Data);
    coluna("OPERA", TTipoCampo::Inteiro);
    coluna("AMBIE", TTipoCampo::Inteiro);
    coluna("SEQUE", TTipoCampo::Inteiro);
    for (TColunaChave c : T::colunasChave(nTabela))
        coluna(T::stem(c), tipoDe(T::tipo(c)));
    // Local is skipped here, and since leitor() accepts a work-table name only if it is in this
    // list, that column cannot be read through its stem either.
    for (TColunaExtra c : T::colunasExtras(nTabela))
        if (c != TColunaExtra::Local)
            coluna(T::stem(c), tipoDe(T::tipo(c)));
    coluna("PROTO", TTipoCampo::Texto, 30);
    coluna("EVENT", TTipoCampo::Texto, 36);
    coluna("DTREC", TTipoCampo::DataHora);
    coluna("DTEST", TTipoCampo::DataHora);
    coluna("DTPRO", TTipoCampo::DataHora);
    coluna("RECIB", TTipoCampo::Texto, 100);
    coluna("HASHE", TTipoCampo::Texto, 100);
    coluna("FLUXO", TTipoCampo::Inteiro);
    coluna("STATU", TTipoCampo::Inteiro);
    coluna("RESPO", TTipoCampo::Inteiro);
    // From here on the names carry no event number, so they are the same for every event that has
    // them.
    lista.append({S("RAZAO_EMPR"), TTipoCampo::Texto, 100});
    lista.append({S("EMPRESA"), TTipoCampo::Texto, 150});
    lista.append({S("ENVIO"), TTipoCampo::Logico, 0});
    lista.append(camposExibicao(nTabela));
    return lista;
}

// Resolves the name again on every call, and for a work-table column that means building the whole
// column list. For a loop over many rows, take leitor() once before it.
QVariant TCamposLista::valor(int nTabela, const TLinhaExportacao& linha, const QString& cCampo)
{
    return leitor(nTabela, cCampo)(linha);
}

TCamposLista::TLeitorCampo TCamposLista::leitor(int nTabela, const QString& cCampo)
{
    // Callers may pass any case and outer blanks; the comparisons below rely on upper-case names.
    const QString campo = cCampo.trimmed().toUpper();
    if (campo == QLatin1String("RAZAO_EMPR"))
        return [](const TLinhaExportacao& l) { return texto(l.Registro.Razao); };
    if (campo == QLatin1String("EMPRESA"))
        return [](const TLinhaExportacao& l) { return QVariant(l.Empresa); };
    if (campo == QLatin1String("ENVIO"))
        return [](const TLinhaExportacao& l) { return opcional(l.Envio); };
    // A display value of the row itself, else the work-table column of the event.
    QVariant (*ler)(const TRegistroTrabalho&) = nullptr;
    // For event 1010 the suffix is "_1010", so "STATU_1010" leaves the stem "STATU". The same name
    // asked of event 1020 does not match and gets no getter.
    const QString sufixo = QLatin1Char('_') + QString::number(nTabela);
    if (campo.endsWith(sufixo)) {
        // A stem with a getter is not enough: the column must belong to this event. Otherwise a
        // field the event's table lacks would show the record's default value instead of null.
        bool existe = false;
        for (const TCampoLista& c : campos(nTabela))
            existe = existe || c.nome == campo;
        const QString stem = campo.chopped(sufixo.size());
        for (const Leitor& l : leitores())
            if (existe && !ler && stem == QLatin1String(l.stem))
                ler = l.ler;
    }
    // The name and the getter are captured by value, so the reader can be kept after this call
    // returns. A display value stored under the name wins over the getter.
    return [campo, ler](const TLinhaExportacao& l) -> QVariant {
        const auto exibido = l.Exibicao.constFind(campo);
        if (exibido != l.Exibicao.constEnd())
            return *exibido;
        // An unknown name, or a display column not filled in for this row, ends here as null.
        return ler ? ler(l.Registro) : QVariant();
    };
}
