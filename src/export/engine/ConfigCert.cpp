/*
 * Turns a setting of the component into a typed value. One table ties each setting to its
 * parameter code, its kind and the member of rConfigPadraoCert that holds its default. A read
 * finds the row, fetches the stored text by its code, and lets the kind decide how the text is
 * converted and when the default replaces it. A new setting needs a row here, and a new kind a
 * case in the switch.
 */
#include "export/engine/ConfigCert.h"

#include "export/support/RotinasConstrutor.h"
#include "foundation/routines/EsocialRoutines.h"

namespace {

enum class Tipo { Inteiro, TextoMaiusculo, Texto, Segredo, Empregador };

// Inteiro rows must set inteiro and the text kinds texto, because the reader dereferences that
// pointer unchecked. An Empregador row uses neither: its default comes straight from
// TipoEmpregado.
struct Definicao {
    TConfigCert config;
    const char* codigo;
    Tipo tipo;
    int rConfigPadraoCert::*inteiro;
    QString rConfigPadraoCert::*texto;
};

const Definicao definicoes[] = {
    {TConfigCert::SSLType, "01", Tipo::Inteiro, &rConfigPadraoCert::SSLType, nullptr},
    {TConfigCert::A1SSLLib, "02", Tipo::Inteiro, &rConfigPadraoCert::A1SSLLib, nullptr},
    {TConfigCert::A1CryptLib, "03", Tipo::Inteiro, &rConfigPadraoCert::A1CryptLib, nullptr},
    {TConfigCert::A1HttpLib, "04", Tipo::Inteiro, &rConfigPadraoCert::A1HttpLib, nullptr},
    {TConfigCert::A1XmlSignLib, "05", Tipo::Inteiro, &rConfigPadraoCert::A1XmlSignLib, nullptr},
    {TConfigCert::A3SSLib, "06", Tipo::Inteiro, &rConfigPadraoCert::A3SSLib, nullptr},
    {TConfigCert::A3CryptLib, "07", Tipo::Inteiro, &rConfigPadraoCert::A3CryptLib, nullptr},
    {TConfigCert::A3HttpLib, "08", Tipo::Inteiro, &rConfigPadraoCert::A3HttpLib, nullptr},
    {TConfigCert::A3XMLSignLib, "09", Tipo::Inteiro, &rConfigPadraoCert::A3XMLSignLib, nullptr},
    {TConfigCert::UFDestino, "00", Tipo::TextoMaiusculo, nullptr, &rConfigPadraoCert::UFDestino},
    {TConfigCert::TipoEmpregado, "10", Tipo::Empregador, nullptr, nullptr},
    {TConfigCert::A3PedirSenha, "11", Tipo::TextoMaiusculo, nullptr, &rConfigPadraoCert::A3PedirSenha},
    {TConfigCert::ProxyHost, "12", Tipo::Texto, nullptr, &rConfigPadraoCert::ProxyHost},
    {TConfigCert::ProxyPort, "13", Tipo::Texto, nullptr, &rConfigPadraoCert::ProxyPort},
    {TConfigCert::ProxyUser, "14", Tipo::Texto, nullptr, &rConfigPadraoCert::ProxyUser},
    {TConfigCert::ProxyPass, "15", Tipo::Segredo, nullptr, &rConfigPadraoCert::ProxyPass},
};

const Definicao& definicao(TConfigCert c)
{
    for (const Definicao& d : definicoes)
        if (d.config == c)
            return d;
    // A setting without a row is read as the first one, SSLType, under code "01".
    return definicoes[0];
}

}  // namespace

QString TConfiguracaoComponente::codigo(TConfigCert configCert)
{
    return QString::fromLatin1(definicao(configCert).codigo);
}

QVariant TConfiguracaoComponente::getConfigPadraoComponenteQzNoBanco(TConfigCert configCert) const
{
    const Definicao& d = definicao(configCert);
    const QString valor = fLerParametro(QStringLiteral("EXCO"), QString::fromLatin1(d.codigo), QStringLiteral("0"));
    switch (d.tipo) {
    case Tipo::Inteiro: {
        bool ok = false;
        const int n = valor.trimmed().toInt(&ok);
        // " 3 " gives 3 and a stored "0" stays 0; an empty text fails the conversion and takes the
        // default.
        return ok ? n : FPadrao.*d.inteiro;
    }
    case Tipo::TextoMaiusculo: {
        const QString t = valor.trimmed().toUpper();
        return t.isEmpty() ? (FPadrao.*d.texto).trimmed().toUpper() : t;
    }
    case Tipo::Texto:
        // Not trimmed: a single blank counts as a stored value and keeps the default out.
        return valor.isEmpty() ? FPadrao.*d.texto : valor;
    case Tipo::Segredo:
        // The parameter store has already opened the protected value.
        return valor.isEmpty() ? FPadrao.*d.texto : valor;
    case Tipo::Empregador: {
        const auto tipo = TRotinasConstrutor::getTipoEmpregador(valor.trimmed().toUpper());
        return static_cast<int>(tipo ? *tipo : FPadrao.TipoEmpregado);
    }
    }
    return {};
}

bool TConfiguracaoComponente::getPedirSenhaA3() const
{
    // With the default "Cadastro" the text compared is "CADASTRO", so the answer is false until
    // "PIN" is stored.
    return texto(TConfigCert::A3PedirSenha).toUpper() == QLatin1String("PIN");
}
