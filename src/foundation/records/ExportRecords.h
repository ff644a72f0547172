#pragma once
// Records that carry work-table rows between the export screen, the details
// dialog, the control panel and the export engine, and the two small
// enumerations that describe a row's state. All are plain values: copying a
// record copies every field.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/TDateTime.h"

// Employer type of a request. The eSocial layer converts it to its code.
enum TEmpregador : int {
    tePessoaJuridica,
    teOrgaoPublico,
    tePessoaFisica,
    teOrgaoPublicoExecutivoFederal,
    teOrgaoPublicoLegislativoFederal,
    teOrgaoPublicoJudiciarioFederal,
    teOrgaoPublicoAutonomoFederal
};

// One work-table row to send.
struct rExportacao {
    int Empre = 0;
    int Funci = 0;
    QString Compe;
    TDateTime Dtope;
    int Opera = 0;
    int Ambie = 0;
    int Seque = 0;
    int Codig = 0;
    QString Recib;
    int Filia = 0;
    TDateTime DtIni;
    QString CpRes;
    int TpRes = 0;
    bool Envio = false;
    int Apura = 0;
    QString Proce;
    int TAfas = 0;
    QString TpEnv;
    QString Reabe;
    TDateTime DtAlt;
    TDateTime DtEfr;
    QString DscAl;
    QString Event;
    bool LimparBaseHomologacao = false;

    friend bool operator==(const rExportacao&, const rExportacao&) = default;
};

// One work-table row to consult, with the same row in send form.
struct rConsulta {
    int Empre = 0;
    int Funci = 0;
    QString Compe;
    TDateTime Dtope;
    int Opera = 0;
    int Ambie = 0;
    int Seque = 0;
    QString Proto;
    int Statu = 0;
    QString Event;
    int Codig = 0;
    int Filia = 0;
    TDateTime DtIni;
    QString CpRes;
    int TpRes = 0;
    bool Envio = false;
    int Apura = 0;
    QString Proce;
    int TAfas = 0;
    QString TpEnv;
    QString Reabe;
    TDateTime DtAlt;
    TDateTime DtEfr;
    QString DscAl;
    QString Recib;
    rExportacao aSoap;

    friend bool operator==(const rConsulta&, const rConsulta&) = default;
};

using TArrExportacao = QList<rExportacao>;
using TArrConsulta = QList<rConsulta>;
using TResultStringArray = QStringList;
using TArrStr = QStringList;
using TArrBiStr = QList<QStringList>;

// Group of an event table in a request.
enum : std::uint8_t {
    GrupoTabelas = 1,
    GrupoNaoPeriodicos = 2,
    GrupoPeriodicos = 3,
    GrupoNenhum = 255
};

// The rows of one export or consult request.
struct rDadosSoap {
    TArrExportacao aExportacao;
    TArrConsulta aConsulta;
    std::uint8_t tTipoGrupo = GrupoNenhum;
    TEmpregador tTipoEmpregador = tePessoaJuridica;
};

// State of one transmission, kept by the export engine and the details dialog.
struct rTransmissao {
    int nTabela = 0;
    QString XMLRT;
    QString XMLEN;
    rExportacao Exportacao;
    TArrExportacao aExportacoes;
    rConsulta Consulta;
};

using rArrTransmissao = QList<rTransmissao>;

// Certificate settings of one company.
struct rCertificados {
    int nTipoCertificado = 0;
    QString cArquivoPFX;
    QString cNumeroSerie;
    QString cSenha;
    QString cNumeroInscricao;
};

// Result of a postal-code lookup.
struct rEndereco {
    QString cComplemento;
    QString cBairro;
    QString cCidade;
    QString cEstado;
    QString cTipoEndereco;
    QString cLogradouro;
    QString cCodIbgeEstado;
    QString cCodigIbge;
    QString cEstadoSigla;
    QString cCodMunicInternoSist;
    bool bErro = false;
};
