/*
 * Folds a company's incoming entries of one competence into a tree of acquisition indicator,
 * producer and invoice. A first query tells whether the company is in the food acquisition
 * programme, which both narrows the main statement and helps to choose the indicator. Each entry's
 * value is then added to its indicator and its producer and stored on its invoice, so the three
 * levels agree.
 */
#include "T1250DAO.h"

#include <algorithm>

#include "foundation/routines/NumberRoutines.h"
#include "platform/db/Query.h"

a_Esocial_S1250 T1250DAO::f_Esocial_S1250(int nEmpre, const QString& cCompe) const
{
    auto paa = CriarQuery(QStringLiteral("Select Enpaa_Emp2 From TabGrEmp2 Where Codig_Emp2 = :e"));
    paa->param(QStringLiteral("e")).setInteger(nEmpre);
    paa->open();
    // A company without a complement row counts as outside the programme, as does any value other
    // than "S".
    const bool programa = !paa->isEmpty() && paa->field(QStringLiteral("ENPAA_EMP2")).asString().trimmed() == QLatin1String("S");

    QString sql = QStringLiteral(
        "Select A.Nfini_Lanc, A.Serie_Lanc, A.Dtemi_Lanc, A.Valor_Lanc, B.Codig_Forn, B.Nocpf_Forn, B.Nocgc_Forn"
        " From TabFiLanc A Join TabGrForn B On B.Plano_Forn = A.Plano_Lanc And B.Codig_Forn = A.Forne_Lanc"
        " Where A.Empre_Lanc = :e And A.Compe_Lanc = :c And A.Movim_Lanc = 'E'"
        " And Coalesce(A.Sitnf_Lanc, '') Not In ('2', '3', '4', '5')"
        " And Trim(Coalesce(B.Norur_Forn, '')) <> ''"
        " And (Trim(Coalesce(B.Nocgc_Forn, '')) <> '' Or Trim(Coalesce(B.Nocpf_Forn, '')) <> '')");
    if (!programa)
        sql += QStringLiteral(" And Trim(Coalesce(B.Nocgc_Forn, '')) = ''");
    sql += QStringLiteral(" Order By B.Codig_Forn, A.Seque_Lanc");
    auto q = CriarQuery(sql);
    q->param(QStringLiteral("e")).setInteger(nEmpre);
    q->param(QStringLiteral("c")).setString(cCompe);
    q->open();

    a_Esocial_S1250 resultado;
    for (q->first(); !q->eof(); q->next()) {
        const QString cnpj = fSomenteNumeros(q->field(QStringLiteral("NOCGC_FORN")).asString());
        const QString cpf = fSomenteNumeros(q->field(QStringLiteral("NOCPF_FORN")).asString());
        // The CNPJ decides first, then the programme. A CNPJ field without digits counts as
        // missing, and the CPF takes its place.
        const QString indicador = !cnpj.isEmpty() ? QStringLiteral("3") : programa ? QStringLiteral("2") : QStringLiteral("1");
        const QString inscricao = !cnpj.isEmpty() ? cnpj : cpf;
        if (inscricao.isEmpty())
            continue;  // a masked inscription without digits
        // A null value counts as zero, and the invoice is still listed.
        const Currency valor = q->isNull(QStringLiteral("VALOR_LANC")) ? Currency()
                                                                       : q->field(QStringLiteral("VALOR_LANC")).asCurrency();

        auto r = std::find_if(resultado.begin(), resultado.end(), [&](const auto& x) { return x.indAquis == indicador; });
        if (r == resultado.end()) {
            resultado.append(r_Esocial_S1250{indicador, {}, {}});
            r = resultado.end() - 1;
        }
        r->vlrTotAquis += valor;
        // Producers are matched by inscription and not by supplier code, so two supplier records
        // with the same CNPJ become one producer: entries of 100.00 and 50.00 give 150.00 and two
        // invoices.
        auto p = std::find_if(r->ideProdutor.begin(), r->ideProdutor.end(),
                              [&](const auto& x) { return x.nrInscProd == inscricao; });
        if (p == r->ideProdutor.end()) {
            r_Esocial_S1250_ideProdutor novo;
            // Indicator "3" is given exactly when the inscription is a CNPJ, so it also settles
            // the inscription type.
            novo.tpInscProd = indicador == QLatin1String("3") ? QStringLiteral("1") : QStringLiteral("2");
            novo.nrInscProd = inscricao;
            r->ideProdutor.append(novo);
            p = r->ideProdutor.end() - 1;
        }
        p->vlrBruto += valor;
        r_Esocial_S1250_nfs nf;
        nf.serie = q->field(QStringLiteral("SERIE_LANC")).asString().trimmed();
        nf.nrDocto = q->field(QStringLiteral("NFINI_LANC")).asString().trimmed();
        nf.dtEmisNF = q->field(QStringLiteral("DTEMI_LANC")).asDate();
        nf.vlrBruto = valor;
        p->nfs.append(nf);
    }
    return resultado;
}
