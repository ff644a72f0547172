#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/SecretBox.h"
#include "platform/Settings.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    QDir().mkpath(home.path() + QStringLiteral("/base"));
    plat::Paths::setBaseFolder(home.path() + QStringLiteral("/base"));
    plat::Settings::useFolder(home.path() + QStringLiteral("/settings"));
    plat::SecretBox::setKeyFilePath(home.path() + QStringLiteral("/keys/esocial.key"));
    plat::setMessageService(std::make_unique<plat::RecordingMessageService>());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
