#pragma once
// Turns the error texts that users meet most often (schema validation,
// communication, unregistered component) into short Portuguese messages.
// Texts that match no known case come back unchanged.
#include <QString>
#include <QStringList>

// Fixed phrases that choose the case.
struct TPadraoMsgErro {
    QString XSD;
    QString XSD2;
    QString Conexao;
    QString WebServiceInativo;
    QString DLL;
};

// Regular expressions over schema-validation texts.
struct TPadraoRegex {
    // End of a namespace with a layout version, the element name and ": ".
    QString Grupo;
    // A namespace written in braces.
    QString FilhosDoGrupo;
};

// One schema error's parts: the element whose content is wrong and the child
// elements named in the error, one per line.
struct TMsgAlertaPaiFilho {
    QString Grupo;
    QString Filhos;
};

class TTraduzirMensagem {
public:
    TTraduzirMensagem();

    QString fTraduzirMsgErro(const QString& cMsg) const;
    // Replaces a crash text by a filling hint for the event table first.
    QString fTraduzirMsgErro(const QString& cMsg, int nTabela) const;

private:
    QString traduzirSchema(const QString& cMsg) const;
    TMsgAlertaPaiFilho partes(const QString& cTexto) const;

    TPadraoMsgErro FPadraoMsgErro;
    QStringList FPadraoMsgErroXSD;
    TPadraoRegex FPadraoRegex;
};
