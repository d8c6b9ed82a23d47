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

# Unity builds: the sources of a library or test program are compiled in batches, each batch one
# translation unit that includes its sources one after another, so that the standard library and
# GoogleTest headers are parsed once a batch instead of once a file (most of a cold build's time).
# ZX_UNITY=OFF compiles file by file again, to check a file on its own.
# The rule for a source file of these targets: what the file keeps to itself (a static function or
# variable, a name in an anonymous namespace, a macro, a using-directive) must not meet what another
# source file of the same target keeps to itself, in whatever order the batches put them (they are
# cut anew as files come and go). So give a file-local helper a name that says what it does for
# this file (`kComboId`, not `kId`); put a helper that two files need once into a shared header;
# put a file whose many helpers share names with another file's into a namespace of its own inside
# the anonymous one (`namespace { namespace allcontrols { ... } }`); #undef a macro at the end of
# the file that defines it. A `using namespace` at file scope reaches the files after it in the
# batch too: the names it brings in must not meet theirs. A fixture in an anonymous namespace has
# its TEST_Fs in that namespace too (GCC warns otherwise when the file is part of a batch). A file that cannot follow the rule (a generated
# source, a file that includes a header which leaks macros) opts out in its folder's
# CMakeLists.txt, after the target is made:
#     set_source_files_properties(File.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# and a whole target with set_target_properties(target PROPERTIES UNITY_BUILD OFF).
option(ZX_UNITY "Compile libraries and test programs as unity builds" ON)
set(ZX_UNITY_BATCH 32 CACHE STRING "Sources in one unity batch")

function(zx_unity target)
    if(ZX_UNITY)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZX_UNITY_BATCH})
    endif()
endfunction()

# zx_library(name [SHARED] SOURCES ... DEPS ...): a library of the suite. The platform's modules
# and the communication library are SHARED: one copy of their state per process (window table,
# message core, clock, current resource module), whether the code runs in a program or in a
# plug-in it loads. They land in the build's bin folder beside the programs, which find them
# there (RPATH $ORIGIN; $ORIGIN/.. from bin/plugins). Other libraries are static.
function(zx_library name)
    cmake_parse_arguments(ARG "SHARED" "" "SOURCES;DEPS" ${ARGN})
    if(ARG_SHARED)
        add_library(${name} SHARED ${ARG_SOURCES})
        # Calls inside a library need not go through the PLT: nothing replaces its functions.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_compile_options(${name} PRIVATE -fno-semantic-interposition)
        endif()
        # Every library links what it uses. Sanitizer and coverage hooks come from the program's
        # runtime, so the check is left to the plain build.
        if(NOT ZX_SANITIZE AND NOT ZX_FUZZ)
            target_link_options(${name} PRIVATE LINKER:--no-undefined)
        endif()
    else()
        add_library(${name} STATIC ${ARG_SOURCES})
    endif()
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    zx_unity(${name})
    if(ZX_FUZZ)
        # Coverage instrumentation for the libraries, so the fuzz targets steer by what the readers
        # do; test programs and tools do without it.
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
endfunction()

# Tests stretch their waits by the environment's ZX_TEST_DEADLINE_FACTOR times this factor of
# the build (testing/support/Deadline.h): sanitized code runs a few times slower.
if(ZX_SANITIZE)
    set(ZX_TEST_BUILD_DEADLINE_FACTOR 3)
else()
    set(ZX_TEST_BUILD_DEADLINE_FACTOR 1)
endif()

# zx_test(name SOURCES ... DEPS ... [TIMEOUT seconds]): a GoogleTest program. CTest runs it a
# suite at a time, each case in a child forked from the program (testing/runner): every case
# starts as in a program of its own and fails alone when it hangs past TIMEOUT (per case, times
# the deadline factor), while
# the program is loaded once per suite. A suite whose cases all skip themselves (GTEST_SKIP: no
# display tool, not root, ...) is reported as skipped.
function(zx_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    # Test code is compiled without optimisation (the code under test keeps the build's own
    # flags): it halves the tests' share of a cold build and they spend their time waiting anyway.
    target_compile_options(${name} PRIVATE -O0)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} zx_test_main GTest::gtest GTest::gmock Threads::Threads)
    zx_unity(${name})
    # The suites are read from the program when CTest starts, as it is then.
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
    file(GENERATE OUTPUT ${include_file} CONTENT
        "set(ZX_TEST_PROGRAM [==[$<TARGET_FILE:${name}>]==])
set(ZX_TEST_NAME ${name})
set(ZX_TEST_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(ZX_CASE_TIMEOUT ${ARG_TIMEOUT})
set(ZX_BUILD_DEADLINE_FACTOR ${ZX_TEST_BUILD_DEADLINE_FACTOR})
include([==[${CMAKE_SOURCE_DIR}/cmake/ZxTestSuites.cmake]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# zx_fuzz(name SOURCES ... DEPS ... [CORPUS_FLAGS ...]): a libFuzzer target; CTest runs it once over
# its saved corpus in fuzz/corpus/<name> so that every crash found so far stays fixed. CORPUS_FLAGS
# are libFuzzer flags for that run, e.g. "-timeout=2" so that an input whose cost grows faster than
# its length fails the test instead of only slowing it down.
function(zx_fuzz name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;CORPUS_FLAGS" ${ARGN})
    zx_inputs_present(present "${ARG_SOURCES}" "${ARG_DEPS}")
    if(NOT present)
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    # The target's own code only hands inputs to the libraries, which keep the build's
    # optimisation: unoptimised, it compiles in about a third less time.
    target_compile_options(${name} PRIVATE -O0 -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    set(corpus ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
    add_test(NAME ${name}_corpus COMMAND ${name} ${ARG_CORPUS_FLAGS} -runs=0 ${corpus})
    # The limit of the whole run stretches by the environment's deadline factor, read when CTest
    # starts.
    set(limit_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_limit.cmake)
    file(WRITE ${limit_file} "include([==[${CMAKE_SOURCE_DIR}/cmake/ZxDeadlineFactor.cmake]==])
math(EXPR limit \"300 * \${zx_environment_deadline_factor}\")
set_tests_properties(${name}_corpus PROPERTIES TIMEOUT \${limit})
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${limit_file})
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

# zx_folder(name [FOLDERS dir ...] DEPS ...): the library of a feature folder of client/, made of the
# folder's own sources, or of the listed subfolders' where folders call each other and so share one
# target. A folder of interfaces only is an interface library. client/README.md says which folders
# each may use.
function(zx_folder name)
    cmake_parse_arguments(ARG "" "" "FOLDERS;DEPS" ${ARGN})
    set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
    if(ARG_FOLDERS)
        list(TRANSFORM ARG_FOLDERS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE dirs)
    endif()
    set(sources)
    foreach(dir IN LISTS dirs)
        file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    if(sources)
        zx_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# Suites of this directory's test programs that CTest runs alone: the ones that drive a real
# display or a real browser, whose timing goes on a machine busy with other tests. Call it after
# the zx_test that makes them, so that the suites exist when the properties are set.
function(zx_run_alone tag)
    set(file ${CMAKE_CURRENT_BINARY_DIR}/${tag}_alone.cmake)
    file(WRITE ${file} "set_tests_properties(${ARGN} PROPERTIES RUN_SERIAL TRUE)\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()
