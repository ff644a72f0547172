/*
 * Turns typed values into XML text appended to one growing string, and collects alert lines for
 * fields that break their limits. A group call keeps the trail of open groups and the indent
 * level; a field call converts its value, decides whether it counts as missing, files its alerts
 * and then writes the element. Alerts can quote the trail, so groups have to be opened and closed
 * in document order around their fields. An alert does not stop the writing; the validate-only
 * option keeps field elements out, while group tags are still written.
 */
#include "dfe/xml/Gerador.h"

#include "dfe/xml/TextoXml.h"

namespace dfe {

const QString TGerador::AlertaNenhumValor = QStringLiteral("Nenhum valor informado");
const QString TGerador::AlertaTamanhoMenor = QStringLiteral("Tamanho menor que o mínimo permitido");
const QString TGerador::AlertaTamanhoMaior = QStringLiteral("Tamanho maior que o máximo permitido");
const QString TGerador::AlertaConteudoInvalido = QStringLiteral("Conteúdo inválido");
const QString TGerador::AlertaCasasDecimais = QStringLiteral("Numero máximo de casas decimais permitidas ");
const QString TGerador::AlertaCaractereProibido = QStringLiteral("Caractere não permitido em XML removido");

namespace {

// Left-pads a number with "0" to `size` characters, keeping the sign in front.
QString zerosAEsquerda(const QString& numero, int size)
{
    // The size counts the sign: "-5" at size 4 becomes "-005", since the digits are padded to 3
    // behind the minus. Longer text is returned whole, never cut.
    if (numero.size() >= size)
        return numero;
    if (numero.startsWith(u'-'))
        return u'-' + numero.mid(1).rightJustified(size - 1, u'0');
    return numero.rightJustified(size, u'0');
}

QString doisDigitos(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString dataIso(const QDate& d, const QString& sep)
{
    return QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0')) + sep + doisDigitos(d.month()) + sep
        + doisDigitos(d.day());
}

QString horaTexto(const QTime& t, const QString& sep)
{
    return doisDigitos(t.hour()) + sep + doisDigitos(t.minute()) + sep + doisDigitos(t.second());
}

bool horaZero(const QTime& t)
{
    return t.hour() == 0 && t.minute() == 0 && t.second() == 0;
}

int casasDoTipo(TpcnTipoCampo tipo)
{
    switch (tipo) {
    case tcDe2: return 2;
    case tcDe3: return 3;
    case tcDe4: return 4;
    case tcDe6: return 6;
    case tcDe10: return 10;
    default: return -1;
    }
}

// Where "<" + nome + ">" first stands in the open groups' tags; -1 when it does not.
qsizetype acharMarcador(QStringView nivel, QStringView nome)
{
    // A match at p needs its ">" at p + 1 + nome.size(), so p must stay below fim or at() would
    // read past the end. In "<a><b>" with nome "b", fim is 4 and the match is found at 3.
    const qsizetype fim = nivel.size() - nome.size() - 1;
    for (qsizetype p = nivel.indexOf(u'<'); p >= 0 && p < fim; p = nivel.indexOf(u'<', p + 1))
        if (nivel.at(p + 1 + nome.size()) == u'>' && nivel.mid(p + 1, nome.size()) == nome)
            return p;
    return -1;
}

}  // namespace

QString TGerador::identacao() const
{
    return QString(Opcoes.m_nivelIdentacao * Opcoes.TamanhoIdentacao, u' ');
}

void TGerador::wGrupo(const QString& TAG, const QString& ID, bool Identar)
{
    IDNivel = ID.toUpper();
    const QStringView tag(TAG);
    const bool fecha = tag.startsWith(u'/');

    if (!fecha) {
        m_tagNivel += u'<';
        m_tagNivel += tag;
        m_tagNivel += u'>';
    }
    if (!fecha || tag.mid(1, 3) != u"det") {
        const QStringView nome = tag.mid(1);
        const qsizetype p = acharMarcador(m_tagNivel, nome);
        if (p >= 0)
            m_tagNivel.remove(p, nome.size() + 2);
    } else {
        // Closing tags that start with "det" are looked up by prefix, because the opening tag may
        // carry attributes, as in <det n="1">, which an exact marker would miss. Everything from
        // the first "<det" on goes, including groups still listed after it.
        qsizetype p = m_tagNivel.indexOf(QStringLiteral("<det"));
        if (p >= 0)
            m_tagNivel.truncate(p);
    }

    // The level drops before a closing tag is written and rises only after an opening one, so both
    // tags of a group start in the same column. Identar must be the same for both, or the level
    // drifts.
    if (Identar && fecha && Opcoes.m_nivelIdentacao > 0)
        --Opcoes.m_nivelIdentacao;
    if (Opcoes.IdentarXML)
        ArquivoFormatoXML += identacao();
    ArquivoFormatoXML += u'<';
    ArquivoFormatoXML += tag;
    ArquivoFormatoXML += u'>';
    if (Opcoes.IdentarXML)
        ArquivoFormatoXML += QStringLiteral("\r\n");
    if (Identar && !fecha)
        ++Opcoes.m_nivelIdentacao;
}

void TGerador::wCampo(TpcnTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max, int ocorrencias,
                      const Valor& valor, const QString& Descricao, bool ParseTextoXML, const QString& Atributo)
{
    const QString id = ID.trimmed();
    const QString tag = TAG.trimmed();
    const QString atributo = Atributo.trimmed();

    // conteudo is what gets written and vazio tells whether the value counts as missing. They are
    // kept apart because a zero or a padded field has content and may still be missing. A later
    // text put into alerta replaces an earlier one.
    QString conteudo;
    QString alerta;
    bool vazio = false;
    int removidos = 0;

    switch (Tipo) {
    case tcStr:
    case tcEsp:
    case tcStrOrig:
    case tcNumStr: {
        conteudo = valor.toText();
        removidos = removerCaracteresProibidosXml(conteudo);
        if (Tipo != tcStrOrig)
            conteudo = conteudo.trimmed();
        if (Tipo == tcEsp) {
            vazio = valor.toText().isEmpty();
            if (!ApenasDigitos(conteudo))
                alerta = AlertaConteudoInvalido;
        } else {
            vazio = conteudo.isEmpty();
        }
        // vazio was settled above, so filling an empty value with zeros up to min does not turn it
        // into a present one.
        if (Tipo == tcNumStr && conteudo.size() < min)
            conteudo = conteudo.rightJustified(min, u'0');
        break;
    }
    case tcInt: {
        bool ok = false;
        qint64 n = valor.toInt(&ok);
        if (!ok)
            n = 0;
        conteudo = zerosAEsquerda(QString::number(n), min);
        // Zero is missing only when ocorrencias is 0; otherwise the zero is written, padded to
        // min. An unreadable value is handled as zero.
        vazio = n == 0 && ocorrencias == 0;
        break;
    }
    case tcDat:
    case tcDatCFe:
    case tcDatVcto:
    case tcDatHor: {
        const TDateTime dt = valor.toDateTime();
        const QDate d = dt.date();
        if (Tipo == tcDat)
            conteudo = dataIso(d, QStringLiteral("-"));
        else if (Tipo == tcDatCFe)
            conteudo = dataIso(d, QString());
        else if (Tipo == tcDatVcto)
            conteudo = doisDigitos(d.day()) + u'/' + doisDigitos(d.month()) + u'/'
                + QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
        else
            conteudo = dataIso(d, QStringLiteral("-")) + u'T' + horaTexto(dt.time(), QStringLiteral(":"));
        // Only the day counts: a time on day zero is still missing, while midnight of another day
        // is present.
        vazio = dt.dayNumber() == 0;
        break;
    }
    case tcHor:
    case tcHorCFe: {
        const QTime t = valor.toDateTime().time();
        conteudo = horaTexto(t, Tipo == tcHor ? QStringLiteral(":") : QString());
        vazio = horaZero(t);
        break;
    }
    case tcDe2:
    case tcDe3:
    case tcDe4:
    case tcDe6:
    case tcDe10: {
        const int casas = casasDoTipo(Tipo);
        bool ok = false;
        const QString digits = valor.toDecimalText(&ok);  // "0" when unreadable
        const qsizetype sep = digits.indexOf(u'.');
        const QString fracao = sep < 0 ? QString() : digits.mid(sep + 1);
        bool semFracao = true;
        for (QChar c : fracao)
            if (c != u'0')
                semFracao = false;
        // This is judged on the unrounded digits, so 0.004 in a tcDe2 field is not missing and is
        // written as 0.00.
        bool zero = semFracao;
        for (QChar c : sep < 0 ? digits : digits.left(sep))
            if (c.isDigit() && c != u'0')
                zero = false;
        // A whole number loses its decimals under SuprimirDecimais, 5.00 becoming "5", but 5.1 in
        // a tcDe2 field keeps both places as "5.10".
        if (Opcoes.SuprimirDecimais && semFracao) {
            conteudo = arredondarDecimal(digits, 0);
        } else {
            conteudo = arredondarDecimal(digits, casas);
            conteudo.replace(u'.', Opcoes.DecimalChar);
        }
        const qsizetype p = conteudo.indexOf(Opcoes.DecimalChar);
        if (p >= 0) {
            for (QChar c : conteudo.mid(p + 1 + casas))
                if (c.isDigit() && c != u'0')
                    alerta = AlertaCasasDecimais + QString::number(casas);
        }
        // Here min and max count digits without the separator, so both grow by one before they
        // meet the text. With min 5, the value 12.50 is padded to 6 characters as 012.50.
        if (!Opcoes.SuprimirDecimais) {
            ++min;
            ++max;
        }
        conteudo = zerosAEsquerda(conteudo, min);
        vazio = zero && ocorrencias == 0;
        break;
    }
    case tcBoolStr:
        conteudo = valor.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        break;
    case tcDatHorCFe:
        break;
    }

    // Filed as a line of its own, so the size alerts below cannot replace it; one field can
    // therefore leave two lines.
    if (removidos > 0)
        wAlerta(id, tag, Descricao, AlertaCaractereProibido);

    // The size is that of the content before escaping: "A&B" counts as 3 although it is written as
    // "A&amp;B".
    const int tamanho = static_cast<int>(conteudo.size());
    bool comValor = false;
    if (ocorrencias == 1 && vazio && min > 0) {
        alerta = AlertaNenhumValor;
    } else if (tamanho < min && tamanho > 1) {
        alerta = AlertaTamanhoMenor;
        comValor = true;
    }
    if (tamanho > max) {
        alerta = AlertaTamanhoMaior;
        comValor = true;
    }
    if (comValor && !vazio) {
        QString texto = valor.toText();
        removerCaracteresProibidosXml(texto);
        alerta += QStringLiteral(" [") + texto + u']';
    }
    wAlerta(id, tag, Descricao, alerta);

    if (Opcoes.SomenteValidar)
        return;
    // The element is written straight into the document, piece by piece.
    QString& xml = ArquivoFormatoXML;
    const auto abrir = [&](bool comAtributo) {
        xml += u'<';
        xml += tag;
        if (comAtributo && !atributo.isEmpty()) {
            xml += u' ';
            xml += atributo;
        }
    };
    const auto fechar = [&] {
        xml += QLatin1String("</");
        xml += tag;
        xml += u'>';
    };
    // A missing value leaves an empty element only when ocorrencias is 1; with other counts
    // nothing is written for it.
    if (ocorrencias == 1 && vazio) {
        // Indented output has never carried the attribute on an empty element.
        if (Opcoes.IdentarXML)
            xml += identacao();
        abrir(!Opcoes.IdentarXML);
        if (Opcoes.TagVaziaNoFormatoResumido) {
            xml += QLatin1String("/>");
        } else {
            xml += u'>';
            fechar();
        }
        if (Opcoes.IdentarXML)
            xml += QLatin1String("\r\n");
    } else if (!vazio) {
        if (Opcoes.IdentarXML)
            xml += identacao();
        abrir(true);
        xml += u'>';
        // Without ParseTextoXML the content goes in as it is, so the caller must supply text that
        // is already valid inside an element.
        if (ParseTextoXML)
            xml += textoParaXml(conteudo, Opcoes.RetirarAcentos, Opcoes.RetirarEspacos);
        else
            xml += conteudo;
        fechar();
        if (Opcoes.IdentarXML)
            xml += QLatin1String("\r\n");
    }
}

void TGerador::wAlerta(const QString& ID, const QString& TAG, const QString& Descricao, const QString& Alerta)
{
    if (Alerta.trimmed().isEmpty())
        return;
    QString linha = Opcoes.FormatoAlerta;
    linha.replace(QStringLiteral("%TAGNIVEL%"), m_tagNivel);
    linha.replace(QStringLiteral("%TAG%"), TAG);
    linha.replace(QStringLiteral("%ID%"), ID);
    linha.replace(QStringLiteral("%MSG%"), Alerta);
    linha.replace(QStringLiteral("%DESCRICAO%"), Descricao.trimmed());
    ListaDeAlertas.append(linha);
}

}  // namespace dfe
