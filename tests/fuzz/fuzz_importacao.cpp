// The import's documents: the parse of an eSocial file as the importers read
// it, the walk over its groups and repeats, and the converters of its dates
// and amounts.
#include "FuzzEntrada.h"
#include "import/base/BaseImportacaoXMLController.h"
#include "import/reader/DocumentoResposta.h"

#include <exception>

namespace {

void converter(const QString& texto)
{
    using C = TBaseImportacaoXMLController;
    // Each call has its own try, so a date refused by one converter does not keep the text from
    // the next. The list works because both functions have the same signature.
    for (auto f : {&C::fConverteStrXMLeSocialToDate, &C::fConverteStrAAAAMMDDToDate}) {
        try {
            f(texto);
        } catch (const std::exception&) {
        }
    }
    try {
        C::fDecimal(texto, QStringLiteral("valor"));
    } catch (const std::exception&) {
    }
}

// Visits a group, then each repeat of the ten names below it, depth first. Depths 0 to 8 are read
// and a ninth level is not, which bounds the recursion on deeply nested input.
void percorrer(const TCampos& grupo, int profundidade)
{
    if (!grupo.existe() || profundidade > 8)
        return;
    grupo.nome();
    grupo.espacoNomes();
    grupo.atributo(QStringLiteral("Id"));
    converter(grupo.conteudo());
    grupo.numeroOu(QStringLiteral("tpInsc"), -1);
    for (const char* nome : {"ideEvento", "ideEmpregador", "ideVinculo", "dmDev", "infoPerApur", "itensRemun",
                             "remuneracao", "dtAdm", "vrSalFx", "perApur"})
        for (const TCampos& r : grupo.repeticoes(QLatin1String(nome)))
            percorrer(r, profundidade + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TDocumentoResposta doc;
    if (doc.carregar(bytesDe(data, size)) == TDocumentoResposta::Lido) {
        const TCampos raiz = doc.raiz();
        percorrer(raiz, 0);
        // The event names are not among those percorrer follows, so each event group is looked up
        // here and walked from depth 0. An absent one returns at once.
        for (const char* evento : {"evtInfoEmpregador", "evtAdmissao", "evtRemun", "evtPgtos", "evtTabRubrica"})
            percorrer(doc.grupo(QLatin1String(evento)), 0);
    }
    return 0;
}
