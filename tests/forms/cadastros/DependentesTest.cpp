// The dependants screen on the demo database: the employee's list of
// dependants, what the two lists, the date and the CPF store, the CPF check,
// the registry's S-2205, the warnings after a save and correction mode.
#include "CadastroTeste.h"

#include "forms/cadastros/dependentes/FrmTabDependentes.h"
#include "panel/registry/PCPainelControle.h"

#include <QTimer>

using cadastrotest::TAviso;

namespace {

// Fixture for the dependants screen. A test opens the window with abrirDependentes(), then picks
// an employee and a list position through real key presses, and reads the stored row back with
// linha() to compare it with what the screen showed or was given.
class Dependentes : public cadastrotest::Cadastro {
protected:
    void SetUp() override
    {
        Cadastro::SetUp();
        IntProcessamento = ProcessamentoEmpresa;
    }
    void TearDown() override
    {
        // The window goes first, while what the base fixture set up is still there for its
        // destructor to use.
        dep.reset();
        Cadastro::TearDown();
    }
    // Builds the screen through the registry by class name, as a child of nothing, so dep is its
    // sole owner. A factory result of another type turns into null in the cast and stops at the
    // assertion.
    void abrirDependentes()
    {
        dep.reset(dynamic_cast<TFrmTabDependentes*>(TRegistroTelas::fabrica(QStringLiteral("TFrmTabDependentes"))(nullptr)));
        ASSERT_NE(dep, nullptr);
        // With the attribute on, closing the window would delete it and dep would then delete it a
        // second time.
        dep->setAttribute(Qt::WA_DeleteOnClose, false);
        dep->show();
        dep->activateWindow();
        // Key presses and the later focusWidget() checks depend on this window being the active
        // one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dep.get()));
    }
    // Looks a child up by object name. A missing name or a wrong T records a failure with the name
    // but still returns null, since EXPECT does not stop the test.
    template <class T = QWidget>
    T* w(const char* nome) const
    {
        T* c = dep->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    // Works only while the employee field is enabled. A loaded employee locks it, so a test must
    // save or click "Cancelar" before it can choose again.
    void escolherFuncionario(int codigo)
    {
        dep->cxTxtFunci_Depe->setFocus();
        dep->cxTxtFunci_Depe->clear();
        QTest::keyClicks(dep->cxTxtFunci_Depe, QString::number(codigo));
        QTest::keyClick(dep->cxTxtFunci_Depe, Qt::Key_Return);
    }
    // Takes the list position, not the dependant's number. The two agree in these tests because
    // position 0 is the blank item: position 2 is "02 - PEDRO HENRIQUE DA SILVA". Return confirms
    // the selection.
    void escolherDependente(int item)
    {
        dep->cxCmbItemd_Depe->setCurrentIndex(item);
        QTest::keyClick(dep->cxCmbItemd_Depe, Qt::Key_Return);
    }
    QStringList itens() const
    {
        QStringList l;
        for (int i = 0; i < dep->cxCmbItemd_Depe->count(); ++i)
            l << dep->cxCmbItemd_Depe->itemText(i);
        return l;
    }
    // Joins birth date, CPF, situation and type with bars, as in "2010-09-03|34720915841|0|0". A
    // null date reads as "<null>" and a null type as -9, so neither can pass for a stored value; a
    // null CPF or situation reads the same as an empty one.
    QString linha(int funci, int item)
    {
        return base.scalar(QStringLiteral("Select Coalesce(Cast(Dtnas_Depe As Varchar(10)), '<null>') || '|' || "
                                          "Coalesce(Nocpf_Depe, '') || '|' || Coalesce(Tipod_Depe, '') || '|' || "
                                          "Coalesce(Tesoc_Depe, -9) From TabFpDepe Where Empre_Depe = 1 And Funci_Depe = "
                                          "%1 And Itemd_Depe = %2")
                               .arg(funci)
                               .arg(item));
    }
    std::unique_ptr<TFrmTabDependentes> dep;
};

}  // namespace

TEST_F(Dependentes, TheEmployeesListAndItsRebuildAfterCancelar)
{
    abrirDependentes();
    EXPECT_EQ(dep->windowTitle(), "Dependentes");
    struct Caso {
        const char* codigo;
        const char* mensagem;
    } recusados[] = {{"0", "Código do funcionário obrigatório !"}, {"77", "Funcionário não cadastrado!"}};
    for (const Caso& c : recusados) {
        // Emptied for each refused code, so the comparison below demands exactly one message and
        // cannot be met by the previous case.
        base.mensagens().clear();
        dep->cxTxtFunci_Depe->clear();
        QTest::keyClicks(dep->cxTxtFunci_Depe, QString::fromLatin1(c.codigo));
        QTest::keyClick(dep->cxTxtFunci_Depe, Qt::Key_Return);
        EXPECT_EQ(base.mensagens().texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_FALSE(dep->cxCmbItemd_Depe->isEnabled());
    }

    escolherFuncionario(1);
    EXPECT_EQ(dep->cxTxtFunci_Depe->text(), "000001");
    EXPECT_EQ(dep->cxMmFunci_Depe->toPlainText(), " JOSÉ CARLOS DA SILVA");
    EXPECT_EQ(itens(), (QStringList{"", "01 - MARIA APARECIDA DA SILVA", "02 - PEDRO HENRIQUE DA SILVA"}));
    EXPECT_FALSE(dep->cxTxtFunci_Depe->isEnabled());
    EXPECT_TRUE(dep->cxCmbItemd_Depe->isEnabled());
    // The blank item does nothing.
    base.mensagens().clear();
    escolherDependente(0);
    EXPECT_FALSE(w("cxDatDtnas_Depe")->isEnabled());
    EXPECT_TRUE(dep->cxCmbItemd_Depe->isEnabled());
    EXPECT_TRUE(base.mensagens().entries().isEmpty());

    // A dependant added meanwhile shows when the same employee is chosen after "Cancelar".
    base.exec("Insert Into TabFpDepe (Empre_Depe, Funci_Depe, Itemd_Depe, Nomed_Depe) Values (1, 1, 3, 'ANA DA SILVA')");
    // "Cancelar" forgets the current employee and empties the list. The next choice of employee 1
    // therefore reads the table again and finds the blank item plus three dependants, four
    // entries.
    dep->dxBarLbCancelar->click();
    EXPECT_EQ(dep->nFuncAtual, 0);
    EXPECT_EQ(itens(), QStringList());
    escolherFuncionario(1);
    EXPECT_EQ(itens().size(), 4);

    // An employee without dependants: the blank item alone.
    base.exec("Delete From TabFpDepe Where Empre_Depe = 1 And Funci_Depe = 5");
    dep->dxBarLbCancelar->click();
    escolherFuncionario(5);
    EXPECT_EQ(itens(), QStringList{QString()});

    // "Consultar": the employee and the item of the key, the dependant loaded.
    dep->dxBarLbCancelar->click();
    // The answer the consultation will give: employee and item parted by a semicolon, both with
    // leading zeros. The screen has to split it and load employee 2, item 1 without further keys.
    chaveConsulta = QStringLiteral("000002;01");
    dep->dxBarConsultar->click();
    EXPECT_EQ(consultas.last(), "TABFPDEPE");
    EXPECT_EQ(dep->cxCmbItemd_Depe->currentText(), "01 - LARA RODRIGUES SANTOS");
    EXPECT_TRUE(w("cxTxtNocpf_Depe")->isEnabled());
    EXPECT_EQ(forms::fTextoCampo(w("cxTxtNocpf_Depe")), "628.431.905/33");
    // Escape is "Cancelar".
    QTest::keyClick(w("cxTxtNocpf_Depe"), Qt::Key_Escape);
    EXPECT_FALSE(w("cxTxtNocpf_Depe")->isEnabled());
    EXPECT_TRUE(dep->cxTxtFunci_Depe->isEnabled());
}

TEST_F(Dependentes, WhatTheFieldsStoreAndTheCpfCheck)
{
    abrirDependentes();
    escolherFuncionario(1);
    escolherDependente(2);
    ASSERT_TRUE(w("cxCmbTesoc_Depe")->isEnabled());
    EXPECT_EQ(forms::fTextoCampo(w("cxCmbTesoc_Depe")), "03 - Filho(a) ou enteado(a) até 21 (vinte e um) anos;");
    EXPECT_EQ(forms::fTextoCampo(w("cxCmbTipod_Depe")), "Normal");
    EXPECT_EQ(forms::fTextoCampo(w("cxDatDtnas_Depe")), "03/09/2010");
    // The row as it stood before any save, to show that loading a value into a list or mask and
    // writing it back loses nothing.
    const QString antes = linha(1, 2);

    // Load and save without a change keeps the row.
    dep->dxBarLbGravar->click();
    EXPECT_EQ(linha(1, 2), antes);
    // Exactly one notice is expected even though no field changed; its last two numbers match the
    // employee and item just saved.
    EXPECT_EQ(avisos, (std::vector<TAviso>{{2201, 1, 1, 2}}));
    EXPECT_FALSE(w("cxTxtNocpf_Depe")->isEnabled());

    struct Caso {
        const char* nome;
        const char* cpf;
        // The stored value is the position plus one, so no choice becomes 0. In the second case
        // positions 1 and 8 are stored as 2 and 9, and in the third -1 and -1 give "0|0". Loading
        // goes the other way: a stored 3 selects position 2.
        int situacao, tipo;  // list positions (-1 none)
        const char* mensagem;
        const char* gravado;  // the row afterwards ("" unchanged)
    } casos[] = {
        {"wrong CPF", "34720915842", 0, 2, "C.P.F não é válido !", ""},
        {"empty CPF, invalidity, parents", "", 1, 8, "", "2010-09-03||2|9"},
        {"no choice in the lists", "34720915841", -1, -1, "", "2010-09-03|34720915841|0|0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Read anew for each case, since a case that saves changes the row the next one starts
        // from.
        const QString linhaAntes = linha(1, 2);
        base.mensagens().clear();
        escolherFuncionario(1);
        escolherDependente(2);
        auto* cpf = w<QLineEdit>("cxTxtNocpf_Depe");
        cpf->setFocus();
        cpf->clear();
        QTest::keyClicks(cpf, QString::fromLatin1(c.cpf));
        w<QComboBox>("cxCmbTipod_Depe")->setCurrentIndex(c.situacao);
        w<QComboBox>("cxCmbTesoc_Depe")->setCurrentIndex(c.tipo);
        dep->dxBarLbGravar->click();
        if (*c.mensagem) {
            EXPECT_EQ(base.mensagens().texts(), QStringList{QString::fromUtf8(c.mensagem)});
            // A refused save leaves the screen in edit with the cursor on the field at fault, and
            // the row untouched.
            EXPECT_EQ(QApplication::focusWidget(), cpf);
            EXPECT_EQ(linha(1, 2), linhaAntes);
            // Cancelar asks before the typed changes are lost: the answer is "Sim".
            if (dep->fAlterado())
                base.mensagens().queueAnswer(true);
            dep->dxBarLbCancelar->click();
        } else {
            EXPECT_EQ(cadastrotest::fSemAvisos(base.mensagens().texts()), QStringList{});
            EXPECT_EQ(linha(1, 2), QString::fromLatin1(c.gravado));
        }
    }
    // A stored 3 selects the third type again; "1" selects "Normal".
    base.exec("Update TabFpDepe Set Tesoc_Depe = 3, Tipod_Depe = '1' Where Empre_Depe = 1 And Funci_Depe = 1 And Itemd_Depe = 2");
    escolherFuncionario(1);
    escolherDependente(2);
    EXPECT_EQ(w<QComboBox>("cxCmbTesoc_Depe")->currentIndex(), 2);
    EXPECT_EQ(w<QComboBox>("cxCmbTipod_Depe")->currentIndex(), 0);
}

namespace {

// Adds a handler to the control panel that notes what the screen asks to register instead of
// showing anything, so a test can count the calls and look at their contents.
class DependentesRegistro : public Dependentes {
protected:
    void SetUp() override
    {
        Dependentes::SetUp();
        panel::TPCPainelControle::pRegistrarExibirTela(
            [this](panel::TEsocialTabelas t, panel::TPCDados& d, panel::TPcOperacao, TConexao*) {
                // The data arrives by reference, so the values of interest are copied into
                // chamadas during the call and can be checked after the save has finished.
                chamadas.push_back({static_cast<int>(t), d.Esocial.S2205.GerarRegistro, d.Esocial.S2206.GerarRegistro,
                                    d.Esocial.ChavesPrimariasSequencia.Compe, d.Esocial.ChavesPrimariasSequencia.Codig});
                return false;
            });
        pGravarParametro(QStringLiteral("PAIN"), QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("0"));
    }
    void TearDown() override
    {
        // The handler holds a pointer to this fixture, so it is replaced by an empty one before
        // the fixture goes away.
        panel::TPCPainelControle::pRegistrarExibirTela({});
        Dependentes::TearDown();
    }
    struct TChamada {
        int tabela;
        bool s2205, s2206;
        QString compe;
        int codigo;
    };
    std::vector<TChamada> chamadas;
};

}  // namespace

TEST_F(DependentesRegistro, AChangedDependantOffersS2205)
{
    // The expected competence "201901" is the year and month of this fixed day; without it the
    // result would change with the date of the run.
    plat::Clock::setFixed(QDateTime(QDate(2019, 1, 15), QTime(8, 0, 0)));
    abrirDependentes();
    escolherFuncionario(1);
    escolherDependente(1);
    // An unchanged save must not reach the handler. This is the counterpart of the second save,
    // where only the birth date is retyped.
    dep->dxBarLbGravar->click();
    EXPECT_TRUE(chamadas.empty());

    escolherFuncionario(1);
    escolherDependente(1);
    auto* data = w<QLineEdit>("cxDatDtnas_Depe");
    data->setFocus();
    data->clear();
    QTest::keyClicks(data, "06102982");
    dep->dxBarLbGravar->click();
    // Stops here when the count is wrong, because the lines below index the first call; the
    // screen's messages are printed to show why it did not come.
    ASSERT_EQ(chamadas.size(), 1u) << base.mensagens().texts().join(" / ").toStdString();
    EXPECT_EQ(chamadas[0].tabela, static_cast<int>(panel::TEsocialTabelas::S2205));
    EXPECT_TRUE(chamadas[0].s2205);
    EXPECT_FALSE(chamadas[0].s2206);
    EXPECT_EQ(chamadas[0].compe, "201901");
    EXPECT_EQ(chamadas[0].codigo, 1);
}

TEST_F(Dependentes, CorrectionModeLocksFilledFieldsAndClosesOnSaveOrCancel)
{
    // Leaves the CPF as an empty field among filled ones, which is the difference the locks below
    // are checked against.
    base.exec("Update TabFpDepe Set Nocpf_Depe = Null Where Empre_Depe = 1 And Funci_Depe = 1 And Itemd_Depe = 2");
    // corrigir() does not return until its modal window closes, so the steps are scheduled
    // beforehand and run inside that window's event loop. The save at the end is what closes it
    // and lets the test go on.
    QTimer::singleShot(0, [] {
        auto* t = dynamic_cast<TFrmTabDependentes*>(QApplication::activeModalWidget());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->cxCmbItemd_Depe->currentText(), "02 - PEDRO HENRIQUE DA SILVA");
        auto* cpf = t->findChild<QLineEdit*>("cxTxtNocpf_Depe");
        EXPECT_TRUE(cpf->isEnabled());
        EXPECT_FALSE(t->findChild<QWidget*>("cxDatDtnas_Depe")->isEnabled());
        EXPECT_FALSE(t->findChild<QWidget*>("cxCmbTesoc_Depe")->isEnabled());
        // The cursor starts on the column named in the request, NOCPF_DEPE.
        EXPECT_EQ(t->focusWidget(), cpf);
        QTest::keyClicks(cpf, "34720915841");
        t->dxBarLbGravar->click();
    });
    // The key is employee 1, item 2 and the column. The default is the opposite of what is
    // expected, here and in the cancelled call below, so a result without a value fails the test.
    EXPECT_TRUE(TCorrecaoCampos::corrigir(2201, nullptr, {1, 2, "NOCPF_DEPE"}).value_or(false));
    EXPECT_EQ(base.scalar("Select Nocpf_Depe From TabFpDepe Where Empre_Depe = 1 And Funci_Depe = 1 And Itemd_Depe = 2"),
              "34720915841");
    // A save in correction mode raises no notice, unlike the ordinary save, which expects one with
    // 2201.
    EXPECT_TRUE(avisos.empty());

    QTimer::singleShot(0, [] {
        auto* t = dynamic_cast<TFrmTabDependentes*>(QApplication::activeModalWidget());
        ASSERT_NE(t, nullptr);
        t->dxBarLbCancelar->click();
    });
    EXPECT_FALSE(TCorrecaoCampos::corrigir(2201, nullptr, {1, 1, "TESOC_DEPE"}).value_or(true));
}
