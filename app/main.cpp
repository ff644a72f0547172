// The program's main block: the application, the data module, the main
// window (which runs the login while it is being created) and the message loop.
//
// Command line: esocial [--database <PALUM.GDB or its folder, or server:path>] [token]
// --database takes the place of the saved database in the login dialog; the
// first other argument is the auto-login token of the payroll product's
// launcher, checked against the installation setting.
#include <QApplication>
#include <QStringList>

#include "dfe/providers/RegistroProvedores.h"
#include "export/ExportacaoInstalacao.h"
#include "export/screens/TelasExportacao.h"
#include "forms/cadastros/TelasCadastros.h"
#include "foundation/Version.h"
#include "foundation/data/DataModule.h"
#include "foundation/forms/FormStyle.h"
#include "foundation/login/FrmAbertura.h"
#include "foundation/shell/MainWindow.h"
#include "foundation/shell/TelasFundacao.h"
#include "panel/TelasPainel.h"
#include "forms/analisador/FrmAnalisador.h"
#include "platform/Messages.h"
#include "platform/QtTranslations.h"
#include "platform/SecretMemory.h"
#include "import/screens/TelasImportacao.h"

int main(int argc, char* argv[])
{
    // Passwords, PINs and keys pass through this process's memory: it never
    // leaves a core dump behind.
    plat::disableCoreDumps();
    QApplication app(argc, argv);
    pDefinirTituloAplicacao();
    // Qt's own texts in Portuguese when the translations are installed; in English otherwise.
    plat::installQtTranslations();
    plat::setMessageService(std::make_unique<plat::QtMessageService>());

    const QStringList argumentos = QCoreApplication::arguments().mid(1);
    QString token;
    bool tokenLido = false;
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString& argumento = argumentos.at(i);
        if (argumento == QLatin1String("--database") && i + 1 < argumentos.size()) {
            TFrmAbertura::definirBancoLinhaComando(argumentos.at(++i));
        } else if (argumento.startsWith(QLatin1String("--database="))) {
            TFrmAbertura::definirBancoLinhaComando(argumento.mid(11));
        } else if (!tokenLido) {
            token = argumento;
            tokenLido = true;
        }
    }
    TFrmAbertura::definirArgumentoAutoLogin(token);

    TDmScope dataModule;
    // Certificate files, XML signature and HTTPS through OpenSSL, xmlsec and libcurl.
    dfe::RegistrarProvedoresOpenSSL();
    // The export's data-access objects behind the foundation's eSocial routines.
    pInstalarExportacao();
    pRegistrarTelasFundacao();
    pRegistrarTelasExportacao();
    pRegistrarTelasPainel();
    pRegistrarTelasAnalisador();
    pRegistrarTelasCadastros();
    pRegistrarTelasImportacao();

    TmdiMenu janela;
    if (!janela.FormCreate())
        return 0;
    janela.showMaximized();
    const int resultado = app.exec();
    return resultado;
}
