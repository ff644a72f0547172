// Amounts read from outside are exact: each reader of amounts (the answers'
// field reader, the four totalisers, the INI text) gives the exact value for
// a number with two or four decimals (more are rounded at the fourth), and
// refuses text that is not a number, an exponent or an amount past the type's
// range, naming the field. The import's and the tag reader's amounts go through
// the same table in their own programs.
#include "esocial/events/ini/LeitorIni.h"
#include "esocial/service/retorno/DocumentoResposta.h"
#include "esocial/service/totalizadores/S5001.h"
#include "esocial/service/totalizadores/S5002.h"
#include "esocial/service/totalizadores/S5011.h"
#include "esocial/service/totalizadores/S5012.h"
#include "support/TextosDeValores.h"

#include <functional>
#include <optional>

#include <gtest/gtest.h>

using namespace esocial;

namespace {

// A reader: the amount it read, or the text of its refusal.
struct Leitura {
    std::optional<Currency> valor;
    QString recusa;
};
struct Leitor {
    const char* nome;
    QString campo;  // the field the refusal names
    std::function<Currency(const QString&)> ler;
};

Leitura ler(const Leitor& l, const QString& texto)
{
    try {
        return {l.ler(texto), {}};
    } catch (const std::exception& e) {
        return {std::nullopt, QString::fromUtf8(e.what())};
    }
}

// A totaliser holder given a document with the amount in one field; the holder's reading.
template <class THolder, class F>
std::function<Currency(const QString&)> totalizador(const char* antes, const char* depois, F valor)
{
    return [=](const QString& texto) {
        THolder holder;
        holder.SetXml(QByteArray(antes) + texto.toUtf8() + QByteArray(depois));
        return valor(holder);
    };
}

TEST(ValoresExatos, EveryAmountReaderGivesTheExactValueOrRefusesNamingTheField)
{
    const Leitor leitores[] = {
        {"campo de retorno", QStringLiteral("vrSalFx"),
         [](const QString& t) {
             const resposta::TDocumentoResposta doc("<remuneracao><vrSalFx>" + t.toUtf8() + "</vrSalFx></remuneracao>");
             return resposta::TCampos(doc.Raiz()).Dec(QStringLiteral("vrSalFx"));
         }},
        {"INI", QStringLiteral("[deps] vrDedDep"),
         [](const QString& t) {
             return TLeitorIni(QStringLiteral("[deps]\nvrDedDep=") + t).Decimal(QStringLiteral("deps"),
                                                                                  QStringLiteral("vrDedDep"));
         }},
        {"S-5001", QStringLiteral("vrCpSeg"),
         totalizador<TS5001>("<evtBasesTrab Id=\"ID1\"><infoCpCalc><tpCR>108201</tpCR><vrCpSeg>",
                             "</vrCpSeg></infoCpCalc></evtBasesTrab>",
                             [](TS5001& h) { return h.EvtBasesTrab().InfoCpCalc.Items(0).vrCpSeg; })},
        {"S-5002", QStringLiteral("vrDedDep"),
         totalizador<TS5002>("<evtIrrfBenef Id=\"ID1\"><infoDep><vrDedDep>", "</vrDedDep></infoDep></evtIrrfBenef>",
                             [](TS5002& h) { return h.EvtirrfBenef().InfoDep.vrDedDep; })},
        {"S-5011", QStringLiteral("vrCpSeg"),
         totalizador<TS5011>("<evtCS Id=\"ID1\"><infoCS><infoCPSeg><vrCpSeg>",
                             "</vrCpSeg></infoCPSeg></infoCS></evtCS>",
                             [](TS5011& h) { return h.EvtCS().InfoCS.InfoCpSeg.vrCpSeg; })},
        {"S-5012", QStringLiteral("vrCR"),
         totalizador<TS5012>("<evtIrrf Id=\"ID1\"><infoIRRF><infoCRContrib><tpCR>1</tpCR><vrCR>",
                             "</vrCR></infoCRContrib></infoIRRF></evtIrrf>",
                             [](TS5012& h) { return h.EvtIrrf().InfoIRRF.InfoCRContrib.Items(0).vrCR; })},
    };
    for (const Leitor& l : leitores) {
        for (const testsupport::TextoDeValor& t : testsupport::kTextosDeValores) {
            SCOPED_TRACE(std::string(l.nome) + ": " + t.texto);
            const Leitura r = ler(l, QString::fromLatin1(t.texto));
            if (t.bruto) {
                ASSERT_TRUE(r.valor.has_value()) << r.recusa.toStdString();
                EXPECT_EQ(r.valor->raw(), *t.bruto);
            } else {
                EXPECT_FALSE(r.valor.has_value()) << r.valor->toString(4).toStdString();
                EXPECT_TRUE(r.recusa.contains(l.campo)) << r.recusa.toStdString();
            }
        }
    }
}

}  // namespace
