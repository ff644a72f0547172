#pragma once
// TeSocialEvento: the base of every eSocial event class.
//
// An event is made empty with its owner component, filled through its groups,
// then generated once by GerarXML, which runs the same frame for every event:
//   1. VersaoDF := the layout version of the settings;
//   2. Id := GerarChaveEsocial(employer inscription, Sequencial, now);
//   3. XML declaration and root "eSocial" in the event's namespace;
//   4. the event element with its Id;
//   5-6. the event's own content (GerarCorpo: identification groups and body);
//   7. closing tags;
//   8. XML := Assinar(text, event tag);
//   9. Validar(the event's schema).
// Any failure of 1 to 9 is raised again as a plain failure (std::runtime_error)
// whose message is "ID: " + Id + CR LF + " " + the cause's message.
//
// An event class says which kind it is (TipoEvento: tag and schema follow from
// it), whose inscription it carries and what it writes (GerarCorpo); the
// shared group writers below do the rest.
#include "esocial/events/CodeTables.gen.h"
#include "esocial/events/shared/Identificacao.h"
#include "esocial/events/shared/Remuneracao.h"
#include "esocial/events/shared/Trabalhador.h"
#include "esocial/events/shared/Vinculo.h"

#include "dfe/util/Conversao.h"
#include "dfe/xml/Gerador.h"
#include "dfe/xml/Valor.h"
#include "platform/TDateTime.h"

#include <QByteArray>
#include <QString>

namespace esocial {

class IQzeSocial;
class TLeitorIni;

// "Leitura de INI não disponível para o evento S-nnnn": the failure of an
// INI load of a kind without a reader.
QString MensagemSemLeituraIni(TTipoEvento Tipo);

class TeSocial {
public:
    virtual ~TeSocial() = default;

    // The event Id: 36 characters once generated; a caller may preset it
    // (a 36-character value is kept, anything else is replaced).
    QString Id;
    // The last five digits of the Id; 0 draws one (see SequencialEvento.h).
    int Sequencial = 0;
};

class TeSocialEvento : public TeSocial {
public:
    explicit TeSocialEvento(IQzeSocial& AQzeSocial);
    ~TeSocialEvento() override;
    TeSocialEvento(const TeSocialEvento&) = delete;
    TeSocialEvento& operator=(const TeSocialEvento&) = delete;

    // Builds, signs and validates the event (the frame above); true when the
    // writer's text is not empty.
    virtual bool GerarXML();
    // Draws the Id as GerarXML would, ahead of it: the events of a lot take
    // their Ids in the lot's order even when they are generated on other threads.
    void GerarId();

    // The kind of event; its root tag and schema follow from it.
    virtual TTipoEvento TipoEvento() const = 0;

    // Fills the event from an INI text (never a file name: a one-line text
    // stays text) through LerIni, then generates it with GerarXML; true.
    // Failures pass on as exceptions; what was read before one stays.
    bool LerArqIni(const QString& AIniString);

    // The event Id: "ID", "1" for an inscription of 14 digits else "2" (only
    // the inscription's digits count), 14 inscription digits, the emission as yyyymmddhhnnss, the sequence in 5
    // digits. The current Id is returned when it already has 36 characters.
    QString GerarChaveEsocial(const QString& nrInsc, int Sequencial, TDateTime Emissao);

    // Signs the XML (UTF-8) with NomeEvento as the signed element; the result
    // carries no XML declaration.
    QByteArray Assinar(const QByteArray& XMLEvento, const QString& NomeEvento);
    // Validates the signed XML against the schema file of Schema in the
    // schema folder; raises EQzeSocialException on failure.
    void Validar(TeSocialSchema Schema);
    // Writes XML to the path with its extension changed to ".xml".
    void SaveToFile(const QString& CaminhoArquivo) const;

    // The final event XML (UTF-8): signed, without XML declaration.
    const QByteArray& XML() const { return FXML; }
    // Stores the text; an unsigned event XML is signed under its event tag,
    // its Id attribute read into Id, and validated.
    void SetXML(const QByteArray& AValue);
    // SetXML for an event loaded from text: a signed text also gives its Id;
    // a failure is raised as GerarXML raises it, with the Id in front of the
    // cause.
    void CarregarXML(const QByteArray& AValue);

    const QString& Alertas() const { return FAlertas; }
    const QString& ErroValidacao() const { return FErroValidacao; }
    const QString& ErroValidacaoCompleto() const { return FErroValidacaoCompleto; }
    TVersaoeSocial VersaoDF() const { return FVersaoDF; }
    dfe::TGerador& Gerador() { return FGerador; }
    const dfe::TGerador& Gerador() const { return FGerador; }
    const QByteArray& XMLAssinado() const { return FXMLAssinado; }
    const QByteArray& XMLOriginal() const { return FXMLOriginal; }
    IQzeSocial& Owner() const { return FQzeSocial; }

    // Declared for callers; the frame validates against the kind's own schema.
    TeSocialSchema schema = schErro;

    // Namespace of an event's root element for a layout version.
    static QString NameSpaceEvento(const QString& tag, TVersaoeSocial versao);
    // The path of a file in a folder, its name matched without regard to case
    // when no file has the exact name (the path as given when none matches).
    static QString LocalizarArquivo(const QString& pasta, const QString& nome);

protected:
    // Reads the event's sections from the INI text; the kinds without a
    // reader raise "Leitura de INI não disponível para o evento S-nnnn".
    virtual void LerIni(const TLeitorIni& Ini);
    // The event section's Id and Sequencial.
    void LerIniEvento(const TLeitorIni& Ini);

    // The inscription number the Id is made from (ideEmpregador's NrInsc).
    virtual QString InscricaoEmpregador() const = 0;
    // Writes everything inside the event element.
    virtual void GerarCorpo() = 0;
    // Text in front of the Id in the message of a failed generation.
    virtual QString PrefixoFalha() const { return QStringLiteral("ID: "); }

    // ---- writer helpers ----
    void Campo(dfe::TpcnTipoCampo Tipo, const QString& Tag, int Min, int Max, int Ocorrencias,
               const dfe::Valor& Valor, const QString& Descricao = QString());
    void Grupo(const QString& Tag) { FGerador.wGrupo(Tag); }
    // One alert when a list holds more than Maximo items.
    void AlertaLista(const QString& Tag, int Quantidade, int Maximo, const QString& Descricao);
    // A list: one Tag group per item whose fields Escrever writes, in list
    // order, then the one alert when the list holds more than Maximo items.
    template <class Lista, class Escrever>
    void GerarLista(const Lista& pLista, const QString& Tag, int Maximo, const QString& Descricao,
                    Escrever escrever)
    {
        GerarLista(pLista, Tag, Maximo, Descricao, [](const auto&) { return true; }, escrever);
    }
    // The same, writing only the items Filtro accepts; the alert counts them all.
    template <class Lista, class Filtro, class Escrever>
    void GerarLista(const Lista& pLista, const QString& Tag, int Maximo, const QString& Descricao, Filtro filtro,
                    Escrever escrever)
    {
        for (const auto& item : pLista) {
            if (!filtro(item))
                continue;
            Grupo(Tag);
            escrever(item);
            Grupo(u'/' + Tag);
        }
        AlertaLista(Tag, pLista.Count(), Maximo, Descricao);
    }

    // ---- prologue and closing ----
    void GerarInicioDocumento(const QString& Tag);
    void GerarFimDocumento();

    // ---- identification groups ----
    void GerarIdeEvento(const TIdeEvento& pEvt, bool GeraGrupo = true);
    void GerarIdeEvento2(const TIdeEvento2& pEvt, bool GeraGrupo = true, bool GerarIndRetif = true);
    void GerarIdeEvento3(const TIdeEvento3& pEvt, bool IndRetif = true);
    void GerarIdeEvento4(const TIdeEvento4& pEvt);
    void GerarIdeEmpregador(const TIdeEmpregador& pEmp);
    void GerarIdePeriodo(const TIdePeriodo& pIdePeriodo, const QString& GroupName = QStringLiteral("idePeriodo"));
    void GerarInicioOperacao(TModoLancamento pModoLancamento);
    void GerarFimOperacao(TModoLancamento pModoLancamento);
    void GerarIdeTrabalhador(const TideTrabalhador& pIdeTrab, bool GeraGrupo = true);
    void GerarIdeTrabalhador2(const TideTrabalhador2& pIdeTrab, bool GeraGrupo = true);
    // ideVinculo in the form of the calling event: with the category (nisTrab
    // required unless the category needs none; matricula and codCateg when
    // set); without the category, nisTrab and matricula always (contract
    // change, notice, terminations, reinstatement, intermittent call); or
    // without the category, nisTrab and matricula both optional (health and
    // risk events).
    enum class TFormaIdeVinculo { ComCategoria, SemCategoriaObrigatorio, SemCategoriaOpcional };
    void GerarIdeVinculo(const TIdeVinculo& pIdeVinculo,
                         TFormaIdeVinculo Forma = TFormaIdeVinculo::ComCategoria);
    void GerarIdeFolhaPagto(const TIdeFolhaPagto& pIdeFolhaPagto);
    void GerarEmitente(const TEmitente& pEmitente);
    void GerarIdeRespInf(const TIdeRespInf& pIdeRespInf);
    void GerarProcJudTrab(const TProcJudTrabCollection& pProcJudTrab, bool GerarTpTrib);

    // ---- worker's personal data ----
    // Kind of the calling event: 1 registration change (tag "dadosTrabalhador"),
    // 2 admission, 3 start of a worker without bond; codCateg makes nisTrab
    // optional for the categories 901, 903 and 904.
    void GerarTrabalhador(const TTrabalhador& pTrabalhador, const QString& GroupName, int codCateg, int Tipo);
    void GerarNascimento(const TNascimento& pNascto, const QString& GroupName = QStringLiteral("nascimento"));
    void GerarDocumentos(const TDocumentos& pDocumentos);
    void GerarCTPS(const TCTPS& pCTPS);
    void GerarRIC(const TRIC& pRIC);
    void GerarRG(const TRG& pRG);
    void GerarRNE(const TRNE& pRNE);
    void GerarOC(const TOC& pOC);
    void GerarCNH(const TCNH& pCNH);
    void GerarEndereco(const TEndereco& pEndereco, bool pExterior = false);
    void GerarEnderecoBrasil(const TBrasil& pEndereco, const QString& GroupName = QStringLiteral("brasil"));
    void GerarEnderecoExterior(const TExterior& pEndereco);
    void GerarEndExt(const TEndExt& pEndExt);
    void GerarIdePais(const TIdePais& pIdePais);
    void GerarTrabEstrangeiro(const TTrabEstrangeiro& pTrabEstrangeiro);
    void GerarInfoDeficiencia(const TInfoDeficiencia& pInfoDeficiencia, int Tipo);
    void GerarDependente(const TDependenteCollection& pDependente);
    void GerarAposentadoria(const TAposentadoria& pAposentadoria);
    void GerarContatoTrabalhador(const TContatoTrabalhador& pContato);

    // ---- employment bond and contract ----
    // Kind: 1 registration change, 2 admission, 3 contract change.
    void GerarVinculo(const TVinculo& pVinculo, int Tipo);
    void GerarInfoRegimeTrab(const TInfoRegimeTrab& pInfoRegimeTrab);
    void GerarInfoCeletista(const TInfoCeletista& pInfoCeletista);
    void GerarFGTS(const TFGTS& pFGTS);
    void GerarTrabTemporario(const TTrabTemporario& pTrabTemporario);
    void GerarIdeTomadorServ(const TIdeTomadorServ& pIdeTomadorServ);
    void GerarIdeEstabVinc(const TIdeEstabVinc& pIdeEstabVinc);
    void GerarIdeTrabSubstituido(const TIdeTrabSubstituidoCollection& pIdeTrabSubstituido);
    void GerarAprend(const TAprend& pAprend);
    void GerarInfoEstatutario(const TInfoEstatutario& pInfoEstatutario);
    void GerarInfoDecJud(const TInfoDecJud& pInfoDecJud);
    void GerarInfoContrato(const TInfoContrato& pInfoContrato, int Tipo, const TInfoRegimeTrab& pInfoRegimeTrab);
    void GerarRemuneracao(const TRemuneracao& pRemuneracao);
    void GerarDuracao(const TDuracao& pDuracao, int Tipo);
    void GerarLocalTrabalho(const TLocalTrabalho& pLocalTrabalho);
    void GerarLocalTrabGeral(const TLocalTrabGeral& pLocalTrabGeral);
    void GerarLocalTrabDom(const TLocalTrabDom& pLocalTrabDom);
    void GerarLocalTrabInterm(const TBrasil& pLocalTrabInterm);
    void GerarHorContratual(const THorContratual& pHorContratual);
    void GerarHorario(const THorarioCollection& pHorario);
    void GerarFiliacaoSindical(const TFiliacaoSindical& pFiliacaoSindical);
    void GerarAlvaraJudicial(const TAlvaraJudicial& pAlvaraJudicial);
    void GerarObservacoes(const TObservacoesCollection& pObservacoes);
    void GerarSucessaoVinc(const TSucessaoVinc& pSucessaoVinc);
    void GerarTransfDom(const TtransfDom& pTransfDom);
    void GerarAfastamento(const TAfastamento& pAfastamento);
    void GerarDesligamento(const TDesligamento& pDesligamento);
    void GerarQuarentena(const TQuarentena& pQuarentena);

    // ---- remuneration, payments, risk and lawsuits ----
    // A list of pay items; matricula only where the group's layout has it.
    void GerarRubricas(const TRubricaCollection& pRubricas, const QString& GroupName, int Maximo = 200,
                       bool GerarMatricula = false);
    // The fields of one pay item (for lists whose items carry more groups).
    void CamposRubrica(const TRubricaCollectionItem& item, bool GerarMatricula);
    void GerarIdeEstabLot(const TideEstabLotCollection& pIdeEstabLot);
    void GerarInfoSaudeColet(const TInfoSaudeColet& pInfoSaudeColet);
    void GerarDetOper(const TDetOperCollection& pDetOper);
    void GerarDetPlano(const TDetPlanoCollection& pDetPlano);
    void GerarPensaoAlim(const TPensaoAlimCollection& pPensaoAlim, const QString& GroupName);
    void GerarInfoMV(const TInfoMV& pInfoMV);
    void GerarRemunOutrEmpr(const TRemunOutrEmprCollection& pRemunOutrEmpr);
    void GerarInfoSimples(const TinfoSimples& pInfoSimples);
    void GerarInfoAgNocivo(const TInfoAgNocivo& pInfoAgNocivo);
    // Work environments in full: code, activity and risk factors, each item
    // under Tag.
    void GerarInfoAmb(const TInfoAmbCollection& pInfoAmb, const QString& Tag = QStringLiteral("infoAmb"));
    // Work environments by code only, with the codes of their risk factors
    // when ComFatRisco.
    void GerarInfoAmbCodigo(const TInfoAmbCollection& pInfoAmb, const QString& Tag, bool ComFatRisco);
    void GerarFatRisco(const TFatRiscoCollection& pFatRisco);
    void GerarEpcEpi(const TEpcEpi& pEpcEpi);
    void GerarNfs(const TNfsColecao& pNfs, int Maximo = 9999);
    // fap and aliqRatAjust only for an employer inscribed by CNPJ.
    void GerarAliqGilRat(const TIdeEmpregador& pEmp, const TAliqGilRat& pAliqGilRat,
                         const QString& GroupName = QStringLiteral("aliqGilrat"));
    void GerarProcAdmJudRat(const TProcAdmJudRat& pProcAdmJudRat);
    void GerarProcAdmJudFap(const TProcAdmJudFap& pProcAdmJudFap);
    // A process reference under the tag: nrProc, then codSusp unless the
    // layout gives the group the number alone.
    void GerarProcesso(const QString& GroupName, const TProcesso& pProcesso, bool GerarCodSusp = true);
    // The fields of GerarProcesso without its group (for the items of a list).
    void CamposProcesso(const TProcesso& pProcesso, bool GerarCodSusp);

    // The employer kind of the settings.
    TEmpregador TipoEmpregador() const;
    // Categories whose workers may lack a NIS (901, 903, 904).
    static bool CategoriaSemNIS(int codCateg) { return codCateg == 901 || codCateg == 903 || codCateg == 904; }
    // A date is set when it lies after the empty date.
    static bool DataDefinida(TDateTime Data) { return Data.value() > 0; }

private:
    [[noreturn]] void RelancarComId(const std::exception& e) const;
    // The Id attribute of the stored XML.
    QString IdDoXML() const;

    IQzeSocial& FQzeSocial;
    QByteArray FXMLAssinado;
    QByteArray FXMLOriginal;
    QString FAlertas;
    QString FErroValidacao;
    QString FErroValidacaoCompleto;
    TVersaoeSocial FVersaoDF = ve02_04_01;
    dfe::TGerador FGerador;
    QByteArray FXML;
};

}  // namespace esocial
