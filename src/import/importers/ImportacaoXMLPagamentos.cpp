/*
 * Gathers the payslips named by one document in ListaPagamentos and writes them together at the
 * end. fIdentificar must succeed first, as it empties the list and sets the company, worker and
 * competence used in the headers. Each demonstrative then goes through pNovoPagamento, directly or
 * from fPagamentoDoDemonstrativo, which points FPosicao at its payslip, and fAdicionarItem adds to
 * that payslip. pGravarPagamentos hands the whole list to one of two writers, which differ in what
 * becomes of items already stored.
 */
#include "ImportacaoXMLPagamentos.h"

#include <QRegularExpression>

#include "foundation/routines/NumberRoutines.h"
#include "payroll/dao/WorkerDAOs.h"

using payroll::WriteRule;

bool TImportacaoXMLPagamentos::fIdentificar(const TCampos& evento, bool bXml, int nEmpresa,
                                            const QString& cGrupoTrabalhador, const QString& cCampoCpf)
{
    // One object handles document after document, so the previous payslips must go, and FPosicao
    // must not point into the emptied list.
    ListaPagamentos.clear();
    FPosicao = -1;
    FEmpresa = fEmpresaDoDocumento(evento, bXml, nEmpresa);
    if (FEmpresa <= 0)
        return false;
    const TCampos ideEvento = pLerGrupo(evento, QStringLiteral("ideEvento"));
    // A monthly period loses its hyphen: "2018-11" becomes "201811", while the annual "2018"
    // becomes "201812".
    const QString perApur = ideEvento.texto(QStringLiteral("perApur")).trimmed();
    // The annual period ("yyyy", the 13th salary) is paid in December's payroll.
    FCompetencia = perApur.size() == 4 ? perApur + QStringLiteral("12") : perApur.mid(0, 4) + perApur.mid(5, 2);

    const TCampos trabalhador = pLerGrupo(evento, cGrupoTrabalhador);
    const QString cpf = fSomenteNumeros(trabalhador.texto(cCampoCpf));
    // The registration is tried before the CPF. A composed one replaces both company and worker; a
    // plain number above 0 is a worker code in FEmpresa; blank text, other text or the number 0
    // falls back to the CPF.
    const TMatricula matricula = fLerMatricula(evento.texto(QStringLiteral("matricula")), FEmpresa);
    switch (matricula.forma) {
    case TMatricula::Invalida:
        pAdicionar(importacao::msgMatriculaInvalida());
        return false;
    case TMatricula::Composta:
        FEmpresa = matricula.nEmpresa;
        FFuncionario = matricula.nCodigo;
        break;
    default:
        if (matricula.forma == TMatricula::Numero && matricula.nCodigo > 0)
            FFuncionario = matricula.nCodigo;
        else if (bXml)
            // The employer's document names no establishment: the worker may be one of a branch.
            FFuncionario = fRetornarFuncionarioDoEmpregadorPorCPF(FEmpresa, cpf);
        else
            FFuncionario = fRetornarCodigoFuncionarioPorCPF(FEmpresa, cpf);
    }
    // This check covers every path above: the worker must exist in the final FEmpresa, which the
    // composed form or the employer-wide CPF search may have changed.
    if (FFuncionario <= 0 || T2200DAO().ObterFuncionario(FFuncionario, FEmpresa)->CODIG_FUNC <= 0) {
        pAdicionar(importacao::msgFuncionarioNaoEncontrado());
        return false;
    }
    return true;
}

bool TImportacaoXMLPagamentos::fPagamentoDoDemonstrativo(const QString& cIdeDmDev, const QString& cCompetencia)
{
    // The export's own identifier: payroll type, company, worker, payslip item
    // and payment date ("02-0001.000123.00-30/11/2018").
    static const QRegularExpression proprio(
        QStringLiteral("^(\\d{2})-\\d{4}\\.\\d{6}\\.(\\d{2})-(\\d{2})/(\\d{2})/(\\d{4})$|^(\\d{2})-\\d{4}\\.\\d{6}\\.(\\d{2})-$"));
    // For "02-0001.000123.00-30/11/2018", groups 1 and 2 give type "02" and item 0, and groups 5,
    // 4 and 3 joined give "20181130". The form ending in a hyphen fills groups 6 and 7 instead and
    // has no date, hence the -1. Company and worker digits are matched but not captured, since
    // fIdentificar has already set both.
    const QRegularExpressionMatch m = proprio.match(cIdeDmDev.trimmed());
    if (m.hasMatch()) {
        if (!m.captured(1).isEmpty())
            pNovoPagamento(m.captured(1), m.captured(2).toInt(),
                           fConverteStrAAAAMMDDToDate(m.captured(5) + m.captured(4) + m.captured(3)), cCompetencia);
        else
            pNovoPagamento(m.captured(6), m.captured(7).toInt(), TDateTime(-1), cCompetencia);
        return true;
    }
    // mid counts from 0, so 18 is the nineteenth character. Only this form needs the type map, and
    // its payslip item is 0.
    const QString codigo = cIdeDmDev.mid(18, 2);
    const QString tipo = fRetornarTipoDePagamento(codigo);
    if (tipo.isEmpty()) {
        pAdicionar(QStringLiteral("ERRO - Tipo de pagamento %1 não reconhecido no ideDmDev").arg(codigo));
        return false;
    }
    pNovoPagamento(tipo, 0, fConverteStrAAAAMMDDToDate(cIdeDmDev.mid(20, 8)), cCompetencia);
    return true;
}

void TImportacaoXMLPagamentos::pNovoPagamento(const QString& cTipo, int nItem, TDateTime dtPagamento,
                                              const QString& cCompetencia)
{
    // The search compares type, item and competence only, as company and worker are the same for
    // the whole list. A match keeps the items already gathered but takes the new date, so the last
    // demonstrative read sets DTPGT_FICC.
    const QString competencia = cCompetencia.isEmpty() ? FCompetencia : cCompetencia;
    // Demonstratives of one payslip key share one payslip.
    for (size_t i = 0; i < ListaPagamentos.size(); ++i)
        if (ListaPagamentos[i].ObjFpFicc->TPPGT_FICC == cTipo && ListaPagamentos[i].ObjFpFicc->ITEMF_FICC == nItem &&
            ListaPagamentos[i].ObjFpFicc->COMPE_FICC == competencia) {
            FPosicao = static_cast<int>(i);
            ListaPagamentos[i].ObjFpFicc->DTPGT_FICC = dtPagamento;
            return;
        }
    rPagamentos pagamento;
    pagamento.ObjFpFicc = std::make_unique<TTabFpFicc>();
    TTabFpFicc& c = *pagamento.ObjFpFicc;
    c.EMPRE_FICC = FEmpresa;
    c.FUNCI_FICC = FFuncionario;
    c.COMPE_FICC = competencia;
    c.TPPGT_FICC = cTipo;
    c.ITEMF_FICC = nItem;
    c.DTPGT_FICC = dtPagamento;
    ListaPagamentos.push_back(std::move(pagamento));
    FPosicao = static_cast<int>(ListaPagamentos.size()) - 1;
}

bool TImportacaoXMLPagamentos::fAdicionarItem(const TCampos& item)
{
    const QString codRubr = item.texto(QStringLiteral("codRubr"));
    const int evento = fRetornarCodigoRubrica(codRubr);
    if (evento <= 0) {
        pAdicionar(QStringLiteral("ERRO - Não existe rúbrica associada com o código ") + codRubr);
        return false;
    }
    const Currency qtd = fDecimal(item, QStringLiteral("qtdRubr"));
    const Currency fator = fDecimal(item, QStringLiteral("fatorRubr"));
    // The quantity wins when above zero, then the factor, else 0: qtdRubr 0 with fatorRubr 1.5
    // gives 1.5.
    const Currency referencia = qtd > Currency() ? qtd : (fator > Currency() ? fator : Currency());
    const Currency valor = fDecimal(item, QStringLiteral("vrRubr"));

    rPagamentos& pagamento = ListaPagamentos[FPosicao];
    // Rubrics that lead to the same pay item are summed into one row: 100.00 followed by 50.00
    // leaves 150.00.
    for (const auto& existente : pagamento.ListaItens)
        if (existente->EVENT_FICI == evento) {
            existente->REFER_FICI = existente->REFER_FICI + referencia;
            existente->VALOR_FICI = existente->VALOR_FICI + valor;
            return true;
        }
    auto novo = std::make_unique<TTabFpFici>();
    // The item carries the header's key because the payment writer stores each item by its own key
    // columns.
    const TTabFpFicc& c = *pagamento.ObjFpFicc;
    novo->EMPRE_FICI = c.EMPRE_FICC;
    novo->FUNCI_FICI = c.FUNCI_FICC;
    novo->COMPE_FICI = c.COMPE_FICC;
    novo->TPPGT_FICI = c.TPPGT_FICC;
    novo->ITEMF_FICI = c.ITEMF_FICC;
    novo->EVENT_FICI = evento;
    novo->REFER_FICI = referencia;
    novo->VALOR_FICI = valor;
    pagamento.ListaItens.push_back(std::move(novo));
    return true;
}

void TImportacaoXMLPagamentos::pGravarPagamentos(bool bTodosOsItens)
{
    pGravar([&] {
        return bTodosOsItens ? TImportacaoXML1200DAO().Importar(ListaPagamentos)
                             : TImportacaoXML1210DAO().Importar(ListaPagamentos);
    });
}

namespace {

// Built once, on the first call, and shared by both writers so that a remuneration and a payment
// write the header alike.
const payroll::WriteStep& passoCabecalho()
{
    static const payroll::WriteStep Cabecalho =
        passoGravar(TTabFpFicc::staticMeta(), {{"DTPGT_FICC", WriteRule::NullIfNoDate},
                                               {"LOCAL_FICC", WriteRule::NullIfBelowOne},
                                               {"CUSTO_FICC", WriteRule::NullIfBlank},
                                               {"SALAR_FICC"}});
    return Cabecalho;
}

}  // namespace

bool TImportacaoXML1210DAO::Importar(const TArrPagamentos& ListaPagamentos) const
{
    static const payroll::WriteStep Item = passoGravar(TTabFpFici::staticMeta(), {{"REFER_FICI"}, {"VALOR_FICI"}});
    std::vector<payroll::WriteTask> tarefas;
    for (const rPagamentos& p : ListaPagamentos) {
        tarefas.emplace_back(passoCabecalho(), *p.ObjFpFicc);
        for (const auto& item : p.ListaItens)
            tarefas.emplace_back(Item, *item);
    }
    return fExecutar(tarefas);
}

bool TImportacaoXML1200DAO::Importar(const TArrPagamentos& ListaPagamentos) const
{
    const payroll::WriteStep& Cabecalho = passoCabecalho();
    // In each pair the first name is the item's column and the second the header column it is
    // matched with, so the replacement is limited to this payslip's rows. EVENT_FICI is not among
    // the pairs: it tells the rows of one payslip apart and is written as a value.
    static const payroll::WriteStep Itens{payroll::StepKind::ReplaceDetails,
                                          &TTabFpFici::staticMeta(),
                                          {{"EMPRE_FICI", "EMPRE_FICC"},
                                           {"FUNCI_FICI", "FUNCI_FICC"},
                                           {"COMPE_FICI", "COMPE_FICC"},
                                           {"TPPGT_FICI", "TPPGT_FICC"},
                                           {"ITEMF_FICI", "ITEMF_FICC"}},
                                          {{"EVENT_FICI"}, {"REFER_FICI"}, {"VALOR_FICI"}}};
    std::vector<payroll::WriteTask> tarefas;
    for (const rPagamentos& p : ListaPagamentos) {
        tarefas.emplace_back(Cabecalho, *p.ObjFpFicc);
        tarefas.emplace_back(Itens, *p.ObjFpFicc, p.ListaItens);
    }
    return fExecutar(tarefas);
}
