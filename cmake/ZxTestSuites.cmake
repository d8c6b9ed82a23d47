# Run by CTest before the tests (a test directory's TEST_INCLUDE_FILES): asks a test program
# (ZX_TEST_PROGRAM) for its suites and adds one CTest test per suite, which the program runs with
# each case in a child of its own (testing/runner). ZX_TEST_NAME names the program in messages,
# ZX_CASE_TIMEOUT is each case's limit in seconds before the deadline factor, ZX_TEST_DIR the
# directory the cases run in, ZX_BUILD_DEADLINE_FACTOR the build's part of the factor.
if(NOT EXISTS "${ZX_TEST_PROGRAM}")
    add_test("${ZX_TEST_NAME}_NOT_BUILT" "${ZX_TEST_NAME}_NOT_BUILT")
    return()
endif()
execute_process(COMMAND "${ZX_TEST_PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${ZX_TEST_DIR}" OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ZX_TEST_NAME} --gtest_list_tests failed (${status}):\n${listing}")
endif()
# The program stretches each case's limit by the deadline factor (testing/support/Deadline.h), read
# from the environment CTest runs it in, which is this one; CTest's limit stretches at least as far.
include("${CMAKE_CURRENT_LIST_DIR}/ZxDeadlineFactor.cmake")
math(EXPR deadline_factor "${zx_environment_deadline_factor} * ${ZX_BUILD_DEADLINE_FACTOR}")
# Suite lines start in the first column ("Suite.  # TypeParam = ..."), case lines are indented.
string(REPLACE ";" "" listing "${listing}")
string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
set(cases 0)
macro(zx_add_suite)
    if(suite AND NOT suite MATCHES "^DISABLED_" AND cases GREATER 0)
        # CTest's limit only backs up the program's own limit of each case.
        math(EXPR limit "${ZX_CASE_TIMEOUT} * ${deadline_factor} * ${cases} + 60")
        add_test("${suite}" "${ZX_TEST_PROGRAM}" "--zx_cases_in_children=${suite}"
            "--zx_case_timeout=${ZX_CASE_TIMEOUT}")
        set_tests_properties("${suite}" PROPERTIES WORKING_DIRECTORY "${ZX_TEST_DIR}" TIMEOUT ${limit}
            SKIP_RETURN_CODE 77)
    endif()
endmacro()
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ].*)\\.$")
        set(next_suite "${CMAKE_MATCH_1}")
        zx_add_suite()
        set(suite "${next_suite}")
        set(cases 0)
    elseif(line MATCHES "^  [^ ]" AND NOT line MATCHES "^  DISABLED_")
        math(EXPR cases "${cases} + 1")
    endif()
endforeach()
zx_add_suite()
