#pragma once
// The case tables of the worker, leave, termination, remuneration and payment
// importers: each case as in Casos.h, run on a fresh database that holds the
// rows every case starts from (Base), its document first checked against the
// event's official schema unless the case is named among those written off
// the layout on purpose.
#include "Casos.h"
#include "DocumentosEventos.h"
#include "dfe/xmlsign/SchemaValidator.h"
#include "support/TempFolder.h"

#include <QSet>

namespace importtest {

// The rows the cases start from: the employer (company 1, CNPJ root 27865757),
// a branch of it (company 2), a company of another employer (company 9), a
// municipality, a street type, a post, two working hours, the pay items of
// rubrics 1 and 2, and worker 123 of company 1 with category 101.
inline const QStringList Base{
    QStringLiteral("Insert Into TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr, Estab_Empr) Values "
                   "(1, 'EMPREGADOR', '27865757000191', 0)"),
    QStringLiteral("Insert Into TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr, Estab_Empr) Values "
                   "(2, 'FILIAL', '27865757000272', 1)"),
    QStringLiteral("Insert Into TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr, Estab_Empr) Values "
                   "(9, 'OUTRO', '11222333000181', 0)"),
    QStringLiteral("Insert Into TabGrMuni (Codig_Muni, Descr_Muni, Estad_Muni, Cdrai_Muni) Values "
                   "(1, 'BELO HORIZONTE', 'MG', '3106200')"),
    QStringLiteral("Insert Into TabGrMuni (Codig_Muni, Descr_Muni, Estad_Muni, Cdrai_Muni) Values "
                   "(8, 'LISBOA', 'EX', '9999999')"),
    QStringLiteral("Insert Into TabGrLogr (Codig_Logr, Esoci_Logr, Descr_Logr) Values ('RUA', 'R', 'RUA')"),
    QStringLiteral("Insert Into TabGrLogr (Codig_Logr, Esoci_Logr, Descr_Logr) Values ('R', 'R', 'RUA')"),
    QStringLiteral("Insert Into TabFpCarg (Codig_Carg, Descr_Carg, Ativi_Carg) Values (7, 'AUXILIAR', '1234.5678')"),
    QStringLiteral("Insert Into TabFpJor1 (Codig_Jor1, Descr_Jor1) Values (31, 'T1')"),
    QStringLiteral("Insert Into TabFpJor1 (Codig_Jor1, Descr_Jor1) Values (32, 'T2')"),
    QStringLiteral("Insert Into TabFpRele (Cdold_Rele, Cdnew_Rele) Values (1, 15)"),
    QStringLiteral("Insert Into TabFpRele (Cdold_Rele, Cdnew_Rele) Values (2, 16)"),
    QStringLiteral("Insert Into TabFpFunc (Empre_Func, Codig_Func, Nomef_Func, Nocpf_Func, Nopis_Func) Values "
                   "(1, 123, 'JOAO', '11144477735', '12345678919')"),
    QStringLiteral("Insert Into TabFpFun3 (Empre_Fun3, Codig_Fun3, Categ_Fun3) Values (1, 123, 101)"),
};

// The schema's complaint about the document ("" when it is valid); the
// import's own attribute Matricula is not part of the layout.
inline QString erroLeiaute(const QByteArray& documento)
{
    QString texto = QString::fromUtf8(documento);
    texto.remove(QRegularExpression(QStringLiteral(" Matricula=\"[^\"]*\"")));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("schema/evt/(\\w+)/v02_04_02")).match(texto);
    if (!m.hasMatch())
        return QStringLiteral("no event namespace");
    QString erro;
    const QString esquema =
        testsupport::officialSchemasFolder() + u'/' + m.captured(1) + QStringLiteral("-v02_04_02.xsd");
    if (dfe::xmlsign::validateAgainstSchema(texto.toUtf8(), esquema, dfe::xmlsign::ValidatorMessages::LibXml2, erro))
        return QString();
    return erro.isEmpty() ? QStringLiteral("invalid") : erro;
}

template <class Opcoes>
void rodarCasosEventos(const QList<Caso<Opcoes>>& casos,
                       const std::function<QStringList(const QString&, const QStringList&, const Opcoes&)>& importar,
                       const QSet<QString>& foraDoLeiaute = {})
{
    QList<Caso<Opcoes>> comBase = casos;
    for (Caso<Opcoes>& c : comBase) {
        if (!foraDoLeiaute.contains(QString::fromUtf8(c.nome))) {
            EXPECT_EQ(erroLeiaute(c.documento), QString()) << c.nome;
        }
        c.preparo = Base + c.preparo;
    }
    rodarCasos(comBase, importar);
}

}  // namespace importtest
