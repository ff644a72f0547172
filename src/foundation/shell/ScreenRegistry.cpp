/*
 * Keeps one process-wide table of screen factories, built on first use and keyed by the exact
 * class name. Registering a name again replaces its factory, and an unknown name yields an empty
 * function, which must be tested before it is called.
 */
#include "ScreenRegistry.h"

QHash<QString, TFabricaTela>& TRegistroTelas::tabela()
{
    static QHash<QString, TFabricaTela> telas;
    return telas;
}

void TRegistroTelas::registrar(const QString& cClasse, TFabricaTela fabrica)
{
    tabela().insert(cClasse, std::move(fabrica));
}

void TRegistroTelas::remover(const QString& cClasse)
{
    tabela().remove(cClasse);
}

bool TRegistroTelas::registrada(const QString& cClasse)
{
    return tabela().contains(cClasse);
}

TFabricaTela TRegistroTelas::fabrica(const QString& cClasse)
{
    return tabela().value(cClasse);
}

QString TRegistroTelas::nomeFormulario(const QString& cClasse)
{
    // For example, "TFrmUsuario" gives "FrmUsuario".
    return cClasse.mid(1);
}

QString fMensagemTelaIndisponivel(const QString& cLegenda)
{
    return QStringLiteral("A tela \"%1\" ainda não está disponível nesta versão.").arg(cLegenda.trimmed());
}
