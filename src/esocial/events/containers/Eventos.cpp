/*
 * Keeps events in one collection per kind, groups the collections in containers, and loads,
 * generates and saves them all in a fixed order. TEventos turns file bytes into text, cuts XML
 * text into documents and offers each to its four containers, where the collection of the
 * document's kind appends an event that loads itself. Generating and saving walk the same
 * containers in sequence, and within each the collections in the order given at construction.
 * Files written are recorded in the Gerados list reached through the owner component. Failures
 * travel as exceptions, so work finished before one stays in place.
 */
#include "esocial/events/containers/Eventos.h"

#include "esocial/events/Codigos.h"
#include "esocial/events/base/EQzeSocialException.h"
#include "esocial/events/base/QzeSocialIntf.h"
#include "platform/Win1252.h"
#include "platform/Clock.h"
#include "foundation/routines/NumberRoutines.h"

#include <QFile>
#include <QIODevice>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <stdexcept>

namespace esocial {

// ---- TConteinerEventos ----

TConteinerEventos::TConteinerEventos(IQzeSocial& AOwner, std::initializer_list<TTipoEvento> Ordem)
    : FOwner(AOwner), FOrdem(Ordem)
{
}

TConteinerEventos::~TConteinerEventos() = default;

// Inserts the collection at the place its kind has in FOrdem, whatever the order of the calls.
// With S-1200 and S-1207 registered, S-1202 has position 1, finds S-1207 at position 2 and goes in
// front of it. Only the address is kept, so the collection must live at its place as long as the
// container uses it.
void TConteinerEventos::Registrar(TColecaoEventosBase& Colecao)
{
    const auto posicao = [this](TTipoEvento t) {
        const auto it = std::find(FOrdem.begin(), FOrdem.end(), t);
        if (it == FOrdem.end())
            throw std::logic_error("event kind outside its container's order: " + TipoEventoToStr(t).toStdString());
        return it - FOrdem.begin();
    };
    const auto p = posicao(Colecao.TipoEvento());
    const auto onde = std::find_if(FColecoes.begin(), FColecoes.end(),
                                   [&](TColecaoEventosBase* c) { return posicao(c->TipoEvento()) > p; });
    FColecoes.insert(onde, &Colecao);
}

int TConteinerEventos::Count() const
{
    int n = 0;
    for (const TColecaoEventosBase* c : FColecoes)
        n += c->Count();
    return n;
}

void TConteinerEventos::Clear()
{
    for (TColecaoEventosBase* c : FColecoes)
        c->Clear();
}

void TConteinerEventos::GerarXMLs()
{
    for (TColecaoEventosBase* c : FColecoes)
        for (int i = 0; i < c->Count(); ++i)
            c->Evento(i).GerarXML();
}

// An event that already has a 36-character Id keeps it, so the Ids drawn here survive a later
// GerarXMLs.
void TConteinerEventos::GerarIds()
{
    for (TColecaoEventosBase* c : FColecoes)
        for (int i = 0; i < c->Count(); ++i)
            c->Evento(i).GerarId();
}

void TConteinerEventos::SaveToFiles()
{
    TConfiguracoeseSocial& conf = FOwner.Configuracoes();
    // Read once, so that a run passing midnight still puts all files of this container in one
    // folder.
    const TDateTime data = TDateTime::fromDateTime(plat::Clock::now());
    QString pasta = conf.Arquivos().GetPatheSocial(data, conf.Geral().IdEmpregador).trimmed();
    if (!pasta.isEmpty() && !pasta.endsWith(u'/') && !pasta.endsWith(u'\\'))
        pasta += u'/';

    for (TColecaoEventosBase* c : FColecoes) {
        for (int i = 0; i < c->Count(); ++i) {
            TeSocialEvento& evento = c->Evento(i);
            // The index keeps names apart within a collection even when two events have the same
            // Id or none.
            const QString nome = pasta + fSomenteNumeros(evento.Id) + u'-' + TipoEventoToStr(c->TipoEvento()) + u'-' +
                                 QString::number(i);
            evento.SaveToFile(nome);
            // Added only after SaveToFile returns, so a write that throws leaves no entry for its
            // event.
            TGeradosCollectionItem& gerado = FOwner.Eventos().Gerados().Add();
            gerado.TipoEvento = c->TipoEvento();
            gerado.PathNome = nome;
            gerado.XML = evento.XML();
        }
    }
}

TColecaoEventosBase* TConteinerEventos::ColecaoDe(TTipoEvento Tipo) const
{
    for (TColecaoEventosBase* c : FColecoes)
        if (c->TipoEvento() == Tipo)
            return c;
    return nullptr;
}

// The result tells whether the container holds events, not whether this text added one: with two
// events already loaded, a text of an unrecognised kind still gives true.
bool TConteinerEventos::LoadFromString(const QString& AXMLString)
{
    bool ok = false;
    const TTipoEvento tipo = TipoEventoDoDocumento(ok, AXMLString);
    Carregar(AXMLString, ok, tipo);
    return Count() > 0;
}

// Takes the kind ready-made so that TEventos can detect it once and offer the document to several
// containers. A kind that is unknown or has no collection here is passed over silently, since
// another container may hold it.
void TConteinerEventos::Carregar(const QString& AXMLString, bool ok, TTipoEvento Tipo)
{
    if (ok) {
        if (TColecaoEventosBase* colecao = ColecaoDe(Tipo))
            colecao->AdicionarEvento().CarregarXML(AXMLString.toUtf8());
    }
}

bool TConteinerEventos::LoadFromIni(const QString& AIniString)
{
    bool ok = false;
    const TTipoEvento tipo = IniToTipoEvento(ok, AIniString);
    if (ok) {
        if (TColecaoEventosBase* colecao = ColecaoDe(tipo)) {
            // Checked before AdicionarEvento, so a kind without an INI reader raises its failure
            // without leaving an empty event in the collection.
            if (!LeIni(tipo))
                throw EQzeSocialException(MensagemSemLeituraIni(tipo));
            colecao->AdicionarEvento().LerArqIni(AIniString);
        }
    }
    return Count() > 0;
}

// ---- the three containers of this layer ----

TIniciais::TIniciais(IQzeSocial& AOwner)
    : TConteinerEventos(AOwner, {teS1000, teS1005}), S1000(AOwner), S1005(AOwner)
{
    // The base constructor runs before the collections exist, so they can only be registered in
    // the body.
    Registrar(S1000);
    Registrar(S1005);
}

TTabelas::TTabelas(IQzeSocial& AOwner)
    : TConteinerEventos(AOwner, {teS1010, teS1020, teS1030, teS1035, teS1040, teS1050, teS1060, teS1070, teS1080}),
      S1010(AOwner),
      S1020(AOwner),
      S1030(AOwner),
      S1035(AOwner),
      S1040(AOwner),
      S1050(AOwner),
      S1060(AOwner),
      S1070(AOwner),
      S1080(AOwner)
{
    // The list type is spelled out because the addresses have different class types, from which no
    // common element type could be deduced.
    for (TColecaoEventosBase* c : std::initializer_list<TColecaoEventosBase*>{
             &S1010, &S1020, &S1030, &S1035, &S1040, &S1050, &S1060, &S1070, &S1080})
        Registrar(*c);
}

TPeriodicos::TPeriodicos(IQzeSocial& AOwner)
    : TConteinerEventos(AOwner, {teS1200, teS1202, teS1207, teS1210, teS1250, teS1260, teS1270, teS1280, teS1295,
                                 teS1298, teS1299, teS1300}),
      S1200(AOwner),
      S1202(AOwner),
      S1207(AOwner),
      S1210(AOwner),
      S1250(AOwner),
      S1260(AOwner),
      S1270(AOwner),
      S1280(AOwner),
      S1295(AOwner),
      S1298(AOwner),
      S1299(AOwner),
      S1300(AOwner)
{
    for (TColecaoEventosBase* c : std::initializer_list<TColecaoEventosBase*>{
             &S1200, &S1202, &S1207, &S1210, &S1250, &S1260, &S1270, &S1280, &S1295, &S1298, &S1299, &S1300})
        Registrar(*c);
}

// ---- TEventos ----

TEventos::TEventos(IQzeSocial& AOwner, std::unique_ptr<TConteinerEventos> ANaoPeriodicos)
    : FOwner(AOwner),
      FIniciais(std::make_unique<TIniciais>(AOwner)),
      FTabelas(std::make_unique<TTabelas>(AOwner)),
      FNaoPeriodicos(ANaoPeriodicos ? std::move(ANaoPeriodicos)
                                    : std::make_unique<TConteinerEventos>(AOwner, std::initializer_list<TTipoEvento>{})),
      FPeriodicos(std::make_unique<TPeriodicos>(AOwner))
{
}

TEventos::~TEventos() = default;

int TEventos::Count() const
{
    // No null check is needed: the constructor puts an empty container in place of a missing
    // ANaoPeriodicos.
    return FIniciais->Count() + FTabelas->Count() + FNaoPeriodicos->Count() + FPeriodicos->Count();
}

// ---- loading ----

std::vector<TConteinerEventos*> TEventos::ConteineresDeCarga()
{
    return {FIniciais.get(), FTabelas.get(), FNaoPeriodicos.get(), FPeriodicos.get()};
}

void TEventos::SalvarSeConfigurado()
{
    if (FOwner.Configuracoes().Geral().Salvar)
        SaveToFiles();
}

// Decodes by byte order mark if there is one, else as UTF-8, and as Windows-1252 only when the
// bytes are not valid UTF-8. The bytes C3 A7 thus become "ç", and so does a lone E7 before a plain
// letter, through the fallback.
QString TEventos::TextoDoArquivo(const QByteArray& Bytes)
{
    QString texto;
    if (const auto bom = QStringConverter::encodingForData(Bytes)) {
        QStringDecoder decodificador(*bom);
        texto = decodificador(Bytes);
    } else {
        QStringDecoder utf8(QStringConverter::Utf8);
        texto = utf8(Bytes);
        if (utf8.hasError())
            texto = plat::Win1252::decode(Bytes);
    }
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    // The pair comes first in the pattern; otherwise one CR LF would match as two breaks and
    // double the line.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\n|\r"));
    return texto.replace(quebra, QStringLiteral("\r\n"));
}

bool TEventos::LoadFromFile(const QString& CaminhoArquivo, bool ArqXML)
{
    QFile arquivo(CaminhoArquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EQzeSocialException(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                                      .arg(CaminhoArquivo, arquivo.errorString()));
    const QString texto = TextoDoArquivo(arquivo.readAll());
    return ArqXML ? LoadFromString(texto) : LoadFromStringINI(texto);
}

bool TEventos::LoadFromStream(QIODevice& AStream)
{
    // A sequential device such as a socket cannot seek and is read from where it stands.
    if (!AStream.isSequential())
        AStream.seek(0);
    return LoadFromString(TextoDoArquivo(AStream.readAll()));
}

bool TEventos::LoadFromString(const QString& AXMLString)
{
    static const QString fim = QStringLiteral("</eSocial>");
    bool completo = false;  // a whole document was found
    // One walk over the text: each document runs from where the previous one
    // ended (blanks after it skipped) to its own end tag, and its kind is read
    // once for all the containers.
    const std::vector<TConteinerEventos*> conteineres = ConteineresDeCarga();
    qsizetype inicio = 0;
    for (qsizetype p = AXMLString.indexOf(fim); p >= 0; p = AXMLString.indexOf(fim, inicio)) {
        const QString documento = AXMLString.mid(inicio, p + fim.size() - inicio);
        inicio = p + fim.size();
        while (inicio < AXMLString.size() && AXMLString.at(inicio).isSpace())
            ++inicio;
        bool ok = false;
        const TTipoEvento tipo = TipoEventoDoDocumento(ok, documento);
        for (TConteinerEventos* c : conteineres)
            c->Carregar(documento, ok, tipo);
        // Runs after each document and saves everything loaded so far: three documents starting
        // from empty containers save one, two and then three events. If a later document fails,
        // the earlier ones are already on disk.
        SalvarSeConfigurado();
        completo = true;
    }
    // Text without the end tag gives false even when events were loaded before; anything after the
    // last end tag is ignored.
    return completo && Count() > 0;
}

bool TEventos::LoadFromStringINI(const QString& AINIString)
{
    for (TConteinerEventos* c : ConteineresDeCarga())
        c->LoadFromIni(AINIString);
    SalvarSeConfigurado();
    return Count() > 0;
}

bool TEventos::LoadFromIni(const QString& CaminhoArquivo) { return LoadFromFile(CaminhoArquivo, false); }

void TEventos::GerarXMLs()
{
    TipoEmpregador = FOwner.Configuracoes().Geral().TipoEmpregador;
    FIniciais->GerarXMLs();
    FTabelas->GerarXMLs();
    FNaoPeriodicos->GerarXMLs();
    FPeriodicos->GerarXMLs();
}

void TEventos::GerarIds()
{
    TipoEmpregador = FOwner.Configuracoes().Geral().TipoEmpregador;
    FIniciais->GerarIds();
    FTabelas->GerarIds();
    FNaoPeriodicos->GerarIds();
    FPeriodicos->GerarIds();
}

void TEventos::SaveToFiles()
{
    // Emptied here because the containers only append; each save then lists its own files alone.
    FGerados.Clear();
    FIniciais->SaveToFiles();
    FTabelas->SaveToFiles();
    FNaoPeriodicos->SaveToFiles();
    FPeriodicos->SaveToFiles();
}

void TEventos::Clear()
{
    FIniciais->Clear();
    FTabelas->Clear();
    FNaoPeriodicos->Clear();
    FPeriodicos->Clear();
    FGerados.Clear();
}

}  // namespace esocial
