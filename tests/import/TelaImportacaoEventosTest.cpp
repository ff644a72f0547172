// The import screen runs the worker, leave, termination, remuneration and
// payment importers with the options the user chose: over a folder holding
// one document of each, only the chosen event's document gets its block.
#include "CasosEventos.h"
#include "import/screens/FrmImportacaoXML.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace importtest;

// One database and one screen serve all the cases in order, so each run works on what the earlier
// ones left. The first S-2200 run has the update box off and must leave worker 123 alone; the
// second has it on and writes him.
TEST(TelaImportacaoEventos, EachEventRunsItsImporterWithTheChosenOptions)
{
    ImportDb base;
    base.exec(Base);
    base.arquivo(QStringLiteral("s2200.xml"), Doc(kS2200));
    // The attribute gives the worker without bond a code of his own, apart from worker 123.
    base.arquivo(QStringLiteral("s2300.xml"), Doc(kS2300).troca("<trabalhador>", "<trabalhador Matricula=\"45\">"));
    base.arquivo(QStringLiteral("s2230.xml"), Doc(kS2230));
    base.arquivo(QStringLiteral("s2299.xml"), Doc(kS2299));
    base.arquivo(QStringLiteral("s1200.xml"), Doc(kS1200));
    base.arquivo(QStringLiteral("s1210.xml"), Doc(kS1210));
    struct Caso {
        const char* evento;
        bool atualizar;
        bool extrair;  // "Sim"
        QString memo;
    } casos[] = {
        {"2200", false, true, QStringLiteral("[s2200.xml]\nIGNORADO - Funcionário 123 já está cadastrado")},
        {"2200", true, false, QStringLiteral("[s2200.xml]\nSUCESSO")},
        {"2300", true, false, QStringLiteral("[s2300.xml]\nSUCESSO")},
        {"2230", true, true, QStringLiteral("[s2230.xml]\nSUCESSO")},
        {"2299", true, false, QStringLiteral("[s2299.xml]\nSUCESSO")},
        {"1200", true, true, QStringLiteral("[s1200.xml]\nSUCESSO")},
        {"1210", true, false, QStringLiteral("[s1210.xml]\nSUCESSO")},
    };
    TFrmImportacaoXML t;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.evento) + (c.extrair ? " Sim" : " Não"));
        // The code is the four characters behind the first two, so "S-2200" gives 2200.
        for (int i = 0; i < t.cxCmbEvento->count(); ++i)
            if (t.cxCmbEvento->itemText(i).mid(2, 4) == QString::fromLatin1(c.evento))
                t.cxCmbEvento->setCurrentIndex(i);
        t.cxTxtCaminho->setText(base.pasta());
        if (t.cxCmbIdentificadorCargo->isVisibleTo(&t))
            t.cxCmbIdentificadorCargo->setCurrentIndex(0);
        t.cxChkAtualizar->setChecked(c.atualizar);
        t.cxCmbExtrairXML->setCurrentIndex(c.extrair ? 0 : 1);
        // With "Não" the company has to be typed in.
        if (!c.extrair)
            t.cxTxtEmpresa->setText(QStringLiteral("1"));
        base.mensagens().clear();
        // The answer is queued before the click, because the run asks about saving the result
        // before it returns.
        base.mensagens().queueAnswer(false);
        t.cxBarImportarClick();
        EXPECT_EQ(t.cxMmMensagens->toPlainText(), c.memo);
        EXPECT_EQ(base.mensagens().texts(), QStringList{QStringLiteral("Deseja salvar o arquivo de Retorno")});
    }
    // Counted after the loop, so it covers the rows left by the whole series of runs.
    EXPECT_EQ(base.linha(QStringLiteral("Select Count(*) From TabFpFicc")), QStringLiteral("2"));
}
