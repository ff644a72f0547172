/*
 * Fills payroll tables with staff and payslips computed wholly from a loop index, so the same
 * arguments give the same values on every run. One function inserts each employee with its
 * complements and dependants; the other inserts a payslip header and its pay items per employee
 * and month. They share no state: each recomputes company and code from the index, so those two
 * formulas must stay alike for payslips to match employees. Each works in one transaction of its
 * own, committed after its last row.
 */
#include "GeradorFolha.h"

#include "platform/TDateTime.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDate>

namespace geradorfolha {

void gerarFuncionarios(db::Database& database, int nFuncionarios)
{
    // Declared before the queries that hold its address, so it is destroyed after them.
    db::Transaction t(database);
    t.start();
    db::Query func(database, &t,
                   "Insert Into TabFpFunc (Empre_Func, Codig_Func, Nomef_Func, Regim_Func, Dtadm_Func, Cargo_Func, "
                   "Salar_Func, Prais_Func, Horar_Func, Consi_Func, Sindi_Func, Tpend_Func, Ender_Func, Numer_Func, "
                   "Bairr_Func, Munic_Func, Nocep_Func, Dtnas_Func, Lcnas_Func, Civil_Func, Racaf_Func, Graui_Func, "
                   "Sexof_Func, Nocpf_Func, Nopis_Func, Trais_Func) Values (:E, :C, :Nome, 1, :Adm, 1, 2500, 'S', 1, "
                   "'S', 1, 'R', 'RUA DAS FLORES', '100', 'CENTRO', 1, '30110-000', :Nasc, 1, '1', :Raca, '07', 'M', "
                   ":Cpf, :Pis, '02')");
    db::Query fun2(database, &t,
                   "Insert Into TabFpFun2 (Empre_Fun2, Codig_Fun2, Nocnh_Fun2, Ctcnh_Fun2, Dtcnh_Fun2) "
                   "Values (:E, :C, :Cnh, :Cat, :Val)");
    db::Query fun3(database, &t,
                   "Insert Into TabFpFun3 (Empre_Fun3, Codig_Fun3, Tpadm_Fun3, Inadm_Fun3, Regim_Fun3, Previ_Fun3, "
                   "Jorna_Fun3, Urban_Fun3, Categ_Fun3, Contr_Fun3, Hrsem_Fun3, Jorns_Fun3, Pnasc_Fun3, Pnaci_Fun3, "
                   "Presi_Fun3, Parci_Fun3) Values (:E, :C, 1, 1, 1, 1, 1, 1, :Cat, 1, 44, 1, 105, 105, 105, 0)");
    db::Query depe(database, &t,
                   "Insert Into TabFpDepe (Empre_Depe, Funci_Depe, Itemd_Depe, Nomed_Depe, Dtnas_Depe, Tipod_Depe, "
                   "Paren_Depe, Nocpf_Depe, Tesoc_Depe) Values (:E, :C, :I, 'DEPENDENTE', :Nasc, '1', '3', :Cpf, 3)");
    for (int i = 0; i < nFuncionarios; ++i) {
        // Index 0 gives company 1 and code 1001, index 1 gives company 2 and code 1002. Codes run
        // on across both companies, so none is used twice.
        const int empresa = 1 + i % 2;
        const int codigo = 1001 + i;
        func.param("E").setInteger(empresa);
        func.param("C").setInteger(codigo);
        func.param("Nome").setString(QStringLiteral("FUNCIONARIO %1").arg(codigo));
        func.param("Adm").setDate(TDateTime::fromDate(QDate(2010, 1, 1).addDays(i % 2000)));
        // The admission and birth offsets leave the same remainder modulo 1000, so hiring comes at
        // least 6610 days after birth, just over 18 years. Index 8000 is at that minimum: born
        // 1991-11-27, hired 2010-01-01. Changing either range can break this.
        func.param("Nasc").setDate(TDateTime::fromDate(QDate(1970, 1, 1).addDays(i % 9000)));
        // One employee in seven without race, one in five without PIS.
        if (i % 7 == 0)
            func.param("Raca").setNull();
        else
            func.param("Raca").setString(QStringLiteral("2"));
        // Eleven digits do not fit an int, hence the long long base.
        func.param("Cpf").setString(QStringLiteral("%1").arg(10000000000LL + i));
        if (i % 5 == 0)
            func.param("Pis").setNull();
        else
            func.param("Pis").setString(QStringLiteral("%1").arg(12000000000LL + i));
        func.exec();

        fun2.param("E").setInteger(empresa);
        fun2.param("C").setInteger(codigo);
        // A driving licence without its category for one in eleven.
        if (i % 11 == 0) {
            fun2.param("Cnh").setString(QStringLiteral("%1").arg(50000000000LL + i));
            fun2.param("Cat").setNull();
            fun2.param("Val").setDate(TDateTime::fromDate(QDate(2025, 1, 1)));
        } else {
            // Nulls are set explicitly because the query is reused and the row before may have
            // filled these parameters.
            fun2.param("Cnh").setNull();
            fun2.param("Cat").setNull();
            fun2.param("Val").setNull();
        }
        fun2.exec();

        fun3.param("E").setInteger(empresa);
        fun3.param("C").setInteger(codigo);
        // Indexes 0, 50, 100 and so on get 901; they are all even, so it occurs only in company 1.
        fun3.param("Cat").setInteger(i % 50 == 0 ? 901 : 101);
        fun3.exec();

        // Employees of company 1 get one dependant, those of company 2 get two.
        for (int d = 1; d <= 1 + i % 2; ++d) {
            depe.param("E").setInteger(empresa);
            depe.param("C").setInteger(codigo);
            depe.param("I").setInteger(d);
            depe.param("Nasc").setDate(TDateTime::fromDate(QDate(2005, 1, 1).addDays((i + d) % 4000)));
            // Index 1 has its second dependant without a CPF (1 + 2 = 3), and index 2 its only
            // one. Otherwise twice the index plus d keeps the numbers distinct.
            if ((i + d) % 3 == 0)
                depe.param("Cpf").setNull();
            else
                depe.param("Cpf").setString(QStringLiteral("%1").arg(30000000000LL + i * 2 + d));
            depe.exec();
        }
    }
    t.commit();
}

// Inserts no employees, so gerarFuncionarios must have run with at least this count for each
// payslip to have its employee.
void gerarContracheques(db::Database& database, int nFuncionarios, const QStringList& competencias)
{
    db::Transaction t(database);
    t.start();
    db::Query ficc(database, &t,
                   "Insert Into TabFpFicc (Empre_Ficc, Funci_Ficc, Compe_Ficc, Tppgt_Ficc, Itemf_Ficc, Dtpgt_Ficc, "
                   "Local_Ficc, Custo_Ficc, Salar_Ficc) Values (:E, :C, :Compe, '01', 1, :Pago, 1, '01.001', 2500)");
    db::Query fici(database, &t,
                   "Insert Into TabFpFici (Empre_Fici, Funci_Fici, Compe_Fici, Tppgt_Fici, Itemf_Fici, Event_Fici, "
                   "Refer_Fici, Valor_Fici) Values (:E, :C, :Compe, '01', 1, :Evento, :Refer, :Valor)");
    for (const QString& competencia : competencias) {
        const QDate inicio = QDate::fromString(competencia + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
        // Going through the next month's first day handles month lengths and leap years: "201602"
        // gives 2016-03-01, then 2016-02-29.
        const QDate pago = inicio.addMonths(1).addDays(-1);
        for (int i = 0; i < nFuncionarios; ++i) {
            const int empresa = 1 + i % 2;
            const int codigo = 1001 + i;
            ficc.param("E").setInteger(empresa);
            ficc.param("C").setInteger(codigo);
            ficc.param("Compe").setString(competencia);
            ficc.param("Pago").setDate(TDateTime::fromDate(pago));
            ficc.exec();
            // Salary (pay item 1) and INSS (510).
            const struct {
                int evento;
                qint64 refer, valor;  // in hundredths
            } itens[] = {{1, 3000, 250000}, {510, 900, 22500}};
            for (const auto& item : itens) {
                fici.param("E").setInteger(empresa);
                fici.param("C").setInteger(codigo);
                fici.param("Compe").setString(competencia);
                fici.param("Evento").setInteger(item.evento);
                // Scale 2 turns 3000 into 30.00 and 250000 into 2500.00, equal to the header's
                // salary; 900 and 22500 become 9.00 and 225.00, which is 9% of it.
                fici.param("Refer").setCurrency(Currency::fromScaled(item.refer, 2));
                fici.param("Valor").setCurrency(Currency::fromScaled(item.valor, 2));
                fici.exec();
            }
        }
    }
    t.commit();
}

}  // namespace geradorfolha
