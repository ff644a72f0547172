/*
 * Parses INI text once into a hash of sections and answers every later lookup from it. The
 * constructor decodes escapes, splits the text into lines and fills FSecoes; after that nothing
 * changes it, and the const getters all find their key through Valor or the section hash directly.
 * Names are lower-cased both when stored and when looked up, so the two sides must keep folding
 * alike. Lista builds on the same lookups to walk numbered sections, with TNumeracao carrying the
 * indexes from one level to the next.
 */
#include "esocial/events/ini/LeitorIni.h"

#include "platform/Win1252.h"

#include <QRegularExpression>

namespace esocial {

namespace {

// Gives the first index that no longer fits the width: 2 digits give 100, so Lista tries 1 to 99.
// The loop stops multiplying at 100000000, which keeps a large width from overflowing int.
int potencia10(int largura)
{
    int n = 1;
    for (int i = 0; i < largura && n < 1000000000 / 10; ++i)
        n *= 10;
    return n;
}

}  // namespace

// ---- TNumeracao ----

TNumeracao TNumeracao::Mais(int Indice, int Largura) const
{
    TNumeracao n = *this;
    // Appends to the outer digits: suffix "01" with index 2 at width 3 becomes "01002".
    n.FSufixo += QStringLiteral("%1").arg(Indice, Largura, 10, QLatin1Char('0'));
    return n;
}

// ---- TLeitorIni ----

QString TLeitorIni::DecodificarEscapes(const QString& Texto)
{
    static const QRegularExpression escape(QStringLiteral("\\\\x([0-9A-Fa-f]{2})"));
    QString saida;
    saida.reserve(Texto.size());
    qsizetype desde = 0;
    auto it = escape.globalMatch(Texto);
    while (it.hasNext()) {
        const auto m = it.next();
        saida += QStringView(Texto).mid(desde, m.capturedStart() - desde);
        saida += QChar(plat::Win1252::charOf(static_cast<unsigned char>(m.captured(1).toUInt(nullptr, 16))));
        desde = m.capturedEnd();
    }
    // The tail after the last escape, or the whole text when there was none.
    saida += QStringView(Texto).mid(desde);
    return saida;
}

TLeitorIni::TLeitorIni(const QString& Texto)
{
    static const QRegularExpression quebra(QStringLiteral("\r\n|\n|\r"));
    // Points into FSecoes and is replaced at each header, the only place that inserts a section,
    // so it is not used after a rehash could have moved its target. While it is null, lines before
    // the first header are dropped.
    QHash<QString, QString>* secao = nullptr;
    for (const QString& bruta : DecodificarEscapes(Texto).split(quebra)) {
        const QString linha = bruta.trimmed();
        if (linha.isEmpty() || linha.startsWith(u';'))
            continue;
        if (linha.startsWith(u'[') && linha.endsWith(u']')) {
            // The lookup creates the section even if no key follows, and a repeated header reopens
            // the same section, so its keys are merged.
            secao = &FSecoes[linha.mid(1, linha.size() - 2).trimmed().toLower()];
            continue;
        }
        const qsizetype igual = linha.indexOf(u'=');
        // Only the first "=" separates: "a=b=c" stores "b=c" under "a". A line without "=" or with
        // nothing before it is skipped.
        if (!secao || igual <= 0)
            continue;
        const QString chave = linha.left(igual).trimmed().toLower();
        if (!secao->contains(chave))  // the first of repeated keys counts
            secao->insert(chave, linha.mid(igual + 1).trimmed());
    }
}

// Null means the key is absent, while a key written without a value gives a pointer to an empty
// string; Texto and Lista rely on that difference. The pointer refers to the reader's own storage
// and must not outlive it.
const QString* TLeitorIni::Valor(const QString& Secao, const QString& Chave) const
{
    const auto s = FSecoes.constFind(Secao.toLower());
    if (s == FSecoes.constEnd())
        return nullptr;
    const auto v = s->constFind(Chave.toLower());
    return v == s->constEnd() ? nullptr : &*v;
}

bool TLeitorIni::SecaoExiste(const QString& Secao) const { return FSecoes.contains(Secao.toLower()); }

bool TLeitorIni::ChaveExiste(const QString& Secao, const QString& Chave) const
{
    return Valor(Secao, Chave) != nullptr;
}

QString TLeitorIni::Texto(const QString& Secao, const QString& Chave, const QString& Padrao) const
{
    const QString* v = Valor(Secao, Chave);
    return v ? *v : Padrao;
}

int TLeitorIni::Inteiro(const QString& Secao, const QString& Chave, int Padrao) const
{
    const QString* v = Valor(Secao, Chave);
    if (!v)
        return Padrao;
    bool ok = false;
    // An empty value or one such as "1,5" does not convert and gives Padrao, just like an absent
    // key.
    const int n = v->toInt(&ok);
    return ok ? n : Padrao;
}

Currency TLeitorIni::Decimal(const QString& Secao, const QString& Chave) const
{
    const QString v = Texto(Secao, Chave);
    if (v.isEmpty())
        return Currency();
    return Currency::parse(v, QStringLiteral("[%1] %2").arg(Secao, Chave));
}

TDateTime TLeitorIni::Data(const QString& Secao, const QString& Chave) const
{
    const QString v = Texto(Secao, Chave);
    if (v.isEmpty() || v == QStringLiteral("0"))
        return TDateTime();
    return TDateTime::fromText(v);
}

// Indexes must run without gaps: with sections 01, 02 and 04 the walk ends at 03 and 04 is not
// read. Item runs before the next index is looked up, so callers may capture locals by reference.
void TLeitorIni::Lista(const QString& Tag, const TNumeracao& Externa, int Largura, const QString& ChaveLaco,
                       const std::function<void(const QString&, const TNumeracao&)>& Item, TFimLista Fim) const
{
    const int limite = potencia10(Largura);
    for (int i = 1; i < limite; ++i) {
        const TNumeracao numeracao = Externa.Mais(i, Largura);
        const QString secao = Secao(Tag, numeracao);
        const QString* v = Valor(secao, ChaveLaco);
        if (!v || *v == QStringLiteral("FIM") || (Fim == TFimLista::AusenteVazioOuFIM && v->isEmpty()))
            return;
        Item(secao, numeracao);
    }
}

}  // namespace esocial
