/*
 * Keeps three separate tables of provider factories, one per family, each guarded by its own mutex
 * and keyed by the library choice. Registering swaps a factory in and hands back the old one;
 * creating copies the factory out and calls it with the facade. The scope class builds on that
 * returned value: each of its calls queues an undo step, and its destructor runs them.
 */
#include "dfe/ssl/SSLProviderRegistry.h"

#include "dfe/ssl/SSLProviders.h"

#include <map>
#include <mutex>

namespace dfe {

namespace {

template <class Lib, class Factory>
struct Familia {
    std::mutex mutex;
    std::map<int, Factory> fabricas;

    // Replaces the entry for lib and returns the previous factory. An empty f only removes the
    // entry, so the map never holds an empty factory and passing back an empty result restores
    // "nothing registered".
    Factory registrar(Lib lib, Factory f)
    {
        std::lock_guard lock(mutex);
        Factory anterior;
        auto it = fabricas.find(lib);
        if (it != fabricas.end()) {
            anterior = std::move(it->second);
            fabricas.erase(it);
        }
        if (f)
            fabricas.emplace(lib, std::move(f));
        return anterior;
    }

    // Returns a copy, so the caller runs the factory after the lock is released. A factory may
    // therefore use the registry itself without deadlocking on this non-recursive mutex.
    Factory obter(Lib lib)
    {
        std::lock_guard lock(mutex);
        auto it = fabricas.find(lib);
        return it == fabricas.end() ? Factory() : it->second;
    }
};

Familia<TSSLCryptLib, TDFeSSLProviderRegistry::CryptFactory>& crypt()
{
    // Built on first use, so registration works even during the start-up of other static objects.
    static Familia<TSSLCryptLib, TDFeSSLProviderRegistry::CryptFactory> f;
    return f;
}
Familia<TSSLHttpLib, TDFeSSLProviderRegistry::HttpFactory>& http()
{
    static Familia<TSSLHttpLib, TDFeSSLProviderRegistry::HttpFactory> f;
    return f;
}
Familia<TSSLXmlSignLib, TDFeSSLProviderRegistry::XmlSignFactory>& xmlSign()
{
    static Familia<TSSLXmlSignLib, TDFeSSLProviderRegistry::XmlSignFactory> f;
    return f;
}

}  // namespace

TDFeSSLProviderRegistry::CryptFactory TDFeSSLProviderRegistry::RegistrarCrypt(TSSLCryptLib lib, CryptFactory f)
{
    return crypt().registrar(lib, std::move(f));
}
TDFeSSLProviderRegistry::HttpFactory TDFeSSLProviderRegistry::RegistrarHttp(TSSLHttpLib lib, HttpFactory f)
{
    return http().registrar(lib, std::move(f));
}
TDFeSSLProviderRegistry::XmlSignFactory TDFeSSLProviderRegistry::RegistrarXmlSign(TSSLXmlSignLib lib,
                                                                                  XmlSignFactory f)
{
    return xmlSign().registrar(lib, std::move(f));
}

bool TDFeSSLProviderRegistry::TemCrypt(TSSLCryptLib lib) { return static_cast<bool>(crypt().obter(lib)); }
bool TDFeSSLProviderRegistry::TemHttp(TSSLHttpLib lib) { return static_cast<bool>(http().obter(lib)); }
bool TDFeSSLProviderRegistry::TemXmlSign(TSSLXmlSignLib lib) { return static_cast<bool>(xmlSign().obter(lib)); }

std::unique_ptr<TDFeSSLCryptClass> TDFeSSLProviderRegistry::CriarCrypt(TSSLCryptLib lib, TDFeSSL& ssl)
{
    // One lookup serves both the test and the call; asking TemCrypt first would let another thread
    // remove the factory in between.
    auto f = crypt().obter(lib);
    return f ? f(ssl) : nullptr;
}
std::unique_ptr<TDFeSSLHttpClass> TDFeSSLProviderRegistry::CriarHttp(TSSLHttpLib lib, TDFeSSL& ssl)
{
    auto f = http().obter(lib);
    return f ? f(ssl) : nullptr;
}
std::unique_ptr<TDFeSSLXmlSignClass> TDFeSSLProviderRegistry::CriarXmlSign(TSSLXmlSignLib lib, TDFeSSL& ssl)
{
    auto f = xmlSign().obter(lib);
    return f ? f(ssl) : nullptr;
}

TDFeSSLProviderScope::~TDFeSSLProviderScope()
{
    // Undo runs newest first. If X was registered and the scope set A and then B for the same
    // choice, the steps hold X and A; going backwards restores A, then X. Going forwards would
    // leave A behind.
    for (auto it = m_restaurar.rbegin(); it != m_restaurar.rend(); ++it)
        (*it)();
}

TDFeSSLProviderScope& TDFeSSLProviderScope::Crypt(TSSLCryptLib lib, TDFeSSLProviderRegistry::CryptFactory f)
{
    auto anterior = TDFeSSLProviderRegistry::RegistrarCrypt(lib, std::move(f));
    // The step owns a copy of the old factory, since it runs long after this call returns.
    m_restaurar.push_back([lib, anterior]() { TDFeSSLProviderRegistry::RegistrarCrypt(lib, anterior); });
    return *this;
}

TDFeSSLProviderScope& TDFeSSLProviderScope::Http(TSSLHttpLib lib, TDFeSSLProviderRegistry::HttpFactory f)
{
    auto anterior = TDFeSSLProviderRegistry::RegistrarHttp(lib, std::move(f));
    m_restaurar.push_back([lib, anterior]() { TDFeSSLProviderRegistry::RegistrarHttp(lib, anterior); });
    return *this;
}

TDFeSSLProviderScope& TDFeSSLProviderScope::XmlSign(TSSLXmlSignLib lib, TDFeSSLProviderRegistry::XmlSignFactory f)
{
    auto anterior = TDFeSSLProviderRegistry::RegistrarXmlSign(lib, std::move(f));
    m_restaurar.push_back([lib, anterior]() { TDFeSSLProviderRegistry::RegistrarXmlSign(lib, anterior); });
    return *this;
}

}  // namespace dfe
