/*
 * Holds the database steps shared by the groups that create pending rows: reading the head offices
 * to scan and inserting one row into an event's work table. The insert is assembled from the
 * columns the table has and the optional values the row carries, so one method serves tables of
 * different shapes. A routine reads its head offices first and then inserts fact by fact,
 * committing each row or leaving the commit to the end. Failures are caught here, shown as a
 * warning and returned as false.
 */
#include "export/pending/AddDadosGrupos.h"

#include "export/codes/TabelasEventos.h"
#include "foundation/routines/ConvertError.h"
#include "foundation/routines/EsocialRoutines.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

// Appends to the caller's list without clearing it. After a false return the list may hold only
// part of the codes, so the caller should stop.
bool TAddDadosGrupoDAO::fMatrizes(QList<int>& matrizes, bool bTodas) const
{
    // Decides both the :Empresa condition and its binding, which must go together because the
    // parameter exists only when the condition was added.
    const bool umaEmpresa = FEmpresa > 0 && !bTodas;
    try {
        // The left join keeps companies without a TabGrEmp2 row while the filter is off; with it
        // on, their null Esoci_Emp2 fails the test and they drop out.
        QString sql = QStringLiteral(
            "Select E.Codig_Empr From TabGrEmpr E Left Join TabGrEmp2 C On C.Codig_Emp2 = E.Codig_Empr "
            "Where E.Estab_Empr = 0");
        if (fFiltrarEmpresasObrigadas())
            sql += QStringLiteral(" And C.Esoci_Emp2 = 'S'");
        if (umaEmpresa)
            sql += QStringLiteral(" And E.Codig_Empr = :Empresa");
        sql += QStringLiteral(" Order By E.Codig_Empr");
        auto q = CriarQuery(sql);
        if (umaEmpresa)
            q->param(QStringLiteral("Empresa")).setInteger(FEmpresa);
        q->open();
        for (q->first(); !q->eof(); q->next())
            matrizes << q->field(QStringLiteral("Codig_Empr")).asInteger();
        return true;
    } catch (const std::exception&) {
        plat::messages().warning(AvisoConsultar());
        return false;
    }
}

bool TAddDadosGrupoDAO::fInserirPendente(int nTabela, const TLinhaPendente& linha, bool bConfirmar) const
{
    using T = TTabelasEventos;
    const auto col = [nTabela](const char* stem) { return T::colunaSql(stem, nTabela); };
    // The two lists grow in step: each column needs its value at the same position, or values
    // would land in the wrong columns.
    QStringList colunas{col("EMPRE")};
    QStringList valores{QStringLiteral(":Empresa")};
    if (T::fContemAtributoFiliaNaTabela(nTabela)) {
        colunas << col("FILIA");
        valores << QStringLiteral(":Filial");
    }
    if (T::fContemAtributoCodigNaTabela(nTabela)) {
        colunas << col("CODIG");
        valores << QStringLiteral(":Codigo");
    }
    if (T::fContemAtributoProceNaTabela(nTabela)) {
        colunas << col("PROCE");
        valores << QStringLiteral(":Processo");
    }
    // The 1 marks an allotment row. The clean-up of table 1020 deletes only rows whose LOCAL is 0
    // or null.
    if (linha.bLocal1020) {
        colunas << col("LOCAL");
        valores << QStringLiteral("1");
    }
    if (linha.nApura > 0) {
        colunas << col("APURA");
        valores << QStringLiteral(":Apuracao");
    }
    if (!linha.cReabe.isEmpty()) {
        colunas << col("REABE");
        valores << QStringLiteral(":Reabertura");
    }
    if (T::fContemAtributoDtIniNaTabela(nTabela)) {
        colunas << col("DTINI");
        valores << QStringLiteral(":Inicio");
    }
    if (T::fContemAtributoAfastNaTabela(nTabela)) {
        colunas << col("TAFAS") << col("TPENV");
        valores << QStringLiteral(":TipoAfastamento") << QStringLiteral(":TipoEnvio");
    }
    if (T::fContemAtributoResciNaTabela(nTabela)) {
        colunas << col("CPRES") << col("TPRES");
        valores << QStringLiteral(":CompetenciaRescisao") << QStringLiteral(":TipoRescisao");
    }
    colunas << col("COMPE") << col("DTOPE") << col("OPERA") << col("AMBIE") << col("SEQUE");
    valores << QStringLiteral(":Competencia") << QStringLiteral(":Data") << QStringLiteral(":Operacao")
            << QStringLiteral(":Ambiente") << QStringLiteral("0");
    try {
        // Read once, so the default competence and the default date of a row can't fall on
        // different days.
        const QDate hoje = plat::Clock::today();
        auto ins = CriarQuery(QStringLiteral("Insert Into %1 (%2) Values (%3)")
                                  .arg(T::tabelaSql(nTabela), colunas.join(QStringLiteral(", ")),
                                       valores.join(QStringLiteral(", "))));
        ins->param(QStringLiteral("Empresa")).setInteger(linha.nEmpresa);
        // Asking the finished statement for its parameters avoids repeating the conditions above.
        // A new optional column needs a binding here as well.
        if (ins->hasParam(QStringLiteral("Filial")))
            ins->param(QStringLiteral("Filial")).setInteger(linha.nFilial);
        if (ins->hasParam(QStringLiteral("Codigo")))
            ins->param(QStringLiteral("Codigo")).setInteger(linha.nCodigo);
        if (ins->hasParam(QStringLiteral("Processo")))
            ins->param(QStringLiteral("Processo")).setString(linha.cProcesso);
        if (ins->hasParam(QStringLiteral("Apuracao")))
            ins->param(QStringLiteral("Apuracao")).setInteger(linha.nApura);
        if (ins->hasParam(QStringLiteral("Reabertura")))
            ins->param(QStringLiteral("Reabertura")).setString(linha.cReabe);
        if (ins->hasParam(QStringLiteral("Inicio")))
            ins->param(QStringLiteral("Inicio")).setDate(TDateTime::fromDate(linha.dDtIni));
        // TipoEnvio is added only together with TipoAfastamento, so one test covers both.
        if (ins->hasParam(QStringLiteral("TipoAfastamento"))) {
            ins->param(QStringLiteral("TipoAfastamento")).setInteger(linha.nTAfas);
            ins->param(QStringLiteral("TipoEnvio")).setString(linha.cTpEnv);
        }
        if (ins->hasParam(QStringLiteral("CompetenciaRescisao"))) {
            ins->param(QStringLiteral("CompetenciaRescisao")).setString(linha.cCpRes);
            ins->param(QStringLiteral("TipoRescisao")).setInteger(linha.nTpRes);
        }
        ins->param(QStringLiteral("Operacao")).setInteger(linha.nOpera);
        ins->param(QStringLiteral("Competencia"))
            .setString(linha.cCompetencia.isEmpty() ? hoje.toString(QStringLiteral("yyyyMM")) : linha.cCompetencia);
        ins->param(QStringLiteral("Data")).setDate(TDateTime::fromDate(linha.dDtOpe.isValid() ? linha.dDtOpe : hoje));
        ins->param(QStringLiteral("Ambiente")).setInteger(fStrToInt(fAmbienteUsuario()));
        ins->exec();
        // Without this commit the row stays in the open transaction, and the caller must commit
        // it.
        if (bConfirmar)
            transacao().commitRetaining();
        return true;
    } catch (const std::exception&) {
        // Undoes everything since the last commit, which includes earlier rows inserted without
        // bConfirmar.
        desfazer();
        plat::messages().warning(AvisoInserir());
        return false;
    }
}
