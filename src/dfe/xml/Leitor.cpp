/*
 * Finds groups and fields in XML text by plain string search and turns field content into typed
 * values. A group is cut from the text of the level above it, so callers extract level 1 before
 * level 2 and so on down. The last cut stays in Grupo, and field and attribute reads look only
 * there; a failed cut leaves it empty, so those reads then find nothing. Group and attribute names
 * must match in case, while field names need not.
 */
#include "dfe/xml/Leitor.h"

#include "dfe/util/ErroConversao.h"
#include "dfe/xml/TextoXml.h"
#include "foundation/routines/NumberRoutines.h"

#include <stdexcept>

namespace dfe {

namespace {

// Upper case of ASCII letters only, so positions in the copy match the original.
QString maiusculasAscii(const QString& s)
{
    QString r = s;
    for (qsizetype i = 0; i < r.size(); ++i) {
        const char16_t c = r.at(i).unicode();
        if (c >= u'a' && c <= u'z')
            r[i] = QChar(static_cast<char16_t>(c - 32));
    }
    return r;
}

int parteNumerica(const QString& conteudo, int inicio, int tamanho)
{
    // inicio is 1-based, as in the layouts of the field types.
    const QString parte = conteudo.mid(inicio - 1, tamanho);
    // Digits are checked by hand because toInt would also take a sign, so "+5" would pass as a
    // two-digit month. A text that ends too early gives a short part and is refused as well.
    bool ok = parte.size() == tamanho;
    for (QChar c : parte)
        if (c < u'0' || c > u'9')
            ok = false;
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(parte));
    return parte.toInt();
}

QDate dataDe(const QString& conteudo, int ano, int mes, int dia)
{
    const QDate d(parteNumerica(conteudo, ano, 4), parteNumerica(conteudo, mes, 2), parteNumerica(conteudo, dia, 2));
    if (!d.isValid())
        throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(conteudo));
    return d;
}

QTime horaDe(const QString& conteudo, int hora, int minuto, int segundo)
{
    const QTime t(parteNumerica(conteudo, hora, 2), parteNumerica(conteudo, minuto, 2),
                  parteNumerica(conteudo, segundo, 2));
    if (!t.isValid())
        throw EConvertError(QStringLiteral("'%1' não é uma hora válida").arg(conteudo));
    return t;
}

// Never a floating number. An amount (up to four decimals kept) is a
// Currency, rounded half away from zero at the fourth decimal as every amount
// reader does. A field of more places (casasExatas) keeps all its digits as
// exact decimal text when it has more than four. A text that is not a number
// (an exponent included), or a number outside Currency's range, raises
// EConvertError naming the tag.
Valor decimalDe(const QString& tag, const QString& conteudo, bool casasExatas)
{
    QString t = conteudo.trimmed();
    t.replace(u',', u'.');
    try {
        // The parse runs even when the exact text is returned, so both kinds of result have passed
        // the same number and range checks. For "1.23456" the count is 7 - 1 - 1 = 5 decimals, and
        // with casasExatas the text is kept.
        const Currency valor = Currency::parse(t, tag);
        const qsizetype sep = t.indexOf(u'.');
        if (!casasExatas || sep < 0 || t.size() - sep - 1 <= 4)
            return Valor(valor);
    } catch (const Currency::Error& e) {
        throw EConvertError(e.message());
    }
    return Valor(t);
}

}  // namespace

bool TLeitor::CarregarArquivo(QIODevice& Stream)
{
    // Only Arquivo changes; the levels and Grupo keep the previous document's text until the next
    // rExtrai.
    Arquivo = QString::fromUtf8(Stream.readAll());
    return true;
}

QString TLeitor::rExtrai(int nivel, const QString& TagInicio, const QString& TagFim, int item)
{
    // Level 0 is refreshed on each call, so text assigned straight to Arquivo is picked up too.
    m_niveis[0] = Arquivo;
    const QString inicio = TagInicio.trimmed();
    QString fim = TagFim.trimmed();
    if (fim.isEmpty())
        fim = inicio;
    // Cleared before any return, so that after a group is not found the previous group's fields
    // cannot be read as its own.
    Grupo.clear();
    if (nivel < 1 || nivel >= NumNiveis || inicio.isEmpty())
        return QString();

    const QString fechamento = QStringLiteral("</") + fim + u'>';
    const QString fechamentoPrefixado = QStringLiteral("</") + fim + u':';

    // Items are counted by closing tags in a copy, so the level itself stays whole for the next
    // item. For item 2 of "<a>1</a><a>2</a>" the copy becomes "<a>2</a>"; with too few items it
    // becomes empty and the search below fails.
    QString texto = m_niveis[static_cast<std::size_t>(nivel - 1)];
    for (int i = 1; i < item; ++i) {
        const qsizetype p = texto.indexOf(fechamento);
        texto = p < 0 ? QString() : texto.mid(p + fechamento.size());
    }

    qsizetype fimJanela = texto.indexOf(fechamento);
    if (fimJanela >= 0) {
        fimJanela += fechamento.size();
    } else {
        fimJanela = texto.indexOf(fechamentoPrefixado);
        if (fimJanela < 0)
            return QString();
        fimJanela += fechamentoPrefixado.size();
    }
    // The start tag is looked for only up to the first closing tag, so one that opens later is not
    // taken for this item.
    const QStringView janela = QStringView(texto).left(fimJanela);

    qsizetype comeco = janela.indexOf(QString(u'<' + inicio + u'>'));
    if (comeco < 0)
        comeco = janela.indexOf(QString(u'<' + inicio + u' '));
    if (comeco < 0)
        comeco = janela.indexOf(QString(u'<' + inicio + u':'));
    if (comeco < 0)
        return QString();

    qsizetype termino = texto.indexOf(fechamento, comeco);
    if (termino >= 0) {
        termino += fechamento.size();
    } else {
        termino = texto.indexOf(fechamentoPrefixado, comeco);
        if (termino < 0)
            return QString();
        termino += fechamentoPrefixado.size();
    }
    QString grupo = texto.mid(comeco, termino - comeco);
    while (!grupo.isEmpty() && grupo.back().isSpace())
        grupo.chop(1);
    m_niveis[static_cast<std::size_t>(nivel)] = grupo;
    Grupo = grupo;
    return grupo;
}

Valor TLeitor::rCampo(TpcnTipoCampo Tipo, const QString& TAG, const QString& TAGparada) const
{
    const QString tag = maiusculasAscii(TAG.trimmed());
    // Searches run on the upper-case copies while the content is cut from Grupo itself, so the
    // value keeps its case. This relies on both texts having the same length.
    const QString grupo = maiusculasAscii(Grupo);
    const QString abre = u'<' + tag + u'>';
    const QString fecha = QStringLiteral("</") + tag + u'>';

    QString conteudo;
    qsizetype inicio = grupo.indexOf(abre);
    if (inicio >= 0 && !TAGparada.trimmed().isEmpty()) {
        const qsizetype parada = grupo.indexOf(u'<' + maiusculasAscii(TAGparada.trimmed()) + u'>');
        if (parada >= 0 && parada < inicio)
            inicio = -1;
    }
    if (inicio >= 0) {
        const qsizetype comecoConteudo = inicio + abre.size();
        const qsizetype fim = grupo.indexOf(fecha, comecoConteudo);
        if (fim >= 0)
            conteudo = Grupo.mid(comecoConteudo, fim - comecoConteudo).trimmed();
    }

    switch (Tipo) {
    case tcStr:
        return Valor(textoDeXml(conteudo));
    case tcEsp:
        return Valor(conteudo);
    case tcInt: {
        bool ok = false;
        const qint64 n = fSomenteNumeros(conteudo).toLongLong(&ok);
        return Valor(ok ? n : qint64(0));
    }
    case tcDat:
    case tcDatHor:
    case tcHor:
    case tcDatCFe:
    case tcHorCFe:
    case tcDatVcto:
    case tcDatHorCFe: {
        // An absent date gives the default TDateTime and is not an error; only text that is there
        // has its parts checked.
        if (conteudo.isEmpty())
            return Valor(TDateTime());
        switch (Tipo) {
        case tcDat:
            return Valor(TDateTime::fromDate(dataDe(conteudo, 1, 6, 9)));
        case tcDatHor:
            // Parts are taken by position and the separators are not checked. In
            // "2024-03-07T14:05:09-03:00" the time starts at 12 and everything after position 19
            // is ignored, the offset included.
            return Valor(TDateTime::fromDateAndTime(dataDe(conteudo, 1, 6, 9), horaDe(conteudo, 12, 15, 18)));
        case tcHor:
            return Valor(TDateTime::fromDateAndTime(TDateTime::epoch(), horaDe(conteudo, 1, 4, 7)));
        case tcDatCFe:
            return Valor(TDateTime::fromDate(dataDe(conteudo, 1, 5, 7)));
        case tcHorCFe:
            return Valor(TDateTime::fromDateAndTime(TDateTime::epoch(), horaDe(conteudo, 1, 3, 5)));
        case tcDatVcto:
            // The day comes first, as in 07/03/2024: the year starts at 7, the month at 4 and the
            // day at 1.
            return Valor(TDateTime::fromDate(dataDe(conteudo, 7, 4, 1)));
        default:
            return Valor(TDateTime::fromDateAndTime(dataDe(conteudo, 1, 5, 7), horaDe(conteudo, 9, 11, 13)));
        }
    }
    case tcDe2:
    case tcDe3:
    case tcDe4:
    case tcDe6:
    case tcDe10:
        if (conteudo.isEmpty())
            return Valor(Currency());
        return decimalDe(TAG.trimmed(), conteudo, Tipo == tcDe6 || Tipo == tcDe10);
    case tcBoolStr:
    case tcStrOrig:
    case tcNumStr:
        break;
    }
    throw std::runtime_error(
        (QStringLiteral("Tag <") + tag + QStringLiteral("> com conteúdo inválido. ") + conteudo).toStdString());
}

QString TLeitor::rAtributo(const QString& Atributo, const QString& Tag) const
{
    const QString atributo = Atributo.trimmed();
    const QString tag = Tag.trimmed();
    if (atributo.isEmpty())
        return QString();
    qsizetype pos = Grupo.indexOf(atributo);
    if (!tag.isEmpty()) {
        const qsizetype posTag = Grupo.indexOf(tag);
        // An attribute standing before the tag is searched for again from the tag on; when the tag
        // is not in Grupo, the first match anywhere is used.
        if (posTag >= 0 && pos < posTag)
            pos = Grupo.indexOf(atributo, posTag);
    }
    if (pos < 0)
        return QString();
    const QString resto = Grupo.mid(pos + atributo.size()).trimmed();
    const qsizetype aspas = resto.indexOf(u'"');
    const qsizetype apostrofo = resto.indexOf(u'\'');
    qsizetype q = -1;
    // The quote mark that comes first decides, so a value in double quotes may contain an
    // apostrophe and the other way round.
    if (aspas >= 0 && (apostrofo < 0 || aspas < apostrofo))
        q = aspas;
    else if (apostrofo >= 0)
        q = apostrofo;
    if (q < 0)
        return QString();
    const QChar marca = resto.at(q);
    const QString depois = resto.mid(q + 1).trimmed();
    const qsizetype fim = depois.indexOf(marca);
    if (fim <= 0)
        return QString();
    return textoDeXml(depois.left(fim));
}

}  // namespace dfe
