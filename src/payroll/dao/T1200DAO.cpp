/*
 * Makes remuneration records in two stages. The set's constructor runs one payslip query per block
 * of workers and files the rows by worker in m_linhas; Registros then walks one worker's rows and
 * turns each payslip found into a record. The health plan reader is built over the same workers
 * and competence, and gives the plan lines for the item numbers that the walk collected.
 * f_Esocial_S1200 goes through both stages for a set of one worker.
 */
#include "T1200DAO.h"

#include "platform/db/Query.h"

using namespace payroll;

T1200Conjunto::T1200Conjunto(const TCustomDAO& dao, int nEmpre, const QList<int>& funcionarios, const QString& cCompe,
                             int nApura)
    : m_empre(nEmpre), m_compe(cCompe), m_planos(dao, nEmpre, funcionarios, cCompe)
{
    for (const QList<int>& bloco : blocosFuncionarios(funcionarios)) {
        // The sort keeps the items of one payslip next to each other, in event order, and the
        // append below carries that order into each worker's list.
        auto q = dao.CriarQuery(
            QStringLiteral("Select A.Empre_Ficc Empresa, A.Funci_Ficc Funcionario, %1%2"
                           " Where %3 And %4 And %5"
                           " Order By A.Funci_Ficc, A.Tppgt_Ficc, A.Itemf_Ficc, B.Event_Fici")
                .arg(colunasContracheque(), origemContrachequesPorConjunto(),
                     filtroContrachequesFuncionarios(QStringLiteral("A.Empre_Ficc = :e And A.Compe_Ficc = :c"), bloco),
                     nApura == 1 ? QStringLiteral("A.Tppgt_Ficc Not In ('06', '07')")
                                 : QStringLiteral("A.Tppgt_Ficc = '06'"),
                     filtroItensContracheque()));
        q->setKeepPrepared(true);  // the same text for every full lot of an export
        q->param(QStringLiteral("e")).setInteger(nEmpre);
        q->param(QStringLiteral("c")).setString(cCompe);
        ligarFuncionarios(*q, bloco);
        q->open();
        for (q->first(); !q->eof(); q->next()) {
            LinhaContracheque l = lerLinha(*q);
            m_linhas[l.funcionario].append(std::move(l));
        }
    }
}

a_Esocial_S1200 T1200Conjunto::Registros(int nFunci)
{
    const QList<LinhaContracheque> linhas = m_linhas.value(nFunci);
    const QList<Contracheque> folhas =
        percorrerContracheques(linhas, RegrasContracheque{irrfRetencoes(), inssSemLinhaRemuneracao()});

    a_Esocial_S1200 resultado;
    for (const Contracheque& c : folhas) {
        // primeiraLinha is an index into linhas, so the walk and this lookup must use the same
        // unchanged list.
        const LinhaContracheque& primeira = linhas.at(c.primeiraLinha);
        r_Esocial_S1200 r;
        r.cpfTrab = primeira.nocpfFunc;
        r.nisTrab = primeira.nopisFunc;
        // A worker without a registration text is identified by a 4-digit company number, a dot
        // and a 6-digit worker number.
        r.matricula = !primeira.matriFun3.isEmpty()
                          ? primeira.matriFun3
                          : digitosFixos(m_empre, 4, QStringLiteral("A empresa")) + QLatin1Char('.')
                                + digitosFixos(nFunci, 6, QStringLiteral("O funcionário"));
        r.codCateg = primeira.categFun3;
        r.grauExp = c.grauExp;
        r.indSimples = c.indSimples;
        r.ideEstabLot_tpInsc = QString::number(c.estab.tpInsc);
        r.ideEstabLot_nrInsc = c.estab.nrInsc;
        r.ideEstabLot_codLotacao = c.codLotacao;
        r.ideDmDev = c.ideDmDev;
        r.detVerbas = c.verbas;
        r.detPlano = m_planos.linhas(nFunci, c.itensPlano);
        resultado.append(r);
    }
    return resultado;
}

a_Esocial_S1200 T1200DAO::f_Esocial_S1200(int nEmpre, int nFunci, const QString& cCompe, int nApura) const
{
    return T1200Conjunto(*this, nEmpre, {nFunci}, cCompe, nApura).Registros(nFunci);
}
