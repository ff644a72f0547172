/*
 * Fills the employer information event from one company registration. The identification comes
 * first, then the legal situation, the period and the registration data, with stored numbers
 * turned into enumeration members by the two local lookups; a number they reject is listed and the
 * build goes on. LimparBaseHomologacao changes name, classification and operation, but leaves the
 * rest of the path the same. The operation is fixed early because it decides at the end whether a
 * new validity is added.
 */
#include "export/builders/ExportacaoTab1000.h"

#include "esocial/service/QzeSocial.h"
#include "esocial/events/containers/Eventos.h"
#include "export/support/ConversoesEvento.h"
#include "export/support/RotinasConstrutor.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "payroll/dao/T1000DAO.h"

#include <optional>

namespace {

using namespace esocial;

// A table of pairs is needed because the codes have gaps, such as 4 to 6 and 22 to 60, so they
// cannot be cast as positions.
struct Classificacao {
    int codigo;
    TpClassTrib valor;
};

// CLTRI_EMP2 -> classification of the taxpayer. No stored value gives ct00.
const Classificacao classificacoes[] = {
    {1, ct01},  {2, ct02},  {3, ct03},  {4, ct04},  {6, ct06},  {7, ct07},  {8, ct08},
    {9, ct09},  {10, ct10}, {11, ct11}, {13, ct13}, {14, ct14}, {21, ct21}, {22, ct22},
    {60, ct60}, {70, ct70}, {80, ct80}, {85, ct85}, {99, ct99},
};

// Linear search; code 5, for example, is in no pair and gives nothing, which the caller lists as a
// missing value.
std::optional<TpClassTrib> classificacao(int codigo)
{
    for (const Classificacao& c : classificacoes)
        if (c.codigo == codigo)
            return c.valor;
    return std::nullopt;
}

// A stored position (0 .. quantidade - 1) as a member of its enumeration.
template <class E>
std::optional<E> posicao(int codigo, int quantidade)
{
    // The empty value -1 falls out here as well, so a column never filled in is listed rather than
    // sent as the first member.
    if (codigo < 0 || codigo >= quantidade)
        return std::nullopt;
    // Relies on the members of E running from 0 without gaps in the order of the stored values.
    // With quantidade 5, codes 0 to 4 are cast and 5 is rejected.
    return static_cast<E>(codigo);
}

}  // namespace

bool TExportacaoTab1000::fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int)
{
    bool resultado = true;
    // The call stands on the left of &&, so a failed row does not keep the following ones from
    // being built; the other order would skip them.
    for (const rExportacao& r : rDados)
        resultado = fAddDadosTab1000(QzeSocial1, r) && resultado;
    return resultado;
}

bool TExportacaoTab1000::fAddDadosTab1000(esocial::TQzeSocial& QzeSocial1, const rExportacao& rDados)
{
    ++FEvento;
    // The record is owned by this method, and comp below refers into it, so empresa has to live
    // until the last field is copied.
    const std::unique_ptr<TTabGrEmpr> empresa = T1000DAO().Obter(rDados.Empre);
    const TTabGrEmp2& comp = *empresa->TABGREMP2;
    const bool limpar = rDados.LimparBaseHomologacao;

    TS1000Collection& lista = QzeSocial1.Eventos().Iniciais().S1000;
    TevtInfoEmpregador& e = lista.Add().evtInfoEmpregador();

    e.ideEvento.TpAmb = conversoes::GetTpAmb(rDados.Ambie);
    e.ideEvento.ProcEmi = peAplicEmpregador;
    e.ideEvento.VerProc = QStringLiteral("1.0");

    // A filled CNPJ makes the employer a legal entity. The same flag later picks the situation
    // group and whether the educational indicator is set, so the three always agree.
    const bool cnpj = fPreenchido(empresa->NOCGC_EMPR);
    e.ideEmpregador.TpInsc = cnpj ? tiCNPJ : tiCPF;
    // The event takes the inscription's digits only.
    e.ideEmpregador.NrInsc = fSomenteNumeros(cnpj ? empresa->NOCGC_EMPR.value() : empresa->NOCPF_EMPR.value());

    TInfoCadastro& cad = e.infoEmpregador.infoCadastro();
    // Only one of the two situation groups is touched, the one that matches the inscription type.
    if (cnpj) {
        if (const auto v = posicao<tpIndSitPJ>(comp.SITPJ_EMP2, 5))
            cad.InfoComplementares.SituacaoPJ().IndSitPJ = *v;
        else
            pCampoSemValor(FEvento, QStringLiteral("SituacaoPJ.tpIndSitPJ"));
    } else {
        if (const auto v = posicao<tpIndSitPF>(comp.SITPF_EMP2, 3))
            cad.InfoComplementares.SituacaoPF().IndSitPF = *v;
        else
            pCampoSemValor(FEvento, QStringLiteral("SituacaoPF.tpIndSitPF"));
    }

    // A removal is always sent as an inclusion, whatever operation the row carries; that also
    // keeps the new validity at the end out of it.
    e.ModoLancamento = limpar ? mlInclusao : conversoes::GetTipoOperacao(rDados.Opera);
    e.infoEmpregador.idePeriodo.IniValid = TRotinasConstrutor::fGetIniValid(rDados, 1000);

    cad.NmRazao = limpar ? NomeRemocaoProducaoRestrita()
                         : empresa->RAZAO_EMPR.value();
    if (limpar) {
        // The code ct00 comes only from this branch, as no stored value leads to it.
        cad.ClassTrib = ct00;
    } else if (const auto v = classificacao(comp.CLTRI_EMP2)) {
        cad.ClassTrib = *v;
    } else {
        pCampoSemValor(FEvento, QStringLiteral("InfoCadastro.TpClassTrib"));
    }
    cad.NatJurid = empresa->NONAT_EMPR.value();
    if (const auto v = posicao<TpIndCoop>(comp.COOPE_EMP2, 4))
        cad.IndCoop = *v;
    else
        pCampoSemValor(FEvento, QStringLiteral("InfoCadastro.TpIndCoop"));
    if (const auto v = posicao<TpIndConstr>(comp.CONST_EMP2, 2))
        cad.IndConstr = *v;
    else
        pCampoSemValor(FEvento, QStringLiteral("InfoCadastro.TpIndConstr"));
    // Any positive value counts as enrolled; 0 and the empty value -1 both mean not applicable, so
    // nothing is listed here.
    cad.IndDesFolha = comp.DARFP_EMP2 > 0 ? idfEmpresaenquadradanosArt7_9 : idfNaoAplicavel;
    if (const auto v = posicao<TpIndOptRegEletron>(comp.REGIS_EMP2, 2))
        cad.IndOptRegEletron = *v;
    else
        pCampoSemValor(FEvento, QStringLiteral("InfoCadastro.TpIndOptRegEletron"));
    // For an employer identified by CPF the field is left alone instead of being set to "no".
    if (cnpj)
        cad.IndEntEd = comp.EDUCA_EMP2.value() == QLatin1String("S") ? tpSim : tpNao;
    // The indicator is derived from the registration number, so "yes" never goes out without its
    // number.
    const bool ett = fPreenchido(comp.RGETT_EMP2);
    cad.IndEtt = ett ? tpSim : tpNao;
    if (ett)
        cad.nrRegEtt = comp.RGETT_EMP2.value();

    // Exemption data belongs to classification 80 only. The test reads ClassTrib, so it must come
    // after the classification is set.
    if (cad.ClassTrib == ct80 && !limpar) {
        TDadosIsencao& d = cad.DadosIsencao();
        d.IdeMinLei = comp.ISORG_EMP2.value();
        d.NrCertif = comp.ISCER_EMP2.value();
        d.DtEmisCertif = comp.ISEMI_EMP2;
        d.DtVencCertif = comp.ISVCT_EMP2;
        d.NrProtRenov = comp.ISPRO_EMP2.value();
        d.DtProtRenov = comp.ISDPR_EMP2;
        d.DtDou = comp.ISDDU_EMP2;
        // -1 is the data layer's empty value: no page.
        d.PagDou = comp.ISNDU_EMP2 >= 0 ? QString::number(comp.ISNDU_EMP2) : QString();
    }

    cad.Contato.NmCtt = comp.NOMCT_EMP2.value();
    cad.Contato.CpfCtt = comp.CPFCT_EMP2.value();
    cad.Contato.FoneFixo = fSomenteNumeros(comp.FIXCT_EMP2);
    cad.Contato.FoneCel = fSomenteNumeros(comp.CELCT_EMP2);
    cad.Contato.Email = comp.EMACT_EMP2.value();

    // The software house data does not come from the company's record but from one source shared
    // by all employers.
    const rDadosKorven korven = TRotinasConstrutor::GetDadosKorven();
    TSoftwareHouseCollectionItem& sh = cad.SoftwareHouse.Add();
    sh.CnpjSoftHouse = korven.CNPJ;
    sh.NmRazao = korven.Razao;
    sh.NmCont = korven.Contato;
    sh.Telefone = korven.Telefone;
    sh.email = korven.Email;

    if (e.ModoLancamento == mlAlteracao)
        e.infoEmpregador.novaValidade().IniValid = TRotinasConstrutor::fGetNovaValid(rDados);

    // Receives the whole S-1000 collection, so with several rows the earlier events are checked
    // again on each call.
    return fValidarDadosExportacao(lista, 1000);
}
