#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/SecretBox.h"
#include "platform/Settings.h"
#include "support/QtPrint.h"
#include "support/TempFolder.h"

TEST(SecretBox, ProtectsAndRevealsWithTheInstallationKey)
{
    const QString clear = QStringLiteral("senha çã €");
    const QString stored = plat::SecretBox::protect(clear);
    EXPECT_TRUE(stored.startsWith("enc1:"));
    EXPECT_FALSE(stored.contains(clear));
    EXPECT_NE(plat::SecretBox::protect(clear), stored) << "each value has its own nonce";
    EXPECT_EQ(plat::SecretBox::reveal(stored), clear);
    EXPECT_EQ(plat::SecretBox::protect(QString()), QString());
    QFileInfo key(plat::SecretBox::keyFilePath());
    EXPECT_TRUE(key.exists());
    EXPECT_EQ(key.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

TEST(SecretBox, ReadsLegacyClearValuesAndRefusesDamagedOnes)
{
    EXPECT_EQ(plat::SecretBox::reveal("antiga123"), "antiga123");
    QString stored = plat::SecretBox::protect("segredo");
    stored[stored.size() - 3] = stored[stored.size() - 3] == u'A' ? u'B' : u'A';
    EXPECT_THROW(plat::SecretBox::reveal(stored), plat::SecretBoxError);
}

TEST(SecretBox, AnotherKeyCannotOpenTheValue)
{
    const QString stored = plat::SecretBox::protect("segredo");
    const QString original = plat::SecretBox::keyFilePath();
    testsupport::TempFolder other;
    plat::SecretBox::setKeyFilePath(other.file("other.key"));
    EXPECT_THROW(plat::SecretBox::reveal(stored), plat::SecretBoxError);
    plat::SecretBox::setKeyFilePath(original);
    EXPECT_EQ(plat::SecretBox::reveal(stored), "segredo");
}

TEST(Settings, UserScopeFirstThenSystemScope)
{
    plat::Settings::write("QzServer", "servidor1");
    EXPECT_EQ(plat::Settings::read("QzServer"), "servidor1");
    plat::Settings::remove("QzServer");
    EXPECT_EQ(plat::Settings::read("QzServer", "padrao"), "padrao");
}

TEST(Clock, CanBeFixedAndAdvanced)
{
    const QDateTime moment(QDate(2018, 7, 1), QTime(12, 0));
    plat::Clock::setFixed(moment);
    EXPECT_EQ(plat::Clock::now(), moment);
    plat::Clock::advance(1500);
    EXPECT_EQ(plat::Clock::now(), moment.addMSecs(1500));
    plat::Clock::reset();
    EXPECT_NE(plat::Clock::now(), moment.addMSecs(1500));
}

TEST(Paths, FoldersUnderTheBaseFolderUseSlashes)
{
    EXPECT_TRUE(plat::Paths::baseFolder().endsWith('/'));
    EXPECT_EQ(plat::Paths::under("Log_Interno"), plat::Paths::baseFolder() + "Log_Interno");
    EXPECT_EQ(plat::Paths::withTrailingSlash("a\\b"), "a/b/");
}

TEST(Messages, RecordingServiceKeepsMessagesAndAnswers)
{
    plat::ScopedRecordingMessages rec;
    rec->queueAnswer(true);
    EXPECT_TRUE(plat::messages().confirm("Deseja continuar ?"));
    EXPECT_FALSE(plat::messages().confirm("De novo ?"));
    plat::messages().warning("Informe o usuário !");
    ASSERT_EQ(rec->entries().size(), 3);
    EXPECT_EQ(rec->entries()[0].title, "Confirmação");
    EXPECT_EQ(rec->lastText(), "Informe o usuário !");
}
