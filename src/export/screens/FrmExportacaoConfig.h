#pragma once
// "Configurações para a exportação": the installation-wide settings that the
// export engine applies to the eSocial component before each send or
// consult (module "EXCO", company "0", codes "00" to "15"): destination
// state, TLS choice, the libraries for A1 and A3 certificates, employer type,
// how the A3 password is obtained and the proxy. "Padrão" shows the defaults
// without storing them; "Salvar" stores the sixteen values (the proxy
// password protected) and closes. Opened modally by pConfigurarComponente
// from the export screen and the protocol query.
#include "export/engine/ConfigCert.h"
#include "foundation/forms/FormStyle.h"

#include <QList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TFrmExportacaoConfig : public TFormStyle {
public:
    explicit TFrmExportacaoConfig(QWidget* AOwner = nullptr);

    // Creates the screen, shows it modally and returns when it closes; the
    // screen frees itself.
    static void pConfigurarComponente(QWidget* AOwner = nullptr);

    // "Padrão": every control to its default; nothing is stored.
    void pPadrao();
    // "Salvar": stores the sixteen settings in code order, shows
    // "Dados gravados com sucesso !" and closes.
    void pSalvar();

    // The allowed values of the state list, in list order.
    static const QStringList& ufs();

    QTabWidget* PgcConfig;       // "Geral", "Proxy"
    QTabWidget* PgcCertificado;  // "A1", "A3"
    QComboBox* cxCmbUFDestino;
    QComboBox* cxCmbSSLType;
    QComboBox* cxCmbA1SSLLib;
    QComboBox* cxCmbA1CryptLib;
    QComboBox* cxCmbA1HttpLib;
    QComboBox* cxCmbA1XmlSignLib;
    QComboBox* cxCmbA3SSLib;
    QComboBox* cxCmbA3CryptLib;
    QComboBox* cxCmbA3HttpLib;
    QComboBox* cxCmbA3XMLSignLib;
    QComboBox* cxCmbTipoEmpregador;
    QComboBox* cxCmbA3PedirSenha;
    QLineEdit* cxTxtProxyHost;
    QLineEdit* cxTxtProxyPort;
    QLineEdit* cxTxtProxyUser;
    QLineEdit* cxTxtProxyPass;
    QPushButton* BtnPadrao;
    QPushButton* BtnSalvar;

private:
    // One setting: its control and how it is shown and stored.
    enum class TForma { PorTexto, PorOrdinal, Texto, Segredo };
    struct TConfiguracao {
        TConfigCert config;
        TForma forma;
        QComboBox* lista = nullptr;
        QLineEdit* campo = nullptr;
    };

    void pCarregar();
    QString fValorPadrao(const TConfiguracao& c) const;
    QString fValorGravar(const TConfiguracao& c) const;

    TConfiguracaoComponente FConfig;
    QList<TConfiguracao> FConfiguracoes;  // in code order
};
