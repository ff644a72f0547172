#pragma once
// The login's work without its dialog: the field checks, the connection, the
// user, password and module-right checks, the saved settings, the database
// version, the session set-up (login context, caption and status bar) and the
// steps run when the dialog closes. Every message goes through the message
// service; the dialog only moves the focus.
#include <QString>
#include <functional>

#include "foundation/login/LoginSettings.h"

class TDm;

// What the dialog holds when "Logar" is pressed.
struct TDadosLogin {
    bool Remoto = false;
    QString Servidor;    // server text ("LOCAL" for a local database)
    QString Caminho;     // database folder
    QString Usuario;
    QString Senha;       // the typed password; never a stored one
    QString Impressora;
    QString Sysdba;      // saved administrator password (clear, memory only)
};

enum class TResultadoLogin {
    Sucesso,
    UsuarioVazio,
    SenhaTamanho,
    CaminhoVazio,
    ServidorVazio,
    SemConexao,
    BancoEmUso,  // the database file is held by another program (another copy, a server)
    UsuarioNaoCadastrado,
    SenhaInvalida,
    SemPermissao,
};

enum class TCampoLogin { Nenhum, Servidor, Caminho, Usuario, Senha };

// How the password is checked.
enum class TVerificacaoSenha {
    Digitada,   // the typed password, scrambled, must equal the stored one
    Dispensada, // silent re-login after a logout or by the auto-login token
};

// The user's row as the login reads it.
struct TLinhaUsuario {
    QString Descr;
    QString Senha;  // scrambled form
    int Empre = 0;
    QString Compe;
    int Pagto = 0;
    QString Proce;
    QString Impre;
    QString Acess;
};

class TServicoLogin {
public:
    explicit TServicoLogin(TDm& dm);

    // "Logar": field checks, connection, user check; on success the settings
    // are saved and the database version is shown. fStatus receives the wait
    // panel's texts (empty: hide the panel).
    TResultadoLogin Logar(TDadosLogin& dados, TVerificacaoSenha eVerificacao,
                          const std::function<void(const QString&)>& fStatus = {});

    // The field to focus after a failed result.
    static TCampoLogin campoDoResultado(TResultadoLogin eResultado);
    // The folder with a trailing separator ("\" for a Windows-style path, else "/").
    static QString fCaminhoComSeparador(const QString& cCaminho);
    // Database name: server + ":" + folder + "PALUM.GDB" (remote) or folder + "PALUM.GDB".
    static QString fNomeBanco(const TDadosLogin& dados);
    // "00.050" for 50.
    static QString fFormatarVersaoBanco(int nVersao);

    // The row read by the last successful user check.
    const TLinhaUsuario& usuario() const { return FUsuario; }

    // Session set-up after a successful login: login context, caption, status bar.
    void Logado(const TDadosLogin& dados);
    // The dialog closes: with success, the session set-up, the schema upgrade,
    // the first-competence fill and the company filter; without, the user's
    // logon flag is cleared and the main connection closed (the caller ends
    // the program).
    void pFecharSessao(bool bSucesso, const TDadosLogin& dados);

    // The session's caption for one company, a group or all companies.
    static QString fTituloEmpresa(int nEmpresa, const QString& cRazao, const QString& cCnpj, const QString& cCei);
    static QString fTituloGrupo(int nGrupo, const QString& cDescricao);
    static QString fTituloTodas();
    static QString fTituloCompetencia(const QString& cMes, const QString& cAno);

private:
    bool fValidarCampos(TDadosLogin& dados, TVerificacaoSenha eVerificacao, TResultadoLogin& eResultado) const;
    // Opens the database: Sucesso, BancoEmUso or SemConexao.
    TResultadoLogin fConectar(const TDadosLogin& dados);
    TResultadoLogin fValidarUsuario(const TDadosLogin& dados, TVerificacaoSenha eVerificacao);
    void pExibirVersaoBanco();
    void pDefinirLogon(const QString& cUsuario, const QString& cLogon);

    TDm& FDm;
    TLinhaUsuario FUsuario;
    bool FSupervisor = false;
};

// Module code of the eSocial module in the rights table.
inline constexpr const char* ModuloESocial = "M1003";
