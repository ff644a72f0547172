// The tax-allotment screen on the demo database: the company it needs, the
// type list, the registration numbers with their checks, the contractor's and
// owner's kind read from the stored number, the S-1020 registration, the
// warnings after a save and correction mode.
#include "RegistroCadastro.h"

#include "foundation/forms/FormStyle.h"
#include "payroll/records/TableRecords.h"

#include <QTimer>

using cadastrotest::fDiferencas;
using cadastrotest::fLinha;
using cadastrotest::TAviso;

namespace {

const QString lotacoes = QStringLiteral("TFrmTabLotacao");

// Adds to the registering fixture a session set to one company and an allotment 7 whose odd
// contents the demo data need not supply. The tests work on allotments 1, 2 and 7 of company 1.
class Lotacao : public cadastrotest::CadastroRegistrado {
protected:
    void SetUp() override
    {
        CadastroRegistrado::SetUp();
        // The screen needs one company in the session.
        FProcessamento = IntProcessamento;
        // A global that outlives the test, which is why its former value was kept first and
        // TearDown puts it back.
        IntProcessamento = ProcessamentoEmpresa;
        // Allotment 7: a contractor with a CPF, an owner with neither check, no registration number.
        base.exec("Insert Into TabFpLota (Empre_Lota, Codig_Lota, Descr_Lota, Tplot_Lota, Cdfpa_Lota, Cdter_Lota, "
                  "Contr_Lota, Propr_Lota) Values (1, 7, 'OBRA DE TERCEIRO', 0, '507', '0115', '52998224725', '12345')");
    }
    void TearDown() override
    {
        CadastroRegistrado::TearDown();
        IntProcessamento = FProcessamento;
    }
    void carregar(int codigo) { carregarChave(lotacoes, QStringLiteral("cxTxtCodig_Lota"), QString::number(codigo)); }
    // An allotment is found by company and code together; the company is always 1 here, the one
    // the inserted row belongs to.
    QMap<QString, QString> lotacao(int codigo)
    {
        return fLinha(base, TTabFpLota::staticMeta(), QStringLiteral("Empre_Lota = 1 And Codig_Lota = %1").arg(codigo));
    }
    // What IntProcessamento held before the test; meaningful only between SetUp and TearDown.
    int FProcessamento = 0;
};

}  // namespace

TEST_F(Lotacao, WithoutOneCompanyTheScreenDoesNotOpen)
{
    for (int grupo : {3, 5}) {
        SCOPED_TRACE(grupo);
        base.mensagens().clear();
        IntProcessamento = grupo;
        // The factory is called directly, without a parent window, because the refusal comes as an
        // exception while the screen is being made. The message is shown once, and the exception
        // adds none of its own.
        EXPECT_THROW(TRegistroTelas::fabrica(lotacoes)(nullptr), EAbortSilencioso);
        EXPECT_EQ(base.mensagens().texts(), QStringList{"Selecione uma empresa !"});
    }
    // The loop left 5 in the global, and with that the screen would be refused again.
    IntProcessamento = ProcessamentoEmpresa;
    abrir(lotacoes);
    EXPECT_EQ(tela->windowTitle(), "Lotações");
}

// The kind follows from which check the stored digits pass: 27865757000102 is a valid CNPJ,
// 52998224725 a valid CPF, and 12345 is neither, so its kind stays blank and it is shown without a
// layout.
TEST_F(Lotacao, TheKindOfContractorAndOwnerIsReadFromTheStoredNumber)
{
    carregar(2);
    EXPECT_EQ(texto("cxTxtTplot_Lota"), "04");
    EXPECT_TRUE(campo<QPlainTextEdit>("cxMmTplot_Lota")->toPlainText().startsWith(" Pessoa Jurídica Tomadora"));
    EXPECT_EQ(texto("cxTxtNoCno_Lota"), "510012345678");
    EXPECT_EQ(texto("cxCmbContr_Lota"), "1 - CNPJ");
    EXPECT_EQ(texto("cxTxtContr_Lota"), "27.865.757/0001-02");
    EXPECT_EQ(texto("cxCmbPropr_Lota"), "1 - CNPJ");
    EXPECT_EQ(focado(), "cxTxtDescr_Lota");
    tela->dxBarLbCancelar->click();
    // Position 0 is the blank kind, 1 is CNPJ and 2 is CPF. Cancelling must go back to blank, or
    // the next allotment would start with the kind of this one.
    EXPECT_EQ(campo<QComboBox>("cxCmbContr_Lota")->currentIndex(), 0);

    chaveConsulta = QStringLiteral("0007");
    tela->dxBarConsultar->click();
    EXPECT_EQ(consultas, QStringList{"TABFPLOTA"});
    EXPECT_EQ(texto("cxCmbContr_Lota"), "2 - CPF");
    EXPECT_EQ(texto("cxTxtContr_Lota"), "529.982.247/25");
    EXPECT_EQ(texto("cxCmbPropr_Lota"), "");
    EXPECT_EQ(texto("cxTxtPropr_Lota"), "12345");
    // A type stored as 0 is "00", which the list holds.
    EXPECT_EQ(texto("cxTxtTplot_Lota"), "00");
    EXPECT_EQ(campo<QPlainTextEdit>("cxMmTplot_Lota")->toPlainText(), " Não informado");
    // Choosing a kind gives the number its layout.
    campo<QComboBox>("cxCmbPropr_Lota")->setCurrentIndex(1);
    // The CNPJ layout fills from the left, so five digits give "12.345". The number is not checked
    // at this point, as the empty message list below shows.
    EXPECT_EQ(texto("cxTxtPropr_Lota"), "12.345");
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(" / ").toStdString();
}

// The wrong numbers differ from valid ones in the last digit alone, so it is the check digits that
// refuse them: 529982247 calls for 25 and not 26, 278657570001 for 02 and not 03, 112223330001 for
// 81 and not 80.
TEST_F(Lotacao, RefusedEntriesShowTheirMessageAndWriteNothing)
{
    struct Caso {
        const char* nome;
        const char* campo;
        const char* valor;
        int contratante;  // the contractor's kind (-1: as loaded)
        const char* mensagem;
        const char* depois;  // the field's text after the refusal (none: not looked at)
    } casos[] = {
        {"description", "cxTxtDescr_Lota", " ", -1, "Campo descrição da lotação obrigatório !", nullptr},
        {"type not in the list", "cxTxtTplot_Lota", "11", -1, "Tipo de Lotação Inválida!", ""},
        {"CNPJ", "cxTxtNoCgc_Lota", "27865757000103", -1, "CNPJ Inválido !", nullptr},
        {"CPF", "cxTxtNoCpf_Lota", "52998224726", -1, "CPF inválido !", nullptr},
        {"FPAS", "cxTxtCdfpa_Lota", "", -1, "Informe o Código Fpas !", nullptr},
        {"Terceiros", "cxTxtCdter_Lota", "", -1, "Informe o Código de Terceiros !", nullptr},
        {"contractor's CNPJ", "cxTxtContr_Lota", "27865757000103", 1, "CNPJ Inválido!", nullptr},
        {"contractor's CPF", "cxTxtContr_Lota", "52998224726", 2, "CPF Inválido!", nullptr},
        {"owner's CNPJ", "cxTxtPropr_Lota", "11222333000180", -1, "CNPJ Inválido!", nullptr},
    };
    // One reading serves all the cases, since none of them may write to allotment 2.
    const auto antes = lotacao(2);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        carregar(2);
        base.mensagens().clear();
        // Chosen before the number is typed, because the kind decides which check the number gets.
        // With -1 the CNPJ kind loaded with allotment 2 stays, and the owner's case relies on
        // that.
        if (c.contratante >= 0)
            campo<QComboBox>("cxCmbContr_Lota")->setCurrentIndex(c.contratante);
        digitar(QString::fromUtf8(c.campo), QString::fromUtf8(c.valor));
        tela->dxBarLbGravar->click();
        EXPECT_TRUE(tela->emEdicao());
        EXPECT_EQ(base.mensagens().texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(focado(), QString::fromUtf8(c.campo));
        // This tests the pointer and not the text: an empty string means the field must have been
        // emptied, as happens with a type outside the list.
        if (c.depois) {
            EXPECT_EQ(texto(QString::fromUtf8(c.campo)), QString::fromUtf8(c.depois));
        }
        EXPECT_EQ(fDiferencas(antes, lotacao(2)), QStringList{});
    }
    // The key: zero, and an allotment the company lacks (emptied).
    for (const char* codigo : {"0", "9"}) {
        abrir(lotacoes);
        base.mensagens().clear();
        digitar("cxTxtCodig_Lota", QString::fromLatin1(codigo));
        enter("cxTxtCodig_Lota");
        EXPECT_FALSE(tela->emEdicao());
        EXPECT_EQ(base.mensagens().texts(),
                  QStringList{QString::fromUtf8(codigo[0] == '0' ? "Informar código da lotação !" : "Lotação não cadastrada !")});
        // A zero is left in the field and shown with four digits, while a code that is not found
        // is cleared.
        EXPECT_EQ(texto("cxTxtCodig_Lota"), codigo[0] == '0' ? "0000" : "");
    }
}

TEST_F(Lotacao, SavedValuesAndTheUncheckedNumberOfABlankKind)
{
    // The first round lets each allotment be rewritten in the form the screen gives its values;
    // the second shows that one more save changes nothing.
    for (int codigo : {1, 2, 7}) {
        carregar(codigo);
        gravar();
    }
    for (int codigo : {1, 2, 7}) {
        SCOPED_TRACE(codigo);
        const auto antes = lotacao(codigo);
        carregar(codigo);
        gravar();
        EXPECT_EQ(fDiferencas(antes, lotacao(codigo)), QStringList{});
    }
    struct Caso {
        const char* nome;
        const char* campo;
        const char* valor;
        const char* coluna;
        const char* gravado;
    } casos[] = {
        {"empty type", "cxTxtTplot_Lota", "", "TPLOT_LOTA", "0"},
        {"type 2", "cxTxtTplot_Lota", "2", "TPLOT_LOTA", "2"},
        {"short CNPJ padded", "cxTxtNoCgc_Lota", "191", "NOCGC_LOTA", "00000000000191"},
        {"CPF as digits", "cxTxtNoCpf_Lota", "52998224725", "NOCPF_LOTA", "52998224725"},
        {"owner not checked while its kind is blank", "cxTxtPropr_Lota", "999", "PROPR_LOTA", "999"},
        {"FPAS", "cxTxtCdfpa_Lota", "515", "CDFPA_LOTA", "515"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Read for each case, as the values saved by the earlier ones remain in allotment 7.
        const auto antes = lotacao(7);
        carregar(7);
        digitar(QString::fromUtf8(c.campo), QString::fromUtf8(c.valor));
        gravar();
        const auto depois = lotacao(7);
        EXPECT_EQ(depois.value(QString::fromUtf8(c.coluna)), QString::fromUtf8(c.gravado));
        // At most one, not exactly one: the empty type is stored as 0, which allotment 7 already
        // has, so that case changes nothing.
        EXPECT_LE(fDiferencas(antes, depois).size(), 1);
    }
    EXPECT_EQ(cadastrotest::fSemAvisos(base.mensagens().texts()), QStringList{});
    // The last save was of allotment 7, and its notice carries the company 1 after the code.
    EXPECT_EQ(avisos.back(), (TAviso{1020, 7, 1, 0}));
}

TEST_F(Lotacao, AChangedAllotmentRegistersUnderTheHeadOffice)
{
    ligarRegistro();
    carregar(1);
    digitar("cxTxtDescr_Lota", "LOTAÇÃO DA SEDE");
    gravar();
    ASSERT_EQ(chamadas().size(), 1u);
    const auto& c = chamadas().front();
    EXPECT_EQ(c.tabela, panel::TEsocialTabelas::S1020);
    // Company 1 is its own head office, so company, branch and Matriz all come out as 1.
    EXPECT_EQ(c.chaves.Empre, 1);
    EXPECT_EQ(c.chaves.Filia, 1);
    EXPECT_EQ(c.chaves.Codig, 1);
    EXPECT_EQ(c.chaves.Compe, "201811");
    EXPECT_EQ(c.s1020.Empre_Lota, 1);
    EXPECT_EQ(c.s1020.Codig_Lota, 1);
    EXPECT_EQ(c.s1020.Matriz, 1);
}

// The three registration numbers open or lock as one. Allotment 7 has none of them and all are
// open; allotment 2 has a CNO, and the CNPJ and CPF are locked along with it.
TEST_F(Lotacao, CorrectionModeLocksTheRegistrationNumbersTogether)
{
    struct Caso {
        int codigo;
        const char* campo;  // as the analyser names it
        bool abertos;       // CNPJ, CPF and CNO open
        const char* foco;
    } casos[] = {
        {7, "NOCGC_NOCPF_NOCNO_LOTA", true, "cxTxtNoCgc_Lota"},
        {2, "CONTR_PROPR_LOTA", false, "cxTxtTplot_Lota"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // Queued before corrigir, which stays inside the modal dialog until the click on cancel at
        // the end. The case is copied into the lambda.
        QTimer::singleShot(0, [c] {
            auto* t = dynamic_cast<forms::TTelaCadastro*>(QApplication::activeModalWidget());
            ASSERT_NE(t, nullptr);
            for (const char* nome : {"cxTxtNoCgc_Lota", "cxTxtNoCpf_Lota", "cxTxtNoCno_Lota"})
                EXPECT_EQ(t->findChild<QWidget*>(QString::fromLatin1(nome))->isEnabled(), c.abertos) << nome;
            EXPECT_FALSE(t->findChild<QWidget*>("cxTxtDescr_Lota")->isEnabled());
            EXPECT_FALSE(t->findChild<QWidget*>("cxTxtCdfpa_Lota")->isEnabled());
            if (c.codigo == 2) {
                // A contractor with its kind: locked with its list; the type is not "00".
                EXPECT_FALSE(t->findChild<QWidget*>("cxTxtContr_Lota")->isEnabled());
                EXPECT_FALSE(t->findChild<QWidget*>("cxCmbContr_Lota")->isEnabled());
                EXPECT_FALSE(t->findChild<QWidget*>("cxTxtTplot_Lota")->isEnabled());
            } else {
                EXPECT_EQ(t->focusWidget(), t->findChild<QWidget*>(QString::fromUtf8(c.foco)));
                // A type stored as 0 counts as not filled in, so it can be corrected; allotment 2
                // has type 04 and is locked.
                EXPECT_TRUE(t->findChild<QWidget*>("cxTxtTplot_Lota")->isEnabled());
                // The owner's 12345 is filled in but has no kind, and that keeps it open.
                EXPECT_TRUE(t->findChild<QWidget*>("cxTxtPropr_Lota")->isEnabled());
            }
            t->dxBarLbCancelar->click();
        });
        // A cancelled correction returns false. With value_or(true) an empty result fails the
        // check too, so it cannot pass for a cancellation.
        EXPECT_FALSE(TCorrecaoCampos::corrigir(1020, nullptr, {c.codigo, 0, QString::fromUtf8(c.campo)}).value_or(true));
    }
}
