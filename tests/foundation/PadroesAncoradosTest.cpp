// The patterns that guard what reaches SQL text or stands for a secret match
// the whole text: a value followed by a line break (which "$" alone lets
// through) is refused like any other malformed value.
#include "foundation/login/LoginSettings.h"
#include "foundation/routines/Datas.h"
#include "foundation/routines/DbRoutines.h"

#include <QString>

#include <functional>
#include <gtest/gtest.h>

namespace {

bool aceitaData(const QString& s)
{
    try {
        fDataSQL(s, true);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

TEST(PadroesAncorados, AValueWithATrailingLineBreakIsRefused)
{
    const struct {
        const char* guarda;
        std::function<bool(const QString&)> aceita;
        QString valido;
    } casos[] = {
        {"data em SQL", aceitaData, QStringLiteral("31/12/2024")},
        {"nome de procedimento", fNomeProcedureValido, QStringLiteral("SP_ESOCIAL_1$")},
        {"token de login automático", fTokenAutoLoginValido, QStringLiteral("0123456789abcdef0123456789abcdef")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.guarda);
        EXPECT_TRUE(c.aceita(c.valido));
        for (const QString& sufixo : {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\n'; drop"),
                                      QStringLiteral(" ")})
            EXPECT_FALSE(c.aceita(c.valido + sufixo)) << sufixo.toStdString();
        EXPECT_FALSE(c.aceita(QStringLiteral("\n") + c.valido));
    }
}

}  // namespace
