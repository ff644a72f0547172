#pragma once
// The payroll names behind the display columns of the export lists: work
// places, pay items, allocations, positions, working hours, environments,
// lawsuits, employees and companies. Each lookup is one bound query; a code
// without a row gives an empty text. Results are kept for the life of the
// object (one listing).
#include "foundation/data/CustomDAO.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

// A lawsuit of the payroll (TabFpProc).
struct TProcessoFolha {
    int Empresa = 0;
    int Tipo = 0;
};

class TDescricaoRegistrosDAO : public TCustomDAO {
public:
    using TCustomDAO::TCustomDAO;

    QString razaoEmpresa(int nEmpresa);                     // TabGrEmpr.Razao_Empr
    QString localTrabalho(int nEmpresa, int nCodigo);       // TabFpLoca.Descr_Loca
    QString rubrica(int nCodigo);                           // TabFpEven (up to 800) / TabFpBasu
    QString lotacao(int nEmpresa, int nCodigo);             // TabFpLota.Descr_Lota
    QString cargo(int nCodigo);                             // TabFpCarg.Descr_Carg
    QString jornada(int nCodigo);                           // TabFpJor1.Descr_Jor1
    QString ambiente(int nEmpresa, int nCodigo);            // TabFpAmb1.Descr_Amb1
    QString funcionario(int nEmpresa, int nCodigo);         // TabFpFunc.Nomef_Func
    // Reads the names of every employee of the companies, one statement per
    // company, for a listing of many of their rows (funcionario() then
    // answers from them).
    void pCarregarFuncionarios(const QSet<int>& empresas);
    // The lawsuit numbered cNumero of the company or of one of its
    // establishments (Matri_Empr = the company); none when there is none.
    std::optional<TProcessoFolha> processo(int nEmpresa, const QString& cNumero);

private:
    QString texto(const QString& chave, const QString& sql, const QList<QVariant>& valores);
    QHash<QString, QString> FCache;
};
