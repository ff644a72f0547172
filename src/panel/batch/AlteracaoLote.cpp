/*
 * Fills the empty rows of one database column with the value a screen field shows. The controller
 * looks the field up by object name in a fixed table, confirms the column against the Firebird
 * catalogue, turns the widget's content into a value and hands both to the data-access object,
 * which builds and runs the update. The row of the fixed table steers the whole path: it supplies
 * the SQL names, the meaning of empty, the type to bind and the company filter.
 */
#include "panel/batch/AlteracaoLote.h"

#include "foundation/routines/NumberRoutines.h"
#include "foundation/LoginContext.h"
#include "platform/Messages.h"
#include "platform/db/Query.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

namespace panel {

namespace {

// These two lists answer the static membership questions below. The update takes its empty rule
// from TCampoLote::regra instead, so editing a list does not change which rows Gravar touches.
const char* const colunasZero[] = {"Darfp_Emp2", "ClTri_Emp2", "Tplot_Lota", "Acumu_Carg", "Espec_Carg",
                                   "Tpadm_Fun3", "InAdm_Fun3", "Regim_Fun3", "Previ_Fun3", "Jorna_Fun3",
                                   "Jorns_Fun3", "Parci_Fun3", "Urban_Fun3", "Categ_Fun3", "Contr_Fun3"};
const char* const colunasNegativo[] = {"Const_Emp2", "Coope_Emp2", "SitPj_Emp2", "SitPf_Emp2", "Regis_Emp2",
                                       "Regpt_Emp2", "Conap_Emp2", "Patro_Emp2", "Condf_Emp2", "Regpt_Loca",
                                       "Conap_Loca", "Condf_Loca", "TpCae_Loca", "Iinss_Even", "Ifgts_Even",
                                       "Iirrf_Even", "Isind_Even"};

// N is deduced from the array, so names can be added to a list without keeping a size in step.
// Case is ignored because the lists are in mixed case while the fixed table uses upper case.
template <std::size_t N>
bool fContem(const char* const (&lista)[N], const QString& cColuna)
{
    const QString coluna = cColuna.trimmed();
    for (const char* c : lista)
        if (coluna.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Firebird compares quoted identifiers case-sensitively, so the names in the fixed table must be
// spelled exactly as in the catalogue, here in upper case.
QString fQuotado(const char* nome)
{
    return QLatin1Char('"') + QString::fromLatin1(nome) + QLatin1Char('"');
}

}  // namespace

const QList<TCampoLote>& fCamposLote()
{
    using R = TRegraVazio;
    // Built on the first call and never changed, which keeps the pointers returned by fCampoLote
    // valid. EXCLU_CARG is the one text column: its empty rule is blank and one character is
    // stored. The other rows are integer columns whose rule is 0 or -1.
    static const QList<TCampoLote> campos = {
        {"cxCmbAcumu_Carg", "TABFPCARG", "ACUMU_CARG", R::Zero, true, nullptr, false},
        {"cxCmbEspec_Carg", "TABFPCARG", "ESPEC_CARG", R::Zero, true, nullptr, false},
        {"cxCmbExclu_Carg", "TABFPCARG", "EXCLU_CARG", R::Branco, false, nullptr, true},
        {"cxCmbRegpt_Loca", "TABFPLOCA", "REGPT_LOCA", R::Negativo, true, "EMPRE_LOCA", false},
        {"cxCmbConap_Loca", "TABFPLOCA", "CONAP_LOCA", R::Negativo, true, "EMPRE_LOCA", false},
        {"cxCmbCondf_Loca", "TABFPLOCA", "CONDF_LOCA", R::Negativo, true, "EMPRE_LOCA", false},
        {"cxCmbTpCae_Loca", "TABFPLOCA", "TPCAE_LOCA", R::Negativo, true, "EMPRE_LOCA", false},
        {"cxTxtTplot_Lota", "TABFPLOTA", "TPLOT_LOTA", R::Zero, true, "EMPRE_LOTA", false},
        {"cxCmbIinss_Even", "TABFPEVEN", "IINSS_EVEN", R::Negativo, true, nullptr, false},
        {"cxCmbIfgts_Even", "TABFPEVEN", "IFGTS_EVEN", R::Negativo, true, nullptr, false},
        {"cxCmbIirrf_Even", "TABFPEVEN", "IIRRF_EVEN", R::Negativo, true, nullptr, false},
        {"cxCmbIsind_Even", "TABFPEVEN", "ISIND_EVEN", R::Negativo, true, nullptr, false},
    };
    return campos;
}

const TCampoLote* fCampoLote(const QString& cCampo)
{
    // The object name must match exactly, case included, so renaming a widget in its screen
    // removes it from the batch change.
    for (const TCampoLote& c : fCamposLote())
        if (cCampo == QLatin1String(c.campo))
            return &c;
    return nullptr;
}

bool TAlteracaoLoteDAO::fCampoQueValorZeroEVazio(const QString& cColuna)
{
    return fContem(colunasZero, cColuna);
}

bool TAlteracaoLoteDAO::fCampoQueValorNegativoEVazio(const QString& cColuna)
{
    return fContem(colunasNegativo, cColuna);
}

QStringList TAlteracaoLoteDAO::getTabelasNoBanco(const QString& cColuna) const
{
    QStringList tabelas;
    try {
        // The catalogue pads its names with blanks and keeps unquoted ones in upper case, hence
        // the Trim, the upper-cased parameter and the trimmed result.
        auto q = CriarQuery(QStringLiteral("Select rdb$relation_name As Tabela From rdb$relation_fields "
                                           " Where Trim(rdb$field_name) = :Coluna "
                                           "   And (Upper(rdb$relation_name) Like 'TABFP%' Or Upper(rdb$relation_name) Like 'TABGR%') "
                                           " Order By rdb$relation_name"));
        q->param(QStringLiteral("Coluna")).setString(cColuna.trimmed().toUpper());
        q->open();
        for (q->first(); !q->eof(); q->next())
            tabelas << q->field(QStringLiteral("Tabela")).asString().trimmed();
    } catch (const std::exception&) {
        plat::messages().warning(QStringLiteral("Não foi possível localizar qual tabela é o campo no banco de dados !"));
        desfazer();
    }
    return tabelas;
}

bool TAlteracaoLoteDAO::Gravar(const TCampoLote& campo, const rDadosGravarEmLote& dados) const
{
    return fExecutarEConfirmar(
        [&] {
            const QString coluna = fQuotado(campo.coluna);
            // Null counts as empty under each rule; the switch adds the rule's own marker. For
            // REGPT_LOCA the condition becomes "REGPT_LOCA" Is Null Or "REGPT_LOCA" = -1.
            QString vazio = coluna + QStringLiteral(" Is Null");
            switch (campo.regra) {
            case TRegraVazio::Branco:
                // The comparison with an empty string applies to text columns; an integer column
                // under this rule is tested for null alone.
                if (!campo.inteiro)
                    vazio += QStringLiteral(" Or Trim(%1) = ''").arg(coluna);
                break;
            case TRegraVazio::Zero:
                vazio += QStringLiteral(" Or %1 = 0").arg(coluna);
                break;
            case TRegraVazio::Negativo:
                vazio += QStringLiteral(" Or %1 = -1").arg(coluna);
                break;
            }
            // The parentheses around the condition matter: And binds tighter than Or, so without
            // them the company filter added below would limit just the last alternative, and null
            // rows of other companies would be updated too.
            QString sql = QStringLiteral("Update %1 Set %2 = :Valor Where (%3)").arg(fQuotado(campo.tabela), coluna, vazio);
            // Only the companies the logged user may access (the filter renders integers only).
            if (campo.colunaEmpresa)
                sql += QStringLiteral(" And ") + StrFiltroEmpresas.sql(QString::fromLatin1(campo.colunaEmpresa));
            auto q = CriarQuery(sql);
            // Binding follows the column's type. fAlterar has already parsed the number for
            // integer columns, so toInt does not turn unreadable text into 0 here.
            if (campo.inteiro)
                q->param(QStringLiteral("Valor")).setInteger(dados.Valor.toInt());
            else
                q->param(QStringLiteral("Valor")).setString(dados.Valor.toString());
            q->exec();
        },
        QStringLiteral("Não foi possível alterar os registros"));
}

QString TAlteracaoLoteController::fValorCampo(QWidget* campo, const TCampoLote& regra)
{
    QString valor;
    if (auto* combo = qobject_cast<QComboBox*>(campo)) {
        const QString texto = combo->currentText();
        // The search starts at the second character, so a leading minus sign is not taken for the
        // separator between code and description. For "2 - Mensal" the hyphen is at 2 and the code
        // comes from "2 "; a text without a separator is used whole.
        const int hifen = texto.indexOf(u'-', 1);
        valor = hifen > 0 ? fSomenteNumeros(texto.left(hifen)) : texto;
        // An empty combo box writes the column's own "not informed" marker, 0 or -1; under the
        // blank rule the value stays empty.
        if (valor.trimmed().isEmpty()) {
            if (regra.regra == TRegraVazio::Zero)
                valor = QStringLiteral("0");
            else if (regra.regra == TRegraVazio::Negativo)
                valor = QStringLiteral("-1");
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(campo)) {
        valor = fSomenteNumeros(edit->text());
    }
    // Cut last, after the code has been extracted: "Sim" becomes "S".
    if (regra.primeiroCaractere)
        valor = valor.left(1);
    return valor;
}

QWidget* TAlteracaoLoteController::getFormulario(QWidget* campo)
{
    // The search begins at the field itself and stops at the nearest enclosing dialog; without one
    // the top-level window is returned, and a null field gives null.
    for (QWidget* w = campo; w; w = w->parentWidget())
        if (qobject_cast<QDialog*>(w))
            return w;
    return campo ? campo->window() : nullptr;
}

bool TAlteracaoLoteController::fAlterar(QWidget* campo)
{
    try {
        if (!campo)
            return false;
        const TCampoLote* regra = fCampoLote(campo->objectName());
        if (!regra)
            return false;
        // The catalogue must agree with the fixed table: the column in exactly that one table.
        const QStringList tabelas = FDao.getTabelasNoBanco(QString::fromLatin1(regra->coluna));
        // The size is tested first, so first() is not reached on an empty list.
        if (tabelas.size() != 1 || tabelas.first() != QLatin1String(regra->tabela))
            return false;
        // Gravar reads just Valor from this record; the names in its SQL come from the fixed
        // table's row.
        rDadosGravarEmLote dados;
        dados.CampoDB = QString::fromLatin1(regra->coluna);
        dados.TabelaDB = tabelas.first();
        dados.FormularioPai = getFormulario(campo);
        const QString valor = fValorCampo(campo, *regra);
        if (regra->inteiro) {
            bool ok = false;
            // An empty or non-numeric text fails to parse and ends the change before any row is
            // touched.
            const int numero = valor.trimmed().toInt(&ok);
            if (!ok)
                return false;
            dados.Valor = numero;
        } else {
            dados.Valor = valor;
        }
        return FDao.Gravar(*regra, dados);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace panel
