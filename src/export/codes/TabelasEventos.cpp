/*
 * Answers which group an event code belongs to, whether it has a work table and which columns that
 * table carries. The code lists come from TEventosExportacao on first use and are then kept for
 * the life of the process. Column questions go through Familia::tem, either straight from a
 * predicate or while walking the two column tables in order. Names meant for SQL are built in one
 * chain: colunaSql quotes the result of nomeColuna, which checks the stem and has nomeTabela check
 * the code, so an unknown name ends in an exception and not in a statement.
 */
#include "export/codes/TabelasEventos.h"

#include "export/codes/EventosExportacao.h"
#include "foundation/records/ExportRecords.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The lists hold plain decimal text, so a lookup has to format its code with QString::number as
// well.
QStringList textos(const QList<int>& codigos)
{
    QStringList lista;
    for (int c : codigos)
        lista << QString::number(c);
    return lista;
}


// Key-column families: which codes have them. "exceto" lists the codes that
// do NOT have the family (every other code does).
struct Familia {
    bool exceto;
    std::vector<int> codigos;
    bool tem(int nTabela) const
    {
        // The comparison flips the lookup when exceto is set. For familiaCodig, 1000 is found and
        // true != true gives false; 2200 is not found and false != true gives true. A number that
        // is no event code at all also gets true from an exceto family.
        return (std::find(codigos.begin(), codigos.end(), nTabela) != codigos.end()) != exceto;
    }
};

const Familia familiaCodig{true, {1000, 1070, 1250, 1295, 1299}};
const Familia familiaFilia{false, {1005, 1020, 1060, 1200, 1210, 1250, 2190, 2200, 2205, 2206, 2210, 2230, 2250,
                                   2299, 2300, 2306, 2399}};
const Familia familiaDtIni{false, {2210, 2230, 2250}};
const Familia familiaResci{false, {2299, 2399}};
const Familia familiaApura{false, {1200, 1295, 1299}};
const Familia familiaProce{false, {1070}};
const Familia familiaAfast{false, {2230}};
const Familia familiaReabe{false, {1299}};
const Familia familiaDtAlt{false, {2205, 2206, 2306}};
const Familia familiaDtEfr{false, {2206}};

// The array of these rows is indexed by the TColunaChave value in stem() and tipo(), so its rows
// must stay in enum order. That order is also the key order in statements, so a new column takes
// the same position in both.
struct ColunaChaveInfo {
    TColunaChave coluna;
    const char* stem;
    TTipoColuna tipo;
    // Columns may share a family, as CPRES and TPRES do; they then appear in a table together or
    // not at all.
    const Familia* familia;
};

// In statement order.
const ColunaChaveInfo colunasChaveInfo[] = {
    {TColunaChave::Codig, "CODIG", TTipoColuna::Inteiro, &familiaCodig},
    {TColunaChave::Filia, "FILIA", TTipoColuna::Inteiro, &familiaFilia},
    {TColunaChave::DtIni, "DTINI", TTipoColuna::Data, &familiaDtIni},
    {TColunaChave::CpRes, "CPRES", TTipoColuna::Texto, &familiaResci},
    {TColunaChave::TpRes, "TPRES", TTipoColuna::Inteiro, &familiaResci},
    {TColunaChave::Apura, "APURA", TTipoColuna::Inteiro, &familiaApura},
    {TColunaChave::Proce, "PROCE", TTipoColuna::Texto, &familiaProce},
    {TColunaChave::TAfas, "TAFAS", TTipoColuna::Inteiro, &familiaAfast},
    {TColunaChave::TpEnv, "TPENV", TTipoColuna::Texto, &familiaAfast},
    {TColunaChave::Reabe, "REABE", TTipoColuna::Texto, &familiaReabe},
};

const Familia familiaLocal{false, {1020}};

struct ColunaExtraInfo {
    TColunaExtra coluna;
    const char* stem;
    TTipoColuna tipo;
    const Familia* familia;
};

// Indexed by TColunaExtra in the same way, so rows and enum must keep one order. 2206 takes three
// of these columns: DTALT by one family, DTEFR and DSCAL by another.
const ColunaExtraInfo colunasExtrasInfo[] = {
    {TColunaExtra::Local, "LOCAL", TTipoColuna::Inteiro, &familiaLocal},
    {TColunaExtra::DtAlt, "DTALT", TTipoColuna::Data, &familiaDtAlt},
    {TColunaExtra::DtEfr, "DTEFR", TTipoColuna::Data, &familiaDtEfr},
    {TColunaExtra::DscAl, "DSCAL", TTipoColuna::Texto, &familiaDtEfr},
};

// Stems of the columns common to every work table.
const char* const stemsComuns[] = {"EMPRE", "COMPE", "DTOPE", "OPERA", "AMBIE", "SEQUE", "PROTO", "EVENT",
                                   "DTREC", "DTEST", "DTPRO", "RECIB", "HASHE", "XMLEN", "XMLRT", "FLUXO",
                                   "STATU", "RESPO"};

// The match is exact and case-sensitive against upper-case stems, so the text must be upper-cased
// before the call.
bool stemConhecido(const QString& s)
{
    for (const char* c : stemsComuns)
        if (s == QLatin1String(c))
            return true;
    for (const ColunaChaveInfo& c : colunasChaveInfo)
        if (s == QLatin1String(c.stem))
            return true;
    for (const ColunaExtraInfo& c : colunasExtrasInfo)
        if (s == QLatin1String(c.stem))
            return true;
    return false;
}

// Event codes that have a work table, in the order of the event-code lists.
const QList<int>& tabelasTrabalho()
{
    // The lambda runs once, on the first call; initialisation of a local static is thread-safe in
    // C++, and later calls return the same list.
    static const QList<int> lista = [] {
        QList<int> codigos;
        for (const QString& c : TTabelasEventos::getListaTabelaseSocial()) {
            const TEventoExportacao* e = TEventosExportacao::fEvento(c.toInt());
            // Codes that yield no event, or whose event has no work table, are left out here,
            // while getListaTabelaseSocial() keeps them.
            if (e && e->tabelaTrabalho)
                codigos.append(e->codigo);
        }
        return codigos;
    }();
    return lista;
}

}  // namespace

const QStringList& TTabelasEventos::FTabInicial()
{
    static const QStringList lista = textos(TEventosExportacao::fCodigosGrupo(GrupoTabelas));
    return lista;
}

const QStringList& TTabelasEventos::FTabPeriodicos()
{
    static const QStringList lista = textos(TEventosExportacao::fCodigosGrupo(GrupoPeriodicos));
    return lista;
}

const QStringList& TTabelasEventos::FTabNaoPeriodicos()
{
    static const QStringList lista = textos(TEventosExportacao::fCodigosGrupo(GrupoNaoPeriodicos));
    return lista;
}

std::uint8_t TTabelasEventos::getTipoGrupo(int nTabela)
{
    const QString codigo = QString::number(nTabela);
    if (FTabInicial().contains(codigo))
        return 1;
    if (FTabNaoPeriodicos().contains(codigo))
        return 2;
    if (FTabPeriodicos().contains(codigo))
        return 3;
    return 255;
}

QStringList TTabelasEventos::getListaTabelaseSocial()
{
    // Group 3 comes before group 2 here, so list order does not follow the numbers of
    // getTipoGrupo.
    return FTabInicial() + FTabPeriodicos() + FTabNaoPeriodicos();
}

QStringList TTabelasEventos::getListaTabelaseSocial(const OpcoesListaTabelaseSocial& Opcoes)
{
    QStringList lista;
    if (!Opcoes.contains(OpcaoListaTabelaseSocial::TabFp))
        return lista;
    // This covers codes without a work table too, so an entry in the result does not mean that
    // nomeTabela accepts its code.
    for (const QString& codigo : getListaTabelaseSocial())
        lista << QStringLiteral("TabFp") + codigo;
    return lista;
}

bool TTabelasEventos::fPesquisarDadoComEmpresa(int nTabela)
{
    return nTabela != 1000;
}

// The predicates and the column lists read the same Familia objects, so an edit to a family
// changes both at once.
bool TTabelasEventos::fContemAtributoCodigNaTabela(int nTabela) { return familiaCodig.tem(nTabela); }
bool TTabelasEventos::fContemAtributoFiliaNaTabela(int nTabela) { return familiaFilia.tem(nTabela); }
bool TTabelasEventos::fContemAtributoDtIniNaTabela(int nTabela) { return familiaDtIni.tem(nTabela); }
bool TTabelasEventos::fContemAtributoResciNaTabela(int nTabela) { return familiaResci.tem(nTabela); }
bool TTabelasEventos::fContemAtributoApuraNaTabela(int nTabela) { return familiaApura.tem(nTabela); }
bool TTabelasEventos::fContemAtributoProceNaTabela(int nTabela) { return familiaProce.tem(nTabela); }
bool TTabelasEventos::fContemAtributoAfastNaTabela(int nTabela) { return familiaAfast.tem(nTabela); }
bool TTabelasEventos::fContemAtributoReabeNaTabela(int nTabela) { return familiaReabe.tem(nTabela); }
// This family and the next one decide columns outside the key: they show up in colunasExtras, not
// in colunasChave.
bool TTabelasEventos::fContemAtributoDtAltNaTabela(int nTabela) { return familiaDtAlt.tem(nTabela); }
bool TTabelasEventos::fContemAtributoDtEfrNaTabela(int nTabela) { return familiaDtEfr.tem(nTabela); }

const QList<int>& TTabelasEventos::codigosTabelasTrabalho()
{
    return tabelasTrabalho();
}

bool TTabelasEventos::fTemTabelaTrabalho(int nTabela)
{
    return tabelasTrabalho().contains(nTabela);
}

QString TTabelasEventos::nomeTabela(int nTabela)
{
    if (!fTemTabelaTrabalho(nTabela))
        throw std::invalid_argument("Evento sem tabela de exportação: " + std::to_string(nTabela));
    return QStringLiteral("TABFP") + QString::number(nTabela);
}

QString TTabelasEventos::nomeColuna(const char* stemColuna, int nTabela)
{
    // Upper-casing lets callers pass "Empre" or "EMPRE"; with 2200 both give EMPRE_2200.
    const QString s = QString::fromLatin1(stemColuna).toUpper();
    // Stem and code are checked one by one, not as a pair; colunasChave and colunasExtras tell
    // which columns a code has.
    if (!stemConhecido(s))
        throw std::invalid_argument(std::string("Coluna desconhecida: ") + stemColuna);
    nomeTabela(nTabela);  // validates the code
    return s + QLatin1Char('_') + QString::number(nTabela);
}

QString TTabelasEventos::colunaSql(const char* stemColuna, int nTabela)
{
    // No escaping is needed inside the quotes, as the name is a fixed stem, an underscore and
    // digits.
    return QLatin1Char('"') + nomeColuna(stemColuna, nTabela) + QLatin1Char('"');
}

QString TTabelasEventos::tabelaSql(int nTabela)
{
    return QLatin1Char('"') + nomeTabela(nTabela) + QLatin1Char('"');
}

QList<TColunaChave> TTabelasEventos::colunasChave(int nTabela)
{
    QList<TColunaChave> lista;
    // The walk keeps the table's order, which becomes the key's order. 2230 gives Codig, Filia,
    // DtIni, TAfas, TpEnv; 1000 matches no family and gives an empty list.
    for (const ColunaChaveInfo& c : colunasChaveInfo)
        if (c.familia->tem(nTabela))
            lista << c.coluna;
    return lista;
}

QList<TColunaExtra> TTabelasEventos::colunasExtras(int nTabela)
{
    QList<TColunaExtra> lista;
    // The result is empty for every code other than 1020, 2205, 2206 and 2306.
    for (const ColunaExtraInfo& c : colunasExtrasInfo)
        if (c.familia->tem(nTabela))
            lista << c.coluna;
    return lista;
}

const char* TTabelasEventos::stem(TColunaChave coluna)
{
    // The enum value is the row number: TpRes is 4, and row 4, counted from 0, holds TPRES.
    return colunasChaveInfo[static_cast<int>(coluna)].stem;
}

const char* TTabelasEventos::stem(TColunaExtra coluna)
{
    return colunasExtrasInfo[static_cast<int>(coluna)].stem;
}

TTipoColuna TTabelasEventos::tipo(TColunaChave coluna)
{
    return colunasChaveInfo[static_cast<int>(coluna)].tipo;
}

TTipoColuna TTabelasEventos::tipo(TColunaExtra coluna)
{
    return colunasExtrasInfo[static_cast<int>(coluna)].tipo;
}
