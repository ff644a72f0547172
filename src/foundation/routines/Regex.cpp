/*
 * Runs a compiled pattern over a UTF-8 copy of the text and translates between its byte offsets
 * and QString positions. firstMatch does the matching; allMatches repeats it from the end of the
 * last match, and splitKeepingCaptures cuts the text along those matches. The compiled code
 * belongs to the object, while match data lives for one call.
 */
#include "foundation/routines/Regex.h"

// Must come before the include, because pcre2.h picks the 8-bit functions by this width.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

struct TRegex::Impl {
    pcre2_code* code = nullptr;
    ~Impl()
    {
        if (code)
            pcre2_code_free(code);
    }
};

TRegex::TRegex(const QString& pattern) : d(std::make_unique<Impl>())
{
    int error = 0;
    PCRE2_SIZE offset = 0;
    const QByteArray utf8 = pattern.toUtf8();
    d->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(utf8.constData()), static_cast<PCRE2_SIZE>(utf8.size()),
                            PCRE2_UTF, &error, &offset, nullptr);
    if (!d->code) {
        PCRE2_UCHAR buffer[256];
        pcre2_get_error_message(error, buffer, 256);
        throw ERegexError("Expressão regular inválida: "
                          + std::string(reinterpret_cast<const char*>(buffer)));
    }
}

// Defined here because unique_ptr needs the complete Impl to delete it.
TRegex::~TRegex() = default;
TRegex::TRegex(TRegex&&) noexcept = default;
TRegex& TRegex::operator=(TRegex&&) noexcept = default;

std::optional<TRegex::Match> TRegex::firstMatch(const QString& text, qsizetype from) const
{
    if (from < 0 || from > text.size())
        return std::nullopt;
    // Matching runs on UTF-8; positions are given back in characters of the text.
    const QByteArray utf8 = text.toUtf8();
    const auto toChars = [&utf8](PCRE2_SIZE bytes) {
        return QString::fromUtf8(utf8.constData(), static_cast<qsizetype>(bytes)).size();
    };
    // The start is counted in bytes: in "éa", position 1 becomes byte 2. Passing an offset instead
    // of a cut text lets lookbehinds still see what comes before.
    const PCRE2_SIZE start = static_cast<PCRE2_SIZE>(text.left(from).toUtf8().size());
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(d->code, nullptr);
    const int rc = pcre2_match(d->code, reinterpret_cast<PCRE2_SPTR>(utf8.constData()),
                               static_cast<PCRE2_SIZE>(utf8.size()), start, PCRE2_NOTEMPTY, data, nullptr);
    std::optional<Match> result;
    // rc is the highest group that took part plus one; it is negative for no match and for a
    // matching error alike, so both give nothing.
    if (rc > 0) {
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data);
        uint32_t groups = 0;
        pcre2_pattern_info(d->code, PCRE2_INFO_CAPTURECOUNT, &groups);
        Match m;
        m.start = toChars(ov[0]);
        m.length = toChars(ov[1]) - m.start;
        m.text = text.mid(m.start, m.length);
        for (uint32_t g = 1; g <= groups; ++g) {
            // Groups after the last one that took part lie beyond rc, earlier ones are marked
            // unset. "(a)|(b)" on "a" gives rc 2, so group 2 becomes an empty text.
            if (static_cast<int>(g) < rc && ov[2 * g] != PCRE2_UNSET) {
                const qsizetype gs = toChars(ov[2 * g]);
                m.groups << text.mid(gs, toChars(ov[2 * g + 1]) - gs);
            } else {
                m.groups << QString();
            }
        }
        result = std::move(m);
    }
    pcre2_match_data_free(data);
    return result;
}

QList<TRegex::Match> TRegex::allMatches(const QString& text) const
{
    QList<Match> all;
    qsizetype from = 0;
    while (auto m = firstMatch(text, from)) {
        // Moves forward on each pass because empty matches are refused; otherwise the loop could
        // stay in place.
        from = m->start + m->length;
        all << *m;
    }
    return all;
}

QStringList TRegex::splitKeepingCaptures(const QString& text) const
{
    // "a1b" split at "(\d)" gives "a", "1", "b"; without a match the whole text is the single
    // item.
    QStringList items;
    qsizetype last = 0;
    for (const Match& m : allMatches(text)) {
        items << text.mid(last, m.start - last);
        items << m.groups;
        last = m.start + m.length;
    }
    items << text.mid(last);
    return items;
}

bool fCorrespondeRegex(const QString& cTexto, const QString& cPadrao)
{
    return TRegex(cPadrao).matches(cTexto);
}

QString fPrimeiraCorrespondencia(const QString& cTexto, const QString& cPadrao)
{
    const auto m = TRegex(cPadrao).firstMatch(cTexto);
    return m ? m->text : QString();
}
