/*
 * Writes the key and the data of a post from InfoCargo, entered through GerarChave and GerarDados.
 * The data nest three deep: dadosCargo holds the optional cargoPublico, which in turn holds
 * leiCargo. A group is closed after its inner groups are written, so the calls must stay between
 * the opening and closing tags.
 */
#include "esocial/events/tabelas/S1030.h"

using dfe::tcDat;
using dfe::tcStr;

namespace esocial {

void TEvtTabCargo::GerarChave() { GerarIdeCargo(); }

void TEvtTabCargo::GerarDados() { GerarDadosCargo(); }

void TEvtTabCargo::GerarIdeCargo()
{
    const TIdeCargo& ide = InfoCargo.IdeCargo;
    Grupo(QStringLiteral("ideCargo"));
    Campo(tcStr, QStringLiteral("codCargo"), 1, 30, 1, ide.CodCargo);
    // The validity period is part of the post's key and so is written inside ideCargo.
    GerarValidade(ide.iniValid, ide.fimValid);
    Grupo(QStringLiteral("/ideCargo"));
}

void TEvtTabCargo::GerarDadosCargo()
{
    // Written even when the builder never read it: the getter makes it.
    const TDadosCargo& d = InfoCargo.DadosCargo();
    Grupo(QStringLiteral("dadosCargo"));
    Campo(tcStr, QStringLiteral("nmCargo"), 1, 100, 1, d.nmCargo);
    Campo(tcStr, QStringLiteral("codCBO"), 1, 6, 1, d.codCBO);
    // Null means the post was never given public data. Calling the getter instead would make the
    // group and write its defaults, among them exclusive dedication as yes.
    if (const TCargoPublico* publico = d.cargoPublicoExistente())
        GerarCargoPublico(*publico);
    Grupo(QStringLiteral("/dadosCargo"));
}

void TEvtTabCargo::GerarCargoPublico(const TCargoPublico& pCargoPublico)
{
    Grupo(QStringLiteral("cargoPublico"));
    Campo(tcStr, QStringLiteral("acumCargo"), 1, 1, 1, AcumCargoToStr(pCargoPublico.acumCargo));
    Campo(tcStr, QStringLiteral("contagemEsp"), 1, 1, 1, ContagemEspToStr(pCargoPublico.contagemEsp));
    Campo(tcStr, QStringLiteral("dedicExcl"), 1, 1, 1, SimNaoToStr(pCargoPublico.dedicExcl));
    // The law is a plain member of the public data, so whenever cargoPublico is written leiCargo
    // follows, filled or not.
    GerarLeiCargo(pCargoPublico.leiCargo);
    Grupo(QStringLiteral("/cargoPublico"));
}

void TEvtTabCargo::GerarLeiCargo(const TLeiCargo& pLeiCargo)
{
    Grupo(QStringLiteral("leiCargo"));
    Campo(tcStr, QStringLiteral("nrLei"), 1, 12, 1, pLeiCargo.nrLei);
    Campo(tcDat, QStringLiteral("dtLei"), 10, 10, 1, pLeiCargo.dtLei);
    Campo(tcStr, QStringLiteral("sitCargo"), 1, 1, 1, SitCargoToStr(pLeiCargo.sitCargo));
    Grupo(QStringLiteral("/leiCargo"));
}

}  // namespace esocial
