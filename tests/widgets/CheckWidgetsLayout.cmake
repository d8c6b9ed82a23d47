# Fails when a file under widgets/ includes a header of client/ or buddylist/: the shared controls
# reach their program only through the interface it serves. Run as:
#     cmake -DSOURCE_DIR=<root> -P CheckWidgetsLayout.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE files ${SOURCE_DIR}/widgets/*.h ${SOURCE_DIR}/widgets/*.cpp)
set(failures 0)
foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](client|buddylist)/")
    foreach(line IN LISTS includes)
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
        message(SEND_ERROR "${shown}: ${line}")
        math(EXPR failures "${failures} + 1")
    endforeach()
endforeach()
if(failures GREATER 0)
    message(FATAL_ERROR "widgets/ includes a program's folder: see the errors above")
endif()
list(LENGTH files count)
message(STATUS "widgets layout: ${count} files, none includes client/ or buddylist/")
