# Read by CTest as it starts (from a test directory's TEST_INCLUDE_FILES): sets
# zx_environment_deadline_factor to the environment's ZX_TEST_DEADLINE_FACTOR as the tests read it
# (testing/support/Deadline.h: digits, maybe a point and digits, from 1 to 100), rounded up to a
# whole number for CTest's limits; 1 where the tests would not read it.
set(zx_environment_deadline_factor 1)
if("$ENV{ZX_TEST_DEADLINE_FACTOR}" MATCHES "^([0-9]+)(\\.([0-9]*))?$")
    set(whole ${CMAKE_MATCH_1})
    if(CMAKE_MATCH_3 MATCHES "[1-9]")
        math(EXPR whole "${whole} + 1")
    endif()
    if(whole GREATER_EQUAL 1 AND whole LESS_EQUAL 100)
        set(zx_environment_deadline_factor ${whole})
    endif()
endif()
