/*
 * Copies payslip lines already read into the layout's collections: pRubrica moves one pay item
 * field by field, and pPlanosSaude walks the plan lines in order, keeping the operator that the
 * next dependants belong to.
 */
#include "export/builders/VerbasContracheque.h"

#include "esocial/events/shared/Remuneracao.h"
#include "export/builders/TabelaCodigos.h"
#include "export/builders/TabelaTipoDependente.h"

namespace construtores {

void pRubrica(esocial::TRubricaCollectionItem& item, const payroll::LinhaRubrica& v)
{
    item.codRubr = v.codRubr;
    item.ideTabRubr = v.ideTabRubr;
    item.qtdRubr = Currency::fromDouble(v.qtdRubr);
    item.fatorRubr = Currency::fromDouble(v.fatorRubr);
    item.vrUnit = Currency::fromDouble(v.vrUnit);
    item.vrRubr = v.vrRubr;
}

void pPlanosSaude(const QList<payroll::LinhaPlano>& linhas, const std::function<esocial::TInfoSaudeColet&()>& saude,
                  const std::function<void()>& tipoSemValor)
{
    esocial::TDetOperCollectionItem* operadora = nullptr;
    for (int i = 0; i < linhas.size(); ++i) {
        const payroll::LinhaPlano& p = linhas.at(i);
        // The test on i gives operadora a target before any dependant needs it, even if the first
        // line lacks the flag. An empty list never calls saude.
        if (i == 0 || p.detOper) {
            operadora = &saude().detOper.Add();
            operadora->cnpjOper = p.cnpjOper;
            operadora->regANS = p.regANS;
            operadora->vrPgTit = p.vrPgTit;
        }
        if (p.vlrPgDep > Currency()) {
            esocial::TDetPlanoCollectionItem& dep = operadora->detPlano.Add();
            // Text that is no number reads as 0, which the table lacks, as it lacks 5: both call
            // tipoSemValor, and the dependant is still added without its kind.
            if (const auto v = fValor<esocial::tpTpDep>(fTabelaTipoDependente(), fInteiroOuZero(p.tpDep)))
                dep.tpDep = *v;
            else
                tipoSemValor();
            dep.cpfDep = p.cpfDep;
            dep.nmDep = p.nmDep;
            dep.dtNascto = p.dtNascto;
            dep.vlrPgDep = p.vlrPgDep;
        }
    }
}

}  // namespace construtores
