/*
 * Reads and writes the street types and registers those that employees use but the table lacks.
 * Gravar runs through fExecutarEConfirmar by itself, whereas fCadastrarTipoFuncionario confirms
 * nothing: the batch function at the end calls confirmar() once for all rows, or desfazer() on an
 * error.
 */
#include "foundation/tiplog/TipLogDao.h"

#include <QStringList>

#include "foundation/data/Conexao.h"
#include "foundation/data/DataModule.h"
#include "foundation/forms/ProgressDev.h"
#include "foundation/shell/MainWindow.h"
#include "platform/db/Error.h"
#include "platform/db/StoredProc.h"

// A connection set in Conexao takes precedence and is connected before its database is handed out;
// otherwise the data module's database is used.
db::Database& TTipLogDao::banco() const
{
    if (Conexao) {
        Conexao->conectar();
        return Conexao->IBDatabase;
    }
    return Dm->IdbKorven;
}

// Never returns nullptr: for an unknown code the object carries just the code, so a caller that
// must know whether the row exists asks fExiste first.
std::unique_ptr<TTabGrLogr> TTipLogDao::Obter(const QString& cCodigo) const
{
    auto obj = std::make_unique<TTabGrLogr>();
    obj->setCODIG_LOGR(cCodigo);
    auto q = CriarQuery(QStringLiteral("Select Descr_Logr, Esoci_Logr, Lgnis_Logr From TabGrLogr "
                                       "Where Codig_Logr = :Codig_Logr"));
    q->param(QStringLiteral("Codig_Logr")).setString(cCodigo);
    q->open();
    if (!q->eof()) {
        obj->setDESCR_LOGR(q->field(QStringLiteral("Descr_Logr")).asString());
        obj->setESOCI_LOGR(q->field(QStringLiteral("Esoci_Logr")).asString());
        obj->setLGNIS_LOGR(q->field(QStringLiteral("Lgnis_Logr")).asString());
    }
    return obj;
}

bool TTipLogDao::Gravar(const TTabGrLogr& Obj, int nTipo) const
{
    // Any nTipo other than TipoInclusao updates. Both statements name the same four parameters, so
    // one binding block serves them; the update uses the code only to find the row.
    return fExecutarEConfirmar([&] {
        auto q = CriarQuery(nTipo == TipoInclusao
                                ? QStringLiteral("Insert Into TabGrLogr (Codig_Logr, Descr_Logr, Esoci_Logr, Lgnis_Logr) "
                                                 "Values (:Codig_Logr, :Descr_Logr, :Esoci_Logr, :Lgnis_Logr)")
                                : QStringLiteral("Update TabGrLogr Set Descr_Logr = :Descr_Logr, "
                                                 "Esoci_Logr = :Esoci_Logr, Lgnis_Logr = :Lgnis_Logr "
                                                 "Where Codig_Logr = :Codig_Logr"));
        q->param(QStringLiteral("Codig_Logr")).setString(Obj.CODIG_LOGR());
        q->param(QStringLiteral("Descr_Logr")).setString(Obj.DESCR_LOGR());
        q->param(QStringLiteral("Esoci_Logr")).setString(Obj.ESOCI_LOGR());
        q->param(QStringLiteral("Lgnis_Logr")).setString(Obj.LGNIS_LOGR());
        q->exec();
    });
}

bool TTipLogDao::fExiste(const QString& cCodigo) const
{
    db::StoredProc sp(banco(), &transacao(), QStringLiteral("SpGrLogr_Uni"));
    sp.param(QStringLiteral("pCodig")).setString(cCodigo);
    sp.open();
    return sp.recordCount() > 0;
}

QStringList TTipLogDao::fTiposSemCadastro() const
{
    // A null employee type matches no row and is therefore listed too.
    auto q = CriarQuery(QStringLiteral("Select Distinct A.Tpend_Func From TabFpFunc A "
                                       "Left Join TabGrLogr B On A.Tpend_Func = B.Codig_Logr "
                                       "Where B.Codig_Logr Is Null"));
    q->open();
    QStringList tipos;
    for (q->first(); !q->eof(); q->next())
        tipos << q->field(QStringLiteral("Tpend_Func")).asString();
    return tipos;
}

bool TTipLogDao::fCadastrarTipoFuncionario(const QString& cTipo) const
{
    // Trimming can make two listed values equal. For " RUA" and "RUA" the first is inserted, and
    // fExiste, on the same transaction, then finds it and skips the second.
    const QString codigo = cTipo.trimmed();
    if (codigo.isEmpty() || fExiste(codigo))
        return false;
    db::StoredProc sp(banco(), &transacao(), QStringLiteral("SPGRLOGR_INS"));
    sp.param(QStringLiteral("pCodig")).setString(codigo);
    sp.param(QStringLiteral("pESoci")).setString(QString());
    sp.param(QStringLiteral("pDescr")).setString(cTipo);
    sp.param(QStringLiteral("pLgNis")).setString(QString());
    sp.execProc();
    return true;
}

int fCadastrarLogradourosFuncionarios()
{
    TTipLogDao dao;
    TFrmProgressDev::Executar(QStringLiteral("Cadastrando Logradouros dos Funcionários. Aguarde..."), mdiMenu);
    int inseridos = 0;
    // One failure abandons the whole batch: the progress display is ended, the work undone and the
    // exception passed on.
    try {
        const QStringList tipos = dao.fTiposSemCadastro();
        TFrmProgressDev::IniciarProgresso(static_cast<int>(tipos.size()));
        for (const QString& tipo : tipos) {
            TFrmProgressDev::IncrementarProgresso();
            // Progress counts every listed type, the result only the inserted ones: five types
            // with one blank give five steps and return 4.
            if (dao.fCadastrarTipoFuncionario(tipo))
                ++inseridos;
        }
    } catch (...) {
        TFrmProgressDev::Encerrar();
        dao.desfazer();
        throw;
    }
    TFrmProgressDev::Encerrar();
    dao.confirmar();
    return inseridos;
}
