/*
 * Holds the findings of one analysis run with running counts per code, company and column, and
 * turns them into the rows of the grouped views. pIniciar comes first, as it empties everything,
 * company totals included; the totals of companies and the findings follow in either order. Adding
 * and removing a finding change the list and its counts together, because the rows take their
 * pending numbers from the counts and not from the list.
 */
#include "forms/analisador/ResultadoAnalise.h"

#include "foundation/routines/NumberRoutines.h"

namespace {

// With the next list this splits the codes into those counted for a company and those counted
// under company 0. A new code must go into one of them, or its findings would be pending in
// fLinhasEmpresa with no total to stand against.
const QList<int> CodigosDeEmpresa{1000, 1005, 1006, 1020, 2200, 2201, 2300};
const QList<int> CodigosSemEmpresa{1010, 1030, 1040, 1050};

// Gives the row of the column's counter, or -1. Only the searched name is put in upper case, so
// the names in the list must already be so; with duplicates the first row is used.
int indiceContador(const TArrBiStr& contadores, const QString& cCampo)
{
    const QString campo = cCampo.toUpper();
    for (qsizetype i = 0; i < contadores.size(); ++i)
        if (contadores[i][0] == campo)
            return static_cast<int>(i);
    return -1;
}

} // namespace

int fPercentual(int nTotal, int nPendentes)
{
    if (nTotal <= 0)
        return 100;
    // The cast drops the fraction, so a single pending check keeps the row below 100: 1 of 200
    // gives 99.5 and shows 99.
    return static_cast<int>(100.0 - static_cast<double>(nPendentes) * 100.0 / static_cast<double>(nTotal));
}

QString fRotuloEventoAnalise(int nTabela)
{
    switch (nTabela) {
    case 1000:
        return QStringLiteral("S-1000 Empregador");
    case 1005:
        return QStringLiteral("S-1005 Locais");
    // 1005 and 1006 share the S-1005 event, so the label can't serve as a key; rows are matched by
    // the code itself.
    case 1006:
        return QStringLiteral("S-1005 Matriz/Filiais");
    case 1010:
        return QStringLiteral("S-1010 Rubricas");
    case 1020:
        return QStringLiteral("S-1020 Lotações");
    case 1030:
        return QStringLiteral("S-1030 Cargos\u00A0Públicos");
    case 1040:
        return QStringLiteral("S-1040 Funções/Cargos");
    case 1050:
        return QStringLiteral("S-1050 Horários/Turnos de Trabalho");
    case 2200:
        return QStringLiteral("S-2200 Cadastro Inicial do Vínculo");
    case 2201:
        return QStringLiteral("S-2201 Dependentes");
    case 2300:
        return QStringLiteral("S-2300 - Trabalhador Sem Vínculo de Emprego/Estatutário");
    }
    return {};
}

TResultadoAnalise::TResultadoAnalise()
{
    pIniciar({});
}

void TResultadoAnalise::pIniciar(const QHash<int, int>& nTotalBanco)
{
    FAchados.clear();
    FTotalRegistro.clear();
    FTotalBanco = nTotalBanco;
    FContadores = TAnalisadorArrayController::fRetornaArrayErroAnalisadorQtd();
    FEmpresas.clear();
    FPorEmpresa.clear();
    FTotalEmpresa.clear();
}

void TResultadoAnalise::pDefinirTotaisEmpresa(int nEmpresa, const QHash<int, int>& nTotais)
{
    // Replaces earlier totals of the company. Without this call its row has total 0, for which
    // fPercentual gives 100.
    FTotalEmpresa[nEmpresa] = nTotais;
}

void TResultadoAnalise::pAdicionarRegistro(const rArrayCampoAnalise& a)
{
    FAchados.append(a);
    ++FTotalRegistro[a.nTabela];
    bool conhecida = false;
    for (const auto& e : FEmpresas)
        conhecida = conhecida || e.first == a.nEmpresa;
    if (!conhecida)
        FEmpresas.append({a.nEmpresa, a.cRazaoEmpresa.trimmed()});
    ++FPorEmpresa[a.nEmpresa][a.nTabela];
    const int i = indiceContador(FContadores, a.cCampo);
    if (i >= 0)
        FContadores[i][1] = QString::number(FContadores[i][1].toInt() + 1);
}

bool TResultadoAnalise::pRemoverRegistroCorrigido(int nTabela, int nChave, int nItem, int nEmpresa, const QString& cCampo)
{
    for (qsizetype k = 0; k < FAchados.size(); ++k) {
        const rArrayCampoAnalise& a = FAchados[k];
        if (a.nTabela != nTabela || a.nChave != nChave || a.cCampo.toUpper() != cCampo.toUpper())
            continue;
        if (nEmpresa > 0 && a.nEmpresa != nEmpresa)
            continue;
        if (nItem > 0 && a.nItem != nItem)
            continue;
        // The counts go down before removeAt, since a refers to the element about to go. The
        // company stays in FEmpresas even when this was its last finding, so its row remains with
        // 0 pending.
        --FTotalRegistro[a.nTabela];
        --FPorEmpresa[a.nEmpresa][a.nTabela];
        const int i = indiceContador(FContadores, a.cCampo);
        if (i >= 0)
            FContadores[i][1] = QString::number(FContadores[i][1].toInt() - 1);
        FAchados.removeAt(k);
        return true;
    }
    return false;
}

int TResultadoAnalise::contador(const QString& cCampo) const
{
    const int i = indiceContador(FContadores, cCampo);
    return i < 0 ? 0 : FContadores[i][1].toInt();
}

QList<TLinhaProgresso> TResultadoAnalise::fLinhasEvento() const
{
    QList<TLinhaProgresso> linhas;
    for (int codigo : fCodigosAnalise()) {
        TLinhaProgresso l;
        // Each record is checked by each rule of its code: 10 records and 5 rules make 50 checks,
        // and 5 findings then give 90 percent.
        l.Total = FTotalBanco.value(codigo) * TAnalisadorArray::fQuantidadeCampoObrigatorio(codigo);
        l.Pendentes = FTotalRegistro.value(codigo);
        l.Progresso = fPercentual(l.Total, l.Pendentes);
        l.Filtro = fRotuloEventoAnalise(codigo);
        l.EventoParaFiltrar = QString::number(codigo);
        linhas << l;
    }
    return linhas;
}

int TResultadoAnalise::pendentesEmpresa(int nEmpresa) const
{
    int n = 0;
    for (int v : FPorEmpresa.value(nEmpresa))
        n += v;
    return n;
}

QList<TLinhaProgresso> TResultadoAnalise::fLinhasEmpresa() const
{
    QList<TLinhaProgresso> linhas;
    for (const auto& [empresa, razao] : FEmpresas) {
        TLinhaProgresso l;
        // The records of a company: its per-company codes counted for it; the
        // records of no company (company 0): the codes that belong to none.
        for (int codigo : empresa != 0 ? CodigosDeEmpresa : CodigosSemEmpresa)
            l.Total += (empresa != 0 ? FTotalEmpresa.value(empresa).value(codigo) : FTotalBanco.value(codigo)) *
                       TAnalisadorArray::fQuantidadeCampoObrigatorio(codigo);
        l.Pendentes = pendentesEmpresa(empresa);
        l.Progresso = fPercentual(l.Total, l.Pendentes);
        l.Filtro = QStringLiteral(" (") + fFormatarNumero(empresa, 4) + QStringLiteral(") ") + razao;
        // fAchadosDoGrupo compares this key with the plain number, so it must not be formatted
        // like the label.
        l.EventoParaFiltrar = QString::number(empresa);
        linhas << l;
    }
    return linhas;
}

// Rules with the same message share one row, placed where the first of them comes. Each rule adds
// the records of its code once: a message used by one rule in each of two codes, with 10 and 20
// records, has a total of 30. The percentage is worked out again from the sums.
QList<TLinhaProgresso> TResultadoAnalise::fLinhasMensagem() const
{
    QList<TLinhaProgresso> linhas;
    for (int codigo : fCodigosAnalise()) {
        for (const TRegraAnalise& r : fRegrasAnalise(codigo)) {
            const int c = contador(r.cCampo);
            auto it = std::find_if(linhas.begin(), linhas.end(),
                                   [&](const TLinhaProgresso& l) { return l.Filtro == r.cMensagem; });
            if (it != linhas.end()) {
                it->Pendentes += c;
                it->Total += FTotalBanco.value(codigo);
                it->Progresso = fPercentual(it->Total, it->Pendentes);
            } else {
                TLinhaProgresso l;
                l.Filtro = r.cMensagem;
                l.EventoParaFiltrar = r.cMensagem;
                l.Total = FTotalBanco.value(codigo);
                l.Pendentes = c;
                l.Progresso = fPercentual(l.Total, l.Pendentes);
                linhas << l;
            }
        }
    }
    return linhas;
}

QList<TLinhaProgresso> TResultadoAnalise::fLinhas(TVisaoAnalise visao) const
{
    switch (visao) {
    case TVisaoAnalise::Evento:
        return fLinhasEvento();
    case TVisaoAnalise::Empresa:
        return fLinhasEmpresa();
    case TVisaoAnalise::MsgErro:
        return fLinhasMensagem();
    case TVisaoAnalise::Normal:
        break;
    }
    return {};
}

// cChave is a row's EventoParaFiltrar and is compared as text; the Normal view ignores it and
// returns all findings.
QList<rArrayCampoAnalise> TResultadoAnalise::fAchadosDoGrupo(TVisaoAnalise visao, const QString& cChave) const
{
    QList<rArrayCampoAnalise> r;
    for (const rArrayCampoAnalise& a : FAchados) {
        const bool pertence = (visao == TVisaoAnalise::Evento && QString::number(a.nTabela) == cChave) ||
                              (visao == TVisaoAnalise::Empresa && QString::number(a.nEmpresa) == cChave) ||
                              (visao == TVisaoAnalise::MsgErro && a.cMensagem == cChave) || visao == TVisaoAnalise::Normal;
        if (pertence)
            r << a;
    }
    return r;
}
