#pragma once
// Where the providers of the signing facade come from. A provider library
// registers one factory per library choice (for example cryOpenSSL,
// httpOpenSSL, xsXmlSec); the facade asks the registry whenever its library
// setting changes and falls back to the family's base when nothing is
// registered for the choice. The facade therefore knows no provider.
//
// Registration is explicit: a provider library offers a function such as
// RegistrarProvedoresOpenSSL() that the program (main) and the test programs
// call once at start-up. (Static self-registration would be dropped by the
// linker from a static library.)
#include "dfe/ssl/SSLTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace dfe {

class TDFeSSL;
class TDFeSSLCryptClass;
class TDFeSSLHttpClass;
class TDFeSSLXmlSignClass;

class TDFeSSLProviderRegistry {
public:
    using CryptFactory = std::function<std::unique_ptr<TDFeSSLCryptClass>(TDFeSSL&)>;
    using HttpFactory = std::function<std::unique_ptr<TDFeSSLHttpClass>(TDFeSSL&)>;
    using XmlSignFactory = std::function<std::unique_ptr<TDFeSSLXmlSignClass>(TDFeSSL&)>;

    // Each returns the factory it replaced (empty when none), so a test can restore it.
    static CryptFactory RegistrarCrypt(TSSLCryptLib lib, CryptFactory factory);
    static HttpFactory RegistrarHttp(TSSLHttpLib lib, HttpFactory factory);
    static XmlSignFactory RegistrarXmlSign(TSSLXmlSignLib lib, XmlSignFactory factory);

    static bool TemCrypt(TSSLCryptLib lib);
    static bool TemHttp(TSSLHttpLib lib);
    static bool TemXmlSign(TSSLXmlSignLib lib);

    // A new provider for the facade, or nullptr when nothing is registered.
    static std::unique_ptr<TDFeSSLCryptClass> CriarCrypt(TSSLCryptLib lib, TDFeSSL& ssl);
    static std::unique_ptr<TDFeSSLHttpClass> CriarHttp(TSSLHttpLib lib, TDFeSSL& ssl);
    static std::unique_ptr<TDFeSSLXmlSignClass> CriarXmlSign(TSSLXmlSignLib lib, TDFeSSL& ssl);
};

// Registers factories for the lifetime of the object and puts back what was
// registered before (tests).
class TDFeSSLProviderScope {
public:
    TDFeSSLProviderScope() = default;
    ~TDFeSSLProviderScope();
    TDFeSSLProviderScope(const TDFeSSLProviderScope&) = delete;
    TDFeSSLProviderScope& operator=(const TDFeSSLProviderScope&) = delete;

    TDFeSSLProviderScope& Crypt(TSSLCryptLib lib, TDFeSSLProviderRegistry::CryptFactory factory);
    TDFeSSLProviderScope& Http(TSSLHttpLib lib, TDFeSSLProviderRegistry::HttpFactory factory);
    TDFeSSLProviderScope& XmlSign(TSSLXmlSignLib lib, TDFeSSLProviderRegistry::XmlSignFactory factory);

private:
    std::vector<std::function<void()>> m_restaurar;
};

}  // namespace dfe
