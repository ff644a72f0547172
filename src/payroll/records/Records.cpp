/*
 * Gathers the metadata of the record classes into one list, so that code can walk the tables
 * without naming each class.
 */
#include "Records.h"

namespace payroll {

const std::vector<const RecordMeta*>& allRecordMetas()
{
    // Built on the first call, in a thread-safe way, and then shared. The pointers are not owned
    // and refer to what each staticMeta() returns. A new record class has to be added here by
    // hand, or code that walks this list will not see it.
    static const std::vector<const RecordMeta*> metas{
        &TTabGrEmpr::staticMeta(),
        &TTabGrEmp2::staticMeta(),
        &TTabFiEmpr::staticMeta(),
        &TTabGrMuni::staticMeta(),
        &TTabEs1010::staticMeta(),
        &TTabFpFunc::staticMeta(),
        &TTabFpFun2::staticMeta(),
        &TTabFpFun3::staticMeta(),
        &TTabFpEstg::staticMeta(),
        &TTabFpDepe::staticMeta(),
        &TTabFpHorj::staticMeta(),
        &TTabFpHorc::staticMeta(),
        &TTabFpAfas::staticMeta(),
        &TTabFpAtaf::staticMeta(),
        &TTabFpFeri::staticMeta(),
        &TTabFpAvis::staticMeta(),
        &TTabFpResc::staticMeta(),
        &TTabFpCat1::staticMeta(),
        &TTabFpCat2::staticMeta(),
        &TTabFpCat3::staticMeta(),
        &TTabFpFicc::staticMeta(),
        &TTabFpFici::staticMeta(),
        &TTabFpLoca::staticMeta(),
        &TTabFpEven::staticMeta(),
        &TTabFpBasu::staticMeta(),
        &TTabFpLota::staticMeta(),
        &TTabFpCarg::staticMeta(),
        &TTabFpJor1::staticMeta(),
        &TTabFpJor2::staticMeta(),
        &TTabFpAmb1::staticMeta(),
        &TTabFpAmb2::staticMeta(),
        &TTabFpProc::staticMeta(),
        &TTabFpSusp::staticMeta(),
    };
    return metas;
}

}  // namespace payroll
