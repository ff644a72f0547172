#pragma once
// Registers the certificate-file providers with the signing facade's
// registry: cryOpenSSL (TDFeOpenSSL), xsLibXml2 (TDFeSSLXmlSignLibXml2),
// xsXmlSec (TDFeSSLXmlSignXmlSec), httpOpenSSL (TDFeHttpOpenSSL) and
// httpIndy (TDFeHttpIndy). Called once at start-up by the program and by the
// test programs; calling it again does no harm.
namespace dfe {

void RegistrarProvedoresOpenSSL();

}  // namespace dfe
