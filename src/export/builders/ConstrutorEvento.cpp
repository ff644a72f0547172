#include "export/builders/ConstrutorEvento.h"

#include "export/builders/ExportacaoTab1000.h"
#include "export/builders/ExportacaoTabelas.h"
#include "export/builders/ExportacaoNaoPeriodicos.h"
#include "export/builders/ExportacaoPeriodicos.h"
#include "export/builders/ExportacaoOcorrencias.h"
#include "export/builders/ExportacaoSemVinculo.h"
#include "export/builders/ExportacaoTrabalhador.h"

#include <QHash>
#include <mutex>

void TCamposSemValor::Adicionar(int nEvento, const QString& campo, const QString& chave)
{
    for (Item& i : FItens)
        if (i.nEvento == nEvento) {
            if (i.chave.isEmpty())
                i.chave = chave;
            if (!i.campos.contains(campo))
                i.campos.append(campo);
            return;
        }
    FItens.append({nEvento, chave, {campo}});
}

QList<int> TCamposSemValor::Eventos() const
{
    QList<int> eventos;
    for (const Item& i : FItens)
        if (!eventos.contains(i.nEvento))
            eventos.append(i.nEvento);
    return eventos;
}

QString TCamposSemValor::fMensagem(int nTabela, int nEvento) const
{
    if (FItens.isEmpty())
        return {};
    QString rotulo = QStringLiteral("Evento nº");
    if (nTabela == 1010)
        rotulo = QStringLiteral("Código");
    else if (QList<int>{2190, 2200, 2205, 2206, 2230, 2250, 2299, 2300, 2306, 1200, 1210, 2210, 2399}.contains(nTabela))
        rotulo = QStringLiteral("Funcionário");
    else if (QList<int>{1250, 1295, 1298, 1299}.contains(nTabela))
        rotulo = QStringLiteral("Linha");
    QString lista;
    for (const Item& i : FItens) {
        if (nEvento > 0 && i.nEvento != nEvento)
            continue;
        lista += i.chave.isEmpty() ? QStringLiteral("[Evento nº: %1]").arg(i.nEvento)
                                   : QStringLiteral("[%1: %2]").arg(rotulo, i.chave);
        for (const QString& c : i.campos)
            lista += QStringLiteral("\r\n ") + c;
        lista += QStringLiteral("\r\n\r\n");
    }
    if (lista.isEmpty())
        return {};
    return QStringLiteral("Lista de campos não preenchidos: \r\n\r\n") + lista;
}

bool TConstrutorEvento::fValidarDadosExportacao(const esocial::TColecaoEventosBase&, int)
{
    return true;
}

namespace {

std::mutex& trava()
{
    static std::mutex m;
    return m;
}

QHash<int, TFabricaConstrutor>& registrados()
{
    static QHash<int, TFabricaConstrutor> r;
    return r;
}

template <class Construtor>
std::unique_ptr<TConstrutorEvento> criar()
{
    return std::make_unique<Construtor>();
}

// The builders of this library, by event code.
struct Embutido {
    int nCodigo;
    std::unique_ptr<TConstrutorEvento> (*criar)();
};
const Embutido embutidos[] = {
    {1000, &criar<TExportacaoTab1000>}, {1005, &criar<TExportacaoTab1005>}, {1010, &criar<TExportacaoTab1010>},
    {1020, &criar<TExportacaoTab1020>}, {1030, &criar<TExportacaoTab1030>}, {1040, &criar<TExportacaoTab1040>},
    {1050, &criar<TExportacaoTab1050>}, {1060, &criar<TExportacaoTab1060>}, {1070, &criar<TExportacaoTab1070>},
    {2190, &criar<TExportacaoTab2190>}, {3000, &criar<TExportacaoTab3000>},
    {1200, &criar<TExportacaoTab1200>}, {1210, &criar<TExportacaoTab1210>}, {1250, &criar<TExportacaoTab1250>},
    {1295, &criar<TExportacaoTab1295>}, {1298, &criar<TExportacaoTab1298>}, {1299, &criar<TExportacaoTab1299>},
    {2250, &criar<TExportacaoTab2250>}, {2230, &criar<TExportacaoTab2230>}, {2299, &criar<TExportacaoTab2299>},
    {2210, &criar<TExportacaoTab2210>},
    {2200, &criar<TExportacaoTab2200>}, {2205, &criar<TExportacaoTab2205>}, {2206, &criar<TExportacaoTab2206>},
    {2399, &criar<TExportacaoTab2399>}, {2306, &criar<TExportacaoTab2306>}, {2300, &criar<TExportacaoTab2300>},
};

TFabricaConstrutor embutido(int nCodigo)
{
    for (const Embutido& e : embutidos)
        if (e.nCodigo == nCodigo)
            return e.criar;
    return {};
}

}  // namespace

void TRegistroConstrutores::Registrar(int nCodigo, TFabricaConstrutor fabrica)
{
    std::lock_guard<std::mutex> l(trava());
    registrados().insert(nCodigo, std::move(fabrica));
}

void TRegistroConstrutores::Remover(int nCodigo)
{
    std::lock_guard<std::mutex> l(trava());
    registrados().remove(nCodigo);
}

bool TRegistroConstrutores::Existe(int nCodigo)
{
    std::lock_guard<std::mutex> l(trava());
    return registrados().contains(nCodigo) || embutido(nCodigo);
}

std::unique_ptr<TConstrutorEvento> TRegistroConstrutores::Criar(int nCodigo)
{
    TFabricaConstrutor f;
    {
        std::lock_guard<std::mutex> l(trava());
        f = registrados().value(nCodigo);
    }
    if (!f)
        f = embutido(nCodigo);
    return f ? f() : nullptr;
}
