/*
 * Supplies the default makers of totaliser holders and two reading helpers: one fills the
 * identification groups the events have in common, the other reads an integer field strictly.
 */
#include "esocial/service/totalizadores/Totalizador.h"

#include "esocial/service/retorno/LeituraComum.h"
#include "esocial/service/totalizadores/S5001.h"
#include "esocial/service/totalizadores/S5002.h"
#include "esocial/service/totalizadores/S5011.h"
#include "esocial/service/totalizadores/S5012.h"

#include <stdexcept>

namespace esocial {

std::vector<std::pair<QString, TFabricaTotalizadores::TFabrica>> TotalizadoresPadrao()
{
    // A maker builds a new holder on every call, so two documents get separate ones. The keys have
    // no hyphen: S5011, not S-5011.
    return {
        {QStringLiteral("S5001"), [] { return std::make_shared<TS5001>(); }},
        {QStringLiteral("S5002"), [] { return std::make_shared<TS5002>(); }},
        {QStringLiteral("S5011"), [] { return std::make_shared<TS5011>(); }},
        {QStringLiteral("S5012"), [] { return std::make_shared<TS5012>(); }},
    };
}

namespace totalizador {

void LerIdentificacao(xmlNodePtr Raiz, TIdeEvento5& IdeEvento, TIdeEmpregador& IdeEmpregador)
{
    const resposta::TCampos ev(resposta::Filho(Raiz, QStringLiteral("ideEvento")));
    IdeEvento.nrRecArqBase = ev.Str(QStringLiteral("nrRecArqBase"));
    IdeEvento.IndApuracao = Codigo(StrToIndApuracao, ev.Str(QStringLiteral("indApuracao")));
    IdeEvento.perApur = ev.Str(QStringLiteral("perApur"));
    resposta::LerInscricao(resposta::Filho(Raiz, QStringLiteral("ideEmpregador")), IdeEmpregador);
}

int InteiroEstrito(const resposta::TCampos& Campos, const QString& Tag)
{
    const QString s = Campos.Str(Tag);
    if (s.isEmpty())
        return 0;
    bool ok = false;
    // The whole text must convert: "12" gives 12, while "12a" or a number too large for int clears
    // ok and raises below.
    const int v = s.toInt(&ok);
    if (!ok)
        throw std::runtime_error(("'" + s + "' em " + Tag + " não é um número").toStdString());
    return v;
}

}  // namespace totalizador
}  // namespace esocial
