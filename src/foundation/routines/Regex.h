#pragma once
// Regular expressions in PCRE syntax (PCRE2), compiled with the "not empty"
// option: an empty match never counts. No case folding.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>

class ERegexError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TRegex {
public:
    struct Match {
        qsizetype start = 0;    // position of the match in the text (0-based)
        qsizetype length = 0;
        QString text;           // the whole match
        QStringList groups;     // captured groups 1..n (empty text for a group that did not take part)
    };

    // Throws ERegexError when the pattern does not compile.
    explicit TRegex(const QString& pattern);
    ~TRegex();
    TRegex(TRegex&&) noexcept;
    TRegex& operator=(TRegex&&) noexcept;

    // First match at or after character position `from`.
    std::optional<Match> firstMatch(const QString& text, qsizetype from = 0) const;
    bool matches(const QString& text) const { return firstMatch(text).has_value(); }
    // Every match, left to right, without overlapping.
    QList<Match> allMatches(const QString& text) const;
    // Split as a split that keeps captures does: the texts before, between and
    // after the matches, each text before a match followed by that match's captured groups.
    QStringList splitKeepingCaptures(const QString& text) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The expression matches somewhere in cTexto.
bool fCorrespondeRegex(const QString& cTexto, const QString& cPadrao);
// The text of the first match, empty when none.
QString fPrimeiraCorrespondencia(const QString& cTexto, const QString& cPadrao);
