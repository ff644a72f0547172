#pragma once
// What every builder fills alike: the identification of the event (the
// row's environment, the employer's application, version "1.0") and of the
// employer (its CNPJ when filled, else its CPF, digits only).
#include "export/builders/EmpregadoresLote.h"
#include "export/support/ConversoesEvento.h"
#include "foundation/records/ExportRecords.h"

namespace esocial {
class TIdeEmpregador;
}
class TTabGrEmpr;

namespace construtores {

// Fills the employer group from a record already read.
void pIdentificarEmpregador(esocial::TIdeEmpregador& ide, const TTabGrEmpr& empregador);

// Environment, emission and version of any of the identification groups.
template <class Ide>
void pIdentificarEvento(Ide& ide, const rExportacao& rDados)
{
    ide.TpAmb = conversoes::GetTpAmb(rDados.Ambie);
    ide.ProcEmi = esocial::peAplicEmpregador;
    ide.VerProc = QStringLiteral("1.0");
}

// indRetif from the row's operation and, for a rectification, the row's receipt.
template <class Ide>
void pRetificacao(Ide& ide, const rExportacao& rDados)
{
    ide.indRetif = conversoes::GetIndRetificacao(rDados.Opera);
    if (ide.indRetif == esocial::ireRetificacao)
        ide.NrRecibo = rDados.Recib.trimmed();
}

// Both identifications of one event from its row: the employer of the
// company nEmpresa, taken from the lot's employers, and the event's own
// group; the employer record is returned.
template <class Ide>
const TTabGrEmpr& fIdentificar(TEmpregadoresLote& empregadores, esocial::TIdeEmpregador& empregador, Ide& evento,
                               const rExportacao& rDados, int nEmpresa)
{
    const TTabGrEmpr& registro = empregadores.Obter(nEmpresa);
    pIdentificarEmpregador(empregador, registro);
    pIdentificarEvento(evento, rDados);
    return registro;
}

// The same with the employer of rDados.Empre, the company of the row.
template <class Ide>
const TTabGrEmpr& fIdentificar(TEmpregadoresLote& empregadores, esocial::TIdeEmpregador& empregador, Ide& evento,
                               const rExportacao& rDados)
{
    return fIdentificar(empregadores, empregador, evento, rDados, rDados.Empre);
}

}  // namespace construtores
