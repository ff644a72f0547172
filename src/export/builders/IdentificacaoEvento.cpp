/*
 * Fills an event's employer group and hands out the employer records of a lot, reading a company's
 * record when it is first asked for.
 */
#include "export/builders/IdentificacaoEvento.h"

#include "esocial/events/shared/Identificacao.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "payroll/dao/T1000DAO.h"

namespace construtores {

void pIdentificarEmpregador(esocial::TIdeEmpregador& ide, const TTabGrEmpr& empregador)
{
    const bool cnpj = fPreenchido(empregador.NOCGC_EMPR);
    ide.TpInsc = cnpj ? esocial::tiCNPJ : esocial::tiCPF;
    // The event takes the inscription's digits only.
    ide.NrInsc = fSomenteNumeros(cnpj ? empregador.NOCGC_EMPR.value() : empregador.NOCPF_EMPR.value());
}

TEmpregadoresLote::TEmpregadoresLote() = default;
TEmpregadoresLote::~TEmpregadoresLote() = default;

const TTabGrEmpr& TEmpregadoresLote::Obter(int nEmpresa)
{
    // A new company gets an empty slot here; the reference lets the read below fill that slot, so
    // later calls find it.
    std::unique_ptr<TTabGrEmpr>& lido = FLidos[nEmpresa];
    if (!lido)
        lido = T1000DAO().Obter(nEmpresa);
    return *lido;
}

}  // namespace construtores
