// Warnings after a save: the box's text for the one record saved.
#include "forms/analisador/AnalisadorDb.h"
#include "forms/analisador/ListaAvisosCampos.h"
#include "forms/comum/AvisosCampos.h"

using analisadortest::AnalisadorDb;

// Follows a warning from the saved record to the recorded message box, and checks the text builder
// fTextoAvisosCampos on its own with findings made by hand. fMostrarAvisosCamposeSocial calls
// whichever function pInstalarAvisosCampos last installed, while pMostrarAvisosCamposeSocial is
// called directly where only its result matters.
class Avisos : public ::testing::Test, public AnalisadorDb {};

TEST_F(Avisos, TheWorkedExampleCharacterForCharacter)
{
    // A copy of the demo's employee 1 with the fields it lacks filled, then PIS and race emptied.
    funcionario(1, 123, "Nopis_Func = Null, Racaf_Func = Null, Nomef_Func = 'JOÃO TESTE'", {},
                "Ufcnh_Fun3 = 'MG', Presi_Fun3 = 105");
    // The function installed before is handed back and put in place again right after the call, so
    // that this test leaves the program-wide hook as it found it.
    const TAvisosCampos anterior = pInstalarAvisosCampos(&pMostrarAvisosCamposeSocial);
    fMostrarAvisosCamposeSocial(2200, 123, 1, 0);
    pInstalarAvisosCampos(anterior);
    ASSERT_EQ(mensagens().entries().size(), 1);
    EXPECT_EQ(mensagens().entries()[0].kind, plat::MessageKind::Warning);
    EXPECT_EQ(mensagens().lastText(), QStringLiteral("AVISOS PARA EXPORTAÇÃO NO ESOCIAL DO EVENTO S-2200: \r\r"
                                                     "[Empresa (0001) - Funcionário: 000123 - JOÃO TESTE]\r"
                                                     "*Preencher Pis\r*Preencher Raça"));
}

TEST_F(Avisos, NothingMissingShowsNoBoxAndARecordTheQueriesSkipNeither)
{
    funcionario(1, 124, {}, {}, "Ufcnh_Fun3 = 'MG', Presi_Fun3 = 105");
    pMostrarAvisosCamposeSocial(2200, 124, 1, 0);
    // Employee 125 lacks the PIS, but its TabFpResc row of 201810, before the base's competence
    // 201811, makes the queries skip it, so no box appears.
    funcionario(1, 125, "Nopis_Func = Null");
    exec("Insert Into TabFpResc (Empre_Resc, Funci_Resc, Compe_Resc, Tipor_Resc) Values (1, 125, '201810', 0)");
    pMostrarAvisosCamposeSocial(2200, 125, 1, 0);
    EXPECT_TRUE(mensagens().entries().isEmpty()) << mensagens().texts().join('|').toStdString();
}

TEST(AvisosTexto, DescriptionsOnceAndSubstringsOfSeenOnesAndNoBreakAfterTheLast)
{
    // The third description is contained in the first, so it counts as seen: "Preencher C" follows
    // under the header already written.
    const TArrCampoAnalise achados{
        {"Empresa (0001) - Local: 0012 - OBRA NORTE", 1005, "A", 12, 1, "X", 0, "Preencher A"},
        {"Empresa (0001) - Local: 0012 - OBRA NORTE", 1005, "B", 12, 1, "X", 0, "Preencher B"},
        {"Local: 0012 - OBRA", 1005, "C", 12, 1, "X", 0, "Preencher C"},
    };
    EXPECT_EQ(fTextoAvisosCampos(achados),
              "\r[Empresa (0001) - Local: 0012 - OBRA NORTE]\r*Preencher A\r*Preencher B\r*Preencher C");
    EXPECT_EQ(fTextoAvisosCampos({}), "");
    // 2201 takes the label of 2200, and 1006 that of 1005.
    const QList<QPair<int, QString>> rotulos{{2201, "S-2200"}, {1006, "S-1005"}, {1000, "S-1000"}, {2300, "S-2300"}};
    for (const auto& [codigo, rotulo] : rotulos)
        EXPECT_EQ(fRotuloEventoAvisos(codigo), rotulo);
}
