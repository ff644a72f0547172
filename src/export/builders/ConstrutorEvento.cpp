/*
 * Keeps the list of enumerated fields left unfilled in a lot, and finds the builder for an event
 * code. Gaps are grouped by event position as a builder reports them, then turned into the text
 * shown to the user. The lookup of a builder tries a mutex-guarded map of registrations first and
 * falls back to the factory in the list of event kinds. The map and its mutex belong to the whole
 * process, so a registration also reaches lookups made later by other threads.
 */
#include "export/builders/ConstrutorEvento.h"

#include "export/codes/EventosExportacao.h"

#include <QHash>
#include <mutex>

void TCamposSemValor::Adicionar(int nEvento, const QString& campo, const QString& chave)
{
    // The first non-empty key given for an event stays, and a repeated field is dropped: adding A,
    // B and A again for event 2 leaves one item holding A and B.
    for (Item& i : FItens)
        if (i.nEvento == nEvento) {
            if (i.chave.isEmpty())
                i.chave = chave;
            if (!i.campos.contains(campo))
                i.campos.append(campo);
            return;
        }
    FItens.append({nEvento, chave, {campo}});
}

QList<int> TCamposSemValor::Eventos() const
{
    QList<int> eventos;
    for (const Item& i : FItens)
        if (!eventos.contains(i.nEvento))
            eventos.append(i.nEvento);
    return eventos;
}

QString TCamposSemValor::fMensagem(int nTabela, int nEvento) const
{
    if (FItens.isEmpty())
        return {};
    QString rotulo = QStringLiteral("Evento nº");
    if (nTabela == 1010)
        rotulo = QStringLiteral("Código");
    else if (QList<int>{2190, 2200, 2205, 2206, 2230, 2250, 2299, 2300, 2306, 1200, 1210, 2210, 2399}.contains(nTabela))
        rotulo = QStringLiteral("Funcionário");
    else if (QList<int>{1250, 1295, 1298, 1299}.contains(nTabela))
        rotulo = QStringLiteral("Linha");
    QString lista;
    for (const Item& i : FItens) {
        if (nEvento > 0 && i.nEvento != nEvento)
            continue;
        // An item without a key is labelled by its position even when the table has a label of its
        // own, so table 2299 can still give "[Evento nº: 3]".
        lista += i.chave.isEmpty() ? QStringLiteral("[Evento nº: %1]").arg(i.nEvento)
                                   : QStringLiteral("[%1: %2]").arg(rotulo, i.chave);
        for (const QString& c : i.campos)
            lista += QStringLiteral("\r\n ") + c;
        lista += QStringLiteral("\r\n\r\n");
    }
    if (lista.isEmpty())
        return {};
    return QStringLiteral("Lista de campos não preenchidos: \r\n\r\n") + lista;
}

bool TConstrutorEvento::fValidarDadosExportacao(const esocial::TColecaoEventosBase&, int)
{
    return true;
}

namespace {

std::mutex& trava()
{
    // Created on first use, so a registration made during static initialisation already finds it.
    static std::mutex m;
    return m;
}

QHash<int, TFabricaConstrutor>& registrados()
{
    static QHash<int, TFabricaConstrutor> r;
    return r;
}

// The builders of this library, from the list of event kinds.
TFabricaConstrutor embutido(int nCodigo)
{
    const TEventoExportacao* e = TEventosExportacao::fEvento(nCodigo);
    if (e && e->construtor)
        return e->construtor;
    return {};
}

}  // namespace

void TRegistroConstrutores::Registrar(int nCodigo, TFabricaConstrutor fabrica)
{
    std::lock_guard<std::mutex> l(trava());
    registrados().insert(nCodigo, std::move(fabrica));
}

void TRegistroConstrutores::Remover(int nCodigo)
{
    std::lock_guard<std::mutex> l(trava());
    registrados().remove(nCodigo);
}

bool TRegistroConstrutores::Existe(int nCodigo)
{
    std::lock_guard<std::mutex> l(trava());
    return registrados().contains(nCodigo) || embutido(nCodigo);
}

std::unique_ptr<TConstrutorEvento> TRegistroConstrutores::Criar(int nCodigo)
{
    // The factory is copied under the lock and run after it ends: one that used this registry
    // itself would otherwise block on the non-recursive mutex.
    TFabricaConstrutor f;
    {
        std::lock_guard<std::mutex> l(trava());
        f = registrados().value(nCodigo);
    }
    if (!f)
        f = embutido(nCodigo);
    return f ? f() : nullptr;
}
