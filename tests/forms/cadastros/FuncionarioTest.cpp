// The employee screen driven by keys on the demo database: choosing the
// employee with the user's access values, what a save keeps of the four
// tables, each page's lists and codes, the full check's order with its
// messages, pages and focus, the postal-code service, the registry, the
// warnings after a save and correction mode.
#include "CadastroTeste.h"

#include "dfe/TestKit.h"
#include "forms/cadastros/funcionario/FrmTabCadIniVinculo.h"
#include "foundation/cadastro/ConsultaCep.h"
#include "foundation/forms/FormStyle.h"
#include "panel/registry/PCPainelControle.h"
#include "platform/Settings.h"
#include "platform/http/HttpCore.h"
#include "platform/db/Query.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QRegularExpression>
#include <QTabWidget>

#include <map>

using cadastrotest::TAviso;

namespace {

// Name under which the screen is registered. Besides opening the screen, the last test compares it
// with the class that correction mode finds for table 2300.
const QString funcionarioTela = QStringLiteral("TFrmTabCadIniVinculo");

// The four tables of an employee, column by column.
using TLinhas = std::map<QString, QString>;

// Each test starts without a screen: tela stays null until abrir or the first carregar, which is
// why the loops below ask for tela before they cancel anything.
class Funcionario : public cadastrotest::Cadastro {
protected:
    // The base is set up first, then the session is put on one company, because the employee
    // screen refuses to open in group or all-companies processing. The mask makes a typed 10001
    // read 10.001 in the cost centre.
    void SetUp() override
    {
        Cadastro::SetUp();
        IntProcessamento = ProcessamentoEmpresa;
        StrMascaraCusto = QStringLiteral("##.###");
        // Unknown street types are collected in a list instead of opening their register. The call
        // hands back the handler that was installed before, which has to be kept for TearDown.
        FTipoAnterior = pInstalarCadastroTipoLogradouro([this](const QString& tipo) { tiposCadastrados << tipo; });
    }
    // The handler captures this fixture, so the earlier one goes back before the fixture is
    // destroyed.
    void TearDown() override
    {
        pInstalarCadastroTipoLogradouro(FTipoAnterior);
        Cadastro::TearDown();
    }

    // Loads an employee the way a user does, by typing the code and confirming it with Enter. The
    // screen is opened once and reused, so an employee still being edited must be saved or
    // cancelled before the next call.
    void carregar(int codigo)
    {
        if (!tela)
            abrir(funcionarioTela);
        digitar("cxTxtCodig_Func", QString::number(codigo));
        enter("cxTxtCodig_Func");
        // A failed ASSERT leaves only this helper. The calling test goes on, and its later
        // expectations then fail as well.
        ASSERT_TRUE(tela->emEdicao()) << base.mensagens().texts().join(" / ").toStdString();
    }
    void gravar()
    {
        tela->dxBarLbGravar->click();
    }
    // Index of the page in front: 0 contract, 1 personal data, 2 address, 3 internship.
    int aba() const { return tela->PagControle->currentIndex(); }
    QComboBox* lista(const QString& nome) const { return campo<QComboBox>(nome); }
    // Reads one value straight from the database, past the screen. The column goes into the
    // statement as text, so an expression such as Coalesce(PNASC_FUN3, 0) or several columns
    // joined with || works too.
    QString coluna(const QString& tabela, const QString& col, int codigo)
    {
        // The key columns carry the last four letters of the table: TabFpFun3 with employee 5
        // gives "Empre_Fun3 = 1 And Codig_Fun3 = 5". TabFpEstg is the exception, as it names the
        // employee in Funci_Estg.
        const QString chave = tabela == QLatin1String("TabFpEstg") ? QStringLiteral("Empre_Estg = 1 And Funci_Estg = %1")
                                                                    : QStringLiteral("Empre_%1 = 1 And Codig_%1 = %2")
                                                                          .arg(tabela.right(4));
        return base.scalar(QStringLiteral("Select %1 From %2 Where %3").arg(col, tabela, chave.arg(codigo)));
    }
    // Takes a snapshot of the employee as "table.column" mapped to text, so that two snapshots
    // taken around a save can be compared by diferencas.
    TLinhas linhas(int codigo)
    {
        // An open transaction is ended first, so the reads below do not carry on inside one begun
        // before the save.
        if (Dm->ItrKorven.inTransaction())
            Dm->ItrKorven.commit();
        TLinhas l;
        for (const char* t : {"TabFpFunc", "TabFpFun2", "TabFpFun3", "TabFpEstg"}) {
            const QString tabela = QString::fromLatin1(t);
            const QString chave = tabela == QLatin1String("TabFpEstg") ? QStringLiteral("Empre_Estg = 1 And Funci_Estg = %1")
                                                                        : QStringLiteral("Empre_%1 = 1 And Codig_%1 = %2")
                                                                              .arg(tabela.right(4));
            db::Query q(Dm->IdbKorven, &Dm->ItrKorven,
                        QStringLiteral("Select * From %1 Where %2").arg(tabela, chave.arg(codigo)));
            q.open();
            // A table without a row for the employee adds no keys. If a save creates the row, its
            // columns turn up in diferencas with "(none)" as the old value.
            if (q.eof())
                continue;
            // Null and empty text are kept apart, "<null>" against "", because a save may turn one
            // into the other. Trimming stops the padding of fixed-width columns from counting as a
            // change.
            for (int i = 0; i < q.fieldCount(); ++i)
                l[tabela + u'.' + q.field(i).name()] = q.field(i).isNull() ? QStringLiteral("<null>")
                                                                            : q.field(i).asString().trimmed();
        }
        return l;
    }

    // Street types handed to the register, in the order they came. Tests clear the list before the
    // step they want to watch.
    QStringList tiposCadastrados;

private:
    // Handler found at SetUp and put back by TearDown.
    TCadastroTipoLogradouro FTipoAnterior;
};

// Columns whose value a save changed.
QStringList diferencas(const TLinhas& antes, const TLinhas& depois)
{
    QStringList d;
    // The map is ordered by key, so the result comes sorted by table and column, and expected
    // lists must be written in that order: TabFpEstg before TabFpFun3, MATRS_FUN3 before
    // NMPAI_FUN3.
    for (const auto& [coluna, valor] : depois) {
        const auto it = antes.find(coluna);
        // An entry reads "column: old -> new". An empty old value leaves two spaces, as in
        // "TabFpFun3.MATRS_FUN3:  -> MAT-77".
        if (it == antes.end() || it->second != valor)
            d << coluna + QStringLiteral(": ") + (it == antes.end() ? QStringLiteral("(none)") : it->second) +
                     QStringLiteral(" -> ") + valor;
    }
    return d;
}

}  // namespace

// The refusal happens while the screen is being built, so it is tested through the registered
// factories and not through abrir.
TEST_F(Funcionario, BothScreensNeedOneCompanyOfTheSession)
{
    struct Caso {
        const char* classe;
        int processamento;
        int empresa;
    } casos[] = {
        {"TFrmTabCadIniVinculo", ProcessamentoGrupo, 1}, {"TFrmTabCadIniVinculo", ProcessamentoTodas, 0},
        {"TFrmTabDependentes", ProcessamentoGrupo, 1},   {"TFrmTabDependentes", ProcessamentoTodas, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.classe);
        base.mensagens().clear();
        IntProcessamento = c.processamento;
        // Group processing is refused even with company 1 as the current one, so what counts is
        // the kind of processing and not just a company number being set.
        IntEmpresaAtual = c.empresa;
        const TFabricaTela fabrica = TRegistroTelas::fabrica(QString::fromLatin1(c.classe));
        ASSERT_TRUE(static_cast<bool>(fabrica));
        // The factory throws before it returns, so delete normally has nothing to do. It is there
        // to free the screen should one be built after all.
        EXPECT_THROW(delete fabrica(nullptr), EAbortSilencioso);
        EXPECT_EQ(base.mensagens().texts(), QStringList{"Selecione uma empresa !"});
    }
    // With one company chosen, the same two factories must return a screen and show no message,
    // which ties the refusals above to the session alone.
    IntProcessamento = ProcessamentoEmpresa;
    IntEmpresaAtual = 1;
    base.mensagens().clear();
    for (const char* classe : {"TFrmTabCadIniVinculo", "TFrmTabDependentes"}) {
        std::unique_ptr<QWidget> w(TRegistroTelas::fabrica(QString::fromLatin1(classe))(nullptr));
        EXPECT_NE(w, nullptr) << classe;
    }
    EXPECT_TRUE(base.mensagens().entries().isEmpty());
}

// Three outcomes are told apart: a code that is zero or unknown, an employee the user may not see,
// and a load. A missing SINCLUSAO row and an empty value both allow the load; only "0" among the
// values tried refuses it.
TEST_F(Funcionario, ChoosingTheEmployeeChecksTheCodeAndTheUsersAccess)
{
    abrir(funcionarioTela);
    EXPECT_EQ(tela->windowTitle(), "Funcionários");
    struct Caso {
        const char* nome;
        const char* acesso;  // the user's SINCLUSAO value, nullptr for no row
        const char* codigo;
        const char* mensagem;  // nullptr: loads
    } casos[] = {
        {"zeros", nullptr, "000000", "Código do funcionário obrigatório !"},
        {"unknown", nullptr, "77", "Funcionário não cadastrado !"},
        {"dismissed employee", nullptr, "4", nullptr},
        {"not allowed to see", "0", "1", "Usuário nao possui permissão para visualizar dados dos funcionário !"},
        {"allowed", "1", "1", nullptr},
        {"empty access value", "", "1", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The access row is removed before each case, so a case without a value really runs
        // without a row and the insert cannot meet the row of the case before.
        base.exec("Delete From TabFpAces Where Opcao_Aces = 'SINCLUSAO'");
        if (c.acesso)
            base.exec(QStringLiteral("Insert Into TabFpAces (Usuar_Aces, Opcao_Aces, Codig_Aces) Values ('ADMIN', "
                                     "'SINCLUSAO', '%1')")
                          .arg(QLatin1String(c.acesso)));
        // Ends the editing left by a case that loaded, since the code field is disabled while an
        // employee is open.
        tela->pCancelar();
        base.mensagens().clear();
        digitar("cxTxtCodig_Func", QString::fromLatin1(c.codigo));
        enter("cxTxtCodig_Func");
        // After a refusal the screen must be as before the attempt: not editing, no name shown,
        // and the focus still on the code so that another can be typed.
        if (c.mensagem) {
            EXPECT_EQ(base.mensagens().texts(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_FALSE(tela->emEdicao());
            EXPECT_EQ(texto("cxTxtNomef_Func"), "");
            EXPECT_EQ(focado(), "cxTxtCodig_Func");
        } else {
            EXPECT_TRUE(tela->emEdicao()) << base.mensagens().texts().join(" / ").toStdString();
            EXPECT_FALSE(texto("cxTxtNomef_Func").isEmpty());
            EXPECT_EQ(focado(), "cxTxtNomef_Func");
        }
    }
    // These checks rest on the last case having loaded employee 1, so a case added at the end of
    // the table must load him too. The typed "1" is shown filled up to six digits.
    EXPECT_EQ(texto("cxTxtCodig_Func"), "000001");
    EXPECT_EQ(texto("cxTxtNomef_Func"), "JOSÉ CARLOS DA SILVA");
    EXPECT_TRUE(campo("cxTxtSalar_Func")->isEnabled());
    EXPECT_FALSE(campo("cxTxtCodig_Func")->isEnabled());
    EXPECT_FALSE(tela->dxBarConsultar->isEnabled());
    // Enter in the name opens the contract page on the admission.
    tela->PagControle->setCurrentIndex(2);
    // Page 2 was brought to the front beforehand, so finding page 0 afterwards proves that Enter
    // changed the page.
    enter("cxTxtNomef_Func");
    EXPECT_EQ(aba(), 0);
    EXPECT_EQ(focado(), "cxDatDtadm_Func");

    // ALTSALAR "2": the salary cannot be changed, and the save keeps it.
    base.exec("Insert Into TabFpAces (Usuar_Aces, Opcao_Aces, Codig_Aces) Values ('ADMIN', 'ALTSALAR', '2')");
    // The access row was written while the employee was open, so he is cancelled and loaded again
    // before the salary field is looked at.
    tela->pCancelar();
    carregar(1);
    EXPECT_FALSE(campo("cxTxtSalar_Func")->isEnabled());
    EXPECT_EQ(texto("cxTxtSalar_Func"), "3.200,00");
    gravar();
    EXPECT_FALSE(tela->emEdicao()) << base.mensagens().texts().join(" / ").toStdString();
    // The screen shows 3.200,00 and the column reads 3200.00. A locked field must still be written
    // back with its value and not as empty or zero.
    EXPECT_EQ(coluna("TabFpFunc", "SALAR_FUNC", 1), "3200.00");
}

// Guards against a save that loses data the screen does not show or converts badly: snapshots
// before and after are compared over whole rows, not just over the fields on the pages.
TEST_F(Funcionario, SavingWithoutAChangeKeepsEveryColumnOfTheFourTables)
{
    // With a bond, the intern and the director without bond.
    for (int codigo : {1, 5, 6}) {
        SCOPED_TRACE(codigo);
        const TLinhas antes = linhas(codigo);
        carregar(codigo);
        gravar();
        ASSERT_FALSE(tela->emEdicao()) << base.mensagens().texts().join(" / ").toStdString();
        const TLinhas depois = linhas(codigo);
        // A first save may fill what was never filled (a list's first item, an
        // empty text, a zero) and keeps a document number's digits alone.
        for (const QString& d : diferencas(antes, depois)) {
            // The column name is the part before the first colon: "TabFpFunc.NOPIS_FUNC: a -> b"
            // gives "TabFpFunc.NOPIS_FUNC".
            const QString coluna = d.section(u':', 0, 0);
            // A column absent from the earlier snapshot belongs to a row that did not exist, and
            // is treated like a null.
            const QString anterior = antes.count(coluna) ? antes.at(coluna) : QStringLiteral("<null>");
            const QString atual = depois.at(coluna);
            // True when the old value without its punctuation equals the new one, so "123.456-7"
            // may become "1234567" but no digit may change.
            const bool digitos = QString(anterior).remove(QRegularExpression("[^0-9]")) == atual;
            EXPECT_TRUE(anterior == QLatin1String("<null>") || digitos) << d.toStdString();
        }
        // The save leaves an internship row for each of the three employees, so where none existed
        // it has to create one.
        EXPECT_EQ(depois.count("TabFpEstg.FUNCI_ESTG"), 1u);
        // A second save changes nothing at all.
        carregar(codigo);
        gravar();
        // By now the empty columns are filled and the document numbers stripped, so the exceptions
        // allowed above no longer apply and the list must be empty.
        EXPECT_EQ(diferencas(depois, linhas(codigo)), QStringList());
    }

    // One field changed on each page is the only change.
    const TLinhas antes = linhas(1);
    // Employee 1 was already saved twice in the loop. Without that, the columns filled by a first
    // save would appear beside the four typed ones.
    carregar(1);
    digitar("cxTxtMatrs_Fun3", "MAT-77");
    digitar("cxTxtNmpai_Fun3", "ANTONIO C. DA SILVA");
    digitar("cxTxtNmsoc_Fun3", "ZECA");
    digitar("cxTxtAreaa_Estg", "USINAGEM");
    gravar();
    ASSERT_FALSE(tela->emEdicao()) << base.mensagens().texts().join(" / ").toStdString();
    EXPECT_EQ(diferencas(antes, linhas(1)),
              (QStringList{"TabFpEstg.AREAA_ESTG:  -> USINAGEM",
                           "TabFpFun3.MATRS_FUN3:  -> MAT-77",
                           "TabFpFun3.NMPAI_FUN3: ANTÔNIO CARLOS DA SILVA -> ANTONIO C. DA SILVA",
                           "TabFpFun3.NMSOC_FUN3:  -> ZECA"}));
    // One warning per successful save: three employees saved twice make 6, and the save just above
    // makes 7.
    EXPECT_EQ(avisos.size(), 7u);
}

// Each case follows one value through the screen: prepared in the database or typed, shown, and
// then read back from its column after a save. A case without a table stops after the display and
// the message.
TEST_F(Funcionario, EachPageLoadsAndStoresItsListsAndCodes)
{
    // The only cost centre added here. Typing 10001 finds it, while typing 1 becomes 10.000 and is
    // refused for lacking its last level.
    base.exec(QStringLiteral("Insert Into TabGrCust (Empre_Cust, Local_Cust, Codig_Cust, Descr_Cust) Values (1, 1, "
                             "'10.001', 'MANUTENÇÃO')"));
    struct Caso {
        const char* nome;
        const char* antes;      // statement run before the load, or ""
        const char* campo;      // control typed into ("" none)
        const char* valor;      // typed text
        bool enter;             // confirmed with Enter
        const char* mostrado;   // the control's text afterwards
        const char* mensagem;   // "" none
        const char* tabela;     // column checked after a save ("" no save)
        const char* coluna;
        const char* gravado;
    } casos[] = {
        // Contract page.
        {"cost centre without its last level", "", "cxTxtCusto_Func", "1", true, "10.000",
         "Informe o último nível do Centro de Custo !", "", "", ""},
        {"cost centre found", "", "cxTxtCusto_Func", "10001", true, "10.001", "", "TabFpFunc", "CUSTO_FUNC", "10.001"},
        {"payment type 9 kept", "Update TabFpFunc Set Prais_Func = '9' Where Empre_Func = 1 And Codig_Func = 1",
         "cxCmbPrais_Func", "", false, "9 - Todos", "", "TabFpFunc", "PRAIS_FUNC", "9"},
        {"unknown post typed", "", "cxTxtCargo_Func", "77", true, "0077", "Cargo não cadastrado !", "", "", ""},
        {"category 904 is not listed", "Update TabFpFun3 Set Categ_Fun3 = 904 Where Empre_Fun3 = 1 And Codig_Fun3 = 1",
         "cxCmbCateg_Fun3", "", false, "000 - Não informado", "", "TabFpFun3", "CATEG_FUN3", "0"},
        // Personal data page.
        {"country 0", "", "cxTxtPnasc_Fun3", "0", true, "", "", "TabFpFun3", "Coalesce(PNASC_FUN3, 0)", "0"},
        {"country 105", "Update TabFpFun3 Set Pnasc_Fun3 = Null Where Empre_Fun3 = 1 And Codig_Fun3 = 1",
         "cxTxtPnasc_Fun3", "105", true, "105", "", "TabFpFun3", "PNASC_FUN3", "105"},
        {"education 5", "", "cxTxtGraui_Func", "5", true, "05", "", "TabFpFunc", "GRAUI_FUNC", "05"},
        {"education without a level", "", "cxTxtGraui_Func", "13", true, "13", "Grau de Instrução Inválido !", "", "",
         ""},
        {"sex X", "Update TabFpFunc Set Sexof_Func = 'X' Where Empre_Func = 1 And Codig_Func = 1", "cxCmbSexof_Func", "",
         false, "", "", "TabFpFunc", "SEXOF_FUNC", ""},
        // Address page.
        {"married to a Brazilian never filled",
         "Update TabFpFun3 Set Cbras_Fun3 = Null Where Empre_Fun3 = 1 And Codig_Fun3 = 1", "cxCmbCbras_Fun3", "", false,
         "", "", "TabFpFun3", "Coalesce(CBRAS_FUN3, '')", ""},
        {"contractor's CPF", "", "cxTxtCtemp_Fun3", "52998224725", true, "529.982.247/25", "", "TabFpFun3",
         "CTEMP_FUN3", "52998224725"},
        {"contractor's CNPJ", "", "cxTxtCtemp_Fun3", "11444777000161", true, "11.444.777/0001-61", "", "TabFpFun3",
         "CTEMP_FUN3", "11444777000161"},
        {"contractor's wrong CPF", "", "cxTxtCtemp_Fun3", "52998224726", true, "52998224726",
         "Inscrição inválida! Informe um CNPJ ou CPF válido.", "", "", ""},
        {"contractor's wrong CNPJ", "", "cxTxtPtemp_Fun3", "11444777000162", true, "11444777000162",
         "Inscrição inválida! Informe um CNPJ ou CPF válido.", "", "", ""},
        {"apprentice's employer by CPF", "", "cxTxtIapre_Fun3", "52998224725", true, "529.982.247/25", "",
         "TabFpFun3", "IAPRE_FUN3", "52998224725"},
        // Internship page.
        {"nature other than O or N", "Update TabFpEstg Set Natur_Estg = 'X' Where Empre_Estg = 1 And Funci_Estg = 1",
         "cxCmbNatur_Estg", "", false, "", "", "TabFpEstg", "NATUR_ESTG", ""},
        {"level 8", "Update TabFpEstg Set Nivel_Estg = 8 Where Empre_Estg = 1 And Funci_Estg = 1", "cxCmbNivel_Estg",
         "", false, "8 - Especial", "", "TabFpEstg", "NIVEL_ESTG", "8"},
        {"stipend as typed", "", "cxTxtVlBol_Estg", "1.234,56", false, "1.234,56", "", "TabFpEstg", "VLBOL_ESTG",
         "1234.56"},
    };
    // Employee 1 has internship data of his own for the last cases.
    base.exec("Insert Into TabFpEstg (Empre_Estg, Funci_Estg, Natur_Estg, Nivel_Estg) Values (1, 1, 'O', 2)");
    // The cases share one database and employee 1, so what one case saves is still there for the
    // next. That is why several of them first set their column with an update.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.antes)
            base.exec(QString::fromUtf8(c.antes));
        // A case that ends without a save leaves the employee open with typed values, which must
        // be thrown away before the next load. In the first case there is no screen yet.
        if (tela)
            cancelarDescartando();
        base.mensagens().clear();
        carregar(1);
        const QString nome = QString::fromLatin1(c.campo);
        // With no text to type, the case checks what the load alone makes of the stored value.
        if (*c.valor) {
            digitar(nome, QString::fromUtf8(c.valor));
            if (c.enter)
                enter(nome);
        }
        // For the contractor's CPF, 52998224725 is shown as 529.982.247/25 and stored as digits
        // alone. With the last digit changed to 6 the check digits no longer fit, and the text
        // stays as typed, without punctuation.
        EXPECT_EQ(texto(nome), QString::fromUtf8(c.mostrado));
        // A case without a message expects none at all, neither from the load nor from the typing.
        EXPECT_EQ(base.mensagens().texts(), *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
        if (!*c.tabela)
            continue;
        gravar();
        ASSERT_FALSE(tela->emEdicao()) << base.mensagens().texts().join(" / ").toStdString();
        // A stored code that the list does not offer is replaced by the save: category 904 loads
        // as "000 - Não informado" and is written as 0, and sex X becomes empty. Payment type 9
        // and level 8 are in their lists and survive.
        EXPECT_EQ(coluna(QString::fromLatin1(c.tabela), QString::fromLatin1(c.coluna), 1), QString::fromUtf8(c.gravado));
    }
    // An unknown post loaded from the database gives no message and no description.
    base.exec("Update TabFpFunc Set Cargo_Func = 77 Where Empre_Func = 1 And Codig_Func = 1");
    tela->pCancelar();
    base.mensagens().clear();
    carregar(1);
    // The same post 77 gave a message when it was typed in an earlier case. Loading it must stay
    // quiet, so that an employee with an old post can still be opened.
    EXPECT_EQ(texto("cxTxtCargo_Func"), "0077");
    EXPECT_EQ(campo<QPlainTextEdit>("cxMmCargo_Func")->toPlainText(), "");
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(" / ").toStdString();
    // The country 105 was stored by an earlier case. Descriptions are shown with a leading space,
    // which the comparison has to include.
    EXPECT_EQ(campo<QPlainTextEdit>("cxMmPnasc_Fun3")->toPlainText(), " BRASIL");

    // A cleared "Motivo :" stores -1; "Feminino" stores "F"; the disabilities as S/N.
    tela->pCancelar();
    // Post 77 has to go before the next save, because the full check would refuse it with "Cargo
    // não cadastrado !".
    base.exec("Update TabFpFunc Set Cargo_Func = 2 Where Empre_Func = 1 And Codig_Func = 1");
    carregar(1);
    lista("cxCmbTempo_Fun3")->setCurrentIndex(-1);
    lista("cxCmbSexof_Func")->setCurrentIndex(2);
    campo<QListWidget>("cxChkDefic_Fun3")->item(1)->setCheckState(Qt::Checked);
    gravar();
    ASSERT_FALSE(tela->emEdicao()) << base.mensagens().texts().join(" / ").toStdString();
    EXPECT_EQ(coluna("TabFpFun3", "TEMPO_FUN3", 1), "-1");
    EXPECT_EQ(coluna("TabFpFunc", "SEXOF_FUNC", 1), "F");
    // The three columns are joined into one text. Only the second item was ticked, so the middle
    // letter alone is S.
    EXPECT_EQ(coluna("TabFpFun3", "DFISI_FUN3 || DVISU_FUN3 || DAUDI_FUN3", 1), "NSN");
    // Loading again proves that -1 comes back as no choice, and not as the first item of the list.
    carregar(1);
    EXPECT_EQ(lista("cxCmbTempo_Fun3")->currentIndex(), -1);
    EXPECT_EQ(campo<QListWidget>("cxChkDefic_Fun3")->item(1)->checkState(), Qt::Checked);
}

// The order of the rows is itself under test: every field is made wrong at once and mended one at
// a time, so each save has to stop at exactly the next row. A new check belongs at the place where
// the save runs it.
TEST_F(Funcionario, BadInputWalksTheFullCheckInItsOrder)
{
    struct Caso {
        const char* campo;
        const char* valor;
        const char* mensagem;
        // Page that must be in front when the message comes.
        int aba;
    } casos[] = {
        {"cxTxtAlvar_Fun3", "999", "Número do Processo não cadastrado !", 0},
        {"cxDatDtadm_Func", "", "Informe uma Data de Admissão válida !", 0},
        {"cxTxtCargo_Func", "77", "Cargo não cadastrado !", 0},
        {"cxTxtLocal_Func", "9", "Local de Trabalho não cadastrado !", 0},
        {"cxTxtCusto_Func", "99999", "Centro de Custo não cadastrado !", 0},
        {"cxTxtSindi_Func", "77", "Sindicato não cadastrado !", 0},
        {"cxTxtHorar_Func", "77", "Tabela de Horários não cadastrada !", 0},
        {"cxTxtPesta_Fun3", "999", "Número do Processo não cadastrado !", 0},
        {"cxTxtCnpjs_Fun3", "11111111111112", "CNPJ do Vínculo Anterior Inválido !", 0},
        // Never confirmed with Enter, the wrong CPF is refused by the save.
        {"cxTxtNocpf_Func", "12345678901", "CPF inválido !", 1},
        {"cxTxtNopis_Func", "12345678901", "PIS inválido !", 1},
        {"cxTxtGraui_Func", "13", "Grau de Instrução Inválido !", 1},
        {"cxTxtLcNas_Func", "99999", "Município não cadastrado !", 1},
        {"cxTxtPnasc_Fun3", "999", "Código do País Inválido !", 1},
        {"cxTxtPnaci_Fun3", "999", "Código do País Inválido !", 1},
        {"cxTxtMunic_Func", "99999", "Município não cadastrado !", 2},
        {"cxTxtPresi_Fun3", "999", "Código do País Inválido !", 2},
        {"cxTxtCtemp_Fun3", "123", "Inscrição inválida! Informe um CNPJ ou CPF válido.", 2},
        {"cxTxtPtemp_Fun3", "123", "Inscrição inválida! Informe um CNPJ ou CPF válido.", 2},
        {"cxTxtSubst_Fun3", "999", "Funcionário Substituído Não Existente !", 2},
        {"cxTxtIapre_Fun3", "123", "Inscrição inválida! Informe um CNPJ ou CPF válido.", 2},
        {"cxTxtIeCgc_Estg", "11111111111112", "CNPJ da Instituição de Ensino inválido !", 3},
        {"cxTxtIeMun_Estg", "99999", "Município não cadastrado !", 3},
        {"cxTxtAiCgc_Estg", "11111111111112", "CNPJ do Agente de Integração Inválido !", 3},
        {"cxTxtAiMun_Estg", "99999", "Município não cadastrado !", 3},
        {"cxTxtSeCpf_Estg", "12345678901", "CPF do Supervisor de Estágio Inválido !", 3},
    };
    // Every bad value at once: each save stops at the first, which is then mended.
    const TLinhas antes = linhas(5);
    carregar(5);
    // Texts shown after the load, read before the first bad value is typed. Each one is typed back
    // once its check has been seen.
    std::map<QString, QString> originais;
    for (const Caso& c : casos)
        originais[QString::fromLatin1(c.campo)] = texto(QString::fromLatin1(c.campo));
    for (const Caso& c : casos)
        digitar(QString::fromLatin1(c.campo), QString::fromLatin1(c.valor));
    // The name is checked before everything in the table, so while it is empty none of the other
    // bad values is reported.
    digitar("cxTxtNomef_Func", "");
    tela->PagControle->setCurrentIndex(3);
    base.mensagens().clear();
    gravar();
    EXPECT_EQ(base.mensagens().texts(), QStringList{"Nome obrigatório !"});
    EXPECT_EQ(focado(), "cxTxtNomef_Func");
    digitar("cxTxtNomef_Func", "BRUNA TEIXEIRA MOURA");
    for (const Caso& c : casos) {
        const QString nome = QString::fromLatin1(c.campo);
        SCOPED_TRACE(c.campo);
        // The save starts from a page other than the expected one: page 3 for fields of page 0,
        // page 0 for the rest. Otherwise the page check below could pass without the screen having
        // moved.
        tela->PagControle->setCurrentIndex(c.aba == 0 ? 3 : 0);
        base.mensagens().clear();
        gravar();
        // Exactly one message, although the rows further down are still wrong: the check stops at
        // the first failure.
        EXPECT_EQ(base.mensagens().texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(aba(), c.aba);
        EXPECT_EQ(focado(), nome);
        EXPECT_TRUE(tela->emEdicao());
        // A refused save must write nothing. Since linhas commits an open transaction before it
        // reads, anything the save had already written would show here.
        EXPECT_EQ(diferencas(antes, linhas(5)), QStringList());
        // With the original text back, the next save gets past this check and reaches the next
        // row.
        digitar(nome, originais[nome]);
    }
    // A refused save gives no warning; the first may come only with the save below, which finds
    // every field mended.
    EXPECT_TRUE(avisos.empty());
    base.mensagens().clear();
    gravar();
    EXPECT_FALSE(tela->emEdicao()) << base.mensagens().texts().join(" / ").toStdString();
}

// The parameters are written before the first load. Each case then empties one field and leaves
// the others filled, so the message can only be about that field.
TEST_F(Funcionario, PayrollParametersMakeThePostTheCpfAndTheWorkCardRequired)
{
    // Rows for both codes are deleted first, so the inserts hold whatever the demo data already
    // contains.
    base.exec({"Delete From TabFpParg Where Modul_Parg = 'FUNC' And Codig_Parg In ('10', '11')",
               "Insert Into TabFpParg (Modul_Parg, Codig_Parg, Empre_Parg, Valor_Parg) Values ('FUNC', '10', 0, '1')",
               "Insert Into TabFpParg (Modul_Parg, Codig_Parg, Empre_Parg, Valor_Parg) Values ('FUNC', '11', 0, '1')"});
    struct Caso {
        int codigo;
        const char* campo;
        const char* mensagem;
    } casos[] = {
        {1, "cxTxtCargo_Func", "Informe o Cargo !"},
        {1, "cxTxtNocpf_Func", "Informe o CPF !"},
        {1, "cxTxtNumcp_Func", "Informe o Número da CTPS !"},
        {1, "cxTxtSercp_Func", "Informe a série da CTPS !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        // The save of the case before was refused, so the employee is still open with an emptied
        // field.
        if (tela)
            cancelarDescartando();
        carregar(c.codigo);
        digitar(QString::fromLatin1(c.campo), QString());
        base.mensagens().clear();
        gravar();
        EXPECT_EQ(base.mensagens().texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(focado(), QString::fromLatin1(c.campo));
    }
    // The work card is required only for the regime 1.
    cancelarDescartando();
    // Both card columns are null here. With regime 1 this save would stop at the number of the
    // card; with regime 2 it must go through.
    base.exec("Update TabFpFunc Set Regim_Func = 2, Numcp_Func = Null, Sercp_Func = Null Where Empre_Func = 1 And "
              "Codig_Func = 1");
    carregar(1);
    base.mensagens().clear();
    gravar();
    EXPECT_FALSE(tela->emEdicao()) << base.mensagens().texts().join(" / ").toStdString();
}

// The real service is replaced by a local test server. The code reaches it through the same
// settings as in use, so the request, the reading of the answer and the time limit are all
// exercised.
TEST_F(Funcionario, StreetTypeAndCepAgainstThePostalCodeService)
{
    // The street comes as one text, "R Goiás", and the screen has to split it into type and name.
    const auto respostaCep = [] {
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><result><complemento>lado par</complemento>"
                              "<bairro>Centro</bairro><cidade>Belo Horizonte</cidade><logradouro>R Goiás</logradouro>"
                              "<estado>MG</estado></result>");
    };
    // The script is used up in the order of the requests: the employee's CEP, the malformed answer
    // (its result element is never closed), the internship button, and the late answer. Another
    // lookup added in between would shift the rest.
    dfetest::TestServer::Options opcoes;
    opcoes.clientCert = QStringLiteral("none");
    // The late answer comes last, so that a slow handshake cannot hand it to another call.
    opcoes.script = dfetest::scriptOf(QJsonArray{dfetest::answer(200, respostaCep()),
                                                 dfetest::answer(200, QStringLiteral("<result><bairro>X</bairro>")),
                                                 dfetest::answer(200, respostaCep()),
                                                 dfetest::answer(200, respostaCep(), 8.0)});
    dfetest::TestServer servidor(opcoes);
    // The server picks its own port, so the address can only be stored once it is running.
    plat::Settings::write(QString::fromLatin1(ChaveEnderecoServicoCep), QStringLiteral("https://127.0.0.1:%1/").arg(servidor.port()));
    // The server's certificate comes from the test authority, which the client has to know before
    // it can accept the connection.
    plat::http::setConfiguredCaFile(dfetest::pki().file(QStringLiteral("ca.pem")));
    // The limit of 3000 must run out before the fourth answer, delayed by 8.0, arrives.
    plat::Settings::write(QString::fromLatin1(ChaveTempoLimiteCep), QStringLiteral("3000"));

    carregar(1);
    // The CEP button only with 8 digits.
    EXPECT_TRUE(campo("cxButNocep_Func")->isEnabled());
    digitar("cxTxtNocep_Func", "3013");
    EXPECT_FALSE(campo("cxButNocep_Func")->isEnabled());
    // The internship page has a CEP and a button of its own, so cutting the employee's CEP short
    // must not disable that one.
    EXPECT_TRUE(campo("cxButIeCep_Estg")->isEnabled());

    // 8 digits in the street type: the address of the CEP.
    base.mensagens().clear();
    digitar("cxTxtTpend_Func", "30130007");
    enter("cxTxtTpend_Func");
    // The digits typed as a street type move to the CEP field, formatted, and the type is then
    // taken from the answer: "R Goiás" gives "R" here and "Goiás" in the address.
    EXPECT_EQ(texto("cxTxtNocep_Func"), "30130-007");
    EXPECT_EQ(texto("cxTxtTpend_Func"), "R");
    EXPECT_EQ(texto("cxTxtEnder_Func"), "Goiás");
    EXPECT_EQ(texto("cxTxtCompl_Func"), "lado par");
    EXPECT_EQ(texto("cxTxtBairr_Func"), "Centro");
    // The answer carries only the city's name. The code and the description show that it was found
    // among the registered municipalities.
    EXPECT_EQ(texto("cxTxtMunic_Func"), "00001");
    EXPECT_EQ(campo<QPlainTextEdit>("cxMmMunic_Func")->toPlainText(), " BELO HORIZONTE");
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(" / ").toStdString();
    EXPECT_TRUE(tiposCadastrados.isEmpty());  // "R" is registered

    // A malformed answer and a late one leave the fields as typed; the digits
    // then go to the street-type register as an unknown type.
    for (const char* caso : {"malformed", "late"}) {
        SCOPED_TRACE(caso);
        // This step belongs to the late pass alone. It uses up the third answer, so that the
        // lookup further down gets the delayed one, and it shows that a good answer still works
        // after a malformed one.
        if (QLatin1String(caso) == QLatin1String("late")) {
            // The intern's group button takes the third answer first.
            digitar("cxTxtIeCep_Estg", "30130007");
            campo<QAbstractButton>("cxButIeCep_Estg")->click();
            EXPECT_EQ(texto("cxTxtIeEnd_Estg"), "Goiás");
        }
        // Cleared after the button was used, so what is counted below comes from the failing
        // lookup alone.
        base.mensagens().clear();
        tiposCadastrados.clear();
        // Typed beforehand so that an overwritten or emptied address would be noticed.
        digitar("cxTxtEnder_Func", "RUA DIGITADA");
        digitar("cxTxtTpend_Func", "32310000");
        enter("cxTxtTpend_Func");
        EXPECT_EQ(texto("cxTxtEnder_Func"), "RUA DIGITADA");
        EXPECT_EQ(texto("cxTxtTpend_Func"), "32310000");
        // Both kinds of failure are told to the user once; the wording is not compared here.
        ASSERT_EQ(base.mensagens().texts().size(), 1);
        EXPECT_EQ(tiposCadastrados, QStringList{"32310000"});
    }
    // An unknown street type opens its register; a known one does not.
    tiposCadastrados.clear();
    // The list is cleared once before both types, so finding only VL afterwards shows that AV was
    // recognised.
    for (const char* tipo : {"VL", "AV"}) {
        digitar("cxTxtTpend_Func", QString::fromLatin1(tipo));
        enter("cxTxtTpend_Func");
    }
    EXPECT_EQ(tiposCadastrados, QStringList{"VL"});

    // The settings and the authority file outlive this test, so they are taken back before other
    // tests run; the server they point to ends with this one.
    plat::Settings::remove(QString::fromLatin1(ChaveEnderecoServicoCep));
    plat::Settings::remove(QString::fromLatin1(ChaveTempoLimiteCep));
    plat::http::setConfiguredCaFile(QString());
}

namespace {

// The registry switched on; its combined dialog is recorded, never shown.
class FuncionarioRegistro : public Funcionario {
protected:
    // What one call of the dialog was given, copied out so that the test can look at it after the
    // save has returned.
    struct TChamada {
        int tabela;
        bool s2205, s2206, s2306;
        panel::TChavesPrimariasSequencia chaves;
        QString empresa, codigo, categorias;
        int matriz;
    };
    void SetUp() override
    {
        Funcionario::SetUp();
        // Replaces the display of the dialog for the whole class, not for one object, so it has to
        // be installed before a save and removed in TearDown.
        panel::TPCPainelControle::pRegistrarExibirTela(
            [this](panel::TEsocialTabelas t, panel::TPCDados& d, panel::TPcOperacao, TConexao*) {
                const auto& e = d.Esocial;
                chamadas.push_back({static_cast<int>(t), e.S2205.GerarRegistro, e.S2206.GerarRegistro,
                                    e.S2306.GerarRegistro, e.ChavesPrimariasSequencia, e.S2206.Empre_Func,
                                    e.S2206.Codig_Func, e.S2306.Categ_Fun3, e.S2205.Matriz});
                // The answer is false, as from a dialog that was not confirmed. The employee must
                // count as saved all the same, which the test checks.
                return false;
            });
    }
    void TearDown() override
    {
        // An empty handler removes the lambda, which holds this fixture and must not be called
        // after it is gone.
        panel::TPCPainelControle::pRegistrarExibirTela({});
        Funcionario::TearDown();
    }
    // One entry per call, in order; empty means that the save offered nothing.
    std::vector<TChamada> chamadas;
};

}  // namespace

// Two saves with the registry on, one without a change and one with a changed contract, show that
// the offer depends on what was changed and not on the save itself.
TEST_F(FuncionarioRegistro, AChangedContractOffersS2206AndAnUnchangedSaveNothing)
{
    // A first save fills what was never filled; then the registry is switched on.
    carregar(1);
    gravar();
    // The screen is dropped so that the next carregar builds a new one after the registry
    // parameter has been written.
    tela.reset();
    pGravarParametro(QStringLiteral("PAIN"), QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("0"));
    // A fixed time makes the month and the operation date in the keys predictable. December is
    // chosen against the session's November, so the two sources cannot be confused.
    plat::Clock::setFixed(QDateTime(QDate(2018, 12, 3), QTime(14, 5, 0)));
    carregar(1);
    gravar();
    EXPECT_TRUE(chamadas.empty());

    carregar(1);
    // The only change before the save, so any offer must come from the contract.
    lista("cxCmbContr_Fun3")->setCurrentIndex(2);
    gravar();
    ASSERT_FALSE(tela->emEdicao()) << base.mensagens().texts().join(" / ").toStdString();
    ASSERT_EQ(chamadas.size(), 1u) << base.mensagens().texts().join(" / ").toStdString();
    const TChamada& c = chamadas.front();
    // The combined dialog is called under S2205 even when only the contract changed. What is
    // really offered is told by the three flags, of which just S2206 may be set.
    EXPECT_EQ(c.tabela, static_cast<int>(panel::TEsocialTabelas::S2205));
    EXPECT_FALSE(c.s2205);
    EXPECT_TRUE(c.s2206);
    EXPECT_FALSE(c.s2306);
    EXPECT_EQ(c.chaves.Empre, 1);
    EXPECT_EQ(c.chaves.Filia, 1);
    EXPECT_EQ(c.chaves.Codig, 1);
    EXPECT_EQ(c.chaves.Compe, "201812");  // today's month, not the session's 201811
    EXPECT_EQ(c.chaves.Dtope.toDateTime(), QDateTime(QDate(2018, 12, 3), QTime(14, 5, 0)));
    EXPECT_EQ(c.empresa, "1");
    // The event carries the code as text with six digits, while the key above holds it as the
    // number 1.
    EXPECT_EQ(c.codigo, "000001");
    EXPECT_EQ(c.matriz, 1);
    // Only the first eight characters of the category list are compared, so categories may be
    // added after 202 without touching this test.
    EXPECT_EQ(c.categorias.left(8), "(201,202");
}

// The category decides which table the warning is for: 901 and 721 lead to 2300, while 101 and a
// category of 0 lead to 2200.
TEST_F(Funcionario, WarningsAfterASaveFollowTheCategory)
{
    struct Caso {
        int codigo;
        const char* categoria;  // statement, or ""
        int tabela;
    } casos[] = {
        {5, "", 2300},  // intern, 901
        {6, "", 2300},  // director, 721
        {1, "", 2200},  // 101
        {1, "Update TabFpFun3 Set Categ_Fun3 = 0 Where Empre_Fun3 = 1 And Codig_Fun3 = 1", 2200},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        if (*c.categoria)
            base.exec(QString::fromLatin1(c.categoria));
        avisos.clear();
        carregar(c.codigo);
        gravar();
        // Exactly one warning per save, carrying the table and the employee's code.
        EXPECT_EQ(avisos, (std::vector<TAviso>{{c.tabela, c.codigo, 1, 0}}));
        EXPECT_FALSE(tela->emEdicao());
        // After the save the screen is empty again, with the focus on the code, ready for the next
        // employee.
        EXPECT_EQ(texto("cxTxtNomef_Func"), "");
        EXPECT_EQ(focado(), "cxTxtCodig_Func");
    }
}

// Correction mode opens the screen as a modal window for one named field. What is already filled
// is locked, so that only the gaps can be changed.
TEST_F(Funcionario, CorrectionModeLocksFilledFieldsAndFocusesThePisOnItsPage)
{
    // A filled PIS would be locked like the other fields, so it is emptied to leave something to
    // correct.
    base.exec("Update TabFpFunc Set Nopis_Func = Null Where Empre_Func = 1 And Codig_Func = 1");
    // corrigir does not return while its window is open. The steps are therefore queued beforehand
    // and run from the window's own event loop.
    QTimer::singleShot(0, [] {
        auto* t = dynamic_cast<TFrmTabCadIniVinculo*>(QApplication::activeModalWidget());
        ASSERT_NE(t, nullptr);
        // The result of the search is used at once, so the name has to be that of a control on the
        // screen.
        const auto habilitado = [t](const char* nome) { return t->findChild<QWidget*>(QString::fromLatin1(nome))->isEnabled(); };
        EXPECT_FALSE(habilitado("cxTxtNomef_Func"));
        EXPECT_FALSE(habilitado("cxTxtCargo_Func"));   // filled
        EXPECT_FALSE(habilitado("cxButCargo_Func"));   // follows its field
        EXPECT_FALSE(habilitado("cxDatDtadm_Func"));
        EXPECT_FALSE(habilitado("cxCmbContr_Fun3"));   // chosen
        EXPECT_FALSE(habilitado("cxCmbAlvar_Func"));   // "Não", past the first item
        EXPECT_TRUE(habilitado("cxTxtMatrs_Fun3"));    // empty
        EXPECT_TRUE(habilitado("cxButAlvar_Fun3"));    // process buttons stay
        EXPECT_TRUE(habilitado("cxButPesta_Fun3"));
        EXPECT_TRUE(habilitado("cxChkDefic_Fun3"));    // never locked
        EXPECT_FALSE(habilitado("cxCmbCbras_Fun3"));   // an item is chosen
        EXPECT_TRUE(habilitado("cxTxtNopis_Func"));
        // The PIS is on the personal data page, so the screen must have left the contract page by
        // itself.
        EXPECT_EQ(t->PagControle->currentIndex(), 1);
        EXPECT_EQ(t->focusWidget(), t->findChild<QWidget*>("cxTxtNopis_Func"));
        // The last digit is a right check digit. A wrong one would be refused with "PIS inválido
        // !", the window would stay open and corrigir would not return.
        QTest::keyClicks(t->findChild<QLineEdit*>("cxTxtNopis_Func"), "12057438629");
        t->dxBarLbGravar->click();
    });
    // The field asked for is NOPIS_INSSF_FUNC and the focus goes to cxTxtNopis_Func, so the names
    // are matched by a mapping. An empty result counts as false and fails the test.
    EXPECT_TRUE(TCorrecaoCampos::corrigir(2200, nullptr, {1, 0, "NOPIS_INSSF_FUNC"}).value_or(false));
    EXPECT_EQ(coluna("TabFpFunc", "NOPIS_FUNC", 1), "12057438629");
    // The same save from the normal screen would have given a warning for table 2200; in
    // correction mode it must not.
    EXPECT_TRUE(avisos.empty());

    QTimer::singleShot(0, [] {
        auto* t = dynamic_cast<TFrmTabCadIniVinculo*>(QApplication::activeModalWidget());
        ASSERT_NE(t, nullptr);
        t->dxBarLbCancelar->click();
    });
    // Cancelling has to return a definite false. The fallback is true here, so an empty result
    // fails just as it does above.
    EXPECT_FALSE(TCorrecaoCampos::corrigir(2300, nullptr, {5, 0, "NAPOL_ESTG"}).value_or(true));
    EXPECT_EQ(TCorrecaoCampos::classeTela(2300), funcionarioTela);
}
