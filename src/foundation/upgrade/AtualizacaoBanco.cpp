/*
 * Runs the catalogue probes and then the upgrade statements, all through one shared transaction
 * object. The probe results are taken once, before the first statement, and each decision to skip
 * rests on that snapshot. A statement's db::Error becomes an id in the result; another standard
 * exception during the run ends it early, with what was done so far still reported.
 */
#include "foundation/upgrade/AtualizacaoBanco.h"

#include "foundation/data/DataModule.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>

TAtualizacaoBanco::TAtualizacaoBanco(db::Database& database, db::Transaction& transacao)
    : m_database(database), m_transacao(transacao)
{
}

TResultadoSondas TAtualizacaoBanco::sondar() const
{
    TResultadoSondas resultado;
    db::Query q(m_database, &m_transacao);
    for (const TSondaCatalogo& sonda : sondasCatalogo()) {
        q.setSql(sonda.sql);
        const QStringList nomes = q.paramNames();
        // Values are bound by position: the first parameter name takes the first value.
        for (qsizetype i = 0; i < nomes.size() && i < sonda.valores.size(); ++i)
            q.param(nomes.at(i)).setString(sonda.valores.at(i));
        q.open();
        resultado.definir(sonda.sonda, !q.eof());
        q.close();
    }
    return resultado;
}

TResultadoAtualizacao TAtualizacaoBanco::executar(const std::function<void(bool)>& habilitarBotoes) const
{
    const auto habilitar = [&habilitarBotoes](bool valor) {
        if (habilitarBotoes)
            habilitarBotoes(valor);
    };
    TResultadoAtualizacao resultado;
    habilitar(false);
    try {
        const TResultadoSondas sondas = sondar();
        if (sondas.todas()) {
            habilitar(true);
            return resultado;
        }
        resultado.necessaria = true;
        // Ends whatever is still open, so that rolling back a failed statement undoes that
        // statement alone.
        if (m_transacao.inTransaction())
            m_transacao.commit();
        db::Query comando(m_database, &m_transacao);
        // Procedure bodies contain names such as :PCODIG that belong to the server and must not be
        // taken for query parameters.
        comando.setParamCheck(false);
        for (const TComandoAtualizacao& c : comandosAtualizacao()) {
            if (c.pular(sondas))
                continue;
            try {
                // Pending window messages may have started it meanwhile.
                m_transacao.ensureStarted();
                comando.setSql(c.sql);
                comando.exec();
                // Committed at once because later statements build on it: 02 fills the column that
                // 01 adds.
                m_transacao.commit();
                resultado.executados << c.id;
            } catch (const db::Error&) {
                if (m_transacao.inTransaction())
                    m_transacao.rollback();
                resultado.falhos << c.id;
            }
            QCoreApplication::processEvents();
        }
    } catch (const std::exception&) {
        if (m_transacao.inTransaction())
            m_transacao.rollback();
    }
    habilitar(true);
    return resultado;
}

TResultadoAtualizacao pAtualizarBanco(const std::function<void(bool)>& habilitarBotoes)
{
    return TAtualizacaoBanco(Dm->IdbKorven, Dm->ItrKorven).executar(habilitarBotoes);
}
