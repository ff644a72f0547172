#pragma once
// What the work-place, pay-item, allotment, working-hours and processes tests
// share: a row read whole (to see which columns a save changed), and the
// operation dialog replaced by a recorder of the keys it is given (no modal
// dialog opens) for the tests that switch the registry on.
#include "CadastroTeste.h"

#include "panel/registry/PCPainelControle.h"
#include "payroll/records/RecordBase.h"

#include <QMap>

namespace cadastrotest {

// Every column of the record class in one row ("<null>" for NULL).
inline QMap<QString, QString> fLinha(paineltest::PainelDb& base, const payroll::RecordMeta& meta, const QString& onde)
{
    QStringList partes;
    for (const QString& coluna : meta.columnNames())
        partes << QStringLiteral("Coalesce(Cast(%1 As VarChar(400)), '<null>')").arg(coluna);
    const QString valores =
        base.scalar(QStringLiteral("Select %1 From %2 Where %3").arg(partes.join(QStringLiteral(" || '|' || ")), meta.table(), onde));
    QMap<QString, QString> linha;
    const QStringList lidos = valores.split(u'|');
    for (int i = 0; i < meta.columnNames().size() && i < lidos.size(); ++i)
        linha.insert(meta.columnNames().at(i), lidos.at(i));
    return linha;
}

// The columns whose values differ, with both values ("COL: before -> after").
inline QStringList fDiferencas(const QMap<QString, QString>& antes, const QMap<QString, QString>& depois)
{
    QStringList diferentes;
    for (auto it = antes.begin(); it != antes.end(); ++it)
        if (depois.value(it.key()) != it.value())
            diferentes << QStringLiteral("%1: %2 -> %3").arg(it.key(), it.value(), depois.value(it.key()));
    return diferentes;
}

// One call of the operation dialog: the table, the operation and the keys given.
struct TChamadaRegistro {
    panel::TEsocialTabelas tabela;
    panel::TPcOperacao operacao;
    panel::TChavesPrimariasSequencia chaves;
    panel::T1005 s1005;
    panel::T1010 s1010;
    panel::T1020 s1020;
    panel::T1050 s1050;
    panel::T1070 s1070;
    int nLista1010 = 0;
    int nLista1050 = 0;
};

class CadastroRegistrado : public Cadastro {
protected:
    void SetUp() override
    {
        Cadastro::SetUp();
        chamadas().clear();
        panel::TPCPainelControle::pRegistrarExibirTela(
            [](panel::TEsocialTabelas t, panel::TPCDados& d, panel::TPcOperacao op, TConexao*) {
                const auto& e = d.Esocial;
                chamadas().push_back({t, op, e.ChavesPrimariasSequencia, e.S1005, e.S1010, e.S1020, e.S1050, e.S1070,
                                      e.S1010Lista.Count(), e.S1050Lista.Count()});
                return true;
            });
    }
    void TearDown() override
    {
        Cadastro::TearDown();
        panel::TPCPainelControle::pRegistrarExibirTela({});
    }
    // Switches the registry on (for the screens opened from now on).
    static void ligarRegistro()
    {
        pGravarParametro(QStringLiteral("PAIN"), QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("0"));
    }
    // Opens the screen and loads the record of the key typed in cChave with Enter.
    void carregarChave(const QString& cClasse, const QString& cChave, const QString& cCodigo)
    {
        abrir(cClasse);
        digitar(cChave, cCodigo);
        enter(cChave);
        ASSERT_TRUE(tela->emEdicao()) << base.mensagens().texts().join(" / ").toStdString();
    }
    // "Gravar", which must end the editing.
    void gravar()
    {
        tela->dxBarLbGravar->click();
        EXPECT_FALSE(tela->emEdicao()) << base.mensagens().texts().join(" / ").toStdString();
    }
    static std::vector<TChamadaRegistro>& chamadas()
    {
        static std::vector<TChamadaRegistro> lista;
        return lista;
    }
};

}  // namespace cadastrotest
