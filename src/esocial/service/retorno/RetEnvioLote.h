#pragma once
// The lot receipt (retornoEnvioLoteEventos): what the send service answers.
#include "esocial/service/retorno/ClassesRetorno.h"

#include "dfe/xml/Leitor.h"

namespace esocial {

class TRetEnvioLote {
public:
    // Its Arquivo holds the answer text; the send service sets it before LerXml.
    dfe::TLeitor Leitor;
    TIdeEmpregador IdeEmpregador;
    TIdeTransmissor IdeTransmissor;
    TStatus Status;
    TDadosRecepcaoLote DadosRecLote;

    // Reads Leitor.Arquivo into the members. True when the root group was
    // found and read to the end; False when it is missing, the text is not
    // well-formed XML or a field cannot be read (what was read stays). Never raises.
    bool LerXml();
};

}  // namespace esocial
