/*
 * Turns the component's signed events into one lot document and checks it against the schema.
 * GerarXML drives the work: CarregarEventos refills the items, repeated Ids are refused, the
 * envelope is concatenated around the events, and ValidarLote judges the result. Events are
 * handled as text, never parsed or written anew, so each signed document enters the lot with its
 * content unchanged apart from a leading XML declaration.
 */
#include "esocial/service/lote/LoteEventos.h"

#include "esocial/events/base/EQzeSocialException.h"
#include "esocial/events/base/QzeSocialIntf.h"
#include "esocial/events/base/eSocialEvento.h"
#include "esocial/events/containers/Eventos.h"
#include "esocial/service/NameSpaceseSocial.h"

#include "dfe/ssl/DFeSSL.h"

#include <QSet>

#include <stdexcept>

namespace esocial {

namespace {

const char kFimEvento[] = "</eSocial>";

QByteArray inscricao(const TInscricao& i, bool raizCNPJ)
{
    // With raizCNPJ, a CNPJ is cut to its first 8 digits: 12345678000190 is written as 12345678.
    // Other inscription types stay whole.
    const QString numero = raizCNPJ && i.TpInsc == tiCNPJ ? i.NrInsc.left(8) : i.NrInsc;
    // The enum counts from 0 and the written code from 1, hence the + 1.
    return "<tpInsc>" + QByteArray::number(static_cast<int>(i.TpInsc) + 1) + "</tpInsc><nrInsc>" +
           numero.toUtf8() + "</nrInsc>";
}

}  // namespace

QByteArray SemDeclaracaoXml(const QByteArray& Texto)
{
    qsizetype i = 0;
    if (Texto.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < Texto.size() && (Texto.at(i) == ' ' || Texto.at(i) == '\t' || Texto.at(i) == '\r' ||
                                Texto.at(i) == '\n'))
        ++i;
    // Without a declaration here the text comes back untouched, including any byte-order mark or
    // blanks skipped above.
    if (Texto.indexOf("<?xml", i) != i)
        return Texto;
    const qsizetype fim = Texto.indexOf("?>", i);
    if (fim < 0)
        return Texto;
    qsizetype inicio = fim + 2;
    while (inicio < Texto.size() && (Texto.at(inicio) == ' ' || Texto.at(inicio) == '\t' ||
                                     Texto.at(inicio) == '\r' || Texto.at(inicio) == '\n'))
        ++inicio;
    return Texto.mid(inicio);
}

QString TItemLoteEventos::IDEvento() const
{
    // Skipping 4 characters passes Id= and the opening quote. Documents without Id= all yield an
    // empty Id, so GerarXML refuses the second of them as a duplicate.
    const qsizetype p = XML.indexOf("Id=");
    if (p < 0)
        return QString();
    const QByteArray janela = XML.mid(p + 4, 38);
    QString id = QStringLiteral("ID");
    for (char c : janela)
        if (c >= '0' && c <= '9')
            id += QLatin1Char(c);
    return id;
}

TLoteEventos::TLoteEventos(IQzeSocial& AOwner) : FOwner(AOwner) {}

TItemLoteEventos& TLoteEventos::Add()
{
    // Items are held by pointer, so a reference returned here survives later growth of the list,
    // until Clear.
    FItens.push_back(std::make_unique<TItemLoteEventos>());
    return *FItens.back();
}

TItemLoteEventos& TLoteEventos::Items(int Index)
{
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("list index out of bounds");
    return *FItens[static_cast<std::size_t>(Index)];
}

bool TLoteEventos::LoadFromString(const QByteArray& Texto)
{
    // Cuts after each closing tag: "A</eSocial> B</eSocial>C" gives two items and drops the tail
    // C. Text without the tag, such as an event whose XML is still empty, adds nothing.
    QByteArray resto = Texto;
    for (qsizetype p = resto.indexOf(kFimEvento); p >= 0; p = resto.indexOf(kFimEvento)) {
        // sizeof counts the terminating zero of the literal, so 1 is taken off.
        const qsizetype fim = p + static_cast<qsizetype>(sizeof(kFimEvento) - 1);
        Add().XML = resto.left(fim);
        resto = resto.mid(fim).trimmed();
    }
    return Count() > 0;
}

void TLoteEventos::CarregarEventos()
{
    // Starting empty lets GerarXML run again without doubling the events.
    Clear();
    if (!FEventosAssinados.isEmpty()) {
        for (const QByteArray& evento : FEventosAssinados)
            Add().XML = evento;
        return;
    }
    TEventos& eventos = FOwner.Eventos();
    for (TConteinerEventos* conteiner : {static_cast<TConteinerEventos*>(&eventos.Iniciais()),
                                         static_cast<TConteinerEventos*>(&eventos.Tabelas()), &eventos.NaoPeriodicos(),
                                         static_cast<TConteinerEventos*>(&eventos.Periodicos())})
        for (TColecaoEventosBase* colecao : conteiner->Colecoes())
            for (int i = 0; i < colecao->Count(); ++i)
                LoadFromString(colecao->Evento(i).XML());
}

void TLoteEventos::GerarXML(int grupo)
{
    CarregarEventos();
    // Ids are checked before the text is built, so a refusal here leaves XML with the previous
    // lot.
    QSet<QString> ids;
    for (const auto& item : FItens) {
        const QString id = item->IDEvento();
        if (ids.contains(id))
            throw EQzeSocialException::CreateDef(QStringLiteral("O lote tem dois eventos com o mesmo Id: ") + id);
        ids.insert(id);
    }

    QByteArray x;
    x += "<eSocial xmlns=\"" + ns::Lote().toUtf8() + "\">";
    x += "<envioLoteEventos grupo=\"" + QByteArray::number(grupo) + "\">";
    // The employer goes out with the CNPJ root, the transmitter with the full number.
    x += "<ideEmpregador>" + inscricao(IdeEmpregador, true) + "</ideEmpregador>";
    x += "<ideTransmissor>" + inscricao(IdeTransmissor, false) + "</ideTransmissor>";
    x += "<eventos>";
    // An XML declaration is allowed only at the start of a document, so each event loses its own
    // before it is nested.
    for (const auto& item : FItens)
        x += "<evento Id=\"" + item->IDEvento().toUtf8() + "\"> " + SemDeclaracaoXml(item->XML) + "</evento>";
    x += "</eventos></envioLoteEventos></eSocial>";
    // Stored before validation because ValidarLote reads this member; a lot it refuses therefore
    // remains in XML.
    XML = x;

    ValidarLote();
}

void TLoteEventos::ValidarLote()
{
    TConfiguracoeseSocial& conf = FOwner.Configuracoes();
    const QString schema =
        TeSocialEvento::LocalizarArquivo(conf.Arquivos().PathSchemas(), QStringLiteral("EnvioLoteEventos-v1_1_1.xsd"));
    QString erro;
    if (FOwner.SSL().Validar(XML, schema, erro))
        return;
    // An empty lot is refused by the government in any case: it never goes out.
    if (Count() == 0 || conf.Geral().ExibirErroSchema)
        throw EQzeSocialException::CreateDef(QStringLiteral("Houve erro na validação do Lote: ") + erro);
}

}  // namespace esocial
