#include "forms/cadastros/dependentes/FrmTabDependentes.h"

#include "forms/cadastros/framework/TelaCadastro.h"
#include "forms/cadastros/funcionario/RegistroFuncionario.h"
#include "forms/comum/AvisosCampos.h"
#include "foundation/LoginContext.h"
#include "foundation/cadastro/RotinasCadastro.h"
#include "foundation/data/DataModule.h"
#include "foundation/routines/CheckDigits.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/tiplog/FrmTipLog.h"
#include "foundation/widgets/Text.h"
#include "panel/registry/PCPainelControle.h"
#include "payroll/dao/T2100DAO.h"
#include "platform/Messages.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

using forms::TTipoCampo;

namespace {

// The dependant's fields; both lists store the item's position plus one (none: 0).
forms::TTabelaCampos camposTela()
{
    return {
        {.cNome = "cxDatDtnas_Depe", .cRotulo = "Data Nasc. :", .cDica = "Data de Nascimento", .cColuna = "DTNAS_DEPE",
         .tipo = TTipoCampo::Data},
        {.cNome = "cxTxtNocpf_Depe", .cRotulo = "CPF :", .cDica = "CPF do Dependente", .cColuna = "NOCPF_DEPE",
         .tipo = TTipoCampo::Numerico, .cMascara = "###.###.###/##"},
        {.cNome = "cxCmbTipod_Depe", .cRotulo = "Situação:", .cDica = "Situação do Dependente", .cColuna = "TIPOD_DEPE",
         .tipo = TTipoCampo::ListaValor,
         .itens = forms::fItensLista({"Normal", "Invalidez Permanente", "Cursando Nível Sup.", "Não Dependente IRRF", "Doença Crônica"}),
         .codigos = {"1", "2", "3", "4", "5"}, .nPadrao = -1, .bLimparSemItem = true},
        {.cNome = "cxCmbTesoc_Depe", .cRotulo = "Tipo:", .cDica = "Tipo de Dependente", .cColuna = "TESOC_DEPE",
         .tipo = TTipoCampo::ListaValor,
         .itens = forms::fItensLista(
             {"01 - Cônjuge;", "02 - Companheiro(a) com o(a) qual tenha filho ou viva há mais de 5 (cinco) anos;",
              "03 - Filho(a) ou enteado(a) até 21 (vinte e um) anos;",
              "04 - Filho(a) ou enteado(a) universitário(a) ou cursando escola técnica de 2º grau, até 24 (vinte e "
              "quatro) anos;",
              "05 - Filho(a) ou enteado(a) em qualquer idade, quando incapacitado física e/ou mentalmente para o "
              "trabalho;",
              "06 - Irmão(ã), neto(a) ou bisneto(a) sem arrimo dos pais, do(a) qual detenha a guarda judicial, até 21 "
              "(vinte e um) anos;",
              "07 - Irmão(ã), neto(a) ou bisneto(a) sem arrimo dos pais, com idade até 24 anos, se ainda estiver "
              "cursando estabelecimento de nível superior ou escola técnica de 2º grau, desde que tenha detido sua "
              "guarda judicial até os 21 anos;",
              "08 - Irmão(ã), neto(a) ou bisneto(a) sem arrimo dos pais, do(a) qual detenha a guarda judicial, em "
              "qualquer idade, quando incapacitado física e/ou mentalmente para o trabalho;",
              "09 - Pais, avós e bisavós;",
              "10 - Menor pobre, até 21 (vinte e um) anos, que crie e eduque e do qual detenha a guarda judicial;",
              "11 - A pessoa absolutamente incapaz, da qual seja tutor ou curador;",
              "12 - Ex-cônjuge que Receba Pensão de Alimentos."}),
         .codigos = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, .nPadrao = -1,
         .bLimparSemItem = true},
    };
}


}  // namespace

TFrmTabDependentes::TFrmTabDependentes(QWidget* AOwner, TCriacao eCriacao)
    : TFormStyle(AOwner, QStringLiteral("FrmTabDependentes"), eCriacao),
      FPainelControle(std::make_unique<panel::TPCPainelControle>(panel::TPcSistema::sisEsocial,
                                                                 funcionario::fTabelasFuncionario())),
      FCampos(camposTela())
{
    setWindowTitle(QStringLiteral("Dependentes"));
    auto* principal = new QVBoxLayout(this);

    auto* topo = new QWidget(this);
    topo->setObjectName(QStringLiteral("Topo"));
    auto* layoutTopo = new QHBoxLayout(topo);
    layoutTopo->setContentsMargins(0, 0, 0, 0);
    dxBarConsultar = forms::fCriarBotao(QStringLiteral("dxBarConsultar"), QStringLiteral("Consultar"), topo);
    dxBarHelp = forms::fCriarBotao(QStringLiteral("dxBarHelp"), QStringLiteral("Help"), topo);
    layoutTopo->addWidget(dxBarConsultar);
    layoutTopo->addWidget(dxBarHelp);
    layoutTopo->addStretch();
    principal->addWidget(topo);

    auto* escolha = new QFormLayout;
    auto* linhaFunc = new QHBoxLayout;
    auto* codigo = new foundation::TText(this);
    codigo->SetMask(QStringLiteral("######"));
    cxTxtFunci_Depe = codigo;
    cxTxtFunci_Depe->setObjectName(QStringLiteral("cxTxtFunci_Depe"));
    cxTxtFunci_Depe->setToolTip(QStringLiteral("Código do Funcionário"));
    cxButFunci_Depe = new QToolButton(this);
    cxButFunci_Depe->setObjectName(QStringLiteral("cxButFunci_Depe"));
    cxButFunci_Depe->setText(QStringLiteral("..."));
    cxButFunci_Depe->setFocusPolicy(Qt::NoFocus);
    cxMmFunci_Depe = new QPlainTextEdit(this);
    cxMmFunci_Depe->setObjectName(QStringLiteral("cxMmFunci_Depe"));
    cxMmFunci_Depe->setEnabled(false);
    cxMmFunci_Depe->setMaximumHeight(32);
    linhaFunc->addWidget(cxTxtFunci_Depe);
    linhaFunc->addWidget(cxButFunci_Depe);
    linhaFunc->addWidget(cxMmFunci_Depe, 1);
    escolha->addRow(QStringLiteral("Funcionário:"), linhaFunc);
    cxCmbItemd_Depe = new QComboBox(this);
    cxCmbItemd_Depe->setObjectName(QStringLiteral("cxCmbItemd_Depe"));
    cxCmbItemd_Depe->setToolTip(QStringLiteral("Dependente"));
    escolha->addRow(QStringLiteral("Dependente:"), cxCmbItemd_Depe);
    principal->addLayout(escolha);

    auto* dados = new QFormLayout;
    for (const forms::TCampoCadastro& campo : FCampos)
        dados->addRow(campo.cRotulo, forms::fCriarControle(campo, this));
    principal->addLayout(dados);
    principal->addStretch();

    const forms::TRodapeCadastro rodape = forms::fCriarRodape(this, principal);
    dxBarLbCancelar = rodape.cancelar;
    dxBarLbGravar = rodape.gravar;
    StbMensagem = rodape.mensagem;
    StbMensagem->showMessage(QStringLiteral("Msg"));

    for (QWidget* w : {static_cast<QWidget*>(cxTxtFunci_Depe), static_cast<QWidget*>(cxCmbItemd_Depe)})
        w->installEventFilter(this);
    for (const forms::TCampoCadastro& campo : FCampos)
        controle(campo.cNome)->installEventFilter(this);

    connect(dxBarConsultar, &QPushButton::clicked, this, &TFrmTabDependentes::pConsultar);
    connect(dxBarHelp, &QPushButton::clicked, this, [] { pAbrirAjudaTela(QStringLiteral("765")); });
    connect(dxBarLbGravar, &QPushButton::clicked, this, &TFrmTabDependentes::pGravar);
    connect(dxBarLbCancelar, &QPushButton::clicked, this, &TFrmTabDependentes::pCancelar);
    connect(cxButFunci_Depe, &QToolButton::clicked, this, &TFrmTabDependentes::pConsultarFuncionario);

    pHabilitarCampos(false);
    pLimparCampos();
    cxCmbItemd_Depe->setEnabled(false);
}

TFrmTabDependentes::~TFrmTabDependentes() = default;

bool TFrmTabDependentes::fCorrigirCampo(int nEvento, int nItem, const QString& cCampo)
{
    // Owned here: closing must not free it before the answer is read.
    auto tela = std::make_unique<TFrmTabDependentes>(nullptr, TCriacao::Modal);
    tela->setAttribute(Qt::WA_DeleteOnClose, false);
    tela->nEventoCorrigir = nEvento;
    tela->nItemCorrigir = nItem;
    tela->cCampoCorrigir = cCampo;
    tela->bAnalisar = false;
    tela->exec();
    return tela->bAnalisar;
}

QWidget* TFrmTabDependentes::controle(const QString& cNome) const
{
    return cNome.isEmpty() ? nullptr : findChild<QWidget*>(cNome);
}

void TFrmTabDependentes::pHabilitarCampos(bool bHabilitar)
{
    for (const forms::TCampoCadastro& campo : FCampos)
        controle(campo.cNome)->setEnabled(bHabilitar);
    dxBarLbCancelar->setEnabled(bHabilitar);
    dxBarLbGravar->setEnabled(bHabilitar);
    dxBarConsultar->setEnabled(!bHabilitar);
}

void TFrmTabDependentes::pLimparCampos()
{
    cxTxtFunci_Depe->clear();
    cxMmFunci_Depe->clear();
    cxCmbItemd_Depe->clear();
    for (const forms::TCampoCadastro& campo : FCampos)
        forms::pLimparCampo(campo, controle(campo.cNome));
    nFuncAtual = 0;
}

void TFrmTabDependentes::pCarregarItens()
{
    cxCmbItemd_Depe->clear();
    cxCmbItemd_Depe->addItem(QString());
    db::Query q(Dm->IdbKorven, &Dm->ItrKorven,
                QStringLiteral("Select Itemd_Depe, Nomed_Depe From TabFpDepe Where Empre_Depe = :Empresa And "
                               "Funci_Depe = :Funci Order By Itemd_Depe"));
    q.param(QStringLiteral("Empresa")).setInteger(IntEmpresaAtual);
    q.param(QStringLiteral("Funci")).setInteger(cxTxtFunci_Depe->text().toInt());
    q.open();
    for (; !q.eof(); q.next())
        cxCmbItemd_Depe->addItem(fFormatarNumero(q.field(0).asInteger(), 2) + QStringLiteral(" - ") +
                                 q.field(1).asString().trimmed());
}

bool TFrmTabDependentes::fValidarFuncionario()
{
    const auto falhar = [this](const QString& cMensagem) {
        plat::messages().warning(cMensagem);
        cxTxtFunci_Depe->setFocus();
        return false;
    };
    cxCmbItemd_Depe->setEnabled(false);
    const int codigo = fSomenteNumeros(cxTxtFunci_Depe->text()).toInt();
    cxTxtFunci_Depe->setText(fFormatarNumero(codigo, 6));
    if (codigo == 0)
        return falhar(QStringLiteral("Código do funcionário obrigatório !"));
    if (!fAbrirProcedure(QStringLiteral("SpFpFunc_Uni"), {IntEmpresaAtual, codigo}))
        return falhar(QStringLiteral("Funcionário não cadastrado!"));
    cxMmFunci_Depe->setPlainText(QLatin1Char(' ') + Dm->IdsKorven.field(QStringLiteral("NOMEF_FUNC")).asString().trimmed());
    dxBarConsultar->setEnabled(false);
    cxTxtFunci_Depe->setEnabled(false);
    cxButFunci_Depe->setEnabled(false);
    cxCmbItemd_Depe->setEnabled(true);
    if (codigo != nFuncAtual) {
        pCarregarItens();
        nFuncAtual = codigo;
    }
    dxBarLbCancelar->setEnabled(true);
    return true;
}

bool TFrmTabDependentes::fValidarItem()
{
    if (cxCmbItemd_Depe->currentText().trimmed().isEmpty())
        return false;
    nItemAtual = cxCmbItemd_Depe->currentText().left(2).toInt();
    pHabilitarCampos(true);
    cxCmbItemd_Depe->setEnabled(false);
    if (!fManterDados(1)) {
        // A dependant that could not be read is not edited.
        pCancelar();
        return false;
    }
    return true;
}

bool TFrmTabDependentes::fValidarCampo(QWidget* Sender)
{
    if (Sender == cxTxtFunci_Depe)
        return fValidarFuncionario();
    if (Sender == cxCmbItemd_Depe)
        return fValidarItem();
    QWidget* cpf = controle(QStringLiteral("cxTxtNocpf_Depe"));
    if (Sender && Sender != cpf)
        return true;
    const QString digitos = fSomenteNumeros(forms::fTextoCampo(cpf));
    if (digitos.isEmpty() || fValidarCPF(digitos, true))
        return true;
    plat::messages().warning(QStringLiteral("C.P.F não é válido !"));
    cpf->setFocus();
    return false;
}

bool TFrmTabDependentes::fManterDados(int nTipo)
{
    const int codigo = cxTxtFunci_Depe->text().toInt();
    if (nTipo == 1) {
        try {
            const std::unique_ptr<TTabFpDepe> dependente = T2100DAO().ObterDepe(IntEmpresaAtual, codigo, nItemAtual);
            if (!dependente)
                return false;
            for (const forms::TCampoCadastro& campo : FCampos)
                forms::pCarregarCampo(campo, controle(campo.cNome), *dependente);
            if (BolEmpresaEsocial) {
                funcionario::pPreencherChavesFuncionario(*FPainelControle, FDadosPainelControle, cxTxtFunci_Depe->text());
                FPainelControle->GuardarDadosIniciais(FDadosPainelControle);
            }
            return true;
        } catch (const std::exception& e) {
            plat::messages().warning(QString::fromUtf8(e.what()));
            return false;
        }
    }
    if (nTipo == 3) {
        try {
            TTabFpDepe dependente;
            dependente.setValue(QStringLiteral("EMPRE_DEPE"), IntEmpresaAtual);
            dependente.setValue(QStringLiteral("FUNCI_DEPE"), codigo);
            dependente.setValue(QStringLiteral("ITEMD_DEPE"), nItemAtual);
            for (const forms::TCampoCadastro& campo : FCampos) {
                QWidget* c = controle(campo.cNome);
                auto* lista = qobject_cast<QComboBox*>(c);
                // A list without a choice stores 0.
                const bool salvo = lista && lista->currentIndex() < 0
                                       ? dependente.setValue(campo.cColuna, QStringLiteral("0"))
                                       : forms::fSalvarCampo(campo, c, dependente);
                if (!salvo)
                    return false;
            }
            return T2100DAO().GravarDepe(dependente);
        } catch (const std::exception&) {
            return false;
        }
    }
    return false;
}

void TFrmTabDependentes::pConsultar()
{
    const std::optional<QString> chave = forms::fConsultarCadastro(QStringLiteral("TABFPDEPE"), 1, IntEmpresaAtual);
    if (!chave) {
        cxTxtFunci_Depe->setFocus();
        return;
    }
    cxTxtFunci_Depe->setText(chave->left(6));
    if (!fValidarFuncionario())
        return;
    cxCmbItemd_Depe->setCurrentIndex(fLocalizarItemCombo(cxCmbItemd_Depe, chave->mid(7, 2), 0));
    fValidarItem();
    if (cxCmbItemd_Depe->isEnabled())
        cxCmbItemd_Depe->setFocus();
}

void TFrmTabDependentes::pConsultarFuncionario()
{
    if (const auto chave = forms::fConsultarCadastro(QStringLiteral("TABFPFUNC"), 1, IntEmpresaAtual)) {
        cxTxtFunci_Depe->setText(*chave);
        fValidarFuncionario();
    }
    if (cxTxtFunci_Depe->isEnabled())
        cxTxtFunci_Depe->setFocus();
}

void TFrmTabDependentes::pGravar()
{
    if (!dxBarLbGravar->isEnabled())
        return;
    if (!fValidarCampo(nullptr) || !fManterDados(3))
        return;
    if (BolEmpresaEsocial && FPainelControle->Habilitado())
        funcionario::pRegistrarAlteracaoFuncionario(*FPainelControle, FDadosPainelControle, cxTxtFunci_Depe->text());
    if (nEventoCorrigir > 0) {
        bAnalisar = true;
        accept();
        return;
    }
    fMostrarAvisosCamposeSocial(2201, cxTxtFunci_Depe->text().toInt(), IntEmpresaAtual, nItemAtual);
    pCancelar();
}

void TFrmTabDependentes::pCancelar()
{
    if (nEventoCorrigir > 0) {
        reject();
        return;
    }
    pHabilitarCampos(false);
    pLimparCampos();
    cxTxtFunci_Depe->setEnabled(true);
    cxButFunci_Depe->setEnabled(true);
    cxCmbItemd_Depe->setEnabled(false);
    if (cxTxtFunci_Depe->isVisible())
        cxTxtFunci_Depe->setFocus();
}

void TFrmTabDependentes::showEvent(QShowEvent* event)
{
    TFormStyle::showEvent(event);
    if (FMostrada)
        return;
    FMostrada = true;
    if (nEventoCorrigir <= 0) {
        cxTxtFunci_Depe->setFocus();
        return;
    }
    cxTxtFunci_Depe->setText(QString::number(nEventoCorrigir));
    if (!fValidarFuncionario())
        return;
    cxCmbItemd_Depe->setCurrentIndex(fLocalizarItemCombo(cxCmbItemd_Depe, fFormatarNumero(nItemCorrigir, 2), 0));
    if (!fValidarItem())
        return;
    // Only what is still empty can be filled.
    for (const forms::TCampoCadastro& campo : FCampos) {
        QWidget* c = controle(campo.cNome);
        auto* lista = qobject_cast<QComboBox*>(c);
        if (lista ? lista->currentIndex() >= 0 : forms::fCampoPreenchido(campo, c))
            c->setEnabled(false);
    }
    pFocarCampo(cCampoCorrigir, this);
}

bool TFrmTabDependentes::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && event->type() == QEvent::FocusIn)
        StbMensagem->showMessage(w->toolTip());
    if (w && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Escape) {
            pCancelar();
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (w->objectName() == QLatin1String("cxCmbTesoc_Depe")) {
                dxBarLbGravar->setFocus();
                return true;
            }
            if (!fValidarCampo(w))
                return true;
            if (w == cxTxtFunci_Depe)
                cxCmbItemd_Depe->setFocus();
            else if (w == cxCmbItemd_Depe)
                controle(QStringLiteral("cxDatDtnas_Depe"))->setFocus();
            else if (QApplication::focusWidget() == w)
                focusNextPrevChild(true);
            return true;
        }
    }
    return TFormStyle::eventFilter(watched, event);
}
