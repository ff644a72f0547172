// The operation dialogs driven without their widgets: the checks of
// "&Gravar", the rows written per environment and per company of a fan-out
// with the table events' rules, the sequence of each row, and the widgets
// themselves as a thin layer over the same logic.
#include <gtest/gtest.h>

#include "PainelDb.h"
#include "panel/dialogs/FrmPCOperacao.h"
#include "panel/registry/PCPainelControle.h"
#include "panel/registry/PCTabelasControllerFactory.h"
#include "panel/rules/PCRegraTabela.h"
#include "foundation/widgets/Data.h"

#include <QApplication>
#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

using namespace panel;
using paineltest::PainelDb;

namespace {

const QString concluido = QStringLiteral("Operações concluídas!");
const QString nada = QStringLiteral("Nenhuma operação foi registrada.");
// The closing message of rows written for the event and operation in the environments given.
QString registrado(const QString& evento, std::initializer_list<const char*> ambientes)
{
    QStringList partes;
    for (const char* a : ambientes)
        partes << evento + QStringLiteral(" no ") + QString::fromUtf8(a);
    // For "S-1010 (Inclusão)" and both environments the second line reads "Registrado: S-1010
    // (Inclusão) no Ambiente Oficial; S-1010 (Inclusão) no Ambiente de Teste."
    return concluido + QStringLiteral("\r\nRegistrado: ") + partes.join(QStringLiteral("; ")) + u'.';
}

class OperacaoDialogo : public paineltest::RegrasRegistradas {
protected:
    void SetUp() override
    {
        // GoogleTest calls only this override, so the base fixture's own preparation has to be
        // started by hand, and first.
        RegrasRegistradas::SetUp();
        // Gives the fan-out a third company; the lists and counts below expect companies 1, 2 and
        // 3.
        base.terceiraEmpresa();
        dados.Esocial.S1010.Codig_Even = 400;
        dados.Esocial.S1010.Empre_1010 = 1;
        // The key of the rows to come. The combined dialog's opening dates show the same day,
        // 20/11/2018.
        auto& c = dados.Esocial.ChavesPrimariasSequencia;
        c.Empre = 1;
        c.Codig = 400;
        c.Compe = QStringLiteral("201811");
        c.Dtope = TDateTime::fromDate(QDate(2018, 11, 20));
    }
    // The pay item's fan-out list over the companies subject to eSocial.
    void listaEmpresas() { TPCRegraTabela(nullptr, *fDefinicaoRegraTabela(TEsocialTabelas::S1010)).pPreencherLista(dados); }
    // "empresa/opera/ambiente/seque" of the pay item's rows, in the order written.
    QStringList linhas()
    {
        QStringList r;
        // The rows are fetched one at a time by position, with i + 1 because Firebird's Rows
        // counts from 1. "3/0/1/0" is company 3, insertion, test environment, sequence 0.
        const int n = base.count(QStringLiteral("Select Count(*) From TabFp1010"));
        for (int i = 0; i < n; ++i)
            r << base.scalar(QStringLiteral("Select Empre_1010 || '/' || Opera_1010 || '/' || Ambie_1010 || '/' || Seque_1010 "
                                            "From TabFp1010 Order By Rdb$Db_Key Rows %1 To %1").arg(i + 1));
        return r;
    }

    PainelDb base;
    TPCDados dados;
};

}  // namespace

TEST_F(OperacaoDialogo, ChecksOfGravarWriteNothing)
{
    struct Caso {
        const char* nome;
        TPcOperacao operacao;
        bool oficial, teste;
        // Only an alteration looks at the date: the three other operations pass an empty one and
        // are refused for the missing environment alone.
        const char* data;
        QString mensagem;
        // The field that should receive the focus after the refusal, so that the user lands where
        // the correction is needed.
        TPCCampoDialogo foco;
    } casos[] = {
        {"insertion without environment", TPcOperacao::opInserir, false, false, "", TPCOperacaoDialogo::MsgAmbiente(),
         TPCCampoDialogo::cdAmbOficial},
        {"exclusion without environment", TPcOperacao::opExcluir, false, false, "", TPCOperacaoDialogo::MsgAmbiente(),
         TPCCampoDialogo::cdAmbOficial},
        {"cancellation without environment", TPcOperacao::opCancelar, false, false, "", TPCOperacaoDialogo::MsgAmbiente(),
         TPCCampoDialogo::cdAmbOficial},
        {"alteration on 31 February", TPcOperacao::opAlterar, true, true, "31/02/2018",
         QStringLiteral("Data de Alteração Inválida!"), TPCCampoDialogo::cdDatAlteracao},
        {"alteration without a date", TPcOperacao::opAlterar, true, true, "  /  /    ",
         QStringLiteral("Data de Alteração Inválida!"), TPCCampoDialogo::cdDatAlteracao},
        {"alteration with a date, without environment", TPcOperacao::opAlterar, false, false, "20/11/2018",
         QStringLiteral("Escolha ao menos um dos ambientes!"), TPCCampoDialogo::cdAmbOficial},
    };
    // With three companies in the list, a save that slipped through the checks would leave rows
    // behind for the last check to find.
    listaEmpresas();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        base.mensagens().clear();
        TPCOperacaoDialogo dialogo(TEsocialTabelas::S1010, dados, c.operacao);
        const TPCResultadoDialogo r = dialogo.Gravar(c.oficial, c.teste, QString::fromLatin1(c.data));
        // Concluido false means that the dialog has to stay open.
        EXPECT_FALSE(r.Concluido);
        EXPECT_EQ(r.Foco, c.foco);
        EXPECT_EQ(base.mensagens().texts(), QStringList{c.mensagem});
    }
    EXPECT_TRUE(linhas().isEmpty());
}

TEST_F(OperacaoDialogo, InsertionFansOutOverTheCompaniesInBothEnvironments)
{
    listaEmpresas();
    ASSERT_EQ(dados.Esocial.S1010Lista.Count(), 3);
    // Gravar moves the record from company to company while it writes, so the starting value is
    // kept for the comparison afterwards.
    const T1010 antes = dados.Esocial.S1010;
    int maximo = 0, posicao = 0;
    // The first function receives the number of steps, the second the current position. Both write
    // to local variables, which outlive the call to Gravar.
    TPCProgresso progresso{[&](int n) { maximo = n; }, [&](int n) { posicao = n; }};
    TPCOperacaoDialogo dialogo(TEsocialTabelas::S1010, dados, TPcOperacao::opInserir);
    EXPECT_EQ(dialogo.Titulo(), QStringLiteral("S-1010"));
    // An insertion needs no alteration date, so an empty one is passed.
    EXPECT_TRUE(dialogo.Gravar(true, true, {}, progresso).Concluido);
    EXPECT_TRUE(dialogo.Gravou());
    // Production rows first, one per company, then restricted production.
    EXPECT_EQ(linhas(), QStringList({"1/0/0/0", "2/0/0/0", "3/0/0/0", "1/0/1/0", "2/0/1/0", "3/0/1/0"}));
    EXPECT_EQ(base.count(QStringLiteral("Select Count(*) From TabFp1010 Where Codig_1010 = 400 And Compe_1010 = '201811' "
                                        "And Dtope_1010 = Date '2018-11-20'")),
              6);
    // Progress counts companies, not rows: six rows in two environments still give a maximum and
    // an end position of 3.
    EXPECT_EQ(maximo, 3);
    EXPECT_EQ(posicao, 3);
    // The pay item's record is back as it was; the key values of the last company stay.
    EXPECT_EQ(dados.Esocial.S1010.Empre_1010, antes.Empre_1010);
    EXPECT_EQ(dados.Esocial.ChavesPrimariasSequencia.Empre, 3);
    EXPECT_EQ(base.mensagens().texts(),
              QStringList{registrado(QStringLiteral("S-1010 (Inclusão)"), {"Ambiente Oficial", "Ambiente de Teste"})});
}

TEST_F(OperacaoDialogo, CompaniesRefusedByTheRulesArePassedOverSilently)
{
    // Companies 1 and 3 sent their insertion in production; company 2 did not.
    base.linha1010(1, 400, 0, 0, 0, QStringLiteral("4"));
    // Status 3 admits the exclusion just as status 4 does for company 1.
    base.linha1010(3, 400, 0, 0, 0, QStringLiteral("3"));
    listaEmpresas();
    TPCOperacaoDialogo exclusao(TEsocialTabelas::S1010, dados, TPcOperacao::opExcluir);
    // One refused company does not stop the others. The save completes, and the closing message
    // names the environment without mentioning company 2.
    EXPECT_TRUE(exclusao.Gravar(true, false).Concluido);
    EXPECT_EQ(base.count(QStringLiteral("Select Count(*) From TabFp1010 Where Opera_1010 = 2")), 2);
    EXPECT_EQ(base.count(QStringLiteral("Select Count(*) From TabFp1010 Where Opera_1010 = 2 And Empre_1010 = 2")), 0);
    EXPECT_EQ(base.mensagens().texts(), QStringList{registrado(QStringLiteral("S-1010 (Exclusão)"), {"Ambiente Oficial"})});

    // A single company without its insertion: the rule explains the refusal.
    base.mensagens().clear();
    TPCDados um;
    // The code and the company of a single pay item. Its fan-out list stays empty, so this dialog
    // writes for company 2 alone and a refusal is no longer silent.
    um.Esocial.S1010 = {400, 2};
    um.Esocial.ChavesPrimariasSequencia = dados.Esocial.ChavesPrimariasSequencia;
    // Has to follow the copy above, which brings along the company the exclusion left in the key.
    um.Esocial.ChavesPrimariasSequencia.Empre = 2;
    TPCOperacaoDialogo alteracao(TEsocialTabelas::S1010, um, TPcOperacao::opAlterar);
    // Concluido says only that the dialog may close; whether a row was written is told by Gravou,
    // which is false here.
    EXPECT_TRUE(alteracao.Gravar(true, false, QStringLiteral("20/11/2018")).Concluido);
    EXPECT_FALSE(alteracao.Gravou());
    EXPECT_EQ(base.mensagens().texts(),
              QStringList({QStringLiteral("Não foi possível adicionar a operação de \"ALTERAR\" na exportação da tabela "
                                          "\"S-1010\", \r\npois não existe registro de \"INSERÇÃO\" com status \"FINALIZADO\", "
                                          "\"CONSULTAR\" ou \"AGUARDANDO\" \r\nna tabela \"S-1010\" no ambiente \"OFICIAL\" "),
                           nada}));
}

TEST_F(OperacaoDialogo, EachAlterationRowTakesTheNextSequenceOfItsOwnKey)
{
    // Two companies with their insertions finished in both environments, and
    // company 2 already holding an alteration of that day in production: a
    // sequence read once for the first company would collide with it.
    base.exec(QStringLiteral("Update TabGrEmp2 Set Esoci_Emp2 = 'N' Where Codig_Emp2 = 3"));
    // The insertions are finished, so the rules admit an alteration, and they lie in competence
    // 201810, apart from the alterations of 201811 whose sequences are tested.
    for (int empresa : {1, 2})
        for (int ambiente : {0, 1})
            base.linha1010(empresa, 400, 0, 0, ambiente, QStringLiteral("4"), QStringLiteral("201810"));
    base.exec(QStringLiteral("Insert Into TabFp1010 (Empre_1010, Codig_1010, Compe_1010, Dtope_1010, Opera_1010, Ambie_1010, "
                             "Seque_1010, Statu_1010) Values (2, 400, '201811', Date '2018-11-20', 1, 0, 0, 4)"));
    listaEmpresas();
    // The second round shows that each key goes on from the rows the first one wrote.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        // Rows written in the first round would still count as open, and the rules would refuse
        // another alteration. In the first round this changes nothing, as the rows already have
        // status 4.
        base.exec(QStringLiteral("Update TabFp1010 Set Statu_1010 = 4"));
        base.mensagens().clear();
        TPCOperacaoDialogo dialogo(TEsocialTabelas::S1010, dados, TPcOperacao::opAlterar);
        EXPECT_TRUE(dialogo.Gravar(true, true, QStringLiteral("20/11/2018")).Concluido);
        EXPECT_EQ(base.mensagens().texts(),
                  QStringList{registrado(QStringLiteral("S-1010 (Alteração)"), {"Ambiente Oficial", "Ambiente de Teste"})});
    }
    // One prepared row and two rounds of four give nine. Company 2 in production already held
    // sequence 0 and takes 1 and 2; the three other keys start at 0 and take 0 and 1.
    EXPECT_EQ(base.scalar(QStringLiteral("Select List(Empre_1010 || '/' || Ambie_1010 || '/' || Seque_1010, ' ') From "
                                         "(Select * From TabFp1010 Where Opera_1010 = 1 Order By Ambie_1010, Empre_1010, Seque_1010)")),
              QStringLiteral("1/0/0 1/0/1 2/0/0 2/0/1 2/0/2 1/1/0 1/1/1 2/1/0 2/1/1"));
}

TEST_F(OperacaoDialogo, CancellationOfATableEventWritesNothing)
{
    TPCOperacaoDialogo dialogo(TEsocialTabelas::S1010, dados, TPcOperacao::opCancelar);
    EXPECT_EQ(dialogo.TituloGrupo(), QStringLiteral(" e-Social (Cancelar) "));
    // Both environments are ticked, so the checks pass and the save completes, but a cancellation
    // yields no row for this event and the closing message says so.
    EXPECT_TRUE(dialogo.Gravar(true, true).Concluido);
    EXPECT_FALSE(dialogo.Gravou());
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_EQ(base.mensagens().texts(), QStringList{nada});
}

TEST_F(OperacaoDialogo, CombinedDialogChecksItsFieldsInOrder)
{
    // The dialog pads the code to six digits, so "42" is shown as "000042", and it puts a blank
    // before the name.
    dados.Esocial.S2205.Codig_Func = QStringLiteral("42");
    dados.Esocial.S2205.NomeFuncionario = QStringLiteral("MARIA");
    // S2205 is left unmarked, so its date starts empty and the first field to get the focus is
    // that of S2206.
    dados.Esocial.S2206.GerarRegistro = true;
    dados.Esocial.S2306.GerarRegistro = true;
    TPC2205_2206_2306Dialogo dialogo(dados);
    EXPECT_EQ(dialogo.Funcionario(), QStringLiteral("000042"));
    EXPECT_EQ(dialogo.NomeFuncionario(), QStringLiteral(" MARIA"));
    EXPECT_EQ(dialogo.PrimeiroCampo(), TPCCampoDialogo::cdDatS2206);
    const TPCEstado2205_2206_2306 inicio = dialogo.EstadoInicial();
    EXPECT_EQ(inicio.DatS2205, QString());
    EXPECT_EQ(inicio.DatS2206, QStringLiteral("20/11/2018"));
    EXPECT_EQ(inicio.DatS2306, QStringLiteral("20/11/2018"));

    struct Caso {
        const char* nome;
        // Alters a copy of the opening state, so a case breaks just what it names and the rest
        // stays valid.
        std::function<void(TPCEstado2205_2206_2306&)> mudar;
        QString mensagem;
        TPCCampoDialogo foco;
    } casos[] = {
        {"every enabled date cleared", [](auto& e) { e.DatS2206.clear(); e.DatS2306.clear(); },
         QStringLiteral("Data de Alteração Inválida!"), TPCCampoDialogo::cdDatS2206},
        {"an impossible date in the second part", [](auto& e) { e.DatS2306 = QStringLiteral("30/02/2018"); },
         QStringLiteral("Data de Alteração Inválida!"), TPCCampoDialogo::cdDatS2306},
        {"an impossible start of the effect", [](auto& e) { e.DatInici = QStringLiteral("32/01/2018"); },
         QStringLiteral("Data de Início do Efeito Inválida!"), TPCCampoDialogo::cdDatInici},
        {"no environment", [](auto& e) { e.AmbOficial = e.AmbTeste = false; },
         QStringLiteral("Escolha ao menos um dos ambientes!"), TPCCampoDialogo::cdAmbOficial},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        base.mensagens().clear();
        // Copied anew for each case; changes made directly to inicio would pile up.
        TPCEstado2205_2206_2306 e = inicio;
        c.mudar(e);
        const TPCResultadoDialogo r = dialogo.Gravar(e);
        EXPECT_FALSE(r.Concluido);
        // With both dates cleared the focus goes to S2206, the first of them; with only the second
        // date wrong it goes to S2306.
        EXPECT_EQ(r.Foco, c.foco);
        EXPECT_EQ(base.mensagens().texts(), QStringList{c.mensagem});
    }

    // Not opened after a save: blank dates are accepted, but one is needed.
    base.mensagens().clear();
    // The false marks a dialog that was not opened after a save. The same marked events now start
    // with blank dates, and saving them untouched asks for at least one date.
    TPC2205_2206_2306Dialogo avulso(dados, false);
    EXPECT_TRUE(avulso.EstadoInicial().DatS2206.isEmpty());
    EXPECT_FALSE(avulso.Gravar(avulso.EstadoInicial()).Concluido);
    EXPECT_EQ(base.mensagens().texts(),
              QStringList{QStringLiteral("Preencha a data de alteração de pelo menos um dos eventos!")});
}

TEST_F(OperacaoDialogo, WidgetsOverTheLogic)
{
    listaEmpresas();
    TFrmPCOperacao alteracao(TEsocialTabelas::S1010, dados, TPcOperacao::opAlterar);
    EXPECT_EQ(alteracao.windowTitle(), QStringLiteral("S-1010"));
    // Both environments are ticked from the start, so the refusal below is due to the date alone.
    EXPECT_TRUE(alteracao.ChkAmbOficial->isChecked());
    EXPECT_TRUE(alteracao.ChkAmbTeste->isChecked());
    // Stops the test here if the date field is missing, because the next line uses the pointer.
    ASSERT_NE(alteracao.DatAlteracao, nullptr);
    alteracao.DatAlteracao->setText(QStringLiteral("31/02/2018"));
    alteracao.BibGravar->click();
    EXPECT_EQ(base.mensagens().texts(), QStringList{QStringLiteral("Data de Alteração Inválida!")});
    // A refused save does not accept the dialog, so its result is still the value Qt starts with.
    EXPECT_EQ(alteracao.result(), QDialog::Rejected);

    // Opened by the facade: the insertion dialog writes for the ticked environment only.
    base.mensagens().clear();
    // The facade knows the dialogs only through this function. The connection it passes is not
    // handed on.
    TPCPainelControle::pRegistrarExibirTela([](TEsocialTabelas t, TPCDados& d, TPcOperacao op, TConexao*) {
        return TPCExibirTelaController::pExibirTela(t, d, op);
    });
    // Has to be queued before the facade is called, because that call does not return until the
    // modal dialog is closed. The timer fires inside the dialog's own event loop and plays the
    // user.
    QTimer::singleShot(0, [] {
        auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialogo, nullptr);
        // Unticking the test environment leaves the production rows, one for each of the three
        // companies.
        dialogo->findChild<QCheckBox*>(QStringLiteral("ChkAmbTeste"))->setChecked(false);
        // The click saves and closes the dialog, which lets fRegistrarDados return.
        dialogo->findChild<QPushButton*>(QStringLiteral("BibGravar"))->click();
    });
    TPCPainelControle fachada(TPcSistema::sisEsocial, TEsocialTabelas::S1010);
    // No snapshot was taken beforehand: an insertion opens the dialog without asking whether the
    // record changed.
    EXPECT_TRUE(fachada.fRegistrarDados(dados, TPcOperacao::opInserir));
    // The function is shared by the whole program and is removed so that later tests do not open
    // real dialogs.
    TPCPainelControle::pRegistrarExibirTela({});
    EXPECT_EQ(linhas(), QStringList({"1/0/0/0", "2/0/0/0", "3/0/0/0"}));
    EXPECT_EQ(base.mensagens().texts(), QStringList{registrado(QStringLiteral("S-1010 (Inclusão)"), {"Ambiente Oficial"})});
}
