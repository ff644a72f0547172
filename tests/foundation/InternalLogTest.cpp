#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "foundation/log/SistemaDeLogInterno.h"
#include "platform/Messages.h"
#include "support/QtPrint.h"
#include "support/TempFolder.h"

namespace {
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

rSistemaLog settingsIn(const QString& folder, bool registrar = true)
{
    rSistemaLog s;
    s.Registrar = registrar;
    s.CaminhoParaSalvarLog = folder;
    s.NomeDoArquivo = "Teste.Txt";
    s.CabecalhoDosLogs = "[Teste] - ";
    return s;
}
}

TEST(InternalLog, CreatesThenAppendsOneLinePerCall)
{
    testsupport::TempFolder tmp;
    const QString folder = tmp.path() + "/Log_Interno";
    TSistemaDeLogInterno log(settingsIn(folder));
    EXPECT_TRUE(QDir(folder).exists()) << "the constructor creates the folder";
    log.pSistemaDeLogInterno("primeira ação");
    log.pSistemaDeLogInterno("");
    log.pSistemaDeLogInterno("   ");
    log.pSistemaDeLogInterno("segunda");
    EXPECT_EQ(readAll(folder + "/Teste.Txt"),
              QString("[Teste] - primeira ação\r\n\r\n   \r\n[Teste] - segunda\r\n").toUtf8());
}

TEST(InternalLog, DisabledWriterCreatesNothing)
{
    testsupport::TempFolder tmp;
    TSistemaDeLogInterno log(settingsIn(tmp.path(), false));
    log.pSistemaDeLogInterno("nada");
    EXPECT_FALSE(QFile::exists(tmp.file("Teste.Txt")));
}

TEST(InternalLog, AlertShowsTheLineWithItsHeader)
{
    plat::ScopedRecordingMessages rec;
    testsupport::TempFolder tmp;
    rSistemaLog s = settingsIn(tmp.path());
    s.ExibirAlerta = true;
    TSistemaDeLogInterno(s).pSistemaDeLogInterno("aviso");
    ASSERT_EQ(rec->entries().size(), 1);
    EXPECT_EQ(rec->lastText(), "[Teste] - aviso");
}

TEST(InternalLog, UnwritableFileIsReportedToTheCaller)
{
    testsupport::TempFolder tmp;
    // The folder is created one level only: a missing parent leaves it absent.
    TSistemaDeLogInterno log(settingsIn(tmp.path() + "/falta/Log_Interno"));
    EXPECT_THROW(log.pSistemaDeLogInterno("x"), LogWriteError);
}

TEST(InternalLog, ExportLogLivesUnderTheBaseFolder)
{
    pGravarLogExportacao("Certificado carregado");
    const QString path = fPastaLogInterno() + "Log_Exportacao.Txt";
    EXPECT_TRUE(path.contains("/Log_Interno/"));
    EXPECT_TRUE(readAll(path).endsWith(QString("[Padrão] - Certificado carregado\r\n").toUtf8()));
}

TEST(InternalLog, SecretsNeverReachTheFile)
{
    struct Case {
        const char* message;
        const char* written;
    };
    const Case cases[] = {
        {"Carregando PFX senha=abc123 tipo A1", "Carregando PFX senha=****** tipo A1"},
        {"password: \"p w\" fim", "password: ****** fim"},
        {"PIN=1234", "PIN=******"},
        {"Lote enviado com sucesso", "Lote enviado com sucesso"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fOcultarSegredos(QString::fromUtf8(c.message)), QString::fromUtf8(c.written));
}
