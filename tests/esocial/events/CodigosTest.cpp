/*
 * Checks the conversions between enum values and their text codes, and the lookups that lead from
 * an event kind to its root tag and schema or from a document text back to its kind. The first
 * test walks the list from allCodeTables and calls whatever conversions each table carries. The
 * others call the named functions with literal expectations, so a wrong code that converts cleanly
 * both ways still shows. Readers return the first value for unknown text, which is also a real
 * value, so the ok argument alone tells the two cases apart.
 */
#include <gtest/gtest.h>

#include "esocial/events/Codigos.h"
#include "support/QtPrint.h"


using namespace esocial;

// Every generated table: each value converts to its code and back through every
// conversion pair, in any letter case; unknown codes give the first value with
// ok false; values without a code give the empty text.
TEST(CodeTables, EveryValueRoundTripsThroughEveryPair)
{
    const auto tables = allCodeTables();
    // An empty list would let the loops below pass without checking anything.
    ASSERT_FALSE(tables.empty());
    for (const CodeTable& t : tables) {
        SCOPED_TRACE(t.name);
        // Codes are matched to values by position, so a table may have fewer codes than values but
        // not more, and the values without a code stand at the end.
        ASSERT_LE(t.codes.size(), t.valueNames.size());
        for (const CodeTableConversion& c : t.conversions) {
            for (int v = 0; v < static_cast<int>(t.valueNames.size()); ++v) {
                SCOPED_TRACE(t.valueNames[v]);
                // With 3 codes and 4 value names, v = 3 has no code: the writer must give the
                // empty text, and there is nothing to read back.
                const bool temCodigo = v < static_cast<int>(t.codes.size());
                const QString code = temCodigo ? t.codes[v].toString() : QString();
                if (c.toStr) {
                    EXPECT_EQ(c.toStr(v), code) << c.toStrName;
                }
                if (c.strTo && temCodigo) {
                    for (const QString& form : {code, code.toLower(), code.toUpper()}) {
                        // Starts as the opposite of the expected result, so a reader that leaves
                        // ok untouched fails.
                        bool ok = false;
                        EXPECT_EQ(c.strTo(ok, form), v) << c.strToName << " " << form.toStdString();
                        EXPECT_TRUE(ok);
                    }
                }
            }
            if (c.toStr) {
                // The index just after the last value must give the empty text instead of reading
                // beyond the table.
                EXPECT_EQ(c.toStr(static_cast<int>(t.valueNames.size())), "") << "past the last value";
            }
            if (c.strTo) {
                bool ok = true;
                EXPECT_EQ(c.strTo(ok, "?não-existe?"), 0) << c.strToName;
                EXPECT_FALSE(ok);
                // Set again because the call above leaves ok false. The empty text must fail even
                // in a table whose last values write it.
                ok = true;
                EXPECT_EQ(c.strTo(ok, ""), 0) << c.strToName;
                EXPECT_FALSE(ok);
            }
        }
    }
}

// Codes typed from the layout's tables, independent of the table file.
TEST(CodeTables, CodesMatchTheLayout)
{
    struct Caso {
        QString obtido;
        const char* esperado;
    };
    // The codes are compared as text, so leading zeros count: "08" and "8" would differ.
    const Caso casos[] = {
        {TpInscToStr(tiCAEPF), "3"},
        {SimNaoToStr(tpNao), "N"},
        {TpAmbToStr(taProducaoRestrita), "2"},
        {IndApuracaoToStr(ipaAnual), "2"},
        {ClassTribToStr(ct99), "99"},
        {ClassTribToStr(ct21), "21"},
        {CodIncCPToStr(cicSalarioFamilia), "51"},
        {CodIncCPToStr(cicIncidExclusivaEmpregadorSalMaternidade13oSalario), "98"},
        {CodIncIRRFToStr(ciCompJudicialAnosAnteriores), "83"},
        {CodIncIRRFToStr(ciiIncidenciasuspensajudicialBCIRRFRRA), "95"},
        {CodIncFGTSToStr(cdfBasedeCalculoFGTSRescisorio), "21"},
        {ContPCDToStr(cpcdObrigado), "9"},
        {IndMatProcToStr(impOutros), "99"},
        {IndSuspToStr(siSentencaMandadoSegurancaFavoravelContribuinte), "08"},
        {UFToStr(ufRS), "RS"},
        {UFToStr(ufTO), "TO"},
        {TpPgtoToStr(tpPgtoRemun1202), "5"},
        {IndComercToStr(icComProdPorProdIsenta), "7"},
        {TpAcConvToStr(tacOutrasVerbas), "F"},
        {CnhToStr(cnAE), "AE"},
        {TpDepToStr(tdAgregadoOutros), "99"},
        {TpDepToStr(tdIrmaoNetoBisnetoGuardaJudicial), "06"},
        {MotivosAfastamentoToStr(mtvAcidenteDoencaNaoTrabalho), "03"},
        {MotivosAfastamentoToStr(mtvGozoFeriasRecesso), "15"},
        {MotivosAfastamentoToStr(mtvInatividadetrabalhadorAvulso90Dias), "34"},
        {NatEstagioToStr(neObrigatiorio), "O"},
        {NivelEstagioToStr(nvMaeSocial), "9"},
        {TpAsoToStr(taDemissional), "8"},
        {TpProvToStr(tpOutros), "99"},
        {TpAvPrevioToStr(tpAvPrevPeloEmpregadoNaoDispensadoDeSeuCumprimento), "4"},
        {NrLeiAnistiaToStr(nrLEI10559_2002), "LEI105592002"},
        {TpReintToStr(trOutros), "9"},
        {LayOutToStr(LayConsultaLoteEventos), "ConsultarLoteEventos"},
        {VersaoeSocialToStr(ve02_04_02), "02_04_02"},
        {TipoEventoToStr(teS2299), "S-2299"},
        {TipoEventoToStr(teS5012), "S-5012"},
        {SitCargoToStr(scReestruturacao), "3"},
        {SitCarrToStr(scReestruturacao), "3"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.obtido, c.esperado);
}

TEST(CodeTables, IrregularEntries)
{
    bool ok = false;
    // A value without a code writes nothing, and no code reads back as it.
    EXPECT_EQ(TpAcidTransitoToStr(tpatNao), "");
    EXPECT_EQ(StrToTpAcidTransito(ok, "3"), tpatOutros);
    EXPECT_TRUE(ok);
    // tpatNao writes the empty text, yet reading that text gives the first value with ok false, so
    // this value does not survive writing and reading back.
    EXPECT_EQ(StrToTpAcidTransito(ok, ""), tpatAtropelamento);
    EXPECT_FALSE(ok);

    // "02" here and "05" below are gaps in their code lists. A gap must give the first value with
    // ok false, not a neighbouring value.
    EXPECT_EQ(StrToMotivosAfastamento(ok, "02"), mtvAcidenteDoencaTrabalho);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToClassTrib(ok, "05"), ct00);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToIndSusp(ok, "92"), siSemSuspensaoDaExigibilidade);
    EXPECT_TRUE(ok);

    // The foreign-worker class "99" has no value: it reads as an unknown code.
    EXPECT_EQ(StrToClassTrabEstrang(ok, "12"), ctBeneficiadoTratadoAmizade);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToClassTrabEstrang(ok, "99"), ctVistoPermanente);
    EXPECT_FALSE(ok);
    // The writing direction: no value from the first up to ctBeneficiadoTratadoAmizade may give
    // "99". A value added after that one needs a new upper bound here.
    for (int v = ctVistoPermanente; v <= ctBeneficiadoTratadoAmizade; ++v)
        EXPECT_NE(ClassTrabEstrangToStr(static_cast<tpClassTrabEstrang>(v)), "99");

    EXPECT_EQ(StrToSimNao(ok, "n"), tpNao);
    EXPECT_TRUE(ok);
    // Unknown text comes back as tpSim, so a caller that ignores ok would take "X" for a yes.
    EXPECT_EQ(StrToSimNao(ok, "X"), tpSim);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToModoLancamento(ok, "ALTERACAO"), mlAlteracao);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToPensaoAlim(ok, "3"), paPercentualeValordePensaoAlimenticia);
    EXPECT_EQ(StrToTipoEvento(ok, "s-1200"), teS1200);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToTipoEvento(ok, "S-9999"), teS1000);
    EXPECT_FALSE(ok);
}

TEST(EventKinds, TagsAndSchemas)
{
    EXPECT_EQ(TipoEventoToTag(teS2100), "S-2100");
    EXPECT_EQ(TipoEventoToTag(teS1298), "evtReabreEvPer");
    // Tag and schema name differ in one letter, "Per" against "per", so neither text can stand in
    // for the other where case counts.
    EXPECT_EQ(eSocialSchemaToStr(TipoEventoToSchema(teS1298)), "evtReabreEvper");
    EXPECT_EQ(TipoEventoToTag(teS3000), "evtExclusao");
    EXPECT_EQ(TipoEventoToTag(teS4000), "");
    EXPECT_EQ(TipoEventoToTag(teS5012), "");
    EXPECT_EQ(eSocialSchemaToStr(TipoEventoToSchema(teS1000)), "evtInfoEmpregador");
    EXPECT_EQ(eSocialSchemaToStr(schErro), "Erro");
    EXPECT_EQ(eSocialSchemaToStr(schRetornoProcessamentoLote), "RetornoProcessamentoLote");
    for (TTipoEvento t : {teS2100, teS1220, teS2305, teS4000, teS4999, teS5001, teS5002, teS5011, teS5012})
        EXPECT_EQ(TipoEventoToSchema(t), schErro) << TipoEventoToStr(t).toStdString();
    // Every other kind has a schema named after its root tag (S-1298 differs in case only).
    for (int i = teS1000; i <= teS3000; ++i) {
        const auto t = static_cast<TTipoEvento>(i);
        // Without this skip S-2100 would compare "Erro" with its tag "S-2100" and fail.
        if (TipoEventoToSchema(t) == schErro)
            continue;
        EXPECT_EQ(eSocialSchemaToStr(TipoEventoToSchema(t)).compare(TipoEventoToTag(t), Qt::CaseInsensitive), 0)
            << TipoEventoToStr(t).toStdString();
    }

    EXPECT_EQ(LayOutToSchema(LayEnvioLoteEventos), schEnvioLoteEventos);
    EXPECT_EQ(LayOutToSchema(LayConsultaLoteEventos), schConsultaLoteEventos);
    // A number with no schema behind it must give schErro.
    EXPECT_EQ(LayOutToSchema(static_cast<TLayOut>(7)), schErro);
    // The number equals the three version parts put together: 2 + 4/100 + 1/10000 = 2.0401.
    EXPECT_DOUBLE_EQ(VersaoeSocialToDbl(ve02_04_01), 2.0401);
    EXPECT_DOUBLE_EQ(VersaoeSocialToDbl(ve02_04_02), 2.0402);
    EXPECT_DOUBLE_EQ(VersaoeSocialToDbl(static_cast<TVersaoeSocial>(5)), 0.0);
}

TEST(EventKinds, KindOfATextFollowsTableOrder)
{
    bool ok = false;
    // evtAdmissao comes first in the text, but the kinds are tried in table order, so teS1000
    // wins. It is also the fallback value, hence the check of ok.
    EXPECT_EQ(XmlToTipoEvento(ok, "<eSocial><evtAdmissao Id=\"1\"/><evtInfoEmpregador Id=\"2\"/></eSocial>"),
              teS1000);
    EXPECT_TRUE(ok);
    EXPECT_EQ(XmlToTipoEvento(ok, "<eSocial><evtDeslig Id=\"1\"></evtDeslig></eSocial>"), teS2299);
    EXPECT_TRUE(ok);
    EXPECT_EQ(XmlToTipoEvento(ok, "<eSocial><evtdeslig/></eSocial>"), teS1000);  // case-sensitive
    EXPECT_FALSE(ok);
    EXPECT_EQ(IniToTipoEvento(ok, "[evtTabRubrica]\nModoLancamento=inclusao\n"), teS1010);
    EXPECT_TRUE(ok);
    // For an INI text the name counts as a section header in square brackets; the same name in
    // angle brackets is not recognised.
    EXPECT_EQ(IniToTipoEvento(ok, "<evtTabRubrica>"), teS1000);
    EXPECT_FALSE(ok);
}
