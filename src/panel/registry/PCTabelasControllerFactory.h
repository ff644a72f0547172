#pragma once
// Creates the controller of an event table on a connection. The controllers
// of the registry's rules register themselves here by table; a table with no
// registered controller raises ERegistro "O Tipo S1010 não foi tratado na
// Factory!".
#include "panel/registry/PCBaseController.h"

#include <functional>
#include <memory>

namespace panel {

using TFabricaController = std::function<std::unique_ptr<TPCBaseController>(TConexao* AConexao)>;

class TPCTabelasControllerFactory {
public:
    static std::unique_ptr<TPCBaseController> CreateFactory(TEsocialTabelas tabela, TConexao* AConexao);
    // Registers (or, with an empty function, removes) the controller of a table.
    static void Registrar(TEsocialTabelas tabela, TFabricaController fabrica);
    static bool Registrado(TEsocialTabelas tabela);
};

}  // namespace panel
