#pragma once
// The container a registration screen fills for the registry (TPCDados): the
// key values of the work-table row to write, one key record per event naming
// the payroll record concerned, the employee of each employee event and the
// per-company lists a registration fans out over. Plain data: a screen
// creates one with itself and every registration reuses it.
#include "panel/codes/PCConversao.h"
#include "platform/TDateTime.h"

#include <QString>
#include <memory>
#include <vector>

namespace panel {

// Key values of a work-table row. Each fills the statement parameter whose
// name is the column prefix followed by the event's digits (Empre -> Empre_1010).
struct TChavesPrimariasSequencia {
    int Empre = 0;
    int Tpres = 0;
    int Filia = 0;
    int Opera = 0;
    int Ambie = 0;
    int Codig = 0;
    int Seque = 0;
    QString Cpres;
    QString Compe;
    TDateTime Dtope;  // also the alteration date (DtAlt_) of an alteration row
    QString Proce;
    TDateTime Dtini;
    int Apura = 0;
    QString TpEnv;
};

// The employee of an employee event.
struct TTelaDeFuncionario {
    QString Empre_Func;
    QString Codig_Func;
    QString Categ_Fun3;
    bool GerarRegistro = false;
    int Matriz = 0;
    QString DtEfr_2206;
    QString DscAl_2206;
    int Codig_Horc = 0;
    TTelasSistemaFolha Tela = TTelasSistemaFolha::tlEmpresa;
    TDateTime DtAlt;
    QString NomeFuncionario;

    // The categories of workers without employment bond, ready to follow "In".
    static QString getCategoriasTrabSemVinculo();
    // The same codes as numbers.
    static const std::vector<int>& categoriasTrabSemVinculo();
};
struct T2206 : TTelaDeFuncionario {};

// Key records, one per event.
struct T1000 {
    int Codig_Empr = 0;
    QString Compe_Empr;
};
struct T1005 {
    int Codig_Emp2 = 0;
    int Matriz = 0;
    int Codig_Loca = 0;
    TTelasSistemaFolha Tela = TTelasSistemaFolha::tlEmpresa;
    int Empre_Loca = 0;
};
struct T1010 {
    int Codig_Even = 0;
    int Empre_1010 = 0;
};
struct T1020 {
    int Empre_Lota = 0;
    int Codig_Lota = 0;
    int Matriz = 0;
};
struct T1030 {
    int Codig_Carg = 0;
    int Matriz = 0;
};
struct T1040 {
    int Codig_Carg = 0;
    int Matriz = 0;
};
struct T1050 {
    int Empre_Jor1 = 0;
    int Codig_Jor1 = 0;
};
struct T1070 {
    int Empre_Proc = 0;
    QString Numer_Proc;
    int Matriz = 0;
};
struct T2250 {
    int Matriz = 0;
    int Funci_Avis = 0;
    int Empre_Avis = 0;
    TDateTime Dataa_Avis;
    TDateTime Datad_Avis;
    TDateTime Datac_Avis;
};
struct T2230 {
    QString TpEnv_2230;
    int Tafas_2230 = 0;
    TDateTime DtFin;
    TTelasSistemaFolha Tela = TTelasSistemaFolha::tlEmpresa;
    TDateTime DtIni;
    TPcOperacao Operacao = TPcOperacao::opInserir;
};
struct T1210 {
    TDateTime DtPgt_Ficc_Final;
    TDateTime DtPgt_Ficc_Inicio;
};
struct T1299 {
    TDateTime DtPgt_Ficc_Final;
    TDateTime DtPgt_Ficc_Inicio;
};
struct T1200 {};
struct T2299 {};
struct T2399 {};

// An owning list of key records: New appends an empty record and returns it;
// clearing frees the records.
template <class T>
class TPCLista {
public:
    T& New()
    {
        FItens.push_back(std::make_unique<T>());
        return *FItens.back();
    }
    T& GetItem(int i) { return *FItens.at(static_cast<std::size_t>(i)); }
    const T& GetItem(int i) const { return *FItens.at(static_cast<std::size_t>(i)); }
    void SetItem(int i, const T& item) { *FItens.at(static_cast<std::size_t>(i)) = item; }
    int Count() const { return static_cast<int>(FItens.size()); }
    bool isEmpty() const { return FItens.empty(); }
    void Clear() { FItens.clear(); }

private:
    std::vector<std::unique_ptr<T>> FItens;
};

using T1010Lista = TPCLista<T1010>;
using T1020Lista = TPCLista<T1020>;
using T1030Lista = TPCLista<T1030>;
using T1040Lista = TPCLista<T1040>;
using T1050Lista = TPCLista<T1050>;
using T2206Lista = TPCLista<T2206>;
using T2230Lista = TPCLista<T2230>;

struct TPCDadosTabelasEsocial {
    TTpAmbiente Ambiente = TTpAmbiente::tpOficial;
    TEsocialTabelas Tabela = TEsocialTabelas::S1000;
    TChavesPrimariasSequencia ChavesPrimariasSequencia;

    TTelaDeFuncionario S2205, S2206, S2306, S2190, S2200, S2300;

    T1020Lista S1020Lista;
    T2206Lista S2206Lista;
    T1010Lista S1010Lista;
    T1030Lista S1030Lista;
    T1040Lista S1040Lista;
    T1050Lista S1050Lista;
    T2230Lista S2230Lista;

    T1000 S1000;
    T1005 S1005;
    T1010 S1010;
    T1020 S1020;
    T1030 S1030;
    T1040 S1040;
    T1070 S1070;
    T2250 S2250;
    T1200 S1200;
    T1210 S1210;
    T2299 S2299;
    T2399 S2399;
    T2230 S2230;
    T1299 S1299;
    T1050 S1050;
};

// Reserved for the second system; it carries nothing.
struct TPCDadosTabelasReinf {};

struct TPCDados {
    TPCDadosTabelasEsocial Esocial;
    TPCDadosTabelasReinf Reinf;
};

}  // namespace panel
