/*
 * Writes the employer's own part of a table event through the hooks that the base class's
 * GerarCorpo calls. GerarDados leads to GerarInfoCadastro, which opens the group, writes its
 * direct fields and calls one method per sub-group before closing it. All of them work from the
 * same infoEmpregador member, which must be filled before generation starts. The order of the
 * calls is the order of the elements in the XML. A sub-group is left out when its pointer is null
 * or its key field is unset; contato and infoComplementares are written regardless.
 */
#include "esocial/events/tabelas/S1000.h"

using dfe::tcDat;
using dfe::tcDe2;
using dfe::tcInt;
using dfe::tcStr;

namespace esocial {

void TevtInfoEmpregador::GerarChave() { GerarIdePeriodo(infoEmpregador.idePeriodo, QStringLiteral("idePeriodo")); }

void TevtInfoEmpregador::GerarDados() { GerarInfoCadastro(); }

// Returns the pointer untouched, since null is how the base class learns that novaValidade must be
// left out of an alteration.
const TIdePeriodo* TevtInfoEmpregador::NovaValidade() { return infoEmpregador.novaValidadeExistente(); }

void TevtInfoEmpregador::GerarInfoCadastro()
{
    TInfoCadastro& c = infoEmpregador.infoCadastro();
    // Four fields depend on this: natJurid, indCoop, indConstr and indEntEd. With any other
    // inscription type, classTrib is followed directly by indDesFolha. TpInsc starts as tiCNPJ, so
    // an employer whose type was never set is treated as a company.
    const bool cnpj = ideEmpregador.TpInsc == tiCNPJ;

    Grupo(QStringLiteral("infoCadastro"));
    Campo(tcStr, QStringLiteral("nmRazao"), 1, 100, 1, c.NmRazao);
    Campo(tcStr, QStringLiteral("classTrib"), 2, 2, 1, ClassTribToStr(c.ClassTrib));
    if (cnpj) {
        Campo(tcStr, QStringLiteral("natJurid"), 4, 4, 0, c.NatJurid);
        Campo(tcStr, QStringLiteral("indCoop"), 1, 1, 0, IndCoopToStr(c.IndCoop));
        Campo(tcStr, QStringLiteral("indConstr"), 1, 1, 0, IndConstrToStr(c.IndConstr));
    }
    Campo(tcStr, QStringLiteral("indDesFolha"), 1, 1, 1, IndDesFolhaToStr(c.IndDesFolha));
    Campo(tcStr, QStringLiteral("indOptRegEletron"), 1, 1, 1, IndOptRegEletronToStr(c.IndOptRegEletron));
    // Tested again instead of being joined to the block above, because indEntEd has its place
    // between indOptRegEletron and indEtt.
    if (cnpj)
        Campo(tcStr, QStringLiteral("indEntEd"), 1, 1, 0, SimNaoToStr(c.IndEntEd));
    Campo(tcStr, QStringLiteral("indEtt"), 1, 1, 1, SimNaoToStr(c.IndEtt));
    Campo(tcStr, QStringLiteral("nrRegEtt"), 0, 30, 0, c.nrRegEtt);

    // The pointer is asked for first, so an event without exemption data gets no dadosIsencao
    // group with empty required fields.
    if (const TDadosIsencao* isencao = c.DadosIsencaoExistente())
        GerarDadosIsencao(*isencao);
    GerarContato();
    GerarInfoOP();
    if (const TInfoOrgInternacional* org = c.InfoOrgInternacionalExistente())
        GerarInfoOrgInternacional(*org);
    GerarSoftwareHouse();
    GerarInfoComplementares();
    Grupo(QStringLiteral("/infoCadastro"));
}

void TevtInfoEmpregador::GerarDadosIsencao(const TDadosIsencao& d)
{
    Grupo(QStringLiteral("dadosIsencao"));
    Campo(tcStr, QStringLiteral("ideMinLei"), 1, 70, 1, d.IdeMinLei);
    Campo(tcStr, QStringLiteral("nrCertif"), 1, 40, 1, d.NrCertif);
    Campo(tcDat, QStringLiteral("dtEmisCertif"), 10, 10, 1, d.DtEmisCertif);
    Campo(tcDat, QStringLiteral("dtVencCertif"), 10, 10, 1, d.DtVencCertif);
    Campo(tcStr, QStringLiteral("nrProtRenov"), 0, 40, 0, d.NrProtRenov);
    // An unset date is skipped before Campo is reached. The two certificate dates above have no
    // such test because they are required whenever the group is written.
    if (!d.DtProtRenov.isEmpty())
        Campo(tcDat, QStringLiteral("dtProtRenov"), 10, 10, 0, d.DtProtRenov);
    if (!d.DtDou.isEmpty())
        Campo(tcDat, QStringLiteral("dtDou"), 10, 10, 0, d.DtDou);
    Campo(tcStr, QStringLiteral("pagDou"), 1, 5, 0, d.PagDou);
    Grupo(QStringLiteral("/dadosIsencao"));
}

void TevtInfoEmpregador::GerarContato()
{
    const TContato& c = infoEmpregador.infoCadastro().Contato;
    Grupo(QStringLiteral("contato"));
    Campo(tcStr, QStringLiteral("nmCtt"), 1, 70, 1, c.NmCtt);
    Campo(tcStr, QStringLiteral("cpfCtt"), 11, 11, 1, c.CpfCtt);
    Campo(tcStr, QStringLiteral("foneFixo"), 1, 13, 0, c.FoneFixo);
    Campo(tcStr, QStringLiteral("foneCel"), 1, 13, 0, c.FoneCel);
    Campo(tcStr, QStringLiteral("email"), 1, 60, 0, c.Email);
    Grupo(QStringLiteral("/contato"));
}

void TevtInfoEmpregador::GerarInfoOP()
{
    const TInfoOP& op = infoEmpregador.infoCadastro().InfoOp;
    // nrSiafi decides for the whole branch: when it is empty, infoEFR and infoEnte are dropped
    // too, even if they hold data.
    if (op.nrSiafi.isEmpty())
        return;
    Grupo(QStringLiteral("infoOP"));
    Campo(tcStr, QStringLiteral("nrSiafi"), 1, 6, 1, op.nrSiafi);
    GerarInfoEFR();
    GerarInfoEnte();
    Grupo(QStringLiteral("/infoOP"));
}

void TevtInfoEmpregador::GerarInfoEFR()
{
    const TInfoEFR& efr = infoEmpregador.infoCadastro().InfoOp.infoEFR;
    // Tests whether an answer was given, not what it is. An explicit no still writes the group,
    // while an unset value leaves it out. The dereference below relies on this return.
    if (!efr.ideEFR)
        return;
    Grupo(QStringLiteral("infoEFR"));
    Campo(tcStr, QStringLiteral("ideEFR"), 1, 1, 1, SimNaoToStr(*efr.ideEFR));
    Campo(tcStr, QStringLiteral("cnpjEFR"), 14, 14, 0, efr.cnpjEFR);
    Grupo(QStringLiteral("/infoEFR"));
}

void TevtInfoEmpregador::GerarInfoEnte()
{
    const TInfoEnte& ente = infoEmpregador.infoCadastro().InfoOp.infoEnte;
    // The name is the key because uf, indRPPS and subteto are enumerations and cannot show that
    // they were left unset.
    if (ente.nmEnte.isEmpty())
        return;
    Grupo(QStringLiteral("infoEnte"));
    Campo(tcStr, QStringLiteral("nmEnte"), 1, 100, 1, ente.nmEnte);
    Campo(tcStr, QStringLiteral("uf"), 2, 2, 1, UFToStr(ente.uf));
    Campo(tcInt, QStringLiteral("codMunic"), 7, 7, 0, ente.codMunic);
    Campo(tcStr, QStringLiteral("indRPPS"), 1, 1, 1, SimNaoToStr(ente.indRPPS));
    Campo(tcInt, QStringLiteral("subteto"), 1, 1, 1, IdeSubtetoToStr(ente.subteto));
    // Written with two decimals, unlike subteto just above, which is a one-digit code.
    Campo(tcDe2, QStringLiteral("vrSubteto"), 1, 14, 1, ente.vrSubteto);
    Grupo(QStringLiteral("/infoEnte"));
}

void TevtInfoEmpregador::GerarInfoOrgInternacional(const TInfoOrgInternacional& org)
{
    Grupo(QStringLiteral("infoOrgInternacional"));
    Campo(tcStr, QStringLiteral("indAcordoIsenMulta"), 1, 1, 1, IndAcordoIsencaoMultaToStr(org.IndAcordoIsenMulta));
    Grupo(QStringLiteral("/infoOrgInternacional"));
}

void TevtInfoEmpregador::GerarSoftwareHouse()
{
    // GerarLista takes the tag, the limit of 99 items and the list's name for messages, and the
    // lambda supplies only the fields of one item. It captures this because Campo is a member of
    // the event.
    GerarLista(infoEmpregador.infoCadastro().SoftwareHouse, QStringLiteral("softwareHouse"), 99,
               QStringLiteral("Lista de Software House"), [this](const TSoftwareHouseCollectionItem& item) {
                   Campo(tcStr, QStringLiteral("cnpjSoftHouse"), 14, 14, 1, item.CnpjSoftHouse);
                   Campo(tcStr, QStringLiteral("nmRazao"), 1, 100, 1, item.NmRazao);
                   Campo(tcStr, QStringLiteral("nmCont"), 1, 70, 1, item.NmCont);
                   Campo(tcStr, QStringLiteral("telefone"), 1, 13, 1, item.Telefone);
                   Campo(tcStr, QStringLiteral("email"), 1, 60, 0, item.email);
               });
}

void TevtInfoEmpregador::GerarInfoComplementares()
{
    const TInfoComplementares& info = infoEmpregador.infoCadastro().InfoComplementares;
    // Opened before either situation is tested, so the group appears even when both pointers are
    // null and it has no content.
    Grupo(QStringLiteral("infoComplementares"));
    if (const TSituacaoPJ* pj = info.SituacaoPJExistente()) {
        Grupo(QStringLiteral("situacaoPJ"));
        Campo(tcStr, QStringLiteral("indSitPJ"), 1, 1, 1, IndSitPJToStr(pj->IndSitPJ));
        Grupo(QStringLiteral("/situacaoPJ"));
    }
    // Independent of the test above: each situation is written according to its own pointer, and
    // ideEmpregador.TpInsc plays no part in the choice.
    if (const TSituacaoPF* pf = info.SituacaoPFExistente()) {
        Grupo(QStringLiteral("situacaoPF"));
        Campo(tcStr, QStringLiteral("indSitPF"), 1, 1, 1, IndSitPFToStr(pf->IndSitPF));
        Grupo(QStringLiteral("/situacaoPF"));
    }
    Grupo(QStringLiteral("/infoComplementares"));
}

}  // namespace esocial
