#pragma once
// Code conversions of the eSocial event model beyond the generated tables:
// schema names, layouts, versions and the event kind of an XML or INI text.
#include "esocial/events/CodeTables.gen.h"

#include <QString>

namespace esocial {

// The schema's name without its "sch" prefix ("evtInfoEmpregador", "Erro").
QString eSocialSchemaToStr(TeSocialSchema t);

// LayEnvioLoteEventos and LayConsultaLoteEventos give their lot schemas; anything else schErro.
TeSocialSchema LayOutToSchema(TLayOut t);

// 2.0401 and 2.0402; 0 for any other value.
double VersaoeSocialToDbl(TVersaoeSocial t);

// The first event kind, in the order of TTipoEvento up to teS3000, whose root tag
// occurs in the text as "[" + tag + "]" (INI) or "<" + tag (XML); teS1000 with ok
// false when none does.
TTipoEvento IniToTipoEvento(bool& ok, const QString& s);
TTipoEvento XmlToTipoEvento(bool& ok, const QString& s);

// The kind of an event document: the kind whose root tag opens the earliest
// element of the text ("<" + tag followed by a blank, ">" or "/"); teS1000
// with ok false when none does. Unlike XmlToTipoEvento, elements inside the
// event that bear another event's name (S-1299's infoFech holds evtRemun,
// evtPgtos, ...) do not decide.
TTipoEvento TipoEventoDoDocumento(bool& ok, const QString& s);

}  // namespace esocial
