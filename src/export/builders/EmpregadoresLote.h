#pragma once
// The employers of one lot, each company read once, on its first event: every
// builder keeps one for the one call that builds its lot.
#include <map>
#include <memory>

class TTabGrEmpr;

namespace construtores {

class TEmpregadoresLote {
public:
    TEmpregadoresLote();
    ~TEmpregadoresLote();
    // The company nEmpresa as T1000DAO reads it; database failures raise.
    const TTabGrEmpr& Obter(int nEmpresa);

private:
    std::map<int, std::unique_ptr<TTabGrEmpr>> FLidos;
};

}  // namespace construtores
