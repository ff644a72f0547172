/*
 * Reads and writes the eSocial parameters, turns their text into typed answers, and hands
 * obligation and test-data questions to objects built by registered factories. The typed readers
 * end in fLerParametro, which refills the shared dataset Dm->IdsKorven, so a caller must take what
 * it needs from that dataset before asking for a parameter. The user's environment is looked up on
 * Dm->IdsConsulta instead. Both factories must be registered before their wrappers are called.
 */
#include "foundation/routines/EsocialRoutines.h"

#include "foundation/LoginContext.h"
#include "foundation/data/DataModule.h"
#include "foundation/params/ParamDAO.h"
#include "foundation/routines/ConvertError.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QDir>

#include <stdexcept>

namespace {

// Built-in defaults of the eSocial parameters.
struct Padrao {
    // Module and code joined without a separator, as fLerParametro builds it: "PAIN" + "01".
    const char* chave;
    const char* valor;
};
const Padrao padroes[] = {{"PAIN01", "1"}};

// Exact, case-sensitive match; a key without an entry gives a null string, which the caller
// receives as the parameter's value.
QString padrao(const QString& chave)
{
    for (const Padrao& p : padroes)
        if (chave == QLatin1String(p.chave))
            return QString::fromLatin1(p.valor);
    return {};
}

// Valor_Parg of SpEsParg_Uni for one company; false when no row came back.
bool lerProcedimento(const QString& cModulo, const QString& cCodigo, int empresa, QString& valor)
{
    db::Query& ds = Dm->IdsKorven;
    // The company goes as an integer, so company 0 is still passed: the runner leaves out only
    // null or empty text.
    if (!fAbrirProcedureDataSet(QStringLiteral("SpEsParg_Uni"), ds, {cModulo, cCodigo, empresa}))
        return false;
    valor = fValorParametroClaro(cModulo, cCodigo, ds.field(QStringLiteral("Valor_Parg")).asString());
    return true;
}

// Blank, non-numeric or out-of-range text gives the fallback: " 2 " is 2, while "" and "2a" give
// padraoValor.
int inteiroOu(const QString& texto, int padraoValor)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : padraoValor;
}

QString geral(const char* modulo, const char* codigo)
{
    return fLerParametro(QString::fromLatin1(modulo), QString::fromLatin1(codigo), QStringLiteral("0"));
}

// "0" followed by the value, as a number, is not 2 (blank counts as 0).
bool naoDois(const QString& valor)
{
    // "2" becomes "02" and gives false. "abc" becomes "0abc", does not parse, counts as 0 and
    // gives true.
    return inteiroOu(QStringLiteral("0") + valor.trimmed(), 0) != 2;
}

// The static is built on first use, so registration works at whatever point of start-up it runs.
// The reference lets one accessor serve both storing and reading; until something is stored, the
// function tests as false.
TFabricaCompeObrigatoriedade& fabricaCompe()
{
    static TFabricaCompeObrigatoriedade fabrica;
    return fabrica;
}

TFabricaExclusaoDadosHomologacao& fabricaHomologacao()
{
    static TFabricaExclusaoDadosHomologacao fabrica;
    return fabrica;
}

// Each call builds a new object that the caller owns; a missing registration throws here, before
// an empty function could be invoked.
std::unique_ptr<ICompeObrigatoriedadeDAO> compeDAO()
{
    if (!fabricaCompe())
        throw std::logic_error("TCompeObrigatoriedadeDAO não registrado");
    return fabricaCompe()();
}

std::unique_ptr<IExclusaoDadosHomologacaoDAO> homologacaoDAO()
{
    if (!fabricaHomologacao())
        throw std::logic_error("TExclusaoDadosHomologacaoDAO não registrado");
    return fabricaHomologacao()();
}

}  // namespace

QString fLerParametro(const QString& cModulo, const QString& cCodigo, const QString& cEmpresa)
{
    TParamDAO dao;
    QString valor = dao.Obter(cModulo, cCodigo, cEmpresa)->VALOR_PARG();
    const int empresa = fStrToInt(cEmpresa);
    QString doProcedimento;
    // A returned row replaces the DAO's value even when its own is blank, and that blank is what
    // lets the fallbacks below run.
    if (lerProcedimento(cModulo, cCodigo, empresa, doProcedimento))
        valor = doProcedimento;
    // Company 0 is asked only for another company, since for 0 itself the same query would just be
    // repeated. Example: company 5 has PAIN 01 blank and company 0 has no row, so the result is
    // the built-in "1".
    if (fVazio(valor) && empresa > 0 && lerProcedimento(cModulo, cCodigo, 0, doProcedimento))
        valor = doProcedimento.trimmed();
    if (fVazio(valor))
        valor = padrao(cModulo + cCodigo);
    return valor;
}

void pGravarParametro(const QString& cModulo, const QString& cCodigo, const QString& cValor, const QString& cEmpresa)
{
    // The company conversion is inside the try as well, so an exception from it ends in the same
    // warning as a failed write. Nothing is returned or rethrown: the caller cannot tell that the
    // value was not stored.
    try {
        TTabEsParg obj;
        obj.setMODUL_PARG(cModulo);
        obj.setCODIG_PARG(cCodigo);
        obj.setEMPRE_PARG(fStrToInt(cEmpresa));
        obj.setVALOR_PARG(cValor);
        TParamDAO().Gravar(obj);
    } catch (const std::exception&) {
        plat::messages().warning(QStringLiteral("Não foi possível alterar o registro"));
    }
}

bool fFiltrarEmpresasObrigadas()
{
    // Production answers before AMBI 01 is read. With AMBI 01 = 2 this gives true in production,
    // where fSomenteEmpresasObrigadas gives false.
    if (fAmbienteUsuario() == QLatin1String("0"))
        return true;
    return inteiroOu(geral("AMBI", "01"), 1) == 1;
}

bool fSomenteEmpresasObrigadas()
{
    return inteiroOu(geral("AMBI", "01"), 1) == 1;
}

QString fDataLimpezaHomologacao()
{
    const QString valor = geral("AMBI", "02");
    return fVazio(valor) ? QStringLiteral("02/08/2017") : valor;
}

bool fAnalisarTodasEmpresas()
{
    return naoDois(geral("ANAL", "01"));
}

bool fAnalisarAtualizandoDados()
{
    return naoDois(geral("ANAL", "02"));
}

bool fAdicionarDadosTodosEventos()
{
    // Not the opposite of fAdicionarDadosPorEvento: a stored 3 makes both false, and a blank value
    // makes only the other one true.
    return inteiroOu(geral("EXML", "02"), 2) == 1;
}

bool fAdicionarDadosPorEvento()
{
    return inteiroOu(geral("EXML", "02"), 2) == 2;
}

void pLerParametrosCertificado(const QString& cEmpresa, rCertificados& rCertificado)
{
    // Each code falls back on its own, so the record can mix the company's values with those of
    // company 0.
    const auto ler = [&cEmpresa](const char* codigo) {
        return fLerParametro(QStringLiteral("CERT"), QString::fromLatin1(codigo), cEmpresa);
    };
    rCertificado.nTipoCertificado = inteiroOu(ler("00"), 0);
    rCertificado.cArquivoPFX = ler("01");
    rCertificado.cNumeroSerie = ler("02");
    rCertificado.cSenha = ler("03");
    rCertificado.cNumeroInscricao = ler("04").trimmed();
}

QString fAmbienteUsuario()
{
    db::Query& ds = Dm->IdsConsulta;
    if (fAbrirProcedureDataSet(QStringLiteral("SPFPUSER_UNI"), ds, {StrUsuarioLogado.trimmed()})) {
        const QString impre = ds.field(QStringLiteral("Impre_User")).asString().trimmed();
        // Impre_User is one above the environment index: "1" gives "0" (production) and "2" gives
        // "1". A blank field or a missing row drops to the final return.
        if (!impre.isEmpty())
            return QString::number(inteiroOu(impre, 0) - 1);
    }
    return QStringLiteral("1");
}

QString fCaminhoSchemas(const QString& cPasta)
{
    const bool producao = fAmbienteUsuario() == QLatin1String("0");
    QString configurada = QDir::fromNativeSeparators(
        plat::Settings::read(QString::fromLatin1(producao ? plat::installation::SchemasOficial
                                                          : plat::installation::SchemasRestrita))
            .trimmed());
    // Separators were normalised above, so only "/" is tested. The size check keeps a lone "/"
    // from being cut down to an empty string, which would read as not configured.
    while (configurada.size() > 1 && configurada.endsWith(u'/'))
        configurada.chop(1);
    if (!configurada.isEmpty())
        return configurada;
    const QString pasta = plat::Paths::withTrailingSlash(cPasta);
    return pasta + QString::fromLatin1(producao ? plat::folders::SchemasOfficial : plat::folders::SchemasRestricted);
}

bool fEmpresaNaoFechada(const QString& cEmpresa, const QString& cCompetencia)
{
    const int empresa = fStrToInt(cEmpresa);
    db::Query q(Dm->IdbKorven, &Dm->ItrKorven,
                QStringLiteral("Select First 1 Compe_Fech From TabFpFech Where Empre_Fech = :Empresa And Modul_Fech = ''"));
    q.param(QStringLiteral("Empresa")).setInteger(empresa);
    q.open();
    QString fechada = q.eof() ? QString() : q.field(QStringLiteral("Compe_Fech")).asString().trimmed();
    // Reached both when there is no row and when the stored competence is blank; the procedure
    // then gets only the company, because the runner leaves out the empty module.
    if (fechada.isEmpty()) {
        db::Query& ds = Dm->IdsKorven;
        if (fAbrirProcedureDataSet(QStringLiteral("SpFpFech_Uni"), ds, {empresa, QString()}))
            fechada = ds.field(QStringLiteral("Compe_Fech")).asString().trimmed();
    }
    // This compares text, so it follows the calendar only when both sides are written year first
    // at the same width, as "202401" < "202402". With no closing found, the empty string sorts
    // before any non-blank competence and the company counts as open. Access is checked only once
    // the closing test has passed.
    return fechada < cCompetencia.trimmed() && fUsuarioTemAcessoEmpresa(cEmpresa, QString());
}

bool fExisteLotacaoS1020()
{
    db::Query q(Dm->IdbKorven, &Dm->ItrKorven,
                QStringLiteral("Select First 1 1 As Achou From TabFp1020 Where Ambie_1020 = :Ambiente "
                               "And Coalesce(Local_1020, 0) = 0"));
    q.param(QStringLiteral("Ambiente")).setInteger(fStrToInt(fAmbienteUsuario()));
    q.open();
    return !q.eof();
}

void pRegistrarCompeObrigatoriedadeDAO(TFabricaCompeObrigatoriedade fabrica)
{
    // Replaces an earlier registration; storing an empty function brings back the std::logic_error
    // of the wrappers.
    fabricaCompe() = std::move(fabrica);
}

void pRegistrarExclusaoDadosHomologacaoDAO(TFabricaExclusaoDadosHomologacao fabrica)
{
    fabricaHomologacao() = std::move(fabrica);
}

int fCompetenciaeSocial(int nEmpresa, int nGrupo)
{
    // The temporary object lives until the end of this statement, so the result is complete before
    // it is destroyed. The wrappers below work the same way.
    return compeDAO()->GetCompetenciaeSocial(nEmpresa, nGrupo);
}

QString fCompetenciaeSocialString(int nEmpresa, int nGrupo)
{
    return compeDAO()->GetCompetenciaeSocialString(nEmpresa, nGrupo);
}

QString fCompetenciaeSocialQuoted(int nEmpresa, int nGrupo)
{
    return compeDAO()->GetCompetenciaeSocialQuoted(nEmpresa, nGrupo);
}

QString fCompetenciaeSocialFormatada(int nEmpresa, int nGrupo)
{
    return compeDAO()->GetCompetenciaeSocialFormatada(nEmpresa, nGrupo);
}

TDateTime fDataObrigatoriedadeeSocial(int nEmpresa, int nGrupo)
{
    return compeDAO()->GetDataObrigatoriedadeeSocial(nEmpresa, nGrupo);
}

bool fHaDadosHomologacao()
{
    return homologacaoDAO()->fVerificaSeHaDadosHomologacaoNaBase();
}

void pLimparDadosHomologacao()
{
    // Nothing comes back, so a caller that must know whether rows remain has to ask
    // fHaDadosHomologacao afterwards.
    homologacaoDAO()->pLimparDadosHomologacaoNaBase();
}
