// The certificate store over a SoftHSM2 test token and a certificate folder.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include "dfe/TestToken.h"
#include "platform/CertStore.h"

using plat::CertStore;
using plat::TipoChave;

namespace {

// A certificate folder with the e-CNPJ A1 (certificate and PKCS#12) and the e-CPF (public
// certificate only), as a user would leave them.
struct Folder {
    testsupport::TempFolder dir;
    // The files are named so that the certificate and its PKCS#12 share a base name, while cpf.pem
    // has no key file beside it. That gives one entry with a usable key and one without.
    Folder() {
        const auto& k = dfetest::pki();
        QFile::copy(k.file(QStringLiteral("client.pem")), dir.file(QStringLiteral("cliente.pem")));
        QFile::copy(k.file(QStringLiteral("client.p12")), dir.file(QStringLiteral("cliente.p12")));
        QFile::copy(k.file(QStringLiteral("cpf.pem")), dir.file(QStringLiteral("cpf.pem")));
        // Opening for writing is enough to create an empty file, and the temporary QFile closes it
        // at the end of the statement. The listing has to pass over it.
        QFile(dir.file(QStringLiteral("leia-me.pem"))).open(QIODevice::WriteOnly);  // not a certificate
    }
};

}  // namespace

// Separators (colon, space) go, letters become upper case, an odd count of digits is padded, and
// leading zero bytes are dropped. Zeros are dropped by whole bytes: 008A3A3A01 loses its 00, but
// 0a:1b:2c keeps the 0 of 0A. A1B becomes 0A1B, and 0000 keeps one byte, 00. Any other character,
// such as the dash in 12-34, makes the result empty.
TEST(CertStoreSerial, OneCanonicalFormForEveryWritingOfASerial) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"8a3a3a01", "8A3A3A01"},     {"008A3A3A01", "8A3A3A01"}, {"0a:1b:2c", "0A1B2C"},
        {"0A 1B 2C", "0A1B2C"},       {"A1B", "0A1B"},            {"0000", "00"},
        {"xyz", ""},                  {"", ""},                    {"12-34", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::canonicalSerial(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

// DER integers are signed, so a serial beginning with 8A is stored as 00 8A to keep it positive.
// Unless that byte is dropped, a serial read from a certificate would not equal the same serial
// typed as text.
TEST(CertStoreSerial, CertificateSerialDropsTheLeadingZeroByteOfItsEncoding) {
    // The token certificate's serial has its high bit set, so its DER value starts with 00.
    QFile f(dfetest::pki().file(QStringLiteral("token.pem")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pem = f.readAll();
    // The BIO reads straight from the buffer without copying it, so pem must stay alive until the
    // certificate is parsed. The X509 keeps its own data, which is why the BIO can be freed before
    // the result is checked.
    BIO* bio = BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size()));
    X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    ASSERT_NE(cert, nullptr);
    EXPECT_EQ(plat::canonicalSerial(cert), dfetest::TestToken::serial());
    X509_free(cert);
}

TEST(CertStore, ListsTheTokenCertificateAndTheFolderCertificatesWithTheirKeyTypes) {
    const auto& tok = dfetest::token();
    Folder folder;
    // Directly through the module and through the p11-kit proxy, the store's default.
    for (const QString& module : {tok.module(), CertStore::defaultModulePath()}) {
        // The checks below go by position, so the order counts: the token's certificate first,
        // then cliente.pem and cpf.pem from the folder. Three entries also means that the PKCS#12
        // is not listed apart from its certificate and that the empty file is left out.
        const QList<plat::CertificadoLoja> list = CertStore(module, folder.dir.path()).listar();
        ASSERT_EQ(list.size(), 3) << module.toStdString();
        EXPECT_EQ(list[0].numeroSerie, dfetest::TestToken::serial());
        EXPECT_EQ(list[0].tipo, TipoChave::A3);
        EXPECT_EQ(list[0].origem, QStringLiteral("QZ TESTE A3"));
        EXPECT_TRUE(list[0].subject.contains(QStringLiteral("EMPRESA TESTE LTDA:11222333000181")));
        EXPECT_TRUE(list[0].issuer.contains(QStringLiteral("AC TESTE QZ RFB v5")));
        EXPECT_FALSE(list[0].der.isEmpty());

        EXPECT_EQ(list[1].numeroSerie, dfetest::pki().serial(QStringLiteral("client")));
        EXPECT_EQ(list[1].tipo, TipoChave::A1);
        EXPECT_EQ(list[1].arquivoPfx, folder.dir.file(QStringLiteral("cliente.p12")));
        EXPECT_EQ(list[2].numeroSerie, dfetest::pki().serial(QStringLiteral("cpf")));
        // A certificate without a private key is still listed, but as Nenhuma and with no PKCS#12
        // path, so code that wants to sign has to look at tipo first.
        EXPECT_EQ(list[2].tipo, TipoChave::Nenhuma);
        EXPECT_TRUE(list[2].arquivoPfx.isEmpty());
    }
}

TEST(CertStore, LookupBySerialInAnyWritingAndUnknownSerials) {
    const auto& tok = dfetest::token();
    Folder folder;
    const CertStore store(tok.module(), folder.dir.path());
    // All three writings reduce to 8A3A3A01, so a serial pasted from another program finds the
    // certificate whatever its case, colons or leading zeros.
    for (const QString& s : {QStringLiteral("8A3A3A01"), QStringLiteral("008a3a3a01"), QStringLiteral("8a:3a:3a:01")}) {
        const auto found = store.localizar(s);
        ASSERT_TRUE(found.has_value()) << s.toStdString();
        EXPECT_EQ(found->tipo, TipoChave::A3);
    }
    const auto a1 = store.localizar(dfetest::pki().serial(QStringLiteral("client")).toLower());
    ASSERT_TRUE(a1.has_value());
    EXPECT_EQ(a1->tipo, TipoChave::A1);
    // DEADBEEF is well-formed but belongs to no certificate here, while the last text is not
    // hexadecimal. Either way the lookup gives no value and does not throw.
    for (const QString& s : {QStringLiteral("DEADBEEF"), QStringLiteral(""), QStringLiteral("não-hex")})
        EXPECT_FALSE(store.localizar(s).has_value()) << s.toStdString();
}

TEST(CertStore, MissingModuleOrFolderLeavesAnEmptyStore) {
    testsupport::TempFolder dir;
    // Neither path exists. Listing must treat that as nothing to show, not as an error.
    EXPECT_TRUE(CertStore(dir.file(QStringLiteral("nenhum.so")), dir.file(QStringLiteral("nada"))).listar().isEmpty());
}

TEST(CertStoreImport, Pkcs12GoesIntoTheFolderWithOwnerOnlyRightsAndIsListedAsA1) {
    testsupport::TempFolder dir;
    // Only the path is named here; the subfolder is not created by the test, so the import has to
    // make it.
    const CertStore store(QString(), dir.file(QStringLiteral("Certificados")));
    const plat::CertificadoLoja e =
        store.importarPkcs12(dfetest::pki().file(QStringLiteral("client.p12")), dfetest::pfxPassword().toUtf8());
    const QString serial = dfetest::pki().serial(QStringLiteral("client"));
    EXPECT_EQ(e.numeroSerie, serial);
    EXPECT_EQ(e.tipo, TipoChave::A1);
    // The returned entry names two files, the PKCS#12 and the one in origem, and both must be on
    // disk.
    for (const QString& file : {e.arquivoPfx, e.origem}) {
        ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
        // The mask keeps just the read and write bits of group and others, and an empty set means
        // neither has any. The owner's own bits are not looked at.
        EXPECT_EQ(QFileInfo(file).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                                   QFileDevice::WriteOther),
                  QFileDevice::Permissions());
    }
    // Looking the serial up again shows that the import can be found through the folder and not
    // just in the returned entry.
    const auto listed = store.localizar(serial);
    ASSERT_TRUE(listed.has_value());
    EXPECT_EQ(listed->tipo, TipoChave::A1);
    EXPECT_EQ(listed->arquivoPfx, e.arquivoPfx);
}

TEST(CertStoreImport, RefusesWhatItCannotOpenAndWritesNothing) {
    testsupport::TempFolder dir;
    const QString folder = dir.file(QStringLiteral("Certificados"));
    const CertStore store(QString(), folder);
    // One case for each way an import can fail: a real PKCS#12 with the wrong password, a file of
    // another format, and a file that is not there. Each must give its own message, since the user
    // has something different to do in each.
    const struct {
        QString file;
        QByteArray password;
        const char* message;
    } cases[] = {
        {dfetest::pki().file(QStringLiteral("client.p12")), "s3gr3d0-x9", "Senha errada"},
        {dfetest::pki().file(QStringLiteral("client.pem")), "x", "não é um certificado PKCS#12 válido"},
        {dir.file(QStringLiteral("sumiu.p12")), "x", "não encontrado"},
    };
    for (const auto& c : cases) {
        try {
            store.importarPkcs12(c.file, c.password);
            // Reached only if the import did not throw. It records the failure and lets the
            // remaining cases run; an exception of another type would leave the loop and fail the
            // test.
            ADD_FAILURE() << "imported " << c.file.toStdString();
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.message))) << e.what();
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("s3gr3d0")));  // no password in a message
        }
    }
    // After three refused imports the store is still empty, so no partial file shows up as a
    // certificate.
    EXPECT_TRUE(store.listar().isEmpty());
}

TEST(TokenKey, WrongPinIsRefusedWithTheModulesCodeAndTheRightOneSignsOnTheToken) {
    const auto& tok = dfetest::token();
    auto key = plat::TokenKey::abrir(tok.module(), QStringLiteral("8a3a3a01"));
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->loginRequired());
    EXPECT_EQ(key->rotuloToken(), QStringLiteral("QZ TESTE A3"));
    EXPECT_EQ(key->login("000000").codigo, 0xA0UL);  // CKR_PIN_INCORRECT
    // A refused PIN leaves the key object usable but logged out, and the next login is made on the
    // same object.
    EXPECT_FALSE(key->loggedIn());

    ASSERT_TRUE(key->login(dfetest::TestToken::pin().toUtf8()).ok());
    EXPECT_TRUE(key->loggedIn());
    // The caller gets a key handle of its own and must free it, as done once the signature has
    // been verified.
    EVP_PKEY* pkey = key->chavePrivada();
    ASSERT_NE(pkey, nullptr);
    const QByteArray data("evento a assinar");
    unsigned char sig[512];
    // Goes in as the capacity of the buffer and comes back as the length of the signature, 256
    // bytes here.
    size_t siglen = sizeof sig;
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    ASSERT_EQ(EVP_DigestSignInit(md, nullptr, EVP_sha256(), nullptr, pkey), 1);
    ASSERT_EQ(EVP_DigestSign(md, sig, &siglen, reinterpret_cast<const unsigned char*>(data.constData()), data.size()), 1);
    EVP_MD_CTX_free(md);
    EXPECT_EQ(siglen, 256u);
    // The signature verifies with the certificate's public key.
    md = EVP_MD_CTX_new();
    // X509_get0_pubkey lends the certificate's key without passing on ownership, so it must not be
    // freed here. Verifying with it proves that the key on the token and the listed certificate
    // belong together.
    ASSERT_EQ(EVP_DigestVerifyInit(md, nullptr, EVP_sha256(), nullptr, X509_get0_pubkey(key->certificado())), 1);
    EXPECT_EQ(EVP_DigestVerify(md, sig, siglen, reinterpret_cast<const unsigned char*>(data.constData()), data.size()), 1);
    EVP_MD_CTX_free(md);
    EVP_PKEY_free(pkey);

    // The login serves a second TokenKey of the same certificate until either logs out.
    auto other = plat::TokenKey::abrir(tok.module(), dfetest::TestToken::serial());
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->loggedIn());
    other->logout();
    EXPECT_FALSE(key->loggedIn());
    // An unknown serial gives a null pointer instead of an exception, so callers must test the
    // result before logging in.
    EXPECT_EQ(plat::TokenKey::abrir(tok.module(), QStringLiteral("DEADBEEF")), nullptr);
}
