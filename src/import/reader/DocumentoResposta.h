#pragma once
// The imported documents as the importers see them. A document is read whole
// by the project's safe parser (no network, no DTD, no entity beyond XML's
// own five); its groups and fields are elements found by their whole local
// name inside the group being read, and the repeats of a group are its
// siblings of the same name.
//
//   TDocumentoResposta doc;
//   if (doc.carregar(bytes) != TDocumentoResposta::Lido) ...
//   TCampos evento = doc.grupo("evtTabCargo");
//   TCampos dados = evento.grupo("dadosCargo");
//   QString nome = dados.texto("nmCargo");        // "" when absent
//   int acum = dados.grupo("cargoPublico").numero("acumCargo");  // raises when not a number
#include <QByteArray>
#include <QList>
#include <QString>
#include <stdexcept>

#include "platform/TDateTime.h"
#include "platform/XmlParse.h"

// A field that the document does not fill as the importer needs it (a number
// that is not one, an impossible date); the importer reports the group it
// was reading.
class EErroPreenchimento : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One group of a document (or nothing, when the group is absent).
class TCampos {
public:
    TCampos() = default;
    explicit TCampos(const xmlNode* no) : FNo(no) {}

    bool existe() const { return FNo != nullptr; }
    QString nome() const;
    // The namespace of the group's element ("" when it has none).
    QString espacoNomes() const;

    // The first element of that local name inside the group, in document order.
    TCampos grupo(const QString& nome) const;
    // That element and its following siblings of the same name.
    QList<TCampos> repeticoes(const QString& nome) const;

    // The text of the field ("" when absent).
    QString texto(const QString& campo) const;
    // The text of the group's own element.
    QString conteudo() const;
    // An attribute of the group's element ("" when absent).
    QString atributo(const QString& nome) const;
    // An integer that must be there (EErroPreenchimento otherwise).
    int numero(const QString& campo) const;
    // An integer, or the default when the field is absent or not a number.
    int numeroOu(const QString& campo, int padrao) const;

private:
    const xmlNode* FNo = nullptr;
};

// An integer read from a text: EErroPreenchimento when it is not one.
int fInteiroObrigatorio(const QString& cTexto, const QString& cOrigem);

class TDocumentoResposta {
public:
    enum TResultado {
        Lido,
        NaoXml,     // empty, not well-formed, no root element
        ComDoctype, // declares a DOCTYPE (and so, possibly, entities)
    };

    // Parses the bytes: the encoding the declaration names; without one,
    // UTF-8, or Windows-1252 when the bytes are not valid UTF-8.
    TResultado carregar(const QByteArray& bytes);

    TCampos raiz() const;
    // The first element of that local name anywhere in the document.
    TCampos grupo(const QString& nome) const { return raiz().nome() == nome ? raiz() : raiz().grupo(nome); }
    // Every element of that local name in document order, none inside
    // another (the events of a lot, each once).
    QList<TCampos> grupos(const QString& nome) const;

private:
    plat::xml::Documento FDoc;
};
