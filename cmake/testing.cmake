# SPDX-License-Identifier: GPL-3.0-or-later
# How a test executable's GoogleTest tests become CTest tests: one CTest test for each, labelled
# with its area, the folder below tests/ that defines it (`ctest -L window` runs one area), and
# with a time-out of a minute, so that a hung test fails within one. Almost every test takes
# well under ten seconds, on one core and under the sanitizers too; the few slow ones are named
# with gaussbell_slow_tests below, which starts them first and gives those that need it a
# measured bound of their own.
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

# The slow tests of <target>, those whose names match <regex>: COST is what one takes on two
# cores, measured, so that CTest starts them first and they run beside the quick ones instead
# of ending the suite alone; TIMEOUT, where given, replaces the minute for those that can take
# longer on one core, measured there. CTest reads this after the file in which the discovered
# tests are made, from whose list of names (<target>_TESTS) it picks.
#
#   gaussbell_slow_tests(<target> <regex> COST <seconds> [TIMEOUT <seconds>])
function(gaussbell_slow_tests target regex)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "COST;TIMEOUT" "")
    set(properties COST ${arg_COST})
    if(arg_TIMEOUT)
        list(APPEND properties TIMEOUT ${arg_TIMEOUT})
    endif()
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_slow_tests.cmake")
    get_property(written DIRECTORY PROPERTY GAUSSBELL_SLOW_TEST_SCRIPTS)
    if(NOT script IN_LIST written)
        file(WRITE "${script}" "")
        set_property(DIRECTORY APPEND PROPERTY GAUSSBELL_SLOW_TEST_SCRIPTS "${script}")
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
    endif()
    string(JOIN " " properties ${properties})
    file(APPEND "${script}"
         "foreach(test IN LISTS ${target}_TESTS)\n"
         "    if(test MATCHES [=[${regex}]=])\n"
         "        set_tests_properties(\"\${test}\" PROPERTIES ${properties})\n"
         "    endif()\n"
         "endforeach()\n")
endfunction()
