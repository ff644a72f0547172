// Test-environment clean-up: what the check counts, what the deletion removes,
// the question and its answer, a failure half-way, and the foundation's
// routines reaching the registered data-access object.
#include "LinhasTrabalhoTeste.h"
#include "export/cleanup/ExclusaoDadosHomologacaoDAO.h"
#include "foundation/routines/EsocialRoutines.h"

using exporttest::ExportDb;
using exporttest::LinhaTeste;
using exporttest::inserir;
using exporttest::linhas;

namespace {

// A row of table n with its status and processing time (SQL literals, "Null" allowed).
LinhaTeste linha(int n, int ambie, const QString& statu, const QString& dtpro, int seque = 0)
{
    // Status and time are passed as SQL text, so a date needs its own quotes and Null must have
    // none. Rows of the same table need different seque values to stay apart.
    LinhaTeste l;
    l.tabela = n;
    l.ambie = ambie;
    l.seque = seque;
    l.colunas = {{QStringLiteral("STATU"), statu}, {QStringLiteral("DTPRO"), dtpro}};
    return l;
}

// The expected question word for word, with bare carriage returns as line breaks; data is the
// cut-off as dd/MM/yyyy.
QString perguntaCom(const QString& data)
{
    return QStringLiteral("Essa opção irá DELETAR todos os dados de homologação do BANCO DE DADOS antes de ") + data
           + QStringLiteral(" !\r\rIsto NÃO irá remover os dados do servidor eSocial, somente do banco de dados.\r\r"
                            "Tem certeza que deseja realizar a remoção?");
}

}  // namespace

TEST(LimpezaHomologacao, CheckCountsOnlyRestrictedRowsProcessedBeforeTheCutOff)
{
    ExportDb base;
    TExclusaoDadosHomologacaoDAO dao;
    // The demo data alone gives no hit, so a later true comes from the rows inserted here.
    EXPECT_FALSE(dao.fVerificaSeHaDadosHomologacaoNaBase());

    // Never sent, production before the cut-off, restricted after it, and a
    // table the clean-up does not touch: none counts.
    inserir(base, linha(1010, 1, "Null", "Null"));
    // Old enough to be before the cut-off, but Ambie 0 keeps it out.
    inserir(base, linha(1010, 0, "4", "'2017-01-10 10:00:00'", 1));
    // No parameter is set, so the default day 02/08/2017 applies. One second into that day is no
    // longer before it, while 23:59:59 of the day before, used further down, is.
    inserir(base, linha(1010, 1, "4", "'2017-08-02 00:00:01'", 2));
    inserir(base, linha(2205, 1, "4", "'2017-01-10 10:00:00'"));
    EXPECT_FALSE(dao.fVerificaSeHaDadosHomologacaoNaBase());

    // A restricted row processed the day before, in the last table of the list.
    inserir(base, linha(1299, 1, "4", "'2017-08-01 23:59:59'"));
    EXPECT_TRUE(dao.fVerificaSeHaDadosHomologacaoNaBase());
    EXPECT_TRUE(fHaDadosHomologacao());  // the main window's routine reaches this object
}

TEST(LimpezaHomologacao, DeletesOnlyTheRestrictedRowsTheRuleSelects)
{
    ExportDb base;
    // This date replaces the default day. It must show up in the question and also decide which
    // finished rows go.
    pGravarParametro(QStringLiteral("AMBI"), QStringLiteral("02"), QStringLiteral("15/03/2019"), QStringLiteral("0"));
    struct Caso {
        const char* descricao;
        int tabela;
        int ambie;
        const char* statu;
        const char* dtpro;
        bool fica;
    };
    // Restricted rows without a status or with status 0 or 1 go whatever their processing time, as
    // the one of 2019-04-01 shows. Status 4 goes only before the cut-off: 2019-03-14 18:00 is
    // deleted, 2019-03-15 08:00 stays. Status 2 with no processing time stays, and so do rows of
    // tables 2205 and 1250.
    const Caso casos[] = {
        {"production, never sent", 1010, 0, "Null", "Null", true},
        {"production, finished long ago", 1000, 0, "4", "'2017-01-10 10:00:00'", true},
        {"restricted, never sent", 1010, 1, "Null", "Null", false},
        {"restricted, status 0", 2200, 1, "0", "Null", false},
        {"restricted, in error after the cut-off", 1200, 1, "1", "'2019-04-01 08:00:00'", false},
        {"restricted, finished before the cut-off", 1000, 1, "4", "'2019-03-14 18:00:00'", false},
        {"restricted, finished after the cut-off", 1299, 1, "4", "'2019-03-15 08:00:00'", true},
        {"restricted, lot waiting, not processed", 1005, 1, "2", "Null", true},
        {"restricted, table left alone", 2205, 1, "Null", "Null", true},
        {"restricted, table left alone", 1250, 1, "1", "'2018-01-01 08:00:00'", true},
    };
    int seque = 0;
    for (const Caso& c : casos) {
        // The running number is the case's Seque, which lets the second loop find the row again.
        LinhaTeste l = linha(c.tabela, c.ambie, QString::fromLatin1(c.statu), QString::fromLatin1(c.dtpro), seque++);
        // The description is stored in the row as a quoted literal, so it must not contain an
        // apostrophe.
        l.colunas.insert(QStringLiteral("RECIB"), QLatin1Char('\'') + QString::fromLatin1(c.descricao) + QLatin1Char('\''));
        inserir(base, l);
    }
    // The question is asked inside the call, so the answer has to be queued before it.
    base.mensagens().queueAnswer(true);
    pLimparDadosHomologacao();

    // The numbering restarts and the cases run in the same order, so each case meets the Seque it
    // was inserted with.
    seque = 0;
    for (const Caso& c : casos) {
        const int n = c.tabela;
        EXPECT_EQ(base.count(QStringLiteral("Select Count(*) From TabFp%1 Where Seque_%1 = %2").arg(n).arg(seque++)),
                  c.fica ? 1 : 0)
            << c.descricao << " (S-" << n << ")";
    }
    // An assertion that stops the test, because the lines below index both entries.
    ASSERT_EQ(base.mensagens().entries().size(), 2);
    EXPECT_EQ(base.mensagens().entries().at(0).kind, plat::MessageKind::Confirmation);
    EXPECT_EQ(base.mensagens().entries().at(0).title, QStringLiteral("Confirmação"));
    EXPECT_EQ(base.mensagens().entries().at(0).text, perguntaCom(QStringLiteral("15/03/2019")));
    EXPECT_EQ(base.mensagens().entries().at(1).kind, plat::MessageKind::Information);
    EXPECT_EQ(base.mensagens().entries().at(1).text, QStringLiteral("Exclusão realizada !"));
}

TEST(LimpezaHomologacao, AnsweringNoDeletesNothingAndTheBlankParameterGivesTheDefaultDay)
{
    ExportDb base;
    inserir(base, linha(1010, 1, "Null", "Null"));
    TExclusaoDadosHomologacaoDAO dao;
    // The row would be selected by the rule, having no status, so its survival is due to the
    // answer alone.
    base.mensagens().queueAnswer(false);
    dao.pLimparDadosHomologacaoNaBase();
    EXPECT_EQ(linhas(base, 1010), 1);
    // The list holds the question and nothing else: after a no there is no closing message.
    EXPECT_EQ(base.mensagens().texts(), QStringList{perguntaCom(QStringLiteral("02/08/2017"))});
}

TEST(LimpezaHomologacao, FailureStopsTheLoopAndKeepsTheTablesAlreadyDeleted)
{
    ExportDb base;
    for (int n : {1010, 1050, 2200})
        inserir(base, linha(n, 1, "Null", "Null"));
    // The exception must exist before the trigger that raises it. The trigger makes a delete on
    // TabFp1050 fail while 1010 and 2200 stay deletable.
    base.exec({QStringLiteral("Create Exception E_TESTE_LIMPEZA 'recusado'"),
               QStringLiteral("Create Trigger TR_TESTE_LIMPEZA For TabFp1050 Before Delete As Begin "
                              "Exception E_TESTE_LIMPEZA; End")});
    base.mensagens().queueAnswer(true);
    // Counted after the inserts and before the clean-up, as this table does not start empty.
    const int linhas2200 = linhas(base, 2200);  // the demo's finished admission and the row above
    TExclusaoDadosHomologacaoDAO dao;
    // The database error does not leave this call; it ends as the warning checked below.
    dao.pLimparDadosHomologacaoNaBase();

    // Each table's deletion stands by itself, so the failure on 1050 does not bring back the rows
    // of 1010.
    EXPECT_EQ(linhas(base, 1010), 0);  // handled before the failing table, committed
    EXPECT_EQ(linhas(base, 1050), 1);
    EXPECT_EQ(linhas(base, 2200), linhas2200);  // after it: untouched
    EXPECT_EQ(base.mensagens().lastText(), QStringLiteral("Ocorreu um erro durante a exclusão !"));
    EXPECT_EQ(base.mensagens().entries().last().kind, plat::MessageKind::Warning);
}
