#pragma once
// What the admission and worker-without-bond importers share: the worker's
// company and code, the personal data, documents, address, dependants and
// contact of the group `trabalhador`, the post, and the writer of the worker's
// rows with their NULL rules as column lists. The leave or vacation a document
// reports in progress goes through the leave writer in the same transaction.
#include "import/base/BaseImportacaoXMLController.h"
#include "import/base/ImportacaoXMLDAO.h"
#include "payroll/records/EmployeeRecords.h"

// The working schedule of an admission: code 0 when the document has none.
struct THorarios {
    int nCodigo = 0;
    QString cDescricao;
    TObjectList<TTabFpHorj> ListaHorarios;
};

class TImportacaoXMLTrabalhador : public TBaseImportacaoXMLController {
protected:
    // The worker's record with its complements attached, every date "never
    // filled" (written as NULL) until the document gives one.
    void pNovoTrabalhador();
    // The company; false after the document's line when it is not found.
    bool fEmpresa(const TCampos& evento, bool bXml, int nEmpresa);
    // The worker's code from the document's matricula; false after the
    // document's line when it is not a valid one.
    bool fCodigo(const QString& cMatricula);
    // The group `trabalhador`: bAdmissao reads the fields only an admission
    // takes (social name, first job) and its way of cutting the work card.
    void pLerTrabalhador(const TCampos& evento, bool bAdmissao);
    // The post by code or by the key "cccc.cccc" of the description and CBO.
    void pLerCargo(const TCampos& grupo, int nIdentificadorCargo);
    // False after the document's line when the post does not exist.
    bool fCargoExiste();

    std::unique_ptr<TTabFpFunc> ObjFpFunc;
    TTabFpFun2* ObjFpFun2 = nullptr;  // owned by ObjFpFunc
    TTabFpFun3* ObjFpFun3 = nullptr;  // owned by ObjFpFunc
    TTabFpEstg* ObjFpEstg = nullptr;  // owned by ObjFpFunc
    TObjectList<TTabFpDepe> ListaDependentes;
    QString FCodCargoXML;

private:
    void pLerDocumentos(const TCampos& trabalhador, bool bAdmissao);
    void pLerEndereco(const TCampos& trabalhador);
    void pLerDependentes(const TCampos& trabalhador);
    // The payroll's street type of an eSocial one (the street-type table read
    // the other way); the code as written when no street type gives it.
    QString fTipoLogradouro(const QString& cTpLograd) const;
};

class TImportacaoXMLTrabalhadorDAO : public TImportacaoXMLDAO {
protected:
    // The tasks, then the leave or vacation the worker record reports in progress.
    bool fGravarTrabalhador(std::vector<payroll::WriteTask> tarefas, const TTabFpFunc& Obj) const;
    // The dependants in place of the stored ones.
    static const payroll::WriteStep& passoDependentes();
    static const payroll::WriteStep& passoFun2(bool bAdmissao);
};

class TImportacaoXML2200DAO : public TImportacaoXMLTrabalhadorDAO {
public:
    bool Importar(const TTabFpFunc& Obj, const TObjectList<TTabFpDepe>& ListaDependentes,
                  const THorarios& rHorarios) const;
};

class TImportacaoXML2300DAO : public TImportacaoXMLTrabalhadorDAO {
public:
    bool Importar(const TTabFpFunc& Obj, const TObjectList<TTabFpDepe>& ListaDependentes) const;
};
