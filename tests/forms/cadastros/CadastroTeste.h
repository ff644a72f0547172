#pragma once
// A registration screen opened by its command's class name on a fresh demo
// database (company 1, subject to eSocial, clock fixed at 20/11/2018), with the
// lookups answering a canned key and the analyser's warnings after a save
// shown through the recorded messages, each call noted.
#include "DialogoOperacao.h"
#include "forms/cadastros/TelasCadastros.h"
#include "forms/cadastros/framework/TelaCadastro.h"
#include "forms/analisador/ListaAvisosCampos.h"
#include "forms/comum/AvisosCampos.h"
#include "forms/comum/CorrecaoCampos.h"
#include "foundation/LoginContext.h"
#include "foundation/shell/ScreenRegistry.h"
#include "foundation/routines/EsocialRoutines.h"
#include "panel/PainelDb.h"
#include "panel/registry/PCTabelasControllerFactory.h"
#include "panel/rules/PCRegraTabela.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>

namespace cadastrotest {

// The messages shown but the analyser's warnings after a save (whose calls
// `avisos` notes): what a case that saves without an error expects to be empty.
inline QStringList fSemAvisos(const QStringList& textos)
{
    QStringList outras;
    for (const QString& t : textos)
        if (!t.startsWith(QStringLiteral("AVISOS PARA EXPORTAÇÃO NO ESOCIAL")))
            outras << t;
    return outras;
}

struct TAviso {
    int nTabela, nEvento, nEmpresa, nItem;
    bool operator==(const TAviso&) const = default;
};

class Cadastro : public ::testing::Test {
protected:
    void SetUp() override
    {
        BolEmpresaEsocial = true;
        // The registry's rules as the program installs them, the registry switched off
        // (the registry's own tests switch it on).
        panel::pRegistrarRegrasTabelas();
        pGravarParametro(QStringLiteral("PAIN"), QStringLiteral("01"), QStringLiteral("0"), QStringLiteral("0"));
        pRegistrarTelasCadastros();
        // The analyser's warnings, with each call noted.
        FAvisosAnteriores = pInstalarAvisosCampos([this](int t, int e, int emp, int i) {
            avisos.push_back({t, e, emp, i});
            pMostrarAvisosCamposeSocial(t, e, emp, i);
        });
        FConsultaAnterior = forms::pInstalarConsultaCadastro([this](const QString& tabela, int, int) -> std::optional<QString> {
            consultas << tabela;
            return chaveConsulta;
        });
    }
    void TearDown() override
    {
        tela.reset();
        for (panel::TEsocialTabelas t : panel::fTodasTabelas())
            panel::TPCTabelasControllerFactory::Registrar(t, {});
        pInstalarAvisosCampos(FAvisosAnteriores);
        forms::pInstalarConsultaCadastro(FConsultaAnterior);
    }

    // Opens the screen of a command, shown and active.
    forms::TTelaCadastro& abrir(const QString& cClasse)
    {
        const TFabricaTela fabrica = TRegistroTelas::fabrica(cClasse);
        EXPECT_TRUE(static_cast<bool>(fabrica)) << cClasse.toStdString();
        tela.reset(dynamic_cast<forms::TTelaCadastro*>(fabrica(nullptr)));
        tela->setAttribute(Qt::WA_DeleteOnClose, false);
        tela->show();
        tela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(tela.get()));
        return *tela;
    }

    template <class T = QWidget>
    T* campo(const QString& nome) const
    {
        T* c = tela->findChild<T*>(nome);
        EXPECT_NE(c, nullptr) << nome.toStdString();
        return c;
    }
    void digitar(const QString& nome, const QString& texto)
    {
        auto* c = campo<QLineEdit>(nome);
        c->setFocus();
        c->clear();
        QTest::keyClicks(c, texto);
    }
    void enter(const QString& nome) { QTest::keyClick(campo(nome), Qt::Key_Return); }
    // "Cancelar" as a user who answers "Sim" when asked to discard the record's changes.
    void cancelarDescartando()
    {
        if (tela->fAlterado())
            base.mensagens().queueAnswer(true);
        tela->pCancelar();
    }
    QString texto(const QString& nome) const { return forms::fTextoCampo(campo(nome)); }
    QString focado() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

    // Every column of a row of the posts' table, NULLs marked.
    QString linhaCargo(int codigo)
    {
        static const char* colunas[] = {"DESCR_CARG", "NOCBO_CARG", "SALAR_CARG", "SALRA_CARG", "ACUMU_CARG",
                                        "EXCLU_CARG", "ESPEC_CARG", "NOLEI_CARG", "STLEI_CARG", "DTLEI_CARG",
                                        "ATIVI_CARG", "S1040_CARG"};
        QStringList valores;
        for (const char* c : colunas)
            valores << QStringLiteral("%1=%2").arg(QLatin1String(c),
                                                   base.scalar(QStringLiteral("Select %1 From TabFpCarg Where Codig_Carg = %2")
                                                                   .arg(QLatin1String(c))
                                                                   .arg(codigo)));
        return valores.join(u'|');
    }

    paineltest::PainelDb base;
    std::unique_ptr<forms::TTelaCadastro> tela;
    std::vector<TAviso> avisos;
    QStringList consultas;
    std::optional<QString> chaveConsulta;

private:
    TAvisosCampos FAvisosAnteriores;
    forms::TConsultaCadastro FConsultaAnterior;
};

}  // namespace cadastrotest
