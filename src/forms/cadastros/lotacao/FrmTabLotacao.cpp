/*
 * Builds the screen from three tables: definicaoTela gives its settings, camposTela its fields and
 * regrasTela its checks, and the forms::TTelaCadastro constructor receives them all. The class
 * adds what the tables do not express: the lookup of allotment types, masks that follow the chosen
 * kind of registration, the Enter key, and the record's way to T1020DAO and the control panel.
 * Contratante and Proprietario go through the same helpers, each described by one TInscricao.
 * Widgets are looked up by object name, so the names in the tables and in the lookups must stay
 * equal. A record is identified by its code together with the company IntEmpresaAtual.
 */
#include "forms/cadastros/lotacao/FrmTabLotacao.h"

#include "forms/comum/AvisosCampos.h"
#include "foundation/LoginContext.h"
#include "foundation/lookup/FrmListValores.h"
#include "foundation/routines/CheckDigits.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/widgets/Text.h"
#include "panel/registry/PCPainelControle.h"
#include "payroll/dao/TableEventDAOs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using forms::pDefinirTextoCampo;
using forms::TTelaCadastro;
using forms::TTipoCampo;
using forms::TTrava;

namespace {

const QString CampoTipo = QStringLiteral("cxTxtTplot_Lota");
const QString MascaraCnpj = QStringLiteral("##.###.###/####-##");
const QString MascaraCpf = QStringLiteral("###.###.###/##");
const QString MascaraLivre = QStringLiteral("####################");
// The code tests positions in this list: 0 is blank, 1 is CNPJ, 2 is CPF. fMascara, the loading
// step in fCampoNumero and fRegraInscricao all rely on them, so a reordering must reach all three.
const QStringList Inscricoes{QString(), QStringLiteral("1 - CNPJ"), QStringLiteral("2 - CPF")};

// A registration whose kind is chosen on a list beside its number (the kind is not stored).
struct TInscricao {
    QString cLista;
    QString cNumero;
    QString cColuna;
};
const TInscricao Contratante{QStringLiteral("cxCmbContr_Lota"), QStringLiteral("cxTxtContr_Lota"),
                             QStringLiteral("CONTR_LOTA")};
const TInscricao Proprietario{QStringLiteral("cxCmbPropr_Lota"), QStringLiteral("cxTxtPropr_Lota"),
                              QStringLiteral("PROPR_LOTA")};
// Copies the two objects above, so it has to stay below them: namespace-scope objects of one
// source file are initialised in the order they are written.
const TInscricao Inscricoes2[] = {Contratante, Proprietario};

const QStringList NumerosEstabelecimento{QStringLiteral("cxTxtNoCgc_Lota"), QStringLiteral("cxTxtNoCpf_Lota"),
                                         QStringLiteral("cxTxtNoCno_Lota")};

// Serves as the filled test of the CNPJ, CPF and CNO fields alike, so one number in any of the
// three satisfies them all. Just digits count: a text of nothing but mask separators is empty
// here.
bool fAlgumNumero(const TTelaCadastro& tela)
{
    for (const QString& campo : NumerosEstabelecimento)
        if (!fSomenteNumeros(tela.fTexto(campo)).isEmpty())
            return true;
    return false;
}

// Given to both the list and the number, which therefore count as filled only together: a kind
// without digits, or digits without a kind, leaves both unfilled.
bool fInscricaoPreenchida(const TTelaCadastro& tela, const TInscricao& i)
{
    return !tela.fTexto(i.cLista).isEmpty() && !fSomenteNumeros(tela.fTexto(i.cNumero)).isEmpty();
}

// Takes a list position. Position 0, and the -1 of a list with no current item, fall to the mask
// without separators.
QString fMascara(int nLista)
{
    return nLista == 1 ? MascaraCnpj : nLista == 2 ? MascaraCpf : MascaraLivre;
}

forms::TDefinicaoTela definicaoTela()
{
    forms::TDefinicaoTela d;
    d.cClasse = QStringLiteral("TFrmTabLotacao");
    d.cTitulo = QStringLiteral("Lotações");
    d.cChave = QStringLiteral("cxTxtCodig_Lota");
    d.nLarguraChave = 4;
    d.cProcedureChave = QStringLiteral("SpFpLota_Uni");
    d.bChaveComEmpresa = true;
    d.cMsgChaveZero = QStringLiteral("Informar código da lotação !");
    d.cMsgChaveInexistente = QStringLiteral("Lotação não cadastrada !");
    d.bEsvaziarChaveInexistente = true;
    d.cConsulta = QStringLiteral("TABFPLOTA");
    d.nOpcaoConsulta = 2;
    d.cCampoAposConsulta = QStringLiteral("cxTxtDescr_Lota");
    d.cMenuAjuda = QStringLiteral("761");
    // pMostrarAvisos reads this code back through definicao().
    d.nCodigoAviso = 1020;
    d.tabelas = {panel::TEsocialTabelas::S1020};
    // The rule of the type is what looks its description up and writes it to cxMmTplot_Lota; the
    // field table gives that memo no column of its own.
    d.regrasAoCarregar = {CampoTipo};
    return d;
}

// The list gets no cColuna: its position is worked out from the number's digits by the loading
// step in fCampoNumero. The lambda captures i by copy because it outlives this call.
forms::TCampoCadastro fCampoLista(const TInscricao& i, const char* cDica)
{
    return {.cNome = i.cLista, .cRotulo = "Inscrição:", .cDica = cDica, .tipo = TTipoCampo::ListaPosicao,
            .itens = Inscricoes,
            .preenchido = [i](const TTelaCadastro& tela) { return fInscricaoPreenchida(tela, i); }};
}

forms::TCampoCadastro fCampoNumero(const TInscricao& i, const char* cDica)
{
    return {.cNome = i.cNumero, .cDica = cDica, .cColuna = i.cColuna, .tipo = TTipoCampo::Numerico,
            .cMascara = MascaraLivre,
            // Digits that pass the CNPJ check are a CNPJ, else digits that pass the CPF
            // check a CPF; any other number leaves the list as it was.
            .carregar =
                [i](TTelaCadastro& tela, const TRecord& registro) {
                    const QString digitos = fSomenteNumeros(registro.value(i.cColuna).toString());
                    auto* lista = tela.findChild<QComboBox*>(i.cLista);
                    // The cast has no run-time check: the field must have been created as a
                    // foundation::TText, since SetMask is not a member of QLineEdit.
                    auto* numero = static_cast<foundation::TText*>(tela.findChild<QLineEdit*>(i.cNumero));
                    // A change of position here fires currentIndexChanged, which runs
                    // pAplicarMascaras on the text the field still holds. Mask and digits are set
                    // after it, so the loaded number is what remains. Fourteen digits that pass
                    // the CNPJ check, for instance, select position 1 and appear under
                    // MascaraCnpj.
                    if (!digitos.isEmpty() && fValidarCNPJ(digitos, true))
                        lista->setCurrentIndex(1);
                    else if (!digitos.isEmpty() && fValidarCPF(digitos, true))
                        lista->setCurrentIndex(2);
                    // The position is read back from the list rather than taken from the branch
                    // above, so a number that passed neither check gets the mask of the position
                    // the list kept.
                    numero->SetMask(fMascara(lista->currentIndex()));
                    numero->setText(digitos);
                },
            .preenchido = [i](const TTelaCadastro& tela) { return fInscricaoPreenchida(tela, i); }};
}

forms::TTabelaCampos camposTela()
{
    // Makes the three establishment fields, which differ only in name, label, column and mask. The
    // hint is the label without its last character ("CNPJ:" gives "CNPJ"), so a label passed here
    // must end in its colon.
    const auto numeroEstabelecimento = [](const char* nome, const char* rotulo, const char* coluna, const char* mascara) {
        return forms::TCampoCadastro{.cNome = nome, .cRotulo = rotulo, .cDica = QString::fromUtf8(rotulo).chopped(1),
                                     .cColuna = coluna, .tipo = TTipoCampo::Numerico, .cMascara = mascara,
                                     .preenchido = fAlgumNumero};
    };
    // clang-format off
    return {
        {.cNome = "cxTxtCodig_Lota", .cRotulo = "Código:", .cDica = "Código da Lotação", .cColuna = "CODIG_LOTA",
         .tipo = TTipoCampo::Numerico, .cMascara = "####", .trava = TTrava::Nunca},
        {.cNome = "cxTxtDescr_Lota", .cRotulo = "Descrição :", .cDica = "Descrição da Lotação", .cColuna = "DESCR_LOTA",
         .tipo = TTipoCampo::Texto, .nTamanho = 70},
        {.cNome = CampoTipo, .cRotulo = "Tipo Lotação:", .cDica = "Tipo de Lotação", .cColuna = "TPLOT_LOTA",
         .tipo = TTipoCampo::Codigo, .cMascara = "##", .cBotao = "cxButTplot_Lota", .cMemo = "cxMmTplot_Lota",
         .nVazio = 0,
         .preenchido = [](const TTelaCadastro& tela) { return fSomenteNumeros(tela.fTexto(CampoTipo)).toInt() > 0; },
         .bAlteracaoEmLote = true},
        numeroEstabelecimento("cxTxtNoCgc_Lota", "CNPJ:", "NOCGC_LOTA", "##.###.###/####-##"),
        numeroEstabelecimento("cxTxtNoCpf_Lota", "CPF:", "NOCPF_LOTA", "###.###.###-##"),
        numeroEstabelecimento("cxTxtNoCno_Lota", "CNO:", "NOCNO_LOTA", "####################"),
        {.cNome = "cxTxtCdfpa_Lota", .cRotulo = "Código Fpas:", .cDica = "Código Fpas", .cColuna = "CDFPA_LOTA",
         .tipo = TTipoCampo::Numerico, .cMascara = "###"},
        {.cNome = "cxTxtCdter_Lota", .cRotulo = "Código Terceiros:", .cDica = "Código Terceiros", .cColuna = "CDTER_LOTA",
         .tipo = TTipoCampo::Numerico, .cMascara = "####"},
        fCampoLista(Contratante, "Inscrição do Contratante"),
        fCampoNumero(Contratante, "Número de Inscrição do Contratante"),
        fCampoLista(Proprietario, "Inscrição do Proprietário do CNO"),
        fCampoNumero(Proprietario, "Número de Inscrição do Proprietário do CNO"),
    };
    // clang-format on
}

// Checks a number against the kind chosen beside it. The field is trimmed first; then a number
// without digits passes, and so does one whose list is blank, since only positions 1 and 2 name a
// check to run.
forms::TRegraCadastro fRegraInscricao(const TInscricao& i)
{
    return {i.cNumero, forms::TEscopo::SenderOuTodas, [i](TTelaCadastro& tela) {
                pDefinirTextoCampo(tela.controle(i.cNumero), tela.fTexto(i.cNumero).trimmed());
                const QString digitos = fSomenteNumeros(tela.fTexto(i.cNumero));
                const int lista = tela.findChild<QComboBox*>(i.cLista)->currentIndex();
                if (digitos.isEmpty())
                    return true;
                if (lista == 1 && !fValidarCNPJ(digitos, true))
                    return tela.fFalhar(i.cNumero, QStringLiteral("CNPJ Inválido!"));
                if (lista == 2 && !fValidarCPF(digitos, true))
                    return tela.fFalhar(i.cNumero, QStringLiteral("CPF Inválido!"));
                return true;
            }};
}

forms::TTabelaRegras regrasTela()
{
    using forms::TEscopo;
    return {
        forms::fRegraObrigatorio(QStringLiteral("cxTxtDescr_Lota"), QStringLiteral("Campo descrição da lotação obrigatório !")),
        // The type must be a line of the allotment types' list; a blank type is "00".
        {CampoTipo, TEscopo::SenderOuTodas,
         [](TTelaCadastro& tela) {
             // Pads the code to two digits: "1" becomes "01", and the search below is given "01
             // -".
             const QString tipo = fFormatarNumero(fSomenteNumeros(tela.fTexto(CampoTipo)), 2);
             pDefinirTextoCampo(tela.controle(CampoTipo), tipo);
             auto* memo = tela.findChild<QPlainTextEdit*>(QStringLiteral("cxMmTplot_Lota"));
             // Cleared before the search, so that a rejected type does not keep the previous
             // description beside it.
             memo->clear();
             if (const auto descricao = TFrmListValores::Pesquisa(QStringLiteral("TPLOT_LOTA"), tipo + QStringLiteral(" -"))) {
                 memo->setPlainText(u' ' + descricao->trimmed());
                 return true;
             }
             // The rejected code is taken out of the field before the failure is reported, so the
             // padded text does not stay behind.
             pDefinirTextoCampo(tela.controle(CampoTipo), QString());
             return tela.fFalhar(CampoTipo, QStringLiteral("Tipo de Lotação Inválida!"));
         }},
        forms::fRegraCnpjCompleto(QStringLiteral("cxTxtNoCgc_Lota"), QStringLiteral("CNPJ Inválido !")),
        forms::fRegraCpf(QStringLiteral("cxTxtNoCpf_Lota"), QStringLiteral("CPF inválido !")),
        forms::fRegraAparar(QStringLiteral("cxTxtNoCno_Lota")),
        forms::fRegraObrigatorio(QStringLiteral("cxTxtCdfpa_Lota"), QStringLiteral("Informe o Código Fpas !")),
        forms::fRegraObrigatorio(QStringLiteral("cxTxtCdter_Lota"), QStringLiteral("Informe o Código de Terceiros !")),
        fRegraInscricao(Contratante),
        fRegraInscricao(Proprietario),
    };
}

}  // namespace

// The base constructor gets the field table first, and the body then looks the widgets up by name
// to connect them. One slot is enough for both lists, because pAplicarMascaras goes over both
// pairs.
TFrmTabLotacao::TFrmTabLotacao(QWidget* AOwner, TCriacao eCriacao)
    : TTelaCadastro(AOwner, definicaoTela(), camposTela(), regrasTela(), eCriacao)
{
    for (const TInscricao& i : Inscricoes2)
        connect(findChild<QComboBox*>(i.cLista), &QComboBox::currentIndexChanged, this, [this] { pAplicarMascaras(); });
    connect(findChild<QAbstractButton*>(QStringLiteral("cxButTplot_Lota")), &QAbstractButton::clicked, this, [this] {
        // The chosen line goes in whole; the two-digit mask keeps its code.
        const QString linha = TFrmListValores::Consulta(QStringLiteral("TPLOT_LOTA"));
        // An empty result leaves the type as it was and just returns the focus. Otherwise the
        // digits of the first two characters are used, so a line starting with "01 -" gives "01".
        if (!linha.isEmpty()) {
            pDefinirTextoCampo(controle(CampoTipo), fSomenteNumeros(linha.left(2)));
            // The rule is run at once because it writes the description memo; setting the code
            // alone would leave the old description there.
            fValidarCampo(controle(CampoTipo));
        }
        controle(CampoTipo)->setFocus();
    });
}

bool TFrmTabLotacao::fCorrigirCampo(int nEvento, const QString& cCampo)
{
    // The analyser names some groups of fields by one name.
    QString campo = cCampo;
    // A group is turned into one column of it, the CNPJ for the establishment numbers and the
    // contractor for the construction pair. Other names pass unchanged.
    if (campo == QStringLiteral("NOCGC_NOCPF_NOCNO_LOTA"))
        campo = QStringLiteral("NOCGC_LOTA");
    else if (campo == QStringLiteral("CONTR_PROPR_LOTA"))
        campo = QStringLiteral("CONTR_LOTA");
    return fCorrigir<TFrmTabLotacao>(nEvento, campo);
}

void TFrmTabLotacao::pAplicarMascaras()
{
    for (const TInscricao& i : Inscricoes2) {
        auto* numero = static_cast<foundation::TText*>(findChild<QLineEdit*>(i.cNumero));
        // The digits are taken out before the mask changes and put back afterwards, so separators
        // of the old mask do not end up in the new one.
        const QString digitos = fSomenteNumeros(numero->text());
        numero->SetMask(fMascara(findChild<QComboBox*>(i.cLista)->currentIndex()));
        numero->setText(digitos);
    }
}

bool TFrmTabLotacao::eventFilter(QObject* watched, QEvent* event)
{
    // The event type is tested first because the casts to QKeyEvent are valid only for key events.
    const bool enter = event->type() == QEvent::KeyPress &&
                       (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
    if (!enter)
        return TTelaCadastro::eventFilter(watched, event);
    // Enter in the owner's number: its check, then "Gravar"; every Enter re-applies the masks.
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && w->objectName() == Proprietario.cNumero) {
        // A failed check leaves the focus and the masks untouched. The key is consumed in both
        // cases, so the base class does not handle this Enter as well.
        if (fValidarCampo(w)) {
            pAplicarMascaras();
            dxBarLbGravar->setFocus();
        }
        return true;
    }
    // The base class goes first, so the masks are applied to the text and list positions its
    // handling leaves.
    const bool tratado = TTelaCadastro::eventFilter(watched, event);
    pAplicarMascaras();
    return tratado;
}

std::unique_ptr<TRecord> TFrmTabLotacao::fObter(int nCodigo)
{
    return T1020DAO().ObterLota(nCodigo, IntEmpresaAtual);
}

// The cast is unchecked: registro must be a TTabFpLota, the type that fNovoRegistro creates.
bool TFrmTabLotacao::fGravar(const TRecord& registro)
{
    return T1020DAO().GravarLota(static_cast<const TTabFpLota&>(registro));
}

// No field of the screen holds the company, so it is set here; the saved record would otherwise
// lack the part of its key that fObter also asks for.
std::unique_ptr<TRecord> TFrmTabLotacao::fNovoRegistro() const
{
    auto lotacao = std::make_unique<TTabFpLota>();
    lotacao->EMPRE_LOTA = IntEmpresaAtual;
    return lotacao;
}

// Puts the key of the current record into FDadosPainelControle, the structure that pRegistrarDados
// later completes and hands over.
void TFrmTabLotacao::pPreencherDadosRegistro()
{
    auto& s1020 = FDadosPainelControle.Esocial.S1020;
    s1020.Empre_Lota = IntEmpresaAtual;
    s1020.Codig_Lota = fCodigo();
}

// The S1020 part must be complete before fRegistrarDados, which is passed the whole structure. The
// same head office, company and code go to pChavesAlteracao, so the two sets have to be kept
// equal.
void TFrmTabLotacao::pRegistrarDados()
{
    auto& e = FDadosPainelControle.Esocial;
    e.S1020.Matriz = FPainelControle->RetornaMatriz(IntEmpresaAtual);
    e.S1020.Empre_Lota = IntEmpresaAtual;
    e.S1020.Codig_Lota = fCodigo();
    pChavesAlteracao(e.S1020.Matriz, IntEmpresaAtual, fCodigo());
    FPainelControle->fRegistrarDados(panel::TEsocialTabelas::S1020, FDadosPainelControle, panel::TPcOperacao::opAlterar);
}

// Asks for the notices by the screen's notice code and the record's key, here in the order code,
// then company.
void TFrmTabLotacao::pMostrarAvisos()
{
    fMostrarAvisosCamposeSocial(definicao().nCodigoAviso, fCodigo(), IntEmpresaAtual, 0);
}
