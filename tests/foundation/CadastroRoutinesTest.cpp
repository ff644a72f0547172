// Registration-screen routines: code lists, text and number helpers, field
// focusing, employee and CNAE look-ups, prior-notice years and the
// postal-code lookup against the HTTPS test server.
#include "FoundationDb.h"
#include "dfe/TestKit.h"
#include "foundation/cadastro/CodigosCadastro.h"
#include "foundation/cadastro/ConsultaCep.h"
#include "foundation/cadastro/RotinasCadastro.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "platform/http/HttpCore.h"
#include "support/QtPrint.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using testsupport::FoundationDb;

// ---------------------------------------------------------------------------
// Code lists

TEST(CodigosCadastroTest, EducationLevelsSkipCodeTen)
{
    // The argument is a position in the list, not the code itself. Positions 1 and 9 carry the
    // codes 1 and 9, but with code 10 left out position 10 gives 11 and position 11 gives 12.
    // One-digit codes get a leading blank.
    EXPECT_EQ(fGrauInstrucao(1), QStringLiteral(" 1-Analfabeto"));
    EXPECT_EQ(fGrauInstrucao(9), QStringLiteral(" 9-Educação superior completa"));
    EXPECT_EQ(fGrauInstrucao(10), QStringLiteral("11-Mestrado completo"));
    EXPECT_EQ(fGrauInstrucao(11), QStringLiteral("12-Doutorado completo"));
    // Positions just outside 1 to 11 give an empty text. QString() compares equal to every empty
    // string, so these checks do not tell null from empty.
    EXPECT_EQ(fGrauInstrucao(0), QString());
    EXPECT_EQ(fGrauInstrucao(12), QString());
}

// Shorter descriptions are filled with blanks on the right up to 28 characters. The entry for code
// 5 is exactly 28 long already, so it is compared without padding.
TEST(CodigosCadastroTest, PayrollTypesArePaddedTo28)
{
    EXPECT_EQ(fTipoFolha(2), QStringLiteral("02-Mensal").leftJustified(28));
    EXPECT_EQ(fTipoFolha(5), QStringLiteral("05-1a.Parcela de 13o.Salario"));
    EXPECT_EQ(fTipoFolha(99), QStringLiteral("99-Fechamento Mensal").leftJustified(28));
    // A code without an entry gives an empty text, not 28 blanks. 18 is such a gap inside the
    // range of codes, 0 lies before it.
    EXPECT_EQ(fTipoFolha(18), QString());
    EXPECT_EQ(fTipoFolha(0), QString());
}

TEST(CodigosCadastroTest, PayItemAttributesAndTheirCodeLists)
{
    EXPECT_EQ(fAtributosRubrica().size(), 5);
    // The flag gives the direction: true turns a name into its number, false turns a number into
    // its name. Names must match with their accents, so "Incidencia" finds nothing.
    EXPECT_EQ(fAtributoRubrica(QStringLiteral("Incidência FGTS"), true), QStringLiteral("3"));
    EXPECT_EQ(fAtributoRubrica(QStringLiteral("Incidencia FGTS"), true), QString());
    EXPECT_EQ(fAtributoRubrica(QStringLiteral("4"), false), QStringLiteral("Incidência IRRF"));
    // There are five attributes, so 6 is the first number past the end. Text that is no number at
    // all gives the same empty result.
    EXPECT_EQ(fAtributoRubrica(QStringLiteral("6"), false), QString());
    EXPECT_EQ(fAtributoRubrica(QStringLiteral("x"), false), QString());

    // Indexed by attribute type. The zeros at both ends stand for types 0 and 6, which lie outside
    // 1 to 5 and must give an empty list.
    const int tamanhos[] = {0, 140, 16, 3, 45, 4, 0};
    for (int tipo = 0; tipo <= 6; ++tipo)
        EXPECT_EQ(fCodigosAtributoRubrica(tipo).size(), tamanhos[tipo]) << tipo;
    // The first and last entries fix the order of the list as well as its content.
    EXPECT_EQ(fCodigosAtributoRubrica(1).first(), QStringLiteral("1000 - Salário, vencimento, soldo ou subsídio."));
    EXPECT_EQ(fCodigosAtributoRubrica(1).last(), QStringLiteral("9989 - Outros valores informativos"));
    EXPECT_EQ(fCodigosAtributoRubrica(4).first(), QStringLiteral("00 - Não é Base de Cálculo"));
    EXPECT_EQ(fCodigosAtributoRubrica(4).at(1), QStringLiteral("11 - Base de cálculo do IRRF - Remuneração Mensal"));
}

// The argument must be written without leading zeros: "0" finds the line that starts with "00",
// while "00" itself finds nothing. An unknown code, such as 32 in type 5, and an unknown type,
// such as 7, both give an empty text.
TEST(CodigosCadastroTest, DescriptionOfACodeComparesCodesAsNumbers)
{
    struct Caso {
        int tipo;
        const char* codigo;
        const char* linha;
    } casos[] = {
        {2, "0", "00 - Não é Base de Cálculo"},
        {2, "00", ""},
        {2, "11", "11 - Base de Cálculo (BC) do Salário de Contribuição (SC) Mensal"},
        {3, "91", "91 - Incidência suspensa em decorrência de decisão judicial"},
        {1, "9219", "9219 - Desconto de assistência médica ou odontológica - plano coletivo empresarial"},
        {5, "31", "31 - Valor da contribuição sindical laboral descontada"},
        {5, "32", ""},
        {7, "0", ""},
    };
    // The expected lines hold accents and this source is UTF-8, hence fromUtf8 for them; the codes
    // are plain digits.
    for (const Caso& c : casos)
        EXPECT_EQ(fDescricaoCodigoRubrica(c.tipo, QString::fromLatin1(c.codigo)), QString::fromUtf8(c.linha))
            << c.tipo << "/" << c.codigo;
}

// ---------------------------------------------------------------------------
// Helpers without database

TEST(RotinasCadastroTest, DecimalSqlAndComboSearch)
{
    // Outer blanks and the thousands dots are dropped before the comma becomes the decimal point:
    // " 1.234.567,89 " turns into 1234567.89. Replacing the comma first would lose the decimal
    // point along with the dots.
    EXPECT_EQ(fDecimalSQL(QStringLiteral(" 1.234.567,89 ")), QStringLiteral("1234567.89"));
    EXPECT_EQ(fDecimalSQL(QStringLiteral("10")), QStringLiteral("10"));

    QComboBox combo;
    // The third argument is what comes back when no item matches. The combo is still empty here,
    // so the 7 is returned as it was given.
    EXPECT_EQ(fLocalizarItemCombo(&combo, QStringLiteral("A"), 7), 7);
    combo.addItems({QStringLiteral("01 - Mensal"), QStringLiteral("02 - Quinzenal"), QStringLiteral("02b - Outro")});
    // "02" fits both "02 - Quinzenal" and "02b - Outro"; the first one, index 1, wins.
    EXPECT_EQ(fLocalizarItemCombo(&combo, QStringLiteral("02"), -1), 1);
    // The beginning of an item is enough and case does not count, so "01 - mEN" finds "01 -
    // Mensal".
    EXPECT_EQ(fLocalizarItemCombo(&combo, QStringLiteral("01 - mEN"), -1), 0);
    EXPECT_EQ(fLocalizarItemCombo(&combo, QStringLiteral("03"), -1), -1);
}

TEST(RotinasCadastroTest, ConfirmarAsksYesNoWithTheConfirmationTitle)
{
    plat::ScopedRecordingMessages msgs;
    // Only one answer is queued. The second question finds the queue empty and counts as a No,
    // which gives the false below.
    msgs->queueAnswer(true);
    EXPECT_TRUE(fConfirmar(QStringLiteral("Continuar ?")));
    EXPECT_FALSE(fConfirmar(QStringLiteral("Continuar ?")));
    ASSERT_EQ(msgs->entries().size(), 2);
    EXPECT_EQ(msgs->entries().first().kind, plat::MessageKind::Confirmation);
    EXPECT_EQ(msgs->entries().first().title, QStringLiteral("Confirmação"));
}

// The dates are day/month/year texts. From 10/03/2010 to 20/05/2015 there are five full years:
// type 2 counts them as they are, type 1 takes one off (4) and type 3 adds one (6). Type 1 with
// one full year gives 0, and type 3 gives 1 even when no year is complete. A dismissal before
// 13/10/2011 gives 0 however long the service was.
TEST(RotinasCadastroTest, PriorNoticeYears)
{
    struct Caso {
        const char* admissao;
        const char* desligamento;
        const char* tipo;
        int anos;
    } casos[] = {
        {"01/01/2000", "12/10/2011", "2", 0},  // before the law
        {"01/01/2000", "13/10/2011", "2", 11},
        {"01/01/1990", "15/01/2015", "2", 20},  // 25 years, capped
        {"10/03/2010", "20/05/2015", "1", 4},
        {"10/03/2010", "20/05/2015", "2", 5},
        {"10/03/2010", "20/05/2015", "3", 6},
        {"10/03/2014", "20/05/2015", "1", 0},
        {"10/03/2015", "20/05/2015", "3", 1},   // less than a year
    };
    for (const Caso& c : casos)
        EXPECT_EQ(fAnosAvisoPrevioProporcional(QString::fromLatin1(c.admissao), QString::fromLatin1(c.desligamento),
                                               QString::fromLatin1(c.tipo)),
                  c.anos)
            << c.admissao << " " << c.desligamento << " " << c.tipo;
}

TEST(RotinasCadastroTest, FocusGoesToTheLastMatchingFieldAndShowsItsPage)
{
    QWidget form;
    // The form's object name decides whether pages are switched at all; the last step of the test
    // renames the form to show it.
    form.setObjectName(QStringLiteral("FrmTabEmpregador"));
    auto* layout = new QVBoxLayout(&form);
    auto* paginas = new QTabWidget(&form);
    paginas->setObjectName(QStringLiteral("PagEmpregador"));
    layout->addWidget(paginas);
    // The pages are created without a parent because addTab hands them to the tab widget, which
    // then deletes them together with the form.
    auto* pagina1 = new QWidget;
    auto* pagina2 = new QWidget;
    paginas->addTab(pagina1, QStringLiteral("1"));
    paginas->addTab(pagina2, QStringLiteral("2"));
    // Names the widget and stores its page number, counted from 1, in the tag property: tag 1
    // leads to tab index 0 and tag 2 to index 1.
    auto campo = [](QWidget* w, const char* nome, int tag) {
        w->setObjectName(QString::fromLatin1(nome));
        w->setProperty(PropriedadeTag, tag);
        return w;
    };
    auto* primeiro = campo(new QLineEdit(pagina1), "cxTxtRazao_Empr", 1);
    // A later field whose name also contains the one searched for. It is disabled and must not be
    // taken in place of primeiro once segundo is out of the way.
    auto* desligado = campo(new QLineEdit(pagina1), "cxTxtRazao_EmprAntiga", 1);
    desligado->setEnabled(false);
    auto* segundo = campo(new QComboBox(pagina2), "cxCmbRazao_Empr", 2);
    campo(new QPushButton(pagina2), "cxButRazao_Empr", 1);  // buttons are skipped
    auto* memo = campo(new QPlainTextEdit(pagina1), "cxMmOutro", 1);
    form.show();
    QApplication::setActiveWindow(&form);

    // The name is given without the widget prefix and in another case. Both primeiro and segundo
    // answer to it; the later one wins, and its tag 2 brings up index 1.
    pFocarCampo(QStringLiteral("RAZAO_EMPR"), &form);
    EXPECT_EQ(paginas->currentIndex(), 1);
    // focusWidget tells which child of the form was given the focus, so the check does not depend
    // on the desktop really activating the window.
    EXPECT_EQ(form.focusWidget(), segundo);

    // With the last match disabled the search settles on the enabled field before it, and the page
    // has to go back to that field's tab.
    segundo->setEnabled(false);
    pFocarCampo(QStringLiteral("razao_empr"), &form);
    EXPECT_EQ(paginas->currentIndex(), 0);
    EXPECT_EQ(form.focusWidget(), primeiro);

    // A memo is focused even when it cannot take the focus by itself.
    memo->setFocusPolicy(Qt::NoFocus);
    // The whole object name is accepted as well as the part after the prefix.
    pFocarCampo(QStringLiteral("cxMmOutro"), &form);
    EXPECT_EQ(paginas->currentIndex(), 0);

    // Another form's pages are left alone.
    form.setObjectName(QStringLiteral("FrmOutra"));
    // Starts on the second page on purpose: the field searched for has tag 1, so a page switch
    // would show up as index 0.
    paginas->setCurrentIndex(1);
    pFocarCampo(QStringLiteral("cxTxtRazao_Empr"), &form);
    EXPECT_EQ(paginas->currentIndex(), 1);
}

// ---------------------------------------------------------------------------
// Look-ups on the demo database

class RotinasCadastroDbTest : public ::testing::Test {
protected:
    // googletest builds a new fixture object for each test, so each test works with its own
    // FoundationDb.
    FoundationDb db;
};

TEST_F(RotinasCadastroDbTest, EmployeeSearchUsesOnlyTheFilledArguments)
{
    struct Caso {
        const char* cpf;
        const char* pis;
        const char* nome;
        const char* chave;
    } casos[] = {
        {"284.193.706-22", "", "", "0001.000001"},
        {"", "120.57438.62-9", "", "0001.000001"},
        {"", "", "LIMA COSTA", "0002.000001"},
        {"", "", "OLIVEIRA", "0002.000002"},
        {"28419370622", "", "OLIVEIRA", "0000.000000"},  // both conditions apply
        {"", "", "D'ÁVILA", "0000.000000"},
        {"99999999999", "", "", "0000.000000"},
        {"", "", "", "0001.000001"},  // no argument: every employee qualifies
    };
    for (const Caso& c : casos)
        EXPECT_EQ(fLocalizarFuncionario(QString::fromUtf8(c.cpf), QString::fromUtf8(c.pis), QString::fromUtf8(c.nome)),
                  QString::fromLatin1(c.chave))
            << c.cpf << "/" << c.pis << "/" << c.nome;
}

TEST_F(RotinasCadastroDbTest, CnaeDescription)
{
    EXPECT_EQ(fDescricaoCNAE(QStringLiteral("2539001")), QStringLiteral("Serviços de usinagem, tornearia e solda"));
    EXPECT_EQ(fDescricaoCNAE(QStringLiteral("0000000")), QString());
    // The quote in the code is taken as part of the value. If it ended the literal instead, the
    // condition would be true for every row and some description would come back.
    EXPECT_EQ(fDescricaoCNAE(QStringLiteral("2539001' or '1'='1")), QString());
}

// ---------------------------------------------------------------------------
// Postal-code lookup

QString respostaCep(const QString& cidade, const QString& uf)
{
    // codigo_ibge appears twice, 31 under estado_info and 3106200 under cidade_info, so a reader
    // has to look at the parent element to tell state from municipality. The blanks inside
    // complemento are there to be trimmed. Both placeholders are filled by a single arg call, so a
    // percent sign in the city would not be taken for the second one.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><result>"
                          "<complemento> de 1701 a 2231 - lado ímpar </complemento><bairro>Funcionários</bairro>"
                          "<cidade>%1</cidade><logradouro>Avenida Afonso Pena</logradouro>"
                          "<estado_info><area_km2>586.528</area_km2><codigo_ibge>31</codigo_ibge>"
                          "<nome>Minas Gerais</nome></estado_info><cep>30130007</cep>"
                          "<cidade_info><area_km2>331,401</area_km2><codigo_ibge>3106200</codigo_ibge></cidade_info>"
                          "<estado>%2</estado></result>")
        .arg(cidade, uf);
}

// An address filled with values that no scripted answer contains, so that a test can tell a field
// that was kept from one that was overwritten.
rEndereco enderecoAnterior()
{
    rEndereco e;
    e.cBairro = QStringLiteral("ANTERIOR");
    e.cCidade = QStringLiteral("CIDADE ANTERIOR");
    e.cLogradouro = QStringLiteral("RUA ANTERIOR");
    e.cCodMunicInternoSist = QStringLiteral("9");
    return e;
}

// The counterpart of enderecoAnterior: after a failed look-up bErro is set and the four fields
// filled there still hold their values. cTipoEndereco was left empty there, so a value in it would
// betray a half-applied answer.
void esperarInalterado(const rEndereco& e)
{
    EXPECT_TRUE(e.bErro);
    EXPECT_EQ(e.cBairro, QStringLiteral("ANTERIOR"));
    EXPECT_EQ(e.cCidade, QStringLiteral("CIDADE ANTERIOR"));
    EXPECT_EQ(e.cLogradouro, QStringLiteral("RUA ANTERIOR"));
    EXPECT_EQ(e.cCodMunicInternoSist, QStringLiteral("9"));
    EXPECT_TRUE(e.cTipoEndereco.isEmpty());
}

// A test scripts the answers with iniciar before its first look-up; until then servidor is null
// and no service address is set by the fixture.
class ConsultaCepTest : public ::testing::Test {
protected:
    FoundationDb db;
    plat::ScopedRecordingMessages msgs;
    std::unique_ptr<dfetest::TestServer> servidor;

    void iniciar(const QJsonArray& respostas)
    {
        dfetest::TestServer::Options opcoes;
        opcoes.clientCert = QStringLiteral("none");
        opcoes.script = dfetest::scriptOf(respostas);
        servidor = std::make_unique<dfetest::TestServer>(opcoes);
        // The address contains the server's port, so it can only be written once the server has
        // been created.
        plat::Settings::write(QString::fromLatin1(ChaveEnderecoServicoCep),
                              QStringLiteral("https://127.0.0.1:%1/").arg(servidor->port()));
        // Makes the test authority known to the client. Without it the look-up fails before any
        // request is sent, as a later test shows by taking it away again.
        plat::http::setConfiguredCaFile(dfetest::pki().file(QStringLiteral("ca.pem")));
        // A wide limit for the tests that are not about time; the time-out test replaces it
        // between its two calls.
        plat::Settings::write(QString::fromLatin1(ChaveTempoLimiteCep), QStringLiteral("5000"));
    }
    // These settings outlive the fixture object, so they are removed here. Otherwise later tests
    // in the same process would find the address of a server that is gone.
    void TearDown() override
    {
        plat::Settings::remove(QString::fromLatin1(ChaveEnderecoServicoCep));
        plat::http::setConfiguredCaFile(QString());
        plat::Settings::remove(QString::fromLatin1(ChaveTempoLimiteCep));
    }
};

TEST_F(ConsultaCepTest, FillsTheAddressAndTheMunicipalityFromTheAnswer)
{
    struct Caso {
        const char* cidade;
        const char* uf;
        const char* municipio;
    } casos[] = {
        {"Belo Horizonte", "MG", "1"},  // upper case matches
        {"São Paulo", "sp", "5"},        // accents kept, state upper-cased
        {"Contagem", "SP", ""},          // wrong state: none
    };
    // One answer per case, queued in the order in which the loop below asks for them.
    QJsonArray respostas;
    for (const Caso& c : casos)
        respostas.append(dfetest::answer(200, respostaCep(QString::fromUtf8(c.cidade), QString::fromLatin1(c.uf))));
    iniciar(respostas);

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cidade);
        rEndereco e = enderecoAnterior();
        // Set beforehand so that the check below proves a successful look-up clears it.
        e.bErro = true;
        // The blanks round the CEP must not reach the service; the request path checked at the end
        // holds the bare digits.
        pConsultarCEP(QStringLiteral(" 30130007 "), true, e);
        EXPECT_FALSE(e.bErro);
        EXPECT_EQ(e.cComplemento, QStringLiteral("de 1701 a 2231 - lado ímpar"));
        EXPECT_EQ(e.cBairro, QStringLiteral("Funcionários"));
        EXPECT_EQ(e.cCidade, QString::fromUtf8(c.cidade));
        EXPECT_EQ(e.cCodigIbge, QStringLiteral("3106200"));
        // The street is split at its first blank: "Avenida Afonso Pena" gives the type "Avenida"
        // and the name "Afonso Pena".
        EXPECT_EQ(e.cTipoEndereco, QStringLiteral("Avenida"));
        EXPECT_EQ(e.cLogradouro, QStringLiteral("Afonso Pena"));
        EXPECT_EQ(e.cCodIbgeEstado, QStringLiteral("31"));
        EXPECT_EQ(e.cEstado, QStringLiteral("Minas Gerais"));
        // The state stays as the service sent it. The "sp" of the second case is put in upper case
        // only for the search of the municipality.
        EXPECT_EQ(e.cEstadoSigla, QString::fromLatin1(c.uf));
        // For the city that is not found in the given state the earlier "9" has to give way to an
        // empty code; keeping it would pair the new address with an old municipality.
        EXPECT_EQ(e.cCodMunicInternoSist, QString::fromLatin1(c.municipio));
    }
    EXPECT_TRUE(msgs->entries().isEmpty());
    const auto pedidos = servidor->requests();
    ASSERT_EQ(pedidos.size(), 3);
    EXPECT_EQ(pedidos.first().method, QStringLiteral("GET"));
    // The setting holds only the base address; the path, the CEP and the wish for XML are added by
    // the look-up.
    EXPECT_EQ(pedidos.first().path, QStringLiteral("/v1/cep/30130007?format=xml"));
}

TEST_F(ConsultaCepTest, MalformedOrRefusedAnswersChangeNothing)
{
    const char* invalidas[] = {
        "<result><bairro>X</bairro>",  // not closed
        "CEP não encontrado",
        "",
        // A document with entities is refused, whatever they name.
        "<?xml version=\"1.0\"?><!DOCTYPE result [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
        "<result><bairro>&e;</bairro></result>",
        "<?xml version=\"1.0\"?><!DOCTYPE result [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
        "<result><bairro>&b;</bairro></result>",
    };
    QJsonArray respostas;
    for (const char* corpo : invalidas)
        respostas.append(dfetest::answer(200, QString::fromUtf8(corpo)));
    // The body is complete and well formed, so only the status 404 can make this answer fail.
    respostas.append(dfetest::answer(404, respostaCep(QStringLiteral("Betim"), QStringLiteral("MG"))));
    iniciar(respostas);

    // Runs over all six answers, the five bodies above and the 404.
    for (int i = 0; i < static_cast<int>(respostas.size()); ++i) {
        SCOPED_TRACE(i);
        // Emptied each time so that the comparison below also proves that exactly one message was
        // shown per look-up.
        msgs->clear();
        rEndereco e = enderecoAnterior();
        pConsultarCEP(QStringLiteral("30130007"), true, e);
        esperarInalterado(e);
        EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("CEP Inválido !")});
    }
    // Without bMensagem nothing is shown.
    msgs->clear();
    // A further request after the six scripted ones. With the message switched off, bErro is the
    // only sign of failure the caller gets.
    rEndereco e = enderecoAnterior();
    pConsultarCEP(QStringLiteral("30130007"), false, e);
    EXPECT_TRUE(e.bErro);
    EXPECT_TRUE(msgs->entries().isEmpty());
}

TEST_F(ConsultaCepTest, TimeOutOrDroppedConnectionSaysTheServiceWasNotReached)
{
    // The dropped connection comes first, with a generous limit, so that it is
    // the one the server answers it with even on a busy machine; the short limit
    // of the second call then runs out, in the handshake or while waiting.
    iniciar(QJsonArray{dfetest::answer(200, QString(), 0, true),
                       dfetest::answer(200, respostaCep(QStringLiteral("Betim"), QStringLiteral("MG")), 3.0)});
    rEndereco e = enderecoAnterior();
    pConsultarCEP(QStringLiteral("30130007"), true, e);
    esperarInalterado(e);
    ASSERT_EQ(msgs->texts().size(), 1);
    // The text in brackets depends on the network error, so only the fixed beginning is compared;
    // the next check merely rules out the time-out wording.
    EXPECT_TRUE(msgs->lastText().startsWith(QStringLiteral("Não foi possível consultar o CEP (")));
    EXPECT_NE(msgs->lastText(), QStringLiteral("Não foi possível consultar o CEP (tempo esgotado) !"));

    msgs->clear();
    // The limit is read anew for each look-up, so the change takes effect without starting the
    // server again.
    plat::Settings::write(QString::fromLatin1(ChaveTempoLimiteCep), QStringLiteral("400"));
    // Built again because bErro is already true from the first call and would hide a second call
    // that failed to set it.
    e = enderecoAnterior();
    pConsultarCEP(QStringLiteral("30130007"), true, e);
    esperarInalterado(e);
    EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("Não foi possível consultar o CEP (tempo esgotado) !")});
}

TEST_F(ConsultaCepTest, AServerOutsideTheTrustedAuthoritiesIsNotAsked)
{
    iniciar(QJsonArray{dfetest::answer(200, respostaCep(QStringLiteral("Betim"), QStringLiteral("MG")))});
    // Undoes what iniciar configured. The server's certificate no longer leads to a known
    // authority, so the connection is given up during the handshake.
    plat::http::setConfiguredCaFile(QString());
    rEndereco e = enderecoAnterior();
    pConsultarCEP(QStringLiteral("30130007"), true, e);
    esperarInalterado(e);
    // An empty list proves that the CEP was never sent to this server.
    EXPECT_TRUE(servidor->requests().isEmpty());
    EXPECT_TRUE(msgs->lastText().startsWith(QStringLiteral("Não foi possível consultar o CEP (")));
}

TEST(ConsultaCepParseTest, AbsentElementsKeepTheirFields)
{
    // The reading of the answer works on text alone, so this test needs neither the server nor the
    // fixture.
    rEndereco e = enderecoAnterior();
    ASSERT_TRUE(fLerRespostaCep("<result><bairro> Centro </bairro><logradouro>Travessa</logradouro></result>", e));
    EXPECT_EQ(e.cBairro, QStringLiteral("Centro"));
    EXPECT_EQ(e.cCidade, QStringLiteral("CIDADE ANTERIOR"));
    // A street without a blank has no type.
    EXPECT_EQ(e.cTipoEndereco, QString());
    // With no blank to split at, the whole text stays in the street name.
    EXPECT_EQ(e.cLogradouro, QStringLiteral("Travessa"));
}

}  // namespace
