/*
 * Runs the employee registration screen by giving the generic TTelaCadastro a definition, a table
 * of controls and a table of rules, then adding what tables cannot express: lookup buttons, the
 * CEP query, and loading and saving through T2100DAO. A rule reads the typed text, rewrites it in
 * normal form, opens a procedure and copies the description from the shared dataset Dm->IdsKorven
 * into a memo, so that copy must come before the next lookup. It returns true to pass or ends in
 * fFalhar with the field and a message. Two members carry state between calls: nRegim_Func, set on
 * loading and read by the work-card rules, and bAltSalar, set while the key is checked and read
 * when the salary is enabled.
 */
#include "forms/cadastros/funcionario/FrmTabCadIniVinculo.h"

#include "forms/cadastros/funcionario/CamposFuncionario.h"
#include "forms/cadastros/funcionario/RegistroFuncionario.h"
#include "forms/comum/AvisosCampos.h"
#include "foundation/LoginContext.h"
#include "foundation/cadastro/CodigosCadastro.h"
#include "foundation/cadastro/ConsultaCep.h"
#include "foundation/cadastro/RotinasCadastro.h"
#include "foundation/data/DataModule.h"
#include "foundation/lookup/FrmListValores.h"
#include "foundation/routines/CheckDigits.h"
#include "foundation/routines/Datas.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/tiplog/FrmTipLog.h"
#include "panel/registry/PCPainelControle.h"
#include "payroll/dao/T2100DAO.h"
#include "platform/db/Query.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

using forms::pDefinirTextoCampo;
using forms::TEscopo;
using forms::TRegraCadastro;
using forms::TTelaCadastro;

namespace {

// Holds the one replaceable handler for unknown street types. It starts empty, which sends
// pVerificarTipoLogradouro to the real form, and it is returned by reference so that
// pInstalarCadastroTipoLogradouro can swap it in place.
TCadastroTipoLogradouro& cadastroTipoInstalado()
{
    static TCadastroTipoLogradouro cadastro;
    return cadastro;
}

const QString Chave = QStringLiteral("cxTxtCodig_Func");
// Each # takes one digit: 11 in the CPF mask and 14 in the CNPJ mask, the same lengths
// fRegraCnpjOuCpf tests before it applies them.
const QString MascaraCpf = QStringLiteral("###.###.###/##");
const QString MascaraCnpj = QStringLiteral("##.###.###/####-##");

// The control names written here are plain strings, so each must match a name in
// fCamposFuncionario and, for the fields checked on loading, a rule in regrasTela; the compiler
// cannot catch a mismatch.
forms::TDefinicaoTela definicaoTela()
{
    forms::TDefinicaoTela d;
    d.cClasse = QStringLiteral("TFrmTabCadIniVinculo");
    d.cTitulo = QStringLiteral("Funcionários");
    d.cChave = Chave;
    // The same width as the substitute employee's code in regrasTela, which is looked up through
    // the same procedure.
    d.nLarguraChave = 6;
    d.cProcedureChave = QStringLiteral("SpFpFunc_Uni");
    d.bChaveComEmpresa = true;
    d.cMsgChaveZero = QStringLiteral("Código do funcionário obrigatório !");
    d.cMsgChaveInexistente = QStringLiteral("Funcionário não cadastrado !");
    d.cConsulta = QStringLiteral("TABFPFUNC");
    d.nOpcaoConsulta = 1;
    d.cCampoAposConsulta = QStringLiteral("cxTxtNomef_Func");
    d.cUltimoCampo = QStringLiteral("cxCmbCestr_Fun3");
    d.cMenuAjuda = QStringLiteral("764");
    d.tabelas = funcionario::fTabelasFuncionario();
    d.cNomePaginas = QStringLiteral("PagFuncionario");
    d.abas = {QStringLiteral("Vínculo Empregatício"), QStringLiteral("Informações Pessoais - I"),
              QStringLiteral("Informações Pessoais - II"), QStringLiteral("Estagiário (S-2300)")};
    // Each code field shows its description once loaded (in the pages' order).
    d.regrasAoCarregar = {QStringLiteral("cxTxtLocal_Func"), QStringLiteral("cxTxtCargo_Func"),
                          QStringLiteral("cxTxtSindi_Func"), QStringLiteral("cxTxtHorar_Func"),
                          QStringLiteral("cxTxtCusto_Func"), QStringLiteral("cxTxtGraui_Func"),
                          QStringLiteral("cxTxtLcNas_Func"), QStringLiteral("cxTxtPnasc_Fun3"),
                          QStringLiteral("cxTxtPnaci_Fun3"), QStringLiteral("cxTxtMunic_Func"),
                          QStringLiteral("cxTxtPresi_Fun3"), QStringLiteral("cxTxtSubst_Fun3"),
                          QStringLiteral("cxTxtIeMun_Estg"), QStringLiteral("cxTxtAiMun_Estg")};
    return d;
}

// A rule that counts only for a field the user can edit: silent while the
// record is loaded and for a field correction mode locked.
bool fAplicaHabilitado(const TTelaCadastro& tela, const QString& cCampo)
{
    // A name with no control counts as not editable, so the rules that ask here let the value
    // through instead of failing on a field the user cannot reach.
    const QWidget* c = tela.controle(cCampo);
    return !tela.emCarregamento() && c && c->isEnabled();
}

QPlainTextEdit* memo(const TTelaCadastro& tela, const QString& cNome)
{
    // The empty name has to be caught first: findChild takes a null name as "any name" and would
    // return the first memo it met, which a rule without a second memo would then clear.
    return cNome.isEmpty() ? nullptr : tela.findChild<QPlainTextEdit*>(cNome);
}

// Reads the current row of the shared dataset, so call it right after fAbrirProcedure succeeds and
// before anything else opens a procedure. The leading space is part of how descriptions are shown.
QString descricao(const QString& cColuna)
{
    return QLatin1Char(' ') + Dm->IdsKorven.field(cColuna).asString().trimmed();
}

// A code looked up by its "_Uni" procedure: zero-padded, memos cleared; a
// value above 0 must be found (with the login company first when bEmpresa).
struct TCodigoFuncionario {
    QString cCampo;
    int nLargura;
    QString cProcedure;
    bool bEmpresa;
    // cColuna feeds cMemo and cColuna2 feeds cMemo2. A code with a single description leaves the
    // second pair empty; memo then returns null and that step is skipped.
    QString cColuna, cMemo, cColuna2, cMemo2;
    QString cMensagem;
    bool bSoHabilitado;  // the lookup counts only for an editable field
};

// The struct is captured by value because the rule runs long after the temporary passed to this
// function is gone.
TRegraCadastro fRegraCodigo(const TCodigoFuncionario& c)
{
    return {c.cCampo, TEscopo::SenderOuTodas, [c](TTelaCadastro& tela) {
                // Text without digits, or with more digits than an int holds, becomes 0 and is
                // treated as a field left blank. With a width of 4, "12" is rewritten as "0012"
                // and looked up as 12.
                const int n = fSomenteNumeros(tela.fTexto(c.cCampo)).toInt();
                pDefinirTextoCampo(tela.controle(c.cCampo), fFormatarNumero(n, c.nLargura));
                // Cleared before the lookup, so a code that is blank or not found never keeps the
                // description of the previous one.
                for (const QString& m : {c.cMemo, c.cMemo2})
                    if (QPlainTextEdit* e = memo(tela, m))
                        e->clear();
                if (n <= 0)
                    return true;
                const QVariantList args = c.bEmpresa ? QVariantList{IntEmpresaAtual, n} : QVariantList{n};
                // With bSoHabilitado set, an unknown code passes with empty memos while the record
                // loads or the field is locked, so an old record can still be opened. Without it,
                // an unknown code fails in those cases too.
                if (!fAbrirProcedure(c.cProcedure, args))
                    return (c.bSoHabilitado && !fAplicaHabilitado(tela, c.cCampo)) || tela.fFalhar(c.cCampo, c.cMensagem);
                if (QPlainTextEdit* e = memo(tela, c.cMemo))
                    e->setPlainText(descricao(c.cColuna));
                // The second text goes in trimmed, without the leading space that descricao adds
                // to the first.
                if (QPlainTextEdit* e = memo(tela, c.cMemo2))
                    e->setPlainText(Dm->IdsKorven.field(c.cColuna2).asString().trimmed());
                return true;
            }};
}

TRegraCadastro fRegraMunicipio(const QString& cCampo, const QString& cMemo, const QString& cMemoEstado)
{
    // One lookup fills two memos, the name and the state, from the same row. The code is padded to
    // 5 digits, so "123" becomes "00123", and an unknown one fails only in an editable field.
    return fRegraCodigo({cCampo, 5, QStringLiteral("SpGrMuni_Uni"), false, QStringLiteral("DESCR_MUNI"), cMemo,
                         QStringLiteral("ESTAD_MUNI"), cMemoEstado, QStringLiteral("Município não cadastrado !"), true});
}

// A country: 0 or empty empties the field and passes; any other must exist.
TRegraCadastro fRegraPais(const QString& cCampo, const QString& cMemo)
{
    return {cCampo, TEscopo::SenderOuTodas, [cCampo, cMemo](TTelaCadastro& tela) {
                // Used here without a null check, so cMemo must name a memo that exists on the
                // screen, unlike the optional memos of fRegraCodigo.
                memo(tela, cMemo)->clear();
                const int n = fSomenteNumeros(tela.fTexto(cCampo)).toInt();
                if (n == 0) {
                    pDefinirTextoCampo(tela.controle(cCampo), QString());
                    return true;
                }
                pDefinirTextoCampo(tela.controle(cCampo), fFormatarNumero(n, 3));
                // There is no exemption for loading or locked fields: a country code such as 15,
                // shown as "015", must be found even then, or the rule fails.
                if (!fAbrirProcedure(QStringLiteral("SpFpPais_Uni"), {n}))
                    return tela.fFalhar(cCampo, QStringLiteral("Código do País Inválido !"));
                memo(tela, cMemo)->setPlainText(descricao(QStringLiteral("Descr_Pais")));
                return true;
            }};
}

// A judicial process typed by its number must be one of the company's.
TRegraCadastro fRegraProcesso(const QString& cCampo)
{
    return {cCampo, TEscopo::SenderOuTodas, [cCampo](TTelaCadastro& tela) {
                const QString numero = tela.fTexto(cCampo).trimmed();
                // Only the test is numeric. The lookup below receives the trimmed text as typed,
                // so leading zeros and punctuation in the process number still count.
                if (fValorNumerico(numero) <= 0)
                    return true;
                return fAbrirProcedure(QStringLiteral("SpFpProc_Uni"), {IntEmpresaAtual, numero}) ||
                       tela.fFalhar(cCampo, QStringLiteral("Número do Processo não cadastrado !"));
            }};
}

TRegraCadastro fRegraCnpjOuCpf(const QString& cCampo)
{
    return {cCampo, TEscopo::SenderOuTodas, [cCampo](TTelaCadastro& tela) {
                // Emptiness is judged on the raw text, before the digits are extracted. A field
                // holding only letters is therefore not blank: it yields no digits, matches
                // neither length and fails.
                if (tela.fTexto(cCampo).trimmed().isEmpty())
                    return true;
                const QString d = fSomenteNumeros(tela.fTexto(cCampo));
                // The digit count picks the document, and the check digits must also hold. The
                // mask goes on only after success; it undoes the digits-only form that eventFilter
                // gives the field on focus, and a refused value stays as it was typed.
                if (d.size() == 11 && fValidarCPF(d, true)) {
                    pDefinirTextoCampo(tela.controle(cCampo), fAplicarMascara(MascaraCpf, d));
                    return true;
                }
                if (d.size() == 14 && fValidarCNPJ(d, true)) {
                    pDefinirTextoCampo(tela.controle(cCampo), fAplicarMascara(MascaraCnpj, d));
                    return true;
                }
                return tela.fFalhar(cCampo, QStringLiteral("Inscrição inválida! Informe um CNPJ ou CPF válido."));
            }};
}

// The work place: 0 only when the company does not require one.
bool fRegraLocal(TTelaCadastro& tela)
{
    // fRegraCusto also runs this rule, so checking a cost centre pads the work place again,
    // refreshes its memo and can fail on it.
    const QString campo = QStringLiteral("cxTxtLocal_Func");
    const int n = fSomenteNumeros(tela.fTexto(campo)).toInt();
    pDefinirTextoCampo(tela.controle(campo), fFormatarNumero(n, 4));
    memo(tela, QStringLiteral("cxMmLocal_Func"))->clear();
    if (n == 0)
        return !BolLocalObrigatorio || tela.fFalhar(campo, QStringLiteral("Local de Trabalho obrigatório !"));
    // An unknown work place stops only a user who can edit the field; while loading or locked it
    // passes with an empty memo. The lookup includes the company, so the same number may exist in
    // one company and not in another.
    if (!fAbrirProcedure(QStringLiteral("SpFpLoca_Uni"), {IntEmpresaAtual, n}))
        return !fAplicaHabilitado(tela, campo) || tela.fFalhar(campo, QStringLiteral("Local de Trabalho não cadastrado !"));
    memo(tela, QStringLiteral("cxMmLocal_Func"))->setPlainText(descricao(QStringLiteral("DESCR_LOCA")));
    return true;
}

// The cost centre in the company's mask; its last level filled; one of the work place's.
bool fRegraCusto(TTelaCadastro& tela)
{
    // The work place goes first because the cost centre is looked up within it below. When it
    // fails, its own message is the one shown and the cost centre is left untouched.
    if (!fRegraLocal(tela))
        return false;
    const QString campo = QStringLiteral("cxTxtCusto_Func");
    const QString mascara = StrMascaraCusto.trimmed();
    const QString d = fSomenteNumeros(tela.fTexto(campo));
    // With a mask, the digits are poured into it whatever punctuation was typed; without one, the
    // trimmed text is used as it stands.
    const QString custo = mascara.isEmpty() ? tela.fTexto(campo).trimmed() : fAplicarMascara(mascara, d, QStringLiteral("E"));
    pDefinirTextoCampo(tela.controle(campo), custo);
    QPlainTextEdit* m = memo(tela, QStringLiteral("cxMmCusto_Func"));
    m->clear();
    // Whether a cost centre is mandatory depends on the company having a mask. This test ignores
    // fAplicaHabilitado, so with a mask a zero fails during loading as well.
    if (d.toLongLong() == 0)
        return mascara.isEmpty() || tela.fFalhar(campo, QStringLiteral("Centro de Custo obrigatório !"));
    const bool aplica = fAplicaHabilitado(tela, campo);
    // The last dot is located in the mask and then used as a position in the masked value, which
    // works because both share one layout. With the mask "##.###" the dot is at 2 and the last
    // level is the 3 characters from position 3: "01.000" is refused and "01.002" goes on. A mask
    // without dots has no levels to check.
    const qsizetype ponto = mascara.lastIndexOf(u'.');
    if (aplica && ponto >= 0 && custo.mid(ponto + 1, mascara.size() - ponto - 1).toLongLong() == 0)
        return tela.fFalhar(campo, QStringLiteral("Informe o último nível do Centro de Custo !"));
    // The payroll product keeps cost centres as written in the mask.
    const int local = fSomenteNumeros(tela.fTexto(QStringLiteral("cxTxtLocal_Func"))).toInt();
    if (!fAbrirProcedure(QStringLiteral("SpGrCust_Uni"), {IntEmpresaAtual, local, custo}))
        return !aplica || tela.fFalhar(campo, QStringLiteral("Centro de Custo não cadastrado !"));
    m->setPlainText(descricao(QStringLiteral("Descr_Cust")));
    return true;
}

// The street type of a group: 8 digits are a CEP to look up; a type that
// TabGrLogr lacks opens the street-type register.
TRegraCadastro fRegraTipoLogradouro(const QString& cCampo, const QString& cGrupo, const QString& cCep)
{
    // Bound to the sender alone, unlike the other rules here: it can overwrite an address and open
    // another screen, effects that must not be repeated when all fields are checked together.
    return {cCampo, TEscopo::ApenasSender, [cCampo, cGrupo, cCep](TTelaCadastro& tela) {
                const QString digitado = tela.fTexto(cCampo);
                // The user may type a CEP into the street type field. "12345-678" has 8 digits, so
                // it is copied to the group's CEP field and queried, which fills in the rest of
                // the address.
                if (fSomenteNumeros(digitado).size() == 8) {
                    pDefinirTextoCampo(tela.controle(cCep), digitado);
                    pConsultarCepGrupo(tela, cGrupo);
                }
                // Read again rather than reusing digitado, because a successful query has replaced
                // the CEP in this field with a street type.
                const QString tipo = tela.fTexto(cCampo).trimmed();
                if (!tipo.isEmpty())
                    TFrmTabCadIniVinculo::pVerificarTipoLogradouro(tipo);
                return true;
            }};
}

// A work-card entry required by FUNC 11 for the regime 1.
TRegraCadastro fRegraCtps(const QString& cCampo, const QString& cMensagem)
{
    return {cCampo, TEscopo::SenderOuTodas, [cCampo, cMensagem](TTelaCadastro& tela) {
                // The cast holds because regrasTela is handed only to this class's constructor, so
                // the screen passed in is always a TFrmTabCadIniVinculo.
                const auto& t = static_cast<const TFrmTabCadIniVinculo&>(tela);
                // Both conditions must hold for the entry to be required. The regime comes from
                // the member that fObter fills from REGIM_FUNC, not from the control on the
                // screen.
                if (fParametroFolha(QStringLiteral("FUNC"), QStringLiteral("11"), QStringLiteral("0")) != QLatin1String("1") ||
                    t.nRegim_Func != 1)
                    return true;
                return !tela.fTexto(cCampo).trimmed().isEmpty() || tela.fFalhar(cCampo, cMensagem);
            }};
}

// The text of an education level after its code ("Ensino médio completo");
// empty for a number that is no level (the list has no 10).
QString fDescricaoGrauInstrucao(int nCodigo)
{
    // i is a position in the list, not a code: the list skips the number 10, so the two can
    // differ. The search therefore compares the number written in each line and stops at the first
    // empty line, which marks the end.
    for (int i = 1;; ++i) {
        const QString linha = fGrauInstrucao(i);
        if (linha.isEmpty())
            return {};
        // The code is what stands before the first hyphen. In a line of the form "07-Text" it is
        // 7, and mid(3, 30) drops the two digits and the hyphen and keeps up to 30 characters.
        if (linha.section(u'-', 0, 0).trimmed().toInt() == nCodigo)
            return linha.mid(3, 30);
    }
}

TRegraCadastro fRegraDdd(const QString& cCampo)
{
    return {cCampo, TEscopo::SenderOuTodas, [cCampo](TTelaCadastro& tela) {
                // Only trims the area code; it checks nothing and cannot fail.
                pDefinirTextoCampo(tela.controle(cCampo), tela.fTexto(cCampo).trimmed());
                return true;
            }};
}

forms::TTabelaRegras regrasTela()
{
    // Good for the ASCII control, procedure and column names only. Accented messages stay in
    // QStringLiteral, because the bytes of a UTF-8 literal read as Latin-1 would come out garbled.
    const auto s = [](const char* t) { return QString::fromLatin1(t); };
    return {
        forms::fRegraObrigatorio(s("cxTxtNomef_Func"), QStringLiteral("Nome obrigatório !")),
        fRegraProcesso(s("cxTxtAlvar_Fun3")),
        {s("cxDatDtadm_Func"), TEscopo::SenderOuTodas,
         [](TTelaCadastro& tela) {
             return fDataValida(tela.fTexto(QStringLiteral("cxDatDtadm_Func")).trimmed()) ||
                    tela.fFalhar(QStringLiteral("cxDatDtadm_Func"), QStringLiteral("Informe uma Data de Admissão válida !"));
         }},
        {s("cxTxtCargo_Func"), TEscopo::SenderOuTodas,
         [](TTelaCadastro& tela) {
             const QString campo = QStringLiteral("cxTxtCargo_Func");
             const int n = fSomenteNumeros(tela.fTexto(campo)).toInt();
             pDefinirTextoCampo(tela.controle(campo), fFormatarNumero(n, 4));
             memo(tela, QStringLiteral("cxMmCargo_Func"))->clear();
             // A blank job code is refused only when FUNC 10 is "1", the same parameter that makes
             // the CPF mandatory further down.
             if (n == 0)
                 return fParametroFolha(QStringLiteral("FUNC"), QStringLiteral("10"), QStringLiteral("0")) != QLatin1String("1") ||
                        tela.fFalhar(campo, QStringLiteral("Informe o Cargo !"));
             // Job codes are looked up without the company, unlike work places and cost centres.
             if (!fAbrirProcedure(QStringLiteral("SpFpCarg_Uni"), {n}))
                 return !fAplicaHabilitado(tela, campo) || tela.fFalhar(campo, QStringLiteral("Cargo não cadastrado !"));
             memo(tela, QStringLiteral("cxMmCargo_Func"))->setPlainText(descricao(QStringLiteral("DESCR_CARG")));
             return true;
         }},
        {s("cxTxtLocal_Func"), TEscopo::SenderOuTodas, fRegraLocal},
        {s("cxTxtCusto_Func"), TEscopo::SenderOuTodas, fRegraCusto},
        fRegraCodigo({s("cxTxtSindi_Func"), 4, s("SpFpSind_Uni"), false, s("DESCR_SIND"), s("cxMmSindi_Func"), {}, {},
                      QStringLiteral("Sindicato não cadastrado !"), true}),
        fRegraCodigo({s("cxTxtHorar_Func"), 4, s("SpFpHorc_Uni"), false, s("DESCR_HORC"), s("cxMmHorar_Func"), {}, {},
                      QStringLiteral("Tabela de Horários não cadastrada !"), true}),
        fRegraProcesso(s("cxTxtPesta_Fun3")),
        forms::fRegraCnpj(s("cxTxtCnpjs_Fun3"), QStringLiteral("CNPJ do Vínculo Anterior Inválido !")),
        // The CPF's check digits also at the save, not only on Enter.
        {s("cxTxtNocpf_Func"), TEscopo::SenderOuTodas,
         [](TTelaCadastro& tela) {
             const QString campo = QStringLiteral("cxTxtNocpf_Func");
             const QString d = fSomenteNumeros(tela.fTexto(campo));
             // A CPF that was typed must be valid whatever the parameters say; FUNC 10 decides
             // only whether it may be left blank.
             if (!d.isEmpty() && !fValidarCPF(d, true))
                 return tela.fFalhar(campo, QStringLiteral("CPF inválido !"));
             if (d.isEmpty() &&
                 fParametroFolha(QStringLiteral("FUNC"), QStringLiteral("10"), QStringLiteral("0")) == QLatin1String("1"))
                 return tela.fFalhar(campo, QStringLiteral("Informe o CPF !"));
             return true;
         }},
        {s("cxTxtNopis_Func"), TEscopo::SenderOuTodas,
         [](TTelaCadastro& tela) {
             const QString d = fSomenteNumeros(tela.fTexto(QStringLiteral("cxTxtNopis_Func")));
             return d.isEmpty() || fValidarPIS(d) || tela.fFalhar(QStringLiteral("cxTxtNopis_Func"), QStringLiteral("PIS inválido !"));
         }},
        {s("cxTxtGraui_Func"), TEscopo::SenderOuTodas,
         [](TTelaCadastro& tela) {
             const QString campo = QStringLiteral("cxTxtGraui_Func");
             QPlainTextEdit* m = memo(tela, QStringLiteral("cxMmGraui_Func"));
             const int n = fSomenteNumeros(tela.fTexto(campo)).toInt();
             // Blank or zero means no level was given: the field is emptied instead of showing
             // "00", and the rule passes.
             if (n <= 0) {
                 pDefinirTextoCampo(tela.controle(campo), QString());
                 m->clear();
                 return true;
             }
             pDefinirTextoCampo(tela.controle(campo), fFormatarNumero(n, 2));
             // An unknown level gives an empty description, which leaves just the added space in
             // the memo; the comparison below detects exactly that. A 10, for example, leaves " "
             // and fails, so the two lines must change together.
             m->setPlainText(QLatin1Char(' ') + fDescricaoGrauInstrucao(n));
             return m->toPlainText() != QLatin1String(" ") ||
                    tela.fFalhar(campo, QStringLiteral("Grau de Instrução Inválido !"));
         }},
        fRegraMunicipio(s("cxTxtLcNas_Func"), s("cxMmLcNas_Func"), s("cxMmLcNas_Muni")),
        fRegraPais(s("cxTxtPnasc_Fun3"), s("cxMmPnasc_Fun3")),
        fRegraPais(s("cxTxtPnaci_Fun3"), s("cxMmPnaci_Fun3")),
        fRegraCtps(s("cxTxtNumcp_Func"), QStringLiteral("Informe o Número da CTPS !")),
        fRegraCtps(s("cxTxtSercp_Func"), QStringLiteral("Informe a série da CTPS !")),
        fRegraTipoLogradouro(s("cxTxtTpend_Func"), QString(), s("cxTxtNocep_Func")),
        fRegraMunicipio(s("cxTxtMunic_Func"), s("cxMmMunic_Func"), s("cxMmEstad_Muni")),
        fRegraPais(s("cxTxtPresi_Fun3"), s("cxMmPresi_Fun3")),
        fRegraDdd(s("cxTxtNoddd_Func")),
        fRegraDdd(s("cxTxtNoddd_Fun3")),
        fRegraCnpjOuCpf(s("cxTxtCtemp_Fun3")),
        fRegraCnpjOuCpf(s("cxTxtPtemp_Fun3")),
        fRegraCodigo({s("cxTxtSubst_Fun3"), 6, s("SpFpFunc_Uni"), true, s("NOMEF_FUNC"), s("cxMmSubst_Fun3"), {}, {},
                      QStringLiteral("Funcionário Substituído Não Existente !"), false}),
        fRegraCnpjOuCpf(s("cxTxtIapre_Fun3")),
        fRegraTipoLogradouro(s("cxTxtIeTpe_Estg"), s("Ie"), s("cxTxtIeCep_Estg")),
        forms::fRegraCnpj(s("cxTxtIeCgc_Estg"), QStringLiteral("CNPJ da Instituição de Ensino inválido !")),
        fRegraMunicipio(s("cxTxtIeMun_Estg"), s("cxMmIeMun_Estg"), s("cxMmIeMun_Muni")),
        fRegraTipoLogradouro(s("cxTxtAiTpe_Estg"), s("Ai"), s("cxTxtAiCep_Estg")),
        forms::fRegraCnpj(s("cxTxtAiCgc_Estg"), QStringLiteral("CNPJ do Agente de Integração Inválido !")),
        fRegraMunicipio(s("cxTxtAiMun_Estg"), s("cxMmAiMun_Estg"), s("cxMmAiMun_Muni")),
        forms::fRegraCpf(s("cxTxtSeCpf_Estg"), QStringLiteral("CPF do Supervisor de Estágio Inválido !")),
    };
}

}  // namespace

TCadastroTipoLogradouro pInstalarCadastroTipoLogradouro(TCadastroTipoLogradouro cadastro)
{
    // The old handler is moved out before the new one takes its place, then returned, so the
    // caller can install it again later and restore the previous behaviour.
    TCadastroTipoLogradouro anterior = std::move(cadastroTipoInstalado());
    cadastroTipoInstalado() = std::move(cadastro);
    return anterior;
}

// Does nothing when the type is already in the table; otherwise it opens the register for it. It
// reports no result, so fRegraTipoLogradouro passes whatever happens in the register.
void TFrmTabCadIniVinculo::pVerificarTipoLogradouro(const QString& cTipo)
{
    // Compared as text of the field's length: a type longer than the register's codes is simply not there.
    db::Query q(Dm->IdbKorven, &Dm->ItrKorven, QStringLiteral("Select Codig_Logr From TabGrLogr Where Cast(Codig_Logr As Varchar(60)) = :Tipo"));
    q.param(QStringLiteral("Tipo")).setString(cTipo.trimmed());
    q.open();
    if (!q.eof())
        return;
    // An installed handler replaces the form entirely; TFrmTipLog is used only when none is
    // installed.
    if (cadastroTipoInstalado())
        cadastroTipoInstalado()(cTipo.trimmed());
    else
        TFrmTipLog::fCadTipLog(cTipo.trimmed());
}

void pConsultarCepGrupo(TTelaCadastro& tela, const QString& cGrupo)
{
    // An empty group stands for the employee's own address, whose control names follow another
    // pattern than those of the groups "Ie" and "Ai".
    const bool endereco = cGrupo.isEmpty();
    // Gives the control name for either pattern. The group "Ie" with "Cep" makes
    // "cxTxtIeCep_Estg", while an empty group returns the first argument unchanged.
    const auto nome = [&](const char* campoEndereco, const char* campoGrupo) {
        return endereco ? QString::fromLatin1(campoEndereco)
                        : QStringLiteral("cxTxt%1%2_Estg").arg(cGrupo, QString::fromLatin1(campoGrupo));
    };
    rEndereco e;
    pConsultarCEP(fSomenteNumeros(tela.fTexto(nome("cxTxtNocep_Func", "Cep"))), true, e);
    // A failed query leaves the address already on the screen as it was.
    if (e.bErro)
        return;
    pDefinirTextoCampo(tela.controle(nome("cxTxtTpend_Func", "Tpe")), e.cTipoEndereco);
    pDefinirTextoCampo(tela.controle(nome("cxTxtEnder_Func", "End")), e.cLogradouro);
    // Only the employee's own address has its complement filled in; for the groups it is left out.
    if (endereco)
        pDefinirTextoCampo(tela.controle(QStringLiteral("cxTxtCompl_Func")), e.cComplemento);
    pDefinirTextoCampo(tela.controle(nome("cxTxtBairr_Func", "Bai")), e.cBairro);
    const QString municipio = nome("cxTxtMunic_Func", "Mun");
    pDefinirTextoCampo(tela.controle(municipio), e.cCodMunicInternoSist);
    // Setting the code alone would leave the name and state memos of the previous municipality.
    // Running its rule pads the code to 5 digits and refreshes both from the new row.
    tela.fValidarCampo(tela.controle(municipio));
}

TFrmTabCadIniVinculo::TFrmTabCadIniVinculo(QWidget* AOwner, TCriacao eCriacao)
    : TTelaCadastro(AOwner, definicaoTela(), funcionario::fCamposFuncionario(), regrasTela(), eCriacao)
{
    // Finds its buttons by name, so it can run only after the base constructor has created the
    // controls.
    pLigarBotoes();
    for (const char* cep : {"cxTxtNocep_Func", "cxTxtIeCep_Estg", "cxTxtAiCep_Estg"})
        connect(findChild<QLineEdit*>(QString::fromLatin1(cep)), &QLineEdit::textChanged, this, [this] { pAjustarCampos(); });
    // Sets the starting state; the signals connected above fire only on later changes.
    pAjustarCampos();
}

bool TFrmTabCadIniVinculo::fCorrigirCampo(int nEvento, const QString& cCampo)
{
    // The analyser's PIS-or-INSS rule corrects the PIS.
    const QString campo = cCampo.toUpper() == QLatin1String("NOPIS_INSSF_FUNC") ? QStringLiteral("NOPIS_FUNC") : cCampo;
    return fCorrigir<TFrmTabCadIniVinculo>(nEvento, campo);
}

void TFrmTabCadIniVinculo::pLigarBotoes()
{
    const auto botao = [this](const QString& nome) { return findChild<QAbstractButton*>(nome); };
    // Used after a lookup has filled a field: runs its rule, so the padding and description follow
    // the new code, then returns the focus, which a disabled control cannot take. The click
    // handlers keep copies of it because they outlive this function.
    const auto validarEFocar = [this](const QString& campo) {
        fValidarCampo(controle(campo));
        if (QWidget* c = controle(campo); c && c->isEnabled())
            c->setFocus();
    };
    // Lookups whose key goes into the field.
    struct TBotaoConsulta {
        const char* botao;
        const char* campo;
        const char* tabela;
        int opcao;
        // When false, the lookup receives 0 in place of the current company.
        bool empresa;
    };
    static const TBotaoConsulta consultas[] = {
        {"cxButLocal_Func", "cxTxtLocal_Func", "TABFPLOCA", 2, true},
        {"cxButCargo_Func", "cxTxtCargo_Func", "TABFPCARG", 1, false},
        {"cxButSindi_Func", "cxTxtSindi_Func", "TABFPSIND", 2, false},
        {"cxButHorar_Func", "cxTxtHorar_Func", "TABFPHORC", 2, false},
        {"cxButLcnas_Func", "cxTxtLcNas_Func", "TABGRMUNI", 2, false},
        {"cxButPnasc_Fun3", "cxTxtPnasc_Fun3", "TABFPPAIS", 2, false},
        {"cxButPnaci_Fun3", "cxTxtPnaci_Fun3", "TABFPPAIS", 2, false},
        {"cxButMunic_Func", "cxTxtMunic_Func", "TABGRMUNI", 2, false},
        {"cxButPresi_Fun3", "cxTxtPresi_Fun3", "TABFPPAIS", 2, false},
        {"cxButSubst_Fun3", "cxTxtSubst_Fun3", "TABFPFUNC", 1, false},
        {"cxButIeMun_Estg", "cxTxtIeMun_Estg", "TABGRMUNI", 2, false},
        {"cxButAiMun_Estg", "cxTxtAiMun_Estg", "TABGRMUNI", 2, false},
    };
    for (const TBotaoConsulta& c : consultas) {
        const QString campo = QString::fromLatin1(c.campo);
        // The row and the field name are captured by value: the click comes long after the loop
        // variables are gone.
        connect(botao(QString::fromLatin1(c.botao)), &QAbstractButton::clicked, this, [this, c, campo, validarEFocar] {
            // A lookup closed without a choice returns nothing; the field then keeps its value and
            // only gets the focus back.
            if (const auto chave = fConsultar(QString::fromLatin1(c.tabela), c.opcao, c.empresa ? IntEmpresaAtual : 0)) {
                pDefinirTextoCampo(controle(campo), *chave);
                validarEFocar(campo);
            } else if (QWidget* w = controle(campo); w && w->isEnabled()) {
                w->setFocus();
            }
        });
    }
    // The cost centre's key carries its work place: "work place;cost centre".
    connect(botao(QStringLiteral("cxButCusto_Func")), &QAbstractButton::clicked, this, [this, validarEFocar] {
        const QString campo = QStringLiteral("cxTxtCusto_Func");
        if (const auto chave = fConsultar(QStringLiteral("TABGRCUST"), 2, IntEmpresaAtual)) {
            // A key such as "12;01.002" gives work place 12 and cost centre 01.002. Both must be
            // set before validating, because fRegraCusto looks for the cost centre inside the work
            // place shown on the screen.
            pDefinirTextoCampo(controle(QStringLiteral("cxTxtLocal_Func")), chave->section(u';', 0, 0));
            pDefinirTextoCampo(controle(campo), chave->section(u';', 1, 1));
            validarEFocar(campo);
        } else {
            controle(campo)->setFocus();
        }
    });
    // The processes' key is "company;type;number": the number goes in, unchecked.
    for (const char* nome : {"cxTxtAlvar_Fun3", "cxTxtPesta_Fun3"}) {
        const QString campo = QString::fromLatin1(nome);
        // The button name is derived from the field's, "cxTxtAlvar_Fun3" giving "cxButAlvar_Fun3",
        // so renaming one of the pair without the other breaks the connection.
        const QString nomeBotao = QString(campo).replace(QStringLiteral("cxTxt"), QStringLiteral("cxBut"));
        connect(botao(nomeBotao), &QAbstractButton::clicked, this, [this, campo] {
            // From a key such as "1;2;345" only "345" is kept. fRegraProcesso checks it later,
            // when the field itself is validated.
            if (const auto chave = fConsultar(QStringLiteral("TABFPPROC"), 2, IntEmpresaAtual))
                pDefinirTextoCampo(controle(campo), chave->section(u';', 2, 2));
            controle(campo)->setFocus();
        });
    }
    connect(botao(QStringLiteral("cxButGraui_Func")), &QAbstractButton::clicked, this, [this, validarEFocar] {
        const QString linha = TFrmListValores::Consulta(QStringLiteral("GRAUI_FUNC"));
        const QString campo = QStringLiteral("cxTxtGraui_Func");
        if (linha.trimmed().isEmpty()) {
            controle(campo)->setFocus();
            return;
        }
        // The first two characters of the chosen line are the code; the rule run next rewrites it
        // and fills in the description.
        pDefinirTextoCampo(controle(campo), linha.left(2));
        validarEFocar(campo);
    });
    // pAjustarCampos enables this button only in edit mode and with 8 digits in the CEP.
    connect(botao(QStringLiteral("cxButNocep_Func")), &QAbstractButton::clicked, this,
            [this] { pConsultarCepGrupo(*this, QString()); });
    connect(botao(QStringLiteral("cxButIeCep_Estg")), &QAbstractButton::clicked, this,
            [this] { pConsultarCepGrupo(*this, QStringLiteral("Ie")); });
    connect(botao(QStringLiteral("cxButAiCep_Estg")), &QAbstractButton::clicked, this,
            [this] { pConsultarCepGrupo(*this, QStringLiteral("Ai")); });
}

std::unique_ptr<TRecord> TFrmTabCadIniVinculo::fObter(int nCodigo)
{
    std::unique_ptr<TTabFpFunc> func = T2100DAO().ObterFunc(nCodigo);
    // Kept in the form because the rules receive the screen and not the record; fRegraCtps reads
    // it from here.
    nRegim_Func = func->value(QStringLiteral("REGIM_FUNC")).toInt();
    return func;
}

bool TFrmTabCadIniVinculo::fGravar(const TRecord& registro)
{
    // The cast relies on the records of this screen being TTabFpFunc, as both fObter and
    // fNovoRegistro create them.
    return T2100DAO().GravarFunc(static_cast<const TTabFpFunc&>(registro));
}

std::unique_ptr<TRecord> TFrmTabCadIniVinculo::fNovoRegistro() const
{
    auto func = std::make_unique<TTabFpFunc>();
    func->setValue(QStringLiteral("EMPRE_FUNC"), IntEmpresaAtual);
    // The three parts are created along with the record, so that fParte has an object to return
    // for the controls whose columns live in them.
    func->TABFPFUN2 = new TTabFpFun2;
    func->TABFPFUN3 = new TTabFpFun3;
    func->TABFPESTG = new TTabFpEstg;
    return func;
}

TRecord* TFrmTabCadIniVinculo::fParte(TRecord& registro, const QString& cRegistro) const
{
    auto& func = static_cast<TTabFpFunc&>(registro);
    if (cRegistro == funcionario::ParteFun2)
        return func.TABFPFUN2.get();
    if (cRegistro == funcionario::ParteFun3)
        return func.TABFPFUN3.get();
    if (cRegistro == funcionario::ParteEstagio)
        return func.TABFPESTG.get();
    // A name that matches none of the three parts, an empty one included, means the main record.
    // The pointers returned here still belong to registro and must not be deleted or kept beyond
    // it.
    return &registro;
}

bool TFrmTabCadIniVinculo::fValidarChaveExtra()
{
    // Without the right to view employees the key itself is refused, which stops the user before a
    // record is shown.
    if (funcionario::fAcessoUsuario(QStringLiteral("SINCLUSAO")) == QLatin1String("0"))
        return fFalhar(Chave, QStringLiteral("Usuário nao possui permissão para visualizar dados dos funcionário !"));
    // Only the value "2" locks the salary; anything else allows changes. This must be set before
    // pAjustarCampos runs for the record, since that method reads it.
    bAltSalar = funcionario::fAcessoUsuario(QStringLiteral("ALTSALAR")) != QLatin1String("2");
    return true;
}

void TFrmTabCadIniVinculo::pAjustarCampos()
{
    // Both conditions are needed: edit mode alone would open the salary to a user whose access
    // denies changing it. This also runs on each change of a CEP, so it must stay cheap and
    // repeatable.
    if (QWidget* salario = controle(QStringLiteral("cxTxtSalar_Func")))
        salario->setEnabled(emEdicao() && bAltSalar);
    // The address's CEP button only for a CEP of 8 digits.
    if (QWidget* cep = controle(QStringLiteral("cxButNocep_Func")))
        cep->setEnabled(emEdicao() && fSomenteNumeros(fTexto(QStringLiteral("cxTxtNocep_Func"))).size() == 8);
}

void TFrmTabCadIniVinculo::pPreencherDadosRegistro()
{
    funcionario::pPreencherChavesFuncionario(*FPainelControle, FDadosPainelControle, fTexto(Chave));
}

void TFrmTabCadIniVinculo::pRegistrarDados()
{
    funcionario::pRegistrarAlteracaoFuncionario(*FPainelControle, FDadosPainelControle, fTexto(Chave));
}

void TFrmTabCadIniVinculo::pMostrarAvisos()
{
    // The category is the number in the first three characters of the combo's text, so "101 - ..."
    // gives 101; a blank text gives 0.
    const int categoria = fTexto(QStringLiteral("cxCmbCateg_Fun3")).left(3).toInt();
    const auto& semVinculo = panel::TTelaDeFuncionario::categoriasTrabSemVinculo();
    const bool trabSemVinculo = std::find(semVinculo.begin(), semVinculo.end(), categoria) != semVinculo.end();
    // A category listed as having no employment bond is checked against the eSocial event S-2300,
    // and the others against S-2200.
    fMostrarAvisosCamposeSocial(trabSemVinculo ? 2300 : 2200, fCodigo(), IntEmpresaAtual, 0);
}

bool TFrmTabCadIniVinculo::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    // Entering the field strips the punctuation, "123.456.789/09" becoming "12345678909", and
    // fRegraCnpjOuCpf puts the right mask back. The event is not consumed, so the base class still
    // handles the focus.
    if (w && event->type() == QEvent::FocusIn && funcionario::CamposCnpjOuCpf.contains(w->objectName()))
        pDefinirTextoCampo(w, fSomenteNumeros(forms::fTextoCampo(w)));  // edited without its mask
    // Delete unticks nothing and removes no disability.
    if (w && event->type() == QEvent::KeyPress && w->objectName() == QLatin1String("cxChkDefic_Fun3") &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
        return true;
    // Everything except the blocked Delete key must reach the base class, or its own handling of
    // keys and focus would stop.
    return TTelaCadastro::eventFilter(watched, event);
}
