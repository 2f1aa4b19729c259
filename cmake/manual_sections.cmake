# SPDX-License-Identifier: GPL-3.0-or-later
# Run as `cmake -P` at build time: writes help2man's include file for the man page, OUTPUT, as
# INCLUDE (the examples, frame sizes, exit statuses and see also of packaging/gaussbell.h2m)
# with a KEYS section made from the keys table of README, so that the manual names the keys
# the README names, in its words. Each row becomes a tagged paragraph: the focus and the key,
# then what it does.
file(READ ${README} Text)
# Markdown's semicolons are text here, never CMake's list separators.
string(REPLACE ";" "@SEMICOLON@" Text "${Text}")
string(REPLACE "\n" ";" Lines "${Text}")

set(keys "[KEYS]\n")
set(inside FALSE)
set(intro "")
foreach(line IN LISTS Lines)
    if(line STREQUAL "### Keys")
        set(inside TRUE)
        continue()
    endif()
    if(NOT inside)
        continue()
    endif()
    if(line MATCHES "^#")
        break()
    endif()
    # In roff a hyphen is \-, a backslash \e; a word in backquotes is set in bold, a word in
    # asterisks too.
    string(REPLACE "\\" "\\e" line "${line}")
    string(REPLACE "-" "\\-" line "${line}")
    string(REGEX REPLACE "`([^`]*)`" "\\\\fB\\1\\\\fR" line "${line}")
    string(REGEX REPLACE "\\*\\*([^*]*)\\*\\*" "\\\\fB\\1\\\\fR" line "${line}")
    if(line MATCHES "^\\| \\\\-\\\\-\\\\-")
        continue() # the table's rule
    endif()
    if(line MATCHES "^\\| focus \\|")
        continue() # the table's head
    endif()
    if(line MATCHES "^\\| ([^|]*) \\| ([^|]*) \\| ([^|]*) \\|$")
        string(APPEND keys ".TP\n\\fI${CMAKE_MATCH_1}\\fR: ${CMAKE_MATCH_2}\n${CMAKE_MATCH_3}\n")
    elseif(line STREQUAL "")
        if(NOT intro STREQUAL "")
            string(APPEND keys "${intro}\n")
            set(intro "")
        endif()
    else()
        string(APPEND intro "${line}\n")
    endif()
endforeach()
if(NOT keys MATCHES "\\.TP")
    message(FATAL_ERROR "${README} has no keys table under \"### Keys\"")
endif()
string(REPLACE "@SEMICOLON@" ";" keys "${keys}")
file(READ ${INCLUDE} included)
file(WRITE ${OUTPUT} "${keys}${included}")
