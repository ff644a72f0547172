/*
 * Copies payslip lines into the event: a rubric line field by field, and a flat list of
 * health-plan lines into operators with their dependants beneath, following a pointer to the
 * operator last opened.
 */
#include "export/builders/ItensPagamento.h"

#include "esocial/events/shared/Remuneracao.h"
#include "export/builders/TabelaCodigos.h"
#include "export/builders/TabelaTipoDependente.h"

namespace construtores {

void pRubrica(esocial::TRubricaCollectionItem& item, const payroll::LinhaRubrica& linha)
{
    item.codRubr = linha.codRubr;
    item.ideTabRubr = linha.ideTabRubr;
    item.qtdRubr = Currency::fromDouble(linha.qtdRubr);
    item.fatorRubr = Currency::fromDouble(linha.fatorRubr);
    item.vrUnit = Currency::fromDouble(linha.vrUnit);
    item.vrRubr = linha.vrRubr;
}

bool fPlanosSaude(const std::function<esocial::TInfoSaudeColet&()>& saude, const QList<payroll::LinhaPlano>& linhas)
{
    bool tiposConhecidos = true;
    esocial::TDetOperCollectionItem* operadora = nullptr;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const payroll::LinhaPlano& p = linhas.at(i);
        // The first line opens an operator even without detOper, so the pointer is never null
        // below. Lines opening, plain, opening give two operators, with the plain line's dependant
        // under the first.
        if (i == 0 || p.detOper) {
            operadora = &saude().detOper.Add();
            operadora->cnpjOper = p.cnpjOper;
            operadora->regANS = p.regANS;
            operadora->vrPgTit = p.vrPgTit;
        }
        // A line whose amount is zero adds no dependant, and its kind is not checked.
        if (p.vlrPgDep > Currency()) {
            esocial::TDetPlanoCollectionItem& dep = operadora->detPlano.Add();
            if (const auto v = fValor<esocial::tpTpDep>(fTabelaTipoDependente(), fInteiroOuZero(p.tpDep)))
                dep.tpDep = *v;
            else
                tiposConhecidos = false;
            dep.cpfDep = p.cpfDep;
            dep.nmDep = p.nmDep;
            dep.dtNascto = p.dtNascto;
            dep.vlrPgDep = p.vlrPgDep;
        }
    }
    return tiposConhecidos;
}

}  // namespace construtores
