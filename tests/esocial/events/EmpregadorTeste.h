/*
 * Fills an S-1000 event in place with fixed employer data; the caller chooses the launch mode, and
 * the groups reached through infoCadastro() and SituacaoPJ() are filled through the references
 * these getters return.
 */
#pragma once
// The employer of the S-1000 tests and benchmarks: a legal person with its
// contact, one software house and its situation, as the export fills it.
#include "esocial/events/tabelas/S1000.h"

namespace eventstest {

// Meant for a fresh event: the plain fields are overwritten on a second call, but
// SoftwareHouse.Add() appends, so the same event would then hold two software houses.
inline void preencherS1000(esocial::TevtInfoEmpregador& e, esocial::TModoLancamento modo = esocial::mlInclusao)
{
    using namespace esocial;
    e.ModoLancamento = modo;
    e.ideEvento.TpAmb = taProducaoRestrita;
    e.ideEvento.ProcEmi = peAplicEmpregador;
    e.ideEvento.VerProc = QStringLiteral("1.0");
    e.ideEmpregador.TpInsc = tiCNPJ;
    e.ideEmpregador.NrInsc = QStringLiteral("11222333000181");
    e.infoEmpregador.idePeriodo.IniValid = QStringLiteral("2026-01");

    // The reference points into e, so the assignments below change the event itself.
    TInfoCadastro& c = e.infoEmpregador.infoCadastro();
    c.NmRazao = QStringLiteral("EMPRESA TESTE LTDA");
    c.ClassTrib = ct99;
    c.NatJurid = QStringLiteral("2062");
    c.IndCoop = icNaoecooperativa;
    c.IndConstr = iconNaoeConstrutora;
    c.IndDesFolha = idfNaoAplicavel;
    c.IndOptRegEletron = iorNaooptou;
    c.IndEntEd = tpNao;
    c.IndEtt = tpNao;
    // The accented letters bring text outside ASCII into the event.
    c.Contato.NmCtt = QStringLiteral("José da Conceição");
    c.Contato.CpfCtt = QStringLiteral("12345678909");
    c.Contato.FoneFixo = QStringLiteral("1133334444");
    c.Contato.Email = QStringLiteral("contato@empresa.com.br");
    TSoftwareHouseCollectionItem& sh = c.SoftwareHouse.Add();
    sh.CnpjSoftHouse = QStringLiteral("11222333000181");
    sh.NmRazao = QStringLiteral("SOFTWARE TESTE LTDA");
    sh.NmCont = QStringLiteral("Maria Souza");
    sh.Telefone = QStringLiteral("1144445555");
    sh.email = QStringLiteral("suporte@software.com.br");
    c.InfoComplementares.SituacaoPJ().IndSitPJ = isPJSitNormal;
}

}  // namespace eventstest
