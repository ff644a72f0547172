#pragma once
// Work-table rows for the row-operation and clean-up tests: one insert for
// any work table, the per-event key columns filled with plain values unless
// the case names them. Also a read row as the screens hand it on, and the
// consult of sent lots by their protocols.
#include "ExportDb.h"
#include "export/codes/TabelasEventos.h"
#include "export/worktables/BaseExportacaoDAO.h"
#include "export/worktables/ChaveLinha.h"
#include "foundation/records/ExportRecords.h"

#include <QDate>
#include <QMap>
#include <QStringList>

namespace exporttest {

struct LinhaTeste {
    int tabela = 1010;
    int empre = 1;
    QString compe = QStringLiteral("201811");
    QDate dtope = QDate(2018, 11, 20);
    int opera = 0;
    int ambie = 1;
    int seque = 0;
    // Further columns by stem ("STATU", "CODIG", "DTPRO" ...) as SQL literals.
    QMap<QString, QString> colunas;
};

inline QString literalPadrao(TTipoColuna tipo, const char* stem)
{
    const QString s = QString::fromLatin1(stem);
    if (s == QLatin1String("TPENV"))
        return QStringLiteral("'I'");
    if (s == QLatin1String("REABE"))
        return QStringLiteral("'N'");
    if (s == QLatin1String("CPRES"))
        return QStringLiteral("'201811'");
    switch (tipo) {
    case TTipoColuna::Inteiro:
        return QStringLiteral("1");
    case TTipoColuna::Texto:
        return QStringLiteral("'1'");
    case TTipoColuna::Data:
        return QStringLiteral("'2018-11-05'");
    }
    return QStringLiteral("1");
}

inline void inserir(ExportDb& base, const LinhaTeste& l)
{
    using T = TTabelasEventos;
    const int n = l.tabela;
    QMap<QString, QString> valores = {
        {QStringLiteral("EMPRE"), QString::number(l.empre)},
        {QStringLiteral("COMPE"), QLatin1Char('\'') + l.compe + QLatin1Char('\'')},
        {QStringLiteral("DTOPE"), QLatin1Char('\'') + l.dtope.toString(Qt::ISODate) + QLatin1Char('\'')},
        {QStringLiteral("OPERA"), QString::number(l.opera)},
        {QStringLiteral("AMBIE"), QString::number(l.ambie)},
        {QStringLiteral("SEQUE"), QString::number(l.seque)},
    };
    for (TColunaChave c : T::colunasChave(n))
        valores.insert(QString::fromLatin1(T::stem(c)), literalPadrao(T::tipo(c), T::stem(c)));
    for (TColunaExtra c : T::colunasExtras(n))
        valores.insert(QString::fromLatin1(T::stem(c)),
                       c == TColunaExtra::Local ? QStringLiteral("0") : literalPadrao(T::tipo(c), T::stem(c)));
    for (auto it = l.colunas.cbegin(); it != l.colunas.cend(); ++it)
        valores.insert(it.key(), it.value());
    QStringList nomes, literais;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        nomes << T::colunaSql(it.key().toLatin1().constData(), n);
        literais << it.value();
    }
    base.exec(QStringLiteral("Insert Into %1 (%2) Values (%3)")
                  .arg(T::tabelaSql(n), nomes.join(QStringLiteral(", ")), literais.join(QStringLiteral(", "))));
}

// A read row of work table nTabela as the export screen hands it to the details dialog.
inline rTransmissao transmissaoDaLinha(int tabela, const TRegistroTrabalho& r)
{
    rTransmissao t;
    t.nTabela = tabela;
    t.Consulta = chave::paraConsulta(r.Dados, r.Proto, r.Statu.value_or(0));
    return t;
}

// The consult of the lots sent under these protocols for company empresa.
inline rDadosSoap consultaDosProtocolos(const QStringList& protocolos, int empresa = 1)
{
    rDadosSoap d;
    for (const QString& protocolo : protocolos) {
        rConsulta c;
        c.Empre = empresa;
        c.Proto = protocolo;
        d.aConsulta.append(c);
    }
    return d;
}

// The rows of a work table.
inline int linhas(ExportDb& base, int tabela)
{
    return base.count(QStringLiteral("Select Count(*) From TabFp%1").arg(tabela));
}

}  // namespace exporttest
