/*
 * Checks the platform services through their public calls: values protected with a key file,
 * settings in two scopes, the clock, paths, messages and private files. Much of what they use is
 * shared by the whole process, such as the key file's path, the folders of QSettings and the fixed
 * clock. A test that changes one of these puts it back, through a guard object or a closing call,
 * so that the next one does not inherit it. The key tests protect a value first, then change the
 * key or the user around it and try to reveal it.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/QtTranslations.h"
#include "platform/SecretBox.h"
#include "platform/Settings.h"
#include "support/PrivateModes.h"
#include "support/QtPrint.h"
#include "support/TempFolder.h"

TEST(SecretBox, ProtectsAndRevealsWithTheInstallationKey)
{
    const QString clear = QStringLiteral("senha çã €");
    const QString stored = plat::SecretBox::protect(clear);
    EXPECT_TRUE(stored.startsWith("enc1:"));
    EXPECT_FALSE(stored.contains(clear));
    // Protecting the same text twice gives two different results, so stored values cannot be
    // compared with each other, only after reveal.
    EXPECT_NE(plat::SecretBox::protect(clear), stored) << "each value has its own nonce";
    EXPECT_EQ(plat::SecretBox::reveal(stored), clear);
    // An empty text stays empty and gets no enc1: prefix, so an unset password does not look like
    // a protected one.
    EXPECT_EQ(plat::SecretBox::protect(QString()), QString());
    QFileInfo key(plat::SecretBox::keyFilePath());
    EXPECT_TRUE(key.exists());
    EXPECT_TRUE(testsupport::onlyOwnerAndGroup(key.filePath()));
}

TEST(SecretBox, ReadsLegacyClearValuesAndRefusesDamagedOnes)
{
    // Without the enc1: prefix the text is taken as it stands, which keeps values stored in clear
    // readable.
    EXPECT_EQ(plat::SecretBox::reveal("antiga123"), "antiga123");
    QString stored = plat::SecretBox::protect("segredo");
    // Picks a letter that surely differs from the one there: an A becomes B, anything else becomes
    // A. Writing a fixed letter would at times change nothing.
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
    // Going back to the first path must make the value readable again, so a key used in between
    // may not linger.
    plat::SecretBox::setKeyFilePath(original);
    EXPECT_EQ(plat::SecretBox::reveal(stored), "segredo");
}

namespace {

// Another user of the same installation: his own user scope, the same system
// scope and base folder, for the life of the object.
class OtherUser {
public:
    // setPath holds for the whole process and for QSettings objects made afterwards. Both members
    // are ready before this body runs, so the old folder is already noted.
    OtherUser() { QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder.path()); }
    ~OtherUser() { QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_previous); }

private:
    // QSettings has no call that returns the folder, so it is cut out of a file name: from
    // /base/x/y.ini the sections up to the third from the end give /base.
    QString m_previous = QSettings(QSettings::IniFormat, QSettings::UserScope, "x", "y").fileName().section('/', 0, -3);
    testsupport::TempFolder m_folder;
};

// The key file as an installation finds it (no test override) while alive.
class InstallationKey {
public:
    // The path is saved in the initialiser, before the reset in the body loses it.
    InstallationKey() : m_previous(plat::SecretBox::keyFilePath()) { plat::SecretBox::resetKeyFilePath(); }
    // Removes the key made in the base folder and the system setting, then restores the path. A
    // value protected while the object lived can no longer be opened from that file.
    ~InstallationKey()
    {
        QFile::remove(plat::Paths::under("esocial.key"));
        plat::Settings::removeSystem(plat::installation::ArquivoChave);
        plat::SecretBox::setKeyFilePath(m_previous);
    }

private:
    QString m_previous;
};

}  // namespace

TEST(Settings, UserScopeFirstThenSystemScope)
{
    plat::Settings::write("QzServer", "servidor1");
    EXPECT_EQ(plat::Settings::read("QzServer"), "servidor1");
    plat::Settings::remove("QzServer");
    EXPECT_EQ(plat::Settings::read("QzServer", "padrao"), "padrao");
    // With no user value left, the system scope answers; the user's value written next takes
    // precedence over it again.
    plat::Settings::writeSystem("QzServer", "servidor-da-instalacao");
    EXPECT_EQ(plat::Settings::read("QzServer"), "servidor-da-instalacao");
    plat::Settings::write("QzServer", "servidor1");
    EXPECT_EQ(plat::Settings::read("QzServer"), "servidor1") << "a preference stays the user's";
    plat::Settings::remove("QzServer");
    plat::Settings::removeSystem("QzServer");
}

TEST(Settings, InstallationSettingsComeFromTheSystemScopeOnly)
{
    // The names written out sit beside the constants because they are held to the same rule, the
    // lower-case softwarehouse/email included.
    for (const char* key : {plat::installation::SysdbaPadrao, plat::installation::SysdbaAlternativa,
                            plat::installation::TokenAutoLogin, plat::installation::ArquivoChave,
                            plat::installation::SchemasOficial, plat::installation::SchemasRestrita,
                            plat::installation::ModuloPKCS11, plat::installation::PastaCertificados,
                            plat::installation::BibliotecaAssinatura, plat::installation::ArquivoCA,
                            plat::installation::TamanhoMaximoRespostaKB, plat::installation::TamanhoMaximoLogKB,
                            "SoftwareHouse/CNPJ", "softwarehouse/email"}) {
        plat::Settings::write(key, "do-usuario");
        // The user's value is passed over even when the system scope has none: the default is
        // returned instead.
        EXPECT_EQ(plat::Settings::read(key, "padrao"), "padrao") << key;
        plat::Settings::writeSystem(key, "da-instalacao");
        EXPECT_EQ(plat::Settings::read(key), "da-instalacao") << key;
        plat::Settings::remove(key);
        plat::Settings::removeSystem(key);
    }
}

TEST(SecretBox, TheKeyBelongsToTheInstallationAndIsSharedByItsUsers)
{
    InstallationKey installation;
    EXPECT_EQ(plat::SecretBox::keyFilePath(), plat::Paths::under("esocial.key")) << "by default in the base folder";
    const QString stored = plat::SecretBox::protect("segredo");
    QFileInfo key(plat::Paths::under("esocial.key"));
    ASSERT_TRUE(key.exists());
    EXPECT_TRUE(testsupport::onlyOwnerAndGroup(key.filePath()));
    {
        // Must exist before the next write, which then lands in this other user's scope and
        // vanishes with his folder.
        OtherUser other;
        testsupport::TempFolder elsewhere;
        plat::Settings::write(plat::installation::ArquivoChave, elsewhere.file("minha.key"));
        EXPECT_EQ(plat::SecretBox::reveal(stored), "segredo") << "another user reads the same key";
        EXPECT_FALSE(QFileInfo::exists(elsewhere.file("minha.key"))) << "a user cannot name his own key file";
    }
    testsupport::TempFolder folder;
    // The same setting now counts, because it is in the system scope; the path follows at once,
    // with no reset in between.
    plat::Settings::writeSystem(plat::installation::ArquivoChave, folder.file("instalacao.key"));
    EXPECT_EQ(plat::SecretBox::keyFilePath(), folder.file("instalacao.key"));
    // The round trip makes the key file at the new place, which the next line looks for.
    EXPECT_EQ(plat::SecretBox::reveal(plat::SecretBox::protect("outro")), "outro");
    EXPECT_TRUE(QFileInfo::exists(folder.file("instalacao.key")));
}

TEST(SecretBox, AValueThatDoesNotOpenGivesNothingAndAsksForThePasswordAgain)
{
    plat::ScopedRecordingMessages rec;
    const QString stored = plat::SecretBox::protect("segredo");
    EXPECT_EQ(plat::SecretBox::revealSetting(stored, "QzSysdba"), "segredo");
    EXPECT_EQ(plat::SecretBox::revealSetting("antiga", "QzSysdba"), "antiga");
    // A value that opens and one stored in clear both pass without a message; only a failure
    // speaks.
    EXPECT_TRUE(rec->entries().isEmpty());
    {
        // The path now leads to the base folder, whose key is not the one that protected the
        // value, so it cannot be opened.
        InstallationKey installation;
        EXPECT_EQ(plat::SecretBox::revealSetting(stored, "QzSysdba"), QString());
    }
    ASSERT_EQ(rec->entries().size(), 1);
    EXPECT_TRUE(rec->lastText().contains("\"QzSysdba\"")) << rec->lastText().toStdString();
    EXPECT_TRUE(rec->lastText().contains("Digite a senha novamente")) << rec->lastText().toStdString();
}

TEST(Clock, CanBeFixedAndAdvanced)
{
    const QDateTime moment(QDate(2018, 7, 1), QTime(12, 0));
    plat::Clock::setFixed(moment);
    EXPECT_EQ(plat::Clock::now(), moment);
    plat::Clock::advance(1500);
    EXPECT_EQ(plat::Clock::now(), moment.addMSecs(1500));
    plat::Clock::reset();
    // The fixed moment lies in 2018, so the running clock cannot match it.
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
    // One answer serves one question: the second confirm finds none left and gets false.
    rec->queueAnswer(true);
    EXPECT_TRUE(plat::messages().confirm("Deseja continuar ?"));
    EXPECT_FALSE(plat::messages().confirm("De novo ?"));
    plat::messages().warning("Informe o usuário !");
    // The two confirmations are recorded along with the warning, which makes three.
    ASSERT_EQ(rec->entries().size(), 3);
    EXPECT_EQ(rec->entries()[0].title, "Confirmação");
    EXPECT_EQ(rec->lastText(), "Informe o usuário !");
}

// A confirmation's buttons as the user reads them: in Portuguese once Qt's
// translations are loaded; a folder without them loads nothing.
TEST(Messages, ConfirmationButtonsReadSimAndNao)
{
    testsupport::TempFolder vazia;
    EXPECT_FALSE(plat::installQtTranslations(vazia.path()));
    ASSERT_TRUE(plat::installQtTranslations())
        << "qtbase_pt_BR.qm not found in Qt's translations folder (package qt6-translations-l10n)";
    QStringList botoes;
    // confirm blocks until the box closes. A timer set beforehand fires inside the box's own event
    // loop, where it can read the buttons and press one.
    QTimer::singleShot(0, [&] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(caixa, nullptr);
        // The & marks the shortcut letter in a button's text and is not part of what the user
        // reads.
        for (QAbstractButton* b : caixa->buttons())
            botoes << b->text().remove(u'&');
        caixa->button(QMessageBox::No)->click();
    });
    plat::QtMessageService qt;
    plat::IMessageService& servico = qt;
    EXPECT_FALSE(servico.confirm(QStringLiteral("Deseja excluir o registro ?")));
    // The order of the buttons depends on the platform's style, so they are sorted before the
    // comparison.
    botoes.sort();
    EXPECT_EQ(botoes, (QStringList{QStringLiteral("Não"), QStringLiteral("Sim")}));
}

// A private file is written whole through a temporary one, whether the write
// waits for the disk or not: an existing file is replaced, nothing else stays
// in the folder, the mode is private whatever the umask, and a folder that
// does not exist gives its reason.
TEST(PrivateFiles, WritesWholeFilesWithOrWithoutWaitingForTheDisk)
{
    // Under 022 an ordinary new file would be 0644 and readable by everyone, so the private mode
    // has to come from the write itself.
    testsupport::ScopedUmask umask(022);
    for (const plat::PrivateFiles::Wait wait : {plat::PrivateFiles::Wait::ToDisk, plat::PrivateFiles::Wait::Copy}) {
        SCOPED_TRACE(static_cast<int>(wait));
        testsupport::TempFolder pasta;
        const QString arquivo = pasta.file(QStringLiteral("lote.xml"));
        QString erro;
        ASSERT_TRUE(plat::PrivateFiles::write(arquivo, QByteArray("<primeiro/>"), &erro, wait)) << erro.toStdString();
        ASSERT_TRUE(plat::PrivateFiles::write(arquivo, QByteArray(100000, 'x'), &erro, wait)) << erro.toStdString();
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray(100000, 'x'));
        EXPECT_TRUE(testsupport::onlyOwnerAndGroup(arquivo));
        // Hidden files are listed too, so a leftover temporary file whose name starts with a dot
        // would be noticed.
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("lote.xml")});

        // Cleared so that the text checked below can come only from the failed write.
        erro.clear();
        EXPECT_FALSE(plat::PrivateFiles::write(pasta.file(QStringLiteral("falta/lote.xml")), "<x/>", &erro, wait));
        EXPECT_FALSE(erro.isEmpty());
    }
}
