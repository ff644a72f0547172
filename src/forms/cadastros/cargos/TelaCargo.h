#pragma once
// What the posts and functions screens share: a row of TabFpCarg read and
// written by the screen's data-access object, and the registry's key record
// of the screen's event (code and head office).
#include "forms/cadastros/framework/TelaCadastro.h"
#include "foundation/LoginContext.h"
#include "panel/registry/PCPainelControle.h"
#include "payroll/records/TableRecords.h"

template <class TDao, class TChave, TChave panel::TPCDadosTabelasEsocial::*Chave>
class TTelaCargo : public forms::TTelaCadastro {
public:
    using TTelaCadastro::TTelaCadastro;

protected:
    std::unique_ptr<TRecord> fObter(int nCodigo) override { return TDao().Obter(nCodigo); }
    bool fGravar(const TRecord& registro) override { return TDao().Gravar(static_cast<const TTabFpCarg&>(registro)); }
    std::unique_ptr<TRecord> fNovoRegistro() const override { return std::make_unique<TTabFpCarg>(); }
    void pPreencherDadosRegistro() override
    {
        TChave& chave = FDadosPainelControle.Esocial.*Chave;
        chave.Codig_Carg = fCodigo();
        chave.Matriz = FPainelControle->RetornaMatriz(IntEmpresaAtual);
    }
};
