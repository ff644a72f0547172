/*
 * Maps connection failures and WinHTTP codes to Portuguese messages. errorEntry goes from a
 * failure to its row, while textOfWinHttpCode goes from a code to a text, looking in the failure
 * table first and then in the extra codes. winHttpErrorText builds the full message line on top of
 * that.
 */
#include "dfe/http/ErrorTable.h"

#include <array>

namespace dfe::http {

namespace {

// Order matters: the Other row must stay last, because errorEntry falls back to the last row.
// Where two rows share a code, as with 12157, a search by code returns the first, so their texts
// should agree.
constexpr std::array kEntries{
    ErrorEntry{Failure::ResolveHost, 12007, 11001, "O nome do servidor não pode ser resolvido"},
    ErrorEntry{Failure::Timeout, 12002, 10060, "TimeOut de Requisição"},
    ErrorEntry{Failure::Connect, 12029, 10061, "Conexão com o Servidor falhou"},
    ErrorEntry{Failure::ConnectionReset, 12030, 10054,
               "A conexão com o servidor foi redefinida ou encerrada, ou um protocolo SSL incompatível foi encontrado"},
    ErrorEntry{Failure::TlsHandshake, 12157, 12157, "Erro relacionado ao Canal Seguro"},
    ErrorEntry{Failure::UntrustedServer, 12045, 12045, "Certificado raiz não é confiável pelo provedor de confiança"},
    ErrorEntry{Failure::ServerCertificate, 12175, 12175,
               "Um ou mais erros foram encontrados no certificado Secure Sockets Layer (SSL) enviado pelo servidor"},
    ErrorEntry{Failure::ClientCertificate, 12186, 12186,
               "Falha ao obter a Chave Privada do Certificado para comunicação segura"},
    ErrorEntry{Failure::ClientRefused, 12157, 12157, "Erro relacionado ao Canal Seguro"},
    ErrorEntry{Failure::NotHttps, 12006, 12006, "A URL não usa um protocolo reconhecido"},
    ErrorEntry{Failure::Aborted, 12017, 10053, "Conexão foi abortada"},
    ErrorEntry{Failure::None, 0, 0, ""},
    ErrorEntry{Failure::Other, 0, 0, ""},
};

// Texts of the WinHTTP codes that no failure above produces.
struct CodeText {
    int code;
    const char* text;
};
constexpr std::array kOtherCodes{
    CodeText{12031, "A conexão com o servidor foi redefinida"},
    CodeText{12057, "Revogação do Certificado não pode ser verificada porque o servidor de revogação está offline"},
    CodeText{12185, "O contexto para o certificado de cliente SSL não tem uma chave privada associada a ele. O "
                    "certificado de cliente pode ter sido importado para o computador sem a chave privada"},
};

}  // namespace

const ErrorEntry& errorEntry(Failure failure)
{
    for (const ErrorEntry& e : kEntries)
        if (e.failure == failure) return e;
    // A failure without a row reads as Other, with zero codes and an empty text.
    return kEntries.back();
}

QString textOfWinHttpCode(int code)
{
    // Zero marks rows that have no code, so it never matches. The Aborted row is left out as well,
    // so 12017 gives no text here although the row has one.
    for (const ErrorEntry& e : kEntries)
        if (e.winHttpCode == code && code != 0 && e.failure != Failure::Aborted) return QString::fromUtf8(e.text);
    for (const CodeText& c : kOtherCodes)
        if (c.code == code) return QString::fromUtf8(c.text);
    return {};
}

// For example, 12002 gives "Erro: 12002 - TimeOut de Requisição", while a code without a text,
// such as 12017, gives just "Erro: 12017".
QString winHttpErrorText(int code)
{
    const QString text = textOfWinHttpCode(code);
    QString out = QStringLiteral("Erro: ") + QString::number(code);
    if (!text.isEmpty()) out += QStringLiteral(" - ") + text;
    return out;
}

}  // namespace dfe::http
