/*
 * Keeps the S-2230 rows of TabFp2230 in step with a worker's leaves and vacations. pPreencherLista
 * reads the leave periods into S2230Lista, and RegistrarOperacao copies each matching item into
 * the S2230 record and the key sequence before fRegistrar inserts or deletes. Those two shared
 * places are the input of the queries further down, so they must be filled first. The kind of
 * sending in TpEnv_2230 steers the rest: "F" works with the leave's end date, other values with
 * its start. For the employee and leave screens the list must be filled beforehand, or nothing is
 * registered.
 */
#include "panel/rules/PC2230Controller.h"

#include "platform/Clock.h"
#include "platform/db/Query.h"

namespace panel {

namespace {

// A date column as "yyyymm" text.
QString fMes(const QString& coluna)
{
    // The month is padded to two digits so that comparing the texts gives the order of the dates:
    // March 2024 becomes 202403, where an unpadded 20243 would sort after 202410.
    return QStringLiteral("( Extract( Year  From     %1 ) || LPAD( Extract( Month From %1 ), 2, '0' ) )").arg(coluna);
}

// The first eSocial competence of a company for the non-periodic events, unquoted.
QString fPrimeiraCompetencia(int nEmpresa)
{
    // The quotes are removed because the value is bound as a parameter, where they would count as
    // part of the text.
    QString c = fPCCompetenciaeSocialQuoted(nEmpresa, 2);
    return c.remove(QLatin1Char('\''));
}

bool fFim(const TPCDados& dados)
{
    return dados.Esocial.S2230.TpEnv_2230.trimmed() == QLatin1String("F");
}

// Expects a query that has all three parameters. ObterAfastamentos sets its own because its query
// has no Empresa.
void pChaveTrabalhador(db::Query& q, const TPCDados& dados)
{
    const TChavesPrimariasSequencia& k = dados.Esocial.ChavesPrimariasSequencia;
    q.param(QStringLiteral("Empresa")).setInteger(k.Empre);
    q.param(QStringLiteral("Filial")).setInteger(k.Filia);
    q.param(QStringLiteral("Codigo")).setInteger(k.Codig);
}

}  // namespace

// The leave table's company column is matched with the key's Filia, not its Empre. Two limits
// apply: the branch's first competence against the worker's CpRes_Func, and the company's against
// the leave, which qualifies by its start or its end month. With a first competence of 202401, a
// leave from 20 December 2023 to 10 January 2024 is kept because it ends in 202401. For kind "F"
// only leaves with an end date are returned.
QList<QPair<QDate, QDate>> TPC2230Controller::ObterAfastamentos(const TPCDados& dados) const
{
    QList<QPair<QDate, QDate>> afastamentos;
    const TChavesPrimariasSequencia& k = dados.Esocial.ChavesPrimariasSequencia;
    try {
        auto q = FDao->CriarQuery(
            QStringLiteral("Select A.DtIni_Afas, A.DtFin_Afas From TabFpAfas A "
                           "Join TabFpFunc B On A.Empre_Afas = B.Empre_Func And A.Funci_Afas = B.Codig_Func "
                           "And (B.CpRes_Func Is Null Or B.CpRes_Func >= Cast(:CompetenciaFilial As VarChar(6))) "
                           "Where A.Empre_Afas = :Filial And A.Funci_Afas = :Codigo "
                           "And (%1 >= Cast(:Competencia As VarChar(6)) Or (A.DtFin_Afas Is Not Null And %2 >= Cast(:Competencia As VarChar(6))))")
                .arg(fMes(QStringLiteral("A.DtIni_Afas")), fMes(QStringLiteral("A.DtFin_Afas")))
            + (fFim(dados) ? QStringLiteral(" And A.DtFin_Afas Is Not Null") : QString()));
        q->param(QStringLiteral("CompetenciaFilial")).setString(fPrimeiraCompetencia(k.Filia));
        q->param(QStringLiteral("Competencia")).setString(fPrimeiraCompetencia(k.Empre));
        q->param(QStringLiteral("Filial")).setInteger(k.Filia);
        q->param(QStringLiteral("Codigo")).setInteger(k.Codig);
        q->open();
        // A leave still open gets an invalid end date, which pPreencherLista turns into an empty
        // TDateTime.
        for (q->first(); !q->eof(); q->next())
            afastamentos.append({q->field(0).asDateTime().date(),
                                 q->field(1).isNull() ? QDate() : q->field(1).asDateTime().date()});
    } catch (const std::exception& erro) {
        pExibirErroClasseMensagem(erro);
        // Rows read before the error are dropped, so the caller gets the full list or none; a
        // failure then looks like a worker without leaves.
        afastamentos.clear();
    }
    return afastamentos;
}

void TPC2230Controller::pPreencherLista(TPCDados& dados)
{
    T2230& r = dados.Esocial.S2230;
    // Reads the kind of sending from the record at each call, both for the filter in
    // ObterAfastamentos and for the new items, so changing r.TpEnv_2230 between calls changes what
    // is added.
    auto acrescentar = [&] {
        for (const auto& [inicio, fim] : ObterAfastamentos(dados)) {
            T2230& item = dados.Esocial.S2230Lista.New();
            item.TpEnv_2230 = r.TpEnv_2230;
            // RegistrarOperacao copies this type into the record, so rows inserted or deleted
            // through the list have type 0.
            item.Tafas_2230 = 0;
            item.DtIni = TDateTime::fromDate(inicio);
            item.DtFin = fim.isValid() ? TDateTime::fromDate(fim) : TDateTime();
        }
    };
    if (r.Operacao == TPcOperacao::opInserir) {
        dados.Esocial.S2230Lista.Clear();
        acrescentar();
    } else if (r.Operacao == TPcOperacao::opExcluir) {
        // An exclusion lists both kinds: one closed and one open leave give two "I" items and one
        // "F" item. The record is left at "F", and RegistrarOperacao takes only items of the
        // record's kind, so a caller that wants the "I" items sets the kind again first.
        dados.Esocial.S2230Lista.Clear();
        r.TpEnv_2230 = QStringLiteral("I");
        acrescentar();
        r.TpEnv_2230 = QStringLiteral("F");
        acrescentar();
    }
}

// Looks for an insertion row whatever its status, type or date of operation. Start date and kind
// come from the key sequence, not from the record. For an end the month of the end date must match
// too: with an end on 31 March 2024, a row of 202402 does not block a new one for 202403.
bool TPC2230Controller::fVerificarExisteRegistroInsersao(const TPCDados& dados) const
{
    const TChavesPrimariasSequencia& k = dados.Esocial.ChavesPrimariasSequencia;
    auto q = FDao->CriarQuery(QStringLiteral("Select First 1 1 From TabFp2230 Where Empre_2230 = :Empresa And Filia_2230 = :Filial "
                                             "And Codig_2230 = :Codigo And Dtini_2230 = :Inicio And Tpenv_2230 = :Envio "
                                             "And Opera_2230 = 0 And Ambie_2230 = :Ambiente")
                              + (fFim(dados) ? QStringLiteral(" And Compe_2230 = :Competencia") : QString()));
    pChaveTrabalhador(*q, dados);
    q->param(QStringLiteral("Inicio")).setDate(k.Dtini);
    q->param(QStringLiteral("Envio")).setString(k.TpEnv);
    q->param(QStringLiteral("Ambiente")).setInteger(TpAmbienteToInt(dados.Esocial.Ambiente));
    // The parameter exists in the query only under this same condition, so the two tests must stay
    // alike.
    if (fFim(dados))
        q->param(QStringLiteral("Competencia")).setString(dados.Esocial.S2230.DtFin.date().toString(QStringLiteral("yyyyMM")));
    q->open();
    return !q->eof();
}

bool TPC2230Controller::RegistrarInsercao(TPCDados& dados)
{
    TChavesPrimariasSequencia& k = dados.Esocial.ChavesPrimariasSequencia;
    const T2230& r = dados.Esocial.S2230;
    // Set before the queries because both bind it: the month of the end date for kind "F", of the
    // start date otherwise.
    k.Compe = (fFim(dados) ? r.DtFin : k.Dtini).date().toString(QStringLiteral("yyyyMM"));
    return FDao->fExecutarRegistro([&] {
        const QString chave = QStringLiteral("Empre_2230 = :Empresa And Filia_2230 = :Filial And Codig_2230 = :Codigo "
                                             "And Dtini_2230 = :Inicio And Tafas_2230 = :Tipo And Tpenv_2230 = :Envio "
                                             "And Compe_2230 = :Competencia And Dtope_2230 = :Hoje And Opera_2230 = 0 "
                                             "And Ambie_2230 = :Ambiente");
        // Fills the sequence query and the insert alike, so that the number is taken from the very
        // key being written. Today's date is part of that key, so numbering starts again at 0 on
        // another day.
        auto preencher = [&](db::Query& q) {
            pChaveTrabalhador(q, dados);
            q.param(QStringLiteral("Inicio")).setDate(k.Dtini);
            q.param(QStringLiteral("Tipo")).setInteger(r.Tafas_2230);
            q.param(QStringLiteral("Envio")).setString(r.TpEnv_2230);
            q.param(QStringLiteral("Competencia")).setString(k.Compe);
            q.param(QStringLiteral("Hoje")).setDate(TDateTime::fromDate(plat::Clock::today()));
            q.param(QStringLiteral("Ambiente")).setInteger(TpAmbienteToInt(dados.Esocial.Ambiente));
        };
        // The next sequence of the row's own key, read right before the insert.
        auto s = FDao->CriarQuery(QStringLiteral("Select Max(Seque_2230) From TabFp2230 Where ") + chave);
        preencher(*s);
        s->open();
        // Max over no rows still returns one row, holding null, which gives 0; a highest sequence
        // of 4 gives 5.
        const int seque = s->eof() || s->field(0).isNull() ? 0 : s->field(0).asInteger() + 1;
        auto q = FDao->CriarQuery(QStringLiteral(
            "Insert Into TabFp2230 (Empre_2230, Filia_2230, Codig_2230, Dtini_2230, Tafas_2230, Tpenv_2230, Compe_2230, "
            "Dtope_2230, Opera_2230, Ambie_2230, Seque_2230) Values (:Empresa, :Filial, :Codigo, :Inicio, :Tipo, :Envio, "
            ":Competencia, :Hoje, 0, :Ambiente, :Seque)"));
        preencher(*q);
        q->param(QStringLiteral("Seque")).setInteger(seque);
        q->exec();
    });
}

// Deletes the worker's rows that no longer have a matching leave or vacation, so it has to run
// after the source row was removed or changed. If a leave's start moves from 10 to 12 March, the
// row dated 10 March finds no match and goes. Rows with status 4, 3 or 2 are kept. The delete is
// not tied to the current item's start date: it covers all the worker's rows of the given type and
// kind.
bool TPC2230Controller::fExcluir(const TPCDados& dados, bool bFerias)
{
    const bool fim = fFim(dados);
    QString existe;
    if (!bFerias)
        existe = QStringLiteral("Select 1 From TabFpAfas B Where B.Empre_Afas = A.Filia_2230 And B.Funci_Afas = A.Codig_2230 "
                                "And B.DtIni_Afas = A.Dtini_2230")
                 + (fim ? QStringLiteral(" And %1 = A.Compe_2230").arg(fMes(QStringLiteral("B.DtFin_Afas"))) : QString());
    else
        existe = QStringLiteral("Select 1 From TabFpFeri B Where B.Empre_Feri = A.Filia_2230 And B.Funci_Feri = A.Codig_2230 "
                                "And B.Compe_Feri Is Not Null And B.Compe_Feri <> '' And ")
                 + (fim ? QStringLiteral("%1 = A.Compe_2230").arg(fMes(QStringLiteral("B.Gozo2_Feri")))
                        : QStringLiteral("B.Gozo1_Feri = A.Dtini_2230"));
    return FDao->fExecutarRegistro([&] {
        auto q = FDao->CriarQuery(QStringLiteral("Delete From TabFp2230 A Where A.Empre_2230 = :Empresa And A.Filia_2230 = :Filial "
                                                 "And A.Codig_2230 = :Codigo And (A.Statu_2230 Not In (4, 3, 2) Or A.Statu_2230 Is Null) "
                                                 "And A.Tafas_2230 = :Tipo And A.Tpenv_2230 = :Envio ")
                                  + (bFerias ? QStringLiteral("And A.Compe_2230 = :Competencia ") : QString())
                                  + QStringLiteral("And Not Exists (") + existe + QStringLiteral(")"));
        pChaveTrabalhador(*q, dados);
        q->param(QStringLiteral("Tipo")).setInteger(dados.Esocial.S2230.Tafas_2230);
        q->param(QStringLiteral("Envio")).setString(dados.Esocial.S2230.TpEnv_2230);
        // For vacations only the rows of this competence are considered. The exclusion path does
        // not set Compe itself, so the caller has to supply it.
        if (bFerias)
            q->param(QStringLiteral("Competencia")).setString(dados.Esocial.ChavesPrimariasSequencia.Compe);
        q->exec();
    });
}

bool TPC2230Controller::fRegistrar(TPCDados& dados, TPcOperacao operacao)
{
    // An existing insertion row answers false and nothing is written, so repeating an insertion
    // does not duplicate it.
    if (operacao == TPcOperacao::opInserir)
        return !fVerificarExisteRegistroInsersao(dados) && RegistrarInsercao(dados);
    // The screen decides which source the rows are checked against: TabFpAfas for the employee and
    // leave screens, TabFpFeri for the calculation. From other screens nothing is deleted.
    switch (dados.Esocial.S2230.Tela) {
    case TTelasSistemaFolha::tlFuncionario:
    case TTelasSistemaFolha::tlAfastamento:
        return fExcluir(dados, false);
    case TTelasSistemaFolha::tlCalculo:
        return fExcluir(dados, true);
    default:
        return false;
    }
}

bool TPC2230Controller::RegistrarOperacao(TPCDados& dados, TPcOperacao operacao)
{
    if (operacao == TPcOperacao::opAlterar) {
        // RegistrarAlteracaoPadrao receives no table argument, so the table is named in the data
        // first.
        dados.Esocial.Tabela = TEsocialTabelas::S2230;
        return FDao->RegistrarAlteracaoPadrao(dados);
    }
    if (operacao == TPcOperacao::opCancelar)
        return false;
    T2230& r = dados.Esocial.S2230;
    // Other screens register the single record as it stands, so they must have filled the record
    // and the key sequence themselves.
    if (r.Tela != TTelasSistemaFolha::tlFuncionario && r.Tela != TTelasSistemaFolha::tlAfastamento)
        return fRegistrar(dados, operacao);
    // From the employee and leave screens: each leave of the list with the
    // current kind of sending; the answer is false whatever they did.
    if (!dados.Esocial.S2230Lista.isEmpty()) {
        // The loop overwrites the record with each item, so the copy both keeps the kind to
        // compare with and restores the record at the end.
        const T2230 copia = r;
        for (int i = 0; i < dados.Esocial.S2230Lista.Count(); ++i) {
            T2230 item = dados.Esocial.S2230Lista.GetItem(i);
            if (item.TpEnv_2230 != copia.TpEnv_2230)
                continue;
            item.Tela = copia.Tela;
            // The existence check reads kind and start date from the key, while the insert and
            // delete read the kind from the record, so both places are set for every item.
            dados.Esocial.ChavesPrimariasSequencia.TpEnv = item.TpEnv_2230;
            dados.Esocial.ChavesPrimariasSequencia.Dtini = item.DtIni;
            r.Tela = item.Tela;
            r.TpEnv_2230 = item.TpEnv_2230;
            r.Tafas_2230 = item.Tafas_2230;
            r.DtFin = item.DtFin;
            r.DtIni = item.DtIni;
            fRegistrar(dados, operacao);
        }
        // Only the record is put back; the key sequence keeps the kind and start date of the last
        // item handled.
        r = copia;
    }
    return false;
}

// Operation and environment come from the key sequence here, unlike the other queries, which use
// the container's environment, so the caller fills Opera and Ambie first. An error is shown on the
// spot and answers false, the same as no row.
bool TPC2230Controller::ContemRegistroNoBanco(TPCDados& dados)
{
    try {
        const TChavesPrimariasSequencia& k = dados.Esocial.ChavesPrimariasSequencia;
        auto q = FDao->CriarQuery(QStringLiteral("Select First 1 1 From TabFp2230 Where Empre_2230 = :Empresa And Filia_2230 = :Filial "
                                                 "And Codig_2230 = :Codigo And Dtini_2230 = :Inicio And Opera_2230 = :Operacao "
                                                 "And Ambie_2230 = :Ambiente And Tafas_2230 = :Tipo And Tpenv_2230 = :Envio"));
        pChaveTrabalhador(*q, dados);
        q->param(QStringLiteral("Inicio")).setDate(k.Dtini);
        q->param(QStringLiteral("Operacao")).setInteger(k.Opera);
        q->param(QStringLiteral("Ambiente")).setInteger(k.Ambie);
        q->param(QStringLiteral("Tipo")).setInteger(dados.Esocial.S2230.Tafas_2230);
        q->param(QStringLiteral("Envio")).setString(dados.Esocial.S2230.TpEnv_2230);
        q->open();
        return !q->eof();
    } catch (const std::exception& erro) {
        pExibirErroClasseMensagem(erro);
        return false;
    }
}

}  // namespace panel
