// Signed documents compared byte for byte with what each signer produced
// before the certificate and schema caches and the canonicalisation without
// XPath existed: a fixed credential, fixed inputs, one expected file per signer
// and input under fixtures/assinatura. RSA PKCS#1 v1.5 signatures are
// deterministic, so the same key and text always give the same bytes.
//
// The expected files were written by the earlier signers with
// ESOCIAL_GRAVAR_ASSINATURAS=1 set; never regenerate them to make this test pass.
#include "dfe/providers/RegistroProvedores.h"
#include "dfe/ssl/DFeSSL.h"
#include "support/QtPrint.h"
#include "support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace dfe;

namespace {

QString fixture(const QString& nome)
{
    return testsupport::sourceFolder() + QStringLiteral("/tests/dfe/fixtures/assinatura/") + nome;
}

QByteArray lerFixture(const QString& nome)
{
    QFile f(fixture(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray semDeclaracao(QByteArray xml)
{
    return xml.mid(xml.indexOf("?>") + 2);
}

struct Caso {
    const char* nome;
    const char* idAttr;
    // The input, from the unsigned event and the signer's own earlier output.
    QByteArray (*entrada)(const QByteArray& evento, const QByteArray& assinadoAntes);
};

const Caso kCasos[] = {
    // The event base's call: no attribute "ID=", the whole document is referenced.
    {"evento", "ID", [](const QByteArray& e, const QByteArray&) { return e; }},
    // The signed element referenced by its Id.
    {"por-id", "Id", [](const QByteArray& e, const QByteArray&) { return e; }},
    // No XML declaration: none comes back.
    {"sem-declaracao", "ID", [](const QByteArray& e, const QByteArray&) { return semDeclaracao(e); }},
    // Signing a signed document replaces its signature.
    {"reassinado", "ID", [](const QByteArray&, const QByteArray& antes) { return antes; }},
};

struct Assinante {
    TSSLXmlSignLib lib;
    const char* nome;
};
const Assinante kAssinantes[] = {{xsLibXml2, "libxml2"}, {xsXmlSec, "xmlsec"}};

}  // namespace

TEST(AssinaturaFixa, EachSignerGivesTheSameBytesAsBefore)
{
    RegistrarProvedoresOpenSSL();
    const bool gravar = qEnvironmentVariableIsSet("ESOCIAL_GRAVAR_ASSINATURAS");
    const QByteArray evento = lerFixture(QStringLiteral("entrada-s1000.xml"));
    ASSERT_FALSE(evento.isEmpty());

    for (const Assinante& a : kAssinantes) {
        TDFeSSL ssl;
        ssl.SetSSLCryptLib(cryOpenSSL);
        ssl.SetSSLXmlSignLib(a.lib);
        ssl.SSLDgst = dgstSHA256;
        ssl.SetArquivoPFX(fixture(QStringLiteral("credencial.p12")));
        ssl.SetSenha(QStringLiteral("senha-de-teste"));

        for (const Caso& c : kCasos) {
            const QString arquivo =
                QStringLiteral("assinado-%1-%2.xml").arg(QString::fromLatin1(a.nome), QString::fromLatin1(c.nome));
            SCOPED_TRACE(arquivo.toStdString());
            // Read here: when the files are written, the first case has just written it.
            const QByteArray assinadoAntes =
                lerFixture(QStringLiteral("assinado-%1-evento.xml").arg(QString::fromLatin1(a.nome)));
            const QByteArray assinado =
                ssl.Assinar(c.entrada(evento, assinadoAntes), QStringLiteral("eSocial"),
                            QStringLiteral("evtInfoEmpregador"), QString(), QString(), QString(),
                            QString::fromLatin1(c.idAttr));
            if (gravar) {
                QFile f(fixture(arquivo));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(assinado);
                continue;
            }
            const QByteArray esperado = lerFixture(arquivo);
            ASSERT_FALSE(esperado.isEmpty());
            EXPECT_EQ(assinado, esperado);
        }
    }
}
