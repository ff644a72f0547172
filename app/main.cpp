#include <QApplication>
#include <QMainWindow>

#include "foundation/Version.h"
#include "platform/Messages.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(foundation::applicationTitle());
    plat::setMessageService(std::make_unique<plat::QtMessageService>());
    QMainWindow window;
    window.setWindowTitle(foundation::applicationTitle());
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
