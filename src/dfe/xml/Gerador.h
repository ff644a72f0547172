#pragma once
// XML tag writer: builds a document as text, one group tag or typed leaf
// element at a time, checking each field against its sizes and occurrence and
// recording a readable alert for every breach (it never refuses or shortens a
// value).
#include "dfe/util/Conversao.h"
#include "dfe/xml/Valor.h"

#include <QString>
#include <QStringList>

namespace dfe {

class TGeradorOpcoes {
public:
    QChar DecimalChar = u'.';
    bool SomenteValidar = false;
    bool IdentarXML = false;
    bool RetirarEspacos = true;
    bool RetirarAcentos = true;
    int TamanhoIdentacao = 3;
    bool SuprimirDecimais = false;
    bool TagVaziaNoFormatoResumido = true;
    QString FormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    QString QuebraLinha;

private:
    friend class TGerador;
    int m_nivelIdentacao = 0;
};

class TGerador {
public:
    TGerador() = default;

    QString ArquivoFormatoXML;
    QString ArquivoFormatoTXT;     // flat-file output; stays empty here
    QStringList LayoutArquivoTXT;  // flat-file layout; stays empty here
    QStringList ListaDeAlertas;
    QString IDNivel;
    TGeradorOpcoes Opcoes;
    QString Prefixo;

    // Writes "<" + TAG + ">"; TAG may be a name, "/name" or a name with attributes.
    void wGrupo(const QString& TAG, const QString& ID = QString(), bool Identar = true);

    // Writes one leaf element of the given type (see the .cpp for the rules).
    void wCampo(TpcnTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max, int ocorrencias,
                const Valor& valor, const QString& Descricao = QString(), bool ParseTextoXML = true,
                const QString& Atributo = QString());

    // Records an alert line (nothing when Alerta is blank).
    void wAlerta(const QString& ID, const QString& TAG, const QString& Descricao, const QString& Alerta);

    // The start tags of the open groups, as used by %TAGNIVEL%.
    const QString& tagNivel() const { return m_tagNivel; }

    // Alert texts.
    static const QString AlertaNenhumValor;
    static const QString AlertaTamanhoMenor;
    static const QString AlertaTamanhoMaior;
    static const QString AlertaConteudoInvalido;
    static const QString AlertaCasasDecimais;
    static const QString AlertaCaractereProibido;

private:
    QString identacao() const;

    QString m_tagNivel;
};

}  // namespace dfe
