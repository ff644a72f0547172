#pragma once
// An INI text held in memory: sections, keys and values, found without regard
// to case; keys keep the order of the text. Lines starting with ";" or "#"
// are comments; blanks around names and values are dropped.
#include <QString>
#include <QStringList>
#include <vector>

namespace dfe {

class TMemIni {
public:
    void SetStrings(const QStringList& linhas);
    void Clear() { m_secoes.clear(); }
    bool SectionExists(const QString& secao) const;
    QString ReadString(const QString& secao, const QString& chave, const QString& padrao = QString()) const;
    // Keys of the section in the order of the text.
    QStringList ReadSection(const QString& secao) const;

private:
    struct Entrada {
        QString chave;
        QString valor;
    };
    struct Secao {
        QString nome;
        std::vector<Entrada> entradas;
    };
    const Secao* secao(const QString& nome) const;

    std::vector<Secao> m_secoes;
};

}  // namespace dfe
