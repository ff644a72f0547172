/*
 * Writes the S-2230 body: identification, then infoAfastamento with up to three parts, namely
 * start, rectification and end of a leave. Each part has its own test on one key field, so they
 * can appear alone or together. The start is the largest and has its own writer, which applies
 * further tests for the reason, the certificates, the assignment and the union mandate.
 */
#include "esocial/service/naoperiodicos/S2230.h"

using dfe::tcDat;
using dfe::tcInt;
using dfe::tcStr;

namespace esocial {

void TEvtAfastTemp::GerarCorpo()
{
    using namespace s2230;
    GerarIdeEvento2(IdeEvento);
    GerarIdeEmpregador(IdeEmpregador);
    GerarIdeVinculo(IdeVinculo);
    const TinfoAfastamento& a = infoAfastamento;
    Grupo(QStringLiteral("infoAfastamento"));
    // The three tests are independent. An event that only ends a leave sets dtTermAfast and leaves
    // DtIniAfast unset and origRetif at 0, so infoAfastamento then contains just fimAfastamento.
    if (DataDefinida(a.iniAfastamento.DtIniAfast))
        GerarIniAfastamento(a.iniAfastamento);
    // 0 is the initial value and means that there is no rectification; tpProc and nrProc are then
    // ignored.
    if (a.infoRetif.origRetif > 0) {
        Grupo(QStringLiteral("infoRetif"));
        Campo(tcInt, QStringLiteral("origRetif"), 1, 1, 1, a.infoRetif.origRetif);
        Campo(tcStr, QStringLiteral("tpProc"), 1, 1, 0, TpProcToStr(a.infoRetif.tpProc));
        Campo(tcStr, QStringLiteral("nrProc"), 1, 20, 0, a.infoRetif.nrProc);
        Grupo(QStringLiteral("/infoRetif"));
    }
    if (DataDefinida(a.fimAfastamento.dtTermAfast)) {
        Grupo(QStringLiteral("fimAfastamento"));
        Campo(tcDat, QStringLiteral("dtTermAfast"), 10, 10, 1, a.fimAfastamento.dtTermAfast);
        Grupo(QStringLiteral("/fimAfastamento"));
    }
    Grupo(QStringLiteral("/infoAfastamento"));
}

// Expects DtIniAfast to be set; the caller tests it first.
void TEvtAfastTemp::GerarIniAfastamento(const s2230::TiniAfastamento& pIni)
{
    using namespace s2230;
    const TiniAfastamento& i = pIni;
    Grupo(QStringLiteral("iniAfastamento"));
    Campo(tcDat, QStringLiteral("dtIniAfast"), 10, 10, 1, i.DtIniAfast);
    Campo(tcStr, QStringLiteral("codMotAfast"), 1, 2, 1, MotivosAfastamentoToStr(i.codMotAfast));
    // Same reason and traffic accident only for an accident or illness (01, 03).
    if (i.codMotAfast == mtvAcidenteDoencaTrabalho || i.codMotAfast == mtvAcidenteDoencaNaoTrabalho) {
        Campo(tcStr, QStringLiteral("infoMesmoMtv"), 1, 1, 0, SimNaoToStr(i.infoMesmoMtv));
        // tpatNao leaves the tag out. The model starts at tpatAtropelamento, so an illness without
        // a traffic accident must set tpatNao explicitly.
        if (i.tpAcidTransito != tpatNao)
            Campo(tcStr, QStringLiteral("tpAcidTransito"), 1, 1, 0, TpAcidTransitoToStr(i.tpAcidTransito));
    }
    // Written outside the test above, so a remark can accompany any reason.
    Campo(tcStr, QStringLiteral("observacao"), 1, 255, 0, i.Observacao);
    // Returns null as long as nobody has read infoAtestado, and the list is then skipped. The
    // creating accessor must not be used here, as writing would change the model.
    if (const TinfoAtestado* atestados = i.infoAtestadoExistente())
        GerarLista(*atestados, QStringLiteral("infoAtestado"), 9, QStringLiteral("Lista de Informações de Atestados"),
                   [this](const TinfoAtestadoItem& at) {
                       Campo(tcStr, QStringLiteral("codCID"), 1, 4, 0, at.codCID);
                       Campo(tcInt, QStringLiteral("qtdDiasAfast"), 1, 3, 1, at.qtDiasAfast);
                       // The same on-demand rule inside each certificate: one without an issuer
                       // leaves the issuer out, while its neighbours in the list may have one.
                       if (const TEmitente* emitente = at.EmitenteExistente())
                           GerarEmitente(*emitente);
                   });
    // The CNPJ decides whether the group is written; infOnus cannot, because as an enum it holds a
    // value from the start.
    if (!i.infoCessao.cnpjCess.isEmpty()) {
        Grupo(QStringLiteral("infoCessao"));
        Campo(tcStr, QStringLiteral("cnpjCess"), 14, 14, 1, i.infoCessao.cnpjCess);
        Campo(tcStr, QStringLiteral("infOnus"), 1, 1, 1, InfOnusToStr(i.infoCessao.infOnus));
        Grupo(QStringLiteral("/infoCessao"));
    }
    // Tested on its own and not as an alternative to infoCessao, so both groups are written if
    // both CNPJs are filled.
    if (!i.infoMandSind.cnpjSind.isEmpty()) {
        Grupo(QStringLiteral("infoMandSind"));
        Campo(tcStr, QStringLiteral("cnpjSind"), 14, 14, 1, i.infoMandSind.cnpjSind);
        Campo(tcStr, QStringLiteral("infOnusRemun"), 1, 1, 1, OnusRemunToStr(i.infoMandSind.infOnusRemun));
        Grupo(QStringLiteral("/infoMandSind"));
    }
    Grupo(QStringLiteral("/iniAfastamento"));
}

}  // namespace esocial
