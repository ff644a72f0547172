/*
 * Helpers around the fields of registration screens: matching combo items, converting decimals,
 * asking for confirmation, moving the focus to a named control, and looking up or computing
 * registration data. They keep no state of their own. The two lookups replace the statement and
 * result of datasets shared through Dm, so Dm must be set, and rows a caller was still reading
 * from IdsConsulta or IdsKorven are lost.
 */
#include "foundation/cadastro/RotinasCadastro.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QVariant>

#include <algorithm>

#include "foundation/data/DataModule.h"
#include "foundation/routines/NumberRoutines.h"
#include "platform/Messages.h"
#include "platform/TDateTime.h"

// Only the start of each item is compared, so "12" finds "12 - Name", and the first match wins. An
// empty text matches item 0 of a filled combo rather than giving nPadrao.
int fLocalizarItemCombo(const QComboBox* Combo, const QString& cTexto, int nPadrao)
{
    if (!Combo)
        return nPadrao;
    const QString procurado = cTexto.toUpper();
    for (int i = 0; i < Combo->count(); ++i)
        if (Combo->itemText(i).left(cTexto.size()).toUpper() == procurado)
            return i;
    return nPadrao;
}

QString fDecimalSQL(const QString& cValor)
{
    QString valor = cValor.trimmed();
    // The points go before the comma is turned: "1.234,56" becomes "1234,56", then "1234.56". In
    // the other order the decimal point would be removed too.
    valor.remove(QLatin1Char('.'));
    valor.replace(QLatin1Char(','), QLatin1Char('.'));
    return valor;
}

bool fConfirmar(const QString& cMsg)
{
    return plat::messages().confirm(cMsg, QStringLiteral("Confirmação"));
}

namespace {

bool fMemo(const QWidget* w)
{
    return qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

// Controls that take the focus: drop-downs, memos and the text, masked,
// currency and date edits.
bool fCampoEditavel(const QWidget* w)
{
    return qobject_cast<const QComboBox*>(w) || fMemo(w) || qobject_cast<const QLineEdit*>(w)
           || qobject_cast<const QAbstractSpinBox*>(w);
}

// Enabled, not hidden by itself and focusable (a control on a page not shown
// yet still counts: its page is shown before it is focused).
bool fPodeFocar(const QWidget* w)
{
    // Qt also marks a control hidden while its page has not been shown. Only together with the
    // explicit flag does the mark mean that the control itself was hidden.
    const bool escondido = w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden);
    return w->isEnabled() && !escondido && w->focusPolicy() != Qt::NoFocus;
}

void pMostrarPagina(QWidget* Formulario, const QWidget* controle)
{
    const QString nome = Formulario->objectName().toUpper();
    QString pagina;
    if (nome == QLatin1String("FRMTABCADINIVINCULO"))
        pagina = QStringLiteral("PagFuncionario");
    else if (nome == QLatin1String("FRMTABEMPREGADOR"))
        pagina = QStringLiteral("PagEmpregador");
    else
        return;
    auto* paginas = Formulario->findChild<QTabWidget*>(pagina);
    if (!paginas)
        return;
    paginas->setCurrentIndex(controle->property(PropriedadeTag).toInt() - 1);
    Formulario->update();
}

}  // namespace

void pFocarCampo(const QString& cNomeCampo, QWidget* Formulario)
{
    if (!Formulario)
        return;
    // Creation order: the focus chain lists the form's controls as they were
    // created (children lists change order when pages are raised).
    QList<QWidget*> controles;
    // When the form sits inside a larger window the chain also passes through outside widgets,
    // hence the ancestor test. The list is complete before any page or focus changes.
    for (QWidget* w = Formulario->nextInFocusChain(); w && w != Formulario; w = w->nextInFocusChain())
        if (Formulario->isAncestorOf(w))
            controles << w;
    for (QWidget* w : controles) {
        if (!w->objectName().contains(cNomeCampo, Qt::CaseInsensitive))
            continue;
        // Skipped before the page is shown, so a button with a matching name cannot turn the page
        // away from the field.
        if (qobject_cast<QAbstractButton*>(w))
            continue;
        if (!fMemo(w) && !fPodeFocar(w))
            continue;
        pMostrarPagina(Formulario, w);
        if (fCampoEditavel(w))
            w->setFocus();
    }
}

QString fDescricaoCNAE(const QString& cCodigo)
{
    db::Query& q = Dm->IdsConsulta;
    q.close();
    q.setSql(QStringLiteral("Select Distinct Descr_Cnae From TabGrCnae Where C2007_Cnae = Cast(:Codigo As VarChar(100))"));
    q.param(QStringLiteral("Codigo")).setString(cCodigo.left(100));
    q.open();
    const QString descricao = q.eof() ? QString() : q.field(QStringLiteral("Descr_Cnae")).asString();
    q.close();
    return descricao;
}

// Whole years come from dividing months by 12, so 30 months count as 2. With 30 months by both
// counts, type "1" gives 1, type "2" gives 2 and type "3" gives 3. Type "3" gives 1 when the first
// count has no full year. Dismissals before 13 October 2011 give 0.
int fAnosAvisoPrevioProporcional(const QString& cAdmissao, const QString& cDesligamento, const QString& cTipo)
{
    const TDateTime admissao = TDateTime::fromText(cAdmissao);
    const TDateTime desligamento = TDateTime::fromText(cDesligamento);
    if (desligamento < TDateTime::fromDate(QDate(2011, 10, 13)))
        return 0;
    const int anosCompletos = fMesesEntreDatas(true, admissao, desligamento) / 12;
    const int anosSegundaRegra = fMesesEntreDatas(false, admissao, desligamento) / 12;
    int anos = anosCompletos;
    const QString tipo = cTipo.trimmed();
    if (tipo == QLatin1String("1"))
        anos = std::max(anosCompletos - 1, 0);
    else if (tipo == QLatin1String("3"))
        anos = anosCompletos == 0 ? 1 : anosSegundaRegra + 1;
    return std::min(anos, 20);
}

QString fLocalizarFuncionario(const QString& cCPF, const QString& cPIS, const QString& cNome)
{
    // The neutral condition lets each filled filter append its own " And ...". With all three
    // blank, the first employee by company and code is returned.
    QString sql = QStringLiteral("Select Empre_Func, Codig_Func From TabFpFunc Where 1 = 1");
    const bool cpf = !cCPF.trimmed().isEmpty();
    const bool pis = !cPIS.trimmed().isEmpty();
    const bool nome = !cNome.trimmed().isEmpty();
    if (cpf)
        sql += QStringLiteral(" And NoCpf_Func = Cast(:Cpf As VarChar(100))");
    if (pis)
        sql += QStringLiteral(" And NoPis_Func = Cast(:Pis As VarChar(100))");
    if (nome)
        sql += QStringLiteral(" And Nomef_Func Like Cast(:Nome As VarChar(250))");
    sql += QStringLiteral(" Order By Empre_Func, Codig_Func");

    db::Query& q = Dm->IdsKorven;
    q.close();
    q.setSql(sql);
    // A parameter is bound under the same flag that put its marker into the statement; the two
    // sets of conditions must stay in step.
    if (cpf)
        q.param(QStringLiteral("Cpf")).setString(fSomenteNumeros(cCPF).left(100));
    if (pis)
        q.param(QStringLiteral("Pis")).setString(fSomenteNumeros(cPIS).left(100));
    // 248 characters plus the two percent signs fill the 250 of the cast exactly.
    if (nome)
        q.param(QStringLiteral("Nome")).setString(QLatin1Char('%') + cNome.left(248) + QLatin1Char('%'));
    q.open();
    const QString empresa = q.eof() ? QString() : q.field(QStringLiteral("Empre_Func")).asString();
    const QString funcionario = q.eof() ? QString() : q.field(QStringLiteral("Codig_Func")).asString();
    return fFormatarNumero(empresa.isEmpty() ? QStringLiteral("0") : empresa, 4) + QLatin1Char('.')
           + fFormatarNumero(funcionario.isEmpty() ? QStringLiteral("0") : funcionario, 6);
}
