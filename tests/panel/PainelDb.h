#pragma once
// The export's test database (fresh demo data brought up to date, ADMIN
// logged in on company 1, competence 201811, messages recorded) with helpers
// for the registry's and the control panel's work-table rows.
#include "export/ExportDb.h"
#include "panel/registry/PCTabelasControllerFactory.h"
#include "panel/rules/PCRegraTabela.h"

#include <QString>

namespace paineltest {

class PainelDb : public exporttest::ExportDb {
public:
    // Reads start a new transaction of the data module (whose transaction
    // keeps a snapshot), so rows committed meanwhile on a private connection show.
    QString scalar(const QString& sql)
    {
        if (Dm->ItrKorven.inTransaction())
            Dm->ItrKorven.commit();
        return ExportDb::scalar(sql);
    }
    int count(const QString& sql) { return scalar(sql).toInt(); }

    // A third company subject to eSocial, a head office of its own.
    void terceiraEmpresa()
    {
        exec(QStringLiteral("Insert Into TabGrEmpr (Codig_Empr, Razao_Empr, Estab_Empr) Values (3, 'TERCEIRA', 0)"));
        exec(QStringLiteral("Insert Into TabGrEmp2 (Codig_Emp2, Esoci_Emp2) Values (3, 'S')"));
    }

    // A work-table row of an event keyed by company, code, competence and
    // sequence; status "null" for none.
    void linha1010(int empresa, int codigo, int seque, int opera, int ambiente, const QString& status,
                   const QString& compe = QStringLiteral("201811"))
    {
        exec(QStringLiteral("Insert Into TabFp1010 (Empre_1010, Codig_1010, Compe_1010, Dtope_1010, Opera_1010, "
                            "Ambie_1010, Seque_1010, Statu_1010) Values (%1, %2, '%3', Date '2018-11-20', %4, %5, %6, %7)")
                 .arg(empresa).arg(codigo).arg(compe).arg(opera).arg(ambiente).arg(seque).arg(status));
    }
};

// Tests of the registry's own rules: registered with the controller factory
// for the test, removed after it.
class RegrasRegistradas : public ::testing::Test {
protected:
    void SetUp() override { panel::pRegistrarRegrasTabelas(); }
    void TearDown() override
    {
        for (panel::TEsocialTabelas t : panel::fTodasTabelas())
            panel::TPCTabelasControllerFactory::Registrar(t, {});
    }
};

}  // namespace paineltest
