#pragma once
// The payroll's codes of a worker's race, marital status, education and
// first-job flag and the eSocial codes they are reported as, kept as tables:
// the event is filled through them, and an imported event goes back through
// the same tables read the other way.
//
//   codigos::esocial(codigos::RacaCor(), "3")      -> "4"
//   codigos::folha(codigos::RacaCor(), "4")        -> "3"
#include <QList>
#include <QString>

namespace codigos {

struct Par {
    QString folha;    // the payroll's code as stored
    QString esocial;  // the eSocial code it is reported as
};

struct Mapa {
    QList<Par> pares;
    // Read as integers: the payroll code a blank or non-numeric value counts as.
    bool numerico = true;
    // The eSocial code of a payroll code the table does not list ("" : none).
    QString outro;
    // The code the employee screen stores for "not informed": where several
    // payroll codes give one eSocial code, that one when it is among them,
    // else the lowest.
    QString naoInformado;
};

const Mapa& RacaCor();    // RACAF_FUNC -> racaCor
const Mapa& EstCiv();     // CIVIL_FUNC -> estCiv
const Mapa& GrauInstr();  // GRAUI_FUNC -> grauInstr
const Mapa& IndPriEmpr(); // TRAIS_FUNC -> indPriEmpr
const Mapa& UndSalFixo(); // PRAIS_FUNC -> undSalFixo

// The eSocial code of a payroll code.
QString esocial(const Mapa& mapa, const QString& folha);
// The payroll code an eSocial code comes back as; a code no payroll code
// gives is kept as written.
QString folha(const Mapa& mapa, const QString& esocial);

}  // namespace codigos
