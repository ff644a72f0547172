/*
 * Maps each event table to the function that creates its controller, in one map shared by the
 * whole program. The map is built on first use, so controllers can register during static
 * initialisation in any order.
 */
#include "panel/registry/PCTabelasControllerFactory.h"

#include <QHash>

namespace panel {

namespace {

QHash<int, TFabricaController>& fabricas()
{
    static QHash<int, TFabricaController> tabela;
    return tabela;
}

}  // namespace

std::unique_ptr<TPCBaseController> TPCTabelasControllerFactory::CreateFactory(TEsocialTabelas tabela, TConexao* AConexao)
{
    const auto it = fabricas().constFind(static_cast<int>(tabela));
    if (it == fabricas().constEnd() || !*it)
        throw ERegistro(QStringLiteral("O Tipo %1 não foi tratado na Factory!").arg(EsocialTabelasToStr(tabela)));
    return (*it)(AConexao);
}

void TPCTabelasControllerFactory::Registrar(TEsocialTabelas tabela, TFabricaController fabrica)
{
    // A second registration replaces the first, and empty functions are not stored.
    if (fabrica)
        fabricas().insert(static_cast<int>(tabela), std::move(fabrica));
    else
        fabricas().remove(static_cast<int>(tabela));
}

bool TPCTabelasControllerFactory::Registrado(TEsocialTabelas tabela)
{
    return fabricas().contains(static_cast<int>(tabela));
}

}  // namespace panel
