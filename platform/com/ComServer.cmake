# zx_com_server(name SOURCES ... DEPS ... [OUTPUT_DIRECTORY dir]): an in-process server module, a
# shared library whose only exports are the four Dll* functions (its own code is built with
# hidden visibility, and the static libraries it links stay private to it). The platform and the
# communication library are not copied into it: it needs their shared libraries, the same ones
# the program that loads it uses, so both see one window table, message core, clock and
# resource state. It goes to
# <build>/bin/plugins, the one folder servers are loaded from, unless OUTPUT_DIRECTORY says
# otherwise. Include this file from the CMakeLists.txt that builds a server.
function(zx_com_server name)
    cmake_parse_arguments(ARG "" "OUTPUT_DIRECTORY" "SOURCES;DEPS" ${ARGN})
    if(NOT ARG_OUTPUT_DIRECTORY)
        set(ARG_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/plugins)
    endif()
    add_library(${name} SHARED ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} zx_platform_com)
    set_target_properties(${name} PROPERTIES
        PREFIX ""
        LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY}
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    target_link_options(${name} PRIVATE LINKER:--exclude-libs,ALL)
    if(NOT ZX_SANITIZE AND NOT ZX_FUZZ)
        target_link_options(${name} PRIVATE LINKER:--no-undefined)
    endif()
endfunction()
