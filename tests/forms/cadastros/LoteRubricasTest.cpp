// The pay items' batch change against the demo database: the rules applied
// by "Alterar em Lotes" (which pay items get which value, which keep theirs),
// its refusals, and the rule screen's lists, lookup and save.
#include "CadastroTeste.h"

#include "forms/cadastros/lote_rubricas/AltLotRubricasDAO.h"
#include "forms/cadastros/lote_rubricas/FrmAltLotRubricas.h"
#include "forms/cadastros/lote_rubricas/FrmConsuAltLotRubricas.h"
#include "foundation/cadastro/CodigosCadastro.h"

#include <QCheckBox>
#include <QListWidget>
#include <QStatusBar>
#include <QTableWidget>

namespace {

// Fixture for the batch change. The helpers put pay items and rules into the tables directly, so a
// test can set up a column state or rule without going through the screen, and then read the
// outcome back as one comparable text.
class LoteRubricas : public cadastrotest::Cadastro {
protected:
    // Three pay items of the test, each column at a known state:
    //   701 routine 10, bases "NSNN", nature 0,    INSS 11,   FGTS -1
    //   702 routine 10, bases "NNNN", nature NULL, INSS -1,   FGTS -1
    //   703 routine 02, bases "SNNN", nature 1000, INSS NULL, FGTS NULL
    void pRubricasDoTeste()
    {
        // The rules go too, so a caller starts with none and adds its own through pRegra
        // afterwards. Deleting 701 to 703 first lets a test call this repeatedly, as the loop over
        // the cases does, without meeting its own earlier rows.
        base.exec(QStringList{
            QStringLiteral("Delete From TabEs1010"),
            QStringLiteral("Delete From TabFpEven Where Codig_Even In (701, 702, 703)"),
            QStringLiteral("Insert Into TabFpEven (Codig_Even, Descr_Even, Rotin_Even, Basea_Even, Pagto_Even, Regim_Even, "
                           "Natur_Even, Iinss_Even, Ifgts_Even, Iirrf_Even, Isind_Even) "
                           "Values (701, 'TESTE A', '10', 'NSNN', 'SNN', 'S', 0, 11, -1, -1, -1)"),
            QStringLiteral("Insert Into TabFpEven (Codig_Even, Descr_Even, Rotin_Even, Basea_Even, Pagto_Even, Regim_Even, "
                           "Natur_Even, Iinss_Even, Ifgts_Even, Iirrf_Even, Isind_Even) "
                           "Values (702, 'TESTE B', '10', 'NNNN', 'NSN', 'NS', NULL, -1, -1, -1, -1)"),
            QStringLiteral("Insert Into TabFpEven (Codig_Even, Descr_Even, Rotin_Even, Basea_Even, Pagto_Even, Regim_Even, "
                           "Natur_Even, Iinss_Even, Ifgts_Even, Iirrf_Even, Isind_Even) "
                           "Values (703, 'TESTE C', '02', 'SNNN', 'NNS', 'S', 1000, NULL, NULL, NULL, NULL)"),
        });
    }
    // Stores one rule. campo is the column it fills, in the order colunas prints them: 1 nature, 2
    // INSS, 3 FGTS, 4 IRRF, 5 union; conte is the value. eventos and rotinas are code lists with a
    // comma after each code, the last included ("701,702,"); the other three are S/N flags by
    // position. A filter left out is stored as an empty text and does not restrict the rule.
    void pRegra(int campo, int conte, const QString& eventos, const QString& rotinas = {}, const QString& bases = {},
                const QString& pagtos = {}, const QString& regimes = {})
    {
        // The five texts go in through a single arg call, so a percent sign inside one of them
        // could not be taken for a later placeholder.
        base.exec(QStringLiteral("Insert Into TabEs1010 (Campo_1010, Conte_1010, Event_1010, Rotin_1010, Bases_1010, "
                                 "Pagto_1010, Regim_1010) Values (%1, %2, '%3', '%4', '%5', '%6', '%7')")
                      .arg(campo).arg(conte).arg(eventos, rotinas, bases, pagtos, regimes));
    }
    // The columns of a pay item as "nature|INSS|FGTS|IRRF|union".
    QString colunas(int codigo)
    {
        QStringList valores;
        // This order is the format the expected texts are written in; changing it means rewriting
        // them. A NULL column reads as "<null>", which keeps it apart from 0 and -1, the other two
        // ways a column can be not informed.
        for (const char* c : {"NATUR_EVEN", "IINSS_EVEN", "IFGTS_EVEN", "IIRRF_EVEN", "ISIND_EVEN"})
            valores << base.scalar(QStringLiteral("Select %1 From TabFpEven Where Codig_Even = %2").arg(QLatin1String(c)).arg(codigo));
        return valores.join(u'|');
    }
    // Every column of every pay item, to see that nothing else moved.
    QString tudo()
    {
        QStringList linhas;
        db::Query q(Dm->IdbKorven, &Dm->ItrKorven,
                    QStringLiteral("Select Codig_Even From TabFpEven Order By Codig_Even"));
        q.open();
        // The codes are collected before colunas is called, so its own queries do not run between
        // two steps of this cursor.
        QList<int> codigos;
        for (q.first(); !q.eof(); q.next())
            codigos << q.field(0).asInteger();
        for (int c : codigos)
            linhas << QString::number(c) + u'=' + colunas(c);
        // Gives "1=... 2=... 701=..." in code order. The callers that cut the text at " 701="
        // depend on both the order and the separating space: what is left is the pay items below
        // 701, the demo's own.
        return linhas.join(u' ');
    }
    // The last message shown ("" when none).
    QString ultima()
    {
        const QStringList textos = base.mensagens().texts();
        return textos.isEmpty() ? QString() : textos.last();
    }
    // "Alterar em Lotes" on the screen, confirmed.
    void alterarEmLotes(TFrmAltLotRubricas& tela)
    {
        // The answer has to be queued before the click, because the confirmation is asked and
        // answered while the click is being handled.
        base.mensagens().queueAnswer(true);
        tela.dxBarAlterarLotes->click();
    }
};

}  // namespace

// Runs each case through the screen and compares the three pay items with the whole expected row,
// so a value landing in the wrong column fails as well. Not informed means 0 or NULL for the
// nature, and -1 or NULL for INSS, FGTS, IRRF and union.
TEST_F(LoteRubricas, RulesFillOnlyWhatIsNotInformedAndTheFirstMatchingRuleWins)
{
    struct Regra {
        int campo, conte;
        const char *eventos, *rotinas, *bases, *pagtos, *regimes;
    };
    // The three expected texts are in the format of colunas. To trace one: the base filter "SSNN"
    // takes 701 ("NSNN") by its second position and 703 ("SNNN") by its first, but not 702
    // ("NNNN"), so IRRF becomes 11 in 701 and 703 and stays -1 in 702.
    struct Caso {
        const char* nome;
        std::vector<Regra> regras;  // inserted in this order
        const char* a701;
        const char* a702;
        const char* a703;
    } casos[] = {
        {"INSS 11 kept, -1 and NULL get 31", {{2, 31, "701,702,703,", "", "", "", ""}},
         "0|11|-1|-1|-1", "<null>|31|-1|-1|-1", "1000|31|<null>|<null>|<null>"},
        {"nature 0 and NULL filled, 1000 kept", {{1, 1200, "701,702,703,", "", "", "", ""}},
         "1200|11|-1|-1|-1", "1200|-1|-1|-1|-1", "1000|<null>|<null>|<null>|<null>"},
        // Stored with the higher value first: the rules are read by value, so 11 wins.
        {"of two matching rules the lower value wins", {{2, 31, "702,", "", "", "", ""}, {2, 11, "702,", "", "", "", ""}},
         "0|11|-1|-1|-1", "<null>|11|-1|-1|-1", "1000|<null>|<null>|<null>|<null>"},
        {"a routine-only rule takes every pay item of the routine", {{3, 11, "", "10,", "", "", ""}},
         "0|11|11|-1|-1", "<null>|-1|11|-1|-1", "1000|<null>|<null>|<null>|<null>"},
        {"the routine compares as a number", {{3, 91, "", "2,", "", "", ""}},
         "0|11|-1|-1|-1", "<null>|-1|-1|-1|-1", "1000|<null>|91|<null>|<null>"},
        {"a base filter needs an S at a chosen position", {{3, 11, "", "", "NS", "", ""}},
         "0|11|11|-1|-1", "<null>|-1|-1|-1|-1", "1000|<null>|<null>|<null>|<null>"},
        {"base positions are alternatives", {{4, 11, "", "", "SSNN", "", ""}},
         "0|11|-1|11|-1", "<null>|-1|-1|-1|-1", "1000|<null>|<null>|11|<null>"},
        {"payment type and regime filters", {{5, 31, "", "", "", "NS", ""}, {4, 31, "", "", "", "", "NS"}},
         "0|11|-1|-1|-1", "<null>|-1|-1|31|31", "1000|<null>|<null>|<null>|<null>"},
        {"all filters of a rule must hold", {{5, 11, "701,702,", "10,", "NS", "", ""}},
         "0|11|-1|-1|11", "<null>|-1|-1|-1|-1", "1000|<null>|<null>|<null>|<null>"},
        {"each column by its own rules in one run",
         {{1, 1003, "702,", "", "", "", ""}, {2, 11, "702,", "", "", "", ""}, {3, 11, "702,", "", "", "", ""},
          {4, 11, "702,", "", "", "", ""}, {5, 11, "702,", "", "", "", ""}},
         "0|11|-1|-1|-1", "1003|11|11|11|11", "1000|<null>|<null>|<null>|<null>"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case starts from fresh pay items and an empty rule table; values filled by the case
        // before would count as informed and be kept.
        pRubricasDoTeste();
        for (const Regra& r : caso.regras)
            pRegra(r.campo, r.conte, QString::fromLatin1(r.eventos), QString::fromLatin1(r.rotinas),
                   QString::fromLatin1(r.bases), QString::fromLatin1(r.pagtos), QString::fromLatin1(r.regimes));
        // Taken before the run, from the pay items below 701. Rules without a pay item list can
        // match these as well, so they show that an informed column stays put even when a rule
        // reaches it.
        const QString demoAntes = tudo().section(QStringLiteral(" 701="), 0, 0);
        TFrmAltLotRubricas tela(nullptr);
        // Cleared so that the message checked below comes from this case's run.
        base.mensagens().clear();
        alterarEmLotes(tela);
        EXPECT_EQ(ultima(), "Alterado com sucesso!");
        EXPECT_EQ(colunas(701), caso.a701);
        EXPECT_EQ(colunas(702), caso.a702);
        EXPECT_EQ(colunas(703), caso.a703);
        // The demo's pay items are all informed: none moves.
        EXPECT_EQ(tudo().section(QStringLiteral(" 701="), 0, 0), demoAntes);
    }
}

// The size test: the largest pay item list combined with each value the five columns offer has to
// fit one statement by default, and has to be split when the limit is smaller.
TEST_F(LoteRubricas, ARuleForEveryValueOfEveryColumnNamingEveryPayItemAppliesInOneRun)
{
    // 250 pay items (as many as a rule's list can name), every column not informed.
    base.exec(QStringLiteral("Delete From TabEs1010"));
    // Codes that already exist are left alone, so the demo's informed pay items take part next to
    // the new empty ones. The new ones have S in all ten base positions, which satisfies the base
    // filter used by the rules below.
    base.exec(QStringLiteral(
        "Execute Block As Declare Variable i Integer = 1; Begin "
        "While (i <= 250) Do Begin "
        "  If (Not Exists (Select 1 From TabFpEven Where Codig_Even = :i)) Then "
        "    Insert Into TabFpEven (Codig_Even, Descr_Even, Rotin_Even, Basea_Even, Natur_Even, Iinss_Even, Ifgts_Even, "
        "      Iirrf_Even, Isind_Even) Values (:i, 'ITEM ' || :i, '10', 'SSSSSSSSSS', 0, -1, -1, -1, -1); "
        "  i = i + 1; End End"));
    QString todos;
    // Codes are padded to three digits, "001,002,...,250,", which makes a list of 1000 characters.
    for (int i = 1; i <= 250; ++i)
        todos += QStringLiteral("%1,").arg(i, 3, 10, QLatin1Char('0'));
    int nRegras = 0;
    for (int campo = 1; campo <= 5; ++campo)
        for (const QString& linha : fCodigosAtributoRubrica(campo)) {
            // An entry starts with its code, followed by a dash and the description; the part
            // before the first dash is the value of the rule.
            pRegra(campo, linha.section(u'-', 0, 0).trimmed().toInt(), todos, QStringLiteral("10,"),
                   QStringLiteral("SNNNNNNNNN"));
            ++nRegras;
        }
    // Guards the meaning of the test: with few rules the single statement checked below would
    // prove little.
    ASSERT_GT(nRegras, 200);
    const TAltLotRubricasDAO dao;
    const auto comandos = fMontarAlteracaoLote(dao.fListarRegras());
    // Without a size argument the rules of all five columns are gathered into one statement, whose
    // text must stay below 64 KiB.
    ASSERT_EQ(comandos.size(), 1u);
    EXPECT_LT(comandos.front().cSql.size(), 64 * 1024);

    TFrmAltLotRubricas tela(nullptr);
    base.mensagens().clear();
    alterarEmLotes(tela);
    // Two messages: the confirmation question and the outcome. A message per rule or per column
    // would show up here.
    EXPECT_EQ(base.mensagens().texts().size(), 2);
    EXPECT_EQ(ultima(), "Alterado com sucesso!");
    // Each column took its lowest value; an informed column kept its own.
    EXPECT_EQ(colunas(2), "1000|0|0|0|0");
    // The last code of the list, to see that the list was not cut short.
    EXPECT_EQ(colunas(250), "1000|0|0|0|0");
    // Pay item 1 came informed from the demo database: its 11s survive although rules with value 0
    // name it too.
    EXPECT_EQ(colunas(1), "1000|11|11|11|11");
    EXPECT_EQ(base.count(QStringLiteral("Select Count(*) From TabFpEven Where Natur_Even = 0 Or Iinss_Even = -1")), 0);

    // Limited to a small text, the same rules are spread over several statements
    // with the same outcome.
    const auto partes = fMontarAlteracaoLote(dao.fListarRegras(), 8 * 1024);
    // These statements are only measured, not run; the next test applies split ones. Each must
    // stay under the limit passed in, here 8 KiB.
    EXPECT_GT(partes.size(), 5u);
    for (const auto& parte : partes)
        EXPECT_LT(parte.cSql.size(), 8 * 1024);
}

// Split statements run one after the other, so the first one's result is already in the table when
// the second runs. The outcome must still be that of a single statement.
TEST_F(LoteRubricas, SpreadStatementsKeepTheFirstMatchingRule)
{
    pRubricasDoTeste();
    pRegra(2, 11, QStringLiteral("702,"));
    pRegra(2, 31, QStringLiteral("702,703,"));
    const TAltLotRubricasDAO dao;
    // A limit of 1 is smaller than any statement, so each rule gets one of its own instead of
    // being dropped: two rules, two statements.
    const auto partes = fMontarAlteracaoLote(dao.fListarRegras(), 1);
    ASSERT_EQ(partes.size(), 2u);
    ASSERT_TRUE(dao.fAplicar(partes));
    // The rule for 11 runs first and fills 702. The rule for 31 also names 702 but now finds 11
    // there, an informed value, and leaves it; 703 was NULL and takes 31. Run in the opposite
    // order, 702 would end with 31.
    EXPECT_EQ(colunas(702), "<null>|11|-1|-1|-1");
    EXPECT_EQ(colunas(703), "1000|31|<null>|<null>|<null>");
}

TEST_F(LoteRubricas, NoRuleOrARefusedStatementWarnsAndChangesNothing)
{
    pRubricasDoTeste();
    TFrmAltLotRubricas tela(nullptr);
    // The state that all three refusals below are compared with. It covers the demo's pay items as
    // well as the test's.
    const QString antes = tudo();

    base.mensagens().clear();
    alterarEmLotes(tela);
    EXPECT_EQ(ultima(), "Não há nenhuma configuração gravada para a Alteração em Lotes - Rúbrica!");
    EXPECT_EQ(tudo(), antes);

    // Answered No: nothing runs.
    pRegra(1, 1200, QStringLiteral("702,"));
    base.mensagens().clear();
    base.mensagens().queueAnswer(false);
    // Clicked directly, since the helper would queue a Yes.
    tela.dxBarAlterarLotes->click();
    EXPECT_EQ(tudo(), antes);

    // The nature would go in, the INSS value breaks a constraint: neither stays.
    base.exec(QStringLiteral("Alter Table TabFpEven Add Constraint Chk_Teste_Lote Check (Iinss_Even Is Null Or Iinss_Even <> 99)"));
    // The nature rule stored above is still there and names 702 too, so this run has one
    // acceptable change and one the constraint rejects. Finding 702's nature still NULL shows that
    // the change is all or nothing.
    pRegra(2, 99, QStringLiteral("702,"));
    base.mensagens().clear();
    alterarEmLotes(tela);
    EXPECT_EQ(ultima(), "Não foi possível alterar em lote!");
    EXPECT_EQ(tudo(), antes);
}

// Follows one rule through its whole life on the screen: created, refused while empty, saved,
// found by the lookup, reopened, cancelled and deleted. The steps build on each other, so their
// order matters.
TEST_F(LoteRubricas, ARuleIsSavedFromTheTickedEntriesAndReopensWithItsBoxesTicked)
{
    pRubricasDoTeste();
    base.exec(QStringLiteral("Delete From TabEs1010"));
    // The command "S-1010 Rubricas" of "Alteração em Lote" opens this screen.
    const TFabricaTela fabrica = TRegistroTelas::fabrica(QStringLiteral("TFrmAltLotRubricas"));
    // The screen is created by name through the registry, so this fails if it is not registered
    // there. The instance is dropped at once; the rest of the test uses its own.
    ASSERT_TRUE(static_cast<bool>(fabrica));
    std::unique_ptr<QWidget> aberta(fabrica(nullptr));
    EXPECT_NE(dynamic_cast<TFrmAltLotRubricas*>(aberta.get()), nullptr);
    aberta.reset();
    TFrmAltLotRubricas tela(nullptr);
    tela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tela));
    EXPECT_TRUE(tela.cxCmbConte_1010->isEnabled());
    // Saving stays disabled until a rule is open; column and value are chosen first.
    EXPECT_FALSE(tela.dxBarLbGravar->isEnabled());

    // Column "Incidência INSS", value 31, Enter: a new rule, every list whole.
    tela.cxCmbCampo_1010->setCurrentIndex(2);
    EXPECT_EQ(tela.cxCmbConte_1010->count(), 16);
    tela.cxCmbConte_1010->setCurrentIndex(tela.cxCmbConte_1010->findText(QStringLiteral("31"), Qt::MatchStartsWith));
    tela.cxCmbConte_1010->setFocus();
    QTest::keyClick(tela.cxCmbConte_1010, Qt::Key_Return);
    ASSERT_TRUE(tela.emEdicao());
    // IntDados is 2 for a rule being created and 3 for a stored one that was reopened, as checked
    // further down.
    EXPECT_EQ(tela.IntDados, 2);
    // Column and value form the key of the rule, so the column is locked while the rule is open.
    EXPECT_FALSE(tela.cxCmbCampo_1010->isEnabled());
    // The lists are indexed in the order of the rule's filters: 0 pay items, 1 routines, 2 bases,
    // 3 payment types, 4 regimes.
    EXPECT_EQ(tela.listas[1]->count(), 75);
    EXPECT_EQ(tela.listas[3]->count(), 17);
    EXPECT_EQ(tela.listas[4]->count(), 8);
    // Bases of 900 and above are not offered.
    for (int i = 0; i < tela.listas[2]->count(); ++i)
        EXPECT_LT(tela.listas[2]->item(i)->text().left(3).toInt(), 900);

    // Nothing ticked: refused, the rule stays open.
    base.mensagens().clear();
    tela.dxBarLbGravar->click();
    EXPECT_EQ(base.mensagens().texts(), QStringList{"Selecione algum item de alguma opção!"});
    EXPECT_TRUE(tela.emEdicao());

    // Ticks the entries whose text starts with the given code. The dash in the argument keeps a
    // code from matching a longer one that begins with the same digits.
    auto marcar = [&](int lista, const QString& inicio) {
        for (int i = 0; i < tela.listas[lista]->count(); ++i)
            if (tela.listas[lista]->item(i)->text().startsWith(inicio))
                tela.listas[lista]->item(i)->setCheckState(Qt::Checked);
    };
    // 702 is ticked before 001 on purpose of order: the saved text below has "001,702,", the order
    // of the list and not that of the ticks.
    marcar(0, QStringLiteral("702-"));
    marcar(0, QStringLiteral("001-"));
    marcar(1, QStringLiteral("10-"));
    marcar(3, QStringLiteral("03-"));
    marcar(4, QStringLiteral("02-"));
    tela.dxBarLbGravar->click();
    EXPECT_FALSE(tela.emEdicao());
    // Pay items and routines are saved as codes with a comma after each. Payment types and regimes
    // are saved as one flag per list entry: 17 payment types give 17 letters, with S in third
    // place for "03-", and 8 regimes give 8 letters with S in second place. A NULL in any of the
    // four columns would make the whole joined text NULL.
    EXPECT_EQ(base.scalar(QStringLiteral("Select Event_1010 || '|' || Rotin_1010 || '|' || Pagto_1010 || '|' || Regim_1010 "
                                         "From TabEs1010 Where Campo_1010 = 2 And Conte_1010 = 31")),
              "001,702,|10,|NNSNNNNNNNNNNNNNN|NSNNNNNN");

    // The lookup lists the rule and answers "column;code"; the rule reopens ticked.
    {
        forms::TListaCadastro lista(nullptr, TFrmConsuAltLotRubricas::definicao());
        lista.pCarregar();
        ASSERT_EQ(lista.cxGrdConsulta->rowCount(), 1);
        EXPECT_EQ(lista.cxGrdConsulta->item(0, 0)->text(), "Incidência INSS");
        EXPECT_TRUE(lista.cxGrdConsulta->item(0, 1)->text().startsWith("31 - "));
        QTest::keyClick(lista.cxGrdConsulta, Qt::Key_Return);
        ASSERT_TRUE(lista.resultado().has_value());
        EXPECT_EQ(*lista.resultado(), "2;31");
        // Hands the lookup's real answer to the screen: the fixture returns chaveConsulta when
        // "Consultar" is clicked, so the format the lookup writes is the one the screen has to
        // read.
        chaveConsulta = lista.resultado();
    }
    // Moved away from the rule's column, so that finding index 2 afterwards proves the lookup set
    // it.
    tela.cxCmbCampo_1010->setCurrentIndex(0);
    tela.dxBarConsultar->click();
    EXPECT_EQ(consultas.last(), "TFrmConsuAltLotRubricas");
    ASSERT_TRUE(tela.emEdicao());
    EXPECT_EQ(tela.IntDados, 3);
    EXPECT_EQ(tela.cxCmbCampo_1010->currentIndex(), 2);
    // A ticked box means its list shows just the chosen entries: the two pay items, the one
    // routine, and nothing for the bases, where none was chosen.
    for (QCheckBox* marcador : tela.marcadores)
        EXPECT_TRUE(marcador->isChecked());
    ASSERT_EQ(tela.listas[0]->count(), 2);
    EXPECT_TRUE(tela.listas[0]->item(0)->text().startsWith("001-"));
    EXPECT_EQ(tela.listas[1]->count(), 1);
    EXPECT_EQ(tela.listas[2]->count(), 0);
    // Unticking a box shows the whole list with the chosen entries ticked.
    tela.marcadores[1]->setChecked(false);
    EXPECT_EQ(tela.listas[1]->count(), 75);
    int marcadas = 0;
    for (int i = 0; i < tela.listas[1]->count(); ++i)
        marcadas += tela.listas[1]->item(i)->checkState() == Qt::Checked;
    EXPECT_EQ(marcadas, 1);

    // A cancelled lookup leaves the screen as it was; "Deletar" answered Yes removes the rule.
    tela.dxBarLbCancelar->click();
    // An empty answer stands for a lookup closed without a choice.
    chaveConsulta.reset();
    tela.dxBarConsultar->click();
    EXPECT_FALSE(tela.emEdicao());
    // The rule has to be open before it can be deleted, so it is looked up again; the Yes is
    // queued before the click that asks.
    chaveConsulta = QStringLiteral("2;31");
    tela.dxBarConsultar->click();
    base.mensagens().queueAnswer(true);
    tela.dxBarDeletar->click();
    EXPECT_FALSE(tela.emEdicao());
    EXPECT_EQ(base.count(QStringLiteral("Select Count(*) From TabEs1010")), 0);
}
