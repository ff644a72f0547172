#pragma once
// What every builder fills alike: the identification of the event (the
// row's environment, the employer's application, version "1.0") and of the
// employer (its CNPJ when filled, else its CPF, digits only).
#include "export/support/ConversoesEvento.h"
#include "foundation/records/ExportRecords.h"

#include <map>
#include <memory>

namespace esocial {
class TIdeEmpregador;
}
class TTabGrEmpr;

namespace construtores {

// Reads the company nEmpresa and fills the employer group from it; the
// record is returned for the builder's own use. Database failures raise.
std::unique_ptr<TTabGrEmpr> fIdentificarEmpregador(esocial::TIdeEmpregador& ide, int nEmpresa);
// Fills the employer group from a record already read.
void pIdentificarEmpregador(esocial::TIdeEmpregador& ide, const TTabGrEmpr& empregador);

// The employers of one lot, each company read once, on its first event: a
// builder keeps it for the one call that builds the lot.
class TEmpregadoresLote {
public:
    TEmpregadoresLote();
    ~TEmpregadoresLote();
    const TTabGrEmpr& Obter(int nEmpresa);

private:
    std::map<int, std::unique_ptr<TTabGrEmpr>> FLidos;
};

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
// company nEmpresa and the event's own group; the employer record is returned.
template <class Ide>
std::unique_ptr<TTabGrEmpr> fIdentificar(esocial::TIdeEmpregador& empregador, Ide& evento, const rExportacao& rDados,
                                         int nEmpresa)
{
    std::unique_ptr<TTabGrEmpr> registro = fIdentificarEmpregador(empregador, nEmpresa);
    pIdentificarEvento(evento, rDados);
    return registro;
}

// The same with the employer of rDados.Empre, the company of the row.
template <class Ide>
std::unique_ptr<TTabGrEmpr> fIdentificar(esocial::TIdeEmpregador& empregador, Ide& evento, const rExportacao& rDados)
{
    return fIdentificar(empregador, evento, rDados, rDados.Empre);
}

}  // namespace construtores
