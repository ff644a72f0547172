// The notice and termination rules on the demo database: the cancellation
// row of a notice keyed by the notice date, rows of the same day taking the
// next sequence, and the deletion of open termination rows whose worker has
// no termination payslip.
#include <gtest/gtest.h>

#include "PainelDb.h"
#include "export/worktables/ChaveLinha.h"
#include "panel/dialogs/PCOperacaoDialogo.h"
#include "panel/registry/PCTabelasControllerFactory.h"
#include "panel/rules/PCRegraTabela.h"
#include "payroll/dao/OccurrenceDAOs.h"

using namespace panel;
using paineltest::PainelDb;

namespace {

class RegraDesligamento : public paineltest::RegrasRegistradas {
protected:

    PainelDb base;
    TPCDados dados;
};

}  // namespace

TEST_F(RegraDesligamento, ACancelledNoticeIsKeyedByTheNoticeDate)
{
    base.exec(QStringLiteral("Delete From TabFpAvis Where Empre_Avis = 1 And Funci_Avis = 1"));
    base.exec(QStringLiteral("Insert Into TabFpAvis (Empre_Avis, Funci_Avis, Dataa_Avis, Datad_Avis, Datac_Avis) "
                             "Values (1, 1, Date '2018-11-05', Date '2018-12-05', Date '2018-11-19')"));
    // As the notice screen sets it for a cancellation.
    const TDateTime cancelamento = TDateTime::fromDate(QDate(2018, 11, 19));
    dados.Esocial.S2250 = {1, 1, 1, TDateTime::fromDate(QDate(2018, 11, 5)), TDateTime::fromDate(QDate(2018, 12, 5)),
                           cancelamento};
    auto& k = dados.Esocial.ChavesPrimariasSequencia;
    k.Empre = k.Filia = k.Codig = 1;
    k.Dtini = k.Dtope = cancelamento;
    k.Compe = QStringLiteral("201811");
    k.Opera = 3;
    for (int vez = 0; vez < 2; ++vez) {
        TPCOperacaoDialogo dialogo(TEsocialTabelas::S2250, dados, TPcOperacao::opCancelar);
        EXPECT_TRUE(dialogo.Gravar(true, true).Concluido);
        EXPECT_TRUE(dialogo.Gravou());
    }
    // Both environments, twice the same day: the second rows take the next sequence.
    EXPECT_EQ(base.scalar(QStringLiteral("Select List(Ambie_2250 || ':' || Seque_2250 || ':' || Opera_2250 || ':' || "
                                         "Dtini_2250 || ':' || Dtope_2250 || ':' || Compe_2250, ' ') From "
                                         "(Select * From TabFp2250 Order By Ambie_2250, Seque_2250)")),
              QStringLiteral("0:0:3:2018-11-05:2018-11-19:201811 0:1:3:2018-11-05:2018-11-19:201811 "
                             "1:0:3:2018-11-05:2018-11-19:201811 1:1:3:2018-11-05:2018-11-19:201811"));
    // The notice's event reads the notice by branch, worker and notice date: each row finds it.
    EXPECT_EQ(base.count(QStringLiteral("Select Count(*) From TabFp2250 W Join TabFpAvis A On A.Empre_Avis = W.Filia_2250 "
                                        "And A.Funci_Avis = W.Codig_2250 And A.Dataa_Avis = W.Dtini_2250")),
              4);
    const QString cancelado = QStringLiteral("Operações concluídas!\r\nRegistrado: S-2250 (Cancelar) no Ambiente Oficial; "
                                             "S-2250 (Cancelar) no Ambiente de Teste.");
    EXPECT_EQ(base.mensagens().texts(), QStringList({cancelado, cancelado}));
}

// The notice's event is built from the row alone: it reads the notice with
// the row's branch, worker and notice date. Each cancellation row must lead it
// to the cancelled notice, its cancellation date and reason; a miss gives an
// empty notice and an event without its cancellation.
TEST_F(RegraDesligamento, TheNoticesEventFindsTheCancelledNoticeFromTheRowKeys)
{
    struct Caso {
        const char* nome;
        int matriz;
        int empresa;
        int funcionario;
        QDate aviso;
        QDate cancelamento;
        int motivo;
    };
    const Caso casos[] = {
        // The demo's cancelled notice: a worker of the branch (company 2 of
        // head office 1), given one month and cancelled in that month.
        {"branch worker", 1, 2, 2, QDate(2018, 10, 1), QDate(2018, 10, 10), 1},
        // A head-office notice cancelled days later by a court order.
        {"head-office worker", 1, 1, 4, QDate(2018, 11, 20), QDate(2018, 11, 26), 2},
    };
    base.exec(QStringLiteral("Update TabFpAvis Set Datac_Avis = Date '2018-11-26', Cance_Avis = 2 "
                             "Where Empre_Avis = 1 And Funci_Avis = 4 And Dataa_Avis = Date '2018-11-20'"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // As the notice screen fills them for a cancellation.
        const TDateTime cancelamento = TDateTime::fromDate(c.cancelamento);
        dados.Esocial.S2250.Matriz = c.matriz;
        dados.Esocial.S2250.Empre_Avis = c.empresa;
        dados.Esocial.S2250.Funci_Avis = c.funcionario;
        dados.Esocial.S2250.Dataa_Avis = TDateTime::fromDate(c.aviso);
        dados.Esocial.S2250.Datac_Avis = cancelamento;
        auto& k = dados.Esocial.ChavesPrimariasSequencia;
        k.Empre = c.matriz;
        k.Filia = c.empresa;
        k.Codig = c.funcionario;
        k.Dtini = k.Dtope = cancelamento;
        k.Compe = c.cancelamento.toString(QStringLiteral("yyyyMM"));
        k.Opera = 3;
        TPCOperacaoDialogo dialogo(TEsocialTabelas::S2250, dados, TPcOperacao::opCancelar);
        EXPECT_TRUE(dialogo.Gravar(true, true).Concluido);

        if (Dm->ItrKorven.inTransaction())
            Dm->ItrKorven.commit();
        db::Query q(Dm->IdbKorven, &Dm->ItrKorven,
                    QStringLiteral("Select * From TabFp2250 Where Codig_2250 = %1 Order By Ambie_2250")
                        .arg(c.funcionario));
        q.open();
        QList<int> ambientes;
        for (; !q.eof(); q.next()) {
            rExportacao linha;
            chave::lerChaves(q, 2250, linha);
            ambientes << linha.Ambie;
            EXPECT_EQ(linha.Opera, 3);
            EXPECT_EQ(linha.Empre, c.matriz);
            const auto aviso = T2250DAO().Obter(linha.Filia, linha.Codig, linha.DtIni);
            EXPECT_EQ(aviso->EMPRE_AVIS, c.empresa);
            EXPECT_EQ(aviso->FUNCI_AVIS, c.funcionario);
            EXPECT_EQ(aviso->DATAA_AVIS.date(), c.aviso);
            EXPECT_EQ(aviso->DATAC_AVIS.date(), c.cancelamento);
            EXPECT_EQ(aviso->CANCE_AVIS, c.motivo);
        }
        EXPECT_EQ(ambientes, QList<int>({0, 1}));
    }
}

TEST_F(RegraDesligamento, TerminationRowsAndTheDeletionOfOpenOnes)
{
    struct Linha {
        int codigo;
        const char* status;
        int ambiente;
        bool ficaSemFolha;  // the row stays when no worker has a termination payslip
    };
    const Linha linhas[] = {
        {2, "null", 0, false}, {3, "1", 1, false}, {4, "4", 0, true}, {5, "2", 0, true}, {6, "3", 1, true},
    };
    for (TEsocialTabelas tabela : {TEsocialTabelas::S2299, TEsocialTabelas::S2399}) {
        const int n = fNumeroTabela(tabela);
        SCOPED_TRACE(n);
        PainelDb outra;
        auto regra = TPCTabelasControllerFactory::CreateFactory(tabela, nullptr);
        TPCDados d;
        auto& k = d.Esocial.ChavesPrimariasSequencia;
        k.Empre = k.Filia = k.Codig = 1;
        k.Cpres = QStringLiteral("201811");
        k.Tpres = 2;
        k.Compe = QStringLiteral("201811");
        k.Dtope = TDateTime::fromDate(QDate(2018, 11, 20));
        k.Ambie = 1;
        // Inserted twice the same day: the second row takes the next sequence.
        EXPECT_TRUE(regra->RegistrarOperacao(d, TPcOperacao::opInserir));
        EXPECT_TRUE(regra->RegistrarOperacao(d, TPcOperacao::opInserir));
        EXPECT_EQ(outra.scalar(QStringLiteral("Select List(Codig_%1 || ':' || Opera_%1 || ':' || Ambie_%1 || ':' || Seque_%1 "
                                              "|| ':' || Dtope_%1, ' ') From TabFp%1").arg(n)),
                  QStringLiteral("1:0:1:0:2018-11-20 1:0:1:1:2018-11-20"));
        // Other workers of the branch and competence; worker 3 has a termination payslip.
        for (const Linha& l : linhas)
            outra.exec(QStringLiteral("Insert Into TabFp%1 (Empre_%1, Filia_%1, Codig_%1, Cpres_%1, Tpres_%1, Compe_%1, "
                                      "Dtope_%1, Opera_%1, Ambie_%1, Seque_%1, Statu_%1) Values (1, 1, %2, '201811', 2, "
                                      "'201811', Date '2018-11-10', 0, %3, 0, %4)")
                           .arg(n)
                           .arg(l.codigo)
                           .arg(l.ambiente)
                           .arg(QLatin1String(l.status)));
        outra.exec(QStringLiteral("Delete From TabFpFicc Where Compe_Ficc = '201811' And TpPgt_Ficc = '07'"));
        outra.exec(QStringLiteral("Insert Into TabFpFicc (Empre_Ficc, Funci_Ficc, Compe_Ficc, TpPgt_Ficc, Itemf_Ficc) "
                                  "Values (1, 3, '201811', '07', 9)"));
        EXPECT_TRUE(regra->RegistrarOperacao(d, TPcOperacao::opExcluir));
        EXPECT_EQ(outra.scalar(QStringLiteral("Select List(Distinct Codig_%1, ' ') From TabFp%1").arg(n)),
                  QStringLiteral("3 4 5 6"));
        EXPECT_FALSE(regra->RegistrarOperacao(d, TPcOperacao::opCancelar));
        EXPECT_TRUE(outra.mensagens().entries().isEmpty()) << outra.mensagens().texts().join(u'|').toStdString();
    }
}
