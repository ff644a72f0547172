// Installation settings that no user can forge, the installation's key shared
// through its OS group, and the process's secrets kept out of core dumps. The
// cases with other OS accounts run as root (CI does) and create the accounts
// and the group they need; as another user they are skipped, saying why.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/PrivateFiles.h"
#include "platform/SecretMemory.h"
#include "platform/Settings.h"
#include "support/PrivateModes.h"
#include "support/QtPrint.h"

namespace {

namespace inst = plat::installation;

// Every installation setting, and whether the environment may move it.
struct Chave {
    // The name as QSettings takes it, a group and a key joined by a slash, so it lands in a
    // section of the INI file.
    const char* chave;
    // True when the value must follow the system scope that the environment names; false when
    // neither forged file may supply it.
    bool movel;
};
// The order counts: verificarAmbienteForjado hands the names to the probe in this order and pairs
// answer line i with entry i.
const Chave Chaves[] = {
    {inst::SysdbaPadrao, false},        {inst::SysdbaAlternativa, false},   {inst::TokenAutoLogin, false},
    {inst::ArquivoChave, false},        {inst::ModuloPKCS11, false},        {inst::BibliotecaAssinatura, false},
    {inst::ArquivoCA, false},           {inst::TamanhoMaximoRespostaKB, false},
    {inst::SchemasOficial, true},       {inst::SchemasRestrita, true},      {inst::PastaCertificados, true},
    {inst::TamanhoMaximoLogKB, true},   {"SoftwareHouse/CNPJ", true},
};

// Gives every setting one and the same value, so the value read back later tells which of the
// forged files it came from.
void gravarIni(const QString& arquivo, const QString& valor)
{
    // The temporary folders start empty, so the whole chain of subfolders is made before QSettings
    // writes there.
    QDir().mkpath(QFileInfo(arquivo).path());
    QSettings ini(arquivo, QSettings::IniFormat);
    for (const Chave& c : Chaves)
        ini.setValue(QString::fromLatin1(c.chave), valor);
    // The values must be on disk before the probe reads them, as it is a separate process and sees
    // nothing of this object's memory.
    ini.sync();
}

struct Saida {
    // Stays -1 when the probe did not start, ran out of time or crashed, so it is never mistaken
    // for an exit code the tests expect.
    int codigo = -1;
    QString texto;
    QString erro;
};

// Runs the probe, as another account (uid, gid and its groups) when given.
Saida sonda(const QStringList& argumentos, const QProcessEnvironment& ambiente, const struct passwd* conta = nullptr)
{
    QProcess p;
    // This replaces the child's environment instead of adding to it, which is why the callers
    // start from systemEnvironment().
    p.setProcessEnvironment(ambiente);
    QStringList args = argumentos;
    QString programa = QStringLiteral(ESOCIAL_PLATFORM_PROBE);
    // Each prepend goes in front of the one before, so the command reads setpriv --reuid=U
    // --regid=G --init-groups -- probe arguments. --init-groups loads the account's supplementary
    // groups, without which a member would not get the installation's group; the -- keeps setpriv
    // from taking the probe's arguments as its own options.
    if (conta) {
        args.prepend(programa);
        args.prepend(QStringLiteral("--"));
        args.prepend(QStringLiteral("--init-groups"));
        args.prepend(QStringLiteral("--regid=%1").arg(conta->pw_gid));
        args.prepend(QStringLiteral("--reuid=%1").arg(conta->pw_uid));
        programa = QStringLiteral("setpriv");
    }
    p.start(programa, args);
    Saida s;
    // A failed start also ends here, not only the 30 seconds running out; the caller then gets -1
    // and empty texts.
    if (!p.waitForFinished(30000))
        return s;
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // Dropping the final line break matters to callers that split the text into lines: an extra
    // empty line would upset their count.
    s.texto = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    s.erro = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return s;
}

bool executar(const QString& programa, const QStringList& args)
{
    // QProcess::execute waits for the end and gives a negative number when the program cannot
    // start or crashes, so both count as failure.
    return QProcess::execute(programa, args) == 0;
}

// The installation's group and two accounts, one in it and one outside it.
struct Contas {
    // Null when the account could not be found or created, so a test asserts the pointer before
    // using it. It points to static storage of criarContas and is not to be freed.
    const struct passwd* membro = nullptr;
    const struct passwd* estranho = nullptr;
};
const char* const Membro = "esocial-t2";
const char* const Estranho = "esocial-t3";

// May run once per test: what exists already is kept, and the two group commands set the
// membership again each time. The results of the commands are not looked at; the lookups at the
// end decide what the caller gets.
Contas criarContas()
{
    const QString grupo = QString::fromLatin1(plat::PrivateFiles::GroupName);
    if (!::getgrnam(plat::PrivateFiles::GroupName))
        executar(QStringLiteral("groupadd"), {QStringLiteral("--system"), grupo});
    for (const char* nome : {Membro, Estranho}) {
        if (!::getpwnam(nome))
            executar(QStringLiteral("useradd"), {QStringLiteral("--system"), QStringLiteral("--no-create-home"),
                                                 QStringLiteral("--shell"), QStringLiteral("/usr/sbin/nologin"),
                                                 QString::fromLatin1(nome)});
    }
    // The -a adds the group to those the account already has; -G alone would replace them.
    executar(QStringLiteral("usermod"), {QStringLiteral("-aG"), grupo, QString::fromLatin1(Membro)});
    // Ensures the outsider is outside even if something had added it before. The command fails
    // when the account is not a member, which is the state wanted.
    executar(QStringLiteral("gpasswd"), {QStringLiteral("-d"), QString::fromLatin1(Estranho), grupo});
    Contas c;
    // getpwnam's result is overwritten by the next call: each kept in its own copy.
    static struct passwd membro, estranho;
    // The copy is shallow: pw_uid and pw_gid are held by value, but the text fields still point
    // into getpwnam's own buffer. Callers use the two numbers only.
    if (const struct passwd* m = ::getpwnam(Membro)) {
        membro = *m;
        c.membro = &membro;
    }
    if (const struct passwd* e = ::getpwnam(Estranho)) {
        estranho = *e;
        c.estranho = &estranho;
    }
    return c;
}

// A folder every account may enter (the temporary folders are the owner's only).
class PastaAberta {
public:
    // QTemporaryDir makes its folder 0700. With 0755 other accounts may list and enter it, while
    // writing stays with the owner.
    PastaAberta() { ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755); }
    QString path() const { return m_dir.path(); }
    QString file(const QString& nome) const { return m_dir.filePath(nome); }

private:
    QTemporaryDir m_dir;
};

// Needs a non-null account. It reaches only what is already in the folder, so it is called after
// the files are written.
void entregar(const QString& pasta, const struct passwd* conta)
{
    executar(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("%1:%2").arg(conta->pw_uid).arg(conta->pw_gid), pasta});
}

// A user who points XDG_CONFIG_DIRS and his own settings at his own files
// gets none of the protected settings from them; the others move with the
// environment's system scope, never with his own settings.
void verificarAmbienteForjado(const struct passwd* conta)
{
    PastaAberta forjada;
    // Two different values tell the scopes apart: do-ambiente can come only from the forged system
    // scope, do-usuario only from the forged user scope.
    gravarIni(forjada.file(QStringLiteral("sistema/QzTech/eSocial.ini")), QStringLiteral("do-ambiente"));
    gravarIni(forjada.file(QStringLiteral("usuario/QzTech/eSocial.ini")), QStringLiteral("do-usuario"));
    if (conta)
        entregar(forjada.path(), conta);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // On Unix, QSettings looks for the system scope in XDG_CONFIG_DIRS and for the user scope in
    // XDG_CONFIG_HOME; HOME moves too, so that a path built from it also leads into the forged
    // folder.
    ambiente.insert(QStringLiteral("XDG_CONFIG_DIRS"), forjada.file(QStringLiteral("sistema")));
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), forjada.file(QStringLiteral("usuario")));
    ambiente.insert(QStringLiteral("HOME"), forjada.path());
    QStringList args{QStringLiteral("settings")};
    for (const Chave& c : Chaves)
        args << QString::fromLatin1(c.chave);
    const Saida s = sonda(args, ambiente, conta);
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    const QStringList linhas = s.texto.split(QLatin1Char('\n'));
    // Asserted before the loop, since the line number is used as an index into Chaves.
    ASSERT_EQ(linhas.size(), int(std::size(Chaves))) << s.texto.toStdString();
    for (int i = 0; i < linhas.size(); ++i) {
        // Takes everything after the first equals sign, so a value that has one itself stays
        // whole: from a=b=c it gives b=c.
        const QString valor = linhas.at(i).section(QLatin1Char('='), 1);
        SCOPED_TRACE(Chaves[i].chave);
        EXPECT_NE(valor, QStringLiteral("do-usuario"));
        // A protected setting may still have a value of its own from the machine's real
        // installation, so the test only rules out the forged ones and does not ask for an empty
        // text.
        if (Chaves[i].movel)
            EXPECT_EQ(valor, QStringLiteral("do-ambiente"));
        else
            EXPECT_NE(valor, QStringLiteral("do-ambiente"));
    }
}

// Gives a case the installation's file of useFolder, with the token in it.
class ArquivoDaInstalacao : public ::testing::Test {
protected:
    // The modes are set outright, as those of a new file and folder depend on the umask, and each
    // case must start from a file that is accepted.
    void SetUp() override
    {
        plat::Settings::writeSystem(QString::fromLatin1(inst::TokenAutoLogin), QStringLiteral("da-instalacao"));
        arquivo = plat::Settings::installationFile();
        pasta = QFileInfo(arquivo).path();
        ::chmod(QFile::encodeName(arquivo).constData(), 0644);
        ::chmod(QFile::encodeName(pasta).constData(), 0755);
    }
    // A case may leave loose modes, another owner or a link behind. QFile::remove takes away the
    // link and not its target, and the folder's mode is put back before the setting is removed.
    void TearDown() override
    {
        QFile::remove(arquivo);
        ::chmod(QFile::encodeName(pasta).constData(), 0755);
        plat::Settings::removeSystem(QString::fromLatin1(inst::TokenAutoLogin));
    }
    // Reads without a default, so an ignored file shows up as an empty text.
    static QString token() { return plat::Settings::read(QString::fromLatin1(inst::TokenAutoLogin)); }

    QString arquivo;
    QString pasta;
};

// Global because a Qt message handler is a plain function that can carry no state of its own.
QStringList g_avisos;
void guardarAviso(QtMsgType, const QMessageLogContext&, const QString& texto) { g_avisos << texto; }

}  // namespace

TEST_F(ArquivoDaInstalacao, IsTrustedOnlyWhileNoOtherAccountCanChangeIt)
{
    EXPECT_EQ(token(), QStringLiteral("da-instalacao"));
    const QByteArray a = QFile::encodeName(arquivo);
    const QByteArray p = QFile::encodeName(pasta);
    // Each refused case opens one write bit too many: 0664 and 0775 give the group 0020, 0666 and
    // 0777 also give everyone 0002. 01777 is accepted because the sticky bit lets only the owner
    // of the file, the owner of the folder or root rename or delete an entry.
    struct Caso {
        const char* nome;
        mode_t arquivo;
        mode_t pasta;
        bool confiavel;
    } casos[] = {
        {"owner's file, folder of the owner", 0644, 0755, true},
        {"file writable by everyone", 0666, 0755, false},
        {"file writable by its group", 0664, 0755, false},
        {"folder writable by everyone", 0644, 0777, false},
        {"folder writable by its group", 0644, 0775, false},
        {"sticky folder writable by everyone", 0644, 01777, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ::chmod(a.constData(), c.arquivo);
        ::chmod(p.constData(), c.pasta);
        QString motivo;
        EXPECT_EQ(plat::Settings::trustedInstallationFile(&motivo), c.confiavel) << motivo.toStdString();
        // The verdict has to reach the reading as well: a refused file gives no token at all,
        // though the token is still written in it.
        EXPECT_EQ(token(), c.confiavel ? QStringLiteral("da-instalacao") : QString());
        if (!c.confiavel) {
            EXPECT_TRUE(motivo.contains(arquivo)) << motivo.toStdString();
        }
    }
}

TEST_F(ArquivoDaInstalacao, AnIgnoredFileIsNamedInOneLogLine)
{
    // Shows that the file is accepted before the mode changes. 0646 then opens writing to others
    // but not to the group, the case in which the line must speak of "outros usuários".
    EXPECT_EQ(token(), QStringLiteral("da-instalacao"));
    ::chmod(QFile::encodeName(arquivo).constData(), 0646);
    g_avisos.clear();
    const QtMessageHandler anterior = qInstallMessageHandler(guardarAviso);
    // Two readings of the same ignored file must give one line between them, or each setting read
    // would fill the log.
    token();
    token();
    // Put back before the assertions, since a failed ASSERT leaves the function at once and would
    // leave the handler installed.
    qInstallMessageHandler(anterior);
    ASSERT_EQ(g_avisos.size(), 1) << g_avisos.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(g_avisos.first().contains(arquivo)) << g_avisos.first().toStdString();
    EXPECT_TRUE(g_avisos.first().contains(QStringLiteral("outros usuários"))) << g_avisos.first().toStdString();
}

TEST_F(ArquivoDaInstalacao, AFileOfAnotherAccountOrALinkToOneIsIgnored)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another account needs root (CI runs the tests as root)";
    const Contas contas = criarContas();
    ASSERT_TRUE(contas.estranho);
    const QByteArray a = QFile::encodeName(arquivo);
    // uid_t(-1) leaves the group as it is, so the owner is the only thing that changes.
    ASSERT_EQ(::chown(a.constData(), contas.estranho->pw_uid, uid_t(-1)), 0);
    EXPECT_EQ(token(), QString()) << "the file of another account";
    // With root as owner again the same file is accepted, which pins the refusal on the owner
    // alone.
    ASSERT_EQ(::chown(a.constData(), 0, uid_t(-1)), 0);
    EXPECT_EQ(token(), QStringLiteral("da-instalacao"));

    // The name leads to a file of another account.
    PastaAberta outra;
    const QString dele = outra.file(QStringLiteral("eSocial.ini"));
    // The copy is taken while the file is still accepted, and only then given away, so its content
    // is good and ownership is the one reason to refuse it.
    ASSERT_TRUE(QFile::copy(arquivo, dele));
    entregar(outra.path(), contas.estranho);
    // QFile::link does not replace an existing file, so the name has to be free first.
    QFile::remove(arquivo);
    ASSERT_TRUE(QFile::link(dele, arquivo));
    // The link was made by root in the installation's own folder; it is the owner of the file it
    // leads to that must count.
    EXPECT_EQ(token(), QString()) << "a link to the file of another account";
}

TEST(InstallationSettings, TheEnvironmentAndTheUsersSettingsNeverGiveAProtectedOne)
{
    verificarAmbienteForjado(nullptr);
}

TEST(InstallationSettings, AnOrdinaryUsersFilesNeverGiveAProtectedOne)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "running as another OS account needs root (CI runs the tests as root)";
    const Contas contas = criarContas();
    ASSERT_TRUE(contas.estranho);
    verificarAmbienteForjado(contas.estranho);
}

// The key one account made serves every account of the installation's group
// and no account outside it.
TEST(InstallationKey, IsSharedByTheInstallationsGroupOnly)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "creating OS accounts and the installation's group needs root (CI runs the tests as root)";
    const Contas contas = criarContas();
    ASSERT_TRUE(contas.membro && contas.estranho);
    // Must be open to every account: in a 0700 folder the member could not reach the key, and the
    // outsider would be stopped by the folder instead of by the key's own mode.
    PastaAberta base;
    const QString chave = base.file(QStringLiteral("chaves/esocial.key"));
    const QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // Runs as root and makes the key on the way; the protected text it prints is what the two
    // other accounts are then asked to open.
    const Saida guardado = sonda({QStringLiteral("protect"), chave, QStringLiteral("segredo")}, ambiente);
    ASSERT_EQ(guardado.codigo, 0) << guardado.erro.toStdString();

    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(chave).constData(), &st), 0);
    // The mask 07777 drops the file type and keeps the permissions with the setuid, setgid and
    // sticky bits: 0640 is read and write for the owner, read for the group, nothing for others.
    EXPECT_EQ(st.st_mode & 07777, mode_t(0640));
    EXPECT_EQ(st.st_gid, ::getgrnam(plat::PrivateFiles::GroupName)->gr_gid);

    const Saida membro = sonda({QStringLiteral("reveal"), chave, guardado.texto}, ambiente, contas.membro);
    EXPECT_EQ(membro.codigo, 0) << membro.erro.toStdString();
    EXPECT_EQ(membro.texto, QStringLiteral("segredo"));

    const Saida estranho = sonda({QStringLiteral("reveal"), chave, guardado.texto}, ambiente, contas.estranho);
    // Exactly 1 means the probe ran and refused; a crash or a timeout would give -1 and prove
    // nothing about the key.
    EXPECT_EQ(estranho.codigo, 1);
    EXPECT_NE(estranho.texto, QStringLiteral("segredo"));
    EXPECT_TRUE(estranho.erro.contains(QStringLiteral("Não foi possível ler o arquivo de chave"))) << estranho.erro.toStdString();
}

TEST(SecretMemory, TheProgramLeavesNoCoreDump)
{
    // The limit and the dumpable flag hold for a whole process, so they are changed in a child and
    // the test program keeps its own.
    const pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        // The child reports through its exit status alone, by _exit, which skips the exit handlers
        // inherited from the test program. It gives 0 only if the soft and hard limits are both 0
        // and the process is marked as not dumpable.
        const bool ok = plat::disableCoreDumps();
        struct rlimit limite {};
        ::getrlimit(RLIMIT_CORE, &limite);
        ::_exit(ok && limite.rlim_cur == 0 && limite.rlim_max == 0 && ::prctl(PR_GET_DUMPABLE) == 0 ? 0 : 1);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
    // WEXITSTATUS has a meaning only after a normal exit, hence the order of the two checks.
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
}

// Wiping one holder's copy never touches a value another holder shares.
TEST(SecretMemory, WipingLeavesASharedValueToItsOtherHolder)
{
    // The append moves the literal's static data into a buffer of its own, so the next line makes
    // two holders of one counted buffer, the case in which wiping in place would destroy both.
    const QByteArray original = QByteArrayLiteral("senha-do-certificado").append('!');
    QByteArray copia = original;
    plat::wipe(copia);
    EXPECT_TRUE(copia.isEmpty());
    EXPECT_EQ(original, QByteArray("senha-do-certificado!"));
    QString texto = QStringLiteral("1234");
    {
        // The inner block ends this holder's life before texto is compared, so what its destructor
        // does is covered too.
        plat::SecretBytes bytes = plat::secretUtf8(texto);
        EXPECT_EQ(bytes.bytes(), QByteArray("1234"));
    }
    EXPECT_EQ(texto, QStringLiteral("1234"));
}
