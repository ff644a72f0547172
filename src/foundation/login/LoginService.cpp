/*
 * Logs a user in and then builds the session, in two phases that share FUsuario and FSupervisor.
 * Logar normalises and checks the fields, opens the database, checks the user and saves the
 * settings; when the dialog closes, pFecharSessao hands the same data to Logado, which fills the
 * global context, caption and status bar. Logado relies on the row kept by fValidarUsuario, so
 * Logar must have succeeded first. Failures are shown here through falhar, so a caller receives a
 * result whose message was already displayed. IdsKorven and IdsAuxiliar are reused from step to
 * step, so a step must copy what it needs before the next one sets new SQL.
 */
#include "LoginService.h"

#include <QCoreApplication>

#include "foundation/LoginContext.h"
#include "foundation/data/DataModule.h"
#include "foundation/login/SessionWindow.h"
#include "foundation/records/ExportStatus.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/PasswordScramble.h"
#include "foundation/routines/SystemRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/upgrade/AtualizacaoBanco.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/db/Error.h"

namespace {

// The 14 places are the 14 digits of a CNPJ.
const QString MascaraCnpj = QStringLiteral("##.###.###/####-##");

// The text is a UTF-8 literal, which is why falhar converts it with fromUtf8 before showing it.
struct TMensagemResultado {
    TResultadoLogin resultado;
    const char* texto;
    TCampoLogin campo;
};

// Every failure of the login: its message and the field that takes the focus.
const TMensagemResultado MensagensLogin[] = {
    {TResultadoLogin::UsuarioVazio, "Informe o usuário !", TCampoLogin::Usuario},
    {TResultadoLogin::SenhaTamanho, "Informe a senha com 6 caracteres !", TCampoLogin::Senha},
    {TResultadoLogin::CaminhoVazio, "Informe o caminho onde está o banco de dados !", TCampoLogin::Caminho},
    {TResultadoLogin::ServidorVazio, "Informe o servidor de dados !", TCampoLogin::Servidor},
    {TResultadoLogin::SemConexao,
     "Não foi possível conectar-se. Verifique o servidor de dados e o caminho especificado.", TCampoLogin::Nenhum},
    {TResultadoLogin::BancoEmUso,
     "O banco de dados está em uso por outro programa (outra cópia do eSocial ou o servidor Firebird). Feche o outro "
     "programa, ou escolha \"Remoto\" e conecte-se pelo servidor de dados.",
     TCampoLogin::Nenhum},
    {TResultadoLogin::UsuarioNaoCadastrado, "Usuário não cadastrado !", TCampoLogin::Usuario},
    {TResultadoLogin::SenhaInvalida, "Senha Inválida !", TCampoLogin::Usuario},
    {TResultadoLogin::SemPermissao, "Usuário não tem permissão para acessar o módulo eSocial !", TCampoLogin::Usuario},
};

// Returns a pointer into the static table, or null for a result without a row, as Sucesso is. A
// new failure value needs a row there, or falhar stays silent about it.
const TMensagemResultado* mensagemDe(TResultadoLogin eResultado)
{
    for (const TMensagemResultado& m : MensagensLogin)
        if (m.resultado == eResultado)
            return &m;
    return nullptr;
}

// Hands the result back unchanged, so a check can warn and leave in one statement: return
// falhar(...).
TResultadoLogin falhar(TResultadoLogin eResultado)
{
    if (const TMensagemResultado* m = mensagemDe(eResultado))
        plat::messages().warning(QString::fromUtf8(m->texto));
    return eResultado;
}

// Firebird pads CHAR columns with blanks; trimming lets tests such as == "S" work on them.
QString texto(const db::Query& q, const char* campo)
{
    return q.field(QString::fromLatin1(campo)).asString().trimmed();
}

}  // namespace

TServicoLogin::TServicoLogin(TDm& dm) : FDm(dm) {}

// Nenhum covers both a result without a row and the connection failures, which no single field
// explains.
TCampoLogin TServicoLogin::campoDoResultado(TResultadoLogin eResultado)
{
    const TMensagemResultado* m = mensagemDe(eResultado);
    return m ? m->campo : TCampoLogin::Nenhum;
}

QString TServicoLogin::fCaminhoComSeparador(const QString& cCaminho)
{
    // An empty folder stays empty: adding a separator would turn it into the root folder.
    if (cCaminho.isEmpty() || cCaminho.endsWith(QLatin1Char('\\')) || cCaminho.endsWith(QLatin1Char('/')))
        return cCaminho;
    // One backslash anywhere decides: "C:\DADOS" becomes "C:\DADOS\", while "/srv/dados" becomes
    // "/srv/dados/".
    return cCaminho + (cCaminho.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/'));
}

QString TServicoLogin::fNomeBanco(const TDadosLogin& dados)
{
    // With server "srv" and folder "/dados" the remote name is "srv:/dados/PALUM.GDB". A local
    // login ignores Servidor, which may hold the text "LOCAL".
    const QString arquivo = fCaminhoComSeparador(dados.Caminho) + QStringLiteral("PALUM.GDB");
    return dados.Remoto ? dados.Servidor + QLatin1Char(':') + arquivo : arquivo;
}

QString TServicoLogin::fFormatarVersaoBanco(int nVersao)
{
    // The number is padded to five digits first, 50 giving "00050", so that the mask's five places
    // are filled.
    return fAplicarMascara(QStringLiteral("##.###"), QStringLiteral("%1").arg(nVersao, 5, 10, QLatin1Char('0')));
}

// Stops at the first failing field, so one message appears at a time. On success eResultado is
// left as the caller set it. The password length is tested only when one was typed, because a
// silent login has none.
bool TServicoLogin::fValidarCampos(TDadosLogin& dados, TVerificacaoSenha eVerificacao,
                                   TResultadoLogin& eResultado) const
{
    if (dados.Usuario.trimmed().isEmpty())
        eResultado = TResultadoLogin::UsuarioVazio;
    else if (eVerificacao == TVerificacaoSenha::Digitada && dados.Senha.size() != 6)
        eResultado = TResultadoLogin::SenhaTamanho;
    else if (dados.Caminho.trimmed().isEmpty())
        eResultado = TResultadoLogin::CaminhoVazio;
    else if (dados.Remoto && dados.Servidor.trimmed().isEmpty())
        eResultado = TResultadoLogin::ServidorVazio;
    else {
        // Changes the caller's data: the folder later saved and shown in the status bar has the
        // same form as the one used to connect.
        dados.Caminho = fCaminhoComSeparador(dados.Caminho);
        return true;
    }
    falhar(eResultado);
    return false;
}

// Tries at most two passwords: the saved one, or the installation default when none is saved, and
// then the alternative. It shows no message itself; Logar does that. On failure the connection is
// left closed.
TResultadoLogin TServicoLogin::fConectar(const TDadosLogin& dados)
{
    // The engine's answer when the file is locked by another process's engine.
    constexpr long BancoAbertoPorOutraInstancia = 335545107;  // isc_already_opened
    // A refused user leaves the connection open, so a retry can arrive here still connected; the
    // new name and password need a fresh open.
    FDm.IdbKorven.close();
    FDm.IdbKorven.setDatabaseName(fNomeBanco(dados));
    const QString senha = dados.Sysdba.isEmpty() ? fSenhaPadraoSysdba() : dados.Sysdba;
    FDm.IdbKorven.setParams(TDm::connectionParams(QStringLiteral("SYSDBA"), senha));
    try {
        FDm.IdbKorven.open();
        return TResultadoLogin::Sucesso;
    } catch (const db::Error& e) {
        // A locked file ends the attempt, since another password cannot help. Other errors, an
        // unreachable server included, go on to the second try.
        if (e.hasGdsCode(BancoAbertoPorOutraInstancia)) {
            FDm.IdbKorven.close();
            return TResultadoLogin::BancoEmUso;
        }
    }
    // A second try with the installation's alternative password.
    FDm.IdbKorven.setParams(TDm::connectionParams(QStringLiteral("SYSDBA"), fSenhaAlternativaSysdba()));
    try {
        FDm.IdbKorven.open();
        return TResultadoLogin::Sucesso;
    } catch (const db::Error& e) {
        // The lock is tested again below because it may have appeared between the two tries.
        FDm.IdbKorven.close();
        return e.hasGdsCode(BancoAbertoPorOutraInstancia) ? TResultadoLogin::BancoEmUso : TResultadoLogin::SemConexao;
    }
}

// Checks in order that the user exists, the password matches and the module is allowed. A
// db::Error is not caught here; Logar turns it into SemConexao.
TResultadoLogin TServicoLogin::fValidarUsuario(const TDadosLogin& dados, TVerificacaoSenha eVerificacao)
{
    db::Query& usuario = FDm.IdsKorven;
    usuario.setSql(QStringLiteral("Select * From SPFPUSER_UNI(:pDescr)"));
    usuario.param(QStringLiteral("pDescr")).setString(dados.Usuario);
    usuario.open();
    if (usuario.isEmpty())
        return falhar(TResultadoLogin::UsuarioNaoCadastrado);
    usuario.first();
    // The row is gathered in a local copy, so a refused attempt leaves FUsuario and FSupervisor as
    // the last accepted login set them.
    TLinhaUsuario linha;
    linha.Descr = texto(usuario, "DESCR_USER");
    // Read without texto(): the comparison below is exact, and trimming would alter a scrambled
    // form that begins or ends with a blank.
    linha.Senha = usuario.field(QStringLiteral("SENHA_USER")).asString();
    linha.Empre = usuario.field(QStringLiteral("EMPRE_USER")).asInteger();
    linha.Compe = texto(usuario, "COMPE_USER");
    linha.Pagto = usuario.field(QStringLiteral("PAGTO_USER")).asInteger();
    linha.Proce = texto(usuario, "PROCE_USER");
    linha.Impre = texto(usuario, "IMPRE_USER");
    linha.Acess = texto(usuario, "ACESS_USER");
    const bool supervisor = linha.Acess == QLatin1String("S");

    // The typed password is scrambled and compared in that form; the stored one is not turned
    // back. Dispensada skips only this test, so a silent login still needs an existing user with
    // the module right.
    if (eVerificacao == TVerificacaoSenha::Digitada && fEmbaralharSenha(dados.Senha) != linha.Senha)
        return falhar(TResultadoLogin::SenhaInvalida);

    db::Query& direito = FDm.IdsAuxiliar;
    direito.setSql(QStringLiteral("Select * From SPFPACES_UNI(:pUsuar, :pOpcao)"));
    direito.param(QStringLiteral("pUsuar")).setString(dados.Usuario);
    direito.param(QStringLiteral("pOpcao")).setString(QString::fromLatin1(ModuloESocial));
    direito.open();
    const QString codigo = direito.isEmpty() ? QString() : texto(direito, "CODIG_ACES");
    direito.close();
    // No row, a blank code and "2" let the user in; another code, such as "1", gives SemPermissao.
    // Supervisors go through the same test.
    if (!codigo.isEmpty() && codigo != QLatin1String("2"))
        return falhar(TResultadoLogin::SemPermissao);

    FUsuario = linha;
    FSupervisor = supervisor;
    return TResultadoLogin::Sucesso;
}

// Works on the caller's dados: " maria " comes back as "MARIA", and the folder gains its
// separator. The same object should then go to pFecharSessao, so the logon flag is set for the
// name that was checked.
TResultadoLogin TServicoLogin::Logar(TDadosLogin& dados, TVerificacaoSenha eVerificacao,
                                     const std::function<void(const QString&)>& fStatus)
{
    // Calling an empty std::function throws, so the callback is tested here once for the whole
    // method.
    auto status = [&fStatus](const QString& cTexto) {
        if (fStatus)
            fStatus(cTexto);
    };
    dados.Servidor = dados.Servidor.trimmed();
    dados.Usuario = dados.Usuario.trimmed().toUpper();
    TResultadoLogin resultado = TResultadoLogin::Sucesso;
    if (!fValidarCampos(dados, eVerificacao, resultado))
        return resultado;

    // A silent login skips only this first text; the later status calls run in both modes.
    if (eVerificacao == TVerificacaoSenha::Digitada)
        status(QStringLiteral("Conectando-se ao servidor de dados..."));
    // fConectar reports nothing by itself, so the message comes from here, after the wait panel is
    // hidden.
    if (const TResultadoLogin conexao = fConectar(dados); conexao != TResultadoLogin::Sucesso) {
        status(QString());
        return falhar(conexao);
    }
    status(QStringLiteral("Verificando configurações do usuário..."));
    // Lets the panel repaint before the queries block the thread. User input stays queued, so a
    // second click on "Logar" cannot start another login inside this one; timers and other events
    // still run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        resultado = fValidarUsuario(dados, eVerificacao);
    } catch (const db::Error&) {
        status(QString());
        FDm.IdbKorven.close();
        return falhar(TResultadoLogin::SemConexao);
    }
    // fValidarUsuario has already shown its message. The connection stays open until the next
    // attempt or pFecharSessao closes it.
    if (resultado != TResultadoLogin::Sucesso) {
        status(QString());
        return resultado;
    }

    // Settings are saved only once the user is accepted, so a mistyped server or folder does not
    // replace the working one.
    TConfiguracoesLogin cfg;
    cfg.Usuario = dados.Usuario;
    // A local login saves an empty server, keeping the "LOCAL" display text out of the settings.
    cfg.Servidor = dados.Remoto ? dados.Servidor : QString();
    cfg.Impressora = dados.Impressora;
    cfg.Drive = dados.Caminho;
    // Keeps the password that came in, even if the default or the alternative one opened the
    // database; those two are not copied into the user's settings.
    cfg.Sysdba = dados.Sysdba;
    cfg.Remoto = dados.Remoto;
    pGravarConfiguracoes(cfg);
    pExibirVersaoBanco();
    status(QString());
    return TResultadoLogin::Sucesso;
}

// Runs before the schema upgrade of pFecharSessao, so the number is the one found on connecting.
// Without a row it is 0, shown as "00.000".
void TServicoLogin::pExibirVersaoBanco()
{
    db::Query& versao = FDm.IdsKorven;
    versao.setSql(QStringLiteral("Select * From TabGrSyst"));
    versao.open();
    const int numero = versao.isEmpty() ? 0 : versao.field(QStringLiteral("VSFOL_SYST")).asInteger();
    versao.close();
    if (IJanelaSessao* janela = janelaSessao())
        janela->definirPainel(PainelVersaoBanco, QStringLiteral(" Versão Banco: ") + fFormatarVersaoBanco(numero), 9);
}

// Does not commit: the update stays in ItrKorven until Logado or pFecharSessao commits it. An
// unknown user changes no row and raises no error.
void TServicoLogin::pDefinirLogon(const QString& cUsuario, const QString& cLogon)
{
    db::Query atualizar(FDm.IdbKorven, &FDm.ItrKorven,
                        QStringLiteral("Update TabFpUser Set Logon_User = :Logon Where Descr_User = :Descr"));
    atualizar.param(QStringLiteral("Logon")).setString(cLogon);
    atualizar.param(QStringLiteral("Descr")).setString(cUsuario);
    atualizar.exec();
}

// Company 12 is shown as "0012". The CEI appears only when the CNPJ is blank, and with neither
// there is no second bracket. The number is formatted alone before joining, so a "%1" inside the
// company name is not taken for a placeholder.
QString TServicoLogin::fTituloEmpresa(int nEmpresa, const QString& cRazao, const QString& cCnpj,
                                      const QString& cCei)
{
    QString titulo = QStringLiteral("KORVEN eSocial ") + StrVersaoSistema + QStringLiteral(" [ EMPRESA: ")
                     + QStringLiteral("%1").arg(nEmpresa, 4, 10, QLatin1Char('0')) + QStringLiteral(" - ") + cRazao
                     + QStringLiteral(" ]");
    if (!cCnpj.trimmed().isEmpty())
        titulo += QStringLiteral(" [ CNPJ: ") + fAplicarMascara(MascaraCnpj, cCnpj.trimmed()) + QStringLiteral(" ]");
    else if (!cCei.trimmed().isEmpty())
        titulo += QStringLiteral(" [ CEI: ") + fAplicarMascara(MascaraCnpj, cCei.trimmed()) + QStringLiteral(" ]");
    return titulo;
}

QString TServicoLogin::fTituloGrupo(int nGrupo, const QString& cDescricao)
{
    return QStringLiteral("KORVEN eSocial ") + StrVersaoSistema + QStringLiteral(" [ GRUPO: ")
           + QStringLiteral("%1").arg(nGrupo, 4, 10, QLatin1Char('0')) + QStringLiteral(" - ") + cDescricao
           + QStringLiteral(" ]");
}

QString TServicoLogin::fTituloTodas()
{
    return QStringLiteral("KORVEN eSocial ") + StrVersaoSistema + QStringLiteral(" [ Todas as Empresas ]");
}

// Month "05" is converted to 5 for fNomeMes. Only the company caption gets this suffix; the group
// and all-companies captions do not.
QString TServicoLogin::fTituloCompetencia(const QString& cMes, const QString& cAno)
{
    return QStringLiteral(" [ COMPETÊNCIA: ") + fNomeMes(cMes.toInt()) + QLatin1Char('/') + cAno + QStringLiteral(" ]");
}

void TServicoLogin::Logado(const TDadosLogin& dados)
{
    // 1. Logon flags: the previous session's user off, the new one on.
    if (!StrUsuarioLogado.trimmed().isEmpty())
        pDefinirLogon(StrUsuarioLogado, QStringLiteral("N"));
    // The order matters when the same user logs in again: "N" then "S" leaves the flag on, the
    // reverse would leave it off. Both need the old StrUsuarioLogado, which step 3 overwrites.
    pDefinirLogon(dados.Usuario, QStringLiteral("S"));

    // 2. Competence of the user's row, else the current month.
    QString competencia = FUsuario.Compe;
    if (competencia.isEmpty())
        competencia = plat::Clock::today().toString(QStringLiteral("yyyyMM"));
    // Must precede step 5, whose company caption shows the competence.
    pDefinirCompetencia(competencia);

    // 3. User and company facts.
    StrUsuarioLogado = dados.Usuario;
    BolSupervisor = FSupervisor;
    // These three describe one company and are refilled only in the company branch below; without
    // the reset, a group login would keep the previous company's values.
    StrMascaraCusto.clear();
    BolLocalObrigatorio = false;
    BolEmpresaEsocial = false;

    // 4. Status bar.
    IJanelaSessao* janela = janelaSessao();
    // Without a window the panels and caption are skipped, but the context is still set.
    if (janela) {
        janela->definirPainel(PainelServidor, QStringLiteral(" Servidor: ") + dados.Servidor, 17);
        QString caminho = dados.Caminho;
        if (!caminho.endsWith(QLatin1Char('\\')) && !caminho.endsWith(QLatin1Char('/')))
            caminho = fCaminhoComSeparador(caminho);
        janela->definirPainel(PainelCaminho, QStringLiteral(" Caminho: ") + caminho, 59);
        janela->definirPainel(PainelUsuario, QStringLiteral(" Usuário: ") + dados.Usuario, 19);
        bool numero = false;
        // Impre counts from 1 and fDescricaoAmbiente receives one less: "1" gives 0, "2" gives 1.
        // A blank or non-numeric value clears numero, and 1 is used.
        const int ambiente = FUsuario.Impre.toInt(&numero) - 1;
        janela->definirPainel(PainelAmbiente,
                              QStringLiteral(" Ambiente: ") + fDescricaoAmbiente(numero ? ambiente : 1), 35);
    }

    // 5. Context.
    IntProcessamento = FUsuario.Proce.left(1).toInt();
    // Holds a company or a group number depending on IntProcessamento; both branches below pass it
    // as pCodig.
    IntEmpresaAtual = FUsuario.Empre;
    // A stored 0 becomes 2; other values are kept.
    IntPagamento = FUsuario.Pagto == 0 ? 2 : FUsuario.Pagto;
    if (IntProcessamento != ProcessamentoEmpresa && IntProcessamento != ProcessamentoGrupo
        && IntProcessamento != ProcessamentoTodas)
        IntProcessamento = ProcessamentoTodas;

    QString titulo;
    bool achou = false;
    if (IntProcessamento == ProcessamentoEmpresa) {
        db::Query& empresa = FDm.IdsKorven;
        empresa.setSql(QStringLiteral("Select * From SPGREMPR_UNI(:pCodig)"));
        empresa.param(QStringLiteral("pCodig")).setInteger(IntEmpresaAtual);
        empresa.open();
        if (!empresa.isEmpty()) {
            achou = true;
            titulo = fTituloEmpresa(IntEmpresaAtual, texto(empresa, "RAZAO_EMPR"), texto(empresa, "NOCGC_EMPR"),
                                    texto(empresa, "NOCEI_EMPR"))
                     + fTituloCompetencia(StrMesCompe, StrAnoCompe);
            // Turns the stored digit marks into this program's mask notation: "99.999" becomes
            // "##.###".
            StrMascaraCusto = texto(empresa, "NOMCC_EMPR").replace(QLatin1Char('9'), QLatin1Char('#'));
            BolLocalObrigatorio = texto(empresa, "LOCAL_EMPR") == QLatin1String("S");
            // Uses the second query because empresa still holds IdsKorven open.
            db::Query& empresa2 = FDm.IdsAuxiliar;
            empresa2.setSql(QStringLiteral("Select * From SPGREMP2_UNI(:pCodig)"));
            empresa2.param(QStringLiteral("pCodig")).setInteger(IntEmpresaAtual);
            empresa2.open();
            BolEmpresaEsocial = !empresa2.isEmpty() && texto(empresa2, "ESOCI_EMP2") == QLatin1String("S");
            empresa2.close();
        }
        empresa.close();
    } else if (IntProcessamento == ProcessamentoGrupo) {
        db::Query& grupo = FDm.IdsKorven;
        grupo.setSql(QStringLiteral("Select * From SPFPGRUC_UNI(:pCodig)"));
        grupo.param(QStringLiteral("pCodig")).setInteger(IntEmpresaAtual);
        grupo.open();
        if (!grupo.isEmpty()) {
            achou = true;
            titulo = fTituloGrupo(IntEmpresaAtual, texto(grupo, "DESCR_GRUC"));
        }
        grupo.close();
    }
    // When the company or group row is missing, a supervisor is moved to all companies with number
    // 0. Another user keeps the mode and number, and BolSemEmpresaLiberada is set instead.
    if (IntProcessamento == ProcessamentoTodas || (!achou && BolSupervisor)) {
        IntProcessamento = ProcessamentoTodas;
        IntEmpresaAtual = 0;
        titulo = fTituloTodas();
    } else if (!achou) {
        BolSemEmpresaLiberada = true;
    }
    // The title is empty only when no company or group was found for an ordinary user; the window
    // then keeps its caption.
    if (janela && !titulo.isEmpty())
        janela->definirTitulo(titulo);

    // Makes the logon flags permanent before pFecharSessao goes on to the schema upgrade.
    if (FDm.ItrKorven.inTransaction())
        FDm.ItrKorven.commit();
}

// On success an exception reaches the caller; without success database errors are swallowed so
// that closing goes on, and dados is not read.
void TServicoLogin::pFecharSessao(bool bSucesso, const TDadosLogin& dados)
{
    if (bSucesso) {
        Logado(dados);
        pAtualizarBanco();
        db::Query& sonda = FDm.IdsKorven;
        // Looks the column up in Firebird's system table, after the upgrade has had its chance to
        // change the schema. Unquoted names are stored there in upper case, hence the upper-case
        // literals.
        sonda.setSql(QStringLiteral(
            " Select * From RDB$RELATION_FIELDS  Where RDB$RELATION_NAME = 'TABGREMP2'   And RDB$FIELD_NAME = 'CPTES_EMP2' "));
        sonda.open();
        const bool temColuna = !sonda.isEmpty();
        sonda.close();
        // The answer was copied and the query closed first, leaving IdsKorven free for the calls
        // that follow.
        if (temColuna)
            pAtualizarCompetenciaInicial();
        StrFiltroEmpresas = fFiltroEmpresasUsuario();
        return;
    }
    try {
        // StrUsuarioLogado is blank if no session was set up in this process, and then there is no
        // flag to clear.
        if (!StrUsuarioLogado.trimmed().isEmpty() && FDm.IdbKorven.connected()) {
            pDefinirLogon(StrUsuarioLogado, QStringLiteral("N"));
            FDm.ItrKorven.commit();
        }
    } catch (const db::Error&) {
    }
    // Stands after the try, so the connection is closed even when clearing the flag failed.
    FDm.IdbKorven.close();
}
