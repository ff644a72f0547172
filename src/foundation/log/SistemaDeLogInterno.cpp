#include "SistemaDeLogInterno.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "platform/Messages.h"
#include "platform/Paths.h"

TSistemaDeLogInterno::TSistemaDeLogInterno(const rSistemaLog& sistemaLog) : FSistemaLog(sistemaLog)
{
    FSistemaLog.CaminhoParaSalvarLog = plat::Paths::withTrailingSlash(FSistemaLog.CaminhoParaSalvarLog);
    // One level only; a failure shows up when the first line is written.
    QDir().mkdir(FSistemaLog.CaminhoParaSalvarLog);
}

void TSistemaDeLogInterno::pSistemaDeLogInterno(const QString& MsgLog)
{
    if (!FSistemaLog.Registrar)
        return;
    const QString path = FSistemaLog.CaminhoParaSalvarLog + FSistemaLog.NomeDoArquivo;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw LogWriteError("Não foi possível abrir o arquivo de log " + path.toStdString() + ": "
                            + file.errorString().toStdString());
    QString line = MsgLog;
    if (!line.trimmed().isEmpty())
        line = FSistemaLog.CabecalhoDosLogs + fOcultarSegredos(line);
    if (FSistemaLog.ExibirAlerta)
        plat::messages().information(line);
    const QByteArray bytes = line.toUtf8() + "\r\n";
    if (file.write(bytes) != bytes.size())
        throw LogWriteError("Não foi possível gravar no arquivo de log " + path.toStdString());
    file.close();
}

QString fOcultarSegredos(const QString& text)
{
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

void pGravarLogExportacao(const QString& cMsg)
{
    rSistemaLog settings;
    settings.Registrar = true;
    settings.ExibirAlerta = false;
    settings.SalvarArquivo = true;
    settings.CaminhoParaSalvarLog = fPastaLogInterno();
    settings.NomeDoArquivo = QString::fromLatin1(logfiles::Exportacao);
    settings.CabecalhoDosLogs = QString::fromUtf8(logfiles::CabecalhoPadrao);
    TSistemaDeLogInterno log(settings);
    log.pSistemaDeLogInterno(cMsg);
}
