// The builders of the table events S-1005 to S-1070: per builder a table of
// cases on small changes to the demo registration, each a payroll value and
// the code the event writes for it, and a code outside each table, which the
// builder lists instead of writing.
#include "ExportDb.h"
#include "esocial/service/QzeSocial.h"
#include "esocial/events/containers/Eventos.h"
#include "export/builders/ExportacaoTabelas.h"

#include <functional>

using exporttest::ExportDb;
using namespace esocial;

namespace {

// The key of a row depends on the table: S-1005 reads codigo as a work place, or 0 for the branch
// itself, while S-1070 leaves codigo at 0 and finds its process by processo. An opera of 0 is an
// inclusion and 1 an alteration, which is what makes a builder write the new validity.
rExportacao linha(int empresa, int filial, int codigo, int opera = 0, const QString& processo = QString())
{
    rExportacao r;
    r.Empre = empresa;
    r.Filia = filial;
    r.Codig = codigo;
    r.Proce = processo;
    // Month and operation date are fixed here, so a case that needs another month has to change
    // the row after this call, as the August case of S-1020 does.
    r.Compe = QStringLiteral("201811");
    r.Dtope = TDateTime::fromDate(QDate(2018, 11, 20));
    r.Opera = opera;
    r.Ambie = 1;
    return r;
}

// One case: the registration changed by the statements, the row built, the
// value read from the built event and the value expected; or, with
// semValor, the field the builder must list as having no value.
struct Caso {
    // Shown by the trace when a check fails, as all cases fail on the same few lines of executar.
    const char* nome;
    // Run before the row is built and not undone afterwards, so a case sees the statements of the
    // cases listed before it. An empty list means the case reads the data as they stand.
    QStringList sql;
    rExportacao linha;
    // May stay empty only in a case with semValor, where executar does not call it; calling an
    // empty std::function throws std::bad_function_call.
    std::function<QString(TQzeSocial&)> ler;
    QString esperado;
    // The default lets a case that expects a written value end after esperado. A non-empty text
    // switches the case to the check of the list and leaves esperado unused.
    QString semValor = {};
};

// Runs the cases in order on one database, so their order is part of the test. In S-1005 one case
// clears CNPJ and CNO to reach the CAEPF, and the next clears only the CAEPF to be left with no
// inscription at all. Moving, removing or inserting a case can change what later ones read.
void executar(int tabela, const QList<Caso>& casos)
{
    // One database per call, not per case. A second call in the same test starts again from the
    // demo registration, so rows inserted by the first call must be inserted again.
    ExportDb base;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (!c.sql.isEmpty())
            base.exec(c.sql);
        // A new container for each case keeps its event at index 0, where the s10xx readers look
        // for it.
        TQzeSocial q;
        std::unique_ptr<TConstrutorEvento> construtor = TRegistroConstrutores::Criar(tabela);
        // A failed ASSERT leaves executar only: the remaining cases and the closing message check
        // are skipped, but the calling test goes on with its next statement, such as the S-1060
        // cases after those of S-1050.
        ASSERT_TRUE(construtor);
        ASSERT_TRUE(construtor->fAddDados(q, {c.linha}, tabela));
        const QString listado = construtor->CamposSemValor().fMensagem(tabela);
        // Without semValor the list must be completely empty, so a case also fails when a field it
        // does not read has a code outside its table. That is why a case following a bad code
        // often sets the column back, as the rates case does with Regpt_Emp2 = 1 after the 7.
        if (c.semValor.isEmpty()) {
            EXPECT_TRUE(listado.isEmpty()) << listado.toStdString();
            EXPECT_EQ(c.ler(q), c.esperado);
        } else {
            // The line breaks and the leading blank around the name make it match a whole line of
            // the list, not part of a longer field name. Other fields may be listed too without
            // failing the case.
            EXPECT_TRUE(listado.contains(QStringLiteral("\r\n ") + c.semValor + QStringLiteral("\r\n")))
                << listado.toStdString();
        }
    }
    // Checked once after the loop, so a message raised by any case fails the whole run, but
    // without the name of the case. A code that a builder lists must therefore not raise a message
    // as well.
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
}

// An empty list gives an empty text, so an expected value that ends with a list ends in a blank
// when there is nothing in it, as in "0003 0800 1748 528 S ".
QString lista(const QStringList& itens) { return itens.join(u'|'); }

// S1005 sits under Iniciais, the other seven events under Tabelas. These readers take index 0
// without looking at the count, so they may be called only after fAddDados has built the event.
TEvtTabEstab& s1005(TQzeSocial& q) { return q.Eventos().Iniciais().S1005.Items(0).evtTabEstab(); }
TEvtTabRubrica& s1010(TQzeSocial& q) { return q.Eventos().Tabelas().S1010.Items(0).EvtTabRubrica(); }
TevtTabLotacao& s1020(TQzeSocial& q) { return q.Eventos().Tabelas().S1020.Items(0).EvtTabLotacao(); }
TEvtTabCargo& s1030(TQzeSocial& q) { return q.Eventos().Tabelas().S1030.Items(0).EvtTabCargo(); }
TEvtTabFuncao& s1040(TQzeSocial& q) { return q.Eventos().Tabelas().S1040.Items(0).EvtTabFuncao(); }
TEvtTabHorTur& s1050(TQzeSocial& q) { return q.Eventos().Tabelas().S1050.Items(0).EvtTabHorContratual(); }
TEvtTabAmbiente& s1060(TQzeSocial& q) { return q.Eventos().Tabelas().S1060.Items(0).EvtTabAmbiente(); }
TEvtTabProcesso& s1070(TQzeSocial& q) { return q.Eventos().Tabelas().S1070.Items(0).EvtTabProcesso(); }

}  // namespace

TEST(BuilderTabelas, S1005Establishments)
{
    const auto estab = [](TQzeSocial& q) -> TEvtTabEstab& { return s1005(q); };
    // Gives the kind of inscription and its number. The cases below show 1 for a CNPJ, 3 for a
    // CAEPF and 4 for a CNO.
    const auto insc = [estab](TQzeSocial& q) {
        const TIdeEstab& i = estab(q).infoEstab.IdeEstab;
        return TpInscToStr(i.tpInsc) + u' ' + i.nrInsc;
    };
    // The cases use two rows: work place 2 of branch 1, and branch 2 itself with codigo 0. Changes
    // to the work place build on each other, and so do those to the branch: rate class 5 has to be
    // set back to 1 before the alteration case, which expects an empty list.
    executar(1005, {
        {"branch company as establishment: its CNPJ, the head office as employer", {}, linha(1, 2, 0),
         [&](TQzeSocial& q) { return insc(q) + u' ' + estab(q).ideEmpregador.NrInsc; },
         "1 27865757000285 27865757000102"},
        {"building site of a construction employer, CNO only", {}, linha(1, 1, 2),
         [&](TQzeSocial& q) {
             TDadosEstab& d = estab(q).infoEstab.DadosEstab();
             return insc(q) + u' ' + IndSubstPatronalObraToStr(d.infoObra().indSubstPatrObra);
         },
         "4 510012345678 2"},
        {"work place with CNPJ and CNO: the CNPJ, no work group",
         {"Update TabFpLoca Set Nocgc_Loca = '27865757000366' Where Empre_Loca = 1 And Codig_Loca = 2"},
         linha(1, 1, 2),
         [&](TQzeSocial& q) {
             // The CNO of the case before is still stored, so this shows that the CNPJ wins when
             // both are present and that the work group then stays out, rather than being written
             // next to kind 1.
             return insc(q) + (estab(q).infoEstab.DadosEstab().infoObraInst() ? " obra" : " sem obra");
         },
         "1 27865757000366 sem obra"},
        {"work place by CAEPF with its type",
         {"Update TabFpLoca Set Nocgc_Loca = Null, Nocno_Loca = Null, Caepf_Loca = '12345678901234', "
          "Tpcae_Loca = 2 Where Empre_Loca = 1 And Codig_Loca = 2"},
         linha(1, 1, 2),
         [&](TQzeSocial& q) { return insc(q) + u' ' + CaepfToStr(estab(q).infoEstab.DadosEstab().infoCaepf().tpCaepf); },
         "3 12345678901234 2"},
        {"work place without inscription", {"Update TabFpLoca Set Caepf_Loca = Null Where Empre_Loca = 1 And Codig_Loca = 2"},
         linha(1, 1, 2), {}, {}, "IdeEstab.tpTpInsc"},
        {"apprentices' entities: lower-case s, two inscriptions in order",
         {"Update TabFpLoca Set Nocgc_Loca = '27865757000366', Intap_Loca = 's', Ented_Loca = '11444777000161;"
          "60701190000104', Condf_Loca = 9, Prodf_Loca = '123' Where Empre_Loca = 1 And Codig_Loca = 2"},
         linha(1, 1, 2),
         [&](TQzeSocial& q) {
             const TInfoTrab& t = estab(q).infoEstab.DadosEstab().infoTrab;
             QStringList n;
             // Ented_Loca holds both numbers in one text parted by a semicolon. The builder must
             // make one item of each and keep their order, so the items are joined here instead of
             // only being counted.
             for (int i = 0; i < t.infoApr.infoEntEduc.Count(); ++i)
                 n << t.infoApr.infoEntEduc.Items(i).nrInsc;
             return SimNaoToStr(t.infoApr.contEntEd) + u' ' + lista(n) + u' ' +
                    ContPCDToStr(estab(q).infoEstab.DadosEstab().infoTrab.infoPCD().contPCD);
         },
         "S 11444777000161|60701190000104 9"},
        {"no entities, disabled quota 5 leaves its group out",
         {"Update TabFpLoca Set Intap_Loca = 'N', Condf_Loca = 5 Where Empre_Loca = 1 And Codig_Loca = 2"},
         linha(1, 1, 2),
         [&](TQzeSocial& q) {
             // Ented_Loca still holds the two numbers of the case before, so the count of 0 comes
             // from Intap_Loca = 'N' alone. In the same way Prodf_Loca still holds '123', and code
             // 5 leaves out the disabled quota group in spite of it.
             const TInfoTrab& t = estab(q).infoEstab.DadosEstab().infoTrab;
             return SimNaoToStr(t.infoApr.contEntEd) + QString::number(t.infoApr.infoEntEduc.Count()) +
                    (t.infoPCDInst() ? " pcd" : " sem pcd");
         },
         "N0 sem pcd"},
        {"work-time register and apprentices of the branch's own columns",
         {"Update TabGrEmp2 Set Regpt_Emp2 = 3, Conap_Emp2 = 1 Where Codig_Emp2 = 2"}, linha(1, 2, 0),
         [&](TQzeSocial& q) {
             const TInfoTrab& t = estab(q).infoEstab.DadosEstab().infoTrab;
             return RegPtToStr(t.regPt) + ContAprToStr(t.infoApr.contApr);
         },
         "31"},
        {"register code 7", {"Update TabGrEmp2 Set Regpt_Emp2 = 7 Where Codig_Emp2 = 2"}, linha(1, 2, 0), {}, {},
         "InfoTrab.tpRegPt"},
        {"rates: class 2, FAP 1.0350, adjusted 2.07",
         {"Update TabGrEmp2 Set Regpt_Emp2 = 1 Where Codig_Emp2 = 2",
          "Update TabFiEmpr Set Pesat_Empr = 2, Pcfap_Empr = 1.035 Where Codig_Empr = 2"},
         linha(1, 2, 0),
         [&](TQzeSocial& q) {
             // Only the class and the FAP are stored by the case; the adjusted rate is their
             // product, 2 x 1.035 = 2.07. Both decimals are read with four places, hence 1.0350
             // and 2.0700.
             const TAliqGilRat& a = estab(q).infoEstab.DadosEstab().aliqGilrat;
             return AliqRatToStr(a.AliqRat) + u' ' + a.Fap.toString(4) + u' ' + a.AliqRatAjust.toString(4);
         },
         "2 1.0350 2.0700"},
        {"rate class 5", {"Update TabFiEmpr Set Pesat_Empr = 5 Where Codig_Empr = 2"}, linha(1, 2, 0), {}, {},
         "AliqGilRat.tpAliqRat"},
        {"an alteration carries the new validity", {"Update TabFiEmpr Set Pesat_Empr = 1 Where Codig_Empr = 2"},
         linha(1, 2, 0, 1), [&](TQzeSocial& q) { return estab(q).infoEstab.NovaValidadeInst() ? "nova" : "sem"; },
         "nova"},
        {"an inclusion does not", {}, linha(1, 2, 0, 0),
         [&](TQzeSocial& q) { return estab(q).infoEstab.NovaValidadeInst() ? "nova" : "sem"; }, "sem"},
    });
}

TEST(BuilderTabelas, S1010PayItemsAndBases)
{
    const auto dados = [](TQzeSocial& q) -> TDadosRubrica& { return s1010(q).InfoRubrica.DadosRubrica(); };
    // Puts the item type and the four incidences in one text, in the order social security, income
    // tax, FGTS, union. "2 93 54 21 91" is thus a deduction whose stored INSS 97 became 93, while
    // 54, 21 and 91 went through as stored.
    const auto incid = [dados](TQzeSocial& q) {
        const TDadosRubrica& d = dados(q);
        return TpRubrToStr(d.tpRubr) + u' ' + CodIncCPToStr(d.codIncCP) + u' ' + CodIncIRRFToStr(d.codIncIRRF) + u' ' +
               CodIncFGTSToStr(d.codIncFGTS) + u' ' + CodIncSINDToStr(d.codIncSIND);
    };
    // The pay item's code of three digits appears twice, as the item and as its table: item 1
    // gives "001 001".
    const auto ide = [dados](TQzeSocial& q) {
        const TIdeRubrica& i = s1010(q).InfoRubrica.ideRubrica;
        return i.CodRubr + u' ' + i.ideTabRubr + u' ' + dados(q).dscRubr + u' ' + QString::number(dados(q).natRubr);
    };
    // The cases sit on the borders of the code ranges: 499 is type 1 and 500 type 2, 799 comes
    // from TabFpEven and 800 from TabFpBasu with type 3, and 995 and 996 are type 4 with different
    // incidences. A stored nature wins over the built-in one, as base 920 shows with 9901 before
    // the update and 1234 after it; base 903 has neither and gives 0. Item 500 is inserted once
    // and then changed by later cases.
    executar(1010, {
        {"earning 1", {"Update TabFpEven Set Isind_Even = 0 Where Codig_Even = 1"}, linha(1, 0, 1),
         [&](TQzeSocial& q) { return ide(q) + u' ' + incid(q); }, "001 001 SALÁRIO 1000 1 11 11 11 00"},
        {"item 499 an earning", {"Insert Into TabFpEven (Codig_Even, Descr_Even, Natur_Even, Iinss_Even, Iirrf_Even, "
                                 "Ifgts_Even, Isind_Even) Values (499, 'ITEM 499', 1099, 0, 0, 0, 0)"},
         linha(1, 0, 499), incid, "1 00 00 00 00"},
        {"item 500 a deduction", {"Insert Into TabFpEven (Codig_Even, Descr_Even, Natur_Even, Iinss_Even, Iirrf_Even, "
                                  "Ifgts_Even, Isind_Even) Values (500, 'ITEM 500', 9299, 97, 54, 21, 91)"},
         linha(1, 0, 500), incid, "2 93 54 21 91"},
        {"INSS 95 written 91, IRRF 72", {"Update TabFpEven Set Iinss_Even = 95, Iirrf_Even = 72 Where Codig_Even = 500"},
         linha(1, 0, 500), incid, "2 91 72 21 91"},
        {"item 799 read from the pay items",
         {"Insert Into TabFpEven (Codig_Even, Descr_Even, Natur_Even, Iinss_Even, Iirrf_Even, Ifgts_Even, Isind_Even, "
          "Obser_Even) Values (799, 'ITEM 799', 1099, 0, 0, 0, 0, 'OBS')"},
         linha(1, 0, 799), [&](TQzeSocial& q) { return ide(q) + u' ' + dados(q).observacao; }, "799 799 ITEM 799 1099 OBS"},
        {"code 800 read from the bases",
         {"Insert Into TabFpBasu (Codig_Basu, Descr_Basu, Valor_Basu, Maior_Basu, Natur_Basu) "
          "Values (800, 'BASE 800', 0, 0, 1234)"},
         linha(1, 0, 800), [&](TQzeSocial& q) { return ide(q) + u' ' + incid(q); },
         "800 800 BASE 800 1234 3 00 09 00 00"},
        {"base 995 without nature",
         {"Insert Into TabFpBasu (Codig_Basu, Descr_Basu, Valor_Basu, Maior_Basu) Values (995, 'BASE 995', 0, 0)"},
         linha(1, 0, 995), [&](TQzeSocial& q) { return QString::number(dados(q).natRubr) + u' ' + incid(q); },
         "9939 4 11 09 00 00"},
        {"base 996", {"Insert Into TabFpBasu (Codig_Basu, Descr_Basu, Valor_Basu, Maior_Basu) Values (996, 'B', 0, 0)"},
         linha(1, 0, 996), incid, "4 00 11 00 00"},
        {"base 920 without nature", {}, linha(1, 0, 920),
         [&](TQzeSocial& q) { return QString::number(dados(q).natRubr); }, "9901"},
        {"base 920 with nature 1234", {"Update TabFpBasu Set Natur_Basu = 1234 Where Codig_Basu = 920"},
         linha(1, 0, 920), [&](TQzeSocial& q) { return QString::number(dados(q).natRubr); }, "1234"},
        {"base 903 has no nature of its own", {}, linha(1, 0, 903),
         [&](TQzeSocial& q) { return QString::number(dados(q).natRubr); }, "0"},
        {"INSS 33 is not an incidence", {"Update TabFpEven Set Iinss_Even = 33 Where Codig_Even = 500"}, linha(1, 0, 500),
         {}, {}, "DadosRubrica.tpCodIncCP"},
        {"an empty union incidence", {"Update TabFpEven Set Iinss_Even = 0, Isind_Even = Null Where Codig_Even = 500"},
         linha(1, 0, 500), {}, {}, "DadosRubrica.tpCodIncSIND"},
        {"an alteration carries the new validity", {}, linha(1, 0, 1, 1),
         [&](TQzeSocial& q) { return s1010(q).InfoRubrica.novaValidadInst() ? "nova" : "sem"; }, "nova"},
    });
}

// Calls the S-1010 builder directly with two rows and compares the whole message, heading and line
// ends included, where executar looks only for the field's line. Item 50 must appear as 050, and
// the complete item 1 must leave no entry.
TEST(BuilderTabelas, S1010ListsThePayItemByItsCode)
{
    ExportDb base;
    base.exec(QStringLiteral("Update TabFpEven Set Iinss_Even = 33 Where Codig_Even = 50"));
    TQzeSocial q;
    TExportacaoTab1010 construtor;
    construtor.fAddDadosTab1010(q, {linha(1, 0, 1), linha(1, 0, 50)});
    EXPECT_EQ(construtor.CamposSemValor().fMensagem(1010),
              QStringLiteral("Lista de campos não preenchidos: \r\n\r\n[Código: 050]\r\n DadosRubrica.tpCodIncCP\r\n\r\n"));
}

TEST(BuilderTabelas, S1020Allotments)
{
    const auto dados = [](TQzeSocial& q) -> TDadosLotacao& { return s1020(q).infoLotacao.dadosLotacao(); };
    // Shows how the code is built: allotment 12 becomes "0001.0012", while a work place gives four
    // digits alone, "0002". The stored type 4 is written as "04".
    const auto resumo = [dados](TQzeSocial& q) {
        const TDadosLotacao& d = dados(q);
        return s1020(q).infoLotacao.ideLotacao.codLotacao + u' ' + d.tpLotacao + u' ' + TpInscToStr(d.tpInsc) + u' ' +
               d.nrInsc + u' ' + d.fPasLotacao.Fpas + u' ' + d.fPasLotacao.codTercs;
    };
    // Contractor and owner each have their own kind of inscription: 1 for a CNPJ and 2 for a CPF.
    // An empty contractor is still written, as kind 1 with no number, which leaves two blanks in
    // "1  1 11444777000161"; '12345' fits neither kind and is listed.
    const auto parcial = [dados](TQzeSocial& q) {
        const TInfoEmprParcial& p = dados(q).infoEmprParcial;
        return TpInscContratanteToStr(p.tpInscContrat) + u' ' + p.NrInscContrat + u' ' + TpInscPropToStr(p.tpInscProp) +
               u' ' + p.nrInscProp;
    };
    // The last two cases must stay last. The row inserted in TabFp1020 with Local_1020 = 0 makes
    // the builder read codigo as a work place instead of an allotment, and it stays for the rest
    // of the run; the August case relies on it and has no statements of its own. Before that,
    // codes 12, 1, 3 and 13 are allotments.
    executar(1020, {
        {"allotment 12 of type 4 with a CNPJ",
         {"Insert Into TabFpLota (Empre_Lota, Codig_Lota, Descr_Lota, Tplot_Lota, Nocgc_Lota, Nocno_Lota, Cdfpa_Lota, "
          "Cdter_Lota) Values (1, 12, 'OBRA', 4, '27865757000102', '510012345678', '515', '0001')"},
         linha(1, 1, 12), resumo, "0001.0012 04 1 27865757000102 515 0001"},
        {"allotment of type 1 takes no inscription", {}, linha(1, 1, 1),
         [&](TQzeSocial& q) { return dados(q).tpLotacao + u'[' + dados(q).nrInsc + u']'; }, "01[]"},
        {"type 2: contractor CPF, owner CNPJ", {}, linha(1, 1, 3), parcial, "2 52998224725 1 11444777000161"},
        {"type 2 with an empty contractor", {"Update TabFpLota Set Contr_Lota = '' Where Empre_Lota = 1 And Codig_Lota = 3"},
         linha(1, 1, 3), parcial, "1  1 11444777000161"},
        {"type 2 with a contractor neither CNPJ nor CPF",
         {"Update TabFpLota Set Contr_Lota = '12345' Where Empre_Lota = 1 And Codig_Lota = 3"}, linha(1, 1, 3), {}, {},
         "InfoEmprParcial.TptpInscContratante"},
        {"type 3 without any inscription",
         {"Insert Into TabFpLota (Empre_Lota, Codig_Lota, Descr_Lota, Tplot_Lota) Values (1, 13, 'SEM', 3)"},
         linha(1, 1, 13), {}, {}, "DadosLotacao.tpTpInsc"},
        {"work places while the table holds work-place rows: code of 4 digits, the employer's FPAS",
         {"Insert Into TabFp1020 (Empre_1020, Filia_1020, Codig_1020, Compe_1020, Dtope_1020, Opera_1020, Ambie_1020, "
          "Seque_1020, Local_1020) Values (1, 1, 2, '201810', '2018-10-01', 0, 1, 0, 0)"},
         linha(1, 1, 2), resumo, "0002 04 4 510012345678 507 0115"},
        {"an alteration of a work place in August 2018", {},
         [] {
             // The month of the row is changed while its operation date stays 20 November 2018, so
             // the expected "2018-08" proves that the new validity starts from Compe and not from
             // Dtope.
             rExportacao r = linha(1, 1, 2, 1);
             r.Compe = QStringLiteral("201808");
             return r;
         }(),
         [&](TQzeSocial& q) { return s1020(q).infoLotacao.novaValidade().IniValid; }, "2018-08"},
    });
}

TEST(BuilderTabelas, S1030AndS1040Posts)
{
    const auto dados = [](TQzeSocial& q) -> TDadosCargo& { return s1030(q).InfoCargo.DadosCargo(); };
    const auto publico = [dados](TQzeSocial& q) {
        // A post without public-office data must not carry the group, so its absence is a result
        // of its own here and is asked for before any field is read.
        if (!dados(q).cargoPublicInst())
            return QStringLiteral("sem cargo público");
        // The text runs accumulation, special counting, exclusive dedication, state of the law and
        // its number. With only the law number stored it is "11N1 1/2019": the empty codes are
        // written as 1 and the dedication as N.
        const TCargoPublico& p = dados(q).cargoPublico();
        return AcumCargoToStr(p.acumCargo) + ContagemEspToStr(p.contagemEsp) + SimNaoToStr(p.dedicExcl) +
               SitCargoToStr(p.leiCargo.sitCargo) + u' ' + p.leiCargo.nrLei;
    };
    // Used by both runs below, since the posts feed S-1030 as well as S-1040 and the second run
    // starts on a database without post 7.
    const QString novo = QStringLiteral("Insert Into TabFpCarg (Codig_Carg, Descr_Carg, Nocbo_Carg) Values (7, 'COPEIRO', '513425')");
    // The first case inserts post 7 and the others change it. Dedication 'N' alone does not create
    // the public-office group, but a law number does; accumulation 5 is outside the table and is
    // put back to 0 for the alteration, which expects nothing listed.
    executar(1030, {
        {"post 7 without public-office columns", {novo}, linha(1, 0, 7),
         [&](TQzeSocial& q) { return s1030(q).InfoCargo.IdeCargo.CodCargo + u' ' + dados(q).nmCargo + u' ' +
                                     dados(q).codCBO + u' ' + publico(q); },
         "0007 COPEIRO 513425 sem cargo público"},
        {"exclusive dedication N alone is no public office", {"Update TabFpCarg Set Exclu_Carg = 'N' Where Codig_Carg = 7"},
         linha(1, 0, 7), publico, "sem cargo público"},
        {"only the law number", {"Update TabFpCarg Set Nolei_Carg = '1/2019' Where Codig_Carg = 7"}, linha(1, 0, 7),
         publico, "11N1 1/2019"},
        {"exclusive dedication in lower case, stored codes written as they are",
         {"Update TabFpCarg Set Exclu_Carg = 's', Acumu_Carg = 3, Espec_Carg = 3, Stlei_Carg = 2 Where Codig_Carg = 7"},
         linha(1, 0, 7), publico, "33S2 1/2019"},
        {"last codes", {"Update TabFpCarg Set Acumu_Carg = 4, Espec_Carg = 4, Stlei_Carg = 3 Where Codig_Carg = 7"},
         linha(1, 0, 7), publico, "44S3 1/2019"},
        {"accumulation code 5", {"Update TabFpCarg Set Acumu_Carg = 5 Where Codig_Carg = 7"}, linha(1, 0, 7), {}, {},
         "CargoPublico.tpAcumCargo"},
        {"an alteration carries the new validity", {"Update TabFpCarg Set Acumu_Carg = 0 Where Codig_Carg = 7"},
         linha(1, 0, 7, 1), [&](TQzeSocial& q) { return s1030(q).InfoCargo.novaValidadeInst() ? "nova" : "sem"; },
         "nova"},
    });
    // Checks that a function is written from the same row of TabFpCarg, with the same code of four
    // digits.
    executar(1040, {
        {"the same post as a function", {novo}, linha(1, 0, 7),
         [&](TQzeSocial& q) {
             TEvtTabFuncao& e = s1040(q);
             return e.InfoFuncao.IdeFuncao.codFuncao + u' ' + e.InfoFuncao.DadosFuncao().dscFuncao + u' ' +
                    e.InfoFuncao.DadosFuncao().codCBO;
         },
         "0007 COPEIRO 513425"},
    });
}

TEST(BuilderTabelas, S1050AndS1060SchedulesAndEnvironments)
{
    // Times are written without the colon, 08:00 as 0800. The duration is the stored one, not the
    // span: from 08:00 to 17:48 there are 588 minutes, but Tempo_Jor1 and the event say 528.
    const auto jornada = [](TQzeSocial& q) {
        const TDadosHorContratual& d = s1050(q).InfoHorContratual.dadosHorContratual();
        QStringList intervalos;
        for (int i = 0; i < d.horarioIntervalo.Count(); ++i) {
            const THorarioIntervaloCollectionItem& h = d.horarioIntervalo.Items(i);
            // Each break gives its kind, minutes and limits, as in "1 15 0900-0915". The breaks of
            // schedule 2 add up to 60 minutes, which is the difference between its 540 minutes
            // from 06:00 to 15:00 and its duration of 480.
            intervalos << TpIntervaloToStr(h.tpInterv) + u' ' + QString::number(h.durInterv) + u' ' + h.iniInterv +
                              u'-' + h.termInterv;
        }
        return s1050(q).InfoHorContratual.ideHorContratual.codHorContrat + u' ' + d.hrEntr + u' ' + d.hrSaida + u' ' +
               QString::number(d.durJornada) + u' ' + SimNaoToStr(d.perHorFlexivel) + u' ' + lista(intervalos);
    };
    // An empty flexibility is written as N and not listed, unlike break kind 3, which has no code
    // in the event's table.
    executar(1050, {
        {"schedule 3 from 08:00 to 17:48, flexible, no breaks",
         {"Insert Into TabFpJor1 (Codig_Jor1, Descr_Jor1, Entra_Jor1, Saida_Jor1, Tempo_Jor1, Flexi_Jor1) "
          "Values (3, 'COMERCIAL', '08:00', '17:48', 528, 'S')"},
         linha(1, 0, 3), jornada, "0003 0800 1748 528 S "},
        {"two breaks in order", {}, linha(1, 0, 2), jornada, "0002 0600 1500 480 N 1 15 0900-0915|1 45 1130-1215"},
        {"flexibility empty", {"Update TabFpJor1 Set Flexi_Jor1 = Null Where Codig_Jor1 = 3"}, linha(1, 0, 3),
         [&](TQzeSocial& q) { return SimNaoToStr(s1050(q).InfoHorContratual.dadosHorContratual().perHorFlexivel); },
         "N"},
        {"break kind 3", {"Update TabFpJor2 Set Inter_Jor2 = 3 Where Codig_Jor2 = 2 And Seque_Jor2 = 2"},
         linha(1, 0, 2), {}, {}, "HorarioIntervaloCollectionItem.tpTpIntervalo"},
    });
    const auto ambiente = [](TQzeSocial& q) {
        const TInfoAmbiente& a = s1060(q).infoAmbiente;
        // The cast takes away only the const that the reference above added, as s1060 returns a
        // reference that can be changed.
        const TDadosAmbiente& d = const_cast<TInfoAmbiente&>(a).dadosAmbiente();
        QStringList fatores;
        for (int i = 0; i < d.fatorRisco.Count(); ++i)
            fatores << d.fatorRisco.Items(i).codFatRis;
        // The environment's code is written without leading zeros, "15" and not "0015", unlike
        // posts and schedules. Risk factors lose their dots, 01.01.001 becoming 0101001.
        return a.ideAmbiente.codAmb + u' ' + d.dscAmb + u' ' + LocalAmbToStr(d.localAmb) + u' ' +
               TpInscAmbTabToStr(d.tpInsc) + u' ' + d.nrInsc + u' ' + lista(fatores);
    };
    // Environment 15 is stored with Empre_Amb1 = 2 and found by a row of company 1 and branch 2,
    // so that column is matched with the branch. The head office case cannot show this, as both
    // numbers are 1. For the inscription kind 1 and 3 are written and 2 is listed; the place is
    // set back to 1 there, so that it is no longer the bad code.
    executar(1060, {
        {"environment 1 of the head office", {}, linha(1, 1, 1), ambiente,
         "1 SETOR DE USINAGEM 1 1 27865757000102 0201001|0118001"},
        {"environment 15 of the branch by CAEPF, in a third party's establishment",
         {"Insert Into TabFpAmb1 (Empre_Amb1, Codig_Amb1, Descr_Amb1, Local_Amb1, Tpins_Amb1, Inscr_Amb1) "
          "Values (2, 15, 'PATIO', 2, 3, '12345678901234')",
          "Insert Into TabFpAmb2 (Empre_Amb2, Codig_Amb2, Fator_Amb2) Values (2, 15, '01.01.001')"},
         linha(1, 2, 15), ambiente, "15 PATIO 2 3 12345678901234 0101001"},
        {"place 5", {"Update TabFpAmb1 Set Local_Amb1 = 5 Where Empre_Amb1 = 2"}, linha(1, 2, 15), {}, {},
         "DadosAmbiente.tpLocalAmb"},
        {"inscription kind 2", {"Update TabFpAmb1 Set Local_Amb1 = 1, Tpins_Amb1 = 2 Where Empre_Amb1 = 2"},
         linha(1, 2, 15), {}, {}, "DadosAmbiente.tpTpInscAmbTab"},
    });
}

TEST(BuilderTabelas, S1070Processes)
{
    // The rows for this process pass 0 as codigo, so the number alone selects it and must equal
    // the stored text, dots and dash included.
    const QString numero = QStringLiteral("5004321-77.2017.4.01");
    const auto processo = [](TQzeSocial& q) -> TInfoProcesso& { return s1070(q).InfoProcesso; };
    const auto resumo = [processo](TQzeSocial& q) {
        TInfoProcesso& p = processo(q);
        TDadosProc& d = p.dadosProc();
        QString r = TpProcToStr(p.ideProcesso.tpProc) + u' ' + p.ideProcesso.nrProc + u' ' +
                    IndAutoriaToStr(d.indAutoria) + u' ' + IndMatProcToStr(d.indMatProc);
        // The court belongs to judicial processes only. ADM-1 has a court and a municipality
        // stored too, yet its text ends after the matter, "1 ADM-1 2 99", which shows that the
        // group was left out.
        if (d.dadosProcJudInst())
            r += u' ' + d.DadosProcJud().UfVara + u' ' + QString::number(d.DadosProcJud().codMunic) + u' ' +
                 d.DadosProcJud().idVara;
        return r;
    };
    // Joins the suspensions in the order of the event, each with code, indicator, date of the
    // decision and deposit. A stored 's' counts as N for the deposit, although the same lower-case
    // letter means S for the apprentices' entities and for exclusive dedication.
    const auto suspensoes = [processo](TQzeSocial& q) {
        QStringList s;
        TInfoSuspCollection& l = processo(q).dadosProc().infoSusp();
        for (int i = 0; i < l.Count(); ++i)
            s << l.Items(i).codSusp + u' ' + IndSuspToStr(l.Items(i).indSusp) + u' ' +
                     l.Items(i).dtDecisao.date().toString(Qt::ISODate) + u' ' + SimNaoToStr(l.Items(i).indDeposito);
        return lista(s);
    };
    // Matter 9 is written as 99 and 10 is listed. Suspension '03' is inserted by the third case
    // and kept: it later takes indicator 6, which has no code, and then 90, so that the alteration
    // case finds an empty list.
    executar(1070, {
        {"judicial process with court 12", {}, linha(1, 0, 0, 0, numero), resumo,
         "2 5004321-77.2017.4.01 1 1 MG 3106200 0012"},
        {"its suspensions in order", {}, linha(1, 0, 0, 0, numero), suspensoes,
         "01 01 2017-05-10 N|02 02 2017-09-01 S"},
        {"three suspensions, a lower-case s deposit is no deposit",
         {"Insert Into TabFpSusp (Empre_Susp, Nproc_Susp, Codig_Susp, Indic_Susp, Datas_Susp, Depos_Susp) "
          "Values (1, '5004321-77.2017.4.01', '03', 92, '2018-01-02', 's')"},
         linha(1, 0, 0, 0, numero), suspensoes, "01 01 2017-05-10 N|02 02 2017-09-01 S|03 92 2018-01-02 N"},
        {"administrative process, court 0, other matters (99)",
         {"Insert Into TabFpProc (Empre_Proc, Numer_Proc, Tipop_Proc, Autor_Proc, Mater_Proc, Varap_Proc, Munic_Proc) "
          "Values (1, 'ADM-1', 1, 2, 9, 0, 1)"},
         linha(1, 0, 0, 0, QStringLiteral("ADM-1")), resumo, "1 ADM-1 2 99"},
        {"matter 10", {"Update TabFpProc Set Mater_Proc = 10 Where Numer_Proc = 'ADM-1'"},
         linha(1, 0, 0, 0, QStringLiteral("ADM-1")), {}, {}, "DadosProc.tpIndMatProc"},
        {"suspension indicator 6",
         {"Update TabFpProc Set Mater_Proc = 1 Where Numer_Proc = 'ADM-1'",
          "Update TabFpSusp Set Indic_Susp = 6 Where Codig_Susp = '03'"},
         linha(1, 0, 0, 0, numero), {}, {}, "InfoSuspCollectionItem.tpIndSusp"},
        {"an alteration carries the new validity", {"Update TabFpSusp Set Indic_Susp = 90 Where Codig_Susp = '03'"},
         linha(1, 0, 0, 1, numero),
         [&](TQzeSocial& q) { return processo(q).novaValidadeInst() ? "nova" : "sem"; }, "nova"},
    });
}
