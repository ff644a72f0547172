/*
 * Builds the five filter lists of the batch change and translates between ticked entries and the
 * text a rule stores. fMontarListasLote gives each entry a shown text and a numeric key; fSelecao
 * turns ticked texts into a stored selection, and fSelecionada reads that selection back by key.
 * Pay items and routines use a comma-separated code list, the others a string of flags, so both
 * directions must branch on fPorCodigo in the same way.
 */
#include "forms/cadastros/lote_rubricas/ListasLoteRubricas.h"

#include "foundation/cadastro/CodigosCadastro.h"
#include "foundation/data/CustomDAO.h"
#include "platform/db/Query.h"

#include <QSet>

namespace {

// Reads a stored code list back as numbers, so leading zeros don't matter: "001,005," gives 1 and
// 5. The trailing comma and parts that aren't numbers are dropped.
QSet<int> fCodigos(const QString& cLista)
{
    QSet<int> codigos;
    for (const QString& parte : cLista.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = parte.trimmed().toInt(&ok);
        if (ok)
            codigos.insert(n);
    }
    return codigos;
}

// Takes a number out of a fixed place in the text: "07-PROFESSORES (C.L.T.)" from 0 for 2 gives 7.
// Text that isn't a number gives 0, a key no flag position uses.
int fNumero(const QString& cTexto, int nInicio, int nTamanho)
{
    return cTexto.mid(nInicio, nTamanho).toInt();
}

}  // namespace

bool TListaFiltroLote::fSelecionada(const TEntradaLote& entrada, const QString& cSelecao) const
{
    if (fPorCodigo())
        return fCodigos(cSelecao).contains(entrada.nChave);
    // The range is tested before the character is read. A selection shorter than the list leaves
    // the entries beyond its end unticked, and key 0 is never selected.
    return entrada.nChave >= 1 && entrada.nChave <= cSelecao.size() && cSelecao.at(entrada.nChave - 1) == u'S';
}

const TEntradaLote* TListaFiltroLote::fEntrada(const QString& cTexto) const
{
    // Empty slots are skipped, so an empty text finds nothing. The match is exact, padding
    // included, and the first of equal texts wins. The pointer goes into the vector and lasts only
    // until that vector changes.
    for (const TEntradaLote& entrada : entradas)
        if (!entrada.cTexto.isEmpty() && entrada.cTexto == cTexto)
            return &entrada;
    return nullptr;
}

QString TListaFiltroLote::fSelecao(const QStringList& marcadas) const
{
    if (fPorCodigo()) {
        QString lista;
        // The code is copied as shown, zeros included, and each one ends in a comma, the last one
        // too.
        for (const QString& texto : marcadas)
            lista += texto.section(u'-', 0, 0).trimmed() + u',';
        return lista;
    }
    // Starts with every position off. Ticking just "03-PRO-LABORE" among the eight regimes gives
    // "NNSNNNNN".
    QString flags(static_cast<qsizetype>(entradas.size()), u'N');
    for (const QString& texto : marcadas) {
        const TEntradaLote* entrada = fEntrada(texto);
        if (!entrada || entrada->nChave < 1)
            continue;
        // The key comes from the text, not from the entry's index, so it can pass the array's
        // size. With 17 entries and key 20, three more "N" are added before position 20 is set.
        if (entrada->nChave > flags.size())
            flags += QString(entrada->nChave - flags.size(), u'N');
        flags[entrada->nChave - 1] = u'S';
    }
    return flags;
}

QStringList fRotinasCalculo()
{
    static const char* const rotinas[] = {
        "01-SALÁRIO MENSALISTAS", "02-HORAS TRABALHADAS", "03-HORAS D.S.R.", "04-LICENÇA REMUNERADA",
        "05-HORAS D.S.R. (MÉDIA)", "06-DESCANSO SEMANAL REMUNERADO - RESCISÃO", "10-VALOR", "11-HORAS", "12-DIAS",
        "13-MESES", "14-PERCENTUAL", "15-HORAS EXTRAS/PERCENTUAL", "16-HORAS AD.NOTURNO/PERCENTUAL",
        "17-DIGITAÇÃO DE REFERÊNCIA E VALOR", "18-REFERÊNCIA x VALOR", "19-HORAS AD.NOTURNO CALENDÁRIO",
        "20-BENEFÍCIOS", "21-PLR / DM", "22-INDENIZAÇÃO / DM", "25-RETENÇÃO LEI 5952", "28-AUXÍLIO ENFERMIDADE",
        "29-DSR S/ HORAS EXTRAS (CALENDARIO EMPRESA)", "30-DSR S/ HORAS EXTRAS", "31-SALÁRIO FAMÍLIA",
        "32-ADIANTAMENTO SALARIAL", "33-SALÁRIO MATERNIDADE", "34-SALÁRIO MATERNIDADE SOBRE VARIÁVEIS",
        "35-ASSISTÊNCIA MÉDICA", "36-SECONCI", "37-SALÁRIO HABITAÇÃO", "38-DESCONTO DE OUTRAS VERBAS DO ADIANTAMENTO",
        "39-GARANTIA DE COMISSÃO", "40-1a.PARCELA DE 13o.SALÁRIO", "41-2a.PARCELA DE 13o.SALÁRIO",
        "42-COMPLEMENTO DE MÉDIA DE 13º SALÁRIO", "45-DIGITAÇÃO DE RFEREÊNCIA (VALOR ZERADO)", "50-FÉRIAS",
        "51-ABONO PECUNIÁRIO", "60-AVISO PRÉVIO INDENIZADO", "61-13o. SOBRE AVISO PRÉVIO INDENIZADO",
        "62-MULTA ARTIGO 479", "63-FÉRIAS PROPORCIONAIS", "64-FÉRIAS VENCIDAS", "65-FÉRIAS EM DOBRO",
        "66-MULTA DA FÉRIAS EM DOBRO", "67-MULTA MÊS ANTES DATA-BASE", "70-EMPRÉSTIMO FOLHA", "71-ARREDONDAMENTO",
        "72-DESCONTO DE EMPRÉSTIMO CONSIGNADO", "73-PENSÃO SOBRE O LÍQUIDO - FÓRMULA", "75-DIFERENÇA DE INSS",
        "76-TAXA NEGOCIAL", "77-SENAI", "78-TERCEIROS (MOTORISTAS AUTÔNOMOS)", "79-I.N.S.S. VERBAS INDENIZATÓRIAS",
        "80-I.N.S.S.", "81-I.N.S.S. FÉRIAS", "82-I.N.S.S. 13o.SALÁRIO", "83-I.N.S.S. PRO-LABORE", "84-I.N.S.S. RETIDO",
        "85-I.R.R.F.", "86-I.R.R.F. FÉRIAS", "87-I.R.R.F. 13o.SALÁRIO", "88-I.R.R.F. TRIBUTAÇÃO EXCLUSIVA",
        "89-VALE REFEIÇÃO", "90-VALE TRANSPORTE", "91-CONTRIBUIÇÃO SINDICAL ANUAL", "92-CONTRIBUIÇÃO SINDICAL",
        "93-PENSÃO SOBRE O LÍQUIDO", "94-DESCONTO DO ADIANTAMENTO DE SALÁRIO", "95-DESCONTO DA 1a.PARCELA DE 13o.SALÁRIO",
        "96-DESCONTO DO EMPRÉSTIMO FOLHA", "97-DESCONTO DO ARREDONDAMENTO", "98-MAIOR REMUNERAÇÃO", "99-F.G.T.S.",
    };
    QStringList lista;
    // Decoded from UTF-8 before padding, so that an accented letter counts as one character
    // towards the 44.
    for (const char* rotina : rotinas)
        lista << QString::fromUtf8(rotina).leftJustified(44);
    return lista;
}

QStringList fRegimesEmpregaticios()
{
    return {QStringLiteral("01-C.L.T."),       QStringLiteral("02-AUTONOMOS"),   QStringLiteral("03-PRO-LABORE"),
            QStringLiteral("04-ESTATUTARIO"),  QStringLiteral("05-ESTAGIARIO"),  QStringLiteral("06-DOMESTICA"),
            QStringLiteral("07-PROFESSORES (C.L.T.)"), QStringLiteral("08-TEMPORÁRIO")};
}

// The order of the push_back calls is that of TListaLote, and callers that index the lists depend
// on it.
std::vector<TListaFiltroLote> fMontarListasLote()
{
    const TCustomDAO dao;
    std::vector<TListaFiltroLote> listas;

    TListaFiltroLote eventos{TListaLote::Eventos, {}};
    auto q = dao.CriarQuery(QStringLiteral("Select Codig_Even, Descr_Even From TabFpEven Order By Codig_Even"));
    q->open();
    for (q->first(); !q->eof(); q->next()) {
        const int codigo = q->field(QStringLiteral("CODIG_EVEN")).asInteger();
        // Code 5 is shown as "005-" and the description, while the key stays the number 5, which
        // is what fCodigos yields for a stored "005".
        eventos.entradas.push_back(
            {QStringLiteral("%1-%2").arg(codigo, 3, 10, QLatin1Char('0')).arg(q->field(QStringLiteral("DESCR_EVEN")).asString().trimmed()),
             codigo});
    }
    listas.push_back(std::move(eventos));

    TListaFiltroLote rotinas{TListaLote::Rotinas, {}};
    // The codes have gaps (06 is followed by 10), so the key is read from the text and not
    // counted.
    for (const QString& rotina : fRotinasCalculo())
        rotinas.entradas.push_back({rotina, fNumero(rotina, 0, 2)});
    listas.push_back(std::move(rotinas));

    // One slot per base the procedure returns; those of 900 and above stay empty.
    TListaFiltroLote bases{TListaLote::Bases, {}};
    auto b = dao.CriarQuery(QStringLiteral("Select * From SPFPBASU_ALL"));
    b->open();
    for (b->first(); !b->eof(); b->next()) {
        const int codigo = b->field(QStringLiteral("CODIG_BASU")).asInteger();
        if (codigo >= 900) {
            // The blank entry has key 0 and can't be ticked, but still counts in the array's size
            // and so in the length of the flag string.
            bases.entradas.push_back({});
            continue;
        }
        const QString texto = QStringLiteral("%1-%2").arg(codigo, 3, 10, QLatin1Char('0'))
                                  .arg(b->field(QStringLiteral("DESCR_BASU")).asString().trimmed());
        // Skips the first of the three digits: "012-" gives position 12.
        bases.entradas.push_back({texto, fNumero(texto, 1, 2)});
    }
    listas.push_back(std::move(bases));

    TListaFiltroLote pagamentos{TListaLote::Pagamentos, {}};
    for (int tipo = 1; tipo <= 17; ++tipo) {
        const QString texto = fTipoFolha(tipo).trimmed();
        // The flag position is the number that opens the type's text, not the loop counter.
        pagamentos.entradas.push_back({texto, fNumero(texto, 0, 2)});
    }
    listas.push_back(std::move(pagamentos));

    TListaFiltroLote regimes{TListaLote::Regimes, {}};
    for (const QString& regime : fRegimesEmpregaticios())
        regimes.entradas.push_back({regime, fNumero(regime, 0, 2)});
    listas.push_back(std::move(regimes));
    return listas;
}
