#pragma once
// The screens that the main window opens, by class name ("TFrmUsuario").
// Each subsystem registers its screens at start-up; a command whose screen is
// not registered tells the user that the screen is not available yet.
//
//   TRegistroTelas::registrar<TFrmUsuario>("TFrmUsuario");
//   // or with a factory of one's own:
//   TRegistroTelas::registrar("TFrmExportacao", [](QWidget* AOwner) { return new TFrmExportacao(AOwner); });
//
// A factory creates the screen with the given owner, unshown and not yet an
// MDI child (the main window places it). It may throw EAbortSilencioso (the
// base form's company check), which counts as "no screen".
#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>

using TFabricaTela = std::function<QWidget*(QWidget* AOwner)>;

class TRegistroTelas {
public:
    static void registrar(const QString& cClasse, TFabricaTela fabrica);
    template <class T>
    static void registrar(const QString& cClasse)
    {
        registrar(cClasse, [](QWidget* AOwner) -> QWidget* { return new T(AOwner); });
    }
    static void remover(const QString& cClasse);
    static bool registrada(const QString& cClasse);
    // The factory, or an empty function.
    static TFabricaTela fabrica(const QString& cClasse);
    // The form name of a class: the class name without its first character.
    static QString nomeFormulario(const QString& cClasse);

private:
    static QHash<QString, TFabricaTela>& tabela();
};

// Text shown when a command's screen is not in this build yet.
QString fMensagemTelaIndisponivel(const QString& cLegenda);
