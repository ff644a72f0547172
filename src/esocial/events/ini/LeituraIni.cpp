/*
 * Copies the INI sections shared by several events into the events' own structures. Each function
 * takes a parsed reader and a target, and keeps no state between calls. A field whose key is
 * absent is normally overwritten with the getter's default, not left as it was; the rectification
 * fields and the responsible person are the exceptions, as they can be skipped whole. Readers of
 * fixed sections name them here, while those for validities, pay items and invoices get the
 * section or numbering from the caller.
 */
#include "esocial/events/ini/LeituraIni.h"

#include "esocial/events/base/QzeSocialIntf.h"

namespace esocial::ini {

void LerIdeEvento(const TLeitorIni& Ini, TIdeEvento& Ide)
{
    const QString s = QStringLiteral("ideEvento");
    // Codigo is called without a default of its own, so an absent tpAmb or procEmi is read as code
    // "1".
    Ide.TpAmb = Ini.Codigo<TpTpAmb>(s, QStringLiteral("tpAmb"));
    Ide.ProcEmi = Ini.Codigo<TpProcEmi>(s, QStringLiteral("procEmi"));
    Ide.VerProc = Ini.Texto(s, QStringLiteral("verProc"));
}

void LerIdeEvento3(const TLeitorIni& Ini, TIdeEvento3& Ide, bool ComRetificacao)
{
    const QString s = QStringLiteral("ideEvento");
    // Without rectification both fields keep what Ide already held, even if the text has the keys.
    if (ComRetificacao) {
        Ide.indRetif = Ini.Codigo<tpIndRetificacao>(s, QStringLiteral("indRetif"));
        Ide.NrRecibo = Ini.Texto(s, QStringLiteral("nrRecibo"));
    }
    Ide.IndApuracao = Ini.Codigo<tpIndApuracao>(s, QStringLiteral("indApuracao"));
    Ide.perApur = Ini.Texto(s, QStringLiteral("perApur"));
    // The remaining three keys sit in the same section, so the reader of the base structure fills
    // them.
    LerIdeEvento(Ini, Ide);
}

// Reads the three common keys itself and does not go through LerIdeEvento, so a key added there
// has to be added here too.
void LerIdeEvento4(const TLeitorIni& Ini, TIdeEvento4& Ide)
{
    const QString s = QStringLiteral("ideEvento");
    Ide.IndApuracao = Ini.Codigo<tpIndApuracao>(s, QStringLiteral("indApuracao"));
    Ide.perApur = Ini.Texto(s, QStringLiteral("perApur"));
    Ide.TpAmb = Ini.Codigo<TpTpAmb>(s, QStringLiteral("tpAmb"));
    Ide.ProcEmi = Ini.Codigo<TpProcEmi>(s, QStringLiteral("procEmi"));
    Ide.VerProc = Ini.Texto(s, QStringLiteral("verProc"));
}

void LerIdeRespInf(const TLeitorIni& Ini, TIdeRespInf& Resp)
{
    const QString s = QStringLiteral("ideRespInf");
    // nmResp decides for the whole group: with it empty, a filled cpfResp or email is ignored and
    // Resp stays as it was. For a periodic event, a Resp that is still empty is then left out by
    // GerarIdeRespInfInformado.
    if (Ini.Texto(s, QStringLiteral("nmResp")).isEmpty())
        return;
    Resp.nmResp = Ini.Texto(s, QStringLiteral("nmResp"));
    Resp.cpfResp = Ini.Texto(s, QStringLiteral("cpfResp"));
    Resp.telefone = Ini.Texto(s, QStringLiteral("telefone"));
    Resp.email = Ini.Texto(s, QStringLiteral("email"));
}

void LerIdeEmpregador(const TLeitorIni& Ini, TIdeEmpregador& Emp, IQzeSocial& Owner)
{
    const QString s = QStringLiteral("ideEmpregador");
    // Comes from the component's settings at the moment of reading, not from the text, so the
    // settings must hold the right employer kind before an event is loaded.
    Emp.OrgaoPublico = Owner.Configuracoes().Geral().TipoEmpregador == teOrgaoPublico;
    Emp.TpInsc = Ini.Codigo<tpTpInsc>(s, QStringLiteral("tpInsc"));
    Emp.NrInsc = Ini.Texto(s, QStringLiteral("nrInsc"));
}

void LerIdePeriodo(const TLeitorIni& Ini, const QString& Secao, TIdePeriodo& Periodo)
{
    Periodo.IniValid = Ini.Texto(Secao, QStringLiteral("iniValid"));
    Periodo.FimValid = Ini.Texto(Secao, QStringLiteral("fimValid"));
}

// Secao is the full numbered name, as LerRubricas passes it from Lista. Missing amounts become 0,
// but text that is not a number raises out of Decimal and the fields after it are not read.
void LerRubrica(const TLeitorIni& Ini, const QString& Secao, TRubricaCollectionItem& Rubrica)
{
    Rubrica.codRubr = Ini.Texto(Secao, QStringLiteral("codRubr"));
    Rubrica.ideTabRubr = Ini.Texto(Secao, QStringLiteral("ideTabRubr"));
    Rubrica.qtdRubr = Ini.Decimal(Secao, QStringLiteral("qtdRubr"));
    Rubrica.fatorRubr = Ini.Decimal(Secao, QStringLiteral("fatorRubr"));
    Rubrica.vrUnit = Ini.Decimal(Secao, QStringLiteral("vrUnit"));
    Rubrica.vrRubr = Ini.Decimal(Secao, QStringLiteral("vrRubr"));
}

void LerNfs(const TLeitorIni& Ini, const TNumeracao& Externa, int Largura, TNfsColecao& Lista)
{
    // serie is the loop key, so the first invoice with an absent or empty serie ends the list even
    // if its other keys are filled. With Externa "01" and a width of 2 the sections are nfs0101,
    // nfs0102 and so on.
    Ini.Lista(QStringLiteral("nfs"), Externa, Largura, QStringLiteral("serie"), [&](const QString& s, const TNumeracao&) {
        TNfsItem& nf = Lista.Add();
        nf.serie = Ini.Texto(s, QStringLiteral("serie"));
        nf.nrDocto = Ini.Texto(s, QStringLiteral("nrDocto"));
        nf.dtEmisNF = Ini.Data(s, QStringLiteral("dtEmisNF"));
        nf.vlrBruto = Ini.Decimal(s, QStringLiteral("vlrBruto"));
        nf.vrCPDescPR = Ini.Decimal(s, QStringLiteral("vrCPDescPR"));
        nf.vrRatDescPR = Ini.Decimal(s, QStringLiteral("vrRatDescPR"));
        nf.vrSenarDesc = Ini.Decimal(s, QStringLiteral("vrSenarDesc"));
    });
}

}  // namespace esocial::ini
