/*
 * Parses INI lines into an ordered list of sections, each holding its key and value pairs in
 * order. SetStrings replaces whatever was held before, and the read methods search that list from
 * the start through secao, so a lookup costs a linear scan. An unknown section or key gives the
 * caller's default or an empty list, not an error.
 */
#include "dfe/config/MemIni.h"

namespace dfe {

void TMemIni::SetStrings(const QStringList& linhas)
{
    m_secoes.clear();
    Secao* atual = nullptr;
    for (const QString& bruta : linhas) {
        const QString linha = bruta.trimmed();
        if (linha.isEmpty() || linha.startsWith(u';') || linha.startsWith(u'#'))
            continue;
        if (linha.startsWith(u'[') && linha.endsWith(u']')) {
            const QString nome = linha.mid(1, linha.size() - 2).trimmed();
            // A section name that comes up again continues the earlier section. The pointer is
            // taken anew at each header, since push_back may move the sections in memory.
            atual = const_cast<Secao*>(secao(nome));
            if (!atual) {
                m_secoes.push_back(Secao{nome, {}});
                atual = &m_secoes.back();
            }
            continue;
        }
        const qsizetype igual = linha.indexOf(u'=');
        // Drops entries before the first header and lines with no key, such as "=x".
        if (!atual || igual <= 0)
            continue;
        const QString chave = linha.left(igual).trimmed();
        const QString valor = linha.mid(igual + 1).trimmed();
        bool trocado = false;
        // A repeated key takes the last value but keeps its first position.
        for (auto& e : atual->entradas)
            if (e.chave.compare(chave, Qt::CaseInsensitive) == 0) {
                e.valor = valor;
                trocado = true;
            }
        if (!trocado)
            atual->entradas.push_back(Entrada{chave, valor});
    }
}

const TMemIni::Secao* TMemIni::secao(const QString& nome) const
{
    for (const auto& s : m_secoes)
        if (s.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

bool TMemIni::SectionExists(const QString& nome) const { return secao(nome) != nullptr; }

QString TMemIni::ReadString(const QString& nome, const QString& chave, const QString& padrao) const
{
    if (const Secao* s = secao(nome))
        for (const auto& e : s->entradas)
            if (e.chave.compare(chave, Qt::CaseInsensitive) == 0)
                return e.valor;
    return padrao;
}

QStringList TMemIni::ReadSection(const QString& nome) const
{
    QStringList chaves;
    if (const Secao* s = secao(nome))
        for (const auto& e : s->entradas)
            chaves << e.chave;
    return chaves;
}

}  // namespace dfe
