#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "foundation/log/SistemaDeLogInterno.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "support/PrivateModes.h"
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

// Several lines at once leave the files that as many calls leave: in order, each with its
// header and its secrets hidden, and a file that cannot take them all is moved aside where
// one line would move it.
TEST(InternalLog, SeveralLinesAtOnceLeaveTheFilesOfOneCallEach)
{
    const QStringList lote{"primeira", "", "senha=abc123 fim", "   ", "uma linha bem mais longa que as outras"};
    const QStringList arquivos{"Teste.Txt", "Teste.1.Txt", "Teste.2.Txt", "Teste.3.Txt"};
    struct Case {
        qint64 maximo;  // bytes; 0: no limit
        const char* antes;  // a line written before
    } cases[] = {
        {0, "antes"},
        {1000, "antes"},       // all fit
        {60, "antes"},         // the lines do not fit together: moved aside on the way
        {10, "antes"},         // each line alone is past the maximum
        {90, "linha anterior longa o bastante para encher"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maximo);
        testsupport::TempFolder juntas, umaPorVez;
        rSistemaLog s = settingsIn(juntas.path());
        s.TamanhoMaximo = c.maximo;
        TSistemaDeLogInterno lote1(s);
        lote1.pSistemaDeLogInterno(QString::fromUtf8(c.antes));
        lote1.pSistemaDeLogInterno(lote);
        s.CaminhoParaSalvarLog = umaPorVez.path();
        TSistemaDeLogInterno linhas(s);
        linhas.pSistemaDeLogInterno(QString::fromUtf8(c.antes));
        for (const QString& l : lote) linhas.pSistemaDeLogInterno(l);
        for (const QString& a : arquivos)
            EXPECT_EQ(readAll(juntas.file(a)), readAll(umaPorVez.file(a))) << a.toStdString();
        EXPECT_FALSE(readAll(juntas.file("Teste.Txt")).contains("abc123"));
    }
}

TEST(InternalLog, SeveralLinesShownAsAlertsAreShownEachWithItsHeader)
{
    plat::ScopedRecordingMessages rec;
    testsupport::TempFolder tmp;
    rSistemaLog s = settingsIn(tmp.path());
    s.ExibirAlerta = true;
    TSistemaDeLogInterno(s).pSistemaDeLogInterno(QStringList{"um", "dois"});
    ASSERT_EQ(rec->entries().size(), 2);
    EXPECT_EQ(rec->lastText(), "[Teste] - dois");
    EXPECT_EQ(readAll(tmp.file("Teste.Txt")), QByteArray("[Teste] - um\r\n[Teste] - dois\r\n"));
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

// The alert of a line comes once its file is open: a file that cannot be opened shows none,
// for one line or several.
TEST(InternalLog, NoAlertForLinesWhoseFileCannotBeOpened)
{
    plat::ScopedRecordingMessages rec;
    testsupport::TempFolder tmp;
    rSistemaLog s = settingsIn(tmp.path() + "/falta/Log_Interno");
    s.ExibirAlerta = true;
    TSistemaDeLogInterno log(s);
    EXPECT_THROW(log.pSistemaDeLogInterno("x"), LogWriteError);
    EXPECT_THROW(log.pSistemaDeLogInterno(QStringList{"um", "dois"}), LogWriteError);
    EXPECT_TRUE(rec->entries().isEmpty());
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

// The export log's writer is kept between lines: it follows a change of the
// base folder, and a folder removed while the program runs is made again.
TEST(InternalLog, ExportLogFollowsTheBaseFolderAndMakesItsFolderAgain)
{
    const QString antes = plat::Paths::baseFolder();
    testsupport::TempFolder primeira;
    testsupport::TempFolder segunda;
    const auto arquivo = [](const testsupport::TempFolder& base) {
        return base.path() + "/Log_Interno/Log_Exportacao.Txt";
    };
    plat::Paths::setBaseFolder(primeira.path());
    pGravarLogExportacao("um");
    plat::Paths::setBaseFolder(segunda.path());
    pGravarLogExportacao("dois");
    ASSERT_TRUE(QDir(segunda.path() + "/Log_Interno").removeRecursively());
    pGravarLogExportacao("três");
    plat::Paths::setBaseFolder(primeira.path());
    pGravarLogExportacao("quatro");
    plat::Paths::setBaseFolder(antes);

    EXPECT_EQ(readAll(arquivo(primeira)), QString("[Padrão] - um\r\n[Padrão] - quatro\r\n").toUtf8());
    EXPECT_EQ(readAll(arquivo(segunda)), QString("[Padrão] - três\r\n").toUtf8());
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

TEST(InternalLog, AFullFileIsMovedAsideKeepingAFewOldOnes)
{
    testsupport::TempFolder tmp;
    rSistemaLog s = settingsIn(tmp.path());
    s.TamanhoMaximo = 60;
    TSistemaDeLogInterno log(s);
    QStringList escritas;
    for (int i = 1; i <= 40; ++i) {
        escritas << QStringLiteral("[Teste] - linha %1").arg(i);
        log.pSistemaDeLogInterno(QStringLiteral("linha %1").arg(i));
    }

    // Oldest copy first, the file in use last: together the newest lines, in order.
    const QStringList arquivos{"Teste.3.Txt", "Teste.2.Txt", "Teste.1.Txt", "Teste.Txt"};
    QByteArray juntos;
    for (const QString& a : arquivos) {
        const QByteArray conteudo = readAll(tmp.file(a));
        EXPECT_FALSE(conteudo.isEmpty()) << a.toStdString();
        EXPECT_LE(conteudo.size(), 60) << a.toStdString();
        juntos += conteudo;
    }
    EXPECT_FALSE(QFile::exists(tmp.file("Teste.4.Txt")));
    const QByteArray todas = (escritas.join("\r\n") + "\r\n").toUtf8();
    EXPECT_TRUE(todas.endsWith(juntos)) << juntos.toStdString();
    EXPECT_TRUE(juntos.startsWith("[Teste] - linha ")) << "copies hold whole lines";
}

TEST(InternalLog, TheMaximumSizeComesFromTheSettings)
{
    struct Case {
        const char* valor;  // kilobytes; empty: the default
        bool moveAside;
    } cases[] = {
        {"1", true},
        {"0", false},   // no limit
        {"", false},    // the default is far above what is written here
        {"abc", false}, // unreadable: the default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valor);
        plat::Settings::writeSystem(QString::fromLatin1(logfiles::ChaveTamanhoMaximoKB), QString::fromLatin1(c.valor));
        testsupport::TempFolder tmp;
        TSistemaDeLogInterno log(settingsIn(tmp.path()));
        for (int i = 0; i < 100; ++i) log.pSistemaDeLogInterno(QString(20, u'x'));
        EXPECT_EQ(QFile::exists(tmp.file("Teste.1.Txt")), c.moveAside);
        if (c.moveAside) {
            EXPECT_LE(readAll(tmp.file("Teste.Txt")).size(), 1024);
        }
    }
    plat::Settings::removeSystem(QString::fromLatin1(logfiles::ChaveTamanhoMaximoKB));
}

TEST(InternalLog, ALineLongerThanTheMaximumStillGetsWritten)
{
    testsupport::TempFolder tmp;
    rSistemaLog s = settingsIn(tmp.path());
    s.TamanhoMaximo = 10;
    TSistemaDeLogInterno log(s);
    log.pSistemaDeLogInterno("uma linha mais longa que o limite");
    log.pSistemaDeLogInterno("outra linha longa");
    EXPECT_EQ(readAll(tmp.file("Teste.Txt")), QByteArray("[Teste] - outra linha longa\r\n"));
    EXPECT_EQ(readAll(tmp.file("Teste.1.Txt")), QByteArray("[Teste] - uma linha mais longa que o limite\r\n"));
}

// The file kept open between lines is left for the one its path names: a file
// moved aside by another writer (a full one) at the next line, a file renamed
// away by hand within a few lines.
TEST(InternalLog, AFileMovedAwayIsLeftForTheOneThePathNames)
{
    testsupport::TempFolder tmp;
    rSistemaLog s = settingsIn(tmp.path());
    s.TamanhoMaximo = 60;
    TSistemaDeLogInterno log(s);
    log.pSistemaDeLogInterno("primeira linha");
    log.pSistemaDeLogInterno("segunda linha");
    // Another writer found the file full, moved it aside and began a fresh one.
    ASSERT_TRUE(QFile::rename(tmp.file("Teste.Txt"), tmp.file("Teste.1.Txt")));
    {
        QFile fresco(tmp.file("Teste.Txt"));
        ASSERT_TRUE(fresco.open(QIODevice::WriteOnly));
        fresco.write("[Outro] - x\r\n");
    }
    log.pSistemaDeLogInterno("terceira");
    EXPECT_EQ(readAll(tmp.file("Teste.1.Txt")), QByteArray("[Teste] - primeira linha\r\n[Teste] - segunda linha\r\n"));
    EXPECT_EQ(readAll(tmp.file("Teste.Txt")), QByteArray("[Outro] - x\r\n[Teste] - terceira\r\n"));
    EXPECT_FALSE(QFile::exists(tmp.file("Teste.2.Txt")));

    // Renamed by hand while far from full: the lines soon go to the path again.
    s.TamanhoMaximo = 0;
    TSistemaDeLogInterno semLimite(s);
    ASSERT_TRUE(QFile::rename(tmp.file("Teste.Txt"), tmp.file("Guardado.Txt")));
    for (int i = 1; i <= 100; ++i)
        semLimite.pSistemaDeLogInterno(QStringLiteral("linha %1").arg(i));
    EXPECT_TRUE(readAll(tmp.file("Teste.Txt")).endsWith("[Teste] - linha 100\r\n"));
    EXPECT_FALSE(readAll(tmp.file("Guardado.Txt")).contains("linha 100"));
}

// The logs hold personal data: readable by their owner (and the installation's
// group) only, whatever the umask; a log of ours from before is narrowed.
TEST(InternalLog, LogsAndTheirFolderAreNotOpenToOtherAccounts)
{
    testsupport::ScopedUmask umask(022);
    testsupport::TempFolder tmp;
    rSistemaLog s = settingsIn(tmp.file("Log_Novo"));
    TSistemaDeLogInterno log(s);
    log.pSistemaDeLogInterno(QStringLiteral("CPF 123.456.789-09"));
    EXPECT_TRUE(testsupport::onlyOwnerAndGroup(tmp.file("Log_Novo")));
    EXPECT_TRUE(testsupport::onlyOwnerAndGroup(tmp.file("Log_Novo/Teste.Txt")));

    QFile antigo(tmp.file("Antigo.Txt"));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.close();
    QFile::setPermissions(tmp.file("Antigo.Txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ReadGroup | QFileDevice::ReadOther);
    rSistemaLog a = settingsIn(tmp.path());
    a.NomeDoArquivo = QStringLiteral("Antigo.Txt");
    TSistemaDeLogInterno(a).pSistemaDeLogInterno(QStringLiteral("linha"));
    EXPECT_TRUE(testsupport::onlyOwnerAndGroup(tmp.file("Antigo.Txt")));
}
