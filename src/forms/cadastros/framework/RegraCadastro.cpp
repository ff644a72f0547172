/*
 * Builds the checks that a registration screen runs on its controls. Each factory packs a control
 * name and a lambda into a rule; the lambda later reads the text through the screen, and on bad
 * input ends in tela.fFalhar, whose false result is the rule's own. Rules that need the database
 * open a procedure and read its row from the shared Dm->IdsKorven. Some rules also write: they
 * fill memos, rewrite the field or add to a list, so their place in the table matters to the rules
 * after them.
 */
#include "forms/cadastros/framework/RegraCadastro.h"

#include "forms/cadastros/framework/TelaCadastro.h"
#include "foundation/data/DataModule.h"
#include "foundation/routines/CheckDigits.h"
#include "foundation/routines/Datas.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "platform/db/Query.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>

namespace forms {

// The lambda copies both strings, because the rule stays in the screen's table long after this
// call has returned.
TRegraCadastro fRegraObrigatorio(const QString& cCampo, const QString& cMensagem)
{
    return {cCampo, TEscopo::SenderOuTodas, [cCampo, cMensagem](TTelaCadastro& tela) {
                return !tela.fTexto(cCampo).trimmed().isEmpty() || tela.fFalhar(cCampo, cMensagem);
            }};
}

// Blank passes, so a compulsory date needs fRegraObrigatorio on the same control as well.
TRegraCadastro fRegraData(const QString& cCampo, const QString& cMensagem)
{
    return {cCampo, TEscopo::SenderOuTodas, [cCampo, cMensagem](TTelaCadastro& tela) {
                const QString texto = tela.fTexto(cCampo).trimmed();
                return texto.isEmpty() || fDataValida(texto) || tela.fFalhar(cCampo, cMensagem);
            }};
}

TRegraCadastro fRegraCodigoUni(const TCodigoUni& codigo)
{
    return {codigo.cCampo, TEscopo::SenderOuTodas, [codigo](TTelaCadastro& tela) {
                auto* memo = tela.findChild<QPlainTextEdit*>(codigo.cMemo);
                auto* memo2 = codigo.cMemo2.isEmpty() ? nullptr : tela.findChild<QPlainTextEdit*>(codigo.cMemo2);
                const QString texto = tela.fTexto(codigo.cCampo).trimmed();
                // For an integer code "000" counts as blank, since its value is 0; for a text code
                // the same "000" is filled and gets looked up.
                const bool branco = codigo.bInteiro ? fSomenteNumeros(texto).toLongLong() <= 0 : texto.isEmpty();
                if (branco && !codigo.bBrancoLimpaMemo)
                    return true;
                // Cleared before the lookup, so an unknown code does not keep the description of
                // the previous one beside it.
                for (QPlainTextEdit* m : {memo, memo2})
                    if (m)
                        m->clear();
                if (branco)
                    return true;
                // The code is bound as a parameter of the procedure.
                const QVariant argumento = codigo.bInteiro ? QVariant(fSomenteNumeros(texto).toInt()) : QVariant(texto);
                if (!fAbrirProcedure(codigo.cProcedure, {argumento}))
                    return tela.fFalhar(codigo.cCampo, codigo.cMensagem);
                // Read straight after the open: the row sits in the shared dataset, where a later
                // procedure would replace it.
                if (memo)
                    memo->setPlainText(QLatin1Char(' ') + Dm->IdsKorven.field(codigo.cColunaDescricao).asString().trimmed());
                if (memo2)
                    memo2->setPlainText(Dm->IdsKorven.field(codigo.cColunaDescricao2).asString().trimmed());
                return true;
            }};
}

// Only the digits are judged, so a field that holds nothing but the punctuation of its mask counts
// as blank and passes.
TRegraCadastro fRegraCpf(const QString& cCampo, const QString& cMensagem)
{
    return {cCampo, TEscopo::SenderOuTodas, [cCampo, cMensagem](TTelaCadastro& tela) {
                const QString digitos = fSomenteNumeros(tela.fTexto(cCampo));
                return digitos.isEmpty() || fValidarCPF(digitos, true) || tela.fFalhar(cCampo, cMensagem);
            }};
}

TRegraCadastro fRegraCnpj(const QString& cCampo, const QString& cMensagem)
{
    return {cCampo, TEscopo::SenderOuTodas, [cCampo, cMensagem](TTelaCadastro& tela) {
                const QString digitos = fSomenteNumeros(tela.fTexto(cCampo));
                return digitos.isEmpty() || fValidarCNPJ(digitos, true) || tela.fFalhar(cCampo, cMensagem);
            }};
}

// The digits are written back before the check, so the field shows exactly what was checked, even
// when the check then fails.
TRegraCadastro fRegraCnpjCompleto(const QString& cCampo, const QString& cMensagem)
{
    return {cCampo, TEscopo::SenderOuTodas, [cCampo, cMensagem](TTelaCadastro& tela) {
                const QString digitos = fSomenteNumeros(tela.fTexto(cCampo));
                if (digitos.isEmpty())
                    return true;
                const QString cnpj = fSomenteNumeros(digitos, 14);
                pDefinirTextoCampo(tela.controle(cCampo), cnpj);
                return fValidarCNPJ(cnpj, true) || tela.fFalhar(cCampo, cMensagem);
            }};
}

// Passes whatever the text is; it is there for its effect, so that later rules and the save read
// the trimmed text.
TRegraCadastro fRegraAparar(const QString& cCampo)
{
    return {cCampo, TEscopo::SenderOuTodas, [cCampo](TTelaCadastro& tela) {
                pDefinirTextoCampo(tela.controle(cCampo), tela.fTexto(cCampo).trimmed());
                return true;
            }};
}

// A number without digits, or one such as "000", passes without a lookup. The procedure receives
// the text as typed, punctuation included, and fEmpresa is asked at check time, so the company may
// depend on what the screen then holds.
TRegraCadastro fRegraProcesso(const QString& cCampo, std::function<int(const TTelaCadastro& tela)> fEmpresa)
{
    return {cCampo, TEscopo::SenderOuTodas, [cCampo, fEmpresa](TTelaCadastro& tela) {
                const QString numero = tela.fTexto(cCampo).trimmed();
                if (fSomenteNumeros(numero).toLongLong() <= 0)
                    return true;
                return fAbrirProcedure(QStringLiteral("SpFpProc_Uni"), {fEmpresa(tela), numero}) ||
                       tela.fFalhar(cCampo, QStringLiteral("Número do Processo não cadastrado !"));
            }};
}

// Moves a valid CNPJ from the field into the list. It also runs in the full check, so a CNPJ typed
// but not yet confirmed with Enter joins the list before the record is saved.
TRegraCadastro fRegraEntidade(const QString& cCampo, const QString& cLista, const QString& cIntermedio)
{
    return {cCampo, TEscopo::SenderOuTodas, [=](TTelaCadastro& tela) {
                const QString texto = tela.fTexto(cCampo);
                const QString digitos = fSomenteNumeros(texto);
                if (digitos.isEmpty())
                    return true;
                if (!fValidarCNPJ(digitos, true))
                    return tela.fFalhar(cCampo, QStringLiteral("Informe um CNPJ válido para a Entidade !"));
                auto* lista = tela.findChild<QListWidget*>(cLista);
                // The comparison is by exact text, so repeating an entry adds nothing but still
                // empties the field.
                if (lista->findItems(texto, Qt::MatchExactly).isEmpty())
                    lista->addItem(texto);
                // An empty field is ready for the next CNPJ and passes this rule when it runs
                // again.
                pDefinirTextoCampo(tela.controle(cCampo), QString());
                if (QWidget* intermedio = tela.controle(cIntermedio))
                    intermedio->setFocus();
                return true;
            }};
}

// Does nothing unless all three controls exist. Choosing another kind of intermediary discards the
// CNPJs already listed.
void pHabilitarEntidades(TTelaCadastro& tela, const QString& cIntermedio, const QString& cCampo, const QString& cLista)
{
    auto* intermedio = tela.findChild<QComboBox*>(cIntermedio);
    QWidget* entidade = tela.controle(cCampo);
    auto* lista = tela.findChild<QListWidget*>(cLista);
    if (!intermedio || !entidade || !lista)
        return;
    // The index counts from 0, so this is the third entry of the combo.
    const bool porEntidade = intermedio->currentIndex() == 2;
    if (!porEntidade) {
        pDefinirTextoCampo(entidade, QString());
        lista->clear();
    }
    // Both conditions are needed: without emEdicao() an idle screen would open these two controls.
    entidade->setEnabled(porEntidade && tela.emEdicao());
    lista->setEnabled(porEntidade && tela.emEdicao());
}

}  // namespace forms
