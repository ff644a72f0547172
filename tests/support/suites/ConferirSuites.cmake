# The check of the per-suite registration (cmake/EsocialTestSuitesList.cmake):
# lists the suites of PROGRAM (SuitesAmostra.cpp) as the build does, into a
# folder of its own, runs ctest there and compares each suite's outcome with
# the one expected. Fails with the first difference.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(PROGRAM_NAME amostra)
set(WORKING_DIRECTORY "${WORK}")
set(OUTPUT "${WORK}/CTestTestfile.cmake")
set(LABELS amostra)
set(ENVIRONMENT "")
include("${SCRIPT}")

execute_process(COMMAND "${CTEST}" --test-dir "${WORK}"
    OUTPUT_VARIABLE saida ERROR_VARIABLE saida RESULT_VARIABLE resultado)

set(esperados
    "Passa|Passed"
    "TodosPulados|Skipped"
    "DoisPulados|Skipped"
    "PuladoEFalho|Failed"
    "Lista/Parametros|Passed"
    "Estranhos/Abre|Passed"
    "Estranhos/Fecha|Skipped")
list(LENGTH esperados total)
if(NOT saida MATCHES "tests? failed out of ${total}\n")
    message(FATAL_ERROR "Esperados ${total} testes, um por suite ligada:\n${saida}")
endif()
foreach(linha IN LISTS esperados)
    string(REPLACE "|" ";" linha "${linha}")
    list(GET linha 0 suite)
    list(GET linha 1 estado)
    if(NOT saida MATCHES "Test +#[0-9]+: amostra:${suite} \\.+ *(\\*\\*\\*)?${estado} ")
        message(FATAL_ERROR "amostra:${suite} deveria dar ${estado}:\n${saida}")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
