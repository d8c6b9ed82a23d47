# zx_resources(target SCRIPT file): compiles the resource script with zxrc at build time and
# links the blob into the target (an object library holds a program's blob for the programs that
# link it). A program registers its blob when it starts (it links the
# platform's resources module for that); a shared library exports it as ZxResourceBlob, where
# LoadLibrary finds it, and needs no library of ours. Files the script reads are dependencies.
include_guard(GLOBAL)

function(zx_resources target)
    cmake_parse_arguments(ARG "" "SCRIPT" "" ${ARGN})
    if(NOT ARG_SCRIPT)
        message(FATAL_ERROR "zx_resources(${target}): SCRIPT is required")
    endif()
    get_filename_component(script ${ARG_SCRIPT} ABSOLUTE)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
        set(kind --library)
    elseif(type STREQUAL "EXECUTABLE")
        set(kind --program)
        target_link_libraries(${target} PRIVATE zx_platform_resources)
    elseif(type STREQUAL "OBJECT_LIBRARY")
        # A program's resources kept apart, for the program and its tests to link.
        set(kind --program)
        target_link_libraries(${target} PUBLIC zx_platform_resources)
    else()
        message(FATAL_ERROR "zx_resources(${target}): only programs and shared libraries carry resources")
    endif()
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
    add_custom_command(
        OUTPUT ${out}
        COMMAND zxrc ${kind} -o ${out} -d ${out}.d ${script}
        DEPENDS zxrc ${script}
        DEPFILE ${out}.d
        COMMENT "Compiling resources of ${target}"
        VERBATIM)
    target_sources(${target} PRIVATE ${out})
    # The blob is compiled on its own: it is large, changes with the script, not with the code.
    set_source_files_properties(${out} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
