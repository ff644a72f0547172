/*
 * Writes the key and data groups of the port operator event from InfoOperPortuario. GerarChave and
 * GerarDados each hand over to one writer; the operator's CNPJ serves as the code in the key
 * group.
 */
#include "esocial/events/tabelas/S1080.h"

using dfe::tcDe4;
using dfe::tcStr;

namespace esocial {

void TEvtTabOperPort::GerarChave() { GerarIdeOperPortuario(); }

void TEvtTabOperPort::GerarDados() { GerarDadosOperPortuario(); }

void TEvtTabOperPort::GerarIdeOperPortuario()
{
    const TIdeOperPortuario& ide = InfoOperPortuario.ideOperPortuario;
    Grupo(QStringLiteral("ideOperPortuario"));
    Campo(tcStr, QStringLiteral("cnpjOpPortuario"), 14, 14, 1, ide.cnpjOpPortuario);
    GerarValidade(ide.iniValid, ide.fimValid);
    Grupo(QStringLiteral("/ideOperPortuario"));
}

void TEvtTabOperPort::GerarDadosOperPortuario()
{
    // Written even when the builder never read it: the getter makes it.
    const TDadosOperPortuario& d = InfoOperPortuario.dadosOperPortuario();
    Grupo(QStringLiteral("dadosOperPortuario"));
    Campo(tcStr, QStringLiteral("aliqRat"), 1, 1, 1, AliqRatToStr(d.aliqRat));
    // Both Currency values go out as tcDe4, while aliqRat is an enumeration and is turned to text
    // first.
    Campo(tcDe4, QStringLiteral("fap"), 1, 5, 1, d.fap);
    Campo(tcDe4, QStringLiteral("aliqRatAjust"), 1, 5, 1, d.aliqRatAjust);
    Grupo(QStringLiteral("/dadosOperPortuario"));
}

}  // namespace esocial
