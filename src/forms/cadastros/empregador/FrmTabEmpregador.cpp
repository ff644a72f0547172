/*
 * Builds the company registration screen almost entirely from three tables: a definition, a list
 * of fields and a list of rules, which the constructor hands to the base class. One record backs
 * the screen: the company row, which also carries a complement part and a fiscal part. Fields name
 * their part and fParte turns that name into the object to read or write. Loading and saving go
 * through T1000DAO, and pRegistrarDados then puts the company in the control panel as S-1000 and
 * S-1005. The base class must have created the controls before the constructor connects buttons
 * and lists. The certificate picker is shared by all instances and installed from outside.
 */
#include "forms/cadastros/empregador/FrmTabEmpregador.h"

#include "foundation/LoginContext.h"
#include "foundation/cadastro/RotinasCadastro.h"
#include "foundation/data/DataModule.h"
#include "foundation/routines/CheckDigits.h"
#include "foundation/lookup/FrmListValores.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "panel/registry/PCPainelControle.h"
#include "payroll/dao/T1000DAO.h"
#include "platform/Clock.h"
#include "platform/Currency.h"
#include "platform/db/Query.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>

using forms::pDefinirTextoCampo;
using forms::TCampoCadastro;
using forms::TTelaCadastro;
using forms::TTipoCampo;
using forms::TTrava;

namespace {

// Holds the one certificate picker of the program. A local static is built on first use, so a
// picker may be installed before any screen exists. It starts empty, and the button that uses it
// has to test for that. The result is a reference because pInstalarSelecaoCertificado replaces the
// content through it.
TSelecaoCertificado& selecaoInstalada()
{
    static TSelecaoCertificado selecao;
    return selecao;
}

// These two names link the field table to fParte: a field whose cRegistro is one of them lives in
// that part, and a field without cRegistro lives in the company row. Use the constants in both
// places, since a name fParte doesn't know silently falls back to the company row.
const QString Complemento = QStringLiteral("TABGREMP2");
const QString Fiscal = QStringLiteral("TABFIEMPR");
const QString MascaraCpf = QStringLiteral("###.###.###/##");
const QString MascaraCnpj = QStringLiteral("##.###.###/####-##");

// A situation list of the complement: a situation never stored shows the blank
// item (the reader gives 0, which is a code of its own, "0 - Situação Normal"),
// so that a save leaves it unstored. The column comes from the field table.
std::function<void(TTelaCadastro&, const TRecord&)> fCarregarSituacao(const QString& cNome)
{
    // The name is captured by value because the returned function is kept in the field table and
    // runs long after this call has ended.
    return [cNome](TTelaCadastro& tela, const TRecord& registro) {
        const TTabGrEmp2* complemento = static_cast<const TTabGrEmpr&>(registro).TABGREMP2.get();
        const forms::TCampoCadastro* campo = tela.fCampo(cNome);
        if (!complemento || !campo)
            return;
        // The record can't tell a NULL from a stored 0, so the column is read again straight from
        // the table. A column name can't be a bound parameter, hence the arg(); the company code
        // is bound as usual.
        db::Query q(Dm->IdbKorven, &Dm->ItrKorven,
                    QStringLiteral("Select %1 From TabGrEmp2 Where Codig_Emp2 = :Codigo").arg(campo->cColuna));
        q.param(QStringLiteral("Codigo")).setInteger(tela.fCodigo());
        q.open();
        // No row and a NULL both select item 0, the blank one. A stored 0 goes on to the normal
        // loader and shows "0 - Situação Normal".
        if (q.eof() || q.field(0).isNull())
            static_cast<QComboBox*>(tela.controle(cNome))->setCurrentIndex(0);
        else
            forms::pCarregarCampo(*campo, tela.controle(cNome), *complemento);
    };
}

// A telephone: area code (first two characters) and number in one column.
struct TTelefone {
    // The texts are kept as bare pointers and the struct is copied into lambdas that outlive the
    // call, so they have to be string literals or something else that lives as long as the
    // program.
    const char* cDdd;
    const char* cNumero;
    const char* cColuna;
    // When true, the number is trimmed on loading; when false, it is shown with the spaces it was
    // stored with.
    bool bAparaNumero;
};

// Either half is enough. Both controls use this same test, so an area code without a number, or a
// number without an area code, gives the same answer for both.
bool fTelefonePreenchido(const TTelaCadastro& tela, const TTelefone& t)
{
    return !tela.fTexto(QString::fromLatin1(t.cDdd)).trimmed().isEmpty() ||
           !tela.fTexto(QString::fromLatin1(t.cNumero)).trimmed().isEmpty();
}

// Adds two field entries for one column. The area code entry has no column and no load or save
// function of its own; the number entry does that work for both. The hint is the label without its
// last two characters, so the label has to end in " :", as in "Telefone Principal :".
void pTelefone(forms::TTabelaCampos& campos, const TTelefone& t, const QString& cRotulo)
{
    const auto preenchido = [t](const TTelaCadastro& tela) { return fTelefonePreenchido(tela, t); };
    campos.push_back({.cNome = QString::fromLatin1(t.cDdd), .cRotulo = cRotulo, .cDica = cRotulo.chopped(2),
                      .tipo = TTipoCampo::Numerico, .cMascara = "####", .nAba = 2, .preenchido = preenchido});
    campos.push_back(
        {.cNome = QString::fromLatin1(t.cNumero), .cDica = cRotulo.chopped(2), .tipo = TTipoCampo::Texto, .nTamanho = 15,
         .nAba = 2,
         .carregar =
             [t](TTelaCadastro& tela, const TRecord& registro) {
                 const TTabGrEmpr& e = static_cast<const TTabGrEmpr&>(registro);
                 // A company without a complement gives an empty text, which blanks both controls
                 // instead of leaving the previous company's telephone on the screen.
                 const QString valor = e.TABGREMP2 ? e.TABGREMP2->value(QString::fromLatin1(t.cColuna)).toString() : QString();
                 // The split is by position. "11987654321" gives "11" here and "987654321" for the
                 // number below. A text stored with two leading spaces gives an empty area code.
                 pDefinirTextoCampo(tela.controle(QString::fromLatin1(t.cDdd)), valor.left(2).trimmed());
                 const QString numero = valor.mid(2, 11);
                 pDefinirTextoCampo(tela.controle(QString::fromLatin1(t.cNumero)), t.bAparaNumero ? numero.trimmed() : numero);
             },
         .salvar =
             [t](const TTelaCadastro& tela, TRecord& registro) {
                 TTabGrEmpr& e = static_cast<TTabGrEmpr&>(registro);
                 // The area code takes exactly two characters.
                 const QString ddd = tela.fTexto(QString::fromLatin1(t.cDdd)).trimmed().left(2).leftJustified(2, u' ');
                 // The padding above is what makes the split on loading work: with no area code,
                 // "33334444" is stored as two spaces plus the number, and with "1" as "1
                 // 33334444". Without it the first two digits of the number would come back as the
                 // area code.
                 return e.TABGREMP2->setValue(QString::fromLatin1(t.cColuna), ddd + tela.fTexto(QString::fromLatin1(t.cNumero)));
             },
         .preenchido = preenchido});
}

// Describes the screen as a whole. The control names used here (the key, the field after the
// lookup, the last field, the rules run on loading) are plain strings that must match a cNome in
// camposTela, so rename them in both places.
forms::TDefinicaoTela definicaoTela()
{
    forms::TDefinicaoTela d;
    d.cClasse = QStringLiteral("TFrmTabEmpregador");
    d.cTitulo = QStringLiteral("Empresas");
    d.cChave = QStringLiteral("cxTxtCodig_Empr");
    d.nLarguraChave = 4;
    d.cProcedureChave = QStringLiteral("SpGrEmpr_Uni");
    d.cMsgChaveZero = QStringLiteral("Código da empresa obrigatório !");
    d.cMsgChaveInexistente = QStringLiteral("Empresa não cadastrada !");
    d.cConsulta = QStringLiteral("TABGREMPR");
    d.nOpcaoConsulta = 1;
    d.cCampoAposConsulta = QStringLiteral("cxTxtRazao_Empr");
    d.cUltimoCampo = QStringLiteral("cxTxtProdf_Emp2");
    d.cMenuAjuda = QStringLiteral("759");
    d.nCodigoAviso = 1000;
    // The same two tables that pRegistrarDados registers; keep the two in step.
    d.tabelas = {panel::TEsocialTabelas::S1000, panel::TEsocialTabelas::S1005};
    d.cNomePaginas = QStringLiteral("PagEmpregador");
    // The nAba of a field counts these pages from 1, so inserting a page in the middle means
    // renumbering the fields after it. The key and the company name have no nAba.
    d.abas = {QStringLiteral("Geral"), QStringLiteral("Informações Complementares"), QStringLiteral("S-1005")};
    // These three rules also write a description next to the code. The field table binds only the
    // code to a column, so the description has to be looked up again for a loaded record.
    d.regrasAoCarregar = {QStringLiteral("cxTxtDarfp_Emp2"), QStringLiteral("cxTxtMunef_Emp2"),
                          QStringLiteral("cxTxtCdAti_Empr")};
    return d;
}

// Returns the fields in page order. The list is put together from pieces: a literal table up to
// the contact's CPF, the telephones, a run of similar text and date fields, and a second literal
// table. cProximo carries the focus over a page boundary, for example from the certificate
// password to the contact name.
forms::TTabelaCampos camposTela()
{
    // Each item starts with a two-digit code, and the cxCmbClTri_Emp2 entry sets nCodigo = 2 to
    // match. A new item needs the same form, with a leading zero where necessary.
    const QStringList tributaria = forms::fItensComBranco(
        {"01 - Empresa enquadrada no regime de tributação Simples Nacional com tributação previdenciária substituída",
         "02 - Empresa enquadrada no regime de tributação Simples Nacional com tributação previdenciária não substituída",
         "03 - Empresa enquadrada no regime de tributação Simples Nacional com tributação previdenciária substituída e não "
         "substituída",
         "04 - MEI - Micro Empreendedor Individual", "06 - Agroindústria", "07 - Produtor Rural Pessoa Jurídica",
         "08 - Consórcio Simplificado de Produtores Rurais", "09 - Órgão Gestor de Mão de Obra",
         "10 - Entidade Sindical a que se refere a Lei 12.023/2009",
         "11 - Associação Desportiva que mantém Clube de Futebol Profissional",
         "13 - Banco, caixa econômica, sociedade de crédito, financiamento e investimento e demais empresas relacionadas no "
         "parágrafo 1º do art. 22 da Lei 8.212./91",
         "14 - Sindicatos em geral, exceto aquele classificado no código [10]", "21 - Pessoa Física, exceto Segurado Especial",
         "22 - Segurado Especial", "60 - Missão Diplomática ou Repartição Consular de carreira estrangeira",
         "70 - Empresa de que trata o Decreto 5.436/2005", "80 - Entidade Beneficente/Isenta",
         "85 - Ente Federativo, Orgãos da União, Autarquias e Fundações Públicas", "99 - Pessoas Jurídicas em Geral"});
    // The two items that the apprentice and the PCD lists have in common. Each list adds its own
    // ending, and "Obrigado" has a different code in each: 2 for apprentices, 9 for PCD. The
    // endings can't be merged. Both lists put the blank item in front by hand.
    const QStringList dispensa{"0 - Dispensado de acordo com a lei",
                               "1 - Dispensado, mesmo que parcialmente, em virtude de processo judicial"};
    // clang-format off
    forms::TTabelaCampos c{
        {.cNome = "cxTxtCodig_Empr", .cRotulo = "Código :", .cDica = "Código da Empresa", .cColuna = "CODIG_EMPR",
         .tipo = TTipoCampo::Numerico, .cMascara = "####", .trava = TTrava::Nunca},
        {.cNome = "cxTxtRazao_Empr", .cRotulo = "Razão Social :", .cDica = "Razão Social", .cColuna = "RAZAO_EMPR",
         .tipo = TTipoCampo::Texto, .nTamanho = 100, .trava = TTrava::Sempre, .cProximo = "cxTxtNocpf_Empr"},
        // Page 1 "Geral".
        {.cNome = "cxTxtNocpf_Empr", .cRotulo = "CPF :", .cDica = "CPF", .cColuna = "NOCPF_EMPR",
         .tipo = TTipoCampo::Numerico, .cMascara = MascaraCpf, .nAba = 1},
        {.cNome = "cxTxtNocgc_Empr", .cRotulo = "CNPJ :", .cDica = "CNPJ", .cColuna = "NOCGC_EMPR",
         .tipo = TTipoCampo::Numerico, .cMascara = MascaraCnpj, .nAba = 1},
        {.cNome = "cxTxtSiafi_Emp2", .cRotulo = "SIAFI :", .cDica = "SIAFI", .cColuna = "SIAFI_EMP2",
         .tipo = TTipoCampo::Numerico, .cMascara = "######", .nAba = 1, .cRegistro = Complemento},
        {.cNome = "cxTxtNonat_Empr", .cRotulo = "Nat. Jurídica :", .cDica = "Natureza Jurídica", .cColuna = "NONAT_EMPR",
         .tipo = TTipoCampo::Texto, .nTamanho = 4, .cBotao = "cxButNonat_Empr", .nAba = 1, .bMaiusculas = true},
        {.cNome = "cxTxtDarfp_Emp2", .cRotulo = "Desoneração :", .cDica = "Desoneração da Folha", .cColuna = "DARFP_EMP2",
         .tipo = TTipoCampo::Codigo, .cMascara = "########", .cBotao = "cxButDarfp_Emp2", .cMemo = "cxMmDarfp_Emp2",
         .nAba = 1, .cRegistro = Complemento, .nVazio = 0},
        {.cNome = "cxCmbClTri_Emp2", .cRotulo = "Cl Tributária :", .cDica = "Classificação Tributária", .cColuna = "CLTRI_EMP2",
         .tipo = TTipoCampo::ListaCodigo, .itens = tributaria, .nCodigo = 2, .nAba = 1, .cRegistro = Complemento, .nVazio = 0},
        {.cNome = "cxCmbConst_Emp2", .cRotulo = "Construtora :", .cDica = "Construtora", .cColuna = "CONST_EMP2",
         .tipo = TTipoCampo::ListaCodigo, .itens = forms::fItensComBranco({"0 - Não é Construtora", "1 - Empresa Construtora"}),
         .nAba = 1, .cRegistro = Complemento},
        {.cNome = "cxCmbCoope_Emp2", .cRotulo = "Cooperativa :", .cDica = "Cooperativa", .cColuna = "COOPE_EMP2",
         .tipo = TTipoCampo::ListaCodigo, .itens = forms::fItensComBranco({"0 - Não é cooperativa", "1 - Cooperativa de Trabalho",
                                                              "2 - Cooperativa de Produção", "3 - Outras Cooperativas"}),
         .nAba = 1, .cRegistro = Complemento},
        {.cNome = "cxTxtCaepf_Emp2", .cRotulo = "CAEPF :", .cDica = "CAEPF", .cColuna = "CAEPF_EMP2",
         .tipo = TTipoCampo::Numerico, .cMascara = "###.###.### #### ##", .trava = TTrava::Nunca, .nAba = 1,
         .cRegistro = Complemento},
        {.cNome = "cxCmbTpCae_Emp2", .cRotulo = "Tipo CAEPF :", .cDica = "Tipo CAEPF", .cColuna = "TPCAE_EMP2",
         .tipo = TTipoCampo::ListaCodigo, .itens = {"0 - Não Informado", "1 - Contribuinte Individual", "2 - Produtor Rural",
                                                    "3 - Segurado Especial"},
         .trava = TTrava::Nunca, .nAba = 1, .cRegistro = Complemento, .nVazio = 0},
        {.cNome = "cxCmbSitPj_Emp2", .cRotulo = "Situação PJ :", .cDica = "Situação PJ", .cColuna = "SITPJ_EMP2",
         .tipo = TTipoCampo::ListaCodigo, .itens = forms::fItensComBranco({"0 - Situação Normal", "1 - Extinção", "2 - Fusão", "3 - Cisão",
                                                              "4 - Incorporação"}),
         .nAba = 1, .cRegistro = Complemento, .carregar = fCarregarSituacao("cxCmbSitPj_Emp2")},
        {.cNome = "cxCmbSitPf_Emp2", .cRotulo = "Situação PF :", .cDica = "Situação PF", .cColuna = "SITPF_EMP2",
         .tipo = TTipoCampo::ListaCodigo, .itens = forms::fItensComBranco({"0 - Situação Normal", "1 - Encer. de Espólio",
                                                              "2 - Saída do País"}),
         .nAba = 1, .cRegistro = Complemento, .carregar = fCarregarSituacao("cxCmbSitPf_Emp2")},
        {.cNome = "cxCmbRegis_Emp2", .cRotulo = "Reg. Eletrônico Empregados :", .cDica = "Registro Eletrônico de Empregados",
         .cColuna = "REGIS_EMP2", .tipo = TTipoCampo::ListaCodigo, .itens = forms::fItensComBranco({"0 - Não optou", "1 - Optou"}),
         .nAba = 1, .cRegistro = Complemento},
        {.cNome = "cxTxtRgett_Emp2", .cRotulo = "Registro Temp. :", .cDica = "Registro de Trabalho Temporário",
         .cColuna = "RGETT_EMP2", .tipo = TTipoCampo::Texto, .nTamanho = 100, .trava = TTrava::Nunca, .nAba = 1,
         .cRegistro = Complemento},
        {.cNome = "cxCmbModct_Emp2", .cRotulo = "Modelo:", .cDica = "Modelo do Certificado", .cColuna = "MODCT_EMP2",
         .tipo = TTipoCampo::ListaPosicao, .itens = forms::fItensComBranco({"A1", "A3", "Procurador"}), .trava = TTrava::Sempre,
         .nAba = 1, .cRegistro = Complemento},
        {.cNome = "cxTxtPfxct_Emp2", .cRotulo = "Arquivo PFX :", .cDica = "Arquivo PFX do Certificado", .cColuna = "PFXCT_EMP2",
         .tipo = TTipoCampo::Texto, .nTamanho = 1000, .cBotao = "cxButPfxct_Emp2", .trava = TTrava::Sempre, .nAba = 1,
         .cRegistro = Complemento},
        {.cNome = "cxTxtCerti_Emp2", .cRotulo = "Número de Série :", .cDica = "Número de Série do Certificado",
         .cColuna = "CERTI_EMP2", .tipo = TTipoCampo::Texto, .nTamanho = 1000, .cBotao = "cxButCerti_Emp2",
         .trava = TTrava::Sempre, .nAba = 1, .cRegistro = Complemento},
        {.cNome = "cxTxtPasct_Emp2", .cRotulo = "Senha:", .cDica = "Senha do Certificado", .cColuna = "PASCT_EMP2",
         .tipo = TTipoCampo::Texto, .nTamanho = 1000, .trava = TTrava::Sempre, .nAba = 1, .cRegistro = Complemento,
         .bSenha = true, .cProximo = "cxTxtNomct_Emp2"},
        // Page 2 "Informações Complementares".
        {.cNome = "cxTxtNomct_Emp2", .cRotulo = "Nome :", .cDica = "Nome do Contato", .cColuna = "NOMCT_EMP2",
         .tipo = TTipoCampo::Texto, .nTamanho = 40, .nAba = 2, .cRegistro = Complemento, .bMaiusculas = true},
        {.cNome = "cxTxtEmact_Emp2", .cRotulo = "Email :", .cDica = "Email do Contato", .cColuna = "EMACT_EMP2",
         .tipo = TTipoCampo::Texto, .nTamanho = 40, .nAba = 2, .cRegistro = Complemento, .bMaiusculas = true},
        {.cNome = "cxTxtCpfct_Emp2", .cRotulo = "CPF :", .cDica = "CPF do Contato", .cColuna = "CPFCT_EMP2",
         .tipo = TTipoCampo::Numerico, .cMascara = MascaraCpf, .nAba = 2, .cRegistro = Complemento},
    };
    // The main and the alternative telephone differ only in the last value: the first keeps the
    // spaces of the stored number, the second drops them.
    pTelefone(c, {"cxTxtFi1ct_Emp2", "cxTxtFi2ct_Emp2", "FIXCT_EMP2", false}, QStringLiteral("Telefone Principal :"));
    pTelefone(c, {"cxTxtCe1ct_Emp2", "cxTxtCe2ct_Emp2", "CELCT_EMP2", true}, QStringLiteral("Telefone Alternativo :"));
    // Shortens the entries for 40-character upper-case texts of the complement on page 2. The
    // label must end in " :", because the hint is made by cutting two characters: "Concedido por
    // :" becomes "Concedido por".
    const auto texto40 = [](const char* nome, const char* rotulo, const char* coluna) {
        return TCampoCadastro{.cNome = nome, .cRotulo = rotulo, .cDica = QString::fromUtf8(rotulo).chopped(2),
                              .cColuna = coluna, .tipo = TTipoCampo::Texto, .nTamanho = 40, .nAba = 2,
                              .cRegistro = Complemento, .bMaiusculas = true};
    };
    // The date counterpart of texto40, with the same demand on the label. The label is decoded
    // from UTF-8 before it is cut, so accented letters as in "Data de Emissão :" come through
    // whole.
    const auto data = [](const char* nome, const char* rotulo, const char* coluna) {
        return TCampoCadastro{.cNome = nome, .cRotulo = rotulo, .cDica = QString::fromUtf8(rotulo).chopped(2),
                              .cColuna = coluna, .tipo = TTipoCampo::Data, .nAba = 2, .cRegistro = Complemento};
    };
    c.push_back(texto40("cxTxtIsorg_Emp2", "Concedido por :", "ISORG_EMP2"));
    c.push_back(texto40("cxTxtIscer_Emp2", "Certificado :", "ISCER_EMP2"));
    c.push_back(data("cxDatIsemi_Emp2", "Data de Emissão :", "ISEMI_EMP2"));
    c.push_back(data("cxDatIsvct_Emp2", "Data de Vencimento :", "ISVCT_EMP2"));
    c.push_back(texto40("cxTxtIspro_Emp2", "Protocolo Renov. :", "ISPRO_EMP2"));
    c.push_back(data("cxDatIsdpr_Emp2", "Data Protocolo :", "ISDPR_EMP2"));
    c.push_back(data("cxDatIsddu_Emp2", "Data DOU :", "ISDDU_EMP2"));
    // The rest of page 2 and all of page 3. It is appended at the end of the function, after the
    // telephones and the fields just added, so that the pages stay in order.
    forms::TTabelaCampos resto{
        {.cNome = "cxTxtIsndu_Emp2", .cRotulo = "Página DOU :", .cDica = "Página DOU", .cColuna = "ISNDU_EMP2",
         .tipo = TTipoCampo::Numerico, .cMascara = "#####", .nAba = 2, .cRegistro = Complemento},
        {.cNome = "cxTxtNomef_Emp2", .cRotulo = "Nome :", .cDica = "Nome do Ente Federativo", .cColuna = "NOMEF_EMP2",
         .tipo = TTipoCampo::Texto, .nTamanho = 40, .nAba = 2, .cRegistro = Complemento, .bMaiusculas = true},
        {.cNome = "cxTxtMunef_Emp2", .cRotulo = "Município :", .cDica = "Município do Ente Federativo", .cColuna = "MUNEF_EMP2",
         .tipo = TTipoCampo::Codigo, .cMascara = "#######", .cBotao = "cxButMunef_Emp2", .cMemo = "cxMmMunef_Emp2",
         .cConsultaCodigo = "TABGRMUNI", .nAba = 2, .cMemo2 = "cxMmEstad_Muni", .cRegistro = Complemento, .nVazio = 0},
        {.cNome = "cxTxtCnpef_Emp2", .cRotulo = "CNPJ :", .cDica = "CNPJ do Ente Federativo", .cColuna = "CNPEF_EMP2",
         .tipo = TTipoCampo::Numerico, .cMascara = MascaraCnpj, .nAba = 2, .cRegistro = Complemento},
        {.cNome = "cxCmbRppef_Emp2", .cRotulo = "RPPS :", .cDica = "RPPS", .cColuna = "RPPEF_EMP2",
         .tipo = TTipoCampo::ListaCodigo, .itens = forms::fItensComBranco({"S - Sim", "N - Não"}), .nAba = 2, .cRegistro = Complemento},
        // The blank item (no code) is stored as NULL, not as 0.
        {.cNome = "cxCmbPsuef_Emp2", .cRotulo = "Poder do Subteto :", .cDica = "Poder do Subteto", .cColuna = "PSUEF_EMP2",
         .tipo = TTipoCampo::ListaCodigo, .itens = forms::fItensComBranco({"1 - Executivo", "2 - Judiciário", "3 - Legislativo", "4 - Todos"}),
         .nAba = 2, .cRegistro = Complemento},
        {.cNome = "cxTxtVsuef_Emp2", .cRotulo = "Valor do Subteto :", .cDica = "Valor do Subteto", .cColuna = "VSUEF_EMP2",
         .tipo = TTipoCampo::Decimal, .nAba = 2, .cRegistro = Complemento, .nCasas = 2, .cProximo = "cxTxtCdAti_Empr"},
        // Page 3 "S-1005".
        {.cNome = "cxTxtCdAti_Empr", .cRotulo = "CNAE :", .cDica = "CNAE", .cColuna = "CDATI_EMPR",
         .tipo = TTipoCampo::Codigo, .cMascara = "####-#/##", .cBotao = "cxButCdAti_Empr", .cMemo = "cxMmCdAti_Empr",
         .cConsultaCodigo = "TABGRCNAE", .bBotaoSegueTrava = false, .trava = TTrava::Nunca, .nAba = 3},
        {.cNome = "cxTxtPesat_Empr", .cRotulo = "RAT ( Acid.Trab. ) :", .cDica = "RAT", .cColuna = "PESAT_EMPR",
         .tipo = TTipoCampo::Decimal, .trava = TTrava::Nunca, .nAba = 3, .cRegistro = Fiscal, .nCasas = 2},
        {.cNome = "cxTxtPcfap_Empr", .cRotulo = "FAP :", .cDica = "FAP", .cColuna = "PCFAP_EMPR",
         .tipo = TTipoCampo::Decimal, .nAba = 3, .cRegistro = Fiscal, .nCasas = 4,
         .preenchido = [](const TTelaCadastro& tela) {
             // The FAP counts as filled only from 0,50 to 2,00, both included. A 0 on the screen
             // is therefore "not filled", although the field's rule lets it pass. Change the
             // limits in both places.
             const ::Currency fap = ::Currency::fromString(fDecimalSQL(tela.fTexto(QStringLiteral("cxTxtPcfap_Empr"))));
             return fap >= ::Currency::fromString(QStringLiteral("0.5")) && fap <= ::Currency::fromInt(2);
         }},
        {.cNome = "cxCmbRegpt_Emp2", .cRotulo = "Registro do Ponto:", .cDica = "Registro do Ponto", .cColuna = "REGPT_EMP2",
         .tipo = TTipoCampo::ListaCodigo,
         .itens = forms::fItensComBranco({"0 - Não utiliza", "1 - Manual", "2 - Mecânico", "3 - Eletrônico (portaria MTE 1.510/2009)",
                             "4 - Não eletrônico alternativo (art. 1° da Portaria MTE 373/2011)",
                             "5 - Eletrônico alternativo ( art. 2° da Portaria MTE 373/2011)", "6 - Eletrônico - outros"}),
         .nAba = 3, .cRegistro = Complemento},
        {.cNome = "cxCmbConap_Emp2", .cRotulo = "Contratação de Aprendiz:", .cDica = "Contratação de Aprendiz",
         .cColuna = "CONAP_EMP2", .tipo = TTipoCampo::ListaCodigo, .itens = QStringList{QString()} + dispensa + QStringList{"2 - Obrigado"},
         .nAba = 3, .cRegistro = Complemento},
        {.cNome = "cxTxtProap_Emp2", .cRotulo = "Processo Judicial:", .cDica = "Processo Judicial do Aprendiz",
         .cColuna = "PROAP_EMP2", .tipo = TTipoCampo::Texto, .nTamanho = 21, .cBotao = "cxButProap_Emp2",
         .bBotaoSegueTrava = false, .nAba = 3, .cRegistro = Complemento, .bMaiusculas = true},
        {.cNome = "cxCmbIntap_Emp2", .cRotulo = "Por intermédio de:", .cDica = "Contratação por intermédio de",
         .cColuna = "INTAP_EMP2", .tipo = TTipoCampo::ListaValor,
         .itens = forms::fItensComBranco({"Não utiliza ou não contrata aprendiz", "Entidade Educativa ou Entidade de Prática Desportiva"}),
         .nAba = 3, .cRegistro = Complemento, .codigos = {"", "N", "S"}, .nPadrao = 2},
        {.cNome = "cxTxtEnted_Emp2", .cRotulo = "CNPJ das Entidades:", .cDica = "CNPJ das Entidades", .cColuna = "ENTED_EMP2",
         .tipo = TTipoCampo::ListaCnpj, .trava = TTrava::Nunca, .nAba = 3, .cLista = "cxLstEnted_Emp2",
         .cRegistro = Complemento},
        {.cNome = "cxCmbPatro_Emp2", .cRotulo = "Contratação Patricional:", .cDica = "Contratação Patronal", .cColuna = "PATRO_EMP2",
         .tipo = TTipoCampo::ListaCodigo,
         .itens = forms::fItensComBranco({"1 - Contribuição Patronal Substituída", "2 - Contribuição Patronal Não Substituída"}), .nAba = 3,
         .cRegistro = Complemento},
        {.cNome = "cxCmbCondf_Emp2", .cRotulo = "Contratação de PCD:", .cDica = "Contratação de PCD", .cColuna = "CONDF_EMP2",
         .tipo = TTipoCampo::ListaCodigo,
         .itens = QStringList{QString()} + dispensa +
                  QStringList{"2 - Com exigibilidade suspensa, mesmo que parcialmente em virtude de termo firmado com o MTE",
                              "9 - Obrigado"},
         .nAba = 3, .cRegistro = Complemento},
        {.cNome = "cxTxtProdf_Emp2", .cRotulo = "Processo Judicial:", .cDica = "Processo Judicial de PCD",
         .cColuna = "PRODF_EMP2", .tipo = TTipoCampo::Texto, .nTamanho = 21, .cBotao = "cxButProdf_Emp2",
         .bBotaoSegueTrava = false, .nAba = 3, .cRegistro = Complemento, .bMaiusculas = true},
    };
    // clang-format on
    c.insert(c.end(), resto.begin(), resto.end());
    return c;
}

// A process number of the company on the screen (the lookup lists that company's processes).
forms::TRegraCadastro fRegraProcesso(const QString& cCampo)
{
    // The company is passed as a function and not as a number: the rules are built in the
    // constructor, before a company code has been typed, and the code has to be read when the rule
    // runs.
    return forms::fRegraProcesso(cCampo, [](const TTelaCadastro& tela) { return tela.fCodigo(); });
}

// A text that a fixed list of values must hold; a failure empties the field.
forms::TRegraCadastro fRegraListaValores(const QString& cCampo, const QString& cLista, const QString& cMensagem)
{
    // The captures are copies, as the rule stays in the table after this function has returned.
    return {cCampo, forms::TEscopo::SenderOuTodas, [=](TTelaCadastro& tela) {
                const QString texto = tela.fTexto(cCampo);
                // A blank text is accepted, so this rule checks the value but doesn't make the
                // field mandatory.
                if (texto.trimmed().isEmpty() || TFrmListValores::Pesquisa(cLista, texto))
                    return true;
                // Emptying the field first keeps the rejected text from staying on the screen
                // behind the message.
                pDefinirTextoCampo(tela.controle(cCampo), QString());
                return tela.fFalhar(cCampo, cMensagem);
            }};
}

// The checks of the fields. A rule returns true to accept, and otherwise reports through fFalhar
// and returns its result. Several rules also change the screen: they normalise the text, fill a
// description or empty a bad value. The CNPJ has two rules, with the check digits listed before
// the search for a duplicate.
forms::TTabelaRegras regrasTela()
{
    using forms::TEscopo;
    return {
        forms::fRegraObrigatorio(QStringLiteral("cxTxtRazao_Empr"), QStringLiteral("Razão social obrigatório !")),
        forms::fRegraCpf(QStringLiteral("cxTxtNocpf_Empr"), QStringLiteral("C.P.F não é válido !")),
        forms::fRegraCnpj(QStringLiteral("cxTxtNocgc_Empr"), QStringLiteral("C.N.P.J. não é válido !")),
        {QStringLiteral("cxTxtNocgc_Empr"), TEscopo::SenderOuTodas,
         [](TTelaCadastro& tela) {
             const QString digitos = fSomenteNumeros(tela.fTexto(QStringLiteral("cxTxtNocgc_Empr")));
             // A blank CNPJ is never a duplicate, so a company identified only by its CPF isn't
             // stopped here. The search runs only when payroll parameter EMPR/01 is "2"; with
             // another value two companies may share a CNPJ.
             if (digitos.isEmpty() || fParametroFolha(QStringLiteral("EMPR"), QStringLiteral("01"), QStringLiteral("0")) != "2")
                 return true;
             // The company's own code is left out, otherwise saving an existing company again
             // would find itself.
             db::Query q(Dm->IdbKorven, &Dm->ItrKorven,
                         QStringLiteral("Select Codig_Empr From TabGrEmpr Where NoCgc_Empr = :Cnpj And Codig_Empr <> :Codigo"));
             // The search uses digits only: "11.222.333/0001-81" is looked up as "11222333000181".
             // The column has to hold the number without its mask for this to match.
             q.param(QStringLiteral("Cnpj")).setString(digitos);
             q.param(QStringLiteral("Codigo")).setInteger(tela.fCodigo());
             q.open();
             return q.eof() || tela.fFalhar(QStringLiteral("cxTxtNocgc_Empr"), QStringLiteral("Já existe uma empresa com esse C.N.P.J. !"));
         }},
        fRegraListaValores(QStringLiteral("cxTxtNonat_Empr"), QStringLiteral("NONAT_EMPR"),
                           QStringLiteral("Natureza da Empresa Inválida!")),
        {QStringLiteral("cxTxtDarfp_Emp2"), TEscopo::SenderOuTodas,
         [](TTelaCadastro& tela) {
             const QString campo = QStringLiteral("cxTxtDarfp_Emp2");
             // The field is rewritten with the formatted code before the search, so the screen
             // shows the same text that is looked up in DESON_ATIV.
             const QString codigo = fFormatarNumero(fSomenteNumeros(tela.fTexto(campo)), 8);
             pDefinirTextoCampo(tela.controle(campo), codigo);
             auto* memo = tela.findChild<QPlainTextEdit*>(QStringLiteral("cxMmDarfp_Emp2"));
             // Cleared before any decision, so that a rejected code doesn't keep the description
             // of the previous one.
             memo->clear();
             // A blank field and a code of zeros both end up here, as toLongLong gives 0 for each.
             // Both are valid and mean that there is no payroll relief.
             if (codigo.toLongLong() == 0) {
                 memo->setPlainText(QStringLiteral(" Não Utilizado"));
                 return true;
             }
             if (const auto descricao = TFrmListValores::Pesquisa(QStringLiteral("DESON_ATIV"), codigo)) {
                 memo->setPlainText(u' ' + *descricao);
                 return true;
             }
             // The description is already empty at this point; emptying the code as well leaves
             // the pair consistent.
             pDefinirTextoCampo(tela.controle(campo), QString());
             return tela.fFalhar(campo, QStringLiteral("Desoneração Inválida!"));
         }},
        forms::fRegraAparar(QStringLiteral("cxTxtSiafi_Emp2")),
        {QStringLiteral("cxTxtPfxct_Emp2"), TEscopo::SenderOuTodas,
         [](TTelaCadastro& tela) {
             // Only the existence of the file is checked, on the machine where the screen runs: a
             // path typed on another workstation can fail here. The password and the content
             // aren't looked at. Surrounding spaces are ignored for the test, but the text in the
             // field is left as it is.
             const QString arquivo = tela.fTexto(QStringLiteral("cxTxtPfxct_Emp2")).trimmed();
             return arquivo.isEmpty() || QFileInfo::exists(arquivo) ||
                    tela.fFalhar(QStringLiteral("cxTxtPfxct_Emp2"), QStringLiteral("Arquivo informado não existe !"));
         }},
        forms::fRegraCpf(QStringLiteral("cxTxtCpfct_Emp2"), QStringLiteral("Informe um CPF válido para o Contato Responsável !")),
        forms::fRegraAparar(QStringLiteral("cxTxtIsndu_Emp2")),
        forms::fRegraCnpj(QStringLiteral("cxTxtCnpef_Emp2"), QStringLiteral("Informe um CNPJ válido para o Ente Federativo !")),
        forms::fRegraCodigoUni({.cCampo = QStringLiteral("cxTxtMunef_Emp2"), .cProcedure = QStringLiteral("SpGrMuni_Uni"),
                                .cColunaDescricao = QStringLiteral("DESCR_MUNI"), .cMemo = QStringLiteral("cxMmMunef_Emp2"),
                                .cMensagem = QStringLiteral("Município não cadastrado !"), .bBrancoLimpaMemo = true,
                                .bInteiro = true, .cColunaDescricao2 = QStringLiteral("ESTAD_MUNI"),
                                .cMemo2 = QStringLiteral("cxMmEstad_Muni")}),
        {QStringLiteral("cxTxtCdAti_Empr"), TEscopo::SenderOuTodas,
         [](TTelaCadastro& tela) {
             const QString campo = QStringLiteral("cxTxtCdAti_Empr");
             auto* memo = tela.findChild<QPlainTextEdit*>(QStringLiteral("cxMmCdAti_Empr"));
             const QString digitos = fSomenteNumeros(tela.fTexto(campo));
             // The old description goes first, so neither a blank nor an unknown code can be shown
             // with it.
             memo->clear();
             if (digitos.isEmpty())
                 return true;
             // An empty description is the sign that the CNAE doesn't exist. In that case the
             // typed code stays in the field for correction, unlike the payroll relief rule above,
             // which empties it.
             const QString descricao = fDescricaoCNAE(digitos);
             memo->setPlainText(descricao);
             return !descricao.isEmpty() || tela.fFalhar(campo, QStringLiteral("CNAE não existe"));
         }},
        {QStringLiteral("cxTxtPcfap_Empr"), TEscopo::SenderOuTodas,
         [](TTelaCadastro& tela) {
             const QString campo = QStringLiteral("cxTxtPcfap_Empr");
             const ::Currency fap = ::Currency::fromString(fDecimalSQL(tela.fTexto(campo)));
             // Zero passes as "not informed"; above zero the value must lie from 0,50 to 2,00. So
             // 0, 0,5 and 2 are accepted, while 0,49 and 2,01 are emptied and reported.
             if (fap <= ::Currency() || (fap >= ::Currency::fromString(QStringLiteral("0.5")) && fap <= ::Currency::fromInt(2)))
                 return true;
             pDefinirTextoCampo(tela.controle(campo), QString());
             return tela.fFalhar(campo, QStringLiteral("FAP deve ser entre 0,50 e 2,00!"));
         }},
        fRegraProcesso(QStringLiteral("cxTxtProap_Emp2")),
        forms::fRegraEntidade(QStringLiteral("cxTxtEnted_Emp2"), QStringLiteral("cxLstEnted_Emp2"),
                              QStringLiteral("cxCmbIntap_Emp2")),
        fRegraProcesso(QStringLiteral("cxTxtProdf_Emp2")),
    };
}

}  // namespace

// Installs the picker behind the serial number button and returns the one that was there, so that
// a caller can put it back afterwards. Passing an empty function removes the picker, and the
// button then does nothing.
TSelecaoCertificado pInstalarSelecaoCertificado(TSelecaoCertificado selecao)
{
    // The old picker has to be moved out before the assignment below overwrites the holder.
    TSelecaoCertificado anterior = std::move(selecaoInstalada());
    selecaoInstalada() = std::move(selecao);
    return anterior;
}

TFrmTabEmpregador::TFrmTabEmpregador(QWidget* AOwner, TCriacao eCriacao)
    : TTelaCadastro(AOwner, definicaoTela(), camposTela(), regrasTela(), eCriacao)
{
    // Tells the control panel which screen the S-1005 data comes from.
    FDadosPainelControle.Esocial.S1005.Tela = panel::TTelasSistemaFolha::tlEmpresa;
    pLigarBotoes();
    // The signal fires for changes made by code as well as by the user, so loading a record that
    // changes the item also adjusts the entity fields.
    connect(findChild<QComboBox*>(QStringLiteral("cxCmbIntap_Emp2")), &QComboBox::currentIndexChanged, this,
            [this] { pAjustarCampos(); });
    // The signal reports changes only, so the initial state has to be set once by hand.
    pAjustarCampos();
}

bool TFrmTabEmpregador::fCorrigirCampo(int nEvento, const QString& cCampo)
{
    return fCorrigir<TFrmTabEmpregador>(nEvento, cCampo);
}

// Connects the buttons that need handling of their own. Those of the municipality and the CNAE
// aren't connected here: their field entries name a lookup in cConsultaCodigo. The button names
// must equal the cBotao of the field entries.
void TFrmTabEmpregador::pLigarBotoes()
{
    const auto botao = [this](const char* nome) { return findChild<QAbstractButton*>(QString::fromLatin1(nome)); };
    // Runs the field's rules on the chosen value, as if it had been typed, and then gives the
    // field the focus if it is enabled. The slots capture a copy, because this local is gone when
    // pLigarBotoes returns.
    const auto validar = [this](const QString& campo) {
        fValidarCampo(controle(campo));
        if (QWidget* c = controle(campo); c && c->isEnabled())
            c->setFocus();
    };
    connect(botao("cxButNonat_Empr"), &QAbstractButton::clicked, this, [this, validar] {
        const QString linha = TFrmListValores::Consulta(QStringLiteral("NONAT_EMPR"));
        // The list line begins with its four-character code. An empty line empties the field,
        // which the rule accepts.
        pDefinirTextoCampo(controle(QStringLiteral("cxTxtNonat_Empr")), linha.left(4));
        validar(QStringLiteral("cxTxtNonat_Empr"));
    });
    connect(botao("cxButDarfp_Emp2"), &QAbstractButton::clicked, this, [this, validar] {
        const QString linha = TFrmListValores::Consulta(QStringLiteral("DESON_ATIV"));
        // The code is the first eight characters of the line. The entry for "no relief" has no
        // code and begins with "Não Utilizado", whose first eight characters are "Não Util"; it is
        // turned into eight zeros, which the rule shows as " Não Utilizado".
        const QString codigo = linha.left(8);
        pDefinirTextoCampo(controle(QStringLiteral("cxTxtDarfp_Emp2")),
                           codigo == QStringLiteral("Não Util") ? QStringLiteral("00000000") : codigo);
        validar(QStringLiteral("cxTxtDarfp_Emp2"));
    });
    // Both process fields use the same lookup, restricted to the company on the screen. From a key
    // such as "12;0001234" only "0001234" goes into the field.
    for (const char* nome : {"cxTxtProap_Emp2", "cxTxtProdf_Emp2"}) {
        const QString campo = QString::fromLatin1(nome);
        connect(botao(campo == QStringLiteral("cxTxtProap_Emp2") ? "cxButProap_Emp2" : "cxButProdf_Emp2"),
                &QAbstractButton::clicked, this, [this, campo] {
                    // The key is "company;number": the number goes in, unchecked.
                    if (const auto chave = fConsultar(QStringLiteral("TABFPPROC"), 2, fCodigo()))
                        pDefinirTextoCampo(controle(campo), chave->section(u';', 1, 1));
                    // The focus returns to the field even when nothing was picked; the text is
                    // then unchanged.
                    controle(campo)->setFocus();
                });
    }
    connect(botao("cxButPfxct_Emp2"), &QAbstractButton::clicked, this, [this] {
        // The dialog opens at the path already in the field. Cancelling gives an empty name, and
        // the current path is kept.
        const QString arquivo = QFileDialog::getOpenFileName(this, QString(), fTexto(QStringLiteral("cxTxtPfxct_Emp2")),
                                                             QStringLiteral("PFX (*.pfx)"));
        if (!arquivo.isEmpty())
            pDefinirTextoCampo(controle(QStringLiteral("cxTxtPfxct_Emp2")), arquivo);
    });
    connect(botao("cxButCerti_Emp2"), &QAbstractButton::clicked, this, [this] {
        // The picker is fetched on each click, so one installed after the screen was opened is
        // used too.
        if (!selecaoInstalada())
            return;
        // The chosen serial number replaces the text, also when none was chosen.
        if (const std::optional<QString> serie = selecaoInstalada()())
            pDefinirTextoCampo(controle(QStringLiteral("cxTxtCerti_Emp2")), *serie);
    });
}

std::unique_ptr<TRecord> TFrmTabEmpregador::fObter(int nCodigo)
{
    return T1000DAO().Obter(nCodigo);
}

// The cast isn't checked at run time: the record must be a TTabGrEmpr, as fNovoRegistro creates.
bool TFrmTabEmpregador::fGravar(const TRecord& registro)
{
    return T1000DAO().Gravar(static_cast<const TTabGrEmpr&>(registro));
}

// Creates an empty company with both parts already in place, since the fields of the complement
// and the fiscal data are written into them through fParte. The keys of the parts are set here
// because no field of the table fills them; the company's own code comes from the key field.
std::unique_ptr<TRecord> TFrmTabEmpregador::fNovoRegistro() const
{
    auto empresa = std::make_unique<TTabGrEmpr>();
    empresa->TABGREMP2 = new TTabGrEmp2;
    empresa->TABFIEMPR = new TTabFiEmpr;
    empresa->TABGREMP2->CODIG_EMP2 = fCodigo();
    empresa->TABFIEMPR->CODIG_EMPR = fCodigo();
    // The fiscal part is keyed by competence as well as by company, so a new one belongs to the
    // current StrCompe.
    empresa->TABFIEMPR->COMPE_EMPR = StrCompe;
    return empresa;
}

// Finds the object that holds a field, by the cRegistro of its entry. An empty name means the
// company row itself. The result is null when the company has no such part, and the record keeps
// the ownership.
TRecord* TFrmTabEmpregador::fParte(TRecord& registro, const QString& cRegistro) const
{
    auto& empresa = static_cast<TTabGrEmpr&>(registro);
    if (cRegistro == Complemento)
        return empresa.TABGREMP2.get();
    if (cRegistro == Fiscal)
        return empresa.TABFIEMPR.get();
    return &registro;
}

// Further checks on the company code. The user's access comes first, so without it the complement
// isn't read and only the permission message appears.
bool TFrmTabEmpregador::fValidarChaveExtra()
{
    const QString chave = definicao().cChave;
    if (!fUsuarioTemAcessoEmpresa(QString::number(fCodigo())))
        return fFalhar(chave, QStringLiteral("O usuário não tem permissão para acessar esta empresa."));
    // With the filter off, a company is accepted whether or not it is obliged to use eSocial.
    if (!fFiltrarEmpresasObrigadas())
        return true;
    // The complement's flag (its "_Uni" procedure does not return it).
    db::Query q(Dm->IdbKorven, &Dm->ItrKorven, QStringLiteral("Select Esoci_Emp2 From TabGrEmp2 Where Codig_Emp2 = :Codigo"));
    q.param(QStringLiteral("Codigo")).setInteger(fCodigo());
    q.open();
    // Only an existing row with a flag other than "S" is refused; a company with no complement row
    // yet passes. Case and surrounding spaces don't matter, so " s " counts as "S".
    if (!q.eof() && q.field(0).asString().trimmed().toUpper() != QStringLiteral("S"))
        return fFalhar(chave, QStringLiteral("Empresa não contém obrigatoriedade para o e-Social !"));
    return true;
}

// Called once by the constructor and then at each change of the "Por intermédio de" list, so the
// entity controls follow the current choice.
void TFrmTabEmpregador::pAjustarCampos()
{
    // Entities only for hiring through an entity.
    forms::pHabilitarEntidades(*this, QStringLiteral("cxCmbIntap_Emp2"), QStringLiteral("cxTxtEnted_Emp2"),
                               QStringLiteral("cxLstEnted_Emp2"));
}

// Puts the keys of the current company in the shared panel data without registering anything. The
// head office isn't looked up here; pRegistrarDados does that for S-1005.
void TFrmTabEmpregador::pPreencherDadosRegistro()
{
    auto& e = FDadosPainelControle.Esocial;
    e.S1000.Codig_Empr = fCodigo();
    e.S1000.Compe_Empr = StrCompe;
    e.S1005.Codig_Emp2 = fCodigo();
}

// Registers the company twice, first as S-1000 and then as S-1005. Both calls read the same
// FDadosPainelControle, so the keys of one must be complete before its call and are overwritten
// for the next. Moving an assignment across a call would register it under the wrong keys.
void TFrmTabEmpregador::pRegistrarDados()
{
    auto& e = FDadosPainelControle.Esocial;
    auto& chaves = e.ChavesPrimariasSequencia;
    const int nCodigo = fCodigo();
    // Both registrations go in as a change, also when the company has just been created.
    const int nOpera = panel::PcOperacaoToInt(panel::TPcOperacao::opAlterar);
    // The sequence key takes the month of today's date, while S1000.Compe_Empr takes StrCompe; the
    // two differ when the user works in another competence. In this format MM is the month, and
    // lower-case mm would give minutes.
    const QString compe = plat::Clock::today().toString(QStringLiteral("yyyyMM"));

    // For S-1000 the company is its own key, even if it is a branch.
    chaves.Empre = nCodigo;
    chaves.Compe = compe;
    chaves.Opera = nOpera;
    chaves.Dtope = TDateTime::fromDateTime(plat::Clock::now());
    e.S1000.Codig_Empr = nCodigo;
    e.S1000.Compe_Empr = StrCompe;
    FPainelControle->fRegistrarDados(panel::TEsocialTabelas::S1000, FDadosPainelControle, panel::TPcOperacao::opAlterar);

    e.S1005.Codig_Emp2 = nCodigo;
    // The head office has to be found before the keys are set, as it becomes the company of the
    // S-1005 key. If company 7 is a branch of 3, S-1000 was registered with Empre = 7, and S-1005
    // goes in with Empre = 3 and Filia = 7.
    e.S1005.Matriz = FPainelControle->RetornaMatriz(nCodigo);
    chaves.Empre = e.S1005.Matriz;
    chaves.Compe = compe;
    // The time is taken again, so the second registration carries its own moment and not that of
    // the first.
    chaves.Dtope = TDateTime::fromDateTime(plat::Clock::now());
    chaves.Filia = nCodigo;
    chaves.Codig = 0;
    chaves.Opera = nOpera;
    FPainelControle->fRegistrarDados(panel::TEsocialTabelas::S1005, FDadosPainelControle, panel::TPcOperacao::opAlterar);
}
