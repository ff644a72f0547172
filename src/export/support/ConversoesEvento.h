#pragma once
// Routines of the builders that turn work-table values into event-model
// enumerations. Header only: the enumerations are the event model's
// (esocial/events/CodeTables.gen.h); no function of that library is called,
// so including this header links nothing more.
#include "esocial/events/CodeTables.gen.h"
#include "export/support/RotinasConstrutor.h"

#include <QString>
#include <optional>

namespace conversoes {

// 0 gives ireOriginal; any other value ireRetificacao.
inline esocial::tpIndRetificacao GetIndRetificacao(int nIndRetificacao)
{
    return nIndRetificacao == 0 ? esocial::ireOriginal : esocial::ireRetificacao;
}

// 1 alteration, 2 exclusion, anything else (0 insertion, 3 cancellation) inclusion.
inline esocial::TModoLancamento GetTipoOperacao(int nOperacao)
{
    switch (nOperacao) {
    case 1:
        return esocial::mlAlteracao;
    case 2:
        return esocial::mlExclusao;
    default:
        return esocial::mlInclusao;
    }
}

// The same ordinal: 0 production, 1 restricted production (any other value: restricted production).
inline esocial::TpTpAmb GetTpAmb(int nTpAmb)
{
    return nTpAmb == 0 ? esocial::taProducao : esocial::taProducaoRestrita;
}

// "S" (trimmed, any case) gives tpSim; anything else tpNao.
inline esocial::tpSimNao GetSimNao(const QString& cSimNao)
{
    return cSimNao.trimmed().toUpper() == QLatin1String("S") ? esocial::tpSim : esocial::tpNao;
}

// The member named "uf" + cUF (without regard to case); nothing when none.
inline std::optional<esocial::tpuf> GetUfCnh(const QString& cUF)
{
    static const char* const siglas[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                                         "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                                         "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    const QString sigla = cUF.toUpper();
    for (int i = 0; i < 27; ++i)
        if (sigla == QLatin1String(siglas[i]))
            return static_cast<esocial::tpuf>(i);
    return std::nullopt;
}

// The state of a municipality as a member; nothing when the municipality does not exist.
inline std::optional<esocial::tpuf> GetUF2(int nMunicipio)
{
    return GetUfCnh(TRotinasConstrutor::GetUF(nMunicipio));
}

}  // namespace conversoes
