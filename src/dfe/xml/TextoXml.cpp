/*
 * Prepares field text for use as XML content and undoes the escaping on reading. The writing
 * filter runs in a fixed order: forbidden characters, accents, escaping, blanks, line breaks,
 * trimming, with a shortcut for text that needs none of it. The reading filter decodes references
 * but cannot bring back accents, collapsed blanks or line breaks, so a round trip may return a
 * simpler text. The functions share no changing state.
 */
#include "dfe/xml/TextoXml.h"

namespace dfe {

namespace {

bool proibidoXml(char16_t c)
{
    // Surrogates are left to the caller, which must look at the next character to tell a pair from
    // a stray half.
    return (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) || c == 0xFFFE || c == 0xFFFF;
}

// Plain letter of a Western character with code 192 or more; 0 for none.
char16_t semAcento(char16_t c)
{
    // Indexed by c - 0xC0, so the entries must keep code order: Ç is 0xC7 and takes entry 7, a
    // plain C. The extra element holds the literal's terminator.
    static const char16_t tabela[64 + 1] =
        u"AAAAAAACEEEEIIIIDNOOOOOx0UUUUYbB"   // 0xC0 - 0xDF
        u"aaaaaaaceeeeiiiionooooo/0uuuuyby";  // 0xE0 - 0xFF
    if (c >= 0xC0 && c <= 0xFF)
        return tabela[c - 0xC0];
    return 0;
}

}  // namespace

int removerCaracteresProibidosXml(QString& texto)
{
    // Most texts have nothing to remove: the copy starts only at the first
    // character that goes, and a text without one is left as it is.
    QString out;
    int removed = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        const bool par = c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate();
        if (!par && (c.isSurrogate() || proibidoXml(c.unicode()))) {
            // On the first removal everything before i is copied. For "ab", a control character
            // and "c", out starts as "ab" and then gets "c".
            if (removed++ == 0) {
                out.reserve(texto.size());
                out.append(texto.constData(), i);
            }
            continue;
        }
        const qsizetype n = par ? 2 : 1;
        if (removed)
            out.append(texto.constData() + i, n);
        // Skips the second half of a pair, which on its own would be removed as unpaired.
        i += n - 1;
    }
    if (removed)
        texto = out;
    return removed;
}

namespace {

// True when the filter would give the text back as it is: printable ASCII
// other than the XML specials, with single blanks between words only.
bool jaEstaNaFormaXml(QStringView texto)
{
    if (texto.isEmpty())
        return true;
    if (texto.front() == u' ' || texto.back() == u' ')
        return false;
    char16_t anterior = 0;
    for (const QChar ch : texto) {
        const char16_t c = ch.unicode();
        if (c < 0x20 || c > 0x7E)
            return false;
        switch (c) {
        case u'&':
        case u'<':
        case u'>':
        case u'"':
        case u'\'':
            return false;
        case u' ':
            if (anterior == u' ')
                return false;
            break;
        default:
            break;
        }
        anterior = c;
    }
    return true;
}

}  // namespace

QString textoParaXml(const QString& texto, bool RetirarAcentos, bool RetirarEspacos)
{
    // The shortcut ignores both flags, so it must hold for every combination of them: a new step
    // in this filter needs a matching test in jaEstaNaFormaXml.
    if (jaEstaNaFormaXml(texto))
        return texto;
    QString s = texto;
    removerCaracteresProibidosXml(s);
    if (RetirarAcentos) {
        for (qsizetype i = 0; i < s.size(); ++i) {
            char16_t c = s.at(i).unicode();
            if (char16_t plain = semAcento(c))
                c = plain;
            // What is still outside printable ASCII becomes a blank, tabs included; line breaks
            // stay because they are turned into ";" further down.
            if ((c < 32 || c > 126) && c != u'\n' && c != u'\r')
                c = u' ';
            s[i] = QChar(c);
        }
    }
    QString esc;
    esc.reserve(s.size() + 16);
    for (QChar c : s) {
        switch (c.unicode()) {
        // With one pass over the source an inserted "&" is not escaped again, while "&amp;"
        // already in the text becomes "&amp;amp;" and reads back as it was.
        case u'&': esc += QStringLiteral("&amp;"); break;
        case u'<': esc += QStringLiteral("&lt;"); break;
        case u'>': esc += QStringLiteral("&gt;"); break;
        case u'"': esc += QStringLiteral("&quot;"); break;
        case u'\'': esc += QStringLiteral("&#39;"); break;
        default: esc += c;
        }
    }
    s = esc;
    if (RetirarEspacos) {
        QString collapsed;
        collapsed.reserve(s.size());
        for (QChar c : s)
            if (!(c == u' ' && collapsed.endsWith(u' ')))
                collapsed += c;
        s = collapsed;
    }
    // Text of nothing but blanks and breaks skips this and trims to empty instead of becoming ";".
    // The CR LF pair is replaced first, so that it yields one ";" and not two.
    if (!s.trimmed().isEmpty()) {
        s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        s.replace(u'\r', u'\n');
        s.replace(u'\n', u';');
    }
    return s.trimmed();
}

QString textoDeXml(const QString& texto)
{
    struct Entidade {
        QStringView nome;
        QChar valor;
    };
    static const Entidade entidades[] = {
        {u"&amp;", u'&'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&quot;", u'"'},
    };
    QString out;
    out.reserve(texto.size());
    const QStringView t(texto);
    qsizetype i = 0;
    while (i < t.size()) {
        if (t.at(i) != u'&') {
            out += t.at(i++);
            continue;
        }
        bool done = false;
        for (const auto& e : entidades)
            if (t.mid(i).startsWith(e.nome)) {
                out += e.valor;
                i += e.nome.size();
                done = true;
                break;
            }
        if (done)
            continue;
        if (t.mid(i).startsWith(u"&#")) {
            qsizetype semi = t.indexOf(u';', i);
            bool hex = i + 2 < t.size() && (t.at(i + 2) == u'x' || t.at(i + 2) == u'X');
            qsizetype first = i + (hex ? 3 : 2);
            // Refuses a missing ";" (semi is -1), an empty reference and one of more than 8
            // digits. For "&#xE7;" at position 0, first is 3 and semi is 5, so "E7" is read as
            // 231.
            if (semi > first && semi - first <= 8) {
                bool ok = false;
                uint code = t.mid(first, semi - first).toUInt(&ok, hex ? 16 : 10);
                const bool digitsOnly = [&] {
                    for (QChar c : t.mid(first, semi - first))
                        if (!(c.isDigit() || (hex && QStringView(u"abcdefABCDEF").contains(c))))
                            return false;
                    return true;
                }();
                if (ok && digitsOnly && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)
                    && !(code < 0x20 && code != 0x09 && code != 0x0A && code != 0x0D)) {
                    char32_t cp = code;
                    out += QString::fromUcs4(&cp, 1);
                    i = semi + 1;
                    continue;
                }
            }
        }
        // An "&" that starts nothing decodable is kept as text.
        out += t.at(i++);
    }
    return out.trimmed();
}

}  // namespace dfe
