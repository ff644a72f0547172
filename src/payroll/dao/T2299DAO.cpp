#include "T2299DAO.h"

#include "payroll/dao/RecordReader.h"
#include "payroll/dao/RecordWriter.h"

using payroll::StepKind;
using payroll::WriteRule;
using payroll::WriteStep;

namespace {

const WriteStep RescisaoWrite{
    StepKind::Update,
    &TTabFpResc::staticMeta(),
    {{"COMPE_RESC", "COMPE_RESC"}, {"EMPRE_RESC", "EMPRE_RESC"}, {"FUNCI_RESC", "FUNCI_RESC"},
     {"TIPOR_RESC", "TIPOR_RESC"}},
    {{"MOESO_RESC", WriteRule::NullIfBelowOne},
     {"DTRES_RESC", WriteRule::NullIfNoDate},
     {"PROJE_RESC", WriteRule::NullIfNoDate},
     {"TPAVI_RESC", WriteRule::NullIfBlank},
     {"CEROB_RESC"}},
};

}  // namespace

std::unique_ptr<TTabFpResc> T2299DAO::Obter(int nEmpresa, int nFuncionario, const QString& cCompetencia,
                                            int nTipoResc) const
{
    return payroll::readRecord<TTabFpResc>(*this, {{"EMPRE_RESC", nEmpresa},
                                                   {"FUNCI_RESC", nFuncionario},
                                                   {"COMPE_RESC", cCompetencia},
                                                   {"TIPOR_RESC", nTipoResc}});
}

bool T2299DAO::Gravar(const TTabFpResc& Obj) const
{
    return payroll::gravar(*this, {{RescisaoWrite, Obj}});
}
