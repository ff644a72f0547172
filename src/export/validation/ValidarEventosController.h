#pragma once
// Filling validation of the events of one lot: after the builders have filled
// the events of one kind, lists every enumerated field whose value is not one
// of its enumeration's values (the XML writer would otherwise fail without
// naming the field), each event labelled with a key the user recognises (the
// pay item's code, the worker's registration) or its position in the list.
// The export engine runs it before signing and, when the list is not empty,
// shows it with TFrmErrosPreenchimento::pExibirErros.
//
// The walk follows the class descriptions of validation/DescricaoClasses.h:
// an object's own properties in declaration order; groups are walked with
// their declared class; a failure inside one object's walk ends that object's
// walk only.
#include "export/validation/DescricaoClasses.h"

#include <QList>
#include <QString>
#include <typeindex>

namespace esocial {
class TColecaoEventosBase;
}

class TValidarEventosController {
public:
    // One object to examine with the class it is examined as.
    struct TObjeto {
        void* objeto = nullptr;
        std::type_index classe = typeid(void);
    };

    // True when nothing is wrong (cMsg empty); otherwise cMsg is
    // "Lista de campos não preenchidos: " CR LF CR LF and the list.
    // Without a list (nullptr) the answer is true.
    bool fValidarDadosExportacao(esocial::TColecaoEventosBase* lista, int nTabela, QString& cMsg);
    // The same over objects given directly (each event of the list).
    bool fValidarDadosExportacao(const QList<TObjeto>& itens, int nTabela, QString& cMsg);

    int tabela() const { return FTabela; }

    // "Código" (1010), "Funcionário" (worker events) or "Evento nº".
    static QString fRotulo(int nTabela);

private:
    struct rParametrosValidaPropriedades {
        void* objItem = nullptr;
        const validacao::TClasseDescrita* classe = nullptr;
        QString MsgErro;
        QString IdRegistro;
    };

    void pValidarPropriedades(rParametrosValidaPropriedades& r);
    void pObterIdRegistro(void* objeto, const validacao::TClasseDescrita& classe, QString& IdRegistro) const;

    int FTabela = 0;
};
