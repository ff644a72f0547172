// The details dialog's rules: which actions a row's state offers, and the
// occurrence list of the row's own event in a consult answer.
#include "export/screens/DetalhesDadosDAO.h"
#include "export/screens/FrmDetalhesDados.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>

TEST(DetailsDialog, ButtonRulesByEventAndState)
{
    struct Caso {
        int n, statu, opera;
        const char* esperado;  // E excluir, A alterar, I incluir, X exportar, R reabrir
    };
    const Caso casos[] = {
        {1010, 4, 0, "EA"}, {1010, 4, 2, "I"},  {2205, 4, 0, "E"},  {2190, 4, 1, "E"},
        {1299, 4, 0, "R"},  {1299, 1, 0, "X"},  {1299, 3, 0, ""},   {1000, 3, 0, ""},
        {1000, 4, 0, "EA"}, {2306, 4, 0, "E"},  {1299, 0, 1, ""},
    };
    for (const Caso& c : casos) {
        const auto r = TFrmDetalhesDados::fRegras(c.n, c.statu, c.opera);
        QString s;
        if (r.excluir) s += u'E';
        if (r.alterar) s += u'A';
        if (r.incluir) s += u'I';
        if (r.exportar) s += u'X';
        if (r.reabrir) s += u'R';
        EXPECT_EQ(s, QString::fromLatin1(c.esperado)) << c.n << " " << c.statu << " " << c.opera;
    }
}

namespace {

QString evento(const QString& id, const QString& desc, const QStringList& ocorrencias)
{
    QString lista;
    for (const QString& o : ocorrencias)
        lista += QStringLiteral("<ocorrencia><codigo>1</codigo><descricao> %1 </descricao></ocorrencia>").arg(o);
    return QStringLiteral("<evento Id=\"%1\"><retornoEvento><eSocial><retornoEvento Id=\"ID9%2\"><processamento>"
                          "<cdResposta>401</cdResposta><descResposta>%3</descResposta><ocorrencias>%4"
                          "<ocorrencia></ocorrencia><ocorrencia><descricao>depois do vazio</descricao></ocorrencia>"
                          "</ocorrencias></processamento></retornoEvento></eSocial></retornoEvento></evento>")
        .arg(id, id.mid(3), desc, lista);
}

}  // namespace

TEST(DetailsDialog, OccurrencesOfTheRowsOwnEvent)
{
    const QString xml = QStringLiteral("<eSocial><retornoProcessamentoLoteEventos><status><cdResposta>201</cdResposta>"
                                       "<descResposta>Lote processado.</descResposta></status><retornoEventos>")
                        + evento("ID1A", "Primeiro.", {"a1"}) + evento("ID1B", "Segundo.", {"b1", "b2", "b3"})
                        + QStringLiteral("</retornoEventos></retornoProcessamentoLoteEventos></eSocial>");
    // Three occurrences before an empty one: the description and three lines.
    EXPECT_EQ(TDetalhesDadosDAO::fLinhasOcorrencias(TDetalhesDadosDAO::fTrechoDoEvento(xml, "ID1B")),
              (QStringList{"Segundo.", "b1", "b2", "b3"}));
    EXPECT_EQ(TDetalhesDadosDAO::fLinhasOcorrencias(TDetalhesDadosDAO::fTrechoDoEvento(xml, "ID1A")),
              (QStringList{"Primeiro.", "a1"}));
    // No matching event: the whole text, so the lot's status first.
    EXPECT_EQ(TDetalhesDadosDAO::fTrechoDoEvento(xml, "ID1Z"), xml);
    // A lot receipt without events is used whole.
    const QString recibo = QStringLiteral("<eSocial><retornoEnvioLoteEventos><status><cdResposta>201</cdResposta>"
                                          "<descResposta>Lote Recebido com Sucesso.</descResposta></status>"
                                          "</retornoEnvioLoteEventos></eSocial>");
    EXPECT_EQ(TDetalhesDadosDAO::fLinhasOcorrencias(TDetalhesDadosDAO::fTrechoDoEvento(recibo, "ID1A")),
              QStringList{"Lote Recebido com Sucesso."});
}
