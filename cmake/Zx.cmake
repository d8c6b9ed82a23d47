# zx_inputs_present(out sources deps): the shared lists in fuzz/ and bench/ may name modules that
# are not in this tree; out is TRUE only when every source file and dependency target exists.
function(zx_inputs_present out sources deps)
    set(${out} TRUE PARENT_SCOPE)
    foreach(dep IN LISTS deps)
        if(NOT TARGET ${dep})
            set(${out} FALSE PARENT_SCOPE)
        endif()
    endforeach()
    foreach(src IN LISTS sources)
        if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${src})
            set(${out} FALSE PARENT_SCOPE)
        endif()
    endforeach()
endfunction()

# zx_library(name SOURCES ... DEPS ...): a static library of the suite.
function(zx_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# zx_test(name SOURCES ... DEPS ...): a GoogleTest program; each test case runs as its own
# CTest test with a time-out, so a hung case fails alone and ctest can run them in parallel.
function(zx_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    # Test code is compiled without optimisation (the code under test keeps the build's own
    # flags): it halves the tests' share of a cold build and they spend their time waiting anyway.
    target_compile_options(${name} PRIVATE -O0)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()

# zx_fuzz(name SOURCES ... DEPS ...): a libFuzzer target; CTest runs it once over its saved
# corpus in fuzz/corpus/<name> so that every crash found so far stays fixed.
function(zx_fuzz name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    zx_inputs_present(present "${ARG_SOURCES}" "${ARG_DEPS}")
    if(NOT present)
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    set(corpus ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
    add_test(NAME ${name}_corpus COMMAND ${name} -runs=0 ${corpus})
    set_tests_properties(${name}_corpus PROPERTIES TIMEOUT 300)
endfunction()

# zx_bench(name SOURCES ... DEPS ...): a Google Benchmark program (built in CI, never run there).
function(zx_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    zx_inputs_present(present "${ARG_SOURCES}" "${ARG_DEPS}")
    if(NOT present)
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark Threads::Threads)
endfunction()
