/*
 * Builds the rows of an event's list and turns listed rows into new work-table rows for sending.
 * fObterDados() keeps the event, company and period in members, reads the records and has
 * fMontarLinha() compose the display texts of each. The insert, alter and exclude calls share
 * fDuplicarLinhas(), which rewrites the caller's rows in place so that the sender receives the
 * copies. The two-argument fObterDados() lists with the company and period left by the last
 * four-argument call, so that one has to come first.
 */
#include "export/rows/OperacoesRegistros.h"

#include "export/codes/EventosExportacao.h"
#include "export/codes/TabelasEventos.h"
#include "export/rows/DescricaoRegistrosDAO.h"
#include "export/worktables/BaseExportacaoDAO.h"
#include "foundation/routines/Datas.h"
#include "foundation/routines/EsocialRoutines.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A code zero-padded to the given number of digits.
QString z(int valor, int digitos)
{
    // The width is a minimum: 7 at four digits gives "0007", while 12345 stays "12345" and is not
    // cut.
    return QStringLiteral("%1").arg(valor, digitos, 10, QLatin1Char('0'));
}

// An unknown type, including the 0 used when no lawsuit is found, gives an empty label.
QString rotuloTipoProcesso(int tipo)
{
    switch (tipo) {
    case 1:
        return QStringLiteral("1 - Administrativo");
    case 2:
        return QStringLiteral("2 - Judicial");
    case 3:
        return QStringLiteral("3 - Número de Benefício (NB) do INSS");
    case 4:
        return QStringLiteral("4 - Processo FAP");
    default:
        return {};
    }
}

// Work place of a company (1005, and 1020 while its rows are work places): the
// company's own name when the code is 0.
QString local(TDescricaoRegistrosDAO& nomes, const rExportacao& d)
{
    // Company 2 with place 15 starts with "0002.0015 - ". Code 0 still prints as "0000" before the
    // company's name.
    return z(d.Filia, 4) + QLatin1Char('.') + z(d.Codig, 4) + QStringLiteral(" - ")
           + (d.Codig == 0 ? nomes.razaoEmpresa(d.Filia) : nomes.localTrabalho(d.Filia, d.Codig));
}

QString funcionario(TDescricaoRegistrosDAO& nomes, const rExportacao& d)
{
    // Employee codes take six digits where places take four: company 1 with employee 42 starts
    // with "0001.000042 - ".
    return z(d.Filia, 4) + QLatin1Char('.') + z(d.Codig, 6) + QStringLiteral(" - ")
           + nomes.funcionario(d.Filia, d.Codig);
}

// Compe holds the year in its first four characters and the month in the next two. With "202403",
// kind 1 gives the name of month 03 followed by " de 2024", and kind 2 gives just "2024". Other
// kinds give an empty text.
QString descricaoPeriodo(const rExportacao& d)
{
    if (d.Apura == 1)
        return fMesPorExtenso(d.Compe.mid(4, 2)) + QStringLiteral(" de ") + d.Compe.left(4);
    if (d.Apura == 2)
        return d.Compe.left(4);
    return {};
}

}  // namespace

// Holds the connection without owning it; each listing or copy builds its own data objects on it,
// so it must outlive this object.
TOperacoesRegistros::TOperacoesRegistros(TConexao* AConexao) : FConexao(AConexao) {}

TListaLinhasExportacao TOperacoesRegistros::fObterDados(int nAmbiente, int nTabela, int nEmpresa,
                                                        const QString& cApura)
{
    FEmpresa = nEmpresa;
    FApura = cApura;
    return fObterDados(nAmbiente, nTabela);
}

TListaLinhasExportacao TOperacoesRegistros::fObterDados(int nAmbiente, int nTabela)
{
    FTabela = nTabela;
    TBaseExportacaoDAO dao(FConexao);
    const QList<TRegistroTrabalho> registros = dao.fListarRegistros(nAmbiente, nTabela, FEmpresa, FApura);
    // Lives for this one listing, so names are looked up once within it and read afresh by the
    // next.
    TDescricaoRegistrosDAO nomes(FConexao);
    // Asked once per listing, and only for event 1020, then passed to each row so that all of them
    // are shown the same way.
    const bool lotacaoLocal = nTabela == 1020 && fExisteLotacaoS1020();
    // The employees' names of the listing read by company, not row by row.
    switch (TEventosExportacao::fExibicao(nTabela)) {
    case TExibicaoLinha::Funcionario:
    case TExibicaoLinha::Afastamento:
    case TExibicaoLinha::AvisoPrevio: {
        // The companies come from Filia of the rows and not from FEmpresa, because fMontarLinha()
        // looks employees up under Filia. The set keeps a company with many rows to one statement.
        QSet<int> empresas;
        for (const TRegistroTrabalho& r : registros)
            empresas.insert(r.Dados.Filia);
        nomes.pCarregarFuncionarios(empresas);
        break;
    }
    default:
        break;
    }
    TListaLinhasExportacao linhas;
    linhas.reserve(registros.size());
    for (const TRegistroTrabalho& r : registros)
        linhas.append(fMontarLinha(nTabela, r, nomes, lotacaoLocal));
    return linhas;
}

TLinhaExportacao TOperacoesRegistros::fMontarLinha(int n, const TRegistroTrabalho& registro,
                                                  TDescricaoRegistrosDAO& nomes, bool bExisteLotacaoS1020) const
{
    TLinhaExportacao linha;
    linha.Registro = registro;
    const rExportacao& d = registro.Dados;
    linha.Empresa = z(d.Empre, 4) + QStringLiteral(" - ") + registro.Razao;
    // Left without a value when the row may not be sent, so ENVIO is true or null and never false.
    if (registro.Dados.Envio)
        linha.Envio = true;

    // Texts put in this map are cut to their column sizes at the end. An employee prefix such as
    // "0001.000042 - " uses 14 of the 50 characters, which leaves 36 for the name. Null dates are
    // not texts and pass through the cut unchanged.
    QMap<QString, QVariant>& e = linha.Exibicao;
    switch (TEventosExportacao::fExibicao(n)) {
    case TExibicaoLinha::Nenhuma:
    case TExibicaoLinha::Empresa:
        break;
    case TExibicaoLinha::Lotacao:
        // Without work places in the S-1020 table the code is an allocation and takes its name
        // from there; otherwise control falls into the next case.
        if (!bExisteLotacaoS1020) {
            e[QStringLiteral("LOCAL")] = z(d.Filia, 4) + QLatin1Char('.') + z(d.Codig, 4) + QStringLiteral(" - ")
                                         + nomes.lotacao(d.Filia, d.Codig);
            break;
        }
        [[fallthrough]];  // the S-1020 table holds work places
    case TExibicaoLinha::Local:
        e[QStringLiteral("LOCAL")] = local(nomes, d);
        break;
    case TExibicaoLinha::Rubrica:
        e[QStringLiteral("EVENTO")] = z(d.Codig, 3) + QStringLiteral(" - ") + nomes.rubrica(d.Codig);
        break;
    case TExibicaoLinha::Cargo:
        e[QStringLiteral("CARGO")] = z(d.Codig, 4) + QStringLiteral(" - ") + nomes.cargo(d.Codig);
        break;
    case TExibicaoLinha::Jornada:
        e[QStringLiteral("JORNADA")] = z(d.Codig, 4) + QStringLiteral(" - ") + nomes.jornada(d.Codig);
        break;
    case TExibicaoLinha::Ambiente:
        // As with work places, code 0 stands for the company itself and shows its name.
        e[QStringLiteral("AMBIENTE")] =
            z(d.Filia, 4) + QLatin1Char('.') + z(d.Codig, 4) + QStringLiteral(" - ")
            + (d.Codig == 0 ? nomes.razaoEmpresa(d.Filia) : nomes.ambiente(d.Filia, d.Codig));
        break;
    case TExibicaoLinha::Processo: {
        // The search starts from Empre, but the company printed is the one found, since the
        // lawsuit may belong to an establishment. When none is found, number 123 shows as
        // "0000.123 ()".
        const std::optional<TProcessoFolha> p = nomes.processo(d.Empre, d.Proce.trimmed());
        e[QStringLiteral("PROCESSO")] = z(p ? p->Empresa : 0, 4) + QLatin1Char('.') + d.Proce.trimmed()
                                        + QStringLiteral(" (") + rotuloTipoProcesso(p ? p->Tipo : 0)
                                        + QLatin1Char(')');
        break;
    }
    case TExibicaoLinha::Funcionario:
        e[QStringLiteral("FUNCIONARIO")] = funcionario(nomes, d);
        break;
    case TExibicaoLinha::Afastamento:
        // Any nonzero TAfas counts as holidays, and any TpEnv other than "I" as the end. Company
        // 1, employee 42, TAfas 0 and TpEnv "I" give "0001.000042 (AFASTAMENTO/INÍCIO) - " and the
        // name.
        e[QStringLiteral("FUNCIONARIO")] =
            z(d.Filia, 4) + QLatin1Char('.') + z(d.Codig, 6)
            + (d.TAfas != 0 ? QStringLiteral(" (FÉRIAS") : QStringLiteral(" (AFASTAMENTO")) + QLatin1Char('/')
            + (d.TpEnv.trimmed() == QLatin1String("I") ? QStringLiteral("INÍCIO)") : QStringLiteral("TÉRMINO)"))
            + QStringLiteral(" - ") + nomes.funcionario(d.Filia, d.Codig);
        break;
    case TExibicaoLinha::AvisoPrevio:
        e[QStringLiteral("FUNCIONARIO")] = funcionario(nomes, d);
        // Opera must be a cancellation and its date filled in; otherwise the column is null, so
        // the operation date of another kind of row never shows as a cancellation date.
        e[QStringLiteral("DATACANCELAMENTO")] = d.Opera == opCancelar && !d.Dtope.isEmpty() ? QVariant(d.Dtope.date())
                                                                                           : QVariant();
        break;
    case TExibicaoLinha::Filial:
        e[QStringLiteral("FILIAL")] = z(d.Filia, 4) + QStringLiteral(" - ") + nomes.razaoEmpresa(d.Filia);
        break;
    case TExibicaoLinha::Periodo:
    case TExibicaoLinha::Fechamento:
        e[QStringLiteral("PERIODO")] = d.Compe;
        e[QStringLiteral("DESCR_PERI")] = descricaoPeriodo(d);
        // Both kinds share the period columns, but only Fechamento has a REABERTURA column.
        if (TEventosExportacao::fExibicao(n) == TExibicaoLinha::Fechamento)
            e[QStringLiteral("REABERTURA")] = d.Reabe;
        break;
    }
    // Texts keep to the size of their columns.
    for (const TCampoLista& c : TCamposLista::camposExibicao(n))
        if (c.tipo == TTipoCampo::Texto && e.value(c.nome).typeId() == QMetaType::QString)
            e[c.nome] = e.value(c.nome).toString().left(c.tamanho);
    return linha;
}

bool TOperacoesRegistros::fDuplicarLinhas(int nTabela, rDadosSoap& rDados, TOperacaoRegistro nOperacao) const
{
    TBaseExportacaoDAO dao(FConexao);
    for (rExportacao& linha : rDados.aExportacao) {
        // Set before the calls below, so the data object receives the row with its new operation.
        linha.Opera = nOperacao;
        bool copiou = false;
        int sequencia = 0;
        switch (nOperacao) {
        case opAlteracao:
            // An alteration of that key that waits (the registry's row after
            // a registration screen's save) is the one sent: never a second.
            try {
                if (std::optional<rExportacao> aberta = dao.fAlteracaoEmAberto(nTabela, linha)) {
                    // It rectifies the finished row it was asked on: that row's receipt.
                    if (aberta->Recib.isEmpty())
                        aberta->Recib = linha.Recib;
                    // The waiting row replaces the caller's row whole, with its own sequence and
                    // operation.
                    linha = *aberta;
                    // Skips the checks after the switch: no copy was made, so copiou is still
                    // false and would end the call as a failure, and sequencia holds no sequence
                    // to store.
                    continue;
                }
            } catch (const std::exception&) {
                // When the lookup fails the call stops instead of copying, since a copy made
                // without the answer could be a second alteration of the same key.
                plat::messages().warning(QStringLiteral("Não foi possível consultar a alteração em aberto !"));
                return false;
            }
            copiou = dao.fDuplicarRegistroComOperacaoParaAlterar(nTabela, linha, &sequencia);
            break;
        case opExclusao:
            copiou = dao.fDuplicarRegistroComOperacaoParaExcluir(nTabela, linha, &sequencia);
            break;
        // Inclusion takes this branch, and so would any operation other than the two above.
        default:
            copiou = dao.fDuplicarRegistroComOperacaoParaIncluir(nTabela, linha, &sequencia);
            break;
        }
        // Rows handled before the failure already name their copies, while this one has only its
        // operation changed.
        if (!copiou)
            return false;
        // The copy is the row its own insert wrote, never one re-read afterwards.
        linha.Seque = sequencia;
    }
    return true;
}

// The sender runs only after every row has been copied, and it gets the same rDados with the new
// sequences. An empty list copies nothing, counts as success and still reaches the sender.
bool TOperacoesRegistros::fIncluirDados(int nTabela, rDadosSoap& rDados, const TEnviar& enviar) const
{
    return fDuplicarLinhas(nTabela, rDados, opInclusao) && enviar(nTabela, rDados);
}

// The rows sent may mix new copies with alterations that were already waiting.
bool TOperacoesRegistros::fAlterarDados(int nTabela, rDadosSoap& rDados, const TEnviar& enviar) const
{
    return fDuplicarLinhas(nTabela, rDados, opAlteracao) && enviar(nTabela, rDados);
}

bool TOperacoesRegistros::fExcluirDados(int nTabela, rDadosSoap& rDados, const TEnviar& enviar) const
{
    return fDuplicarLinhas(nTabela, rDados, opExclusao) && enviar(nTabela, rDados);
}

TListaLinhasExportacao TOperacoesRegistros::fDistinctCDS(int nTabela, const TListaLinhasExportacao& linhas,
                                                         const QString& cCampo)
{
    TListaLinhasExportacao distintas;
    QSet<QString> vistos;
    for (const TLinhaExportacao& l : linhas) {
        const QVariant v = TCamposLista::valor(nTabela, l, cCampo);
        // Null and empty text fall together: the values A, null, "" and A keep two rows, the first
        // A and the null one.
        const QString texto = v.isValid() ? v.toString() : QString();
        if (vistos.contains(texto))
            continue;
        vistos.insert(texto);
        distintas.append(l);
    }
    return distintas;
}

bool TOperacoesRegistros::fApenasEstadoAtual()
{
    bool ok = false;
    const int valor = fLerParametro(QStringLiteral("EXML"), QStringLiteral("01"), QStringLiteral("0")).trimmed().toInt(&ok);
    // Only the number 1 turns this on. A blank fails the conversion, counts as 2 and gives false,
    // just as 0 does.
    return (ok ? valor : 2) == 1;
}

QString TOperacoesRegistros::getNomeCampoIndexFieldName(int nTabela)
{
    return TCamposLista::getNomeCampoIndexFieldName(nTabela);
}

QString TOperacoesRegistros::pastaDocumentos()
{
    // The result ends in a slash, which LimparDocsPasta() relies on when it drops the last
    // character.
    return plat::Paths::withTrailingSlash(plat::Paths::under(QString::fromLatin1(plat::folders::Documents)));
}

// Both arguments are ignored; the work is the same for any event and any rows.
void TOperacoesRegistros::LimparDocsPasta(int, const TArrExportacao&)
{
    LimparDocsPasta();
}

void TOperacoesRegistros::LimparDocsPasta()
{
    // The files of earlier sends and consults are the only copy of what went
    // out and came back: they stay, and a new file replaces only the file of
    // its own name.
    const QString pasta = pastaDocumentos();
    // The slash has to go before the link test, because a path that ends in one names the folder
    // behind a link and not the link itself.
    const QString semBarra = pasta.chopped(1);
    const QFileInfo info(semBarra);
    if (info.isSymLink())
        QFile::remove(semBarra);  // the link itself, not what it points at
    // Comes after the link is removed, so that the folder is made in the place the link held.
    plat::PrivateFiles::makeFolder(semBarra);
}
