#pragma once
// The data of an X.509 certificate as the certificate providers show it.
#include "platform/TDateTime.h"

#include <QByteArray>
#include <QString>

typedef struct x509_st X509;

namespace dfe::openssl {

struct CertificateInfo {
    QString serialHex;      // bytes of the serial number, most significant first, upper-case hex
    QString thumbprintHex;  // SHA-1 of the DER encoding, upper-case hex
    QString subject;        // "C=BR, O=ICP-Brasil, ..., CN=NAME:NUMBER" (certificate order)
    QString issuer;         // the same form
    TDateTime notAfterUtc;  // end of validity, universal time; 0 when unreadable
    TDateTime notBeforeUtc;
    QString derBase64;      // the DER encoding, standard Base64
    QString cnpj;           // ICP-Brasil otherName 2.16.76.1.3.3 (14 characters), empty when absent
    QString cpf;            // ICP-Brasil otherName 2.16.76.1.3.1, characters 9 to 19, empty when absent

    static CertificateInfo read(X509* cert);
};

// One line "a=b, c=d + e=f" in the name's own order, UTF-8 strings decoded.
QString nameOneLine(const void* x509Name);

// The value of the subject alternative name's otherName with the OID (dotted
// form), decoded from its ASN.1 string type; empty when there is none.
QString otherNameValue(X509* cert, const char* oid);

}  // namespace dfe::openssl
