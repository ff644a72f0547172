#include "dfe/providers/RegistroProvedores.h"

#include "dfe/providers/DFeHttpOpenSSL.h"
#include "dfe/providers/DFeOpenSSL.h"
#include "dfe/providers/DFeSSLXmlSignLibXml2.h"
#include "dfe/providers/DFeSSLXmlSignXmlSec.h"
#include "dfe/ssl/SSLProviderRegistry.h"

namespace dfe {

void RegistrarProvedoresOpenSSL()
{
    using R = TDFeSSLProviderRegistry;
    R::RegistrarCrypt(cryOpenSSL, [](TDFeSSL& ssl) { return std::make_unique<TDFeOpenSSL>(ssl); });
    R::RegistrarXmlSign(xsLibXml2, [](TDFeSSL& ssl) { return std::make_unique<TDFeSSLXmlSignLibXml2>(ssl); });
    R::RegistrarXmlSign(xsXmlSec, [](TDFeSSL& ssl) { return std::make_unique<TDFeSSLXmlSignXmlSec>(ssl); });
    R::RegistrarHttp(httpOpenSSL, [](TDFeSSL& ssl) { return std::make_unique<TDFeHttpOpenSSL>(ssl); });
    R::RegistrarHttp(httpIndy, [](TDFeSSL& ssl) { return std::make_unique<TDFeHttpIndy>(ssl); });
}

}  // namespace dfe
