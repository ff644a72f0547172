/*
 * Carries one eSocial event from its fields to a signed and validated XML text. Generation gives
 * the event an Id, writes the prologue, the event's body and the closing, then signs, stores and
 * validates the result; reading from INI fills the fields and joins the same path. A loaded XML
 * text is only stored when it already has a signature, and is otherwise signed and validated too.
 * Signing must come before validation, which reads the signed text that signing leaves in the
 * object. Settings and the signing facade come from the owning component.
 */
#include "esocial/events/base/eSocialEvento.h"

#include "esocial/events/Codigos.h"
#include "esocial/events/base/EQzeSocialException.h"
#include "esocial/events/base/MedicaoFases.h"
#include "esocial/events/base/QzeSocialIntf.h"
#include "esocial/events/base/SequencialEvento.h"
#include "esocial/events/ini/LeitorIni.h"

#include "dfe/ssl/DFeException.h"
#include "dfe/ssl/DFeSSL.h"
#include "dfe/ssl/SignatureHelpers.h"
#include "dfe/xml/Leitor.h"
#include "dfe/xmlsign/SchemaValidator.h"
#include "platform/Clock.h"
#include "foundation/routines/NumberRoutines.h"
#include "platform/PrivateFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <iterator>
#include <stdexcept>

namespace esocial {

namespace {

// Base of the event schemas' namespaces, as the published layout defines it.
const QString kRaizNameSpaceEvento = QStringLiteral("http://www.esocial.gov.br/schema/evt/");
constexpr int kTamanhoId = 36;
constexpr int kTamanhoPrefixoId = 31;  // everything but the sequence


// For these employer kinds GerarChaveEsocial keeps just the first 8 digits of the inscription.
bool raizDoCNPJ(TEmpregador tipo) { return tipo == tePessoaJuridica || tipo == teOrgaoPublico; }

// The moment of the Id, "yyyyMMddHHmmss", written from the date and time as
// they stand (no time zone is consulted).
QString momentoDoId(const TDateTime& emissao)
{
    const QDate d = emissao.date();
    const QTime t = emissao.time();
    // 2024-03-07 09:05:02 gives 20, 24, 3, 7, 9, 5, 2, and with two digits each "20240307090502",
    // the 14 characters the Id length counts on.
    const int partes[] = {d.year() / 100, d.year() % 100, d.month(), d.day(), t.hour(), t.minute(), t.second()};
    QString texto(2 * std::size(partes), Qt::Uninitialized);
    QChar* c = texto.data();
    for (const int parte : partes) {
        *c++ = QChar(u'0' + parte / 10);
        *c++ = QChar(u'0' + parte % 10);
    }
    return texto;
}

// The text with each line ended by CR LF: every line break (CR LF, LF or CR)
// written as CR LF, and one after the last line when the text does not end in
// a break.
QByteArray LinhasComCRLF(const QByteArray& texto)
{
    QByteArray r;
    if (texto.isEmpty())
        return r;
    r.reserve(texto.size() + 2);
    const auto quebra = [](char c) { return c == '\r' || c == '\n'; };
    const char* p = texto.constData();
    const char* const fim = p + texto.size();
    while (p < fim) {
        const char* q = std::find_if(p, fim, quebra);
        r.append(p, q - p);
        if (q == fim)
            break;
        r += "\r\n";
        // A CR LF pair is skipped as one break; taken as two it would add an empty line.
        p = q + (*q == '\r' && q + 1 < fim && q[1] == '\n' ? 2 : 1);
    }
    if (!quebra(texto.back()))
        r += "\r\n";
    return r;
}

}  // namespace

TeSocialEvento::TeSocialEvento(IQzeSocial& AQzeSocial) : FQzeSocial(AQzeSocial)
{
    FGerador.ArquivoFormatoXML.clear();
}

TeSocialEvento::~TeSocialEvento() = default;

TEmpregador TeSocialEvento::TipoEmpregador() const
{
    return FQzeSocial.Configuracoes().Geral().TipoEmpregador;
}

QString TeSocialEvento::NameSpaceEvento(const QString& tag, TVersaoeSocial versao)
{
    return kRaizNameSpaceEvento + tag + QStringLiteral("/v") + VersaoeSocialToStr(versao);
}

// Folder and name are joined as they are, so a folder that is not empty must end with its
// separator. When no file matches, even ignoring case, the exact path is returned although nothing
// exists there.
QString TeSocialEvento::LocalizarArquivo(const QString& pasta, const QString& nome)
{
    const QString exato = pasta + nome;
    if (QFileInfo::exists(exato))
        return exato;
    const QDir dir(pasta.isEmpty() ? QStringLiteral(".") : pasta);
    for (const QString& candidato : dir.entryList(QDir::Files))
        if (candidato.compare(nome, Qt::CaseInsensitive) == 0)
            return pasta + candidato;
    return exato;
}

// ---- frame ----

namespace {

std::atomic<TObservadorFasesEvento> observadorFases{nullptr};
std::atomic<void*> contextoFases{nullptr};

// Reports the time since the last mark to the observer, when there is one.
class TMarcasFases {
public:
    TMarcasFases() : FObservador(observadorFases.load()), FContexto(contextoFases.load())
    {
        if (FObservador)
            FRelogio.start();
    }
    void Marcar(TFaseEvento fase)
    {
        if (!FObservador)
            return;
        const qint64 agora = FRelogio.nsecsElapsed();
        // Marks at 5, 12 and 15 ns report 5, 7 and 3. The clock is read before the call, so time
        // spent in the observer counts towards the next phase.
        FObservador(FContexto, fase, agora - FAnterior);
        FAnterior = agora;
    }

private:
    TObservadorFasesEvento FObservador;
    void* FContexto;
    QElapsedTimer FRelogio;
    qint64 FAnterior = 0;
};

}  // namespace

void DefinirObservadorFasesEvento(TObservadorFasesEvento observador, void* contexto)
{
    // The context goes first because TMarcasFases reads the observer first: an event that finds
    // the observer just installed then also finds its context.
    contextoFases.store(contexto);
    observadorFases.store(observador);
}

bool TeSocialEvento::GerarXML()
{
    TMarcasFases marcas;
    const TTipoEvento tipo = TipoEvento();
    const QString tag = TipoEventoToTag(tipo);
    try {
        FVersaoDF = FQzeSocial.Configuracoes().Geral().VersaoDF;
        Id = GerarChaveEsocial(InscricaoEmpregador(), Sequencial, TDateTime::fromDateTime(plat::Clock::now()));

        // A second run starts from an empty writer instead of appending a second document.
        FGerador.ArquivoFormatoXML.clear();
        FGerador.ListaDeAlertas.clear();

        GerarInicioDocumento(tag);
        FGerador.wGrupo(tag + QStringLiteral(" Id=\"") + Id + u'"');
        GerarCorpo();
        FGerador.wGrupo(u'/' + tag);
        GerarFimDocumento();
        marcas.Marcar(TFaseEvento::Gerar);

        // The signed text makes SetXML stop after storing it; a text without a signature would be
        // signed a second time there.
        SetXML(Assinar(FGerador.ArquivoFormatoXML.toUtf8(), tag));
        marcas.Marcar(TFaseEvento::Assinar);
        Validar(TipoEventoToSchema(tipo));
        marcas.Marcar(TFaseEvento::Validar);
    } catch (const std::exception& e) {
        RelancarComId(e);
    }
    return !FGerador.ArquivoFormatoXML.isEmpty();
}

void TeSocialEvento::GerarId()
{
    try {
        Id = GerarChaveEsocial(InscricaoEmpregador(), Sequencial, TDateTime::fromDateTime(plat::Clock::now()));
    } catch (const std::exception& e) {
        RelancarComId(e);
    }
}

// Puts the failure prefix and the Id before the message. What leaves is a std::runtime_error
// whatever was caught, so a caller of GerarXML cannot catch the EQzeSocialException of Validar by
// its type.
void TeSocialEvento::RelancarComId(const std::exception& e) const
{
    throw std::runtime_error(
        (PrefixoFalha() + Id + QStringLiteral("\r\n ") + dfe::MensagemDaExcecao(e)).toStdString());
}

void TeSocialEvento::CarregarXML(const QByteArray& AValue)
{
    try {
        SetXML(AValue);
        // A signed text is only stored; its Id still names the event's file
        // and its place in a lot.
        if (Id.isEmpty())
            Id = IdDoXML();
    } catch (const std::exception& e) {
        RelancarComId(e);
    }
}

QString TeSocialEvento::IdDoXML() const
{
    dfe::TLeitor leitor;
    leitor.Arquivo = QString::fromUtf8(FXML);
    leitor.Grupo = leitor.Arquivo;
    return leitor.rAtributo(QStringLiteral("Id="));
}

// ---- INI ----

QString MensagemSemLeituraIni(TTipoEvento Tipo)
{
    return QStringLiteral("Leitura de INI não disponível para o evento ") + TipoEventoToStr(Tipo);
}

// Gives true or raises, never false. An error from LerIni leaves without the Id prefix, which
// GerarXML adds to its own failures.
bool TeSocialEvento::LerArqIni(const QString& AIniString)
{
    const TLeitorIni ini(AIniString);
    LerIni(ini);
    GerarXML();
    return true;
}

// Reached when the concrete event supplies no INI reader of its own: it raises rather than
// generate an event from fields nobody filled.
void TeSocialEvento::LerIni(const TLeitorIni&)
{
    throw EQzeSocialException(MensagemSemLeituraIni(TipoEvento()));
}

// The section is named after the root tag. A missing Sequencial reads as 0, which makes
// GerarChaveEsocial draw one; an Id read here survives generation only if it has 36 characters.
void TeSocialEvento::LerIniEvento(const TLeitorIni& Ini)
{
    const QString secao = TipoEventoToTag(TipoEvento());
    Id = Ini.Texto(secao, QStringLiteral("Id"));
    Sequencial = Ini.Inteiro(secao, QStringLiteral("Sequencial"), 0);
}

// ---- Id ----

QString TeSocialEvento::GerarChaveEsocial(const QString& nrInsc, int Sequencial, TDateTime Emissao)
{
    // Only the length is tested. This keeps the Id when an event is generated again, and no
    // sequence is drawn or reserved for it.
    if (Id.size() == kTamanhoId)
        return Id;
    if (Sequencial < 0 || Sequencial > 99999)
        throw EQzeSocialException(QStringLiteral("Sequencial do evento fora da faixa de 0 a 99999: ") +
                                  QString::number(Sequencial));

    // A punctuated inscription ("12.345.678/0001-90") gives the Id of its digits.
    const QString digitos = fSomenteNumeros(nrInsc);
    // For "12.345.678/0001-90" and tePessoaJuridica, the root "12345678" is padded to
    // "12345678000000"; 11 digits kept whole would get three zeros. Longer input is cut to 14,
    // which keeps the prefix at 31 characters.
    QString inscricao = raizDoCNPJ(TipoEmpregador()) ? digitos.left(8) : digitos;
    inscricao = inscricao.leftJustified(14, u'0', true);

    // The type digit looks at the digits before the cut to 8, so a full 14-digit number gives 1
    // even when only its root is used.
    const QString prefixo = QStringLiteral("ID") + (digitos.size() == 14 ? u'1' : u'2') + inscricao +
                            momentoDoId(Emissao);
    Q_ASSERT(prefixo.size() == kTamanhoPrefixoId);

    int sequencia = Sequencial;
    // 0 means the caller chose no number. A chosen one is reserved to keep later draws off it; 7
    // ends the Id as "00007".
    if (sequencia == 0)
        sequencia = fonteSequencial().Sortear(prefixo);
    else
        fonteSequencial().Reservar(prefixo, sequencia);
    return prefixo + QStringLiteral("%1").arg(sequencia, 5, 10, QLatin1Char('0'));
}

// ---- signing ----

QByteArray TeSocialEvento::Assinar(const QByteArray& XMLEvento, const QString& NomeEvento)
{
    // An unknown or other declaration is replaced by the UTF-8 one, never doubled.
    FXMLOriginal = dfe::ComDeclaracaoUTF8(XMLEvento);

    const QByteArray assinado = FQzeSocial.SSL().Assinar(FXMLOriginal, QStringLiteral("eSocial"), NomeEvento,
                                                         QString(), QString(), QString(), QStringLiteral("ID"));
    // Validar reads this copy, which stays as the facade returned it; the stripping below touches
    // only the text handed back.
    FXMLAssinado = assinado;
    FXMLOriginal = assinado;

    QByteArray resultado = assinado;
    resultado.replace(R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>)", "");
    resultado.replace(R"(<?xml version="1.0"?>)", "");
    // The event is embedded in the lot, so no declaration of any form may stay.
    const QByteArray declaracao = dfe::DeclaracaoXml(resultado);
    if (!declaracao.isEmpty())
        resultado.remove(resultado.indexOf(declaracao), declaracao.size());
    return resultado.trimmed();
}

// ---- validation ----

void TeSocialEvento::Validar(TeSocialSchema Schema)
{
    TConfiguracoeseSocial& conf = FQzeSocial.Configuracoes();
    const QString base = eSocialSchemaToStr(Schema) + QStringLiteral("-v") + VersaoeSocialToStr(conf.Geral().VersaoDF);
    const QString pasta = conf.Arquivos().PathSchemas();
    const QString nome = base + QStringLiteral(".xsd");
    // The file as named is read once here, and the validation takes its state from this check.
    const dfe::xmlsign::SchemaFileCheck exato(pasta + nome);
    const QString arquivo = exato.exists() ? pasta + nome : LocalizarArquivo(pasta, nome);

    QString mensagem;
    bool ok = false;
    // With nothing signed yet the facade is not called, and the event fails with this message.
    if (FXMLAssinado.isEmpty())
        mensagem = QStringLiteral("Nenhum XML assinado para validar");
    else
        ok = FQzeSocial.SSL().Validar(FXMLAssinado, arquivo, mensagem);
    if (ok)
        return;

    // Both texts stay in the object whichever one the exception carries; ExibirErroSchema decides
    // whether the caller sees the validator's message.
    FErroValidacao = QStringLiteral("Falha na validação dos dados do evento: ") + base + QStringLiteral("\r\n") +
                     FAlertas;
    FErroValidacaoCompleto = FErroValidacao + QStringLiteral("\r\n") + mensagem;
    throw EQzeSocialException(conf.Geral().ExibirErroSchema ? FErroValidacaoCompleto : FErroValidacao);
}

// ---- XML ----

void TeSocialEvento::SetXML(const QByteArray& AValue)
{
    FXML = AValue;
    // A signature already present ends the work here: no new signing, no validation, and Id is
    // left for CarregarXML to fill.
    if (dfe::ContemAssinatura(AValue))
        return;

    bool ok = false;
    const TTipoEvento tipo = TipoEventoDoDocumento(ok, QString::fromUtf8(AValue));
    // The order matters: Assinar fills FXMLAssinado for Validar, and Id is read before validating
    // so that a failure can name the event.
    FXML = Assinar(AValue, TipoEventoToTag(tipo));
    Id = IdDoXML();
    Validar(TipoEventoToSchema(tipo));
}

void TeSocialEvento::SaveToFile(const QString& CaminhoArquivo) const
{
    QString caminho = QDir::fromNativeSeparators(CaminhoArquivo);
    const qsizetype barra = caminho.lastIndexOf(u'/');
    const qsizetype ponto = caminho.lastIndexOf(u'.');
    // A dot counts as an extension only after the last slash: "a.b/evento" becomes
    // "a.b/evento.xml", and "evento.tmp" becomes "evento.xml".
    if (ponto > barra)
        caminho.truncate(ponto);
    caminho += QStringLiteral(".xml");

    // Only the written copy gets CR LF line ends; FXML keeps its own.
    const QByteArray conteudo = LinhasComCRLF(FXML);

    // An event holds personal data: owner (and installation group) only. A
    // copy of the signed event (the lot as sent is the database's): no wait
    // for the disk.
    QString erro;
    if (!plat::PrivateFiles::write(caminho, conteudo, &erro, plat::PrivateFiles::Wait::Copy))
        throw EQzeSocialException(QStringLiteral("Não foi possível gravar o arquivo ") + caminho +
                                  QStringLiteral(": ") + erro);
}

// ---- writer helpers ----

void TeSocialEvento::Campo(dfe::TpcnTipoCampo Tipo, const QString& Tag, int Min, int Max, int Ocorrencias,
                           const dfe::Valor& Valor, const QString& Descricao)
{
    FGerador.wCampo(Tipo, QString(), Tag, Min, Max, Ocorrencias, Valor, Descricao);
}

void TeSocialEvento::AlertaLista(const QString& Tag, int Quantidade, int Maximo, const QString& Descricao)
{
    // The maximum itself is accepted: with Maximo 99, 99 items pass and 100 raise an alert.
    // Nothing is thrown here, so generation goes on.
    if (Quantidade > Maximo)
        FGerador.wAlerta(QString(), Tag, Descricao,
                         QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
                             QString::number(Maximo));
}

// ---- prologue and closing ----

void TeSocialEvento::GerarInicioDocumento(const QString& Tag)
{
    const QString ns = NameSpaceEvento(Tag, FQzeSocial.Configuracoes().Geral().VersaoDF);
    // The facade belongs to the component, not to the event, so each generated document sets its
    // own namespace before it is signed.
    FQzeSocial.SSL().NameSpaceURI = ns;
    FGerador.wGrupo(QStringLiteral("?xml version=\"1.0\" encoding=\"UTF-8\"?"), QString(), false);
    FGerador.wGrupo(QStringLiteral("eSocial xmlns=\"") + ns + u'"');
}

// Closes the eSocial element that GerarInicioDocumento leaves open, so the two must be called as a
// pair around the event.
void TeSocialEvento::GerarFimDocumento() { FGerador.wGrupo(QStringLiteral("/eSocial")); }

}  // namespace esocial
