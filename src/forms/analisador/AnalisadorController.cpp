/*
 * Runs the rules of one analysis code over the rows of its query and lists the fields that are
 * missing, or those that are not. fListaCamposAnalise opens the query and keeps one TLinhaAnalise
 * over it, whose reads follow the query's current row. For each row it builds the description,
 * decides whether the record is exempt and asks faltando about each rule. Progress goes to one of
 * two windows, depending on the operation.
 */
#include "forms/analisador/AnalisadorController.h"

#include "forms/analisador/AnalisadorDAO.h"
#include "forms/analisador/LinhaAnalise.h"
#include "foundation/forms/ProgressDev.h"
#include "foundation/routines/NumberRoutines.h"
#include "platform/Clock.h"

#include <QRegularExpression>

namespace {

const QString TodasEmpresas = QStringLiteral("TODAS AS EMPRESAS");

// A rule whose condition fails for the row is never missing. For an Especial rule one filled
// column is enough to count as present.
bool faltando(const TRegraAnalise& regra, const TLinhaAnalise& linha)
{
    if (!regra.exigido.avaliar(linha))
        return false;
    if (regra.tipo != TTipoCampo::Especial)
        return fCampoFaltando(linha, regra.cCampo, regra.tipo);
    for (const QString& c : regra.colunasEspeciais)
        if (!linha.texto(c).isEmpty())
            return false;
    return true;
}

} // namespace

QString fNomeTabelaAnalise(int nTabela)
{
    const TConsultaAnalise* c = fConsultaAnalise(nTabela);
    return c ? c->cNome : QString();
}

TAnalisadorController::TAnalisadorController(const rParametrosListaCamposAnalise& rParametros)
    : FParametros(rParametros)
{
}

QString TAnalisadorController::fDescricaoRegistro(const QString& cModelo, const TLinhaAnalise& linha)
{
    // Matches {COLUMN} and {COLUMN:digits}: with {COLUMN:6} the value 42 becomes 000042, while
    // without digits the column's text is used as it is.
    static const QRegularExpression campo(QStringLiteral("\\{([A-Z0-9_]+)(?::(\\d+))?\\}"));
    QString texto;
    qsizetype inicio = 0;
    for (auto it = campo.globalMatch(cModelo); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        texto += cModelo.mid(inicio, m.capturedStart() - inicio);
        const QString coluna = m.captured(1);
        if (m.captured(2).isEmpty())
            texto += linha.texto(coluna);
        else
            texto += fFormatarNumero(linha.inteiro(coluna), m.captured(2).toInt());
        inicio = m.capturedEnd();
    }
    return texto + cModelo.mid(inicio);
}

bool TAnalisadorController::fDependenteRelevante(const TLinhaAnalise& linha)
{
    const QDate hoje = linha.hoje();
    // Ages are taken at month end: for 10 February 2024 the reference is 29 February 2024.
    const QDate referencia(hoje.year(), hoje.month(), hoje.daysInMonth());
    // Born after the reference date: counts for nothing yet.
    if (!linha.nulo(QStringLiteral("DTNAS_DEPE")) && linha.data(QStringLiteral("DTNAS_DEPE")).date() > referencia)
        return false;
    const int p = linha.inteiro(QStringLiteral("PAREN_DEPE"));
    const int t = linha.inteiro(QStringLiteral("TIPOD_DEPE"));
    const int m = fMesesEntreDatas(false, linha.data(QStringLiteral("DTNAS_DEPE")), TDateTime::fromDate(referencia));
    const int anos = m / 12;
    // Whole years drop the odd months, so m == 168 extends the limit by one month: 167 gives 13
    // years and passes, 168 passes by this test, 169 passes only when t is 2.
    const bool salarioFamilia = (p == 1 || p == 6 || p == 9) && (anos < 14 || m == 168 || t == 2);
    // With t 2 there is no age limit and t 3 needs under 25. Other values of t need under 21 only
    // when p is 1 or 7. A t of 4 or a p of 6 rules this test out entirely.
    const bool impostoRenda = t != 4 && p != 6 &&
                              (t == 2 || (t == 3 && anos < 25) || (t != 2 && t != 3 && ((p != 1 && p != 7) || anos < 21)));
    return salarioFamilia || impostoRenda;
}

TArrCampoAnalise TAnalisadorController::fListaCamposAnalise()
{
    TArrCampoAnalise achados;
    const int nTabela = FParametros.nTabela;
    const TConsultaAnalise* consulta = fConsultaAnalise(nTabela);
    if (!consulta)
        return achados;
    const std::vector<TRegraAnalise>& regras = fRegrasAnalise(nTabela);
    const bool corrigidos = FParametros.opAnalise == TOperacaoAnalise::oaListarCorrigidos;

    TAnalisadorDAO dao;
    std::unique_ptr<db::Query> q = dao.fAbrir(nTabela, FParametros.cEmpresaFiltro, FParametros.nEvento, FParametros.nItem);
    // The date is taken once, so a run that passes midnight judges all rows by the same day.
    TLinhaAnalise linha(*q, plat::Clock::today());

    const int total = q->recordCount();
    // This bar counts records and serves only the listing of missing fields; the listing of
    // corrected ones opens its own bar for each record, counting rules.
    TFrmProgressoDev* progresso = FParametros.bBarraProgresso && !corrigidos ? FParametros.FrmProgressoDev : nullptr;
    if (progresso) {
        progresso->LimpaSecundario();
        progresso->SetValorMaximoSecundario(total);
        progresso->SetTextoSecundario(QStringLiteral("%1 ( 1 de %2 )").arg(consulta->cNome).arg(total));
    }
    const bool barraCorrigidos = FParametros.bBarraProgresso && corrigidos;
    const int nRegras = static_cast<int>(regras.size());

    int nLinha = 0;
    for (q->first(); !q->eof(); q->next()) {
        ++nLinha;
        const int nChave = linha.inteiro(consulta->cChave);
        const int nEmpresa = consulta->cEmpresa.isEmpty() ? 0 : linha.inteiro(consulta->cEmpresa);
        const QString cRazao = consulta->cRazao.isEmpty() ? TodasEmpresas : linha.texto(consulta->cRazao);
        const int nItemRegistro = consulta->cItem.isEmpty() ? 0 : linha.inteiro(consulta->cItem);
        const QString cRegistro = fDescricaoRegistro(consulta->cDescricao, linha);

        // Records that report nothing: a pay item of nature 1, a dependant who
        // counts for neither the income tax nor the family allowance.
        const bool semAnalise = (nTabela == 1010 && linha.inteiro(QStringLiteral("NATUR_EVEN")) == 1) ||
                                (nTabela == 2201 && !fDependenteRelevante(linha));
        if (barraCorrigidos) {
            TFrmProgressDev::Executar(QStringLiteral("Atualizando Dados ( 0 de %1 )").arg(nRegras));
            TFrmProgressDev::IniciarProgresso(nRegras);
        }
        for (int i = 0; i < nRegras; ++i) {
            const TRegraAnalise& regra = regras[static_cast<size_t>(i)];
            if (barraCorrigidos) {
                TFrmProgressDev::AlterarMensagem(QStringLiteral("Atualizando Dados ( %1 de %2 )").arg(i + 1).arg(nRegras));
                TFrmProgressDev::IncrementarProgresso();
            }
            int nItem = nItemRegistro;
            QString cDescricao = cRegistro;
            // Interval columns carry the interval's own sequence, so results of different
            // intervals can be told apart.
            if (nTabela == 1050 && regra.cCampo.contains(QStringLiteral("_JOR2"))) {
                nItem = linha.inteiro(QStringLiteral("SEQUE_JOR2"));
                cDescricao += QStringLiteral(" - Intervalo ") + QString::number(nItem);
            }
            // An exempt record has no missing rule, so it gives nothing in an error run and every
            // rule in a corrected run.
            const bool falta = !semAnalise && faltando(regra, linha);
            // Listed when falta is true in an error run or false in a corrected one; a rule whose
            // condition no longer applies therefore counts as corrected.
            if (falta != corrigidos)
                achados.append({cDescricao, nTabela, regra.cCampo, nChave, nEmpresa, cRazao, nItem, regra.cMensagem});
        }
        if (barraCorrigidos)
            TFrmProgressDev::Encerrar();
        if (progresso) {
            progresso->IncSecundario();
            progresso->SetTextoSecundario(QStringLiteral("%1 ( %2 de %3 )").arg(consulta->cNome).arg(nLinha).arg(total));
        }
    }
    return achados;
}
