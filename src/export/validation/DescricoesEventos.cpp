// The event-model classes the filling validation walks. Each event kind the
// export builds adds its classes here (own properties, declaration order).
#include "esocial/events/tabelas/S1000.h"
#include "export/validation/DescricaoClasses.h"

namespace validacao {

namespace {

using namespace esocial;

void pDescreverS1000()
{
    TDescricaoClasses::descrever<TevtInfoEmpregador>(QStringLiteral("TevtInfoEmpregador"))
        .grupo("infoEmpregador", &TevtInfoEmpregador::infoEmpregador);
    TDescricaoClasses::descrever<TInfoEmpregador>(QStringLiteral("TInfoEmpregador"))
        .grupo("idePeriodo", &TInfoEmpregador::idePeriodo)
        .grupo("infoCadastro", &TInfoEmpregador::infoCadastro, &TInfoEmpregador::infoCadastroInst)
        .grupo("novaValidade", &TInfoEmpregador::novaValidade, &TInfoEmpregador::novaValidadeInst);
    TDescricaoClasses::descrever<TIdePeriodo>(QStringLiteral("TIdePeriodo"))
        .texto("IniValid", &TIdePeriodo::IniValid)
        .texto("FimValid", &TIdePeriodo::FimValid);
    TDescricaoClasses::descrever<TInfoCadastro>(QStringLiteral("TInfoCadastro"))
        .texto("NmRazao", &TInfoCadastro::NmRazao)
        .enumerada("ClassTrib", &TInfoCadastro::ClassTrib)
        .texto("NatJurid", &TInfoCadastro::NatJurid)
        .enumerada("IndCoop", &TInfoCadastro::IndCoop)
        .enumerada("IndConstr", &TInfoCadastro::IndConstr)
        .enumerada("IndDesFolha", &TInfoCadastro::IndDesFolha)
        .enumerada("IndOptRegEletron", &TInfoCadastro::IndOptRegEletron)
        .enumerada("IndEntEd", &TInfoCadastro::IndEntEd)
        .enumerada("IndEtt", &TInfoCadastro::IndEtt)
        .texto("nrRegEtt", &TInfoCadastro::nrRegEtt)
        .grupo("DadosIsencao", &TInfoCadastro::DadosIsencao, &TInfoCadastro::dadosIsencaoInst)
        .grupo("InfoOp", &TInfoCadastro::InfoOp)
        .grupo("InfoOrgInternacional", &TInfoCadastro::InfoOrgInternacional,
               &TInfoCadastro::infoOrgInternacionalInst)
        .grupo("InfoComplementares", &TInfoCadastro::InfoComplementares);
    TDescricaoClasses::descrever<TInfoOP>(QStringLiteral("TInfoOP"))
        .texto("nrSiafi", &TInfoOP::nrSiafi)
        .grupo("infoEFR", &TInfoOP::infoEFR)
        .grupo("infoEnte", &TInfoOP::infoEnte);
    TDescricaoClasses::descrever<TInfoEFR>(QStringLiteral("TInfoEFR"))
        .enumerada("ideEFR", &TInfoEFR::ideEFR)
        .texto("cnpjEFR", &TInfoEFR::cnpjEFR);
    TDescricaoClasses::descrever<TInfoEnte>(QStringLiteral("TInfoEnte"))
        .texto("nmEnte", &TInfoEnte::nmEnte)
        .enumerada("uf", &TInfoEnte::uf)
        .inteiro("codMunic", &TInfoEnte::codMunic)
        .enumerada("indRPPS", &TInfoEnte::indRPPS)
        .enumerada("subteto", &TInfoEnte::subteto);
    TDescricaoClasses::descrever<TInfoOrgInternacional>(QStringLiteral("TInfoOrgInternacional"))
        .enumerada("IndAcordoIsenMulta", &TInfoOrgInternacional::IndAcordoIsenMulta);
    TDescricaoClasses::descrever<TInfoComplementares>(QStringLiteral("TInfoComplementares"))
        .grupo("SituacaoPJ", &TInfoComplementares::SituacaoPJ, &TInfoComplementares::situacaoPJInst)
        .grupo("SituacaoPF", &TInfoComplementares::SituacaoPF, &TInfoComplementares::situacaoPFInst);
    TDescricaoClasses::descrever<TSituacaoPJ>(QStringLiteral("TSituacaoPJ")).enumerada("IndSitPJ", &TSituacaoPJ::IndSitPJ);
    TDescricaoClasses::descrever<TSituacaoPF>(QStringLiteral("TSituacaoPF")).enumerada("IndSitPF", &TSituacaoPF::IndSitPF);
}

}  // namespace

void pDescreverEventos()
{
    static const bool descritos = [] {
        pDescreverS1000();
        return true;
    }();
    (void)descritos;
}

}  // namespace validacao
