#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ibase.h>
#include <openssl/crypto.h>

#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/SecretBox.h"
#include "platform/Settings.h"

#ifdef ESOCIAL_SANITIZE
// The sanitizer build: the leak reports of libraries we do not build are
// listed, with the reason, in tests/sanitizers/lsan.supp.
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" ESOCIAL_SOURCE_DIR "/tests/sanitizers/lsan.supp:print_suppressions=0";
}
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }
#endif

int main(int argc, char** argv)
{
#ifdef ESOCIAL_SANITIZE
    // OpenSSL's clean-up at exit frees its provider store but not all that a
    // provider loaded from a module (the legacy one) holds, which the leak check
    // that runs after it would report. Without that clean-up the memory stays
    // reachable from OpenSSL's own globals until the process ends.
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
#endif
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    QDir().mkpath(home.path() + QStringLiteral("/base"));
    plat::Paths::setBaseFolder(home.path() + QStringLiteral("/base"));
    plat::Settings::useFolder(home.path() + QStringLiteral("/settings"));
    plat::SecretBox::setKeyFilePath(home.path() + QStringLiteral("/keys/esocial.key"));
    plat::setMessageService(std::make_unique<plat::RecordingMessageService>());
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // The embedded engine stops its threads before the process ends, not
    // while the leak check that runs at exit stops every thread to scan it.
    fb_shutdown(0, fb_shutrsn_app_stopped);
    return result;
}
