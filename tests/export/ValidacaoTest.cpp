// Filling validation: the list of fields outside their enumerations, the key
// of each event by event number, failures inside a walk, groups that do not
// exist, the S-1000 event of the component, and the dialog that shows and
// saves the list.
#include "ExportDb.h"
#include "esocial/service/QzeSocial.h"
#include "esocial/events/containers/Eventos.h"
#include "export/screens/FrmErrosPreenchimento.h"
#include "export/validation/ValidarEventosController.h"
#include "support/PrivateModes.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>
#include <stdexcept>
#include <vector>

using exporttest::ExportDb;
using validacao::TDescricaoClasses;

namespace {

// A small model with the shape of the pay-item event.
struct DadosRubrica {
    // Zero is a valid value here: the first test leaves it untouched and expects no error.
    esocial::tpCodIncIRRF codIncIRRF = static_cast<esocial::tpCodIncIRRF>(0);
    esocial::tpSimNao fatorRubr = esocial::tpSim;
};
struct IdeRubrica {
    QString CodRubr;
    QString ideTabRubr;
};
struct InfoRubrica {
    IdeRubrica ideRubrica;
    DadosRubrica dadosRubrica;
};
struct EvtTabRubrica {
    InfoRubrica infoRubrica;
};

// The worker-event shapes with their keys.
struct IdeVinculo {
    QString cpfTrab;
    QString nisTrab;
    QString matricula;
    esocial::tpSimNao indicador = esocial::tpSim;
};
struct EvtAltContratual {
    IdeVinculo ideVinculo;
};
// Has no registration number, unlike IdeVinculo, so the worker's key has to be looked up from
// CpfTrab.
struct Trabalhador {
    QString CpfTrab;
    QString NisTrab;
    QString NmTrab;
    esocial::tpSimNao indicador = esocial::tpSim;
};
struct EvtTSVInicio {
    Trabalhador trabalhador;
};

// A group whose reading fails, and a group made on first read.
struct Instavel {
    esocial::tpSimNao depois = esocial::tpSim;
};
struct SobDemanda {
    // Outside the enumeration from the start, so a walk that enters this group shows up in the
    // message.
    esocial::tpSimNao valor = static_cast<esocial::tpSimNao>(77);
};
struct Raiz {
    Instavel instavel;
    esocial::tpSimNao antes = esocial::tpSim;
    esocial::TParteSobDemanda<SobDemanda> parte;
    DadosRubrica dados;
    // Needs no return statement because it always throws. Paired with sempre(), which reports the
    // group as present, it makes the walk attempt the read.
    Instavel& quebrar() { throw std::runtime_error("falha na leitura"); }
    bool sempre() const { return true; }
    // Reading creates the part, while parteInst() only asks whether it exists; the walk has to ask
    // first to leave the object unchanged.
    SobDemanda& obterParte() { return parte.obter(); }
    bool parteInst() const { return parte.existe(); }
};

esocial::tpCodIncIRRF invalido()
{
    return static_cast<esocial::tpCodIncIRRF>(999);
}

// Registers the classes for the validator, in the order in which their members are walked. The
// descriptions outlive a test, but describing a class again replaces the earlier entry, so each
// test can start with this call. The message drops the leading T and names the enumeration's type,
// not the field: codIncIRRF of TDadosRubrica is reported as DadosRubrica.tpCodIncIRRF.
void descrever()
{
    TDescricaoClasses::descrever<EvtTabRubrica>("TevtTabRubrica").grupo("infoRubrica", &EvtTabRubrica::infoRubrica);
    TDescricaoClasses::descrever<InfoRubrica>("TInfoRubrica")
        .grupo("ideRubrica", &InfoRubrica::ideRubrica)
        .grupo("dadosRubrica", &InfoRubrica::dadosRubrica);
    TDescricaoClasses::descrever<IdeRubrica>("TIdeRubrica")
        .texto("CodRubr", &IdeRubrica::CodRubr)
        .texto("ideTabRubr", &IdeRubrica::ideTabRubr);
    TDescricaoClasses::descrever<DadosRubrica>("TDadosRubrica")
        .enumerada("codIncIRRF", &DadosRubrica::codIncIRRF)
        .enumerada("fatorRubr", &DadosRubrica::fatorRubr);
    TDescricaoClasses::descrever<EvtAltContratual>("TevtAltContratual").grupo("ideVinculo", &EvtAltContratual::ideVinculo);
    TDescricaoClasses::descrever<IdeVinculo>("TIdeVinculo")
        .texto("cpfTrab", &IdeVinculo::cpfTrab)
        .texto("nisTrab", &IdeVinculo::nisTrab)
        .texto("matricula", &IdeVinculo::matricula)
        .enumerada("indicador", &IdeVinculo::indicador);
    TDescricaoClasses::descrever<EvtTSVInicio>("TevtTSVInicio").grupo("trabalhador", &EvtTSVInicio::trabalhador);
    TDescricaoClasses::descrever<Trabalhador>("TTrabalhador")
        .texto("CpfTrab", &Trabalhador::CpfTrab)
        .texto("NisTrab", &Trabalhador::NisTrab)
        .texto("NmTrab", &Trabalhador::NmTrab)
        .enumerada("indicador", &Trabalhador::indicador);
    TDescricaoClasses::descrever<Instavel>("TInstavel").enumerada("depois", &Instavel::depois);
    TDescricaoClasses::descrever<SobDemanda>("TSobDemanda").enumerada("valor", &SobDemanda::valor);
    // The failing group is registered first on purpose, so that nothing of this class has been
    // examined when it throws.
    TDescricaoClasses::descrever<Raiz>("TRaiz")
        .grupo("instavel", &Raiz::quebrar, &Raiz::sempre)
        .enumerada("antes", &Raiz::antes)
        .grupo("parte", &Raiz::obterParte, &Raiz::parteInst)
        .grupo("dados", &Raiz::dados);
}

// The list keeps addresses into the vector, so the vector must neither grow nor be destroyed while
// the list is in use. The typeid travels with each address and has to be that of a described
// class.
template <class T>
QList<TValidarEventosController::TObjeto> objetos(std::vector<T>& itens)
{
    QList<TValidarEventosController::TObjeto> lista;
    for (T& i : itens)
        lista.append({&i, typeid(T)});
    return lista;
}

const QString cabecalho = QStringLiteral("Lista de campos não preenchidos: \r\n\r\n");

}  // namespace

TEST(Validacao, ValidObjectsGiveTrueAndAnEmptyMessage)
{
    descrever();
    std::vector<EvtTabRubrica> itens(2);
    itens[0].infoRubrica.ideRubrica.CodRubr = QStringLiteral("1000");
    TValidarEventosController v;
    // Starts with old text to show that a successful validation clears it.
    QString msg = QStringLiteral("anterior");
    // The second item has an empty CodRubr and passes: a missing key is not an error in itself.
    EXPECT_TRUE(v.fValidarDadosExportacao(objetos(itens), 1010, msg));
    EXPECT_TRUE(msg.isEmpty());
    // The cast selects the overload for a component's collection; a null collection counts as
    // valid.
    EXPECT_TRUE(v.fValidarDadosExportacao(static_cast<esocial::TColecaoEventosBase*>(nullptr), 1010, msg));
    EXPECT_TRUE(msg.isEmpty());
}

TEST(Validacao, EachEventIsListedWithItsKeyOrItsPosition)
{
    descrever();
    std::vector<EvtTabRubrica> rubricas(3);
    rubricas[0].infoRubrica.ideRubrica.CodRubr = QStringLiteral("1000");
    rubricas[0].infoRubrica.dadosRubrica.codIncIRRF = invalido();
    rubricas[1].infoRubrica.ideRubrica.CodRubr = QStringLiteral("1001");  // valid: not listed
    rubricas[2].infoRubrica.ideRubrica.CodRubr = QStringLiteral("2000");
    rubricas[2].infoRubrica.dadosRubrica.codIncIRRF = invalido();
    // A second fault in the same object adds a line under the same key instead of a new entry.
    rubricas[2].infoRubrica.dadosRubrica.fatorRubr = static_cast<esocial::tpSimNao>(-1);
    TValidarEventosController v;
    QString msg;
    EXPECT_FALSE(v.fValidarDadosExportacao(objetos(rubricas), 1010, msg));
    EXPECT_EQ(msg, cabecalho + QStringLiteral("[Código: 1000]\r\n DadosRubrica.tpCodIncIRRF\r\n\r\n"
                                              "[Código: 2000]\r\n DadosRubrica.tpCodIncIRRF\r\n DadosRubrica.tpSimNao\r\n\r\n"));

    // Another event number has no key for these classes: positions, counted from 1.
    EXPECT_FALSE(v.fValidarDadosExportacao(objetos(rubricas), 1200, msg));
    // The valid second item is not listed but still counts, so the third one keeps the number 3.
    // The text of the previous call is replaced, not extended.
    EXPECT_TRUE(msg.startsWith(cabecalho + QStringLiteral("[Evento nº: 1]\r\n DadosRubrica.tpCodIncIRRF\r\n\r\n"
                                                          "[Evento nº: 3]")));

    // S-2206: the third value of TIdeVinculo, labelled as a worker.
    std::vector<EvtAltContratual> alteracoes(1);
    alteracoes[0].ideVinculo.cpfTrab = QStringLiteral("11122233344");
    alteracoes[0].ideVinculo.matricula = QStringLiteral("MAT-7");
    alteracoes[0].ideVinculo.indicador = static_cast<esocial::tpSimNao>(5);
    EXPECT_FALSE(v.fValidarDadosExportacao(objetos(alteracoes), 2206, msg));
    EXPECT_EQ(msg, cabecalho + QStringLiteral("[Funcionário: MAT-7]\r\n IdeVinculo.tpSimNao\r\n\r\n"));
}

TEST(Validacao, WorkerWithoutTaxIdKeyIsFoundInThePayroll)
{
    // Must exist before the validation, which looks the worker up in the database.
    ExportDb base;
    descrever();
    const QString cpf = base.scalar("Select NoCpf_Func From TabFpFunc Where Empre_Func = 1 And Codig_Func = 1");
    // With an empty tax id the first item could not be told from an unknown worker, so the test
    // stops here.
    ASSERT_FALSE(cpf.isEmpty());
    std::vector<EvtTSVInicio> itens(2);
    itens[0].trabalhador.CpfTrab = cpf;
    itens[0].trabalhador.indicador = static_cast<esocial::tpSimNao>(9);
    itens[1].trabalhador.CpfTrab = QStringLiteral("00000000191");  // nobody's
    // The name does not serve as a key: without a match in the payroll the item falls back to its
    // position.
    itens[1].trabalhador.NmTrab = QStringLiteral("NINGUÉM");
    itens[1].trabalhador.indicador = static_cast<esocial::tpSimNao>(9);
    TValidarEventosController v;
    QString msg;
    EXPECT_FALSE(v.fValidarDadosExportacao(objetos(itens), 2300, msg));
    // The key found is the employer and the employee padded with zeros: 1 and 1 become
    // 0001.000001.
    EXPECT_EQ(msg, cabecalho + QStringLiteral("[Funcionário: 0001.000001]\r\n Trabalhador.tpSimNao\r\n\r\n"
                                              "[Evento nº: 2]\r\n Trabalhador.tpSimNao\r\n\r\n"));
}

// An exception from a group getter does not leave the validator. It cuts short the walk of the
// object that owns the group, and faults noted before it are kept.
TEST(Validacao, AFailingGroupEndsOnlyItsObjectsWalkAndMissingGroupsAreNotMade)
{
    descrever();
    std::vector<Raiz> itens(1);
    // Both this value and the one in dados are invalid, yet the first call returns true because
    // the walk ends before reaching either.
    itens[0].antes = static_cast<esocial::tpSimNao>(3);
    itens[0].dados.codIncIRRF = invalido();
    TValidarEventosController v;
    QString msg;
    // The failing group comes first in TRaiz: the rest of TRaiz is not
    // examined, but the item still reports what it had found (nothing here).
    EXPECT_TRUE(v.fValidarDadosExportacao(objetos(itens), 1000, msg));
    EXPECT_FALSE(itens[0].parteInst());

    // Without the failing group, the rest is examined; the group on demand
    // is neither made nor walked.
    TDescricaoClasses::descrever<Raiz>("TRaiz")
        .enumerada("antes", &Raiz::antes)
        .grupo("parte", &Raiz::obterParte, &Raiz::parteInst)
        .grupo("instavel", &Raiz::quebrar, &Raiz::sempre)
        .grupo("dados", &Raiz::dados);
    EXPECT_FALSE(v.fValidarDadosExportacao(objetos(itens), 1000, msg));
    // The fault in antes is noted before quebrar() throws. Since dados is registered after that
    // group, its invalid codIncIRRF does not appear.
    EXPECT_EQ(msg, cabecalho + QStringLiteral("[Evento nº: 1]\r\n Raiz.tpSimNao\r\n\r\n"));
    EXPECT_FALSE(itens[0].parteInst());
    // Once the group exists it is walked.
    itens[0].obterParte();
    EXPECT_FALSE(v.fValidarDadosExportacao(objetos(itens), 1000, msg));
    // The part now exists with its initial 77, and its line follows that of antes because it is
    // registered next.
    EXPECT_EQ(msg, cabecalho + QStringLiteral("[Evento nº: 1]\r\n Raiz.tpSimNao\r\n SobDemanda.tpSimNao\r\n\r\n"));
}

TEST(Validacao, EmployerEventOfTheComponent)
{
    esocial::TQzeSocial componente;
    esocial::TS1000Collection& lista = componente.Eventos().Iniciais().S1000;
    // This reference is used again after the second Add(), so the collection must keep its items
    // in place as it grows.
    esocial::TevtInfoEmpregador& valido = lista.Add().evtInfoEmpregador();
    valido.infoEmpregador.infoCadastro().NmRazao = QStringLiteral("EMPRESA");
    // Hides the helper function of the same name for the rest of this test.
    esocial::TevtInfoEmpregador& invalido = lista.Add().evtInfoEmpregador();
    invalido.infoEmpregador.infoCadastro().ClassTrib = static_cast<esocial::TpClassTrib>(-3);
    invalido.infoEmpregador.infoCadastro().InfoOp.infoEnte.uf = static_cast<esocial::tpuf>(40);
    TValidarEventosController v;
    QString msg;
    EXPECT_FALSE(v.fValidarDadosExportacao(&lista, 1000, msg));
    // The event number 1000 yields no key here, so the position is shown. Faults at different
    // depths, in InfoCadastro and in the InfoEnte nested below it, end up in one flat list.
    EXPECT_EQ(msg, cabecalho + QStringLiteral("[Evento nº: 2]\r\n InfoCadastro.TpClassTrib\r\n InfoEnte.tpuf\r\n\r\n"));
    // Groups made on first read were not made by the walk.
    EXPECT_FALSE(valido.infoEmpregador.novaValidadeInst());
    EXPECT_FALSE(valido.infoEmpregador.infoCadastro().dadosIsencaoInst());
}

TEST(Validacao, ErrorListDialogShowsSavesAndForgetsTheText)
{
    plat::ScopedRecordingMessages mensagens;
    testsupport::TempFolder pasta;
    // With this mask a file created with mode 666 would end up as 644, readable by everyone. The
    // permission check below therefore passes only if the save itself restricts the file.
    testsupport::ScopedUmask umask(022);
    const QString texto = cabecalho + QStringLiteral("[Código: 1000]\r\n DadosRubrica.tpCodIncIRRF\r\n\r\n");
    QString mostrado;
    QString titulo;
    bool salvou = false;
    // Queued before the dialog opens, because pExibirErros returns only after the dialog is
    // closed; the lambda runs inside its event loop. The captured locals are still alive then.
    QTimer::singleShot(0, [&] {
        TFrmErrosPreenchimento* tela = TFrmErrosPreenchimento::instancia();
        // A fatal assertion in a lambda leaves only the lambda, so the outer test would go on to
        // its own checks.
        ASSERT_NE(tela, nullptr);
        titulo = tela->windowTitle();
        mostrado = tela->MmErros->toPlainText();
        EXPECT_TRUE(tela->MmErros->isReadOnly());
        tela->AcSelecionarTudo->trigger();
        // Only the lengths are compared: selectedText() puts a paragraph separator where
        // toPlainText() has a line feed, one character for one.
        EXPECT_EQ(tela->MmErros->textCursor().selectedText().size(), mostrado.size());
        // Any file of the chosen folder: the list goes to Lista_de_Erros.txt beside it.
        salvou = tela->pSalvarArquivo(pasta.path() + QStringLiteral("/qualquer.doc"));
        EXPECT_FALSE(QFile::exists(pasta.path() + QStringLiteral("/qualquer.doc")));
        // Ends the modal loop, so that pExibirErros returns and the checks below can run.
        tela->close();
    });
    TFrmErrosPreenchimento::pExibirErros(texto);

    EXPECT_EQ(titulo, QStringLiteral("Erros de preenchimento"));
    // The text widget turns each CR LF into a single line feed, so this differs from the text
    // passed in.
    EXPECT_EQ(mostrado, QStringLiteral("Lista de campos não preenchidos: \n\n[Código: 1000]\n DadosRubrica.tpCodIncIRRF\n\n"));
    EXPECT_TRUE(salvou);
    QFile arquivo(pasta.path() + QStringLiteral("/Lista_de_Erros.txt"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The file holds the original text with its CR LF pairs, not the widget's version, encoded as
    // UTF-8.
    EXPECT_EQ(QString::fromUtf8(arquivo.readAll()), texto);
    // The list names workers: not open to other accounts, whatever the umask.
    EXPECT_TRUE(testsupport::onlyOwnerAndGroup(arquivo.fileName()));
    EXPECT_EQ(mensagens->texts(), QStringList{QStringLiteral("Arquivo salvo com sucesso !")});
    // Closing forgets the text and the dialog.
    EXPECT_EQ(TFrmErrosPreenchimento::instancia(), nullptr);
    // The displayed text is kept outside the dialog object, so it has to be cleared separately.
    EXPECT_TRUE(TFrmErrosPreenchimento::textoExibido().isEmpty());
}

TEST(Validacao, AListThatCannotBeWrittenIsNotReportedAsSaved)
{
    plat::ScopedRecordingMessages mensagens;
    // Used without being shown: saving does not depend on the modal loop or on pExibirErros.
    TFrmErrosPreenchimento tela;
    EXPECT_FALSE(tela.pSalvarArquivo(QStringLiteral("/pasta/que/nao/existe/arquivo.txt")));
    // Exactly one message is expected, and the count is asserted because first() needs an entry.
    ASSERT_EQ(mensagens->entries().size(), 1);
    EXPECT_EQ(mensagens->entries().first().kind, plat::MessageKind::Error);
    EXPECT_NE(mensagens->lastText(), QStringLiteral("Arquivo salvo com sucesso !"));
}
