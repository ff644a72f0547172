/*
 * Turns one worker of an eSocial document into four payroll records and writes them. The reading
 * half is table-driven: lists of tag, column and conversion are applied by one reader class, and
 * fields that need a choice are set by hand. The steps depend on each other: pNovoTrabalhador
 * creates the records, fEmpresa and fCodigo give them their keys, and only then can
 * pLerTrabalhador copy those keys into the dependants. The writing half names columns with their
 * NULL rules, builds one task per table and runs them in list order. A leave or vacation in
 * progress follows once those tasks have succeeded.
 */
#include "ImportacaoXMLTrabalhador.h"

#include "foundation/routines/NumberRoutines.h"
#include "import/importers/ImportacaoXMLTab2230.h"
#include "payroll/codes/CodigosTrabalhador.h"
#include "payroll/dao/TableEventDAOs.h"

using payroll::WriteRule;

namespace {

// How a field's text becomes its column's value.
enum class Conversao {
    Texto,      // as read
    Digitos,    // only its digits
    Numero,     // an integer that must be there
    NumeroOu0,  // an integer, 0 when empty or not a number
    Data,       // "yyyy-mm-dd"; never filled when empty
    Decimal,    // full stop as decimal point; 0 when empty or not a number
    Ibge,       // the municipality of that official code
    Cidade,     // the municipality of that name
    Corte15,    // runs of spaces reduced, cut to 15 characters
    Corte30,    // the same, cut to 30
};

// One row of a mapping table. The suffix of the column also decides which of the worker's records
// receives the value, so moving a field to another table means changing nothing but its name here.
struct Campo {
    const char* tag;
    const char* coluna;
    Conversao conversao;
};

// The record of a column, by its suffix.
TRecord* registro(TTabFpFunc& func, const QString& coluna)
{
    // The suffix is compared in full with its underscore, so DTCNH_FUN2 goes to the second record
    // and EMCNH_FUN3 to the third even though both come from the same document group.
    if (coluna.endsWith(QLatin1String("_FUNC")))
        return &func;
    if (coluna.endsWith(QLatin1String("_FUN2")))
        return func.TABFPFUN2.get();
    if (coluna.endsWith(QLatin1String("_FUN3")))
        return func.TABFPFUN3.get();
    // Any suffix other than the three above ends here without a check, so a mistyped column name
    // would be sent to this record instead of being reported at this point.
    return func.TABFPESTG.get();
}

// Groups read into the worker's records (the tables of the admission's
// mapping; the worker without bond reads the same groups).
const QList<Campo> CamposNascimento{{"dtNascto", "DTNAS_FUNC", Conversao::Data},
                                    {"paisNascto", "PNASC_FUN3", Conversao::NumeroOu0},
                                    {"paisNac", "PNACI_FUN3", Conversao::NumeroOu0},
                                    {"codMunic", "LCNAS_FUNC", Conversao::Ibge},
                                    {"nmMae", "NMMAE_FUN3", Conversao::Texto},
                                    {"nmPai", "NMPAI_FUN3", Conversao::Texto}};
// The tags orgaoEmissor and dtExped recur in several document groups with different columns. Each
// table must therefore be read against its own group, never against the parent `documentos`.
const QList<Campo> CamposRic{{"nrRic", "NORIC_FUN3", Conversao::Digitos},
                             {"orgaoEmissor", "ORRIC_FUN3", Conversao::Texto},
                             {"dtExped", "DTRIC_FUN3", Conversao::Data}};
// One group feeds two records here: the number and the date go to the main row, the issuer to the
// _FUN2 complement.
const QList<Campo> CamposRg{{"nrRg", "NORGF_FUNC", Conversao::Digitos},
                            {"orgaoEmissor", "ORGRG_FUN2", Conversao::Texto},
                            {"dtExped", "DTNRG_FUNC", Conversao::Data}};
const QList<Campo> CamposRne{{"nrRne", "NORNE_FUN3", Conversao::Digitos},
                             {"orgaoEmissor", "ORRNE_FUN3", Conversao::Texto},
                             {"dtExped", "DTRNE_FUN3", Conversao::Data}};
const QList<Campo> CamposOc{{"nrOc", "CLASS_FUN3", Conversao::Digitos},
                            {"orgaoEmissor", "ORCLA_FUN3", Conversao::Texto},
                            {"dtExped", "EMCLA_FUN3", Conversao::Data},
                            {"dtValid", "VACLA_FUN3", Conversao::Data}};
const QList<Campo> CamposCnh{{"nrRegCnh", "NOCNH_FUN2", Conversao::Digitos},
                             {"dtExped", "EMCNH_FUN3", Conversao::Data},
                             {"ufCnh", "UFCNH_FUN3", Conversao::Texto},
                             {"dtValid", "DTCNH_FUN2", Conversao::Data},
                             {"dtPriHab", "PRCNH_FUN3", Conversao::Data},
                             {"categoriaCnh", "CTCNH_FUN2", Conversao::Texto}};
// Complement and district are shortened while reading, to 15 and 30 characters, whereas street and
// number are passed on at full length. The postal code also stays as written, punctuation
// included.
const QList<Campo> CamposBrasil{{"dscLograd", "ENDER_FUNC", Conversao::Texto},
                                {"nrLograd", "NUMER_FUNC", Conversao::Texto},
                                {"complemento", "COMPL_FUNC", Conversao::Corte15},
                                {"bairro", "BAIRR_FUNC", Conversao::Corte30},
                                {"cep", "NOCEP_FUNC", Conversao::Texto},
                                {"codMunic", "MUNIC_FUNC", Conversao::Ibge}};
// Shares the street, number, complement, district and municipality columns with CamposBrasil, but
// finds the municipality by name, since this group brings nmCid and no codMunic. The country is a
// mandatory integer, unlike the two countries of the birth group, which fall back to 0.
const QList<Campo> CamposExterior{{"paisResid", "PRESI_FUN3", Conversao::Numero},
                                  {"dscLograd", "ENDER_FUNC", Conversao::Texto},
                                  {"nrLograd", "NUMER_FUNC", Conversao::Texto},
                                  {"complemento", "COMPL_FUNC", Conversao::Corte15},
                                  {"bairro", "BAIRR_FUNC", Conversao::Corte30},
                                  {"nmCid", "MUNIC_FUNC", Conversao::Cidade},
                                  {"codPostal", "POSTA_FUN3", Conversao::Texto}};
// The tag filhosBr is missing from this table because it needs a yes/no test rather than a
// conversion; pLerTrabalhador handles it right after reading these.
const QList<Campo> CamposEstrangeiro{{"dtChegada", "DTCHE_FUN3", Conversao::Data},
                                     {"classTrabEstrang", "CESTR_FUN3", Conversao::Numero},
                                     {"casadoBr", "CBRAS_FUN3", Conversao::Texto}};
const QList<Campo> CamposDeficiencia{{"defFisica", "DFISI_FUN3", Conversao::Texto},
                                     {"defVisual", "DVISU_FUN3", Conversao::Texto},
                                     {"defAuditiva", "DAUDI_FUN3", Conversao::Texto},
                                     {"defMental", "DMENT_FUN3", Conversao::Texto},
                                     {"defIntelectual", "DINTE_FUN3", Conversao::Texto},
                                     {"reabReadap", "DREAB_FUN3", Conversao::Texto},
                                     {"infoCota", "COTAD_FUN3", Conversao::Texto},
                                     {"observacao", "DEFIC_FUN3", Conversao::Texto}};
const QList<Campo> CamposContato{{"emailPrinc", "EMAIL_FUN2", Conversao::Texto},
                                 {"emailAlternat", "EMAIL_FUN3", Conversao::Texto}};

// The kinship the payroll keeps for an eSocial type of dependant.
struct Parentesco {
    int tpDep;
    const char* paren;
};
// Several types share one kinship: 1 and 2 both give "2", while 3, 4 and 11 give "1". A type that
// is not listed leaves the kinship as it was before the search, which is what lets type 9 be
// decided separately.
const Parentesco Parentescos[] = {{1, "2"}, {2, "2"}, {3, "1"}, {4, "1"}, {11, "1"}, {6, "5"},
                                  {7, "5"}, {10, "9"}, {12, "8"}, {99, "8"}};
// Type 9: "3" when the dependant bears the name of the worker's father, else "4".

}  // namespace

// The reading of a table of fields into the worker's records.
class TLeitorCampos {
public:
    // Keeps references to the importer and the record, so a reader must not outlive either. The
    // methods below create one as a local and drop it on return, which also means it never
    // survives a change of worker by pNovoTrabalhador.
    TLeitorCampos(const TBaseImportacaoXMLController& base, TTabFpFunc& func) : FBase(base), FFunc(func) {}

    // Each column of the table is written, whatever text the group yields, so a value set earlier
    // in one of these columns is replaced. Callers that want to keep the initial values for a
    // missing optional group test existe() first.
    void ler(const TCampos& grupo, const QList<Campo>& campos) const
    {
        for (const Campo& c : campos)
            gravar(c, grupo.texto(QString::fromLatin1(c.tag)));
    }

    void gravar(const Campo& c, const QString& texto) const
    {
        const QString coluna = QString::fromLatin1(c.coluna);
        // The record is found again for each field, because neighbouring rows of a table may
        // belong to different records.
        registro(FFunc, coluna)->setValue(coluna, valor(c, texto));
    }

private:
    QVariant valor(const Campo& c, const QString& texto) const
    {
        switch (c.conversao) {
        case Conversao::Texto:
            return texto;
        case Conversao::Digitos:
            return fSomenteNumeros(texto);
        case Conversao::Numero:
            return fInteiroObrigatorio(texto, QString::fromLatin1(c.tag));
        // Blanks around the number are accepted: " 105 " gives 105, while an empty text or "10a"
        // gives 0. For the country columns that 0 later becomes NULL through the NullIfBelowOne
        // rule of the writers.
        case Conversao::NumeroOu0: {
            bool ok = false;
            const int n = texto.trimmed().toInt(&ok);
            return ok ? n : 0;
        }
        case Conversao::Data:
            return QVariant::fromValue(TBaseImportacaoXMLController::fConverteStrXMLeSocialToDate(texto));
        case Conversao::Decimal:
            return QVariant::fromValue(TBaseImportacaoXMLController::fDecimal(texto, QString::fromLatin1(c.tag)));
        case Conversao::Ibge:
            return FBase.fRetornarCodigoMunicipioPorIBGE(texto);
        case Conversao::Cidade:
            return FBase.fRetornarCodigoMunicipioPorNome(texto);
        case Conversao::Corte15:
            return TBaseImportacaoXMLController::fFormatarString(texto, 15);
        case Conversao::Corte30:
            return TBaseImportacaoXMLController::fFormatarString(texto, 30);
        }
        // Each enumerator returns inside the switch, so this line is not reached for the
        // conversions defined above. A new enumerator without its own case would arrive here and
        // store an empty variant.
        return {};
    }

    const TBaseImportacaoXMLController& FBase;
    TTabFpFunc& FFunc;
};

void TImportacaoXMLTrabalhador::pNovoTrabalhador()
{
    // Replacing the record destroys the previous worker's, and its complements with it. The three
    // plain pointers are invalid from here until they are set again below, so the allocation and
    // the pointer assignments must stay together.
    ObjFpFunc = std::make_unique<TTabFpFunc>();
    ObjFpFunc->TABFPFUN2 = std::make_unique<TTabFpFun2>();
    ObjFpFunc->TABFPFUN3 = std::make_unique<TTabFpFun3>();
    ObjFpFunc->TABFPESTG = std::make_unique<TTabFpEstg>();
    ObjFpFun2 = ObjFpFunc->TABFPFUN2.get();
    ObjFpFun3 = ObjFpFunc->TABFPFUN3.get();
    ObjFpEstg = ObjFpFunc->TABFPESTG.get();
    // A date the document does not fill is written as NULL.
    for (TRecord* r : std::initializer_list<TRecord*>{ObjFpFunc.get(), ObjFpFun2, ObjFpFun3, ObjFpEstg})
        for (const payroll::ColumnInfo& c : r->meta().columns)
            if (c.kind == payroll::ColumnKind::Date)
                r->setValue(c.columnName(), QVariant::fromValue(TDateTime(-1)));
    // Dependants are numbered from the size of this list. Without clearing it, the next worker
    // would inherit the previous one's dependants and start numbering after them.
    ListaDependentes.clear();
    FCodCargoXML.clear();
}

// Needs the records of pNovoTrabalhador and must run before fCodigo, which reads the matricula
// with the company stored here. Zero or a negative company counts as not found and makes the
// caller stop.
bool TImportacaoXMLTrabalhador::fEmpresa(const TCampos& evento, bool bXml, int nEmpresa)
{
    ObjFpFun2->CRONI_FUN2 = QStringLiteral("N");
    ObjFpFunc->EMPRE_FUNC = fEmpresaDoDocumento(evento, bXml, nEmpresa);
    return ObjFpFunc->EMPRE_FUNC > 0;
}

// Accepts two forms. A composite matricula brings its own company, which replaces the one found by
// fEmpresa; a plain number keeps that company and may have at most 6 characters after trimming.
// The limit is on length, not value, so a seven-character "0000012" is refused although it stands
// for 12.
bool TImportacaoXMLTrabalhador::fCodigo(const QString& cMatricula)
{
    const TMatricula m = fLerMatricula(cMatricula, ObjFpFunc->EMPRE_FUNC);
    int codigo = 0;
    if (m.forma == TMatricula::Composta) {
        ObjFpFunc->EMPRE_FUNC = m.nEmpresa;
        codigo = m.nCodigo;
    } else if (m.forma == TMatricula::Numero && cMatricula.trimmed().size() <= 6) {
        codigo = m.nCodigo;
    }
    // Everything refused above still has code 0, so this one test covers an unreadable form, a
    // number that is too long and a code of zero or less.
    if (codigo <= 0) {
        pAdicionar(importacao::msgMatriculaInvalida());
        return false;
    }
    ObjFpFunc->CODIG_FUNC = codigo;
    // The keys are copied only now because a composite matricula may just have changed the
    // company. All four records must carry the same pair, otherwise the complements would be
    // written under another worker.
    ObjFpFun2->EMPRE_FUN2 = ObjFpFun3->EMPRE_FUN3 = ObjFpEstg->EMPRE_ESTG = ObjFpFunc->EMPRE_FUNC;
    ObjFpFun2->CODIG_FUN2 = ObjFpFun3->CODIG_FUN3 = ObjFpEstg->FUNCI_ESTG = codigo;
    ObjFpFun3->MATRI_FUN3 = fFormatarNumero(ObjFpFunc->EMPRE_FUNC, 4) + u'.' + fFormatarNumero(codigo, 6);
    return true;
}

// Requires the company and code to be set, since the dependants copy them. Race, marital status
// and education pass through the code tables, because the payroll keeps its own codes for them.
void TImportacaoXMLTrabalhador::pLerTrabalhador(const TCampos& evento, bool bAdmissao)
{
    TTabFpFunc& f = *ObjFpFunc;
    const TLeitorCampos leitor(*this, f);
    const TCampos trabalhador = pLerGrupo(evento, QStringLiteral("trabalhador"));
    f.NOCPF_FUNC = fSomenteNumeros(trabalhador.texto(QStringLiteral("cpfTrab")));
    f.NOPIS_FUNC = fSomenteNumeros(trabalhador.texto(QStringLiteral("nisTrab")));
    f.NOMEF_FUNC = trabalhador.texto(QStringLiteral("nmTrab"));
    f.SEXOF_FUNC = trabalhador.texto(QStringLiteral("sexo"));
    f.RACAF_FUNC = codigos::folha(codigos::RacaCor(), trabalhador.texto(QStringLiteral("racaCor")));
    f.CIVIL_FUNC = codigos::folha(codigos::EstCiv(), trabalhador.texto(QStringLiteral("estCiv")));
    f.GRAUI_FUNC = codigos::folha(codigos::GrauInstr(), trabalhador.texto(QStringLiteral("grauInstr")));
    if (bAdmissao) {
        // TRAIS_FUNC is in the column list shared by both writers, so for a worker without bond it
        // is still written, with whatever the record holds. NMSOC_FUN3 is listed for the admission
        // alone.
        f.TRAIS_FUNC = codigos::folha(codigos::IndPriEmpr(), trabalhador.texto(QStringLiteral("indPriEmpr")));
        ObjFpFun3->NMSOC_FUN3 = trabalhador.texto(QStringLiteral("nmSoc"));
    }
    // Must come before the dependants: it fills NMPAI_FUN3, the father's name against which a
    // dependant of type 9 is compared.
    leitor.ler(pLerGrupo(trabalhador, QStringLiteral("nascimento")), CamposNascimento);
    pLerDocumentos(trabalhador, bAdmissao);
    pLerEndereco(trabalhador);

    const TCampos estrangeiro = pLerGrupo(trabalhador, QStringLiteral("trabEstrangeiro"));
    if (estrangeiro.existe()) {
        leitor.ler(estrangeiro, CamposEstrangeiro);
        // The tag answers yes or no, not how many, so the quantity column can only become 1 or 0.
        // Any text other than a capital "S" counts as no.
        ObjFpFun3->QTDFI_FUN3 = estrangeiro.texto(QStringLiteral("filhosBr")) == QStringLiteral("S") ? 1 : 0;
    }
    const TCampos deficiencia = pLerGrupo(trabalhador, QStringLiteral("infoDeficiencia"));
    if (deficiencia.existe())
        leitor.ler(deficiencia, CamposDeficiencia);
    pLerDependentes(trabalhador);

    const TCampos contato = pLerGrupo(trabalhador, QStringLiteral("contato"));
    if (contato.existe()) {
        // The phone is split by position, with the area code taken from the first two characters:
        // "11987654321" gives "11" and "987654321". A text of two characters or fewer leaves the
        // number empty. The alternative phone is cut the same way into the _FUN3 record.
        const QString principal = contato.texto(QStringLiteral("fonePrinc"));
        f.NODDD_FUNC = principal.left(2);
        f.NOTEL_FUNC = principal.mid(2);
        const QString alternativo = contato.texto(QStringLiteral("foneAlternat"));
        ObjFpFun3->NODDD_FUN3 = alternativo.left(2);
        ObjFpFun3->NOTEL_FUN3 = alternativo.mid(2);
        leitor.ler(contato, CamposContato);
    }
}

void TImportacaoXMLTrabalhador::pLerDocumentos(const TCampos& trabalhador, bool bAdmissao)
{
    const TLeitorCampos leitor(*this, *ObjFpFunc);
    const TCampos documentos = pLerGrupo(trabalhador, QStringLiteral("documentos"));
    if (!documentos.existe())
        return;
    const TCampos ctps = pLerGrupo(documentos, QStringLiteral("CTPS"));
    if (ctps.existe()) {
        const QString numero = ctps.texto(QStringLiteral("nrCtps"));
        const QString serie = ctps.texto(QStringLiteral("serieCtps"));
        if (bAdmissao) {
            // Without a slash, section returns the whole text, so a plain number passes unchanged.
            // With one, "1234567/0012" is cut to "1234567", and the same text in the series tag
            // yields "0012", whatever the length of the number.
            ObjFpFunc->NUMCP_FUNC = numero.section(u'/', 0, 0);
            ObjFpFunc->SERCP_FUNC = serie.contains(u'/') ? serie.section(u'/', 1, 1) : serie;
        } else {
            // A series written after the number ("12345678/0012") is cut out
            // of it; a series written alone is kept.
            ObjFpFunc->NUMCP_FUNC = numero.left(8);
            // The cut is by position: in "12345678/0012" the slash is at index 8 and the series
            // occupies indexes 9 to 12. It relies on exactly eight characters standing before the
            // slash.
            ObjFpFunc->SERCP_FUNC = serie.contains(u'/') ? serie.mid(9, 4) : serie;
        }
        ObjFpFunc->ESTCP_FUNC = ctps.texto(QStringLiteral("ufCtps"));
    }
    // The five tables write different columns, so the order of the entries has no effect. A
    // further document needs its table above and one entry here; its columns must also be in a
    // writer's list, or the value read is never stored.
    const QList<QPair<QString, const QList<Campo>*>> grupos{{QStringLiteral("RIC"), &CamposRic},
                                                            {QStringLiteral("RG"), &CamposRg},
                                                            {QStringLiteral("RNE"), &CamposRne},
                                                            {QStringLiteral("OC"), &CamposOc},
                                                            {QStringLiteral("CNH"), &CamposCnh}};
    for (const auto& [nome, campos] : grupos) {
        const TCampos grupo = pLerGrupo(documentos, nome);
        if (grupo.existe())
            leitor.ler(grupo, *campos);
    }
}

void TImportacaoXMLTrabalhador::pLerEndereco(const TCampos& trabalhador)
{
    const TLeitorCampos leitor(*this, *ObjFpFunc);
    const TCampos endereco = pLerGrupo(trabalhador, QStringLiteral("endereco"));
    const TCampos brasil = pLerGrupo(endereco, QStringLiteral("brasil"));
    if (brasil.existe()) {
        // The group `brasil` has no country field in its table, so the residence country is fixed
        // here. The `exterior` group writes the same column from paisResid and is read afterwards,
        // so its values win wherever both groups are present.
        ObjFpFun3->PRESI_FUN3 = 105;
        ObjFpFunc->TPEND_FUNC = fTipoLogradouro(brasil.texto(QStringLiteral("tpLograd")));
        leitor.ler(brasil, CamposBrasil);
    }
    const TCampos exterior = pLerGrupo(endereco, QStringLiteral("exterior"));
    if (exterior.existe())
        leitor.ler(exterior, CamposExterior);
}

QString TImportacaoXMLTrabalhador::fTipoLogradouro(const QString& cTpLograd) const
{
    // More than one street type may carry the same eSocial code. Ordering by the payroll code and
    // taking the first makes the choice repeatable from one import to the next.
    auto query = CriarQuery(QStringLiteral(
        "Select First 1 Codig_Logr From TabGrLogr Where Esoci_Logr = :TIPO Order By Codig_Logr"));
    query->param(QStringLiteral("TIPO")).setString(cTpLograd.trimmed());
    query->open();
    // The search uses the trimmed code, but the fallback hands back the text exactly as it was
    // received.
    return query->eof() ? cTpLograd : query->field(0).asString().trimmed();
}

void TImportacaoXMLTrabalhador::pLerDependentes(const TCampos& trabalhador)
{
    FTag = QStringLiteral("dependente");
    for (const TCampos& item : trabalhador.repeticoes(QStringLiteral("dependente"))) {
        FTag = QStringLiteral("dependente");
        auto d = std::make_unique<TTabFpDepe>();
        d->EMPRE_DEPE = ObjFpFunc->EMPRE_FUNC;
        d->FUNCI_DEPE = ObjFpFunc->CODIG_FUNC;
        // Numbering starts at 1: the list is still empty for the first dependant, so it gets 0 +
        // 1, and the second gets 2. The number follows the order in the document.
        d->ITEMD_DEPE = static_cast<int>(ListaDependentes.size()) + 1;
        d->TESOC_DEPE = item.numero(QStringLiteral("tpDep"));
        d->NOMED_DEPE = item.texto(QStringLiteral("nmDep"));
        d->DTNAS_DEPE = fConverteStrXMLeSocialToDate(item.texto(QStringLiteral("dtNascto")));
        d->NOCPF_DEPE = fSomenteNumeros(item.texto(QStringLiteral("cpfDep")));
        // The names are compared exactly, so a difference in case or spacing already gives "4".
        // This depends on the birth group having been read before.
        if (d->TESOC_DEPE == 9)
            d->PAREN_DEPE = QString(d->NOMED_DEPE) == QString(ObjFpFun3->NMPAI_FUN3) ? QStringLiteral("3")
                                                                                     : QStringLiteral("4");
        for (const Parentesco& p : Parentescos)
            if (p.tpDep == d->TESOC_DEPE)
                d->PAREN_DEPE = QString::fromLatin1(p.paren);
        // Type 11 is always "2", even when incTrab does not say "S"; for the other types the tag
        // alone decides.
        d->TIPOD_DEPE = item.texto(QStringLiteral("incTrab")) == QStringLiteral("S") || d->TESOC_DEPE == 11
                            ? QStringLiteral("2")
                            : QStringLiteral("1");
        d->SEXOD_DEPE = QStringLiteral("M");
        ListaDependentes.push_back(std::move(d));
    }
}

// Keeps the post's text as written, because fCargoExiste quotes it in its message. An identifier
// of 0 means the text is the code itself; any other value means it holds the two halves of a key.
void TImportacaoXMLTrabalhador::pLerCargo(const TCampos& grupo, int nIdentificadorCargo)
{
    FCodCargoXML = grupo.texto(QStringLiteral("codCargo"));
    if (nIdentificadorCargo == 0) {
        bool ok = false;
        const int codigo = FCodCargoXML.trimmed().toInt(&ok);
        ObjFpFunc->CARGO_FUNC = ok ? codigo : 0;
    } else {
        // The key is cut by position, skipping the characters at indexes 0 and 5: "A1234-5678"
        // becomes "1234.5678" before the search.
        ObjFpFunc->CARGO_FUNC =
            fRetornarCodigoCargoPorAtividade(FCodCargoXML.mid(1, 4) + u'.' + FCodCargoXML.mid(6, 4));
    }
}

bool TImportacaoXMLTrabalhador::fCargoExiste()
{
    // The post's code is tested first, so a text that was not a number, stored as 0, is reported
    // without a query. A post counts as found when the record returned by Obter has a code above
    // zero.
    if (ObjFpFunc->CARGO_FUNC > 0 && T1030DAO().Obter(ObjFpFunc->CARGO_FUNC)->CODIG_CARG > 0)
        return true;
    pAdicionar(QStringLiteral("ERRO - Cargo ") + FCodCargoXML + QStringLiteral(" não encontrado"));
    return false;
}

// ---------------------------------------------------------------- writers

bool TImportacaoXMLTrabalhadorDAO::fGravarTrabalhador(std::vector<payroll::WriteTask> tarefas,
                                                     const TTabFpFunc& Obj) const
{
    // The worker's rows go first, and a failure there ends the method before any leave or vacation
    // is attempted.
    if (!fExecutar(tarefas))
        return false;
    // pNovoTrabalhador starts this date at -1, so a worker with nothing in progress stops here
    // with success. Only a date above zero leads to a further write.
    if (Obj.DTAFA_FUNC <= TDateTime(0))
        return true;
    // The leave or vacation in progress at the start.
    const TImportacaoXML2230DAO afastamentos;
    // Reason 15 is stored as a vacation; every other reason becomes a leave and keeps its code in
    // MOTIV_AFAS.
    if (Obj.TPAFA_FUNC == 15) {
        TTabFpFeri ferias;
        ferias.EMPRE_FERI = Obj.EMPRE_FUNC;
        ferias.FUNCI_FERI = Obj.CODIG_FUNC;
        // The worker's record offers a single date, so both periods start on it. Both ends are set
        // to -1, the mark this code uses for a date not filled.
        ferias.AQUI1_FERI = ferias.GOZO1_FERI = Obj.DTAFA_FUNC;
        ferias.AQUI2_FERI = ferias.GOZO2_FERI = TDateTime(-1);
        ferias.ITEMF_FERI = afastamentos.fItemFerias(Obj.EMPRE_FUNC, Obj.CODIG_FUNC, Obj.DTAFA_FUNC);
        return afastamentos.ImportarFerias(ferias);
    }
    TTabFpAfas afastamento;
    afastamento.EMPRE_AFAS = Obj.EMPRE_FUNC;
    afastamento.FUNCI_AFAS = Obj.CODIG_FUNC;
    afastamento.DTINI_AFAS = Obj.DTAFA_FUNC;
    afastamento.TPINI_AFAS = QStringLiteral("P1");
    afastamento.MOTIV_AFAS = Obj.TPAFA_FUNC;
    afastamento.DTFIN_AFAS = afastamento.ESTAB_AFAS = TDateTime(-1);
    return afastamentos.ImportarAfastamento(afastamento, {});
}

const payroll::WriteStep& TImportacaoXMLTrabalhadorDAO::passoDependentes()
{
    // The second list ties each dependant to the worker's row by company and code. The columns
    // after it match what pLerDependentes fills, so a field newly read there must be added here to
    // reach the database.
    static const payroll::WriteStep Dependentes{
        payroll::StepKind::ReplaceDetails,
        &TTabFpDepe::staticMeta(),
        {{"EMPRE_DEPE", "EMPRE_FUNC"}, {"FUNCI_DEPE", "CODIG_FUNC"}},
        {{"ITEMD_DEPE"}, {"TESOC_DEPE"}, {"NOMED_DEPE"}, {"DTNAS_DEPE"}, {"NOCPF_DEPE"}, {"TIPOD_DEPE"},
         {"PAREN_DEPE"}, {"SEXOD_DEPE"}}};
    return Dependentes;
}

const payroll::WriteStep& TImportacaoXMLTrabalhadorDAO::passoFun2(bool bAdmissao)
{
    // Both variants are built once, on the first call, and then reused. They differ in DTFCO_FUN2
    // alone, which only the admission writes.
    static const payroll::WriteStep Admissao = passoGravar(
        TTabFpFun2::staticMeta(), {{"ORGRG_FUN2"}, {"NOCNH_FUN2"}, {"DTCNH_FUN2", WriteRule::NullIfNoDate},
                                   {"CTCNH_FUN2"}, {"EMAIL_FUN2"}, {"DTFCO_FUN2", WriteRule::NullIfNoDate},
                                   {"CRONI_FUN2"}});
    static const payroll::WriteStep SemVinculo = passoGravar(
        TTabFpFun2::staticMeta(), {{"ORGRG_FUN2"}, {"NOCNH_FUN2"}, {"DTCNH_FUN2", WriteRule::NullIfNoDate},
                                   {"CTCNH_FUN2"}, {"EMAIL_FUN2"}, {"CRONI_FUN2"}});
    return bAdmissao ? Admissao : SemVinculo;
}

namespace {

// Columns written by rule: a list of names per rule.
QList<payroll::ColumnWrite> colunas(const QList<QPair<WriteRule, QStringList>>& grupos)
{
    QList<payroll::ColumnWrite> lista;
    for (const auto& [regra, nomes] : grupos)
        for (const QString& nome : nomes)
            lista << payroll::ColumnWrite(nome, regra);
    return lista;
}

// Names are separated by blanks, which is why each continued literal below ends with one: without
// it the last name of a line and the first of the next would merge into a single unknown column.
QStringList nomes(const char* lista) { return QString::fromLatin1(lista).split(u' ', Qt::SkipEmptyParts); }

// The worker's row: the columns both writers take, and those of an admission only.
const char* const FuncComum =
    "NOCPF_FUNC NOPIS_FUNC NOMEF_FUNC SEXOF_FUNC RACAF_FUNC CIVIL_FUNC GRAUI_FUNC TRAIS_FUNC DTNAS_FUNC "
    "NUMCP_FUNC SERCP_FUNC ESTCP_FUNC NORGF_FUNC DTNRG_FUNC TPEND_FUNC ENDER_FUNC NUMER_FUNC COMPL_FUNC "
    "BAIRR_FUNC NOCEP_FUNC NODDD_FUNC NOTEL_FUNC REGIM_FUNC PRAIS_FUNC SALAR_FUNC";
// In these columns 0 means no value, for example the post that pLerCargo sets to 0 for unreadable
// text. The writers pair this list with NullIfBelowOne, so NULL is stored instead of a code that
// points nowhere.
const char* const FuncNulos = "LCNAS_FUNC MUNIC_FUNC CARGO_FUNC TPAFA_FUNC";
// Paired with NullIfNoDate, which turns the -1 set by pNovoTrabalhador into NULL.
const char* const FuncDatas = "DTADM_FUNC DTFGT_FUNC DTAFA_FUNC DTRES_FUNC";

const char* const Fun3Textos =
    "NMMAE_FUN3 NMPAI_FUN3 NORIC_FUN3 ORRIC_FUN3 NORNE_FUN3 ORRNE_FUN3 CLASS_FUN3 ORCLA_FUN3 UFCNH_FUN3 "
    "POSTA_FUN3 CBRAS_FUN3 DFISI_FUN3 DVISU_FUN3 DAUDI_FUN3 DMENT_FUN3 DINTE_FUN3 DREAB_FUN3 DEFIC_FUN3 "
    "COTAD_FUN3 NODDD_FUN3 NOTEL_FUN3 EMAIL_FUN3 MATRI_FUN3";
const char* const Fun3Datas =
    "DTRIC_FUN3 DTRNE_FUN3 EMCLA_FUN3 VACLA_FUN3 EMCNH_FUN3 PRCNH_FUN3 DTCHE_FUN3";
// Written as held, so 0 is stored as 0. That matters for QTDFI_FUN3, where 0 is a real answer, and
// is why these are kept apart from the country columns.
const char* const Fun3Inteiros = "CESTR_FUN3 QTDFI_FUN3 REGIM_FUN3 CATEG_FUN3 URBAN_FUN3";

}  // namespace

// Takes a record prepared by pNovoTrabalhador: the complements are dereferenced without a test, so
// they must be attached. The column lists extend the shared ones with those of an admission only.
bool TImportacaoXML2200DAO::Importar(const TTabFpFunc& Obj, const TObjectList<TTabFpDepe>& ListaDependentes,
                                     const THorarios& rHorarios) const
{
    static const payroll::WriteStep Funcionario = passoGravar(
        TTabFpFunc::staticMeta(),
        colunas({{WriteRule::AsHeld, nomes(FuncComum) + nomes("ALVAR_FUNC")},
                 {WriteRule::NullIfBelowOne, nomes(FuncNulos) + nomes("LOCAL_FUNC SINDI_FUNC HORAR_FUNC")},
                 {WriteRule::NullIfNoDate, nomes(FuncDatas)}}));
    static const payroll::WriteStep Complemento = passoGravar(
        TTabFpFun3::staticMeta(),
        colunas({{WriteRule::AsHeld,
                  nomes(Fun3Textos) + nomes(Fun3Inteiros) +
                      nomes("NMSOC_FUN3 ASSEC_FUN3 ALVAR_FUN3 FTEMP_FUN3 CTEMP_FUN3 PTEMP_FUN3 IAPRE_FUN3 "
                            "PESTA_FUN3 CNPJS_FUN3 MATRS_FUN3 APOSE_FUN3 PREVI_FUN3 CONTR_FUN3 JORNS_FUN3 "
                            "PARCI_FUN3 TPADM_FUN3 INADM_FUN3 JORNA_FUN3 DTBAS_FUN3 TEMPO_FUN3 ITEMP_FUN3 "
                            "ESTAT_FUN3 PROVI_FUN3 SEGRE_FUN3 HRSEM_FUN3")},
                 {WriteRule::NullIfBelowOne, nomes("PNASC_FUN3 PNACI_FUN3 PRESI_FUN3 SUBST_FUN3")},
                 {WriteRule::NullIfNoDate, nomes(Fun3Datas) + nomes("NOMEA_FUN3 POSSE_FUN3 EXERC_FUN3 INICS_FUN3")}}));
    static const payroll::WriteStep Horario =
        passoGravar(TTabFpHorc::staticMeta(), {{"DESCR_HORC"}});
    // The days are details of the schedule, tied by its code, and replace the stored ones instead
    // of being added to them.
    static const payroll::WriteStep Dias{payroll::StepKind::ReplaceDetails,
                                         &TTabFpHorj::staticMeta(),
                                         {{"CODIG_HORJ", "CODIG_HORC"}},
                                         {{"NODIA_HORJ"}, {"SEQUE_HORJ"}, {"JORNA_HORJ"}}};
    TTabFpHorc horario;
    horario.CODIG_HORC = rHorarios.nCodigo;
    horario.DESCR_HORC = rHorarios.cDescricao;
    std::vector<payroll::WriteTask> tarefas;
    // An admission without working schedule writes none.
    if (rHorarios.nCodigo > 0) {
        // The schedule goes before its days, which take their key from it, and both go before the
        // worker's rows.
        tarefas.emplace_back(Horario, horario);
        tarefas.emplace_back(Dias, horario, rHorarios.ListaHorarios);
    }
    tarefas.emplace_back(Funcionario, Obj);
    tarefas.emplace_back(passoFun2(true), *Obj.TABFPFUN2);
    tarefas.emplace_back(Complemento, *Obj.TABFPFUN3);
    tarefas.emplace_back(passoDependentes(), Obj, ListaDependentes);
    return fGravarTrabalhador(std::move(tarefas), Obj);
}

// Uses the shared lists without the admission's extra columns, and adds the internship row in
// place of the schedule. As above, the complements must be attached.
bool TImportacaoXML2300DAO::Importar(const TTabFpFunc& Obj, const TObjectList<TTabFpDepe>& ListaDependentes) const
{
    static const payroll::WriteStep Funcionario = passoGravar(
        TTabFpFunc::staticMeta(), colunas({{WriteRule::AsHeld, nomes(FuncComum)},
                                           {WriteRule::NullIfBelowOne, nomes(FuncNulos)},
                                           {WriteRule::NullIfNoDate, nomes(FuncDatas)}}));
    static const payroll::WriteStep Complemento = passoGravar(
        TTabFpFun3::staticMeta(), colunas({{WriteRule::AsHeld, nomes(Fun3Textos) + nomes(Fun3Inteiros)},
                                           {WriteRule::NullIfBelowOne, nomes("PNASC_FUN3 PNACI_FUN3 PRESI_FUN3")},
                                           {WriteRule::NullIfNoDate, nomes(Fun3Datas)}}));
    // This row is written for each worker imported here, internship or not, because
    // pNovoTrabalhador always creates the record and fCodigo gives it its keys. Its two
    // municipalities become NULL when no code was found.
    static const payroll::WriteStep Estagio = passoGravar(
        TTabFpEstg::staticMeta(),
        colunas({{WriteRule::AsHeld,
                  nomes("NATUR_ESTG NIVEL_ESTG AREAA_ESTG NAPOL_ESTG VLBOL_ESTG PREVT_ESTG IECGC_ESTG IERAZ_ESTG "
                        "IETPE_ESTG IEEND_ESTG IENUM_ESTG IEBAI_ESTG IECEP_ESTG AICGC_ESTG AIRAZ_ESTG AITPE_ESTG "
                        "AIEND_ESTG AINUM_ESTG AIBAI_ESTG AICEP_ESTG SECPF_ESTG SENOM_ESTG")},
                 {WriteRule::NullIfBelowOne, nomes("IEMUN_ESTG AIMUN_ESTG")}}));
    // The tasks are listed with the worker's own row first and the rows that carry its key after
    // it. Obj is passed a second time because fGravarTrabalhador reads the leave date and reason
    // from it.
    return fGravarTrabalhador({{Funcionario, Obj},
                               {passoFun2(false), *Obj.TABFPFUN2},
                               {Complemento, *Obj.TABFPFUN3},
                               payroll::WriteTask(passoDependentes(), Obj, ListaDependentes),
                               {Estagio, *Obj.TABFPESTG}},
                              Obj);
}
