/*
 * Moves one parameter row between the table and a TTabEsParg object: the object holds the value in
 * clear, while the table holds it encrypted when the parameter is protected. Reading and writing
 * consult the same short list of keys, so a key added there is encrypted at its next save and
 * opened at its next read. Obter selects by module, code and company and passes the text through
 * fValorParametroClaro; Gravar encrypts first and then writes inside fExecutarEConfirmar.
 */
#include "foundation/params/ParamDAO.h"

#include "foundation/routines/ConvertError.h"
#include "foundation/routines/EsocialRoutines.h"
#include "platform/SecretBox.h"

namespace {

// The protected parameters and the name a message gives each.
struct ParametroProtegido {
    const char* chave;  // "<module> <code>"
    const char* nome;
};
const ParametroProtegido protegidos[] = {
    {"CERT 03", "Senha do certificado (parâmetro CERT 03)"},
    {"EXCO 15", "Senha do proxy (parâmetro EXCO 15)"},
};

const ParametroProtegido* protegido(const QString& cModulo, const QString& cCodigo)
{
    // Rebuilds the key in the list's own form, so "cert" and " 03" give "CERT 03". The code is
    // compared as text: "3" does not match "03".
    const QString key = cModulo.trimmed().toUpper() + QLatin1Char(' ') + cCodigo.trimmed();
    for (const ParametroProtegido& p : protegidos) {
        if (key == QLatin1String(p.chave))
            return &p;
    }
    return nullptr;
}

}  // namespace

bool fParametroProtegido(const QString& cModulo, const QString& cCodigo)
{
    return protegido(cModulo, cCodigo) != nullptr;
}

QString fValorParametroClaro(const QString& cModulo, const QString& cCodigo, const QString& cValorArmazenado)
{
    const ParametroProtegido* p = protegido(cModulo, cCodigo);
    if (!p)
        return cValorArmazenado;
    return plat::SecretBox::revealSetting(cValorArmazenado, QString::fromUtf8(p->nome));
}

std::unique_ptr<TTabEsParg> TParamDAO::Obter(const QString& StrMod, const QString& StrCod, const QString& StrEmp) const
{
    // Converted before the query is created, so a bad company text raises EConvertError without
    // reaching the table.
    const int company = fStrToInt(StrEmp);
    auto result = std::make_unique<TTabEsParg>();
    auto q = CriarQuery(QStringLiteral("Select * From TabEsParg              Where Modul_Parg = :Modul_Parg And        "
                                       "Codig_Parg = :Codig_Parg And        Empre_Parg = :Empre_Parg     "));
    q->param(QStringLiteral("Modul_Parg")).setString(StrMod);
    q->param(QStringLiteral("Codig_Parg")).setString(StrCod);
    q->param(QStringLiteral("Empre_Parg")).setInteger(company);
    q->open();
    // With no row the object keeps its initial state, so a caller cannot tell a missing row from
    // an empty value by VALOR_PARG alone.
    if (!q->eof()) {
        result->setMODUL_PARG(q->field(QStringLiteral("Modul_Parg")).asString());
        result->setCODIG_PARG(q->field(QStringLiteral("Codig_Parg")).asString());
        result->setEMPRE_PARG(q->field(QStringLiteral("Empre_Parg")).asInteger());
        QString value = q->field(QStringLiteral("Valor_Parg")).asString();
        result->setVALOR_PARG(fValorParametroClaro(StrMod, StrCod, value));
    }
    return result;
}

bool TParamDAO::Gravar(const TTabEsParg& Obj) const
{
    return fExecutarEConfirmar([&] {
        // Encryption works on a copy; Obj keeps its clear value after the save.
        QString value = Obj.VALOR_PARG();
        if (fParametroProtegido(Obj.MODUL_PARG(), Obj.CODIG_PARG()))
            value = plat::SecretBox::protect(value);
        auto q = CriarQuery(QStringLiteral(" Update Or Insert Into TabEsParg           ( Modul_Parg, Codig_Parg,            "
                                           "Empre_Parg, Valor_Parg )  Values (:Modul_Parg, :Codig_Parg,          "
                                           ":Empre_Parg, :Valor_Parg) "));
        q->param(QStringLiteral("Modul_Parg")).setString(Obj.MODUL_PARG());
        q->param(QStringLiteral("Codig_Parg")).setString(Obj.CODIG_PARG());
        q->param(QStringLiteral("Empre_Parg")).setInteger(Obj.EMPRE_PARG());
        q->param(QStringLiteral("Valor_Parg")).setString(value);
        q->exec();
    });
}

bool TParametrosController::fAtivarPainelControle()
{
    // Only "1" turns the panel on; any other stored text, blank included, leaves it off.
    return fLerParametro(QStringLiteral("PAIN"), QStringLiteral("01"), QStringLiteral("0")).trimmed() == QLatin1String("1");
}
