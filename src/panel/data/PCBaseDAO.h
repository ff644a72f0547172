#pragma once
// Base of the registry's data-access objects. They run on the private
// connection of their owner (the facade, a dialog), which they borrow: every
// row written is committed at once on it, apart from the screens' shared
// transaction.
//
// It finds a work table's primary-key and NOT NULL columns in the Firebird
// catalogue, builds the key conditions and fills their parameters from the
// key record, writes the generic alteration row, gives the next row sequence,
// the head office of a company and the companies subject to eSocial.
//
// Table names come only from the fixed list of work tables; column names come
// from the catalogue and must be plain upper-case identifiers; every value is
// a parameter. Failures are shown to the user and answered as the call says;
// nothing is raised to the caller.
#include "foundation/data/CustomDAO.h"
#include "panel/codes/PCDados.h"

#include <QList>
#include <QStringList>
#include <stdexcept>

namespace db {
class Query;
}

namespace panel {

// The text shown for a failed registry statement.
QString fTextoClasseMensagem(const std::exception& erro);
// Shows it as a warning (and returns it).
QString pExibirErroClasseMensagem(const std::exception& erro);

// Raised inside the registry with a text meant for the user.
class ERegistro : public std::runtime_error {
public:
    explicit ERegistro(const QString& texto) : std::runtime_error(texto.toStdString()), FTexto(texto) {}
    const QString& Texto() const { return FTexto; }

private:
    QString FTexto;
};

enum class TOpcaoWhere { opComWhere, opSemSeque };
using TOpcoesWhere = QList<TOpcaoWhere>;

class TPCBaseDAO : public TCustomDAO {
public:
    explicit TPCBaseDAO(TConexao* AConexao) : TCustomDAO(AConexao) {}
    virtual ~TPCBaseDAO() = default;

    static QString MsgChavesPrimarias();  // "Não foi possível localizar as chaves primárias da tabela !"
    static QString MsgCamposNotNull();
    static QString MsgSequenciaAtual();   // also the head-office failure

    // The table's work table in the catalogue ("TABFP1010") and in a statement.
    static QString fNomeCatalogo(TEsocialTabelas tabela);

    // Primary-key columns in key order. An unreadable or empty key, or a name
    // that is not a plain identifier, shows MsgChavesPrimarias and gives an
    // empty list.
    QStringList GetChavesPrimarias(TEsocialTabelas tabela) const;
    // NOT NULL columns in catalogue order; MsgCamposNotNull and an empty list
    // on the same failures.
    QStringList GetCamposNotNull(TEsocialTabelas tabela) const;

    // " Where A  = :A And B  = :B " (" Where " only with opComWhere; columns
    // holding "SEQUE" left out with opSemSeque); ends with one blank after the
    // last parameter. A list that leaves no condition raises ERegistro with
    // MsgChavesPrimarias.
    static QString GerarWhereSQLChavesPrimarias(const QStringList& chaves, const TOpcoesWhere& opcoes);

    // The key parameters the statement has (prefix + the table's digits, names
    // without regard to case), from the key record: Empre_, Tpres_, TpEnv_,
    // Filia_, Opera_, Ambie_, Codig_, Seque_, Cpres_, Compe_, Dtope_, Proce_,
    // Dtini_, Apura_, and the leave kind Tafas_ (S2230 record) and the
    // reopening flag Reabe_ ("N"). Others are skipped.
    void PreencherWhereChavesPrimarias(const TPCDados& dados, TEsocialTabelas tabela, db::Query& query) const;
    void PreencherInsertChavesPrimarias(const TPCDados& dados, TEsocialTabelas tabela, db::Query& query) const;
    // The keys, then DtAlt_ from Dtope.
    void PreencherInsertCamposNotNull(const TPCDados& dados, TEsocialTabelas tabela, db::Query& query) const;
    // DtEfr_ and DscAl_ from the S2206 employee, Local_ = "1".
    void PreencherInsertCamposExtras(const TPCDados& dados, TEsocialTabelas tabela, db::Query& query) const;

    // The alteration row of dados.Esocial.Tabela: Opera := 1, Seque := the
    // next sequence of the key, read right before the insert; every NOT NULL
    // column (plus the extra columns) from the key record; committed. False
    // after the message when it could not be written.
    bool RegistrarAlteracaoPadrao(TPCDados& dados, const QStringList& extras = {}) const;

    // Highest Seque_ of the rows sharing the key record's other key values; -1
    // when none (and after MsgSequenciaAtual). RetornaSequeProx: plus one.
    int RetornaSequeAtual(TEsocialTabelas tabela, const TPCDados& dados) const;
    int RetornaSequeProx(TEsocialTabelas tabela, const TPCDados& dados) const;

    // Matri_Empr of an establishment (Estab_Empr > 0), else the company itself
    // (also when it has no row, and after MsgSequenciaAtual on failure).
    int RetornaMatriz(int nEmpresa) const;

    // The companies subject to eSocial (Esoci_Emp2 = 'S'), by code; for S1030
    // and S1040 head offices only. The list is empty after the message when
    // the read fails.
    virtual QList<int> ObterEmpresas(TEsocialTabelas tabela) const;

    // Runs a write and commits the private transaction; on failure shows the
    // class-and-message text, rolls back and answers false.
    bool fExecutarRegistro(const std::function<void()>& passo) const;

private:
    QStringList fColunasCatalogo(const QString& sql, TEsocialTabelas tabela, const QString& aviso) const;
};

// The tables of the list that are not among those to remove, in order.
TArrEsocialTabelas RemoverTabelas(const TArrEsocialTabelas& lista, const TArrEsocialTabelas& remover);
// The first competence of obligation of a company's event group, quoted
// ('201807'), as the export computes it.
QString fPCCompetenciaeSocialQuoted(int nEmpresa, int nGrupo);
// The logged user's environment: "0" production, "1" restricted production.
QString fPCAmbienteUsuario();

}  // namespace panel
