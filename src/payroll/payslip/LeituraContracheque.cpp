#include "LeituraContracheque.h"

#include <algorithm>

#include "foundation/data/CustomDAO.h"
#include "foundation/routines/XmlText.h"
#include "platform/db/Query.h"

namespace payroll {

QString colunasContracheque()
{
    return QStringLiteral(
        "A.Compe_Ficc, A.Tppgt_Ficc, A.Itemf_Ficc, A.Dtpgt_Ficc, "
        "B.Event_Fici, B.Refer_Fici, B.Valor_Fici, "
        "C.Nocgc_Loca, C.Nocei_Loca, C.Nocno_Loca, C.S1005_Loca, "
        "D.Nocgc_Empr, D.Nocei_Empr, D.Nocpf_Empr, "
        "E.Descr_Even, E.Rotin_Even, E.Iirrf_Even, E.Iinss_Even, E.Natur_Even, "
        "F.Nocpf_Func, F.Nopis_Func, F.Ocorr_Func, H.Simpn_Empr, I.Atvsn_Fun2, "
        "J.Categ_Fun3, J.Lotac_Fun3, J.Matri_Fun3");
}

QString juncoesContracheque(const QString& empresa, const QString& funcionario, const QString& competencia)
{
    return QStringLiteral(
               " Left Join TabFpLoca C On C.Empre_Loca = %1 And C.Codig_Loca = A.Local_Ficc"
               " Join TabGrEmpr D On D.Codig_Empr = %1"
               " Left Join TabFpEven E On E.Codig_Even = B.Event_Fici"
               " Join TabFpFunc F On F.Empre_Func = %1 And F.Codig_Func = %2"
               " Left Join TabFiEmpr H On H.Codig_Empr = %1 And H.Compe_Empr = %3"
               " Left Join TabFpFun2 I On I.Empre_Fun2 = %1 And I.Codig_Fun2 = %2"
               " Left Join TabFpFun3 J On J.Empre_Fun3 = %1 And J.Codig_Fun3 = %2"
               " Left Join TabFpBasu K On K.Codig_Basu = B.Event_Fici")
        .arg(empresa, funcionario, competencia);
}

QString filtroItensContracheque()
{
    return QStringLiteral("(B.Event_Fici Is Null Or B.Event_Fici < 800 Or B.Event_Fici In %1"
                          " Or K.Natur_Basu Is Not Null)")
        .arg(fCodigosBasesRubricas());
}

namespace {

QString texto(const db::Query& q, const char* nome) { return q.field(QString::fromLatin1(nome)).asString().trimmed(); }
int inteiro(const db::Query& q, const char* nome)
{
    const db::Field f = q.field(QString::fromLatin1(nome));
    if (f.isNull())
        return 0;
    bool ok = false;
    const int n = f.asString().trimmed().toInt(&ok);
    return ok ? n : f.asInteger();
}

}  // namespace

QList<LinhaContracheque> lerLinhas(db::Query& q)
{
    QList<LinhaContracheque> linhas;
    for (q.first(); !q.eof(); q.next())
        linhas.append(lerLinha(q));
    return linhas;
}

LinhaContracheque lerLinha(const db::Query& q)
{
    LinhaContracheque l;
    l.semContracheque = q.isNull(QStringLiteral("TPPGT_FICC"));
    l.empresa = q.field(QStringLiteral("EMPRESA")).asInteger();
    l.funcionario = q.field(QStringLiteral("FUNCIONARIO")).asInteger();
    l.competencia = texto(q, "COMPE_FICC");
    l.tppgt = texto(q, "TPPGT_FICC");
    l.itemf = inteiro(q, "ITEMF_FICC");
    if (!q.isNull(QStringLiteral("DTPGT_FICC")))
        l.dtpgt = q.field(QStringLiteral("DTPGT_FICC")).asDate().date();
    l.s1005Loca = texto(q, "S1005_LOCA");
    l.nocgcLoca = texto(q, "NOCGC_LOCA");
    l.noceiLoca = texto(q, "NOCEI_LOCA");
    l.nocnoLoca = texto(q, "NOCNO_LOCA");
    l.nocgcEmpr = texto(q, "NOCGC_EMPR");
    l.noceiEmpr = texto(q, "NOCEI_EMPR");
    l.nocpfEmpr = texto(q, "NOCPF_EMPR");
    l.ocorrFunc = texto(q, "OCORR_FUNC");
    l.simpnEmpr = texto(q, "SIMPN_EMPR");
    l.atvsnFun2 = texto(q, "ATVSN_FUN2");
    l.lotacFun3 = inteiro(q, "LOTAC_FUN3");
    l.semItem = q.isNull(QStringLiteral("EVENT_FICI"));
    l.evento = inteiro(q, "EVENT_FICI");
    l.referencia = q.field(QStringLiteral("REFER_FICI")).asDouble();
    l.valor = q.isNull(QStringLiteral("VALOR_FICI")) ? Currency() : q.field(QStringLiteral("VALOR_FICI")).asCurrency();
    l.descricao = texto(q, "DESCR_EVEN");
    l.rotina = inteiro(q, "ROTIN_EVEN");
    l.iirrf = inteiro(q, "IIRRF_EVEN");
    l.iinss = inteiro(q, "IINSS_EVEN");
    l.natureza = texto(q, "NATUR_EVEN");
    return l;
}

bool listaEventosContem(const QString& lista, int evento)
{
    const QString codigo = QString::number(evento).rightJustified(3, QLatin1Char('0'));
    for (int i = 0; i + 3 <= lista.size(); i += 3)
        if (lista.mid(i, 3) == codigo)
            return true;
    return false;
}

QList<LinhaPlano> linhasPlano(const TCustomDAO& dao, int nEmpre, int nFunci, const QString& cCompe,
                              const QList<ItemPlanoSaude>& itens)
{
    QList<LinhaPlano> linhas;
    if (itens.isEmpty())
        return linhas;
    auto q = dao.CriarQuery(QStringLiteral(
        "Select A.Titul_Cben, B.Nomed_Depe, B.Dtnas_Depe, B.Nocpf_Depe, B.Tesoc_Depe, C.Nocgc_Bene, C.Rgans_Bene,"
        " Sum(A.Vlfun_Cben) Valor"
        " From TabFpCben A"
        " Left Join TabFpDepe B On B.Empre_Depe = A.Empre_Cben And B.Funci_Depe = A.Funci_Cben"
        " And B.Itemd_Depe = A.Titul_Cben"
        " Join TabFpBene C On C.Codig_Bene = A.Codig_Cben"
        " Join TabFpMben D On D.Empre_Mben = A.Empre_Cben And D.Funci_Mben = A.Funci_Cben"
        " And D.Compe_Mben = A.Compe_Cben And D.Codig_Mben = A.Codig_Cben And D.Seque_Mben = A.Seque_Cben"
        " Where A.Empre_Cben = :e And A.Funci_Cben = :f And A.Compe_Cben = :c And A.Vlfun_Cben > 0"
        " Group By A.Titul_Cben, B.Nomed_Depe, B.Dtnas_Depe, B.Nocpf_Depe, B.Tesoc_Depe, C.Nocgc_Bene, C.Rgans_Bene"
        " Order By C.Nocgc_Bene, A.Titul_Cben"));
    q->param(QStringLiteral("e")).setInteger(nEmpre);
    q->param(QStringLiteral("f")).setInteger(nFunci);
    q->param(QStringLiteral("c")).setString(cCompe);
    q->open();
    QString anterior;
    for (q->first(); !q->eof(); q->next()) {
        LinhaPlano p;
        p.cnpjOper = q->field(QStringLiteral("NOCGC_BENE")).asString().trimmed();
        p.regANS = q->field(QStringLiteral("RGANS_BENE")).asString().trimmed();
        p.detOper = p.cnpjOper != anterior;
        anterior = p.cnpjOper;
        const Currency valor = q->field(QStringLiteral("VALOR")).asCurrency();
        if (q->field(QStringLiteral("TITUL_CBEN")).asInteger() == -1) {
            p.vrPgTit = valor;
        } else {
            p.tpDep = q->field(QStringLiteral("TESOC_DEPE")).asString().trimmed();
            p.cpfDep = q->field(QStringLiteral("NOCPF_DEPE")).asString().trimmed();
            p.nmDep = q->field(QStringLiteral("NOMED_DEPE")).asString().trimmed();
            p.dtNascto = q->field(QStringLiteral("DTNAS_DEPE")).asDate();
            p.vlrPgDep = valor;
        }
        linhas.append(p);
    }
    if (!linhas.isEmpty())
        return linhas;

    // No contribution: the plans of the items, one line per operator.
    auto planos = dao.CriarQuery(QStringLiteral(
        "Select B.Nocgc_Bene, B.Rgans_Bene, B.Event_Bene, B.Evean_Bene From TabFpBenf A"
        " Join TabFpBene B On B.Codig_Bene = A.Codig_Benf"
        " Where A.Empre_Benf = :e And A.Funci_Benf = :f Order By A.Codig_Benf"));
    planos->param(QStringLiteral("e")).setInteger(nEmpre);
    planos->param(QStringLiteral("f")).setInteger(nFunci);
    planos->open();
    for (const ItemPlanoSaude& item : itens) {
        for (planos->first(); !planos->eof(); planos->next()) {
            const bool doItem = (!planos->isNull(QStringLiteral("EVENT_BENE"))
                                 && planos->field(QStringLiteral("EVENT_BENE")).asInteger() == item.evento)
                                || listaEventosContem(planos->field(QStringLiteral("EVEAN_BENE")).asString(), item.evento);
            if (!doItem)
                continue;
            const QString cnpj = planos->field(QStringLiteral("NOCGC_BENE")).asString().trimmed();
            auto it = std::find_if(linhas.begin(), linhas.end(), [&](const LinhaPlano& l) { return l.cnpjOper == cnpj; });
            if (it != linhas.end()) {
                it->vrPgTit += item.valor;
            } else {
                LinhaPlano p;
                p.detOper = true;
                p.cnpjOper = cnpj;
                p.regANS = planos->field(QStringLiteral("RGANS_BENE")).asString().trimmed();
                p.vrPgTit = item.valor;
                linhas.append(p);
            }
            break;  // the first plan of the item
        }
    }
    return linhas;
}

}  // namespace payroll
