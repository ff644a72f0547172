/*
 * Writes the termination event, whose content depends on the reason code and the layout version.
 * GerarCorpo goes through infoDeslig in order, opening the successor and substitute groups only
 * when both the reason and the identifying number call for them. The amounts go to
 * GerarVerbasRescDeslig, which gives the shared writer GerarVerbasResc two callbacks for the parts
 * added here and reaches GerarIdeADC for earlier periods. Layout 2.4.01 is the special case
 * throughout; other versions take the newer path.
 */
#include "esocial/service/naoperiodicos/S2299.h"

using dfe::tcDat;
using dfe::tcDe2;
using dfe::tcInt;
using dfe::tcStr;

namespace esocial {

namespace {

// The reasons of a termination by succession of the employer.
bool MotivoSucessao(const QString& mtvDeslig)
{
    bool ok = false;
    // Compared as a number, so the text must convert whole: "11" gives 11 and matches, while an
    // empty or non-numeric reason clears ok and counts as no succession.
    const int motivo = mtvDeslig.toInt(&ok);
    if (!ok)
        return false;
    for (int m : {11, 12, 13, 25, 28, 29, 30})
        if (motivo == m)
            return true;
    return false;
}

}  // namespace

void TEvtDeslig::GerarCorpo()
{
    using namespace s2299;
    const bool layout2402 = VersaoDF() != ve02_04_01;
    GerarIdeEvento2(IdeEvento);
    GerarIdeEmpregador(IdeEmpregador);
    GerarIdeVinculo(IdeVinculo, TFormaIdeVinculo::SemCategoriaObrigatorio);

    const TInfoDeslig& d = InfoDeslig;
    Grupo(QStringLiteral("infoDeslig"));
    Campo(tcStr, QStringLiteral("mtvDeslig"), 1, 2, 1, d.mtvDeslig);
    Campo(tcDat, QStringLiteral("dtDeslig"), 10, 10, 1, d.dtDeslig);
    Campo(tcStr, QStringLiteral("indPagtoAPI"), 1, 1, 1, SimNaoToStr(d.indPagtoAPI));
    // The projected end of the notice belongs to a paid notice only; indPagtoAPI starts as tpSim,
    // so the date is passed on unless the caller changes that.
    if (d.indPagtoAPI == tpSim)
        Campo(tcDat, QStringLiteral("dtProjFimAPI"), 10, 10, 0, d.dtProjFimAPI);
    // The position in the enumeration; a value outside it has no code.
    const int pensao = static_cast<int>(d.pensAlim);
    // The digit comes straight from the enumerator's value, so inserting or reordering enumerators
    // would change the codes written.
    Campo(tcStr, QStringLiteral("pensAlim"), 1, 1, 1,
          pensao >= paNaoExistePensaoAlimenticia && pensao <= paPercentualeValordePensaoAlimenticia
              ? QString::number(pensao)
              : QString());
    Campo(tcDe2, QStringLiteral("percAliment"), 1, 5, 0, d.percAliment);
    Campo(tcDe2, QStringLiteral("vrAlim"), 1, 14, 0, d.vrAlim);
    // Unlike MotivoSucessao, these tests compare text: "09" matches but "9" does not, so reasons
    // must keep their leading zero.
    if (d.mtvDeslig == QStringLiteral("09") || d.mtvDeslig == QStringLiteral("10"))
        Campo(tcStr, QStringLiteral("nrCertObito"), 1, 32, 0, d.nrCertObito);
    if (d.mtvDeslig == QStringLiteral("17"))
        Campo(tcStr, QStringLiteral("nrProcTrab"), 1, 20, 0, d.nrProcTrab);
    Campo(tcStr, QStringLiteral("indCumprParc"), 1, 1, 1, CumprParcialAvisoToStr(d.indCumprParc));
    // The notes live in a different member for each layout. Text put in Observacao is lost outside
    // 2.4.01, and the observacoes list is lost within it.
    if (layout2402) {
        if (d.QtdDiasInterm > 0)
            Campo(tcInt, QStringLiteral("qtdDiasInterm"), 1, 2, 0, d.QtdDiasInterm);
        GerarObservacoes(d.observacoes);
    } else {
        Campo(tcStr, QStringLiteral("observacao"), 1, 255, 0, d.Observacao);
    }
    // Both conditions must hold: reason 11 without a CNPJ opens no group, and a CNPJ kept under
    // reason 10 is ignored.
    if (MotivoSucessao(d.mtvDeslig) && !d.SucessaoVinc.CnpjEmpSucessora.isEmpty()) {
        Grupo(QStringLiteral("sucessaoVinc"));
        Campo(tcStr, QStringLiteral("cnpjSucessora"), 14, 14, 1, d.SucessaoVinc.CnpjEmpSucessora);
        Grupo(QStringLiteral("/sucessaoVinc"));
    }
    if (d.mtvDeslig == QStringLiteral("34") && !d.transfTit.cpfSubstituto.isEmpty()) {
        Grupo(QStringLiteral("transfTit"));
        Campo(tcStr, QStringLiteral("cpfSubstituto"), 11, 11, 1, d.transfTit.cpfSubstituto);
        Campo(tcDat, QStringLiteral("dtNascto"), 10, 10, 1, d.transfTit.dtNascto);
        Grupo(QStringLiteral("/transfTit"));
    }
    // A null pointer means the termination has no amounts, and the whole block is then skipped.
    if (const TVerbasRescS2299* verbas = d.VerbasRescExistente())
        GerarVerbasRescDeslig(*verbas);
    GerarQuarentena(d.Quarentena);
    GerarConsigFGTS(d.consigFGTS);
    Grupo(QStringLiteral("/infoDeslig"));
}

// The first callback receives one dmDev item and writes its current period, earlier periods and
// intermittent calls. The second takes no argument, so it captures pVerbas to reach the lawsuit on
// contributions.
void TEvtDeslig::GerarVerbasRescDeslig(const s2299::TVerbasRescS2299& pVerbas)
{
    using namespace s2299;
    GerarVerbasResc(
        pVerbas, pVerbas.dmDev,
        [this](const TDMDevCollectionItem& item) {
            // Each statement may have either period, both or neither; a null pointer leaves that
            // group out.
            if (const TInfoPerApur* apur = item.infoPerApurExistente()) {
                Grupo(QStringLiteral("infoPerApur"));
                GerarIdeEstabLot(apur->ideEstabLot);
                Grupo(QStringLiteral("/infoPerApur"));
            }
            if (const TInfoPerAnt* ant = item.infoPerAntExistente()) {
                Grupo(QStringLiteral("infoPerAnt"));
                GerarIdeADC(ant->ideADC);
                Grupo(QStringLiteral("/infoPerAnt"));
            }
            GerarLista(item.infoTrabInterm, QStringLiteral("infoTrabInterm"), 99,
                       QStringLiteral("Lista de Trabalhos Intermitente"), [this](const TInfoTrabIntermItem& i) {
                           Campo(tcStr, QStringLiteral("codConv"), 1, 30, 1, i.codConv);
                       });
        },
        [this, &pVerbas] {
            // A number made only of spaces counts as absent, but the value written is the
            // untrimmed one.
            if (VersaoDF() != ve02_04_01 && !pVerbas.ProcCS.nrProcJud.trimmed().isEmpty()) {
                Grupo(QStringLiteral("procCS"));
                Campo(tcStr, QStringLiteral("nrProcJud"), 1, 20, 1, pVerbas.ProcCS.nrProcJud);
                Grupo(QStringLiteral("/procCS"));
            }
        });
}

// Writes three nested levels: each agreement holds its reference periods, and each period holds
// its own establishments through GerarIdeEstabLot. The inner list is written inside the outer
// item's callback, which keeps periods under their agreement.
void TEvtDeslig::GerarIdeADC(const s2299::TIdeADCCollection& pIdeADC)
{
    using namespace s2299;
    GerarLista(pIdeADC, QStringLiteral("ideADC"), 8, QStringLiteral("Lista de Identificação de ADC"),
               [this](const TIdeADCItem& a) {
                   Campo(tcDat, QStringLiteral("dtAcConv"), 10, 10, 1, a.dtAcConv);
                   Campo(tcStr, QStringLiteral("tpAcConv"), 1, 1, 1, TpAcConvToStr(a.tpAcConv));
                   Campo(tcStr, QStringLiteral("compAcConv"), 7, 7, 0, a.compAcConv);
                   Campo(tcDat, QStringLiteral("dtEfAcConv"), 10, 10, 1, a.dtEfAcConv);
                   Campo(tcStr, QStringLiteral("dsc"), 1, 255, 1, a.dsc);
                   GerarLista(a.idePeriodo, QStringLiteral("idePeriodo"), 180,
                              QStringLiteral("Lista de Identificação de Periodos"), [this](const TIdePeriodoItem& p) {
                                  Campo(tcStr, QStringLiteral("perRef"), 7, 7, 1, p.perRef);
                                  GerarIdeEstabLot(p.ideEstabLot);
                              });
               });
}

// The layouts differ in shape as well as in fields: newer ones take a list, while 2.4.01 takes a
// single group. There, one loan is written, and an empty collection or one with two or more loans
// writes nothing.
void TEvtDeslig::GerarConsigFGTS(const s2299::TConsigFGTSCollection& pConsig)
{
    using namespace s2299;
    if (VersaoDF() != ve02_04_01) {
        // The layout requires the institution and the contract of each loan.
        GerarLista(pConsig, QStringLiteral("consigFGTS"), 9,
                   QStringLiteral("Informações sobre operação de crédito consignado com garantia de FGTS"),
                   [this](const TConsigFGTSItem& c) {
                       Campo(tcStr, QStringLiteral("insConsig"), 1, 5, 1, c.insConsig);
                       Campo(tcStr, QStringLiteral("nrContr"), 1, 40, 1, c.nrContr);
                   });
    } else if (pConsig.Count() == 1) {
        const TConsigFGTSItem& c = pConsig.Items(0);
        Grupo(QStringLiteral("consigFGTS"));
        // idConsig is written in this branch only; the institution and contract here accept a
        // minimum length of 0 instead of 1.
        Campo(tcStr, QStringLiteral("idConsig"), 1, 1, 1, SimNaoToStr(c.idConsig));
        Campo(tcStr, QStringLiteral("insConsig"), 0, 5, 0, c.insConsig);
        Campo(tcStr, QStringLiteral("nrContr"), 0, 40, 0, c.nrContr);
        Grupo(QStringLiteral("/consigFGTS"));
    }
}

}  // namespace esocial
