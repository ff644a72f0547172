#pragma once
// What the login and the competence dialog set on the main window: its
// caption and its status-bar panels. The main window implements it; tests
// use a recording one.
#include <QString>

class IJanelaSessao {
public:
    virtual ~IJanelaSessao() = default;
    virtual void definirTitulo(const QString& cTitulo) = 0;
    virtual QString titulo() const = 0;
    // Panel text; the panel's width becomes the text's width plus nMargem pixels
    // (a negative margin keeps the width). The database folder's panel takes at
    // most that and gives way to the others, its text elided and whole in its hint.
    virtual void definirPainel(int nPainel, const QString& cTexto, int nMargem) = 0;
    virtual QString painel(int nPainel) const = 0;
};

// Panels of the status bar.
enum : int {
    PainelServidor = 0,
    PainelCaminho = 1,
    PainelUsuario = 2,
    PainelVersaoBanco = 3,
    PainelAmbiente = 4,
    PainelAdministrador = 5,
};

// The window that receives the session's caption and panels (the main window
// while it exists; tests may set another).
IJanelaSessao* janelaSessao();
void definirJanelaSessao(IJanelaSessao* janela);
