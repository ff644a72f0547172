#pragma once
// What the export screens do with the rows of an event's work table besides
// sending and consulting: the list of an event with its display columns,
// the copies that turn listed rows into a new insertion, alteration or
// exclusion (handed to the sender given by the engine), the distinct rows of
// a column, and the clean-up of the documents folder.
#include "export/rows/LinhaExportacao.h"
#include "foundation/records/ExportRecords.h"
#include "foundation/records/ExportStatus.h"

#include <functional>

class TConexao;

class TOperacoesRegistros {
public:
    // Sends the rows of rDados.aExportacao of event nTabela (the engine's
    // fExportarDados); true when sent.
    using TEnviar = std::function<bool(int nTabela, rDadosSoap& rDados)>;

    explicit TOperacoesRegistros(TConexao* AConexao = nullptr);

    // The rows of event nTabela in environment nAmbiente as the export lists
    // them (TBaseExportacaoDAO::fListarRegistros), each with EMPRESA, ENVIO
    // and the event's display columns. Keeps nEmpresa and cApura for the
    // two-argument form. Database errors reach the caller.
    TListaLinhasExportacao fObterDados(int nAmbiente, int nTabela, int nEmpresa, const QString& cApura);
    TListaLinhasExportacao fObterDados(int nAmbiente, int nTabela);

    // Copies every row of rDados.aExportacao, in order, as a new row with
    // operation nOperacao (0, 1 or 2). The caller's rows are changed in
    // place: Opera := the operation, Seque := the copy's sequence, so they
    // name the copies. False at the first copy that fails (its warning
    // shown; the copies made before it stay). An alteration of a key whose
    // own alteration row waits unsent (or refused) takes that row instead of
    // a copy, so one save never gives two alterations.
    bool fDuplicarLinhas(int nTabela, rDadosSoap& rDados, TOperacaoRegistro nOperacao) const;
    // Copies with operation 0, 1 or 2, then hands the copies to enviar; false
    // without sending when a copy fails.
    bool fIncluirDados(int nTabela, rDadosSoap& rDados, const TEnviar& enviar) const;
    bool fAlterarDados(int nTabela, rDadosSoap& rDados, const TEnviar& enviar) const;
    bool fExcluirDados(int nTabela, rDadosSoap& rDados, const TEnviar& enviar) const;

    // The first row of each distinct value of cCampo (compared as text,
    // exactly; a null counts as the empty text), in list order.
    static TListaLinhasExportacao fDistinctCDS(int nTabela, const TListaLinhasExportacao& linhas,
                                               const QString& cCampo);
    // EXML 01 = 1: the lists show only rows not older than the last finished
    // row of their key; a blank or non-numeric value counts as 2.
    static bool fApenasEstadoAtual();
    // See TCamposLista::getNomeCampoIndexFieldName.
    static QString getNomeCampoIndexFieldName(int nTabela);

    // The documents folder: base folder + "docs/".
    static QString pastaDocumentos();
    // Makes sure the documents folder is a folder (a symbolic link in its
    // place is removed, never followed), keeping every file in it. Errors are
    // ignored. The screens call it before each send and each consult.
    static void LimparDocsPasta();
    // The same before a send of these rows.
    static void LimparDocsPasta(int nTabela, const TArrExportacao& linhas);

    int tabela() const { return FTabela; }
    int empresa() const { return FEmpresa; }
    QString apura() const { return FApura; }

private:
    TLinhaExportacao fMontarLinha(int nTabela, const TRegistroTrabalho& registro, class TDescricaoRegistrosDAO& nomes,
                                  bool bExisteLotacaoS1020) const;

    TConexao* FConexao = nullptr;
    int FTabela = 0;
    int FEmpresa = 0;
    QString FApura;
};
