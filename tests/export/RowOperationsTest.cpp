// Row operations of the export screens: the list of an event with its display
// columns, the copies made for a new insertion, alteration or exclusion and
// what is handed to the sender, distinct rows, the latest-state setting and
// the documents folder.
#include "LinhasTrabalhoTeste.h"
#include "export/rows/OperacoesRegistros.h"
#include "export/worktables/BaseExportacaoDAO.h"
#include "foundation/routines/EsocialRoutines.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using exporttest::ExportDb;
using exporttest::LinhaTeste;
using exporttest::inserir;

namespace {

// Describes a row for inserir. Columns are named without the table number, and values are written
// as SQL text: a string carries its own quotes, as in "'0001234'", and "Null" is a real null. A
// different sequence keeps apart two rows whose keys would otherwise be equal.
LinhaTeste linha(int n, const QMap<QString, QString>& colunas = {}, int seque = 0)
{
    LinhaTeste l;
    l.tabela = n;
    l.seque = seque;
    l.colunas = colunas;
    return l;
}

// A display column that is absent reads as an empty string, the same as one that is present but
// empty.
QString exibido(const TLinhaExportacao& l, const char* campo)
{
    return l.Exibicao.value(QString::fromLatin1(campo)).toString();
}

}  // namespace

TEST(RowOperations, DisplayColumnsOfEachEvent)
{
    ExportDb base;
    // The listing is asked for company 1, yet the lawsuit belongs to branch 2. The case
    // "0002.0001234 (2 - Judicial)" therefore shows that the branch in the text comes from the
    // lawsuit's own record.
    base.exec({QStringLiteral("Insert Into TabFpAmb1 (Empre_Amb1, Codig_Amb1, Descr_Amb1) Values (1, 3, 'FORNO')"),
               // A lawsuit of the branch (company 2, whose head office is company 1).
               QStringLiteral("Insert Into TabFpProc (Empre_Proc, Numer_Proc, Tipop_Proc) Values (2, '0001234', 2)")});
    struct Caso {
        int tabela;
        QMap<QString, QString> colunas;
        const char* campo;
        QString esperado;
    };
    // Code 0 stands for the company or branch itself. The cut to 50 characters covers the whole
    // text, prefix included: "0002.0000 - " takes 12, which leaves 38 for the name, so the branch
    // name ends at "FILIAL CO". A lawsuit that isn't found shows branch 0000 and empty
    // parentheses.
    const QList<Caso> casos = {
        {1005, {{"FILIA", "1"}, {"CODIG", "1"}}, "LOCAL", "0001.0001 - SEDE - PRODUÇÃO E ADMINISTRAÇÃO"},
        {1005, {{"FILIA", "1"}, {"CODIG", "0"}}, "LOCAL", "0001.0000 - METALÚRGICA HORIZONTE LTDA"},
        {1010, {{"CODIG", "1"}}, "EVENTO", "001 - SALÁRIO"},
        {1010, {{"CODIG", "903"}}, "EVENTO", "903 - LÍQUIDO A RECEBER"},  // above 800: the bases table
        {1010, {{"CODIG", "77"}}, "EVENTO", "077 - "},                    // no such pay item
        {1030, {{"CODIG", "1"}}, "CARGO", "0001 - AUXILIAR DE PRODUÇÃO"},
        {1040, {{"CODIG", "2"}}, "CARGO", "0002 - TORNEIRO MECÂNICO"},
        // Texts are cut to their column's 50 characters.
        {1050, {{"CODIG", "1"}}, "JORNADA", "0001 - JORNADA 07:00 ÀS 16:48 COM 1 HORA DE INTERV"},
        {1060, {{"FILIA", "1"}, {"CODIG", "3"}}, "AMBIENTE", "0001.0003 - FORNO"},
        {1060, {{"FILIA", "2"}, {"CODIG", "0"}}, "AMBIENTE", "0002.0000 - METALÚRGICA HORIZONTE LTDA - FILIAL CO"},
        {1070, {{"PROCE", "'0001234'"}}, "PROCESSO", "0002.0001234 (2 - Judicial)"},
        {1070, {{"PROCE", "'999'"}}, "PROCESSO", "0000.999 ()"},
        {1200, {{"FILIA", "1"}, {"CODIG", "1"}}, "FUNCIONARIO", "0001.000001 - JOSÉ CARLOS DA SILVA"},
        {2200, {{"FILIA", "1"}, {"CODIG", "2"}}, "FUNCIONARIO", "0001.000002 - ANA BEATRIZ RODRIGUES SANTOS"},
        // S-2210 names the employee of the row's branch, as the other worker events.
        {2210, {{"FILIA", "2"}, {"CODIG", "2"}}, "FUNCIONARIO", "0002.000002 - LUCAS HENRIQUE OLIVEIRA"},
        {2230, {{"FILIA", "1"}, {"CODIG", "3"}, {"TAFAS", "1"}, {"TPENV", "'I'"}}, "FUNCIONARIO",
         "0001.000003 (FÉRIAS/INÍCIO) - MARCOS VINÍCIUS PERE"},
        {2230, {{"FILIA", "1"}, {"CODIG", "3"}, {"TAFAS", "0"}, {"TPENV", "'I'"}}, "FUNCIONARIO",
         "0001.000003 (AFASTAMENTO/INÍCIO) - MARCOS VINÍCIUS"},
        {2250, {{"FILIA", "1"}, {"CODIG", "1"}}, "FUNCIONARIO", "0001.000001 - JOSÉ CARLOS DA SILVA"},
        {1250, {{"FILIA", "2"}}, "FILIAL", "0002 - METALÚRGICA HORIZONTE LTDA - FILIAL CONTAGE"},
        {1295, {{"APURA", "1"}}, "PERIODO", "201811"},
        {1295, {{"APURA", "1"}}, "DESCR_PERI", "Novembro de 2018"},
        {1299, {{"APURA", "1"}, {"REABE", "'S'"}}, "REABERTURA", "S"},
    };
    for (const Caso& c : casos) {
        // Several cases use the same table, so it is emptied first; otherwise the list would also
        // hold the rows of earlier cases and the size check would fail.
        base.exec(QStringLiteral("Delete From %1").arg(TTabelasEventos::tabelaSql(c.tabela)));
        inserir(base, linha(c.tabela, c.colunas));
        TOperacoesRegistros operacoes;
        // The arguments are the environment, the event table, the company and the assessment.
        const TListaLinhasExportacao linhas = operacoes.fObterDados(1, c.tabela, 1, QStringLiteral("1"));
        // An assertion rather than an expectation, because first() below needs a list that isn't
        // empty.
        ASSERT_EQ(linhas.size(), 1) << "S-" << c.tabela << " " << c.campo;
        EXPECT_EQ(exibido(linhas.first(), c.campo), c.esperado) << "S-" << c.tabela;
        // The company column names the head office even when the row belongs to branch 2.
        EXPECT_EQ(linhas.first().Empresa, QStringLiteral("0001 - METALÚRGICA HORIZONTE LTDA"));
    }
}

TEST(RowOperations, WorkPlaceOrAllocationNamesForS1020)
{
    ExportDb base;
    TOperacoesRegistros operacoes;
    // A row made from work places (Local_1020 = 1): the allocation's name.
    inserir(base, linha(1020, {{"FILIA", "1"}, {"CODIG", "1"}, {"LOCAL", "1"}}));
    // Local_1020 = 1 makes the text come from the allocation with the same branch and code, not
    // from the work place.
    EXPECT_EQ(exibido(operacoes.fObterDados(1, 1020, 1, QString()).first(), "LOCAL"),
              QStringLiteral("0001.0001 - LOTAÇÃO SEDE"));
    // Once the table holds rows of the other kind, every row shows the work place.
    inserir(base, linha(1020, {{"FILIA", "1"}, {"CODIG", "1"}, {"LOCAL", "0"}}, 1));
    // The choice of name is made for the table as a whole, not row by row. The first row still has
    // Local_1020 = 1, but it now shows the work place like the second.
    for (const TLinhaExportacao& l : operacoes.fObterDados(1, 1020, 1, QString()))
        EXPECT_EQ(exibido(l, "LOCAL"), QStringLiteral("0001.0001 - SEDE - PRODUÇÃO E ADMINISTRAÇÃO"));
}

TEST(RowOperations, CancellationDateAndAnnualPeriod)
{
    ExportDb base;
    TOperacoesRegistros operacoes;
    LinhaTeste cancelada = linha(2250, {{"FILIA", "1"}, {"CODIG", "1"}});
    cancelada.opera = opCancelar;
    cancelada.dtope = QDate(2018, 11, 22);
    inserir(base, cancelada);
    inserir(base, linha(2250, {{"FILIA", "1"}, {"CODIG", "2"}}));
    // Both notices are listed, and the loop tells them apart by their operation, so the order of
    // the list doesn't matter.
    const TListaLinhasExportacao avisos = operacoes.fObterDados(1, 2250, 1, QString());
    ASSERT_EQ(avisos.size(), 2);
    for (const TLinhaExportacao& l : avisos) {
        const QVariant data = l.Exibicao.value(QStringLiteral("DATACANCELAMENTO"));
        // Only the cancelling row carries a date. The other has an invalid variant, which the
        // screen can tell from a real date.
        if (l.Registro.Dados.Opera == opCancelar)
            EXPECT_EQ(data.toDate(), QDate(2018, 11, 22));
        else
            EXPECT_FALSE(data.isValid());
    }

    // Assessment 2 is the annual one: the description is reduced to the year, "2018", where
    // assessment 1 gives "Novembro de 2018".
    inserir(base, linha(1295, {{"APURA", "2"}}));
    const TListaLinhasExportacao anuais = operacoes.fObterDados(1, 1295, 1, QStringLiteral("2"));
    ASSERT_EQ(anuais.size(), 1);
    EXPECT_EQ(exibido(anuais.first(), "DESCR_PERI"), QStringLiteral("2018"));
}

TEST(RowOperations, SendableRowsAndWhatTheListIsFilteredBy)
{
    ExportDb base;
    struct Caso {
        const char* statu;
        int opera;
        bool oferecida;
    };
    // Status null, 0 or 1 leaves a row open to sending; 2 and 4 close it. The last case shows that
    // the operation counts too: an exclusion is not offered although its status is null.
    const Caso casos[] = {
        {"Null", 0, true}, {"0", 0, true}, {"1", 0, true}, {"1", 3, true},
        {"2", 0, false},   {"4", 0, false}, {"0", 1, true}, {"Null", 2, false},
    };
    int codigo = 1;
    for (const Caso& c : casos) {
        // Codes run from 1 in the order of the cases, which lets the loop below find a row's case
        // as Codig - 1, whatever order the list comes in.
        LinhaTeste l = linha(1010, {{"CODIG", QString::number(codigo++)}, {"STATU", QString::fromLatin1(c.statu)}});
        l.opera = c.opera;
        inserir(base, l);
    }
    TOperacoesRegistros operacoes;
    const TListaLinhasExportacao linhas = operacoes.fObterDados(1, 1010, 1, QString());
    ASSERT_EQ(linhas.size(), 8);
    for (const TLinhaExportacao& l : linhas) {
        const Caso& c = casos[l.Registro.Dados.Codig - 1];
        // Envio has three states: empty for a row that may not be sent, otherwise true or false
        // for ticked or not. Rows that may be sent arrive already ticked.
        EXPECT_EQ(l.Envio.has_value(), c.oferecida) << "status " << c.statu << ", operation " << c.opera;
        if (l.Envio) {
            EXPECT_TRUE(*l.Envio);
        }
    }
    // The kept company and assessment serve the two-argument form.
    EXPECT_EQ(operacoes.empresa(), 1);
    // This form reuses the company and assessment kept by the last full call. The environment is
    // not kept and must be passed each time, so asking for environment 0 finds nothing.
    EXPECT_EQ(operacoes.fObterDados(1, 1010).size(), 8);
    EXPECT_EQ(operacoes.fObterDados(0, 1010).size(), 0);  // other environment

    // S-1000 is not filtered by company; S-1299 shows every competence.
    inserir(base, linha(1000));
    LinhaTeste filial = linha(1000);
    filial.empre = 2;
    inserir(base, filial);
    // The second row belongs to company 2, yet it is listed in a call made for company 1.
    EXPECT_EQ(operacoes.fObterDados(1, 1000, 1, QString()).size(), 2);
    LinhaTeste antiga = linha(1299, {{"APURA", "1"}});
    antiga.compe = QStringLiteral("201805");
    inserir(base, antiga);
    inserir(base, linha(1299, {{"APURA", "1"}}, 1));
    EXPECT_EQ(operacoes.fObterDados(1, 1299, 1, QStringLiteral("1")).size(), 2);
    // Of the three S-1200 rows, the first fails on its competence (201810) and the second on its
    // assessment (2), so only the third is counted. The same difference of competence hides
    // nothing for S-1299 above.
    LinhaTeste outraCompetencia = linha(1200, {{"APURA", "1"}});
    outraCompetencia.compe = QStringLiteral("201810");
    inserir(base, outraCompetencia);
    inserir(base, linha(1200, {{"APURA", "2"}}));
    inserir(base, linha(1200, {{"APURA", "1"}}, 1));
    EXPECT_EQ(operacoes.fObterDados(1, 1200, 1, QStringLiteral("1")).size(), 1);
}

TEST(RowOperations, LatestStateSetting)
{
    ExportDb base;
    // Blanks are trimmed before the value is read, and nothing but 1 turns the setting on. A
    // missing value, another number or a text that isn't a number leaves it off.
    const QList<std::pair<QString, bool>> casos = {
        {QString(), false}, {QStringLiteral("1"), true}, {QStringLiteral(" 1 "), true},
        {QStringLiteral("2"), false}, {QStringLiteral("x"), false},
    };
    for (const auto& [valor, esperado] : casos) {
        // Each pass writes over the same parameter, so a case sees its own value and not the one
        // before it.
        pGravarParametro(QStringLiteral("EXML"), QStringLiteral("01"), valor, QStringLiteral("0"));
        EXPECT_EQ(TOperacoesRegistros::fApenasEstadoAtual(), esperado) << valor.toStdString();
    }
}

TEST(RowOperations, IndexFieldOfEachEvent)
{
    // Display columns are named bare, real columns with their table number. S-2250 sorts on two
    // fields, separated by a semicolon as a client dataset expects: the employee, then the start
    // date. Numbers without a display column, such as 1080 and 3000, give an empty string.
    const QList<std::pair<int, QString>> casos = {
        {1000, "EMPRESA"},     {1005, "LOCAL"},    {1020, "LOCAL"},       {1010, "EVENTO"},
        {1030, "CARGO"},       {1040, "CARGO"},    {1050, "JORNADA"},     {1060, "AMBIENTE"},
        {1070, "PROCESSO"},    {1200, "FUNCIONARIO"}, {2230, "FUNCIONARIO"}, {2399, "FUNCIONARIO"},
        {1250, "FILIAL"},      {1295, "PERIODO"},  {1299, "PERIODO"},     {2250, "FUNCIONARIO;DTINI_2250"},
        {1080, ""},            {3000, ""},
    };
    for (const auto& [n, esperado] : casos)
        EXPECT_EQ(TOperacoesRegistros::getNomeCampoIndexFieldName(n), esperado) << n;
}

namespace {

// Records what the engine would have been handed.
struct EnvioGravado {
    // Counts the calls, so that a test can tell a send that was refused from one that was never
    // made.
    int chamadas = 0;
    int tabela = 0;
    TArrExportacao linhas;
    bool resposta = true;
    TOperacoesRegistros::TEnviar enviar()
    {
        // The function captures this object by address, so the object must outlive it and must not
        // be moved in the meantime. The rows are copied at the moment of the call, since the
        // caller goes on owning the original list.
        return [this](int n, rDadosSoap& r) {
            ++chamadas;
            tabela = n;
            linhas = r.aExportacao;
            return resposta;
        };
    }
};

// Builds the key of a row that linha(1010) inserted. Company, competence, operation date and
// environment must equal the defaults of LinhaTeste, or the operations won't find the row they are
// to copy.
rExportacao chave1010(int codigo, int opera = 0, int seque = 0)
{
    rExportacao r;
    r.Empre = 1;
    r.Codig = codigo;
    r.Compe = QStringLiteral("201811");
    r.Dtope = TDateTime::fromDate(QDate(2018, 11, 20));
    r.Opera = opera;
    r.Ambie = 1;
    r.Seque = seque;
    return r;
}

}  // namespace

TEST(RowOperations, CopiesAreMadeWithTheOperationAndTheCopiesAreSent)
{
    ExportDb base;
    const QString finalizado = QStringLiteral("4");
    inserir(base, linha(1010, {{"CODIG", "5"}, {"STATU", finalizado}, {"RECIB", "'R5'"}}));
    inserir(base, linha(1010, {{"CODIG", "6"}, {"STATU", finalizado}, {"RECIB", "'R6'"}}));
    // A snapshot of the finished rows, compared again at the end. Status and receipt must both be
    // filled for this to work: in SQL a null makes the whole concatenation null, and List skips
    // it.
    const QString antes = base.scalar(
        "Select List(Codig_1010 || ':' || Opera_1010 || ':' || Seque_1010 || ':' || Statu_1010 || ':' || Recib_1010) "
        "From TabFp1010");

    using Operacao = bool (TOperacoesRegistros::*)(int, rDadosSoap&, const TOperacoesRegistros::TEnviar&) const;
    // Pointers to members let the three operations go through the same checks.
    struct Caso {
        const char* nome;
        Operacao operacao;
        int opera;
    };
    // The order matters, because the cases share one table: the second relies on the copies that
    // the first left unsent.
    const Caso casos[] = {
        {"fAlterarDados", &TOperacoesRegistros::fAlterarDados, opAlteracao},
        // The first alteration still waits (this sender changes no row): it is
        // the one sent again, and no second alteration is made.
        {"fAlterarDados again", &TOperacoesRegistros::fAlterarDados, opAlteracao},
        {"fExcluirDados", &TOperacoesRegistros::fExcluirDados, opExclusao},
        {"fIncluirDados", &TOperacoesRegistros::fIncluirDados, opInclusao},
    };
    for (const Caso& c : casos) {
        // Made anew for each case, because the operation rewrites these rows. Every case has to
        // start from the finished rows of sequence 0, not from the copies of the case before.
        rDadosSoap dados;
        dados.aExportacao = {chave1010(5), chave1010(6)};
        EnvioGravado envio;
        TOperacoesRegistros operacoes;
        ASSERT_TRUE((operacoes.*c.operacao)(1010, dados, envio.enviar())) << c.nome;
        // The same for each operation: the alteration copies already have sequence 1, but they
        // don't push the exclusion's copies to 2.
        const int sequencia = 1;
        // The caller's rows now name the copies; those are what was sent.
        ASSERT_EQ(envio.chamadas, 1) << c.nome;
        EXPECT_EQ(envio.tabela, 1010);
        // The same list seen from both sides: what reached the sender and what the caller holds
        // afterwards. If they differed, the caller would go on to follow rows that were not sent.
        EXPECT_EQ(envio.linhas, dados.aExportacao);
        for (const rExportacao& r : dados.aExportacao) {
            EXPECT_EQ(r.Opera, c.opera) << c.nome;
            EXPECT_EQ(r.Seque, sequencia) << c.nome;
            // The copy must be found by its full new key and exactly once. Its status has to be
            // null: if it took over the 4 of its source, it would count as finished and could not
            // be sent.
            EXPECT_EQ(base.count(QStringLiteral("Select Count(*) From TabFp1010 Where Codig_1010 = %1 And Opera_1010 = "
                                                "%2 And Seque_1010 = %3 And Statu_1010 Is Null")
                                     .arg(r.Codig)
                                     .arg(r.Opera)
                                     .arg(r.Seque)),
                      1)
                << c.nome;
        }
    }
    // The finished rows are untouched.
    EXPECT_EQ(base.scalar("Select List(Codig_1010 || ':' || Opera_1010 || ':' || Seque_1010 || ':' || Statu_1010 || ':' "
                          "|| Recib_1010) From TabFp1010 Where Statu_1010 = 4"),
              antes);
    // The copies of sequence 1 (one alteration, one exclusion, one insertion
    // per row) follow the finished rows of sequence 0.
    EXPECT_EQ(base.count("Select Count(*) From TabFp1010"), 2 + 2 * 3);
}

TEST(RowOperations, FailedCopyStopsWithoutSending)
{
    ExportDb base;
    inserir(base, linha(1010, {{"CODIG", "5"}}));
    inserir(base, linha(1010, {{"CODIG", "6"}}));
    inserir(base, linha(1010, {{"CODIG", "7"}}));
    // The trigger is made after the three rows are in place, because it would refuse the row of
    // code 6 as well as its copy. With 6 in the middle, one copy comes before the failure and one
    // would come after.
    base.exec({QStringLiteral("Create Exception E_TESTE_COPIA 'recusada'"),
               QStringLiteral("Create Trigger TR_TESTE_COPIA For TabFp1010 Before Insert As Begin "
                              "If (New.Codig_1010 = 6) Then Exception E_TESTE_COPIA; End")});
    rDadosSoap dados;
    dados.aExportacao = {chave1010(5), chave1010(6), chave1010(7)};
    EnvioGravado envio;
    TOperacoesRegistros operacoes;
    EXPECT_FALSE(operacoes.fAlterarDados(1010, dados, envio.enviar()));
    EXPECT_EQ(envio.chamadas, 0);
    // The copy of 5 was made before the failure and stays in the table. The loop stops at 6, so 7
    // is never copied.
    EXPECT_EQ(base.scalar("Select List(Codig_1010) From TabFp1010 Where Opera_1010 = 1"), QStringLiteral("5"));
    // One message for the whole operation, not one for each row left undone.
    EXPECT_EQ(base.mensagens().texts(), QStringList{QStringLiteral("Não foi possível duplicar o registro !")});

    // A refused send is reported as such.
    rDadosSoap outra;
    // Code 7 isn't touched by the trigger, so this time the copy succeeds and the false result can
    // come only from the sender.
    outra.aExportacao = {chave1010(7)};
    envio.resposta = false;
    EXPECT_FALSE(operacoes.fExcluirDados(1010, outra, envio.enviar()));
    // The same recorder served both operations, so a count of one also confirms that the failed
    // alteration never reached the sender.
    EXPECT_EQ(envio.chamadas, 1);
}

// Another workstation copying the same row at the same time writes the next
// sequence; each caller still sends the copy its own insert wrote.
TEST(RowOperations, ACopyIsTheRowItsOwnInsertWrote)
{
    ExportDb base;
    inserir(base, linha(1010, {{"CODIG", "5"}, {"STATU", "4"}}));
    // Plays the other workstation: as soon as the copy of sequence 1 is written, a row of sequence
    // 2 appears. That second insert fires the trigger again, and the test on Seque_1010 = 1 is
    // what ends the recursion.
    base.exec({QStringLiteral(
        "Create Trigger TR_OUTRA_ESTACAO For TabFp1010 After Insert As Begin "
        "If (New.Codig_1010 = 5 And New.Opera_1010 = 1 And New.Seque_1010 = 1) Then "
        "Insert Into TabFp1010 (Empre_1010, Codig_1010, Compe_1010, Dtope_1010, Opera_1010, Ambie_1010, Seque_1010) "
        "Values (New.Empre_1010, New.Codig_1010, New.Compe_1010, New.Dtope_1010, 1, New.Ambie_1010, 2); End")});
    rDadosSoap dados;
    dados.aExportacao = {chave1010(5)};
    EnvioGravado envio;
    ASSERT_TRUE(TOperacoesRegistros().fAlterarDados(1010, dados, envio.enviar()));
    ASSERT_EQ(envio.linhas.size(), 1);
    // By now the highest sequence in the table is 2. Code that read the maximum again after its
    // insert would send the other workstation's row.
    EXPECT_EQ(envio.linhas.first().Seque, 1);
}

TEST(RowOperations, DistinctRowsOfAColumn)
{
    auto linhaCom = [](int codigo, const QString& proto) {
        TLinhaExportacao l;
        l.Registro.Dados.Codig = codigo;
        l.Registro.Proto = proto;
        return l;
    };
    const TListaLinhasExportacao linhas = {linhaCom(1, "P1"), linhaCom(2, QString()), linhaCom(3, "P1"),
                                           linhaCom(4, "P2"), linhaCom(5, QString()), linhaCom(6, "p2")};
    QList<int> codigos;
    // The first row of each value is kept, in list order. Row 3 repeats "P1" and is dropped; a
    // missing protocol counts as a value of its own, so row 2 stays and row 5 goes.
    for (const TLinhaExportacao& l : TOperacoesRegistros::fDistinctCDS(1010, linhas, QStringLiteral("PROTO_1010")))
        codigos.append(l.Registro.Dados.Codig);
    EXPECT_EQ(codigos, (QList<int>{1, 2, 4, 6}));  // exact comparison: "p2" is another value
}

TEST(RowOperations, DocumentsFolderKeepsItsFilesAndIsMadeWhenMissing)
{
    const QString docs = TOperacoesRegistros::pastaDocumentos();
    // The path ends in a slash. The names below are appended to it directly, and the slash has to
    // be cut off where the folder itself is meant.
    EXPECT_EQ(docs, plat::Paths::baseFolder() + QStringLiteral("docs/"));
    QDir().mkpath(docs + QStringLiteral("201811/eSocial"));
    QFile arquivo(docs + QStringLiteral("201811/eSocial/evento.xml"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("<x/>");
    arquivo.close();
    // Something outside, reached through a link inside the folder, survives.
    const QString fora = plat::Paths::baseFolder() + QStringLiteral("fora_docs");
    QDir().mkpath(fora);
    QFile guardado(fora + QStringLiteral("/guardado.txt"));
    ASSERT_TRUE(guardado.open(QIODevice::WriteOnly));
    guardado.close();
    // Cleaning that followed this link would reach the files outside the folder.
    ASSERT_TRUE(QFile::link(fora, docs + QStringLiteral("atalho")));

    TOperacoesRegistros::LimparDocsPasta();
    EXPECT_TRUE(QFileInfo(docs).isDir());
    EXPECT_TRUE(QFile::exists(docs + QStringLiteral("201811/eSocial/evento.xml"))) << "earlier files stay";
    EXPECT_TRUE(QFile::exists(fora + QStringLiteral("/guardado.txt")));

    // The folder itself a link: the link goes, a real folder takes its place.
    QDir(docs).removeRecursively();
    // The old folder must be gone first, because QFile::link doesn't replace an existing entry.
    // The trailing slash is cut so that the path names the link itself.
    ASSERT_TRUE(QFile::link(fora, docs.chopped(1)));
    TOperacoesRegistros::LimparDocsPasta();
    // Asked without the slash, since with it the path would lead through a link to its target and
    // the link would go unnoticed.
    EXPECT_FALSE(QFileInfo(docs.chopped(1)).isSymLink());
    EXPECT_TRUE(QFileInfo(docs).isDir());
    EXPECT_TRUE(QFile::exists(fora + QStringLiteral("/guardado.txt")));

    // Missing altogether: made.
    QDir(docs).removeRecursively();
    // The folder has to exist after the call whatever was there before, so that a send can write
    // its files without checking.
    TOperacoesRegistros::LimparDocsPasta();
    EXPECT_TRUE(QFileInfo(docs).isDir());
    QDir(fora).removeRecursively();
}

// A send does not empty the documents folder while one of its rows has a lot
// that went out and got no answer: that lot's files are kept.
TEST(RowOperations, TheFilesOfAnUnansweredLotAreKept)
{
    ExportDb base;
    // The note that marks a send as unanswered holds the event's id, the time and the reason.
    // Below it is set between SQL quotes as it stands, so the reason may not contain an
    // apostrophe.
    const QString nota = TBaseExportacaoDAO::NotaEnvioSemResposta(QStringLiteral("ID1"), QDateTime(QDate(2018, 11, 20), QTime(9, 30)),
                                                                  QStringLiteral("tempo esgotado"));
    // Four columns together describe the unanswered lot: the status, the event's id, the XML that
    // was sent, and the note in place of a return.
    inserir(base, linha(1010, {{"CODIG", "5"},
                               {"STATU", "1"},
                               {"EVENT", "'ID1'"},
                               {"XMLEN", "'<eSocial><eventos><evento Id=\"ID1\"> <eSocial>e</eSocial></evento></eventos></eSocial>'"},
                               {"XMLRT", QLatin1Char('\'') + nota + QLatin1Char('\'')}}));
    inserir(base, linha(1010, {{"CODIG", "6"}}));
    const QString docs = TOperacoesRegistros::pastaDocumentos();
    QDir().mkpath(docs);
    // The name carries the same moment as the note: 20 November 2018, 09:30:00 is 20181120093000.
    QFile arquivo(docs + QStringLiteral("20181120093000-env-lot.xml"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();

    // The event is taken out of the lot that wraps it: what comes back is the content of the
    // evento element whose Id is ID1, without the blank in front of it.
    EXPECT_EQ(TBaseExportacaoDAO().fEventoEnviadoSemResposta(1010, chave1010(5)), QByteArray("<eSocial>e</eSocial>"));
    // The row with the unanswered lot comes second, so a check of the first row alone would not
    // see it.
    TOperacoesRegistros::LimparDocsPasta(1010, {chave1010(6), chave1010(5)});
    EXPECT_TRUE(QFile::exists(docs + QStringLiteral("20181120093000-env-lot.xml")));
    TOperacoesRegistros::LimparDocsPasta(1010, {chave1010(6)});
    EXPECT_TRUE(QFile::exists(docs + QStringLiteral("20181120093000-env-lot.xml"))) << "no send empties the folder";
}

// ---------------------------------------------------------------------------
// The grid model standing in for the list's client dataset

#include "export/screens/ModeloRegistrosExportacao.h"


namespace {

// Builds a row as the listing would deliver it. An empty envio means that the row may not be sent,
// which differs from false. The code is padded to three digits, so that sorting by the EVENTO text
// gives the same order as sorting by number: "001 - X" comes before "003 - X".
TLinhaExportacao linhaModelo(int codigo, std::optional<int> statu, std::optional<bool> envio,
                             const QDate& dtope = QDate(2018, 11, 20))
{
    TLinhaExportacao l;
    l.Registro.Dados.Empre = 1;
    l.Registro.Dados.Codig = codigo;
    l.Registro.Dados.Dtope = TDateTime::fromDate(dtope);
    l.Registro.Statu = statu;
    l.Envio = envio;
    l.Exibicao.insert(QStringLiteral("EVENTO"), QStringLiteral("%1 - X").arg(codigo, 3, 10, QLatin1Char('0')));
    return l;
}

}  // namespace

TEST(GridModel, TextsShownForCodesDatesAndTheClosing)
{
    using M = TModeloRegistrosExportacao;
    struct Caso {
        const char* campo;
        QVariant valor;
        const char* esperado;
    };
    // The column name decides how a value is read: 1 is "Alteração" under OPERA, "Envio do Lote"
    // under FLUXO and "Erro" under STATU. A date without a time shows the day alone, and a null
    // date shows nothing.
    const QList<Caso> casos = {
        {"OPERA_1010", 0, "Inclusão"},
        {"OPERA_1010", 1, "Alteração"},
        {"OPERA_1010", 2, "Exclusão"},
        {"OPERA_1010", 3, "Cancelar"},
        {"OPERA_1010", QVariant(), "Inclusão"},  // an empty cell counts as 0
        {"OPERA_1010", 7, "7"},                  // other values unchanged
        {"FLUXO_1010", 1, "Envio do Lote"},
        {"FLUXO_1010", 2, "Retorno Eventos"},
        {"FLUXO_1010", QVariant(), "Sem operação"},
        {"STATU_1010", 1, "Erro"},
        {"STATU_1010", 4, "Finalizado"},
        {"STATU_1010", QVariant(), "Nenhum"},
        {"STATU_1010", 9, "9"},
        {"REABERTURA", QStringLiteral("S"), "Reabertura"},
        {"REABERTURA", QStringLiteral("N"), "Fechamento"},
        {"REABERTURA", QVariant(), "Fechamento"},
        {"DTOPE_1010", QDate(2018, 11, 5), "05/11/2018"},
        {"DTREC_1010", QDateTime(QDate(2018, 8, 31), QTime(10, 20, 30)), "31/08/2018 10:20:30"},
        {"DTPRO_1010", QVariant(), ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(M::textoExibicao(QString::fromLatin1(c.campo), c.valor), QString::fromUtf8(c.esperado))
            << c.campo << " " << c.valor.toString().toStdString();
}

TEST(GridModel, RowColoursFollowTheStatus)
{
    TModeloRegistrosExportacao modelo;
    // One row for each status, in the order null, 1, 2, 3, 4, 0; the row numbers used below follow
    // this order.
    modelo.pCarregar(1010, {linhaModelo(1, std::nullopt, true), linhaModelo(2, 1, true), linhaModelo(3, 2, std::nullopt),
                            linhaModelo(4, 3, std::nullopt), linhaModelo(5, 4, std::nullopt),
                            linhaModelo(6, 0, true)});
    // Asked in small letters although the column is EVENTO: names are found without regard to
    // case, and -1 means that there is no such column.
    const int c = modelo.coluna(QStringLiteral("evento"));
    ASSERT_GE(c, 0);
    const auto fundo = [&](int l) { return modelo.data(modelo.index(l, c), Qt::BackgroundRole); };
    const auto texto = [&](int l) { return modelo.data(modelo.index(l, c), Qt::ForegroundRole); };
    // An invalid variant leaves the colour to the view. Status 0, in the last row, is treated like
    // null.
    EXPECT_FALSE(fundo(0).isValid());
    EXPECT_EQ(fundo(1).value<QColor>(), QColor(Qt::red));
    // Red is the background that needs its own text colour; on green the text keeps the view's
    // default.
    EXPECT_EQ(texto(1).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(fundo(2).value<QColor>(), QColor(Qt::yellow));
    EXPECT_EQ(fundo(3).value<QColor>(), QColor(Qt::yellow));
    EXPECT_EQ(fundo(4).value<QColor>(), QColor(Qt::green));
    EXPECT_FALSE(texto(4).isValid());
    EXPECT_FALSE(fundo(5).isValid());
    // Every cell of the row, not only one column.
    EXPECT_EQ(modelo.data(modelo.index(4, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::green));
}

TEST(GridModel, OnlyRowsThatMayBeSentCanBeTicked)
{
    TModeloRegistrosExportacao modelo;
    modelo.pCarregar(1010, {linhaModelo(1, std::nullopt, true), linhaModelo(2, 4, std::nullopt)});
    const int envio = modelo.coluna(QStringLiteral("ENVIO"));
    ASSERT_GE(envio, 0);
    const QModelIndex oferecida = modelo.index(0, envio);
    const QModelIndex fechada = modelo.index(1, envio);
    EXPECT_EQ(modelo.data(oferecida, Qt::CheckStateRole).toInt(), Qt::Checked);
    // The third state of the box shows that Envio is empty. It is set by the row's data and can't
    // be reached or left by clicking.
    EXPECT_EQ(modelo.data(fechada, Qt::CheckStateRole).toInt(), Qt::PartiallyChecked);
    EXPECT_TRUE(modelo.flags(oferecida) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(modelo.flags(fechada) & Qt::ItemIsUserCheckable);
    // Other columns cannot be edited.
    EXPECT_FALSE(modelo.flags(modelo.index(0, 0)) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable));
    EXPECT_FALSE(modelo.setData(modelo.index(0, 0), 5, Qt::EditRole));

    QList<int> desmarcadas;
    // Connected before the first edit, so that a refused tick which wrongly announced itself would
    // also be recorded.
    QObject::connect(&modelo, &TModeloRegistrosExportacao::linhaDesmarcada,
                     [&](int nLinha) { desmarcadas.append(nLinha); });
    // The refusal comes from setData itself, not just from the flags, because code can call it
    // without going through the view.
    EXPECT_FALSE(modelo.setData(fechada, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(modelo.data(fechada, Qt::CheckStateRole).toInt(), Qt::PartiallyChecked);
    EXPECT_TRUE(modelo.setData(oferecida, Qt::Unchecked, Qt::CheckStateRole));
    // One entry only: the refused edit of row 1 raised no signal, and unticking row 0 raised one
    // with its row number.
    EXPECT_EQ(desmarcadas, QList<int>{0});
    EXPECT_TRUE(modelo.linhasMarcadas().isEmpty());
    // Unticking stores false and not null. With null the row would turn into one that may not be
    // sent, and it could not be ticked again.
    EXPECT_EQ(modelo.valor(0, QStringLiteral("ENVIO")), QVariant(false));

    // Ticking all leaves the rows that may not be sent as they are.
    modelo.pMarcarTodos(true);
    ASSERT_EQ(modelo.linhasMarcadas().size(), 1);
    EXPECT_EQ(modelo.linhasMarcadas().first().Registro.Dados.Codig, 1);
    EXPECT_FALSE(modelo.valor(1, QStringLiteral("ENVIO")).isValid());
    modelo.pMarcarTodos(false);
    EXPECT_TRUE(modelo.linhasMarcadas().isEmpty());
    // Unticking all must skip the closed row as well: writing false there would make it look like
    // a row that may be sent.
    EXPECT_FALSE(modelo.linha(1).Envio.has_value());
}

TEST(GridModel, FieldsByNameOrderAndClosing)
{
    TModeloRegistrosExportacao modelo;
    // Two rows share code 3 and differ in date, with the later date first, so the second sort
    // field has something to decide.
    modelo.pCarregar(1010, {linhaModelo(3, 1, true, QDate(2018, 11, 2)), linhaModelo(1, std::nullopt, true),
                            linhaModelo(3, 4, std::nullopt, QDate(2018, 11, 1))});
    EXPECT_TRUE(modelo.aberto());
    EXPECT_GE(modelo.coluna(QStringLiteral("codig_1010")), 0);
    EXPECT_EQ(modelo.coluna(QStringLiteral("FILIA_1010")), -1);  // S-1010 has no branch column
    EXPECT_EQ(modelo.coluna(QStringLiteral("FUNCIONARIO")), -1);
    EXPECT_EQ(modelo.valor(0, QStringLiteral("CODIG_1010")).toInt(), 3);
    EXPECT_FALSE(modelo.valor(1, QStringLiteral("STATU_1010")).isValid());  // null stays null

    // The event text is compared first, and the dates decide between equal texts. "001 - X" leads;
    // of the two "003 - X" rows, 1 November (status 4) comes before 2 November (status 1), which
    // gives -1, 4, 1.
    modelo.pOrdenar({QStringLiteral("EVENTO"), QStringLiteral("DTOPE_1010"), QStringLiteral("DTREC_1010")});
    QList<int> ordem;
    // The status serves to recognise the rows, since the code can't tell the two of code 3 apart.
    // A null status is written as -1.
    for (int l = 0; l < modelo.rowCount(); ++l)
        ordem.append(modelo.valor(l, QStringLiteral("STATU_1010")).isValid()
                         ? modelo.valor(l, QStringLiteral("STATU_1010")).toInt()
                         : -1);
    EXPECT_EQ(ordem, (QList<int>{-1, 4, 1}));

    // A closed model has no columns either, so a view attached to it shows no headers.
    modelo.pFechar();
    EXPECT_FALSE(modelo.aberto());
    EXPECT_EQ(modelo.rowCount(), 0);
    EXPECT_EQ(modelo.columnCount(), 0);
}

// A row whose event was rectified or excluded since (a later alteration or
// exclusion of its key was sent) is superseded; an unsent or refused one, or
// one of another key, supersedes nothing. A period is closed while its latest
// finished S-1299 closes it.
TEST(RowOperations, SupersededRowsAndClosedPeriods)
{
    struct Caso {
        const char* nome;
        // A status of -1 leaves the column out of the insert, as a null dtrec does further down,
        // so the later row looks as if it had never been sent.
        int opera, statu;
        const char* dtrec;  // of the later row
        int codigo;         // of the later row
        bool substituida;
    } casos[] = {
        {"a later alteration finished", 1, 4, "2018-11-21 10:00:00", 5, true},
        {"a later exclusion received", 2, 3, "2018-11-21 10:00:00", 5, true},
        {"a later alteration not sent", 1, -1, nullptr, 5, false},
        {"a later alteration refused", 1, 1, "2018-11-21 10:00:00", 5, false},
        {"an earlier alteration", 1, 4, "2018-11-19 10:00:00", 5, false},
        {"another pay item altered", 1, 4, "2018-11-21 10:00:00", 6, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets its own database, because the rows of one would supersede those of the
        // next.
        ExportDb base;
        LinhaTeste original;
        // Finished on 20 November at 10:00. Whether another row counts as later is judged against
        // this receipt time: the alteration received on the 19th supersedes nothing although its
        // status is 4.
        original.colunas = {{"CODIG", "5"}, {"STATU", "4"}, {"DTREC", "'2018-11-20 10:00:00'"}};
        inserir(base, original);
        LinhaTeste depois;
        depois.opera = c.opera;
        depois.seque = 1;
        depois.colunas = {{"CODIG", QString::number(c.codigo)}};
        if (c.statu >= 0)
            depois.colunas.insert("STATU", QString::number(c.statu));
        if (c.dtrec)
            depois.colunas.insert("DTREC", QStringLiteral("'%1'").arg(QLatin1String(c.dtrec)));
        inserir(base, depois);
        // The key of the original row, with operation and sequence left at their defaults. It must
        // match what was inserted, since the search for later rows starts from it.
        rExportacao r;
        r.Empre = 1;
        r.Compe = QStringLiteral("201811");
        r.Dtope = TDateTime::fromDate(QDate(2018, 11, 20));
        r.Ambie = 1;
        r.Codig = 5;
        EXPECT_EQ(TBaseExportacaoDAO().fSubstituida(1010, r), c.substituida);
    }

    ExportDb base;
    rExportacao periodo;
    periodo.Empre = 1;
    periodo.Compe = QStringLiteral("201811");
    periodo.Apura = 1;
    periodo.Ambie = 1;
    // Without any S-1299 the period is open.
    EXPECT_FALSE(TBaseExportacaoDAO().fPeriodoFechado(periodo));
    LinhaTeste fechamento;
    fechamento.tabela = 1299;
    fechamento.colunas = {{"APURA", "1"}, {"STATU", "4"}, {"DTREC", "'2018-12-05 10:00:00'"}};
    inserir(base, fechamento);
    EXPECT_TRUE(TBaseExportacaoDAO().fPeriodoFechado(periodo));
    // The copy keeps the table number 1299, but its columns are replaced as a whole, so the
    // assessment and status have to be given again.
    LinhaTeste reabertura = fechamento;
    reabertura.seque = 1;
    // Received on 6 December, one day after the closing, so this is now the latest finished
    // S-1299, and its 'S' reopens the period.
    reabertura.colunas = {{"APURA", "1"}, {"REABE", "'S'"}, {"STATU", "4"}, {"DTREC", "'2018-12-06 10:00:00'"}};
    inserir(base, reabertura);
    EXPECT_FALSE(TBaseExportacaoDAO().fPeriodoFechado(periodo));
    // The rows above are all of another competence and say nothing about this one.
    periodo.Compe = QStringLiteral("201810");
    EXPECT_FALSE(TBaseExportacaoDAO().fPeriodoFechado(periodo));
}
