#pragma once
// The field table of a registration screen: one row per control, naming its
// object name (which embeds the column it edits), label, hint, column, kind,
// page, mask, fixed items and how correction mode locks it. One builder makes
// the widgets from the rows; one loader, one saver and one locker walk them
// through the records' by-name access.
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

class QBoxLayout;
class QPushButton;
class QStatusBar;
class QWidget;
class TRecord;

namespace forms {

class TTelaCadastro;

// Kinds of field: how a value reaches the control and comes back.
enum class TTipoCampo {
    Texto,        // free text (at most nTamanho characters when above 0)
    Numerico,     // digits under a mask ("####"); an integer or a text column
    Data,         // "dd/mm/yyyy"; an empty date shows empty and is stored as NULL
    Codigo,       // digits under a mask, a list button and a read-only memo for the description
    ListaCodigo,  // fixed list; the column holds the first nCodigo characters of the item
    ListaPosicao, // fixed list; the column holds the item's position
    ListaValor,   // fixed list; the column holds the item's entry of codigos
    Decimal,      // Brazilian decimal with nCasas decimals ("1,50")
    ListaCnpj,    // a CNPJ edit and a list of CNPJs; the column holds their digits joined by ";"
    ListaMarcas,  // a check list; item i ticked when colunas[i] holds "S", saved as "S" or "N"
};

// Correction mode: which controls the screen locks before the user corrects one field.
enum class TTrava {
    QuandoPreenchido,  // disabled when it holds a value (a list: when an item other than the first is chosen)
    Sempre,            // always disabled
    Nunca,             // stays as editing left it
};

struct TCampoCadastro {
    QString cNome{};       // object name of the control ("cxTxtDescr_Carg")
    QString cRotulo{};     // "Descrição :"
    QString cDica{};       // status-bar hint
    QString cColuna{};     // column of the record ("DESCR_CARG"); empty for none
    TTipoCampo tipo = TTipoCampo::Texto;
    QString cMascara{};    // "####" (Numerico, Codigo)
    int nTamanho = 0;    // maximum length of a text (0: no limit)
    QStringList itens{};   // fixed lists
    int nCodigo = 1;     // ListaCodigo: characters of the item that are the code
    QString cBotao{};      // Codigo: object name of the list button
    QString cMemo{};       // Codigo: object name of the description memo
    QString cConsultaCodigo{};  // Codigo: lookup of the list button ("TABFPCBO")
    bool bBotaoSegueTrava = true;  // Codigo: correction mode locks the button with its edit
    TTrava trava = TTrava::QuandoPreenchido;
    int nAba = 0;        // page (from 1) of a paged screen; 0: the header
    QString cMemo2{};    // Codigo: a second read-only memo
    QString cLista{};    // ListaCnpj: object name of the list
    QString cRegistro{}; // the part of the record that holds the column ("" the record itself)
    int nVazio = -1;     // an integer code column's value for a blank or non-numeric entry
    QStringList codigos{};  // ListaValor: the stored value of each item
    int nPadrao = 0;     // ListaValor, ListaCodigo, ListaPosicao: the item of a stored value the list lacks (-1: none)
    int nCasas = 2;      // Decimal: decimals shown
    bool bSenha = false;       // Texto: echoes bullets
    bool bMaiusculas = false;  // Texto: typed letters in upper case
    QString cProximo{};  // Enter (after the check) moves here, its page shown
    // Odd columns: the field's own load and save (the row's column is then not walked)
    // and its own "holds a value" for the correction-mode lock.
    std::function<void(TTelaCadastro& tela, const TRecord& registro)> carregar{};
    std::function<bool(const TTelaCadastro& tela, TRecord& registro)> salvar{};
    std::function<bool(const TTelaCadastro& tela)> preenchido{};
    bool bAlteracaoEmLote = false;  // carries the main window's batch-change popup
    QStringList colunas{};  // ListaMarcas: the column of each item
    bool bLimparSemItem = false;  // lists: emptied to no item instead of the first
};

using TTabelaCampos = std::vector<TCampoCadastro>;

// The widget of a row (a foundation::TText, foundation::TData or QComboBox).
QWidget* fCriarControle(const TCampoCadastro& campo, QWidget* pai);

// A button of the screens: named, captioned, never pressed by Enter on its own.
QPushButton* fCriarBotao(const QString& cNome, const QString& cTexto, QWidget* pai);
// The foot of a screen, added to its main layout: "Cancelar" and "Gravar" on
// the right (in the widget "Botoes"), then the status bar "StbMensagem".
struct TRodapeCadastro {
    QPushButton* cancelar;
    QPushButton* gravar;
    QStatusBar* mensagem;
};
TRodapeCadastro fCriarRodape(QWidget* tela, QBoxLayout* principal);
// Reads the column of the record into the control.
void pCarregarCampo(const TCampoCadastro& campo, QWidget* controle, const TRecord& registro);
// Writes the control's value into the record's column; false when the value
// does not fit the column.
bool fSalvarCampo(const TCampoCadastro& campo, const QWidget* controle, TRecord& registro);
// Empties the control (a list goes back to its first item).
void pLimparCampo(const TCampoCadastro& campo, QWidget* controle);
// The control holds a value, in the sense of the correction-mode lock.
bool fCampoPreenchido(const TCampoCadastro& campo, const QWidget* controle);
// The control's text as a rule reads it (a list: the chosen item's text).
QString fTextoCampo(const QWidget* controle);
void pDefinirTextoCampo(QWidget* controle, const QString& cTexto);
// A fixed list that opens with the blank "not informed" item.
QStringList fItensComBranco(std::initializer_list<const char*> itens);
// 14 CNPJ digits in the layout "##.###.###/####-##".
QString fFormatarCnpj(const QString& cDigitos);
// The items of a fixed list written as UTF-8 literals.
QStringList fItensLista(std::initializer_list<const char*> itens);

}  // namespace forms
