/*
 * Picks the month from the last finished XML or from the obligation competence and then raises it
 * to the activity start. fRetornarInicioValidade first copies the row and the event number into
 * FDados and FTabela, because the queries read them from there. pUltimoXmlFinalizado then fetches
 * the stored lot with its event Id, fValorDoXml reads the month out of it and fLimiteInferior
 * applies the lower limit. fRetornarNovaValidade goes straight to the competence and needs only
 * FDados.
 */
#include "export/validity/InicioValidade.h"

#include "export/codes/TabelasEventos.h"
#include "export/competence/CompeObrigatoriedadeDAO.h"
#include "export/worktables/BaseExportacaoDAO.h"
#include "export/worktables/ChaveLinha.h"
#include "foundation/routines/ConvertError.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/routines/XmlText.h"
#include "platform/db/Query.h"

namespace {

using T = TTabelasEventos;

struct Raiz {
    int evento;
    const char* elemento;
};
const Raiz raizes[] = {{1000, "evtInfoEmpregador"}, {1005, "evtTabEstab"},    {1010, "evtTabRubrica"},
                       {1020, "evtTabLotacao"},     {1030, "evtTabCargo"},    {1040, "evtTabFuncao"},
                       {1050, "evtTabHorTur"},      {1060, "evtTabAmbiente"}, {1070, "evtTabProcesso"}};

}  // namespace

QString TInicioValidade::fElementoRaiz(int nTabela)
{
    for (const Raiz& r : raizes)
        if (r.evento == nTabela)
            return QString::fromLatin1(r.elemento);
    return {};
}

QString TInicioValidade::fInicioAtividade() const
{
    auto q = CriarQuery(QStringLiteral("Select Iniat_Empr From TabGrEmpr Where Codig_Empr = :Empresa"));
    q->param(QStringLiteral("Empresa")).setInteger(FDados.Empre);
    q->open();
    if (q->eof() || q->field(QStringLiteral("Iniat_Empr")).isNull())
        return {};
    const QString data = q->field(QStringLiteral("Iniat_Empr")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Year and month are cut out by position: 15/03/2019 gives "2019" and "03", so "201903".
    return data.mid(6, 4) + data.mid(3, 2);
}

void TInicioValidade::pUltimoXmlFinalizado(QString& cXml, QString& cEvento) const
{
    const int n = FTabela;
    // The key columns of the row, as far as the table has them (the reopening flag plays no part).
    QList<TColunaChave> colunas = T::colunasChave(n);
    colunas.removeAll(TColunaChave::Reabe);
    auto q = CriarQuery(QStringLiteral("Select %1, %2 From %3 Where %4 = 4")
                            .arg(T::colunaSql("XMLEN", n), T::colunaSql("EVENT", n), T::tabelaSql(n),
                                 T::colunaSql("STATU", n))
                        + chave::condicoesComuns(n, {"EMPRE", "COMPE", "AMBIE"}) + chave::condicoes(n, colunas)
                        + QStringLiteral(" Order By %1 Desc").arg(T::colunaSql("DTPRO", n)));
    rExportacao chaveLinha = FDados;
    // The environment comes from fAmbienteUsuario, not from the row; the change is made on a copy,
    // so FDados stays as the caller gave it.
    chaveLinha.Ambie = fStrToInt(fAmbienteUsuario());
    chave::atribuirComuns(*q, n, chaveLinha);
    chave::atribuirChaves(*q, n, colunas, chaveLinha);
    q->open();
    if (q->eof()) {
        // An empty XML is the sign for fRetornarInicioValidade to fall back on the obligation
        // competence.
        cXml.clear();
        cEvento.clear();
        return;
    }
    cXml = TBaseExportacaoDAO::GetXMLBanco(q->field(T::nomeColuna("XMLEN", n)).asBytes());
    cEvento = q->field(T::nomeColuna("EVENT", n)).asString().trimmed();
}

QString TInicioValidade::fValorDoXml(const QString& cXml, const QString& cEvento, int nTabela)
{
    // The stored text is a whole lot: find the evento whose event root carries the row's Id.
    QString busca = cXml;
    const QString raiz = fElementoRaiz(nTabela);
    for (;;) {
        const QString interno = fLerTagXML(QStringLiteral("eSocial"), fLerTagXML(QStringLiteral("evento"), busca));
        // When no evento carries the Id, busca is still the whole text and the reads below work on
        // that.
        if (interno.isEmpty())
            break;
        if (fLerAtributoXML(raiz, QStringLiteral("Id"), interno) == cEvento) {
            busca = interno;
            break;
        }
        const int pos = busca.indexOf(QLatin1String("<evento"));
        if (pos < 0)
            break;
        // Renaming the tag just examined lets the next turn reach the following one. The 7 is the
        // length of "<evento", and each turn removes one occurrence, so the loop ends.
        busca.replace(pos, 7, QStringLiteral("<e-v-e-n-t-o"));
    }
    const QString nova = fLerTagXML(QStringLiteral("novaValidade"), busca);
    // An alteration's new validity wins over the old one: iniValid 2018-01 with a novaValidade
    // starting 2019-05 gives 2019-05.
    if (!nova.trimmed().isEmpty())
        return fLerTagXML(QStringLiteral("iniValid"), nova).trimmed();
    return fLerTagXML(QStringLiteral("iniValid"), busca).trimmed();
}

QString TInicioValidade::fLimiteInferior(const QString& cValor, const QString& cInicioAtividade)
{
    // Both months are compared as yyyymm numbers: "2018-01" becomes 201801, and with an activity
    // start of 201903 the answer is "2019-03". The conversion runs even without a known start, so
    // an unreadable value raises its error here.
    const int valor = fStrToInt(cValor.mid(0, 4) + cValor.mid(5, 2));
    const int inicio = cInicioAtividade.isEmpty() ? 0 : fStrToInt(cInicioAtividade);
    if (valor < inicio)
        return cInicioAtividade.left(4) + QLatin1Char('-') + cInicioAtividade.mid(4, 2);
    return cValor;
}

QString TInicioValidade::fRetornarInicioValidade(const rExportacao& rDados, int nTabela)
{
    FDados = rDados;
    FTabela = nTabela;
    const QString inicio = fInicioAtividade();
    QString xml, evento;
    pUltimoXmlFinalizado(xml, evento);
    const QString valor = !xml.isEmpty() ? fValorDoXml(xml, evento, nTabela)
                                         : TCompeObrigatoriedadeDAO().GetCompetenciaeSocialFormatada(FDados.Empre, 1);
    return fLimiteInferior(valor, inicio);
}

QString TInicioValidade::fRetornarNovaValidade(const rExportacao& rDados)
{
    FDados = rDados;
    const QString inicio = fInicioAtividade();
    return fLimiteInferior(TCompeObrigatoriedadeDAO().GetCompetenciaeSocialFormatada(FDados.Empre, 1), inicio);
}
