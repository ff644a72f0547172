/*
 * Fills the provider registry with factory lambdas in three groups: certificate, XML signature and
 * HTTP. Nothing is built here; a lambda runs when TDFeSSL asks the registry for a provider, in
 * Clear or in a library setter, and receives the facade it will serve. Where the registry gives
 * nothing back, TDFeSSL falls to its plain base class.
 */
#include "dfe/providers/RegistroProvedores.h"

#include "dfe/providers/DFeHttpOpenSSL.h"
#include "dfe/providers/DFeHttpWinHttp.h"
#include "dfe/providers/DFeOpenSSL.h"
#include "dfe/providers/DFeSSLXmlSignLibXml2.h"
#include "dfe/providers/DFeSSLXmlSignMsXml.h"
#include "dfe/providers/DFeSSLXmlSignXmlSec.h"
#include "dfe/providers/DFeWinCrypt.h"
#include "dfe/providers/Sha256Sign.h"
#include "dfe/ssl/SSLProviderRegistry.h"

namespace dfe {

void RegistrarProvedoresOpenSSL()
{
    using R = TDFeSSLProviderRegistry;
    R::RegistrarCrypt(cryOpenSSL, [](TDFeSSL& ssl) { return std::make_unique<TDFeOpenSSL>(ssl); });
    R::RegistrarCrypt(cryWinCrypt, [](TDFeSSL& ssl) { return std::make_unique<TDFeWinCrypt>(ssl); });
    R::RegistrarCrypt(cryCapicom, [](TDFeSSL& ssl) { return std::make_unique<TDFeCapicom>(ssl); });
    R::RegistrarXmlSign(xsLibXml2, [](TDFeSSL& ssl) { return std::make_unique<TDFeSSLXmlSignLibXml2>(ssl); });
    // xsNone is also the choice TDFeSSL::Clear starts with, so this must run before a facade is
    // built. A facade built earlier holds the base signer, and setting xsNone on it returns early
    // as an equal value.
    R::RegistrarXmlSign(xsNone, [](TDFeSSL& ssl) { return std::make_unique<TDFeSSLXmlSignExterno>(ssl); });
    R::RegistrarXmlSign(xsMsXml, [](TDFeSSL& ssl) { return std::make_unique<TDFeSSLXmlSignMsXml>(ssl); });
    R::RegistrarXmlSign(xsMsXmlCapicom, [](TDFeSSL& ssl) { return std::make_unique<TDFeSSLXmlSignMsXmlCapicom>(ssl); });
    R::RegistrarXmlSign(xsXmlSec, [](TDFeSSL& ssl) { return std::make_unique<TDFeSSLXmlSignXmlSec>(ssl); });
    R::RegistrarHttp(httpOpenSSL, [](TDFeSSL& ssl) { return std::make_unique<TDFeHttpOpenSSL>(ssl); });
    R::RegistrarHttp(httpWinHttp, [](TDFeSSL& ssl) { return std::make_unique<TDFeHttpWinHttp>(ssl, false); });
    R::RegistrarHttp(httpWinINet, [](TDFeSSL& ssl) { return std::make_unique<TDFeHttpWinHttp>(ssl, true); });
    R::RegistrarHttp(httpIndy, [](TDFeSSL& ssl) { return std::make_unique<TDFeHttpIndy>(ssl); });
}

}  // namespace dfe
