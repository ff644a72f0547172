/*
 * Translates codes in both directions by scanning small constant tables. Each accessor builds its
 * table on first use and returns a reference to that one instance, which esocial and folha then
 * read without changing it. Payroll codes are compared through mesmoCodigo, while eSocial codes
 * are compared as exact text.
 */
#include "CodigosTrabalhador.h"

namespace codigos {

namespace {

int inteiro(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

bool mesmoCodigo(const Mapa& mapa, const QString& a, const QString& b)
{
    // In a numeric table "1", "01" and " 1 " are one code, and text such as "abc" equals "0":
    // RacaCor turns it into "6", while EstCiv, with no zero pair, gives its empty outro.
    return mapa.numerico ? inteiro(a) == inteiro(b) : a.trimmed() == b.trimmed();
}

}  // namespace

const Mapa& RacaCor()
{
    // The screen saves the blank item (not informed) as an empty text.
    static const Mapa m{{{"", "6"}, {"0", "6"}, {"1", "1"}, {"2", "2"}, {"3", "4"}, {"4", "3"}, {"5", "5"}},
                        true, "0", ""};
    return m;
}

const Mapa& EstCiv()
{
    static const Mapa m{{{"1", "1"}, {"2", "2"}, {"3", "5"}, {"5", "3"}, {"7", "4"}}, true, "", ""};
    return m;
}

const Mapa& GrauInstr()
{
    static const Mapa m{{{"01", "01"}, {"02", "02"}, {"03", "03"}, {"04", "04"}, {"05", "05"}, {"06", "06"},
                         {"07", "07"}, {"08", "08"}, {"09", "09"}, {"10", "11"}, {"11", "12"}},
                        true, "", ""};
    return m;
}

const Mapa& IndPriEmpr()
{
    // Many codes share "N" and the blank one is not listed, so folha brings "N" back as "02", the
    // lowest.
    static const Mapa m{{{"01", "S"}, {"02", "N"}, {"03", "N"}, {"04", "N"}, {"05", "N"}, {"06", "N"}, {"07", "N"},
                         {"08", "N"}, {"09", "N"}, {"10", "N"}, {"11", "N"}, {"12", "N"}, {"13", "N"}},
                        true, "N", ""};
    return m;
}

const Mapa& UndSalFixo()
{
    // The employee screen's pay units ("1 - Mensal" ...); any other is not applicable.
    static const Mapa m{{{"1", "5"}, {"2", "4"}, {"3", "3"}, {"4", "2"}, {"5", "1"}, {"6", "6"}}, true, "7", ""};
    return m;
}

QString esocial(const Mapa& mapa, const QString& folha)
{
    for (const Par& p : mapa.pares)
        if (mesmoCodigo(mapa, p.folha, folha))
            return p.esocial;
    return mapa.outro;
}

QString folha(const Mapa& mapa, const QString& esocial)
{
    const QString codigo = esocial.trimmed();
    const Par* escolhido = nullptr;
    for (const Par& p : mapa.pares) {
        if (p.esocial != codigo)
            continue;
        // Compared as text, not through inteiro, so that RacaCor's "6" comes back as "" and not as
        // "0", which has the same integer value.
        if (p.folha == mapa.naoInformado)
            return p.folha;
        if (!escolhido || (mapa.numerico ? inteiro(p.folha) < inteiro(escolhido->folha) : p.folha < escolhido->folha))
            escolhido = &p;
    }
    return escolhido ? escolhido->folha : esocial;
}

}  // namespace codigos
