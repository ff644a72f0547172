/*
 * Turns the rows of a payroll reading into payslips with their lines, and holds the rules for the
 * single values on them. percorrerContracheques makes one pass over the rows: a change of key
 * opens a payslip, whose head comes from the identifier, establishment, exposure and Simples
 * functions, and the rows that qualify then add lines and totals to it. The set of alimony events
 * it needs can be built with listaPensao, and dividirPensao shares out an amount by percentages.
 * Nothing here reads the database; a number too long for its place in an identifier ends the work
 * with EIdentificadorLongo.
 */
#include "Contracheque.h"

#include <cmath>
#include <cstdint>

namespace payroll {

namespace {

// Routines whose reference is a factor, and routines whose factor is written
// in the item's description.
const QSet<int> RotinasFator{14, 25, 32, 73, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 91, 93};
const QSet<int> RotinasFatorNaDescricao{15, 16, 19};

// An item of this nature is noted in itensPlano and still becomes a line of its payslip.
const QString NaturezaPlanoSaude = QStringLiteral("9219");

// Blank or non-numeric text counts as 0. The whole text must be a number: "12a" gives 0 here,
// while digitos would give "12".
int inteiro(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

QString digitos(const QString& texto)
{
    QString d;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d.append(c);
    return d;
}

bool preenchido(const QString& texto) { return !texto.trimmed().isEmpty(); }

}  // namespace

const QSet<int>& irrfRetencoes()
{
    static const QSet<int> lista{31, 32, 33, 34, 35, 51, 52, 53, 54, 55, 81, 82, 83};
    return lista;
}

const QSet<int>& inssSemLinhaRemuneracao()
{
    static const QSet<int> lista{23, 24, 61};
    return lista;
}

// A factor routine such as 14 with reference 1.5 gives factor 1.5 and no quantity. Routine 15 with
// reference 10 and a description whose digits are "50" gives quantity 10 and factor 50. Other
// routines get a unit value: reference 10 and value 250 give 25, and a reference of 0 or less
// gives 0 instead of dividing.
Figuras figurasPorRotina(int rotina, double referencia, Currency valor, const QString& descricao)
{
    if (RotinasFator.contains(rotina))
        return {0, referencia, 0};
    if (RotinasFatorNaDescricao.contains(rotina)) {
        const QString d = digitos(descricao);
        return {referencia, d.isEmpty() ? 0 : d.toDouble(), 0};
    }
    return {referencia, 0, referencia > 0 ? valor.toDouble() / referencia : 0};
}

// With size 4, 42 becomes "0042" and 12345 throws. Cutting the number instead could give two
// different records the same identifier.
QString digitosFixos(qint64 valor, int tamanho, const QString& oQue)
{
    const QString texto = QString::number(valor);
    if (valor < 0 || texto.size() > tamanho)
        throw EIdentificadorLongo(QStringLiteral("%1 %2 não cabe em %3 dígitos do identificador do eSocial")
                                      .arg(oQue, texto)
                                      .arg(tamanho)
                                      .toStdString());
    return texto.rightJustified(tamanho, QLatin1Char('0'));
}

// Type "1", company 12, employee 345 and item 1, paid on 5 March 2024, give
// "01-0012.000345.01-05/03/2024". Without a valid date the text ends at the last hyphen.
QString ideDmDev(const QString& tppgt, int empresa, int funcionario, int itemf, const QDate& dtpgt)
{
    return digitosFixos(digitos(tppgt).toLongLong(), 2, QStringLiteral("O tipo de pagamento")) + QLatin1Char('-')
           + digitosFixos(empresa, 4, QStringLiteral("A empresa")) + QLatin1Char('.')
           + digitosFixos(funcionario, 6, QStringLiteral("O funcionário")) + QLatin1Char('.')
           + digitosFixos(itemf, 2, QStringLiteral("O item da folha")) + QLatin1Char('-')
           + (dtpgt.isValid() ? dtpgt.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

// A work place marked "1" takes precedence over the company, and in each the first filled number
// wins. The last choice of each branch is not tested, so its number can be empty.
Estabelecimento estabelecimento(const LinhaContracheque& l)
{
    if (l.s1005Loca.trimmed() == QLatin1String("1")) {
        if (preenchido(l.nocgcLoca))
            return {1, digitos(l.nocgcLoca)};
        if (preenchido(l.noceiLoca))
            return {4, digitos(l.noceiLoca)};
        return {4, digitos(l.nocnoLoca)};
    }
    if (preenchido(l.nocgcEmpr))
        return {1, digitos(l.nocgcEmpr)};
    if (preenchido(l.noceiEmpr))
        return {4, digitos(l.noceiEmpr)};
    return {2, digitos(l.nocpfEmpr)};
}

// Codes 2 to 4 and 6 to 8 lead to the same three degrees; the rest, blank text included, give "1".
QString grauExposicao(const QString& ocorrFunc)
{
    switch (inteiro(ocorrFunc)) {
    case 2: case 6: return QStringLiteral("2");
    case 3: case 7: return QStringLiteral("3");
    case 4: case 8: return QStringLiteral("4");
    default: return QStringLiteral("1");
    }
}

QString indicadorSimples(const QString& simpnEmpr, const QString& atvsnFun2)
{
    if (inteiro(simpnEmpr) < 1)
        return {};
    // The codes do not map in order: 3 gives "2", while 2 and anything above 3 give "3".
    const int atividade = inteiro(atvsnFun2);
    if (atividade <= 1)
        return QStringLiteral("1");
    return atividade == 3 ? QStringLiteral("2") : QStringLiteral("3");
}

// Reads twenty groups of three characters by position: "101205" gives 101 and 205, and the groups
// past the end of the text are empty and skipped.
QSet<int> listaPensao(const QString& valorParametro)
{
    QSet<int> lista;
    for (int i = 0; i < 60; i += 3) {
        const int codigo = digitos(valorParametro.mid(i, 3)).toInt();
        if (codigo > 0)  // blank groups are padding
            lista.insert(codigo);
    }
    return lista;
}

QList<Contracheque> percorrerContracheques(const QList<LinhaContracheque>& linhas, const RegrasContracheque& regras,
                                           const QSet<int>& pensao)
{
    QList<Contracheque> contracheques;
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaContracheque& l = linhas[i];
        // Only the last payslip is compared, so the rows must arrive grouped by these three
        // values; a key that returns later would open a second payslip.
        const bool novo = contracheques.isEmpty() || contracheques.last().tppgt != l.tppgt
                          || contracheques.last().itemf != l.itemf
                          || contracheques.last().semContracheque != l.semContracheque;
        if (novo) {
            Contracheque c;
            c.tppgt = l.tppgt;
            c.itemf = l.itemf;
            c.semContracheque = l.semContracheque;
            c.primeiraLinha = i;
            if (!l.semContracheque)
                c.ideDmDev = ideDmDev(l.tppgt, l.empresa, l.funcionario, l.itemf, l.dtpgt);
            c.estab = estabelecimento(l);
            c.codLotacao = digitosFixos(l.empresa, 4, QStringLiteral("A empresa")) + QLatin1Char('.')
                           + digitosFixos(l.lotacFun3, 4, QStringLiteral("A lotação"));
            c.grauExp = grauExposicao(l.ocorrFunc);
            c.indSimples = indicadorSimples(l.simpnEmpr, l.atvsnFun2);
            contracheques.append(c);
        }
        // The payslip was already added above, so a row without an item still leaves one, with its
        // head and no lines.
        if (l.semItem || l.semContracheque)
            continue;
        Contracheque& c = contracheques.last();
        // Added before the next test, so alimony counts in the total even when its item gets no
        // line.
        if (pensao.contains(l.evento))
            c.totalAlimentos += l.valor;
        if (regras.irrfSemLinha.contains(l.iirrf) || regras.inssSemLinha.contains(l.iinss))
            continue;
        // Only an item that becomes a line needs a code that fits the line's three digits.
        const QString codigo = digitosFixos(l.evento, 3, QStringLiteral("O evento"));
        if (l.natureza.trimmed() == NaturezaPlanoSaude)
            c.itensPlano.append({l.evento, l.valor});
        const Figuras f = figurasPorRotina(l.rotina, l.referencia, l.valor, l.descricao);
        LinhaRubrica v;
        v.codRubr = codigo;
        v.ideTabRubr = codigo;
        v.qtdRubr = f.qtdRubr;
        v.fatorRubr = f.fatorRubr;
        v.vrUnit = f.vrUnit;
        v.vrRubr = l.valor;
        c.verbas.append(v);
    }
    return contracheques;
}

// The percentages are weights relative to their sum: 90.00 by 20 and 10 gives 60.00 and 30.00. If
// one of them is zero or negative, the split is equal: 100.00 among three gives 33.33, 33.33 and
// 33.34.
QList<Currency> dividirPensao(Currency total, const QList<Currency>& percentuais)
{
    QList<Currency> partes;
    const int n = percentuais.size();
    if (n == 0)
        return partes;
    __int128 soma = 0;
    bool iguais = false;
    for (Currency p : percentuais) {
        soma += p.raw();
        iguais = iguais || p.raw() <= 0;
    }
    iguais = iguais || soma <= 0;
    constexpr std::int64_t Centavo = Currency::Scale / 100;
    // total x fraction in whole cents, half away from zero, in integers.
    auto centavos = [](__int128 numerador, __int128 denominador) {
        const bool negativo = numerador < 0;
        const __int128 absoluto = negativo ? -numerador : numerador;
        // For 5/2 this is (10 + 2) / 4 = 3, and for 7/3 it is (14 + 3) / 6 = 2. The denominator is
        // positive, because a sum of 0 or less has already chosen the equal split.
        const __int128 q = (2 * absoluto + denominador) / (2 * denominador);
        return static_cast<std::int64_t>(negativo ? -q : q);
    };
    Currency resto = total;
    for (int i = 0; i < n - 1; ++i) {
        const std::int64_t c = iguais ? centavos(total.raw(), static_cast<__int128>(n) * Centavo)
                                      : centavos(static_cast<__int128>(total.raw()) * percentuais[i].raw(),
                                                 soma * Centavo);
        const Currency parte = Currency::fromRaw(c * Centavo);
        partes.append(parte);
        resto -= parte;
    }
    // The last part is what remains, not a rounded share, so the parts add up exactly to the
    // total.
    partes.append(resto);
    return partes;
}

bool competenciaValida(const QString& competencia)
{
    // Comparing with the digits alone refuses signs and blanks. "202412" passes and "202413" fails
    // on the month; the year is not checked.
    if (competencia.size() != 6 || digitos(competencia) != competencia)
        return false;
    const int mes = competencia.mid(4).toInt();
    return mes >= 1 && mes <= 12;
}

}  // namespace payroll
