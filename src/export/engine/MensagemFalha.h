#pragma once
// The message of a failed send or consult: a heading that says what kind of
// failure it was (the server could not be reached, answered with a fault,
// did not answer in time, refused our certificate, could not be trusted),
// then the real cause as the transport found it, naming the server. Send and
// consult use the same form.
#include "dfe/ssl/DFeException.h"

#include <QString>
#include <exception>

enum class TOperacaoServico { Envio, Consulta };

// The heading of a cause ("Servidor do e-Social fora do ar!" only for a
// server that could not be reached).
QString fTituloFalha(dfe::TCausaFalha causa, TOperacaoServico operacao);

// Heading, CR LF, cause. nTabela: the event, for the translation of schema
// failures and of the framework's older texts.
QString fMensagemFalha(const std::exception& e, TOperacaoServico operacao, int nTabela);
