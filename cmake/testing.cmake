# SPDX-License-Identifier: GPL-3.0-or-later
# How a test executable's GoogleTest tests become CTest tests: one CTest test for each, labelled
# with its area, the folder below tests/ that defines it (`ctest -L window` runs one area), and
# with a time-out of a minute, so that a hung test fails within one. The slowest tests take a
# few seconds on one core under the sanitizers; a test that needs more gets its own measured
# bound through PROPERTIES.
#
#   gaussbell_discover_tests(<target> [NO_PRETTY_VALUES] [PROPERTIES <name> <value>...])
set(GAUSSBELL_TEST_TIMEOUT 60)

function(gaussbell_discover_tests target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "NO_PRETTY_VALUES" "" "PROPERTIES")
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME area)
    set(options)
    if(arg_NO_PRETTY_VALUES)
        list(APPEND options NO_PRETTY_VALUES)
    endif()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 ${options}
                         PROPERTIES LABELS ${area} TIMEOUT ${GAUSSBELL_TEST_TIMEOUT}
                                    ${arg_PROPERTIES})
endfunction()
