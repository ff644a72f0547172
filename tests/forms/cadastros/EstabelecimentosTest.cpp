// The work-places screen on the demo database: the key's cycle, the checks
// and their messages, what each field stores, the S-1005 registration of a
// work place reported as an establishment only, the warnings after a save and
// correction mode.
#include "RegistroCadastro.h"

#include "payroll/records/TableRecords.h"

#include <QListWidget>
#include <QTimer>

using cadastrotest::fDiferencas;
using cadastrotest::fLinha;
using cadastrotest::TAviso;

namespace {

const QString locais = QStringLiteral("TFrmTabEstabelecimentos");

class Estabelecimentos : public cadastrotest::CadastroRegistrado {
protected:
    void carregar(int codigo) { carregarChave(locais, QStringLiteral("cxTxtCodig_Loca"), QString::number(codigo)); }
    QMap<QString, QString> local(int codigo, int empresa = 1)
    {
        return fLinha(base, TTabFpLoca::staticMeta(), QStringLiteral("Empre_Loca = %1 And Codig_Loca = %2").arg(empresa).arg(codigo));
    }
};

}  // namespace

TEST_F(Estabelecimentos, EnterAndConsultarLoadTheCompanysWorkPlace)
{
    abrir(locais);
    EXPECT_EQ(tela->windowTitle(), "Locais");
    EXPECT_EQ(focado(), "cxTxtCodig_Loca");
    EXPECT_FALSE(campo("cxCmbS1005_Loca")->isEnabled());
    digitar("cxTxtCodig_Loca", "1");
    enter("cxTxtCodig_Loca");
    EXPECT_EQ(texto("cxTxtCodig_Loca"), "0001");
    EXPECT_TRUE(tela->emEdicao());
    EXPECT_EQ(texto("cxCmbS1005_Loca"), "Não");
    EXPECT_EQ(texto("cxTxtNoCgc_Loca"), "27.865.757/0001-02");
    EXPECT_EQ(texto("cxCmbRegpt_Loca"), "1 - Manual");
    EXPECT_EQ(texto("cxCmbConap_Loca"), "2 - Obrigado");
    EXPECT_EQ(texto("cxCmbTpCae_Loca"), "0 - Não Informado");
    EXPECT_EQ(texto("cxCmbIntap_Loca"), "Não utiliza ou não contrata aprendiz");
    EXPECT_EQ(texto("cxCmbPatro_Loca"), "");  // NULL
    // The entities only while hiring through an entity.
    EXPECT_FALSE(campo("cxTxtEnted_Loca")->isEnabled());
    campo<QComboBox>("cxCmbIntap_Loca")->setCurrentIndex(2);
    EXPECT_TRUE(campo("cxTxtEnted_Loca")->isEnabled());
    EXPECT_TRUE(campo("cxLstEnted_Loca")->isEnabled());
    // The changed record is discarded after a "Sim".
    base.mensagens().queueAnswer(true);
    tela->dxBarLbCancelar->click();
    EXPECT_EQ(base.mensagens().texts(), QStringList{forms::MsgDescartarAlteracoes});
    base.mensagens().clear();
    EXPECT_FALSE(tela->emEdicao());
    EXPECT_EQ(texto("cxTxtNoCgc_Loca"), "");
    EXPECT_EQ(focado(), "cxTxtCodig_Loca");

    // The lookup of the company's work places; the chosen one loads and "Gerar S-1005:" takes the focus.
    chaveConsulta = QStringLiteral("0002");
    tela->dxBarConsultar->click();
    EXPECT_EQ(consultas, QStringList{"TABFPLOCA"});
    EXPECT_EQ(texto("cxCmbS1005_Loca"), "Sim");
    EXPECT_EQ(texto("cxTxtNoCno_Loca"), "510012345678");
    EXPECT_EQ(focado(), "cxCmbS1005_Loca");
    // The process list button puts the chosen number in, unchecked.
    chaveConsulta = QStringLiteral("2-Judicial;5004321-77.2017.4.01");
    campo<QAbstractButton>("cxButProap_Loca")->click();
    EXPECT_EQ(texto("cxTxtProap_Loca"), "5004321-77.2017.4.01");
    EXPECT_EQ(focado(), "cxTxtProap_Loca");
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(" / ").toStdString();
}

TEST_F(Estabelecimentos, RefusedEntriesShowTheirMessageFocusTheFieldAndWriteNothing)
{
    // Work place 5 belongs to company 2 only.
    base.exec("Insert Into TabFpLoca (Empre_Loca, Codig_Loca, Descr_Loca) Values (2, 5, 'OUTRA EMPRESA')");
    struct Caso {
        const char* nome;
        const char* codigo;
        const char* campo;  // none: the key's own refusal
        const char* valor;
        bool gravar;        // "Gravar" instead of Enter in the field
        const char* mensagem;
        const char* foco;
        const char* chave;  // the key's text after the refusal
    } casos[] = {
        {"zero code", "0", nullptr, nullptr, false, "Informar código do local !", "cxTxtCodig_Loca", "0000"},
        {"another company's work place", "5", nullptr, nullptr, false, "Local não cadastrado !", "cxTxtCodig_Loca", ""},
        {"unknown work place", "77", nullptr, nullptr, false, "Local não cadastrado !", "cxTxtCodig_Loca", ""},
        {"CNPJ check digits", "1", "cxTxtNoCgc_Loca", "27865757000103", false, "CNPJ Inválido !", "cxTxtNoCgc_Loca", nullptr},
        {"CNPJ check digits at save", "1", "cxTxtNoCgc_Loca", "27865757000103", true, "CNPJ Inválido !", "cxTxtNoCgc_Loca", nullptr},
        {"apprentice process unknown", "1", "cxTxtProap_Loca", "123456", true, "Número do Processo não cadastrado !",
         "cxTxtProap_Loca", nullptr},
        {"PCD process unknown", "2", "cxTxtProdf_Loca", "99", true, "Número do Processo não cadastrado !",
         "cxTxtProdf_Loca", nullptr},
        {"entity CNPJ", "1", "cxTxtEnted_Loca", "12345678000100", false, "Informe um CNPJ válido para a Entidade !",
         "cxTxtEnted_Loca", nullptr},
    };
    const auto antes1 = local(1);
    const auto antes2 = local(2);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abrir(locais);
        base.mensagens().clear();
        digitar("cxTxtCodig_Loca", QString::fromUtf8(c.codigo));
        enter("cxTxtCodig_Loca");
        if (c.campo) {
            ASSERT_TRUE(tela->emEdicao());
            if (QString::fromUtf8(c.campo) == "cxTxtEnted_Loca")
                campo<QComboBox>("cxCmbIntap_Loca")->setCurrentIndex(2);
            digitar(QString::fromUtf8(c.campo), QString::fromUtf8(c.valor));
            if (c.gravar)
                tela->dxBarLbGravar->click();
            else
                enter(QString::fromUtf8(c.campo));
            EXPECT_TRUE(tela->emEdicao());
        } else {
            EXPECT_FALSE(tela->emEdicao());
            EXPECT_EQ(texto("cxTxtCodig_Loca"), QString::fromUtf8(c.chave));
        }
        EXPECT_EQ(base.mensagens().texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(focado(), QString::fromUtf8(c.foco));
        EXPECT_TRUE(fDiferencas(antes1, local(1)).isEmpty());
        EXPECT_TRUE(fDiferencas(antes2, local(2)).isEmpty());
        EXPECT_TRUE(avisos.empty());
    }
}

TEST_F(Estabelecimentos, EachFieldStoresItsValueAndNothingElseChanges)
{
    // The first save writes what the screen shows (empty texts for NULL ones);
    // after it a load and save without a change keeps the whole row.
    for (int codigo : {1, 2}) {
        carregar(codigo);
        gravar();
    }
    for (int codigo : {1, 2}) {
        SCOPED_TRACE(codigo);
        const auto antes = local(codigo);
        carregar(codigo);
        gravar();
        EXPECT_EQ(fDiferencas(antes, local(codigo)), QStringList{});
    }
    base.exec("Insert Into TabFpProc (Empre_Proc, Numer_Proc, Tipop_Proc, Autor_Proc, Mater_Proc) "
              "Values (1, '12345678901234567', 1, 1, 4)");

    struct Caso {
        const char* nome;
        const char* campo;
        QVariant valor;     // text typed, or the combo's position
        const char* coluna;
        const char* gravado;
    } casos[] = {
        // Typed with fewer than 14 digits, a CNPJ is zero-padded before its check digits.
        {"short CNPJ", "cxTxtNoCgc_Loca", "191", "NOCGC_LOCA", "00000000000191"},
        {"CNO", "cxTxtNoCno_Loca", "510099887766", "NOCNO_LOCA", "510099887766"},
        {"CAEPF", "cxTxtCaepf_Loca", "12345678901234", "CAEPF_LOCA", "12345678901234"},
        {"CAEPF type blank", "cxCmbTpCae_Loca", 0, "TPCAE_LOCA", "<null>"},
        {"CAEPF type not informed", "cxCmbTpCae_Loca", 1, "TPCAE_LOCA", "0"},
        {"CAEPF type special insured", "cxCmbTpCae_Loca", 4, "TPCAE_LOCA", "3"},
        {"S-1005 yes", "cxCmbS1005_Loca", 1, "S1005_LOCA", "1"},
        {"time clock blank", "cxCmbRegpt_Loca", 0, "REGPT_LOCA", "<null>"},
        {"time clock electronic, others", "cxCmbRegpt_Loca", 7, "REGPT_LOCA", "6"},
        {"apprentices by law", "cxCmbConap_Loca", 1, "CONAP_LOCA", "0"},
        {"employer's contribution", "cxCmbPatro_Loca", 2, "PATRO_LOCA", "2"},
        {"PCD obliged", "cxCmbCondf_Loca", 4, "CONDF_LOCA", "9"},
        {"apprentices' process", "cxTxtProap_Loca", "12345678901234567", "PROAP_LOCA", "12345678901234567"},
        {"intermediary blank", "cxCmbIntap_Loca", 0, "INTAP_LOCA", "<null>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto antes = local(1);
        carregar(1);
        if (c.valor.typeId() == QMetaType::Int)
            campo<QComboBox>(QString::fromUtf8(c.campo))->setCurrentIndex(c.valor.toInt());
        else
            digitar(QString::fromUtf8(c.campo), c.valor.toString());
        gravar();
        const auto depois = local(1);
        EXPECT_EQ(depois.value(QString::fromUtf8(c.coluna)), QString::fromUtf8(c.gravado));
        // Only that column changed (the S-1005 flag may already hold its value).
        for (const QString& diferenca : fDiferencas(antes, depois))
            EXPECT_TRUE(diferenca.startsWith(QString::fromUtf8(c.coluna))) << diferenca.toStdString();
    }
    EXPECT_EQ(cadastrotest::fSemAvisos(base.mensagens().texts()), QStringList{});
}

TEST_F(Estabelecimentos, EntitiesAreKeptInListOrderAndAPendingOneIsAddedAtSave)
{
    carregar(1);
    campo<QComboBox>("cxCmbIntap_Loca")->setCurrentIndex(2);
    digitar("cxTxtEnted_Loca", "27865757000102");
    enter("cxTxtEnted_Loca");
    EXPECT_EQ(focado(), "cxCmbIntap_Loca");
    EXPECT_EQ(texto("cxTxtEnted_Loca"), "");
    // The same CNPJ again is not listed twice.
    digitar("cxTxtEnted_Loca", "27865757000102");
    enter("cxTxtEnted_Loca");
    // One left typed in the field is added by the check before the save.
    digitar("cxTxtEnted_Loca", "00000000000191");
    gravar();
    EXPECT_EQ(local(1).value("ENTED_LOCA"), "27865757000102;00000000000191");
    EXPECT_EQ(local(1).value("INTAP_LOCA"), "S");

    carregar(1);
    auto* lista = campo<QListWidget>("cxLstEnted_Loca");
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->item(0)->text(), "27.865.757/0001-02");
    // Delete removes the selected entity.
    lista->setCurrentRow(0);
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Delete);
    gravar();
    EXPECT_EQ(local(1).value("ENTED_LOCA"), "00000000000191");
    // Leaving the entity item empties the list.
    carregar(1);
    campo<QComboBox>("cxCmbIntap_Loca")->setCurrentIndex(1);
    gravar();
    EXPECT_EQ(local(1).value("ENTED_LOCA"), "");
    EXPECT_EQ(local(1).value("INTAP_LOCA"), "N");
}

TEST_F(Estabelecimentos, OnlyAWorkPlaceReportedAsAnEstablishmentRegistersItsAlteration)
{
    // The first saves write empty texts for NULL columns: done before the registry is on.
    for (int codigo : {1, 2}) {
        carregar(codigo);
        gravar();
    }
    avisos.clear();
    ligarRegistro();
    // Flag "Não": the row is written, nothing is registered.
    carregar(1);
    digitar("cxTxtNoCno_Loca", "510011112222");
    gravar();
    EXPECT_EQ(local(1).value("NOCNO_LOCA"), "510011112222");
    EXPECT_TRUE(chamadas().empty());
    // Flag "Sim" and nothing changed: nothing to register.
    carregar(2);
    gravar();
    EXPECT_TRUE(chamadas().empty());
    // Flag "Sim" and a change: the alteration of S-1005 with the work place's keys.
    carregar(2);
    campo<QComboBox>("cxCmbRegpt_Loca")->setCurrentIndex(4);
    gravar();
    ASSERT_EQ(chamadas().size(), 1u);
    const auto& c = chamadas().front();
    EXPECT_EQ(c.tabela, panel::TEsocialTabelas::S1005);
    EXPECT_EQ(c.operacao, panel::TPcOperacao::opAlterar);
    EXPECT_EQ(c.chaves.Empre, 1);
    EXPECT_EQ(c.chaves.Filia, 1);
    EXPECT_EQ(c.chaves.Codig, 2);
    EXPECT_EQ(c.chaves.Compe, "201811");
    EXPECT_EQ(c.chaves.Opera, 1);
    EXPECT_EQ(c.s1005.Empre_Loca, 1);
    EXPECT_EQ(c.s1005.Codig_Loca, 2);
    EXPECT_EQ(c.s1005.Matriz, 1);
    EXPECT_EQ(c.s1005.Tela, panel::TTelasSistemaFolha::tlLocaisDeTrabalho);
    // Every normal save is followed by the warnings for the work place of the company.
    EXPECT_EQ(avisos, (std::vector<TAviso>{{1005, 1, 1, 0}, {1005, 2, 1, 0}, {1005, 2, 1, 0}}));
}

TEST_F(Estabelecimentos, CorrectionModeLocksChosenListsAndAnswersTheSave)
{
    QTimer::singleShot(0, [] {
        auto* t = dynamic_cast<forms::TTelaCadastro*>(QApplication::activeModalWidget());
        ASSERT_NE(t, nullptr);
        const auto habilitado = [t](const char* nome) { return t->findChild<QWidget*>(QString::fromLatin1(nome))->isEnabled(); };
        EXPECT_EQ(t->findChild<QLineEdit*>("cxTxtCodig_Loca")->text(), "0002");
        EXPECT_FALSE(habilitado("cxCmbS1005_Loca"));  // "Sim"
        EXPECT_FALSE(habilitado("cxCmbRegpt_Loca"));  // chosen
        EXPECT_FALSE(habilitado("cxCmbConap_Loca"));
        EXPECT_FALSE(habilitado("cxCmbPatro_Loca"));
        EXPECT_TRUE(habilitado("cxTxtProap_Loca"));   // empty
        EXPECT_TRUE(habilitado("cxTxtNoCgc_Loca"));   // stays open
        EXPECT_TRUE(habilitado("cxTxtNoCno_Loca"));
        EXPECT_TRUE(habilitado("cxCmbTpCae_Loca"));
        EXPECT_EQ(t->focusWidget(), t->findChild<QWidget*>("cxTxtProap_Loca"));
        t->findChild<QLineEdit*>("cxTxtProap_Loca")->setText("5004321-77.2017.4.01");
        t->dxBarLbGravar->click();
    });
    EXPECT_TRUE(TCorrecaoCampos::corrigir(1005, nullptr, {2, 0, "PROAP_LOCA"}).value_or(false));
    EXPECT_EQ(local(2).value("PROAP_LOCA"), "5004321-77.2017.4.01");
    EXPECT_TRUE(avisos.empty());

    QTimer::singleShot(0, [] {
        auto* t = dynamic_cast<forms::TTelaCadastro*>(QApplication::activeModalWidget());
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->findChild<QWidget*>("cxCmbS1005_Loca")->isEnabled());  // "Não" stays open
        t->findChild<QComboBox*>("cxCmbS1005_Loca")->setCurrentIndex(1);
        t->dxBarLbCancelar->click();
    });
    EXPECT_FALSE(TCorrecaoCampos::corrigir(1005, nullptr, {1, 0, "S1005_LOCA"}).value_or(true));
    EXPECT_EQ(local(1).value("S1005_LOCA"), "0");
    EXPECT_EQ(TCorrecaoCampos::classeTela(1005), locais);
}
