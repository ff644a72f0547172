#pragma once
// eSocial routines shared by the export, the control panel, the registration
// screens, the analyser, the import and the main window: typed access to the
// eSocial parameters, the user's environment, obligation and test-data checks.
// No state of their own: everything is read at each call.
#include "foundation/records/ExportRecords.h"
#include "platform/TDateTime.h"

#include <QString>
#include <functional>
#include <memory>

// Parameter store (table TabEsParg): the company's value, else company 0's
// when the company is a number greater than 0, else the built-in default
// (only PAIN01 has one: "1").
QString fLerParametro(const QString& cModulo, const QString& cCodigo, const QString& cEmpresa);
// Writes one value; any failure shows "Não foi possível alterar o registro".
void pGravarParametro(const QString& cModulo, const QString& cCodigo, const QString& cValor, const QString& cEmpresa);

// Typed readers of the general values (company 0).
bool fFiltrarEmpresasObrigadas();     // AMBI 01, always true in production
bool fSomenteEmpresasObrigadas();     // AMBI 01 = 1 (default 1)
QString fDataLimpezaHomologacao();    // AMBI 02, "02/08/2017" when blank
bool fAnalisarTodasEmpresas();        // ANAL 01 is not 2
bool fAnalisarAtualizandoDados();     // ANAL 02 is not 2
bool fAdicionarDadosTodosEventos();   // EXML 02 = 1 (default 2)
bool fAdicionarDadosPorEvento();      // EXML 02 = 2 (default 2)
// The certificate settings of a company (CERT 00 to 04), company 0 filling blanks.
void pLerParametrosCertificado(const QString& cEmpresa, rCertificados& rCertificado);

// Environment index of the logged user: "0" production, "1" restricted
// production (also when the user's Impre_User is blank).
QString fAmbienteUsuario();
// The schema folder of the user's environment: the installation setting
// "Instalacao/SchemasOficial" (production) or "Instalacao/SchemasRestrita"
// (restricted production) when set, else its folder under cPasta.
QString fCaminhoSchemas(const QString& cPasta);

// The company's payroll is not closed at cCompetencia and the user may access it.
bool fEmpresaNaoFechada(const QString& cEmpresa, const QString& cCompetencia);
// The S-1020 work table holds, in the user's environment, rows of the
// allocation kind (Local_1020 null or 0).
bool fExisteLotacaoS1020();

// First competence of obligation of a company's event group, as the export
// subsystem's data-access object computes it.
class ICompeObrigatoriedadeDAO {
public:
    virtual ~ICompeObrigatoriedadeDAO() = default;
    virtual int GetCompetenciaeSocial(int nEmpresa, int nGrupo) = 0;
    virtual QString GetCompetenciaeSocialString(int nEmpresa, int nGrupo) = 0;
    virtual QString GetCompetenciaeSocialQuoted(int nEmpresa, int nGrupo) = 0;
    virtual QString GetCompetenciaeSocialFormatada(int nEmpresa, int nGrupo) = 0;
    virtual TDateTime GetDataObrigatoriedadeeSocial(int nEmpresa, int nGrupo) = 0;
};

// Test-environment rows kept in the work tables.
class IExclusaoDadosHomologacaoDAO {
public:
    virtual ~IExclusaoDadosHomologacaoDAO() = default;
    virtual bool fVerificaSeHaDadosHomologacaoNaBase() = 0;
    // Asks for confirmation itself.
    virtual void pLimparDadosHomologacaoNaBase() = 0;
};

// The export subsystem registers how its data-access objects are created
// (one per call, on the data module, freed after the call). Without a
// registration the wrappers below raise std::logic_error.
using TFabricaCompeObrigatoriedade = std::function<std::unique_ptr<ICompeObrigatoriedadeDAO>()>;
using TFabricaExclusaoDadosHomologacao = std::function<std::unique_ptr<IExclusaoDadosHomologacaoDAO>()>;
void pRegistrarCompeObrigatoriedadeDAO(TFabricaCompeObrigatoriedade fabrica);
void pRegistrarExclusaoDadosHomologacaoDAO(TFabricaExclusaoDadosHomologacao fabrica);

int fCompetenciaeSocial(int nEmpresa, int nGrupo);
QString fCompetenciaeSocialString(int nEmpresa, int nGrupo);
QString fCompetenciaeSocialQuoted(int nEmpresa, int nGrupo);
QString fCompetenciaeSocialFormatada(int nEmpresa, int nGrupo);
TDateTime fDataObrigatoriedadeeSocial(int nEmpresa, int nGrupo);
bool fHaDadosHomologacao();
void pLimparDadosHomologacao();
