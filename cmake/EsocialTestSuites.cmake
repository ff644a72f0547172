# One ctest test per GoogleTest suite of a test program: the program runs once
# per suite (--gtest_filter=<suite>.*) instead of once per case. Starting a
# test program costs more than most of its cases (the dynamic loader, the
# embedded engine's start and its search for the ICU libraries, the unmapping
# of all that on exit), so one process per case spent most of the suite's
# processor time on starting and stopping. Each suite still runs in a process
# of its own, as its cases were written to, and a failing case is named in the
# suite's output ("[  FAILED  ] Suite.Case").
#
# The suites are listed after each link of the program (--gtest_list_tests)
# into <program>_suites.cmake, which ctest reads. A suite whose every case was
# skipped counts as skipped.
set(ESOCIAL_TEST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/EsocialTestSuitesList.cmake")

# esocial_add_test_suites(<program> [LABELS <label>...] [ENVIRONMENT <var=value>...])
# registers <program>'s suites as tests named "<program>:<suite>", in the
# program's build folder, each with the labels and environment given.
function(esocial_add_test_suites program)
    cmake_parse_arguments(S "" "" "LABELS;ENVIRONMENT" ${ARGN})
    set(lista "${CMAKE_CURRENT_BINARY_DIR}/${program}_suites.cmake")
    set(inclusao "${CMAKE_CURRENT_BINARY_DIR}/${program}_suites_include.cmake")
    add_custom_command(TARGET ${program} POST_BUILD
        COMMAND "${CMAKE_COMMAND}"
            -D "PROGRAM=$<TARGET_FILE:${program}>"
            -D "PROGRAM_NAME=${program}"
            -D "WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}"
            -D "OUTPUT=${lista}"
            -D "LABELS=${S_LABELS}"
            -D "ENVIRONMENT=${S_ENVIRONMENT}"
            -P "${ESOCIAL_TEST_SUITES_SCRIPT}"
        BYPRODUCTS "${lista}"
        VERBATIM)
    # Before the first link there is no list: a test that fails says so.
    file(WRITE "${inclusao}"
        "if(EXISTS \"${lista}\")\n"
        "  include(\"${lista}\")\n"
        "else()\n"
        "  add_test(${program}_NOT_BUILT ${program}_NOT_BUILT)\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${inclusao}")
endfunction()
