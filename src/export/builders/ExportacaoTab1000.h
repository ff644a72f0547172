#pragma once
// Builder of S-1000 (employer information, evtInfoEmpregador): one event from
// the company's registration (TabGrEmpr with its TabGrEmp2 complement) for
// one TabFp1000 row; also the special S-1000 that removes the employer from
// the restricted-production environment (LimparBaseHomologacao).
#include "export/builders/ConstrutorEvento.h"

class TExportacaoTab1000 : public TConstrutorEvento {
public:
    // The employer name of the S-1000 that removes the employer from the
    // restricted-production environment.
    static QString NomeRemocaoProducaoRestrita()
    {
        return QStringLiteral("RemoverEmpregadorDaBaseDeDadosDaProducaoRestrita");
    }

    // Adds one item to Eventos.Iniciais.S1000 and fills it from the company
    // rDados.Empre; returns the validation hook's result. Database failures
    // (and a start of validity that cannot be read) raise.
    bool fAddDadosTab1000(esocial::TQzeSocial& QzeSocial1, const rExportacao& rDados);

    // One S-1000 lot holds one row; every row of rDados gets its event.
    bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int nTabela) override;
};
