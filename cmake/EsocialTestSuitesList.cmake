# Run at build time by esocial_add_test_suites (EsocialTestSuites.cmake): lists
# PROGRAM's GoogleTest suites and writes OUTPUT, the ctest file that registers
# one test per suite. Disabled suites and cases are left out, as GoogleTest
# leaves them out of a run.
execute_process(
    COMMAND "${PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${WORKING_DIRECTORY}"
    TIMEOUT 60
    RESULT_VARIABLE resultado
    OUTPUT_VARIABLE saida
    ERROR_VARIABLE erros)
if(NOT resultado EQUAL 0)
    file(REMOVE "${OUTPUT}")
    message(FATAL_ERROR "${PROGRAM_NAME} não listou seus testes (${resultado}):\n${saida}\n${erros}")
endif()

# One line per suite ("Suite." or "Prefix/Suite.  # TypeParam = ...") followed
# by its cases, indented. A case's comment (its parameter's value) may hold any
# character: those that would split or join the items of a CMake list (";",
# "[", "]", "\\") are made "_" before the output is split into lines (no name
# of a suite or case holds one).
set(suites "")
set(suite "")
string(REGEX REPLACE "[][;\\]" "_" saida "${saida}")
string(REGEX MATCHALL "[^\n]+" linhas "${saida}")
foreach(linha IN LISTS linhas)
    if(linha MATCHES "^([^ ][^ ]*)\\.( .*)?$")
        set(suite "${CMAKE_MATCH_1}")
        if(suite MATCHES "(^|/)DISABLED_")
            set(suite "")
        endif()
    elseif(suite AND linha MATCHES "^  ([^ ]+)")
        if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
            if(NOT DEFINED casos_${suite})
                list(APPEND suites "${suite}")
                set(casos_${suite} 0)
            endif()
            math(EXPR casos_${suite} "${casos_${suite}} + 1")
        endif()
    endif()
endforeach()

set(texto "")
foreach(suite IN LISTS suites)
    set(nome "${PROGRAM_NAME}:${suite}")
    string(APPEND texto
        "add_test([=[${nome}]=] [=[${PROGRAM}]=] [=[--gtest_filter=${suite}.*]=])\n"
        "set_tests_properties([=[${nome}]=] PROPERTIES\n"
        "  WORKING_DIRECTORY [=[${WORKING_DIRECTORY}]=]\n"
        "  LABELS [=[${LABELS}]=]\n"
        "  ENVIRONMENT [=[${ENVIRONMENT}]=]\n"
        # Skipped when every case of the suite was (none failed, none passed).
        "  SKIP_REGULAR_EXPRESSION [=[\\[  SKIPPED \\] ${casos_${suite}} tests?, listed below:]=]\n"
        # Without timings of an earlier run, ctest starts the costly first:
        # the suites with more cases.
        "  COST ${casos_${suite}})\n")
endforeach()
file(WRITE "${OUTPUT}" "${texto}")
