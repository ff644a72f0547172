// Writers of the identification groups shared by the events (members of
// TeSocialEvento). Fields in layout order: type, tag, minimum and maximum
// size, occurrence (1 required, 0 optional), value.
#include "esocial/events/base/eSocialEvento.h"

using dfe::tcInt;
using dfe::tcStr;

namespace esocial {

namespace {

// Text that IndRetificacaoToStr must give for the receipt number to be written.
const QString kRetificacao = QStringLiteral("2");

}  // namespace

// Writes the three fields common to the events. With GeraGrupo false the ideEvento tags are left
// out, so that GerarIdeEvento2 and GerarIdeEvento3 can place the fields inside a group they have
// already opened.
void TeSocialEvento::GerarIdeEvento(const TIdeEvento& pEvt, bool GeraGrupo)
{
    if (GeraGrupo)
        Grupo(QStringLiteral("ideEvento"));
    Campo(tcStr, QStringLiteral("tpAmb"), 1, 1, 1, TpAmbToStr(pEvt.TpAmb));
    Campo(tcStr, QStringLiteral("procEmi"), 1, 1, 1, ProcEmiToStr(pEvt.ProcEmi));
    Campo(tcStr, QStringLiteral("verProc"), 1, 20, 1, pEvt.VerProc);
    if (GeraGrupo)
        Grupo(QStringLiteral("/ideEvento"));
}

// With GeraGrupo true this writes a complete ideEvento. With false it writes just the
// rectification fields, and the caller must open the group, add the common fields and close it, as
// GerarIdeEvento3 does.
void TeSocialEvento::GerarIdeEvento2(const TIdeEvento2& pEvt, bool GeraGrupo, bool GerarIndRetif)
{
    if (GeraGrupo)
        Grupo(QStringLiteral("ideEvento"));
    if (GerarIndRetif)
        Campo(tcStr, QStringLiteral("indRetif"), 1, 1, 1, IndRetificacaoToStr(pEvt.indRetif));
    // An original event has no earlier receipt to point to, so the tag appears only for a
    // rectification.
    if (IndRetificacaoToStr(pEvt.indRetif) == kRetificacao)
        Campo(tcStr, QStringLiteral("nrRecibo"), 1, 40, 0, pEvt.NrRecibo);
    if (GeraGrupo) {
        GerarIdeEvento(pEvt, false);
        Grupo(QStringLiteral("/ideEvento"));
    }
}

// The period stands between the rectification fields and the common ones, which is why the two
// helpers are called separately and without their group tags. With IndRetif false neither indRetif
// nor nrRecibo is written.
void TeSocialEvento::GerarIdeEvento3(const TIdeEvento3& pEvt, bool IndRetif)
{
    Grupo(QStringLiteral("ideEvento"));
    if (IndRetif)
        GerarIdeEvento2(pEvt, false, true);
    Campo(tcStr, QStringLiteral("indApuracao"), 1, 1, 1, IndApuracaoToStr(pEvt.IndApuracao));
    Campo(tcStr, QStringLiteral("perApur"), 7, 7, 1, pEvt.perApur);
    GerarIdeEvento(pEvt, false);
    Grupo(QStringLiteral("/ideEvento"));
}

// Variant without rectification fields, for events such as the reopening of a period. It writes
// the three common fields itself instead of calling GerarIdeEvento, so a change to those fields
// must be made in both places.
void TeSocialEvento::GerarIdeEvento4(const TIdeEvento4& pEvt)
{
    Grupo(QStringLiteral("ideEvento"));
    Campo(tcStr, QStringLiteral("indApuracao"), 1, 1, 1, IndApuracaoToStr(pEvt.IndApuracao));
    Campo(tcStr, QStringLiteral("perApur"), 7, 7, 1, pEvt.perApur);
    Campo(tcStr, QStringLiteral("tpAmb"), 1, 1, 1, TpAmbToStr(pEvt.TpAmb));
    Campo(tcStr, QStringLiteral("procEmi"), 1, 1, 1, ProcEmiToStr(pEvt.ProcEmi));
    Campo(tcStr, QStringLiteral("verProc"), 1, 20, 1, pEvt.VerProc);
    Grupo(QStringLiteral("/ideEvento"));
}

void TeSocialEvento::GerarIdeEmpregador(const TIdeEmpregador& pEmp)
{
    Grupo(QStringLiteral("ideEmpregador"));
    Campo(tcStr, QStringLiteral("tpInsc"), 1, 1, 1, TpInscToStr(pEmp.TpInsc));
    const TEmpregador tipo = TipoEmpregador();
    // Companies and public bodies are identified by the first eight digits of the CNPJ:
    // 12345678000195 goes out as 12345678. The type comes from TipoEmpregador(), not from the
    // TpInsc written above.
    if (tipo == tePessoaJuridica || tipo == teOrgaoPublico)
        Campo(tcStr, QStringLiteral("nrInsc"), 8, 8, 1, pEmp.NrInsc.left(8));
    else
        Campo(tcStr, QStringLiteral("nrInsc"), 14, 14, 1, pEmp.NrInsc);
    Grupo(QStringLiteral("/ideEmpregador"));
}

// GroupName is given without a slash; the closing tag is built from it. A period has the form
// 2024-01, seven characters, and the end is optional because a validity may be open.
void TeSocialEvento::GerarIdePeriodo(const TIdePeriodo& pIdePeriodo, const QString& GroupName)
{
    Grupo(GroupName);
    Campo(tcStr, QStringLiteral("iniValid"), 7, 7, 1, pIdePeriodo.IniValid);
    Campo(tcStr, QStringLiteral("fimValid"), 7, 7, 0, pIdePeriodo.FimValid);
    Grupo(u'/' + GroupName);
}

namespace {
QString tagOperacao(TModoLancamento modo)
{
    switch (modo) {
    case mlAlteracao: return QStringLiteral("alteracao");
    case mlExclusao: return QStringLiteral("exclusao");
    // Values other than alteration and exclusion are treated as an inclusion.
    default: return QStringLiteral("inclusao");
    }
}
}  // namespace

// Opens the operation group that GerarFimOperacao closes. Both must get the same mode, since the
// tag is worked out anew in each call: mlAlteracao gives alteracao here and /alteracao there.
void TeSocialEvento::GerarInicioOperacao(TModoLancamento pModoLancamento) { Grupo(tagOperacao(pModoLancamento)); }

void TeSocialEvento::GerarFimOperacao(TModoLancamento pModoLancamento)
{
    Grupo(u'/' + tagOperacao(pModoLancamento));
}

// With GeraGrupo false only the CPF is written, for a caller that has its own group open and adds
// more fields to it.
void TeSocialEvento::GerarIdeTrabalhador(const TideTrabalhador& pIdeTrab, bool GeraGrupo)
{
    if (GeraGrupo)
        Grupo(QStringLiteral("ideTrabalhador"));
    Campo(tcStr, QStringLiteral("cpfTrab"), 11, 11, 1, pIdeTrab.cpfTrab);
    if (GeraGrupo)
        Grupo(QStringLiteral("/ideTrabalhador"));
}

// Same as GerarIdeTrabalhador, plus the optional NIS after the CPF.
void TeSocialEvento::GerarIdeTrabalhador2(const TideTrabalhador2& pIdeTrab, bool GeraGrupo)
{
    if (GeraGrupo)
        Grupo(QStringLiteral("ideTrabalhador"));
    Campo(tcStr, QStringLiteral("cpfTrab"), 11, 11, 1, pIdeTrab.cpfTrab);
    Campo(tcStr, QStringLiteral("nisTrab"), 1, 11, 0, pIdeTrab.nisTrab);
    if (GeraGrupo)
        Grupo(QStringLiteral("/ideTrabalhador"));
}

// Forma decides which fields appear and which are required. Only ComCategoria writes codCateg, and
// only SemCategoriaObrigatorio makes the matricula required.
void TeSocialEvento::GerarIdeVinculo(const TIdeVinculo& pIdeVinculo, TFormaIdeVinculo Forma)
{
    const bool comCategoria = Forma == TFormaIdeVinculo::ComCategoria;
    const bool obrigatorios = Forma == TFormaIdeVinculo::SemCategoriaObrigatorio;
    Grupo(QStringLiteral("ideVinculo"));
    Campo(tcStr, QStringLiteral("cpfTrab"), 11, 11, 1, pIdeVinculo.cpfTrab);
    // The NIS is required for SemCategoriaObrigatorio, and for ComCategoria unless CategoriaSemNIS
    // exempts the category. In the remaining cases the occurrence is 0.
    Campo(tcStr, QStringLiteral("nisTrab"), 1, 11,
          obrigatorios || (comCategoria && !CategoriaSemNIS(pIdeVinculo.codCateg)) ? 1 : 0, pIdeVinculo.nisTrab);
    Campo(tcStr, QStringLiteral("matricula"), 1, 30, obrigatorios ? 1 : 0, pIdeVinculo.matricula);
    if (comCategoria)
        Campo(tcInt, QStringLiteral("codCateg"), 1, 3, 0, pIdeVinculo.codCateg);
    Grupo(QStringLiteral("/ideVinculo"));
}

void TeSocialEvento::GerarIdeFolhaPagto(const TIdeFolhaPagto& pIdeFolhaPagto)
{
    // An empty period means the payroll is not informed. The return comes before the group is
    // opened, so no ideFolhaPagto with a blank required field is left behind.
    if (pIdeFolhaPagto.perApur.isEmpty())
        return;
    Grupo(QStringLiteral("ideFolhaPagto"));
    Campo(tcStr, QStringLiteral("indApuracao"), 1, 1, 1, IndApuracaoToStr(pIdeFolhaPagto.indApuracao));
    Campo(tcStr, QStringLiteral("perApur"), 7, 7, 1, pIdeFolhaPagto.perApur);
    Grupo(QStringLiteral("/ideFolhaPagto"));
}

void TeSocialEvento::GerarEmitente(const TEmitente& pEmitente)
{
    Grupo(QStringLiteral("emitente"));
    Campo(tcStr, QStringLiteral("nmEmit"), 1, 70, 1, pEmitente.nmEmit);
    Campo(tcStr, QStringLiteral("ideOC"), 1, 1, 1, IdeOCToStr(pEmitente.ideOC));
    Campo(tcStr, QStringLiteral("nrOc"), 1, 14, 1, pEmitente.nrOc);
    Campo(tcStr, QStringLiteral("ufOC"), 2, 2, 0, pEmitente.ufOC);
    Grupo(QStringLiteral("/emitente"));
}

void TeSocialEvento::GerarIdeRespInf(const TIdeRespInf& pIdeRespInf)
{
    Grupo(QStringLiteral("ideRespInf"));
    Campo(tcStr, QStringLiteral("nmResp"), 1, 70, 1, pIdeRespInf.nmResp);
    Campo(tcStr, QStringLiteral("cpfResp"), 11, 11, 1, pIdeRespInf.cpfResp);
    Campo(tcStr, QStringLiteral("telefone"), 1, 13, 1, pIdeRespInf.telefone);
    Campo(tcStr, QStringLiteral("email"), 1, 60, 0, pIdeRespInf.email);
    Grupo(QStringLiteral("/ideRespInf"));
}

// GerarTpTrib adds the kind of tax as the first field of each lawsuit, for the groups whose layout
// has it.
void TeSocialEvento::GerarProcJudTrab(const TProcJudTrabCollection& pProcJudTrab, bool GerarTpTrib)
{
    GerarLista(pProcJudTrab, QStringLiteral("procJudTrab"), 99, QStringLiteral("Lista de Processos Judiciais"),
               [this, GerarTpTrib](const TProcJudTrabCollectionItem& item) {
                   if (GerarTpTrib)
                       Campo(tcStr, QStringLiteral("tpTrib"), 1, 1, 1, TpTributoToStr(item.tpTrib));
                   Campo(tcStr, QStringLiteral("nrProcJud"), 1, 20, 1, item.nrProcJud);
                   // The code is held as a number and turned into text because the field is
                   // written as tcStr.
                   Campo(tcStr, QStringLiteral("codSusp"), 1, 14, 1, QString::number(item.codSusp));
               });
}

}  // namespace esocial
