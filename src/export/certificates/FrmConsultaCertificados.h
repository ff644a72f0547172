#pragma once
// "Consulta de certificados": the certificates of the user's store (the
// certificate folder and the tokens), by holder name, with the holder's
// CNPJ or CPF, serial number, expiry and issuing authority. Browsing from the
// main menu; choosing through fSelecionarCertificado, where a double click or
// Enter on a row returns its serial number. The pop-up menu shows a
// certificate's subject or issuer name.
#include "foundation/forms/FormStyle.h"

#include <memory>

class QMenu;
class QStandardItemModel;
class QTableView;
namespace esocial {
class TQzeSocial;
}

class TFrmConsultaCertificados : public TFormStyle {
public:
    explicit TFrmConsultaCertificados(QWidget* AOwner = nullptr);
    ~TFrmConsultaCertificados() override;

    // Shows the screen modally in choosing mode; the chosen serial number,
    // empty when the screen was closed without a choice.
    static QString fSelecionarCertificado(QWidget* AOwner = nullptr);
    // Called with the screen once it is shown in choosing mode (tests).
    static std::function<void(TFrmConsultaCertificados&)>& AoExibirSelecao();

    // Fills the list from the store (also done on show).
    void pCarregar();
    // A double click or Enter on row nLinha: in choosing mode keeps its serial number and closes.
    void pEscolher(int nLinha);
    // "Subject Name" / "Issuer Name" of row nLinha in a message box.
    void pMostrarNome(int nLinha, bool bSubject);

    // "99.999.999/9999-99" for a valid CNPJ, else "999.999.999-99" for a
    // valid CPF found in the subject, else empty.
    static QString fInscricaoFormatada(const QString& cCNPJ, const QString& cSubjectName);

    bool bSelecionarCertificado = false;
    QString cCertificado;

    QStandardItemModel* CdsCertificados;
    QTableView* cxDBViewCertificados;
    QMenu* PpmCertificados;

    // As wide as its columns once they fit their contents, with room for a
    // few certificates.
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<esocial::TQzeSocial> FQzeSocial;
    bool FCarregado = false;
};
