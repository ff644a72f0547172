// The pay-items screen on the demo database: the key's limits and the
// "Provento"/"Desconto" label, the incidence lists with their codes, the
// percentage limit, the nature lookup, the S-1010 registration with the
// company as key, the warnings after a save and correction mode.
#include "RegistroCadastro.h"

#include "payroll/records/TableRecords.h"

#include <QLabel>
#include <QTimer>

using cadastrotest::fDiferencas;
using cadastrotest::fLinha;
using cadastrotest::TAviso;

namespace {

const QString rubricas = QStringLiteral("TFrmTabRubricas");

// Each test drives the screen through carregar and then reads the stored row through rubrica, so
// what the screen shows is checked against the database and not against the screen itself.
class Rubricas : public cadastrotest::CadastroRegistrado {
protected:
    void SetUp() override
    {
        // The base SetUp comes first: it empties the list of recorded dialog calls and installs
        // the recorder, and the rows below are then added to the demo data.
        CadastroRegistrado::SetUp();
        // The nature of the demo's pay items 601 to 646.
        base.exec("Insert Into TabEsTabe (Tabel_Tabe, Codig_Tabe, Descr_Tabe) Values ('03', '1099', "
                  "'Outras verbas salariais')");
        // Items on both sides of the limits the tests check: 499 is the last "Provento", 500 the
        // first "Desconto" and 799 the highest code the key takes. Both %1 marks take the same
        // code, so item 499 is described as "EVENTO 499".
        for (int codigo : {499, 500, 799})
            base.exec(QStringLiteral("Insert Into TabFpEven (Codig_Even, Descr_Even, Rotin_Even, Perce_Even, Natur_Even, "
                                     "Iinss_Even, Ifgts_Even, Iirrf_Even, Isind_Even, Indsr_Even, Iferi_Even, I13sl_Even, "
                                     "Iresc_Even, Obser_Even) Values (%1, 'EVENTO %1', '15', 0, 1000, 11, 11, 11, 11, 0, 0, 0, 0, '')")
                          .arg(codigo));
    }
    // A load that fails is a fatal failure inside carregarChave, but it returns from that helper
    // only; the calling test goes on with its next line.
    void carregar(int codigo) { carregarChave(rubricas, QStringLiteral("cxTxtCodig_Even"), QString::number(codigo)); }
    QMap<QString, QString> rubrica(int codigo)
    {
        // The map's keys are the column names as the record class spells them, so tests look them
        // up in capitals, such as "NATUR_EVEN". A misspelt name gives an empty string, not an
        // error.
        return fLinha(base, TTabFpEven::staticMeta(), QStringLiteral("Codig_Even = %1").arg(codigo));
    }
    QString rotulo() const { return tela->findChild<QLabel*>("cxLblTipEvent")->text(); }
};

}  // namespace

TEST_F(Rubricas, TheKeyTakesCodesBelow800AndNamesTheKind)
{
    struct Caso {
        const char* digitado;
        const char* mostrado;
        const char* mensagem;  // none: it loads
        const char* tipo;
    } casos[] = {
        {"0", "000", "Informar evento !", ""},
        {"800", "800", "Evento máximo 799 !", ""},
        {"999", "999", "Evento máximo 799 !", ""},
        {"798", "798", "Evento não cadastrado !", ""},
        {"799", "799", nullptr, "Desconto"},
        {"499", "499", nullptr, "Provento"},
        {"500", "500", nullptr, "Desconto"},
        {"1", "001", nullptr, "Provento"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        // The screen is opened again for each case, so the label and the editing state of the case
        // before cannot pass for this one's.
        abrir(rubricas);
        base.mensagens().clear();
        digitar("cxTxtCodig_Even", QString::fromUtf8(c.digitado));
        enter("cxTxtCodig_Even");
        // The key is filled up to three digits even when it is refused: "0" becomes "000" and "1"
        // becomes "001".
        EXPECT_EQ(texto("cxTxtCodig_Even"), QString::fromUtf8(c.mostrado));
        EXPECT_EQ(tela->emEdicao(), c.mensagem == nullptr);
        EXPECT_EQ(base.mensagens().texts(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
        // A refused code leaves the label empty, so 800 shows no kind although it lies above 500.
        EXPECT_EQ(rotulo(), QString::fromUtf8(c.tipo));
        if (c.mensagem) {
            EXPECT_EQ(focado(), "cxTxtCodig_Even");
        }
    }
    // Loaded: the routine with its name, the nature described, the percentage with four decimals.
    carregar(50);
    EXPECT_EQ(texto("cxTxtDescr_Even"), "HORA EXTRA 50%");
    EXPECT_EQ(campo<QPlainTextEdit>("cxMmRotin_Even")->toPlainText(), "15-Horas Extras");
    EXPECT_EQ(texto("cxTxtNatur_Even"), "1003");
    // The description is expected with its leading space; the same holds for the natures checked
    // further on.
    EXPECT_EQ(campo<QPlainTextEdit>("cxMmNatur_Even")->toPlainText(), " Horas extraordinárias");
    EXPECT_EQ(texto("cxTxtPerce_Even"), "50,0000");
    EXPECT_EQ(texto("cxCmbIinss_Even").left(5), "11 - ");
    EXPECT_EQ(texto("cxCmbIndsr_Even"), "1 - Sim");
    EXPECT_EQ(focado(), "cxTxtDescr_Even");
    // Cancelling has to clear what was derived from the record too, the kind label and the
    // routine's text, not just the typed fields.
    tela->dxBarLbCancelar->click();
    EXPECT_EQ(rotulo(), "");
    EXPECT_EQ(campo<QPlainTextEdit>("cxMmRotin_Even")->toPlainText(), "");
    // The key the lookup will answer with must be set before the click, because the click both
    // opens the lookup and loads the chosen record.
    chaveConsulta = QStringLiteral("400");
    tela->dxBarConsultar->click();
    EXPECT_EQ(consultas, QStringList{"TABFPEVEN"});
    EXPECT_EQ(texto("cxTxtDescr_Even"), "ASSISTÊNCIA MÉDICA");
    EXPECT_EQ(focado(), "cxTxtDescr_Even");
}

TEST_F(Rubricas, IncidenceCodesRoundTripAndNotInformedIsMinusOne)
{
    // Every pay item of the demo with a known nature loads and saves back the same columns (after
    // the first save, which writes empty notes for NULL ones).
    const QStringList codigos = base.scalar("Select Cast(List(Codig_Even, ',') As VarChar(4000)) From TabFpEven E Where Codig_Even < 800 And "
                                             "(Natur_Even <= 0 Or Exists (Select 1 From TabEsTabe Where Tabel_Tabe = '03' "
                                             "And Codig_Tabe = Cast(E.Natur_Even As VarChar(10))))").split(u',');
    for (const QString& codigo : codigos) {
        carregar(codigo.toInt());
        gravar();
    }
    // The row is read after the first save, so the comparison covers the second save alone:
    // loading a code into its list and saving it again must give the same code.
    for (const QString& codigo : codigos) {
        SCOPED_TRACE(codigo.toStdString());
        const auto antes = rubrica(codigo.toInt());
        carregar(codigo.toInt());
        gravar();
        EXPECT_EQ(fDiferencas(antes, rubrica(codigo.toInt())), QStringList{});
    }
    carregar(602);
    EXPECT_EQ(texto("cxCmbIinss_Even"),
              "01 - Não é Base de Cálculo em função de acordos internacionais de previdência social");
    carregar(603);
    EXPECT_EQ(texto("cxCmbIirrf_Even"), "09 - Outras verbas não consideradas como base de cálculo ou rendimento");
    tela->dxBarLbCancelar->click();

    // The position in the list is not the code that is stored: position 3 of the FGTS list saves
    // 12 and position 19 of the INSS list saves 51, while position 0 saves -1.
    struct Caso {
        const char* nome;
        const char* campo;
        int posicao;
        const char* coluna;
        const char* gravado;
    } casos[] = {
        {"INSS not informed", "cxCmbIinss_Even", 0, "IINSS_EVEN", "-1"},
        {"IRRF not informed", "cxCmbIirrf_Even", 0, "IIRRF_EVEN", "-1"},
        {"FGTS 13th salary", "cxCmbIfgts_Even", 3, "IFGTS_EVEN", "12"},
        {"union discounted", "cxCmbIsind_Even", 3, "ISIND_EVEN", "31"},
        {"INSS Salário-Família", "cxCmbIinss_Even", 19, "IINSS_EVEN", "51"},
        {"IRRF daily allowances", "cxCmbIirrf_Even", 31, "IIRRF_EVEN", "72"},
        {"DSR no", "cxCmbIndsr_Even", 2, "INDSR_EVEN", "2"},
        {"13th salary yes", "cxCmbI13sl_Even", 1, "I13SL_EVEN", "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases run one after the other on the same item without a reset, so each starts from
        // what the previous one saved. The INSS column goes to -1 in the first case and from -1 to
        // 51 in the fifth.
        const auto antes = rubrica(400);
        carregar(400);
        campo<QComboBox>(QString::fromUtf8(c.campo))->setCurrentIndex(c.posicao);
        gravar();
        const auto depois = rubrica(400);
        EXPECT_EQ(depois.value(QString::fromUtf8(c.coluna)), QString::fromUtf8(c.gravado));
        // Exactly one difference proves two things: the chosen column really changed, and the save
        // left every other column as it was.
        EXPECT_EQ(fDiferencas(antes, depois).size(), 1) << fDiferencas(antes, depois).join(", ").toStdString();
        // Loaded again, the list shows what was saved.
        carregar(400);
        EXPECT_EQ(campo<QComboBox>(QString::fromUtf8(c.campo))->currentIndex(), c.posicao);
        tela->dxBarLbCancelar->click();
    }
    // A code the list does not hold shows the "not informed" item.
    base.exec("Update TabFpEven Set Iinss_Even = 77, Iirrf_Even = Null Where Codig_Even = 1");
    carregar(1);
    EXPECT_EQ(campo<QComboBox>("cxCmbIinss_Even")->currentIndex(), 0);
    // NULL is treated like the unknown code 77: both fall back to position 0.
    EXPECT_EQ(campo<QComboBox>("cxCmbIirrf_Even")->currentIndex(), 0);
}

TEST_F(Rubricas, PercentageNatureAndDescriptionChecks)
{
    // A case with a message must be refused and leaves the column and its value null, since they
    // are read for saved cases only. The field serves twice: the value is typed there, and after a
    // refusal the focus must be there.
    struct Caso {
        const char* nome;
        const char* campo;
        const char* valor;
        const char* mensagem;  // none: saved
        const char* coluna;
        const char* gravado;
    } casos[] = {
        {"1000 accepted", "cxTxtPerce_Even", "1000,0000", nullptr, "PERCE_EVEN", "1000.0000"},
        {"above 1000", "cxTxtPerce_Even", "1000,0001", "O Percentual não pode ser maior que 1000 !", nullptr, nullptr},
        {"fraction", "cxTxtPerce_Even", "12,3456", nullptr, "PERCE_EVEN", "12.3456"},
        {"nature empty", "cxTxtNatur_Even", "", nullptr, "NATUR_EVEN", "0"},
        {"nature zero", "cxTxtNatur_Even", "0", nullptr, "NATUR_EVEN", "0"},
        {"nature unknown", "cxTxtNatur_Even", "1234", "Natureza da Rubrica não cadastrada !", nullptr, nullptr},
        {"nature known", "cxTxtNatur_Even", "9213", nullptr, "NATUR_EVEN", "9213"},
        {"blank description", "cxTxtDescr_Even", "  ", "Descrição do evento obrigatório !", nullptr, nullptr},
    };
    // The percentage limit is inclusive: 1000,0000 is saved and 1000,0001, one step of the fourth
    // decimal higher, is refused. Values are typed with a comma and read back from the database
    // with a point, and an empty nature is stored as 0.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto antes = rubrica(400);
        carregar(400);
        // Cleared after the load, so that only messages caused by the typed value and the save are
        // compared.
        base.mensagens().clear();
        digitar(QString::fromUtf8(c.campo), QString::fromUtf8(c.valor));
        tela->dxBarLbGravar->click();
        if (c.mensagem) {
            EXPECT_TRUE(tela->emEdicao());
            EXPECT_EQ(base.mensagens().texts(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(focado(), QString::fromUtf8(c.campo));
            // A refusal must come before anything is written: the stored row is still the one read
            // before the load.
            EXPECT_EQ(fDiferencas(antes, rubrica(400)), QStringList{});
            tela->dxBarLbCancelar->click();
        } else {
            EXPECT_FALSE(tela->emEdicao()) << base.mensagens().texts().join(" / ").toStdString();
            EXPECT_EQ(cadastrotest::fSemAvisos(base.mensagens().texts()), QStringList{});
            EXPECT_EQ(rubrica(400).value(QString::fromUtf8(c.coluna)), QString::fromUtf8(c.gravado));
        }
    }
    // Enter in the nature describes it; the list button puts the chosen code in.
    carregar(400);
    digitar("cxTxtNatur_Even", "1020");
    enter("cxTxtNatur_Even");
    EXPECT_EQ(campo<QPlainTextEdit>("cxMmNatur_Even")->toPlainText(), " Férias");
    chaveConsulta = QStringLiteral("9201");
    // No Enter follows the choice: the click alone must fill in both the code and its description.
    campo<QAbstractButton>("cxButNatur_Even")->click();
    EXPECT_EQ(consultas.last(), "TABFPTABE_03");
    EXPECT_EQ(texto("cxTxtNatur_Even"), "9201");
    EXPECT_EQ(campo<QPlainTextEdit>("cxMmNatur_Even")->toPlainText(), " Contribuição previdenciária");
}

TEST_F(Rubricas, AChangedPayItemRegistersWithTheLoginCompanyAndItsList)
{
    ligarRegistro();
    // The company is switched before the screen is opened and the item saved, so that 2 is the
    // login company for the whole operation.
    IntEmpresaAtual = 2;
    carregar(400);
    digitar("cxTxtDescr_Even", "PLANO DE SAÚDE");
    gravar();
    // This global outlives the test, so it is put back before the first assertion that could end
    // the test early.
    IntEmpresaAtual = 1;
    // Fatal on purpose: front() on an empty list would be undefined behaviour.
    ASSERT_EQ(chamadas().size(), 1u);
    const auto& c = chamadas().front();
    EXPECT_EQ(c.tabela, panel::TEsocialTabelas::S1010);
    EXPECT_EQ(c.operacao, panel::TPcOperacao::opAlterar);
    // Pay items are shared: the screen names the login company itself.
    EXPECT_EQ(c.chaves.Codig, 400);
    EXPECT_EQ(c.chaves.Compe, "201811");
    EXPECT_EQ(c.s1010.Codig_Even, 400);
    // Still 2 although the global is 1 again, because the recorder copied the keys at the moment
    // of the call.
    EXPECT_EQ(c.s1010.Empre_1010, 2);
    EXPECT_GT(c.nLista1010, 0);
    EXPECT_EQ(avisos, (std::vector<TAviso>{{1010, 400, 0, 0}}));
}

TEST_F(Rubricas, CorrectionModeLocksTheFilledFields)
{
    // Opens two gaps in an otherwise filled item, a nature of 0 and an IRRF code of -1, which are
    // the fields that must stay enabled.
    base.exec("Update TabFpEven Set Natur_Even = 0, Iirrf_Even = -1 Where Codig_Even = 400");
    // Scheduled before corrigir is called, since that call does not return until its modal dialog
    // closes; the timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto* t = dynamic_cast<forms::TTelaCadastro*>(QApplication::activeModalWidget());
        ASSERT_NE(t, nullptr);
        const auto habilitado = [t](const char* nome) { return t->findChild<QWidget*>(QString::fromLatin1(nome))->isEnabled(); };
        EXPECT_FALSE(habilitado("cxTxtDescr_Even"));
        EXPECT_FALSE(habilitado("cxTxtPerce_Even"));
        EXPECT_FALSE(habilitado("cxMmObser_Even"));
        EXPECT_TRUE(habilitado("cxTxtNatur_Even"));  // 0
        EXPECT_TRUE(habilitado("cxButNatur_Even"));
        EXPECT_FALSE(habilitado("cxCmbIinss_Even"));  // 00 is not the first item
        EXPECT_TRUE(habilitado("cxCmbIirrf_Even"));   // not informed
        // The focus starts in the field of the column named in the call, NATUR_EVEN.
        EXPECT_EQ(t->focusWidget(), t->findChild<QWidget*>("cxTxtNatur_Even"));
        QTest::keyClicks(t->findChild<QLineEdit*>("cxTxtNatur_Even"), "9219");
        // The save also closes the dialog, which lets the corrigir call below return.
        t->dxBarLbGravar->click();
    });
    // The result is an optional: value_or turns a missing answer into false, so only a correction
    // that was really saved passes.
    EXPECT_TRUE(TCorrecaoCampos::corrigir(1010, nullptr, {400, 0, "NATUR_EVEN"}).value_or(false));
    EXPECT_EQ(rubrica(400).value("NATUR_EVEN"), "9219");
    // Unlike the ordinary save in the test above, this one must leave no warning.
    EXPECT_TRUE(avisos.empty());
}
