#pragma once
// Base of the importers: the run over the listed documents with the shared
// progress window, the frame of one document (its block of result lines, one
// transaction that is committed at the document's end or not at all), the
// checks every document passes before its event's steps, and the lookups and
// converters the importers share.
//
// A document's block is "[" + its name + "]" and one line per event of the
// document: "SUCESSO", or a line beginning "IGNORADO - " or "ERRO - " (with
// "Evento i de n: " before it when the file holds several). Documents of
// another event leave no trace. No error ends the run.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

#include "foundation/data/CustomDAO.h"
#include "import/reader/DocumentoResposta.h"
#include "payroll/dao/RecordWriter.h"
#include "platform/Currency.h"
#include "platform/TDateTime.h"

// Files above this size are not read (one event is a few kilobytes).
inline constexpr int LimiteArquivoImportacaoMB = 5;

// Result lines shared by the importers.
namespace importacao {
QString msgSucesso();
QString msgErroBanco();         // the writer answered false
QString msgErroPreenchimento(const QString& cTag);
QString msgArquivoInvalido();
QString msgDoctype();
QString msgNamespace();
QString msgArquivoGrande();
QString msgOutroEmpregador();
QString msgArquivoNaoRegular();
QString msgArquivoIlegivel();
QString msgExclusao();
QString msgEncam();
QString msgEmpresaNaoEncontrada();
QString msgFuncionarioNaoEncontrado();
QString msgMatriculaInvalida();
// The namespace of an event of layout 2.4.02 ("evtInfoEmpregador" ...).
QString namespaceEvento(const QString& cEvento);
}  // namespace importacao

class TBaseImportacaoXMLController : public TCustomDAO {
public:
    TBaseImportacaoXMLController() = default;
    virtual ~TBaseImportacaoXMLController() = default;

    // --- lookups (every value a bound parameter; -1 or 0 when nothing matches) ---
    int fRetornarEmpresaPorCNPJ(const QString& cCnpj) const;
    int fRetornarEmpresaPorCPF(const QString& cCpf) const;
    // A CNPJ employer is known by its root (the first eight digits): the head
    // office of that root; a CPF employer by its CPF. Only the user's companies.
    int fRetornarEmpregador(const QString& cTpInsc, const QString& cNrInsc) const;
    int fRetornarMatrizPorCNPJ(const QString& cCnpjFilial) const;
    int fRetornarCodigoFuncionarioPorCPF(int nEmpre, const QString& cCpf) const;
    // The worker of that CPF in the company, else in another company of the
    // same employer (the lowest company code); nEmpre becomes the worker's
    // company. 0 when none has the CPF.
    int fRetornarFuncionarioDoEmpregadorPorCPF(int& nEmpre, const QString& cCpf) const;
    // The NIS, the registration number and the category narrow the search only when given.
    int fRetornarCodigoFuncionarioPorCpfNisMatrCateg(int nEmpre, const QString& cCpf, const QString& cNis,
                                                     const QString& cMatricula, const QString& cCategoria) const;
    int fRetornarCodigoCargoPorDescricaoCBO(const QString& cDescricao, const QString& cCBO) const;
    int fRetornarCodigoCargoPorAtividade(const QString& cAtividade) const;
    int fRetornarCodigoLocalPorInscricao(const QString& cTpInsc, const QString& cNrInsc) const;
    int fRetornarCodigoMunicipioPorIBGE(const QString& cIBGE) const;
    int fRetornarCodigoMunicipioPorNome(const QString& cNome) const;
    int fRetornarEventoAssociado(int nCodRubrica) const;
    int fRetornarCodigoRubrica(const QString& cCodRubr) const;
    int fRetornarCodigoSindicatoPorCNPJ(const QString& cCnpj) const;
    int fRetornarHorarioPorDescricao(const QString& cDescricao) const;
    int fRetornarJornadaPorDescricao(const QString& cDescricao) const;
    int fRetornarProximoSequencialCargo() const;
    int fRetornarProximoSequencialHorario() const;
    int fRetornarProximoSequencialJornada() const;
    // The start of the worker's latest open leave / vacation; 0 when none.
    TDateTime fRetornarDataInicialAfastamentoEmAberto(int nEmpre, int nFunci) const;
    TDateTime fRetornarDataInicialFeriasEmAberto(int nEmpre, int nFunci) const;
    bool fVerificiarSeExisteFerias(int nEmpre, int nFunci, TDateTime dtInicio) const;
    static int fRetornaRegimeDaCategoria(int nCategoria);
    static QString fRetornarTipoDePagamento(const QString& cTppgt);

    // --- converters ---
    static QString fRetornarMensagemPadrao(bool bSucesso);
    // "yyyy-mm-dd" -> date; -1 for a blank text; an impossible date raises EErroPreenchimento.
    static TDateTime fConverteStrXMLeSocialToDate(const QString& cData);
    static TDateTime fConverteStrAAAAMMDDToDate(const QString& cData);
    static QString fFormatarString(const QString& cString, int nTamanho);

    // A worker's registration as a document writes it: a plain number (the
    // worker's code in the document's company) or the export's own form
    // "cccc.ffffff" (worker ffffff of company cccc). The company cccc must be
    // the document's company or, unless the user chose the company, share its
    // employer's CNPJ root (its CPF for a person).
    struct TMatricula {
        enum TForma { Vazia, Numero, Composta, Invalida, Texto } forma = Vazia;
        int nEmpresa = 0;  // the company the registration names
        int nCodigo = 0;   // the worker's code
    };
    TMatricula fLerMatricula(const QString& cTexto, int nEmpresaDocumento) const;
    // Two companies of one employer (the same CNPJ root, or the same CPF).
    bool fMesmoEmpregador(int nEmpresa1, int nEmpresa2) const;
    // Whether nEmpresa is one of the user's companies and belongs to the
    // employer of the event's ideEmpregador (its CNPJ root, or its CPF).
    bool fEmpresaDoEmpregador(int nEmpresa, const TCampos& evento) const;

    // Reading a listed file: only a regular file, at most the size limit.
    enum class TLeitura { Lido, Grande, NaoRegular, Falhou };
    static TLeitura fLerArquivo(const QString& cArquivo, QByteArray& bytes);
    // The document's company: by the inscription of ideEmpregador with "Sim"
    // (bXml), else the company chosen; 0 after the line "ERRO - Empresa não
    // encontrada" when there is none.
    int fEmpresaDoDocumento(const TCampos& evento, bool bXml, int nEmpresa);
    // The worker of an ideVinculo group (CPF, NIS, matricula and, when asked,
    // category) in nEmpresa, which a matricula "cccc.ffffff" replaces by cccc;
    // 0 after the document's line when it is not found or the matricula names
    // a company of another employer. A plain matricula must be a number.
    int fFuncionarioDoVinculo(const TCampos& vinculo, int& nEmpresa, bool bCategoria);
    // The exact amount of field cCampo written with a full stop (Currency's
    // rule: rounded half away from zero at the fourth decimal); 0 when empty.
    // Text that is not a number (an exponent included) or an amount past
    // Currency's range raises EErroPreenchimento naming the field.
    static Currency fDecimal(const QString& cTexto, const QString& cCampo);
    // The same for the field cCampo of a group.
    static Currency fDecimal(const TCampos& grupo, const QString& cCampo)
    {
        return fDecimal(grupo.texto(cCampo), cCampo);
    }

    // The lines of the last run.
    const QStringList& Mensagens() const { return FMensagens; }

protected:
    // The event's root group ("evtInfoEmpregador").
    virtual QString fTagRaiz() const = 0;
    // The event's steps over one document (the event element); they add their
    // line through pAdicionar or end with pGravar.
    virtual void pProcessar(const TCampos& evento) = 0;
    // The company the user chose on the screen for this run (0: none); a
    // document of another employer is then refused.
    virtual int fEmpresaEscolhida() const { return 0; }

    // Runs the importer over the listed names of the folder.
    QStringList fExecutar(const QString& cPath, const QStringList& arquivos);

    // Calls the event's writer in the document's transaction and commits it
    // when the writer answers true; adds "SUCESSO", the database-error line of
    // a false answer, or cErroExcecao when the writer raised.
    void pGravar(const std::function<bool()>& escrita,
                 const QString& cErroExcecao = QStringLiteral("ERRO - Ocorreu um imprevisto nas operações de banco de dados"));
    void pAdicionar(const QString& cLinha) { FMensagens << cLinha; }
    // Starts reading a group: its name is the one the filling-error line names.
    TCampos pLerGrupo(const TCampos& origem, const QString& cGrupo)
    {
        FTag = cGrupo;
        return origem.grupo(cGrupo);
    }

    // An integer of one column of the first row (padrao when no row or NULL).
    int fConsultarInteiro(const QString& cSql, const QList<QPair<QString, QVariant>>& parametros, int padrao) const;

    QString FNomeArquivo;
    QString FArquivo;
    QString FTag;
    QStringList FMensagens;

private:
    void pProcessarDocumento();
    void pProcessarEvento(const TCampos& evento);
    bool fOutroEmpregador(const TCampos& evento) const;
    bool FGravou = false;
};
