/*
 * Computes a start competence as a yyyymm integer and hands it out as number, text, quoted text,
 * yyyy-mm or date. GetCompetenciaeSocial does the work, either from a fixed table or from the
 * company's row in TabGrEmp2 plus a shift in months per group. The other methods build on its
 * result through GetCompetenciaeSocialString, where a value below 1 turns into empty text.
 */
#include "export/competence/CompeObrigatoriedadeDAO.h"

#include "foundation/routines/ConvertError.h"
#include "platform/db/Query.h"

#include <QDate>

namespace {

// Competence of each group in restricted production, and the months production adds.
struct Grupo {
    int grupo;
    int restrita;
    int meses;
};
const Grupo grupos[] = {{1, 201701, 0}, {2, 201703, 2}, {3, 201705, 4}};

const Grupo* grupo(int nGrupo)
{
    for (const Grupo& g : grupos)
        if (g.grupo == nGrupo)
            return &g;
    return nullptr;
}

constexpr int CompetenciaPadrao = 201807;

}  // namespace

int TCompeObrigatoriedadeDAO::GetCompetenciaeSocial(int nEmpresa, int nGrupo)
{
    const Grupo* g = grupo(nGrupo);
    // Any environment other than "0" gets the fixed month and returns before the database is
    // queried.
    if (fAmbienteUsuario() != QLatin1String("0"))
        return g ? g->restrita : grupos[0].restrita;

    auto q = CriarQuery(QStringLiteral("Select CptEs_Emp2 From TabGrEmp2 Where Codig_Emp2 = :Codigo"));
    q->param(QStringLiteral("Codigo")).setInteger(nEmpresa);
    q->open();
    const QString texto = q->eof() ? QString() : q->field(QStringLiteral("CptEs_Emp2")).asString().trimmed();
    const int base = texto.isEmpty() ? CompetenciaPadrao : fStrToInt(texto);
    // Values of 0 or below must leave here, since no date can be built from them.
    if (!g || g->meses == 0 || base <= 0)
        return base;
    const QDate inicio(base / 100, base % 100, 1);
    if (!inicio.isValid())
        throw EConvertError(QStringLiteral("'%1' não é uma competência válida").arg(base));
    // Going through QDate carries the year: 201811 for group 2 gives 201901, where adding 2 to the
    // integer would give 201813.
    const QDate movida = inicio.addMonths(g->meses);
    return movida.year() * 100 + movida.month();
}

QString TCompeObrigatoriedadeDAO::GetCompetenciaeSocialString(int nEmpresa, int nGrupo)
{
    const int competencia = GetCompetenciaeSocial(nEmpresa, nGrupo);
    return competencia < 1 ? QString() : QString::number(competencia);
}

QString TCompeObrigatoriedadeDAO::GetCompetenciaeSocialQuoted(int nEmpresa, int nGrupo)
{
    return QLatin1Char('\'') + GetCompetenciaeSocialString(nEmpresa, nGrupo) + QLatin1Char('\'');
}

QString TCompeObrigatoriedadeDAO::GetCompetenciaeSocialFormatada(int nEmpresa, int nGrupo)
{
    const QString s = GetCompetenciaeSocialString(nEmpresa, nGrupo);
    // An empty competence comes out as a lone "-".
    return s.left(4) + QLatin1Char('-') + s.mid(4, 2);
}

TDateTime TCompeObrigatoriedadeDAO::GetDataObrigatoriedadeeSocial(int nEmpresa, int nGrupo)
{
    const QString s = GetCompetenciaeSocialString(nEmpresa, nGrupo);
    // Empty text becomes "01//", which does not parse and so leads to the exception below.
    const QString texto = QStringLiteral("01/") + s.mid(4, 2) + QLatin1Char('/') + s.left(4);
    const QDate data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(texto));
    return TDateTime::fromDate(data);
}
