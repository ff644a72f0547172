/*
 * Defines the session's shared variables with their first values. One routine splits a competence
 * into its year and month; the other puts every variable into the state before a login.
 * StrCaminhoExe and StrVersaoSistema start empty and get their values in that reset, so it has to
 * run before they are read.
 */
#include "LoginContext.h"

#include "platform/Paths.h"
#include "platform/TDateTime.h"

QString StrUsuarioLogado;
bool BolSupervisor = false;
QString StrSistema = QStringLiteral("FP");
foundation::CompanyFilter StrFiltroEmpresas;
QString StrCaminhoExe;
QString StrCompe;
QString StrAnoCompe;
QString StrMesCompe;
int IntProcessamento = ProcessamentoTodas;
int IntEmpresaAtual = 0;
bool BolEmpresaEsocial = false;
QString StrMascaraCusto;
bool BolLocalObrigatorio = false;
int IntPagamento = 2;
QString StrVersaoSistema;
QString StrDataVazia = emptyDateText();
bool BolSemEmpresaLiberada = false;

void pDefinirCompetencia(const QString& cCompe)
{
    // Cuts by position without checking the text: "202403" gives "2024" and "03", while "2024"
    // leaves the month empty.
    StrCompe = cCompe.trimmed();
    StrAnoCompe = StrCompe.left(4);
    StrMesCompe = StrCompe.mid(4, 2);
}

void pLimparContextoLogin()
{
    StrUsuarioLogado.clear();
    BolSupervisor = false;
    StrSistema = QStringLiteral("FP");
    StrFiltroEmpresas = {};
    StrCaminhoExe = plat::Paths::baseFolder();
    StrCompe.clear();
    StrAnoCompe.clear();
    StrMesCompe.clear();
    IntProcessamento = ProcessamentoTodas;
    IntEmpresaAtual = 0;
    BolEmpresaEsocial = false;
    StrMascaraCusto.clear();
    BolLocalObrigatorio = false;
    IntPagamento = 2;
    StrVersaoSistema = QString::fromLatin1(VersaoSistema);
    StrDataVazia = emptyDateText();
    BolSemEmpresaLiberada = false;
}
