/*
 * Translates the numeric choices into their names and a protocol choice into a range of OpenSSL
 * version numbers. Each NomeDe overload passes its value as an index into a table of its own, so a
 * table must list the names in exactly the order of its enum; a new enumerator needs its name at
 * the same position.
 */
#include "dfe/ssl/SSLTypes.h"

#include <openssl/tls1.h>

#include <array>
#include <iterator>

namespace dfe {

namespace {
// N comes from the table, so the bounds follow its length: kTipo has 3 names, so 2 gives "tpcA3"
// while 3 and -1 give an empty string.
template <std::size_t N>
QString nome(const std::array<const char*, N>& nomes, int v)
{
    if (v < 0 || v >= static_cast<int>(N))
        return QString();
    return QString::fromLatin1(nomes[static_cast<std::size_t>(v)]);
}

constexpr std::array<const char*, 6> kLib{"libNone", "libOpenSSL", "libCapicom", "libCapicomSoap", "libWinCrypt",
                                          "libCustom"};
constexpr std::array<const char*, 4> kCrypt{"cryNone", "cryOpenSSL", "cryCapicom", "cryWinCrypt"};
constexpr std::array<const char*, 5> kHttp{"httpNone", "httpWinINet", "httpWinHttp", "httpOpenSSL", "httpIndy"};
constexpr std::array<const char*, 5> kXmlSign{"xsNone", "xsXmlSec", "xsMsXml", "xsMsXmlCapicom", "xsLibXml2"};
constexpr std::array<const char*, 3> kTipo{"tpcDesconhecido", "tpcA1", "tpcA3"};
constexpr std::array<const char*, 8> kDgst{"dgstMD2", "dgstMD4", "dgstMD5", "dgstRMD160",
                                           "dgstSHA", "dgstSHA1", "dgstSHA256", "dgstSHA512"};
constexpr std::array<const char*, 3> kSaida{"outHexa", "outBase64", "outBinary"};
constexpr std::array<const char*, 5> kStore{"slMemory", "slLocalMachine", "slCurrentUser", "slActiveDirectory",
                                            "slSmartCard"};
constexpr std::array<const char*, 7> kType{"LT_all", "LT_SSLv2", "LT_SSLv3", "LT_TLSv1",
                                           "LT_TLSv1_1", "LT_TLSv1_2", "LT_SSHv2"};
}  // namespace

QString NomeDe(TSSLLib v) { return nome(kLib, v); }
QString NomeDe(TSSLCryptLib v) { return nome(kCrypt, v); }
QString NomeDe(TSSLHttpLib v) { return nome(kHttp, v); }
QString NomeDe(TSSLXmlSignLib v) { return nome(kXmlSign, v); }
QString NomeDe(TSSLTipoCertificado v) { return nome(kTipo, v); }
QString NomeDe(TSSLDgst v) { return nome(kDgst, v); }
QString NomeDe(TSSLHashOutput v) { return nome(kSaida, v); }
QString NomeDe(TSSLStoreLocation v) { return nome(kStore, v); }
QString NomeDe(TSSLType v) { return nome(kType, v); }

FaixaTLS FaixaTLSDe(TSSLType tipo)
{
    switch (tipo) {
    case LT_SSHv2:
        // With suportado false the two zeros carry no meaning, and the maximum must not be read as
        // "highest".
        return FaixaTLS{false, 0, 0};
    case LT_TLSv1_2:
        return FaixaTLS{true, TLS1_2_VERSION, TLS1_2_VERSION};
    // Takes in LT_all, the older protocols and unlisted values. LT_TLSv1_1 gives a minimum of TLS
    // 1.2 and an open maximum, so TLS 1.3 can still be negotiated.
    default:
        return FaixaTLS{true, TLS1_2_VERSION, 0};
    }
}

}  // namespace dfe
