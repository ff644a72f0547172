// The analyser screen's totals without widgets: percentages, event, company
// and message rows, shared counters and removal after a correction.
#include "forms/analisador/ResultadoAnalise.h"

#include <gtest/gtest.h>

namespace {

// Feeds TResultadoAnalise with findings made in memory and checks the rows and counters it derives
// from them. pIniciar comes first and gives the number of records per code; pAdicionarRegistro
// then adds findings, and the fLinhas methods combine both into event, company and message rows.
// achado finds each message at the index its column has in the rule arrays, so column and message
// lists must stay in the same order.
rArrayCampoAnalise achado(int tabela, const QString& campo, int chave, int empresa, int item = 0)
{
    QString mensagem;
    const TArrStr campos = TAnalisadorArray::fArrayCampos(tabela);
    mensagem = TAnalisadorArray::fArrayMensagensErro(tabela).value(static_cast<int>(campos.indexOf(campo)));
    return {QStringLiteral("R%1").arg(chave), tabela, campo, chave, empresa,
            empresa ? QStringLiteral("EMPRESA %1 ").arg(empresa) : QStringLiteral("TODAS AS EMPRESAS"), item, mensagem};
}

} // namespace

TEST(ResultadoAnalise, Percentages)
{
    // A total of zero or less gives 100 whatever is pending, which also avoids dividing by zero.
    // Otherwise the result is the share not pending, cut towards zero: 1 of 3 pending gives 66,
    // and 9 of 7 gives -28, as nothing limits it to 0.
    const struct {
        int total, pendentes, esperado;
    } casos[] = {{0, 0, 100}, {0, 3, 100}, {-1, 1, 100}, {10, 0, 100}, {10, 1, 90}, {3, 1, 66}, {3, 2, 33}, {3, 3, 0}, {7, 9, -28}};
    for (const auto& c : casos)
        EXPECT_EQ(fPercentual(c.total, c.pendentes), c.esperado) << c.total << "/" << c.pendentes;
}

TEST(ResultadoAnalise, WithoutFindingsEveryEventIsCompleteAndNoCompanyIsListed)
{
    TResultadoAnalise r;
    r.pIniciar({{1000, 1}, {2200, 5}});
    const QList<TLinhaProgresso> eventos = r.fLinhasEvento();
    // All eleven rows appear although pIniciar received counts for two codes; the others have a
    // total of 0 and so show 100.
    ASSERT_EQ(eventos.size(), 11);
    for (const TLinhaProgresso& l : eventos)
        EXPECT_EQ(l.Progresso, 100) << l.Filtro.toStdString();
    // A total counts checks, not records: 5 records with 65 rules each make 325.
    EXPECT_EQ(eventos[8].Total, 5 * 65);
    EXPECT_EQ(eventos[8].Filtro, "S-2200 Cadastro Inicial do Vínculo");
    EXPECT_TRUE(r.fLinhasEmpresa().isEmpty());
}

TEST(ResultadoAnalise, SharedColumnsShareOneCounterAndMessageRowsAddItPerCode)
{
    TResultadoAnalise r;
    r.pIniciar({{1030, 4}, {1040, 4}, {2200, 10}, {2300, 2}});
    r.pAdicionarRegistro(achado(1030, "NOCBO_CARG", 7, 0));
    r.pAdicionarRegistro(achado(2200, "NOPIS_FUNC", 1, 1));
    r.pAdicionarRegistro(achado(2300, "NOCPF_FUNC", 3, 2));
    EXPECT_EQ(r.contador("NOCBO_CARG"), 1);
    // The finding was added for 2300, but 2200 has the same column and shares its counter. The
    // lookup ignores case.
    EXPECT_EQ(r.contador("nocpf_func"), 1);
    const QList<TLinhaProgresso> msgs = r.fLinhasMensagem();
    auto linha = [&](const QString& m) {
        for (const TLinhaProgresso& l : msgs)
            if (l.Filtro == m)
                return l;
        return TLinhaProgresso{};
    };
    // NOCBO_CARG is a rule of 1030 and of 1040: its counter is taken once for each.
    EXPECT_EQ(linha("Preencher Número de CBO").Pendentes, 2);
    // The 4 records of 1030 and the 4 of 1040 make 8; with 2 pending, 6 of 8 are done, which is 75
    // percent.
    EXPECT_EQ(linha("Preencher Número de CBO").Total, 8);
    EXPECT_EQ(linha("Preencher Número de CBO").Progresso, 75);
    // "Preencher CPF" is a message of 1000, 2200, 2201 and 2300; the CPF counter
    // of 2200/2300 counts for 2200 and 2300.
    EXPECT_EQ(linha("Preencher CPF").Pendentes, 2);

    // Companies in the order of their first finding; company 0 for posts.
    const QList<TLinhaProgresso> empresas = r.fLinhasEmpresa();
    ASSERT_EQ(empresas.size(), 3);
    EXPECT_EQ(empresas[0].Filtro, " (0000) TODAS AS EMPRESAS");
    EXPECT_EQ(empresas[1].Filtro, " (0001) EMPRESA 1");
    // Company 0 is measured against the codes 1030 and 1040 alone, 28 + 4 = 32 checks; the records
    // of 2200 and 2300 do not enter its total.
    EXPECT_EQ(empresas[0].Total, 4 * 7 + 4 * 1);
    EXPECT_EQ(empresas[0].Pendentes, 1);
}

TEST(ResultadoAnalise, RemovingACorrectedFindingAdjustsEveryCount)
{
    TResultadoAnalise r;
    r.pIniciar({{2201, 3}});
    r.pAdicionarRegistro(achado(2201, "NOCPF_DEPE", 1, 1, 1));
    r.pAdicionarRegistro(achado(2201, "NOCPF_DEPE", 1, 1, 2));
    r.pAdicionarRegistro(achado(2201, "TESOC_DEPE", 1, 1, 2));
    // The item is part of the match: there is no finding for item 3, so the call returns false and
    // changes nothing.
    EXPECT_FALSE(r.pRemoverRegistroCorrigido(2201, 1, 3, 1, "NOCPF_DEPE"));
    // Of three findings just one goes. Item 1 has the same column and item 2 has another column
    // pending, and both must stay.
    EXPECT_TRUE(r.pRemoverRegistroCorrigido(2201, 1, 2, 1, "nocpf_depe"));
    ASSERT_EQ(r.achados().size(), 2);
    EXPECT_EQ(r.achados()[0].nItem, 1);
    EXPECT_EQ(r.totalRegistros(2201), 2);
    EXPECT_EQ(r.contador("NOCPF_DEPE"), 1);
    EXPECT_EQ(r.fLinhasEmpresa()[0].Pendentes, 2);
    EXPECT_EQ(r.fLinhasEvento()[9].Pendentes, 2);
}

TEST(ResultadoAnalise, ACodeCountedZeroWithFindingsShowsComplete)
{
    TResultadoAnalise r;
    // No record count for 1010 leaves its total at 0, so fPercentual gives 100 even with a finding
    // pending.
    r.pIniciar({});
    r.pAdicionarRegistro(achado(1010, "NATUR_EVEN", 5, 0));
    EXPECT_EQ(r.fLinhasEvento()[3].Pendentes, 1);
    EXPECT_EQ(r.fLinhasEvento()[3].Progresso, 100);
}
