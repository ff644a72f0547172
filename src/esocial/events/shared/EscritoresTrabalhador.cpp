// Writers of the worker's personal data (members of TeSocialEvento). Fields in
// layout order: type, tag, minimum and maximum size, occurrence (1 required,
// 0 optional), value.
#include "esocial/events/base/eSocialEvento.h"

using dfe::tcDat;
using dfe::tcInt;
using dfe::tcStr;

namespace esocial {

namespace {

// These names are both compared with GroupName and written as tags. The comparison is case
// sensitive, so a caller passing another spelling still gets a group, but without the fields tied
// to the name.
const QString kTrabalhador = QStringLiteral("trabalhador");
const QString kDadosTrabalhador = QStringLiteral("dadosTrabalhador");

}  // namespace

// One writer serves more than one group: GroupName gives the tag and decides on CPF and birth,
// codCateg only decides whether the NIS is required, and Tipo switches the optional parts. For
// example, "trabalhador" with Tipo 1 passes cpfTrab and the birth and calls GerarAposentadoria,
// but leaves out indPriEmpr, which needs Tipo 2.
void TeSocialEvento::GerarTrabalhador(const TTrabalhador& pTrabalhador, const QString& GroupName, int codCateg,
                                      int Tipo)
{
    // The closing call at the end of the method builds its name from the same parameter:
    // "trabalhador" is closed by "/trabalhador". An early return between the two calls would leave
    // the group open.
    Grupo(GroupName);
    if (GroupName == kTrabalhador)
        Campo(tcStr, QStringLiteral("cpfTrab"), 11, 11, 1, pTrabalhador.CpfTrab);
    // The field is passed for every category; only its occurrence changes, to 0 where
    // CategoriaSemNIS is true and 1 elsewhere.
    Campo(tcStr, QStringLiteral("nisTrab"), 1, 11, CategoriaSemNIS(codCateg) ? 0 : 1, pTrabalhador.NisTrab);
    Campo(tcStr, QStringLiteral("nmTrab"), 1, 70, 1, pTrabalhador.NmTrab);
    Campo(tcStr, QStringLiteral("sexo"), 1, 1, 1, pTrabalhador.Sexo);
    Campo(tcStr, QStringLiteral("racaCor"), 1, 1, 1, QString::number(pTrabalhador.RacaCor));
    // A value outside 1 to 5 skips the call altogether. Relying on occurrence 0 would not be
    // enough, since an unset 0 turns into the text "0", which is not empty.
    if (pTrabalhador.EstCiv >= 1 && pTrabalhador.EstCiv <= 5)
        Campo(tcStr, QStringLiteral("estCiv"), 1, 1, 0, QString::number(pTrabalhador.EstCiv));
    Campo(tcStr, QStringLiteral("grauInstr"), 2, 2, 1, pTrabalhador.GrauInstr);
    if (Tipo == 2)
        Campo(tcStr, QStringLiteral("indPriEmpr"), 1, 1, 0, SimNaoToStr(pTrabalhador.IndPriEmpr));
    Campo(tcStr, QStringLiteral("nmSoc"), 1, 70, 0, pTrabalhador.nmSoc);
    // The registration change carries the birth only from layout 2.4.02 on.
    if (GroupName == kTrabalhador || (GroupName == kDadosTrabalhador && VersaoDF() == ve02_04_02))
        GerarNascimento(pTrabalhador.Nascimento, QStringLiteral("nascimento"));
    // From here on the nested writers decide for themselves what to write. Documents, address and
    // contact open their group every time, while the foreign worker, disability and retirement
    // writers return before opening a tag when their deciding data is absent.
    GerarDocumentos(pTrabalhador.Documentos);
    // ExtrangeiroSN only selects the form of the address. The trabEstrangeiro group on the next
    // line does not look at it and depends on the arrival date alone, so the two must be filled
    // consistently by the caller.
    GerarEndereco(pTrabalhador.Endereco, pTrabalhador.ExtrangeiroSN);
    GerarTrabEstrangeiro(pTrabalhador.TrabEstrangeiro);
    GerarInfoDeficiencia(pTrabalhador.InfoDeficiencia, Tipo);
    GerarDependente(pTrabalhador.Dependente);
    if (Tipo == 1 || Tipo == 2)
        GerarAposentadoria(pTrabalhador.Aposentadoria);
    GerarContatoTrabalhador(pTrabalhador.Contato);
    Grupo(u'/' + GroupName);
}

void TeSocialEvento::GerarNascimento(const TNascimento& pNascto, const QString& GroupName)
{
    Grupo(GroupName);
    Campo(tcDat, QStringLiteral("dtNascto"), 10, 10, 1, pNascto.dtNascto);
    // A municipality code of 0 counts as not informed and is left out, so that no numeric 0 is
    // passed. The two country fields stay required either way.
    if (pNascto.codMunic != 0)
        Campo(tcInt, QStringLiteral("codMunic"), 1, 7, 0, pNascto.codMunic);
    // UF is handed over as it stands here, while the Brazilian address writer converts its own UF
    // through UFToStr.
    Campo(tcStr, QStringLiteral("uf"), 2, 2, 0, pNascto.UF);
    Campo(tcStr, QStringLiteral("paisNascto"), 1, 3, 1, pNascto.PaisNascto);
    Campo(tcStr, QStringLiteral("paisNac"), 1, 3, 1, pNascto.PaisNac);
    Campo(tcStr, QStringLiteral("nmMae"), 1, 70, 0, pNascto.NmMae);
    Campo(tcStr, QStringLiteral("nmPai"), 1, 70, 0, pNascto.NmPai);
    Grupo(u'/' + GroupName);
}

// The outer group is written even when the worker has none of the documents. Each nested writer
// tests its own number, so any combination of the six is possible, but their order is fixed by the
// layout.
void TeSocialEvento::GerarDocumentos(const TDocumentos& pDocumentos)
{
    Grupo(QStringLiteral("documentos"));
    GerarCTPS(pDocumentos.CTPS);
    GerarRIC(pDocumentos.RIC);
    GerarRG(pDocumentos.RG);
    GerarRNE(pDocumentos.RNE);
    GerarOC(pDocumentos.OC);
    GerarCNH(pDocumentos.CNH);
    Grupo(QStringLiteral("/documentos"));
}

void TeSocialEvento::GerarCTPS(const TCTPS& pCTPS)
{
    // The number decides for the whole group. With NrCtps empty, the series and state are dropped
    // even if filled, and the return comes before the opening tag so that nothing is left
    // unclosed. The other document writers follow the same pattern.
    if (pCTPS.NrCtps.isEmpty())
        return;
    Grupo(QStringLiteral("CTPS"));
    Campo(tcStr, QStringLiteral("nrCtps"), 1, 11, 1, pCTPS.NrCtps);
    Campo(tcStr, QStringLiteral("serieCtps"), 1, 5, 1, pCTPS.SerieCtps);
    Campo(tcStr, QStringLiteral("ufCtps"), 2, 2, 1, pCTPS.UfCtps);
    Grupo(QStringLiteral("/CTPS"));
}

void TeSocialEvento::GerarRIC(const TRIC& pRIC)
{
    // An issuer or date without a number is not enough to write the group.
    if (pRIC.NrRic.isEmpty())
        return;
    Grupo(QStringLiteral("RIC"));
    Campo(tcStr, QStringLiteral("nrRic"), 1, 14, 1, pRIC.NrRic);
    Campo(tcStr, QStringLiteral("orgaoEmissor"), 1, 20, 1, pRIC.OrgaoEmissor);
    Campo(tcDat, QStringLiteral("dtExped"), 10, 10, 0, pRIC.DtExped);
    Grupo(QStringLiteral("/RIC"));
}

void TeSocialEvento::GerarRG(const TRG& pRG)
{
    if (pRG.NrRg.isEmpty())
        return;
    Grupo(QStringLiteral("RG"));
    Campo(tcStr, QStringLiteral("nrRg"), 1, 14, 1, pRG.NrRg);
    Campo(tcStr, QStringLiteral("orgaoEmissor"), 1, 20, 1, pRG.OrgaoEmissor);
    // The issue date is optional, so an identity card known only by number and issuer still
    // produces the group.
    Campo(tcDat, QStringLiteral("dtExped"), 10, 10, 0, pRG.DtExped);
    Grupo(QStringLiteral("/RG"));
}

void TeSocialEvento::GerarRNE(const TRNE& pRNE)
{
    // Tested apart from trabEstrangeiro: a worker can have this document written without an
    // arrival date, and the reverse.
    if (pRNE.NrRne.isEmpty())
        return;
    Grupo(QStringLiteral("RNE"));
    Campo(tcStr, QStringLiteral("nrRne"), 1, 14, 1, pRNE.NrRne);
    Campo(tcStr, QStringLiteral("orgaoEmissor"), 1, 20, 1, pRNE.OrgaoEmissor);
    Campo(tcDat, QStringLiteral("dtExped"), 10, 10, 0, pRNE.DtExped);
    Grupo(QStringLiteral("/RNE"));
}

void TeSocialEvento::GerarOC(const TOC& pOC)
{
    if (pOC.NrOc.isEmpty())
        return;
    Grupo(QStringLiteral("OC"));
    Campo(tcStr, QStringLiteral("nrOc"), 1, 14, 1, pOC.NrOc);
    Campo(tcStr, QStringLiteral("orgaoEmissor"), 1, 20, 1, pOC.OrgaoEmissor);
    Campo(tcDat, QStringLiteral("dtExped"), 10, 10, 0, pOC.DtExped);
    // Expiry is optional for this document, unlike in the CNH group, where dtValid is required.
    Campo(tcDat, QStringLiteral("dtValid"), 10, 10, 0, pOC.DtValid);
    Grupo(QStringLiteral("/OC"));
}

void TeSocialEvento::GerarCNH(const TCNH& pCNH)
{
    // Presence goes by the registration number alone; the state and category take no part in the
    // test although both are required once the group is written.
    if (pCNH.nrRegCnh.isEmpty())
        return;
    Grupo(QStringLiteral("CNH"));
    Campo(tcStr, QStringLiteral("nrRegCnh"), 1, 12, 1, pCNH.nrRegCnh);
    Campo(tcDat, QStringLiteral("dtExped"), 10, 10, 0, pCNH.DtExped);
    Campo(tcStr, QStringLiteral("ufCnh"), 2, 2, 1, UFToStr(pCNH.ufCnh));
    Campo(tcDat, QStringLiteral("dtValid"), 10, 10, 1, pCNH.DtValid);
    Campo(tcDat, QStringLiteral("dtPriHab"), 10, 10, 0, pCNH.dtPriHab);
    Campo(tcStr, QStringLiteral("categoriaCnh"), 1, 2, 1, CnhToStr(pCNH.categoriaCnh));
    Grupo(QStringLiteral("/CNH"));
}

// Exactly one of the two address forms is written. Data filled in the other one is ignored, so
// pExterior has to agree with the part the caller filled.
void TeSocialEvento::GerarEndereco(const TEndereco& pEndereco, bool pExterior)
{
    Grupo(QStringLiteral("endereco"));
    if (pExterior)
        GerarEnderecoExterior(pEndereco.Exterior);
    else
        GerarEnderecoBrasil(pEndereco.Brasil, QStringLiteral("brasil"));
    Grupo(QStringLiteral("/endereco"));
}

// The tag is a parameter, so the same fields can be written under another group name. There is no
// test for an empty address: calling this method is already the decision to write it.
void TeSocialEvento::GerarEnderecoBrasil(const TBrasil& pEndereco, const QString& GroupName)
{
    Grupo(GroupName);
    Campo(tcStr, QStringLiteral("tpLograd"), 1, 4, 1, pEndereco.TpLograd);
    Campo(tcStr, QStringLiteral("dscLograd"), 1, 80, 1, pEndereco.DscLograd);
    Campo(tcStr, QStringLiteral("nrLograd"), 1, 10, 1, pEndereco.NrLograd);
    Campo(tcStr, QStringLiteral("complemento"), 1, 30, 0, pEndereco.Complemento);
    Campo(tcStr, QStringLiteral("bairro"), 1, 60, 0, pEndereco.Bairro);
    // The postal code travels as text, which keeps a leading zero, while the municipality is a
    // number that must have exactly seven digits.
    Campo(tcStr, QStringLiteral("cep"), 1, 8, 1, pEndereco.Cep);
    Campo(tcInt, QStringLiteral("codMunic"), 7, 7, 1, pEndereco.CodMunic);
    Campo(tcStr, QStringLiteral("uf"), 2, 2, 1, UFToStr(pEndereco.UF));
    Grupo(u'/' + GroupName);
}

// A foreign address has no municipality code or state: the city goes as free text in nmCid and the
// country in paisResid.
void TeSocialEvento::GerarEnderecoExterior(const TExterior& pEndereco)
{
    Grupo(QStringLiteral("exterior"));
    Campo(tcStr, QStringLiteral("paisResid"), 1, 3, 1, pEndereco.PaisResid);
    Campo(tcStr, QStringLiteral("dscLograd"), 1, 80, 1, pEndereco.DscLograd);
    Campo(tcStr, QStringLiteral("nrLograd"), 1, 10, 1, pEndereco.NrLograd);
    Campo(tcStr, QStringLiteral("complemento"), 1, 30, 0, pEndereco.Complemento);
    Campo(tcStr, QStringLiteral("bairro"), 1, 60, 0, pEndereco.Bairro);
    Campo(tcStr, QStringLiteral("nmCid"), 1, 50, 1, pEndereco.NmCid);
    Campo(tcStr, QStringLiteral("codPostal"), 1, 12, 0, pEndereco.CodPostal);
    Grupo(QStringLiteral("/exterior"));
}

// This foreign address is not interchangeable with GerarEnderecoExterior: it has no country field,
// the house number is optional, and the complement tag is complem instead of complemento.
void TeSocialEvento::GerarEndExt(const TEndExt& pEndExt)
{
    Grupo(QStringLiteral("endExt"));
    Campo(tcStr, QStringLiteral("dscLograd"), 1, 80, 1, pEndExt.dscLograd);
    Campo(tcStr, QStringLiteral("nrLograd"), 1, 10, 0, pEndExt.nrLograd);
    Campo(tcStr, QStringLiteral("complem"), 1, 30, 0, pEndExt.complem);
    Campo(tcStr, QStringLiteral("bairro"), 1, 60, 0, pEndExt.bairro);
    Campo(tcStr, QStringLiteral("nmCid"), 1, 50, 1, pEndExt.nmCid);
    Campo(tcStr, QStringLiteral("codPostal"), 1, 12, 0, pEndExt.codPostal);
    Grupo(QStringLiteral("/endExt"));
}

// No presence test here, so the caller must call it only when there is a country to report. The
// NIF number is passed whatever indNIF says, as an optional field.
void TeSocialEvento::GerarIdePais(const TIdePais& pIdePais)
{
    Grupo(QStringLiteral("idePais"));
    Campo(tcStr, QStringLiteral("codPais"), 1, 3, 1, pIdePais.codPais);
    Campo(tcStr, QStringLiteral("indNIF"), 1, 1, 1, IndNIFToStr(pIdePais.indNIF));
    Campo(tcStr, QStringLiteral("nifBenef"), 1, 20, 0, pIdePais.nifBenef);
    Grupo(QStringLiteral("/idePais"));
}

void TeSocialEvento::GerarTrabEstrangeiro(const TTrabEstrangeiro& pTrabEstrangeiro)
{
    // The arrival date stands for the whole group: without it the class and the two family
    // indicators are dropped, even if filled.
    if (!DataDefinida(pTrabEstrangeiro.DtChegada))
        return;
    Grupo(QStringLiteral("trabEstrangeiro"));
    Campo(tcDat, QStringLiteral("dtChegada"), 10, 10, 1, pTrabEstrangeiro.DtChegada);
    Campo(tcStr, QStringLiteral("classTrabEstrang"), 1, 2, 1, ClassTrabEstrangToStr(pTrabEstrangeiro.ClassTrabEstrang));
    Campo(tcStr, QStringLiteral("casadoBr"), 1, 1, 1, pTrabEstrangeiro.CasadoBr);
    Campo(tcStr, QStringLiteral("filhosBr"), 1, 1, 1, pTrabEstrangeiro.FilhosBr);
    Grupo(QStringLiteral("/trabEstrangeiro"));
}

// One flag different from tpNao is enough to write the group, and then all six flags go out. With
// only DefVisual set to tpSim, defVisual carries yes and the other five carry no. A quota flag or
// a remark alone does not open the group.
void TeSocialEvento::GerarInfoDeficiencia(const TInfoDeficiencia& pInfoDeficiencia, int Tipo)
{
    const TInfoDeficiencia& d = pInfoDeficiencia;
    // DefMotora has no place in the layout and does not count.
    if (d.DefFisica == tpNao && d.DefVisual == tpNao && d.DefAuditiva == tpNao && d.DefMental == tpNao &&
        d.DefIntelectual == tpNao && d.ReabReadap == tpNao)
        return;
    Grupo(QStringLiteral("infoDeficiencia"));
    Campo(tcStr, QStringLiteral("defFisica"), 1, 1, 1, SimNaoToStr(d.DefFisica));
    Campo(tcStr, QStringLiteral("defVisual"), 1, 1, 1, SimNaoToStr(d.DefVisual));
    Campo(tcStr, QStringLiteral("defAuditiva"), 1, 1, 1, SimNaoToStr(d.DefAuditiva));
    Campo(tcStr, QStringLiteral("defMental"), 1, 1, 1, SimNaoToStr(d.DefMental));
    Campo(tcStr, QStringLiteral("defIntelectual"), 1, 1, 1, SimNaoToStr(d.DefIntelectual));
    Campo(tcStr, QStringLiteral("reabReadap"), 1, 1, 1, SimNaoToStr(d.ReabReadap));
    // Tipo 3 leaves out the quota field; for every other Tipo it is required.
    if (Tipo != 3)
        Campo(tcStr, QStringLiteral("infoCota"), 1, 1, 1, SimNaoToStr(d.infoCota));
    Campo(tcStr, QStringLiteral("observacao"), 1, 255, 0, d.Observacao);
    Grupo(QStringLiteral("/infoDeficiencia"));
}

void TeSocialEvento::GerarDependente(const TDependenteCollection& pDependente)
{
    // The lambda writes only the fields of one dependent and no group tag; the tag name is given
    // to GerarLista. A new dependent field belongs in the lambda, at its place in the layout.
    GerarLista(pDependente, QStringLiteral("dependente"), 99, QStringLiteral("Lista de Dependentes"),
               [this](const TDependenteCollectionItem& item) {
                   Campo(tcStr, QStringLiteral("tpDep"), 1, 2, 1, TpDepToStr(item.tpDep));
                   Campo(tcStr, QStringLiteral("nmDep"), 1, 70, 1, item.nmDep);
                   Campo(tcDat, QStringLiteral("dtNascto"), 10, 10, 1, item.dtNascto);
                   // The CPF of a dependent may be missing, but when present it has exactly 11
                   // characters.
                   Campo(tcStr, QStringLiteral("cpfDep"), 11, 11, 0, item.cpfDep);
                   Campo(tcStr, QStringLiteral("depIRRF"), 1, 1, 1, SimNaoToStr(item.depIRRF));
                   Campo(tcStr, QStringLiteral("depSF"), 1, 1, 1, SimNaoToStr(item.depSF));
                   Campo(tcStr, QStringLiteral("incTrab"), 1, 1, 1, SimNaoToStr(item.incTrab));
               });
}

void TeSocialEvento::GerarAposentadoria(const TAposentadoria& pAposentadoria)
{
    // Only a yes is ever reported: a worker who is not retired is expressed by the absence of the
    // group, not by a field saying no.
    if (pAposentadoria.TrabAposent != tpSim)
        return;
    Grupo(QStringLiteral("aposentadoria"));
    Campo(tcStr, QStringLiteral("trabAposent"), 1, 1, 1, SimNaoToStr(pAposentadoria.TrabAposent));
    Grupo(QStringLiteral("/aposentadoria"));
}

void TeSocialEvento::GerarContatoTrabalhador(const TContatoTrabalhador& pContato)
{
    // Written without any test, so a worker with no phone or e-mail still gets the contact group.
    // All four fields are optional and accept size 0.
    Grupo(QStringLiteral("contato"));
    Campo(tcStr, QStringLiteral("fonePrinc"), 0, 13, 0, pContato.FonePrinc);
    Campo(tcStr, QStringLiteral("foneAlternat"), 0, 13, 0, pContato.FoneAlternat);
    Campo(tcStr, QStringLiteral("emailPrinc"), 0, 60, 0, pContato.EmailPrinc);
    Campo(tcStr, QStringLiteral("emailAlternat"), 0, 60, 0, pContato.EmailAlternat);
    Grupo(QStringLiteral("/contato"));
}

}  // namespace esocial
