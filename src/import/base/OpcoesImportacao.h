#pragma once
// The options the import screen hands to each importer.
#include <QString>

#include "platform/TDateTime.h"

struct rImportacaoXMLTab1000 {
    bool bXml = true;
    int nEmpre = 0;
    TDateTime dtIniat;
    QString cTpIns;  // "CNPJ" or "CPF"
    QString cInscr;  // digits
};

struct rImportacaoXMLTab1005 {
    bool bXml = true;
    int nTpEst = 0;  // 0 head office, 1 branch, 2 work place
    int nEmpre = 0;
    int nEstab = 0;
};

struct rImportacaoXMLTab1010 {
    bool bAtualizar = true;
    bool bImportar = false;  // false: "Validar Códigos"
};

struct rImportacaoXMLTab1020 {
    bool bXml = true;
    int nEmpresa = 0;
    bool bAtualizar = true;
};

struct rImportacaoXMLTab1030 {
    bool bAtualizar = true;
    int nIdentificador = 1;  // 0 by code, 1 by description and CBO
};

struct rImportacaoXMLTab1040 {
    bool bAtualizar = true;
};

struct rImportacaoXMLTab1050 {
    bool bAtualizar = true;
};

struct rImportacaoXMLTab1200 {
    bool bXml = true;
    int nEmpresa = 0;
};

struct rImportacaoXMLTab1210 {
    bool bXml = true;
    int nEmpresa = 0;
};

struct rImportacaoXMLTab2200 {
    bool bXml = true;
    bool bAtualizar = true;
    int nEmpresa = 0;
    int nIdentificadorCargo = 1;  // 0 by code, 1 by description and CBO
};

struct rImportacaoXMLTab2230 {
    bool bXml = true;
    bool bAtualizar = true;
    int nEmpresa = 0;
};

struct rImportacaoXMLTab2299 {
    bool bXml = true;
    bool bAtualizar = true;
    int nEmpresa = 0;
};

struct rImportacaoXMLTab2300 {
    bool bXml = true;
    bool bAtualizar = true;
    int nEmpresa = 0;
    int nIdentificadorCargo = 1;
};
