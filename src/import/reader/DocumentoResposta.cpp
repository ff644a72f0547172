/*
 * Parses an XML document into a tree held by FDoc and reads groups, fields and attributes out of
 * it by exact local name. carregar comes first; raiz and grupos then hand out TCampos views, from
 * which narrower views, texts and numbers are taken. A TCampos is a bare pointer into that tree,
 * so it must not be used after the document is gone or carregar has run again. An absent element
 * becomes an empty view, which reads as empty text.
 */
#include "DocumentoResposta.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include "platform/Win1252.h"

namespace {

QString doXml(const xmlChar* texto)
{
    return texto ? QString::fromUtf8(reinterpret_cast<const char*>(texto)) : QString();
}

bool mesmoNome(const xmlNode* no, const QByteArray& nome)
{
    return plat::xml::nomeLocal(no, nome.constData(), plat::xml::Caixa::Exata);
}

// Every element of that name below the node (the node included), without
// looking inside one that was found.
void procurarTodos(const xmlNode* no, const QByteArray& nome, QList<TCampos>& achados)
{
    if (no->type != XML_ELEMENT_NODE)
        return;
    if (mesmoNome(no, nome)) {
        achados << TCampos(no);
        return;
    }
    for (const xmlNode* filho = no->children; filho; filho = filho->next)
        procurarTodos(filho, nome, achados);
}

// The encoding named by the XML declaration ("" when none).
QString codificacaoDeclarada(const QByteArray& bytes)
{
    // The match is anchored at the first byte, so a declaration behind a byte order mark is not
    // found here; carregar tests for the mark separately.
    static const QRegularExpression declaracao(
        QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
    return declaracao.match(QString::fromLatin1(bytes.left(200))).captured(1);
}

bool utf8Valido(const QByteArray& bytes)
{
    QStringDecoder decodificador(QStringDecoder::Utf8);
    const QString texto = decodificador.decode(bytes);
    Q_UNUSED(texto);
    return !decodificador.hasError();
}

}  // namespace

QString TCampos::nome() const
{
    return FNo ? doXml(FNo->name) : QString();
}

QString TCampos::espacoNomes() const
{
    return FNo && FNo->ns ? doXml(FNo->ns->href) : QString();
}

TCampos TCampos::grupo(const QString& nome) const
{
    return TCampos(plat::xml::descendente(FNo, nome.toUtf8().constData(), plat::xml::Caixa::Exata));
}

QList<TCampos> TCampos::repeticoes(const QString& nome) const
{
    QList<TCampos> itens;
    const QByteArray n = nome.toUtf8();
    const TCampos primeiro = grupo(nome);
    // Walks on from the first match along its siblings: in a(b, c, b) the name b gives two items,
    // while a b under another parent is left out.
    for (const xmlNode* no = primeiro.FNo; no; no = no->next)
        if (mesmoNome(no, n))
            itens << TCampos(no);
    return itens;
}

QString TCampos::conteudo() const
{
    if (!FNo)
        return QString();
    // libxml2 returns a newly allocated string that joins the text of nested elements too, so it
    // is copied and then released with xmlFree.
    xmlChar* texto = xmlNodeGetContent(FNo);
    const QString valor = doXml(texto);
    xmlFree(texto);
    return valor;
}

QString TCampos::texto(const QString& campo) const
{
    return grupo(campo).conteudo();
}

QString TCampos::atributo(const QString& nome) const
{
    if (!FNo)
        return QString();
    xmlChar* valor = xmlGetProp(FNo, reinterpret_cast<const xmlChar*>(nome.toUtf8().constData()));
    const QString texto = doXml(valor);
    xmlFree(valor);
    return texto;
}

int fInteiroObrigatorio(const QString& cTexto, const QString& cOrigem)
{
    bool ok = false;
    // Spaces around the number are accepted, so " 12 " gives 12; empty text, "1,5" or a value too
    // large for int raises the error.
    const int valor = cTexto.trimmed().toInt(&ok);
    if (!ok)
        throw EErroPreenchimento(QStringLiteral("%1 não é um número: \"%2\"").arg(cOrigem, cTexto).toStdString());
    return valor;
}

int TCampos::numero(const QString& campo) const
{
    return fInteiroObrigatorio(texto(campo), campo);
}

int TCampos::numeroOu(const QString& campo, int padrao) const
{
    bool ok = false;
    const int valor = texto(campo).trimmed().toInt(&ok);
    return ok ? valor : padrao;
}

TDocumentoResposta::TResultado TDocumentoResposta::carregar(const QByteArray& bytes)
{
    FDoc.reset();
    const bool declarada = !codificacaoDeclarada(bytes).isEmpty();
    const bool bom = bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    QByteArray texto = bytes;
    int opcoes = plat::xml::Estrita;
    // A named encoding or a byte order mark leaves the decoding to the parser. Otherwise bytes
    // that fail as UTF-8, such as an E7 ("ç") followed by a plain letter, are converted from
    // Windows-1252 first.
    if (declarada || bom)
        opcoes |= plat::xml::CodificacaoDeclarada;
    else if (!utf8Valido(bytes))
        texto = plat::Win1252::decode(bytes).toUtf8();
    FDoc = plat::xml::ler(texto, opcoes);
    if (FDoc)
        return Lido;
    // Parsing has already failed here; the search just decides which of the two failure results is
    // reported.
    static const QRegularExpression doctype(QStringLiteral("<!\\s*(DOCTYPE|ENTITY)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return doctype.match(QString::fromLatin1(texto)).hasMatch() ? ComDoctype : NaoXml;
}

QList<TCampos> TDocumentoResposta::grupos(const QString& nome) const
{
    QList<TCampos> achados;
    if (const xmlNode* r = FDoc ? xmlDocGetRootElement(FDoc.get()) : nullptr)
        procurarTodos(r, nome.toUtf8(), achados);
    return achados;
}

TCampos TDocumentoResposta::raiz() const
{
    return TCampos(FDoc ? xmlDocGetRootElement(FDoc.get()) : nullptr);
}
