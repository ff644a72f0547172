#pragma once
// Start of validity (iniValid, "yyyy-mm") of a table-event row: taken from the
// XML last accepted for the same key, else the obligation competence of the
// table-event group; never earlier than the month the company started its
// activity.
#include "foundation/data/CustomDAO.h"
#include "foundation/records/ExportRecords.h"

#include <QString>

class TInicioValidade : public TCustomDAO {
public:
    using TCustomDAO::TCustomDAO;

    // iniValid of the row of event nTabela (1000 to 1070). A finished row whose
    // stored XML holds no iniValid raises EConvertError; database errors reach
    // the caller.
    QString fRetornarInicioValidade(const rExportacao& rDados, int nTabela);
    // iniValid of novaValidade for an alteration: the obligation competence of
    // group 1, raised to the activity start.
    QString fRetornarNovaValidade(const rExportacao& rDados);

    // Root element of each table event inside its eSocial element; empty for other codes.
    static QString fElementoRaiz(int nTabela);

private:
    // Activity start of the row's company as "yyyymm"; empty when unknown.
    QString fInicioAtividade() const;
    // Stored sent XML and event Id of the last finished row of the key.
    void pUltimoXmlFinalizado(QString& cXml, QString& cEvento) const;
    static QString fValorDoXml(const QString& cXml, const QString& cEvento, int nTabela);
    static QString fLimiteInferior(const QString& cValor, const QString& cInicioAtividade);

    rExportacao FDados;
    int FTabela = 0;
};
