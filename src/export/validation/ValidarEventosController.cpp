/*
 * Walks the objects of an event list along their registered class descriptions and gathers one
 * line for each enumerated property whose value is refused. The collection overload turns each
 * event into an object and class pair; the other overload starts pValidarPropriedades on each pair
 * and puts a label before whatever it found. The walk descends into groups and looks on the way
 * for the record key, which pObterIdRegistro chooses by FTabela, so that field has to be set
 * first. The descriptions sit in one process-wide table that TDescricaoClasses fills and reads.
 */
#include "export/validation/ValidarEventosController.h"

#include "esocial/events/containers/ColecaoEventos.h"
#include "foundation/cadastro/RotinasCadastro.h"

#include <QHash>

namespace validacao {

namespace {

QHash<std::type_index, TClasseDescrita>& classes()
{
    static QHash<std::type_index, TClasseDescrita> tabela;
    return tabela;
}

}  // namespace

const TClasseDescrita* TDescricaoClasses::classe(std::type_index tipo)
{
    pDescreverEventos();
    const auto it = classes().constFind(tipo);
    // The pointer leads into the table's own storage, so a later insertion or removal may
    // invalidate it; a walk holds such pointers while it runs.
    return it == classes().constEnd() ? nullptr : &*it;
}

void TDescricaoClasses::remover(std::type_index tipo)
{
    classes().remove(tipo);
}

TClasseDescrita& TDescricaoClasses::registrar(std::type_index tipo, const QString& nome)
{
    // The index operator creates a missing entry and reuses an existing one. Clearing the
    // properties keeps a second registration from listing them twice.
    TClasseDescrita& c = classes()[tipo];
    c.nome = nome;
    c.propriedades.clear();
    return c;
}

}  // namespace validacao

namespace {

const QString CRLF = QStringLiteral("\r\n");

// The record key of an event, by event number: the class holding it and how
// it is read from that class's values.
struct ChaveRegistro {
    int tabela;
    const char* classe;
    int propriedade;           // position among the class's values (0-based)
    bool localizarFuncionario;  // the worker found by CPF, NIS and name (first three values)
};

// An event number without a row here gets no key, and its message is labelled by position.
const ChaveRegistro chaves[] = {
    {1010, "TIdeRubrica", 0, false},
    {2200, "TVinculo", 0, false},
    {2206, "TIdeVinculo", 2, false},
    {2300, "TTrabalhador", 0, true},
};

}  // namespace

QString TValidarEventosController::fRotulo(int nTabela)
{
    if (nTabela == 1010)
        return QStringLiteral("Código");
    for (int n : {2190, 2200, 2205, 2206, 2230, 2250, 2299, 2300, 2306})
        if (n == nTabela)
            return QStringLiteral("Funcionário");
    return QStringLiteral("Evento nº");
}

bool TValidarEventosController::fValidarDadosExportacao(esocial::TColecaoEventosBase* lista, int nTabela,
                                                       QString& cMsg)
{
    QList<TObjeto> itens;
    if (lista) {
        for (int i = 0; i < lista->Count(); ++i) {
            esocial::TeSocialEvento& evento = lista->Evento(i);
            itens.append({&evento, typeid(evento)});
        }
    } else {
        cMsg.clear();
        return true;
    }
    return fValidarDadosExportacao(itens, nTabela, cMsg);
}

bool TValidarEventosController::fValidarDadosExportacao(const QList<TObjeto>& itens, int nTabela, QString& cMsg)
{
    cMsg.clear();
    // Set before the walk, because pObterIdRegistro picks the row of chaves by it.
    FTabela = nTabela;
    if (itens.isEmpty())
        return true;
    // Every item is examined as the class of the first one.
    const validacao::TClasseDescrita* classe = validacao::TDescricaoClasses::classe(itens.first().classe);
    QString lista;
    for (int i = 0; i < itens.size(); ++i) {
        rParametrosValidaPropriedades r;
        r.objItem = itens.at(i).objeto;
        r.classe = classe;
        try {
            pValidarPropriedades(r);
        } catch (...) {
            // What the item had found so far still counts.
        }
        // Items without findings are skipped but keep their place in the count: if only the third
        // one fails, it is shown as number 3.
        if (r.MsgErro.trimmed().isEmpty())
            continue;
        const QString prefixo = r.IdRegistro.isEmpty()
                                    ? QStringLiteral("[Evento nº: %1]").arg(i + 1)
                                    : QStringLiteral("[") + fRotulo(nTabela) + QStringLiteral(": ") + r.IdRegistro
                                          + QStringLiteral("]");
        // MsgErro already begins with a line break, so the fields stand below the label; the two
        // breaks after it leave a blank line between events.
        lista += prefixo + r.MsgErro + CRLF + CRLF;
    }
    if (lista.trimmed().isEmpty())
        return true;
    cMsg = QStringLiteral("Lista de campos não preenchidos: ") + CRLF + CRLF + lista;
    return false;
}

void TValidarEventosController::pValidarPropriedades(rParametrosValidaPropriedades& r)
{
    if (!r.objItem || !r.classe)
        return;
    try {
        for (const validacao::TPropriedade& p : r.classe->propriedades) {
            switch (p.tipo) {
            case validacao::TPropriedade::Tipo::Enumerada:
                // The first letter of the class name is dropped: TIdeRubrica is shown as "
                // IdeRubrica." and the enumeration's name.
                if (!p.valorValido(r.objItem))
                    r.MsgErro += CRLF + QLatin1Char(' ') + r.classe->nome.mid(1) + QLatin1Char('.') + p.nomeEnumeracao;
                break;
            case validacao::TPropriedade::Tipo::Grupo: {
                void* grupo = p.grupo(r.objItem);
                const validacao::TClasseDescrita* classeGrupo = validacao::TDescricaoClasses::classe(p.classeGrupo);
                if (!grupo || !classeGrupo)
                    break;
                // The first group that yields a non-empty key settles it. It is asked before the
                // group's own walk, so outer groups come before the groups inside them.
                if (r.IdRegistro.isEmpty())
                    pObterIdRegistro(grupo, *classeGrupo, r.IdRegistro);
                rParametrosValidaPropriedades filho;
                filho.objItem = grupo;
                filho.classe = classeGrupo;
                filho.IdRegistro = r.IdRegistro;
                pValidarPropriedades(filho);
                r.MsgErro += filho.MsgErro;
                // The key travels back up, so one found deep inside also labels fields reported
                // earlier in the same event.
                r.IdRegistro = filho.IdRegistro;
                break;
            }
            case validacao::TPropriedade::Tipo::Valor:
                break;
            }
        }
    } catch (...) {
        // A failure ends this object's walk; its siblings go on.
    }
}

void TValidarEventosController::pObterIdRegistro(void* objeto, const validacao::TClasseDescrita& classe,
                                                 QString& IdRegistro) const
{
    for (const ChaveRegistro& c : chaves) {
        if (c.tabela != FTabela || classe.nome != QLatin1String(c.classe))
            continue;
        // The values of the class's properties by position (groups and
        // enumerations count as positions without a value).
        QStringList valores;
        // The empty entries keep positions aligned: with an enumeration first and two values after
        // it, the list is "", a, b and position 2 gives b.
        for (const validacao::TPropriedade& p : classe.propriedades)
            valores << (p.tipo == validacao::TPropriedade::Tipo::Valor ? p.texto(objeto) : QString());
        if (c.localizarFuncionario) {
            // A worker that is not found leaves the event without a key.
            const QString chave = valores.size() >= 3 ? fLocalizarFuncionario(valores.at(0), valores.at(1), valores.at(2))
                                                      : QString();
            if (chave != QLatin1String("0000.000000"))
                IdRegistro = chave;
        } else if (c.propriedade < valores.size()) {
            IdRegistro = valores.at(c.propriedade);
        }
        return;
    }
}
