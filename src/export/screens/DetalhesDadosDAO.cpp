/*
 * Finds one work-table row by its key and turns the XML stored in it into display lines. Both
 * readers, getDados and fConsultar, get an opened query from consultaLinha. getDados maps the row
 * into a fresh rTransmissao, while fConsultar cuts the answer with fTrechoDoEvento and lists it
 * with fLinhasOcorrencias. Both catch std::exception and show a warning, so a caller tests the
 * result instead of catching.
 */
#include "export/screens/DetalhesDadosDAO.h"

#include "export/codes/TabelasEventos.h"
#include "export/worktables/BaseExportacaoDAO.h"
#include "export/worktables/ChaveLinha.h"
#include "foundation/routines/XmlText.h"
#include "platform/Messages.h"

#include <stdexcept>

using T = TTabelasEventos;

namespace {

const QString avisoDetalhes = QStringLiteral("Não foi possível consultar detalhes do dado !");
const QString avisoDado = QStringLiteral("Não foi possível consultar o dado !");

// The statement that reads the row of rDados by its key; with the protocol when bProtocolo.
std::unique_ptr<db::Query> consultaLinha(const TCustomDAO& dao, const rTransmissao& rDados, bool bProtocolo)
{
    const int n = rDados.nTabela;
    // The table name goes into the SQL as text, so a number without a work table stops here. The
    // callers' catch turns the exception into their warning.
    if (!T::fTemTabelaTrabalho(n))
        throw std::invalid_argument("tabela de evento desconhecida");
    // The condition 1 = 1 gives the appended fragments something to follow, so none of them has to
    // be the first.
    QString sql = QStringLiteral("Select * From %1 Where 1 = 1").arg(T::tabelaSql(n))
                  + chave::condicoesComuns(n, {"EMPRE", "COMPE", "DTOPE", "AMBIE", "OPERA", "SEQUE"})
                  + chave::condicoes(n, T::colunasChave(n));
    // The protocol condition and its parameter below hang on the same flag. Adding one without the
    // other would leave a parameter unbound or unknown.
    if (bProtocolo)
        sql += chave::condicoesComuns(n, {"PROTO"});
    auto q = dao.CriarQuery(sql);
    const rExportacao chaveLinha = chave::daConsulta(rDados.Consulta);
    chave::atribuirComuns(*q, n, chaveLinha);
    chave::atribuirChaves(*q, n, T::colunasChave(n), chaveLinha);
    if (bProtocolo)
        q->param(chave::parametro("PROTO", n)).setString(rDados.Consulta.Proto);
    q->open();
    return q;
}

}  // namespace

rTransmissao TDetalhesDadosDAO::getDados(const rTransmissao& rDados) const
{
    try {
        const int n = rDados.nTabela;
        auto q = consultaLinha(*this, rDados, false);
        // A missing row takes the same path as a failed read, so the caller has one empty result
        // to test for.
        if (q->eof())
            throw std::runtime_error("registro não encontrado");
        const auto campo = [&](const char* stem) { return q->field(T::nomeColuna(stem, n)); };
        rTransmissao r;
        r.nTabela = n;
        r.XMLRT = TBaseExportacaoDAO::GetXMLBanco(campo("XMLRT").asBytes());
        r.XMLEN = TBaseExportacaoDAO::GetXMLBanco(campo("XMLEN").asBytes());
        rExportacao e;
        chave::lerChaves(*q, n, e);
        // These columns exist in some work tables and not in others, so T is asked before a field
        // is read.
        if (T::fContemAtributoDtAltNaTabela(n))
            e.DtAlt = campo("DTALT").asDate();
        if (T::fContemAtributoDtEfrNaTabela(n)) {
            e.DtEfr = campo("DTEFR").isNull() ? TDateTime() : campo("DTEFR").asDate();
            e.DscAl = campo("DSCAL").asString().trimmed();
        }
        e.Recib = campo("RECIB").asString().trimmed();
        e.Event = campo("EVENT").asString().trimmed();
        r.Exportacao = e;

        // Consulta is rebuilt from e, so it must come after e is filled. Protocol and status are
        // those stored now, not those the caller passed in.
        r.Consulta = chave::paraConsulta(e, campo("PROTO").asString().trimmed(), campo("STATU").asInteger());
        return r;
    } catch (const std::exception&) {
        plat::messages().warning(avisoDado);
        return {};
    }
}

QString TDetalhesDadosDAO::getXML(const rTransmissao& rDados, TTipoXML eTipo) const
{
    const rTransmissao r = getDados(rDados);
    return eTipo == xmlEnvio ? r.XMLEN : r.XMLRT;
}

QString TDetalhesDadosDAO::fTrechoDoEvento(const QString& cXML, const QString& cEvento)
{
    // Each evento element's start is visited once, in order: its content runs
    // to the first "</evento>" after it. Other names that begin alike
    // (eventos, retornoEventos) are passed over without a search of their own.
    const QString evento = cEvento.trimmed();
    const QString abre = QStringLiteral("<evento");
    for (qsizetype p = cXML.indexOf(abre); p >= 0; p = cXML.indexOf(abre, p + abre.size())) {
        const qsizetype depois = p + abre.size();
        // The mark is 7 characters long: in "<eventos>" found at 0, position 7 holds "s", so it is
        // skipped, while "<evento Id=" has a space there and is read.
        if (depois < cXML.size() && !cXML.at(depois).isSpace() && cXML.at(depois) != u'>' && cXML.at(depois) != u'/')
            continue;
        // fLerTagXML is given a start one higher than the Qt index, as in fLinhasOcorrencias.
        const QString conteudo = fLerTagXML(QStringLiteral("evento"), cXML, static_cast<int>(p + 1));
        const QString interno = fLerTagXML(QStringLiteral("eSocial"), conteudo);
        if (interno.isEmpty())
            return cXML;
        // The answer names the event on its evento element; its retornoEvento carries an Id of its own.
        const qsizetype fimMarca = cXML.indexOf(QLatin1Char('>'), p + abre.size());
        const QString idEvento =
            fLerAtributoXML(QStringLiteral("evento"), QStringLiteral("Id"), cXML.mid(p, fimMarca - p + 1));
        const QString idRetorno = fLerAtributoXML(QStringLiteral("retornoEvento"), QStringLiteral("Id"), interno);
        // An empty cEvento matches nothing, otherwise it would equal the missing Id of some
        // element.
        if (!evento.isEmpty() && (idEvento == evento || idRetorno == evento))
            return interno;
    }
    return cXML;
}

QStringList TDetalhesDadosDAO::fLinhasOcorrencias(const QString& cTrecho)
{
    // The description comes first even when it is empty, so the result has at least one line.
    QStringList linhas{fLerDescResposta(cTrecho)};
    const QString lista = fLerTagXML(QStringLiteral("ocorrencias"), cTrecho);
    const QString fim = QStringLiteral("</ocorrencia>");
    // One pass over the list: each occurrence is read from where the last one ended.
    for (qsizetype inicio = 0; inicio < lista.size();) {
        const QString ocorrencia = fLerTagXML(QStringLiteral("ocorrencia"), lista, static_cast<int>(inicio + 1)).trimmed();
        if (ocorrencia.isEmpty())
            break;
        linhas.append(fLerTagXML(QStringLiteral("descricao"), ocorrencia).trimmed());
        const qsizetype p = lista.indexOf(fim, inicio);
        if (p < 0)
            break;
        // Continues after the closing tag: its 13 characters found at 40 move inicio to 53.
        inicio = p + fim.size();
    }
    return linhas;
}

QStringList TDetalhesDadosDAO::fConsultar(const rTransmissao& rDados) const
{
    QStringList linhas;
    try {
        // A row that never went out has no protocol: found by its keys alone (its answer is the cause).
        auto q = consultaLinha(*this, rDados, !rDados.Consulta.Proto.trimmed().isEmpty());
        if (q->eof())
            return linhas;
        const QString xml = TBaseExportacaoDAO::GetXMLBanco(q->field(T::nomeColuna("XMLRT", rDados.nTabela)).asBytes());
        const QString trecho = fTrechoDoEvento(xml, rDados.Consulta.Event);
        linhas = fLinhasOcorrencias(trecho);
    } catch (const std::exception&) {
        plat::messages().warning(avisoDetalhes);
    }
    return linhas;
}
