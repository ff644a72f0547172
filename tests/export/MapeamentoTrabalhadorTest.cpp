// The worker rules shared by the admission, the registration change and the
// worker without bond: the dependants' counts by age, kinship and kind, the
// code tables of the personal data, the worker's age by the clock, and the
// worker group filled from a demo employee changed case by case.
#include "ExportDb.h"
#include "esocial/events/shared/Trabalhador.h"
#include "export/builders/MapeamentoTrabalhador.h"
#include "foundation/routines/ConvertError.h"
#include "payroll/dao/WorkerDAOs.h"

using construtores::TContagemDependente;
using construtores::TMapeamentoTrabalhador;
using exporttest::ExportDb;
using namespace esocial;

namespace {

// Short form for the expected strings: a value other than tpSim reads as N.
QString sn(tpSimNao v) { return v == tpSim ? QStringLiteral("S") : QStringLiteral("N"); }

}  // namespace

// Age in months, kinship and kind -> family allowance and income tax.
TEST(MapeamentoTrabalhador, DependantCountsByAgeKinshipAndKind)
{
    // Ages are in whole months; the last two numbers are what this one dependant adds to each
    // count.
    struct Caso {
        const char* nome;
        int meses, parentesco, tipo;
        int salarioFamilia, irrf;
    };
    // The cases sit on both sides of each limit. The allowance includes month 168 (14 years) and
    // ends at 169. Income tax stops on reaching the limit: 251 counts and 252 (21 x 12) does not,
    // and for kind 3 it is 299 against 300 (25 x 12). Kind 2 has no age limit, so 600 months with
    // kinship 9 still gives 1 and 1.
    const Caso casos[] = {
        {"A child of 13 years and 11 months counts for both", 167, 1, 1, 1, 1},
        {"A child of exactly 168 months still counts for the allowance", 168, 1, 1, 1, 1},
        {"A child one month older no longer does", 169, 1, 1, 0, 1},
        {"A child of 20 years counts for income tax", 251, 1, 1, 0, 1},
        {"A child of 21 years does not", 252, 1, 1, 0, 0},
        {"Kinship 7 has the same limit of 21 years", 252, 7, 1, 0, 0},
        {"Kind 3 at 24 years counts for income tax", 299, 3, 3, 0, 1},
        {"Kind 3 at 25 years does not", 300, 3, 3, 0, 0},
        {"Kind 2 (unable to work) counts at any age, for both with kinship 9", 600, 9, 2, 1, 1},
        {"Kind 4 never counts for income tax", 60, 1, 4, 1, 0},
        {"Kinship 6 never counts for income tax", 60, 6, 1, 1, 0},
        {"Another kinship of any age counts for income tax only", 600, 3, 1, 0, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new counter for each case, so that nothing adds up from one case to the next.
        TContagemDependente contagem;
        TMapeamentoTrabalhador::pContar(contagem, c.meses, c.parentesco, c.tipo);
        EXPECT_EQ(contagem.nSalarioFamilia, c.salarioFamilia);
        EXPECT_EQ(contagem.nIRRF, c.irrf);
    }
}

// The personal-data code tables, with values outside each table.
TEST(MapeamentoTrabalhador, CodeTablesOfThePersonalData)
{
    // One stored text is run through three independent tables, so a row mixes results that would
    // not occur together in an employee.
    struct Caso {
        const char* armazenado;
        int racaCor, estCiv;
        const char* grauInstr;
    };
    // Text that is not a number and empty text behave like "0": 6, 0 and "00". The codes are not
    // passed through: "3" gives race 4 and "4" gives race 3, and marital status swaps 3 and 5.
    // Schooling moves up by one at "10", which becomes "11", and "11" becomes "12", but "12" stays
    // "12".
    const Caso casos[] = {
        {"0", 6, 0, "00"}, {"1", 1, 1, "01"}, {"3", 4, 5, "03"},  {"4", 3, 0, "04"},  {"5", 5, 3, "05"},
        {"7", 0, 4, "07"}, {"9", 0, 0, "09"}, {"10", 0, 0, "11"}, {"11", 0, 0, "12"}, {"12", 0, 0, "12"},
        {"x", 6, 0, "00"}, {"", 6, 0, "00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.armazenado);
        EXPECT_EQ(TMapeamentoTrabalhador::fRacaCor(QLatin1String(c.armazenado)), c.racaCor);
        EXPECT_EQ(TMapeamentoTrabalhador::fEstCiv(QLatin1String(c.armazenado)), c.estCiv);
        EXPECT_EQ(TMapeamentoTrabalhador::fGrauInstr(QLatin1String(c.armazenado)), QLatin1String(c.grauInstr));
    }
    // The kinds are a table with gaps, not a range: 4 and 99 are known while 5, 8, 13 and 98 give
    // an empty optional, which the caller has to handle.
    EXPECT_EQ(TMapeamentoTrabalhador::fTpDep(99), std::optional<tpTpDep>(tdAgregadoOutros));
    EXPECT_EQ(TMapeamentoTrabalhador::fTpDep(4).has_value(), true);
    for (int fora : {0, 5, 8, 13, 98})
        EXPECT_FALSE(TMapeamentoTrabalhador::fTpDep(fora)) << fora;
    // Here 12 is the last class accepted; 0 and 13 fall outside.
    EXPECT_TRUE(TMapeamentoTrabalhador::fClassTrabEstrang(12));
    EXPECT_FALSE(TMapeamentoTrabalhador::fClassTrabEstrang(13));
    EXPECT_FALSE(TMapeamentoTrabalhador::fClassTrabEstrang(0));
    // Lower case is accepted. An unknown letter and a null string both give an empty optional.
    EXPECT_EQ(TMapeamentoTrabalhador::fCategoriaCnh(QStringLiteral("ab")), std::optional<tpCnh>(cnAB));
    EXPECT_EQ(TMapeamentoTrabalhador::fCategoriaCnh(QStringLiteral("E")), std::optional<tpCnh>(cnE));
    EXPECT_FALSE(TMapeamentoTrabalhador::fCategoriaCnh(QStringLiteral("F")));
    EXPECT_FALSE(TMapeamentoTrabalhador::fCategoriaCnh(QString()));
}

// Inscription type of a number, the last day of a competence and the age by the clock.
TEST(MapeamentoTrabalhador, InscriptionCompetenceAndAge)
{
    // Punctuation is ignored when the type is worked out.
    EXPECT_EQ(TMapeamentoTrabalhador::fTipoInscricao(QStringLiteral("736.150.492-25")), std::optional(tiCPF));
    EXPECT_EQ(TMapeamentoTrabalhador::fTipoInscricao(QStringLiteral("27.865.757/0001-02")), std::optional(tiCNPJ));
    // Eleven zeros pass because their check digits also come out as 00. In the next line the
    // digits 123456789 would need 09 at the end and have 01, so the length alone does not make a
    // number a CPF.
    EXPECT_EQ(TMapeamentoTrabalhador::fTipoInscricao(QStringLiteral("00000000000")), std::optional(tiCPF));
    EXPECT_FALSE(TMapeamentoTrabalhador::fTipoInscricao(QStringLiteral("12345678901")));

    // The competence is yyyyMM and the result its last day, so February 2018 gives the 28th.
    // Letters in the month and a month 13 both raise an error; 201813 does not roll over into the
    // next year.
    EXPECT_EQ(TMapeamentoTrabalhador::fFimCompetencia(QStringLiteral("201802")).date(), QDate(2018, 2, 28));
    EXPECT_EQ(TMapeamentoTrabalhador::fFimCompetencia(QStringLiteral("201612")).date(), QDate(2016, 12, 31));
    EXPECT_THROW(TMapeamentoTrabalhador::fFimCompetencia(QStringLiteral("2018AB")), EConvertError);
    EXPECT_THROW(TMapeamentoTrabalhador::fFimCompetencia(QStringLiteral("201813")), EConvertError);

    // The age is counted up to the clock's date, so the clock is fixed at 20 November 2018.
    plat::Clock::setFixed(QDateTime(QDate(2018, 11, 20), QTime(9, 0)));
    // Two days past the birthday gives the full 14 years; the next person's birthday is still a
    // month away, hence 13. The third turns 15 on the following day and is still 14.
    EXPECT_EQ(TMapeamentoTrabalhador::fIdade(TDateTime::fromDate(QDate(2004, 11, 18))), 14);
    EXPECT_EQ(TMapeamentoTrabalhador::fIdade(TDateTime::fromDate(QDate(2004, 12, 20))), 13);
    EXPECT_EQ(TMapeamentoTrabalhador::fIdade(TDateTime::fromDate(QDate(2003, 11, 21))), 14);
    // The fixed time is shared by the whole process and would reach later tests if it were left in
    // place.
    plat::Clock::reset();
}

// The worker group of a demo employee, and its dependants at the limits: one
// database, each dependant a case of its own.
TEST(MapeamentoTrabalhador, WorkerGroupAndDependantsFromTheEmployee)
{
    ExportDb base;
    // The birth date is a complete SQL literal, so a case can also pass NULL; kinship and kind are
    // text columns and get their quotes in the insert.
    struct Dependente {
        const char* nome;
        const char* nascimento;  // SQL literal
        const char* parentesco;
        const char* tipo;
        int tesoc;
        const char* esperado;  // "tpDep IRRF SF incTrab", or "-" when left out
    };
    // Ages are taken at the end of the competence, 30 November 2018. Born on 2004-11-03 means 168
    // months and the allowance still counts; born on 2004-10-03 means 169 and it does not. A birth
    // on the last day counts, one on 1 December or without a date leaves the dependant out. At 25
    // years neither count applies and the dependant is left out as well. Kind 2 also sets incTrab.
    const Dependente dependentes[] = {
        {"FILHO 168 MESES", "DATE '2004-11-03'", "1", "1", 3, "03 S S N"},
        {"FILHO 169 MESES", "DATE '2004-10-03'", "1", "1", 3, "03 S N N"},
        {"NASCIDO DEPOIS DA COMPETENCIA", "DATE '2018-12-01'", "1", "1", 3, "-"},
        {"NASCIDO NO ULTIMO DIA", "DATE '2018-11-30'", "1", "1", 3, "03 S S N"},
        {"UNIVERSITARIO 24 ANOS", "DATE '1994-11-10'", "3", "3", 3, "03 S N N"},
        {"UNIVERSITARIO 25 ANOS", "DATE '1993-11-10'", "3", "3", 3, "-"},
        {"SEM DATA DE NASCIMENTO", "NULL", "1", "1", 3, "-"},
        {"INCAPAZ", "DATE '1960-01-01'", "9", "2", 9, "09 S S S"},
        {"SO PENSAO", "DATE '2012-01-01'", "1", "4", 3, "03 N S N"},
    };
    // The demo's own dependants go first, which also frees the item numbers from 1 upwards.
    QStringList sql{QStringLiteral("Delete From TabFpDepe Where Empre_Depe = 1 And Funci_Depe = 1"),
                    QStringLiteral("Update TabFpFun3 Set Ufcnh_Fun3 = 'MG' Where Empre_Fun3 = 1 And Codig_Fun3 = 1")};
    int item = 0;
    // The placeholders are filled in three steps, item number, four texts and tesoc, so the names
    // must not contain a percent sign followed by a digit.
    for (const Dependente& d : dependentes)
        sql << QStringLiteral("Insert Into TabFpDepe (Empre_Depe, Funci_Depe, Itemd_Depe, Nomed_Depe, Dtnas_Depe, "
                              "Paren_Depe, Tipod_Depe, Tesoc_Depe, Nocpf_Depe) Values (1, 1, %1, '%2', %3, '%4', '%5', "
                              "%6, '91548203670')")
                   .arg(++item)
                   .arg(QLatin1String(d.nome), QLatin1String(d.nascimento), QLatin1String(d.parentesco),
                        QLatin1String(d.tipo))
                   .arg(d.tesoc);
    base.exec(sql);

    T2200DAO dao;
    const std::unique_ptr<TTabFpFunc> funcionario = dao.ObterFuncionario(1, 1);
    QStringList semValor;
    TTrabalhador t;
    // The last argument is called with the name of a field for which no usable value was found;
    // filling goes on after it, so the list shows what is lacking.
    TMapeamentoTrabalhador::pPreencher(t, *funcionario, dao.ObterListaDependentes(1, 1), QStringLiteral("201811"),
                                       [&](const QString& c) { semValor << c; });
    EXPECT_TRUE(semValor.isEmpty()) << semValor.join(u'\n').toStdString();
    for (const Dependente& d : dependentes) {
        SCOPED_TRACE(d.nome);
        // Stays "-" when no dependant of that name is in the group. The names in the table must
        // therefore be unique.
        QString obtido = QStringLiteral("-");
        for (int i = 0; i < t.Dependente.Count(); ++i) {
            const TDependenteCollectionItem& x = t.Dependente.Items(i);
            if (x.nmDep == QLatin1String(d.nome))
                obtido = TpDepToStr(x.tpDep) + ' ' + sn(x.depIRRF) + ' ' + sn(x.depSF) + ' ' + sn(x.incTrab);
        }
        EXPECT_EQ(obtido, QLatin1String(d.esperado));
    }
    // The CPF is passed on as stored in the employee's record.
    EXPECT_EQ(t.CpfTrab, funcionario->NOCPF_FUNC.value());
    EXPECT_FALSE(t.ExtrangeiroSN);
    EXPECT_EQ(t.Aposentadoria.TrabAposent, tpNao);
}

// Address (the masked CEP sent as its digits), birth, foreign worker,
// documents and contact: a change to the demo employee and what the worker
// group holds for it; a code outside a table is listed instead.
TEST(MapeamentoTrabalhador, PersonalDataCases)
{
    ExportDb base;
    // A case either reads something back through ler and compares it with esperado, or names in
    // semValor a field that must be listed. With semValor set, ler is not called and may be
    // nullptr.
    struct Caso {
        const char* nome;
        QStringList sql;
        std::function<QString(const TTrabalhador&)> ler;
        QString esperado;
        QString semValor = {};
    };
    // The first word tells which of the two addresses was filled, so a wrong choice of branch
    // shows in the comparison and not just wrong values.
    const auto endereco = [](const TTrabalhador& t) {
        return t.ExtrangeiroSN ? QStringLiteral("exterior %1 %2 %3")
                                     .arg(t.Endereco.Exterior.PaisResid, t.Endereco.Exterior.NmCid,
                                          t.Endereco.Exterior.CodPostal)
                               : QStringLiteral("brasil %1 %2 %3 %4")
                                     .arg(t.Endereco.Brasil.TpLograd)
                                     .arg(t.Endereco.Brasil.CodMunic)
                                     .arg(UFToStr(t.Endereco.Brasil.UF), t.Endereco.Brasil.Cep);
    };
    // An unfilled municipality shows as 0 and an unfilled state as nothing, which is why the
    // expected text of the birth abroad ends in a space.
    const auto nascimento = [](const TTrabalhador& t) {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(t.Nascimento.PaisNascto, t.Nascimento.PaisNac)
            .arg(t.Nascimento.codMunic)
            .arg(t.Nascimento.UF);
    };
    // Stored codes are translated on the way: municipality 5 becomes 3550308 with state SP,
    // municipality 2 becomes 3118601 with MG, and country 63 is padded to 063. An address abroad
    // carries the city's name and the foreign postal code instead of a municipality code.
    const QList<Caso> casos = {
        {"Living in Brazil (country 105): the Brazilian address with the official codes",
         {"Update TabFpFun3 Set Presi_Fun3 = 105 Where Empre_Fun3 = 1 And Codig_Fun3 = 1",
          "Update TabFpFunc Set Tpend_Func = 'AV', Munic_Func = 5 Where Empre_Func = 1 And Codig_Func = 1"},
         endereco, "brasil AV 3550308 SP 30710580"},
        {"Living abroad: the foreign address with the city's name",
         {"Update TabFpFun3 Set Presi_Fun3 = 249, Posta_Fun3 = '10001' Where Empre_Fun3 = 1 And Codig_Fun3 = 1"},
         endereco, "exterior 249 SÃO PAULO 10001"},
        {"Born in Brazil: the birth municipality and its state",
         {"Update TabFpFun3 Set Pnasc_Fun3 = 105, Pnaci_Fun3 = 105 Where Empre_Fun3 = 1 And Codig_Fun3 = 1",
          "Update TabFpFunc Set Lcnas_Func = 2 Where Empre_Func = 1 And Codig_Func = 1"},
         nascimento, "105 105 3118601 MG"},
        {"Born abroad: no birth municipality and no state",
         {"Update TabFpFun3 Set Pnasc_Fun3 = 63, Pnaci_Fun3 = 63 Where Empre_Fun3 = 1 And Codig_Fun3 = 1"},
         nascimento, "063 063 0 "},
        {"Race 0, marital status 4, schooling 10",
         {"Update TabFpFunc Set Racaf_Func = '0', Civil_Func = '4', Graui_Func = '10' Where Empre_Func = 1 And "
          "Codig_Func = 1"},
         [](const TTrabalhador& t) { return QStringLiteral("%1 %2 %3").arg(t.RacaCor).arg(t.EstCiv).arg(t.GrauInstr); },
         "6 0 11"},
        {"A foreign worker with an arrival date and children in Brazil",
         {"Update TabFpFun3 Set Dtche_Fun3 = DATE '2010-03-01', Cestr_Fun3 = 3, Cbras_Fun3 = 'N', Qtdfi_Fun3 = 2 "
          "Where Empre_Fun3 = 1 And Codig_Fun3 = 1"},
         [](const TTrabalhador& t) {
             // The stored number of children, 2, comes out as S for having children, and class 3
             // is written with two digits.
             return QStringLiteral("%1 %2 %3 %4")
                 .arg(t.TrabEstrangeiro.DtChegada.date().toString(Qt::ISODate),
                      ClassTrabEstrangToStr(t.TrabEstrangeiro.ClassTrabEstrang), t.TrabEstrangeiro.CasadoBr,
                      t.TrabEstrangeiro.FilhosBr);
         },
         "2010-03-01 03 N S"},
        {"A foreign worker's class outside the table is listed",
         {"Update TabFpFun3 Set Dtche_Fun3 = DATE '2010-03-01', Cestr_Fun3 = 13 Where Empre_Fun3 = 1 And "
          "Codig_Fun3 = 1"},
         nullptr, {}, "TrabEstrangeiro.tpClassTrabEstrang"},
        {"A driving licence of category ab",
         {"Update TabFpFun2 Set Nocnh_Fun2 = '01234567890', Ctcnh_Fun2 = 'ab' Where Empre_Fun2 = 1 And Codig_Fun2 = 1",
          "Update TabFpFun3 Set Ufcnh_Fun3 = 'mg' Where Empre_Fun3 = 1 And Codig_Fun3 = 1"},
         [](const TTrabalhador& t) {
             // Both the category and the state are stored in lower case in this case and come out
             // in upper case.
             return t.Documentos.CNH.nrRegCnh + ' ' + CnhToStr(t.Documentos.CNH.categoriaCnh) + ' ' +
                    UFToStr(t.Documentos.CNH.ufCnh);
         },
         "01234567890 AB MG"},
        {"A driving licence of an unknown category is listed",
         {"Update TabFpFun2 Set Nocnh_Fun2 = '01234567890', Ctcnh_Fun2 = 'Z' Where Empre_Fun2 = 1 And Codig_Fun2 = 1",
          "Update TabFpFun3 Set Ufcnh_Fun3 = 'MG' Where Empre_Fun3 = 1 And Codig_Fun3 = 1"},
         nullptr, {}, "CNH.tpCnh"},
        {"A dependant's kind outside the table is listed with the dependant's name",
         {"Update TabFpDepe Set Tesoc_Depe = 5 Where Empre_Depe = 1 And Funci_Depe = 1 And Itemd_Depe = 2"},
         nullptr, {}, "DependenteCollectionItem.tpTpDep (tipo de dependente 5 de PEDRO HENRIQUE DA SILVA)"},
        {"Phones are digits only",
         {"Update TabFpFunc Set Noddd_Func = '(31)', Notel_Func = '3333-4444' Where Empre_Func = 1 And Codig_Func = 1"},
         [](const TTrabalhador& t) { return t.Contato.FonePrinc; }, "3133334444"},
    };
    // The cases share one database and run in order, so what one changes is still there for the
    // next.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Puts back the columns that would disturb later cases; others, such as race or the street
        // type, keep the last value. Class 13 and category Z also stay stored, but without an
        // arrival date or a licence number they are not looked at, so later cases list nothing. A
        // new case that spoils another column has to restore it here.
        base.exec({QStringLiteral("Update TabFpFun3 Set Presi_Fun3 = 105, Pnasc_Fun3 = 105, Dtche_Fun3 = NULL Where "
                                  "Empre_Fun3 = 1 And Codig_Fun3 = 1"),
                   QStringLiteral("Update TabFpFun2 Set Nocnh_Fun2 = NULL Where Empre_Fun2 = 1 And Codig_Fun2 = 1"),
                   QStringLiteral("Update TabFpDepe Set Tesoc_Depe = 3 Where Empre_Depe = 1 And Funci_Depe = 1 And "
                                  "Itemd_Depe = 2")});
        // Runs after the reset, so the case's own value wins, for instance country 249 over 105.
        base.exec(c.sql);
        // The employee is read anew for each case, after the changes.
        T2200DAO dao;
        const std::unique_ptr<TTabFpFunc> funcionario = dao.ObterFuncionario(1, 1);
        QStringList semValor;
        TTrabalhador t;
        TMapeamentoTrabalhador::pPreencher(t, *funcionario, dao.ObterListaDependentes(1, 1), QStringLiteral("201811"),
                                           [&](const QString& campo) { semValor << campo; });
        if (c.semValor.isEmpty()) {
            // A case that reads values also demands that no field was listed on the way.
            EXPECT_TRUE(semValor.isEmpty()) << semValor.join(u'\n').toStdString();
            EXPECT_EQ(c.ler(t), c.esperado);
        } else {
            // Looks for the name within the joined list, so further listed fields do not fail the
            // case.
            EXPECT_TRUE(semValor.join(u'\n').contains(c.semValor)) << semValor.join(u'\n').toStdString();
        }
    }
    // Missing values go to the callback and do not open a message to the user.
    EXPECT_TRUE(base.mensagens().entries().isEmpty());
}

// A kinship that is not a number is a conversion error, not a guess.
TEST(MapeamentoTrabalhador, AKinshipThatIsNotANumberRaises)
{
    ExportDb base;
    // The update has no item number, so it reaches the whole list of this employee's dependants.
    base.exec({QStringLiteral("Update TabFpDepe Set Paren_Depe = 'X' Where Empre_Depe = 1 And Funci_Depe = 1")});
    T2200DAO dao;
    const std::unique_ptr<TTabFpFunc> funcionario = dao.ObterFuncionario(1, 1);
    TTrabalhador t;
    // Unlike a kind outside the table, which is reported through the callback, this value stops
    // the filling with an exception. The callback is therefore left empty here.
    EXPECT_THROW(TMapeamentoTrabalhador::pPreencher(t, *funcionario, dao.ObterListaDependentes(1, 1),
                                                    QStringLiteral("201811"), [](const QString&) {}),
                 EConvertError);
}
