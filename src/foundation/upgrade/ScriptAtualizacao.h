#pragma once
// The statements that bring a payroll database to what this program needs
// beyond the payroll product's own schema, in order, each with the probe
// results that make it unnecessary.
#include <QList>
#include <QString>
#include <array>
#include <functional>

// The catalogue probes, numbered as the upgrade knows them.
enum class TSonda : int {
    Local1020 = 1,     // column LOCAL_1020 of TABFP1020
    Tabela1070 = 2,    // table TABFP1070
    Tabela1200 = 3,
    Tabela1210 = 4,
    Tabela1295 = 5,
    Tabela1299 = 6,
    Reabe1299 = 7,     // column REABE_1299 of TABFP1299
    Tabela2205 = 8,
    Dtalt2205 = 9,     // column DTALT_2205 of TABFP2205
    Tabela2206 = 10,
    Tabela2306 = 11,
    Tabela1250 = 12,
    MatriFun3 = 13,    // column MATRI_FUN3 of TABFPFUN3
    SpEsPargUni = 14,  // procedure SPESPARG_UNI
    NaturBasu = 15,    // column NATUR_BASU of TABFPBASU
    Isorg70 = 16,      // column ISORG_EMP2 of TABGREMP2 declared with 70 characters
    Pasct500 = 17,     // column PASCT_EMP2 of TABGREMP2 wide enough for a protected password
    IndiceProtocolo = 18,  // every work table's PROTO_ column leads an index
};
inline constexpr int QuantidadeSondas = 18;

// Probe results, index 1 to QuantidadeSondas.
class TResultadoSondas {
public:
    bool operator[](TSonda s) const { return m_valores[static_cast<int>(s)]; }
    void definir(TSonda s, bool valor) { m_valores[static_cast<int>(s)] = valor; }
    bool todas() const;

private:
    std::array<bool, QuantidadeSondas + 1> m_valores{};
};

// One catalogue probe: a query that counts as true when it returns a row.
// Names go in as bound values.
struct TSondaCatalogo {
    TSonda sonda;
    QString sql;
    QStringList valores;
};
const QList<TSondaCatalogo>& sondasCatalogo();

// One statement of the script. `pular` tells from the probes whether it is not needed.
struct TComandoAtualizacao {
    QString id;  // "01" ... "36", and "09a" ... for the steps that keep old rows
    QString sql;
    std::function<bool(const TResultadoSondas&)> pular;
};
const QList<TComandoAtualizacao>& comandosAtualizacao();
