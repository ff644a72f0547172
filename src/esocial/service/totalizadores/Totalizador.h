#pragma once
// What the four totaliser holders share: the holder template behind the
// IEventoeSocial face, and the reading helpers of their documents (the answer
// readers' safe parse, a repeated group walked once over its siblings, codes
// turned into enumerations).
#include "esocial/events/shared/Identificacao.h"
#include "esocial/service/retorno/DocumentoResposta.h"
#include "esocial/service/retorno/RetConsultaLote.h"

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace esocial {

// A holder of one totaliser document read into TEvento (which has a Leitor,
// an XML and a LerXML that never raises). Writing the text it already holds
// reads nothing again; another text is read into a fresh TEvento, so nothing
// of the previous document is left in its lists. A text that cannot be read
// (not the totaliser, a field that is not what it should be) stays stored and
// raises std::runtime_error, so the answer that carries it is not read as whole.
template <class TEvento, TTipoEvento Tipo>
class TTotalizador : public IEventoeSocial {
public:
    QByteArray Xml() const override { return FEvento->XML; }
    void SetXml(const QByteArray& AValue) override
    {
        if (AValue == FEvento->XML)
            return;
        FEvento = std::make_unique<TEvento>();
        FEvento->Leitor.Arquivo = QString::fromUtf8(AValue);
        if (!FEvento->LerXML())
            throw std::runtime_error(
                QStringLiteral("O totalizador %1 do retorno não pôde ser lido: %2")
                    .arg(TipoEventoToStr(Tipo),
                         FEvento->Erro.isEmpty() ? QStringLiteral("o documento não é um totalizador desse tipo.")
                                                 : FEvento->Erro)
                    .toStdString());
    }
    TTipoEvento TipoEvento() const override { return Tipo; }
    IEventoeSocial* Evento() override { return this; }

protected:
    std::unique_ptr<TEvento> FEvento = std::make_unique<TEvento>();
};

// The makers of the four holders, by tipo; the totaliser registry starts with them.
std::vector<std::pair<QString, TFabricaTotalizadores::TFabrica>> TotalizadoresPadrao();

namespace totalizador {

// Every child element of Pai named Nome, in document order, in one walk.
template <class F>
void ParaCada(xmlNodePtr Pai, const QString& Nome, F&& f)
{
    if (!Pai)
        return;
    for (xmlNodePtr n = Pai->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && resposta::NomeIgual(n, Nome))
            f(n);
}

// One new item of Lista per child element named Nome, filled by Ler(fields, node, item).
template <class TLista, class F>
void LerLista(xmlNodePtr Pai, const QString& Nome, TLista& Lista, F&& Ler)
{
    ParaCada(Pai, Nome, [&](xmlNodePtr n) { Ler(resposta::TCampos(n), n, Lista.Add()); });
}

// A code turned into its enumeration; an unknown or empty code gives the first value.
template <class E>
E Codigo(E (*Conversao)(bool&, const QString&), const QString& Texto)
{
    bool ok = false;
    return Conversao(ok, Texto);
}

// nrRecArqBase, indApuracao and perApur of the root group's ideEvento, and
// tpInsc and nrInsc of its ideEmpregador (a missing field reads empty).
void LerIdentificacao(xmlNodePtr Raiz, TIdeEvento5& IdeEvento, TIdeEmpregador& IdeEmpregador);

// A field that must be a whole number when present: empty gives 0, any other
// text raises std::runtime_error naming the field.
int InteiroEstrito(const resposta::TCampos& Campos, const QString& Tag);

}  // namespace totalizador
}  // namespace esocial
