/*
 * Parses an answer into a libxml2 tree while keeping the received bytes beside it. Lookups and
 * typed readers work on the tree: TCampos finds a child by name, takes its trimmed text and
 * converts it. ConteudoBruto works on the bytes instead, using an element's place in the tree to
 * find the same element in the text. That link holds as long as tree and bytes come from the same
 * input and both sides count elements alike.
 */
#include "esocial/service/retorno/DocumentoResposta.h"

#include "dfe/ssl/DFeException.h"
#include "foundation/routines/NumberRoutines.h"
#include "platform/Settings.h"
#include "platform/XmlParse.h"

#include <QDate>
#include <QTime>
#include <libxml/xpath.h>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace esocial::resposta {

namespace {

QString texto(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }

// End (exclusive) of the markup that starts at i with "<", attribute values in quotes skipped.
qsizetype fimDaMarcacao(const QByteArray& t, qsizetype i)
{
    // Holds the open quote character, or 0 outside quotes. In <a b="x>y"> the first > is part of
    // the value and must not end the tag.
    char aspas = 0;
    for (qsizetype j = i + 1; j < t.size(); ++j) {
        const char c = t.at(j);
        if (aspas) {
            if (c == aspas)
                aspas = 0;
        } else if (c == '"' || c == '\'') {
            aspas = c;
        } else if (c == '>') {
            return j + 1;
        }
    }
    // Markup without an end runs to the end of the text, so the callers' loops still advance and
    // stop.
    return t.size();
}

// True when the text at position i begins with s.
bool comecaEm(const QByteArray& t, qsizetype i, const char* s)
{
    const auto n = static_cast<qsizetype>(qstrlen(s));
    // The length test comes first and keeps memcmp inside the buffer near the end of the text.
    return i + n <= t.size() && memcmp(t.constData() + i, s, static_cast<size_t>(n)) == 0;
}

// Position just after the next fim, or the end of the text when there is none.
qsizetype depoisDe(const QByteArray& t, qsizetype i, const char* fim)
{
    const qsizetype p = t.indexOf(fim, i);
    return p < 0 ? t.size() : p + static_cast<qsizetype>(qstrlen(fim));
}

// After a comment, CDATA section, processing instruction or declaration that
// starts at i; -1 when the markup there is an element's start or end tag.
qsizetype depoisDeMarcacaoSemElemento(const QByteArray& t, qsizetype i)
{
    // Comments and CDATA also begin with "<!", so they must be tested before the general case,
    // which would stop at the first > inside them.
    if (comecaEm(t, i, "<!--"))
        return depoisDe(t, i + 4, "-->");
    if (comecaEm(t, i, "<![CDATA["))
        return depoisDe(t, i + 9, "]]>");
    if (comecaEm(t, i, "<?"))
        return depoisDe(t, i + 2, "?>");
    if (comecaEm(t, i, "<!"))
        return fimDaMarcacao(t, i);
    return -1;
}


// Reads a fixed-width number. Near the end of s, mid returns fewer characters, so the size test
// also catches text that is too short.
int parte(const QString& s, int inicio, int tamanho)
{
    const QString p = s.mid(inicio, tamanho);
    bool ok = p.size() == tamanho && fSomenteNumeros(p) == p;
    const int v = ok ? p.toInt(&ok) : 0;
    if (!ok)
        throw std::runtime_error(("'" + s + "' não é uma data válida").toStdString());
    return v;
}

// Characters after the tenth are ignored, which lets DatHor pass its whole text. "2023-02-30" has
// the right form but is refused by isValid.
QDate dataDe(const QString& s)
{
    if (s.size() < 10 || s.at(4) != u'-' || s.at(7) != u'-')
        throw std::runtime_error(("'" + s + "' não é uma data válida").toStdString());
    const QDate d(parte(s, 0, 4), parte(s, 5, 2), parte(s, 8, 2));
    if (!d.isValid())
        throw std::runtime_error(("'" + s + "' não é uma data válida").toStdString());
    return d;
}

}  // namespace

qint64 TamanhoMaximoRespostaKB()
{
    bool ok = false;
    const qint64 kb =
        plat::Settings::read(QString::fromLatin1(plat::installation::TamanhoMaximoRespostaKB)).trimmed().toLongLong(&ok);
    // An empty setting, "abc", "0" and "-5" all give the default.
    return ok && kb > 0 ? kb : TamanhoMaximoRespostaPadraoKB;
}

TDocumentoResposta::TDocumentoResposta(const QByteArray& Texto)
{
    const qint64 limite = TamanhoMaximoRespostaKB();
    // With a limit of 8192 KB, 8388608 bytes are accepted. One byte more is refused and shown as
    // 8193 KB, because the size in the message is rounded up.
    if (Texto.size() > limite * 1024)
        throw dfe::EQzDFeException(
            QStringLiteral("A resposta do serviço tem %1 KB, acima do limite de %2 KB da configuração \"%3\"; "
                           "ela não foi lida nem gravada.")
                .arg((Texto.size() + 1023) / 1024)
                .arg(limite)
                .arg(QString::fromLatin1(plat::installation::TamanhoMaximoRespostaKB)));
    FTexto = Texto;
    // The bytes are UTF-8; a DOCTYPE is refused.
    FDoc = plat::xml::ler(Texto).release();
    // Every element gets its place in document order, read by ConteudoBruto.
    if (FDoc)
        xmlXPathOrderDocElems(FDoc);
}

TDocumentoResposta::~TDocumentoResposta()
{
    if (FDoc)
        xmlFreeDoc(FDoc);
}

xmlNodePtr TDocumentoResposta::Raiz() const { return FDoc ? xmlDocGetRootElement(FDoc) : nullptr; }

QByteArray TDocumentoResposta::ConteudoBruto(xmlNodePtr No) const
{
    if (!FDoc || !No || No->doc != FDoc || No->type != XML_ELEMENT_NODE)
        return {};
    // The constructor stamped every element with its place in document order.
    const long alvo = -static_cast<long>(reinterpret_cast<std::intptr_t>(No->content));
    // libxml2 keeps the place as a negative number in content: the third element holds -3, so alvo
    // is 3. Zero or less means no place was given.
    if (alvo <= 0)
        return {};

    // Walk the markup of the bytes the parser accepted, counting start tags
    // until the element's own, then find its matching end tag. A later
    // element resumes from the last one found; an earlier one starts over.
    const QByteArray& t = FTexto;
    // The saved count excludes the element last found. After element 5 it is 4, so asking for 5
    // again or for 6 resumes there, while 4 starts over.
    if (alvo <= FElementosLidos) {
        FElementosLidos = 0;
        FPosicaoBruta = 0;
    }
    long elementos = FElementosLidos;
    qsizetype i = FPosicaoBruta;
    qsizetype inicioConteudo = -1;
    // Comments, CDATA and the like are skipped whole, since a "<" inside them would be counted as
    // an element and shift the numbering.
    while (i < t.size() && inicioConteudo < 0) {
        if (t.at(i) != '<') {
            ++i;
        } else if (const qsizetype depois = depoisDeMarcacaoSemElemento(t, i); depois >= 0) {
            i = depois;
        } else if (comecaEm(t, i, "</")) {
            i = fimDaMarcacao(t, i);
        } else {
            const qsizetype inicioMarca = i;
            i = fimDaMarcacao(t, i);
            if (++elementos == alvo) {
                // Count and position are saved together, before this element, and must stay in
                // step for the next call to resume correctly.
                FElementosLidos = elementos - 1;
                FPosicaoBruta = inicioMarca;
                // A self-closed tag such as <a/> has no content and no end tag to look for.
                if (i >= 2 && t.at(i - 2) == '/')
                    return {};
                inicioConteudo = i;
            }
        }
    }
    if (inicioConteudo < 0)
        return {};

    // Counts open elements. In <a>x<b/><c>y</c></a>, asked for a, b leaves it at 1, c raises it to
    // 2, </c> returns it to 1 and </a> brings it to 0, giving x<b/><c>y</c>.
    int profundidade = 1;
    while (i < t.size()) {
        if (t.at(i) != '<') {
            ++i;
        } else if (const qsizetype depois = depoisDeMarcacaoSemElemento(t, i); depois >= 0) {
            i = depois;
        } else if (comecaEm(t, i, "</")) {
            if (--profundidade == 0)
                return t.mid(inicioConteudo, i - inicioConteudo);
            i = fimDaMarcacao(t, i);
        } else {
            i = fimDaMarcacao(t, i);
            if (t.at(i - 2) != '/')
                ++profundidade;
        }
    }
    return {};
}

bool NomeIgual(xmlNodePtr No, const QString& Nome)
{
    return plat::xml::nomeLocal(No, Nome.toUtf8().constData());
}

// Looks at direct children only and accepts a null Pai, so lookups can be chained without a test
// between them.
xmlNodePtr Filho(xmlNodePtr Pai, const QString& Nome)
{
    if (!Pai)
        return nullptr;
    for (xmlNodePtr c = Pai->children; c; c = c->next)
        if (NomeIgual(c, Nome))
            return c;
    return nullptr;
}

xmlNodePtr Descendente(xmlNodePtr Inicio, const QString& Nome)
{
    return plat::xml::descendente(Inicio, Nome.toUtf8().constData());
}

xmlNodePtr ElementoOuDescendente(xmlNodePtr Inicio, const QString& Nome)
{
    return plat::xml::elementoOuDescendente(Inicio, Nome.toUtf8().constData());
}

namespace {
xmlAttrPtr atributoDe(xmlNodePtr No, const QString& Nome)
{
    if (!No || No->type != XML_ELEMENT_NODE)
        return nullptr;
    for (xmlAttrPtr a = No->properties; a; a = a->next)
        if (texto(a->name).compare(Nome, Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}
}  // namespace

QString Atributo(xmlNodePtr No, const QString& Nome)
{
    xmlAttrPtr a = atributoDe(No, Nome);
    if (!a)
        return {};
    // libxml2 allocates this string, so it is copied into r before being freed.
    xmlChar* v = xmlNodeListGetString(No->doc, a->children, 1);
    const QString r = texto(v);
    xmlFree(v);
    return r;
}

bool TemAtributo(xmlNodePtr No, const QString& Nome) { return atributoDe(No, Nome) != nullptr; }

QString TCampos::Str(const QString& Tag) const
{
    xmlNodePtr c = Filho(FGrupo, Tag);
    if (!c)
        return {};
    // Joins the text of nested elements too, and returns an allocated copy that must be freed
    // here.
    xmlChar* v = xmlNodeGetContent(c);
    const QString r = texto(v).trimmed();
    xmlFree(v);
    return r;
}

qint64 TCampos::Int(const QString& Tag, qint64 Maximo) const
{
    const QString s = Str(Tag);
    if (s.isEmpty())
        return 0;
    const std::optional<qint64> v = fInteiroSemSinal(s, Maximo);
    if (!v)
        throw std::runtime_error(
            QStringLiteral("O campo %1 do retorno traz \"%2\", que não é um número inteiro de 0 a %3.")
                .arg(Tag, s)
                .arg(Maximo)
                .toStdString());
    return *v;
}

TDateTime TCampos::Dat(const QString& Tag) const
{
    const QString s = Str(Tag);
    return s.isEmpty() ? TDateTime() : TDateTime::fromDate(dataDe(s));
}

TDateTime TCampos::DatHor(const QString& Tag) const
{
    const QString s = Str(Tag);
    if (s.isEmpty())
        return TDateTime();
    // In "2024-05-17T10:30:00-03:00" the time parts start at 11, 14 and 17. The offset is not
    // applied, so the result is 10:30:00 as written.
    if (s.size() < 19 || s.at(10) != u'T' || s.at(13) != u':' || s.at(16) != u':')
        throw std::runtime_error(("'" + s + "' não é uma data e hora válida").toStdString());
    const QTime h(parte(s, 11, 2), parte(s, 14, 2), parte(s, 17, 2));
    if (!h.isValid())
        throw std::runtime_error(("'" + s + "' não é uma data e hora válida").toStdString());
    return TDateTime::fromDateAndTime(dataDe(s), h);
}

Currency TCampos::Dec(const QString& Tag) const
{
    const QString s = Str(Tag);
    return s.isEmpty() ? Currency() : Currency::parse(s, Tag);
}

bool LerBooleano(const QString& Texto)
{
    const QString s = Texto.trimmed();
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // Reached by anything but the two words: "1" and "-1" give true, "0" gives false, and empty
    // text raises the error.
    bool ok = false;
    const qlonglong n = s.toLongLong(&ok);
    if (!ok)
        throw std::runtime_error(("'" + s + "' não é um valor booleano válido").toStdString());
    return n != 0;
}

}  // namespace esocial::resposta
