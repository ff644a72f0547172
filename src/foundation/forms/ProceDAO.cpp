/*
 * Reads the company and group lists, applies the user's choice to the session and stores it.
 * fGravar checks competence, selection and access before it touches the session, then sets the
 * session's globals, the window title, the user's row and the situation parameter. The order
 * matters because fGravarContextoUsuario takes company, competence and processing from those
 * globals and not from arguments. The starting values read here are the ones fGravar stored,
 * converted back to combo indexes.
 */
#include "ProceDAO.h"

#include <algorithm>

#include "foundation/LoginContext.h"
#include "foundation/data/DataModule.h"
#include "foundation/login/LoginService.h"
#include "foundation/login/SessionWindow.h"
#include "foundation/records/ExportStatus.h"
#include "foundation/routines/Datas.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/routines/EsocialRoutines.h"
#include "platform/Messages.h"
#include "platform/db/Error.h"

namespace {

// Trimmed so that a padded value still compares equal to "S" and a value of blanks counts as
// empty.
QString texto(const db::Query& q, const char* campo)
{
    return q.field(QString::fromLatin1(campo)).asString().trimmed();
}

// The literals are UTF-8, so they are converted as such to keep their accents.
void avisar(const char* cTexto)
{
    plat::messages().warning(QString::fromUtf8(cTexto));
}

void informar(const char* cTexto)
{
    plat::messages().information(QString::fromUtf8(cTexto));
}

}  // namespace

// Completes the competence with a first day and tests it as a date: "05/2024" becomes
// "01/05/2024". The length test refuses "5/2024", which has 6 characters, and guarantees the fixed
// positions from which fGravar cuts month and year.
bool TProceDAO::fCompetenciaValida(const QString& cCompetencia)
{
    const QString competencia = cCompetencia.trimmed();
    return competencia.size() == 7 && fDataValida(QStringLiteral("01/") + competencia);
}

int TProceDAO::fSituacaoInicial()
{
    // Text that is not a number becomes 0 through toInt, and a number outside 0 to 2 becomes 0
    // too, so the result is a valid index of the three-item situation combo.
    const int situacao = fParametroFolha(QStringLiteral("PROC"), QStringLiteral("01"), QStringLiteral("0")).trimmed().toInt();
    return situacao >= 0 && situacao <= 2 ? situacao : 0;
}

int TProceDAO::fAmbienteInicial() const
{
    auto usuario = CriarQuery(QStringLiteral("Select * From SPFPUSER_UNI(:pDescr)"));
    usuario->param(QStringLiteral("pDescr")).setString(StrUsuarioLogado);
    usuario->open();
    bool numero = false;
    const int ambiente = usuario->isEmpty() ? 0 : texto(*usuario, "IMPRE_USER").toInt(&numero);
    // The stored values 1 and 2 become the combo indexes 0 and 1. No user row, a value that is not
    // a number or another number gives 1, restricted production, so official production is
    // preselected when the row says so.
    return numero && (ambiente == 1 || ambiente == 2) ? ambiente - 1 : 1;
}

// For groups the situation and the eSocial flag are ignored and the search text goes to the
// procedure as typed.
QList<TLinhaProce> TProceDAO::fCarregar(TOpcaoProce eOpcao, const QString& cPesquisa, int nSituacao,
                                         bool bSomenteEsocial) const
{
    QList<TLinhaProce> linhas;
    if (eOpcao == TOpcaoProce::Grupo) {
        auto grupos = CriarQuery(QStringLiteral("Select * From SPFPGRUC_APR(:pPesqu, 2)"));
        grupos->param(QStringLiteral("pPesqu")).setString(cPesquisa);
        grupos->open();
        for (grupos->first(); !grupos->eof(); grupos->next())
            linhas << TLinhaProce{grupos->field(QStringLiteral("CODIG_GRUC")).asInteger(), texto(*grupos, "DESCR_GRUC"),
                                  QString(), QString()};
    } else {
        // The left joins keep companies that have no row in TabAdEmpr or TabGrEmp2. The eSocial
        // condition below still drops those without a TabGrEmp2 row, because a null Esoci_Emp2
        // does not equal 'S'.
        QString sql = QStringLiteral(
            "Select A.Codig_Empr, A.Razao_Empr, B.Fanta_Empr, A.Nocgc_Empr"
            "  From TabGrEmpr A"
            "  Left Join TabAdEmpr B On B.Codig_Empr = A.Codig_Empr"
            "  Left Join TabGrEmp2 C On C.Codig_Emp2 = A.Codig_Empr"
            " Where ");
        // Has to yield a full condition: the text before it ends in "Where" and what follows
        // starts with "And" or "Order By".
        sql += StrFiltroEmpresas.sql(QStringLiteral("A.Codig_Empr"));
        if (nSituacao == 1)
            sql += QStringLiteral(" And A.FiMat_Empr Is Null");
        else if (nSituacao == 2)
            sql += QStringLiteral(" And A.FiMat_Empr Is Not Null");
        if (bSomenteEsocial)
            sql += QStringLiteral(" And C.Esoci_Emp2 = 'S'");
        // The same flag decides whether the clause is added and whether its parameter is set, as
        // the parameter exists only when the clause does. A search of blanks counts as none. The
        // text is a parameter and is not joined to the SQL, so quotes in it do no harm to the
        // statement.
        const bool pesquisar = !cPesquisa.trimmed().isEmpty();
        if (pesquisar)
            sql += QStringLiteral(" And Upper(A.Razao_Empr) Containing :Pesquisa");
        sql += QStringLiteral(" Order By A.Razao_Empr");
        auto empresas = CriarQuery(sql);
        if (pesquisar)
            empresas->param(QStringLiteral("Pesquisa")).setString(cPesquisa.toUpper());
        empresas->open();
        for (empresas->first(); !empresas->eof(); empresas->next())
            linhas << TLinhaProce{empresas->field(QStringLiteral("CODIG_EMPR")).asInteger(),
                                  texto(*empresas, "RAZAO_EMPR"), texto(*empresas, "FANTA_EMPR"),
                                  texto(*empresas, "NOCGC_EMPR")};
    }
    // Code order is the final one. Being stable, the sort leaves rows with equal codes in the
    // order the query gave them.
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const TLinhaProce& a, const TLinhaProce& b) { return a.Codigo < b.Codigo; });
    return linhas;
}

// Every refusal returns before the first session value is changed, so a refused save leaves the
// user where he was.
TResultadoProce TProceDAO::fGravar(TOpcaoProce eOpcao, int nCodigo, const QString& cDescricao,
                                   const QString& cCompetencia, int nAmbiente, int nSituacao) const
{
    const QString competencia = cCompetencia.trimmed();
    if (!fCompetenciaValida(competencia)) {
        avisar("Informe uma competência válida!");
        return TResultadoProce::CompetenciaInvalida;
    }

    QString titulo;
    if (eOpcao == TOpcaoProce::Todas) {
        // Code "0" asks for access to all companies at once.
        if (!fUsuarioTemAcessoEmpresa(QStringLiteral("0"), QString())) {
            informar("O usuário não tem permissão para acessar todas as empresas.");
            return TResultadoProce::SemAcessoTodas;
        }
        // Mask, required-location flag and eSocial flag belong to one company, so they are cleared
        // here; otherwise those of the previous company would stay in force for all.
        IntProcessamento = ProcessamentoTodas;
        IntEmpresaAtual = 0;
        StrMascaraCusto.clear();
        BolLocalObrigatorio = false;
        BolEmpresaEsocial = false;
        titulo = TServicoLogin::fTituloTodas();
    } else {
        if (nCodigo == 0) {
            // The pieces join to "Selecione uma Empresa !" or "Selecione um Grupo de Empresas !".
            plat::messages().warning(QStringLiteral("Selecione um")
                                     + (eOpcao == TOpcaoProce::Empresa ? QStringLiteral("a Empresa !")
                                                                       : QStringLiteral(" Grupo de Empresas !")));
            return eOpcao == TOpcaoProce::Empresa ? TResultadoProce::SelecioneEmpresa : TResultadoProce::SelecioneGrupo;
        }
        const QString codigo = QString::number(nCodigo);
        if (eOpcao == TOpcaoProce::Empresa && !fUsuarioTemAcessoEmpresa(codigo, QString())) {
            informar("O usuário não tem permissão para acessar esta empresa.");
            return TResultadoProce::SemAcessoEmpresa;
        }
        // A code alone does not tell a group from a company, hence the "GRUPO" mark in the second
        // argument.
        if (eOpcao == TOpcaoProce::Grupo && !fUsuarioTemAcessoEmpresa(codigo, QStringLiteral("GRUPO"))) {
            informar("O usuário não tem permissão para este grupo ou alguma empresa deste grupo.");
            return TResultadoProce::SemAcessoGrupo;
        }
        // Cleared before the company is read: a group, or a company whose row is not found, keeps
        // these defaults instead of the previous company's values.
        StrMascaraCusto.clear();
        BolLocalObrigatorio = false;
        BolEmpresaEsocial = false;
        IntEmpresaAtual = nCodigo;
        if (eOpcao == TOpcaoProce::Empresa) {
            auto empresa = CriarQuery(QStringLiteral("Select * From SPGREMPR_UNI(:pCodig)"));
            empresa->param(QStringLiteral("pCodig")).setInteger(nCodigo);
            empresa->open();
            QString cnpj;
            QString cei;
            if (!empresa->isEmpty()) {
                // The stored mask marks its digits with 9 and the session's mask with #, so
                // "99.999" becomes "##.###".
                StrMascaraCusto = texto(*empresa, "NOMCC_EMPR").replace(QLatin1Char('9'), QLatin1Char('#'));
                BolLocalObrigatorio = texto(*empresa, "LOCAL_EMPR") == QLatin1String("S");
                cnpj = texto(*empresa, "NOCGC_EMPR");
                cei = texto(*empresa, "NOCEI_EMPR");
            }
            titulo = TServicoLogin::fTituloEmpresa(nCodigo, cDescricao, cnpj, cei);
            IntProcessamento = ProcessamentoEmpresa;
            auto empresa2 = CriarQuery(QStringLiteral("Select * From SPGREMP2_UNI(:pCodig)"));
            empresa2->param(QStringLiteral("pCodig")).setInteger(nCodigo);
            empresa2->open();
            // A company without a SPGREMP2_UNI row counts as not subject to eSocial; the row is
            // tested before its field is read.
            BolEmpresaEsocial = !empresa2->isEmpty() && texto(*empresa2, "ESOCI_EMP2") == QLatin1String("S");
        } else {
            titulo = TServicoLogin::fTituloGrupo(nCodigo, cDescricao);
            IntProcessamento = ProcessamentoGrupo;
        }
    }

    // Positions are fixed by the validation above: "05/2024" gives month "05" and year "2024",
    // passed on as "202405".
    const QString mes = competencia.left(2);
    const QString ano = competencia.mid(3, 4);
    pDefinirCompetencia(ano + mes);
    titulo += TServicoLogin::fTituloCompetencia(mes, ano) + QLatin1Char(' ');
    // The caption is skipped when there is no session window; the rest of the save goes on.
    if (IJanelaSessao* janela = janelaSessao())
        janela->definirTitulo(titulo);

    // The reverse of fAmbienteInicial: combo index 0 is stored as "1" and index 1 as "2". The call
    // comes after company, processing and competence are set, as it saves them from the session.
    fGravarContextoUsuario(nAmbiente == 0 ? QStringLiteral("1") : QStringLiteral("2"));

    // Kept under the same PROC 01 key that fSituacaoInicial reads when the dialog opens again.
    pGravarParametro(QStringLiteral("PROC"), QStringLiteral("01"), QString::number(nSituacao), QStringLiteral("0"));
    return TResultadoProce::Gravado;
}

void TProceDAO::pFechar(int nEmpresaInicial, const QString& cCompeInicial) const
{
    // Done before the early return below, so a change of environment alone still reaches the
    // panel.
    if (IJanelaSessao* janela = janelaSessao())
        janela->definirPainel(PainelAmbiente, QStringLiteral(" Ambiente: ") + fDescricaoAmbiente(fAmbienteUsuario()), 35);
    if (IntEmpresaAtual == nEmpresaInicial && StrCompe == cCompeInicial)
        return;
    auto empresa = CriarQuery(QStringLiteral("Select * From SPGREMPR_UNI(:pCodig)"));
    empresa->param(QStringLiteral("pCodig")).setInteger(IntEmpresaAtual);
    empresa->open();
    if (empresa->isEmpty())
        return;
    const QString dissidio = texto(*empresa, "DTBAS_EMPR");
    // Both months are padded to two digits, so "5" and "05" match. An empty month is ruled out
    // first and gives no warning.
    if (!dissidio.isEmpty() && StrMesCompe.rightJustified(2, QLatin1Char('0')) == dissidio.rightJustified(2, QLatin1Char('0')))
        plat::messages().warning(QStringLiteral("Caro usuário, ") + fMesPorExtenso(StrMesCompe)
                                 + QStringLiteral(" é o mês de dissídio desta empresa!"));
}

bool fGravarContextoUsuario(const QString& cImpre)
{
    // This procedure object belongs to the data module and is not local, so its name and
    // parameters are set on each call.
    db::StoredProc& usuario = Dm->IspKorven;
    try {
        usuario.setProcedureName(QStringLiteral("SPFPUSER_UPD"));
        usuario.param(QStringLiteral("pDESCR")).setString(StrUsuarioLogado);
        usuario.param(QStringLiteral("pEMPRE")).setInteger(IntEmpresaAtual);
        usuario.param(QStringLiteral("pCOMPE")).setString(StrCompe);
        usuario.param(QStringLiteral("pPAGTO")).setInteger(IntPagamento);
        // The parameter takes one character, the first digit of the processing number.
        usuario.param(QStringLiteral("pPROCE")).setString(QString::number(IntProcessamento).left(1));
        if (cImpre.isEmpty())
            usuario.param(QStringLiteral("pIMPRE")).setNull();
        else
            usuario.param(QStringLiteral("pIMPRE")).setString(cImpre);
        // The procedure's other values are sent as null so that nothing left in the shared object
        // goes out with this call. hasParam skips the names that the procedure does not declare.
        for (const char* nulo : {"pSENHA", "pDADOS", "pEXCLU", "pACESS", "pLOGON", "pUsCRM", "pSeCRM", "pPerio"})
            if (usuario.hasParam(QString::fromLatin1(nulo)))
                usuario.param(QString::fromLatin1(nulo)).setNull();
        usuario.execProc();
        // The commit is inside the try, so a failure in it is handled like one in the procedure
        // itself.
        Dm->ItrKorven.commit();
        return true;
    } catch (const db::Error&) {
        avisar("Não foi possível alterar os dados do usuário !");
        // The error may come before a transaction has started, when there is nothing to roll back.
        // Exceptions of other types are not handled here and reach the caller.
        if (Dm->ItrKorven.inTransaction())
            Dm->ItrKorven.rollback();
        return false;
    }
}
