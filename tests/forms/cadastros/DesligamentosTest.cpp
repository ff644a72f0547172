// The terminations screen driven by keys on the demo database: competence and
// employee as the key, the company's termination list, the save round trip,
// the termination date's checks (CIPA stability, admission, union age) and the
// projected date.
#include "CadastroTeste.h"

#include "forms/cadastros/desligamentos/FrmConsDesligamento.h"
#include "forms/cadastros/desligamentos/FrmTabDesligamentos.h"

#include <QTableWidget>

namespace {

const QString desligamentos = QStringLiteral("TFrmTabDesligamentos");

// Fixture for the terminations screen. It adds the load by key and the stored row in one string to
// the base helpers, which reach the widgets by object name.
class Desligamentos : public cadastrotest::Cadastro {
protected:
    // Reads one column per query and joins them in the order of the list: reason, termination
    // date, notice type, certificate, projected date, cause and the rest. Dates come as
    // day/month/year and a null as "<null>". Only the row with Tipor_Resc = 0 of the given
    // competence is looked at.
    QString linhaRescisao(int funci, const QString& compe = QStringLiteral("201811"))
    {
        QStringList valores;
        for (const char* c : {"MOESO_RESC", "DTRES_RESC", "TPAVI_RESC", "CEROB_RESC", "PROJE_RESC", "CARES_RESC",
                              "DTPGT_RESC", "OBSER_RESC", "CAUSA_RESC"})
            valores << base.scalar(QStringLiteral("Select %1 From TabFpResc Where Empre_Resc = 1 And Funci_Resc = %2 "
                                                  "And Compe_Resc = '%3' And Tipor_Resc = 0")
                                       .arg(QLatin1String(c)).arg(funci).arg(compe));
        return valores.join(u'|');
    }
    // The order matters: the competence is the first half of the key, and Enter on the employee is
    // what loads the termination. It checks nothing itself, so it also serves where the load is
    // refused.
    void carregar(const QString& compe, const QString& funci)
    {
        digitar("cxTxtCompe_Resc", compe);
        enter("cxTxtCompe_Resc");
        digitar("cxTxtFunci_Resc", funci);
        enter("cxTxtFunci_Resc");
    }
    // Position 0 is the blank item, 1 "Indenizado" and 4 "Sem Aviso". Position 4 is stored as 4,
    // the blank as null.
    QComboBox* tipoAviso() const { return campo<QComboBox>("cxCmbTpAvi_Resc"); }
};

}  // namespace

TEST_F(Desligamentos, CompetenceAndEmployeeLoadTheTerminationAndTheListsAnswerTheirKeys)
{
    abrir(desligamentos);
    // The login competence is offered.
    EXPECT_EQ(texto("cxTxtCompe_Resc"), "11/2018");
    EXPECT_EQ(focado(), "cxTxtCompe_Resc");
    EXPECT_FALSE(campo("cxCmbMoeso_Resc")->isEnabled());
    // Enter alone accepts the offered competence, without retyping it.
    enter("cxTxtCompe_Resc");
    EXPECT_EQ(focado(), "cxTxtFunci_Resc");
    digitar("cxTxtFunci_Resc", "4");
    enter("cxTxtFunci_Resc");
    // Edit mode marks a finished load. The checks that follow would say nothing about the record
    // without it.
    ASSERT_TRUE(tela->emEdicao());
    EXPECT_EQ(texto("cxTxtFunci_Resc"), "000004");
    EXPECT_EQ(campo<QPlainTextEdit>("cxMmFunci_Resc")->toPlainText(), "ROBERTO ALVES PEREIRA");
    // The key is locked while its record is being edited, so the save cannot land on another
    // termination.
    EXPECT_FALSE(campo("cxTxtCompe_Resc")->isEnabled());
    EXPECT_TRUE(texto("cxCmbMoeso_Resc").startsWith("02-Rescisão sem justa causa"));
    EXPECT_EQ(texto("cxDatDtRes_Resc"), "20/11/2018");
    EXPECT_EQ(texto("cxCmbTpAvi_Resc"), "Indenizado");
    EXPECT_EQ(texto("cxDatProje_Resc"), "20/12/2018");
    EXPECT_EQ(focado(), "cxCmbMoeso_Resc");

    // "Cancelar": idle, emptied, the competence to type first.
    tela->dxBarLbCancelar->click();
    EXPECT_FALSE(tela->emEdicao());
    EXPECT_EQ(texto("cxTxtCompe_Resc"), "");
    EXPECT_EQ(texto("cxDatProje_Resc"), "");
    EXPECT_EQ(focado(), "cxTxtCompe_Resc");

    // The consultation answers with employee and competence, the latter as year and month.
    // "201811" must appear on the screen as "11/2018".
    chaveConsulta = QStringLiteral("6;201811");
    tela->dxBarConsultar->click();
    EXPECT_EQ(consultas.last(), "TFrmConsDesligamento");
    ASSERT_TRUE(tela->emEdicao());
    EXPECT_EQ(texto("cxTxtCompe_Resc"), "11/2018");
    EXPECT_EQ(texto("cxDatDtRes_Resc"), "30/11/2018");
    EXPECT_EQ(texto("cxCmbTpAvi_Resc"), "Trabalhado");
    EXPECT_EQ(focado(), "cxCmbMoeso_Resc");
    tela->dxBarLbCancelar->click();
    // No key stands for a consultation closed without a choice: the screen stays idle and the
    // cursor returns to the competence.
    chaveConsulta.reset();
    tela->dxBarConsultar->click();
    EXPECT_FALSE(tela->emEdicao());
    EXPECT_EQ(focado(), "cxTxtCompe_Resc");

    // The employee button loads the chosen employee's termination of the competence.
    digitar("cxTxtCompe_Resc", "112018");
    enter("cxTxtCompe_Resc");
    EXPECT_EQ(texto("cxTxtCompe_Resc"), "11/2018");
    // This button's answer holds the employee alone. The other half of the key is the competence
    // already entered above, which was typed as bare digits and got its slash on Enter.
    chaveConsulta = QStringLiteral("4");
    campo<QAbstractButton>("cxButFunci_Resc")->click();
    EXPECT_EQ(consultas.last(), "TABFPFUNC");
    EXPECT_TRUE(tela->emEdicao());
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(" / ").toStdString();

    // The list is built from its definition without the screen, to check its rows and the key it
    // returns.
    forms::TListaCadastro lista(nullptr, TFrmConsDesligamento::definicao());
    EXPECT_EQ(lista.windowTitle(), "Consulta de Aviso Prévio");
    lista.pCarregar();
    // Must stop on a wrong count, as the cells of row 0 are read through pointers and row 1 is
    // selected afterwards.
    ASSERT_EQ(lista.cxGrdConsulta->rowCount(), 2);
    QStringList linha;
    for (int c = 0; c < lista.cxGrdConsulta->columnCount(); ++c)
        linha << lista.cxGrdConsulta->item(0, c)->text();
    EXPECT_EQ(linha.join(u'|'), "000004|ROBERTO ALVES PEREIRA|11/2018|20/11/2018|01||1-Trabalhado");
    lista.cxGrdConsulta->setCurrentCell(1, 0);
    QTest::keyClick(lista.cxGrdConsulta, Qt::Key_Return);
    ASSERT_TRUE(lista.resultado().has_value());
    // The same form of key that "Consultar" was given earlier, so the list's result can go
    // straight to the screen.
    EXPECT_EQ(*lista.resultado(), "6;201811");
}

TEST_F(Desligamentos, SaveWritesTheEditedColumnsOnlyAndReloadsThem)
{
    // Employee 6 has a termination in the same competence. Comparing it afterwards shows that the
    // save is limited to the employee on the screen.
    const QString outro = linhaRescisao(6);
    abrir(desligamentos);
    carregar("11/2018", "4");
    auto* motivo = campo<QComboBox>("cxCmbMoeso_Resc");
    motivo->setCurrentIndex(motivo->findText("33-", Qt::MatchStartsWith));
    // Typed without Enter: "Gravar" checks the date and computes the projected date.
    digitar("cxDatDtRes_Resc", "19/11/2018");
    // "Sem Aviso" adds no days, so the projected date saved below equals the new termination date,
    // 19/11/2018.
    tipoAviso()->setCurrentIndex(4);
    digitar("cxTxtCerob_Resc", "CERT-123");
    tela->dxBarLbGravar->click();
    EXPECT_FALSE(tela->emEdicao());
    EXPECT_EQ(focado(), "cxTxtCompe_Resc");
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(" / ").toStdString();
    EXPECT_EQ(linhaRescisao(4), "33|19/11/2018|4|CERT-123|19/11/2018|01|29/11/2018|DISPENSA SEM JUSTA CAUSA|01");
    EXPECT_EQ(linhaRescisao(6), outro);

    carregar("11/2018", "4");
    EXPECT_TRUE(texto("cxCmbMoeso_Resc").startsWith("33-"));
    EXPECT_EQ(texto("cxCmbTpAvi_Resc"), "Sem Aviso");
    EXPECT_EQ(texto("cxTxtCerob_Resc"), "CERT-123");

    // The empty reason and notice type are stored as none.
    motivo->setCurrentIndex(0);
    tipoAviso()->setCurrentIndex(0);
    tela->dxBarLbGravar->click();
    // Only the first three columns are compared: both lists turned into null while the date
    // between them stayed as saved before.
    EXPECT_EQ(linhaRescisao(4).section(u'|', 0, 2), "<null>|19/11/2018|<null>");
}

TEST_F(Desligamentos, TheTerminationDateChecksAndTheProjectedDate)
{
    // Parameters fixed for the service years: whole years (rule "2"), the projection
    // of a worked notice only with "2"; employee 6 in the union of age 60.
    base.exec(QStringList{
        QStringLiteral("Update Or Insert Into TabFpParg (Modul_Parg, Codig_Parg, Empre_Parg, Valor_Parg) Values ('CALC', '41', 0, '2')"),
        QStringLiteral("Update Or Insert Into TabFpParg (Modul_Parg, Codig_Parg, Empre_Parg, Valor_Parg) Values ('CALC', '42', 0, '0')"),
        QStringLiteral("Update Or Insert Into TabFpParg (Modul_Parg, Codig_Parg, Empre_Parg, Valor_Parg) Values ('CALC', '53', 0, '1')"),
        QStringLiteral("Update TabFpFunc Set Sindi_Func = 1 Where Empre_Func = 1 And Codig_Func = 6"),
    });
    // Age counts on the termination date itself. Born on 30/11/1958 the employee is 60 on
    // 30/11/2018 and the warning comes; born one day later he is still 59 and there is none.
    const QString idade = QStringLiteral("Funcionário com 60 anos ou mais, tem direito a indenização!");
    // The last day belongs to the stability: 30/11/2018 is still stopped and 01/12/2018 is the
    // first date to pass.
    const QString cipa = QStringLiteral("Funcionário possui estabilidade até 30/11/2018, pela participação no CIPA em 01/11/2017.");
    const QString competencia = QStringLiteral("Data de Rescisão diferente da Competência !");
    struct Caso {
        const char* nome;
        // It runs before the screen opens, so the load sees the changed cause or birth date.
        const char* preparar;   // a statement before the screen opens
        const char* compe;
        const char* funci;
        const char* data;       // termination date typed (none: the key's own case)
        // The two ways run different checks. For 01/11/2016 Enter gives the competence warning and
        // then the admission error, while "Gravar" gives the admission error alone.
        bool gravar;            // "Gravar" instead of Enter
        // Compared whole and in order; an empty list demands silence.
        QStringList mensagens;
        // Tells a stop from a warning. After a stop the cursor is still on the termination date;
        // after a mere warning it has moved on to the notice type.
        const char* foco;
        // A stopped date leaves the stored 20/12/2018 in place. For 01/12/2018 the notice runs 39
        // days, 30 + 3 x 3, and ends on 09/01/2019. With cause 20 or 21 the projected date is
        // simply the date typed.
        const char* projetada;  // the projected date shown after the step (null: not looked at)
    } casos[] = {
        {"month 13", nullptr, "13/2018", nullptr, nullptr, false, {"Informe uma competência válida!"}, "cxTxtCompe_Resc", nullptr},
        {"five digits", nullptr, "1/2018", nullptr, nullptr, false, {"Informe uma competência válida!"}, "cxTxtCompe_Resc", nullptr},
        {"no termination in the competence", nullptr, "10/2018", "4", nullptr, false, {"Desligamento não cadastrado !"},
         "cxTxtFunci_Resc", nullptr},
        {"unknown employee", nullptr, "11/2018", "77", nullptr, false, {"Funcionário não cadastrado !"}, "cxTxtFunci_Resc", nullptr},
        {"inside the CIPA stability: stopped", nullptr, "11/2018", "4", "20/11/2018", false, {cipa}, "cxDatDtRes_Resc", "20/12/2018"},
        {"the stability's last day is inside", nullptr, "11/2018", "4", "30/11/2018", false, {cipa}, "cxDatDtRes_Resc", "20/12/2018"},
        {"the day after: only the competence warning", nullptr, "11/2018", "4", "01/12/2018", false, {competencia},
         "cxCmbTpAvi_Resc", "09/01/2019"},
        {"cause 20 only warns and projects nothing",
         "Update TabFpResc Set Cares_Resc = '20' Where Empre_Resc = 1 And Funci_Resc = 4", "11/2018", "4", "20/11/2018",
         false, {cipa}, "cxCmbTpAvi_Resc", "20/11/2018"},
        {"cause 21 the same", "Update TabFpResc Set Cares_Resc = '21' Where Empre_Resc = 1 And Funci_Resc = 4", "11/2018",
         "4", "25/11/2018", false, {cipa}, "cxCmbTpAvi_Resc", "25/11/2018"},
        {"before the admission", nullptr, "11/2018", "6", "01/11/2016", false,
         {competencia, "Data de Rescisão Menor que a Data de Admissão !"}, "cxDatDtRes_Resc", nullptr},
        {"before the admission, saved without Enter", nullptr, "11/2018", "6", "01/11/2016", true,
         {"Data de Rescisão Menor que a Data de Admissão !"}, "cxDatDtRes_Resc", nullptr},
        {"invalid date saved without Enter", nullptr, "11/2018", "6", "31/11/2018", true, {"Data de Rescisão Inválida !"},
         "cxDatDtRes_Resc", nullptr},
        {"aged 60 on the birthday",
         "Update TabFpFunc Set Dtnas_Func = Date '1958-11-30' Where Empre_Func = 1 And Codig_Func = 6", "11/2018", "6",
         "30/11/2018", false, {idade}, "cxCmbTpAvi_Resc", "30/11/2018"},
        {"the day before the sixtieth birthday",
         "Update TabFpFunc Set Dtnas_Func = Date '1958-12-01' Where Empre_Func = 1 And Codig_Func = 6", "11/2018", "6",
         "30/11/2018", false, {}, "cxCmbTpAvi_Resc", "30/11/2018"},
    };
    // Taken once before the loop, so a write made by one case would also show in the cases after
    // it.
    const QString rescisao4 = linhaRescisao(4);
    const QString rescisao6 = linhaRescisao(6);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.preparar)
            base.exec(QString::fromUtf8(c.preparar));
        abrir(desligamentos);
        // Emptied after opening, so only messages caused by the typed keys are compared.
        base.mensagens().clear();
        digitar("cxTxtCompe_Resc", QString::fromUtf8(c.compe));
        enter("cxTxtCompe_Resc");
        if (c.funci) {
            digitar("cxTxtFunci_Resc", QString::fromUtf8(c.funci));
            enter("cxTxtFunci_Resc");
        }
        if (c.data) {
            // The date can be typed only into a loaded termination, so a failed load ends the test
            // here.
            ASSERT_TRUE(tela->emEdicao());
            digitar("cxDatDtRes_Resc", QString::fromUtf8(c.data));
            if (c.gravar)
                tela->dxBarLbGravar->click();
            else
                enter("cxDatDtRes_Resc");
        }
        EXPECT_EQ(base.mensagens().texts(), c.mensagens);
        EXPECT_EQ(focado(), c.foco);
        if (c.projetada) {
            EXPECT_EQ(texto("cxDatProje_Resc"), c.projetada);
        }
        // Nothing was written.
        EXPECT_EQ(linhaRescisao(6), rescisao6);
        // Causes 20 and 21 are set on this very row by the case's own statement, so it would
        // differ from the first reading without any save.
        if (!c.preparar) {
            EXPECT_EQ(linhaRescisao(4), rescisao4);
        }
        // Puts the cause back after each case. Left at 20 or 21 it would turn a stop into a
        // warning for employee 4 and break the row comparison.
        base.exec(QStringLiteral("Update TabFpResc Set Cares_Resc = '01' Where Empre_Resc = 1 And Funci_Resc = 4"));
    }
}

TEST_F(Desligamentos, IndemnifiedNoticeAddsThreeDaysAYearAndATypeChangeRecomputes)
{
    // Admitted 01/11/2013: five whole years at 30/11/2018.
    base.exec(QStringList{
        QStringLiteral("Update Or Insert Into TabFpParg (Modul_Parg, Codig_Parg, Empre_Parg, Valor_Parg) Values ('CALC', '41', 0, '2')"),
        QStringLiteral("Update Or Insert Into TabFpParg (Modul_Parg, Codig_Parg, Empre_Parg, Valor_Parg) Values ('CALC', '53', 0, '2')"),
        QStringLiteral("Update TabFpFunc Set Dtadm_Func = Date '2013-11-01' Where Empre_Func = 1 And Codig_Func = 6"),
    });
    abrir(desligamentos);
    carregar("11/2018", "6");
    ASSERT_TRUE(tela->emEdicao());
    EXPECT_EQ(texto("cxCmbTpAvi_Resc"), "Trabalhado");
    // As loaded, the stored projected date stays.
    EXPECT_EQ(texto("cxDatProje_Resc"), "");
    // The days are counted from the loaded termination date, 30/11/2018. 45 days pass the 31 of
    // December and end on 14/01/2019; 15 days end on 15/12/2018. The other types add none.
    // "Indenizado" comes first because the screen loads with "Trabalhado", and selecting the
    // current item again would be no change.
    struct Caso {
        const char* tipo;
        const char* projetada;
    } casos[] = {
        {"Indenizado", "14/01/2019"},   // 30 + 3 x 5 days
        {"Trabalhado", "15/12/2018"},   // 3 x 5 days, the parameter being "2"
        {"Não Trabalhado", "30/11/2018"},
        {"Sem Aviso", "30/11/2018"},
        {"", "30/11/2018"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        // Changing the selection is enough to recompute, with no Enter. The search is for the
        // exact text, so "Trabalhado" does not find "Não Trabalhado" and the empty text finds the
        // blank item.
        tipoAviso()->setCurrentIndex(tipoAviso()->findText(QString::fromUtf8(c.tipo)));
        EXPECT_EQ(texto("cxDatProje_Resc"), c.projetada);
    }
    // Returns to a type with a projected date, so that the field has something to lose when the
    // screen is cleared.
    tipoAviso()->setCurrentIndex(1);
    EXPECT_EQ(texto("cxDatProje_Resc"), "14/01/2019");
    // Clearing the screen computes nothing (the changed record is discarded after a "Sim").
    base.mensagens().queueAnswer(true);
    tela->dxBarLbCancelar->click();
    EXPECT_EQ(texto("cxDatProje_Resc"), "");
    // Clearing moves the list back to the blank item, which is itself a type change, yet the
    // projected date must remain empty.
    EXPECT_EQ(tipoAviso()->currentIndex(), 0);
    EXPECT_EQ(base.mensagens().texts(), QStringList{forms::MsgDescartarAlteracoes});
}

TEST_F(Desligamentos, AUserWithoutTheRightLoadsNothing)
{
    // Written before the screen opens, so the right is already withdrawn when the employee is
    // entered.
    base.exec(QStringLiteral("Insert Into TabFpAces (Usuar_Aces, Opcao_Aces, Codig_Aces) Values ('ADMIN', 'SINCLUSAO', '0')"));
    abrir(desligamentos);
    carregar("11/2018", "4");
    EXPECT_EQ(base.mensagens().texts(),
              QStringList{"Usuário nao possui permissão para visualizar dados dos funcionário !"});
    EXPECT_FALSE(tela->emEdicao());
    EXPECT_EQ(campo<QPlainTextEdit>("cxMmFunci_Resc")->toPlainText(), "");
    EXPECT_EQ(texto("cxDatDtRes_Resc"), "");
    // A refused load keeps the cursor on the employee, where a successful one moves it to the
    // reason. The name and the date stay empty too, so nothing of the record is shown.
    EXPECT_EQ(focado(), "cxTxtFunci_Resc");
}
