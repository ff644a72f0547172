#pragma once
// Routines on the payroll database through the data module: the runner of
// selectable stored procedures, the payroll parameters, the company filter and
// access test of the logged user, the first eSocial competence of each company
// and the fiscal company row.
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "foundation/CompanyFilter.h"

namespace db {
class Query;
}

// Runs the selectable procedure on the scratch dataset Dm->IdsKorven and leaves
// its rows there; true when a row came back. A blank first argument returns
// false and leaves the dataset alone. Empty arguments (null or empty text) are
// left out of the call; the values are always bound. The name must be an
// identifier (letters, digits, "_", "$"), else std::invalid_argument.
bool fAbrirProcedure(const QString& cProcedure, const QVariantList& args);
// The same on the given dataset (closed first); the first argument is not tested.
bool fAbrirProcedureDataSet(const QString& cProcedure, db::Query& dataset, const QVariantList& args);
// A procedure name the runners take: an identifier and nothing else (no
// trailing line break either).
bool fNomeProcedureValido(const QString& cProcedure);

// The payroll product's parameter: the company's value, else company 0's,
// else the built-in default of the key (module + code).
QString fParametroFolha(const QString& cModulo, const QString& cCodigo, const QString& cEmpresa);
// The built-in default of a payroll parameter key ("LOGU01"); empty when none.
// FERI07 has none of its own (fParametroFolha takes FERI04's).
QString fPadraoParametroFolha(const QString& cChave);

// The companies of the logged user: all of them for a supervisor or a user
// without linked companies; else the linked ones, or, from LimiteEmpresasFiltro
// linked companies on, every company but those he lacks.
foundation::CompanyFilter fFiltroEmpresasUsuario();
// Number of linked companies from which the filter lists the companies the user lacks.
inline constexpr int LimiteEmpresasFiltro = 1500;
// Whether the logged user may work on the company (cTipo empty), the group
// (cTipo "GRUPO") or, with code 0, on all companies.
bool fUsuarioTemAcessoEmpresa(const QString& cCodigo, const QString& cTipo = QString());

// Fills the first eSocial competence of the companies subject to eSocial that have none.
void pAtualizarCompetenciaInicial();
// Makes sure the fiscal company row of the competence exists and has an
// accounting plan; leaves it on Dm->IdsKorven.
void pVerificarTabFiEmpr(const QString& cEmpresa, const QString& cCompetencia);
