/*
 * Builds the settings dialog and moves its values between the controls and the parameter store.
 * The constructor creates the controls and then fills FConfiguracoes, a table that ties a setting
 * to its control and to the form in which it is kept: list text, list position, plain text or
 * secret. Loading, restoring the defaults and saving are loops over that table that branch on the
 * form, so loading has to follow the filling. Stored values and defaults both travel as text, with
 * list positions written as decimal numbers. The store is written to in pSalvar, not before.
 */
#include "export/screens/FrmExportacaoConfig.h"

#include "dfe/ssl/SSLTypes.h"
#include "export/support/RotinasConstrutor.h"
#include "foundation/routines/EsocialRoutines.h"
#include "platform/Messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Lists the names of the enumerators 0 to quantidade - 1, so that a list position equals the
// enumerator's ordinal; the PorOrdinal settings rely on this. The count must follow the
// enumeration: nomes<dfe::TSSLCryptLib>(4) gives the positions 0 to 3.
template <class E>
QStringList nomes(int quantidade)
{
    QStringList lista;
    for (int i = 0; i < quantidade; ++i)
        lista << dfe::NomeDe(static_cast<E>(i));
    return lista;
}

// The combo box starts without a parent; it gets one when the layout that holds it is installed on
// a widget. The same goes for the fields made by campo.
QComboBox* lista(const QStringList& itens, const QString& nome)
{
    auto* combo = new QComboBox;
    combo->setObjectName(nome);
    combo->addItems(itens);
    return combo;
}

QLineEdit* campo(const QString& nome)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(nome);
    return edit;
}

// The entry whose text equals the value without regard to case; -1 when none.
int posicaoDoTexto(const QComboBox* combo, const QString& texto)
{
    // MatchFixedString compares whole texts, so "sp" finds "SP" but "S" finds nothing. Trimming
    // keeps blanks around a stored value from spoiling the match.
    return combo->findText(texto.trimmed(), Qt::MatchFixedString);
}

QGroupBox* grupo(const QString& titulo, QLayout* conteudo)
{
    auto* g = new QGroupBox(titulo);
    g->setLayout(conteudo);
    return g;
}

// Lays out the four library rows shared by the A1 and A3 tabs. The form is returned, not
// installed, so that the caller can add rows of its own, as the A3 tab does.
QFormLayout* bibliotecas(QComboBox* ssl, QComboBox* crypt, QComboBox* http, QComboBox* xmlSign)
{
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("SSLLib:"), ssl);
    f->addRow(QStringLiteral("CryptLib:"), crypt);
    f->addRow(QStringLiteral("HttpLib:"), http);
    f->addRow(QStringLiteral("XMLSignLib:"), xmlSign);
    return f;
}

}  // namespace

const QStringList& TFrmExportacaoConfig::ufs()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The state is stored by its text, so reordering this list does not change the
    // meaning of saved values.
    static const QStringList lista = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                                      "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    return lista;
}

TFrmExportacaoConfig::TFrmExportacaoConfig(QWidget* AOwner)
    : TFormStyle(AOwner, QStringLiteral("FrmExportacaoConfig"), TCriacao::Modal)  // a window over its owner, never a child inside it
{
    setWindowTitle(QStringLiteral("Configurações para a exportação"));
    setModal(true);

    QStringList empregadores;
    // The loop needs these enumerators to be contiguous. The list is matched and stored by text,
    // so its positions need not equal the enumerator values.
    for (int i = tePessoaJuridica; i <= teOrgaoPublicoAutonomoFederal; ++i)
        empregadores << TRotinasConstrutor::ListarTipoEmpregador(static_cast<TEmpregador>(i));
    // The A1 and A3 lists are filled from the same four name lists, so a given position means the
    // same library on both tabs.
    const QStringList ssl = nomes<dfe::TSSLLib>(6);
    const QStringList crypt = nomes<dfe::TSSLCryptLib>(4);
    const QStringList http = nomes<dfe::TSSLHttpLib>(5);
    const QStringList xmlSign = nomes<dfe::TSSLXmlSignLib>(5);

    cxCmbUFDestino = lista(ufs(), QStringLiteral("cxCmbUFDestino"));
    cxCmbSSLType = lista(nomes<dfe::TSSLType>(7), QStringLiteral("cxCmbSSLType"));
    cxCmbA1SSLLib = lista(ssl, QStringLiteral("cxCmbA1SSLLib"));
    cxCmbA1CryptLib = lista(crypt, QStringLiteral("cxCmbA1CryptLib"));
    cxCmbA1HttpLib = lista(http, QStringLiteral("cxCmbA1HttpLib"));
    cxCmbA1XmlSignLib = lista(xmlSign, QStringLiteral("cxCmbA1XmlSignLib"));
    cxCmbA3SSLib = lista(ssl, QStringLiteral("cxCmbA3SSLib"));
    cxCmbA3CryptLib = lista(crypt, QStringLiteral("cxCmbA3CryptLib"));
    cxCmbA3HttpLib = lista(http, QStringLiteral("cxCmbA3HttpLib"));
    cxCmbA3XMLSignLib = lista(xmlSign, QStringLiteral("cxCmbA3XMLSignLib"));
    cxCmbTipoEmpregador = lista(empregadores, QStringLiteral("cxCmbTipoEmpregador"));
    cxCmbA3PedirSenha = lista({QStringLiteral("Cadastro"), QStringLiteral("PIN")}, QStringLiteral("cxCmbA3PedirSenha"));
    cxTxtProxyHost = campo(QStringLiteral("cxTxtProxyHost"));
    cxTxtProxyPort = campo(QStringLiteral("cxTxtProxyPort"));
    cxTxtProxyUser = campo(QStringLiteral("cxTxtProxyUser"));
    cxTxtProxyPass = campo(QStringLiteral("cxTxtProxyPass"));
    // The echo mode masks the display only; text() still returns what was typed, and that is what
    // gets saved.
    cxTxtProxyPass->setEchoMode(QLineEdit::Password);

    // ---- Layout
    auto* webService = new QFormLayout;
    webService->addRow(QStringLiteral("UF de Destino:"), cxCmbUFDestino);
    webService->addRow(QStringLiteral("SSLType:"), cxCmbSSLType);
    auto* empregador = new QFormLayout;
    empregador->addRow(QStringLiteral("Tipo: "), cxCmbTipoEmpregador);

    PgcCertificado = new QTabWidget;
    auto* a1 = new QWidget;
    a1->setLayout(bibliotecas(cxCmbA1SSLLib, cxCmbA1CryptLib, cxCmbA1HttpLib, cxCmbA1XmlSignLib));
    auto* a3 = new QWidget;
    // The form is kept in a variable because the A3 tab adds the password row below the four
    // libraries.
    QFormLayout* formA3 = bibliotecas(cxCmbA3SSLib, cxCmbA3CryptLib, cxCmbA3HttpLib, cxCmbA3XMLSignLib);
    formA3->addRow(QStringLiteral("Pedir Senha:"), cxCmbA3PedirSenha);
    a3->setLayout(formA3);
    PgcCertificado->addTab(a1, QStringLiteral("A1"));
    PgcCertificado->addTab(a3, QStringLiteral("A3"));
    auto* certificado = new QVBoxLayout;
    certificado->addWidget(PgcCertificado);

    auto* geral = new QWidget;
    auto* layoutGeral = new QVBoxLayout(geral);
    layoutGeral->addWidget(grupo(QStringLiteral(" WebService "), webService));
    layoutGeral->addWidget(grupo(QStringLiteral(" Empregador "), empregador));
    layoutGeral->addWidget(grupo(QStringLiteral(" Certificado "), certificado));

    auto* dados = new QFormLayout;
    dados->addRow(QStringLiteral("Host:"), cxTxtProxyHost);
    dados->addRow(QStringLiteral("Porta:"), cxTxtProxyPort);
    dados->addRow(QStringLiteral("Usuário:"), cxTxtProxyUser);
    dados->addRow(QStringLiteral("Senha:"), cxTxtProxyPass);
    auto* proxy = new QWidget;
    auto* layoutProxy = new QVBoxLayout(proxy);
    layoutProxy->addWidget(grupo(QStringLiteral(" Dados "), dados));
    layoutProxy->addStretch();

    PgcConfig = new QTabWidget;
    PgcConfig->addTab(geral, QStringLiteral("Geral"));
    PgcConfig->addTab(proxy, QStringLiteral("Proxy"));

    BtnPadrao = new QPushButton(QStringLiteral("Padrão"));
    BtnSalvar = new QPushButton(QStringLiteral("Salvar"));
    // Push buttons in a dialog are auto-default unless told otherwise, so Enter in a text field
    // could press one of them. With this off, Enter neither restores the defaults nor saves.
    BtnPadrao->setAutoDefault(false);
    BtnSalvar->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnPadrao);
    botoes->addWidget(BtnSalvar);

    // Installing the outer layout on the dialog makes the widgets placed in it descendants of the
    // dialog, which then frees them.
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(PgcConfig);
    principal->addLayout(botoes);

    connect(BtnPadrao, &QPushButton::clicked, this, [this] { pPadrao(); });
    connect(BtnSalvar, &QPushButton::clicked, this, [this] { pSalvar(); });

    // ---- The settings, in code order
    using C = TConfigCert;
    // An entry gives the setting, its form, its list and its field; text entries pass nullptr for
    // the list. The form decides which of the two pointers is used, so a wrong pairing means a
    // null pointer. The order here is also the order of writing in pSalvar. A new setting needs an
    // entry here and a case in fValorPadrao.
    FConfiguracoes = {
        {C::UFDestino, TForma::PorTexto, cxCmbUFDestino},
        {C::SSLType, TForma::PorOrdinal, cxCmbSSLType},
        {C::A1SSLLib, TForma::PorOrdinal, cxCmbA1SSLLib},
        {C::A1CryptLib, TForma::PorOrdinal, cxCmbA1CryptLib},
        {C::A1HttpLib, TForma::PorOrdinal, cxCmbA1HttpLib},
        {C::A1XmlSignLib, TForma::PorOrdinal, cxCmbA1XmlSignLib},
        {C::A3SSLib, TForma::PorOrdinal, cxCmbA3SSLib},
        {C::A3CryptLib, TForma::PorOrdinal, cxCmbA3CryptLib},
        {C::A3HttpLib, TForma::PorOrdinal, cxCmbA3HttpLib},
        {C::A3XMLSignLib, TForma::PorOrdinal, cxCmbA3XMLSignLib},
        {C::TipoEmpregado, TForma::PorTexto, cxCmbTipoEmpregador},
        {C::A3PedirSenha, TForma::PorTexto, cxCmbA3PedirSenha},
        {C::ProxyHost, TForma::Texto, nullptr, cxTxtProxyHost},
        {C::ProxyPort, TForma::Texto, nullptr, cxTxtProxyPort},
        {C::ProxyUser, TForma::Texto, nullptr, cxTxtProxyUser},
        {C::ProxyPass, TForma::Segredo, nullptr, cxTxtProxyPass},
    };

    PgcConfig->setCurrentIndex(0);
    PgcCertificado->setCurrentIndex(0);
    // Has to stay after the table above: pCarregar walks FConfiguracoes and would find nothing to
    // load while it is empty.
    pCarregar();
}

void TFrmExportacaoConfig::pConfigurarComponente(QWidget* AOwner)
{
    // With WA_DeleteOnClose set, the dialog is gone once exec() has returned. It must therefore
    // live on the heap, and tela must not be used after that call.
    auto* tela = new TFrmExportacaoConfig(AOwner);
    tela->setAttribute(Qt::WA_DeleteOnClose);
    tela->exec();
}

// Gives the default in the shape that the control expects: a list position as a decimal number,
// the employer type as its listed name, the rest as plain text. A default A1CryptLib of 3 comes
// out as "3", which pPadrao turns back into position 3.
QString TFrmExportacaoConfig::fValorPadrao(const TConfiguracao& c) const
{
    const rConfigPadraoCert& p = FConfig.padrao();
    // There is no default label, so a compiler can warn when a new TConfigCert value has no case
    // here.
    switch (c.config) {
    case TConfigCert::UFDestino:
        return p.UFDestino;
    case TConfigCert::TipoEmpregado:
        return TRotinasConstrutor::ListarTipoEmpregador(p.TipoEmpregado);
    case TConfigCert::A3PedirSenha:
        return p.A3PedirSenha;
    case TConfigCert::SSLType:
        return QString::number(p.SSLType);
    case TConfigCert::A1SSLLib:
        return QString::number(p.A1SSLLib);
    case TConfigCert::A1CryptLib:
        return QString::number(p.A1CryptLib);
    case TConfigCert::A1HttpLib:
        return QString::number(p.A1HttpLib);
    case TConfigCert::A1XmlSignLib:
        return QString::number(p.A1XmlSignLib);
    case TConfigCert::A3SSLib:
        return QString::number(p.A3SSLib);
    case TConfigCert::A3CryptLib:
        return QString::number(p.A3CryptLib);
    case TConfigCert::A3HttpLib:
        return QString::number(p.A3HttpLib);
    case TConfigCert::A3XMLSignLib:
        return QString::number(p.A3XMLSignLib);
    case TConfigCert::ProxyHost:
        return p.ProxyHost;
    case TConfigCert::ProxyPort:
        return p.ProxyPort;
    case TConfigCert::ProxyUser:
        return p.ProxyUser;
    case TConfigCert::ProxyPass:
        return p.ProxyPass;
    }
    return {};
}

void TFrmExportacaoConfig::pCarregar()
{
    try {
        for (const TConfiguracao& c : FConfiguracoes) {
            switch (c.forma) {
            case TForma::PorTexto: {
                // The employer type is matched on its stored text, so that a text
                // naming no type leaves the list without a selection.
                QString texto;
                if (c.config == TConfigCert::TipoEmpregado) {
                    // The raw parameter is read here, under the same module, code and company "0"
                    // that pSalvar writes.
                    texto = fLerParametro(QStringLiteral("EXCO"), TConfiguracaoComponente::codigo(c.config),
                                          QStringLiteral("0"))
                                .trimmed();
                    // A blank value counts as not set and takes the default name; other texts go
                    // on to the search unchanged.
                    if (texto.isEmpty())
                        texto = fValorPadrao(c);
                } else {
                    texto = FConfig.texto(c.config);
                }
                // A text that is not in the list gives -1, which clears the selection.
                c.lista->setCurrentIndex(posicaoDoTexto(c.lista, texto));
                break;
            }
            case TForma::PorOrdinal: {
                const int ordinal = FConfig.inteiro(c.config);
                // An ordinal outside the list clears the selection instead of picking an entry.
                // With the seven entries of cxCmbSSLType, 0 to 6 are selected, while 7 or -1
                // leaves the list empty.
                c.lista->setCurrentIndex(ordinal >= 0 && ordinal < c.lista->count() ? ordinal : -1);
                break;
            }
            case TForma::Texto:
            case TForma::Segredo:
                c.campo->setText(FConfig.texto(c.config));
                break;
            }
        }
    } catch (...) {
        // A setting that cannot be read ends the loading; the rest keeps what it shows.
    }
}

void TFrmExportacaoConfig::pPadrao()
{
    // Overwrites what the user has typed or chosen in the controls. The stored values stay as they
    // are until "Salvar" is pressed.
    for (const TConfiguracao& c : FConfiguracoes) {
        const QString padrao = fValorPadrao(c);
        switch (c.forma) {
        case TForma::PorTexto:
            c.lista->setCurrentIndex(posicaoDoTexto(c.lista, padrao));
            break;
        case TForma::PorOrdinal:
            // fValorPadrao made this text with QString::number, so toInt gives the same ordinal
            // back.
            c.lista->setCurrentIndex(padrao.toInt());
            break;
        case TForma::Texto:
        case TForma::Segredo:
            c.campo->setText(padrao);
            break;
        }
    }
}

// The reverse of loading: turns the state of a control into the text to store. The third entry of
// a PorOrdinal list, for instance, is stored as "2", and a PorTexto list stores the entry as
// shown.
QString TFrmExportacaoConfig::fValorGravar(const TConfiguracao& c) const
{
    switch (c.forma) {
    case TForma::PorTexto:
        // No selection is stored as an empty text. For the employer type, pCarregar reads that
        // back as the default name.
        return c.lista->currentIndex() < 0 ? QString() : c.lista->currentText();
    case TForma::PorOrdinal:
        // A list without a selection stores nothing: the engine then reads the default.
        return c.lista->currentIndex() < 0 ? QString() : QString::number(c.lista->currentIndex());
    case TForma::Texto:
    case TForma::Segredo:
        // The parameter store keeps the proxy password protected (EXCO 15).
        return c.campo->text();
    }
    return {};
}

void TFrmExportacaoConfig::pSalvar()
{
    // The values are written one at a time in table order; the success message comes after the
    // last write.
    for (const TConfiguracao& c : FConfiguracoes)
        pGravarParametro(QStringLiteral("EXCO"), TConfiguracaoComponente::codigo(c.config), fValorGravar(c),
                         QStringLiteral("0"));
    plat::messages().information(QStringLiteral("Dados gravados com sucesso !"));
    // Closing also ends the exec() loop in pConfigurarComponente, which returns control to the
    // screen that opened the dialog.
    close();
}
