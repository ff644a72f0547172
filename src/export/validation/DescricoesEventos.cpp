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
#include "esocial/service/naoperiodicos/S2200.h"
#include "esocial/service/naoperiodicos/S2205.h"
#include "esocial/service/naoperiodicos/S2206.h"
#include "esocial/service/naoperiodicos/S2300.h"
#include "esocial/service/naoperiodicos/S2306.h"
#include "esocial/service/naoperiodicos/S2399.h"
#include "esocial/service/naoperiodicos/S2210.h"
#include "esocial/service/naoperiodicos/S2230.h"
#include "esocial/service/naoperiodicos/S2250.h"
#include "esocial/service/naoperiodicos/S2299.h"

namespace validacao {

namespace {

using namespace esocial;

// Each statement starts one class with descrever and chains a call per property on the object it
// returns, so the properties are registered in the order they are written. A grupo call hands over
// the member that leads to a nested class; the fields of that class come from its own statement
// further down. A new nested group therefore needs two edits: the grupo call in the parent and a
// descrever statement for the child.
void pDescreverS1000()
{
    // The template argument picks the class, while the QStringLiteral is plain text that the
    // compiler does not compare with it. After renaming a class or a property, a stale member
    // pointer stops the build but a stale text still compiles, so the texts have to be changed by
    // hand.
    TDescricaoClasses::descrever<TevtInfoEmpregador>(QStringLiteral("TevtInfoEmpregador"))
        .grupo("infoEmpregador", &TevtInfoEmpregador::infoEmpregador);
    // infoCadastro and novaValidade pass a second member, the one ending in Inst, and idePeriodo
    // does not. The two members of such a pair must belong to the same group, as infoCadastro does
    // with infoCadastroInst.
    TDescricaoClasses::descrever<TInfoEmpregador>(QStringLiteral("TInfoEmpregador"))
        .grupo("idePeriodo", &TInfoEmpregador::idePeriodo)
        .grupo("infoCadastro", &TInfoEmpregador::infoCadastro, &TInfoEmpregador::infoCadastroInst)
        .grupo("novaValidade", &TInfoEmpregador::novaValidade, &TInfoEmpregador::novaValidadeInst);
    // The period fields are spelled IniValid and FimValid here, but iniValid and fimValid in the
    // key groups of the table events. Both C++ and an ordinary QString comparison see these as
    // different names, so the lines cannot be copied from one to the other.
    TDescricaoClasses::descrever<TIdePeriodo>(QStringLiteral("TIdePeriodo"))
        .texto("IniValid", &TIdePeriodo::IniValid)
        .texto("FimValid", &TIdePeriodo::FimValid);
    // Two of the four groups, DadosIsencao and InfoOrgInternacional, come with an Inst member;
    // InfoOp and InfoComplementares do not. The companions start with a small letter although the
    // groups start with a capital.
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
    // A full path through these statements: infoEmpregador leads to TInfoEmpregador, infoCadastro
    // to TInfoCadastro, InfoOp to this class, infoEFR to TInfoEFR, and there ideEFR is the
    // enumerated field. Each class on the way needs its own description for that last field to be
    // known.
    TDescricaoClasses::descrever<TInfoOP>(QStringLiteral("TInfoOP"))
        .texto("nrSiafi", &TInfoOP::nrSiafi)
        .grupo("infoEFR", &TInfoOP::infoEFR)
        .grupo("infoEnte", &TInfoOP::infoEnte);
    TDescricaoClasses::descrever<TInfoEFR>(QStringLiteral("TInfoEFR"))
        .enumerada("ideEFR", &TInfoEFR::ideEFR)
        .texto("cnpjEFR", &TInfoEFR::cnpjEFR);
    // All three kinds of value meet here: nmEnte is text, codMunic an integer, and uf, indRPPS and
    // subteto are enumerated. A new field takes the call that fits its declared type.
    TDescricaoClasses::descrever<TInfoEnte>(QStringLiteral("TInfoEnte"))
        .texto("nmEnte", &TInfoEnte::nmEnte)
        .enumerada("uf", &TInfoEnte::uf)
        .inteiro("codMunic", &TInfoEnte::codMunic)
        .enumerada("indRPPS", &TInfoEnte::indRPPS)
        .enumerada("subteto", &TInfoEnte::subteto);
    TDescricaoClasses::descrever<TInfoOrgInternacional>(QStringLiteral("TInfoOrgInternacional"))
        .enumerada("IndAcordoIsenMulta", &TInfoOrgInternacional::IndAcordoIsenMulta);
    // Both branches carry an Inst member although their parent group does not. This class differs
    // from the TinfoComplementares of s2300 and s2306 by a single capital letter, so a slip in
    // case names another class.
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
    // The seven table events share one shape: the event class holds one group, and that group
    // holds a key group without an Inst member and a data group with one. A further table event
    // can follow the same pattern.
    TDescricaoClasses::descrever<TEvtTabEstab>(QStringLiteral("TEvtTabEstab")).grupo("infoEstab", &TEvtTabEstab::infoEstab);
    TDescricaoClasses::descrever<TInfoEstab>(QStringLiteral("TInfoEstab"))
        .grupo("IdeEstab", &TInfoEstab::IdeEstab)
        .grupo("DadosEstab", &TInfoEstab::DadosEstab, &TInfoEstab::dadosEstabInst);
    // The first value of this key group is the enumerated tpInsc, and the number nrInsc follows
    // it. The key groups of S-1010 to S-1060 start with a text code instead.
    TDescricaoClasses::descrever<TIdeEstab>(QStringLiteral("TIdeEstab"))
        .enumerada("tpInsc", &TIdeEstab::tpInsc)
        .texto("nrInsc", &TIdeEstab::nrInsc)
        .texto("iniValid", &TIdeEstab::iniValid)
        .texto("fimValid", &TIdeEstab::fimValid);
    // The groups are split: aliqGilrat and infoTrab are registered with the group member alone,
    // infoObra and infoCaepf with their Inst members as well.
    TDescricaoClasses::descrever<TDadosEstab>(QStringLiteral("TDadosEstab"))
        .texto("cnaePrep", &TDadosEstab::cnaePrep)
        .grupo("aliqGilrat", &TDadosEstab::aliqGilrat)
        .grupo("infoTrab", &TDadosEstab::infoTrab)
        .grupo("infoObra", &TDadosEstab::infoObra, &TDadosEstab::infoObraInst)
        .grupo("infoCaepf", &TDadosEstab::infoCaepf, &TDadosEstab::infoCaepfInst);
    // The spelling changes at each step: the class is TAliqGilRat, the group in TDadosEstab is
    // aliqGilrat and the field is AliqRat. The compiler checks this in the member pointers but not
    // in the quoted texts.
    TDescricaoClasses::descrever<TAliqGilRat>(QStringLiteral("TAliqGilRat")).enumerada("AliqRat", &TAliqGilRat::AliqRat);
    TDescricaoClasses::descrever<TInfoTrab>(QStringLiteral("TInfoTrab"))
        .enumerada("regPt", &TInfoTrab::regPt)
        .grupo("infoApr", &TInfoTrab::infoApr)
        .grupo("infoPCD", &TInfoTrab::infoPCD, &TInfoTrab::infoPCDInst);
    // nrProcJud exists here and again in TInfoPCD, so the property name alone does not identify
    // the field; the group it was reached through, infoApr or infoPCD, does.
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
    // The item's code is found by going from InfoRubrica to ideRubrica and on to CodRubr. The
    // incidence codes lie on the other branch, behind DadosRubrica.
    TDescricaoClasses::descrever<TInfoRubrica>(QStringLiteral("TInfoRubrica"))
        .grupo("ideRubrica", &TInfoRubrica::ideRubrica)
        .grupo("DadosRubrica", &TInfoRubrica::DadosRubrica, &TInfoRubrica::dadosRubricaInst);
    // CodRubr has to stay the first call. If ideTabRubr were moved above it, the first value of
    // the key group would be the table identifier, and the items would no longer be named by their
    // own code.
    TDescricaoClasses::descrever<TIdeRubrica>(QStringLiteral("TIdeRubrica"))
        .texto("CodRubr", &TIdeRubrica::CodRubr)
        .texto("ideTabRubr", &TIdeRubrica::ideTabRubr)
        .texto("iniValid", &TIdeRubrica::iniValid)
        .texto("fimValid", &TIdeRubrica::fimValid);
    // natRubr is registered as an integer, while its neighbours tpRubr and the four codInc fields
    // are enumerated. The order of the calls follows the class declaration, so a new field goes
    // where the class declares it and not at the end by habit.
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
    // codLotacao comes before the two period fields, so the code is the first value of this key
    // group too, as CodRubr is for the pay item.
    TDescricaoClasses::descrever<TIdeLotacao>(QStringLiteral("TIdeLotacao"))
        .texto("codLotacao", &TIdeLotacao::codLotacao)
        .texto("iniValid", &TIdeLotacao::iniValid)
        .texto("fimValid", &TIdeLotacao::fimValid);
    // tpLotacao is registered as text although tpInsc, the next field, is enumerated. The prefix
    // tp says nothing about the kind of value; the member's declaration decides it.
    TDescricaoClasses::descrever<TDadosLotacao>(QStringLiteral("TDadosLotacao"))
        .texto("tpLotacao", &TDadosLotacao::tpLotacao)
        .enumerada("tpInsc", &TDadosLotacao::tpInsc)
        .texto("nrInsc", &TDadosLotacao::nrInsc)
        .grupo("infoEmprParcial", &TDadosLotacao::infoEmprParcial);
    // Two type and number pairs stand side by side, one ending in Contrat and one in Prop.
    // NrInscContrat has a capital N and nrInscProp has not, and both the text and the pointer must
    // keep that difference.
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
    // The Inst member of cargoPublico is spelled cargoPublicInst, without the second o. The
    // pointer must use the name as the class declares it, or the line does not compile.
    TDescricaoClasses::descrever<TDadosCargo>(QStringLiteral("TDadosCargo"))
        .texto("nmCargo", &TDadosCargo::nmCargo)
        .texto("codCBO", &TDadosCargo::codCBO)
        .grupo("cargoPublico", &TDadosCargo::cargoPublico, &TDadosCargo::cargoPublicInst);
    // The deepest enumerated field of this event lies under here: InfoCargo, DadosCargo,
    // cargoPublico, leiCargo and then sitCargo. Dropping the leiCargo group would cut off sitCargo
    // even with TLeiCargo still described.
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
    // This class starts with Tid, small i, while the other key classes of the tables are written
    // TIde. The name in the template argument and in the text follows the declaration.
    TDescricaoClasses::descrever<TideHorContratual>(QStringLiteral("TideHorContratual"))
        .texto("codHorContrat", &TideHorContratual::codHorContrat)
        .texto("iniValid", &TideHorContratual::iniValid)
        .texto("fimValid", &TideHorContratual::fimValid);
    // The two times hrEntr and hrSaida are text, whereas the duration durJornada is an integer, so
    // the three fields use two different calls.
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
    // tpInsc also appears in TIdeEstab, TDadosLotacao and TIdeRegistrador. Each class registers
    // its own pointer, so a change to one of these fields does not carry over to the others.
    TDescricaoClasses::descrever<TDadosAmbiente>(QStringLiteral("TDadosAmbiente"))
        .texto("dscAmb", &TDadosAmbiente::dscAmb)
        .enumerada("localAmb", &TDadosAmbiente::localAmb)
        .enumerada("tpInsc", &TDadosAmbiente::tpInsc)
        .texto("nrInsc", &TDadosAmbiente::nrInsc);

    TDescricaoClasses::descrever<TEvtTabProcesso>(QStringLiteral("TEvtTabProcesso"))
        .grupo("InfoProcesso", &TEvtTabProcesso::InfoProcesso);
    // dadosProc is paired with dadosProcsInst, which has an extra s. Inside TDadosProc the nested
    // DadosProcJud follows the usual form, with dadosProcJudInst.
    TDescricaoClasses::descrever<TInfoProcesso>(QStringLiteral("TInfoProcesso"))
        .grupo("ideProcesso", &TInfoProcesso::ideProcesso)
        .grupo("dadosProc", &TInfoProcesso::dadosProc, &TInfoProcesso::dadosProcsInst);
    // The enumerated tpProc is declared before nrProc and is therefore the first value of this key
    // group; the process number comes second.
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
    // UfVara is text here, but the state is enumerated in other classes, as with uf in TInfoEnte
    // or UF in TBrasil. The call cannot be chosen from the field's name.
    TDescricaoClasses::descrever<TDadosProcJud>(QStringLiteral("TDadosProcJud"))
        .texto("UfVara", &TDadosProcJud::UfVara)
        .inteiro("codMunic", &TDadosProcJud::codMunic)
        .texto("idVara", &TDadosProcJud::idVara);
}

// The worker's personal data (shared by the worker events).
void pDescreverTrabalhador()
{
    // One description serves the Trabalhador group of admission, registration change and the start
    // of a worker without bond, so an edit here affects all three. RacaCor and EstCiv are
    // integers, while Sexo and GrauInstr are text, although all four hold coded choices.
    TDescricaoClasses::descrever<TTrabalhador>(QStringLiteral("TTrabalhador"))
        .texto("CpfTrab", &TTrabalhador::CpfTrab)
        .texto("NisTrab", &TTrabalhador::NisTrab)
        .texto("NmTrab", &TTrabalhador::NmTrab)
        .texto("Sexo", &TTrabalhador::Sexo)
        .inteiro("RacaCor", &TTrabalhador::RacaCor)
        .inteiro("EstCiv", &TTrabalhador::EstCiv)
        .texto("GrauInstr", &TTrabalhador::GrauInstr)
        .texto("nmSoc", &TTrabalhador::nmSoc)
        .enumerada("IndPriEmpr", &TTrabalhador::IndPriEmpr)
        .grupo("Documentos", &TTrabalhador::Documentos)
        .grupo("Endereco", &TTrabalhador::Endereco)
        .grupo("TrabEstrangeiro", &TTrabalhador::TrabEstrangeiro)
        .grupo("InfoDeficiencia", &TTrabalhador::InfoDeficiencia)
        .grupo("Aposentadoria", &TTrabalhador::Aposentadoria);
    // CNH is the one document group registered, as it leads to the enumerated ufCnh and
    // categoriaCnh. Any other group of this class would need a grupo call here and a description
    // of its own.
    TDescricaoClasses::descrever<TDocumentos>(QStringLiteral("TDocumentos")).grupo("CNH", &TDocumentos::CNH);
    TDescricaoClasses::descrever<TCNH>(QStringLiteral("TCNH"))
        .texto("nrRegCnh", &TCNH::nrRegCnh)
        .enumerada("ufCnh", &TCNH::ufCnh)
        .enumerada("categoriaCnh", &TCNH::categoriaCnh);
    // Brasil is the one branch of the address registered here. It leads to the enumerated UF:
    // Endereco, Brasil, UF.
    TDescricaoClasses::descrever<TEndereco>(QStringLiteral("TEndereco")).grupo("Brasil", &TEndereco::Brasil);
    TDescricaoClasses::descrever<TBrasil>(QStringLiteral("TBrasil")).enumerada("UF", &TBrasil::UF);
    TDescricaoClasses::descrever<TTrabEstrangeiro>(QStringLiteral("TTrabEstrangeiro"))
        .enumerada("ClassTrabEstrang", &TTrabEstrangeiro::ClassTrabEstrang);
    // All eight fields are enumerated and each has its own call, so a ninth flag added to the
    // class stays unknown to the description until a line is added for it.
    TDescricaoClasses::descrever<TInfoDeficiencia>(QStringLiteral("TInfoDeficiencia"))
        .enumerada("DefFisica", &TInfoDeficiencia::DefFisica)
        .enumerada("DefMental", &TInfoDeficiencia::DefMental)
        .enumerada("DefIntelectual", &TInfoDeficiencia::DefIntelectual)
        .enumerada("DefMotora", &TInfoDeficiencia::DefMotora)
        .enumerada("DefVisual", &TInfoDeficiencia::DefVisual)
        .enumerada("DefAuditiva", &TInfoDeficiencia::DefAuditiva)
        .enumerada("ReabReadap", &TInfoDeficiencia::ReabReadap)
        .enumerada("infoCota", &TInfoDeficiencia::infoCota);
    TDescricaoClasses::descrever<TAposentadoria>(QStringLiteral("TAposentadoria"))
        .enumerada("TrabAposent", &TAposentadoria::TrabAposent);
}

// The bond and its contract (admission and contract change).
void pDescreverVinculo()
{
    TDescricaoClasses::descrever<TVinculo>(QStringLiteral("TVinculo"))
        .texto("Matricula", &TVinculo::Matricula)
        .enumerada("TpRegTrab", &TVinculo::TpRegTrab)
        .enumerada("TpRegPrev", &TVinculo::TpRegPrev)
        .texto("NrRecInfPrelim", &TVinculo::NrRecInfPrelim)
        .enumerada("cadIni", &TVinculo::cadIni)
        .grupo("InfoRegimeTrab", &TVinculo::InfoRegimeTrab)
        .grupo("InfoContrato", &TVinculo::InfoContrato)
        .grupo("Afastamento", &TVinculo::Afastamento);
    // Both regimes are registered without an Inst member, so the description itself does not tell
    // which of the two a given bond uses.
    TDescricaoClasses::descrever<TInfoRegimeTrab>(QStringLiteral("TInfoRegimeTrab"))
        .grupo("InfoCeletista", &TInfoRegimeTrab::InfoCeletista)
        .grupo("InfoEstatutario", &TInfoRegimeTrab::InfoEstatutario);
    TDescricaoClasses::descrever<TInfoCeletista>(QStringLiteral("TInfoCeletista"))
        .enumerada("TpAdmissao", &TInfoCeletista::TpAdmissao)
        .enumerada("IndAdmissao", &TInfoCeletista::IndAdmissao)
        .enumerada("TpRegJor", &TInfoCeletista::TpRegJor)
        .enumerada("NatAtividade", &TInfoCeletista::NatAtividade)
        .texto("cnpjSindCategProf", &TInfoCeletista::cnpjSindCategProf)
        .grupo("FGTS", &TInfoCeletista::FGTS)
        .grupo("TrabTemporario", &TInfoCeletista::TrabTemporario);
    TDescricaoClasses::descrever<TFGTS>(QStringLiteral("TFGTS")).enumerada("OpcFGTS", &TFGTS::OpcFGTS);
    // The group mixes kinds: hipLeg is an integer code, justContr free text and tpinclContr
    // enumerated. The last one is written with a small i after tp, unlike most compound names
    // here.
    TDescricaoClasses::descrever<TTrabTemporario>(QStringLiteral("TTrabTemporario"))
        .inteiro("hipLeg", &TTrabTemporario::hipLeg)
        .texto("justContr", &TTrabTemporario::justContr)
        .enumerada("tpinclContr", &TTrabTemporario::tpinclContr);
    TDescricaoClasses::descrever<TInfoEstatutario>(QStringLiteral("TInfoEstatutario"))
        .enumerada("IndProvim", &TInfoEstatutario::IndProvim)
        .enumerada("TpProv", &TInfoEstatutario::TpProv)
        .enumerada("tpPlanRP", &TInfoEstatutario::tpPlanRP);
    TDescricaoClasses::descrever<TInfoContrato>(QStringLiteral("TInfoContrato"))
        .texto("CodCargo", &TInfoContrato::CodCargo)
        .texto("CodFuncao", &TInfoContrato::CodFuncao)
        .inteiro("CodCateg", &TInfoContrato::CodCateg)
        .grupo("Remuneracao", &TInfoContrato::Remuneracao)
        .grupo("Duracao", &TInfoContrato::Duracao)
        .grupo("LocalTrabalho", &TInfoContrato::LocalTrabalho)
        .grupo("HorContratual", &TInfoContrato::HorContratual);
    // By the own-properties rule this statement lists servPubl alone. Fields such as CodCargo and
    // CodCateg stay with TInfoContrato above; repeating them here would describe them in two
    // places.
    TDescricaoClasses::descrever<TInfoContratoS2206>(QStringLiteral("TInfoContratoS2206"))
        .grupo("servPubl", &TInfoContratoS2206::servPubl, &TInfoContratoS2206::servPublInst);
    TDescricaoClasses::descrever<TRemuneracao>(QStringLiteral("TRemuneracao"))
        .enumerada("UndSalFixo", &TRemuneracao::UndSalFixo);
    TDescricaoClasses::descrever<TDuracao>(QStringLiteral("TDuracao"))
        .enumerada("TpContr", &TDuracao::TpContr)
        .enumerada("clauAssec", &TDuracao::clauAssec);
    TDescricaoClasses::descrever<TLocalTrabalho>(QStringLiteral("TLocalTrabalho"))
        .grupo("LocalTrabGeral", &TLocalTrabalho::LocalTrabGeral);
    // The workplace registration is two groups below the contract: LocalTrabalho, then
    // LocalTrabGeral, then TpInsc and NrInsc. TLocalTrabalho has no value of its own in this
    // description.
    TDescricaoClasses::descrever<TLocalTrabGeral>(QStringLiteral("TLocalTrabGeral"))
        .enumerada("TpInsc", &TLocalTrabGeral::TpInsc)
        .texto("NrInsc", &TLocalTrabGeral::NrInsc);
    TDescricaoClasses::descrever<THorContratual>(QStringLiteral("THorContratual"))
        .enumerada("TpJornada", &THorContratual::TpJornada)
        .enumerada("tmpParc", &THorContratual::tmpParc);
    TDescricaoClasses::descrever<TAfastamento>(QStringLiteral("TAfastamento"))
        .enumerada("codMotAfast", &TAfastamento::codMotAfast);
    // mtvAlter is reached through servPubl of TInfoContratoS2206, so it belongs to the contract
    // change and not to the admission.
    TDescricaoClasses::descrever<TServPubl>(QStringLiteral("TServPubl")).enumerada("mtvAlter", &TServPubl::mtvAlter);
}

// Admission, registration change and contract change.
void pDescreverEventosTrabalhador()
{
    // The shared classes are described first and from here alone. The events without bond also
    // rely on TTrabalhador but do not call this helper again.
    pDescreverTrabalhador();
    pDescreverVinculo();
    TDescricaoClasses::descrever<TEvtAdmissao>(QStringLiteral("TEvtAdmissao"))
        .grupo("Trabalhador", &TEvtAdmissao::Trabalhador)
        .grupo("Vinculo", &TEvtAdmissao::Vinculo);
    TDescricaoClasses::descrever<TEvtAltCadastral>(QStringLiteral("TEvtAltCadastral"))
        .grupo("Trabalhador", &TEvtAltCadastral::Trabalhador);
    // The worker is identified through IdeVinculo, and the changed data lie under AltContratual.
    // No Trabalhador group is registered for this event, unlike for admission and registration
    // change.
    TDescricaoClasses::descrever<TEvtAltContratual>(QStringLiteral("TEvtAltContratual"))
        .grupo("IdeVinculo", &TEvtAltContratual::IdeVinculo)
        .grupo("AltContratual", &TEvtAltContratual::AltContratual);
    TDescricaoClasses::descrever<TIdeVinculo>(QStringLiteral("TIdeVinculo"))
        .texto("cpfTrab", &TIdeVinculo::cpfTrab)
        .texto("nisTrab", &TIdeVinculo::nisTrab)
        .texto("matricula", &TIdeVinculo::matricula)
        .inteiro("codCateg", &TIdeVinculo::codCateg);
    // The groups are written infoRegimeTrab and infoContrato, with a small i, while TVinculo has
    // InfoRegimeTrab and InfoContrato. The two classes offer similar data under names that differ
    // in case.
    TDescricaoClasses::descrever<TAltContratual>(QStringLiteral("TAltContratual"))
        .grupo("Vinculo", &TAltContratual::Vinculo)
        .grupo("infoRegimeTrab", &TAltContratual::infoRegimeTrab)
        .grupo("infoContrato", &TAltContratual::infoContrato);
}

// Start, change of contract and end of the activity of a worker without bond
// (the worker's personal data as the worker events describe them).
void pDescreverEventosSemVinculo()
{
    // TTrabalhador is not described in this function. It is ready because pDescreverEventos runs
    // pDescreverEventosTrabalhador earlier; running this function alone would leave the
    // Trabalhador group without its fields.
    TDescricaoClasses::descrever<TEvtTSVInicio>(QStringLiteral("TEvtTSVInicio"))
        .grupo("Trabalhador", &TEvtTSVInicio::Trabalhador)
        .grupo("infoTSVInicio", &TEvtTSVInicio::infoTSVInicio);
    // The s2300 qualifier is written on the class and on each member pointer, because class names
    // such as TinfoComplementares exist in s2306 as well. The text leaves the namespace out.
    TDescricaoClasses::descrever<s2300::TinfoTSVInicio>(QStringLiteral("TinfoTSVInicio"))
        .enumerada("cadIni", &s2300::TinfoTSVInicio::cadIni)
        .inteiro("codCateg", &s2300::TinfoTSVInicio::codCateg)
        .enumerada("natAtividade", &s2300::TinfoTSVInicio::natAtividade)
        .grupo("infoComplementares", &s2300::TinfoTSVInicio::infoComplementares)
        .grupo("afastamento", &s2300::TinfoTSVInicio::afastamento);
    // This class and the one in s2306 are registered under the same text, TinfoComplementares.
    // They are told apart by the C++ type: this one has four groups, the other has only
    // Remuneracao and infoEstagiario. Code that looked up a class by this text alone could not
    // separate them.
    TDescricaoClasses::descrever<s2300::TinfoComplementares>(QStringLiteral("TinfoComplementares"))
        .grupo("Remuneracao", &s2300::TinfoComplementares::Remuneracao)
        .grupo("Fgts", &s2300::TinfoComplementares::Fgts)
        .grupo("infoTrabCedido", &s2300::TinfoComplementares::infoTrabCedido)
        .grupo("infoEstagiario", &s2300::TinfoComplementares::infoEstagiario);
    TDescricaoClasses::descrever<s2300::TinfoTrabCedido>(QStringLiteral("TinfoTrabCedido"))
        .enumerada("tpRegTrab", &s2300::TinfoTrabCedido::tpRegTrab)
        .enumerada("tpRegPrev", &s2300::TinfoTrabCedido::tpRegPrev)
        .enumerada("infOnus", &s2300::TinfoTrabCedido::infOnus);
    // The class is named without an event namespace and is described once, although both s2300 and
    // s2306 have an infoEstagiario group.
    TDescricaoClasses::descrever<TinfoEstagiario>(QStringLiteral("TinfoEstagiario"))
        .enumerada("natEstagio", &TinfoEstagiario::natEstagio)
        .enumerada("nivEstagio", &TinfoEstagiario::nivEstagio)
        .grupo("instEnsino", &TinfoEstagiario::instEnsino)
        .grupo("ageIntegracao", &TinfoEstagiario::ageIntegracao);
    // The state field is spelled Uf in this class and in TageIntegracao, against UF in TBrasil and
    // uf in TInfoEnte.
    TDescricaoClasses::descrever<TinstEnsino>(QStringLiteral("TinstEnsino")).enumerada("Uf", &TinstEnsino::Uf);
    TDescricaoClasses::descrever<TageIntegracao>(QStringLiteral("TageIntegracao")).enumerada("Uf", &TageIntegracao::Uf);

    TDescricaoClasses::descrever<TEvtTSVAltContr>(QStringLiteral("TEvtTSVAltContr"))
        .grupo("IdeTrabSemVinc", &TEvtTSVAltContr::IdeTrabSemVinc)
        .grupo("infoTSVAlteracao", &TEvtTSVAltContr::infoTSVAlteracao);
    // The key holds cpfTrab, nisTrab and codCateg. It has no matricula, which TIdeVinculo does
    // list for workers with a bond.
    TDescricaoClasses::descrever<TideTrabSemVinc>(QStringLiteral("TideTrabSemVinc"))
        .texto("cpfTrab", &TideTrabSemVinc::cpfTrab)
        .texto("nisTrab", &TideTrabSemVinc::nisTrab)
        .inteiro("codCateg", &TideTrabSemVinc::codCateg);
    TDescricaoClasses::descrever<s2306::TinfoTSVAlteracao>(QStringLiteral("TinfoTSVAlteracao"))
        .enumerada("natAtividade", &s2306::TinfoTSVAlteracao::natAtividade)
        .grupo("infoComplementares", &s2306::TinfoTSVAlteracao::infoComplementares);
    TDescricaoClasses::descrever<s2306::TinfoComplementares>(QStringLiteral("TinfoComplementares"))
        .grupo("Remuneracao", &s2306::TinfoComplementares::Remuneracao)
        .grupo("infoEstagiario", &s2306::TinfoComplementares::infoEstagiario);

    TDescricaoClasses::descrever<TEvtTSVTermino>(QStringLiteral("TEvtTSVTermino"))
        .grupo("IdeTrabSemVInc", &TEvtTSVTermino::IdeTrabSemVInc);
}

// A worker's occurrences: notice, leave, termination, work accident.
void pDescreverOcorrencias()
{
    TDescricaoClasses::descrever<TEvtAvPrevio>(QStringLiteral("TEvtAvPrevio"))
        .grupo("InfoAvPrevio", &TEvtAvPrevio::InfoAvPrevio);
    // Notice and cancellation are two sibling groups, and each has a field called observacao. The
    // group on the path tells which remark is meant.
    TDescricaoClasses::descrever<TInfoAvPrevio>(QStringLiteral("TInfoAvPrevio"))
        .grupo("DetAvPrevio", &TInfoAvPrevio::DetAvPrevio)
        .grupo("CancAvPrevio", &TInfoAvPrevio::CancAvPrevio);
    TDescricaoClasses::descrever<TDetAvPrevio>(QStringLiteral("TDetAvPrevio"))
        .enumerada("tpAvPrevio", &TDetAvPrevio::tpAvPrevio)
        .texto("observacao", &TDetAvPrevio::observacao);
    // observacao comes before the enumerated field here and after it in TDetAvPrevio. Each list
    // keeps the order of its own class, so the two should not be aligned for looks.
    TDescricaoClasses::descrever<TCancAvPrevio>(QStringLiteral("TCancAvPrevio"))
        .texto("observacao", &TCancAvPrevio::observacao)
        .enumerada("mtvCancAvPrevio", &TCancAvPrevio::mtvCancAvPrevio);

    TDescricaoClasses::descrever<TEvtAfastTemp>(QStringLiteral("TEvtAfastTemp"))
        .grupo("infoAfastamento", &TEvtAfastTemp::infoAfastamento);
    // The classes below this group are taken from s2230, but the event class TEvtAfastTemp is
    // named without that qualifier. The same split holds for TEvtDeslig and s2299::TInfoDeslig.
    TDescricaoClasses::descrever<s2230::TinfoAfastamento>(QStringLiteral("TinfoAfastamento"))
        .grupo("iniAfastamento", &s2230::TinfoAfastamento::iniAfastamento)
        .grupo("infoRetif", &s2230::TinfoAfastamento::infoRetif);
    TDescricaoClasses::descrever<s2230::TiniAfastamento>(QStringLiteral("TiniAfastamento"))
        .enumerada("infoMesmoMtv", &s2230::TiniAfastamento::infoMesmoMtv)
        .enumerada("tpAcidTransito", &s2230::TiniAfastamento::tpAcidTransito)
        .texto("Observacao", &s2230::TiniAfastamento::Observacao);
    // origRetif is an integer although it stands next to the enumerated tpProc; the process number
    // nrProc is text, as in TIdeProcesso.
    TDescricaoClasses::descrever<s2230::TinfoRetif>(QStringLiteral("TinfoRetif"))
        .inteiro("origRetif", &s2230::TinfoRetif::origRetif)
        .enumerada("tpProc", &s2230::TinfoRetif::tpProc)
        .texto("nrProc", &s2230::TinfoRetif::nrProc);

    TDescricaoClasses::descrever<TEvtDeslig>(QStringLiteral("TEvtDeslig")).grupo("InfoDeslig", &TEvtDeslig::InfoDeslig);
    // The reason mtvDeslig is text, while the reasons mtvCancAvPrevio and mtvAlter in other events
    // are enumerated. The three enumerated fields here are indPagtoAPI, pensAlim and indCumprParc.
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
    // TpAcid is text and tpCat enumerated, despite the shared prefix. LocalAcidente and Atestado
    // are registered without an Inst member.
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
    // The issuer's enumerated field is three groups below the event: Cat, Atestado, Emitente and
    // then ideOC.
    TDescricaoClasses::descrever<TAtestado>(QStringLiteral("TAtestado"))
        .enumerada("indInternacao", &TAtestado::indInternacao)
        .enumerada("indAfast", &TAtestado::indAfast)
        .grupo("Emitente", &TAtestado::Emitente);
    TDescricaoClasses::descrever<TEmitente>(QStringLiteral("TEmitente"))
        .texto("nmEmit", &TEmitente::nmEmit)
        .enumerada("ideOC", &TEmitente::ideOC);
}

}  // namespace

// The one function of this file visible outside it; the helpers above have internal linkage.
// Nothing here runs at program start, so a caller must invoke it before the validation needs these
// classes. Later calls return without describing anything again.
void pDescreverEventos()
{
    // The initializer of a local static runs once, on the first call, and threads arriving
    // meanwhile wait for it. If a helper throws, the variable counts as not initialized and the
    // next call starts again from the first helper. No helper may call pDescreverEventos itself,
    // since re-entering the initialization is undefined. The returned true carries no information;
    // it only gives the static a value.
    static const bool descritos = [] {
        pDescreverS1000();
        pDescreverTabelas();
        // This call also describes the worker and bond classes. A new event kind needs its own
        // descriptions and a call in this list; a helper left out of it is never run.
        pDescreverEventosTrabalhador();
        pDescreverEventosSemVinculo();
        pDescreverOcorrencias();
        return true;
    }();
    (void)descritos;
}

}  // namespace validacao
