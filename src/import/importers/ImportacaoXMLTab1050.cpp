/*
 * Imports a working schedule and its breaks. A schedule is recognised by its description, so
 * pProcessar looks that up first and takes the next free code when there is no match. The code has
 * to be settled before the breaks are built, as each one copies it. The schedule row and the list
 * of breaks then go to the DAO in a single call.
 */
#include "ImportacaoXMLTab1050.h"

QStringList TImportacaoXMLTab1050::fImportarXMLTab1050(const QString& cPath, const QStringList& flbArquivos,
                                                      const rImportacaoXMLTab1050& rTab1050)
{
    FrTab1050 = rTab1050;
    return fExecutar(cPath, flbArquivos);
}

QString TImportacaoXMLTab1050::fFormatarHora(const QString& cHora)
{
    // Works by position alone and expects four digits: "1730" splits into "17" and "30" and
    // becomes "17:30".
    return cHora.mid(0, 2) + u':' + cHora.mid(2, 2);
}

void TImportacaoXMLTab1050::pProcessar(const TCampos& evento)
{
    TTabFpJor1 Obj;
    const TCampos ide = pLerGrupo(evento, QStringLiteral("ideHorContratual"));
    Obj.DESCR_JOR1 = ide.texto(QStringLiteral("codHorContrat"));
    Obj.CODIG_JOR1 = fRetornarJornadaPorDescricao(Obj.DESCR_JOR1);
    // Remembered before a new code is assigned, because from then on CODIG_JOR1 is filled in both
    // cases and no longer tells them apart.
    const bool FExiste = Obj.CODIG_JOR1 > 0;
    if (!FExiste)
        Obj.CODIG_JOR1 = fRetornarProximoSequencialJornada();
    if (FExiste && !FrTab1050.bAtualizar) {
        pAdicionar(QStringLiteral("IGNORADO - Jornada %1 já está cadastrada").arg(Obj.CODIG_JOR1));
        return;
    }
    const TCampos dados = pLerGrupo(evento, QStringLiteral("dadosHorContratual"));
    Obj.ENTRA_JOR1 = fFormatarHora(dados.texto(QStringLiteral("hrEntr")));
    Obj.SAIDA_JOR1 = fFormatarHora(dados.texto(QStringLiteral("hrSaida")));
    Obj.TEMPO_JOR1 = dados.numero(QStringLiteral("durJornada"));
    Obj.FLEXI_JOR1 = dados.texto(QStringLiteral("perHorFlexivel"));

    TObjectList<TTabFpJor2> ListaIntervalos;
    FTag = QStringLiteral("horarioIntervalo");
    for (const TCampos& item : dados.repeticoes(QStringLiteral("horarioIntervalo"))) {
        auto intervalo = std::make_unique<TTabFpJor2>();
        intervalo->CODIG_JOR2 = Obj.CODIG_JOR1;
        // The list's size before the insertion plus one, so breaks are numbered 1, 2, 3 in
        // document order.
        intervalo->SEQUE_JOR2 = static_cast<int>(ListaIntervalos.size()) + 1;
        intervalo->INTER_JOR2 = item.numero(QStringLiteral("tpInterv"));
        intervalo->TEMPO_JOR2 = item.numero(QStringLiteral("durInterv"));
        intervalo->ENTRA_JOR2 = fFormatarHora(item.texto(QStringLiteral("iniInterv")));
        intervalo->SAIDA_JOR2 = fFormatarHora(item.texto(QStringLiteral("termInterv")));
        ListaIntervalos.push_back(std::move(intervalo));
    }
    pGravar([&] { return TImportacaoXML1050DAO().Importar(Obj, ListaIntervalos); });
}

bool TImportacaoXML1050DAO::Importar(const TTabFpJor1& Obj, const TObjectList<TTabFpJor2>& ListaJor2) const
{
    static const payroll::WriteStep Jornada = passoGravar(
        TTabFpJor1::staticMeta(), {{"DESCR_JOR1"}, {"ENTRA_JOR1"}, {"SAIDA_JOR1"}, {"TEMPO_JOR1"}, {"FLEXI_JOR1"}});
    // A detail step: CODIG_JOR2 is tied to the schedule's CODIG_JOR1. As the stored breaks are
    // replaced and not merged, numbering from 1 on each import does not clash with old rows.
    static const payroll::WriteStep Intervalos{payroll::StepKind::ReplaceDetails,
                                               &TTabFpJor2::staticMeta(),
                                               {{"CODIG_JOR2", "CODIG_JOR1"}},
                                               {{"SEQUE_JOR2"}, {"INTER_JOR2"}, {"TEMPO_JOR2"}, {"ENTRA_JOR2"},
                                                {"SAIDA_JOR2"}}};
    return fExecutar({{Jornada, Obj}, payroll::WriteTask(Intervalos, Obj, ListaJor2)});
}
