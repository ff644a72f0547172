#pragma once
// Text filters of the tag writer (field text to element content) and of the
// tag reader (element content back to text).
#include <QString>

namespace dfe {

// Removes every character that XML 1.0 does not allow in a document (control
// characters other than tab, line feed and carriage return, U+FFFE, U+FFFF,
// unpaired surrogates). Returns how many were removed.
int removerCaracteresProibidosXml(QString& texto);

// Field text filter of the writer: accents removed (RetirarAcentos), the
// XML specials escaped, blanks collapsed (RetirarEspacos), line breaks
// turned into ";", trimmed.
QString textoParaXml(const QString& texto, bool RetirarAcentos = true, bool RetirarEspacos = true);

// Reverse filter of the reader: the entities &amp; &lt; &gt; &quot; &#39; and
// numeric character references (&#xE7; &#x00E7; &#231;) decoded in one pass,
// so an escaped entity text stays as written; the result trimmed.
QString textoDeXml(const QString& texto);

}  // namespace dfe
