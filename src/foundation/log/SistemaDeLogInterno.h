#pragma once
// The internal text log: one line per call appended to a file under the base
// folder's "Log_Interno", opened and closed for every line, so that several
// writers may share a file and it can be read while the program runs.
// Lines are UTF-8 and end with CR LF; there is no time stamp, level or rotation.
#include <QString>
#include <stdexcept>

struct rSistemaLog {
    bool Registrar = false;
    bool ExibirAlerta = false;
    bool SalvarArquivo = true;  // kept for callers; the writer does not read it
    QString CaminhoParaSalvarLog;
    QString NomeDoArquivo;
    QString CabecalhoDosLogs;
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

    const rSistemaLog& settings() const { return FSistemaLog; }

private:
    rSistemaLog FSistemaLog;
};

// Values that follow a secret's name ("senha=...", "password: ...") are
// replaced before a line is written, so that no secret reaches a log file.
QString fOcultarSegredos(const QString& text);

// Folder of the internal logs: base folder + "Log_Interno/".
QString fPastaLogInterno();

// Appends to "Log_Exportacao.Txt" with the header "[Padrão] - ".
void pGravarLogExportacao(const QString& cMsg);

namespace logfiles {
inline constexpr const char* Exportacao = "Log_Exportacao.Txt";
inline constexpr const char* PushNotification = "Log_Push_Notification.Txt";
inline constexpr const char* CabecalhoPadrao = "[Padrão] - ";
inline constexpr const char* CabecalhoExportacao = "[Exportação] - ";
inline constexpr const char* CabecalhoConexaoBanco = "[Conexao Banco] - ";
}
