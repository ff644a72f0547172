// Certificates from outside (a file the user picks, a token's object): DER
// or PEM, read into what the program shows and checks of them (serial,
// names, the ICP-Brasil otherName fields, dates).
#include "FuzzEntrada.h"
#include "dfe/openssl/CertificateInfo.h"

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace {

void ler(X509* certificado)
{
    if (!certificado)
        return;
    dfe::openssl::CertificateInfo::read(certificado);
    for (const char* oid : {"2.16.76.1.3.1", "2.16.76.1.3.3", "2.16.76.1.3.4"})
        dfe::openssl::otherNameValue(certificado, oid);
    X509_free(certificado);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const unsigned char* p = data;
    ler(d2i_X509(nullptr, &p, static_cast<long>(size)));
    BIO* bio = BIO_new_mem_buf(data, static_cast<int>(size));
    if (bio) {
        ler(PEM_read_bio_X509(bio, nullptr, nullptr, nullptr));
        BIO_free(bio);
    }
    return 0;
}
