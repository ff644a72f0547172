#pragma once
// Every record class of the payroll tables.
#include "payroll/records/CompanyRecords.h"
#include "payroll/records/EmployeeRecords.h"
#include "payroll/records/RecordBase.h"
#include "payroll/records/TableRecords.h"
