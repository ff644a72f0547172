#pragma once
// Texts built into the program and found by name (the endpoint tables). The
// eSocial table "QzeSocialServicos" is built in; other families register theirs.
#include <QString>

namespace dfe {

class TRecursosDFe {
public:
    // The text of the named resource; EResNotFound when there is none.
    static QString Texto(const QString& nome);
    static bool Existe(const QString& nome);
    // Adds or replaces a resource.
    static void Registrar(const QString& nome, const QString& texto);
};

}  // namespace dfe
