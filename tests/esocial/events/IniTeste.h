/*
 * Assembles complete INI texts for eSocial events by joining string pieces: a header that opens
 * the root section, a fixed body for the event kind and, for table kinds, a closing novaValidade
 * section. The builders tabela, periodico and controle differ in the header they put in front.
 * iniTestes() runs them over the bodies once and hands out one shared, constant list. Nothing here
 * parses the texts. The digits at the end of a section name tell which parent it belongs to, so
 * they must stay consistent when a section is added or moved.
 */
#pragma once
// INI texts of the tests: for every table and periodic event kind one text
// that fills every section its reader knows, with values the official schemas
// accept. The table events come as alterations, so that novaValidade is read.
#include <QString>
#include <vector>

namespace eventstest {

// The list below gives the tag twice, here and to the builder that writes it as the first section,
// so both spellings must stay the same. codigo points to a string literal and owns nothing.
struct IniTeste {
    const char* codigo;  // "S-1000"
    QString tag;         // root tag, the event section
    QString texto;       // the whole INI text
};

namespace ini {

// The two-argument arg() fills %1 and %2 in one pass, so the text put in for the tag is not
// searched for markers again. The last line ends with a newline so that the body's first section
// starts on a line of its own.
inline QString cabecalhoTabela(const char* tag, const char* modo)
{
    return QStringLiteral("[%1]\nId=\nSequencial=0\nModoLancamento=%2\n"
                          "[ideEvento]\ntpAmb=2\nprocEmi=1\nverProc=1.0\n"
                          "[ideEmpregador]\ntpInsc=1\nnrInsc=11222333000181\n")
        .arg(QLatin1String(tag), QLatin1String(modo));
}

// Unlike the table header this one has no ModoLancamento; ideEvento carries indRetif=1 with an
// empty nrRecibo, and the period 2026-01.
inline QString cabecalhoPeriodico(const char* tag)
{
    return QStringLiteral("[%1]\nId=\nSequencial=0\n"
                          "[ideEvento]\nindRetif=1\nnrRecibo=\nindApuracao=1\nperApur=2026-01\ntpAmb=2\nprocEmi=1\n"
                          "verProc=1.0\n"
                          "[ideEmpregador]\ntpInsc=1\nnrInsc=11222333000181\n")
        .arg(QLatin1String(tag));
}

// Opens with its section name, so it relies on the body before it ending in a newline. The start
// 2026-02 differs from the iniValid=2026-01 of the table bodies, so the two periods can be told
// apart after reading.
inline const char* const kNovaValidade = "[novaValidade]\niniValid=2026-02\nfimValid=2026-12\n";

// Mixes several value forms: accented names in UTF-8, a decimal comma in vrSubteto, an empty
// nrRegEtt, and dtProtRenov=0 where its neighbours hold dates. nmRazao and email occur in two
// sections with different values, so a value taken from the wrong section shows.
inline const char* const kS1000 = R"([idePeriodo]
iniValid=2026-01
[infoCadastro]
nmRazao=EMPRESA TESTE LTDA
classTrib=99
natJurid=2062
indCoop=0
indConstr=0
indDesFolha=0
indOptRegEletron=0
indEntEd=N
indEtt=N
nrRegEtt=
[dadosIsencao]
ideMinLei=MEC
nrCertif=CERT-1
dtEmisCertif=01/02/2024
dtVencCertif=01/02/2027
nrProtRenov=PROT-9
dtProtRenov=0
dtDou=03/02/2024
pagDou=12
[contato]
nmCtt=José da Conceição
cpfCtt=12345678909
foneFixo=1133334444
foneCel=11999998888
email=contato@empresa.com.br
[infoOP]
nrSiafi=123456
[infoEFR]
ideEFR=N
cnpjEFR=44555666000199
[infoEnte]
nmEnte=Município de Teste
uf=SP
codMunic=3550308
indRPPS=S
subteto=1
vrSubteto=12345,67
[infoOrgInternacional]
indAcordoIsenMulta=1
[softwareHouse01]
cnpjSoftHouse=11222333000181
nmRazao=SOFTWARE TESTE LTDA
nmCont=Maria Souza
telefone=1144445555
email=suporte@software.com.br
[infoComplementares]
indSitPJ=0
)";

// The rates agree with each other: aliqRat 2 times fap 1.2345 gives aliqRatAjust 2.4690, written
// with a comma while fap has a point. The two procAdmJud sections differ in codSusp alone (1 and
// 2), which is what tells them apart.
inline const char* const kS1005 = R"([ideEstab]
tpInsc=1
nrInsc=11222333000181
iniValid=2026-01
fimValid=2026-12
[dadosEstab]
cnaePrep=4711302
[aliqGilrat]
aliqRat=2
fap=1.2345
aliqRatAjust=2,4690
[procAdmJudRat]
tpProc=2
nrProc=00012345620264030000
codSusp=1
[procAdmJudFap]
tpProc=2
nrProc=00012345620264030000
codSusp=2
[infoCaepf]
tpCaepf=1
[infoObra]
indSubstPatrObra=1
[infoTrab]
regPt=3
[infoApr]
contApr=2
nrProcJud=00012345620264030000
contEntEd=S
[infoEntEduc01]
nrInsc=44555666000199
[infoPCD]
contPCD=9
nrProcJud=00012345620264030000
)";

// The process sections carry different sets of keys: the CP one has four, the IRRF one nrProc and
// codSusp, the FGTS and SIND ones just nrProc.
inline const char* const kS1010 = R"([ideRubrica]
codRubr=R001
ideTabRubr=TAB1
iniValid=2026-01
fimValid=2026-12
[dadosRubrica]
dscRubr=Salário base
natRubr=1000
tpRubr=1
codIncCP=11
codIncIRRF=11
codIncFGTS=11
codIncSIND=11
observacao=Rubrica de teste
[ideProcessoCP01]
tpProc=2
nrProc=00012345620264030000
extDecisao=2
codSusp=12
[ideProcessoIRRF01]
nrProc=00012345620264030000
codSusp=3
[ideProcessoFGTS01]
nrProc=00012345620264030000
[ideProcessoSIND01]
nrProc=00012345620264030000
)";

// Codes such as 03, 0115 and 0003 have leading zeros that a conversion to a number would lose. The
// suspended code 0003 comes back as codTerc in procJudTerceiro01. The inscription types go with
// the length: type 1 has 14 digits, type 2 has 11.
inline const char* const kS1020 = R"([ideLotacao]
codLotacao=LOT01
iniValid=2026-01
fimValid=2026-12
[dadosLotacao]
tpLotacao=03
tpInsc=1
nrInsc=44555666000199
[fpasLotacao]
fpas=515
codTercs=0115
codTercsSusp=0003
[procJudTerceiro01]
codTerc=0003
nrProcJud=00012345620264030000
codSusp=1
[infoEmprParcial]
tpInscContrat=1
nrInscContrat=44555666000199
tpInscProp=2
nrInscProp=12345678909
)";

// nrLei=1234/2020 has a slash but is plain text, while dtLei beside it is a date.
inline const char* const kS1030 = R"([ideCargo]
codCargo=C01
iniValid=2026-01
fimValid=2026-12
[dadosCargo]
nmCargo=Analista de sistemas
codCBO=212405
[cargoPublico]
acumCargo=4
contagemEsp=4
dedicExcl=N
[leiCargo]
nrLei=1234/2020
dtLei=04/03/2020
sitCargo=3
)";

inline const char* const kS1035 = R"([ideCarreira]
codCarreira=CAR01
iniValid=2026-01
fimValid=2026-12
[dadosCarreira]
dscCarreira=Carreira de auditor
leiCarr=Lei 4321
dtLeiCarr=07/06/2019
sitCarr=1
)";

inline const char* const kS1040 = R"([ideFuncao]
codFuncao=F01
iniValid=2026-01
fimValid=2026-12
[dadosFuncao]
dscFuncao=Coordenação de equipe
codCBO=212405
)";

// The times add up: 0800 to 1700 is 540 minutes, less the 60 of the first interval gives
// durJornada=480. The second interval has a duration but no start or end, so both forms of an
// interval are present.
inline const char* const kS1050 = R"([ideHorContratual]
codHorContrat=H01
iniValid=2026-01
fimValid=2026-12
[dadosHorContratual]
hrEntr=0800
hrSaida=1700
durJornada=480
perHorFlexivel=N
[horarioIntervalo01]
tpInterv=1
durInterv=60
iniInterv=1200
termInterv=1300
[horarioIntervalo02]
tpInterv=2
durInterv=15
)";

// The risk sections count with three digits, where the intervals of S-1050 use two. Their codes
// run downwards, 09.01.001 before 01.01.001, so a change of order would show.
inline const char* const kS1060 = R"([ideAmbiente]
codAmb=AMB01
iniValid=2026-01
fimValid=2026-12
[dadosAmbiente]
dscAmb=Escritório administrativo
localAmb=1
tpInsc=1
nrInsc=11222333000181
[fatorRisco001]
codFatRis=09.01.001
[fatorRisco002]
codFatRis=01.01.001
)";

// tpProc=2 is the judicial kind, which is why dadosProcJud is filled. indSusp=01 keeps its leading
// zero.
inline const char* const kS1070 = R"([ideProcesso]
tpProc=2
nrProc=00012345620264030000
iniValid=2026-01
fimValid=2026-12
[dadosProc]
indAutoria=2
indMatProc=1
[dadosProcJud]
UfVara=SP
codMunic=3550308
idVara=12
[infoSusp01]
codSusp=1
indSusp=01
dtDecisao=09/08/2025
indDeposito=N
)";

// Here too the rates agree: 3 times 0.5000 gives 1.5000. This time fap has the comma and
// aliqRatAjust the point, the reverse of S-1005.
inline const char* const kS1080 = R"([ideOperPortuario]
cnpjOpPortuario=44555666000199
iniValid=2026-01
fimValid=2026-12
[dadosOperPortuario]
aliqRat=3
fap=0,5000
aliqRatAjust=1.5000
)";

// A nested section appends its own counter to its parent's digits, and the width depends on the
// level. dmDev01 leads to ideEstabLot01001 (three digits), remunPerApur010011 (one),
// itensRemun010011001 (three) and detOper01001101 (two). The earlier-period branch goes through
// ideADC011 and idePeriodo011001 to ideEstabLot011001001, so the length of the number separates
// the two uses of ideEstabLot. infoAgNocivo has no counter and repeats its contract's digits.
inline const char* const kS1200 = R"([ideTrabalhador]
cpfTrab=12345678909
nisTrab=12345678901
[infoMV]
indMV=1
[remunOutrEmpr01]
nrInsc=44555666000199
tpInsc=1
codCateg=101
vlrRemunOE=800,00
[infoComplem]
nmTrab=João da Silva
dtNascto=03/02/1985
codCBO=212405
natAtividade=1
qtdDiasTrab=20
[sucessaoVinc]
cnpjEmpregAnt=44555666000199
matricAnt=MAT-ANT
dtAdm=02/01/2020
observacao=Sucessão de vínculo
[procJudTrab01]
nrProcJud=00012345620264030000
tpTrib=1
codSusp=1
[dmDev01]
ideDmDev=DM01
codCateg=101
[ideEstabLot01001]
nrInsc=11222333000181
tpInsc=1
codLotacao=LOT01
qtdDiasAv=5
[remunPerApur010011]
matricula=MAT01
indSimples=1
[itensRemun010011001]
codRubr=R001
ideTabRubr=TAB1
qtdRubr=30.00
fatorRubr=1,50
vrUnit=50.00
vrRubr=1500.00
[detOper01001101]
cnpjOper=44555666000199
regANS=123456
vrPgTit=200.00
[detPlano0100110101]
cpfDep=98765432100
tpDep=01
nmDep=Maria da Silva
dtNascto=06/05/1990
vlrPgDep=100.00
[infoAgNocivo010011]
grauExp=2
[ideADC011]
dtAcConv=01/10/2025
tpAcConv=C
compAcConv=2025-10
dtEfAcConv=01/11/2025
dsc=Convenção coletiva 2025
remunSuc=N
[idePeriodo011001]
perRef=2025-10
[ideEstabLot011001001]
nrInsc=11222333000181
tpInsc=1
codLotacao=LOT01
[remunPerAnt0110010011]
matricula=MAT01
indSimples=2
[itensRemun0110010011001]
codRubr=R001
ideTabRubr=TAB1
qtdRubr=30.00
fatorRubr=1.50
vrUnit=50.00
vrRubr=1500.00
[infoAgNocivo0110010011]
grauExp=3
[infoTrabInterm0101]
codConv=CONV01
)";

// The widths are not those of S-1200: establishment and contract count with two digits each, as in
// ideEstab0101 and remunPerApur010101. The earlier-period item gives vrRubr without quantity,
// factor or unit value, so a reader meets missing keys there.
inline const char* const kS1202 = R"([ideTrabalhador]
cpfTrab=12345678909
nisTrab=12345678901
qtdDepFP=2
[procJudTrab01]
nrProcJud=00012345620264030000
tpTrib=1
codSusp=1
[dmDev01]
ideDmDev=DM01
[ideEstab0101]
nrInsc=11222333000181
tpInsc=1
[remunPerApur010101]
matricula=MAT01
codCateg=301
[itensRemun010101001]
codRubr=R001
ideTabRubr=TAB1
qtdRubr=30.00
fatorRubr=1.50
vrUnit=50.00
vrRubr=1500.00
[detOper01010101]
cnpjOper=44555666000199
regANS=123456
vrPgTit=200.00
[detPlano0101010101]
cpfDep=98765432100
tpDep=01
nmDep=Maria da Silva
dtNascto=06/05/1990
vlrPgDep=100.00
[ideADC011]
dtLei=01/06/2025
nrLei=1234/2025
dtEf=01/07/2025
[idePeriodo011001]
perRef=2025-07
[ideEstab01100101]
nrInsc=11222333000181
tpInsc=1
[remunPerAnt0110010101]
matricula=MAT01
codCateg=301
[itensRemun0110010101001]
codRubr=R001
ideTabRubr=TAB1
vrRubr=1500.00
)";

// Two items hang on the same dmDev01, one amount with a decimal point and the other with a comma.
inline const char* const kS1207 = R"([ideBenef]
cpfBenef=12345678909
[dmDev01]
nrBenefic=BEN123
tpBenef=1
ideDmDev=DM01
[itens0101]
codRubr=R001
ideTabRubr=TAB1
vrRubr=3000.00
[itens0102]
codRubr=R002
ideTabRubr=TAB1
vrRubr=100,00
)";

// Four payments, one per detail form: tpPgto 1 has detPgtoFl, 6 has detPgtoBenPr, 7 has detPgtoFer
// and 9 has detPgtoAnt. detPgtoBenPr02 takes its payment's number without a counter, while
// detPgtoFl01001 adds three digits and detPgtoFer031 adds one. The key is indPagtoTt in detPgtoFl
// but indPgtoTt in detPgtoBenPr. The first payment has indResBr=N, which goes with the foreign
// address in idePgtoExt01.
inline const char* const kS1210 = R"([ideBenef]
cpfBenef=12345678909
[deps]
vrDedDep=189.59
[infoPgto01]
dtPgto=05/01/2026
tpPgto=1
indResBr=N
[detPgtoFl01001]
perRef=2025-12
ideDmDev=DM01
indPagtoTt=S
vrLiq=1200.00
nrRecArq=1.2.0000000000000000001
[retPgtoTot0100101]
codRubr=R001
ideTabRubr=TAB1
qtdRubr=30.00
fatorRubr=1.50
vrUnit=50.00
vrRubr=1500.00
[penAlim010010101]
cpfBenef=98765432100
dtNasctoBenef=05/04/2010
nmBenefic=Pedro da Silva
vlrPensao=300.00
[penAlim010010102]
cpfBenef=11144477735
dtNasctoBenef=05/04/2010
nmBenefic=Pedro da Silva
vlrPensao=300,00
[infoPgtoParc0100101]
codRubr=R001
matricula=MAT01
ideTabRubr=TAB1
qtdRubr=30.00
fatorRubr=1.50
vrUnit=50.00
vrRubr=1500.00
[idePgtoExt01]
codPais=105
indNIF=1
nifBenef=NIF123
dscLograd=Rua Augusta
nrLograd=10
complem=Apto 2
bairro=Baixa
nmCid=Lisboa
codPostal=1100
[infoPgto02]
dtPgto=06/01/2026
tpPgto=6
[detPgtoBenPr02]
perRef=2026-01
ideDmDev=BEN01
indPgtoTt=N
vrLiq=900.00
[retPgtoTot0201]
codRubr=R001
ideTabRubr=TAB1
vrRubr=1500.00
[infoPgtoParc0201]
codRubr=R001
ideTabRubr=TAB1
qtdRubr=30.00
fatorRubr=1.50
vrUnit=50.00
vrRubr=1500.00
[infoPgto03]
dtPgto=07/01/2026
tpPgto=7
[detPgtoFer031]
codCateg=101
matricula=MAT01
dtIniGoz=10/01/2026
qtDias=30
vrLiq=2000.00
[detRubrFer03101]
codRubr=R001
ideTabRubr=TAB1
qtdRubr=30.00
fatorRubr=1.50
vrUnit=50.00
vrRubr=1500.00
[penAlim0310101]
cpfBenef=98765432100
dtNasctoBenef=05/04/2010
nmBenefic=Pedro da Silva
vlrPensao=300.00
[infoPgto04]
dtPgto=08/01/2026
tpPgto=9
[detPgtoAnt0401]
codCateg=101
[infoPgtoAnt040101]
tpBcIRRF=00
vrBcIRRF=500.00
)";

// Producers and invoices count with four digits, lawsuits with two: 1, then 10001, then 100010001
// for the invoice and 1000101 for the lawsuit. The single invoice repeats the producer's amounts,
// so the totals agree.
inline const char* const kS1250 = R"([ideEstabAdquir]
tpInscAdq=1
nrInscAdq=11222333000181
[tpAquis1]
indAquis=1
vlrTotAquis=10000.00
[ideProdutor10001]
tpInscProd=2
nrInscProd=12345678909
vlrBruto=10000.00
vrCPDescPR=120.00
vrRatDescPR=10.00
vrSenarDesc=20.00
[nfs100010001]
serie=1
nrDocto=123
dtEmisNF=12/01/2026
vlrBruto=10000.00
vrCPDescPR=120.00
vrRatDescPR=10.00
vrSenarDesc=20.00
[infoProcJud1000101]
nrProcJud=00012345620264030000
codSusp=7
vrCPNRet=1.00
vrRatNRet=2.00
vrSenarNRet=3.00
)";

// Invoices count with three digits here, not four as in S-1250, and the lawsuit's key is nrProc,
// not nrProcJud. The date 14/01/2026 can be read with the day first and in no other way.
inline const char* const kS1260 = R"([ideEstabel]
nrInscEstabRural=123456789012
[tpComerc1]
indComerc=3
vrTotCom=5000.00
[ideAdquir10001]
tpInsc=1
nrInsc=44555666000199
vrComerc=5000.00
[nfs10001001]
serie=2
nrDocto=456
dtEmisNF=14/01/2026
vlrBruto=5000.00
vrCPDescPR=60.00
vrRatDescPR=5.00
vrSenarDesc=10.00
[infoProcJud1000101]
nrProc=00012345620264030000
tpProc=2
codSusp=3
vrCPSusp=4.00
vrRatSusp=5.00
vrSenarSusp=6.00
)";

// Most bases equal the number in their key, such as 15.00 in vrBcCp15, so two swapped fields show
// at once.
inline const char* const kS1270 = R"([remunAvNP001]
tpInsc=1
nrInsc=11222333000181
codLotacao=LOT01
vrBcCp00=100.00
vrBcCp15=15.00
vrBcCp20=20.00
vrBcCp25=25.00
vrBcCp13=13.00
vrBcFgts=80.00
vrDescCP=9.00
)";

// fatorMes uses four decimals, so rounding to two would show; fator13 has the comma form.
inline const char* const kS1280 = R"([infoSubstPatr]
indSubstPatr=2
percRedContrib=12.50
[infoSubstPatrOpPort0001]
cnpjOpPortuario=44555666000199
[infoAtivConcom]
fatorMes=0.1234
fator13=0,75
)";

// Used alone as the body of S-1295 and in front of kS1299 for S-1299, so it must end in a newline.
inline const char* const kRespInf = R"([ideRespInf]
nmResp=Carla Souza
cpfResp=12345678909
telefone=1133334444
email=carla@example.com
)";

// compSemMovto goes with six indicators of N; the event writer leaves it out as soon as one of
// them is S.
inline const char* const kS1299 = R"([infoFech]
evtRemun=N
evtPgtos=N
evtAqProd=N
evtComProd=N
evtContratAvNP=N
evtInfoComplPer=N
compSemMovto=2025-08
)";

// The key here is tpTpContribSind, while the XML element is tpContribSind. Both entries name the
// same union and differ in type and decimal sign.
inline const char* const kS1300 = R"([contribSind001]
cnpjSindic=44555666000199
tpTpContribSind=3
vlrContribSind=45.00
[contribSind002]
cnpjSindic=44555666000199
tpTpContribSind=1
vlrContribSind=45,00
)";

inline QString tabela(const char* tag, const char* corpo)
{
    // The body is decoded as UTF-8 because it may hold accents; the ASCII tail needs no such step.
    // novaValidade comes last, after the sections of the body.
    return cabecalhoTabela(tag, "alteracao") + QString::fromUtf8(corpo) + QLatin1String(kNovaValidade);
}
inline QString periodico(const char* tag, const char* corpo)
{
    // Adds no novaValidade, which belongs to the table events.
    return cabecalhoPeriodico(tag) + QString::fromUtf8(corpo);
}
// The period-control events carry neither indRetif nor nrRecibo.
inline QString controle(const char* tag, const QString& corpo)
{
    // arg() is applied to the header before the body is appended, so a percent sign in the body
    // stays as it is. The body may be empty, as for S-1298.
    return QStringLiteral("[%1]\nId=\n[ideEvento]\nindApuracao=1\nperApur=2026-01\ntpAmb=2\nprocEmi=1\nverProc=1.0\n"
                          "[ideEmpregador]\ntpInsc=1\nnrInsc=11222333000181\n")
               .arg(QLatin1String(tag)) +
           corpo;
}

}  // namespace ini

// One text per table and periodic event kind, in the order of the containers.
inline const std::vector<IniTeste>& iniTestes()
{
    using namespace ini;
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid. As the function is inline, the test sources that include this header share one list.
    static const std::vector<IniTeste> t{
        {"S-1000", QStringLiteral("evtInfoEmpregador"), tabela("evtInfoEmpregador", kS1000)},
        {"S-1005", QStringLiteral("evtTabEstab"), tabela("evtTabEstab", kS1005)},
        {"S-1010", QStringLiteral("evtTabRubrica"), tabela("evtTabRubrica", kS1010)},
        {"S-1020", QStringLiteral("evtTabLotacao"), tabela("evtTabLotacao", kS1020)},
        {"S-1030", QStringLiteral("evtTabCargo"), tabela("evtTabCargo", kS1030)},
        {"S-1035", QStringLiteral("evtTabCarreira"), tabela("evtTabCarreira", kS1035)},
        {"S-1040", QStringLiteral("evtTabFuncao"), tabela("evtTabFuncao", kS1040)},
        {"S-1050", QStringLiteral("evtTabHorTur"), tabela("evtTabHorTur", kS1050)},
        {"S-1060", QStringLiteral("evtTabAmbiente"), tabela("evtTabAmbiente", kS1060)},
        {"S-1070", QStringLiteral("evtTabProcesso"), tabela("evtTabProcesso", kS1070)},
        {"S-1080", QStringLiteral("evtTabOperPort"), tabela("evtTabOperPort", kS1080)},
        {"S-1200", QStringLiteral("evtRemun"), periodico("evtRemun", kS1200)},
        {"S-1202", QStringLiteral("evtRmnRPPS"), periodico("evtRmnRPPS", kS1202)},
        {"S-1207", QStringLiteral("evtBenPrRP"), periodico("evtBenPrRP", kS1207)},
        {"S-1210", QStringLiteral("evtPgtos"), periodico("evtPgtos", kS1210)},
        {"S-1250", QStringLiteral("evtAqProd"), periodico("evtAqProd", kS1250)},
        {"S-1260", QStringLiteral("evtComProd"), periodico("evtComProd", kS1260)},
        {"S-1270", QStringLiteral("evtContratAvNP"), periodico("evtContratAvNP", kS1270)},
        {"S-1280", QStringLiteral("evtInfoComplPer"), periodico("evtInfoComplPer", kS1280)},
        {"S-1295", QStringLiteral("evtTotConting"), controle("evtTotConting", QString::fromUtf8(kRespInf))},
        {"S-1298", QStringLiteral("evtReabreEvPer"), controle("evtReabreEvPer", QString())},
        {"S-1299", QStringLiteral("evtFechaEvPer"),
         controle("evtFechaEvPer", QString::fromUtf8(kRespInf) + QString::fromUtf8(kS1299))},
        {"S-1300", QStringLiteral("evtContrSindPatr"), periodico("evtContrSindPatr", kS1300)},
    };
    return t;
}

}  // namespace eventstest
