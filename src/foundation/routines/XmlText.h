#pragma once
// Reading pieces of eSocial XML by plain text scanning (no parser), the
// government's answer codes (parsed), and the two routines that do use the XML library
// (re-indenting for display, taking the first event out of a lot).
#include <QByteArray>
#include <QString>

// Content of the first element cTag at or after position nInicio (1-based).
// The start tag is matched by its beginning only ("evento" also finds "eventos").
QString fLerTagXML(const QString& cTag, const QString& cXML, int nInicio = 1);
// Value of attribute cAtributo in the first start tag cTag.
QString fLerAtributoXML(const QString& cTag, const QString& cAtributo, const QString& cXML);
// cTag of the "processamento" group of an answer, or the first cTag anywhere; trimmed.
// The answer's code and description are the one reader of them in the
// program: the answer is parsed (safely) and the element's text read as XML
// defines it (comments left out, character references and CDATA read); a
// text that is not well-formed XML has neither. The last answer read on a
// thread is kept, so one flow parses an answer once however often it asks.
QString fLerRespostaProcessamento(const QString& cXML, const QString& cTag);
QString fLerCdResposta(const QString& cXML);
QString fLerDescResposta(const QString& cXML);
// The first cdResposta of the document, group or not (a receipt's, or a
// processed lot's own status), by the same reader.
QString fLerPrimeiroCdResposta(const QString& cXML);
// The lot XML without its first event. On a parse or edit error the error is
// shown and the text comes back as it was.
QByteArray fRemoverEventosLote(const QByteArray& cXML);
// The XML re-indented, one element per line, for display; a text that does not
// parse comes back as it was.
QString fFormatarXML(const QString& cXML);
// The calculation-base codes treated as pay items.
QString fCodigosBasesRubricas();

// Visibility of a toolbar item.
enum class TVisibilidadeItem { Sempre, Nunca };
TVisibilidadeItem fVisibilidadeItem(bool bVisivel);
