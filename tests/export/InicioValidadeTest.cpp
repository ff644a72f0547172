// Start of validity: from the XML last accepted for the key (the row's own
// event inside a lot), else the obligation competence, raised to the activity
// start of the company.
#include "ExportDb.h"
#include "export/support/RotinasConstrutor.h"
#include "export/validity/InicioValidade.h"
#include "export/worktables/BaseExportacaoDAO.h"
#include "foundation/routines/ConvertError.h"

using exporttest::ExportDb;

namespace {

// The row being built: Opera and Seque are 1 here while finalizar stores Opera 0, so the lookup
// has to find the finished row without matching on the operation. Pay item 5 is the one finalizar
// writes.
rExportacao linha(int codig = 5)
{
    rExportacao r;
    r.Empre = 1;
    r.Codig = codig;
    r.Compe = QStringLiteral("201811");
    r.Dtope = TDateTime::fromDate(QDate(2018, 11, 20));
    r.Opera = 1;
    r.Ambie = 1;
    r.Seque = 1;
    return r;
}

// The event Id stands on both the wrapper and the evtTabRubrica element. The optional novaValidade
// goes inside alteracao after ideRubrica; with nova empty, %3 becomes nothing. The three values go
// into one arg call, so text inside one of them is not taken for a placeholder.
QString evento(const QString& id, const QString& iniValid, const QString& nova = QString())
{
    return QStringLiteral("<evento Id=\"%1\"><eSocial xmlns=\"e\"><evtTabRubrica Id=\"%1\"><infoRubrica><alteracao>"
                          "<ideRubrica><codRubr>5</codRubr><iniValid>%2</iniValid></ideRubrica>%3</alteracao>"
                          "</infoRubrica></evtTabRubrica></eSocial></evento>")
        .arg(id, iniValid,
             nova.isEmpty() ? QString() : QStringLiteral("<novaValidade><iniValid>%1</iniValid></novaValidade>").arg(nova));
}

QString lote(const QStringList& eventos)
{
    return QStringLiteral("<eSocial><envioLoteEventos grupo=\"1\"><eventos>%1</eventos></envioLoteEventos></eSocial>")
        .arg(eventos.join(QString()));
}

// A finished row of pay item 5 holding the XML (stored form or plain) and its event Id.
void finalizar(const QString& xml, const QString& id, bool compactado = true, int seque = 0,
               const QString& dtpro = QStringLiteral("2018-11-10 10:00:00"))
{
    // Status 4 makes the row a finished one. Seque is part of what tells two rows of the same item
    // apart, so a test storing two must pass different values.
    db::Query q(Dm->IdbKorven, &Dm->ItrKorven,
                QStringLiteral("Insert Into TabFp1010 (Empre_1010, Codig_1010, Compe_1010, Dtope_1010, Opera_1010, "
                               "Ambie_1010, Seque_1010, Statu_1010, Event_1010, Xmlen_1010, Dtpro_1010) Values (1, 5, "
                               "'201811', '2018-11-20', 0, 1, :Seque, 4, :Evento, :Xml, :Dtpro)"));
    q.param(QStringLiteral("Seque")).setInteger(seque);
    q.param(QStringLiteral("Evento")).setString(id);
    // The stored form goes through CompactarXML; with compactado false the column holds the bare
    // UTF-8 bytes.
    q.param(QStringLiteral("Xml")).setBytes(compactado ? TBaseExportacaoDAO::CompactarXML(xml) : xml.toUtf8());
    q.param(QStringLiteral("Dtpro")).setString(dtpro);
    q.exec();
    Dm->ItrKorven.commit();
}

}  // namespace

TEST(InicioValidade, WithoutAFinishedRowTheObligationCompetence)
{
    ExportDb base;
    EXPECT_EQ(TRotinasConstrutor::fGetIniValid(linha(), 1010), QStringLiteral("2017-01"));
    // The row keeps Ambie 1 in both calls, yet the result moves from 2017-01 to 2018-07: the
    // fallback follows the user's environment and not the row's.
    base.ambienteUsuario(0);
    EXPECT_EQ(TRotinasConstrutor::fGetIniValid(linha(), 1010), QStringLiteral("2018-07"));
    EXPECT_EQ(TRotinasConstrutor::fGetNovaValid(linha()), QStringLiteral("2018-07"));
}

TEST(InicioValidade, TheRowOwnEventOfTheLastAcceptedLot)
{
    ExportDb base;
    // Three events with different months in one lot: the Id stored with the row picks ID3 and so
    // 2017-04, where reading the first iniValid would give 2017-02.
    finalizar(lote({evento("ID1", "2017-02"), evento("ID2", "2017-03"), evento("ID3", "2017-04")}), "ID3");
    EXPECT_EQ(TRotinasConstrutor::fGetIniValid(linha(), 1010), QStringLiteral("2017-04"));
    // Another pay item has no finished row.
    EXPECT_EQ(TRotinasConstrutor::fGetIniValid(linha(6), 1010), QStringLiteral("2017-01"));
}

TEST(InicioValidade, NewValidityWinsAndTheNewestProcessedRowCounts)
{
    ExportDb base;
    finalizar(lote({evento("ID1", "2017-02", "2019-03")}), "ID1", true, 0, "2018-11-10 10:00:00");
    EXPECT_EQ(TRotinasConstrutor::fGetIniValid(linha(), 1010), QStringLiteral("2019-03"));
    // The second row was processed a day later but carries the earlier month, 2018-05 against
    // 2019-03. The processing time decides, not the highest validity.
    finalizar(lote({evento("ID7", "2018-05")}), "ID7", true, 1, "2018-11-11 10:00:00");
    EXPECT_EQ(TRotinasConstrutor::fGetIniValid(linha(), 1010), QStringLiteral("2018-05"));
}

TEST(InicioValidade, PlainXmlOfOlderVersionsIsRead)
{
    ExportDb base;
    finalizar(lote({evento("ID1", "2017-06")}), "ID1", false);
    EXPECT_EQ(TRotinasConstrutor::fGetIniValid(linha(), 1010), QStringLiteral("2017-06"));
}

TEST(InicioValidade, NeverBeforeTheActivityStart)
{
    ExportDb base;
    base.ambienteUsuario(0);
    // The obligation competence 2018-07 lies before the activity start, so the result is raised to
    // 2019-10; the day of the date is dropped.
    base.exec(QStringLiteral("Update TabGrEmpr Set Iniat_Empr = '2019-10-01' Where Codig_Empr = 1"));
    EXPECT_EQ(TRotinasConstrutor::fGetIniValid(linha(), 1010), QStringLiteral("2019-10"));
    EXPECT_EQ(TRotinasConstrutor::fGetNovaValid(linha()), QStringLiteral("2019-10"));
    // A null activity start sets no lower limit, and the obligation competence comes back
    // unchanged.
    base.exec(QStringLiteral("Update TabGrEmpr Set Iniat_Empr = Null Where Codig_Empr = 1"));
    EXPECT_EQ(TRotinasConstrutor::fGetNovaValid(linha()), QStringLiteral("2018-07"));
}

TEST(InicioValidade, AcceptedXmlWithoutValidityRaises)
{
    ExportDb base;
    // A finished row exists but its XML has no iniValid. This must raise an error and not fall
    // back to the obligation competence, which is kept for items without a finished row.
    finalizar(QStringLiteral("<eSocial><outro/></eSocial>"), "ID1");
    EXPECT_THROW(TRotinasConstrutor::fGetIniValid(linha(), 1010), EConvertError);
}
