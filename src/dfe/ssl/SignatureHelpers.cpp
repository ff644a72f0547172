/*
 * Edits signature-related XML as raw bytes with plain substring searches instead of a parser.
 * InserirModeloAssinatura reads the reference id through ObterURI, has ModeloAssinatura build a
 * template with empty values and splices it in front of the document's end tag. Once those values
 * are filled in, AjustarAssinaturaFinal tidies the result: declaration, breaks outside the root,
 * certificate and blanks in the signature value. The functions share no mutable state; what ties
 * them together is the tag text, which the template writes and the clean-up searches for.
 */
#include "dfe/ssl/SignatureHelpers.h"

#include <algorithm>
#include <cstring>

#include "dfe/ssl/DFeException.h"

namespace dfe {

QByteArray DeclaracaoUTF8() { return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"); }

bool DeclaraUTF8(const QByteArray& xml)
{
    // The usual declaration is 38 bytes long and its encoding ends at byte 36, so up to 14 bytes
    // in front of it still leave the match inside this window. An encoding written further in
    // counts as not declared.
    const QByteArray inicio = xml.left(50).toLower();
    return inicio.contains("encoding=\"utf-8\"") || inicio.contains("encoding='utf-8'");
}

namespace {
qsizetype inicioDoTexto(const QByteArray& xml)
{
    qsizetype i = 0;
    // The mark is tested once, ahead of the blanks, because the loop below would stop at its first
    // byte. For a text of blanks only the result is the text's size.
    if (xml.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < xml.size() && (xml[i] == ' ' || xml[i] == '\t' || xml[i] == '\r' || xml[i] == '\n'))
        ++i;
    return i;
}

// Start and length of the leading declaration, or start -1.
std::pair<qsizetype, qsizetype> posicaoDeclaracao(const QByteArray& xml)
{
    const qsizetype i = inicioDoTexto(xml);
    if (xml.mid(i, 5) != "<?xml")
        return {-1, 0};
    const qsizetype fim = xml.indexOf("?>", i);
    if (fim < 0)
        return {-1, 0};
    // The length takes in both characters of "?>": a declaration at 0 whose "?>" is at 36 gives
    // 38.
    return {i, fim + 2 - i};
}
}  // namespace

QByteArray DeclaracaoXml(const QByteArray& xml)
{
    const auto [inicio, tamanho] = posicaoDeclaracao(xml);
    return inicio < 0 ? QByteArray() : xml.mid(inicio, tamanho);
}

QByteArray ComDeclaracaoUTF8(const QByteArray& xml)
{
    if (DeclaraUTF8(xml))
        return xml;
    const auto [inicio, tamanho] = posicaoDeclaracao(xml);
    if (inicio < 0)
        return DeclaracaoUTF8() + xml;
    QByteArray r = xml;
    // Replacing in place keeps a byte-order mark or blanks that stand before the old declaration.
    r.replace(inicio, tamanho, DeclaracaoUTF8());
    return r;
}

bool ContemAssinatura(const QByteArray& xml)
{
    // Compared in place, without a lower-cased copy of the whole text.
    static constexpr char kMarca[] = "<signature";
    // Leaves out the terminating zero, so 10 bytes are compared. It is a prefix test:
    // "<SignatureValue" matches too, "<ds:Signature" does not.
    constexpr qsizetype tamanho = sizeof kMarca - 1;
    // The bound keeps the comparison inside the text; once one "<" is too close to the end, later
    // ones are as well, so the loop can stop.
    for (qsizetype p = xml.indexOf('<'); p >= 0 && p + tamanho <= xml.size(); p = xml.indexOf('<', p + 1))
        if (qstrnicmp(xml.constData() + p, tamanho, kMarca, tamanho) == 0) return true;
    return false;
}

QString ObterURI(const QByteArray& xml, const QString& IdAttr)
{
    const QByteArray atributo = (IdAttr.isEmpty() ? QStringLiteral("Id") : IdAttr).toUtf8() + '=';
    // Only an attribute counts: the name after a blank inside a tag. The same
    // letters in an element's text (a name holding "ID=") are no attribute.
    qsizetype p = xml.indexOf(atributo);
    while (p >= 0) {
        // Without the blank test, "Id=" would also be found at the end of a longer name such as
        // "infId=".
        const bool aposBranco = p > 0 && QChar::isSpace(static_cast<uchar>(xml.at(p - 1)));
        // Inside a tag the nearest "<" to the left comes after the nearest ">". In "<a>x Id=" they
        // are at 0 and 2, so that match is passed over.
        const bool dentroDeTag = p > 0 && xml.lastIndexOf('<', p - 1) > xml.lastIndexOf('>', p - 1);
        if (aposBranco && dentroDeTag)
            break;
        p = xml.indexOf(atributo, p + 1);
    }
    if (p < 0)
        return QString();
    const qsizetype abre = xml.indexOf('"', p + 2);
    if (abre < 0)
        throw EQzDFeException(QStringLiteral("Não encontrei inicio do URI: aspas inicial"));
    const qsizetype fecha = xml.indexOf('"', abre + 1);
    if (fecha < 0)
        throw EQzDFeException(QStringLiteral("Não encontrei inicio do URI: aspas final"));
    // For <a Id="X1"> the quotes are at 6 and 9, so 2 bytes are taken from position 7.
    return QString::fromUtf8(xml.mid(abre + 1, fecha - abre - 1));
}

QString MetodoAssinatura(TSSLDgst Digest)
{
    switch (Digest) {
    case dgstSHA256:
        return QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha256");
    case dgstSHA512:
        return QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha512");
    default:
        return QStringLiteral("http://www.w3.org/2000/09/xmldsig#rsa-sha1");
    }
}

QString MetodoDigest(TSSLDgst Digest)
{
    // Has to cover the same cases as MetodoAssinatura: a digest added to only one of the two would
    // make the template pair SHA-1 with another algorithm, since both fall back to SHA-1.
    switch (Digest) {
    case dgstSHA256:
        return QStringLiteral("http://www.w3.org/2001/04/xmlenc#sha256");
    case dgstSHA512:
        return QStringLiteral("http://www.w3.org/2001/04/xmlenc#sha512");
    default:
        return QStringLiteral("http://www.w3.org/2000/09/xmldsig#sha1");
    }
}

QByteArray ModeloAssinatura(const QString& URI, bool AddX509Data, const QString& IdSignature, TSSLDgst Digest)
{
    // Built straight as UTF-8 bytes: it is made once for every signature.
    static const QByteArray c14n = QByteArrayLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
    QByteArray t;
    t.reserve(1024);
    t += "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"";
    // Goes in unescaped right behind the closing quote of xmlns, so a value that is not empty must
    // bring its own leading blank and the whole attribute.
    t += IdSignature.toUtf8();
    t += "><SignedInfo><CanonicalizationMethod Algorithm=\"";
    t += c14n;
    t += "\" /><SignatureMethod Algorithm=\"";
    t += MetodoAssinatura(Digest).toUtf8();
    t += "\" /><Reference URI=\"";
    // An empty URI leaves URI="", which in XML Signature means the whole document; otherwise "X1"
    // becomes "#X1", the element with that id.
    if (!URI.isEmpty()) {
        t += '#';
        t += URI.toUtf8();
    }
    // The signature sits inside the element it signs, so this transform takes it out before the
    // digest; canonicalisation then works on what is left. Transforms apply in the order written.
    t += "\"><Transforms><Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" />"
         "<Transform Algorithm=\"";
    t += c14n;
    t += "\" /></Transforms><DigestMethod Algorithm=\"";
    t += MetodoDigest(Digest).toUtf8();
    t += "\" /><DigestValue></DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue><KeyInfo>";
    if (AddX509Data) t += "<X509Data><X509Certificate></X509Certificate></X509Data>";
    t += "</KeyInfo></Signature>";
    return t;
}

QByteArray InserirModeloAssinatura(const QByteArray& ConteudoXML, bool AddX509Data, const QString& docElement,
                                   const QString& IdSignature, const QString& IdAttr, TSSLDgst Digest)
{
    // Read before the template goes in, so an id in IdSignature cannot be taken for the
    // document's.
    const QString URI = ObterURI(ConteudoXML, IdAttr);
    const QByteArray fim = "</" + docElement.toUtf8() + '>';
    // The last occurrence is used so that a nested element of the same name does not end the
    // document early.
    const qsizetype p = ConteudoXML.lastIndexOf(fim);
    if (p < 0)
        throw EQzDFeException(QStringLiteral("Não encontrei final do elemento: ") + QString::fromUtf8(fim));
    const QByteArray modelo = ModeloAssinatura(URI, AddX509Data, IdSignature, Digest);
    QByteArray r;
    r.reserve(p + modelo.size() + fim.size());
    r.append(ConteudoXML.constData(), p);
    r += modelo;
    r += fim;
    return r;
}

namespace {
// Whether a byte is one of the blanks the final clean-up removes.
constexpr bool ehQuebra(char c) { return c == '\r' || c == '\n'; }
constexpr bool ehBrancoOuQuebra(char c) { return c == ' ' || ehQuebra(c); }

// The text without the bytes the test picks, in one pass.
template <typename Teste>
QByteArray semCaracteres(QByteArray texto, Teste remover)
{
    texto.erase(std::remove_if(texto.begin(), texto.end(), remover), texto.end());
    return texto;
}
}  // namespace

QByteArray SemQuebrasForaDaRaiz(const QByteArray& ConteudoXML)
{
    // The root starts at the first "<" that opens neither a declaration, a
    // processing instruction, a DOCTYPE nor a comment, and ends at the last ">".
    qsizetype inicio = 0;
    while ((inicio = ConteudoXML.indexOf('<', inicio)) >= 0 && inicio + 1 < ConteudoXML.size() &&
           (ConteudoXML.at(inicio + 1) == '?' || ConteudoXML.at(inicio + 1) == '!'))
        ++inicio;
    const qsizetype fim = ConteudoXML.lastIndexOf('>') + 1;
    // Covers a text with no root start (inicio is -1) and one whose last ">" lies before it; both
    // come back unchanged.
    if (inicio < 0 || fim <= inicio)
        return ConteudoXML;
    const auto temQuebra = [](QByteArrayView parte) { return parte.contains('\n') || parte.contains('\r'); };
    const QByteArrayView texto(ConteudoXML);
    if (!temQuebra(texto.first(inicio)) && !temQuebra(texto.sliced(fim)))
        return ConteudoXML;
    // "<?xml?>\n<a>\n</a>\n" becomes "<?xml?><a>\n</a>": the break inside the root stays.
    QByteArray resultado = semCaracteres(ConteudoXML.left(inicio), ehQuebra);
    resultado += texto.sliced(inicio, fim - inicio);
    resultado += semCaracteres(ConteudoXML.mid(fim), ehQuebra);
    return resultado;
}

QByteArray AjustarAssinaturaFinal(const QByteArray& ConteudoXML, const QString& X509DER)
{
    QByteArray xml = ConteudoXML;
    if (!DeclaraUTF8(xml)) {
        const auto decl = DeclaracaoXml(xml);
        if (!decl.isEmpty())
            xml.remove(xml.indexOf(decl), decl.size());
    }
    // The signed content keeps its line breaks: removing them would change
    // what the digest was taken over. Only the serialiser's own breaks around
    // the root go here, and the breaks of the signature value and key below.
    xml = SemQuebrasForaDaRaiz(xml);

    const QByteArray valor = "<SignatureValue>";
    // Anchoring on the last signature value leaves signatures earlier in the text alone; without
    // one there is nothing more to adjust.
    const qsizetype ancora = xml.lastIndexOf(valor);
    if (ancora < 0)
        return xml;

    if (!X509DER.isEmpty()) {
        const QByteArray cert = "<X509Certificate>" + X509DER.toUtf8() + "</X509Certificate>";
        const qsizetype dados = xml.indexOf("<X509Data>", ancora);
        const qsizetype fimDados = xml.lastIndexOf("</X509Data>");
        // Everything from the first <X509Data> after the anchor to the last end tag gives way to
        // the one certificate, so several blocks collapse into one.
        if (dados >= 0 && fimDados > dados) {
            const qsizetype ini = dados + qsizetype(sizeof("<X509Data>") - 1);
            xml.replace(ini, fimDados - ini, cert);
        } else {
            const qsizetype info = xml.indexOf("<KeyInfo>", ancora);
            const qsizetype fimInfo = xml.lastIndexOf("</KeyInfo>");
            // Reached when the signature has no X509Data, as with a template built with
            // AddX509Data false; the whole content of KeyInfo is replaced.
            if (info >= 0 && fimInfo > info) {
                const qsizetype ini = info + qsizetype(sizeof("<KeyInfo>") - 1);
                xml.replace(ini, fimInfo - ini, "<X509Data>" + cert + "</X509Data>");
            }
        }
    } else {
        const qsizetype primeiro = xml.indexOf("<X509Certificate>", ancora);
        const qsizetype ultimo = xml.lastIndexOf("<X509Certificate>");
        // Cutting from the first start tag to the last keeps only the last certificate. With a
        // single one both positions are equal and nothing is cut.
        if (primeiro >= 0 && ultimo > primeiro)
            xml.remove(primeiro, ultimo - primeiro);
    }

    const qsizetype ini = xml.lastIndexOf(valor);
    const qsizetype fim = xml.indexOf("</KeyInfo>", ini);
    // A missing "</KeyInfo>" gives -1 and skips the compaction.
    if (fim > ini) {
        // Compacted in place: the bytes kept move left, the tail follows them.
        char* inicio = xml.data() + ini;
        char* const final = std::remove_if(inicio, xml.data() + fim, ehBrancoOuQuebra);
        // Closes the gap left by the move: with a range from 100 to 180 holding 5 blanks, final is
        // at 175 and 5 bytes go, so "</KeyInfo>" follows directly.
        xml.remove(final - xml.constData(), fim - (final - xml.constData()));
    }
    return xml;
}

}  // namespace dfe
