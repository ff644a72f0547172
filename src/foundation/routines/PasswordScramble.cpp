/*
 * Folds the key into a copy of the text, one letter per pass, keeping its length.
 */
#include "foundation/routines/PasswordScramble.h"

QString fEmbaralharSenha(const QString& cTexto)
{
    QString result = cTexto;
    for (const char* k = ChaveEmbaralhamento; *k; ++k)
        for (QChar& c : result)
            c = QChar(static_cast<char16_t>(c.unicode() ^ static_cast<unsigned char>(*k)));
    return result;
}
