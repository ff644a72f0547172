#pragma once
// The analyser's test database: the demo data brought up to date, ADMIN on
// company 1, competence 201811, today 20/11/2018, messages recorded; with
// helpers that copy a demo record under a new key and run one analysis.
#include "export/ExportDb.h"
#include "forms/analisador/AnalisadorController.h"
#include "forms/analisador/RegrasAnalise.h"

#include "platform/db/ScriptRunner.h"

#include <QStringList>

namespace analisadortest {

class AnalisadorDb : public exporttest::ExportDb {
public:
    // Copies the row of a table chosen by cOnde, with the given columns
    // replaced by SQL values (column -> expression).
    void copiar(const QString& tabela, const QString& onde, const QList<QPair<QString, QString>>& trocas)
    {
        db::Query q(Dm->IdbKorven, &Dm->ItrKorven,
                    QStringLiteral("Select Trim(RDB$FIELD_NAME) From RDB$RELATION_FIELDS Where RDB$RELATION_NAME = '%1' "
                                   "Order By RDB$FIELD_POSITION")
                        .arg(tabela.toUpper()));
        q.open();
        QStringList colunas;
        QStringList valores;
        for (q.first(); !q.eof(); q.next()) {
            const QString c = q.field(0).asString().trimmed();
            colunas << c;
            QString v = c;
            for (const auto& [coluna, valor] : trocas)
                if (coluna.compare(c, Qt::CaseInsensitive) == 0)
                    v = valor;
            valores << v;
        }
        exec(QStringLiteral("Insert Into %1 (%2) Select %3 From %1 Where %4")
                 .arg(tabela, colunas.join(','), valores.join(','), onde));
    }

    // A new employee of a company, a copy of the demo's employee 1 of company 1
    // (with its two complements), then changed by the given statements' SET parts.
    void funcionario(int empresa, int codigo, const QString& func = {}, const QString& fun2 = {},
                     const QString& fun3 = {})
    {
        const QString e = QString::number(empresa);
        const QString c = QString::number(codigo);
        copiar("TABFPFUNC", "Empre_Func = 1 And Codig_Func = 1", {{"EMPRE_FUNC", e}, {"CODIG_FUNC", c}});
        copiar("TABFPFUN2", "Empre_Fun2 = 1 And Codig_Fun2 = 1", {{"EMPRE_FUN2", e}, {"CODIG_FUN2", c}});
        copiar("TABFPFUN3", "Empre_Fun3 = 1 And Codig_Fun3 = 1", {{"EMPRE_FUN3", e}, {"CODIG_FUN3", c}});
        const QString chave = QStringLiteral(" Where Empre_%1 = %2 And Codig_%1 = %3");
        if (!func.isEmpty())
            exec("Update TabFpFunc Set " + func + chave.arg("Func", e, c));
        if (!fun2.isEmpty())
            exec("Update TabFpFun2 Set " + fun2 + chave.arg("Fun2", e, c));
        if (!fun3.isEmpty())
            exec("Update TabFpFun3 Set " + fun3 + chave.arg("Fun3", e, c));
    }

    // Runs a script (SET TERM blocks allowed) on the main connection.
    void runScript(const QString& script)
    {
        if (Dm->ItrKorven.inTransaction())
            Dm->ItrKorven.commit();
        db::ScriptRunner(Dm->IdbKorven).run(script);
    }

    static TArrCampoAnalise analisar(int tabela, int evento = 0, int empresa = 0, int item = 0,
                                     TOperacaoAnalise op = TOperacaoAnalise::oaListarErros)
    {
        rParametrosListaCamposAnalise p;
        p.opAnalise = op;
        p.nTabela = tabela;
        p.cEmpresaFiltro = evento > 0 ? foundation::CompanyFilter::equal(empresa) : StrFiltroEmpresas;
        p.nEvento = evento;
        p.nItem = item;
        return TAnalisadorController(p).fListaCamposAnalise();
    }

    // The messages of the findings of one record (key, company and item; -1 any item).
    static QStringList mensagensDe(const TArrCampoAnalise& achados, int chave, int empresa, int item = -1)
    {
        QStringList m;
        for (const rArrayCampoAnalise& a : achados)
            if (a.nChave == chave && a.nEmpresa == empresa && (item < 0 || a.nItem == item))
                m << a.cMensagem;
        return m;
    }
};

}  // namespace analisadortest
