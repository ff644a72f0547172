/*
 * Reads and updates the eSocial columns of a termination, and builds the S-2299 records from that
 * termination joined to its payslips. For the records, one query brings the termination, worker
 * and pay item columns together, the payslip reader groups its rows into payslips, and each
 * payslip becomes one record. The alimony item list has to be loaded first, because the grouping
 * uses it to total the alimony.
 */
#include "T2299DAO.h"

#include "payroll/dao/RecordReader.h"
#include "payroll/dao/RecordWriter.h"

using payroll::StepKind;
using payroll::WriteRule;
using payroll::WriteStep;

namespace {

// The termination's columns its readers use (the S-2299 builders, the
// terminations screen, the import's check) and no other; the writer writes
// within them.
const QStringList ColunasRescisao{"EMPRE_RESC", "FUNCI_RESC", "COMPE_RESC", "TIPOR_RESC", "DTRES_RESC",
                                  "CARES_RESC", "TPAVI_RESC", "MOESO_RESC", "CEROB_RESC", "PROJE_RESC",
                                  "OBSER_RESC", "CNPJS_RESC", "DTPGT_RESC", "CAGED_RESC", "FGTSM_RESC"};

// An update on the full key: the same worker may have rows of other competences or kinds, and
// these must stay untouched. The NULL rules match what f_Esocial_S2299 expects: a reason of 0 is
// stored as NULL and read back there as an empty text, and a blank notice kind becomes NULL and
// gives "N".
const WriteStep RescisaoWrite{
    StepKind::Update,
    &TTabFpResc::staticMeta(),
    {{"COMPE_RESC", "COMPE_RESC"}, {"EMPRE_RESC", "EMPRE_RESC"}, {"FUNCI_RESC", "FUNCI_RESC"},
     {"TIPOR_RESC", "TIPOR_RESC"}},
    {{"MOESO_RESC", WriteRule::NullIfBelowOne},
     {"DTRES_RESC", WriteRule::NullIfNoDate},
     {"PROJE_RESC", WriteRule::NullIfNoDate},
     {"TPAVI_RESC", WriteRule::NullIfBlank},
     {"CEROB_RESC"}},
};

}  // namespace

std::unique_ptr<TTabFpResc> T2299DAO::Obter(int nEmpresa, int nFuncionario, const QString& cCompetencia,
                                            int nTipoResc) const
{
    // The columns are limited to the list above, so the other fields of the returned record were
    // not loaded and say nothing about the row.
    return payroll::readRecord<TTabFpResc>(*this, {{"EMPRE_RESC", nEmpresa},
                                                   {"FUNCI_RESC", nFuncionario},
                                                   {"COMPE_RESC", cCompetencia},
                                                   {"TIPOR_RESC", nTipoResc}},
                                           payroll::FillOptions().only(ColunasRescisao));
}

bool T2299DAO::Gravar(const TTabFpResc& Obj) const
{
    return payroll::gravar(*this, {{RescisaoWrite, Obj}});
}

namespace {

// The alimony pay items: the company's FECH 01, else the one of company 0.
QSet<int> itensPensao(const TCustomDAO& dao, int nEmpre)
{
    // Descending order puts the company's own row before the shared one: for company 7 the rows
    // come as 7, then 0, and only the first is read. The own row wins even if its value is blank,
    // since the fallback depends on the row being absent.
    auto q = dao.CriarQuery(QStringLiteral(
        "Select Valor_Parg From TabFpParg Where Modul_Parg = 'FECH' And Codig_Parg = '01'"
        " And Empre_Parg In (:e, 0) Order By Empre_Parg Desc"));
    q->param(QStringLiteral("e")).setInteger(nEmpre);
    q->open();
    // With neither row present the set is empty, so no pay item counts as alimony.
    return q->isEmpty() ? QSet<int>{} : payroll::listaPensao(q->field(QStringLiteral("VALOR_PARG")).asString());
}

}  // namespace

a_Esocial_S2299 T2299DAO::f_Esocial_S2299(int nEmpre, int nFunci, const QString& cCompe, int nTipor) const
{
    using namespace payroll;
    const QSet<int> pensao = itensPensao(*this, nEmpre);
    // The left joins keep the termination when it has no payslip; inner joins would lose it.
    // Payment type and item come first in the order so that the rows of one payslip stay together
    // for the grouping. The single arg call fills the three places in one pass, so a percent sign
    // inside an inserted fragment is not taken for another place.
    auto q = CriarQuery(
        QStringLiteral("Select R.Empre_Resc Empresa, R.Funci_Resc Funcionario, R.Dtres_Resc, R.Proje_Resc,"
                       " R.Tpavi_Resc, R.Moeso_Resc, R.Cerob_Resc, %1"
                       " From TabFpResc R"
                       " Left Join TabFpFicc A On A.Empre_Ficc = R.Empre_Resc And A.Funci_Ficc = R.Funci_Resc"
                       " And A.Compe_Ficc = R.Compe_Resc"
                       " Left Join TabFpFici B On B.Empre_Fici = A.Empre_Ficc And B.Funci_Fici = A.Funci_Ficc"
                       " And B.Compe_Fici = A.Compe_Ficc And B.Tppgt_Fici = A.Tppgt_Ficc And B.Itemf_Fici = A.Itemf_Ficc"
                       "%2"
                       " Where R.Empre_Resc = :e And R.Funci_Resc = :f And R.Compe_Resc = :c And R.Tipor_Resc = :t"
                       " And %3"
                       " Order By A.Tppgt_Ficc, A.Itemf_Ficc, B.Event_Fici")
            .arg(colunasContracheque(),
                 juncoesContracheque(QStringLiteral("R.Empre_Resc"), QStringLiteral("R.Funci_Resc"),
                                     QStringLiteral("R.Compe_Resc")),
                 filtroItensContracheque()));
    q->param(QStringLiteral("e")).setInteger(nEmpre);
    q->param(QStringLiteral("f")).setInteger(nFunci);
    q->param(QStringLiteral("c")).setString(cCompe);
    q->param(QStringLiteral("t")).setInteger(nTipor);
    q->open();
    // The rows are read first and grouped afterwards; each group remembers the index of its first
    // row, which the loop uses to return to the cursor.
    const QList<Contracheque> folhas =
        percorrerContracheques(lerLinhas(*q), RegrasContracheque{irrfRetencoes(), {}}, pensao);

    a_Esocial_S2299 resultado;
    for (const Contracheque& c : folhas) {
        // The termination columns repeat on each joined row, so the payslip's first row is enough
        // for the fields read from the query.
        q->moveTo(c.primeiraLinha);
        r_Esocial_S2299 r;
        r.cpfTrab = q->field(QStringLiteral("NOCPF_FUNC")).asString().trimmed();
        r.nisTrab = q->field(QStringLiteral("NOPIS_FUNC")).asString().trimmed();
        // Company 12 fits the four digits and worker 345 the six; company 12345 does not fit, and
        // the exception ends the whole call, dropping records already built.
        r.matricula = digitosFixos(nEmpre, 4, QStringLiteral("A empresa")) + QLatin1Char('.')
                      + digitosFixos(nFunci, 6, QStringLiteral("O funcionário"));
        // NULL must stay an empty text; a plain integer conversion would turn a missing reason
        // into a number.
        r.mtvDeslig = q->isNull(QStringLiteral("MOESO_RESC"))
                          ? QString()
                          : QString::number(q->field(QStringLiteral("MOESO_RESC")).asInteger());
        r.dtDeslig = q->field(QStringLiteral("DTRES_RESC")).asDate();
        // Only "1" gives "S"; blank and any other value give "N".
        r.indPagtoAPI = q->field(QStringLiteral("TPAVI_RESC")).asString().trimmed() == QLatin1String("1")
                            ? QStringLiteral("S")
                            : QStringLiteral("N");
        r.dtProjFimAPI = q->field(QStringLiteral("PROJE_RESC")).asDate();
        // Without a positive total, pensAlim keeps its default of 0 and vlrAlim is not set.
        if (c.totalAlimentos.raw() > 0) {
            r.pensAlim = 2;
            r.vlrAlim = c.totalAlimentos;
        }
        r.nrCertObito = q->field(QStringLiteral("CEROB_RESC")).asString().trimmed();
        r.ideDmDev = c.ideDmDev;
        r.semContracheque = c.semContracheque;
        r.ideEstabLot_tpInsc = c.estab.tpInsc;
        r.ideEstabLot_nrInsc = c.estab.nrInsc;
        r.ideEstabLot_codLotacao = c.codLotacao;
        r.detVerbas = c.verbas;
        // The test also protects last(), which needs a list that is not empty. With plan items 3
        // and then 8, only 8 is passed on.
        if (!c.itensPlano.isEmpty())  // a later plan item replaces an earlier one
            r.detPlano = linhasPlano(*this, nEmpre, nFunci, cCompe, {c.itensPlano.last()});
        r.grauExp = c.grauExp;
        r.indSimples = c.indSimples;
        resultado.append(r);
    }
    return resultado;
}
