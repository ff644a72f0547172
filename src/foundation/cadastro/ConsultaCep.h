#pragma once
// Postal-code lookup: an HTTPS GET of the public postal-code service's base
// address + "/v1/cep/" + postal code + "?format=xml", whose XML answer fills
// an address. The base address, the time-out and the extra CA file are
// settings. The answer is parsed with no network access and no entities (a
// document with a DOCTYPE is refused).
#include <QByteArray>
#include <QString>

#include "foundation/records/ExportRecords.h"

// Settings (plat::Settings keys) and their defaults.
inline constexpr const char* ChaveEnderecoServicoCep = "Cadastro/ServicoCEP";
inline constexpr const char* EnderecoServicoCepPadrao = "https://api.postmon.com.br";
inline constexpr const char* ChaveTempoLimiteCep = "Cadastro/TempoLimiteCEP";  // milliseconds
inline constexpr int TempoLimiteCepPadrao = 10000;

// Fills rEndereco from the postal-code service. A failed load (no answer in
// time, no connection, an untrusted server, a status other than 2xx, an answer
// that is not a well-formed document) sets bErro, leaves every other field as
// it was and, with bMensagem, warns: "CEP Inválido !" for an answer that is
// not an address document, or a text naming the failure when the service
// could not be reached.
void pConsultarCEP(const QString& cCEP, bool bMensagem, rEndereco& Endereco);

// Parts of the lookup, for tests and other callers.
struct TRespostaHttp {
    bool bRecebida = false;  // an answer with a 2xx status came back
    QByteArray corpo;
    QString cFalha;          // what went wrong when not received
    bool bTempoEsgotado = false;
};
TRespostaHttp fObterHttps(const QString& cUrl, int nTempoLimiteMs);
// Reads the answer's elements into Endereco (fields of absent elements are
// kept); false, with Endereco untouched, when the bytes are not a well-formed
// document without DOCTYPE.
bool fLerRespostaCep(const QByteArray& xml, rEndereco& Endereco);
// Codig_Muni of the municipality of the state whose name is any of four
// spellings of cCidade; empty when none.
QString fCodigoMunicipioInterno(const QString& cCidade, const QString& cUf);
