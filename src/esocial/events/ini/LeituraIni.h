#pragma once
// Readers of the INI sections that several events share: the heads of the
// events, the employer, validities, pay items, alimony, health-plan
// operators, the worker's lawsuits and invoices. Each reads one group (or one
// list of groups) with one line per key, in the field order of the group.
#include "esocial/events/ini/LeitorIni.h"
#include "esocial/events/shared/Identificacao.h"
#include "esocial/events/shared/Remuneracao.h"

namespace esocial {

class IQzeSocial;

namespace ini {

// ideEvento of the table events: tpAmb, procEmi, verProc.
void LerIdeEvento(const TLeitorIni& Ini, TIdeEvento& Ide);
// ideEvento of the periodic events: indRetif, nrRecibo, indApuracao, perApur,
// tpAmb, procEmi, verProc (the first two only ComRetificacao).
void LerIdeEvento3(const TLeitorIni& Ini, TIdeEvento3& Ide, bool ComRetificacao = true);
// ideEvento of the period reopening: indApuracao, perApur, tpAmb, procEmi, verProc.
void LerIdeEvento4(const TLeitorIni& Ini, TIdeEvento4& Ide);
// ideRespInf: nmResp, cpfResp, telefone, email, read only when nmResp is given.
void LerIdeRespInf(const TLeitorIni& Ini, TIdeRespInf& Resp);
// ideEmpregador: OrgaoPublico from the owner's employer kind, then tpInsc, nrInsc.
void LerIdeEmpregador(const TLeitorIni& Ini, TIdeEmpregador& Emp, IQzeSocial& Owner);
// A validity: iniValid, fimValid.
void LerIdePeriodo(const TLeitorIni& Ini, const QString& Secao, TIdePeriodo& Periodo);
// One pay item: codRubr, ideTabRubr, qtdRubr, fatorRubr, vrUnit, vrRubr.
void LerRubrica(const TLeitorIni& Ini, const QString& Secao, TRubricaCollectionItem& Rubrica);
// A list of pay items under Tag numbered below Externa; Obter gives the list
// on the first item (lists made on first read stay absent without one); Item
// receives each new item with its numbering (for groups inside it).
template <class Obter, class Item>
void LerRubricas(const TLeitorIni& Ini, const QString& Tag, const TNumeracao& Externa, int Largura, Obter obter,
                 Item item)
{
    Ini.Lista(Tag, Externa, Largura, QStringLiteral("codRubr"), [&](const QString& secao, const TNumeracao& n) {
        auto& r = obter().Add();
        LerRubrica(Ini, secao, r);
        item(r, n);
    });
}
template <class Obter>
void LerRubricas(const TLeitorIni& Ini, const QString& Tag, const TNumeracao& Externa, int Largura, Obter obter)
{
    LerRubricas(Ini, Tag, Externa, Largura, obter, [](auto&, const TNumeracao&) {});
}
// Alimony beneficiaries penAlim (two more digits below Externa): cpfBenef,
// dtNasctoBenef, nmBenefic, vlrPensao. Obter gives the list on the first item.
template <class Obter>
void LerPenAlim(const TLeitorIni& Ini, const TNumeracao& Externa, Obter obter)
{
    Ini.Lista(QStringLiteral("penAlim"), Externa, 2, QStringLiteral("cpfBenef"),
              [&](const QString& s, const TNumeracao&) {
                  TPensaoAlimCollectionItem& p = obter().Add();
                  p.cpfBenef = Ini.Texto(s, QStringLiteral("cpfBenef"));
                  p.dtNasctoBenef = Ini.Data(s, QStringLiteral("dtNasctoBenef"));
                  p.nmBenefic = Ini.Texto(s, QStringLiteral("nmBenefic"));
                  p.vlrPensao = Ini.Decimal(s, QStringLiteral("vlrPensao"));
              });
}
// Health-plan operators detOper (2 digits below Externa) with their
// dependants detPlano (2 more): Obter gives the holder's group on the first.
template <class Obter>
void LerDetOper(const TLeitorIni& Ini, const TNumeracao& Externa, Obter obter)
{
    Ini.Lista(QStringLiteral("detOper"), Externa, 2, QStringLiteral("cnpjOper"),
              [&](const QString& s, const TNumeracao& n) {
                  TDetOperCollectionItem& o = obter().detOper.Add();
                  o.cnpjOper = Ini.Texto(s, QStringLiteral("cnpjOper"));
                  o.regANS = Ini.Texto(s, QStringLiteral("regANS"));
                  o.vrPgTit = Ini.Decimal(s, QStringLiteral("vrPgTit"));
                  Ini.Lista(QStringLiteral("detPlano"), n, 2, QStringLiteral("cpfDep"),
                            [&](const QString& sp, const TNumeracao&) {
                                TDetPlanoCollectionItem& d = o.detPlano.Add();
                                d.cpfDep = Ini.Texto(sp, QStringLiteral("cpfDep"));
                                d.tpDep = Ini.Codigo<tpTpDep>(sp, QStringLiteral("tpDep"), QStringLiteral("00"));
                                d.nmDep = Ini.Texto(sp, QStringLiteral("nmDep"));
                                d.dtNascto = Ini.Data(sp, QStringLiteral("dtNascto"));
                                d.vlrPgDep = Ini.Decimal(sp, QStringLiteral("vlrPgDep"));
                            });
              });
}
// The worker's lawsuits procJudTrab01..: nrProcJud, tpTrib, codSusp.
template <class Obter>
void LerProcJudTrab(const TLeitorIni& Ini, Obter obter)
{
    Ini.Lista(QStringLiteral("procJudTrab"), TNumeracao(), 2, QStringLiteral("nrProcJud"),
              [&](const QString& s, const TNumeracao&) {
                  TProcJudTrabCollectionItem& p = obter().Add();
                  p.nrProcJud = Ini.Texto(s, QStringLiteral("nrProcJud"));
                  p.tpTrib = Ini.Codigo<tpTpTributo>(s, QStringLiteral("tpTrib"));
                  p.codSusp = Ini.Inteiro(s, QStringLiteral("codSusp"));
              });
}
// Invoices nfs below Externa: serie, nrDocto, dtEmisNF, vlrBruto, vrCPDescPR,
// vrRatDescPR, vrSenarDesc.
void LerNfs(const TLeitorIni& Ini, const TNumeracao& Externa, int Largura, TNfsColecao& Lista);

}  // namespace ini
}  // namespace esocial
