/*
 * Imports a batch of eSocial XML files into the payroll tables and returns the run's log as a list
 * of text lines. Control goes from fExecutar to pProcessarDocumento, which reads and parses one
 * file, then to pProcessarEvento for each event found in it, which checks the event and hands it
 * to pProcessar. Writes go through pGravar, which commits or rolls back and logs the outcome.
 * FMensagens gathers the lines for the whole run, while FTag and FGravou belong to the current
 * event and are reset before it starts. The lookups turn XML values into table codes, with 0 or -1
 * for nothing found, and the converters throw on malformed text so that the event is undone and
 * logged.
 */
#include "BaseImportacaoXMLController.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "foundation/LoginContext.h"
#include "foundation/forms/ProgressDev.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "import/base/ImportacaoXMLDAO.h"
#include "platform/db/Query.h"

namespace importacao {

// The message texts begin with SUCESSO, ERRO or IGNORADO, so a log line shows at its start how the
// file or event ended.
QString msgSucesso() { return QStringLiteral("SUCESSO"); }
QString msgErroBanco()
{
    return QStringLiteral("ERRO - Ocorreu um imprevisto nas operações de banco de dados. Verifique seu XML");
}
// The tag goes between angle brackets. With an empty cTag the text ends in "<>", which happens
// when an event fails before FTag has been filled.
QString msgErroPreenchimento(const QString& cTag)
{
    return QStringLiteral("ERRO - Confira o preenchimento dos campos em seu XML na tag <") + cTag + u'>';
}
QString msgArquivoInvalido() { return QStringLiteral("ERRO - Arquivo não é um XML válido"); }
QString msgDoctype() { return QStringLiteral("ERRO - XML com DOCTYPE ou entidades não é aceito"); }
QString msgNamespace() { return QStringLiteral("ERRO - Namespace diferente do leiaute 2.4.02"); }
QString msgArquivoGrande()
{
    return QStringLiteral("ERRO - Arquivo maior que o limite de %1 MB").arg(LimiteArquivoImportacaoMB);
}
QString msgOutroEmpregador() { return QStringLiteral("ERRO - Evento de outro empregador"); }
QString msgArquivoNaoRegular() { return QStringLiteral("ERRO - Não é um arquivo comum (dispositivo, pipe ou pasta)"); }
QString msgArquivoIlegivel() { return QStringLiteral("ERRO - Não foi possível ler o arquivo"); }
QString msgExclusao()
{
    return QStringLiteral("IGNORADO - Evento de exclusão: o registro não foi alterado");
}
QString msgEncam() { return QStringLiteral("ERRO - O atributo Encam não indica uma empresa do empregador do XML"); }
QString msgEmpresaNaoEncontrada() { return QStringLiteral("ERRO - Empresa não encontrada"); }
QString msgFuncionarioNaoEncontrado() { return QStringLiteral("ERRO - Funcionário não encontrado"); }
QString msgMatriculaInvalida() { return QStringLiteral("ERRO - Matricula inválida no XML"); }
// Places the event's name between the schema path and the layout version. pProcessarEvento
// compares the whole string, so an event of another layout version is refused even if its tags are
// the same.
QString namespaceEvento(const QString& cEvento)
{
    return QStringLiteral("http://www.esocial.gov.br/schema/evt/") + cEvento + QStringLiteral("/v02_04_02");
}

}  // namespace importacao

namespace {

using Parametros = QList<QPair<QString, QVariant>>;

// Binds by the type held in the QVariant: int goes in as an integer, everything else as text. A
// date therefore can't go through here as a date, and fVerificiarSeExisteFerias sets its own date
// parameter after calling this.
void vincular(db::Query& query, const Parametros& parametros)
{
    for (const auto& [nome, valor] : parametros) {
        // The test is for exactly int. A wider integer type in the list would be bound as text.
        if (valor.metaType() == QMetaType::fromType<int>())
            query.param(nome).setInteger(valor.toInt());
        else
            query.param(nome).setString(valor.toString());
    }
}

// The first eight digits, which head office and branches share: "12.345.678/0001-95" gives
// "12345678". Shorter input gives a shorter result, not an error, so callers compare the size with
// 8 before using it.
QString raizCnpj(const QString& cCnpj)
{
    return fSomenteNumeros(cCnpj).left(8);
}

}  // namespace

// Runs a query and returns the first column of its first row. The caller picks padrao, so "not
// found" is -1 in the company lookups and 0 in the others.
int TBaseImportacaoXMLController::fConsultarInteiro(const QString& cSql, const Parametros& parametros,
                                                    int padrao) const
{
    auto query = CriarQuery(cSql);
    vincular(*query, parametros);
    query->open();
    // Both tests are needed: Max() over an empty table still returns a row, but with a null in it.
    // That null becomes padrao, which the next-code methods rely on.
    if (query->eof() || query->field(0).isNull())
        return padrao;
    return query->field(0).asInteger();
}

// ---------------------------------------------------------------- lookups

int TBaseImportacaoXMLController::fRetornarEmpresaPorCNPJ(const QString& cCnpj) const
{
    // The company filter is part of the condition, so a company outside it counts as not found.
    // The CNPJ is only trimmed and must match the column as stored; if several rows match, the
    // lowest code wins.
    return fConsultarInteiro(QStringLiteral("Select First 1 Codig_Empr From TabGrEmpr Where Nocgc_Empr = :CNPJ And ") +
                                 StrFiltroEmpresas.sql(QStringLiteral("Codig_Empr")) +
                                 QStringLiteral(" Order By Codig_Empr"),
                             {{QStringLiteral("CNPJ"), cCnpj.trimmed()}}, -1);
}

int TBaseImportacaoXMLController::fRetornarEmpresaPorCPF(const QString& cCpf) const
{
    return fConsultarInteiro(QStringLiteral("Select First 1 Codig_Empr From TabGrEmpr Where Nocpf_Empr = :CPF And ") +
                                 StrFiltroEmpresas.sql(QStringLiteral("Codig_Empr")) +
                                 QStringLiteral(" Order By Codig_Empr"),
                             {{QStringLiteral("CPF"), cCpf.trimmed()}}, -1);
}

// Type "1" is looked up by CNPJ root; any other type, blank included, is treated as a CPF. Both
// paths return -1 when no company matches.
int TBaseImportacaoXMLController::fRetornarEmpregador(const QString& cTpInsc, const QString& cNrInsc) const
{
    if (cTpInsc.trimmed() == QStringLiteral("1"))
        return fRetornarMatrizPorCNPJ(cNrInsc);
    return fRetornarEmpresaPorCPF(cNrInsc);
}

int TBaseImportacaoXMLController::fRetornarMatrizPorCNPJ(const QString& cCnpjFilial) const
{
    // The head office of the root: its full CNPJ (root + "0001"), or the root
    // alone as an employer imported from its own event is first stored.
    const QString raiz = raizCnpj(cCnpjFilial);
    // A short root would widen the search below: an empty one would give the pattern "0001%" and
    // match a CNPJ that merely starts with those digits.
    if (raiz.size() < 8)
        return -1;
    // For "12345678000276" the query looks for "123456780001%" or exactly "12345678", so a
    // branch's number finds its head office. The Estab_Empr condition, where null counts as 0,
    // leaves out rows marked as establishments.
    return fConsultarInteiro(
        QStringLiteral("Select First 1 Codig_Empr From TabGrEmpr Where (Nocgc_Empr Like :PADRAO Or Nocgc_Empr = :RAIZ)"
                       " And Coalesce(Estab_Empr, 0) = 0 And ") +
            StrFiltroEmpresas.sql(QStringLiteral("Codig_Empr")) + QStringLiteral(" Order By Codig_Empr"),
        {{QStringLiteral("PADRAO"), raiz + QStringLiteral("0001%")}, {QStringLiteral("RAIZ"), raiz}}, -1);
}

// Searches this one company and returns 0 if the CPF isn't there. The CPF is compared as passed
// in, so it must already be in the form the column uses.
int TBaseImportacaoXMLController::fRetornarCodigoFuncionarioPorCPF(int nEmpre, const QString& cCpf) const
{
    return fConsultarInteiro(
        QStringLiteral("Select First 1 Codig_Func From TabFpFunc Where Empre_Func = :EMPRESA And NoCpf_Func = :CPF"),
        {{QStringLiteral("EMPRESA"), nEmpre}, {QStringLiteral("CPF"), cCpf}}, 0);
}

// nEmpre is input and output: it changes only when the employee is found in another company of the
// same employer. When the result is 0 it keeps the caller's value.
int TBaseImportacaoXMLController::fRetornarFuncionarioDoEmpregadorPorCPF(int& nEmpre, const QString& cCpf) const
{
    // The given company is tried first, so it wins over the others even if one of them has a lower
    // code.
    const int codigo = fRetornarCodigoFuncionarioPorCPF(nEmpre, cCpf);
    if (codigo > 0)
        return codigo;
    auto query = CriarQuery(QStringLiteral("Select Empre_Func, Codig_Func From TabFpFunc Where NoCpf_Func = :CPF And ") +
                            StrFiltroEmpresas.sql(QStringLiteral("Empre_Func")) +
                            QStringLiteral(" Order By Empre_Func, Codig_Func"));
    query->param(QStringLiteral("CPF")).setString(cCpf);
    query->open();
    for (; !query->eof(); query->next()) {
        const int empresa = query->field(0).asInteger();
        // The given company was already searched. The rows are ordered by company, so with nEmpre
        // 3 and rows in 5 and 7, where only 7 shares the employer of 3, the loop passes over 5,
        // sets nEmpre to 7 and returns that row's code.
        if (empresa != nEmpre && fMesmoEmpregador(empresa, nEmpre)) {
            nEmpre = empresa;
            return query->field(1).asInteger();
        }
    }
    return 0;
}

// Company and CPF are required conditions, while NIS, registration and category narrow the search
// only when they aren't blank. A blank value therefore means "don't check this", not "must be
// blank".
int TBaseImportacaoXMLController::fRetornarCodigoFuncionarioPorCpfNisMatrCateg(int nEmpre, const QString& cCpf,
                                                                              const QString& cNis,
                                                                              const QString& cMatricula,
                                                                              const QString& cCategoria) const
{
    // The left join keeps employees who have no TabFpFun3 row. They drop out only when a category
    // is asked for, since the null category then fails the comparison.
    QString sql = QStringLiteral(
        "Select First 1 F.Codig_Func From TabFpFunc F Left Join TabFpFun3 T On T.Empre_Fun3 = F.Empre_Func And "
        "T.Codig_Fun3 = F.Codig_Func Where F.Empre_Func = :EMPRESA And F.NoCpf_Func = :CPF");
    Parametros parametros{{QStringLiteral("EMPRESA"), nEmpre}, {QStringLiteral("CPF"), cCpf}};
    if (!cNis.trimmed().isEmpty()) {
        sql += QStringLiteral(" And F.NoPis_Func = :NIS");
        parametros.append({QStringLiteral("NIS"), cNis});
    }
    if (!cMatricula.trimmed().isEmpty()) {
        sql += QStringLiteral(" And F.Codig_Func = :MATRICULA");
        parametros.append({QStringLiteral("MATRICULA"), fInteiroObrigatorio(cMatricula, QStringLiteral("matricula"))});
    }
    if (!cCategoria.trimmed().isEmpty()) {
        sql += QStringLiteral(" And T.Categ_Fun3 = :CATEGORIA");
        parametros.append({QStringLiteral("CATEGORIA"), fInteiroObrigatorio(cCategoria, QStringLiteral("categoria"))});
    }
    return fConsultarInteiro(sql, parametros, 0);
}

// Returns a positive code even without a match: the next free one. The result alone doesn't tell
// an existing job from a new one, and nothing is inserted here.
int TBaseImportacaoXMLController::fRetornarCodigoCargoPorDescricaoCBO(const QString& cDescricao,
                                                                      const QString& cCBO) const
{
    // The description is tried in capitals both as written and after fRemoverAcentos, because the
    // table may hold either spelling. The CBO must match as well, so the same description under
    // another CBO isn't a match.
    const QString maiusculas = cDescricao.toUpper();
    const QString semAcentos = fRemoverAcentos(cDescricao, true, false).toUpper();
    const int codigo = fConsultarInteiro(
        QStringLiteral("Select First 1 Codig_Carg From TabFpCarg Where NoCbo_Carg = :CBO And"
                       " (Upper(Descr_Carg) = :DESCR1 Or Upper(Descr_Carg) = :DESCR2) Order By Codig_Carg"),
        {{QStringLiteral("CBO"), cCBO}, {QStringLiteral("DESCR1"), maiusculas}, {QStringLiteral("DESCR2"), semAcentos}},
        0);
    return codigo > 0 ? codigo : fRetornarProximoSequencialCargo();
}

int TBaseImportacaoXMLController::fRetornarCodigoCargoPorAtividade(const QString& cAtividade) const
{
    return fConsultarInteiro(QStringLiteral("Select First 1 Codig_Carg From TabFpCarg Where Ativi_Carg = :ATIVI"),
                             {{QStringLiteral("ATIVI"), cAtividade}}, 0);
}

int TBaseImportacaoXMLController::fRetornarCodigoLocalPorInscricao(const QString& cTpInsc,
                                                                  const QString& cNrInsc) const
{
    // Only these inscription types have a column; any other finds no work place.
    static const QList<QPair<QString, QString>> colunas{{QStringLiteral("1"), QStringLiteral("NOCGC_LOCA")},
                                                         {QStringLiteral("3"), QStringLiteral("CAEPF_LOCA")},
                                                         {QStringLiteral("4"), QStringLiteral("NOCNO_LOCA")}};
    // A column name can't be a bound parameter, so it is taken from this fixed list and joined to
    // the SQL; the inscription itself is bound.
    for (const auto& [tipo, coluna] : colunas)
        if (tipo == cTpInsc.trimmed())
            return fConsultarInteiro(QStringLiteral("Select First 1 Codig_Loca From TabFpLoca Where ") + coluna +
                                         QStringLiteral(" = :INSCR"),
                                     {{QStringLiteral("INSCR"), cNrInsc}}, 0);
    return 0;
}

int TBaseImportacaoXMLController::fRetornarCodigoMunicipioPorIBGE(const QString& cIBGE) const
{
    return fConsultarInteiro(QStringLiteral("Select First 1 Codig_Muni From TabGrMuni Where CdRai_Muni = :IBGE"),
                             {{QStringLiteral("IBGE"), cIBGE}}, 0);
}

// The column is compared as stored, with no Upper() around it, so the four forms of the name are
// tried instead: as given, in capitals, and both again after fRemoverAcentos. A stored name in
// some other mix of capitals isn't found.
int TBaseImportacaoXMLController::fRetornarCodigoMunicipioPorNome(const QString& cNome) const
{
    return fConsultarInteiro(
        QStringLiteral("Select First 1 Codig_Muni From TabGrMuni Where Descr_Muni In (:NOME1, :NOME2, :NOME3, :NOME4)"
                       " Order By Codig_Muni"),
        {{QStringLiteral("NOME1"), cNome},
         {QStringLiteral("NOME2"), cNome.toUpper()},
         {QStringLiteral("NOME3"), fRemoverAcentos(cNome, true, false).toUpper()},
         {QStringLiteral("NOME4"), fRemoverAcentos(cNome, true, false)}},
        0);
}

int TBaseImportacaoXMLController::fRetornarEventoAssociado(int nCodRubrica) const
{
    return fConsultarInteiro(QStringLiteral("Select CdNew_Rele From TabFpRele Where CdOld_Rele = :CODIGO"),
                             {{QStringLiteral("CODIGO"), nCodRubrica}}, 0);
}

// "DEP" has a fixed code and skips the table; the comparison is exact, before any trimming. Other
// text is read as a number, so " 0012 " looks up 12.
int TBaseImportacaoXMLController::fRetornarCodigoRubrica(const QString& cCodRubr) const
{
    if (cCodRubr == QStringLiteral("DEP"))
        return 927;
    bool ok = false;
    const int codigo = cCodRubr.trimmed().toInt(&ok);
    // Text that isn't a number, or is too large for an int, is looked up as code 0 instead of
    // raising an error.
    return fRetornarEventoAssociado(ok ? codigo : 0);
}

int TBaseImportacaoXMLController::fRetornarCodigoSindicatoPorCNPJ(const QString& cCnpj) const
{
    return TImportacaoXMLSindDAO().Importar(cCnpj);
}

int TBaseImportacaoXMLController::fRetornarHorarioPorDescricao(const QString& cDescricao) const
{
    return fConsultarInteiro(
        QStringLiteral("Select First 1 Codig_Horc From TabFpHorc Where Descr_Horc = :DESCR Order By Codig_Horc"),
        {{QStringLiteral("DESCR"), cDescricao}}, 0);
}

// One above the highest code in use: 41 gives 42, and an empty table gives 0 + 1 = 1. Gaps left by
// deleted codes aren't filled. The code isn't reserved, so it stays free until a row is stored
// with it.
int TBaseImportacaoXMLController::fRetornarProximoSequencialHorario() const
{
    return fConsultarInteiro(QStringLiteral("Select Max(Codig_Horc) From TabFpHorc"), {}, 0) + 1;
}

// An absence is open while its end date is null, and the latest start among the open ones is
// returned. TDateTime(0) means there is none, unlike the text converters below, which give
// TDateTime(-1) for blank.
TDateTime TBaseImportacaoXMLController::fRetornarDataInicialAfastamentoEmAberto(int nEmpre, int nFunci) const
{
    auto query = CriarQuery(QStringLiteral("Select Max(DtIni_Afas) From TabFpAfas Where Empre_Afas = :EMPRESA And "
                                           "Funci_Afas = :FUNCIONARIO And DtFin_Afas Is Null"));
    vincular(*query, {{QStringLiteral("EMPRESA"), nEmpre}, {QStringLiteral("FUNCIONARIO"), nFunci}});
    query->open();
    return query->eof() || query->field(0).isNull() ? TDateTime(0) : query->field(0).asDate();
}

// Works as the absence lookup above, with Aqui1_Feri as the start and a null Aqui2_Feri marking
// the row as open.
TDateTime TBaseImportacaoXMLController::fRetornarDataInicialFeriasEmAberto(int nEmpre, int nFunci) const
{
    auto query = CriarQuery(QStringLiteral("Select Max(Aqui1_Feri) From TabFpFeri Where Empre_Feri = :EMPRESA And "
                                           "Funci_Feri = :FUNCIONARIO And Aqui2_Feri Is Null"));
    vincular(*query, {{QStringLiteral("EMPRESA"), nEmpre}, {QStringLiteral("FUNCIONARIO"), nFunci}});
    query->open();
    return query->eof() || query->field(0).isNull() ? TDateTime(0) : query->field(0).asDate();
}

// True if the employee has a row with exactly this start date; whether that row is open or closed
// makes no difference.
bool TBaseImportacaoXMLController::fVerificiarSeExisteFerias(int nEmpre, int nFunci, TDateTime dtInicio) const
{
    auto query = CriarQuery(QStringLiteral("Select First 1 1 From TabFpFeri Where Empre_Feri = :EMPRESA And "
                                           "Funci_Feri = :FUNCIONARIO And Aqui1_Feri = :INICIO"));
    vincular(*query, {{QStringLiteral("EMPRESA"), nEmpre}, {QStringLiteral("FUNCIONARIO"), nFunci}});
    // Set apart from the other two because vincular would bind a date as text.
    query->param(QStringLiteral("INICIO")).setDate(dtInicio);
    query->open();
    return !query->eof();
}

int TBaseImportacaoXMLController::fRetornarJornadaPorDescricao(const QString& cDescricao) const
{
    return fConsultarInteiro(
        QStringLiteral("Select First 1 Codig_Jor1 From TabFpJor1 Where Descr_Jor1 = :DESCR Order By Codig_Jor1"),
        {{QStringLiteral("DESCR"), cDescricao}}, 0);
}

int TBaseImportacaoXMLController::fRetornarProximoSequencialCargo() const
{
    return fConsultarInteiro(QStringLiteral("Select Max(Codig_Carg) From TabFpCarg"), {}, 0) + 1;
}

int TBaseImportacaoXMLController::fRetornarProximoSequencialJornada() const
{
    return fConsultarInteiro(QStringLiteral("Select Max(Codig_Jor1) From TabFpJor1"), {}, 0) + 1;
}

// The ranges include both ends and don't overlap, so their order doesn't matter. 102 gives 1, 722
// gives 3, and 902 gives 1 although its neighbours 901 and 903 give 5. A category outside the
// table, such as 410 or 0, gives 2.
int TBaseImportacaoXMLController::fRetornaRegimeDaCategoria(int nCategoria)
{
    struct Faixa {
        int de, ate, regime;
    };
    static const Faixa faixas[] = {{101, 111, 1}, {902, 902, 1}, {721, 723, 3}, {301, 401, 4}, {901, 901, 5},
                                   {903, 903, 5}};
    for (const Faixa& f : faixas)
        if (nCategoria >= f.de && nCategoria <= f.ate)
            return f.regime;
    return 2;
}

// The comparison is exact, so lower case or stray spaces find nothing, and an unknown type gives a
// null string, not an error. "DA" and "D1" share "05", so the result can't be turned back into the
// XML code.
QString TBaseImportacaoXMLController::fRetornarTipoDePagamento(const QString& cTppgt)
{
    static const QList<QPair<QString, QString>> tipos{
        {QStringLiteral("AD"), QStringLiteral("01")}, {QStringLiteral("FM"), QStringLiteral("02")},
        {QStringLiteral("FE"), QStringLiteral("03")}, {QStringLiteral("RN"), QStringLiteral("07")},
        {QStringLiteral("RC"), QStringLiteral("16")}, {QStringLiteral("DA"), QStringLiteral("05")},
        {QStringLiteral("D1"), QStringLiteral("05")}, {QStringLiteral("D2"), QStringLiteral("06")}};
    for (const auto& [xml, payroll] : tipos)
        if (xml == cTppgt)
            return payroll;
    return QString();
}

// Sorts a registration into four forms: digits alone, "company.code", such a pair that isn't
// acceptable here, and other text. Blank input returns a TMatricula with its defaults.
TBaseImportacaoXMLController::TMatricula TBaseImportacaoXMLController::fLerMatricula(const QString& cTexto,
                                                                                    int nEmpresaDocumento) const
{
    TMatricula m;
    const QString texto = cTexto.trimmed();
    if (texto.isEmpty())
        return m;
    static const QRegularExpression numero(QRegularExpression::anchoredPattern(QStringLiteral("\\d+")));
    static const QRegularExpression composta(QRegularExpression::anchoredPattern(QStringLiteral("(\\d{1,4})\\.(\\d{1,6})")));
    if (numero.match(texto).hasMatch()) {
        m.forma = TMatricula::Numero;
        m.nEmpresa = nEmpresaDocumento;
        // Nine digits fit an int whatever their value. Longer text gets code 0 while keeping the
        // form Numero, even if the extra digits are leading zeros.
        m.nCodigo = texto.size() > 9 ? 0 : texto.toInt();
        return m;
    }
    const QRegularExpressionMatch partes = composta.match(texto);
    if (!partes.hasMatch()) {
        m.forma = TMatricula::Texto;
        return m;
    }
    // "12.345" gives company 12 and code 345. The pattern's limits of four and six digits keep
    // both within an int; "12345.1" exceeds them and was already returned as Texto.
    m.nEmpresa = partes.captured(1).toInt();
    m.nCodigo = partes.captured(2).toInt();
    const int escolhida = fEmpresaEscolhida();
    // The pattern lets zeros through, so they are refused here. With a company chosen for the run,
    // the prefix must be that company. Otherwise it may be the document's company or another of
    // the same employer, and the plain comparison comes first to spare the queries in
    // fMesmoEmpregador.
    const bool valida = m.nCodigo > 0 && m.nEmpresa > 0 &&
                        (escolhida > 0 ? m.nEmpresa == escolhida
                                       : m.nEmpresa == nEmpresaDocumento || fMesmoEmpregador(m.nEmpresa, nEmpresaDocumento));
    m.forma = valida ? TMatricula::Composta : TMatricula::Invalida;
    return m;
}

// Two companies belong to the same employer when their keys are equal: the CNPJ root, or the full
// CPF if there is no complete root. One query is run per company, the second only if the first key
// isn't empty.
bool TBaseImportacaoXMLController::fMesmoEmpregador(int nEmpresa1, int nEmpresa2) const
{
    const auto inscricao = [this](int empresa) {
        auto query = CriarQuery(QStringLiteral("Select Nocgc_Empr, Nocpf_Empr From TabGrEmpr Where Codig_Empr = :CODIGO And ") +
                                StrFiltroEmpresas.sql(QStringLiteral("Codig_Empr")));
        query->param(QStringLiteral("CODIGO")).setInteger(empresa);
        query->open();
        if (query->eof())
            return QString();
        const QString raiz = raizCnpj(query->field("NOCGC_EMPR").asString());
        // The letters J and F keep a CNPJ root and a CPF from comparing as equal. A company that
        // isn't found, or has neither number, yields an empty key.
        if (raiz.size() == 8)
            return QStringLiteral("J") + raiz;
        const QString cpf = fSomenteNumeros(query->field("NOCPF_EMPR").asString());
        return cpf.isEmpty() ? QString() : QStringLiteral("F") + cpf;
    };
    const QString a = inscricao(nEmpresa1);
    // Without the empty test, two companies that both lack a number would count as the same
    // employer.
    return !a.isEmpty() && a == inscricao(nEmpresa2);
}

// With bXml the company comes from the event's employer group; otherwise nEmpresa is used as
// given. Failure is logged here and returned as 0, even where the lookup gave -1, so a caller need
// not add its own message.
int TBaseImportacaoXMLController::fEmpresaDoDocumento(const TCampos& evento, bool bXml, int nEmpresa)
{
    const TCampos ide = pLerGrupo(evento, QStringLiteral("ideEmpregador"));
    const int empresa =
        bXml ? fRetornarEmpregador(ide.texto(QStringLiteral("tpInsc")), ide.texto(QStringLiteral("nrInsc"))) : nEmpresa;
    if (empresa > 0)
        return empresa;
    pAdicionar(importacao::msgEmpresaNaoEncontrada());
    return 0;
}

// Finds the employee of an employment group and logs the reason when there is none. nEmpresa may
// change: a valid "company.code" registration replaces it, and the change stays even if the search
// then finds nobody.
int TBaseImportacaoXMLController::fFuncionarioDoVinculo(const TCampos& vinculo, int& nEmpresa, bool bCategoria)
{
    QString matricula = vinculo.texto(QStringLiteral("matricula"));
    const TMatricula m = fLerMatricula(matricula, nEmpresa);
    if (m.forma == TMatricula::Invalida) {
        pAdicionar(importacao::msgMatriculaInvalida());
        return 0;
    }
    if (m.forma == TMatricula::Composta) {
        // Company and code must change together: "12.345" has to search for code 345 in company
        // 12, since the same code in the document's company could be another person. Other forms
        // go to the lookup with their text unchanged.
        nEmpresa = m.nEmpresa;
        matricula = QString::number(m.nCodigo);
    }
    // Only digits of the CPF and NIS are passed on. Where bCategoria is false the empty string
    // makes the lookup leave out the category condition.
    const int codigo = fRetornarCodigoFuncionarioPorCpfNisMatrCateg(
        nEmpresa, fSomenteNumeros(vinculo.texto(QStringLiteral("cpfTrab"))),
        fSomenteNumeros(vinculo.texto(QStringLiteral("nisTrab"))), matricula,
        bCategoria ? vinculo.texto(QStringLiteral("codCateg")) : QString());
    if (codigo <= 0)
        pAdicionar(importacao::msgFuncionarioNaoEncontrado());
    return codigo;
}

// Blank text gives a default Currency and isn't an error. A parse failure is rethrown as
// EErroPreenchimento, the type the date converters also use for badly filled fields.
Currency TBaseImportacaoXMLController::fDecimal(const QString& cTexto, const QString& cCampo)
{
    if (cTexto.trimmed().isEmpty())
        return Currency();
    try {
        return Currency::parse(cTexto, cCampo);
    } catch (const Currency::Error& e) {
        throw EErroPreenchimento(e.message().toStdString());
    }
}

// ---------------------------------------------------------------- converters

QString TBaseImportacaoXMLController::fRetornarMensagemPadrao(bool bSucesso)
{
    return bSucesso ? importacao::msgSucesso() : importacao::msgErroBanco();
}

namespace {

// The callers' patterns check only the shape, so a date such as 2023-02-30 gets this far and is
// refused by QDate. cData is passed only for the error message.
TDateTime dataDe(const QString& cData, int ano, int mes, int dia)
{
    const QDate data(ano, mes, dia);
    if (!data.isValid())
        throw EErroPreenchimento(QStringLiteral("data inválida: \"%1\"").arg(cData).toStdString());
    return TDateTime::fromDate(data);
}

int parte(const QString& cData, int inicio, int tamanho)
{
    return fInteiroObrigatorio(cData.mid(inicio, tamanho), QStringLiteral("data"));
}

}  // namespace

// Blank gives TDateTime(-1), which callers must tell apart from a real date. The whole text must
// have the form year-month-day, so one with a time or zone after it throws.
TDateTime TBaseImportacaoXMLController::fConverteStrXMLeSocialToDate(const QString& cData)
{
    const QString d = cData.trimmed();
    if (d.isEmpty())
        return TDateTime(-1);
    static const QRegularExpression forma(QRegularExpression::anchoredPattern(QStringLiteral("\\d{4}-\\d{2}-\\d{2}")));
    if (!forma.match(d).hasMatch())
        throw EErroPreenchimento(QStringLiteral("data inválida: \"%1\"").arg(d).toStdString());
    // The offsets step over the hyphens: in "2024-03-15" the year starts at 0, the month at 5 and
    // the day at 8.
    return dataDe(d, parte(d, 0, 4), parte(d, 5, 2), parte(d, 8, 2));
}

TDateTime TBaseImportacaoXMLController::fConverteStrAAAAMMDDToDate(const QString& cData)
{
    const QString d = cData.trimmed();
    if (d.isEmpty())
        return TDateTime(-1);
    static const QRegularExpression forma(QRegularExpression::anchoredPattern(QStringLiteral("\\d{8}")));
    if (!forma.match(d).hasMatch())
        throw EErroPreenchimento(QStringLiteral("data inválida: \"%1\"").arg(d).toStdString());
    // With no separators the parts are adjacent: "20240315" is cut at 0, 4 and 6.
    return dataDe(d, parte(d, 0, 4), parte(d, 4, 2), parte(d, 6, 2));
}

// Runs of spaces shrink to one before the cut, so they don't use up the length: "RUA   DAS
// FLORES" with 8 gives "RUA DAS ", whose last space stays because the ends aren't trimmed. A
// length of zero or less means no cut.
QString TBaseImportacaoXMLController::fFormatarString(const QString& cString, int nTamanho)
{
    static const QRegularExpression espacos(QStringLiteral(" {2,}"));
    QString texto = cString;
    texto.replace(espacos, QStringLiteral(" "));
    return nTamanho > 0 ? texto.left(nTamanho) : texto;
}

// ---------------------------------------------------------------- the run

QStringList TBaseImportacaoXMLController::fExecutar(const QString& cPath, const QStringList& arquivos)
{
    // The log is cleared here and not per file, so the returned list covers exactly this run.
    FMensagens.clear();
    const int total = static_cast<int>(arquivos.size());
    TFrmProgressDev::Executar(QStringLiteral("Importando Arquivos ( 0 de %1 )").arg(total));
    TFrmProgressDev::IniciarProgresso(total);
    for (int i = 0; i < total; ++i) {
        TFrmProgressDev::AlterarMensagem(QStringLiteral("Importando Arquivos ( %1 de %2 )").arg(i + 1).arg(total));
        FNomeArquivo = arquivos[i];
        // The path and name are joined as they are, so cPath must already end with a separator.
        // Both members have to be set before pProcessarDocumento, which takes no arguments and
        // reads them.
        FArquivo = cPath + FNomeArquivo;
        pProcessarDocumento();
        TFrmProgressDev::IncrementarProgresso();
    }
    TFrmProgressDev::Encerrar();
    return FMensagens;
}

// Takes one file from disk to its events. A file that can't be read or parsed gets its heading and
// one error line, and the run goes on to the next.
void TBaseImportacaoXMLController::pProcessarDocumento()
{
    FTag.clear();
    FGravou = false;
    // The heading is written on demand, not at the start, so that a readable file with no event of
    // this type leaves no trace in the log. A blank line separates it from the file before.
    const auto cabecalho = [this] {
        if (!FMensagens.isEmpty())
            FMensagens << QString();
        FMensagens << u'[' + FNomeArquivo + u']';
    };

    QByteArray bytes;
    switch (fLerArquivo(FArquivo, bytes)) {
    case TLeitura::Lido:
        break;
    case TLeitura::Grande:
        cabecalho();
        pAdicionar(importacao::msgArquivoGrande());
        return;
    case TLeitura::NaoRegular:
        cabecalho();
        pAdicionar(importacao::msgArquivoNaoRegular());
        return;
    case TLeitura::Falhou:
        cabecalho();
        pAdicionar(importacao::msgArquivoIlegivel());
        return;
    }
    TDocumentoResposta documento;
    const TDocumentoResposta::TResultado lido = documento.carregar(bytes);
    if (lido != TDocumentoResposta::Lido) {
        cabecalho();
        pAdicionar(lido == TDocumentoResposta::ComDoctype ? importacao::msgDoctype() : importacao::msgArquivoInvalido());
        return;
    }
    const QList<TCampos> eventos = documento.grupos(fTagRaiz());
    if (eventos.isEmpty())
        return;  // a document of another event
    cabecalho();
    // Every event of the file has its line (and its own transaction).
    for (int i = 0; i < eventos.size(); ++i) {
        // An event may log several lines or none. Remembering the size beforehand lets the prefix,
        // such as "Evento 2 de 3: ", go on just the lines this event added; a file with one event
        // gets no prefix.
        const qsizetype antes = FMensagens.size();
        pProcessarEvento(eventos.at(i));
        if (eventos.size() > 1)
            for (qsizetype l = antes; l < FMensagens.size(); ++l)
                FMensagens[l] = QStringLiteral("Evento %1 de %2: ").arg(i + 1).arg(eventos.size()) + FMensagens.at(l);
    }
}

void TBaseImportacaoXMLController::pProcessarEvento(const TCampos& evento)
{
    // Cleared for each event: an old FTag would name the wrong tag in an error, and an old FGravou
    // would skip the final rollback.
    FTag.clear();
    FGravou = false;
    if (evento.espacoNomes() != importacao::namespaceEvento(fTagRaiz())) {
        pAdicionar(importacao::msgNamespace());
        return;
    }
    // A table event's exclusion removes the entry from eSocial; it carries no
    // data to store, and the record it names stays as it is.
    if (evento.grupo(QStringLiteral("exclusao")).existe()) {
        pAdicionar(importacao::msgExclusao());
        return;
    }
    try {
        // Inside the try because the check queries the database, and a failure there must also end
        // as a log line and not stop the run.
        if (fOutroEmpregador(evento)) {
            pAdicionar(importacao::msgOutroEmpregador());
            return;
        }
        pProcessar(evento);
    } catch (const std::exception&) {
        // Undoes what the event left unconfirmed before logging it, so the next event starts
        // clean. Writes already confirmed by pGravar aren't affected.
        desfazer();
        pAdicionar(importacao::msgErroPreenchimento(FTag));
        return;
    }
    // An event that returned without a confirmed write, for example because a lookup found
    // nothing, still has its transaction ended here.
    if (!FGravou)
        desfazer();
}

TBaseImportacaoXMLController::TLeitura TBaseImportacaoXMLController::fLerArquivo(const QString& cArquivo,
                                                                                QByteArray& bytes)
{
    // Only a regular file (a link is followed to what it names): a device or
    // a pipe could feed the run for ever.
    const QFileInfo info(cArquivo);
    // A path that doesn't exist passes this test and is reported as Falhou when opening fails.
    if (info.exists() && !info.isFile())
        return TLeitura::NaoRegular;
    QFile arquivo(cArquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        return TLeitura::Falhou;
    // The limit holds while reading, whatever size the file claimed.
    const qint64 limite = qint64(LimiteArquivoImportacaoMB) * 1024 * 1024;
    // Asking for one byte more than the limit tells a file of exactly the limit, which is
    // accepted, from a larger one, without reading the rest.
    bytes = arquivo.read(limite + 1);
    if (bytes.size() > limite) {
        bytes.clear();
        return TLeitura::Grande;
    }
    // A read that breaks off can still return some bytes; this keeps a truncated document from
    // reaching the parser.
    if (arquivo.error() != QFileDevice::NoError)
        return TLeitura::Falhou;
    return TLeitura::Lido;
}

// Applies only when a company was chosen for the run; with none chosen, events of any employer go
// on to pProcessar.
bool TBaseImportacaoXMLController::fOutroEmpregador(const TCampos& evento) const
{
    const int empresa = fEmpresaEscolhida();
    return empresa > 0 && !fEmpresaDoEmpregador(empresa, evento);
}

// Compares the company's stored number with the event's employer. A company outside the filter
// returns no row and so doesn't match.
bool TBaseImportacaoXMLController::fEmpresaDoEmpregador(int nEmpresa, const TCampos& evento) const
{
    const TCampos ide = evento.grupo(QStringLiteral("ideEmpregador"));
    const QString nrInsc = fSomenteNumeros(ide.texto(QStringLiteral("nrInsc")));
    auto query = CriarQuery(QStringLiteral("Select Nocgc_Empr, Nocpf_Empr From TabGrEmpr Where Codig_Empr = :CODIGO And ") +
                            StrFiltroEmpresas.sql(QStringLiteral("Codig_Empr")));
    query->param(QStringLiteral("CODIGO")).setInteger(nEmpresa);
    query->open();
    if (query->eof())
        return false;
    if (ide.texto(QStringLiteral("tpInsc")).trimmed() == QStringLiteral("1")) {
        const QString raiz = raizCnpj(query->field("NOCGC_EMPR").asString());
        // Only the root counts, so a stored "12.345.678/0001-95" matches an event giving
        // "12345678" or a full branch number. The size test stops two empty roots from matching.
        return raiz.size() == 8 && raiz == nrInsc.left(8);
    }
    const QString cpf = fSomenteNumeros(query->field("NOCPF_EMPR").asString());
    // A CPF has no root and must match in full; an empty one on both sides isn't a match.
    return !cpf.isEmpty() && cpf == nrInsc;
}

// Runs one write and adds exactly one line to the log. escrita reports failure by returning false
// or by throwing; both roll back, but only an exception can lead to cErroExcecao.
void TBaseImportacaoXMLController::pGravar(const std::function<bool()>& escrita, const QString& cErroExcecao)
{
    QString linha;
    try {
        if (escrita()) {
            confirmar();
            // Set after confirmar, so if the commit itself throws, this write isn't counted as
            // stored.
            FGravou = true;
            linha = fRetornarMensagemPadrao(true);
        } else {
            desfazer();
            linha = fRetornarMensagemPadrao(false);
        }
    } catch (const std::exception&) {
        desfazer();
        // FGravou is read before it is cleared: if an earlier pGravar of the same event was
        // confirmed, the line is the general database error, otherwise the caller's text. Clearing
        // it makes pProcessarEvento roll back once more at the end.
        linha = FGravou ? fRetornarMensagemPadrao(false) : cErroExcecao;
        FGravou = false;
    }
    pAdicionar(linha);
}
