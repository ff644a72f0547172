// A program of the platform tests, run as another OS account or with another
// environment, that says what the platform layer gives that process:
//   esocial-platform-probe settings KEY...        one "KEY=value" line per key
//   esocial-platform-probe protect KEYFILE TEXT   the protected form of TEXT
//   esocial-platform-probe reveal KEYFILE STORED  the clear value of STORED
// Exit code 0, or 1 with the error on stderr.
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "platform/SecretBox.h"
#include "platform/Settings.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return 2;
    try {
        if (args.at(0) == QLatin1String("settings")) {
            for (const QString& key : args.mid(1))
                std::printf("%s=%s\n", qPrintable(key), qUtf8Printable(plat::Settings::read(key)));
            return 0;
        }
        if (args.size() == 3 && (args.at(0) == QLatin1String("protect") || args.at(0) == QLatin1String("reveal"))) {
            plat::SecretBox::setKeyFilePath(args.at(1));
            const QString out = args.at(0) == QLatin1String("protect") ? plat::SecretBox::protect(args.at(2))
                                                                       : plat::SecretBox::reveal(args.at(2));
            std::printf("%s\n", qUtf8Printable(out));
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 2;
}
