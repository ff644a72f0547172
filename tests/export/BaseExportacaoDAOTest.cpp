// Work-table persistence: copies and sequences, every writer, the finished-row
// invariant, answer parsing, deletes, catalogue checks and the row list.
#include "ExportDb.h"
#include "esocial/service/retorno/RetEnvioLote.h"
#include "export/codes/TabelasEventos.h"
#include "export/worktables/BaseExportacaoDAO.h"
#include "foundation/compression/CompactacaoService.h"
#include "foundation/routines/ConvertError.h"

#include <functional>

using exporttest::ExportDb;

namespace {

// Takes year, month, day, so dia(2018, 11, 20) is the same day as the '2018-11-20' written in the
// SQL texts below.
TDateTime dia(int a, int m, int d)
{
    return TDateTime::fromDate(QDate(a, m, d));
}

// A pending row of TabFp1010 (company 1, pay item 5) in restricted production.
rExportacao linha1010(int seque = 0, int opera = 0)
{
    // Only the sequence and the operation can be chosen here. Tests that need another company, pay
    // item or environment change the returned record before inserting it. Ambie 1 is restricted
    // production and 0 is production.
    rExportacao r;
    r.Empre = 1;
    r.Codig = 5;
    r.Compe = QStringLiteral("201811");
    r.Dtope = dia(2018, 11, 20);
    r.Opera = opera;
    r.Ambie = 1;
    r.Seque = seque;
    return r;
}

// Fills the table code and Exportacao only, which is where the writers find the key of their row.
// Consulta keeps its defaults, so the getSeque overload that searches by Consulta needs a record
// filled by hand.
rTransmissao transmissao(int nTabela, const rExportacao& r)
{
    rTransmissao t;
    t.nTabela = nTabela;
    t.Exportacao = r;
    return t;
}

// estado is a raw SQL value list, pasted as it is after the key. It must give all nine values in
// the order of the columns named below: status, protocol, event, hash, receipt, answer code, flow,
// reception time, processing time. When it is empty those columns are left out of the statement,
// so they are Null and the row is pending.
void inserir1010(ExportDb& base, const rExportacao& r, const QString& estado = QString())
{
    base.exec(QStringLiteral("Insert Into TabFp1010 (Empre_1010, Codig_1010, Compe_1010, Dtope_1010, Opera_1010, "
                             "Ambie_1010, Seque_1010%1) Values (%2, %3, '%4', '%5', %6, %7, %8%9)")
                  .arg(estado.isEmpty() ? QString() : QStringLiteral(", Statu_1010, Proto_1010, Event_1010, "
                                                                     "Hashe_1010, Recib_1010, Respo_1010, Fluxo_1010, "
                                                                     "Dtrec_1010, Dtpro_1010"))
                  .arg(r.Empre)
                  .arg(r.Codig)
                  .arg(r.Compe, r.Dtope.date().toString(Qt::ISODate))
                  .arg(r.Opera)
                  .arg(r.Ambie)
                  .arg(r.Seque)
                  .arg(estado.isEmpty() ? QString() : QStringLiteral(", ") + estado));
}

// Status 4, the first value, is what makes the row finished. The values follow the column order of
// inserir1010, so 202 is the answer code and the 2 after it the flow.
const QString finalizado = QStringLiteral("4, 'P1', 'ID1', 'H1', 'R1', 202, 2, '2018-11-01 10:00:00', "
                                          "'2018-11-01 11:00:00'");

// Every column of the row, as text, to compare before and after.
QString fotografia(ExportDb& base, const rExportacao& r)
{
    return base.scalar(QStringLiteral("Select Coalesce(Statu_1010, -1) || '|' || Coalesce(Fluxo_1010, -1) || '|' || "
                                      "Coalesce(Proto_1010, '~') || '|' || Coalesce(Event_1010, '~') || '|' || "
                                      "Coalesce(Hashe_1010, '~') || '|' || Coalesce(Recib_1010, '~') || '|' || "
                                      "Coalesce(Respo_1010, -1) || '|' || Coalesce(Cast(Dtrec_1010 As Varchar(30)), "
                                      "'~') || '|' || Coalesce(Cast(Dtpro_1010 As Varchar(30)), '~') || '|' || "
                                      "Coalesce(Octet_Length(Xmlen_1010), -1) || '|' || "
                                      "Coalesce(Octet_Length(Xmlrt_1010), -1) From TabFp1010 Where Empre_1010 = %1 "
                                      "And Codig_1010 = %2 And Opera_1010 = %3 And Seque_1010 = %4")
                           .arg(r.Empre)
                           .arg(r.Codig)
                           .arg(r.Opera)
                           .arg(r.Seque));
}

// A lot receipt with the values the tests look for: code 201, the protocol, and a reception time
// with milliseconds and an offset, both of which must be gone from the stored time.
const QString recibo = QStringLiteral(
    "<eSocial><retornoEnvioLoteEventos><ideEmpregador><tpInsc>1</tpInsc><nrInsc>27865757</nrInsc></ideEmpregador>"
    "<status><cdResposta>201</cdResposta><descResposta>Lote recebido com sucesso.</descResposta></status>"
    "<dadosRecepcaoLote><dhRecepcao>2018-08-31T10:20:30.123-03:00</dhRecepcao><versaoAplicativoRecepcao>1.0"
    "</versaoAplicativoRecepcao><protocoloEnvio>1.2.201808.0000000000000000001</protocoloEnvio>"
    "</dadosRecepcaoLote></retornoEnvioLoteEventos></eSocial>");

// The Id stands both on the outer evento and on the signed element inside it. Both are the marker
// %1, and the two-argument arg() fills every marker in one pass.
QString evento(const QString& id, const QString& digest)
{
    return QStringLiteral("<evento Id=\"%1\"><eSocial xmlns=\"x\"><evtTabRubrica Id=\"%1\"><ideRubrica>"
                          "<iniValid>2017-01</iniValid></ideRubrica></evtTabRubrica><Signature><SignedInfo>"
                          "<Reference><DigestValue>%2</DigestValue></Reference></SignedInfo></Signature></eSocial>"
                          "</evento>")
        .arg(id, digest);
}

// Events are joined in list order with nothing between them, so an event's index in the list,
// counted from 0, is its position in the lot.
QString lote(const QStringList& eventos)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><eSocial xmlns=\"l\"><envioLoteEventos grupo=\"1\">"
                          "<ideEmpregador><tpInsc>1</tpInsc><nrInsc>27865757</nrInsc></ideEmpregador><eventos>%1"
                          "</eventos></envioLoteEventos></eSocial>")
        .arg(eventos.join(QString()));
}

}  // namespace

// A copy gets the highest sequence of its target operation plus one. The start is 0:0
// (operation:sequence). Two alterations give 1:1 and 1:2, the deletion gives 2:1, and the
// inclusion gives 0:1 because the original row already holds sequence 0 of operation 0.
TEST(BaseExportacaoDAO, CopiesTakeTheNextSequenceOfTheirOperation)
{
    // The DAO is built without arguments, yet it works on the rows inserted through base and
    // reports through base.mensagens(). In the tests that use both, base therefore comes first.
    ExportDb base;
    TBaseExportacaoDAO dao;
    const rExportacao pendente = linha1010();
    inserir1010(base, pendente);

    ASSERT_TRUE(dao.fDuplicarRegistroComOperacaoParaAlterar(1010, pendente));
    ASSERT_TRUE(dao.fDuplicarRegistroComOperacaoParaAlterar(1010, pendente));
    ASSERT_TRUE(dao.fDuplicarRegistroComOperacaoParaExcluir(1010, pendente));
    ASSERT_TRUE(dao.fDuplicarRegistroComOperacaoParaIncluir(1010, pendente));
    // The inner select sorts the rows so that List joins them in a known order.
    EXPECT_EQ(base.scalar("Select List(Opera_1010 || ':' || Seque_1010, ',') From "
                          "(Select Opera_1010, Seque_1010 From TabFp1010 Order By Opera_1010, Seque_1010)"),
              QStringLiteral("0:0,0:1,1:1,1:2,2:1"));
    // The copies carry the key and no state.
    EXPECT_EQ(base.count("Select Count(*) From TabFp1010 Where Codig_1010 = 5 And Empre_1010 = 1 And "
                         "Compe_1010 = '201811' And Dtope_1010 = '2018-11-20' And Ambie_1010 = 1 And "
                         "Statu_1010 Is Null And Fluxo_1010 Is Null And Proto_1010 Is Null"),
              5);

    // The Seque of the record passed in plays no part in the search: it is 0 here and the answer
    // is still 2, the highest of operation 1. For operation 2 the highest is 1, so the incremented
    // value is 2.
    EXPECT_EQ(dao.getSeque(1010, linha1010(0, 1)), 2);
    EXPECT_EQ(dao.getSequeIncrementada(1010, linha1010(0, 2)), 2);
    // This overload searches by the key in Consulta, while Exportacao stays unfilled. It must
    // agree with the overload above on the same key.
    rTransmissao t;
    t.nTabela = 1010;
    t.Consulta.Empre = 1;
    t.Consulta.Codig = 5;
    t.Consulta.Compe = QStringLiteral("201811");
    t.Consulta.Dtope = dia(2018, 11, 20);
    t.Consulta.Ambie = 1;
    t.Consulta.Opera = 1;
    EXPECT_EQ(dao.getSeque(t), 2);
    t.Consulta.Codig = 6;  // another pay item has no row
    EXPECT_EQ(dao.getSeque(t), 0);
    // The DAO reports a failed statement as a message, so an empty list shows that none of the
    // calls above failed quietly.
    EXPECT_TRUE(base.mensagens().entries().isEmpty());
}

TEST(BaseExportacaoDAO, CopyCarriesTheTableOwnColumns)
{
    ExportDb base;
    TBaseExportacaoDAO dao;
    // S-1020: origin 1 (allotment) while no work-place row exists in the user's environment.
    rExportacao r;
    r.Empre = 1;
    r.Filia = 2;
    r.Codig = 7;
    r.Compe = QStringLiteral("201811");
    r.Dtope = dia(2018, 11, 20);
    r.Ambie = 1;
    base.exec(QStringLiteral("Insert Into TabFp1020 (Empre_1020, Filia_1020, Codig_1020, Compe_1020, Dtope_1020, "
                             "Opera_1020, Ambie_1020, Seque_1020, Local_1020) Values (9, 9, 9, '201811', "
                             "'2018-11-20', 0, 0, 0, 0)"));  // a work-place row, but of production
    // No row of company 1 was inserted beforehand: the copy is written from the record passed in,
    // not read from a stored row.
    ASSERT_TRUE(dao.fDuplicarRegistroComOperacaoParaIncluir(1020, r));
    EXPECT_EQ(base.scalar("Select Local_1020 From TabFp1020 Where Empre_1020 = 1"), QStringLiteral("1"));
    // Moving company 9's row into environment 1 is enough to change the origin of the next copy of
    // company 1, from 1 to 0. The lookup goes by environment, not by company.
    base.exec(QStringLiteral("Update TabFp1020 Set Ambie_1020 = 1 Where Empre_1020 = 9"));
    ASSERT_TRUE(dao.fDuplicarRegistroComOperacaoParaAlterar(1020, r));
    // The inclusion copy made before is still in the table with origin 1, so the operation has to
    // be part of the filter.
    EXPECT_EQ(base.scalar("Select Local_1020 From TabFp1020 Where Empre_1020 = 1 And Opera_1020 = 1"),
              QStringLiteral("0"));

    // S-2206: alteration date, effect date and description.
    rExportacao a;
    // As with S-1020, no row exists for this key. The dates and the description can only come from
    // the record, and the closing "1 1" is the first sequence of operation 1. The accented text
    // also shows that the character set survives the round trip.
    a.Empre = 1;
    a.Filia = 1;
    a.Codig = 3;
    a.Compe = QStringLiteral("201811");
    a.Dtope = dia(2018, 11, 20);
    a.Ambie = 1;
    a.DtAlt = dia(2018, 11, 5);
    a.DtEfr = dia(2018, 12, 1);
    a.DscAl = QStringLiteral("Mudança de função");
    ASSERT_TRUE(dao.fDuplicarRegistroComOperacaoParaAlterar(2206, a));
    EXPECT_EQ(base.scalar("Select DtAlt_2206 || ' ' || DtEfr_2206 || ' ' || DscAl_2206 || ' ' || Seque_2206 || ' ' "
                          "|| Opera_2206 From TabFp2206 Where Codig_2206 = 3"),
              QStringLiteral("2018-11-05 2018-12-01 Mudança de função 1 1"));
}

TEST(BaseExportacaoDAO, WritersStoreWhatTheEngineHandsThem)
{
    ExportDb base;
    TBaseExportacaoDAO dao;
    const rExportacao r = linha1010();
    inserir1010(base, r);
    const rTransmissao t = transmissao(1010, r);
    // Three distinct Id and digest pairs, so that the stored pair tells which position was picked.
    const QString enviado = lote({evento("ID1", "AAA="), evento("ID2", "BBB="), evento("ID3", "CCC=")});

    ASSERT_TRUE(dao.pSalvarXMLEnvioConsulta(enviado, t));
    // Positions count from 0, so 2 picks the third event, ID3 with CCC=. The Id and the digest
    // must come from the same event.
    ASSERT_TRUE(dao.pSalvarDadosDoEnvioConsulta(enviado, t, 2));
    ASSERT_TRUE(dao.pSalvarFluxo(TFluxoExportacao::EnvioLote, t));
    ASSERT_TRUE(dao.pSalvarXMLDoRetornoLote(recibo, t));
    // This writer takes the lot's receipt, that is, the code 201 and the protocol. The answer to a
    // single event goes through pSalvarDadosDoRetornoLote instead. The XML itself is stored by a
    // separate call, the one before.
    ASSERT_TRUE(dao.pSalvarDadosDoRetornoConsulta(recibo, t));
    ASSERT_TRUE(dao.pSalvarStatus(TStatusExportacao::Consultar, t));

    EXPECT_EQ(base.scalar("Select Event_1010 || ' ' || Hashe_1010 || ' ' || Fluxo_1010 || ' ' || Statu_1010 || ' ' "
                          "|| Respo_1010 || ' ' || Proto_1010 From TabFp1010"),
              QStringLiteral("ID3 CCC= 1 3 201 1.2.201808.0000000000000000001"));
    // The time is stored as written, without the milliseconds and without applying the -03:00
    // offset: 10:20:30.123-03:00 stays 10:20:30.
    EXPECT_EQ(base.scalar("Select Dtrec_1010 From TabFp1010"), QStringLiteral("31/08/2018 10:20:30"));
    // Stored compressed; decompresses to exactly what was exchanged.
    const QByteArray xmlen = base.bytes("Select Xmlen_1010 From TabFp1010");
    // What is stored is Base64 text, which is how a compressed value can be told from the plain
    // XML that GetXMLBanco also accepts below.
    EXPECT_TRUE(TCompactacaoService::isValidBase64(xmlen));
    EXPECT_EQ(TCompactacaoService().descompactarXML(xmlen), enviado);
    EXPECT_EQ(TBaseExportacaoDAO::GetXMLBanco(base.bytes("Select Xmlrt_1010 From TabFp1010")), recibo);
    // Older rows keep plain XML; it reads as it is.
    EXPECT_EQ(TBaseExportacaoDAO::GetXMLBanco(recibo.toUtf8()), recibo);

    // Id and digest given directly.
    ASSERT_TRUE(dao.pSalvarIdentificacaoEvento(QStringLiteral("ID9"), QStringLiteral("ZZZ="), t));
    EXPECT_EQ(base.scalar("Select Event_1010 || Hashe_1010 From TabFp1010"), QStringLiteral("ID9ZZZ="));
    // A lot without such an event leaves both empty.
    ASSERT_TRUE(dao.pSalvarDadosDoEnvioConsulta(enviado, t, 3));
    // The lot holds positions 0 to 2, so 3 is past its end. The call still succeeds and overwrites
    // the ID9 and ZZZ= saved just before. The brackets prove empty text, as a Null in the
    // concatenation would make the whole result Null.
    EXPECT_EQ(base.scalar("Select '[' || Event_1010 || Hashe_1010 || ']' From TabFp1010"), QStringLiteral("[]"));
    EXPECT_TRUE(base.mensagens().entries().isEmpty());
}

TEST(BaseExportacaoDAO, EventAnswerOfAWaitingAndOfAProcessedLot)
{
    ExportDb base;
    TBaseExportacaoDAO dao;
    const rExportacao r = linha1010();
    inserir1010(base, r);
    const rTransmissao t = transmissao(1010, r);

    // A lot still waiting: it has code 101 and a reception time, but no receipt number and no
    // processing time.
    const QString aguardando = QStringLiteral(
        "<retornoProcessamentoLoteEventos><status><cdResposta>101</cdResposta></status><dadosRecepcaoLote>"
        "<dhRecepcao>2018-08-31T10:20:30</dhRecepcao></dadosRecepcaoLote></retornoProcessamentoLoteEventos>");
    ASSERT_TRUE(dao.pSalvarDadosDoRetornoLote(aguardando, t));
    ASSERT_TRUE(dao.pSalvarStatus(aguardando, t));
    // Code 101 gives status 2. The missing receipt number is stored as empty text, while the
    // missing processing time stays Null, so the two columns have to be tested differently.
    EXPECT_EQ(base.scalar("Select Respo_1010 || ' ' || Statu_1010 || ' [' || Recib_1010 || '] ' || "
                          "Coalesce(Dtpro_1010, 'nulo') From TabFp1010"),
              QStringLiteral("101 2 [] nulo"));

    const QString processado = QStringLiteral(
        "<retornoEvento Id=\"ID1\"><recepcao><dhRecepcao>2018-09-01T08:00:01.5-03:00</dhRecepcao></recepcao>"
        "<processamento><cdResposta>202</cdResposta><dhProcessamento>2018-09-01T08:00:05</dhProcessamento>"
        "</processamento><recibo><nrRecibo>1.1.0000000000000000001</nrRecibo></recibo></retornoEvento>");
    // The data must be saved before the status. Code 202 turns the status into 4, and from then on
    // the row is finished and the data writer would leave it as it is.
    ASSERT_TRUE(dao.pSalvarDadosDoRetornoLote(processado, t));
    ASSERT_TRUE(dao.pSalvarStatus(processado, t));
    EXPECT_EQ(base.scalar("Select Respo_1010 || ' ' || Statu_1010 || ' ' || Recib_1010 From TabFp1010"),
              QStringLiteral("202 4 1.1.0000000000000000001"));
    // The fraction .5 and the offset are dropped here too, and the reception time replaces the one
    // stored from the waiting answer.
    EXPECT_EQ(base.scalar("Select Dtrec_1010 From TabFp1010"), QStringLiteral("01/09/2018 08:00:01"));
    EXPECT_EQ(base.scalar("Select Dtpro_1010 From TabFp1010"), QStringLiteral("01/09/2018 08:00:05"));
}

TEST(BaseExportacaoDAO, StatusOfAnAnswerCode)
{
    ExportDb base;
    TBaseExportacaoDAO dao;
    const rExportacao r = linha1010();
    inserir1010(base, r);
    const rTransmissao t = transmissao(1010, r);
    struct Caso {
        QString xml;
        QString statu;
    };
    // All cases run on the same row, one after the other. None of them leads to status 4, which
    // would freeze the row and make every later case read an old value.
    const Caso casos[] = {
        {QStringLiteral("<cdResposta>101</cdResposta>"), QStringLiteral("2")},
        {QStringLiteral("<cdResposta>401</cdResposta>"), QStringLiteral("1")},
        {QStringLiteral("<cdResposta>999</cdResposta>"), QStringLiteral("0")},
        {QStringLiteral("<a/>"), QStringLiteral("0")},
        // the code of "processamento" wins over the lot's
        {QStringLiteral("<status><cdResposta>201</cdResposta></status><processamento><cdResposta>301</cdResposta>"
                        "</processamento>"),
         QStringLiteral("1")},
    };
    for (const Caso& c : casos) {
        // An unknown code or a missing one is no error here: the call returns true and stores 0.
        // The writers of the answer data raise EConvertError when the code is missing or is not a
        // number.
        ASSERT_TRUE(dao.pSalvarStatus(c.xml, t));
        EXPECT_EQ(base.scalar("Select Statu_1010 From TabFp1010"), c.statu) << c.xml.toStdString();
    }
}

// A receipt that cannot be read fails before any statement, so the row keeps its state.
TEST(BaseExportacaoDAO, UnreadableReceiptCodeRaises)
{
    ExportDb base;
    TBaseExportacaoDAO dao;
    const rExportacao r = linha1010();
    inserir1010(base, r);
    const rTransmissao t = transmissao(1010, r);
    const QString antes = fotografia(base, r);
    // Three ways for the code to be unreadable: not a number, element missing, and no text at all.
    // A protocol that could be read does not save the answer, since the code is needed as well.
    for (const QString& xml : {QStringLiteral("<cdResposta>abc</cdResposta><protocoloEnvio>P</protocoloEnvio>"),
                               QStringLiteral("<protocoloEnvio>P</protocoloEnvio>"), QString()})
        EXPECT_THROW(dao.pSalvarDadosDoRetornoConsulta(xml, t), EConvertError) << xml.toStdString();
    EXPECT_THROW(dao.pSalvarDadosDoRetornoLote(QStringLiteral("<cdResposta>x1</cdResposta>"), t), EConvertError);
    // One comparison after all four calls is enough, because the first snapshot was taken before
    // any of them and a partial write would still show.
    EXPECT_EQ(fotografia(base, r), antes);
}

// The receipt reader and the export's text reader take a code alike: both read
// it, to the same value, or both find the answer unreadable and no row changes.
TEST(BaseExportacaoDAO, ReceiptReaderAndTextReaderAgreeOnTheCode)
{
    ExportDb base;
    TBaseExportacaoDAO dao;
    const rExportacao r = linha1010();
    inserir1010(base, r);
    const rTransmissao t = transmissao(1010, r);
    // Blanks around the digits and leading zeros are accepted, so " 0202 " is 202. 2147483647 is
    // the largest 32-bit signed value and the next number is refused. 4294967497 is 2^32 + 201 and
    // would wrap to 201 if cut to 32 bits. "2a0b1" and "20 1" would also become 201 if stray
    // characters were skipped. Signs are refused, even a plus, and so are digits outside ASCII.
    const struct {
        const char* codigo;
        int valor;  // -1: unreadable
    } casos[] = {
        {"201", 201},         {" 0202 ", 202},       {"2147483647", 2147483647}, {"2147483648", -1},
        {"4294967497", -1},   {"-201", -1},          {"+201", -1},               {"2a0b1", -1},
        {"20 1", -1},         {"\xef\xbc\x92\xef\xbc\x90\xef\xbc\x91", -1},  // full-width digits
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        const QString xml = QStringLiteral("<eSocial><retornoEnvioLoteEventos><status><cdResposta>%1</cdResposta>"
                                           "</status><dadosRecepcaoLote><protocoloEnvio>P</protocoloEnvio>"
                                           "</dadosRecepcaoLote></retornoEnvioLoteEventos></eSocial>")
                                .arg(QString::fromUtf8(c.codigo));
        // Hides the file-level recibo text. This object is the structured reader, whose verdict is
        // compared with that of the DAO's text reader on the same XML.
        esocial::TRetEnvioLote recibo;
        recibo.Leitor.Arquivo = xml;
        const bool lidoPeloLeitor = recibo.LerXml();
        // Taken anew for each case, because a readable code changes the row and the next case
        // starts from that state.
        const QString antes = fotografia(base, r);
        bool lidoPeloTexto = true;
        // Raising and not raising are both valid outcomes, depending on the case, so the result is
        // kept in a flag and judged below together with the other reader's.
        try {
            dao.pSalvarDadosDoRetornoConsulta(xml, t);
        } catch (const EConvertError&) {
            lidoPeloTexto = false;
            EXPECT_EQ(fotografia(base, r), antes);
        }
        EXPECT_EQ(lidoPeloLeitor, c.valor >= 0);
        EXPECT_EQ(lidoPeloTexto, c.valor >= 0);
        // The values are compared only when the code is readable. For an unreadable one the writer
        // of event answers must raise as well, so that both kinds of answer follow the same rule.
        if (c.valor >= 0) {
            EXPECT_EQ(recibo.Status.cdResposta, c.valor);
            EXPECT_EQ(base.scalar("Select Respo_1010 From TabFp1010"), QString::number(c.valor));
        }
        else
            EXPECT_THROW(dao.pSalvarDadosDoRetornoLote(xml, t), EConvertError) << "the event's answer alike";
    }
}

// No writer changes or deletes a finished row; each does change an unfinished one.
TEST(BaseExportacaoDAO, FinishedRowIsNeverChangedByAnyWriter)
{
    ExportDb base;
    TBaseExportacaoDAO dao;
    // The two rows differ only in sequence and status. A writer that left the sequence out of its
    // filter, or ignored the status, would be caught by one of the two comparisons in the loop.
    const rExportacao fim = linha1010(0);
    const rExportacao aberta = linha1010(1);
    inserir1010(base, fim, finalizado);
    // The same values as finalizado except for status 3 in place of 4, so nothing but the status
    // can explain why one row changes and the other does not.
    const QString emConsulta =
        QStringLiteral("3, 'P1', 'ID1', 'H1', 'R1', 202, 2, '2018-11-01 10:00:00', '2018-11-01 11:00:00'");
    // Each value offered to the writers differs from the stored one (IDX against ID1, 401 against
    // 202, R9 against R1, P9 against P1, 2019 against 2018). With equal values a successful write
    // would look like none.
    const QString outro = lote({evento("IDX", "DDD=")});
    const QString resposta = QStringLiteral("<processamento><cdResposta>401</cdResposta><dhProcessamento>"
                                            "2019-01-01T00:00:00</dhProcessamento></processamento><nrRecibo>R9"
                                            "</nrRecibo><dhRecepcao>2019-01-01T00:00:00</dhRecepcao>"
                                            "<protocoloEnvio>P9</protocoloEnvio>");
    using Escritor = std::function<bool(const rTransmissao&)>;
    // A writer is covered by the finished-row rule only if it is in this list, so a new one has to
    // be added here. The lambdas give the different signatures one shape, and pSalvarStatus
    // appears twice because it has an overload for a status and one for an XML.
    const QList<QPair<const char*, Escritor>> escritores = {
        {"XmlEnvio", [&](const rTransmissao& t) { return dao.pSalvarXMLEnvioConsulta(outro, t); }},
        {"XmlRetornoConsulta", [&](const rTransmissao& t) { return dao.pSalvarXMLRetornoConsulta(resposta, t); }},
        {"XmlRetornoLote", [&](const rTransmissao& t) { return dao.pSalvarXMLDoRetornoLote(resposta, t); }},
        {"DadosEnvio", [&](const rTransmissao& t) { return dao.pSalvarDadosDoEnvioConsulta(outro, t); }},
        {"Identificacao",
         [&](const rTransmissao& t) { return dao.pSalvarIdentificacaoEvento(QStringLiteral("IDY"), "E", t); }},
        {"RetornoConsulta", [&](const rTransmissao& t) { return dao.pSalvarDadosDoRetornoConsulta(resposta, t); }},
        {"RetornoLote", [&](const rTransmissao& t) { return dao.pSalvarDadosDoRetornoLote(resposta, t); }},
        {"Fluxo", [&](const rTransmissao& t) { return dao.pSalvarFluxo(TFluxoExportacao::SemOperacao, t); }},
        {"Status", [&](const rTransmissao& t) { return dao.pSalvarStatus(TStatusExportacao::Erro, t); }},
        {"StatusXml", [&](const rTransmissao& t) { return dao.pSalvarStatus(resposta, t); }},
    };
    for (const auto& [nome, escrever] : escritores) {
        // The open row is built again for each writer, since the one before has changed it. The
        // finished row is inserted once and must last through the whole loop.
        base.exec(QStringLiteral("Delete From TabFp1010 Where Seque_1010 = 1"));
        inserir1010(base, aberta, emConsulta);
        const QString antesFim = fotografia(base, fim);
        const QString antesAberta = fotografia(base, aberta);
        // Writing to a finished row returns true although nothing changes. True means that no
        // statement failed, not that a row was updated.
        EXPECT_TRUE(escrever(transmissao(1010, fim))) << nome;
        EXPECT_TRUE(escrever(transmissao(1010, aberta))) << nome;
        EXPECT_EQ(fotografia(base, fim), antesFim) << nome;
        EXPECT_NE(fotografia(base, aberta), antesAberta) << nome;
    }
    // Deletion follows the same rule: both calls return true, but only the open row goes and
    // sequence 0 remains.
    EXPECT_TRUE(dao.pDeletarRegistroDoBanco(transmissao(1010, fim)));
    EXPECT_TRUE(dao.pDeletarRegistroDoBanco(transmissao(1010, aberta)));
    EXPECT_EQ(base.scalar("Select List(Seque_1010) From TabFp1010"), QStringLiteral("0"));
    EXPECT_TRUE(base.mensagens().entries().isEmpty());
}

TEST(BaseExportacaoDAO, FailedWriteWarnsRollsBackAndReportsFalse)
{
    ExportDb base;
    TBaseExportacaoDAO dao;
    const rExportacao r = linha1010();
    inserir1010(base, r);
    // An Id longer than the column.
    EXPECT_FALSE(dao.pSalvarIdentificacaoEvento(QString(40, QLatin1Char('X')), QStringLiteral("H"),
                                                transmissao(1010, r)));
    // The exception of the database does not reach the caller. It gets false and the user gets
    // this message, while the column stays Null, as it was before.
    EXPECT_EQ(base.mensagens().lastText(), QStringLiteral("Não foi possível salvar os dados do retorno da consulta !"));
    EXPECT_EQ(base.scalar("Select Coalesce(Event_1010, 'nulo') From TabFp1010"), QStringLiteral("nulo"));
    // A code without a work table never reaches a statement.
    EXPECT_FALSE(dao.pSalvarFluxo(TFluxoExportacao::EnvioLote, transmissao(3000, r)));
    EXPECT_EQ(base.mensagens().lastText(), QStringLiteral("Não foi possível salvar o fluxo de envio!"));
    EXPECT_FALSE(dao.fDuplicarRegistroComOperacaoParaAlterar(1035, r));
    EXPECT_EQ(base.mensagens().lastText(), QStringLiteral("Não foi possível duplicar o registro !"));
    // On failure getSeque returns 0, the same value as for a key without rows. Only the message
    // tells the two apart.
    EXPECT_EQ(dao.getSeque(1298, r), 0);
    EXPECT_EQ(base.mensagens().lastText(), QStringLiteral("Não foi possível consultar o número da sequência !"));
}

TEST(BaseExportacaoDAO, AnswerTimes)
{
    struct Caso {
        QString texto;
        QDateTime esperado;  // invalid: nothing
    };
    // The first two texts give the same time, since milliseconds and offset are cut off without
    // converting. A date alone means midnight. Year 1 counts as no time, and 30 February is
    // refused rather than moved into March.
    const Caso casos[] = {
        {QStringLiteral("2018-08-31T10:20:30.123-03:00"), QDateTime(QDate(2018, 8, 31), QTime(10, 20, 30))},
        {QStringLiteral("2018-08-31T10:20:30"), QDateTime(QDate(2018, 8, 31), QTime(10, 20, 30))},
        {QStringLiteral("2018-08-31"), QDateTime(QDate(2018, 8, 31), QTime(0, 0, 0))},
        {QString(), {}},
        {QStringLiteral("01/01/0001 00:00:00"), {}},
        {QStringLiteral("2018-02-30T10:00:00"), {}},
        {QStringLiteral("ontem"), {}},
    };
    for (const Caso& c : casos) {
        const auto v = fDataHoraResposta(c.texto);
        EXPECT_EQ(v.has_value(), c.esperado.isValid()) << c.texto.toStdString();
        // A failed EXPECT does not end the test, so this guard keeps an empty optional from being
        // read after a mismatch above.
        if (v && c.esperado.isValid()) {
            EXPECT_EQ(*v, c.esperado) << c.texto.toStdString();
        }
    }
}

TEST(BaseExportacaoDAO, EventsOfALotByPosition)
{
    const QString enviado = lote({evento("ID1", "AAA="), evento("ID2", "BBB=")});
    const QList<TIdentificacaoEvento> eventos = fIdentificacoesEventosLote(enviado.toUtf8());
    // ASSERT rather than EXPECT, because the at() calls below need both elements to exist.
    ASSERT_EQ(eventos.size(), 2);
    EXPECT_EQ(eventos.at(0).Id, QStringLiteral("ID1"));
    EXPECT_EQ(eventos.at(1).Id, QStringLiteral("ID2"));
    EXPECT_EQ(eventos.at(1).Digest, QStringLiteral("BBB="));
    // XML that breaks off in the middle gives an empty list and no exception.
    EXPECT_TRUE(fIdentificacoesEventosLote("<eventos><evento").isEmpty());
    // No entity of the text is expanded, and no external one is fetched.
    const QByteArray comEntidade =
        "<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><x><eventos><evento Id=\"&e;\"/></eventos></x>";
    const auto lidos = fIdentificacoesEventosLote(comEntidade);
    // Both outcomes pass: no event read at all, or an event whose Id does not hold the content of
    // the file.
    for (const auto& e : lidos)
        EXPECT_FALSE(e.Id.contains(QLatin1String("root"))) << e.Id.toStdString();
}

TEST(BaseExportacaoDAO, RowsOfAProtocol)
{
    ExportDb base;
    TBaseExportacaoDAO dao;
    inserir1010(base, linha1010(0), QStringLiteral("3, 'P1', 'ID1', 'H', '', 201, 1, Null, Null"));
    // Same company, operation and sequence as the first row. Only the pay item differs, and that
    // is what makes it a separate row under the same protocol.
    rExportacao outra = linha1010(0);
    outra.Codig = 8;
    inserir1010(base, outra, QStringLiteral("3, 'P1', 'ID2', 'H', '', 201, 1, Null, Null"));
    rExportacao terceira = linha1010(0);
    terceira.Codig = 9;
    inserir1010(base, terceira, QStringLiteral("3, 'P2', 'ID3', 'H', '', 201, 1, Null, Null"));

    // The blanks around the protocol are trimmed before the search, so "  P1 " finds the two rows
    // of P1 and leaves out the one of P2.
    const rArrTransmissao linhas = dao.fPegarTodosRegistrosComMesmoProtocolo(QStringLiteral("  P1 "), 1010);
    ASSERT_EQ(linhas.size(), 2);
    QStringList eventos;
    for (const rTransmissao& t : linhas) {
        EXPECT_EQ(t.nTabela, 1010);
        EXPECT_EQ(t.Exportacao.Empre, 1);
        EXPECT_EQ(t.Exportacao.Compe, QStringLiteral("201811"));
        EXPECT_EQ(t.Exportacao.Dtope, dia(2018, 11, 20));
        EXPECT_EQ(t.Exportacao.Ambie, 1);
        // The row's key comes back in Exportacao, ready to be passed to the writers, while the
        // event Id comes back in Consulta.
        eventos << t.Consulta.Event + QLatin1Char(':') + QString::number(t.Exportacao.Codig);
    }
    // Sorted first, so that the test does not depend on the order in which the rows are returned.
    eventos.sort();
    EXPECT_EQ(eventos, QStringList({"ID1:5", "ID2:8"}));
    EXPECT_TRUE(dao.fPegarTodosRegistrosComMesmoProtocolo(QStringLiteral("P9"), 1010).isEmpty());
}

TEST(BaseExportacaoDAO, RemovalOfACompanyRestrictedProductionRows)
{
    ExportDb base;
    TBaseExportacaoDAO dao;
    inserir1010(base, linha1010(0), finalizado);  // restricted production, finished: removed too
    // The two rows that must survive each miss one condition: this one is of company 1 but in
    // production, the next is in restricted production but of company 2.
    rExportacao producao = linha1010(0);
    producao.Ambie = 0;
    inserir1010(base, producao);
    rExportacao outraEmpresa = linha1010(0);
    outraEmpresa.Empre = 2;
    inserir1010(base, outraEmpresa);
    // The removal reaches across work tables with different keys. TabFp1000 is filled here without
    // branch or item columns, TabFp2306 with both.
    base.exec(QStringLiteral("Insert Into TabFp1000 (Empre_1000, Compe_1000, Dtope_1000, Opera_1000, Ambie_1000, "
                             "Seque_1000) Values (1, '201811', '2018-11-20', 0, 1, 0)"));
    base.exec(QStringLiteral("Insert Into TabFp2306 (Empre_2306, Filia_2306, Codig_2306, Compe_2306, Dtope_2306, "
                             "Opera_2306, Ambie_2306, Seque_2306, DtAlt_2306) Values (1, 1, 1, '201811', "
                             "'2018-11-20', 0, 1, 0, '2018-11-20')"));

    // Unlike pDeletarRegistroDoBanco, which spares a finished row, this call removes rows in every
    // status.
    EXPECT_TRUE(dao.pDeletarTodosDadosEmpresaNoBanco(1));
    EXPECT_EQ(base.count("Select Count(*) From TabFp1010 Where Empre_1010 = 1 And Ambie_1010 = 1"), 0);
    EXPECT_EQ(base.count("Select Count(*) From TabFp1010 Where Ambie_1010 = 0"), 1);
    EXPECT_EQ(base.count("Select Count(*) From TabFp1010 Where Empre_1010 = 2"), 1);
    EXPECT_EQ(base.count("Select Count(*) From TabFp1000"), 0);
    EXPECT_EQ(base.count("Select Count(*) From TabFp2306"), 0);
    EXPECT_TRUE(base.mensagens().entries().isEmpty());
}

TEST(BaseExportacaoDAO, TableChecks)
{
    ExportDb base;
    TBaseExportacaoDAO dao;
    // Names are compared without regard to case or to surrounding blanks.
    EXPECT_TRUE(dao.fExisteTabelaNoBanco(QStringLiteral(" tabfp1000 ")));
    EXPECT_TRUE(dao.fExisteTabelaNoBanco(QStringLiteral("TABFP2306")));
    EXPECT_FALSE(dao.fExisteTabelaNoBanco(QStringLiteral("TABFP1035")));
    EXPECT_FALSE(dao.fExisteTabelaNoBanco(QStringLiteral("RDB$RELATIONS")));  // system tables are not user tables
    // The quote belongs to the name being looked up. No table has that name, so the answer is
    // false and the rest of the text does not act as a condition.
    EXPECT_FALSE(dao.fExisteTabelaNoBanco(QStringLiteral("TABFP1000' Or '1' = '1")));
    // Only the names found come back, trimmed and in upper case: three go in and two come out, so
    // a caller must not compare them with its own spelling.
    QStringList achadas =
        dao.fExistemTabelasNoBanco({QStringLiteral("TabFp1000"), QStringLiteral("TabFp1035"), QStringLiteral(" tabfp1299")});
    achadas.sort();
    EXPECT_EQ(achadas, QStringList({"TABFP1000", "TABFP1299"}));
    // An empty list has to be answered without a failed statement, as SQL does not accept an empty
    // In ().
    EXPECT_TRUE(dao.fExistemTabelasNoBanco({}).isEmpty());
    EXPECT_TRUE(base.mensagens().entries().isEmpty());
}

TEST(BaseExportacaoDAO, RowListKeepsToTheCompaniesTheUserMayAccess)
{
    ExportDb base;
    TBaseExportacaoDAO dao;
    for (int empresa : {1, 2})
        base.exec(QStringLiteral("Insert Into TabFp1000 (Empre_1000, Compe_1000, Dtope_1000, Opera_1000, Ambie_1000, "
                                 "Seque_1000) Values (%1, '201811', '2018-11-20', 0, 1, 0)")
                      .arg(empresa));
    EXPECT_EQ(dao.fListarRegistros(1, 1000, 0).size(), 2);  // the supervisor sees both; S-1000 is not filtered by company
    EXPECT_TRUE(dao.fListarRegistros(0, 1000, 0).isEmpty());  // production has none

    // The list takes the user and the supervisor flag from these globals, not from arguments, so
    // both must be set before the call. With the flag off, company 2 drops out.
    StrUsuarioLogado = QStringLiteral("USUARIO");
    BolSupervisor = false;
    const QList<TRegistroTrabalho> linhas = dao.fListarRegistros(1, 1000, 0);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas.first().Dados.Empre, 1);
    EXPECT_EQ(linhas.first().Razao, QStringLiteral("METALÚRGICA HORIZONTE LTDA"));
    EXPECT_TRUE(linhas.first().Dados.Envio);
}

TEST(BaseExportacaoDAO, RowListOffersRowsBySendableStateAndOperation)
{
    ExportDb base;
    TBaseExportacaoDAO dao;
    struct Caso {
        int opera;
        QString statu;
        bool envio;
    };
    // In these cases the status alone decides: Null and 1 can be sent, while 0, 2 and 4 cannot,
    // whatever the operation is.
    const Caso casos[] = {{0, "Null", true}, {0, "1", true}, {3, "1", true}, {0, "2", false},
                          {1, "Null", true}, {2, "0", false}, {0, "4", false}};
    // The sequence doubles as the index into casos, which lets the check below find the case of
    // each row in whatever order the list comes.
    int seque = 0;
    for (const Caso& c : casos)
        base.exec(QStringLiteral("Insert Into TabFp1010 (Empre_1010, Codig_1010, Compe_1010, Dtope_1010, Opera_1010, "
                                 "Ambie_1010, Seque_1010, Statu_1010) Values (1, 5, '201811', '2018-11-20', %1, 1, "
                                 "%2, %3)")
                      .arg(c.opera)
                      .arg(seque++)
                      .arg(c.statu));
    const QList<TRegistroTrabalho> linhas = dao.fListarRegistros(1, 1010, 1);
    // Rows that cannot be sent are listed too, only with Envio false.
    ASSERT_EQ(linhas.size(), std::size(casos));
    for (const TRegistroTrabalho& l : linhas) {
        const Caso& c = casos[l.Dados.Seque];
        EXPECT_EQ(l.Dados.Envio, c.envio) << c.opera << "/" << c.statu.toStdString();
    }
    EXPECT_TRUE(dao.fListarRegistros(1, 1010, 2).isEmpty());  // another company
}

TEST(BaseExportacaoDAO, RowListTellsWhetherAnAnswerIsStored)
{
    ExportDb base;
    // xmlen and xmlrt are SQL literals with their own quotes, which lets a case tell Null from an
    // empty text. Both count as no answer.
    struct Caso {
        const char* xmlen;
        const char* xmlrt;
        bool temRetorno;
    };
    // Only a stored answer with something in it counts; the XML sent alone does not.
    const Caso casos[] = {{"Null", "Null", false}, {"'<envio/>'", "Null", false}, {"Null", "''", false},
                          {"'<envio/>'", "'<retorno/>'", true}, {"Null", "'<retorno/>'", true}};
    // The index is stored as the sequence, so each listed row leads back to its case.
    for (int i = 0; i < static_cast<int>(std::size(casos)); ++i)
        base.exec(QStringLiteral("Insert Into TabFp1010 (Empre_1010, Codig_1010, Compe_1010, Dtope_1010, Opera_1010, "
                                 "Ambie_1010, Seque_1010, Xmlen_1010, Xmlrt_1010) Values (1, 5, '201811', "
                                 "'2018-11-20', 0, 1, %1, %2, %3)")
                      .arg(i)
                      .arg(QLatin1String(casos[i].xmlen), QLatin1String(casos[i].xmlrt)));
    const QList<TRegistroTrabalho> linhas = TBaseExportacaoDAO().fListarRegistros(1, 1010, 1);
    ASSERT_EQ(linhas.size(), std::size(casos));
    for (const TRegistroTrabalho& l : linhas) {
        const Caso& c = casos[l.Dados.Seque];
        EXPECT_EQ(l.TemXmlRetorno, c.temRetorno) << c.xmlen << " / " << c.xmlrt;
    }
}

TEST(BaseExportacaoDAO, RowListLatestStateHidesRowsOlderThanTheLastFinished)
{
    ExportDb base;
    TBaseExportacaoDAO dao;
    // The finished row has the lower sequence but the later reception, 1 November against 1
    // October for sequence 1. Age therefore goes by the reception time; by sequence, the rejected
    // row would count as the newer one.
    inserir1010(base, linha1010(0), QStringLiteral("4, 'P1', 'ID1', 'H', 'R', 202, 2, '2018-11-01 10:00:00', Null"));
    inserir1010(base, linha1010(1), QStringLiteral("1, 'P0', 'ID0', 'H', '', 401, 2, '2018-10-01 10:00:00', Null"));
    rExportacao outroItem = linha1010(0);
    outroItem.Codig = 6;
    inserir1010(base, outroItem);  // a key without a finished row stays
    // Without the parameter set below nothing is hidden and all three rows are listed.
    EXPECT_EQ(dao.fListarRegistros(1, 1010, 1).size(), 3);
    base.exec(QStringLiteral("Update Or Insert Into TabEsParg (Modul_Parg, Codig_Parg, Empre_Parg, Valor_Parg) "
                             "Values ('EXML', '01', 0, '1') Matching (Modul_Parg, Codig_Parg, Empre_Parg)"));
    // The same DAO object gives a different result now, so the parameter is read on each call and
    // not kept from the first one.
    const QList<TRegistroTrabalho> linhas = dao.fListarRegistros(1, 1010, 1);
    QStringList chaves;
    for (const TRegistroTrabalho& l : linhas)
        chaves << QStringLiteral("%1/%2").arg(l.Dados.Codig).arg(l.Dados.Seque);
    chaves.sort();
    // Row 5/1 is gone because item 5 has a later finished row. Item 6 has none, so its pending row
    // stays.
    EXPECT_EQ(chaves, QStringList({"5/0", "6/0"}));
}
