#pragma once
// The payroll of a lot read by set: the builder of a worker event makes, when
// it starts, one reader per company (Filia), competence and assessment of the
// lot's rows, each given the workers of those rows, and takes every event's
// payroll from the reader of its row. The readers live as long as the
// builder, that is for the one lot.
#include "foundation/records/ExportRecords.h"

#include <QList>
#include <QString>
#include <map>
#include <tuple>

template <class Conjunto>
class TFolhaLote {
public:
    // ler(company, workers, competence, assessment) makes one reader.
    template <class Ler>
    TFolhaLote(const TArrExportacao& rDados, Ler ler)
    {
        std::map<Chave, QList<int>> grupos;
        for (const rExportacao& r : rDados)
            grupos[fChave(r)].append(r.Codig);
        for (const auto& [chave, funcionarios] : grupos)
            FConjuntos.emplace(chave, ler(std::get<0>(chave), funcionarios, std::get<1>(chave), std::get<2>(chave)));
    }

    // The reader of the row (one of the rows given when made).
    Conjunto& De(const rExportacao& r) { return FConjuntos.at(fChave(r)); }

private:
    using Chave = std::tuple<int, QString, int>;
    static Chave fChave(const rExportacao& r) { return {r.Filia, r.Compe.trimmed(), r.Apura}; }

    std::map<Chave, Conjunto> FConjuntos;
};
