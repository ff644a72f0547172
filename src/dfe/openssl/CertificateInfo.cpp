/*
 * Reads the display data of an X.509 certificate into plain Qt values. CertificateInfo::read
 * gathers the fields one after another with the helpers here, and a part that cannot be read keeps
 * its empty default without stopping the rest. The certificate is only borrowed. OpenSSL's error
 * queue is cleared at the end, so leftovers do not show up in later, unrelated calls.
 */
#include "dfe/openssl/CertificateInfo.h"

#include "dfe/openssl/OpenSSLRuntime.h"

#include <QDate>
#include <QTime>

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <ctime>

namespace dfe::openssl {

namespace {

QString hexOf(const unsigned char* data, int len)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(data), len).toHex().toUpper());
}

// Accepts both ASN.1 time forms and keeps the value in universal time. Null is tested first
// because ASN1_TIME_to_tm would return the current time for it.
TDateTime timeOf(const ASN1_TIME* t)
{
    std::tm tm{};
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1) return TDateTime();
    // tm counts years from 1900 and months from 0, so tm_year 125 with tm_mon 0 is January 2025.
    const QDate date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    const QTime time(tm.tm_hour, tm.tm_min, tm.tm_sec);
    if (!date.isValid() || !time.isValid()) return TDateTime();
    return TDateTime::fromDateAndTime(date, time);
}

// Text of an ASN.1 value of one of the string types an otherName carries.
QString stringOf(const ASN1_TYPE* value)
{
    // The single-byte types are taken as UTF-8 without conversion, and so are the raw contents of
    // an octet string. Types not listed give an empty text.
    if (!value) return {};
    switch (value->type) {
    case V_ASN1_OCTET_STRING:
    case V_ASN1_UTF8STRING:
    case V_ASN1_PRINTABLESTRING:
    case V_ASN1_IA5STRING:
    case V_ASN1_VISIBLESTRING:
    case V_ASN1_T61STRING: {
        const ASN1_STRING* s = value->value.asn1_string;
        return QString::fromUtf8(reinterpret_cast<const char*>(ASN1_STRING_get0_data(s)), ASN1_STRING_length(s));
    }
    case V_ASN1_BMPSTRING: {
        unsigned char* utf8 = nullptr;
        // A BMPString holds two bytes per character and needs a real conversion. OpenSSL allocates
        // the result, which is freed after the copy.
        const int len = ASN1_STRING_to_UTF8(&utf8, value->value.asn1_string);
        if (len < 0) return {};
        QString text = QString::fromUtf8(reinterpret_cast<const char*>(utf8), len);
        OPENSSL_free(utf8);
        return text;
    }
    default:
        return {};
    }
}

}  // namespace

// The parameter is an X509_NAME passed as void. No escaping flag is set, so a comma inside a value
// looks like a separator; do not split the result to get the fields back.
QString nameOneLine(const void* x509Name)
{
    BIO* bio = BIO_new(BIO_s_mem());
    if (!bio) return {};
    X509_NAME_print_ex(bio, static_cast<const X509_NAME*>(x509Name), 0,
                       XN_FLAG_SEP_CPLUS_SPC | ASN1_STRFLGS_UTF8_CONVERT);
    char* data = nullptr;
    const long len = BIO_get_mem_data(bio, &data);
    // The data belongs to the BIO and has no terminating zero, so it is copied by length before
    // the BIO is freed.
    QString text = QString::fromUtf8(data, static_cast<int>(len));
    BIO_free(bio);
    return text;
}

// Returns the first non-empty match: an entry with the right OID but an empty or unsupported value
// does not end the search. A certificate without alternative names, or an OID that cannot be
// parsed, gives an empty text.
QString otherNameValue(X509* cert, const char* oid)
{
    ASN1_OBJECT* wanted = OBJ_txt2obj(oid, 1);
    if (!wanted) return {};
    QString found;
    auto* names = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr));
    for (int i = 0; names && i < sk_GENERAL_NAME_num(names) && found.isEmpty(); ++i) {
        const GENERAL_NAME* name = sk_GENERAL_NAME_value(names, i);
        if (name->type != GEN_OTHERNAME) continue;
        if (OBJ_cmp(name->d.otherName->type_id, wanted) != 0) continue;
        found = stringOf(name->d.otherName->value);
    }
    GENERAL_NAMES_free(names);
    ASN1_OBJECT_free(wanted);
    ERR_clear_error();
    return found;
}

CertificateInfo CertificateInfo::read(X509* cert)
{
    // Comes before the null test, so the OpenSSL runtime is ready even when the result is empty.
    ensureRuntime();
    CertificateInfo info;
    if (!cert) return info;

    if (const ASN1_INTEGER* serial = X509_get0_serialNumber(cert)) {
        BIGNUM* bn = ASN1_INTEGER_to_BN(serial, nullptr);
        if (bn) {
            QByteArray bytes(BN_num_bytes(bn), '\0');
            // The number is written as whole bytes without leading zero bytes: 2748 (0xABC) gives
            // "0ABC", and an encoding of 00 A1 gives "A1".
            BN_bn2bin(bn, reinterpret_cast<unsigned char*>(bytes.data()));
            info.serialHex = QString::fromLatin1(bytes.toHex().toUpper());
            // Zero takes no bytes in a BIGNUM, so it would otherwise be shown as an empty text.
            if (info.serialHex.isEmpty()) info.serialHex = QStringLiteral("00");
            BN_free(bn);
        }
    }

    unsigned char* der = nullptr;
    // A null der makes OpenSSL allocate the buffer. The thumbprint and the Base64 text come from
    // these same bytes.
    const int derLen = i2d_X509(cert, &der);
    if (derLen > 0) {
        unsigned char sha1[EVP_MAX_MD_SIZE];
        unsigned int sha1Len = 0;
        if (EVP_Digest(der, static_cast<size_t>(derLen), sha1, &sha1Len, EVP_sha1(), nullptr) == 1)
            info.thumbprintHex = hexOf(sha1, static_cast<int>(sha1Len));
        info.derBase64 = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(der), derLen).toBase64());
        OPENSSL_free(der);
    }

    info.subject = nameOneLine(X509_get_subject_name(cert));
    info.issuer = nameOneLine(X509_get_issuer_name(cert));
    info.notAfterUtc = timeOf(X509_get0_notAfter(cert));
    info.notBeforeUtc = timeOf(X509_get0_notBefore(cert));

    info.cnpj = otherNameValue(cert, "2.16.76.1.3.3").trimmed().left(14);
    const QString pessoa = otherNameValue(cert, "2.16.76.1.3.1").trimmed();
    // Skips 8 characters and takes up to 11: eight A, eleven B and more text give the eleven B. A
    // value of 8 characters or fewer gives an empty text.
    info.cpf = pessoa.mid(8, 11);
    ERR_clear_error();
    return info;
}

}  // namespace dfe::openssl
