# SPDX-License-Identifier: GPL-3.0-or-later
# GoogleTest for the core-only builds: the system's where it has one for the target, else
# built here from its sources (Debian's googletest package puts them in /usr/src), as the
# Windows cross build needs.
find_package(GTest QUIET)
if(NOT GTest_FOUND)
    set(GAUSSBELL_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${GAUSSBELL_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL SYSTEM)
    # GoogleTest 1.12 names its targets GTest::gtest and GTest::gtest_main itself.
endif()
