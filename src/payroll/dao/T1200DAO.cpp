#include "T1200DAO.h"

#include "platform/db/Query.h"

using namespace payroll;

a_Esocial_S1200 T1200DAO::f_Esocial_S1200(int nEmpre, int nFunci, const QString& cCompe, int nApura) const
{
    auto q = CriarQuery(
        QStringLiteral("Select A.Empre_Ficc Empresa, A.Funci_Ficc Funcionario, %1"
                       " From TabFpFicc A"
                       " Join TabFpFici B On B.Empre_Fici = A.Empre_Ficc And B.Funci_Fici = A.Funci_Ficc"
                       " And B.Compe_Fici = A.Compe_Ficc And B.Tppgt_Fici = A.Tppgt_Ficc And B.Itemf_Fici = A.Itemf_Ficc"
                       "%2"
                       " Where A.Empre_Ficc = :e And A.Funci_Ficc = :f And A.Compe_Ficc = :c And %3 And %4"
                       " Order By A.Tppgt_Ficc, A.Itemf_Ficc, B.Event_Fici")
            .arg(colunasContracheque(),
                 juncoesContracheque(QStringLiteral("A.Empre_Ficc"), QStringLiteral("A.Funci_Ficc"),
                                     QStringLiteral("A.Compe_Ficc")),
                 nApura == 1 ? QStringLiteral("A.Tppgt_Ficc Not In ('06', '07')")
                             : QStringLiteral("A.Tppgt_Ficc = '06'"),
                 filtroItensContracheque()));
    q->param(QStringLiteral("e")).setInteger(nEmpre);
    q->param(QStringLiteral("f")).setInteger(nFunci);
    q->param(QStringLiteral("c")).setString(cCompe);
    q->open();
    const QList<LinhaContracheque> linhas = lerLinhas(*q);
    const QList<Contracheque> folhas =
        percorrerContracheques(linhas, RegrasContracheque{irrfRetencoes(), inssSemLinhaRemuneracao()});

    a_Esocial_S1200 resultado;
    for (const Contracheque& c : folhas) {
        q->moveTo(c.primeiraLinha);
        r_Esocial_S1200 r;
        r.cpfTrab = q->field(QStringLiteral("NOCPF_FUNC")).asString().trimmed();
        r.nisTrab = q->field(QStringLiteral("NOPIS_FUNC")).asString().trimmed();
        const QString matri = q->field(QStringLiteral("MATRI_FUN3")).asString().trimmed();
        r.matricula = !matri.isEmpty() ? matri
                                       : digitosFixos(nEmpre, 4, QStringLiteral("A empresa")) + QLatin1Char('.')
                                             + digitosFixos(nFunci, 6, QStringLiteral("O funcionário"));
        r.codCateg = q->isNull(QStringLiteral("CATEG_FUN3")) ? 0 : q->field(QStringLiteral("CATEG_FUN3")).asInteger();
        r.grauExp = c.grauExp;
        r.indSimples = c.indSimples;
        r.ideEstabLot_tpInsc = QString::number(c.estab.tpInsc);
        r.ideEstabLot_nrInsc = c.estab.nrInsc;
        r.ideEstabLot_codLotacao = c.codLotacao;
        r.ideDmDev = c.ideDmDev;
        r.detVerbas = c.verbas;
        r.detPlano = linhasPlano(*this, nEmpre, nFunci, cCompe, c.itensPlano);
        resultado.append(r);
    }
    return resultado;
}
