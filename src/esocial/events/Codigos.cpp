#include "esocial/events/Codigos.h"

#include <QHash>

#include <algorithm>

namespace esocial {

namespace {

// Each event's root tag and its kind, made once (the first kind of a tag
// wins, as in the code table's order).
const QHash<QString, TTipoEvento>& tiposPorTag()
{
    static const QHash<QString, TTipoEvento> tabela = [] {
        QHash<QString, TTipoEvento> t;
        for (int i = teS1000; i <= teS3000; ++i) {
            const auto tipo = static_cast<TTipoEvento>(i);
            const QString tag = TipoEventoToTag(tipo);
            if (!tag.isEmpty() && !t.contains(tag))
                t.insert(tag, tipo);
        }
        return t;
    }();
    return tabela;
}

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
    // One walk over the text: the name after each "<" (up to a blank, ">",
    // "/" or the end) looked up among the root tags; the first that is one
    // decides.
    const QHash<QString, TTipoEvento>& tipos = tiposPorTag();
    static const qsizetype TamanhoMaiorTag = [&tipos] {
        qsizetype maior = 0;
        for (auto i = tipos.constBegin(); i != tipos.constEnd(); ++i)
            maior = std::max(maior, i.key().size());
        return maior;
    }();
    const auto fimDoNome = [&](qsizetype i) {
        return i >= s.size() || s[i].isSpace() || s[i] == u'>' || s[i] == u'/';
    };
    for (qsizetype p = s.indexOf(u'<'); p >= 0; p = s.indexOf(u'<', p + 1)) {
        qsizetype fim = p + 1;
        while (!fimDoNome(fim) && s[fim] != u'<')
            ++fim;
        if (fim < s.size() && s[fim] == u'<')
            continue;  // "<" inside the name: the next "<" starts the one to read
        const qsizetype tamanho = fim - p - 1;
        if (tamanho == 0 || tamanho > TamanhoMaiorTag)
            continue;
        const auto achado = tipos.constFind(QStringView(s).mid(p + 1, tamanho).toString());
        if (achado != tipos.constEnd()) {
            ok = true;
            return achado.value();
        }
    }
    ok = false;
    return teS1000;
}

}  // namespace esocial
