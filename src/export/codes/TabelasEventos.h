#pragma once
// The event codes the export knows, their groups, and which key columns the
// work table of each event has. Everything here is data: the code lists and
// the column families are tables walked by one piece of code each.
//
// The export engine, the work-table persistence, the row operations, the
// start of validity and the pending-row dispatcher use these routines to pick
// an event's group, to walk every work table and to build the key of a row.
#include <QList>
#include <QStringList>
#include <cstdint>

// Options of the event-code list.
enum class OpcaoListaTabelaseSocial { TabFp };
using OpcoesListaTabelaseSocial = QList<OpcaoListaTabelaseSocial>;

// A key column of a work table besides the common ones (Empre_, Compe_,
// Dtope_, Opera_, Ambie_, Seque_), in the fixed order used by every statement.
enum class TColunaChave : std::uint8_t { Codig, Filia, DtIni, CpRes, TpRes, Apura, Proce, TAfas, TpEnv, Reabe };

// A column that is written when a row is made but is not part of its key.
enum class TColunaExtra : std::uint8_t { Local, DtAlt, DtEfr, DscAl };

enum class TTipoColuna : std::uint8_t { Inteiro, Texto, Data };

class TTabelasEventos {
public:
    // Event-code lists (texts), in list order.
    static const QStringList& FTabInicial();        // table group, group 1
    static const QStringList& FTabPeriodicos();     // periodic events, group 3
    static const QStringList& FTabNaoPeriodicos();  // non-periodic events, group 2

    // 1 table group, else 2 non-periodic, else 3 periodic, else 255.
    static std::uint8_t getTipoGrupo(int nTabela);
    // Every code: table group, periodic, non-periodic (43 codes).
    static QStringList getListaTabelaseSocial();
    // With TabFp in Opcoes: "TabFp" + each code, same order; else an empty list.
    static QStringList getListaTabelaseSocial(const OpcoesListaTabelaseSocial& Opcoes);
    // Every code but 1000: the row list of the event is filtered by company.
    static bool fPesquisarDadoComEmpresa(int nTabela);

    // Key-column predicates, one per column family.
    static bool fContemAtributoCodigNaTabela(int nTabela);
    static bool fContemAtributoFiliaNaTabela(int nTabela);
    static bool fContemAtributoDtIniNaTabela(int nTabela);
    static bool fContemAtributoResciNaTabela(int nTabela);   // CpRes_, TpRes_
    static bool fContemAtributoApuraNaTabela(int nTabela);
    static bool fContemAtributoProceNaTabela(int nTabela);
    static bool fContemAtributoAfastNaTabela(int nTabela);   // TAfas_, TpEnv_
    static bool fContemAtributoReabeNaTabela(int nTabela);
    static bool fContemAtributoDtAltNaTabela(int nTabela);
    static bool fContemAtributoDtEfrNaTabela(int nTabela);   // DtEfr_, DscAl_

    // ---- Work tables -------------------------------------------------------
    // The 25 event codes that have a work table TabFp<code>, in the order of
    // the event-code lists.
    static const QList<int>& codigosTabelasTrabalho();
    static bool fTemTabelaTrabalho(int nTabela);
    // "TABFP" + code for a code with a work table; std::invalid_argument otherwise.
    // The only way table names reach a statement.
    static QString nomeTabela(int nTabela);
    // Stem + "_" + code in upper case ("EMPRE_2200"); the stem must be one of
    // the fixed stems of the work tables and the code must have a work table
    // (std::invalid_argument otherwise).
    static QString nomeColuna(const char* stem, int nTabela);
    // The same, double-quoted for a statement.
    static QString colunaSql(const char* stem, int nTabela);
    static QString tabelaSql(int nTabela);

    // The per-event key columns of a code, in statement order (Codig, Filia,
    // DtIni, CpRes, TpRes, Apura, Proce, TAfas, TpEnv, Reabe), as the
    // predicates say.
    static QList<TColunaChave> colunasChave(int nTabela);
    // The further columns a new row of the table carries (Local 1020; DtAlt
    // 2205, 2206, 2306; DtEfr and DscAl 2206).
    static QList<TColunaExtra> colunasExtras(int nTabela);
    static const char* stem(TColunaChave coluna);
    static const char* stem(TColunaExtra coluna);
    static TTipoColuna tipo(TColunaChave coluna);
    static TTipoColuna tipo(TColunaExtra coluna);
};
