// The INI readers of the table events: the key section, the data sections
// and the new validity of each (the frame is TeSocialEventoTabela::LerIni).
#include "esocial/events/ini/LeituraIni.h"
#include "esocial/events/tabelas/S1000.h"
#include "esocial/events/tabelas/S1005.h"
#include "esocial/events/tabelas/S1010.h"
#include "esocial/events/tabelas/S1020.h"
#include "esocial/events/tabelas/S1030.h"
#include "esocial/events/tabelas/S1035.h"
#include "esocial/events/tabelas/S1040.h"
#include "esocial/events/tabelas/S1050.h"
#include "esocial/events/tabelas/S1060.h"
#include "esocial/events/tabelas/S1070.h"
#include "esocial/events/tabelas/S1080.h"

namespace esocial {

namespace {

// A key section of the form (code, iniValid, fimValid).
void lerChaveValidade(const TLeitorIni& ini, const QString& secao, const QString& chave, QString& codigo,
                      QString& iniValid, QString& fimValid)
{
    // The three results go straight into the caller's fields through references, replacing what
    // was there. Only the name of the code key differs between events: S-1040 passes codFuncao and
    // S-1060 passes codAmb, while iniValid and fimValid are fixed here. Events whose key has a
    // further part, such as tpProc in S-1070, read their section themselves.
    codigo = ini.Texto(secao, chave);
    iniValid = ini.Texto(secao, QStringLiteral("iniValid"));
    fimValid = ini.Texto(secao, QStringLiteral("fimValid"));
}

}  // namespace

// ---- S-1000 ----

void TevtInfoEmpregador::LerIniChave(const TLeitorIni& Ini)
{
    // There is no code to read for this event: its key is the validity period alone, so
    // ini::LerIdePeriodo fills it instead of lerChaveValidade.
    ini::LerIdePeriodo(Ini, QStringLiteral("idePeriodo"), infoEmpregador.idePeriodo);
}

void TevtInfoEmpregador::LerIniDados(const TLeitorIni& Ini)
{
    TInfoCadastro& c = infoEmpregador.infoCadastro();
    // s holds the section being read and is reassigned block by block, so each block depends on
    // the assignment just above it. Moving a block without its assignment would read its keys from
    // another section.
    QString s = QStringLiteral("infoCadastro");
    c.NmRazao = Ini.Texto(s, QStringLiteral("nmRazao"));
    c.ClassTrib = Ini.Codigo<TpClassTrib>(s, QStringLiteral("classTrib"), QStringLiteral("00"));
    c.NatJurid = Ini.Texto(s, QStringLiteral("natJurid"));
    c.IndCoop = Ini.Codigo<TpIndCoop>(s, QStringLiteral("indCoop"), QStringLiteral("0"));
    c.IndConstr = Ini.Codigo<TpIndConstr>(s, QStringLiteral("indConstr"), QStringLiteral("0"));
    c.IndDesFolha = Ini.Codigo<TpIndDesFolha>(s, QStringLiteral("indDesFolha"), QStringLiteral("0"));
    c.IndOptRegEletron = Ini.Codigo<TpIndOptRegEletron>(s, QStringLiteral("indOptRegEletron"), QStringLiteral("0"));
    c.IndEntEd = Ini.Codigo<tpSimNao>(s, QStringLiteral("indEntEd"), QStringLiteral("S"));
    c.IndEtt = Ini.Codigo<tpSimNao>(s, QStringLiteral("indEtt"), QStringLiteral("S"));
    c.nrRegEtt = Ini.Texto(s, QStringLiteral("nrRegEtt"));

    s = QStringLiteral("dadosIsencao");
    // ideMinLei decides for the whole section. With nrCertif filled but ideMinLei empty, the block
    // is skipped, DadosIsencao() is not called and the certificate number is ignored.
    if (!Ini.Texto(s, QStringLiteral("ideMinLei")).isEmpty()) {
        TDadosIsencao& d = c.DadosIsencao();
        d.IdeMinLei = Ini.Texto(s, QStringLiteral("ideMinLei"));
        d.NrCertif = Ini.Texto(s, QStringLiteral("nrCertif"));
        d.DtEmisCertif = Ini.Data(s, QStringLiteral("dtEmisCertif"));
        d.DtVencCertif = Ini.Data(s, QStringLiteral("dtVencCertif"));
        d.NrProtRenov = Ini.Texto(s, QStringLiteral("nrProtRenov"));
        d.DtProtRenov = Ini.Data(s, QStringLiteral("dtProtRenov"));
        d.DtDou = Ini.Data(s, QStringLiteral("dtDou"));
        d.PagDou = Ini.Texto(s, QStringLiteral("pagDou"));
    }

    s = QStringLiteral("contato");
    // Contato is a plain member and has no guard, so its five fields are assigned on each read,
    // even when the section has nothing in it.
    c.Contato.NmCtt = Ini.Texto(s, QStringLiteral("nmCtt"));
    c.Contato.CpfCtt = Ini.Texto(s, QStringLiteral("cpfCtt"));
    c.Contato.FoneFixo = Ini.Texto(s, QStringLiteral("foneFixo"));
    c.Contato.FoneCel = Ini.Texto(s, QStringLiteral("foneCel"));
    c.Contato.Email = Ini.Texto(s, QStringLiteral("email"));

    s = QStringLiteral("infoOP");
    // nrSiafi is the gate for three sections, because infoEFR and infoEnte are tested inside this
    // block. An INI with nmEnte filled but no nrSiafi leaves infoEnte untouched.
    if (!Ini.Texto(s, QStringLiteral("nrSiafi")).isEmpty()) {
        TInfoOP& op = c.InfoOp;
        op.nrSiafi = Ini.Texto(s, QStringLiteral("nrSiafi"));
        s = QStringLiteral("infoEFR");
        // The raw text is tested before Codigo converts it, since after conversion an absent entry
        // could no longer be told from a real code.
        if (!Ini.Texto(s, QStringLiteral("ideEFR")).isEmpty()) {
            op.infoEFR.ideEFR = Ini.Codigo<tpSimNao>(s, QStringLiteral("ideEFR"), QStringLiteral("S"));
            op.infoEFR.cnpjEFR = Ini.Texto(s, QStringLiteral("cnpjEFR"));
        }
        s = QStringLiteral("infoEnte");
        if (!Ini.Texto(s, QStringLiteral("nmEnte")).isEmpty()) {
            TInfoEnte& ente = op.infoEnte;
            ente.nmEnte = Ini.Texto(s, QStringLiteral("nmEnte"));
            ente.uf = Ini.Codigo<tpuf>(s, QStringLiteral("uf"), QStringLiteral("SP"));
            ente.codMunic = Ini.Inteiro(s, QStringLiteral("codMunic"));
            ente.indRPPS = Ini.Codigo<tpSimNao>(s, QStringLiteral("indRPPS"), QStringLiteral("S"));
            ente.subteto = Ini.Codigo<tpIdeSubteto>(s, QStringLiteral("subteto"));
            ente.vrSubteto = Ini.Decimal(s, QStringLiteral("vrSubteto"));
        }
    }

    s = QStringLiteral("infoOrgInternacional");
    if (!Ini.Texto(s, QStringLiteral("indAcordoIsenMulta")).isEmpty())
        c.InfoOrgInternacional().IndAcordoIsenMulta =
            Ini.Codigo<tpIndAcordoIsencaoMulta>(s, QStringLiteral("indAcordoIsenMulta"), QStringLiteral("0"));

    // The callback reads from the section name it is given, not from s. Each run appends one item
    // and nothing in this method empties SoftwareHouse first, so a list that already has items
    // grows.
    Ini.Lista(QStringLiteral("softwareHouse"), TNumeracao(), 2, QStringLiteral("cnpjSoftHouse"),
              [&](const QString& sh, const TNumeracao&) {
                  TSoftwareHouseCollectionItem& item = c.SoftwareHouse.Add();
                  item.CnpjSoftHouse = Ini.Texto(sh, QStringLiteral("cnpjSoftHouse"));
                  item.NmRazao = Ini.Texto(sh, QStringLiteral("nmRazao"));
                  item.NmCont = Ini.Texto(sh, QStringLiteral("nmCont"));
                  item.Telefone = Ini.Texto(sh, QStringLiteral("telefone"));
                  item.email = Ini.Texto(sh, QStringLiteral("email"));
              });

    s = QStringLiteral("infoComplementares");
    // Here the test is for the key itself and not for a non-empty text, unlike the guards above.
    // The PJ and PF entries are checked independently, so an INI holding both keys fills both
    // groups.
    if (Ini.ChaveExiste(s, QStringLiteral("indSitPJ")))
        c.InfoComplementares.SituacaoPJ().IndSitPJ =
            Ini.Codigo<tpIndSitPJ>(s, QStringLiteral("indSitPJ"), QStringLiteral("0"));
    if (Ini.ChaveExiste(s, QStringLiteral("indSitPF")))
        c.InfoComplementares.SituacaoPF().IndSitPF =
            Ini.Codigo<tpIndSitPF>(s, QStringLiteral("indSitPF"), QStringLiteral("0"));
}

TIdePeriodo& TevtInfoEmpregador::NovaValidadeIni() { return infoEmpregador.novaValidade(); }

// ---- S-1005 ----

void TEvtTabEstab::LerIniChave(const TLeitorIni& Ini)
{
    const QString s = QStringLiteral("ideEstab");
    TIdeEstab& ide = infoEstab.IdeEstab;
    // The key of an establishment needs the inscription type as well as its number, so the section
    // is read field by field rather than through lerChaveValidade, which takes a single code.
    ide.tpInsc = Ini.Codigo<tpTpInsc>(s, QStringLiteral("tpInsc"));
    ide.nrInsc = Ini.Texto(s, QStringLiteral("nrInsc"));
    ide.iniValid = Ini.Texto(s, QStringLiteral("iniValid"));
    ide.fimValid = Ini.Texto(s, QStringLiteral("fimValid"));
}

void TEvtTabEstab::LerIniDados(const TLeitorIni& Ini)
{
    TDadosEstab& d = infoEstab.DadosEstab();
    d.cnaePrep = Ini.Texto(QStringLiteral("dadosEstab"), QStringLiteral("cnaePrep"));

    QString s = QStringLiteral("aliqGilrat");
    d.aliqGilrat.AliqRat = Ini.Codigo<tpAliqRat>(s, QStringLiteral("aliqRat"));
    d.aliqGilrat.Fap = Ini.Decimal(s, QStringLiteral("fap"));
    d.aliqGilrat.AliqRatAjust = Ini.Decimal(s, QStringLiteral("aliqRatAjust"));

    // Shared by the two process groups of the rates. tpProc comes as its own reference and the
    // other two fields through TProcesso, so one reader serves both TProcAdmJudRat and
    // TProcAdmJudFap. It has no guard of its own: the caller must test tpProc and call the getter
    // first.
    const auto lerProcesso = [&](const QString& secao, tpTpProc& tpProc, TProcesso& processo) {
        tpProc = Ini.Codigo<tpTpProc>(secao, QStringLiteral("tpProc"));
        processo.nrProc = Ini.Texto(secao, QStringLiteral("nrProc"));
        processo.codSusp = Ini.Texto(secao, QStringLiteral("codSusp"));
    };
    s = QStringLiteral("procAdmJudRat");
    // With an empty tpProc, ProcAdmJudRat() is not called, and a nrProc or codSusp standing alone
    // in the section is ignored. The fap process below is tested separately, so either can be
    // present without the other.
    if (!Ini.Texto(s, QStringLiteral("tpProc")).isEmpty()) {
        TProcAdmJudRat& rat = d.aliqGilrat.ProcAdmJudRat();
        lerProcesso(s, rat.tpProc, rat);
    }
    s = QStringLiteral("procAdmJudFap");
    if (!Ini.Texto(s, QStringLiteral("tpProc")).isEmpty()) {
        TProcAdmJudFap& fap = d.aliqGilrat.ProcAdmJudFap();
        lerProcesso(s, fap.tpProc, fap);
    }

    s = QStringLiteral("infoCaepf");
    // The getter sits inside the guarded statement, so infoCaepf() is reached only with a filled
    // tpCaepf. infoObra below follows the same rule with indSubstPatrObra.
    if (!Ini.Texto(s, QStringLiteral("tpCaepf")).isEmpty())
        d.infoCaepf().tpCaepf = Ini.Codigo<tpCaepf>(s, QStringLiteral("tpCaepf"));
    s = QStringLiteral("infoObra");
    if (!Ini.Texto(s, QStringLiteral("indSubstPatrObra")).isEmpty())
        d.infoObra().indSubstPatrObra = Ini.Codigo<tpIndSubstPatronalObra>(s, QStringLiteral("indSubstPatrObra"));

    d.infoTrab.regPt = Ini.Codigo<tpRegPt>(QStringLiteral("infoTrab"), QStringLiteral("regPt"), QStringLiteral("0"));
    s = QStringLiteral("infoApr");
    TInfoApr& apr = d.infoTrab.infoApr;
    apr.contApr = Ini.Codigo<tpContApr>(s, QStringLiteral("contApr"), QStringLiteral("0"));
    apr.nrProcJud = Ini.Texto(s, QStringLiteral("nrProcJud"));
    apr.contEntEd = Ini.Codigo<tpSimNao>(s, QStringLiteral("contEntEd"), QStringLiteral("S"));
    // The items go into apr, the infoApr reference taken above, and each one gets just an
    // inscription number. contApr and contEntEd are read but do not decide whether this list is
    // filled.
    Ini.Lista(QStringLiteral("infoEntEduc"), TNumeracao(), 2, QStringLiteral("nrInsc"),
              [&](const QString& e, const TNumeracao&) {
                  apr.infoEntEduc.Add().nrInsc = Ini.Texto(e, QStringLiteral("nrInsc"));
              });

    s = QStringLiteral("infoPCD");
    // contPCD gates the group: a nrProcJud without it is dropped and infoPCD() is not called.
    if (!Ini.Texto(s, QStringLiteral("contPCD")).isEmpty()) {
        TInfoPCD& pcd = d.infoTrab.infoPCD();
        pcd.contPCD = Ini.Codigo<tpContPCD>(s, QStringLiteral("contPCD"), QStringLiteral("0"));
        pcd.nrProcJud = Ini.Texto(s, QStringLiteral("nrProcJud"));
    }
}

TIdePeriodo& TEvtTabEstab::NovaValidadeIni() { return infoEstab.NovaValidade(); }

// ---- S-1010 ----

void TEvtTabRubrica::LerIniChave(const TLeitorIni& Ini)
{
    const QString s = QStringLiteral("ideRubrica");
    TIdeRubrica& ide = InfoRubrica.ideRubrica;
    // Two codes identify the entry, codRubr and ideTabRubr, which is one more than
    // lerChaveValidade can take.
    ide.CodRubr = Ini.Texto(s, QStringLiteral("codRubr"));
    ide.ideTabRubr = Ini.Texto(s, QStringLiteral("ideTabRubr"));
    ide.iniValid = Ini.Texto(s, QStringLiteral("iniValid"));
    ide.fimValid = Ini.Texto(s, QStringLiteral("fimValid"));
}

void TEvtTabRubrica::LerIniDados(const TLeitorIni& Ini)
{
    TDadosRubrica& d = InfoRubrica.DadosRubrica();
    const QString s = QStringLiteral("dadosRubrica");
    d.dscRubr = Ini.Texto(s, QStringLiteral("dscRubr"));
    d.natRubr = Ini.Inteiro(s, QStringLiteral("natRubr"));
    d.tpRubr = Ini.Codigo<tpTpRubr>(s, QStringLiteral("tpRubr"));
    d.codIncCP = Ini.Codigo<tpCodIncCP>(s, QStringLiteral("codIncCP"), QStringLiteral("00"));
    d.codIncIRRF = Ini.Codigo<tpCodIncIRRF>(s, QStringLiteral("codIncIRRF"), QStringLiteral("00"));
    d.codIncFGTS = Ini.Codigo<tpCodIncFGTS>(s, QStringLiteral("codIncFGTS"), QStringLiteral("00"));
    d.codIncSIND = Ini.Codigo<tpCodIncSIND>(s, QStringLiteral("codIncSIND"), QStringLiteral("00"));
    d.observacao = Ini.Texto(s, QStringLiteral("observacao"));

    // IdeProcessoCP() is called inside the callback, so the group is reached only when there is an
    // item to add. Calling it ahead of Lista would touch the group even for an INI with no such
    // sections. The three lists below keep the same form.
    Ini.Lista(QStringLiteral("ideProcessoCP"), TNumeracao(), 2, QStringLiteral("tpProc"),
              [&](const QString& p, const TNumeracao&) {
                  TIdeProcessoCPCollectionItem& item = d.IdeProcessoCP().Add();
                  item.tpProc = Ini.Codigo<tpTpProc>(p, QStringLiteral("tpProc"));
                  item.nrProc = Ini.Texto(p, QStringLiteral("nrProc"));
                  item.ExtDecisao = Ini.Codigo<tpExtDecisao>(p, QStringLiteral("extDecisao"));
                  item.codSusp = Ini.Texto(p, QStringLiteral("codSusp"));
              });
    Ini.Lista(QStringLiteral("ideProcessoIRRF"), TNumeracao(), 2, QStringLiteral("nrProc"),
              [&](const QString& p, const TNumeracao&) {
                  // Bound as TProcesso, which has the two fields this list needs. The CP list
                  // above uses its own item type because it also fills tpProc and ExtDecisao.
                  TProcesso& item = d.IdeProcessoIRRF().Add();
                  item.nrProc = Ini.Texto(p, QStringLiteral("nrProc"));
                  item.codSusp = Ini.Texto(p, QStringLiteral("codSusp"));
              });
    Ini.Lista(QStringLiteral("ideProcessoFGTS"), TNumeracao(), 2, QStringLiteral("nrProc"),
              [&](const QString& p, const TNumeracao&) {
                  // Just the process number is read for FGTS, and for SIND below, so the new item
                  // is filled in one statement. Add() gives a reference to the stored item, which
                  // is how the assignment reaches the list.
                  d.IdeProcessoFGTS().Add().nrProc = Ini.Texto(p, QStringLiteral("nrProc"));
              });
    Ini.Lista(QStringLiteral("ideProcessoSIND"), TNumeracao(), 2, QStringLiteral("nrProc"),
              [&](const QString& p, const TNumeracao&) {
                  d.IdeProcessoSIND().Add().nrProc = Ini.Texto(p, QStringLiteral("nrProc"));
              });
}

TIdePeriodo& TEvtTabRubrica::NovaValidadeIni() { return InfoRubrica.novaValidade(); }

// ---- S-1020 ----

void TevtTabLotacao::LerIniChave(const TLeitorIni& Ini)
{
    TIdeLotacao& ide = infoLotacao.ideLotacao;
    lerChaveValidade(Ini, QStringLiteral("ideLotacao"), QStringLiteral("codLotacao"), ide.codLotacao, ide.iniValid,
                     ide.fimValid);
}

void TevtTabLotacao::LerIniDados(const TLeitorIni& Ini)
{
    TDadosLotacao& d = infoLotacao.dadosLotacao();
    QString s = QStringLiteral("dadosLotacao");
    d.tpLotacao = Ini.Texto(s, QStringLiteral("tpLotacao"));
    d.tpInsc = Ini.Codigo<tpTpInsc>(s, QStringLiteral("tpInsc"));
    d.nrInsc = Ini.Texto(s, QStringLiteral("nrInsc"));

    s = QStringLiteral("fpasLotacao");
    d.fPasLotacao.Fpas = Ini.Texto(s, QStringLiteral("fpas"));
    d.fPasLotacao.codTercs = Ini.Texto(s, QStringLiteral("codTercs"));
    d.fPasLotacao.codTercsSusp = Ini.Texto(s, QStringLiteral("codTercsSusp"));
    Ini.Lista(QStringLiteral("procJudTerceiro"), TNumeracao(), 2, QStringLiteral("codTerc"),
              [&](const QString& p, const TNumeracao&) {
                  TProcJudTerceiroCollectionItem& item =
                      d.fPasLotacao.infoProcJudTerceiros().procJudTerceiro.Add();
                  item.codTerc = Ini.Texto(p, QStringLiteral("codTerc"));
                  item.nrProcJud = Ini.Texto(p, QStringLiteral("nrProcJud"));
                  item.codSusp = Ini.Texto(p, QStringLiteral("codSusp"));
              });

    s = QStringLiteral("infoEmprParcial");
    // infoEmprParcial is a plain member, so skipping the block keeps the values it already holds
    // instead of clearing them. tpInscContrat decides alone: with only nrInscProp filled, nothing
    // is read.
    if (!Ini.Texto(s, QStringLiteral("tpInscContrat")).isEmpty()) {
        TInfoEmprParcial& p = d.infoEmprParcial;
        p.tpInscContrat = Ini.Codigo<TptpInscContratante>(s, QStringLiteral("tpInscContrat"));
        p.NrInscContrat = Ini.Texto(s, QStringLiteral("nrInscContrat"));
        p.tpInscProp = Ini.Codigo<TpTpInscProp>(s, QStringLiteral("tpInscProp"));
        p.nrInscProp = Ini.Texto(s, QStringLiteral("nrInscProp"));
    }
}

TIdePeriodo& TevtTabLotacao::NovaValidadeIni() { return infoLotacao.novaValidade(); }

// ---- S-1030 ----

void TEvtTabCargo::LerIniChave(const TLeitorIni& Ini)
{
    TIdeCargo& ide = InfoCargo.IdeCargo;
    lerChaveValidade(Ini, QStringLiteral("ideCargo"), QStringLiteral("codCargo"), ide.CodCargo, ide.iniValid,
                     ide.fimValid);
}

void TEvtTabCargo::LerIniDados(const TLeitorIni& Ini)
{
    TDadosCargo& d = InfoCargo.DadosCargo();
    QString s = QStringLiteral("dadosCargo");
    d.nmCargo = Ini.Texto(s, QStringLiteral("nmCargo"));
    d.codCBO = Ini.Texto(s, QStringLiteral("codCBO"));

    s = QStringLiteral("cargoPublico");
    // acumCargo gates two sections, since leiCargo is read inside the same block. An INI with
    // nrLei filled but no acumCargo gets neither of them read.
    if (!Ini.Texto(s, QStringLiteral("acumCargo")).isEmpty()) {
        TCargoPublico& p = d.cargoPublico();
        p.acumCargo = Ini.Codigo<tpAcumCargo>(s, QStringLiteral("acumCargo"));
        p.contagemEsp = Ini.Codigo<tpContagemEsp>(s, QStringLiteral("contagemEsp"));
        p.dedicExcl = Ini.Codigo<tpSimNao>(s, QStringLiteral("dedicExcl"), QStringLiteral("S"));
        // s moves on to the law's section only after the cargoPublico fields are read; placed
        // earlier, dedicExcl would be looked up in leiCargo.
        s = QStringLiteral("leiCargo");
        p.leiCargo.nrLei = Ini.Texto(s, QStringLiteral("nrLei"));
        p.leiCargo.dtLei = Ini.Data(s, QStringLiteral("dtLei"));
        p.leiCargo.sitCargo = Ini.Codigo<tpSitCargo>(s, QStringLiteral("sitCargo"));
    }
}

TIdePeriodo& TEvtTabCargo::NovaValidadeIni() { return InfoCargo.NovaValidade(); }

// ---- S-1035 ----

void TEvtTabCarreira::LerIniChave(const TLeitorIni& Ini)
{
    TIdeCarreira& ide = InfoCarreira.ideCarreira;
    lerChaveValidade(Ini, QStringLiteral("ideCarreira"), QStringLiteral("codCarreira"), ide.codCarreira,
                     ide.iniValid, ide.fimValid);
}

void TEvtTabCarreira::LerIniDados(const TLeitorIni& Ini)
{
    // Unlike S-1030 and S-1040, dadosCarreira is a plain member here, so no getter call is needed
    // before filling it.
    TDadosCarreira& d = InfoCarreira.dadosCarreira;
    const QString s = QStringLiteral("dadosCarreira");
    d.dscCarreira = Ini.Texto(s, QStringLiteral("dscCarreira"));
    d.leiCarr = Ini.Texto(s, QStringLiteral("leiCarr"));
    d.dtLeiCarr = Ini.Data(s, QStringLiteral("dtLeiCarr"));
    d.sitCarr = Ini.Codigo<tpSitCargo>(s, QStringLiteral("sitCarr"));
}

TIdePeriodo& TEvtTabCarreira::NovaValidadeIni() { return InfoCarreira.NovaValidade(); }

// ---- S-1040 ----

void TEvtTabFuncao::LerIniChave(const TLeitorIni& Ini)
{
    TIdeFuncao& ide = InfoFuncao.IdeFuncao;
    // Section and key names are the same as the tags GerarIdeFuncao writes, so a codFuncao read
    // here goes out under the same name.
    lerChaveValidade(Ini, QStringLiteral("ideFuncao"), QStringLiteral("codFuncao"), ide.codFuncao, ide.iniValid,
                     ide.fimValid);
}

void TEvtTabFuncao::LerIniDados(const TLeitorIni& Ini)
{
    // This call makes DadosFuncao if it does not exist yet. A read therefore leaves the data group
    // in place even when both texts come back empty.
    TDadosFuncao& d = InfoFuncao.DadosFuncao();
    const QString s = QStringLiteral("dadosFuncao");
    d.dscFuncao = Ini.Texto(s, QStringLiteral("dscFuncao"));
    d.codCBO = Ini.Texto(s, QStringLiteral("codCBO"));
}

// The getter makes the period on first read, and from then on the event's own NovaValidade()
// override returns it to the writer. Call this only when there is a new validity to fill, or an
// empty period would exist.
TIdePeriodo& TEvtTabFuncao::NovaValidadeIni() { return InfoFuncao.NovaValidade(); }

// ---- S-1050 ----

void TEvtTabHorTur::LerIniChave(const TLeitorIni& Ini)
{
    TideHorContratual& ide = InfoHorContratual.ideHorContratual;
    lerChaveValidade(Ini, QStringLiteral("ideHorContratual"), QStringLiteral("codHorContrat"), ide.codHorContrat,
                     ide.iniValid, ide.fimValid);
}

void TEvtTabHorTur::LerIniDados(const TLeitorIni& Ini)
{
    TDadosHorContratual& d = InfoHorContratual.dadosHorContratual();
    const QString s = QStringLiteral("dadosHorContratual");
    d.hrEntr = Ini.Texto(s, QStringLiteral("hrEntr"));
    d.hrSaida = Ini.Texto(s, QStringLiteral("hrSaida"));
    d.durJornada = Ini.Inteiro(s, QStringLiteral("durJornada"));
    d.perHorFlexivel = Ini.Codigo<tpSimNao>(s, QStringLiteral("perHorFlexivel"), QStringLiteral("S"));
    // Start and end are read for each break whatever its type, but the S-1050 writer emits them
    // only for tinHorarioFixo. A break of another type with durInterv 60 and iniInterv 1200 keeps
    // both here, and is written with its type and the 60 alone.
    Ini.Lista(QStringLiteral("horarioIntervalo"), TNumeracao(), 2, QStringLiteral("tpInterv"),
              [&](const QString& h, const TNumeracao&) {
                  THorarioIntervaloCollectionItem& item = d.horarioIntervalo.Add();
                  item.tpInterv = Ini.Codigo<tpTpIntervalo>(h, QStringLiteral("tpInterv"));
                  item.durInterv = Ini.Inteiro(h, QStringLiteral("durInterv"));
                  item.iniInterv = Ini.Texto(h, QStringLiteral("iniInterv"));
                  item.termInterv = Ini.Texto(h, QStringLiteral("termInterv"));
              });
}

TIdePeriodo& TEvtTabHorTur::NovaValidadeIni() { return InfoHorContratual.novaValidade(); }

// ---- S-1060 ----

void TEvtTabAmbiente::LerIniChave(const TLeitorIni& Ini)
{
    TIdeAmbiente& ide = infoAmbiente.ideAmbiente;
    lerChaveValidade(Ini, QStringLiteral("ideAmbiente"), QStringLiteral("codAmb"), ide.codAmb, ide.iniValid,
                     ide.fimValid);
}

void TEvtTabAmbiente::LerIniDados(const TLeitorIni& Ini)
{
    TDadosAmbiente& d = infoAmbiente.dadosAmbiente();
    const QString s = QStringLiteral("dadosAmbiente");
    d.dscAmb = Ini.Texto(s, QStringLiteral("dscAmb"));
    // The defaults laEstabProprioEmpregador and atCNPJ of a new TDadosAmbiente are replaced by
    // whatever Codigo returns, so they do not outlast this read.
    d.localAmb = Ini.Codigo<tpLocalAmb>(s, QStringLiteral("localAmb"));
    d.tpInsc = Ini.Codigo<tpTpInscAmbTab>(s, QStringLiteral("tpInsc"));
    d.nrInsc = Ini.Texto(s, QStringLiteral("nrInsc"));
    Ini.Lista(QStringLiteral("fatorRisco"), TNumeracao(), 3, QStringLiteral("codFatRis"),
              [&](const QString& f, const TNumeracao&) {
                  // fatorRisco sits directly in TDadosAmbiente, so no further group has to be
                  // made, and an INI without risk factors leaves the list as it was. The limit of
                  // 999 is given to GerarLista on writing; this callback does not count.
                  d.fatorRisco.Add().codFatRis = Ini.Texto(f, QStringLiteral("codFatRis"));
              });
}

TIdePeriodo& TEvtTabAmbiente::NovaValidadeIni() { return infoAmbiente.novaValidade(); }

// ---- S-1070 ----

void TEvtTabProcesso::LerIniChave(const TLeitorIni& Ini)
{
    const QString s = QStringLiteral("ideProcesso");
    TIdeProcesso& ide = InfoProcesso.ideProcesso;
    // tpProc matters beyond the key: GerarDadosProc looks at it to decide whether indAutoria is
    // written. LerIniDados reads indAutoria for any type, so the value may be held without going
    // out.
    ide.tpProc = Ini.Codigo<tpTpProc>(s, QStringLiteral("tpProc"));
    ide.nrProc = Ini.Texto(s, QStringLiteral("nrProc"));
    ide.iniValid = Ini.Texto(s, QStringLiteral("iniValid"));
    ide.fimValid = Ini.Texto(s, QStringLiteral("fimValid"));
}

void TEvtTabProcesso::LerIniDados(const TLeitorIni& Ini)
{
    TDadosProc& d = InfoProcesso.dadosProc();
    QString s = QStringLiteral("dadosProc");
    d.indAutoria = Ini.Codigo<tpindAutoria>(s, QStringLiteral("indAutoria"));
    d.indMatProc = Ini.Codigo<tpIndMatProc>(s, QStringLiteral("indMatProc"));

    s = QStringLiteral("dadosProcJud");
    // The group must stay unmade when there is no court, because the writer emits dadosProcJud
    // whenever it exists. With codMunic filled but UfVara empty, the block is skipped and codMunic
    // is ignored.
    if (!Ini.Texto(s, QStringLiteral("UfVara")).isEmpty()) {
        TDadosProcJud& j = d.DadosProcJud();
        j.UfVara = Ini.Texto(s, QStringLiteral("UfVara"));
        j.codMunic = Ini.Inteiro(s, QStringLiteral("codMunic"));
        j.idVara = Ini.Texto(s, QStringLiteral("idVara"));
    }
    Ini.Lista(QStringLiteral("infoSusp"), TNumeracao(), 2, QStringLiteral("codSusp"),
              [&](const QString& i, const TNumeracao&) {
                  // infoSusp() makes the collection for the first item and gives the same one
                  // afterwards, so three callback runs add three items to one list. With no run,
                  // this method leaves it unmade and the writer omits it.
                  TInfoSuspCollectionItem& item = d.infoSusp().Add();
                  item.codSusp = Ini.Texto(i, QStringLiteral("codSusp"));
                  item.indSusp = Ini.Codigo<tpIndSusp>(i, QStringLiteral("indSusp"), QStringLiteral("01"));
                  item.dtDecisao = Ini.Data(i, QStringLiteral("dtDecisao"));
                  item.indDeposito = Ini.Codigo<tpSimNao>(i, QStringLiteral("indDeposito"), QStringLiteral("S"));
              });
}

TIdePeriodo& TEvtTabProcesso::NovaValidadeIni() { return InfoProcesso.novaValidade(); }

// ---- S-1080 ----

void TEvtTabOperPort::LerIniChave(const TLeitorIni& Ini)
{
    TIdeOperPortuario& ide = InfoOperPortuario.ideOperPortuario;
    // The code slot of lerChaveValidade carries the operator's CNPJ, since that number is what
    // identifies the entry.
    lerChaveValidade(Ini, QStringLiteral("ideOperPortuario"), QStringLiteral("cnpjOpPortuario"),
                     ide.cnpjOpPortuario, ide.iniValid, ide.fimValid);
}

void TEvtTabOperPort::LerIniDados(const TLeitorIni& Ini)
{
    TDadosOperPortuario& d = InfoOperPortuario.dadosOperPortuario();
    const QString s = QStringLiteral("dadosOperPortuario");
    d.aliqRat = Ini.Codigo<tpAliqRat>(s, QStringLiteral("aliqRat"));
    d.fap = Ini.Decimal(s, QStringLiteral("fap"));
    // The adjusted rate is taken from the INI as given and not computed from aliqRat and fap, so
    // changing one of those does not update it.
    d.aliqRatAjust = Ini.Decimal(s, QStringLiteral("aliqRatAjust"));
}

// Makes novaValidade on first read, after which novaValidadeExistente() returns it to the writer.
// As in S-1040, it should be asked for only when there is a new validity to fill.
TIdePeriodo& TEvtTabOperPort::NovaValidadeIni() { return InfoOperPortuario.novaValidade(); }

}  // namespace esocial
