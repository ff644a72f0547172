#include "export/pending/AddDadosGrupos.h"

#include "foundation/routines/ConvertError.h"
#include "foundation/routines/EsocialRoutines.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace {

const TRotinaGrupo<TAddDadosExportacaoTabIniciaisDAO> rotinasIniciais[] = {
    {"pS1000", &TAddDadosExportacaoTabIniciaisDAO::pS1000},
};

const QString avisoInserir = QStringLiteral("Não foi possível inserir o registro");
const QString avisoConsultar = QStringLiteral("Não foi possível consultar o dado !");

}  // namespace

bool TAddDadosExportacaoTabIniciaisDAO::fExecutarRotina(const QString& cNome)
{
    return fExecutarPorNome(*this, rotinasIniciais, cNome);
}

QStringList TAddDadosExportacaoTabIniciaisDAO::fRotinas() const
{
    return fNomesRotinas(rotinasIniciais);
}

void TAddDadosExportacaoTabIniciaisDAO::pS1000()
{
    QList<int> empresas;
    int ambiente = 0;
    try {
        ambiente = fStrToInt(fAmbienteUsuario());
        QString sql = QStringLiteral(
            "Select E.Codig_Empr From TabGrEmpr E Left Join TabGrEmp2 C On C.Codig_Emp2 = E.Codig_Empr "
            "Where E.Estab_Empr = 0 And Not Exists ( Select 1 From TabFp1000 T Where T.Empre_1000 = E.Codig_Empr "
            "And T.Ambie_1000 = :Ambiente )");
        if (fFiltrarEmpresasObrigadas())
            sql += QStringLiteral(" And C.Esoci_Emp2 = 'S'");
        sql += QStringLiteral(" Order By E.Codig_Empr");
        auto q = CriarQuery(sql);
        q->param(QStringLiteral("Ambiente")).setInteger(ambiente);
        q->open();
        for (q->first(); !q->eof(); q->next())
            empresas << q->field(QStringLiteral("Codig_Empr")).asInteger();
    } catch (const std::exception&) {
        plat::messages().warning(avisoConsultar);
        return;
    }

    const QDate hoje = plat::Clock::today();
    for (int empresa : empresas) {
        try {
            auto ins = CriarQuery(QStringLiteral(
                "Insert Into TabFp1000 (EMPRE_1000, COMPE_1000, DTOPE_1000, OPERA_1000, AMBIE_1000, SEQUE_1000) "
                "Values (:Empresa, :Competencia, :Data, 0, :Ambiente, 0)"));
            ins->param(QStringLiteral("Empresa")).setInteger(empresa);
            ins->param(QStringLiteral("Competencia")).setString(hoje.toString(QStringLiteral("yyyyMM")));
            ins->param(QStringLiteral("Data")).setDate(TDateTime::fromDate(hoje));
            ins->param(QStringLiteral("Ambiente")).setInteger(ambiente);
            ins->exec();
            transacao().commitRetaining();
        } catch (const std::exception&) {
            desfazer();
            plat::messages().warning(avisoInserir);
        }
    }
}

bool TAddDadosExportacaoTabNaoPeriodicosDAO::fExecutarRotina(const QString&)
{
    return false;
}

QStringList TAddDadosExportacaoTabNaoPeriodicosDAO::fRotinas() const
{
    return {};
}

bool TAddDadosExportacaoTabPeriodicosDAO::fExecutarRotina(const QString&)
{
    return false;
}

QStringList TAddDadosExportacaoTabPeriodicosDAO::fRotinas() const
{
    return {};
}
