// The export engine beyond the S-1000 road: lots of a table event (with a
// test builder of S-2190 events, the event model's only other kind with a
// work table), lots split where the first row would decide differently, the
// consult of several events in any order, a lot still waiting, an event the
// answer lacks, the builder contract, fields without a value, the
// certificate checks, the identification from the certificate's subject and
// the component settings.
#include "MotorTeste.h"
#include "esocial/service/retorno/DocumentoResposta.h"
#include "platform/Settings.h"
#include "LinhasTrabalhoTeste.h"
#include "esocial/service/QzeSocial.h"
#include "esocial/service/naoperiodicos/NaoPeriodicos.h"
#include "esocial/service/ws/WebServiceseSocial.h"
#include "export/builders/ConstrutorEvento.h"
#include "export/builders/ExportacaoTab1000.h"
#include "export/engine/BaseExportacaoController.h"
#include "export/engine/ConfigCert.h"
#include "export/worktables/RespostaXml.h"
#include "export/pending/AddDadosGrupos.h"
#include "esocial/events/base/eSocialEvento.h"
#include "esocial/events/base/SequencialEvento.h"
#include "foundation/routines/EsocialRoutines.h"
#include "platform/Settings.h"
#include "support/TempFolder.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

#include <functional>
#include <stdexcept>
#include <tuple>

using namespace exporttest;
using servicetest::FakeeSocial;

namespace {

QString cpfDe(int codigo) { return QStringLiteral("%1").arg(10000000000LL + codigo, 11, 10, QLatin1Char('0')); }

// Fills one S-2190 per row, the worker's CPF made from the row's code.
class ConstrutorS2190Teste : public TConstrutorEvento {
public:
    bool fAddDados(esocial::TQzeSocial& q, const TArrExportacao& rDados, int) override
    {
        ++chamadas();
        if (aoConstruir())
            aoConstruir()(chamadas());
        if (falhar())
            throw std::runtime_error("cadastro incompleto");
        for (const rExportacao& r : rDados) {
            esocial::TEvtAdmPrelim& e = q.NaoPeriodicos().S2190.Add().EvtAdmPrelim();
            e.IdeEvento.TpAmb = esocial::taProducaoRestrita;
            e.IdeEvento.ProcEmi = esocial::peAplicEmpregador;
            e.IdeEvento.VerProc = QStringLiteral("1.0");
            e.IdeEmpregador.TpInsc = esocial::tiCNPJ;
            e.IdeEmpregador.NrInsc = QStringLiteral("27865757000102");
            e.InfoRegPrelim.cpfTrab = cpfDe(r.Codig);
            e.InfoRegPrelim.dtNascto = TDateTime::fromDate(QDate(1990, 3, 5));
            e.InfoRegPrelim.dtAdm = TDateTime::fromDate(QDate(2018, 11, 1));
            if (semValor())
                pCampoSemValor(1, QStringLiteral("InfoRegPrelim.tpTeste"), cpfDe(r.Codig));
        }
        return resultado();
    }
    static int& chamadas() { static int n = 0; return n; }
    static bool& resultado() { static bool r = true; return r; }
    static bool& falhar() { static bool f = false; return f; }
    static bool& semValor() { static bool f = false; return f; }
    // Told each call's number (from 1) as it starts.
    static std::function<void(int)>& aoConstruir() { static std::function<void(int)> f; return f; }
};

class ComConstrutor {
public:
    ComConstrutor()
    {
        ConstrutorS2190Teste::chamadas() = 0;
        ConstrutorS2190Teste::resultado() = true;
        ConstrutorS2190Teste::falhar() = false;
        ConstrutorS2190Teste::semValor() = false;
        ConstrutorS2190Teste::aoConstruir() = nullptr;
        TRegistroConstrutores::Registrar(2190, [] { return std::make_unique<ConstrutorS2190Teste>(); });
    }
    ~ComConstrutor()
    {
        ConstrutorS2190Teste::aoConstruir() = nullptr;
        TRegistroConstrutores::Remover(2190);
    }
};

rExportacao linha2190(int codigo, int empresa = 1, int opera = 0)
{
    rExportacao r;
    r.Empre = empresa;
    r.Compe = QStringLiteral("201811");
    r.Dtope = TDateTime::fromDate(QDate(2018, 11, 20));
    r.Opera = opera;
    r.Ambie = 1;
    r.Filia = 1;
    r.Codig = codigo;
    return r;
}

void inserir2190(MotorDb& base, int codigo, const QMap<QString, QString>& colunas = {}, int empresa = 1)
{
    LinhaTeste l;
    l.tabela = 2190;
    l.empre = empresa;
    l.colunas = colunas;
    l.colunas.insert(QStringLiteral("FILIA"), QStringLiteral("1"));
    l.colunas.insert(QStringLiteral("CODIG"), QString::number(codigo));
    inserir(base, l);
}

rDadosSoap envio(const TArrExportacao& linhas)
{
    rDadosSoap d;
    d.aExportacao = linhas;
    return d;
}

QString onde(int codigo) { return QStringLiteral("Codig_2190 = %1").arg(codigo); }

// 120 pending S-2190 rows (codes 1 to 120: three lots of 50, 50 and 20) in a
// fresh database, with the test builder in place.
struct Linhas120 {
    MotorDb base;
    ComConstrutor construtor;
    TArrExportacao linhas;

    Linhas120()
    {
        for (int i = 1; i <= 120; ++i) {
            inserir2190(base, i);
            linhas.append(linha2190(i));
        }
    }
};

// The database refuses every change of the column in the row of employee codigo (2 unless given) of TabFp2190.
void recusarAlteracaoNaLinha(MotorDb& base, const char* coluna, int codigo = 2)
{
    base.exec({QStringLiteral("Create Exception E_TESTE_GRAVACAO 'recusada'"),
               QStringLiteral("Create Trigger TR_TESTE_GRAVACAO For TabFp2190 Before Update As Begin "
                              "If (New.Codig_2190 = %2 And New.%1 Is Distinct From Old.%1) Then "
                              "Exception E_TESTE_GRAVACAO; End")
                   .arg(QLatin1String(coluna))
                   .arg(codigo)});
}

}  // namespace

TEST(ExportEngine, ATableOf120RowsGoesAsLotsOf50_50And20EachRowWithItsOwnEvent)
{
    Linhas120 tabela;
    MotorDb& base = tabela.base;
    const TArrExportacao& linhas = tabela.linhas;
    FakeeSocial fake(servicetest::roteiro(
        QJsonArray{QJsonObject{{"service", kEnvio}, {"kind", "lote-aceito"}, {"times", 0}}}));
    TBaseExportacaoController motor;
    motor.TimeOutWebServices = 300000;
    QList<int> posicoes;
    motor.OnProgresso = [&](int p, int maximo) {
        EXPECT_EQ(maximo, 3);
        posicoes.append(p);
    };
    ASSERT_TRUE(motor.fExportarDados(2190, envio(linhas))) << base.mensagens().texts().join(u'\n').toStdString();
    EXPECT_EQ(posicoes, (QList<int>{0, 1, 2, 3, 0}));
    EXPECT_EQ(ConstrutorS2190Teste::chamadas(), 3);

    const QList<QJsonObject> pedidos = fake.pedidos();
    ASSERT_EQ(pedidos.size(), 3);
    const int tamanhos[] = {50, 50, 20};
    int codigo = 1;
    QSet<QString> protocolos;
    for (int l = 0; l < 3; ++l) {
        SCOPED_TRACE(l);
        EXPECT_EQ(FakeeSocial::lista(pedidos[l], "checks"), QStringList());
        const QByteArray lote = loteDoPedido(pedidos[l]);
        EXPECT_TRUE(lote.contains("<envioLoteEventos grupo=\"2\">"));
        const QList<TIdentificacaoEvento> eventos = fIdentificacoesEventosLote(lote);
        ASSERT_EQ(eventos.size(), tamanhos[l]);
        EXPECT_EQ(FakeeSocial::lista(pedidos[l], "eventIds").size(), tamanhos[l]);
        for (int k = 0; k < eventos.size(); ++k, ++codigo) {
            const EstadoLinha e = base.estado(2190, onde(codigo));
            // The row's own event: its Id, its digest and the worker of the row.
            ASSERT_EQ(e.event, eventos[k].Id) << codigo;
            EXPECT_EQ(e.hashe, eventos[k].Digest) << codigo;
            const qsizetype inicio = lote.indexOf("<evento Id=\"" + eventos[k].Id.toUtf8());
            const qsizetype fim = lote.indexOf("</evento>", inicio);
            EXPECT_TRUE(lote.mid(inicio, fim - inicio).contains("<cpfTrab>" + cpfDe(codigo).toUtf8() + "</cpfTrab>"))
                << codigo;
            EXPECT_EQ(TBaseExportacaoDAO::GetXMLBanco(e.xmlen).toUtf8(), lote) << codigo;
            EXPECT_EQ(e.fluxo, "1");
            EXPECT_EQ(e.statu, "3");
            EXPECT_EQ(e.respo, "201");
            protocolos.insert(e.proto);
        }
    }
    EXPECT_EQ(protocolos.size(), 3);
    EXPECT_EQ(base.count("Select Count(Distinct Event_2190) From TabFp2190"), 120);
    EXPECT_EQ(base.count("Select Count(Distinct Hashe_2190) From TabFp2190"), 120);
}

namespace {

// Id sequences 1, 2, 3... in the order they are drawn: with the tests' fixed
// clock, the same events get the same Ids in every run.
class FonteContada : public esocial::TFonteSequencial {
public:
    int Sortear(const QString&) override { return ++m_ultima; }
    void Reservar(const QString&, int) override {}

private:
    int m_ultima = 0;
};

// An export of 120 rows (three lots) with that many signing threads: the lots
// as they went out and each row's state after it.
struct EnvioDe120 {
    bool ok = false;
    QList<QByteArray> lotes;
    QList<EstadoLinha> linhas;
    QStringList mensagens;
};

EnvioDe120 exportar120(int nThreads)
{
    Linhas120 tabela;
    MotorDb& base = tabela.base;
    const TArrExportacao& linhas = tabela.linhas;
    FakeeSocial fake(servicetest::roteiro(
        QJsonArray{QJsonObject{{"service", kEnvio}, {"kind", "lote-aceito"}, {"times", 0}}}));
    esocial::definirFonteSequencial(std::make_unique<FonteContada>());
    TBaseExportacaoController motor;
    motor.TimeOutWebServices = 300000;
    motor.ThreadsAssinatura = nThreads;
    EnvioDe120 r;
    r.ok = motor.fExportarDados(2190, envio(linhas));
    esocial::definirFonteSequencial(nullptr);
    for (const QJsonObject& pedido : fake.pedidos())
        r.lotes.append(loteDoPedido(pedido));
    for (int i = 1; i <= 120; ++i)
        r.linhas.append(base.estado(2190, onde(i)));
    r.mensagens = base.mensagens().texts();
    return r;
}

}  // namespace

// Lots built ahead while the lot before them is on the wire, signed on this
// thread or on several, go out byte for byte as lots built, signed and sent
// one after the other, and leave every row as they do.
TEST(ExportEngine, LotsSignedOnSeveralThreadsGoOutAndAreWrittenAsOnOne)
{
    const EnvioDe120 emSequencia = exportar120(0);
    ASSERT_TRUE(emSequencia.ok) << emSequencia.mensagens.join(u'\n').toStdString();
    ASSERT_EQ(emSequencia.lotes.size(), 3);
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        const EnvioDe120 adiante = exportar120(threads);
        EXPECT_TRUE(adiante.ok) << adiante.mensagens.join(u'\n').toStdString();
        EXPECT_EQ(adiante.lotes, emSequencia.lotes);
        ASSERT_EQ(adiante.linhas.size(), emSequencia.linhas.size());
        for (int i = 0; i < emSequencia.linhas.size(); ++i) {
            EXPECT_FALSE(emSequencia.linhas[i].event.isEmpty()) << i + 1;
            EXPECT_EQ(adiante.linhas[i], emSequencia.linhas[i]) << i + 1;
        }
    }
}

namespace {

// The 120 rows of three lots (50, 50, 20) sent to a server that answers each
// lot after a pause, so that the next lot is built while one is on the wire.
struct EnvioSobreposto : Linhas120 {
    std::unique_ptr<FakeeSocial> fake;
    TBaseExportacaoController motor;

    explicit EnvioSobreposto(const QJsonArray& respostasEnvio)
    {
        fake = std::make_unique<FakeeSocial>(servicetest::roteiro(respostasEnvio));
        motor.TimeOutWebServices = 300000;
        motor.ThreadsAssinatura = 1;
    }
    static QJsonObject aceito(int vezes, double pausa = 0.3)
    {
        return QJsonObject{{"service", kEnvio}, {"kind", "lote-aceito"}, {"times", vezes}, {"delay", pausa}};
    }
    bool exportar() { return motor.fExportarDados(2190, envio(linhas)); }
    // The rows from..to (codes from 1) all in one state: the lot's rows untouched, sent or received.
    ::testing::AssertionResult estado(int de, int ate, const std::function<bool(const EstadoLinha&)>& como,
                                      const char* descricao)
    {
        for (int codigo = de; codigo <= ate; ++codigo) {
            const EstadoLinha e = base.estado(2190, onde(codigo));
            if (!como(e))
                return ::testing::AssertionFailure()
                       << "row " << codigo << " is not " << descricao << ": fluxo '" << e.fluxo.toStdString()
                       << "', statu '" << e.statu.toStdString() << "', event '" << e.event.toStdString() << "'";
        }
        return ::testing::AssertionSuccess();
    }
};

// A column the row does not hold (the state reader gives "<null>").
bool nulo(const QString& v) { return v.isEmpty() || v == QLatin1String("<null>"); }

bool intocada(const EstadoLinha& e)
{
    return nulo(e.fluxo) && (nulo(e.statu) || e.statu == QLatin1String("0")) && nulo(e.event) && e.xmlen.isEmpty() &&
           e.xmlrt.isEmpty() && nulo(e.proto);
}
// Written before the lot went out: its event and the lot, no receipt yet.
bool enviadaSemRecibo(const EstadoLinha& e)
{
    return e.fluxo == QLatin1String("1") && !nulo(e.event) && !e.xmlen.isEmpty() && nulo(e.proto) &&
           e.xmlrt.isEmpty() && (nulo(e.statu) || e.statu == QLatin1String("0"));
}
bool recebida(const EstadoLinha& e)
{
    return e.fluxo == QLatin1String("1") && e.statu == QLatin1String("3") && !nulo(e.proto) && !nulo(e.event);
}

}  // namespace

// Each lot after the first is built while the lot before it is on the wire:
// the server holds that lot, whose rows carry their events but no receipt
// yet, and the lot before it is received; every row ends received, in lot
// order.
TEST(ExportEngine, TheNextLotIsBuiltWhileALotIsOnTheWireAndRowsAreWrittenInLotOrder)
{
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        EnvioSobreposto e(QJsonArray{EnvioSobreposto::aceito(0)});
        e.motor.ThreadsAssinatura = threads;
        // The lots built (from 1) when each call starts, the lot before it being on the wire.
        int construidos = 0;
        ConstrutorS2190Teste::aoConstruir() = [&](int chamada) {
            construidos = chamada;
            if (chamada == 1)
                return;
            // With one thread the second lot is built while the first is out, the third while the
            // second is; with more, both while the first is.
            const int noFio = threads == 1 ? chamada - 1 : 1;
            QElapsedTimer espera;
            espera.start();
            while (e.fake->pedidos().size() < noFio && espera.elapsed() < 20000)
                QThread::msleep(5);
            EXPECT_EQ(e.fake->pedidos().size(), noFio) << "the lot before it is on the wire";
            const int inicio = (noFio - 1) * 50 + 1;
            EXPECT_TRUE(e.estado(1, inicio - 1, recebida, "received"));
            EXPECT_TRUE(e.estado(inicio, inicio + 49, enviadaSemRecibo, "sent without its receipt"));
            EXPECT_TRUE(e.estado(inicio + 50, 120, intocada, "untouched"));
        };
        ASSERT_TRUE(e.exportar()) << e.base.mensagens().texts().join(u'\n').toStdString();
        EXPECT_EQ(construidos, 3);
        EXPECT_TRUE(e.estado(1, 120, recebida, "received"));
        const QList<QJsonObject> pedidos = e.fake->pedidos();
        ASSERT_EQ(pedidos.size(), 3);
        // Lot order: the k-th request carries the events of the k-th fifty rows, in their order.
        int codigo = 1;
        for (const QJsonObject& pedido : pedidos)
            for (const QString& id : FakeeSocial::lista(pedido, "eventIds"))
                EXPECT_EQ(e.base.estado(2190, onde(codigo++)).event, id);
        EXPECT_EQ(codigo, 121);
    }
}

// A cancel or a build failure while the next lot is being built (the lot
// before it on the wire): that lot is received and written whole; the rows
// of the lots after it stay pending and untouched, and nothing more goes out.
TEST(ExportEngine, ACancelOrAFailureWhileTheNextLotIsBuiltLeavesItsRowsUntouched)
{
    for (const bool cancelar : {true, false}) {
        SCOPED_TRACE(cancelar ? "cancel" : "build failure");
        EnvioSobreposto e(QJsonArray{EnvioSobreposto::aceito(0)});
        ConstrutorS2190Teste::aoConstruir() = [&](int chamada) {
            if (chamada != 2)
                return;
            if (cancelar)
                e.motor.pCancelar();
            else
                ConstrutorS2190Teste::falhar() = true;
        };
        if (cancelar) {
            EXPECT_FALSE(e.exportar());
            EXPECT_EQ(e.motor.Resumo().fQuantidade(TDesfechoLote::Recebido), 1);
            EXPECT_EQ(e.motor.Resumo().fQuantidade(TDesfechoLote::NaoEnviado), 2);
        } else {
            EXPECT_THROW(e.exportar(), std::runtime_error);
        }
        EXPECT_EQ(e.fake->pedidos().size(), 1);
        EXPECT_TRUE(e.estado(1, 50, recebida, "received"));
        EXPECT_TRUE(e.estado(51, 120, intocada, "untouched"));
    }
}

// The connection dropped while the second lot is on the wire (the next lot
// already built): the rows of that lot keep their signed events and Ids with
// status 1 and the note of a lot without an answer; the lots before and after
// it are received.
TEST(ExportEngine, ADroppedConnectionMidRunLeavesThatLotsRowsWithAnUnknownOutcome)
{
    EnvioSobreposto e(QJsonArray{EnvioSobreposto::aceito(1),
                                 QJsonObject{{"service", kEnvio}, {"drop", true}, {"times", 1}, {"delay", 0.3}},
                                 EnvioSobreposto::aceito(0)});
    EXPECT_FALSE(e.exportar());
    const QList<QJsonObject> pedidos = e.fake->pedidos();
    ASSERT_EQ(pedidos.size(), 3);
    EXPECT_TRUE(e.estado(1, 50, recebida, "received"));
    EXPECT_TRUE(e.estado(101, 120, recebida, "received"));
    const QStringList ids = FakeeSocial::lista(pedidos[1], "eventIds");
    ASSERT_EQ(ids.size(), 50);
    for (int codigo = 51; codigo <= 100; ++codigo) {
        const EstadoLinha l = e.base.estado(2190, onde(codigo));
        EXPECT_EQ(l.event, ids[codigo - 51]) << codigo;
        EXPECT_EQ(l.fluxo, "1") << codigo;
        EXPECT_EQ(l.statu, "1") << codigo;
        EXPECT_TRUE(nulo(l.proto)) << codigo;
        EXPECT_TRUE(TBaseExportacaoDAO::EhNotaEnvioSemResposta(TBaseExportacaoDAO::GetXMLBanco(l.xmlrt))) << codigo;
        EXPECT_FALSE(TBaseExportacaoDAO().fEventoEnviadoSemResposta(2190, linha2190(codigo)).isEmpty()) << codigo;
    }
    EXPECT_EQ(e.motor.Resumo().fQuantidade(TDesfechoLote::SemResposta), 1);
    EXPECT_EQ(e.motor.Resumo().fQuantidade(TDesfechoLote::Recebido), 2);
}

// A lot's rows are written in one transaction; when a statement fails in the
// middle, none keeps a part of that transaction: the rows are written again
// one statement at a time, so each ends as a lone failed write leaves it (the
// failed column as it was, everything else written) and the failure is told once.
TEST(ExportEngine, AWriteFailingInTheMiddleOfALotLeavesEachRowAsALoneWriteDoes)
{
    struct Caso {
        const char* escrita;
        const char* coluna;
        QString EstadoLinha::*campo;
        QString aviso;
    };
    const QList<Caso> casos = {
        {"o lote como foi enviado", "Fluxo_2190", &EstadoLinha::fluxo, QStringLiteral("Não foi possível salvar o fluxo de envio!")},
        {"o recibo do lote", "Statu_2190", &EstadoLinha::statu, QStringLiteral("Não foi possível salvar o status de envio!")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.escrita);
        MotorDb base;
        ComConstrutor construtor;
        for (int i = 1; i <= 3; ++i)
            inserir2190(base, i);
        recusarAlteracaoNaLinha(base, caso.coluna);
        const EstadoLinha antes = base.estado(2190, onde(2));
        FakeeSocial fake(servicetest::roteiro(QJsonArray{servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"))}));
        TBaseExportacaoController motor;
        EXPECT_FALSE(motor.fExportarDados(2190, envio({linha2190(1), linha2190(2), linha2190(3)})));
        EXPECT_EQ(base.mensagens().texts().count(caso.aviso), 1) << base.mensagens().texts().join(u'\n').toStdString();

        const EstadoLinha primeira = base.estado(2190, onde(1));
        const EstadoLinha terceira = base.estado(2190, onde(3));
        for (const EstadoLinha& e : {primeira, terceira}) {
            EXPECT_EQ(e.fluxo, "1");
            EXPECT_EQ(e.statu, "3");
            EXPECT_FALSE(e.proto.isEmpty());
        }
        EstadoLinha segunda = base.estado(2190, onde(2));
        EXPECT_EQ(segunda.*caso.campo, antes.*caso.campo);
        EXPECT_FALSE(segunda.event.isEmpty());
        EXPECT_NE(segunda.event, primeira.event);
        // Everything else as the rows whose writes went through.
        segunda.*caso.campo = primeira.*caso.campo;
        segunda.event = primeira.event;
        segunda.hashe = primeira.hashe;
        EXPECT_EQ(segunda, primeira);
    }
}

// The same for a consult's answer: the protocol's rows are written in one
// transaction (one statement per row); a statement failing in the middle
// leaves each row as the writes one at a time leave it, the failure told once.
TEST(ExportEngine, AWriteFailingInTheMiddleOfAConsultLeavesEachRowAsALoneWriteDoes)
{
    // The column refused, and the columns its failed write leaves as they were.
    struct Caso {
        const char* escrita;
        const char* coluna;
        QList<QString EstadoLinha::*> campos;
        QString aviso;
    };
    const QList<Caso> casos = {
        {"o fluxo da consulta", "Fluxo_2190", {&EstadoLinha::fluxo}, QStringLiteral("Não foi possível salvar o fluxo de envio!")},
        {"o recibo do evento", "Recib_2190",
         {&EstadoLinha::recib, &EstadoLinha::respo, &EstadoLinha::dtrec, &EstadoLinha::dtpro},
         QStringLiteral("Não foi possível salvar os dados do retorno do lote !")},
        {"o status do evento", "Statu_2190", {&EstadoLinha::statu}, QStringLiteral("Não foi possível salvar o status de envio!")},
    };
    const QString p = QStringLiteral("1.2.201811.0000000000000000097");
    const QString id = QStringLiteral("ID127865757000000201811200930000000%1");
    QList<EventoRetorno> eventos;
    for (int i = 1; i <= 3; ++i)
        eventos.append({id.arg(i), QStringLiteral("2018-11-20T09:33:00"), 201, QStringLiteral("2018-11-20T10:00:00"),
                        QStringLiteral("1.2.000000000000000000%1").arg(i)});
    const QString resposta = resultadoLote(p, QStringLiteral("2018-11-20T09:31:00"), 201, eventos);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.escrita);
        MotorDb base;
        for (int i = 1; i <= 3; ++i)
            inserir2190(base, i,
                        {{"PROTO", "'" + p + "'"}, {"EVENT", "'" + id.arg(i) + "'"}, {"STATU", "3"}, {"FLUXO", "1"},
                         {"RESPO", "201"}});
        recusarAlteracaoNaLinha(base, caso.coluna);
        const EstadoLinha antes = base.estado(2190, onde(2));
        FakeeSocial fake(servicetest::roteiro(QJsonArray{respostaCrua(kConsulta, resposta)}));
        TBaseExportacaoController motor;
        EXPECT_FALSE(motor.fConsultarDados(2190, consultaDosProtocolos({p})));
        EXPECT_EQ(base.mensagens().texts().count(caso.aviso), 1) << base.mensagens().texts().join(u'\n').toStdString();

        const EstadoLinha primeira = base.estado(2190, onde(1));
        const EstadoLinha terceira = base.estado(2190, onde(3));
        for (const EstadoLinha& e : {primeira, terceira}) {
            EXPECT_EQ(e.fluxo, "2");
            EXPECT_EQ(e.statu, "4");
            EXPECT_EQ(TBaseExportacaoDAO::GetXMLBanco(e.xmlrt), resposta);
        }
        EXPECT_EQ(terceira.recib, QStringLiteral("1.2.0000000000000000003"));
        EstadoLinha segunda = base.estado(2190, onde(2));
        for (QString EstadoLinha::*campo : caso.campos) {
            EXPECT_EQ(segunda.*campo, antes.*campo);
            segunda.*campo = primeira.*campo;
        }
        // Everything else as the rows whose writes went through.
        if (!caso.campos.contains(&EstadoLinha::recib))
            EXPECT_EQ(segunda.recib, QStringLiteral("1.2.0000000000000000002"));
        segunda.event = primeira.event;
        segunda.recib = primeira.recib;
        EXPECT_EQ(segunda, primeira);
    }
}

TEST(ExportEngine, LotsAreSplitWhereTheFirstRowWouldDecideDifferently)
{
    const auto r = [](int empresa, int opera, const QString& reabe = QString()) {
        rExportacao x;
        x.Empre = empresa;
        x.Opera = opera;
        x.Reabe = reabe;
        return x;
    };
    struct Caso {
        const char* nome;
        int tabela;
        TArrExportacao linhas;
        QList<int> tamanhos;  // lot sizes in order
        QList<int> construtores;
        QList<int> grupos;
    } casos[] = {
        {"no rows", 2190, {}, {}, {}, {}},
        {"inclusions and an exclusion of a non-periodic event", 2200, {r(1, 0), r(1, 2), r(1, 0), r(1, 3)}, {3, 1},
         {2200, 3000}, {2, 2}},
        {"exclusion of a periodic event goes in group 2", 1200, {r(1, 2), r(1, 1)}, {1, 1}, {3000, 1200}, {2, 3}},
        {"exclusion of a table event stays with its builder", 1010, {r(1, 0), r(1, 2)}, {2}, {1010}, {1}},
        {"closing and reopening", 1299, {r(1, 0, "N"), r(1, 0, "s"), r(1, 0, "")}, {2, 1}, {1299, 1298}, {3, 3}},
        {"two companies", 1010, {r(1, 0), r(2, 0), r(1, 0)}, {2, 1}, {1010, 1010}, {1, 1}},
        {"S-1000 one row each", 1000, {r(1, 0), r(1, 0)}, {1, 1}, {1000, 1000}, {1, 1}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QList<TArrExportacao> lotes = TLotesExportacao::fLotes(c.tabela, c.linhas);
        QList<int> tamanhos, construtores, grupos;
        for (const TArrExportacao& l : lotes) {
            tamanhos.append(static_cast<int>(l.size()));
            construtores.append(TLotesExportacao::fCodigoConstrutor(c.tabela, l.first()));
            grupos.append(TLotesExportacao::fGrupoEnvio(c.tabela, l.first()));
            for (const rExportacao& x : l) {
                EXPECT_EQ(x.Empre, l.first().Empre);
                EXPECT_EQ(TLotesExportacao::fCodigoConstrutor(c.tabela, x), construtores.last());
            }
        }
        EXPECT_EQ(tamanhos, c.tamanhos);
        EXPECT_EQ(construtores, c.construtores);
        EXPECT_EQ(grupos, c.grupos);
    }
    // 50 rows make one lot; 101 rows three, in their order.
    TArrExportacao muitas;
    for (int i = 0; i < 101; ++i) {
        rExportacao x;
        x.Codig = i;
        muitas.append(x);
    }
    EXPECT_EQ(TLotesExportacao::fLotes(1010, muitas.mid(0, 50)).size(), 1);
    const QList<TArrExportacao> lotes = TLotesExportacao::fLotes(1010, muitas);
    ASSERT_EQ(lotes.size(), 3);
    EXPECT_EQ(lotes[1].first().Codig, 50);
    EXPECT_EQ(lotes[2].first().Codig, 100);
}

// Protocols consulted in one run: each protocol's answer is stored while the
// next one's request is on the wire. Whatever befalls one of them (a row that
// refuses a write, an answer that lacks an event, a dropped connection, an
// answer that cannot be read), every row ends as a consult of its protocol
// alone leaves it, with the same warnings, and the report lists the
// protocols in their order with the same outcomes.
TEST(ExportEngine, ProtocolsConsultedInOneRunLeaveEachRowAsConsultsOfEachAlone)
{
    const QString id = QStringLiteral("ID127865757000000201811200930000000%1");
    const QStringList protocolos = {QStringLiteral("1.2.201811.0000000000000000091"),
                                    QStringLiteral("1.2.201811.0000000000000000092"),
                                    QStringLiteral("1.2.201811.0000000000000000093")};
    // Protocol k (from 0) holds the rows of codes 2k + 1 and 2k + 2; the answer lists events of codes.
    const auto resposta = [&](int k, const QList<int>& codigos) {
        QList<EventoRetorno> eventos;
        for (int codigo : codigos)
            eventos.append({id.arg(codigo), QStringLiteral("2018-11-20T09:33:0%1").arg(codigo), 201,
                            QStringLiteral("2018-11-20T10:00:0%1").arg(codigo),
                            QStringLiteral("1.2.000000000000000000%1").arg(codigo)});
        return respostaCrua(kConsulta, resultadoLote(protocolos[k], QStringLiteral("2018-11-20T09:31:00"), 201, eventos));
    };
    struct Caso {
        const char* nome;
        QJsonArray roteiro;
        const char* colunaRecusada = nullptr;  // refused in the row of code linhaRecusada, when given
        int linhaRecusada = 2;
    };
    const QList<Caso> casos = {
        {"todos respondidos", {resposta(0, {1, 2}), resposta(1, {3, 4}), resposta(2, {5, 6})}, nullptr},
        {"uma linha do primeiro recusa o status", {resposta(0, {1, 2}), resposta(1, {3, 4}), resposta(2, {5, 6})},
         "Statu_2190"},
        // Its flow 2 is written before the answer of the first protocol is stored.
        {"uma linha do segundo recusa o fluxo", {resposta(0, {1, 2}), resposta(1, {3, 4}), resposta(2, {5, 6})},
         "Fluxo_2190", 3},
        {"o segundo sem um dos eventos", {resposta(0, {1, 2}), resposta(1, {4}), resposta(2, {5, 6})}, nullptr},
        // Dropped on the kept connection and again on the new one the query is sent again on.
        {"a conexão do segundo caiu",
         {resposta(0, {1, 2}), QJsonObject{{"service", kConsulta}, {"drop", true}, {"times", 2}}, resposta(2, {5, 6})},
         nullptr},
        {"a resposta do segundo ilegível",
         {resposta(0, {1, 2}), respostaCrua(kConsulta, QStringLiteral("<eSocial><retornoProcessamento")),
          resposta(2, {5, 6})},
         nullptr},
    };
    struct Resultado {
        QList<EstadoLinha> linhas;
        QList<std::tuple<TDesfechoLote, QString, QString>> resumo;
        QStringList falhas, mensagens;
    };
    // Each run has a fake server of its own: the messages name its port.
    const auto semPorta = [](QString texto) {
        return texto.replace(QRegularExpression(QStringLiteral("127\\.0\\.0\\.1:\\d+")), QStringLiteral("127.0.0.1"));
    };
    // Consults the protocols, all in one run (juntos) or each in a run of its own.
    const auto consultar = [&](const Caso& caso, bool juntos) {
        MotorDb base;
        for (int k = 0; k < protocolos.size(); ++k)
            for (int codigo : {2 * k + 1, 2 * k + 2})
                inserir2190(base, codigo,
                            {{"PROTO", "'" + protocolos[k] + "'"}, {"EVENT", "'" + id.arg(codigo) + "'"},
                             {"STATU", "3"}, {"FLUXO", "1"}, {"RESPO", "201"}});
        if (caso.colunaRecusada)
            recusarAlteracaoNaLinha(base, caso.colunaRecusada, caso.linhaRecusada);
        FakeeSocial fake(servicetest::roteiro(caso.roteiro));
        Resultado r;
        const auto rodar = [&](const QStringList& lista) {
            TBaseExportacaoController motor;
            motor.OnResumo = [](const TResumoExportacao&) {};
            motor.fConsultarDados(2190, consultaDosProtocolos(lista));
            for (const TResumoExportacao::TItem& i : motor.Resumo().Itens())
                r.resumo.append({i.desfecho, i.descricao, semPorta(i.detalhe)});
            r.falhas += motor.Falhas();
        };
        if (juntos)
            rodar(protocolos);
        else
            for (const QString& p : protocolos)
                rodar({p});
        for (int codigo = 1; codigo <= 6; ++codigo)
            r.linhas.append(base.estado(2190, onde(codigo)));
        for (const QString& m : base.mensagens().texts())
            r.mensagens.append(semPorta(m));
        return r;
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const Resultado juntos = consultar(caso, true);
        const Resultado sozinhos = consultar(caso, false);
        for (int codigo = 1; codigo <= 6; ++codigo)
            EXPECT_EQ(juntos.linhas[codigo - 1], sozinhos.linhas[codigo - 1]) << "row " << codigo;
        EXPECT_EQ(juntos.resumo, sozinhos.resumo);
        EXPECT_EQ(juntos.falhas, sozinhos.falhas);
        EXPECT_EQ(juntos.mensagens, sozinhos.mensagens);
        ASSERT_EQ(juntos.resumo.size(), 3);
        EXPECT_EQ(std::get<0>(juntos.resumo[2]), TDesfechoLote::Consultado) << "the protocol after the failure still goes";
    }
}

TEST(ExportEngine, ConsultGivesEachRowItsOwnEventInAnyOrder)
{
    MotorDb base;
    const QString p = QStringLiteral("1.2.201811.0000000000000000099");
    const auto estadoEnviado = [&](const QString& id) {
        return QMap<QString, QString>{{"PROTO", "'" + p + "'"}, {"EVENT", "'" + id + "'"}, {"STATU", "3"},
                                      {"FLUXO", "1"}, {"RESPO", "201"}};
    };
    const QString id = QStringLiteral("ID127865757000000201811200930000000%1");
    for (int i = 1; i <= 4; ++i)
        inserir2190(base, i, estadoEnviado(id.arg(i)));
    // A finished row of the same protocol is never touched.
    QMap<QString, QString> finalizada = estadoEnviado(id.arg(5));
    finalizada.insert("STATU", "4");
    finalizada.insert("RECIB", "'1.1.0000000000000000005'");
    inserir2190(base, 5, finalizada);
    const EstadoLinha antes5 = base.estado(2190, onde(5));
    const EstadoLinha antes4 = base.estado(2190, onde(4));

    // Events 3, 1, 2 (and 5) in this order; event 4 is missing.
    const QString resposta = resultadoLote(
        p, QStringLiteral("2018-11-20T09:31:00"), 201,
        {{id.arg(3), QStringLiteral("2018-11-20T09:33:03"), 202, QStringLiteral("2018-11-20T10:00:03"),
          QStringLiteral("1.2.0000000000000000003")},
         {id.arg(1), QStringLiteral("2018-11-20T09:33:01"), 201, QStringLiteral("2018-11-20T10:00:01"),
          QStringLiteral("1.2.0000000000000000001")},
         {id.arg(2), QStringLiteral("2018-11-20T09:33:02"), 401, QStringLiteral("2018-11-20T10:00:02"), QString()},
         {id.arg(5), QStringLiteral("2018-11-20T09:33:05"), 401, QStringLiteral("2018-11-20T10:00:05"), QString()}});
    FakeeSocial fake(servicetest::roteiro(QJsonArray{respostaCrua(kConsulta, resposta)}));
    TBaseExportacaoController motor;
    EXPECT_FALSE(motor.fConsultarDados(2190, consultaDosProtocolos({p, QStringLiteral("  ")})));
    EXPECT_EQ(fake.pedidos().size(), 1) << "the blank protocol is skipped";
    ASSERT_EQ(base.mensagens().entries().size(), 1);
    EXPECT_TRUE(base.mensagens().lastText().contains(
        QStringLiteral("O retorno do protocolo %1 não traz os eventos: %2").arg(p, id.arg(4))))
        << base.mensagens().lastText().toStdString();
    EXPECT_EQ(motor.Falhas(), QStringList{QStringLiteral("Protocolo %1 (empresa 1)").arg(p)});

    struct Esperado {
        int codigo;
        const char *statu, *respo, *dtrec, *dtpro, *recib;
    } esperados[] = {
        {1, "4", "201", "20/11/2018 09:33:01", "20/11/2018 10:00:01", "1.2.0000000000000000001"},
        {2, "1", "401", "20/11/2018 09:33:02", "20/11/2018 10:00:02", ""},
        {3, "4", "202", "20/11/2018 09:33:03", "20/11/2018 10:00:03", "1.2.0000000000000000003"},
    };
    for (const Esperado& x : esperados) {
        SCOPED_TRACE(x.codigo);
        const EstadoLinha e = base.estado(2190, onde(x.codigo));
        EXPECT_EQ(e.fluxo, "2");
        EXPECT_EQ(e.statu, x.statu);
        EXPECT_EQ(e.respo, x.respo) << "the event's own code, not the lot's";
        EXPECT_EQ(e.dtrec, x.dtrec) << "the event's own reception time, not the lot's";
        EXPECT_EQ(e.dtpro, x.dtpro);
        EXPECT_EQ(e.recib, x.recib);
        EXPECT_EQ(TBaseExportacaoDAO::GetXMLBanco(e.xmlrt), resposta);
    }
    // The event the answer lacks: its state and data stay; only the answer is kept.
    EstadoLinha e4 = base.estado(2190, onde(4));
    EXPECT_EQ(TBaseExportacaoDAO::GetXMLBanco(e4.xmlrt), resposta);
    EXPECT_EQ(e4.fluxo, "2");
    e4.xmlrt = antes4.xmlrt;
    e4.fluxo = antes4.fluxo;
    EXPECT_EQ(e4, antes4);
    EXPECT_EQ(base.estado(2190, onde(5)), antes5);
}

TEST(ExportEngine, ALotStillWaitingGivesStatus2WithTheLotsReceptionTime)
{
    MotorDb base;
    const QString p = QStringLiteral("1.2.201811.0000000000000000098");
    for (int i = 1; i <= 2; ++i)
        inserir2190(base, i,
                    {{"PROTO", "'" + p + "'"}, {"EVENT", QStringLiteral("'ID%1'").arg(i)}, {"STATU", "3"}, {"FLUXO", "1"}});
    FakeeSocial fake(servicetest::roteiro(
        QJsonArray{respostaCrua(kConsulta, resultadoLote(p, QStringLiteral("2018-11-20T09:31:00.5-03:00"), 101, {}))}));
    TBaseExportacaoController motor;
    EXPECT_TRUE(motor.fConsultarDados(2190, consultaDosProtocolos({p})));
    EXPECT_TRUE(base.mensagens().entries().isEmpty());
    for (int i = 1; i <= 2; ++i) {
        const EstadoLinha e = base.estado(2190, onde(i));
        EXPECT_EQ(e.statu, "2");
        EXPECT_EQ(e.fluxo, "2");
        EXPECT_EQ(e.respo, "101");
        EXPECT_EQ(e.dtrec, "20/11/2018 09:31:00");
        EXPECT_EQ(e.recib, "");
        EXPECT_EQ(e.dtpro, "<null>");
    }
}

// A consult answer past the size limit of the settings is refused with a
// message naming the limit: no answer is stored and no row takes anything from it.
TEST(ExportEngine, AnAnswerPastTheSizeLimitChangesNoRow)
{
    MotorDb base;
    const QString p = QStringLiteral("1.2.201811.0000000000000000097");
    const QString id = QStringLiteral("ID1278657570000002018112009300000001");
    inserir2190(base, 1, {{"PROTO", "'" + p + "'"}, {"EVENT", "'" + id + "'"}, {"STATU", "3"}, {"FLUXO", "2"},
                          {"RESPO", "201"}});
    const EstadoLinha antes = base.estado(2190, onde(1));
    const QString resposta = resultadoLote(
        p, QStringLiteral("2018-11-20T09:31:00"), 201,
        {{id, QStringLiteral("2018-11-20T09:33:01"), 201, QStringLiteral("2018-11-20T10:00:01"),
          QStringLiteral("1.2.0000000000000000001")}});
    FakeeSocial fake(servicetest::roteiro(QJsonArray{respostaCrua(kConsulta, resposta)}));
    const QString chave = QString::fromLatin1(plat::installation::TamanhoMaximoRespostaKB);
    plat::Settings::writeSystem(chave, QStringLiteral("1"));
    TBaseExportacaoController motor;
    const bool consultou = motor.fConsultarDados(2190, consultaDosProtocolos({p}));
    plat::Settings::removeSystem(chave);

    EXPECT_FALSE(consultou);
    EXPECT_EQ(fake.pedidos().size(), 1);
    ASSERT_FALSE(base.mensagens().entries().isEmpty());
    EXPECT_TRUE(base.mensagens().lastText().contains(QStringLiteral("limite de 1 KB"))) << base.mensagens().lastText().toStdString();
    EXPECT_EQ(base.estado(2190, onde(1)), antes);
}

// An event without a builder yet is neither signed nor sent, its rows stay
// as they were, and the message says the event is not exported yet.
TEST(ExportEngine, AnEventWithoutABuilderIsNotSent)
{
    MotorDb base;
    LinhaTeste l;
    l.tabela = 2200;
    l.empre = 1;
    l.colunas.insert(QStringLiteral("FILIA"), QStringLiteral("1"));
    l.colunas.insert(QStringLiteral("CODIG"), QStringLiteral("7"));
    inserir(base, l);
    FakeeSocial fake(servicetest::roteiro(QJsonArray{servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"))}));
    const EstadoLinha antes = base.estado(2200);
    // Every work table has its builder now: this one is hidden for the test.
    TRegistroConstrutores::Registrar(2200, [] { return std::unique_ptr<TConstrutorEvento>(); });
    bool resultado = true;
    {
        TBaseExportacaoController motor;
        resultado = motor.fExportarDados(2200, envio({linha2190(7)}));
    }
    TRegistroConstrutores::Remover(2200);
    EXPECT_FALSE(resultado);
    EXPECT_TRUE(fake.pedidos().isEmpty());
    EXPECT_EQ(base.estado(2200), antes);
    ASSERT_EQ(base.mensagens().texts().size(), 1);
    EXPECT_TRUE(base.mensagens().lastText().contains(
        QStringLiteral("O evento S-2200 ainda não é exportado por este sistema: nada foi enviado.")));
}

// A rectification or an exclusion names the receipt of the event it acts on:
// a row without it (the registry's alteration rows of worker and periodic
// events carry none) stops its lot before signing, the row named; a table
// event's alteration needs none and goes.
TEST(ExportEngine, ARectificationWithoutTheOriginalReceiptIsRefusedBeforeSigningWithItsRowNamed)
{
    struct Caso {
        const char* nome;
        int tabela, opera;
        QString recibo;
        const char* linha;  // the row as the message names it; empty: no refusal
    } casos[] = {
        {"worker event rectification", 2230, 1, QString(),
         "S-2230 da empresa 1, funcionário 1/3, competência 201811, retificação de 20/11/2018, sequência 2"},
        {"periodic event rectification", 1200, 1, QString(),
         "S-1200 da empresa 1, funcionário 1/3, competência 201811, retificação de 20/11/2018, sequência 2"},
        {"exclusion", 2299, 2, QString(),
         "S-2299 da empresa 1, funcionário 1/3, competência 201811, exclusão de 20/11/2018, sequência 2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        MotorDb base;
        LinhaTeste l;
        l.tabela = c.tabela;
        l.opera = c.opera;
        l.seque = 2;
        l.colunas.insert(QStringLiteral("FILIA"), QStringLiteral("1"));
        l.colunas.insert(QStringLiteral("CODIG"), QStringLiteral("3"));
        inserir(base, l);
        FakeeSocial fake(servicetest::roteiro(QJsonArray{servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"))}));
        const EstadoLinha antes = base.estado(c.tabela);
        TArrExportacao linhas;
        for (const TRegistroTrabalho& r : TBaseExportacaoDAO().fListarRegistros(1, c.tabela, 1, QStringLiteral("1")))
            linhas.append(r.Dados);
        ASSERT_EQ(linhas.size(), 1);
        TBaseExportacaoController motor;
        rDadosSoap dados;
        dados.aExportacao = linhas;
        EXPECT_FALSE(motor.fExportarDados(c.tabela, dados));
        EXPECT_TRUE(fake.pedidos().isEmpty());
        EXPECT_EQ(base.estado(c.tabela), antes);
        const QString textos = base.mensagens().texts().join(u'\n');
        EXPECT_TRUE(textos.contains(QStringLiteral("O recibo do evento original não é conhecido"))) << textos.toStdString();
        EXPECT_TRUE(textos.contains(QString::fromUtf8(c.linha))) << textos.toStdString();
    }
}

TEST(ExportEngine, BuilderContract)
{
    MotorDb base;
    ComConstrutor construtor;
    inserir2190(base, 7);
    FakeeSocial fake(servicetest::roteiro(QJsonArray{servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"))}));
    const EstadoLinha antes = base.estado(2190);

    // False: the lot is dropped without a send, a write or a message.
    ConstrutorS2190Teste::resultado() = false;
    {
        TBaseExportacaoController motor;
        EXPECT_TRUE(motor.fExportarDados(2190, envio({linha2190(7)})));
    }
    EXPECT_EQ(fake.pedidos().size(), 0);
    EXPECT_EQ(base.estado(2190), antes);
    EXPECT_TRUE(base.mensagens().entries().isEmpty());

    // A failing builder ends the export; the rows keep their state.
    ConstrutorS2190Teste::resultado() = true;
    ConstrutorS2190Teste::falhar() = true;
    {
        TBaseExportacaoController motor;
        EXPECT_THROW(motor.fExportarDados(2190, envio({linha2190(7)})), std::runtime_error);
    }
    EXPECT_EQ(fake.pedidos().size(), 0);
    EXPECT_EQ(base.estado(2190), antes);

    // Fields left without a value: the row stays out of the lot, pending, and the list is shown.
    ConstrutorS2190Teste::falhar() = false;
    ConstrutorS2190Teste::semValor() = true;
    {
        TBaseExportacaoController motor;
        QString lista;
        motor.OnErrosPreenchimento = [&](const QString& l) { lista = l; };
        EXPECT_FALSE(motor.fExportarDados(2190, envio({linha2190(7)})));
        EXPECT_EQ(lista, QStringLiteral("Lista de campos não preenchidos: \r\n\r\n[Funcionário: %1]\r\n "
                                        "InfoRegPrelim.tpTeste")
                             .arg(cpfDe(7)));
    }
    EXPECT_EQ(fake.pedidos().size(), 0);
    EXPECT_TRUE(base.mensagens().entries().isEmpty());
    EXPECT_EQ(base.estado(2190), antes);
}

// A builder that stores a code outside its enumeration (here the demo
// employer's S-1000 with a tax classification no list holds): the filled
// events are checked before signing, the row stays out of its lot and
// pending, nothing goes out and the list names the field.
TEST(ExportEngine, AValueOutsideItsEnumerationStopsTheLotWithTheList)
{
    struct ClassificacaoInvalida : TExportacaoTab1000 {
        bool fAddDados(esocial::TQzeSocial& q, const TArrExportacao& rDados, int nTabela) override
        {
            const bool ok = TExportacaoTab1000::fAddDados(q, rDados, nTabela);
            q.Eventos().Iniciais().S1000.Items(0).evtInfoEmpregador().infoEmpregador.infoCadastro().ClassTrib =
                static_cast<esocial::TpClassTrib>(99);
            return ok;
        }
    };
    MotorDb base;
    TAddDadosExportacaoTabIniciaisDAO(1).pS1000();
    const TArrExportacao linhas = base.linhasParaEnviar(1000);
    ASSERT_EQ(linhas.size(), 1);
    const EstadoLinha antes = base.estado(1000);
    FakeeSocial fake(servicetest::roteiro(QJsonArray{servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"))}));
    TRegistroConstrutores::Registrar(1000, [] { return std::make_unique<ClassificacaoInvalida>(); });
    QString lista;
    bool resultado = true;
    {
        TBaseExportacaoController motor;
        motor.OnErrosPreenchimento = [&](const QString& l) { lista = l; };
        resultado = motor.fExportarDados(1000, envio(linhas));
    }
    TRegistroConstrutores::Remover(1000);
    EXPECT_FALSE(resultado);
    EXPECT_EQ(lista, QStringLiteral("Lista de campos não preenchidos: \r\n\r\n[Evento nº: 1]\r\n InfoCadastro.TpClassTrib"));
    EXPECT_TRUE(base.mensagens().entries().isEmpty());  // the list alone, no failure that names no field
    EXPECT_TRUE(fake.pedidos().isEmpty());
    EXPECT_EQ(base.estado(1000), antes);
}

TEST(ExportEngine, AFailedLotAmongSeveralIsNamedAndTheOthersStillGo)
{
    MotorDb base;
    ComConstrutor construtor;
    inserir2190(base, 1);
    inserir2190(base, 2, {}, 2);
    base.exec(QStringLiteral("Update TabGrEmp2 Set MODCT_EMP2 = 0 Where Codig_Emp2 = 2"));
    FakeeSocial fake(servicetest::roteiro(QJsonArray{servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"))}));
    TBaseExportacaoController motor;
    // Company 2 first: its lot fails, company 1's still goes, and the result tells.
    EXPECT_FALSE(motor.fExportarDados(2190, envio({linha2190(2, 2), linha2190(1, 1)})));
    EXPECT_EQ(fake.pedidos().size(), 1);
    EXPECT_EQ(motor.Falhas(), QStringList{QStringLiteral("Lote 1 de 2 (empresa 2, linhas 1 a 1)")});
    // One report: the failed lot with its cause, the received one with its protocol.
    ASSERT_EQ(base.mensagens().texts().size(), 1);
    for (const QString& parte : {QStringLiteral("Lotes recebidos pelo e-Social: 1\r\n- Lote 2 de 2"),
                                 QStringLiteral("Lotes não enviados por falha: 1\r\n- Lote 1 de 2 (empresa 2, linhas 1 "
                                                "a 1): Falha no envio ao e-Social\r\n  Modelo do certificado não "
                                                "definido !")})
        EXPECT_TRUE(base.mensagens().lastText().contains(parte)) << base.mensagens().lastText().toStdString();
    EXPECT_EQ(base.estado(2190, onde(2)).statu, "1");
    EXPECT_EQ(base.estado(2190, onde(1)).statu, "3");
}

TEST(ExportEngine, CertificateChecksBeforeAnythingGoesOut)
{
    struct Caso {
        const char* atribuicoes;
        QString mensagem;
    } casos[] = {
        {"MODCT_EMP2 = 0", QStringLiteral("Modelo do certificado não definido !")},
        {"MODCT_EMP2 = Null", QStringLiteral("Modelo do certificado não definido !")},
        {"MODCT_EMP2 = 1, PFXCT_EMP2 = ''", QStringLiteral("Arquivo PFX não definido !")},
        {"MODCT_EMP2 = 1, PFXCT_EMP2 = '/nao/existe.p12'", QStringLiteral("Arquivo PFX não localizado !")},
        {"MODCT_EMP2 = 2, CERTI_EMP2 = ''", QStringLiteral("Número de série do certificado A3 não definido !")},
        {"MODCT_EMP2 = 2, CERTI_EMP2 = 'AB12', PASCT_EMP2 = ''", QStringLiteral("Senha do certificado A3 não definida !")},
    };
    MotorDb base;
    TAddDadosExportacaoTabIniciaisDAO(1).pS1000();
    const TArrExportacao linhas = base.linhasParaEnviar(1000);
    ASSERT_EQ(linhas.size(), 1);
    const EstadoLinha antes = base.estado(1000);
    FakeeSocial fake(servicetest::roteiro(QJsonArray{servicetest::resposta(kEnvio, QStringLiteral("lote-aceito"))}));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.atribuicoes);
        base.certificado(QStringLiteral("client.p12"), dfetest::pfxPassword());
        base.exec(QStringLiteral("Update TabGrEmp2 Set %1 Where Codig_Emp2 = 1").arg(QLatin1String(c.atribuicoes)));
        base.mensagens().clear();
        TBaseExportacaoController motor;
        EXPECT_FALSE(motor.fExportarDados(1000, envio(linhas)));
        ASSERT_EQ(base.mensagens().texts().size(), 1);
        EXPECT_TRUE(base.mensagens().lastText().contains(c.mensagem)) << base.mensagens().lastText().toStdString();
        EXPECT_EQ(base.estado(1000).statu, "1");
        EXPECT_EQ(base.estado(1000).fluxo, "1");
    }
    EXPECT_EQ(fake.pedidos().size(), 0);
}

TEST(ExportEngine, CPFFromTheCertificateSubject)
{
    struct Caso {
        const char* assunto;
        const char* cpf;
    } casos[] = {
        {"C=BR, O=ICP-Brasil, CN=FULANO DE TAL:12345678909", "12345678909"},
        {"CN=FULANO:123.456.789-09, OU=x", ""},  // only the 11 characters after the colon count
        {"CN=FULANO:12345678900", ""},                    // wrong check digits
        {"OU=A:12345678909", ""},                         // no CN=
        {"CN=FULANO DE TAL", ""},
        {"CN=X:00000000000", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TBaseExportacaoController::getCPFCertificado(QLatin1String(c.assunto)), QLatin1String(c.cpf))
            << c.assunto;
}

TEST(ExportEngine, ComponentSettingsFromTheParameters)
{
    MotorDb base;
    TConfiguracaoComponente config;
    // Defaults.
    EXPECT_EQ(config.inteiro(TConfigCert::SSLType), 0);
    EXPECT_EQ(config.inteiro(TConfigCert::A1HttpLib), 3);
    EXPECT_EQ(config.inteiro(TConfigCert::A3XMLSignLib), 4);
    EXPECT_EQ(config.texto(TConfigCert::UFDestino), "SP");
    EXPECT_EQ(config.inteiro(TConfigCert::TipoEmpregado), static_cast<int>(tePessoaJuridica));
    EXPECT_EQ(config.texto(TConfigCert::A3PedirSenha), "CADASTRO");
    EXPECT_FALSE(config.getPedirSenhaA3());
    EXPECT_EQ(config.texto(TConfigCert::ProxyPass), "");

    pGravarParametro("EXCO", "01", "5", "0");
    pGravarParametro("EXCO", "02", "x", "0");
    pGravarParametro("EXCO", "00", " mg ", "0");
    pGravarParametro("EXCO", "10", "orgao publico judicial federal", "0");
    pGravarParametro("EXCO", "11", " pin ", "0");
    pGravarParametro("EXCO", "12", "proxy.local", "0");
    // The store keeps it protected; a clear password that looks protected stays as typed.
    pGravarParametro("EXCO", "15", "enc1:segredo-do-proxy", "0");
    EXPECT_EQ(config.inteiro(TConfigCert::SSLType), 5);
    EXPECT_EQ(config.inteiro(TConfigCert::A1SSLLib), 1) << "not a number: the default";
    EXPECT_EQ(config.texto(TConfigCert::UFDestino), "MG");
    EXPECT_EQ(config.inteiro(TConfigCert::TipoEmpregado), static_cast<int>(teOrgaoPublicoJudiciarioFederal));
    EXPECT_TRUE(config.getPedirSenhaA3());
    EXPECT_EQ(config.texto(TConfigCert::ProxyHost), "proxy.local");
    EXPECT_EQ(config.texto(TConfigCert::ProxyPass), "enc1:segredo-do-proxy");

    // The component takes them, with the user's environment and the fixed options.
    esocial::TQzeSocial q;
    TBaseExportacaoController motor;
    motor.pConfigurarComponenteQzeSocial(q, 1);
    EXPECT_EQ(q.Configuracoes().WebServices().UF(), "MG");
    EXPECT_EQ(q.Configuracoes().WebServices().Ambiente, dfe::taHomologacao);
    EXPECT_EQ(q.Configuracoes().WebServices().ProxyPass(), "enc1:segredo-do-proxy");
    // The answer time-out of the installation: 60 s unless the setting says otherwise.
    EXPECT_EQ(q.Configuracoes().WebServices().TimeOut(), 60000);
    plat::Settings::writeSystem(QString::fromLatin1(plat::installation::TempoRespostaServicos), QStringLiteral("90"));
    {
        esocial::TQzeSocial q90;
        TBaseExportacaoController comAjuste;
        comAjuste.pConfigurarComponenteQzeSocial(q90, 1);
        EXPECT_EQ(q90.Configuracoes().WebServices().TimeOut(), 90000);
    }
    plat::Settings::removeSystem(QString::fromLatin1(plat::installation::TempoRespostaServicos));
    EXPECT_EQ(q.Configuracoes().Geral().VersaoDF, esocial::ve02_04_02);
    EXPECT_TRUE(q.Configuracoes().Arquivos().PathSchemas().endsWith(QStringLiteral("/Schemas_eSocial/Restrita/")))
        << q.Configuracoes().Arquivos().PathSchemas().toStdString();
    base.ambienteUsuario(0);
    esocial::TQzeSocial producao;
    motor.pConfigurarComponenteQzeSocial(producao, 1);
    EXPECT_EQ(producao.Configuracoes().WebServices().Ambiente, dfe::taProducao);
    EXPECT_TRUE(producao.Configuracoes().Arquivos().PathSchemas().endsWith(QStringLiteral("/Schemas_eSocial/Oficial/")));
}

// The schema folders are the installation's settings; a schema missing from
// the folder named there gives a message that names that folder.
TEST(ExportEngine, SchemaFoldersFromTheInstallationSettingsAndAMissingOneNamed)
{
    MotorDb base;
    testsupport::TempFolder pasta;
    const QString ausente = pasta.file(QStringLiteral("sem-schemas/eSocial"));
    for (int ambiente : {1, 0}) {
        SCOPED_TRACE(ambiente);
        base.ambienteUsuario(ambiente);
        plat::Settings::writeSystem(QString::fromLatin1(ambiente == 0 ? plat::installation::SchemasOficial
                                                                      : plat::installation::SchemasRestrita),
                                    ausente);
        esocial::TQzeSocial q;
        TBaseExportacaoController().pConfigurarComponenteQzeSocial(q, 1);
        EXPECT_EQ(q.Configuracoes().Arquivos().PathSchemas(), ausente + QLatin1Char('/'));
        const QString arquivo = esocial::TeSocialEvento::LocalizarArquivo(q.Configuracoes().Arquivos().PathSchemas(),
                                                                          QStringLiteral("evtInfoEmpregador-v02_04_02.xsd"));
        QString mensagem;
        try {
            q.SSL().Validar("<eSocial/>", arquivo, mensagem);
            ADD_FAILURE() << "validated without a schema";
        } catch (const std::exception& e) {
            mensagem = QString::fromUtf8(e.what());
        }
        EXPECT_TRUE(mensagem.contains(ausente + QLatin1Char('/'))) << mensagem.toStdString();
        EXPECT_TRUE(mensagem.contains(QStringLiteral("Não encontrado"))) << mensagem.toStdString();
    }
    plat::Settings::removeSystem(QString::fromLatin1(plat::installation::SchemasOficial));
    plat::Settings::removeSystem(QString::fromLatin1(plat::installation::SchemasRestrita));
}
