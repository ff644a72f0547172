/*
 * Signs XML through an external shared library that works on files, not on memory. Assinar writes
 * the document out with CRLF line ends, Sign loads the library and has it sign that file, and
 * Assinar then reads the file back, evens out its line ends and looks for a filled signature in
 * the parsed tree. The library name is process-wide state, while the serial number and password
 * come from the facade. Failures leave as exceptions, and those raised inside Sign are logged on
 * the way.
 */
#include "dfe/providers/Sha256Sign.h"

#include "dfe/providers/DFeWinCrypt.h"
#include "dfe/ssl/DFeException.h"
#include "dfe/ssl/DFeSSL.h"
#include "foundation/log/SistemaDeLogInterno.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/PrivateFiles.h"
#include "platform/XmlParse.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <dlfcn.h>
#include <stdexcept>
#include <vector>

namespace dfe {

namespace {

using FuncaoAssinar = int (*)(const char*, const char*, const char*, const char*);

// Returned by reference so that SetBiblioteca can write into the one process-wide name. An empty
// text means that no name was set.
QString& biblioteca()
{
    static QString nome;
    return nome;
}

// The document parses and holds an XML-DSig Signature element with a
// signature value (found in the tree, not in the text).
bool TemElementoAssinatura(const QByteArray& xml)
{
    static const xmlChar kDsig[] = "http://www.w3.org/2000/09/xmldsig#";
    const plat::xml::Documento doc = plat::xml::ler(xml, plat::xml::DeclaracoesId);
    // Compares the namespace URI and not the prefix: a "ds:Signature" and an unprefixed one both
    // count, while a Signature element of another namespace does not.
    const auto assinatura = [](xmlNodePtr n) {
        return n->type == XML_ELEMENT_NODE && n->ns && xmlStrEqual(n->ns->href, kDsig);
    };
    // An explicit stack instead of recursion, so deep nesting does not use up the call stack.
    // Without a document it stays empty and the answer is false.
    std::vector<xmlNodePtr> pilha;
    if (doc)
        pilha.push_back(xmlDocGetRootElement(doc.get()));
    while (!pilha.empty()) {
        xmlNodePtr n = pilha.back();
        pilha.pop_back();
        if (assinatura(n) && xmlStrEqual(n->name, BAD_CAST "Signature")) {
            // Only direct children of Signature are looked at. A SignatureValue holding nothing
            // but blanks trims to size 0 and does not count; the search then goes on, as another
            // signature may be filled.
            for (xmlNodePtr c = n->children; c; c = c->next) {
                if (!assinatura(c) || !xmlStrEqual(c->name, BAD_CAST "SignatureValue"))
                    continue;
                xmlChar* valor = xmlNodeGetContent(c);
                const bool preenchido = valor && QByteArray(reinterpret_cast<const char*>(valor)).trimmed().size() > 0;
                // xmlNodeGetContent hands over a copy that the caller must free, so the test on
                // its text comes before this line.
                xmlFree(valor);
                if (preenchido)
                    return true;
            }
        }
        for (xmlNodePtr c = n->children; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE)
                pilha.push_back(c);
    }
    return false;
}

void logSign(const QString& texto) { pGravarLogExportacao(QStringLiteral("[TSha256Sign.Sign] - ") + texto); }
void logAssinar(const QString& texto) { pGravarLogExportacao(QStringLiteral("[TDFeSSLXmlSignClass.Assinar] - ") + texto); }

// Closes the library on every way out.
struct Biblioteca {
    void* handle = nullptr;
    ~Biblioteca() { if (handle) dlclose(handle); }
};

}  // namespace

// Resolved anew for each call, so a changed installation setting takes effect with the next
// signature. The setting is trimmed, and one made of blanks counts as absent; a name given to
// SetBiblioteca is used as it stands.
QString TSha256Sign::Biblioteca()
{
    if (!biblioteca().isEmpty()) return biblioteca();
    const QString instalada =
        plat::Settings::read(QString::fromLatin1(plat::installation::BibliotecaAssinatura)).trimmed();
    return instalada.isEmpty() ? QStringLiteral("libsha256sign.so") : instalada;
}

void TSha256Sign::SetBiblioteca(const QString& nome) { biblioteca() = nome; }

// Returns only when the library answered 0. The handle lives inside the try block, so unwinding
// closes the library before the handler below writes its log line.
void TSha256Sign::Sign(const QString& AXmlFileName, const QString& ANodeToSign, const QString& ASerialNumber,
                       const plat::SecretBytes& APassword)
{
    try {
        ::dfe::Biblioteca lib;
        // The library stays mapped after its handle is closed: the token modules it opened
        // live as long as the process, as the program's own do.
        lib.handle = dlopen(QFile::encodeName(Biblioteca()).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!lib.handle) {
            const char* erro = dlerror();
            const QString texto = QStringLiteral("Não foi possível encontrar a DLL sha256sign.dll.") + QLatin1Char('\r') +
                                  QString::fromLocal8Bit(erro ? erro : "");
            logSign(texto);
            throw std::runtime_error(texto.toStdString());
        }
        logSign(QStringLiteral("DLL Encontrada!"));
        dlerror();
        // The compiler cannot check this cast: the exported function must take four C strings and
        // return an int, exactly as FuncaoAssinar says.
        auto assinar = reinterpret_cast<FuncaoAssinar>(dlsym(lib.handle, "SignFileWithSHA256Ansi"));
        if (!assinar) {
            const QString texto = QStringLiteral("Não foi possível encontrar o método SignFileWithSHA256Ansi na DLL.") +
                                  QLatin1Char('\r') +
                                  QStringLiteral("Verifique se o build da dll foi feito com a opção \"Platform Target\" "
                                                 "como \"x86\".");
            logSign(texto);
            throw std::runtime_error(texto.toStdString());
        }
        logSign(QStringLiteral("Método da DLL encontrado, assinando..."));
        // The library finds the token through the program's own PKCS#11 module.
        qputenv("ESOCIAL_PKCS11_MODULE", QFile::encodeName(TDFeWinCrypt::ModuloPKCS11()));
        // These arrays are named so that their buffers outlive the call, which receives bare
        // pointers. The path uses the file-name encoding, the other two the local 8-bit one.
        const QByteArray arquivo = QFile::encodeName(AXmlFileName);
        const QByteArray no = ANodeToSign.toLocal8Bit();
        const QByteArray serie = ASerialNumber.toLocal8Bit();
        // The library reads the PIN from the holder's own bytes: no other copy is made here.
        const int codigo = assinar(arquivo.constData(), no.constData(), serie.constData(), APassword.constData());
        if (codigo != 0) {
            const QString texto = QStringLiteral("A biblioteca de assinatura \"%1\" não assinou o documento (código de "
                                                 "retorno %2, certificado %3).")
                                      .arg(Biblioteca())
                                      .arg(codigo)
                                      .arg(ASerialNumber);
            logSign(texto);
            throw EQzDFeException(texto);
        }
    } catch (const std::exception& e) {
        logSign(QStringLiteral("Erro geral ao tentar executar a sha256sign.dll") + QLatin1Char('\r') +
                QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
        // The bare throw keeps the original type, so a caller can still catch the EQzDFeException
        // raised for a nonzero return code.
        throw;
    }
}

// Only the document and infElement take part; the other parameters are unnamed because the library
// is told nothing but file, node, serial number and password.
QByteArray TDFeSSLXmlSignExterno::Assinar(const QByteArray& ConteudoXML, const QString&, const QString& infElement,
                                          const QString&, const QString&, const QString&, const QString&)
{
    // Owner-only temporary file in the documents folder, removed on every way out.
    const QString pasta = plat::Paths::under(QString::fromLatin1(plat::folders::Documents));
    // The folder has to exist before the temporary file can be created in it.
    plat::PrivateFiles::makeFolder(pasta);
    QTemporaryFile temporario(QDir(pasta).filePath(QStringLiteral("xml_para_assinatura_temp_XXXXXX.xml")));
    temporario.setAutoRemove(true);
    if (!temporario.open())
        throw EQzDFeException(QStringLiteral("Não foi possível criar o arquivo temporário de assinatura em ") + pasta);
    QByteArray texto = ConteudoXML;
    // Existing CRLF pairs are reduced first so that the loop does not double their carriage
    // returns. The last line gets an ending too: "a\r\nb" is written as "a\r\nb\r\n".
    texto.replace("\r\n", "\n");
    const QList<QByteArray> linhas = texto.split('\n');
    for (const QByteArray& linha : linhas) temporario.write(linha + "\r\n");
    // Closing flushes the text to disk before the library opens the file by name; the file itself
    // stays until it is removed.
    temporario.close();
    const QString caminho = temporario.fileName();
    logAssinar(QStringLiteral("Salvou o xml temporário") + QStringLiteral("\r\n"));
    logAssinar(caminho);
    logAssinar(infElement);
    logAssinar(FpDFeSSL.NumeroSerie());

    // The clear text of the password lives only for this call: secretUtf8 wipes the text's
    // copy at once and its bytes when the call is over.
    TSha256Sign::Sign(caminho, infElement, FpDFeSSL.NumeroSerie(), plat::secretUtf8(FpDFeSSL.Senha()));
    logAssinar(QStringLiteral("Passou pela a DLL externa"));

    QFile lido(caminho);
    if (!lido.open(QIODevice::ReadOnly))
        throw EQzDFeException(QStringLiteral("Não foi possível ler o arquivo assinado ") + caminho);
    QByteArray volta = lido.readAll();
    lido.close();
    if (volta.startsWith("\xEF\xBB\xBF")) volta.remove(0, 3);
    // Line ends can be rewritten after signing because an XML parser reads CRLF as a plain line
    // feed. Trailing ones are dropped first, so "<a/>\r\n\r\n" comes out as "<a/>\r\n". An empty
    // file becomes a lone "\r\n" and fails the signature check below.
    volta.replace("\r\n", "\n");
    while (volta.endsWith('\n')) volta.chop(1);
    QByteArray resultado;
    for (const QByteArray& linha : volta.split('\n')) resultado += linha + "\r\n";
    logAssinar(QStringLiteral("Retornou o xml assinado"));
    // Removed before the signature check, so an unsigned document leaves no file behind either.
    // The automatic removal set above covers the exceptions thrown earlier.
    temporario.remove();
    logAssinar(QStringLiteral("Deletou o xml temporário"));
    // A library that leaves the document unsigned has failed, whatever it answered.
    if (!TemElementoAssinatura(resultado))
        throw EQzDFeException(QStringLiteral("O documento voltou da biblioteca de assinatura sem assinatura (certificado ") +
                              FpDFeSSL.NumeroSerie() + QStringLiteral(")."));
    return resultado;
}

}  // namespace dfe
