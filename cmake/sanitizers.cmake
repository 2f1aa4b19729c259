# SPDX-License-Identifier: GPL-3.0-or-later
# Sanitizer and fuzzer builds, with each compiler's own flags.
if(GAUSSBELL_SANITIZE)
    if(MSVC)
        # MSVC has AddressSanitizer but no UndefinedBehaviorSanitizer.
        add_compile_options(/fsanitize=address /Zi)
    elseif(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        # Every finding fails: a sanitizer report must not scroll past as a warning.
        add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                            -fno-omit-frame-pointer)
        add_link_options(-fsanitize=address,undefined)
    else()
        message(FATAL_ERROR "GAUSSBELL_SANITIZE: no sanitizer flags known for ${CMAKE_CXX_COMPILER_ID}")
    endif()
endif()

if(GAUSSBELL_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "GAUSSBELL_FUZZ needs clang's libFuzzer: configure with the fuzz preset")
endif()
