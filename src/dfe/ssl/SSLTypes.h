#pragma once
// Library, protocol, digest and store choices of the signing facade. The
// ordinals are stored in the settings, so the order of each list is fixed.
#include <QString>

namespace dfe {

enum TSSLLib : int { libNone, libOpenSSL, libCapicom, libCapicomSoap, libWinCrypt, libCustom };
enum TSSLCryptLib : int { cryNone, cryOpenSSL, cryCapicom, cryWinCrypt };
enum TSSLHttpLib : int { httpNone, httpWinINet, httpWinHttp, httpOpenSSL, httpIndy };
enum TSSLXmlSignLib : int { xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom, xsLibXml2 };
enum TSSLTipoCertificado : int { tpcDesconhecido, tpcA1, tpcA3 };
enum TSSLDgst : int { dgstMD2, dgstMD4, dgstMD5, dgstRMD160, dgstSHA, dgstSHA1, dgstSHA256, dgstSHA512 };
enum TSSLHashOutput : int { outHexa, outBase64, outBinary };
enum TSSLStoreLocation : int { slMemory, slLocalMachine, slCurrentUser, slActiveDirectory, slSmartCard };
enum TSSLType : int { LT_all, LT_SSLv2, LT_SSLv3, LT_TLSv1, LT_TLSv1_1, LT_TLSv1_2, LT_SSHv2 };

// The value's name as declared ("cryOpenSSL", "LT_TLSv1_2", ...); empty when out of range.
QString NomeDe(TSSLLib v);
QString NomeDe(TSSLCryptLib v);
QString NomeDe(TSSLHttpLib v);
QString NomeDe(TSSLXmlSignLib v);
QString NomeDe(TSSLTipoCertificado v);
QString NomeDe(TSSLDgst v);
QString NomeDe(TSSLHashOutput v);
QString NomeDe(TSSLStoreLocation v);
QString NomeDe(TSSLType v);

// The TLS versions a transport may negotiate for a protocol choice. Every choice
// means at least TLS 1.2: an SSL 2.0/3.0 or TLS 1.0/1.1 choice is read as "at
// least TLS 1.2"; LT_TLSv1_2 is exactly TLS 1.2; LT_SSHv2 is no TLS protocol at
// all (supported false: the transport refuses it before connecting).
struct FaixaTLS {
    bool suportado = true;
    int versaoMinima = 0;  // OpenSSL's version number (TLS1_2_VERSION)
    int versaoMaxima = 0;  // 0: the highest the library offers
};
FaixaTLS FaixaTLSDe(TSSLType tipo);

}  // namespace dfe
