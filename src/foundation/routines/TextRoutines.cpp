/*
 * Small text helpers that work on copies and leave their arguments unchanged. fPegarCampo takes
 * its fields from fSepararTexto, and fRemoverAcentos runs its letter table through fSubstituir.
 * Lengths, counts and positions below 1 give an empty text, while fStrToInt reports bad input by
 * throwing.
 */
#include "foundation/routines/TextRoutines.h"

#include "foundation/routines/ConvertError.h"
#include "platform/Win1252.h"

#include <array>

// Blanks around the number are accepted. An empty text, other characters or a value outside the
// int range throw EConvertError, whose message quotes the text untrimmed.
int fStrToInt(const QString& cTexto)
{
    bool ok = false;
    const int value = cTexto.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(cTexto));
    return value;
}

bool fVazio(const QString& cTexto)
{
    return cTexto.trimmed().isEmpty();
}

bool fPreenchido(const QString& cTexto)
{
    return !fVazio(cTexto);
}

bool fContem(const QString& cParte, const QString& cTexto, bool bVazioConta)
{
    if (bVazioConta && fVazio(cTexto))
        return true;
    return cTexto.contains(cParte, Qt::CaseSensitive);
}

QString fIIfStr(bool bCondicao, const QString& cVerdadeiro, const QString& cFalso)
{
    return bCondicao ? cVerdadeiro : cFalso;
}

QString fPreencherDireita(const QString& cTexto, int nTamanho)
{
    if (nTamanho <= 0)
        return {};
    return cTexto.leftJustified(nTamanho, QLatin1Char(' '), true);
}

QString fPreencherEsquerda(const QString& cTexto, int nTamanho)
{
    if (nTamanho <= 0)
        return {};
    // The cut keeps the beginning even though the padding goes on the left: "12345" in 3 places
    // gives "123", not "345".
    if (cTexto.size() >= nTamanho)
        return cTexto.left(nTamanho);
    return cTexto.rightJustified(nTamanho, QLatin1Char(' '));
}

QString fEspacos(int nQuantidade)
{
    return nQuantidade > 0 ? QString(nQuantidade, QLatin1Char(' ')) : QString();
}

QString fEsquerda(const QString& cTexto, int nQuantidade)
{
    return nQuantidade > 0 ? cTexto.left(nQuantidade) : QString();
}

QString fDireita(const QString& cTexto, int nQuantidade)
{
    return nQuantidade > 0 ? cTexto.right(nQuantidade) : QString();
}

QString fRemoverEspacosDuplos(const QString& cTexto)
{
    QString result = cTexto;
    // One pass only turns pairs into single blanks, so longer runs need more: 5 blanks become 3,
    // then 2, then 1. Tabs and line breaks are left alone.
    while (result.contains(QLatin1String("  ")))
        result.replace(QLatin1String("  "), QLatin1String(" "));
    return result;
}

QString fSubstituir(const QString& cTexto, const QString& cProcurar, const QString& cNovo, bool bPorCaractere)
{
    QString result = cTexto;
    if (cProcurar.isEmpty())
        return result;
    if (!bPorCaractere)
        return result.replace(cProcurar, cNovo);
    // Each character is replaced in the result of the previous ones, so a cNovo containing a later
    // character of cProcurar is itself changed.
    for (const QChar c : cProcurar)
        result.replace(c, cNovo);
    return result;
}

QStringList fSepararTexto(const QString& cTexto, const QString& cSeparador)
{
    if (cTexto.isEmpty())
        return {};
    // Tested apart because Qt would split at every character for an empty separator; here the
    // whole text is one field.
    if (cSeparador.isEmpty())
        return {cTexto};
    return cTexto.split(cSeparador, Qt::KeepEmptyParts, Qt::CaseInsensitive);
}

QString fPegarCampo(const QString& cTexto, const QString& cSeparador, int nPosicao)
{
    const QStringList fields = fSepararTexto(cTexto, cSeparador);
    if (nPosicao < 1 || nPosicao > fields.size())
        return {};
    return fields.at(nPosicao - 1);
}

QString fPegarCampoVariant(const QVariant& vValor, int nPosicao)
{
    const QStringList fields = vValor.toString().split(QLatin1Char(';'));
    if (nPosicao < 1)
        return {};
    // The split gives at least one field even for an empty value, so last() is valid. For "a;b",
    // position 5 gives "b".
    return nPosicao > fields.size() ? fields.last() : fields.at(nPosicao - 1);
}

QString fRemoverAcentos(const QString& cTexto, bool bCompleto, bool bRemoverSimbolos)
{
    QString result = cTexto;

    // UTF-8 text that was read as Windows-1252.
    if (result.contains(QStringLiteral("Ã"))) {
        // The two strings pair up by index. "é" is the bytes C3 A9 in UTF-8, which read as
        // Windows-1252 show "Ã©" and become "e" here. This must run before the table below, which
        // turns "Ã" into "A" and would break these pairs.
        static const QString accented = QStringLiteral("áéíóúÉÓÚñçÑÇäëïöüÄËÖÜ");
        static const QString plain = QStringLiteral("aeiouEOUncNCaeiouAEOU");
        for (qsizetype i = 0; i < accented.size(); ++i)
            result.replace(plat::Win1252::decode(accented.mid(i, 1).toUtf8()), plain.mid(i, 1));
    }

    struct Row {
        const char16_t* from;
        const char16_t* to;
    };
    // The rows apply in order, each on the result of the one before. "‡" becomes "ç" after the "ç"
    // row has run, so it keeps its cedilla; moving that row up would give "c".
    static const Row rows[] = {
        {u"àáãâä", u"a"}, {u"ÀÁÂÃÄ", u"A"}, {u"èéêë", u"e"}, {u"ÈÉÊË", u"E"}, {u"ìíîï", u"i"},
        {u"ÌÍÎÏ", u"I"},  {u"òóõôö", u"o"}, {u"ÒÓÕÔÖ", u"O"}, {u"ùúûü", u"u"}, {u"ÙÚÛÜ", u"U"},
        {u"ç", u"c"},     {u"Ç", u"C"},     {u"€", u"C"},     {u"‡", u"ç"},    {u"Æ", u"ã"},
        {u"¢", u"ó"},
    };
    for (const Row& row : rows)
        result = fSubstituir(result, QString::fromUtf16(row.from), QString::fromUtf16(row.to), true);
    if (bCompleto)
        result.remove(QStringLiteral("º"));

    if (bRemoverSimbolos) {
        static const QString symbols = QStringLiteral("¨æÆø£Øƒªº¿®½¼ßµþÝý§");
        for (const QChar c : symbols)
            result.remove(c);
        result.remove(QStringLiteral("&amp;"));
    }
    return result;
}

QString fNomeMes(int nMes, bool bSemCedilha)
{
    static const char16_t* names[] = {u"Janeiro", u"Fevereiro", u"Março",    u"Abril",
                                      u"Maio",    u"Junho",     u"Julho",    u"Agosto",
                                      u"Setembro", u"Outubro",  u"Novembro", u"Dezembro"};
    // Keeps nMes - 1 inside the twelve names.
    if (nMes < 1 || nMes > 12)
        return {};
    if (nMes == 3 && bSemCedilha)
        return QStringLiteral("Marco");
    return QString::fromUtf16(names[nMes - 1]);
}

QString fQuebrasParaEspaco(const QString& cTexto)
{
    // Only the pair is replaced; a lone CR or LF stays in the text.
    QString result = cTexto;
    return result.replace(QLatin1String("\r\n"), QLatin1String(" "));
}
