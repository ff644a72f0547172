#include "foundation/params/ParamDAO.h"

#include "foundation/routines/ConvertError.h"
#include "foundation/routines/EsocialRoutines.h"
#include "platform/SecretBox.h"

bool fParametroProtegido(const QString& cModulo, const QString& cCodigo)
{
    const QString key = cModulo.trimmed().toUpper() + QLatin1Char(' ') + cCodigo.trimmed();
    return key == QLatin1String("CERT 03") || key == QLatin1String("EXCO 15");
}

QString fValorParametroClaro(const QString& cValorArmazenado)
{
    try {
        return plat::SecretBox::reveal(cValorArmazenado);
    } catch (const plat::SecretBoxError&) {
        return cValorArmazenado;
    }
}

std::unique_ptr<TTabEsParg> TParamDAO::Obter(const QString& StrMod, const QString& StrCod, const QString& StrEmp) const
{
    const int company = fStrToInt(StrEmp);
    auto result = std::make_unique<TTabEsParg>();
    auto q = CriarQuery(QStringLiteral("Select * From TabEsParg              Where Modul_Parg = :Modul_Parg And        "
                                       "Codig_Parg = :Codig_Parg And        Empre_Parg = :Empre_Parg     "));
    q->param(QStringLiteral("Modul_Parg")).setString(StrMod);
    q->param(QStringLiteral("Codig_Parg")).setString(StrCod);
    q->param(QStringLiteral("Empre_Parg")).setInteger(company);
    q->open();
    if (!q->eof()) {
        result->setMODUL_PARG(q->field(QStringLiteral("Modul_Parg")).asString());
        result->setCODIG_PARG(q->field(QStringLiteral("Codig_Parg")).asString());
        result->setEMPRE_PARG(q->field(QStringLiteral("Empre_Parg")).asInteger());
        QString value = q->field(QStringLiteral("Valor_Parg")).asString();
        if (fParametroProtegido(StrMod, StrCod))
            value = fValorParametroClaro(value);
        result->setVALOR_PARG(value);
    }
    return result;
}

bool TParamDAO::Gravar(const TTabEsParg& Obj) const
{
    return fExecutarEConfirmar([&] {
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
    return fLerParametro(QStringLiteral("PAIN"), QStringLiteral("01"), QStringLiteral("0")).trimmed() == QLatin1String("1");
}
