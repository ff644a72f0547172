/*
 * Stores the start, the whole or just the end of a worker's absence, as a leave or as a vacation.
 * pProcessar works out from the document which of the two is meant and whether only an end was
 * sent. It fills a leave record and a vacation record side by side, then passes the one that
 * applies to one of four writers of TImportacaoXML2230DAO. The records are found by their start
 * date, so an end sent alone first has to look up the start of the absence still open.
 */
#include "ImportacaoXMLTab2230.h"

#include "payroll/dao/OccurrenceDAOs.h"
#include "platform/db/Query.h"

using payroll::WriteRule;

QStringList TImportacaoXMLTab2230::fImportarXMLTab2230(const QString& cPath, const QStringList& flbArquivos,
                                                      const rImportacaoXMLTab2230& rTab2230)
{
    FrTab2230 = rTab2230;
    return fExecutar(cPath, flbArquivos);
}

// The type and the start date must be settled before the records are filled, because the keys, the
// duplicate check and the choice of writer depend on them. Returns without writing when the
// company, the worker or the start date can't be determined.
void TImportacaoXMLTab2230::pProcessar(const TCampos& evento)
{
    int FEmpresa = fEmpresaDoDocumento(evento, FrTab2230.bXml, FrTab2230.nEmpresa);
    if (FEmpresa <= 0)
        return;
    const TCampos vinculo = pLerGrupo(evento, QStringLiteral("ideVinculo"));
    const int FFuncionario = fFuncionarioDoVinculo(vinculo, FEmpresa, true);
    if (FFuncionario <= 0)
        return;

    const TCampos info = evento.grupo(QStringLiteral("infoAfastamento"));
    const TCampos inicio = pLerGrupo(info, QStringLiteral("iniAfastamento"));
    const TCampos fim = info.grupo(QStringLiteral("fimAfastamento"));
    TTipoAfastamento FTipoAfastamento = TTipoAfastamento::taAfastamento;
    TDateTime FDataInicial(0);
    if (inicio.existe()) {
        // Reason 15 selects the vacation table and any other reason the leave table, so reason 1
        // gives a leave.
        FTipoAfastamento = inicio.numero(QStringLiteral("codMotAfast")) == 15 ? TTipoAfastamento::taFerias
                                                                             : TTipoAfastamento::taAfastamento;
        FDataInicial = fConverteStrXMLeSocialToDate(inicio.texto(QStringLiteral("dtIniAfast")));
    } else if (fim.existe()) {
        // An end alone closes the open vacation, else the open leave.
        FDataInicial = fRetornarDataInicialFeriasEmAberto(FEmpresa, FFuncionario);
        FTipoAfastamento = TTipoAfastamento::taFerias;
        // A date of zero or less means that no open vacation was found, and just then is an open
        // leave looked for. A worker with both open gets the vacation closed.
        if (FDataInicial <= TDateTime(0)) {
            FDataInicial = fRetornarDataInicialAfastamentoEmAberto(FEmpresa, FFuncionario);
            FTipoAfastamento = TTipoAfastamento::taAfastamento;
        }
    }
    // Catches three cases at once: a document with neither group, a start date that gives no valid
    // day, and an end for a worker with nothing open.
    if (FDataInicial <= TDateTime(0)) {
        pAdicionar(QStringLiteral("ERRO - Verifique as tags de iniAfastamento e fimAfastamento"));
        return;
    }
    const bool bSoFim = !inicio.existe();

    TTabFpAfas ObjFpAfas;
    ObjFpAfas.EMPRE_AFAS = FEmpresa;
    ObjFpAfas.FUNCI_AFAS = FFuncionario;
    ObjFpAfas.DTINI_AFAS = FDataInicial;
    ObjFpAfas.TPINI_AFAS = QStringLiteral("P1");
    // Minus one stands for no date, as the tests against TDateTime(0) take zero and below as
    // absent. A start sent without an end keeps it in DTFIN_AFAS, and the NullIfNoDate rule of the
    // writer handles it.
    ObjFpAfas.DTFIN_AFAS = ObjFpAfas.ESTAB_AFAS = TDateTime(-1);
    TTabFpFeri ObjFpFeri;
    ObjFpFeri.EMPRE_FERI = FEmpresa;
    ObjFpFeri.FUNCI_FERI = FFuncionario;
    ObjFpFeri.AQUI1_FERI = FDataInicial;
    ObjFpFeri.AQUI2_FERI = TDateTime(-1);
    // Reuses the item of a vacation already stored with this start, so that an update or an end
    // reaches that row and doesn't add another. The value is used just when the absence turns out
    // to be a vacation.
    ObjFpFeri.ITEMF_FERI = TImportacaoXML2230DAO().fItemFerias(FEmpresa, FFuncionario, FDataInicial);

    // An end alone skips this check, since it refers to an absence that is already stored and
    // would otherwise be ignored as a duplicate.
    if (!bSoFim && !FrTab2230.bAtualizar) {
        const bool existe = FTipoAfastamento == TTipoAfastamento::taFerias
                                ? fVerificiarSeExisteFerias(FEmpresa, FFuncionario, FDataInicial)
                                : T2230DAO().ObterAfas(FDataInicial, FFuncionario, FEmpresa)->DTINI_AFAS > TDateTime(0);
        if (existe) {
            pAdicionar(QStringLiteral("IGNORADO - Afastamento já está cadastrado"));
            return;
        }
    }

    TObjectList<TTabFpAtaf> ListaAtestados;
    if (inicio.existe()) {
        ObjFpAfas.MOTIV_AFAS = inicio.numero(QStringLiteral("codMotAfast"));
        ObjFpAfas.ANTER_AFAS = inicio.texto(QStringLiteral("infoMesmoMtv"));
        ObjFpAfas.TRANS_AFAS = inicio.numeroOu(QStringLiteral("tpAcidTransito"), 0);
        ObjFpAfas.OBSER_AFAS = inicio.texto(QStringLiteral("observacao"));
        FTag = QStringLiteral("infoAtestado");
        for (const TCampos& item : inicio.repeticoes(QStringLiteral("infoAtestado"))) {
            FTag = QStringLiteral("infoAtestado");
            auto atestado = std::make_unique<TTabFpAtaf>();
            // Counted before the certificate is added, so the first one gets 1 and the second gets
            // 2.
            atestado->SEQUE_ATAF = static_cast<int>(ListaAtestados.size()) + 1;
            atestado->CDCID_ATAF = item.texto(QStringLiteral("codCID"));
            atestado->NDIAS_ATAF = item.numero(QStringLiteral("qtdDiasAfast"));
            const TCampos emitente = pLerGrupo(item, QStringLiteral("emitente"));
            if (emitente.existe()) {
                atestado->MEDIC_ATAF = emitente.texto(QStringLiteral("nmEmit"));
                atestado->ORGAO_ATAF = emitente.numero(QStringLiteral("ideOC"));
                atestado->NUORG_ATAF = emitente.texto(QStringLiteral("nrOc"));
                atestado->UFORG_ATAF = emitente.texto(QStringLiteral("ufOC"));
            }
            ListaAtestados.push_back(std::move(atestado));
        }
    }
    // The rectification data goes to the leave record alone; a vacation is written without it.
    const TCampos retif = pLerGrupo(info, QStringLiteral("infoRetif"));
    if (retif.existe()) {
        ObjFpAfas.RETIF_AFAS = retif.numero(QStringLiteral("origRetif"));
        ObjFpAfas.TPPRC_AFAS = retif.numeroOu(QStringLiteral("tpProc"), 0);
        ObjFpAfas.PROCE_AFAS = retif.texto(QStringLiteral("nrProc"));
    }
    const TCampos fimLido = pLerGrupo(info, QStringLiteral("fimAfastamento"));
    if (fimLido.existe()) {
        // A dtTermAfast on the 10th gives DTFIN_AFAS on the 11th, while the vacation keeps the
        // 10th as its last day. A date of zero or less isn't moved: minus one plus a day would
        // become zero and no longer be the mark set above.
        const TDateTime termino = fConverteStrXMLeSocialToDate(fimLido.texto(QStringLiteral("dtTermAfast")));
        // The document gives the last day away; a leave keeps its day of return.
        ObjFpAfas.DTFIN_AFAS = termino > TDateTime(0) ? termino.addDays(1) : termino;
        ObjFpFeri.AQUI2_FERI = termino;
    }
    // Enjoyment takes the same days as acquisition. The copy has to come after the end is read, or
    // GOZO2_FERI would keep minus one.
    ObjFpFeri.GOZO1_FERI = ObjFpFeri.AQUI1_FERI;
    ObjFpFeri.GOZO2_FERI = ObjFpFeri.AQUI2_FERI;

    const TImportacaoXML2230DAO dao;
    if (FTipoAfastamento == TTipoAfastamento::taFerias)
        pGravar([&] { return bSoFim ? dao.EncerrarFerias(ObjFpFeri) : dao.ImportarFerias(ObjFpFeri); });
    else
        pGravar([&] {
            return bSoFim ? dao.EncerrarAfastamento(ObjFpAfas, retif.existe())
                          : dao.ImportarAfastamento(ObjFpAfas, ListaAtestados);
        });
}

// Leave and certificates go to one fExecutar call, with the leave first because the certificates
// take their key from it.
bool TImportacaoXML2230DAO::ImportarAfastamento(const TTabFpAfas& Obj,
                                                const TObjectList<TTabFpAtaf>& ListaAtestados) const
{
    static const payroll::WriteStep Afastamento = passoGravar(
        TTabFpAfas::staticMeta(),
        {{"ANTER_AFAS", WriteRule::NullIfBlank}, {"MOTIV_AFAS", WriteRule::NullIfBelowOne}, {"OBSER_AFAS"},
         {"TRANS_AFAS", WriteRule::NullIfBelowOne}, {"ESTAB_AFAS", WriteRule::NullIfNoDate},
         {"RETIF_AFAS", WriteRule::NullIfBelowOne}, {"TPPRC_AFAS", WriteRule::NullIfBelowOne}, {"PROCE_AFAS"},
         {"DTFIN_AFAS", WriteRule::NullIfNoDate}, {"TPINI_AFAS"}});
    // The pairs give the certificates the company, worker and start date of the leave. That is why
    // pProcessar fills none of these three columns in the list.
    static const payroll::WriteStep Atestados{payroll::StepKind::ReplaceDetails,
                                              &TTabFpAtaf::staticMeta(),
                                              {{"EMPRE_ATAF", "EMPRE_AFAS"},
                                               {"FUNCI_ATAF", "FUNCI_AFAS"},
                                               {"DTINI_ATAF", "DTINI_AFAS"}},
                                              {{"SEQUE_ATAF"}, {"CDCID_ATAF"}, {"NDIAS_ATAF"}, {"MEDIC_ATAF"},
                                               {"ORGAO_ATAF"}, {"NUORG_ATAF"}, {"UFORG_ATAF", WriteRule::NullIfBlank}}};
    return fExecutar({{Afastamento, Obj}, payroll::WriteTask(Atestados, Obj, ListaAtestados)});
}

// Picks the step by whether an end is known. Without one, AQUI2_FERI and GOZO2_FERI are left out
// of the step, so the minus one they hold isn't written over an end already stored. The leave
// writer differs: it lists DTFIN_AFAS in both cases.
bool TImportacaoXML2230DAO::ImportarFerias(const TTabFpFeri& Obj) const
{
    static const payroll::WriteStep Inicio =
        passoGravar(TTabFpFeri::staticMeta(), {{"AQUI1_FERI"}, {"GOZO1_FERI"}});
    static const payroll::WriteStep InicioEFim =
        passoGravar(TTabFpFeri::staticMeta(), {{"AQUI1_FERI"}, {"GOZO1_FERI"}, {"AQUI2_FERI"}, {"GOZO2_FERI"}});
    return fExecutar({{Obj.AQUI2_FERI > TDateTime(0) ? InicioEFim : Inicio, Obj}});
}

// Uses Update steps keyed by company, worker and start date, listing just the columns that an end
// may change. A column added to these lists would be overwritten with whatever the otherwise empty
// record holds.
bool TImportacaoXML2230DAO::EncerrarAfastamento(const TTabFpAfas& Obj, bool bRetificacao) const
{
    static const payroll::WriteStep Fim{payroll::StepKind::Update,
                                        &TTabFpAfas::staticMeta(),
                                        {{"EMPRE_AFAS", "EMPRE_AFAS"}, {"FUNCI_AFAS", "FUNCI_AFAS"},
                                         {"DTINI_AFAS", "DTINI_AFAS"}},
                                        {{"DTFIN_AFAS", WriteRule::NullIfNoDate}}};
    // Kept apart from the shorter step so that an end without infoRetif doesn't blank the
    // rectification data stored earlier.
    static const payroll::WriteStep FimERetificacao{
        payroll::StepKind::Update,
        &TTabFpAfas::staticMeta(),
        {{"EMPRE_AFAS", "EMPRE_AFAS"}, {"FUNCI_AFAS", "FUNCI_AFAS"}, {"DTINI_AFAS", "DTINI_AFAS"}},
        {{"DTFIN_AFAS", WriteRule::NullIfNoDate}, {"RETIF_AFAS", WriteRule::NullIfBelowOne},
         {"TPPRC_AFAS", WriteRule::NullIfBelowOne}, {"PROCE_AFAS"}}};
    return fExecutar({{bRetificacao ? FimERetificacao : Fim, Obj}});
}

// The row is found by its item, not by its start date, so ITEMF_FERI must come from fItemFerias
// for the open vacation's start. The start columns aren't in the step and stay as stored.
bool TImportacaoXML2230DAO::EncerrarFerias(const TTabFpFeri& Obj) const
{
    static const payroll::WriteStep Fim{payroll::StepKind::Update,
                                        &TTabFpFeri::staticMeta(),
                                        {{"EMPRE_FERI", "EMPRE_FERI"}, {"FUNCI_FERI", "FUNCI_FERI"},
                                         {"ITEMF_FERI", "ITEMF_FERI"}},
                                        {{"AQUI2_FERI", WriteRule::NullIfNoDate},
                                         {"GOZO2_FERI", WriteRule::NullIfNoDate}}};
    return fExecutar({{Fim, Obj}});
}

// Looks first for a vacation with this exact start and takes the lowest item if several share it.
// Failing that, it returns a number for a new one and stores nothing, so two calls without a write
// in between give the same number.
int TImportacaoXML2230DAO::fItemFerias(int nEmpre, int nFunci, TDateTime dtInicio) const
{
    auto query = CriarQuery(QStringLiteral("Select First 1 Itemf_Feri From TabFpFeri Where Empre_Feri = :EMPRESA And "
                                           "Funci_Feri = :FUNCIONARIO And Aqui1_Feri = :INICIO Order By Itemf_Feri"));
    query->param(QStringLiteral("EMPRESA")).setInteger(nEmpre);
    query->param(QStringLiteral("FUNCIONARIO")).setInteger(nFunci);
    query->param(QStringLiteral("INICIO")).setDate(dtInicio);
    query->open();
    if (!query->eof())
        return query->field(0).asInteger();
    auto maior = CriarQuery(QStringLiteral("Select Max(Itemf_Feri) From TabFpFeri Where Empre_Feri = :EMPRESA And "
                                           "Funci_Feri = :FUNCIONARIO"));
    maior->param(QStringLiteral("EMPRESA")).setInteger(nEmpre);
    maior->param(QStringLiteral("FUNCIONARIO")).setInteger(nFunci);
    maior->open();
    // Max over no rows gives a single row holding null, hence the isNull test beside eof. A worker
    // with no vacation gets 0, and one whose highest item is 4 gets 5.
    return maior->eof() || maior->field(0).isNull() ? 0 : maior->field(0).asInteger() + 1;
}
