/*
 * Small stateless helpers that turn stored values into the texts events need. Two constant tables
 * drive most of them: one pairs employer types with labels and is searched in both directions, the
 * other ties each settings key to a record member so that reading and writing share one list.
 * Validity dates are delegated to TInicioValidade.
 */
#include "export/support/RotinasConstrutor.h"

#include "export/validity/InicioValidade.h"
#include "foundation/data/DataModule.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "platform/Settings.h"
#include "platform/db/Query.h"

namespace {

struct Rotulo {
    TEmpregador tipo;
    const char* rotulo;  // UTF-8
};
// Both searches return the first match, so labels must stay distinct even after comparavel has
// normalised them.
const Rotulo rotulos[] = {
    {tePessoaJuridica, "Pessoa Jurídica"},
    {teOrgaoPublico, "Órgão Público"},
    {tePessoaFisica, "Pessoa Física"},
    {teOrgaoPublicoExecutivoFederal, "Órgão Público Executivo Federal"},
    {teOrgaoPublicoLegislativoFederal, "Órgão Público Legislativo Federal"},
    {teOrgaoPublicoJudiciarioFederal, "Órgão Público Judicial Federal"},
    {teOrgaoPublicoAutonomoFederal, "Órgão Público Autônomo Federal"},
};

// Reduces a label to its comparison form: "Órgão Público" becomes "ORGAOPUBLICO". Only the space
// character is removed, not tabs or other blanks.
QString comparavel(const QString& texto)
{
    QString t = fRemoverAcentos(texto).toUpper();
    t.remove(QLatin1Char(' '));
    return t;
}

struct ChaveKorven {
    const char* chave;
    // Pointer to member, which lets one loop fill or read whichever field belongs to the key.
    QString rDadosKorven::*campo;
};
const ChaveKorven chavesKorven[] = {
    {"SoftwareHouse/CNPJ", &rDadosKorven::CNPJ},         {"SoftwareHouse/Razao", &rDadosKorven::Razao},
    {"SoftwareHouse/Contato", &rDadosKorven::Contato}, {"SoftwareHouse/Telefone", &rDadosKorven::Telefone},
    {"SoftwareHouse/Email", &rDadosKorven::Email},
};

}  // namespace

QString TRotinasConstrutor::fGetIniValid(const rExportacao& rDados, int nTabela)
{
    return TInicioValidade().fRetornarInicioValidade(rDados, nTabela);
}

QString TRotinasConstrutor::fGetNovaValid(const rExportacao& rDados)
{
    return TInicioValidade().fRetornarNovaValidade(rDados);
}

// No check of the input: "2018" gives "2018-" and an empty text gives "-".
QString TRotinasConstrutor::fCompeFormatada(const QString& cCompe)
{
    return cCompe.left(4) + QLatin1Char('-') + cCompe.mid(4);
}

rDadosKorven TRotinasConstrutor::GetDadosKorven()
{
    rDadosKorven dados;
    for (const ChaveKorven& c : chavesKorven)
        dados.*(c.campo) = plat::Settings::read(QString::fromLatin1(c.chave)).trimmed();
    return dados;
}

// Writes all the keys of the table, so a partly filled record overwrites the others with empty
// text.
void TRotinasConstrutor::SetDadosKorven(const rDadosKorven& dados)
{
    for (const ChaveKorven& c : chavesKorven)
        plat::Settings::writeSystem(QString::fromLatin1(c.chave), (dados.*(c.campo)).trimmed());
}

// Opening the procedure replaces the current row of Dm->IdsKorven; a caller still reading that
// dataset must copy its values first.
QString TRotinasConstrutor::GetUF(int nMunicipio)
{
    if (!fAbrirProcedure(QStringLiteral("SpGrMuni_Uni"), {nMunicipio}))
        return {};
    return Dm->IdsKorven.field(QStringLiteral("ESTAD_MUNI")).asString().trimmed().toUpper();
}

QString TRotinasConstrutor::ListarTipoEmpregador(TEmpregador tipoEmpregador)
{
    for (const Rotulo& r : rotulos)
        if (r.tipo == tipoEmpregador)
            return QString::fromUtf8(r.rotulo);
    return {};
}

QString TRotinasConstrutor::getTipoEmpregador2(TEmpregador esTipoEmpregador)
{
    return ListarTipoEmpregador(esTipoEmpregador);
}

// Both sides go through comparavel, so "pessoa juridica" finds "Pessoa Jurídica". The whole label
// must match, and an empty text matches none.
std::optional<TEmpregador> TRotinasConstrutor::getTipoEmpregador(const QString& cTipoEmpregador)
{
    const QString procurado = comparavel(cTipoEmpregador);
    for (const Rotulo& r : rotulos)
        if (comparavel(QString::fromUtf8(r.rotulo)) == procurado)
            return r.tipo;
    return std::nullopt;
}
