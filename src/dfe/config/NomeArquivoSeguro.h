#pragma once
// File-name parts made from outside data (answer Ids, types, service names)
// keep only ASCII letters, digits, "-" and "_", so that they can neither leave
// their folder nor name a device or a hidden file.
#include <QString>

namespace dfe {

inline QString NomeArquivoSeguro(const QString& parte)
{
    QString r;
    r.reserve(parte.size());
    for (QChar c : parte) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-' ||
            u == u'_')
            r += c;
    }
    return r;
}

}  // namespace dfe
