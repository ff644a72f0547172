#include "SistemaDeLogInterno.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <memory>
#include <mutex>

#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/PrivateFiles.h"
#include "platform/Settings.h"

namespace {

qint64 tamanhoMaximoDasConfiguracoes()
{
    bool ok = false;
    const qint64 kb = plat::Settings::read(QString::fromLatin1(logfiles::ChaveTamanhoMaximoKB)).trimmed().toLongLong(&ok);
    return (ok && kb >= 0 ? kb : logfiles::TamanhoMaximoPadraoKB) * 1024;
}

// "<folder>/Log.Txt" with n gives "<folder>/Log.n.Txt" (a name without extension gets ".n").
QString copiaAntiga(const QString& path, int n)
{
    const qsizetype barra = path.lastIndexOf(u'/');
    const qsizetype ponto = path.lastIndexOf(u'.');
    const QString numero = u'.' + QString::number(n);
    return ponto > barra ? path.left(ponto) + numero + path.mid(ponto) : path + numero;
}

// Moves the file aside and the older copies up by one; the oldest goes.
void moverParaCopias(const QString& path)
{
    QFile::remove(copiaAntiga(path, logfiles::CopiasAntigas));
    for (int n = logfiles::CopiasAntigas - 1; n >= 1; --n)
        QFile::rename(copiaAntiga(path, n), copiaAntiga(path, n + 1));
    QFile::rename(path, copiaAntiga(path, 1));
}

}  // namespace

TSistemaDeLogInterno::TSistemaDeLogInterno(const rSistemaLog& sistemaLog) : FSistemaLog(sistemaLog)
{
    FSistemaLog.CaminhoParaSalvarLog = plat::Paths::withTrailingSlash(FSistemaLog.CaminhoParaSalvarLog);
    // One level only; a failure shows up when the first line is written.
    plat::PrivateFiles::makeFolder(FSistemaLog.CaminhoParaSalvarLog, false);
    if (FSistemaLog.Registrar && FSistemaLog.TamanhoMaximo < 0)
        FSistemaLog.TamanhoMaximo = tamanhoMaximoDasConfiguracoes();
    FCaminho = FSistemaLog.CaminhoParaSalvarLog + FSistemaLog.NomeDoArquivo;
    FCaminhoNativo = QFile::encodeName(FCaminho);
}

QString TSistemaDeLogInterno::linha(const QString& MsgLog) const
{
    const bool emBranco = std::all_of(MsgLog.cbegin(), MsgLog.cend(), [](QChar c) { return c.isSpace(); });
    return emBranco ? MsgLog : FSistemaLog.CabecalhoDosLogs + fOcultarSegredos(MsgLog);
}

void TSistemaDeLogInterno::pSistemaDeLogInterno(const QString& MsgLog)
{
    if (!FSistemaLog.Registrar)
        return;
    const QString line = linha(MsgLog);
    QByteArray bytes = line.toUtf8();
    bytes += "\r\n";
    gravar(bytes, false, &line);
}

void TSistemaDeLogInterno::pSistemaDeLogInterno(const QStringList& Mensagens)
{
    if (!FSistemaLog.Registrar)
        return;
    // Lines shown as alerts go one by one, each shown before it is written.
    if (Mensagens.size() > 1 && !FSistemaLog.ExibirAlerta) {
        QByteArray bytes;
        for (const QString& m : Mensagens) {
            bytes += linha(m).toUtf8();
            bytes += "\r\n";
        }
        if (gravar(bytes, true, nullptr))
            return;
    }
    for (const QString& m : Mensagens)
        pSistemaDeLogInterno(m);
}

bool TSistemaDeLogInterno::gravar(const QByteArray& bytes, bool varias, const QString* alerta)
{
    const QString& path = FCaminho;
    // Plain system calls: this runs several times for every signature. The last
    // file written stays open between lines and is used again while the path is
    // the same and the file is still there: one fstat of the open file per line
    // (a removed file, its folder removed too, has no link left), and a look-up
    // of the path only every few lines (a file renamed away is left within
    // them) or when the file is full (a file another writer moved aside is full,
    // and the path then names a fresh file, which is opened instead).
    const QByteArray& nativo = FCaminhoNativo;
    static std::mutex trava;
    static QByteArray abertoNome;
    static int aberto = -1;
    static int linhasSemCaminho = 0;
    constexpr int LinhasEntreConsultasDoCaminho = 64;
    std::lock_guard guarda(trava);
    const auto fechar = [&] {
        if (aberto >= 0)
            ::close(aberto);
        aberto = -1;
        abertoNome.clear();
    };
    struct stat info {};
    const auto abrir = [&] {
        fechar();
        // Readable by its owner (and the installation's group) only, whatever the umask.
        const mode_t modo = plat::PrivateFiles::fileMode();
        int fd = ::open(nativo.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, modo);
        if (fd < 0 && errno == ENOENT) {
            // The folder went away since this writer was made: made again, one level only.
            plat::PrivateFiles::makeFolder(FSistemaLog.CaminhoParaSalvarLog, false);
            fd = ::open(nativo.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, modo);
        }
        if (fd < 0)
            throw LogWriteError("Não foi possível abrir o arquivo de log " + path.toStdString() + ": " +
                                std::strerror(errno));
        if (::fstat(fd, &info) != 0)
            info = {};
        else if (info.st_uid == ::geteuid())
            plat::PrivateFiles::protect(fd);  // a file of ours from before is narrowed too
        aberto = fd;
        abertoNome = nativo;
        linhasSemCaminho = 0;
    };
    // The path still names the open file.
    const auto doCaminho = [&] {
        struct stat atual {};
        return ::stat(nativo.constData(), &atual) == 0 && atual.st_dev == info.st_dev && atual.st_ino == info.st_ino;
    };
    if (!(aberto >= 0 && abertoNome == nativo && ::fstat(aberto, &info) == 0 && info.st_nlink > 0)) {
        abrir();
    } else if (++linhasSemCaminho >= LinhasEntreConsultasDoCaminho) {
        linhasSemCaminho = 0;
        if (!doCaminho())
            abrir();
    }
    // A line that would take the file past its maximum goes to a fresh file;
    // a file always takes at least one line.
    const auto cheio = [&] {
        return FSistemaLog.TamanhoMaximo > 0 && info.st_size > 0 && info.st_size + bytes.size() > FSistemaLog.TamanhoMaximo;
    };
    if (cheio()) {
        if (!doCaminho())
            abrir();
        // Several lines that do not fit are written one by one, each by the rule of a line.
        if (cheio() && varias)
            return false;
        if (cheio()) {
            fechar();
            moverParaCopias(path);
            abrir();
        }
    }
    if (alerta && FSistemaLog.ExibirAlerta)
        plat::messages().information(*alerta);
    const bool gravou = ::write(aberto, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
    if (!gravou) {
        fechar();
        throw LogWriteError("Não foi possível gravar no arquivo de log " + path.toStdString());
    }
    return true;
}

QString fOcultarSegredos(const QString& text)
{
    // A secret is always written after "=" or ":"; most lines hold neither
    // and need no look for one.
    if (!text.contains(u'=') && !text.contains(u':'))
        return text;
    static const QRegularExpression secret(
        QStringLiteral(R"(((?:senha|password|passwd|pwd|pin)\s*[=:]\s*)("[^"]*"|'[^']*'|\S+))"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    out.replace(secret, QStringLiteral("\\1******"));
    return out;
}

QString fPastaLogInterno()
{
    return plat::Paths::under(QString::fromLatin1(plat::folders::InternalLog)) + u'/';
}

namespace {

// The export log is written line by line from the signing road; its maximum
// size is read from the settings again after a few seconds, not for every line.
qint64 tamanhoMaximoExportacao()
{
    static std::mutex trava;
    static QElapsedTimer lido;
    static qint64 valor = 0;
    std::lock_guard guarda(trava);
    if (!lido.isValid() || lido.hasExpired(5000)) {
        valor = tamanhoMaximoDasConfiguracoes();
        lido.start();
    }
    return valor;
}

}  // namespace

namespace {

// The export log's writer, kept between calls; runs write with the lock held.
template <typename Escrever>
void comEscritorExportacao(Escrever escrever)
{
    // The writer is kept between lines (its folder is created once, when it
    // is made) and made again when the folder or the maximum size changes.
    static std::mutex trava;
    static std::unique_ptr<TSistemaDeLogInterno> escritor;
    const qint64 tamanhoMaximo = tamanhoMaximoExportacao();
    std::lock_guard guarda(trava);
    // The folder follows the base folder; it is worked out again only when that changes.
    static QString base;
    static QString pasta;
    if (const QString atual = plat::Paths::baseFolder(); pasta.isEmpty() || atual != base) {
        base = atual;
        pasta = plat::Paths::withTrailingSlash(fPastaLogInterno());
    }
    if (!escritor || escritor->settings().TamanhoMaximo != tamanhoMaximo ||
        escritor->settings().CaminhoParaSalvarLog != pasta) {
        rSistemaLog settings;
        settings.TamanhoMaximo = tamanhoMaximo;
        settings.Registrar = true;
        settings.ExibirAlerta = false;
        settings.SalvarArquivo = true;
        settings.CaminhoParaSalvarLog = pasta;
        settings.NomeDoArquivo = QString::fromLatin1(logfiles::Exportacao);
        settings.CabecalhoDosLogs = QString::fromUtf8(logfiles::CabecalhoPadrao);
        escritor = std::make_unique<TSistemaDeLogInterno>(settings);
    }
    escrever(*escritor);
}

}  // namespace

void pGravarLogExportacao(const QString& cMsg)
{
    comEscritorExportacao([&](TSistemaDeLogInterno& e) { e.pSistemaDeLogInterno(cMsg); });
}

void pGravarLogExportacao(const QStringList& Mensagens)
{
    comEscritorExportacao([&](TSistemaDeLogInterno& e) { e.pSistemaDeLogInterno(Mensagens); });
}
