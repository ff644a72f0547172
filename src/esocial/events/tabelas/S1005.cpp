/*
 * Writes the key and the data of an establishment event by walking infoEstab from the outside in.
 * GerarChave and GerarDados are the entry points; below them, a method opens its tag with Grupo,
 * writes its fields, calls the writers of inner groups and closes with the same name after a
 * slash. The order of the calls is the order of the tags in the XML, so moving a line changes the
 * layout.
 */
#include "esocial/events/tabelas/S1005.h"

using dfe::tcInt;
using dfe::tcStr;

namespace esocial {

void TEvtTabEstab::GerarChave() { GerarIdeEstab(); }

void TEvtTabEstab::GerarDados() { GerarDadosEstab(); }

void TEvtTabEstab::GerarIdeEstab()
{
    const TIdeEstab& ide = infoEstab.IdeEstab;
    Grupo(QStringLiteral("ideEstab"));
    Campo(tcStr, QStringLiteral("tpInsc"), 1, 1, 1, TpInscToStr(ide.tpInsc));
    Campo(tcStr, QStringLiteral("nrInsc"), 1, 15, 1, ide.nrInsc);
    // The validity period belongs to the key, so it is written before ideEstab is closed.
    GerarValidade(ide.iniValid, ide.fimValid);
    Grupo(QStringLiteral("/ideEstab"));
}

void TEvtTabEstab::GerarDadosEstab()
{
    // Written even when the builder never read it: the getter makes it.
    const TDadosEstab& d = infoEstab.DadosEstab();
    Grupo(QStringLiteral("dadosEstab"));
    Campo(tcStr, QStringLiteral("cnaePrep"), 1, 7, 1, d.cnaePrep);
    GerarAliqGilRat(ideEmpregador, d.aliqGilrat, QStringLiteral("aliqGilrat"));
    // The ...Existente call gives null for a group that was never made. Using the getter here
    // would make one and write it with its default, tcContrIndividual.
    if (const TinfoCaepf* caepf = d.infoCaepfExistente())
        GerarInfoCaepf(*caepf);
    if (const TInfoObra* obra = d.infoObraExistente())
        GerarInfoObra(*obra);
    GerarInfoTrab(d.infoTrab);
    Grupo(QStringLiteral("/dadosEstab"));
}

void TEvtTabEstab::GerarInfoCaepf(const TinfoCaepf& pInfoCaepf)
{
    Grupo(QStringLiteral("infoCaepf"));
    Campo(tcStr, QStringLiteral("tpCaepf"), 1, 1, 1, CaepfToStr(pInfoCaepf.tpCaepf));
    Grupo(QStringLiteral("/infoCaepf"));
}

void TEvtTabEstab::GerarInfoObra(const TInfoObra& pInfoObra)
{
    Grupo(QStringLiteral("infoObra"));
    Campo(tcStr, QStringLiteral("indSubstPatrObra"), 1, 1, 1, IndSubstPatronalObraToStr(pInfoObra.indSubstPatrObra));
    Grupo(QStringLiteral("/infoObra"));
}

void TEvtTabEstab::GerarInfoTrab(const TInfoTrab& pInfoTrab)
{
    Grupo(QStringLiteral("infoTrab"));
    Campo(tcInt, QStringLiteral("regPt"), 1, 1, 1, RegPtToStr(pInfoTrab.regPt));
    // The apprentice group is a plain member and is written every time, while the disabled-worker
    // group below it appears just when it was made.
    GerarInfoApr(pInfoTrab.infoApr);
    if (const TInfoPCD* pcd = pInfoTrab.infoPCDExistente())
        GerarInfoPCD(*pcd);
    Grupo(QStringLiteral("/infoTrab"));
}

void TEvtTabEstab::GerarInfoApr(const TInfoApr& pInfoApr)
{
    Grupo(QStringLiteral("infoApr"));
    Campo(tcStr, QStringLiteral("contApr"), 1, 1, 1, ContAprToStr(pInfoApr.contApr));
    Campo(tcStr, QStringLiteral("nrProcJud"), 1, 20, 0, pInfoApr.nrProcJud);
    // contEntEd starts at tpSim, so without this test an untouched, exempt record would claim an
    // educational entity. With caDispensado the tag is left out; with another value the yes or no
    // is written.
    if (pInfoApr.contApr != caDispensado)
        Campo(tcStr, QStringLiteral("contEntEd"), 1, 1, 0, SimNaoToStr(pInfoApr.contEntEd));
    GerarInfoEntEduc(pInfoApr.infoEntEduc);
    Grupo(QStringLiteral("/infoApr"));
}

void TEvtTabEstab::GerarInfoEntEduc(const TInfoEntEducCollection& pInfoEntEduc)
{
    // The lambda writes the fields of one item and opens no group itself, as the tag is handed to
    // GerarLista. An empty list writes nothing.
    GerarLista(pInfoEntEduc, QStringLiteral("infoEntEduc"), 99,
               QStringLiteral("Lista de Informações das Entidades Educativas"),
               [this](const TInfoEntEducCollectionItem& item) {
                   Campo(tcStr, QStringLiteral("nrInsc"), 1, 15, 1, item.nrInsc);
               });
}

void TEvtTabEstab::GerarInfoPCD(const TInfoPCD& pInfoPCD)
{
    Grupo(QStringLiteral("infoPCD"));
    Campo(tcInt, QStringLiteral("contPCD"), 1, 1, 1, ContPCDToStr(pInfoPCD.contPCD));
    Campo(tcStr, QStringLiteral("nrProcJud"), 0, 20, 0, pInfoPCD.nrProcJud);
    Grupo(QStringLiteral("/infoPCD"));
}

}  // namespace esocial
