/*
 * Keeps named texts in one table shared by the whole process, starting with the eSocial endpoints.
 * Each method takes the table's mutex, so threads may register and read at the same time. Names
 * are matched exactly, including case.
 */
#include "dfe/config/RecursosDFe.h"

#include "dfe/ssl/DFeException.h"

#include <QHash>
#include <mutex>

namespace dfe {

namespace {

// The eSocial web services of the restricted production (eSocial_H) and of the
// production (eSocial_P) environments.
const char* const kQzeSocialServicos =
    "; Endereços dos serviços web do eSocial\r\n"
    "[eSocial_H]\r\n"
    "EnviarLoteEventos=https://webservices.producaorestrita.esocial.gov.br"
    "/servicos/empregador/enviarloteeventos/WsEnviarLoteEventos.svc\r\n"
    "ConsultarLoteEventos=https://webservices.producaorestrita.esocial.gov.br"
    "/servicos/empregador/consultarloteeventos/WsConsultarLoteEventos.svc\r\n"
    "[eSocial_P]\r\n"
    "EnviarLoteEventos=https://webservices.envio.esocial.gov.br"
    "/servicos/empregador/enviarloteeventos/WsEnviarLoteEventos.svc\r\n"
    "ConsultarLoteEventos=https://webservices.consulta.esocial.gov.br"
    "/servicos/empregador/consultarloteeventos/WsConsultarLoteEventos.svc\r\n";

struct Tabela {
    std::mutex mutex;
    QHash<QString, QString> textos{{QStringLiteral("QzeSocialServicos"), QString::fromUtf8(kQzeSocialServicos)}};
};

// Built on the first call, so code that registers a text during static initialisation finds the
// table ready.
Tabela& tabela()
{
    static Tabela t;
    return t;
}

}  // namespace

QString TRecursosDFe::Texto(const QString& nome)
{
    std::lock_guard lock(tabela().mutex);
    auto it = tabela().textos.constFind(nome);
    if (it == tabela().textos.cend())
        throw EResNotFound(nome);
    // The copy is made while the lock is still held, so a later Registrar can't change the text a
    // caller already has.
    return *it;
}

bool TRecursosDFe::Existe(const QString& nome)
{
    std::lock_guard lock(tabela().mutex);
    return tabela().textos.contains(nome);
}

void TRecursosDFe::Registrar(const QString& nome, const QString& texto)
{
    std::lock_guard lock(tabela().mutex);
    // Replacing a text affects only later reads.
    tabela().textos.insert(nome, texto);
}

}  // namespace dfe
