#pragma once
// Functions (S-1040): description and CBO of a function or position of the
// payroll table TabFpCarg; the posts' other attributes stay as stored.
#include "forms/cadastros/cargos/TelaCargo.h"
#include "payroll/dao/TableEventDAOs.h"

class TFrmTabFuncCarg : public TTelaCargo<T1040DAO, panel::T1040, &panel::TPCDadosTabelasEsocial::S1040> {
public:
    explicit TFrmTabFuncCarg(QWidget* AOwner, TCriacao eCriacao = TCriacao::Normal);

    // Opens the screen modally on the position nEvento to correct the column cCampo.
    static bool fCorrigirCampo(int nEvento, const QString& cCampo);
};
