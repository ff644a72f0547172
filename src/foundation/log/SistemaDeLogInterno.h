#pragma once
// The internal text log: lines appended to a file under the base folder's
// "Log_Interno", each write whole at the end of the file, so that several
// writers may share a file and it can be read while the program runs.
// Lines are UTF-8 and end with CR LF; there is no time stamp or level.
// A file that would grow past its maximum size is first moved aside: the
// file becomes "<name>.1<ext>", the older ones move up by one and the
// oldest beyond the copies kept is deleted.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <stdexcept>

#include "platform/Settings.h"

struct rSistemaLog {
    bool Registrar = false;
    bool ExibirAlerta = false;
    bool SalvarArquivo = true;  // kept for callers; the writer does not read it
    QString CaminhoParaSalvarLog;
    QString NomeDoArquivo;
    QString CabecalhoDosLogs;
    // Maximum size of the file in bytes before it is moved aside; 0 never
    // moves it; below 0 takes the setting "QzTamanhoMaximoLogKB" (kilobytes).
    qint64 TamanhoMaximo = -1;
};

class LogWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TSistemaDeLogInterno {
public:
    explicit TSistemaDeLogInterno(const rSistemaLog& sistemaLog);

    // Writes the header and the message as one line; an empty message writes
    // an empty line. Does nothing when Registrar is false. Throws
    // LogWriteError when the file cannot be opened or written.
    void pSistemaDeLogInterno(const QString& MsgLog);
    // The same for each message in order, written at once when they all fit in
    // the file (one by one otherwise, or when each is shown as an alert).
    void pSistemaDeLogInterno(const QStringList& Mensagens);

    const rSistemaLog& settings() const { return FSistemaLog; }

private:
    QString linha(const QString& MsgLog) const;
    // Appends the bytes; false, with nothing written, when several lines
    // (varias) do not fit in the file. A line shown as an alert is shown
    // once its file is open, just before it is written.
    bool gravar(const QByteArray& bytes, bool varias, const QString* alerta);

    rSistemaLog FSistemaLog;
    QString FCaminho;           // folder + file name
    QByteArray FCaminhoNativo;  // the same, as the file system spells it
};

// Values that follow a secret's name ("senha=...", "password: ...") are
// replaced before a line is written, so that no secret reaches a log file.
QString fOcultarSegredos(const QString& text);

// Folder of the internal logs: base folder + "Log_Interno/".
QString fPastaLogInterno();

// Appends to "Log_Exportacao.Txt" with the header "[Padrão] - ".
void pGravarLogExportacao(const QString& cMsg);
// Several lines at once, in order (see TSistemaDeLogInterno).
void pGravarLogExportacao(const QStringList& Mensagens);

namespace logfiles {
// Setting with the maximum size of each internal log file, in kilobytes (0: no limit).
inline constexpr const char* ChaveTamanhoMaximoKB = plat::installation::TamanhoMaximoLogKB;
inline constexpr qint64 TamanhoMaximoPadraoKB = 5 * 1024;
// Old files kept beside each log file.
inline constexpr int CopiasAntigas = 3;
inline constexpr const char* Exportacao = "Log_Exportacao.Txt";
inline constexpr const char* PushNotification = "Log_Push_Notification.Txt";
inline constexpr const char* CabecalhoPadrao = "[Padrão] - ";
inline constexpr const char* CabecalhoExportacao = "[Exportação] - ";
inline constexpr const char* CabecalhoConexaoBanco = "[Conexao Banco] - ";
}
