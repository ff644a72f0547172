// The totalisers the government returns with a processing result: each
// document, signed with the test certificate, is first checked against its
// official schema alone and inside a processing result, then read into its
// holder through the processing-result reader.
#include "ServicoTeste.h"
#include "esocial/service/naoperiodicos/NaoPeriodicos.h"
#include "esocial/service/ws/WebServiceseSocial.h"
#include "esocial/service/retorno/RetConsultaLote.h"
#include "esocial/service/totalizadores/S5001.h"
#include "esocial/service/totalizadores/S5002.h"
#include "esocial/service/totalizadores/S5011.h"
#include "esocial/service/totalizadores/S5012.h"
#include "support/QtPrint.h"
#include "support/TempFolder.h"

#include <QVariant>
#include <functional>

#include <gtest/gtest.h>

using namespace esocial;

namespace {

// The name is passed with its extension, so "evtCS-v02_04_02.xsd" gives the full path of that
// schema in the official folder.
QString schema(const QString& nome) { return testsupport::officialSchemasFolder() + u'/' + nome; }

// Pairs the code carried by a tot element's tipo attribute with the element name of that
// document's root group. The second name also appears in the document's namespace, in its schema's
// file name and in the option that tells xmlsec1 where the Id is.
struct Tipo {
    const char* tipo;
    const char* raiz;
};
// Both loops over the document kinds run on this table. Another row also needs its own branch in
// lido(), which treats an unlisted tipo as S5012, and in the chain of holder classes of the
// signed-fixture test.
const Tipo kTipos[] = {{"S5001", "evtBasesTrab"}, {"S5002", "evtIrrfBenef"}, {"S5011", "evtCS"}, {"S5012", "evtIrrf"}};

// The match is exact and case-sensitive. An unknown tipo gives an empty name, from which
// documento() could not build well-formed XML, so callers pass a tipo of kTipos.
QString raizDe(const QString& tipo)
{
    for (const Tipo& t : kTipos)
        if (tipo == QLatin1String(t.tipo))
            return QLatin1String(t.raiz);
    return {};
}

QByteArray fixture(const QString& nome)
{
    // The folder is a compile-time definition and the name comes without extension, as in
    // "S5001-completo". A missing file throws, because a function that returns a value cannot use
    // the ASSERT macros; the exception fails the running test.
    QFile f(QStringLiteral(ESOCIAL_TOTALIZADORES_DIR "/") + nome + QStringLiteral(".xml"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("fixture ausente: " + nome.toStdString());
    // The outer white space goes away so that the text can later be compared byte for byte with
    // what a holder keeps.
    return f.readAll().trimmed();
}

// The document signed by xmlsec1 with the test certificate (enveloped, over the root group's Id).
QByteArray assinado(const QByteArray& xml, const QString& raiz)
{
    // Takes the first Id attribute in the text, so the root group's Id has to come before any
    // other. It becomes the "#..." reference below, which limits the digest to that one element.
    const QRegularExpression re(QStringLiteral("Id=\"([^\"]+)\""));
    const QString id = re.match(QString::fromUtf8(xml)).captured(1);
    // A signature template: the digest, the signature value and the X509 data are left empty, and
    // xmlsec1 fills them in. The algorithms named here are the ones it applies.
    const QByteArray modelo =
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod "
        "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/><SignatureMethod "
        "Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256\"/><Reference URI=\"#" +
        id.toUtf8() +
        "\"><Transforms><Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/><Transform "
        "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms><DigestMethod "
        "Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\"/><DigestValue/></Reference></SignedInfo>"
        "<SignatureValue/><KeyInfo><X509Data/></KeyInfo></Signature>";
    QByteArray doc = xml;
    // The template goes in just before the closing root tag, next to the root group and not inside
    // it, so adding it changes nothing in the element being digested. QByteArray::replace changes
    // every occurrence, hence the document must hold a single closing eSocial tag.
    doc.replace("</eSocial>", modelo + "</eSocial>");
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("t.xml"));
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly);
    f.write(doc);
    // Closing flushes the buffered bytes to disk; without it the other process could find an empty
    // or partial file.
    f.close();
    QProcess p;
    p.setProcessEnvironment(dfetest::xmlsec1Environment(dir.path()));
    // The key and the certificate go as one comma-separated argument, which is how xmlsec1 ties a
    // certificate to a private key and can write it into X509Data. The --id-attr option declares
    // Id of the root group as an identifier; with no DTD in the document, the "#..." reference
    // would otherwise find nothing.
    p.start(QStringLiteral("xmlsec1"),
            {QStringLiteral("--sign"), QStringLiteral("--privkey-pem"),
             dfetest::pki().file(QStringLiteral("client.key")) + u',' + dfetest::pki().file(QStringLiteral("client.pem")),
             QStringLiteral("--id-attr:Id"), raiz, arquivo});
    p.waitForFinished(30000);
    QByteArray saida = p.readAllStandardOutput();
    // The exit code alone does not tell that the program never started, so an empty output counts
    // as a failure too. The message carries what xmlsec1 wrote to its error channel.
    if (p.exitCode() != 0 || saida.isEmpty())
        throw std::runtime_error("xmlsec1 não assinou: " + p.readAllStandardError().toStdString());
    // An XML declaration is legal only at the very start of a document, and this text is later
    // placed inside a tot element. The +2 steps over the two characters of "?>".
    if (saida.startsWith("<?xml"))
        saida = saida.mid(saida.indexOf("?>") + 2);
    return saida.trimmed();
}

// Namespace of the outer processing result. Each event's receipt declares the other one below on
// its own eSocial element, so the two nested eSocial elements are different elements to a schema.
const char kNsResultado[] = "http://www.esocial.gov.br/schema/lote/eventos/envio/retornoProcessamento/v1_3_0";
const char kNsEvento[] = "http://www.esocial.gov.br/schema/evt/retornoEvento/v1_1_2";

// A processing result of one accepted event per list of tot elements.
QByteArray resultado(const QList<QByteArray>& totsPorEvento)
{
    QByteArray eventos;
    int n = 0;
    for (const QByteArray& tots : totsPorEvento) {
        // The counter is padded to five digits, which keeps each Id at 36 characters: the first
        // event ends in 00001, the second in 00002. It is incremented here, before its second use
        // in the receipt number, so both carry the same n.
        const QByteArray id = "ID11122233300000020180801101112" + QByteArray::number(++n).rightJustified(5, '0');
        // The receipt's Id is the event's Id plus an R, so the two differ within the document. The
        // tot elements come after the closing retornoEvento, as children of evento and siblings of
        // the receipt. The receipt number takes n without padding and so keeps its width for up to
        // nine events.
        eventos += "<evento Id=\"" + id + "\"><retornoEvento><eSocial xmlns=\"" + kNsEvento + "\"><retornoEvento Id=\"" +
                   id +
                   "R\"><ideEmpregador><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc></ideEmpregador><recepcao><tpAmb>2"
                   "</tpAmb><dhRecepcao>2018-08-01T10:11:12</dhRecepcao><versaoAppRecepcao>1.1.0</versaoAppRecepcao>"
                   "<protocoloEnvioLote>1.2.201808.0000000000012345678</protocoloEnvioLote></recepcao><processamento>"
                   "<cdResposta>201</cdResposta><descResposta>Sucesso.</descResposta><versaoAppProcessamento>1.1.0"
                   "</versaoAppProcessamento><dhProcessamento>2018-08-01T10:12:00</dhProcessamento></processamento>"
                   "<recibo><nrRecibo>1.2.000000000001234567" +
                   QByteArray::number(n) + "</nrRecibo><hash>q1w2e3==</hash></recibo></retornoEvento></eSocial>"
                   "</retornoEvento>" + tots + "</evento>";
    }
    // The explicit QByteArray is needed because two plain character pointers cannot be added; from
    // there on each + appends to a byte array.
    return QByteArray("<eSocial xmlns=\"") + kNsResultado +
           "\"><retornoProcessamentoLoteEventos><ideEmpregador><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc>"
           "</ideEmpregador><ideTransmissor><tpInsc>1</tpInsc><nrInsc>11222333000181</nrInsc></ideTransmissor>"
           "<status><cdResposta>201</cdResposta><descResposta>Lote Processado.</descResposta></status>"
           "<retornoEventos>" + eventos + "</retornoEventos></retornoProcessamentoLoteEventos></eSocial>";
}

QByteArray tot(const QString& tipo, const QByteArray& documento)
{
    // The document goes in as raw markup, not as escaped text, so it must be well-formed and carry
    // no XML declaration. assinado() delivers it in that form.
    return "<tot tipo=\"" + tipo.toUtf8() + "\">" + documento + "</tot>";
}

// One member read, with the value the fixture holds. An amount is compared
// exactly, as its text with four decimals.
struct Valor {
    // Used for texts, counts, plain numbers and enumerators. Both sides become QVariant, so an
    // empty expected text also matches a member that was never filled.
    Valor(const char* m, QVariant l, QVariant e) : membro(m), lido(std::move(l)), esperado(std::move(e)) {}
    // Chosen when the member is a Currency and the expected value a double. Both sides go through
    // the same toString(4), so 330.50 in the list and the amount read are compared after the same
    // rounding and formatting, with no binary fraction left to differ.
    Valor(const char* m, Currency l, double e)
        : membro(m), lido(l.toString(4)), esperado(Currency::fromDouble(e).toString(4)) {}
    // A borrowed pointer, shown when the comparison fails. The lists below pass string literals,
    // which outlive any Valor.
    const char* membro;
    QVariant lido;
    QVariant esperado;
};

void conferir(const std::vector<Valor>& valores)
{
    // EXPECT rather than ASSERT, so one run reports every member that differs. All failures come
    // from this same line, which makes the member name the only way to tell them apart.
    for (const Valor& v : valores)
        EXPECT_EQ(v.lido, v.esperado) << v.membro;
}

// Expected contents of the S5001-completo fixture. The collections are indexed while the list is
// being built, before a Count is compared, so the event must already hold that fixture's two
// establishments, two categories and two base rows.
std::vector<Valor> valoresS5001(TEvtBasesTrab& e)
{
    auto& estab = e.InfoCp.IdeEstabLot;
    // Categories of the first establishment; the InfoCategIncid, InfoBaseCS and CalcTerc labels
    // below all refer to it.
    auto& categ = estab.Items(0).InfoCategIncid;
    // The second items differ from the first on purpose-relevant members: matricula goes from
    // "M-001" to empty and indSimples from idsConcomitante to idsNenhum, so a reader that carried
    // values over from the previous item would fail. The tpCR of InfoCpCalc is a text, while that
    // of CalcTerc is a number.
    return {
        {"Id", e.Id, "ID1112223330000002018080112345600001"},
        {"IdeEvento.nrRecArqBase", e.IdeEvento.nrRecArqBase, "1.2.0000000000000000001"},
        {"IdeEvento.IndApuracao", e.IdeEvento.IndApuracao, ipaAnual},
        {"IdeEvento.perApur", e.IdeEvento.perApur, "2018"},
        {"IdeEmpregador.TpInsc", e.IdeEmpregador.TpInsc, tiCNPJ},
        {"IdeEmpregador.NrInsc", e.IdeEmpregador.NrInsc, "11222333"},
        {"IdeTrabalhador.cpfTrab", e.IdeTrabalhador.cpfTrab, "12345678909"},
        {"procJudTrab.Count", e.IdeTrabalhador.procJudTrab.Count(), 2},
        {"procJudTrab[0].nrProcJud", e.IdeTrabalhador.procJudTrab.Items(0).nrProcJud, "00012345620184010001"},
        {"procJudTrab[0].codSusp", e.IdeTrabalhador.procJudTrab.Items(0).codSusp, 77},
        {"procJudTrab[1].codSusp", e.IdeTrabalhador.procJudTrab.Items(1).codSusp, 12},
        {"InfoCpCalc.Count", e.InfoCpCalc.Count(), 2},
        {"InfoCpCalc[0].tpCR", e.InfoCpCalc.Items(0).tpCR, "108201"},
        {"InfoCpCalc[0].vrCpSeg", e.InfoCpCalc.Items(0).vrCpSeg, 330.50},
        {"InfoCpCalc[0].vrDescSeg", e.InfoCpCalc.Items(0).vrDescSeg, 310.25},
        {"InfoCpCalc[1].tpCR", e.InfoCpCalc.Items(1).tpCR, "108202"},
        {"IdeEstabLot.Count", estab.Count(), 2},
        {"IdeEstabLot[0].tpInsc", estab.Items(0).tpInsc, tiCNPJ},
        {"IdeEstabLot[0].nrInsc", estab.Items(0).nrInsc, "11222333000181"},
        {"IdeEstabLot[0].codLotacao", estab.Items(0).codLotacao, "LOT-01"},
        {"IdeEstabLot[1].tpInsc", estab.Items(1).tpInsc, tiCNO},
        {"IdeEstabLot[1].codLotacao", estab.Items(1).codLotacao, "OBRA"},
        {"IdeEstabLot[1].InfoCategIncid.Count", estab.Items(1).InfoCategIncid.Count(), 1},
        {"InfoCategIncid.Count", categ.Count(), 2},
        {"InfoCategIncid[0].matricula", categ.Items(0).matricula, "M-001"},
        {"InfoCategIncid[0].codCateg", categ.Items(0).codCateg, 101},
        {"InfoCategIncid[0].indSimples", categ.Items(0).indSimples, idsConcomitante},
        {"InfoBaseCS.Count", categ.Items(0).InfoBaseCS.Count(), 2},
        {"InfoBaseCS[1].ind13", categ.Items(0).InfoBaseCS.Items(1).ind13, 1},
        {"InfoBaseCS[1].tpValor", categ.Items(0).InfoBaseCS.Items(1).tpValor, 12},
        {"InfoBaseCS[1].valor", categ.Items(0).InfoBaseCS.Items(1).valor, 250.75},
        {"CalcTerc.Count", categ.Items(0).CalcTerc.Count(), 1},
        {"CalcTerc[0].tpCR", categ.Items(0).CalcTerc.Items(0).tpCR, 121802},
        {"CalcTerc[0].vrCsSegTerc", categ.Items(0).CalcTerc.Items(0).vrCsSegTerc, 12.34},
        {"CalcTerc[0].vrDescTerc", categ.Items(0).CalcTerc.Items(0).vrDescTerc, 5.60},
        {"InfoCategIncid[1].matricula", categ.Items(1).matricula, ""},
        {"InfoCategIncid[1].codCateg", categ.Items(1).codCateg, 701},
        {"InfoCategIncid[1].indSimples", categ.Items(1).indSimples, idsNenhum},
    };
}

// Expected contents of the S5002-completo fixture, which must have been read first: the first
// InfoIrrf item is taken before any count is compared.
std::vector<Valor> valoresS5002(TEvtIrrfBenef& e)
{
    // The first item holds the foreign payment data. The second is expected with category 0, no
    // irrf row and an empty country, so nothing of the first may show up in it.
    auto& i0 = e.InfoIrrf.Items(0);
    const TIdePais& pais = i0.idePgtoExt.idePais;
    const TEndExt& end = i0.idePgtoExt.endExt;
    return {
        {"Id", e.Id, "ID1112223330000002018080112345600003"},
        {"IdeEvento.nrRecArqBase", e.IdeEvento.nrRecArqBase, "1.2.0000000000000000002"},
        {"IdeEvento.perApur", e.IdeEvento.perApur, "2018-08"},
        {"IdeEmpregador.NrInsc", e.IdeEmpregador.NrInsc, "11222333"},
        {"IdeTrabalhador.cpfTrab", e.IdeTrabalhador.cpfTrab, "12345678909"},
        {"IdeTrabalhador.procJudTrab.Count", e.IdeTrabalhador.procJudTrab.Count(), 0},
        {"InfoDep.vrDedDep", e.InfoDep.vrDedDep, 189.59},
        {"InfoIrrf.Count", e.InfoIrrf.Count(), 2},
        {"InfoIrrf[0].CodCateg", i0.CodCateg, 101},
        {"InfoIrrf[0].indResBr", i0.indResBr, "N"},
        {"basesIrrf.Count", i0.basesIrrf.Count(), 2},
        {"basesIrrf[1].tpValor", i0.basesIrrf.Items(1).tpValor, 31},
        {"basesIrrf[1].valor", i0.basesIrrf.Items(1).valor, 120.10},
        {"irrf.Count", i0.irrf.Count(), 1},
        {"irrf[0].tpCR", i0.irrf.Items(0).tpCR, "056107"},
        {"irrf[0].vrIrrfDesc", i0.irrf.Items(0).vrIrrfDesc, 505.64},
        {"idePais.codPais", pais.codPais, "105"},
        {"idePais.indNIF", pais.indNIF, infPaisnaoNIF},
        {"idePais.nifBenef", pais.nifBenef, "NIF-99"},
        {"endExt.dscLograd", end.dscLograd, "Rua Augusta"},
        {"endExt.nrLograd", end.nrLograd, "12"},
        {"endExt.complem", end.complem, "3 esq"},
        {"endExt.bairro", end.bairro, "Baixa"},
        {"endExt.nmCid", end.nmCid, "Lisboa"},
        {"endExt.codPostal", end.codPostal, "1100-053"},
        {"InfoIrrf[1].CodCateg", e.InfoIrrf.Items(1).CodCateg, 0},
        {"InfoIrrf[1].indResBr", e.InfoIrrf.Items(1).indResBr, "S"},
        {"InfoIrrf[1].irrf.Count", e.InfoIrrf.Items(1).irrf.Count(), 0},
        {"InfoIrrf[1].idePais.codPais", e.InfoIrrf.Items(1).idePgtoExt.idePais.codPais, ""},
    };
}

// Expected contents of the S5011-completo fixture. The references below walk down through the
// first item of each level, so the fixture must have been read and those levels must exist before
// this is called.
std::vector<Valor> valoresS5011(TEvtCS& e)
{
    // These references point into the event and stay valid only while it is neither read again nor
    // destroyed. The list itself holds copies of the values.
    const s5011::TInfoCS& cs = e.InfoCS;
    const s5011::TInfoPJ& pj = cs.InfoContrib.infoPJ;
    const s5011::TideEstabCollectionItem& es = cs.ideEstab.Items(0);
    const s5011::TideLotacaoCollectionItem& lot = es.ideLotacao.Items(0);
    const s5011::TbasesCp& cp = lot.basesremun.Items(0).basesCp;
    const s5011::TbasesAvNport& av = lot.basesAvNPort;
    const s5011::TbasesAquisCollectionItem& aq = es.basesAquis.Items(0);
    const s5011::TbasesComercCollectionItem& co = es.basesComerc.Items(0);
    // The amounts from basesCp down to infoCRContrib are all different: 1 to 14, 21 to 27, then 31
    // to 48. A tag read into a neighbouring member therefore shows up at once; vrBcCp15 holding 3
    // instead of 2 would mean that it received the amount of vrBcCp20.
    return {
        {"Id", e.Id, "ID1112223330000002018080112345600007"},
        {"IdeEvento.IndApuracao", e.IdeEvento.IndApuracao, iapuMensal},
        {"IdeEvento.perApur", e.IdeEvento.perApur, "2018-08"},
        {"IdeEmpregador.NrInsc", e.IdeEmpregador.NrInsc, "11222333"},
        {"nrRecArqBase", cs.nrRecArqBase, "1.2.0000000000000000004"},
        {"indExistInfo", cs.indExistInfo, 1},
        {"InfoCpSeg.vrDescCP", cs.InfoCpSeg.vrDescCP, 100.10},
        {"InfoCpSeg.vrCpSeg", cs.InfoCpSeg.vrCpSeg, 90.20},
        {"classTrib", cs.InfoContrib.classTrib, "99"},
        {"infoPJ.indCoop", pj.indCoop, 1},
        {"infoPJ.indConstr", pj.indConstr, 1},
        {"infoPJ.indSubstPart", pj.indSubstPart, 2},
        {"infoPJ.percRedContrib", pj.percRedContrib, 5.5},
        {"infoAtConc.fatorMes", pj.infoAtConc.fatorMes, 0.75},
        {"infoAtConc.fator13", pj.infoAtConc.fator13, 0.25},
        {"ideEstab.Count", cs.ideEstab.Count(), 2},
        {"ideEstab[0].TpInsc", es.TpInsc, tiCNPJ},
        {"ideEstab[0].NrInsc", es.NrInsc, "11222333000181"},
        {"infoEstab.cnaePrep", es.infoEstab.cnaePrep, "4711302"},
        {"infoEstab.AliqRat", es.infoEstab.AliqRat, arat2},
        {"infoEstab.fap", es.infoEstab.fap, 1.25},
        {"infoEstab.aliqRatAjust", es.infoEstab.aliqRatAjust, 2.5},
        {"infoComplObra.indSubstPartObra", es.infoEstab.infoComplObra.indSubstPartObra, 1},
        {"ideLotacao.Count", es.ideLotacao.Count(), 1},
        {"codLotacao", lot.codLotacao, "LOT-01"},
        {"fpas", lot.fpas, 515},
        {"codTercs", lot.codTercs, "0115"},
        {"codTercsSusp", lot.codTercsSusp, "0003"},
        {"infoTercSusp.Count", lot.infoTercSusp.Count(), 2},
        {"infoTercSusp[1].codTerc", lot.infoTercSusp.Items(1).codTerc, "0002"},
        {"InfoEmprParcial.tpInscContrat", lot.InfoEmprParcial.tpInscContrat, 1},
        {"InfoEmprParcial.nrInscContrat", lot.InfoEmprParcial.nrInscContrat, "11222333000181"},
        {"InfoEmprParcial.tpInscProp", lot.InfoEmprParcial.tpInscProp, 2},
        {"InfoEmprParcial.nrInscProp", lot.InfoEmprParcial.nrInscProp, "12345678909"},
        {"dadosOpPort.cnpjOpPortuario", lot.dadosOpPort.cnpjOpPortuario, "11222333000181"},
        {"dadosOpPort.AliqRat", lot.dadosOpPort.AliqRat, arat3},
        {"dadosOpPort.fap", lot.dadosOpPort.fap, 0.5},
        {"dadosOpPort.aliqRatAjust", lot.dadosOpPort.aliqRatAjust, 1.5},
        {"basesremun.Count", lot.basesremun.Count(), 1},
        {"basesremun[0].indIncid", lot.basesremun.Items(0).indIncid, 1},
        {"basesremun[0].codCateg", lot.basesremun.Items(0).codCateg, 101},
        {"basesCp.vrBcCp00", cp.vrBcCp00, 1.0},
        {"basesCp.vrBcCp15", cp.vrBcCp15, 2.0},
        {"basesCp.vrBcCp20", cp.vrBcCp20, 3.0},
        {"basesCp.vrBcCp25", cp.vrBcCp25, 4.0},
        {"basesCp.vrSuspBcCp00", cp.vrSuspBcCp00, 5.0},
        {"basesCp.vrSuspBcCp15", cp.vrSuspBcCp15, 6.0},
        {"basesCp.vrSuspBcCp20", cp.vrSuspBcCp20, 7.0},
        {"basesCp.vrSuspBcCp25", cp.vrSuspBcCp25, 8.0},
        {"basesCp.vrDescSest", cp.vrDescSest, 9.0},
        {"basesCp.vrCalcSest", cp.vrCalcSest, 10.0},
        {"basesCp.vrDescSenat", cp.vrDescSenat, 11.0},
        {"basesCp.vrCalcSenat", cp.vrCalcSenat, 12.0},
        {"basesCp.vrSalFam", cp.vrSalFam, 13.0},
        {"basesCp.vrSalMat", cp.vrSalMat, 14.0},
        {"basesAvNPort.vrBcCp00", av.vrBcCp00, 21.0},
        {"basesAvNPort.vrBcCp15", av.vrBcCp15, 22.0},
        {"basesAvNPort.vrBcCp20", av.vrBcCp20, 23.0},
        {"basesAvNPort.vrBcCp25", av.vrBcCp25, 24.0},
        {"basesAvNPort.vrBcCp13", av.vrBcCp13, 25.0},
        {"basesAvNPort.vrBcFgts", av.vrBcFgts, 26.0},
        {"basesAvNPort.vrDescCP", av.vrDescCP, 27.0},
        {"infoSubstPatrOpPort.Count", lot.infoSubstPatrOpPort.Count(), 1},
        {"infoSubstPatrOpPort[0]", lot.infoSubstPatrOpPort.Items(0).cnpjOpPortuario, "11222333000181"},
        {"basesAquis.Count", es.basesAquis.Count(), 1},
        {"basesAquis.indAquis", aq.indAquis, 1},
        {"basesAquis.vlrAquis", aq.vlrAquis, 31.0},
        {"basesAquis.vrCPDescPR", aq.vrCPDescPR, 32.0},
        {"basesAquis.vrCPNRet", aq.vrCPNRet, 33.0},
        {"basesAquis.vrRatNRet", aq.vrRatNRet, 34.0},
        {"basesAquis.vrSenarNRet", aq.vrSenarNRet, 35.0},
        {"basesAquis.vrCPCalcPR", aq.vrCPCalcPR, 36.0},
        {"basesAquis.vrRatDescPR", aq.vrRatDescPR, 37.0},
        {"basesAquis.vrRatCalcPR", aq.vrRatCalcPR, 38.0},
        {"basesAquis.vrSenarDesc", aq.vrSenarDesc, 39.0},
        {"basesAquis.vrSenarCalc", aq.vrSenarCalc, 40.0},
        {"basesComerc.Count", es.basesComerc.Count(), 1},
        {"basesComerc.indComerc", co.indComerc, 2},
        {"basesComerc.vrBcComPr", co.vrBcComPr, 41.0},
        {"basesComerc.vrCPSusp", co.vrCPSusp, 42.0},
        {"basesComerc.vrRatSusp", co.vrRatSusp, 43.0},
        {"basesComerc.vrSenarSusp", co.vrSenarSusp, 44.0},
        {"infoCREstab.Count", es.infoCREstab.Count(), 1},
        {"infoCREstab.tpCR", es.infoCREstab.Items(0).tpCR, 107001},
        {"infoCREstab.vrCR", es.infoCREstab.Items(0).vrCR, 45.0},
        {"infoCREstab.vrSuspCR", es.infoCREstab.Items(0).vrSuspCR, 46.0},
        {"ideEstab[1].TpInsc", cs.ideEstab.Items(1).TpInsc, tiCNO},
        {"ideEstab[1].ideLotacao.Count", cs.ideEstab.Items(1).ideLotacao.Count(), 0},
        {"infoCRContrib.Count", cs.infoCRContrib.Count(), 1},
        {"infoCRContrib.tpCR", cs.infoCRContrib.Items(0).tpCR, "010001"},
        {"infoCRContrib.vrCR", cs.infoCRContrib.Items(0).vrCR, 47.0},
        {"infoCRContrib.vrCRSusp", cs.infoCRContrib.Items(0).vrCRSusp, 48.0},
    };
}

// Expected contents of the S5012-completo fixture.
std::vector<Valor> valoresS5012(TEvtIrrf& e)
{
    const auto& cr = e.InfoIRRF.InfoCRContrib;
    // The three codes are expected as 056107, 058806, 047301, which is not ascending, so a reader
    // that sorted them would fail. They are texts and keep their leading zero. The last amount,
    // 0.01, would be lost by any rounding to whole units.
    return {
        {"Id", e.Id, "ID1112223330000002018080112345600005"},
        {"IdeEvento.perApur", e.IdeEvento.perApur, "2018-08"},
        {"IdeEmpregador.TpInsc", e.IdeEmpregador.TpInsc, tiCNPJ},
        {"IdeEmpregador.NrInsc", e.IdeEmpregador.NrInsc, "11222333"},
        {"nrRecArqBase", e.InfoIRRF.nrRecArqBase, "1.2.0000000000000000003"},
        {"indExistInfo", e.InfoIRRF.indExistInfo, 1},
        {"InfoCRContrib.Count", cr.Count(), 3},
        {"InfoCRContrib[0].tpCR", cr.Items(0).tpCR, "056107"},
        {"InfoCRContrib[0].vrCR", cr.Items(0).vrCR, 505.64},
        {"InfoCRContrib[1].tpCR", cr.Items(1).tpCR, "058806"},
        {"InfoCRContrib[2].tpCR", cr.Items(2).tpCR, "047301"},
        {"InfoCRContrib[2].vrCR", cr.Items(2).vrCR, 0.01},
    };
}

// The holder of a tot item as its own class.
template <class H>
H* holder(const TtotCollectionItem& t)
{
    // Gives null both for an item without a holder and for a holder of another class, so callers
    // check before using it. The pointer is borrowed: the item's Evento keeps the ownership, and
    // the result must not outlive it.
    return dynamic_cast<H*>(t.Evento.get());
}

// The four makers of the services library again (another test may have replaced one).
void registrarPadroes()
{
    // The registry is shared by the whole process, so a maker registered by one test stays for the
    // next. Tests that create holders through it, directly or by reading a processing result, call
    // this first.
    for (auto& [tipo, fabrica] : TotalizadoresPadrao())
        TFabricaTotalizadores::Registrar(tipo, fabrica);
}

// A totaliser document of the tipo with this body under its root group.
QByteArray documento(const QString& tipo, const QString& corpo)
{
    // The fixed Id "ID9" is what the re-reading test expects to find again. The body is inserted
    // as it stands, neither escaped nor checked against a schema, which lets a case leave out
    // whole groups.
    const QString raiz = raizDe(tipo);
    return (QStringLiteral("<eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/") + raiz +
            QStringLiteral("/v02_04_02\"><") + raiz + QStringLiteral(" Id=\"ID9\">") + corpo + QStringLiteral("</") +
            raiz + QStringLiteral("></eSocial>"))
        .toUtf8();
}

template <class E>
bool lerEvento(const QByteArray& xml)
{
    // A new event on each call, so nothing from an earlier document can influence the result.
    // Leitor.Arquivo takes the text of the document here, not a file name.
    E e;
    e.Leitor.Arquivo = QString::fromUtf8(xml);
    return e.LerXML();
}

bool lido(const QString& tipo, const QByteArray& xml)
{
    // Reads with the bare event class, without factory or holder, and returns only whether the
    // reading succeeded. Whatever is not one of the three names tested falls through to S5012.
    if (tipo == QLatin1String("S5001"))
        return lerEvento<TEvtBasesTrab>(xml);
    if (tipo == QLatin1String("S5002"))
        return lerEvento<TEvtIrrfBenef>(xml);
    if (tipo == QLatin1String("S5011"))
        return lerEvento<TEvtCS>(xml);
    return lerEvento<TEvtIrrf>(xml);
}

// These four casts are on references, so a holder of the wrong class throws std::bad_cast and
// fails the test, where a pointer cast would give null.
TEvtBasesTrab& evento01(IEventoeSocial& h) { return dynamic_cast<TS5001&>(h).EvtBasesTrab(); }
TEvtIrrfBenef& evento02(IEventoeSocial& h) { return dynamic_cast<TS5002&>(h).EvtirrfBenef(); }
TEvtCS& evento11(IEventoeSocial& h) { return dynamic_cast<TS5011&>(h).EvtCS(); }
TEvtIrrf& evento12(IEventoeSocial& h) { return dynamic_cast<TS5012&>(h).EvtIrrf(); }

// The employer group that several cases share; cases without it show that the readers do not
// demand it.
const char kIdeEmp[] = "<ideEmpregador><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc></ideEmpregador>";

}  // namespace

// Each case is read twice: by the bare event class, for its success or failure, and by a holder
// from the factory, for its contents. A group missing from the document counts as success and
// leaves its members at their defaults, while a malformed number stops the reading.
TEST(Totalizadores, EdgeCasesOfTheFourReaders)
{
    registrarPadroes();
    const QString emp = QLatin1String(kIdeEmp);
    const QString base = QStringLiteral("<infoBaseCS><ind13>0</ind13><tpValor>11</tpValor><valor>1.00</valor></infoBaseCS>");
    // One category with three identical base rows and one calcTerc. The nested case puts it twice
    // into the first establishment, six base rows in all; each category must then report 3, and
    // not the 6 that a search through the whole establishment would give.
    const QString categ = QStringLiteral("<infoCategIncid><codCateg>101</codCateg>") + base + base + base +
                          QStringLiteral("<calcTerc><tpCR>121802</tpCR></calcTerc></infoCategIncid>");
    struct Caso {
        const char* nome;
        const char* tipo;
        QString corpo;
        // The result expected from the bare reader. It also decides whether the holder's SetXml
        // must accept the document or throw.
        bool lido;
        // Runs after a failed reading too, to check what was kept up to the failure.
        std::function<void(IEventoeSocial&)> confere;
    };
    const std::vector<Caso> casos = {
        {"S-5001 sem infoCp", "S5001",
         emp + "<ideTrabalhador><cpfTrab>12345678909</cpfTrab></ideTrabalhador>", true,
         [](IEventoeSocial& h) {
             EXPECT_EQ(evento01(h).IdeTrabalhador.cpfTrab, "12345678909");
             EXPECT_EQ(evento01(h).IdeEmpregador.NrInsc, "11222333");
             // The absent infoCp leaves an empty collection and no error.
             EXPECT_EQ(evento01(h).InfoCp.IdeEstabLot.Count(), 0);
         }},
        {"S-5001 aninhado: dois ideEstabLot, o primeiro com dois infoCategIncid de três bases e um calcTerc",
         "S5001",
         "<infoCp><ideEstabLot><nrInsc>1</nrInsc>" + categ + categ + "</ideEstabLot><ideEstabLot><nrInsc>2</nrInsc>"
         "</ideEstabLot></infoCp>",
         true,
         [](IEventoeSocial& h) {
             const auto& estab = evento01(h).InfoCp.IdeEstabLot;
             // Inside a lambda a failed ASSERT leaves just the lambda, so the indexing below is
             // skipped and the loop goes on with the next case.
             ASSERT_EQ(estab.Count(), 2);
             ASSERT_EQ(estab.Items(0).InfoCategIncid.Count(), 2);
             for (const auto& c : estab.Items(0).InfoCategIncid) {
                 EXPECT_EQ(c.InfoBaseCS.Count(), 3);
                 EXPECT_EQ(c.CalcTerc.Count(), 1);
             }
             EXPECT_EQ(estab.Items(1).nrInsc, "2");
             // The second establishment has no category of its own and must not receive those of
             // the first.
             EXPECT_EQ(estab.Items(1).InfoCategIncid.Count(), 0);
         }},
        {"S-5001 codSusp que não é número: pára e guarda o lido", "S5001",
         emp + "<ideTrabalhador><cpfTrab>12345678909</cpfTrab><procJudTrab><nrProcJud>1</nrProcJud>"
               "<codSusp>12a</codSusp></procJudTrab></ideTrabalhador><infoCpCalc><tpCR>1</tpCR></infoCpCalc>",
         false,
         [](IEventoeSocial& h) {
             // "12a" is not a number, so the reading stops at codSusp. The worker's cpfTrab comes
             // earlier in the document and is kept; infoCpCalc comes later and is not reached, so
             // its collection stays empty.
             EXPECT_EQ(evento01(h).IdeTrabalhador.cpfTrab, "12345678909");
             EXPECT_EQ(evento01(h).InfoCpCalc.Count(), 0);
         }},
        {"S-5001 etiquetas em outra caixa", "S5001",
         "<IDEEVENTO><PerApur>2018-08</PerApur></IDEEVENTO><ideTrabalhador><CPFTRAB>1</CPFTRAB></ideTrabalhador>",
         true,
         [](IEventoeSocial& h) {
             // Tag names match whatever their case: IDEEVENTO, PerApur and CPFTRAB all find their
             // members.
             EXPECT_EQ(evento01(h).IdeEvento.perApur, "2018-08");
             EXPECT_EQ(evento01(h).IdeTrabalhador.cpfTrab, "1");
         }},
        {"S-5002 sem infoIrrf", "S5002", emp + "<ideTrabalhador><cpfTrab>1</cpfTrab></ideTrabalhador>", true,
         [](IEventoeSocial& h) {
             EXPECT_EQ(evento02(h).IdeTrabalhador.cpfTrab, "1");
             EXPECT_EQ(evento02(h).InfoIrrf.Count(), 0);
         }},
        {"S-5002 idePgtoExt sem endExt; indNIF fora dos códigos", "S5002",
         "<infoIrrf><idePgtoExt><idePais><codPais>105</codPais><indNIF>7</indNIF><nifBenef>N1</nifBenef></idePais>"
         "</idePgtoExt></infoIrrf>",
         true,
         [](IEventoeSocial& h) {
             ASSERT_EQ(evento02(h).InfoIrrf.Count(), 1);
             const auto& ext = evento02(h).InfoIrrf.Items(0).idePgtoExt;
             EXPECT_EQ(ext.idePais.codPais, "105");
             // A number outside the known codes is tolerated, unlike a text that is no number: 7
             // gives infBeneficiaNIF, the reading succeeds, and the nifBenef that follows is still
             // read.
             EXPECT_EQ(ext.idePais.indNIF, infBeneficiaNIF);
             EXPECT_EQ(ext.idePais.nifBenef, "N1");
             EXPECT_EQ(ext.endExt.dscLograd, "");
             EXPECT_EQ(ext.endExt.nmCid, "");
         }},
        {"S-5011 sem infoCS", "S5011",
         "<ideEvento><indApuracao>2</indApuracao><perApur>2018</perApur></ideEvento>" + emp, true,
         [](IEventoeSocial& h) {
             // The code 2 stands for the annual period, which goes with a perApur that is a year
             // without a month.
             EXPECT_EQ(evento11(h).IdeEvento.IndApuracao, ipaAnual);
             EXPECT_EQ(evento11(h).IdeEvento.perApur, "2018");
             EXPECT_EQ(evento11(h).IdeEmpregador.NrInsc, "11222333");
             EXPECT_EQ(evento11(h).InfoCS.ideEstab.Count(), 0);
         }},
        {"S-5011 estabelecimento sem ideLotacao; basesRemun sem basesCp; tpCR como texto e como número", "S5011",
         "<infoCS><ideEstab><nrInsc>1</nrInsc><ideLotacao><codLotacao>L</codLotacao><basesRemun><indIncid>1</indIncid>"
         "<codCateg>101</codCateg></basesRemun></ideLotacao><infoCREstab><tpCR>0107001</tpCR></infoCREstab></ideEstab>"
         "<ideEstab><nrInsc>2</nrInsc></ideEstab><infoCRContrib><tpCR>010001</tpCR></infoCRContrib></infoCS>",
         true,
         [](IEventoeSocial& h) {
             const auto& cs = evento11(h).InfoCS;
             ASSERT_EQ(cs.ideEstab.Count(), 2);
             EXPECT_EQ(cs.ideEstab.Items(1).NrInsc, "2");
             EXPECT_EQ(cs.ideEstab.Items(1).ideLotacao.Count(), 0);
             ASSERT_EQ(cs.ideEstab.Items(0).ideLotacao.Count(), 1);
             const auto& remun = cs.ideEstab.Items(0).ideLotacao.Items(0).basesremun;
             ASSERT_EQ(remun.Count(), 1);
             EXPECT_EQ(remun.Items(0).codCateg, 101);
             // Without a basesCp group the amounts stay at Currency's default value; the first and
             // the last of the base and salary members are sampled.
             EXPECT_EQ(remun.Items(0).basesCp.vrBcCp00, Currency());
             EXPECT_EQ(remun.Items(0).basesCp.vrSalMat, Currency());
             // The same kind of code is kept in two ways. Here it is a number, so "0107001" loses
             // its leading zero and becomes 107001; in infoCRContrib it is a text, and "010001"
             // stays whole.
             EXPECT_EQ(cs.ideEstab.Items(0).infoCREstab.Items(0).tpCR, 107001);
             EXPECT_EQ(cs.infoCRContrib.Items(0).tpCR, "010001");
         }},
        {"S-5012 sem infoIRRF", "S5012", "<ideEvento><perApur>2018-08</perApur></ideEvento>" + emp, true,
         [](IEventoeSocial& h) {
             EXPECT_EQ(evento12(h).IdeEvento.perApur, "2018-08");
             EXPECT_EQ(evento12(h).InfoIRRF.InfoCRContrib.Count(), 0);
         }},
        {"S-5012 três infoCRContrib na ordem do documento", "S5012",
         "<infoIRRF><infoCRContrib><tpCR>3</tpCR></infoCRContrib><infoCRContrib><tpCR>1</tpCR></infoCRContrib>"
         "<infoCRContrib><tpCR>2</tpCR></infoCRContrib></infoIRRF>",
         true,
         [](IEventoeSocial& h) {
             const auto& cr = evento12(h).InfoIRRF.InfoCRContrib;
             ASSERT_EQ(cr.Count(), 3);
             // Document order 3, 1, 2 has to survive; sorting would give 1, 2, 3 and reading
             // backwards 2, 1, 3.
             EXPECT_EQ(QStringList({cr.Items(0).tpCR, cr.Items(1).tpCR, cr.Items(2).tpCR}),
                       QStringList({"3", "1", "2"}));
         }},
    };
    for (const Caso& c : casos) {
        // Adds the case name to each failure inside this turn of the loop, since all cases share
        // the same lines.
        SCOPED_TRACE(c.nome);
        const QString tipo = QLatin1String(c.tipo);
        const QByteArray doc = documento(tipo, c.corpo);
        // The bare reader reports a bad document through its result, while the holder below
        // reports the same document by throwing.
        EXPECT_EQ(lido(tipo, doc), c.lido);
        std::shared_ptr<IEventoeSocial> h = TFabricaTotalizadores::Criar(tipo);
        // Without a holder nothing below can run, so this ends the whole test and not only the
        // current case.
        ASSERT_NE(h, nullptr);
        // A document its holder cannot read is refused, and kept.
        if (c.lido)
            h->SetXml(doc);
        else
            EXPECT_THROW(h->SetXml(doc), std::runtime_error);
        // Holds on both paths: SetXml keeps the text even when it throws, so the refused document
        // can still be inspected or saved.
        EXPECT_EQ(h->Xml(), doc);
        c.confere(*h);
    }

    // A document of another root group is not read.
    for (const Tipo& t : kTipos) {
        SCOPED_TRACE(t.tipo);
        EXPECT_FALSE(lido(QLatin1String(t.tipo), "<eSocial><outro Id=\"ID1\"/></eSocial>"));
        // An unclosed tag must give false as well; an exception coming out of the reader would
        // fail this line.
        EXPECT_FALSE(lido(QLatin1String(t.tipo), "<eSocial><naoFecha>"));
    }
}

TEST(Totalizadores, TheSameTextIsReadOnceAndAnotherReplacesWhatWasRead)
{
    // The holder is created directly, so this test does not depend on what is registered in the
    // factory.
    TS5012 h;
    const QByteArray um = documento(QStringLiteral("S5012"),
                                    QStringLiteral("<infoIRRF><infoCRContrib><tpCR>1</tpCR></infoCRContrib></infoIRRF>"));
    h.SetXml(um);
    ASSERT_EQ(h.EvtIrrf().InfoIRRF.InfoCRContrib.Count(), 1);
    // A mark made by hand: the document says "ID9", so a second reading would overwrite it and
    // give itself away.
    h.EvtIrrf().Id = QStringLiteral("mexido");
    h.SetXml(um);
    EXPECT_EQ(h.EvtIrrf().Id, "mexido");  // not read again
    // A second reading that appended to the collection would give 2 here.
    EXPECT_EQ(h.EvtIrrf().InfoIRRF.InfoCRContrib.Count(), 1);

    const QByteArray dois = documento(
        QStringLiteral("S5012"), QStringLiteral("<infoIRRF><infoCRContrib><tpCR>2</tpCR></infoCRContrib></infoIRRF>"));
    h.SetXml(dois);
    EXPECT_EQ(h.Xml(), dois);
    // The new text differs, so it is read, and the document's own Id takes the place of the mark.
    EXPECT_EQ(h.EvtIrrf().Id, "ID9");
    ASSERT_EQ(h.EvtIrrf().InfoIRRF.InfoCRContrib.Count(), 1);  // nothing left of the first document
    EXPECT_EQ(h.EvtIrrf().InfoIRRF.InfoCRContrib.Items(0).tpCR, "2");
}

// Four kinds in two forms make eight documents. Each one goes through signing, schema validation
// alone, validation inside a result, and reading; the later steps use ASSERT because they mean
// nothing when an earlier one failed.
TEST(Totalizadores, SignedFixturesValidateAloneAndInAProcessingResultAndReadIntoTheirHolders)
{
    registrarPadroes();
    for (const Tipo& t : kTipos) {
        for (const char* forma : {"completo", "minimo"}) {
            const QString tipo = QLatin1String(t.tipo);
            SCOPED_TRACE((tipo + u'-' + QLatin1String(forma)).toStdString());
            // Signing comes before validation, so the schema check covers the signature element
            // too. The file name joins kind and form, as in "S5011-minimo".
            const QByteArray doc = assinado(fixture(tipo + u'-' + QLatin1String(forma)), QLatin1String(t.raiz));
            // The schema is named after the root group, evtCS-v02_04_02.xsd for S5011. An empty
            // text means valid; otherwise the messages of xmllint appear in the failure.
            ASSERT_EQ(servicetest::validarComXmllint(doc, schema(QLatin1String(t.raiz) + "-v02_04_02.xsd")), "");
            const QByteArray texto = resultado({tot(tipo, doc)});
            ASSERT_EQ(servicetest::validarComXmllint(texto, schema(QStringLiteral("RetornoProcessamentoLote-v1_3_0.xsd"))),
                      "");

            TRetConsultaLote r;
            // Like the event readers, this one takes the text of the document in Arquivo.
            r.Leitor.Arquivo = QString::fromUtf8(texto);
            ASSERT_TRUE(r.LerXml());
            ASSERT_EQ(r.RetEventos.Count(), 1);
            ASSERT_EQ(r.RetEventos.Items(0).tot.Count(), 1);
            const TtotCollectionItem& item = r.RetEventos.Items(0).tot.Items(0);
            ASSERT_NE(item.Evento, nullptr);
            // The holder must keep the exact bytes found inside the tot element, signature
            // included, and not a rewritten equivalent. The comparison works because assinado()
            // already removed the declaration and the outer white space.
            EXPECT_EQ(item.Evento->Xml(), doc);
            // Evento() of a holder must return that same object, not a copy or an inner one.
            EXPECT_EQ(item.Evento->Evento(), item.Evento.get());
            // Expected values exist only for the complete form; for the minimal one it is enough
            // that it validates, is read and is kept intact.
            if (QLatin1String(forma) != QLatin1String("completo"))
                continue;
            // The holder's actual class selects the list of values, as the item itself only
            // exposes the common interface.
            if (auto* h = holder<TS5001>(item)) {
                EXPECT_EQ(h->TipoEvento(), teS5001);
                conferir(valoresS5001(h->EvtBasesTrab()));
            } else if (auto* h = holder<TS5002>(item)) {
                EXPECT_EQ(h->TipoEvento(), teS5002);
                conferir(valoresS5002(h->EvtirrfBenef()));
            } else if (auto* h = holder<TS5011>(item)) {
                EXPECT_EQ(h->TipoEvento(), teS5011);
                conferir(valoresS5011(h->EvtCS()));
            } else if (auto* h = holder<TS5012>(item)) {
                EXPECT_EQ(h->TipoEvento(), teS5012);
                conferir(valoresS5012(h->EvtIrrf()));
            } else {
                // Reached when a holder exists but belongs to none of the four classes, so that
                // such a case cannot pass unnoticed.
                ADD_FAILURE() << "sem holder do tipo " << t.tipo;
            }
        }
    }
}

namespace {
QJsonObject totNoRoteiro(int evento, const char* tipo, const QByteArray& xml = {})
{
    // The index is the zero-based position of the event in the lot: 0 for the S-2190 and 1 for the
    // S-3000 in the test below. With no xml given the key is left out altogether, and the fake
    // service answers with a document of its own.
    QJsonObject o{{QStringLiteral("index"), evento}, {QStringLiteral("tipo"), QLatin1String(tipo)}};
    if (!xml.isEmpty())
        o.insert(QStringLiteral("xml"), QString::fromUtf8(xml));
    return o;
}
}  // namespace

// One lot is sent and then consulted twice by components that share nothing with the sender except
// the protocol and the event Ids. The first consult brings four readable totalisers, the second
// one that cannot be read and one that can.
TEST(Totalizadores, AConsultGivesEachTotItsHolderSavesItsFileAndReadsEveryReceipt)
{
    using servicetest::resposta;
    registrarPadroes();
    const QByteArray s5001 = assinado(fixture(QStringLiteral("S5001-completo")), QStringLiteral("evtBasesTrab"));
    const QByteArray s5002 = assinado(fixture(QStringLiteral("S5002-completo")), QStringLiteral("evtIrrfBenef"));
    // The same worker's bases with a suspension code that is not a number: its reader fails.
    QByteArray ilegivel = fixture(QStringLiteral("S5001-completo"));
    // The change is made before signing, so the signature covers the altered text and the bad
    // number is the only thing wrong. It relies on the fixture holding exactly
    // <codSusp>77</codSusp>; with other text there the replacement would do nothing.
    ilegivel.replace("<codSusp>77</codSusp>", "<codSusp>7x</codSusp>");
    ilegivel = assinado(ilegivel, QStringLiteral("evtBasesTrab"));
    const QString envio = QStringLiteral("envio"), consulta = QStringLiteral("consulta");
    // The answers follow the order of the calls: one send, two consults. The fake is created
    // before the components because its constructor writes the endpoint file; being destroyed
    // after them, it also removes that file last.
    servicetest::FakeeSocial fake(servicetest::roteiro(QJsonArray{
        resposta(envio, QStringLiteral("lote-aceito")),
        resposta(consulta, QStringLiteral("processado"),
                 QJsonObject{{QStringLiteral("tot"), QJsonArray{totNoRoteiro(0, "S5001", s5001), totNoRoteiro(0, "S5011"),
                                                               totNoRoteiro(1, "S5002", s5002), totNoRoteiro(1, "S5012")}}}),
        resposta(consulta, QStringLiteral("processado"),
                 QJsonObject{{QStringLiteral("tot"), QJsonArray{totNoRoteiro(0, "S5001", ilegivel),
                                                               totNoRoteiro(1, "S5012")}}})}));

    servicetest::Componente c;
    servicetest::preencherS2190(c.q.NaoPeriodicos().S2190.Add().EvtAdmPrelim());
    servicetest::preencherS3000(c.q.NaoPeriodicos().S3000.Add().EvtExclusao());
    c.q.AssinarEventos();
    // The filling helpers set no Id, so the Ids are taken only after AssinarEventos has run. The
    // order matters: ids[0] is the event with index 0 in the scripted answers, ids[1] the one with
    // index 1.
    const QStringList ids{c.q.NaoPeriodicos().S2190.Items(0).Evento().Id,
                          c.q.NaoPeriodicos().S3000.Items(0).Evento().Id};
    ASSERT_TRUE(c.q.Enviar(2));
    // Kept as a copy, since the consults below are made by other components.
    const QString protocolo = c.q.WebServices().EnvioLote().RetEnvioLote().DadosRecLote.Protocolo;

    // ---- each tot read into its holder ----
    servicetest::Componente lida;
    ASSERT_TRUE(lida.q.Consultar(protocolo));
    const QList<QJsonObject> pedidos = fake.pedidos();
    // One send and one consult so far. The check also protects the access to pedidos[1] below.
    ASSERT_EQ(pedidos.size(), 2);
    // The fake services note the problems they find in a request and in their own answer; both
    // lists must be empty for this consult.
    EXPECT_EQ(servicetest::FakeeSocial::lista(pedidos[1], "checks"), QStringList());
    EXPECT_EQ(servicetest::FakeeSocial::lista(pedidos[1], "answerChecks"), QStringList());
    TRetConsultaLote& r = lida.q.WebServices().ConsultaLote().RetConsultaLote();
    ASSERT_EQ(r.RetEventos.Count(), 2);
    // Events are looked up by Id, not by their position in the answer. The references point into
    // the component's result, so it must not be consulted again while they are in use.
    const TtotCollection& tot0 = r.EventoPorId(ids[0])->tot;
    const TtotCollection& tot1 = r.EventoPorId(ids[1])->tot;
    ASSERT_EQ(tot0.Count(), 2);
    ASSERT_EQ(tot1.Count(), 2);
    ASSERT_NE(holder<TS5001>(tot0.Items(0)), nullptr);
    conferir(valoresS5001(holder<TS5001>(tot0.Items(0))->EvtBasesTrab()));
    ASSERT_NE(holder<TS5011>(tot0.Items(1)), nullptr);
    // No xml was scripted for this one, so the value comes from the service's own S5011; one
    // member is enough to show that the right class read it. The same goes for the S5012 below.
    EXPECT_EQ(holder<TS5011>(tot0.Items(1))->EvtCS().InfoCS.InfoContrib.classTrib, "99");
    ASSERT_NE(holder<TS5002>(tot1.Items(0)), nullptr);
    conferir(valoresS5002(holder<TS5002>(tot1.Items(0))->EvtirrfBenef()));
    ASSERT_NE(holder<TS5012>(tot1.Items(1)), nullptr);
    EXPECT_EQ(holder<TS5012>(tot1.Items(1))->EvtIrrf().InfoIRRF.indExistInfo, 3);
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(r.EventoPorId(ids[i])->Recibo.nrRecibo.isEmpty()) << i;
    const QStringList arquivos = lida.arquivosDocs();
    // Each totaliser is saved as the event's Id, a hyphen and the tipo, so two of the same event
    // do not overwrite each other. The listing leaves subfolders out, so the files must lie
    // directly in the documents folder.
    for (const QString& nome : {ids[0] + QStringLiteral("-S5001.xml"), ids[0] + QStringLiteral("-S5011.xml"),
                                ids[1] + QStringLiteral("-S5002.xml"), ids[1] + QStringLiteral("-S5012.xml")})
        EXPECT_TRUE(arquivos.contains(nome)) << nome.toStdString() << " em " << arquivos.join(u' ').toStdString();
    // A search rather than an equality: the file may have something around the document, but the
    // signed bytes must be there unchanged.
    EXPECT_TRUE(lida.ler(ids[1] + QStringLiteral("-S5002.xml")).contains(s5002));
    EXPECT_TRUE(lida.ler(ids[0] + QStringLiteral("-S5011.xml")).contains("<X509Certificate>"));  // signed by the service

    // ---- one tot that cannot be read: the other tot and every receipt are still read ----
    servicetest::Componente falha;
    // The consult as a whole still succeeds although one of its totalisers cannot be read.
    ASSERT_TRUE(falha.q.Consultar(protocolo));
    // This is the third request, index 2. QList::value gives an empty object when there is none,
    // so a missing request ends in the failed check below and not in an access out of range.
    const QStringList problemas = servicetest::FakeeSocial::lista(fake.pedidos().value(2), "answerChecks");
    ASSERT_FALSE(problemas.isEmpty());
    // The fake service checks the documents it sends, so its complaint about S5001 confirms that
    // the altered text really was in the answer.
    EXPECT_TRUE(problemas.first().startsWith(QStringLiteral("S5001: "))) << problemas.join(u'\n').toStdString();
    TRetConsultaLote& f = falha.q.WebServices().ConsultaLote().RetConsultaLote();
    ASSERT_EQ(f.RetEventos.Count(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(f.EventoPorId(ids[i])->Recibo.nrRecibo.isEmpty()) << i;
    TS5001* parcial = holder<TS5001>(f.EventoPorId(ids[0])->tot.Items(0));
    // The holder is expected in place even though its reading failed, with whatever it read before
    // the bad code.
    ASSERT_NE(parcial, nullptr);
    EXPECT_EQ(parcial->EvtBasesTrab().IdeTrabalhador.cpfTrab, "12345678909");  // read up to the bad code
    // The complete fixture has two establishments, but they come after the bad suspension code and
    // are not reached.
    EXPECT_EQ(parcial->EvtBasesTrab().InfoCp.IdeEstabLot.Count(), 0);
    // In this answer the second event has a single totaliser, so the S5012 is at index 0, where
    // the first consult had it at 1.
    ASSERT_NE(holder<TS5012>(f.EventoPorId(ids[1])->tot.Items(0)), nullptr);
    // The unreadable document is saved like the others, so its text is not lost with the failed
    // reading.
    EXPECT_TRUE(falha.arquivosDocs().contains(ids[0] + QStringLiteral("-S5001.xml")));
}
