// The event-model classes the filling validation walks. Each event kind the
// export builds adds its classes here (own properties, declaration order).
#include "esocial/events/tabelas/S1000.h"
#include "esocial/events/tabelas/S1005.h"
#include "esocial/events/tabelas/S1010.h"
#include "esocial/events/tabelas/S1020.h"
#include "esocial/events/tabelas/S1030.h"
#include "esocial/events/tabelas/S1050.h"
#include "esocial/events/tabelas/S1060.h"
#include "esocial/events/tabelas/S1070.h"
#include "export/validation/DescricaoClasses.h"
#include "esocial/service/naoperiodicos/S2210.h"
#include "esocial/service/naoperiodicos/S2230.h"
#include "esocial/service/naoperiodicos/S2250.h"
#include "esocial/service/naoperiodicos/S2299.h"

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

// The table events S-1005 to S-1070: their key and data groups down to the
// enumerated fields (lists of groups are not walked).
void pDescreverTabelas()
{
    TDescricaoClasses::descrever<TEvtTabEstab>(QStringLiteral("TEvtTabEstab")).grupo("infoEstab", &TEvtTabEstab::infoEstab);
    TDescricaoClasses::descrever<TInfoEstab>(QStringLiteral("TInfoEstab"))
        .grupo("IdeEstab", &TInfoEstab::IdeEstab)
        .grupo("DadosEstab", &TInfoEstab::DadosEstab, &TInfoEstab::dadosEstabInst);
    TDescricaoClasses::descrever<TIdeEstab>(QStringLiteral("TIdeEstab"))
        .enumerada("tpInsc", &TIdeEstab::tpInsc)
        .texto("nrInsc", &TIdeEstab::nrInsc)
        .texto("iniValid", &TIdeEstab::iniValid)
        .texto("fimValid", &TIdeEstab::fimValid);
    TDescricaoClasses::descrever<TDadosEstab>(QStringLiteral("TDadosEstab"))
        .texto("cnaePrep", &TDadosEstab::cnaePrep)
        .grupo("aliqGilrat", &TDadosEstab::aliqGilrat)
        .grupo("infoTrab", &TDadosEstab::infoTrab)
        .grupo("infoObra", &TDadosEstab::infoObra, &TDadosEstab::infoObraInst)
        .grupo("infoCaepf", &TDadosEstab::infoCaepf, &TDadosEstab::infoCaepfInst);
    TDescricaoClasses::descrever<TAliqGilRat>(QStringLiteral("TAliqGilRat")).enumerada("AliqRat", &TAliqGilRat::AliqRat);
    TDescricaoClasses::descrever<TInfoTrab>(QStringLiteral("TInfoTrab"))
        .enumerada("regPt", &TInfoTrab::regPt)
        .grupo("infoApr", &TInfoTrab::infoApr)
        .grupo("infoPCD", &TInfoTrab::infoPCD, &TInfoTrab::infoPCDInst);
    TDescricaoClasses::descrever<TInfoApr>(QStringLiteral("TInfoApr"))
        .enumerada("contApr", &TInfoApr::contApr)
        .texto("nrProcJud", &TInfoApr::nrProcJud)
        .enumerada("contEntEd", &TInfoApr::contEntEd);
    TDescricaoClasses::descrever<TInfoPCD>(QStringLiteral("TInfoPCD"))
        .enumerada("contPCD", &TInfoPCD::contPCD)
        .texto("nrProcJud", &TInfoPCD::nrProcJud);
    TDescricaoClasses::descrever<TInfoObra>(QStringLiteral("TInfoObra"))
        .enumerada("indSubstPatrObra", &TInfoObra::indSubstPatrObra);
    TDescricaoClasses::descrever<TinfoCaepf>(QStringLiteral("TinfoCaepf")).enumerada("tpCaepf", &TinfoCaepf::tpCaepf);

    // S-1010: the pay item's code (the first value of its key group) names the item in the list.
    TDescricaoClasses::descrever<TEvtTabRubrica>(QStringLiteral("TEvtTabRubrica"))
        .grupo("InfoRubrica", &TEvtTabRubrica::InfoRubrica);
    TDescricaoClasses::descrever<TInfoRubrica>(QStringLiteral("TInfoRubrica"))
        .grupo("ideRubrica", &TInfoRubrica::ideRubrica)
        .grupo("DadosRubrica", &TInfoRubrica::DadosRubrica, &TInfoRubrica::dadosRubricaInst);
    TDescricaoClasses::descrever<TIdeRubrica>(QStringLiteral("TIdeRubrica"))
        .texto("CodRubr", &TIdeRubrica::CodRubr)
        .texto("ideTabRubr", &TIdeRubrica::ideTabRubr)
        .texto("iniValid", &TIdeRubrica::iniValid)
        .texto("fimValid", &TIdeRubrica::fimValid);
    TDescricaoClasses::descrever<TDadosRubrica>(QStringLiteral("TDadosRubrica"))
        .texto("dscRubr", &TDadosRubrica::dscRubr)
        .inteiro("natRubr", &TDadosRubrica::natRubr)
        .enumerada("tpRubr", &TDadosRubrica::tpRubr)
        .enumerada("codIncCP", &TDadosRubrica::codIncCP)
        .enumerada("codIncIRRF", &TDadosRubrica::codIncIRRF)
        .enumerada("codIncFGTS", &TDadosRubrica::codIncFGTS)
        .enumerada("codIncSIND", &TDadosRubrica::codIncSIND)
        .texto("observacao", &TDadosRubrica::observacao);

    TDescricaoClasses::descrever<TevtTabLotacao>(QStringLiteral("TevtTabLotacao"))
        .grupo("infoLotacao", &TevtTabLotacao::infoLotacao);
    TDescricaoClasses::descrever<TInfoLotacao>(QStringLiteral("TInfoLotacao"))
        .grupo("ideLotacao", &TInfoLotacao::ideLotacao)
        .grupo("dadosLotacao", &TInfoLotacao::dadosLotacao, &TInfoLotacao::dadosLotacaoInst);
    TDescricaoClasses::descrever<TIdeLotacao>(QStringLiteral("TIdeLotacao"))
        .texto("codLotacao", &TIdeLotacao::codLotacao)
        .texto("iniValid", &TIdeLotacao::iniValid)
        .texto("fimValid", &TIdeLotacao::fimValid);
    TDescricaoClasses::descrever<TDadosLotacao>(QStringLiteral("TDadosLotacao"))
        .texto("tpLotacao", &TDadosLotacao::tpLotacao)
        .enumerada("tpInsc", &TDadosLotacao::tpInsc)
        .texto("nrInsc", &TDadosLotacao::nrInsc)
        .grupo("infoEmprParcial", &TDadosLotacao::infoEmprParcial);
    TDescricaoClasses::descrever<TInfoEmprParcial>(QStringLiteral("TInfoEmprParcial"))
        .enumerada("tpInscContrat", &TInfoEmprParcial::tpInscContrat)
        .texto("NrInscContrat", &TInfoEmprParcial::NrInscContrat)
        .enumerada("tpInscProp", &TInfoEmprParcial::tpInscProp)
        .texto("nrInscProp", &TInfoEmprParcial::nrInscProp);

    TDescricaoClasses::descrever<TEvtTabCargo>(QStringLiteral("TEvtTabCargo")).grupo("InfoCargo", &TEvtTabCargo::InfoCargo);
    TDescricaoClasses::descrever<TInfoCargo>(QStringLiteral("TInfoCargo"))
        .grupo("IdeCargo", &TInfoCargo::IdeCargo)
        .grupo("DadosCargo", &TInfoCargo::DadosCargo, &TInfoCargo::dadosCargoInst);
    TDescricaoClasses::descrever<TIdeCargo>(QStringLiteral("TIdeCargo"))
        .texto("CodCargo", &TIdeCargo::CodCargo)
        .texto("iniValid", &TIdeCargo::iniValid)
        .texto("fimValid", &TIdeCargo::fimValid);
    TDescricaoClasses::descrever<TDadosCargo>(QStringLiteral("TDadosCargo"))
        .texto("nmCargo", &TDadosCargo::nmCargo)
        .texto("codCBO", &TDadosCargo::codCBO)
        .grupo("cargoPublico", &TDadosCargo::cargoPublico, &TDadosCargo::cargoPublicInst);
    TDescricaoClasses::descrever<TCargoPublico>(QStringLiteral("TCargoPublico"))
        .enumerada("acumCargo", &TCargoPublico::acumCargo)
        .enumerada("contagemEsp", &TCargoPublico::contagemEsp)
        .enumerada("dedicExcl", &TCargoPublico::dedicExcl)
        .grupo("leiCargo", &TCargoPublico::leiCargo);
    TDescricaoClasses::descrever<TLeiCargo>(QStringLiteral("TLeiCargo"))
        .texto("nrLei", &TLeiCargo::nrLei)
        .enumerada("sitCargo", &TLeiCargo::sitCargo);

    TDescricaoClasses::descrever<TEvtTabHorTur>(QStringLiteral("TEvtTabHorTur"))
        .grupo("InfoHorContratual", &TEvtTabHorTur::InfoHorContratual);
    TDescricaoClasses::descrever<TInfoHorContratual>(QStringLiteral("TInfoHorContratual"))
        .grupo("ideHorContratual", &TInfoHorContratual::ideHorContratual)
        .grupo("dadosHorContratual", &TInfoHorContratual::dadosHorContratual,
               &TInfoHorContratual::dadosHorContratualInst);
    TDescricaoClasses::descrever<TideHorContratual>(QStringLiteral("TideHorContratual"))
        .texto("codHorContrat", &TideHorContratual::codHorContrat)
        .texto("iniValid", &TideHorContratual::iniValid)
        .texto("fimValid", &TideHorContratual::fimValid);
    TDescricaoClasses::descrever<TDadosHorContratual>(QStringLiteral("TDadosHorContratual"))
        .texto("hrEntr", &TDadosHorContratual::hrEntr)
        .texto("hrSaida", &TDadosHorContratual::hrSaida)
        .inteiro("durJornada", &TDadosHorContratual::durJornada)
        .enumerada("perHorFlexivel", &TDadosHorContratual::perHorFlexivel);

    TDescricaoClasses::descrever<TEvtTabAmbiente>(QStringLiteral("TEvtTabAmbiente"))
        .grupo("infoAmbiente", &TEvtTabAmbiente::infoAmbiente);
    TDescricaoClasses::descrever<TInfoAmbiente>(QStringLiteral("TInfoAmbiente"))
        .grupo("ideAmbiente", &TInfoAmbiente::ideAmbiente)
        .grupo("dadosAmbiente", &TInfoAmbiente::dadosAmbiente, &TInfoAmbiente::dadosAmbienteInst);
    TDescricaoClasses::descrever<TIdeAmbiente>(QStringLiteral("TIdeAmbiente"))
        .texto("codAmb", &TIdeAmbiente::codAmb)
        .texto("iniValid", &TIdeAmbiente::iniValid)
        .texto("fimValid", &TIdeAmbiente::fimValid);
    TDescricaoClasses::descrever<TDadosAmbiente>(QStringLiteral("TDadosAmbiente"))
        .texto("dscAmb", &TDadosAmbiente::dscAmb)
        .enumerada("localAmb", &TDadosAmbiente::localAmb)
        .enumerada("tpInsc", &TDadosAmbiente::tpInsc)
        .texto("nrInsc", &TDadosAmbiente::nrInsc);

    TDescricaoClasses::descrever<TEvtTabProcesso>(QStringLiteral("TEvtTabProcesso"))
        .grupo("InfoProcesso", &TEvtTabProcesso::InfoProcesso);
    TDescricaoClasses::descrever<TInfoProcesso>(QStringLiteral("TInfoProcesso"))
        .grupo("ideProcesso", &TInfoProcesso::ideProcesso)
        .grupo("dadosProc", &TInfoProcesso::dadosProc, &TInfoProcesso::dadosProcsInst);
    TDescricaoClasses::descrever<TIdeProcesso>(QStringLiteral("TIdeProcesso"))
        .enumerada("tpProc", &TIdeProcesso::tpProc)
        .texto("nrProc", &TIdeProcesso::nrProc)
        .texto("iniValid", &TIdeProcesso::iniValid)
        .texto("fimValid", &TIdeProcesso::fimValid);
    TDescricaoClasses::descrever<TDadosProc>(QStringLiteral("TDadosProc"))
        .enumerada("indAutoria", &TDadosProc::indAutoria)
        .enumerada("indMatProc", &TDadosProc::indMatProc)
        .texto("observacao", &TDadosProc::observacao)
        .grupo("DadosProcJud", &TDadosProc::DadosProcJud, &TDadosProc::dadosProcJudInst);
    TDescricaoClasses::descrever<TDadosProcJud>(QStringLiteral("TDadosProcJud"))
        .texto("UfVara", &TDadosProcJud::UfVara)
        .inteiro("codMunic", &TDadosProcJud::codMunic)
        .texto("idVara", &TDadosProcJud::idVara);
}

// A worker's occurrences: notice, leave, termination, work accident.
void pDescreverOcorrencias()
{
    TDescricaoClasses::descrever<TEvtAvPrevio>(QStringLiteral("TEvtAvPrevio"))
        .grupo("InfoAvPrevio", &TEvtAvPrevio::InfoAvPrevio);
    TDescricaoClasses::descrever<TInfoAvPrevio>(QStringLiteral("TInfoAvPrevio"))
        .grupo("DetAvPrevio", &TInfoAvPrevio::DetAvPrevio)
        .grupo("CancAvPrevio", &TInfoAvPrevio::CancAvPrevio);
    TDescricaoClasses::descrever<TDetAvPrevio>(QStringLiteral("TDetAvPrevio"))
        .enumerada("tpAvPrevio", &TDetAvPrevio::tpAvPrevio)
        .texto("observacao", &TDetAvPrevio::observacao);
    TDescricaoClasses::descrever<TCancAvPrevio>(QStringLiteral("TCancAvPrevio"))
        .texto("observacao", &TCancAvPrevio::observacao)
        .enumerada("mtvCancAvPrevio", &TCancAvPrevio::mtvCancAvPrevio);

    TDescricaoClasses::descrever<TEvtAfastTemp>(QStringLiteral("TEvtAfastTemp"))
        .grupo("infoAfastamento", &TEvtAfastTemp::infoAfastamento);
    TDescricaoClasses::descrever<s2230::TinfoAfastamento>(QStringLiteral("TinfoAfastamento"))
        .grupo("iniAfastamento", &s2230::TinfoAfastamento::iniAfastamento)
        .grupo("infoRetif", &s2230::TinfoAfastamento::infoRetif);
    TDescricaoClasses::descrever<s2230::TiniAfastamento>(QStringLiteral("TiniAfastamento"))
        .enumerada("infoMesmoMtv", &s2230::TiniAfastamento::infoMesmoMtv)
        .enumerada("tpAcidTransito", &s2230::TiniAfastamento::tpAcidTransito)
        .texto("Observacao", &s2230::TiniAfastamento::Observacao);
    TDescricaoClasses::descrever<s2230::TinfoRetif>(QStringLiteral("TinfoRetif"))
        .inteiro("origRetif", &s2230::TinfoRetif::origRetif)
        .enumerada("tpProc", &s2230::TinfoRetif::tpProc)
        .texto("nrProc", &s2230::TinfoRetif::nrProc);

    TDescricaoClasses::descrever<TEvtDeslig>(QStringLiteral("TEvtDeslig")).grupo("InfoDeslig", &TEvtDeslig::InfoDeslig);
    TDescricaoClasses::descrever<s2299::TInfoDeslig>(QStringLiteral("TInfoDeslig"))
        .texto("mtvDeslig", &s2299::TInfoDeslig::mtvDeslig)
        .enumerada("indPagtoAPI", &s2299::TInfoDeslig::indPagtoAPI)
        .enumerada("pensAlim", &s2299::TInfoDeslig::pensAlim)
        .texto("nrCertObito", &s2299::TInfoDeslig::nrCertObito)
        .enumerada("indCumprParc", &s2299::TInfoDeslig::indCumprParc);

    TDescricaoClasses::descrever<TEvtCAT>(QStringLiteral("TEvtCAT"))
        .grupo("IdeRegistrador", &TEvtCAT::IdeRegistrador)
        .grupo("Cat", &TEvtCAT::Cat);
    TDescricaoClasses::descrever<TIdeRegistrador>(QStringLiteral("TIdeRegistrador"))
        .enumerada("tpRegistrador", &TIdeRegistrador::tpRegistrador)
        .enumerada("tpInsc", &TIdeRegistrador::tpInsc)
        .texto("nrInsc", &TIdeRegistrador::nrInsc);
    TDescricaoClasses::descrever<TCat>(QStringLiteral("TCat"))
        .texto("TpAcid", &TCat::TpAcid)
        .enumerada("tpCat", &TCat::tpCat)
        .enumerada("indCatObito", &TCat::indCatObito)
        .enumerada("indComunPolicia", &TCat::indComunPolicia)
        .enumerada("iniciatCAT", &TCat::iniciatCAT)
        .grupo("LocalAcidente", &TCat::LocalAcidente)
        .grupo("Atestado", &TCat::Atestado);
    TDescricaoClasses::descrever<TLocalAcidente>(QStringLiteral("TLocalAcidente"))
        .enumerada("tpLocal", &TLocalAcidente::tpLocal)
        .inteiro("codMunic", &TLocalAcidente::codMunic)
        .enumerada("uf", &TLocalAcidente::uf);
    TDescricaoClasses::descrever<TAtestado>(QStringLiteral("TAtestado"))
        .enumerada("indInternacao", &TAtestado::indInternacao)
        .enumerada("indAfast", &TAtestado::indAfast)
        .grupo("Emitente", &TAtestado::Emitente);
    TDescricaoClasses::descrever<TEmitente>(QStringLiteral("TEmitente"))
        .texto("nmEmit", &TEmitente::nmEmit)
        .enumerada("ideOC", &TEmitente::ideOC);
}

}  // namespace

void pDescreverEventos()
{
    static const bool descritos = [] {
        pDescreverS1000();
        pDescreverTabelas();
        pDescreverOcorrencias();
        return true;
    }();
    (void)descritos;
}

}  // namespace validacao
