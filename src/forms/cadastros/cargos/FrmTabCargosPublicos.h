#pragma once
// Posts (S-1030): the eSocial attributes of a job position of the payroll
// table TabFpCarg (description, CBO, accumulation, exclusive dedication,
// special retirement time, the law behind a public post).
#include "forms/cadastros/cargos/TelaCargo.h"
#include "payroll/dao/TableEventDAOs.h"

class TFrmTabCargosPublicos : public TTelaCargo<T1030DAO, panel::T1030, &panel::TPCDadosTabelasEsocial::S1030> {
public:
    explicit TFrmTabCargosPublicos(QWidget* AOwner, TCriacao eCriacao = TCriacao::Normal);

    // Opens the screen modally on the position nEvento to correct the column cCampo.
    static bool fCorrigirCampo(int nEvento, const QString& cCampo);
};
