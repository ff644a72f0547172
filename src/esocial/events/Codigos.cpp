#include "esocial/events/Codigos.h"

namespace esocial {

namespace {

template <typename Marca>
TTipoEvento tipoEventoDoTexto(bool& ok, const QString& s, Marca marca)
{
    for (int i = teS1000; i <= teS3000; ++i) {
        const auto tipo = static_cast<TTipoEvento>(i);
        const QString tag = TipoEventoToTag(tipo);
        if (!tag.isEmpty() && s.contains(marca(tag), Qt::CaseSensitive)) {
            ok = true;
            return tipo;
        }
    }
    ok = false;
    return teS1000;
}

}  // namespace

QString eSocialSchemaToStr(TeSocialSchema t)
{
    const auto names = codeTableOf<TeSocialSchema>().valueNames;
    const auto i = static_cast<std::size_t>(t);
    return i < names.size() ? QString::fromLatin1(names[i]).mid(3) : QString();
}

TeSocialSchema LayOutToSchema(TLayOut t)
{
    switch (t) {
    case LayEnvioLoteEventos: return schEnvioLoteEventos;
    case LayConsultaLoteEventos: return schConsultaLoteEventos;
    }
    return schErro;
}

double VersaoeSocialToDbl(TVersaoeSocial t)
{
    switch (t) {
    case ve02_04_01: return 2.0401;
    case ve02_04_02: return 2.0402;
    }
    return 0;
}

TTipoEvento IniToTipoEvento(bool& ok, const QString& s)
{
    return tipoEventoDoTexto(ok, s, [](const QString& tag) { return u'[' + tag + u']'; });
}

TTipoEvento XmlToTipoEvento(bool& ok, const QString& s)
{
    return tipoEventoDoTexto(ok, s, [](const QString& tag) { return u'<' + tag; });
}

TTipoEvento TipoEventoDoDocumento(bool& ok, const QString& s)
{
    const auto fimDoNome = [&](qsizetype i) {
        return i >= s.size() || s[i].isSpace() || s[i] == u'>' || s[i] == u'/';
    };
    TTipoEvento achado = teS1000;
    qsizetype primeiro = -1;
    for (int i = teS1000; i <= teS3000; ++i) {
        const auto tipo = static_cast<TTipoEvento>(i);
        const QString tag = TipoEventoToTag(tipo);
        if (tag.isEmpty())
            continue;
        const QString abre = u'<' + tag;
        for (qsizetype p = s.indexOf(abre); p >= 0 && (primeiro < 0 || p < primeiro); p = s.indexOf(abre, p + 1)) {
            if (fimDoNome(p + abre.size())) {
                primeiro = p;
                achado = tipo;
                break;
            }
        }
    }
    ok = primeiro >= 0;
    return achado;
}

}  // namespace esocial
