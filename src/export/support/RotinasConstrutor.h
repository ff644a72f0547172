#pragma once
// Routines the event builders call while they fill an event from a work-table
// row: validity dates, the competence format, the software-house data, the
// state of a municipality and the employer-type labels. The routines that
// return event-model enumerations are in export/support/ConversoesEvento.h.
#include "foundation/records/ExportRecords.h"

#include <QString>
#include <optional>

// The maker of the software that produces the events (a setting of the
// installation, group "SoftwareHouse" of plat::Settings; nothing built in).
struct rDadosKorven {
    QString CNPJ;
    QString Razao;
    QString Contato;
    QString Telefone;
    QString Email;
};

class TRotinasConstrutor {
public:
    // iniValid ("yyyy-mm") of a table-event row (TInicioValidade).
    static QString fGetIniValid(const rExportacao& rDados, int nTabela);
    // novaValidade/iniValid of an alteration (TInicioValidade).
    static QString fGetNovaValid(const rExportacao& rDados);
    // "201807" -> "2018-07": the first four characters, "-", the rest.
    static QString fCompeFormatada(const QString& cCompe);
    static rDadosKorven GetDadosKorven();
    // Writes the software-house data into the installation's settings (set-up, tests).
    static void SetDadosKorven(const rDadosKorven& dados);
    // State abbreviation (upper case) of a municipality (SpGrMuni_Uni on the
    // data module's scratch dataset); empty when it does not exist. Database
    // errors reach the caller.
    static QString GetUF(int nMunicipio);
    // Labels of the employer types ("Pessoa Jurídica" ...).
    static QString ListarTipoEmpregador(TEmpregador tipoEmpregador);
    static QString getTipoEmpregador2(TEmpregador esTipoEmpregador);
    // The type whose label equals the text, compared without blanks, accents
    // and case; nothing when no label matches.
    static std::optional<TEmpregador> getTipoEmpregador(const QString& cTipoEmpregador);
};
