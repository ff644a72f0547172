/*
 * Writes the XML groups that several worker events share, so each concrete event calls the ones
 * its layout needs. Each method appends to the event being generated through Grupo and Campo,
 * which makes the order of calls the order of elements in the document. A group opens with its
 * name and closes with the same name after a slash, and the two calls must stay paired on every
 * path. Optional groups are decided by one key field.
 */
#include "esocial/service/naoperiodicos/EventoTrabalhador.h"

#include <algorithm>
#include <iterator>

using dfe::tcDat;
using dfe::tcDe2;
using dfe::tcStr;

namespace esocial {

void TEventoTrabalhador::GerarIdeTrabSemVinculo(const TideTrabSemVinc& pIde)
{
    Grupo(QStringLiteral("ideTrabSemVinculo"));
    // In the Campo calls the numbers after the tag are the shortest length, the longest length,
    // and 1 for a required or 0 for an optional field.
    Campo(tcStr, QStringLiteral("cpfTrab"), 11, 11, 1, pIde.cpfTrab);
    Campo(tcStr, QStringLiteral("nisTrab"), 1, 11, 0, pIde.nisTrab);
    Campo(tcStr, QStringLiteral("codCateg"), 1, 3, 1, QString::number(pIde.codCateg));
    Grupo(QStringLiteral("/ideTrabSemVinculo"));
}

void TEventoTrabalhador::GerarCargoFuncao(const TcargoFuncao& pCargoFuncao)
{
    // codCargo decides for the whole group: a codFuncao given without it is not written.
    if (pCargoFuncao.codCargo.isEmpty())
        return;
    Grupo(QStringLiteral("cargoFuncao"));
    Campo(tcStr, QStringLiteral("codCargo"), 1, 30, 1, pCargoFuncao.codCargo);
    Campo(tcStr, QStringLiteral("codFuncao"), 1, 30, 0, pCargoFuncao.codFuncao);
    Grupo(QStringLiteral("/cargoFuncao"));
}

void TEventoTrabalhador::GerarRemuneracaoSemVinculo(const TRemuneracao& pRemuneracao)
{
    // There is no guard here, so the group is written on every call; a caller with no pay to
    // report must not call this.
    Grupo(QStringLiteral("remuneracao"));
    Campo(tcDe2, QStringLiteral("vrSalFx"), 1, 14, 1, pRemuneracao.VrSalFx);
    Campo(tcStr, QStringLiteral("undSalFixo"), 1, 1, 1, UndSalFixoToStr(pRemuneracao.UndSalFixo));
    Campo(tcStr, QStringLiteral("dscSalVar"), 1, 255, 0, pRemuneracao.DscSalVar);
    Grupo(QStringLiteral("/remuneracao"));
}

void TEventoTrabalhador::GerarInfoEstagiario(const TinfoEstagiario& pInfoEstagiario)
{
    const TinfoEstagiario& e = pInfoEstagiario;
    // This group stays open until the last line of the method, because the school, the integration
    // agent and the supervisor are nested inside it.
    Grupo(QStringLiteral("infoEstagiario"));
    Campo(tcStr, QStringLiteral("natEstagio"), 1, 1, 1, NatEstagioToStr(e.natEstagio));
    Campo(tcStr, QStringLiteral("nivEstagio"), 1, 1, 1, NivelEstagioToStr(e.nivEstagio));
    Campo(tcStr, QStringLiteral("areaAtuacao"), 1, 50, 0, e.areaAtuacao);
    Campo(tcStr, QStringLiteral("nrApol"), 1, 30, 0, e.nrApol);
    Campo(tcDe2, QStringLiteral("vlrBolsa"), 1, 14, 0, e.vlrBolsa);
    Campo(tcDat, QStringLiteral("dtPrevTerm"), 10, 10, 1, e.dtPrevTerm);

    const TinstEnsino& i = e.instEnsino;
    Grupo(QStringLiteral("instEnsino"));
    Campo(tcStr, QStringLiteral("cnpjInstEnsino"), 14, 14, 0, i.cnpjInstEnsino);
    Campo(tcStr, QStringLiteral("nmRazao"), 1, 100, 1, i.nmRazao);
    Campo(tcStr, QStringLiteral("dscLograd"), 1, 80, 0, i.dscLograd);
    Campo(tcStr, QStringLiteral("nrLograd"), 1, 10, 0, i.nrLograd);
    Campo(tcStr, QStringLiteral("bairro"), 1, 60, 0, i.bairro);
    Campo(tcStr, QStringLiteral("cep"), 1, 8, 0, i.Cep);
    // QString::number(0) gives the text "0", not an empty one, so an unset municipality has to be
    // skipped here and not left to Campo.
    if (i.codMunic != 0)
        Campo(tcStr, QStringLiteral("codMunic"), 7, 7, 0, QString::number(i.codMunic));
    Campo(tcStr, QStringLiteral("uf"), 2, 2, 0, UFToStr(i.Uf));
    Grupo(QStringLiteral("/instEnsino"));

    const TageIntegracao& a = e.ageIntegracao;
    // An empty cnpjAgntInteg drops the group even when the name or address is filled in. Once the
    // group is written, most of its address fields are required, unlike those of the school.
    if (!a.cnpjAgntInteg.isEmpty()) {
        Grupo(QStringLiteral("ageIntegracao"));
        Campo(tcStr, QStringLiteral("cnpjAgntInteg"), 14, 14, 1, a.cnpjAgntInteg);
        Campo(tcStr, QStringLiteral("nmRazao"), 1, 100, 1, a.nmRazao);
        Campo(tcStr, QStringLiteral("dscLograd"), 1, 80, 1, a.dscLograd);
        Campo(tcStr, QStringLiteral("nrLograd"), 1, 10, 1, a.nrLograd);
        Campo(tcStr, QStringLiteral("bairro"), 1, 60, 0, a.bairro);
        Campo(tcStr, QStringLiteral("cep"), 1, 8, 1, a.Cep);
        if (a.codMunic != 0)
            Campo(tcStr, QStringLiteral("codMunic"), 7, 7, 0, QString::number(a.codMunic));
        Campo(tcStr, QStringLiteral("uf"), 2, 2, 1, UFToStr(a.Uf));
        Grupo(QStringLiteral("/ageIntegracao"));
    }

    const TsupervisorEstagio& s = e.supervisorEstagio;
    // The supervisor's CPF is the key here: a name alone writes nothing.
    if (!s.cpfSupervisor.isEmpty()) {
        Grupo(QStringLiteral("supervisorEstagio"));
        Campo(tcStr, QStringLiteral("cpfSupervisor"), 11, 11, 1, s.cpfSupervisor);
        Campo(tcStr, QStringLiteral("nmSuperv"), 1, 70, 1, s.nmSuperv);
        Grupo(QStringLiteral("/supervisorEstagio"));
    }
    Grupo(QStringLiteral("/infoEstagiario"));
}

void TEventoTrabalhador::GerarNatAtividade(int codCateg, tpNatAtividade natAtividade)
{
    // Categories for which the field is left out whatever value is set. With codCateg 721 nothing
    // is written even if a nature was given; with 701 the nature is written unless it is
    // navNaoInformar. A new category without a nature must be added to this list.
    static constexpr int semNatureza[] = {305, 721, 722, 771, 901};
    if (natAtividade == navNaoInformar || std::find(std::begin(semNatureza), std::end(semNatureza), codCateg) !=
                                              std::end(semNatureza))
        return;
    Campo(tcStr, QStringLiteral("natAtividade"), 1, 1, 0, NatAtividadeToStr(natAtividade));
}

}  // namespace esocial
