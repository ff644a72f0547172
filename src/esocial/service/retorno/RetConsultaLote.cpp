/*
 * Turns the answer about a processed lot into objects: identification, status and reception data
 * first, then one item per evento with its receipt, contract data and totaliser documents. LerXml
 * drives the local readers, which fill one branch of the tree from one XML node. Totaliser holders
 * come from a shared table of makers, guarded by a mutex, which TFabricaTotalizadores extends and
 * queries. An unreadable field ends the reading by exception, while a failing totaliser is noted
 * and the loop goes on.
 */
#include "esocial/service/retorno/RetConsultaLote.h"

#include "esocial/service/retorno/LeituraComum.h"
#include "esocial/service/totalizadores/Totalizador.h"

#include <QHash>
#include <exception>
#include <mutex>

namespace esocial {

using namespace resposta;

namespace {

// The constructor fills the table before other code can reach the object, so it takes no lock.
// Later access to porTipo, in Registrar and Criar, holds mutex, since QHash does not allow a write
// alongside other access.
struct Fabricas {
    Fabricas()
    {
        for (auto& [tipo, fabrica] : TotalizadoresPadrao())
            porTipo.insert(tipo, std::move(fabrica));
    }
    std::mutex mutex;
    QHash<QString, TFabricaTotalizadores::TFabrica> porTipo;
};
Fabricas& fabricas()
{
    // A local static is built on the first call, once even with several threads, so a Registrar
    // call made during static initialisation still finds the table ready.
    static Fabricas f;
    return f;
}

// LerXml asks the factory for a holder for these four types alone; a tot of another type keeps a
// null Evento. The match is exact, so "S-5001" with a hyphen does not pass.
bool tipoTotalizador(const QString& tipo)
{
    return tipo == QLatin1String("S5001") || tipo == QLatin1String("S5002") || tipo == QLatin1String("S5011") ||
           tipo == QLatin1String("S5012");
}

// Lets a StrTo function be used inside an assignment by supplying the bool it wants. E is deduced
// from the function passed; the flag is dropped, so callers see just the returned value.
template <class E>
E converter(E (*conversao)(bool&, const QString&), const QString& codigo)
{
    bool ok = false;
    return conversao(ok, codigo);
}

// An absent child group leaves its members as they were. The ifs limit g and c to one group, so
// equal tags such as the codCBO of cargo and of funcao cannot be mixed up.
void lerContrato(xmlNodePtr contrato, TContrato& d)
{
    if (!contrato)
        return;
    LerInscricao(Filho(contrato, QStringLiteral("ideEmpregador")), d.IdeEmpregador);
    if (xmlNodePtr g = Filho(contrato, QStringLiteral("trabalhador"))) {
        const TCampos c(g);
        d.Trabalhador.CpfTrab = c.Str(QStringLiteral("cpfTrab"));
        d.Trabalhador.NisTrab = c.Str(QStringLiteral("nisTrab"));
        d.Trabalhador.NmTrab = c.Str(QStringLiteral("nmTrab"));
    }
    if (xmlNodePtr g = Filho(contrato, QStringLiteral("infoDeficiencia")))
        d.InfoDeficiencia.InfoCota = TCampos(g).Str(QStringLiteral("infoCota"));
    if (xmlNodePtr g = Filho(contrato, QStringLiteral("vinculo")))
        d.Vinculo.Matricula = TCampos(g).Str(QStringLiteral("matricula"));
    if (xmlNodePtr g = Filho(contrato, QStringLiteral("infoCeletista"))) {
        const TCampos c(g);
        d.InfoCeletista.DtAdm = c.Dat(QStringLiteral("dtAdm"));
        d.InfoCeletista.TpRegJor = converter(StrToTpRegJor, c.Str(QStringLiteral("tpRegJor")));
        d.InfoCeletista.dtBase = static_cast<int>(c.Int(QStringLiteral("dtBase"), 12));
        d.InfoCeletista.cnpjSindCategProf = c.Str(QStringLiteral("cnpjSindCategProf"));
    }
    if (xmlNodePtr g = Filho(contrato, QStringLiteral("infoEstatutario"))) {
        const TCampos c(g);
        d.InfoEstatutario.DtPosse = c.Dat(QStringLiteral("dtPosse"));
        d.InfoEstatutario.DtExercicio = c.Dat(QStringLiteral("dtExercicio"));
    }
    if (xmlNodePtr g = Filho(contrato, QStringLiteral("infoContrato"))) {
        d.InfoContrato.codCateg = TCampos(g).Str(QStringLiteral("codCateg"));
        if (xmlNodePtr cargo = Filho(g, QStringLiteral("cargo"))) {
            const TCampos c(cargo);
            d.InfoContrato.Cargo.codCargo = c.Str(QStringLiteral("codCargo"));
            d.InfoContrato.Cargo.nmCargo = c.Str(QStringLiteral("nmCargo"));
            d.InfoContrato.Cargo.codCBO = c.Str(QStringLiteral("codCBO"));
        }
        if (xmlNodePtr funcao = Filho(g, QStringLiteral("funcao"))) {
            const TCampos c(funcao);
            d.InfoContrato.Funcao.codFuncao = c.Str(QStringLiteral("codFuncao"));
            d.InfoContrato.Funcao.nmFuncao = c.Str(QStringLiteral("nmFuncao"));
            d.InfoContrato.Funcao.codCBO = c.Str(QStringLiteral("codCBO"));
        }
    }
    if (xmlNodePtr g = Filho(contrato, QStringLiteral("remuneracao"))) {
        const TCampos c(g);
        d.Remuneracao.VrSalFx = c.Dec(QStringLiteral("vrSalFx"));
        d.Remuneracao.UndSalFixo = converter(StrToUndSalFixo, c.Str(QStringLiteral("undSalFixo")));
        d.Remuneracao.DscSalVar = c.Str(QStringLiteral("dscSalVar"));
    }
    if (xmlNodePtr g = Filho(contrato, QStringLiteral("duracao"))) {
        const TCampos c(g);
        d.Duracao.TpContr = converter(StrToTpContr, c.Str(QStringLiteral("tpContr")));
        d.Duracao.dtTerm = c.Dat(QStringLiteral("dtTerm"));
        d.Duracao.clauAssec = converter(StrToSimNao, c.Str(QStringLiteral("clauAssec")));
    }
    if (xmlNodePtr g = Filho(contrato, QStringLiteral("localTrabGeral"))) {
        const TCampos c(g);
        d.LocalTrabGeral.TpInsc = converter(StrToTpInsc, c.Str(QStringLiteral("tpInsc")));
        d.LocalTrabGeral.NrInsc = c.Str(QStringLiteral("nrInsc"));
        d.LocalTrabGeral.Cnae = c.Str(QStringLiteral("cnae"));
    }
    if (xmlNodePtr g = Filho(contrato, QStringLiteral("horContratual"))) {
        const TCampos c(g);
        // A weekly value of 44.50 is stored as 44: dividing the scaled amount by Currency::Scale
        // and casting to int drops the fraction.
        THorContratualConsulta& h = d.HorContratual;
        // Weekly hours are a decimal ("44.00"); its whole hours, not its digits run together.
        h.QtdHrsSem = static_cast<int>(c.Dec(QStringLiteral("qtdHrsSem")).raw() / Currency::Scale);
        h.TpJornada = converter(StrToTpJornada, c.Str(QStringLiteral("tpJornada")));
        h.DscTpJorn = c.Str(QStringLiteral("dscTpJorn"));
        h.tmpParc = converter(StrToTmpParc, c.Str(QStringLiteral("tmpParc")));
        // Days and their breaks form two nested lists. Add appends first and the fields are filled
        // afterwards, so a field that throws leaves a partly filled item in the list.
        ParaCadaFilho(g, QStringLiteral("horario"), [&h](xmlNodePtr hor) {
            const TCampos ch(hor);
            THorarioConsultaCollectionItem& item = h.horario.Add();
            item.dia = converter(StrToTpDia, ch.Str(QStringLiteral("dia")));
            item.codHorContrat = ch.Str(QStringLiteral("codHorContrat"));
            item.hrEntr = ch.Str(QStringLiteral("hrEntr"));
            item.hrSaida = ch.Str(QStringLiteral("hrSaida"));
            item.durJornada = static_cast<int>(ch.Int(QStringLiteral("durJornada")));
            item.perHorFlexivel = ch.Str(QStringLiteral("perHorFlexivel"));
            ParaCadaFilho(hor, QStringLiteral("horarioIntervalo"), [&item](xmlNodePtr iv) {
                const TCampos ci(iv);
                consulta::THorarioIntervaloCollectionItem& it = item.horarioIntervalo.Add();
                it.tpInterv = converter(StrToTpIntervalo, ci.Str(QStringLiteral("tpInterv")));
                it.durInterv = static_cast<int>(ci.Int(QStringLiteral("durInterv")));
                it.iniInterv = ci.Str(QStringLiteral("iniInterv"));
                it.termInterv = ci.Str(QStringLiteral("termInterv"));
            });
        });
    }
}

// LerXml calls this with the inner retornoEvento, the one under eSocial, and a freshly added item.
void lerRetornoEvento(xmlNodePtr r, TRetEventosCollectionItem& item)
{
    LerInscricao(Filho(r, QStringLiteral("ideEmpregador")), item.IdeEmpregador);
    // The tags differ from those of the lot's own reception group (versaoAppRecepcao against
    // versaoAplicativoRecepcao, protocoloEnvioLote against protocoloEnvio), so
    // LerDadosRecepcaoLote would not find them here.
    if (xmlNodePtr g = Filho(r, QStringLiteral("recepcao"))) {
        const TCampos c(g);
        item.Recepcao.tpAmb = converter(StrToTpAmb, c.Str(QStringLiteral("tpAmb")));
        item.Recepcao.dhRecepcao = c.DatHor(QStringLiteral("dhRecepcao"));
        item.Recepcao.versaoAplicRecepcao = c.Str(QStringLiteral("versaoAppRecepcao"));
        item.Recepcao.Protocolo = c.Str(QStringLiteral("protocoloEnvioLote"));
    }
    if (xmlNodePtr g = Filho(r, QStringLiteral("processamento"))) {
        const TCampos c(g);
        item.Processamento.cdResposta = static_cast<int>(c.Int(QStringLiteral("cdResposta")));
        item.Processamento.descResposta = c.Str(QStringLiteral("descResposta"));
        item.Processamento.versaoAplicProcLote = c.Str(QStringLiteral("versaoAppProcessamento"));
        item.Processamento.dhProcessamento = c.DatHor(QStringLiteral("dhProcessamento"));
        LerOcorrencias(Filho(g, QStringLiteral("ocorrencias")), item.Processamento.Ocorrencias);
    }
    if (xmlNodePtr g = Filho(r, QStringLiteral("recibo"))) {
        const TCampos c(g);
        item.Recibo.nrRecibo = c.Str(QStringLiteral("nrRecibo"));
        item.Recibo.Hash = c.Str(QStringLiteral("hash"));
        lerContrato(Filho(g, QStringLiteral("contrato")), item.Recibo.Contrato);
    }
}

}  // namespace

// Registering a tipo again replaces its maker; holders already created are unaffected.
void TFabricaTotalizadores::Registrar(const QString& tipo, TFabrica fabrica)
{
    std::lock_guard lock(fabricas().mutex);
    fabricas().porTipo.insert(tipo, std::move(fabrica));
}

std::shared_ptr<IEventoeSocial> TFabricaTotalizadores::Criar(const QString& tipo)
{
    // The maker is copied out under the lock and run after its release. std::mutex is not
    // recursive, so a maker that itself called Registrar or Criar would otherwise block. An
    // unknown tipo yields an empty function and so a null pointer.
    TFabrica f;
    {
        std::lock_guard lock(fabricas().mutex);
        f = fabricas().porTipo.value(tipo);
    }
    return f ? f() : nullptr;
}

// Groups are read in a fixed order straight into the members, so after a throw those before the
// failure are filled and the later ones untouched.
bool TRetConsultaLote::LerXml()
{
    try {
        // Must outlive the whole reading: raiz and the nodes below come from it, and the lambdas
        // take raw text from it.
        const TDocumentoResposta doc(Leitor.Arquivo.toUtf8());
        xmlNodePtr raiz = ElementoOuDescendente(doc.Raiz(), QStringLiteral("retornoProcessamentoLoteEventos"));
        if (!raiz)
            return false;
        LerInscricao(Filho(raiz, QStringLiteral("ideEmpregador")), IdeEmpregador);
        LerInscricao(Filho(raiz, QStringLiteral("ideTransmissor")), IdeTransmissor);
        LerStatus(Filho(raiz, QStringLiteral("status")), Status);
        LerDadosRecepcaoLote(Filho(raiz, QStringLiteral("dadosRecepcaoLote")), DadosRecLote);
        if (xmlNodePtr g = Filho(raiz, QStringLiteral("dadosProcessamentoLote")))
            DadosProcLote.versaoAplicProcLote = TCampos(g).Str(QStringLiteral("versaoAplicativoProcessamentoLote"));

        xmlNodePtr eventos = Filho(raiz, QStringLiteral("retornoEventos"));
        if (!eventos)
            return true;
        bool totalizadorFalhou = false;
        ParaCadaFilho(eventos, QStringLiteral("evento"), [this, &doc, &totalizadorFalhou](xmlNodePtr evento) {
            TRetEventosCollectionItem& item = RetEventos.Add();
            item.Id = Atributo(evento, QStringLiteral("Id"));
            const QString dupl = Atributo(evento, QStringLiteral("evtDupl"));
            // A missing or blank evtDupl keeps the default false; an unreadable value ends the
            // whole reading, unlike an unreadable totaliser.
            if (!dupl.trimmed().isEmpty())
                item.evtDupl = LerBooleano(dupl);

            // The event's own answer: evento / retornoEvento / eSocial / retornoEvento.
            if (xmlNodePtr esocial = Descendente(evento, QStringLiteral("eSocial")))
                if (xmlNodePtr r = Filho(esocial, QStringLiteral("retornoEvento")))
                    lerRetornoEvento(r, item);

            // The totalisers come in document order, so their raw texts are
            // taken in one pass over the answer.
            ParaCadaFilho(evento, QStringLiteral("tot"), [&item, &doc, &totalizadorFalhou](xmlNodePtr tot) {
                TtotCollectionItem& t = item.tot.Add();
                t.tipo = Atributo(tot, QStringLiteral("tipo"));
                // Trimming removes the white space around the inner document, so indentation
                // between tot and its child gets neither into XML nor into the holder.
                t.XML = doc.ConteudoBruto(tot).trimmed();
                if (tipoTotalizador(t.tipo)) {
                    t.Evento = TFabricaTotalizadores::Criar(t.tipo);
                    // Caught here and not by the outer catch, which would abandon the remaining
                    // tot and evento elements. The holder stays in t.Evento with whatever it
                    // managed to read.
                    try {
                        if (t.Evento)
                            t.Evento->SetXml(t.XML);
                    } catch (const std::exception&) {
                        // No receipt is lost to a totaliser: the answer reads on.
                        totalizadorFalhou = true;
                    }
                }
            });
        });
        // False can come with a complete list: ten events with one unreadable totaliser give ten
        // items and false.
        return !totalizadorFalhou;
    } catch (const std::exception&) {
        return false;
    }
}

// Returns the first exact match, so a repeated Id hides the later items. The pointer refers to an
// element inside RetEventos and must not be deleted.
TRetEventosCollectionItem* TRetConsultaLote::EventoPorId(const QString& Id)
{
    for (TRetEventosCollectionItem& e : RetEventos)
        if (e.Id == Id)
            return &e;
    return nullptr;
}

}  // namespace esocial
