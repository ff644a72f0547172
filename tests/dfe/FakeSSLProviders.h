/*
 * Stands in for the certificate, HTTP and XML-signature providers of the facade, keeping all state
 * in one process-wide record. A test changes fields of that record to choose the certificate data,
 * the reply, an error or a signing function, runs the facade, then reads back the calls, counters
 * and last request. Creating ProvedoresFalsos resets the record and registers factories that build
 * a fake for the facade they are given. The fake send also measures concurrency: how many sends
 * overlap and whether the send lock was held.
 */
#pragma once
// Test providers of the signing facade: they record what the facade asks of
// them and answer from canned data, so the facade, the component and the
// web-service template run end to end with no library and no network.
#include "dfe/ssl/DFeException.h"
#include "dfe/ssl/DFeSSL.h"
#include "dfe/ssl/SSLProviderRegistry.h"
#include "dfe/ssl/SSLProviders.h"

#include <QCryptographicHash>
#include <QIODevice>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace fakes {

// Passwords used by the tests; none may ever appear in a log, a message or a saved file.
inline QString senhaCertificado() { return QStringLiteral("S3nha-Cert-Fake-7788"); }
inline QString senhaProxy() { return QStringLiteral("S3nha-Proxy-Fake-9911"); }

// Shared record of what the fake providers saw.
struct Registro {
    // Guards chamadas in anotar and the recording block of Enviar. It is not recursive, so code
    // already holding it must append to chamadas directly, as Enviar does, since calling anotar
    // there would lock twice.
    std::mutex mutex;
    QStringList chamadas;
    int carregamentos = 0;
    TDateTime vencimento = TDateTime::fromDate(QDate(2099, 12, 31));
    QString subject = QStringLiteral("CN=EMPRESA TESTE LTDA:11222333000181, OU=Certificado PJ A1, O=ICP-Brasil, C=BR");
    QString issuer = QStringLiteral("CN=AC TESTE RFB v5, OU=Secretaria da Receita Federal do Brasil - RFB, O=ICP-Brasil");

    // HTTP
    QByteArray resposta = QByteArrayLiteral(
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
        "<RespostaTeste><codigo>201</codigo></RespostaTeste></s:Body></s:Envelope>");
    QString erroEnvio;  // non-empty: Enviar raises it
    int httpResultCode = 200;
    int internalErrorCode = 0;
    QByteArray corpoEnviado;
    QString urlEnviada;
    QString acaoEnviada;
    QString mimeEnviado;
    int envios = 0;
    std::atomic<int> emAndamento{0};
    // Highest value emAndamento has reached since the last reset; 1 after several sends means they
    // ran one at a time.
    std::atomic<int> maximoSimultaneo{0};
    // Latches to true once a probe during a send gets the lock, and stays so until the next reset.
    std::atomic<bool> travaLivreDuranteEnvio{false};
    int esperaMs = 0;  // widens the window in which two sends could overlap

    // XML signature
    std::function<QByteArray(const QByteArray&)> assinatura;
    int assinaturas = 0;
    int validacoes = 0;

    void anotar(const QString& s)
    {
        std::lock_guard l(mutex);
        chamadas << s;
    }
};

inline Registro& registro()
{
    static Registro r;
    return r;
}

// Puts back the same values as the initialisers in Registro, so a new or changed field has to be
// updated in both places. The mutex and atomics make the struct non-assignable, hence the
// field-by-field reset. It takes no lock, so call it only while no provider is running.
inline void reiniciarRegistro()
{
    Registro& r = registro();
    r.chamadas.clear();
    r.carregamentos = 0;
    r.vencimento = TDateTime::fromDate(QDate(2099, 12, 31));
    r.subject = QStringLiteral("CN=EMPRESA TESTE LTDA:11222333000181, OU=Certificado PJ A1, O=ICP-Brasil, C=BR");
    r.issuer = QStringLiteral("CN=AC TESTE RFB v5, OU=Secretaria da Receita Federal do Brasil - RFB, O=ICP-Brasil");
    r.resposta = QByteArrayLiteral(
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
        "<RespostaTeste><codigo>201</codigo></RespostaTeste></s:Body></s:Envelope>");
    r.erroEnvio.clear();
    r.httpResultCode = 200;
    r.internalErrorCode = 0;
    r.corpoEnviado.clear();
    r.urlEnviada.clear();
    r.acaoEnviada.clear();
    r.mimeEnviado.clear();
    r.envios = 0;
    r.emAndamento = 0;
    r.maximoSimultaneo = 0;
    r.travaLivreDuranteEnvio = false;
    r.esperaMs = 0;
    // An empty function makes Assinar return its input unchanged.
    r.assinatura = nullptr;
    r.assinaturas = 0;
    r.validacoes = 0;
}

class FakeCrypt : public dfe::TDFeSSLCryptClass {
public:
    using TDFeSSLCryptClass::TDFeSSLCryptClass;
    QString ClassName() const override { return QStringLiteral("TFakeCrypt"); }

    void CarregarCertificado() override
    {
        Registro& r = registro();
        r.anotar(QStringLiteral("CarregarCertificado"));
        // The attempt is noted before this check and counted after it, so a wrong password leaves
        // an entry in chamadas but does not raise carregamentos.
        if (FpDFeSSL.Senha() != senhaCertificado())
            throw dfe::EQzDFeException(
                QStringLiteral("Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada"));
        ++r.carregamentos;
        FpDadosCertificado.Clear();
        FpDadosCertificado.NumeroSerie = QStringLiteral("0A1B2C3D");
        FpDadosCertificado.SetSubjectName(r.subject);
        FpDadosCertificado.SetIssuerName(r.issuer);
        FpDadosCertificado.DataVenc = r.vencimento;
        FpDadosCertificado.Tipo = dfe::tpcA1;
        FpDadosCertificado.DERBase64 = QStringLiteral("TUlJQ0VSVA==");
        // Set last, so a load that throws never marks the certificate as read.
        FpCertificadoLido = true;
    }

    // The fake signature is the plain hash behind a "SIG:" prefix: SHA-256 gives 32 bytes unsigned
    // and 36 signed. Every digest other than dgstSHA256 is computed as SHA-1.
    QByteArray CalcHash(QIODevice& AStream, dfe::TSSLDgst Digest, bool Assina) override
    {
        // Rewinds so the result covers the whole stream wherever the caller left it, which also
        // lets ValidarHash recompute over a stream already read.
        AStream.seek(0);
        const auto alg = Digest == dfe::dgstSHA256 ? QCryptographicHash::Sha256 : QCryptographicHash::Sha1;
        const QByteArray h = QCryptographicHash::hash(AStream.readAll(), alg);
        return Assina ? QByteArrayLiteral("SIG:") + h : h;
    }

    bool ValidarHash(QIODevice& AStream, dfe::TSSLDgst Digest, const QByteArray& Hash, bool Assinado) override
    {
        return CalcHash(AStream, Digest, Assinado) == Hash;
    }
};

class FakeHttp : public dfe::TDFeSSLHttpClass {
public:
    using TDFeSSLHttpClass::TDFeSSLHttpClass;
    QString ClassName() const override { return QStringLiteral("TFakeHttp"); }

    int HTTPResultCode() const override { return registro().httpResultCode; }
    int InternalErrorCode() const override { return registro().internalErrorCode; }

    QByteArray Enviar(const QByteArray& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                      const QString& AMimeType) override
    {
        Registro& r = registro();
        const int agora = ++r.emAndamento;
        int maximo = r.maximoSimultaneo.load();
        // Raises the peak without losing a concurrent update. A failed exchange reloads maximo:
        // with agora 2 and maximo 1, if another thread stores 3 first, maximo becomes 3 and the
        // loop ends with the higher peak kept.
        while (agora > maximo && !r.maximoSimultaneo.compare_exchange_weak(maximo, agora)) {
        }
        // Another thread must find the send lock taken while a send runs.
        std::thread sonda([&r]() {
            // The probe needs its own thread because try_lock by a thread that already owns the
            // mutex is undefined for std::mutex and succeeds for a recursive one.
            if (dfe::TDFeSSL::TravaDeEnvio().try_lock()) {
                r.travaLivreDuranteEnvio = true;
                dfe::TDFeSSL::TravaDeEnvio().unlock();
            }
        });
        // Waits for the probe so its result is recorded before the send goes on; destroying a
        // joinable std::thread would terminate the program.
        sonda.join();
        // Sleeps while counted in emAndamento but without holding the record's mutex, so
        // overlapping sends can reach the counter.
        if (r.esperaMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(r.esperaMs));
        QByteArray resposta;
        QString erro;
        {
            std::lock_guard l(r.mutex);
            r.chamadas << QStringLiteral("Enviar");
            ++r.envios;
            r.corpoEnviado = ConteudoXML;
            r.urlEnviada = AURL;
            r.acaoEnviada = ASoapAction;
            r.mimeEnviado = AMimeType;
            resposta = r.resposta;
            erro = r.erroEnvio;
        }
        // Counts the send out before the possible throw; otherwise a simulated failure would
        // inflate the peak of later sends.
        --r.emAndamento;
        if (!erro.isEmpty())
            throw dfe::EQzDFeException(erro);
        return resposta;
    }
};

class FakeXmlSign : public dfe::TDFeSSLXmlSignClass {
public:
    using TDFeSSLXmlSignClass::TDFeSSLXmlSignClass;
    QString ClassName() const override { return QStringLiteral("TFakeXmlSign"); }

    QByteArray Assinar(const QByteArray& ConteudoXML, const QString& docElement, const QString&,
                       const QString&, const QString&, const QString&, const QString& IdAttr) override
    {
        Registro& r = registro();
        ++r.assinaturas;
        r.anotar(QStringLiteral("Assinar:") + docElement + u':' + IdAttr);
        if (r.assinatura)
            return r.assinatura(ConteudoXML);
        return ConteudoXML;
    }

    bool Validar(const QByteArray& ConteudoXML, const QString&, QString& MsgErro) override
    {
        ++registro().validacoes;
        if (!MsgErro.isEmpty())
            return false;  // the facade must hand over an empty message
        // Matches the raw text, not parsed XML, so "<invalido/>" fails and so does any tag whose
        // name merely starts that way.
        if (ConteudoXML.contains("<invalido"))
            MsgErro = QStringLiteral("1871 - Element 'invalido': This element is not expected.");
        return MsgErro.isEmpty();
    }
};

// Registers the fakes for the OpenSSL choices for the lifetime of the object.
class ProvedoresFalsos {
public:
    ProvedoresFalsos()
    {
        reiniciarRegistro();
        // The reset comes first, so a test adjusts the record after creating this object. Nothing
        // resets it on destruction, so the results stay readable until the next reset.
        m_escopo.Crypt(dfe::cryOpenSSL, [](dfe::TDFeSSL& s) { return std::make_unique<FakeCrypt>(s); })
            .Http(dfe::httpOpenSSL, [](dfe::TDFeSSL& s) { return std::make_unique<FakeHttp>(s); })
            .XmlSign(dfe::xsXmlSec, [](dfe::TDFeSSL& s) { return std::make_unique<FakeXmlSign>(s); });
    }

private:
    dfe::TDFeSSLProviderScope m_escopo;
};

}  // namespace fakes
