/*
 * Builds the field table of the employee registration screen: one row for each input, saying which
 * control shows it, which column of which record part holds it, how it is edited and when
 * correction mode locks it. Small builder functions produce the common kinds of row, and the page
 * functions append their rows to one table passed by reference. fCamposFuncionario starts that
 * table with the code and the name, calls the four page functions in order and returns it by
 * value. The lambdas stored in the rows run later, when a screen passes itself and its record to
 * them. Control, button and memo names are plain strings, so a misspelt one still compiles.
 */
#include "forms/cadastros/funcionario/CamposFuncionario.h"

#include "forms/cadastros/framework/TelaCadastro.h"
#include "foundation/cadastro/RotinasCadastro.h"
#include "foundation/routines/NumberRoutines.h"
#include "payroll/records/EmployeeRecords.h"
#include "platform/Currency.h"

#include <QComboBox>
#include <QLocale>

using forms::TCampoCadastro;
using forms::TTelaCadastro;
using forms::TTipoCampo;
using forms::TTrava;

namespace funcionario {

namespace {

// The hint of a control: its label without the closing " :".
QString dica(const char* rotulo)
{
    // The literals hold accented letters and are read as UTF-8, so this source has to stay saved
    // in that encoding. "Admissão :" comes out as "Admissão"; the first trim makes sure the colon
    // is the last character when it is tested.
    QString d = QString::fromUtf8(rotulo).trimmed();
    // Takes off one closing colon at most; a label without one keeps its text apart from the
    // trimmed blanks.
    if (d.endsWith(u':'))
        d.chop(1);
    // The second trim removes the blank that stood before the colon.
    return d.trimmed();
}

// Locked in correction mode when the number it holds is above 0.
std::function<bool(const TTelaCadastro&)> acimaDeZero(const QString& cNome)
{
    // cNome is captured by value because the function object lives in the table long after this
    // call has returned. "000012" gives 12 and locks; "0000" gives 0, and a blank text converts to
    // 0 as well, so both leave the control open for the correction.
    return [cNome](const TTelaCadastro& tela) { return fSomenteNumeros(tela.fTexto(cNome)).toLongLong() > 0; };
}
// Locked when its text is not blank.
std::function<bool(const TTelaCadastro&)> naoBranco(const QString& cNome)
{
    // Differs from acimaDeZero on zeros: a control showing "000" holds text, so it counts as
    // filled here and as empty there. Use this one where a code of zero is an answer in itself.
    return [cNome](const TTelaCadastro& tela) { return !tela.fTexto(cNome).trimmed().isEmpty(); };
}
// Lists whose empty state is no item: locked once an item is chosen.
std::function<bool(const TTelaCadastro&)> itemEscolhido(const QString& cNome)
{
    // Meant for rows with nPadrao = -1, where nothing is selected until the user picks an entry.
    // The first entry has index 0 and is a real choice, hence the test for 0 or more.
    return [cNome](const TTelaCadastro& tela) {
        // The cast gives null both when the screen has no control of that name and when the
        // control is not a combo box; the row then counts as not filled.
        auto* c = qobject_cast<const QComboBox*>(tela.controle(cNome));
        return c && c->currentIndex() >= 0;
    };
}

// A money field shown with thousands separators ("3.200,00").
std::function<void(TTelaCadastro&, const TRecord&)> carregarValor(const QString& cNome, const QString& cColuna,
                                                                   const QString& cParte)
{
    // The row's own column and part are repeated as arguments because this function is handed the
    // screen and the whole record, not the row. All three are copied into the lambda, which
    // outlives the call.
    return [cNome, cColuna, cParte](TTelaCadastro& tela, const TRecord& registro) {
        // The cast is unchecked: the screen using this table must load a TTabFpFunc, or a class
        // derived from it.
        const auto& func = static_cast<const TTabFpFunc&>(registro);
        // Two sources are known here: the internship part for ParteEstagio and the main record for
        // every other value of cParte. A money column in ParteFun2 or ParteFun3 would be looked
        // for in the main record, so such a row needs another branch first.
        const TRecord* parte = cParte == ParteEstagio ? static_cast<const TRecord*>(func.TABFPESTG.get()) : &registro;
        // An employee without an internship part leaves the control's text as it is; nothing is
        // written, not even a zero.
        if (!parte)
            return;
        const ::Currency valor = parte->value(cColuna).value<::Currency>();
        // The locale is fixed to Brazilian Portuguese, so the text does not depend on the
        // machine's settings: 3200 shows as "3.200,00" and 1234.5 as "1.234,50". Code that reads
        // the control back has to cope with the dots that group the thousands.
        forms::pDefinirTextoCampo(tela.controle(cNome),
                                  QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor.toDouble(), 'f', 2));
    };
}

// A CNPJ-or-CPF field: loaded as stored, saved as its digits.
TCampoCadastro cnpjOuCpf(const char* nome, const char* rotulo, const char* coluna, const char* cDica)
{
    // Both names are turned into QString once, since the row itself and its lambdas need them.
    const QString cNome = QString::fromLatin1(nome);
    const QString cColuna = QString::fromLatin1(coluna);
    // The 18 characters fit a CNPJ with its punctuation, "##.###.###/####-##"; a punctuated CPF
    // takes 14. Because either may be typed, the row is plain text without a mask. Page 3 and
    // ParteFun3 are built in, so a field of this kind elsewhere needs them as parameters.
    // Designated initializers must follow the order in which TCampoCadastro declares its members,
    // here and in the other builders; a member written out of order does not compile.
    return {.cNome = cNome, .cRotulo = QString::fromUtf8(rotulo), .cDica = QString::fromUtf8(cDica), .cColuna = cColuna,
            .tipo = TTipoCampo::Texto, .nTamanho = 18, .nAba = 3, .cRegistro = ParteFun3,
            .salvar =
                [cNome, cColuna](const TTelaCadastro& tela, TRecord& registro) {
                    // Writes straight to the third employee part, so the record given to the save
                    // must be a TTabFpFunc whose TABFPFUN3 exists. "111.222.333-44" is stored as
                    // "11122233344", and the result of setValue is passed on as the outcome. The
                    // lock test below looks for digits too: a control left with punctuation alone
                    // counts as empty, while a row of zeros counts as filled.
                    auto& func = static_cast<TTabFpFunc&>(registro);
                    return func.TABFPFUN3->setValue(cColuna, fSomenteNumeros(tela.fTexto(cNome)));
                },
            .preenchido = [cNome](const TTelaCadastro& tela) { return !fSomenteNumeros(tela.fTexto(cNome)).isEmpty(); }};
}

// The blank entry followed by the 27 federative units. The rows that use it give this same list as
// items and as codes, so what the user sees is what the column holds, and the blank stands for no
// state. Both uses follow any change made here, which keeps items and codes aligned.
const QStringList Estados = forms::fItensLista({"",   "AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT",
                                   "PA", "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"});

// Each entry opens with its three-digit code, the width the Categoria row declares with nCodigo =
// 3. The codes jump, so a position says nothing about them: 101 stands at position 1 and 111 at
// position 7. Long entries are split over adjacent literals, which the language joins; a comma is
// what ends an entry, so a lost comma silently fuses two categories into one.
const QStringList Categorias = forms::fItensLista(
    {"000 - Não informado", "101 - Empregado - Geral",
     "102 - Empregado - Trabalhador Rural por Pequeno Prazo da Lei 11.718/2008", "103 - Empregado - Aprendiz",
     "104 - Empregado - Doméstico", "105 - Empregado - contrato a termo firmado nos termos da Lei 9601/98",
     "106 - Trabalhador Temporário - contrato por prazo determinado nos termos da Lei 6019/74",
     "111 - Empregado - contrato de trabalho intermitente", "201 - Trabalhador Avulso - Portuário",
     "202 - Trabalhador Avulso - Não Portuário ",
     "301 - Servidor Público - Titular de Cargo Efetivo, Magistrado, Ministro de Tribunal de Contas, Conselheiro de "
     "Tribunal de Contas e Membro do Ministério Público",
     "302 - Servidor Público - Ocupante de Cargo exclusivo em comissão", "303 - Agente Político",
     "305 - Servidor Público indicado para conselho ou órgão representativo, na condição de representante do governo, "
     "órgão ou entidade da administração pública",
     "306 - Servidor Público - Contrato Temporário, sujeito a regime administrativo especial definido em lei própria",
     "307 - Militar Efetivo", "308 - Conscrito ", "309 - Agente Público - Outros",
     "401 - Dirigente Sindical - informação prestada pelo Sindicato",
     "410 - Trabalhador cedido - informação prestada pelo Cessionário",
     "701 - Contribuinte individual - Autônomo em geral, exceto se enquadrado em uma das demais categorias de "
     "contribuinte individual",
     "711 - Contribuinte individual - Transportador autônomo de passageiros",
     "712 - Contribuinte individual - Transportador autônomo de carga",
     "721 - Contribuinte individual - Diretor não empregado, com FGTS",
     "722 - Contribuinte individual - Diretor não empregado, sem FGTS",
     "723 - Contribuinte individual - empresários, sócios e membro de conselho de administração ou fiscal",
     "731 - Contribuinte individual - Cooperado que presta serviços por intermédio de Cooperativa de Trabalho",
     "734 - Contribuinte individual - Transportador Cooperado que presta serviços por intermédio de cooperativa de "
     "trabalho",
     "738 - Contribuinte individual - Cooperado filiado a Cooperativa de Produção",
     "741 - Contribuinte individual - Micro Empreendedor Individual",
     "751 - Contribuinte individual - magistrado classista temporário da Justiça do Trabalho ou da Justiça Eleitoral "
     "que seja aposentado de qualquer regime previdenciário ",
     "761 - Contribuinte individual - Associado eleito para direção de Cooperativa, associação ou entidade de classe de "
     "qualquer natureza ou finalidade, bem como o síndico ou administrador eleito para exercer atividade de direção "
     "condominial, desde que recebam remuneração",
     "771 - Contribuinte individual - Membro de conselho tutelar, nos termos da Lei nº 8.069, de 13 de julho de 1990",
     "781 - Ministro de confissão religiosa ou membro de vida consagrada, de congregação ou de ordem religiosa",
     "901 - Estagiário", "902 - Médico Residente ", "903 - Bolsista, nos termos da lei 8958/1994 "});

// One index list of a page.
TCampoCadastro posicao(const char* nome, const char* rotulo, const char* coluna, const QString& parte, int aba,
                       const QStringList& lista)
{
    // The position in the list is the value, so the order of the entries is data: a new entry goes
    // at the end, and inserting or sorting would change the meaning of records already stored. The
    // numbers written in many labels repeat the position for the user's benefit, as in "2 - Prazo
    // Determinado" at position 2, and have to agree with it.
    return {.cNome = QString::fromLatin1(nome), .cRotulo = QString::fromUtf8(rotulo), .cDica = dica(rotulo),
            .cColuna = QString::fromLatin1(coluna), .tipo = TTipoCampo::ListaPosicao, .itens = lista, .nAba = aba,
            .cRegistro = parte};
}
TCampoCadastro data(const char* nome, const char* rotulo, const char* coluna, const QString& parte, int aba,
                    const char* cProximo = "")
{
    // cProximo is left empty for dates that need no special successor. The two callers that give
    // it name the first control of the following page, which carries the user over from one page
    // to the next.
    return {.cNome = QString::fromLatin1(nome), .cRotulo = QString::fromUtf8(rotulo), .cDica = dica(rotulo),
            .cColuna = QString::fromLatin1(coluna), .tipo = TTipoCampo::Data, .nAba = aba, .cRegistro = parte,
            .cProximo = QString::fromLatin1(cProximo)};
}
TCampoCadastro texto(const char* nome, const char* rotulo, const char* coluna, const QString& parte, int aba,
                     int tamanho, bool maiusculas = false)
{
    // The row is returned by value, so a caller can complete it, with a button or a better hint,
    // before adding it to the table. push_back stores a copy: a change made to the local row after
    // that does not reach the table. The upper-case switch is used here for issuing bodies.
    return {.cNome = QString::fromLatin1(nome), .cRotulo = QString::fromUtf8(rotulo), .cDica = dica(rotulo),
            .cColuna = QString::fromLatin1(coluna), .tipo = TTipoCampo::Texto, .nTamanho = tamanho, .nAba = aba,
            .cRegistro = parte, .bMaiusculas = maiusculas};
}
TCampoCadastro digitos(const char* nome, const char* rotulo, const char* coluna, const QString& parte, int aba,
                       const char* mascara)
{
    // Each # of the mask stands for one digit, so the mask also sets the largest number of digits:
    // "#####-###" takes eight. This builder sets neither an empty value nor a lock test; a count
    // for which zero means nothing has to add both, as Filhos Brasileiros does.
    return {.cNome = QString::fromLatin1(nome), .cRotulo = QString::fromUtf8(rotulo), .cDica = dica(rotulo),
            .cColuna = QString::fromLatin1(coluna), .tipo = TTipoCampo::Numerico,
            .cMascara = QString::fromLatin1(mascara), .nAba = aba, .cRegistro = parte};
}
// A code with its list button and description memo(s), locked when above 0.
TCampoCadastro codigo(const char* nome, const char* rotulo, const char* coluna, const QString& parte, int aba,
                      const char* mascara, const char* botao, const char* memo, const char* memo2 = "")
{
    // Kept in a variable because the row and its lock test must name the same control.
    const QString cNome = QString::fromLatin1(nome);
    // Zero means no code: it is the row's empty value, and the lock test agrees by leaving a
    // control with 0 open. A second memo is for codes whose lookup describes two things; the
    // municipality rows use it, and the other callers leave it empty.
    return {.cNome = cNome, .cRotulo = QString::fromUtf8(rotulo), .cDica = dica(rotulo),
            .cColuna = QString::fromLatin1(coluna), .tipo = TTipoCampo::Codigo,
            .cMascara = QString::fromLatin1(mascara), .cBotao = QString::fromLatin1(botao),
            .cMemo = QString::fromLatin1(memo), .nAba = aba, .cMemo2 = QString::fromLatin1(memo2), .cRegistro = parte,
            .nVazio = 0, .preenchido = acimaDeZero(cNome)};
}
// A country: locked when not blank.
TCampoCadastro pais(const char* nome, const char* rotulo, const char* coluna, int aba, const char* botao,
                    const char* memo)
{
    // Country codes have three digits and are kept in the third employee part.
    TCampoCadastro c = codigo(nome, rotulo, coluna, ParteFun3, aba, "###", botao, memo);
    // Replaces the test that codigo installed, so a country shown as "000" is locked as well.
    c.preenchido = naoBranco(c.cNome);
    return c;
}

void pPaginaVinculo(forms::TTabelaCampos& c)
{
    // Rows given {} as their part belong to the main record. In this table the ending of a column
    // agrees with its part: _FUNC for the main record, _FUN2 for ParteFun2, _FUN3 for ParteFun3
    // and _ESTG for ParteEstagio. A new row must keep the two in step, because the column is
    // looked for in the part that the row names.
    const QString f3 = ParteFun3;
    const QStringList naoInformado{QStringLiteral("0 - Não informado")};
    c.push_back(data("cxDatDtadm_Func", "Admissão :", "DTADM_FUNC", {}, 1));
    c.push_back(posicao("cxCmbContr_Fun3", "Tipo do Contrato :", "CONTR_FUN3", f3, 1,
                        forms::fItensLista({"0 - Não informado", "1 - Prazo Indeterminado", "2 - Prazo Determinado"})));
    // The control shows the text written by carregarValor, with dots and a comma, so the lock test
    // passes it through fDecimalSQL before Currency::fromString reads it. "3.200,00" is above zero
    // and locks the field; "0,00" leaves it open for the correction.
    c.push_back({.cNome = "cxTxtSalar_Func", .cRotulo = "Salário :", .cDica = "Salário", .cColuna = "SALAR_FUNC",
                 .tipo = TTipoCampo::Decimal, .nAba = 1,
                 .carregar = carregarValor("cxTxtSalar_Func", "SALAR_FUNC", {}),
                 .preenchido = [](const TTelaCadastro& t) {
                     return ::Currency::fromString(fDecimalSQL(t.fTexto("cxTxtSalar_Func"))) > ::Currency();
                 }});
    c.push_back(codigo("cxTxtLocal_Func", "Local de Trabalho :", "LOCAL_FUNC", {}, 1, "####", "cxButLocal_Func",
                       "cxMmLocal_Func"));
    // The empty value 0 corresponds to the entry "000 - Não informado", so a category that was not
    // informed is not mistaken for a real one.
    c.push_back({.cNome = "cxCmbCateg_Fun3", .cRotulo = "Categoria :", .cDica = "Categoria do Trabalhador",
                 .cColuna = "CATEG_FUN3", .tipo = TTipoCampo::ListaCodigo, .itens = Categorias, .nCodigo = 3, .nAba = 1,
                 .cRegistro = f3, .nVazio = 0});
    c.push_back(data("cxDatDtfco_Fun2", "Término :", "DTFCO_FUN2", ParteFun2, 1));
    c.push_back(codigo("cxTxtCargo_Func", "Cargo :", "CARGO_FUNC", {}, 1, "####", "cxButCargo_Func", "cxMmCargo_Func"));
    c.push_back(data("cxDatDtfgt_Func", "Data Opção Fgts :", "DTFGT_FUNC", {}, 1));
    c.push_back(
        codigo("cxTxtSindi_Func", "Sindicato :", "SINDI_FUNC", {}, 1, "####", "cxButSindi_Func", "cxMmSindi_Func"));
    c.push_back(
        codigo("cxTxtHorar_Func", "Horário :", "HORAR_FUNC", {}, 1, "####", "cxButHorar_Func", "cxMmHorar_Func"));
    c.push_back({.cNome = "cxTxtHrsem_Fun3", .cRotulo = "Horas Semanais :", .cDica = "Horas Semanais",
                 .cColuna = "HRSEM_FUN3", .tipo = TTipoCampo::Decimal, .nAba = 1, .cRegistro = f3});
    // Items and codes are parallel lists joined by position: "Sim" goes with "S" and "Não" with
    // "N". The default is a position too, so nPadrao = 1 selects "Não". Reordering one list means
    // reordering the other and checking the default.
    c.push_back({.cNome = "cxCmbAlvar_Func", .cRotulo = "Alvará Judicial :", .cDica = "Alvará Judicial",
                 .cColuna = "ALVAR_FUNC", .tipo = TTipoCampo::ListaValor, .itens = forms::fItensLista({"Sim", "Não"}), .nAba = 1,
                 .codigos = {"S", "N"}, .nPadrao = 1});
    {
        // Built as a text row and completed here, since texto has no parameter for a button.
        TCampoCadastro alvara = texto("cxTxtAlvar_Fun3", "Nº Processo :", "ALVAR_FUN3", f3, 1, 20);
        alvara.cBotao = QStringLiteral("cxButAlvar_Fun3");
        // The button does not follow the field's lock: it stays usable in correction mode even
        // when the process number already has a value and is locked.
        alvara.bBotaoSegueTrava = false;
        c.push_back(alvara);
    }
    // A text row although it has a button and a memo, so up to 20 characters are accepted without
    // a mask. The lock test looks at the digits alone: "1.02" gives 102 and locks, while a text
    // without digits counts as empty.
    c.push_back({.cNome = "cxTxtCusto_Func", .cRotulo = "Centro de Custo :", .cDica = "Centro de Custo",
                 .cColuna = "CUSTO_FUNC", .tipo = TTipoCampo::Texto, .nTamanho = 20, .cBotao = "cxButCusto_Func",
                 .cMemo = "cxMmCusto_Func", .nAba = 1, .preenchido = acimaDeZero("cxTxtCusto_Func")});
    c.push_back({.cNome = "cxCmbPrais_Func", .cRotulo = "Tipo de Pagto. :", .cDica = "Tipo de Pagamento",
                 .cColuna = "PRAIS_FUNC", .tipo = TTipoCampo::ListaCodigo,
                 .itens = forms::fItensLista({"1 - Mensal", "2 - Quinzenal", "3 - Semanal", "4 - Diário", "5 - Horário", "6 - Tarefa",
                                 "7 - Outros", "9 - Todos"}),
                 .nAba = 1, .nPadrao = -1, .preenchido = itemEscolhido("cxCmbPrais_Func")});
    c.push_back({.cNome = "cxCmbAssec_Fun3", .cRotulo = "Cláusula Assecuratória :", .cDica = "Cláusula Assecuratória",
                 .cColuna = "ASSEC_FUN3", .tipo = TTipoCampo::ListaCodigo, .itens = forms::fItensLista({"Não", "Sim"}), .nAba = 1,
                 .cRegistro = f3});
    // Position 0 is "Não" and position 1 "Sim", the reverse of the order in the Alvará Judicial
    // list; the two lists cannot be exchanged.
    c.push_back(posicao("cxCmbS2190_Fun3", "S-2190 ( Reg.Preliminar ) :", "S2190_FUN3", f3, 1, forms::fItensLista({"Não", "Sim"})));
    // Labour regime.
    c.push_back(posicao("cxCmbTpadm_Fun3", "Tipo de Admissão :", "TPADM_FUN3", f3, 1,
                        forms::fItensLista({"0 - Não informado", "1 - Admissão", "2 - Transf. de empresa do mesmo grupo econômico",
                               "3 - Admissão por sucessão, incorp., cisão ou fusão", "4 - Trabalhador Cedido"})));
    c.push_back(posicao("cxCmbInAdm_Fun3", "Indicativo de Admissão :", "INADM_FUN3", f3, 1,
                        forms::fItensLista({"0 - Não informado", "1 - Normal", "2 - Decorrente de Ação Fiscal",
                               "3 - Decorrente de Decisão Judicial"})));
    c.push_back(posicao("cxCmbRegim_Fun3", "Regime Trabalho :", "REGIM_FUN3", f3, 1,
                        forms::fItensLista({"0 - Não informado", "1 - CLT - Consolidação das Leis de Trabalho",
                               "2 - RJU - Regime Jurídico Único", "3 - RJP - Regime Jurídico Próprio"})));
    c.push_back(posicao("cxCmbPrevi_Fun3", "Regime Previdenciário :", "PREVI_FUN3", f3, 1,
                        forms::fItensLista({"0 - Não informado", "1 - RGPS - Regime Geral da Previdência Social",
                               "2 - RPPS - Regime Próprio de Previdência Social",
                               "3 - RPPE - Regime Próprio de Prev. Social no Exterior"})));
    c.push_back(posicao("cxCmbJorna_Fun3", "Regime da Jornada :", "JORNA_FUN3", f3, 1,
                        forms::fItensLista({"0 - Não informado", "1 - Submetidos a Horário de Trabalho", "2 - Atividade Externa",
                               "3 - Funções Específicadas (Inc.II, Art. 62 da CLT) ",
                               "4 - Teletrabalho, previsto no Inciso III do Art. 62 da CLT"})));
    c.push_back(posicao("cxCmbJorns_Fun3", "Jornada Semanal :", "JORNS_FUN3", f3, 1,
                        forms::fItensLista({"0 - Não informado", "1 - Horário Padrão e 1 Dia de Folga",
                               "2 - Outros ( Escala, Revezamento, ... )"})));
    c.push_back(posicao("cxCmbUrban_Fun3", "Natureza da Atividade :", "URBAN_FUN3", f3, 1,
                        forms::fItensLista({"0 - Não informado", "1 - Trabalho Urbano", "2 - Trabalho Rural"})));
    // The blank at the top makes the position equal to the month's number: "Janeiro" is 1 and
    // "Dezembro" 12. Without it every month would move down by one.
    c.push_back(posicao("cxCmbDtBas_Fun3", "Data Base :", "DTBAS_FUN3", f3, 1,
                        forms::fItensLista({"", "Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto",
                               "Setembro", "Outubro", "Novembro", "Dezembro"})));
    // The hours are deliberately out of sequence: 25 is value 1, 30 is value 2 and 26 is value 3.
    // Sorting the entries by hours would swap the meaning of values 2 and 3.
    c.push_back(posicao("cxCmbParci_Fun3", "Contr. Em Tempo Parcial :", "PARCI_FUN3", f3, 1,
                        forms::fItensLista({"0 - Não é contrato em tempo parcial ", "1 - Limitado a 25 horas semanais ",
                               "2 - Limitado a 30 horas semanais ", "3 - Limitado a 26 horas semanais"})));
    // Statutory worker.
    c.push_back(posicao("cxCmbEstat_Fun3", "Admissão :", "ESTAT_FUN3", f3, 1,
                        forms::fItensLista({"0 - Não se aplica", "1 - Normal", "2 - Decorrente de Decisão Judicial",
                               "3 - Tomou posse mas não entrou exercício"})));
    c.push_back(posicao("cxCmbProvi_Fun3", "Provimento :", "PROVI_FUN3", f3, 1,
                        forms::fItensLista({"0 - Não se aplica", "1 - Nomeação em cargo efetivo", "2 - Nomeação em cargo em comissão",
                               "3 - Incorporação (militar)", "4 - Matrícula (militar)", "5 - Reinclusão (militar)"})));
    c.push_back(data("cxDatNomea_Fun3", "Data Nomeação :", "NOMEA_FUN3", f3, 1));
    c.push_back(data("cxDatPosse_Fun3", "Data Posse :", "POSSE_FUN3", f3, 1));
    c.push_back(data("cxDatExerc_Fun3", "Início Exércicio :", "EXERC_FUN3", f3, 1));
    c.push_back(posicao("cxCmbSegre_Fun3", "Plano Segregação :", "SEGRE_FUN3", f3, 1,
                        forms::fItensLista({"0 - Não se aplica", "1 - Plano previdenciário ou único", "2 - Plano financeiro"})));
    {
        // Same arrangement as the Alvará process number: a text of 20 characters whose button
        // stays independent of the lock.
        TCampoCadastro processo = texto("cxTxtPesta_Fun3", "Processo Judicial :", "PESTA_FUN3", f3, 1, 20);
        processo.cBotao = QStringLiteral("cxButPesta_Fun3");
        processo.bBotaoSegueTrava = false;
        c.push_back(processo);
    }
    // Succession of a previous bond.
    c.push_back(digitos("cxTxtCnpjs_Fun3", "CNPJ Anterior :", "CNPJS_FUN3", f3, 1, "##.###.###/####-##"));
    c.push_back(texto("cxTxtMatrs_Fun3", "Matrícula Anterior :", "MATRS_FUN3", f3, 1, 30));
    // From here Enter leads to the CPF, the first control of page 2.
    c.push_back(data("cxDatInics_Fun3", "Início Vínculo :", "INICS_FUN3", f3, 1, "cxTxtNocpf_Func"));
}

void pPaginaPessoal(forms::TTabelaCampos& c)
{
    // Page 2 mixes columns of all three employee parts, even within one document: the driving
    // licence has its number in ParteFun2 and its issuing body in ParteFun3. The part therefore
    // has to be checked row by row when a field is added or moved.
    const QString f2 = ParteFun2;
    const QString f3 = ParteFun3;
    c.push_back(digitos("cxTxtNocpf_Func", "CPF :", "NOCPF_FUNC", {}, 2, "###.###.###/##"));
    c.push_back(digitos("cxTxtNopis_Func", "PIS :", "NOPIS_FUNC", {}, 2, "###.#####.##.#"));
    c.push_back(data("cxDatDtpis_Func", "Cadastro :", "DTPIS_FUNC", {}, 2));
    {
        TCampoCadastro grau = codigo("cxTxtGraui_Func", "Instrução :", "GRAUI_FUNC", {}, 2, "##", "cxButGraui_Func",
                                     "cxMmGraui_Func");
        // Schooling uses a code row but replaces its lock test: a level shown as "00" is taken as
        // filled, where the test of codigo would leave it open.
        grau.preenchido = naoBranco(grau.cNome);
        c.push_back(grau);
    }
    // The blank item is paired with an empty code, so a record without this information has an
    // entry to show. "Masculino" is position 1 and goes with "M".
    c.push_back({.cNome = "cxCmbSexof_Func", .cRotulo = "Sexo :", .cDica = "Sexo", .cColuna = "SEXOF_FUNC",
                 .tipo = TTipoCampo::ListaValor, .itens = forms::fItensLista({"", "Masculino", "Feminino"}), .nAba = 2,
                 .codigos = {"", "M", "F"}});
    // The codes are one-character texts paired with the labels by position: "Parda" at position 4
    // goes with "4". The same holds for Estado Civil below, where "Separado (a)" and "União
    // Estável" come after "Outros" because their codes are 7 and 8.
    c.push_back({.cNome = "cxCmbRacaf_Func", .cRotulo = "Raça / Cor :", .cDica = "Raça / Cor", .cColuna = "RACAF_FUNC",
                 .tipo = TTipoCampo::ListaValor, .itens = forms::fItensLista({"", "Branca", "Negra", "Amarela", "Parda", "Indígena"}),
                 .nAba = 2, .codigos = {"", "1", "2", "3", "4", "5"}});
    c.push_back({.cNome = "cxCmbCivil_Func", .cRotulo = "Estado Civil :", .cDica = "Estado Civil",
                 .cColuna = "CIVIL_FUNC", .tipo = TTipoCampo::ListaValor,
                 .itens = forms::fItensLista({"", "Solteiro (a)", "Casado (a)", "Viuvo (a)", "Desquitado (a)", "Divorciado (a)",
                                 "Outros", "Separado (a)", "União Estável"}),
                 .nAba = 2, .codigos = {"", "1", "2", "3", "4", "5", "6", "7", "8"}});
    c.push_back(posicao("cxCmbApose_Fun3", "Aposentadoria :", "APOSE_FUN3", f3, 2,
                        forms::fItensLista({"0 - Não informado", "1 - Sim", "2 - Não"})));
    // Birth.
    c.push_back(data("cxDatDtnas_Func", "Data :", "DTNAS_FUNC", {}, 2));
    // Birthplace fills two memos, cxMmLcNas_Func and cxMmLcNas_Muni. The button is spelt with a
    // small n, cxButLcnas_Func, unlike the control and the memos; code that refers to it must use
    // that exact spelling.
    c.push_back(codigo("cxTxtLcNas_Func", "Município :", "LCNAS_FUNC", {}, 2, "#####", "cxButLcnas_Func",
                       "cxMmLcNas_Func", "cxMmLcNas_Muni"));
    c.push_back(pais("cxTxtPnasc_Fun3", "País :", "PNASC_FUN3", 2, "cxButPnasc_Fun3", "cxMmPnasc_Fun3"));
    c.push_back(texto("cxTxtNmpai_Fun3", "Pai :", "NMPAI_FUN3", f3, 2, 60));
    c.push_back(texto("cxTxtNmmae_Fun3", "Mãe :", "NMMAE_FUN3", f3, 2, 60));
    c.push_back(pais("cxTxtPnaci_Fun3", "Nacionalidade :", "PNACI_FUN3", 2, "cxButPnaci_Fun3", "cxMmPnaci_Fun3"));
    // Documents: work card, driving licence, professional council, foreigner's
    // registration, identity card, civil identity registration.
    c.push_back(texto("cxTxtNumcp_Func", "CTPS Número :", "NUMCP_FUNC", {}, 2, 7));
    c.push_back(texto("cxTxtSercp_Func", "CTPS Série :", "SERCP_FUNC", {}, 2, 5));
    // The same list serves as items and codes, so choosing "SP" gives the code "SP" and the blank
    // gives an empty one.
    c.push_back({.cNome = "cxCmbEstcp_Func", .cRotulo = "CTPS UF :", .cDica = "UF da CTPS", .cColuna = "ESTCP_FUNC",
                 .tipo = TTipoCampo::ListaValor, .itens = Estados, .nAba = 2, .codigos = Estados});
    c.push_back(data("cxDatDtctp_Func", "CTPS Emissão :", "DTCTP_FUNC", {}, 2));
    c.push_back(digitos("cxTxtNocnh_Fun2", "CNH Número :", "NOCNH_FUN2", f2, 2, "####################"));
    {
        TCampoCadastro categoria = texto("cxTxtCtcnh_Fun2", "CNH Categoria :", "CTCNH_FUN2", f2, 2, 3);
        // The hint derived from the label would read "CNH Categoria"; this one replaces it in the
        // status bar. It has to be set before push_back copies the row.
        categoria.cDica = QStringLiteral("Categoria da CNH");
        c.push_back(categoria);
    }
    c.push_back(texto("cxTxtOrcnh_Fun3", "CNH Órgão :", "ORCNH_FUN3", f3, 2, 20));
    c.push_back(data("cxDatEmcnh_Fun3", "CNH Emissão :", "EMCNH_FUN3", f3, 2));
    c.push_back(data("cxDatDtcnh_Fun2", "CNH Validade :", "DTCNH_FUN2", f2, 2));
    // Enter continues at cxTxtTpend_Func, the first control of page 3.
    c.push_back(data("cxDatPrcnh_Fun3", "CNH 1ª Emissão :", "PRCNH_FUN3", f3, 2, "cxTxtTpend_Func"));
    c.push_back({.cNome = "cxCmbUfcnh_Fun3", .cRotulo = "CNH UF :", .cDica = "UF da CNH", .cColuna = "UFCNH_FUN3",
                 .tipo = TTipoCampo::ListaValor, .itens = Estados, .nAba = 2, .cRegistro = f3, .codigos = Estados});
    c.push_back(texto("cxTxtClass_Fun3", "Órgão de Classe Número :", "CLASS_FUN3", f3, 2, 14));
    c.push_back(texto("cxTxtOrcla_Fun3", "Órgão de Classe Órgão :", "ORCLA_FUN3", f3, 2, 20, true));
    c.push_back(data("cxDatEmcla_Fun3", "Órgão de Classe Emissão :", "EMCLA_FUN3", f3, 2));
    c.push_back(data("cxDatVacla_Fun3", "Órgão de Classe Validade :", "VACLA_FUN3", f3, 2));
    c.push_back(texto("cxTxtNorne_Fun3", "RNE Número :", "NORNE_FUN3", f3, 2, 14));
    c.push_back(texto("cxTxtOrrne_Fun3", "RNE Órgão :", "ORRNE_FUN3", f3, 2, 20, true));
    c.push_back(data("cxDatDtrne_Fun3", "RNE Emissão :", "DTRNE_FUN3", f3, 2));
    c.push_back(texto("cxTxtNorgf_Func", "RG Número :", "NORGF_FUNC", {}, 2, 20));
    c.push_back(texto("cxTxtOrgrg_Fun2", "RG Órgão :", "ORGRG_FUN2", f2, 2, 10, true));
    c.push_back(data("cxDatDtnrg_Func", "RG Emissão :", "DTNRG_FUNC", {}, 2));
    c.push_back(texto("cxTxtNoric_Fun3", "RIC Número :", "NORIC_FUN3", f3, 2, 14));
    c.push_back(texto("cxTxtOrric_Fun3", "RIC Órgão :", "ORRIC_FUN3", f3, 2, 10, true));
    c.push_back(data("cxDatDtric_Fun3", "RIC Emissão :", "DTRIC_FUN3", f3, 2));
}

void pPaginaEndereco(forms::TTabelaCampos& c)
{
    // Page 3 gathers address, contacts, foreign worker, disabilities, temporary worker, apprentice
    // and RAIS data. The cnpjOuCpf rows have this page's number fixed inside their builder, so
    // renumbering the pages means changing that function too.
    const QString f2 = ParteFun2;
    const QString f3 = ParteFun3;
    c.push_back(texto("cxTxtTpend_Func", "Endereço :", "TPEND_FUNC", {}, 3, 10));
    c.push_back(texto("cxTxtEnder_Func", "Logradouro :", "ENDER_FUNC", {}, 3, 60));
    c.push_back(digitos("cxTxtNumer_Func", "Número :", "NUMER_FUNC", {}, 3, "#####"));
    c.push_back(texto("cxTxtCompl_Func", "Complemento :", "COMPL_FUNC", {}, 3, 15));
    c.push_back(texto("cxTxtBairr_Func", "Bairro :", "BAIRR_FUNC", {}, 3, 30));
    {
        TCampoCadastro cep = digitos("cxTxtNocep_Func", "CEP :", "NOCEP_FUNC", {}, 3, "#####-###");
        // A postal code has a button but no description memo, so it is a digits row with the
        // button added instead of a code row.
        cep.cBotao = QStringLiteral("cxButNocep_Func");
        c.push_back(cep);
    }
    c.push_back(digitos("cxTxtPosta_Fun3", "Código Postal :", "POSTA_FUN3", f3, 3, "##########"));
    // The second memo, cxMmEstad_Muni, is separate from the one that the birthplace uses on page
    // 2, so the two municipalities do not overwrite each other's description.
    c.push_back(codigo("cxTxtMunic_Func", "Município :", "MUNIC_FUNC", {}, 3, "#####", "cxButMunic_Func",
                       "cxMmMunic_Func", "cxMmEstad_Muni"));
    c.push_back(pais("cxTxtPresi_Fun3", "País :", "PRESI_FUN3", 3, "cxButPresi_Fun3", "cxMmPresi_Fun3"));
    // Contacts.
    c.push_back(digitos("cxTxtNoddd_Func", "Telefone Principal :", "NODDD_FUNC", {}, 3, "####"));
    c.push_back(texto("cxTxtNotel_Func", "Telefone Principal Número :", "NOTEL_FUNC", {}, 3, 15));
    // There is no neutral entry: position 0 is "Fixo", so a stored 0 reads as a landline and not
    // as unknown. The alternative telephone works the same way.
    c.push_back(posicao("cxCmbTpfn1_Fun3", "Telefone Principal Tipo :", "TPFN1_FUN3", f3, 3, forms::fItensLista({"Fixo", "Celular"})));
    c.push_back(digitos("cxTxtNoddd_Fun3", "Telefone Alternativo :", "NODDD_FUN3", f3, 3, "####"));
    c.push_back(texto("cxTxtNotel_Fun3", "Telefone Alternativo Número :", "NOTEL_FUN3", f3, 3, 15));
    c.push_back(
        posicao("cxCmbTpfn2_Fun3", "Telefone Alternativo Tipo :", "TPFN2_FUN3", f3, 3, forms::fItensLista({"Fixo", "Celular"})));
    c.push_back(texto("cxTxtEmail_Fun2", "Email Principal :", "EMAIL_FUN2", f2, 3, 200));
    c.push_back(texto("cxTxtEmail_Fun3", "Email Alternativo :", "EMAIL_FUN3", f3, 3, 200));
    c.push_back(texto("cxTxtNmsoc_Fun3", "Nome Social :", "NMSOC_FUN3", f3, 3, 200));
    // Foreign worker.
    c.push_back(data("cxDatDtche_Fun3", "Data de Chegada :", "DTCHE_FUN3", f3, 3));
    c.push_back(data("cxDatDtnat_Fun3", "Naturalização :", "DTNAT_FUN3", f3, 3));
    // "Sim" and "Não" are both real answers, so a third state is needed for a question not yet
    // answered: nothing selected, by nPadrao = -1. The lock test matches it, and the control stays
    // open until one of the two is chosen.
    c.push_back({.cNome = "cxCmbCbras_Fun3", .cRotulo = "Casado(a) com Brasileiro(a) :",
                 .cDica = "Casado(a) com Brasileiro(a)", .cColuna = "CBRAS_FUN3", .tipo = TTipoCampo::ListaCodigo,
                 .itens = forms::fItensLista({"Sim", "Não"}), .nAba = 3, .cRegistro = f3, .nPadrao = -1,
                 .preenchido = itemEscolhido("cxCmbCbras_Fun3")});
    {
        TCampoCadastro filhos = digitos("cxTxtQtdfi_Fun3", "Filhos Brasileiros :", "QTDFI_FUN3", f3, 3, "##");
        // Zero children is treated as no value, so in correction mode a 0 stays open while "02"
        // locks the field. Both settings are added by hand because digitos leaves them out.
        filhos.nVazio = 0;
        filhos.preenchido = acimaDeZero(filhos.cNome);
        c.push_back(filhos);
    }
    // Thirteen entries, 0 to 12, each at the position its label shows. "10 - Beneficiado pelo
    // acordo..." is therefore value 10 by its place in the list, and the entries before it must
    // keep their number.
    c.push_back(posicao(
        "cxCmbCestr_Fun3", "Classificação :", "CESTR_FUN3", f3, 3,
        forms::fItensLista({"0 - Não se aplica", "1 - Visto permanente", "2 - Visto temporário", "3 - Asilado", "4 - Refugiado",
               "5 - Solicitante de Refúgio", "6 - Residente em país fronteiriço ao Brasil",
               "7 - Deficiente físico e com mais de 51 anos",
               "8 - Com residência provisória e anistiado, em situação irregular",
               "9 - Permanência no Brasil em razão de filhos ou cônjuge brasileiros",
               "10 - Beneficiado pelo acordo entre países do Mercosul",
               "11 - Dependente de agente diplomático e/ou consular de países que mantém convênio de reciprocidade para o "
               "exercício de atividade remunerada no Brasil",
               "12 - Beneficiado pelo Tratado de Amizade, Cooperação e Consulta entre a República Federativa do Brasil e "
               "a República Portuguesa"})));
    // Disabilities.
    c.push_back({.cNome = "cxChkDefic_Fun3", .cRotulo = "Deficiências :", .cDica = "Deficiências",
                 .tipo = TTipoCampo::ListaMarcas,
                 .itens = forms::fItensLista({"Física", "Visual", "Auditiva", "Mental", "Intelectual", "Reabilitado"}),
                 .trava = TTrava::Nunca, .nAba = 3, .cRegistro = f3,
                 .colunas = {"DFISI_FUN3", "DVISU_FUN3", "DAUDI_FUN3", "DMENT_FUN3", "DINTE_FUN3", "DREAB_FUN3"}});
    // A single choice stored in the main record, beside the check list above, which has one column
    // of ParteFun3 for each mark. The orders differ: here 2 is "Auditiva" and 3 is "Visual", while
    // the check list puts "Visual" before "Auditiva". One list cannot be reused for the other.
    c.push_back({.cNome = "cxCmbDefic_Func", .cRotulo = "Deficiência :", .cDica = "Deficiência", .cColuna = "DEFIC_FUNC",
                 .tipo = TTipoCampo::ListaValor,
                 .itens = forms::fItensLista({"0-Não", "1-Física", "2-Auditiva", "3-Visual", "4-Mental", "5-Múltipla", "6-Reabilitado"}),
                 .nAba = 3, .codigos = {"0", "1", "2", "3", "4", "5", "6"}});
    c.push_back({.cNome = "cxCmbCotad_Fun3", .cRotulo = "Preenche Cota :", .cDica = "Preenche Cota",
                 .cColuna = "COTAD_FUN3", .tipo = TTipoCampo::ListaCodigo, .itens = forms::fItensLista({"Não", "Sim"}), .nAba = 3,
                 .cRegistro = f3});
    // Temporary worker.
    {
        // Built as a position list and then adjusted, because this field must tell "nothing
        // chosen" from the entry "0 - Não se aplica".
        TCampoCadastro motivo = posicao("cxCmbTempo_Fun3", "Motivo :", "TEMPO_FUN3", f3, 3,
                                        forms::fItensLista({"0 - Não se aplica",
                                               "1 - Necessidade transitória de substituição de seu pessoal regular",
                                               "2 - Demanda complementar de serviços"}));
        // Starts without a selection; position 0 would already be an answer.
        motivo.nPadrao = -1;
        motivo.bLimparSemItem = true;
        // Choosing "0 - Não se aplica" counts as filled and locks the control, since its index is
        // 0 and the test accepts any index from 0 up.
        motivo.preenchido = itemEscolhido(motivo.cNome);
        c.push_back(motivo);
    }
    // The replaced worker is given by an employee code, so the mask has the same six digits as the
    // screen's key, cxTxtCodig_Func.
    c.push_back(codigo("cxTxtSubst_Fun3", "Func.Subst :", "SUBST_FUN3", f3, 3, "######", "cxButSubst_Fun3",
                       "cxMmSubst_Fun3"));
    c.push_back(posicao("cxCmbItemp_Fun3", "Tipo Inclusão :", "ITEMP_FUN3", f3, 3,
                        forms::fItensLista({"0 - Não se aplica", "1 - Locais sem filiais", "2 - Estudo de mercado",
                               "3 - Contratação superior a 3 meses"})));
    // The hint is passed separately because the label alone does not tell the user that either
    // kind of number is accepted.
    c.push_back(cnpjOuCpf("cxTxtCtemp_Fun3", "Contratante :", "CTEMP_FUN3", "CNPJ ou CPF do Contratante"));
    c.push_back(cnpjOuCpf("cxTxtPtemp_Fun3", "Local da Prestação :", "PTEMP_FUN3", "CNPJ ou CPF do Local da Prestação"));
    c.push_back(texto("cxTxtFtemp_Fun3", "Descr. do Fato :", "FTEMP_FUN3", f3, 3, 60));
    // The employer for whom the apprentice was hired.
    c.push_back(cnpjOuCpf("cxTxtIapre_Fun3", "Inscrição :", "IAPRE_FUN3", "Inscrição do Empregador do Aprendiz"));
    // RAIS and CAGED.
    c.push_back({.cNome = "cxCmbTrais_Func", .cRotulo = "Admissão p/ Rais :", .cDica = "Tipo de Admissão para a Rais",
                 .cColuna = "TRAIS_FUNC", .tipo = TTipoCampo::ListaCodigo,
                 .itens = forms::fItensLista({"01 - Admissão de Empregado no 1º Emprego",
                                 "02 - Admissão de Empregado c/ Emprego Anterior",
                                 "03 - Transferência do Empregado c/ Ônus", "04 - Transferência do Empregado s/ Ônus",
                                 "05 - Reintegração", "06 - Recondução", "07 - Reversão", "08 - Requisição",
                                 "09 - Exercício Provisório", "10 - Readaptação", "11 - Redistribuição          ",
                                 "12 - Exercício Descentralizado", "13 - Remoção"}),
                 .nCodigo = 2, .nAba = 3, .nPadrao = -1, .preenchido = itemEscolhido("cxCmbTrais_Func")});
}

// The institution's or the integration agent's group (prefix "Ie" or "Ai").
void pGrupoEstagio(forms::TTabelaCampos& c, const QString& p, const QString& grupo)
{
    // Called once for each of the two groups, which have the same eight fields and differ in
    // prefix and caption. A field added here appears in both, so the internship part needs the
    // column under each prefix.
    const QString e = ParteEstagio;
    // Control names use the prefix as given and columns use it in capitals: with "Ie", the field
    // "Raz" is the control cxTxtIeRaz_Estg and the column IERAZ_ESTG; with "Ai" they are
    // cxTxtAiRaz_Estg and AIRAZ_ESTG.
    const QString col = p.toUpper();
    // Also used for buttons and memos by changing the first argument: "But" with "Cep" gives
    // cxButIeCep_Estg. The captures are references, which is enough because both helpers are used
    // up within this call and none is stored in a row.
    const auto nome = [&p](const char* tipo, const char* campo) {
        return QStringLiteral("cx%1%2%3_Estg").arg(QString::fromLatin1(tipo), p, QString::fromLatin1(campo));
    };
    const auto coluna = [&col](const char* campo) { return QStringLiteral("%1%2_ESTG").arg(col, QString::fromLatin1(campo)); };
    c.push_back({.cNome = nome("Txt", "Raz"), .cRotulo = grupo + QStringLiteral(" Razão Social :"),
                 .cDica = QStringLiteral("Razão Social"), .cColuna = coluna("RAZ"), .tipo = TTipoCampo::Texto,
                 .nTamanho = 15, .nAba = 4, .cRegistro = e});
    c.push_back({.cNome = nome("Txt", "Cgc"), .cRotulo = grupo + QStringLiteral(" CNPJ :"), .cDica = QStringLiteral("CNPJ"),
                 .cColuna = coluna("CGC"), .tipo = TTipoCampo::Numerico, .cMascara = "##.###.###/####-##", .nAba = 4,
                 .cRegistro = e});
    c.push_back({.cNome = nome("Txt", "Tpe"), .cRotulo = grupo + QStringLiteral(" Endereço :"),
                 .cDica = QStringLiteral("Tipo de Logradouro"), .cColuna = coluna("TPE"), .tipo = TTipoCampo::Texto,
                 .nTamanho = 10, .nAba = 4, .cRegistro = e});
    c.push_back({.cNome = nome("Txt", "End"), .cRotulo = grupo + QStringLiteral(" Logradouro :"),
                 .cDica = QStringLiteral("Logradouro"), .cColuna = coluna("END"), .tipo = TTipoCampo::Texto,
                 .nTamanho = 60, .nAba = 4, .cRegistro = e});
    c.push_back({.cNome = nome("Txt", "Num"), .cRotulo = grupo + QStringLiteral(" Número :"),
                 .cDica = QStringLiteral("Número"), .cColuna = coluna("NUM"), .tipo = TTipoCampo::Numerico,
                 .cMascara = "#####", .nAba = 4, .cRegistro = e});
    c.push_back({.cNome = nome("Txt", "Bai"), .cRotulo = grupo + QStringLiteral(" Bairro :"),
                 .cDica = QStringLiteral("Bairro"), .cColuna = coluna("BAI"), .tipo = TTipoCampo::Texto, .nTamanho = 15,
                 .nAba = 4, .cRegistro = e});
    c.push_back({.cNome = nome("Txt", "Cep"), .cRotulo = grupo + QStringLiteral(" CEP :"), .cDica = QStringLiteral("CEP"),
                 .cColuna = coluna("CEP"), .tipo = TTipoCampo::Numerico, .cMascara = "#####-###",
                 .cBotao = nome("But", "Cep"), .nAba = 4, .cRegistro = e});
    // Written out instead of calling codigo, whose parameters are character literals while these
    // names are assembled QStrings. It repeats the settings of that builder, so a change to code
    // rows there has to be made here as well. The second memo ends in _Muni, cxMmIeMun_Muni for
    // instance, which the name helper cannot produce because it appends _Estg.
    TCampoCadastro municipio{.cNome = nome("Txt", "Mun"), .cRotulo = grupo + QStringLiteral(" Município :"),
                             .cDica = QStringLiteral("Município"), .cColuna = coluna("MUN"), .tipo = TTipoCampo::Codigo,
                             .cMascara = "#####", .cBotao = nome("But", "Mun"), .cMemo = nome("Mm", "Mun"), .nAba = 4,
                             .cMemo2 = QStringLiteral("cxMm%1Mun_Muni").arg(p), .cRegistro = e, .nVazio = 0};
    // Set after the row exists so that the test takes the assembled name from the row itself.
    municipio.preenchido = acimaDeZero(municipio.cNome);
    c.push_back(municipio);
}

void pPaginaEstagio(forms::TTabelaCampos& c)
{
    // The rows of page 4 belong to the internship part, which an employee may lack; the loader of
    // the grant's value allows for that.
    const QString e = ParteEstagio;
    c.push_back(texto("cxTxtNApol_Estg", "Apólice de Seguro :", "NAPOL_ESTG", e, 4, 15));
    // "O" and "N" are both real answers and there is no blank entry, so the list starts unselected
    // and is locked once one of them is chosen.
    c.push_back({.cNome = "cxCmbNatur_Estg", .cRotulo = "Natureza do Estágio :", .cDica = "Natureza do Estágio",
                 .cColuna = "NATUR_ESTG", .tipo = TTipoCampo::ListaValor, .itens = forms::fItensLista({"Obrigatório", "Não Obrigatório"}),
                 .nAba = 4, .cRegistro = e, .codigos = {"O", "N"}, .nPadrao = -1,
                 .preenchido = itemEscolhido("cxCmbNatur_Estg"), .bLimparSemItem = true});
    // The codes go from 4 to 8, so "8 - Especial" is position 5: the code in the label counts, not
    // the position. The empty value 0 corresponds to "0 - Não informado".
    c.push_back({.cNome = "cxCmbNivel_Estg", .cRotulo = "Nível do Estágio :", .cDica = "Nível do Estágio",
                 .cColuna = "NIVEL_ESTG", .tipo = TTipoCampo::ListaCodigo,
                 .itens = forms::fItensLista({"0 - Não informado", "1 - Fundamental", "2 - Médio", "3 - Formação Profissional",
                                 "4 - Superior", "8 - Especial", "9 - Mãe social"}),
                 .nAba = 4, .cRegistro = e, .nVazio = 0});
    c.push_back(texto("cxTxtAreaa_Estg", "Área de Atuação :", "AREAA_ESTG", e, 4, 15));
    c.push_back(data("cxDatPrevt_Estg", "Previsão do Término :", "PREVT_ESTG", e, 4));
    // ParteEstagio is given twice: in the row and to the loader, which works from its own
    // arguments. Moving the column to another part means changing both.
    c.push_back({.cNome = "cxTxtVlBol_Estg", .cRotulo = "Valor da Bolsa :", .cDica = "Valor da Bolsa",
                 .cColuna = "VLBOL_ESTG", .tipo = TTipoCampo::Decimal, .nAba = 4, .cRegistro = e,
                 .carregar = carregarValor("cxTxtVlBol_Estg", "VLBOL_ESTG", ParteEstagio)});
    // The captions of the two calls are put before each label, so the rows read "Instituição de
    // Ensino CNPJ :" and "Agente de Integração CNPJ :". The hints stay the same in both groups.
    pGrupoEstagio(c, QStringLiteral("Ie"), QStringLiteral("Instituição de Ensino"));
    pGrupoEstagio(c, QStringLiteral("Ai"), QStringLiteral("Agente de Integração"));
    c.push_back(texto("cxTxtSeNom_Estg", "Supervisor Nome :", "SENOM_ESTG", e, 4, 15));
    c.push_back(digitos("cxTxtSeCpf_Estg", "Supervisor CPF :", "SECPF_ESTG", e, 4, "###.###.###-##"));
}

}  // namespace

// Each call builds a new table, so a caller may change its copy without touching another screen's.
forms::TTabelaCampos fCamposFuncionario()
{
    // The two header rows name no page and stand above the tabs. The code is never locked, while
    // the name is locked in correction mode whatever it holds. Enter in the name goes to the
    // admission date, the first control of page 1, so renaming that control means changing the
    // name here too.
    forms::TTabelaCampos c{
        {.cNome = "cxTxtCodig_Func", .cRotulo = "Código :", .cDica = "Código do Funcionário", .cColuna = "CODIG_FUNC",
         .tipo = TTipoCampo::Numerico, .cMascara = "######", .trava = TTrava::Nunca},
        {.cNome = "cxTxtNomef_Func", .cRotulo = "Nome :", .cDica = "Nome do Funcionário", .cColuna = "NOMEF_FUNC",
         .tipo = TTipoCampo::Texto, .nTamanho = 70, .trava = TTrava::Sempre, .cProximo = "cxDatDtadm_Func"},
    };
    // The pages are appended in the order of their numbers, 1 to 4, after the header rows. Each
    // function writes its page number into its own rows, so changing the order of these calls
    // changes the order of the table but does not move a field to another page.
    pPaginaVinculo(c);
    pPaginaPessoal(c);
    pPaginaEndereco(c);
    pPaginaEstagio(c);
    return c;
}

}  // namespace funcionario
