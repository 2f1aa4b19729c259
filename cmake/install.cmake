# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --install`: the program, and on Linux a desktop entry and the icon at several sizes
# in the hicolor theme, where the desktop menu finds them, the AppStream description software
# centres list, the man page, the copyright and the changelog. `cpack -G DEB` packages the
# same for Debian, its dependencies worked out from the program's libraries.
include(GNUInstallDirs)
install(TARGETS gaussbell
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        BUNDLE DESTINATION .)
# The window, loaded only to show it, from lib/gaussbell beside bin/.
install(TARGETS gaussbell_window LIBRARY DESTINATION ${GAUSSBELL_MODULE_DIR})
# The video writer, loaded at the first video from the same folder.
install(TARGETS gaussbell_video LIBRARY DESTINATION ${GAUSSBELL_MODULE_DIR})
# The sound output, the WAV encoder and the SVG generator, loaded at their first use from the
# same folder.
install(TARGETS gaussbell_sound gaussbell_wav gaussbell_svg
        LIBRARY DESTINATION ${GAUSSBELL_MODULE_DIR})

if(UNIX AND NOT APPLE)
    install(FILES window/${GAUSSBELL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
    foreach(size 16 22 24 32 48 64 256)
        install(FILES window/icons/gaussbell-${size}.png
                DESTINATION ${icons}/${size}x${size}/apps RENAME gaussbell.png)
    endforeach()
    # The picture the program shows as its window icon is the 128-pixel one.
    install(FILES window/mainicon.png DESTINATION ${icons}/128x128/apps RENAME gaussbell.png)

    # Software centres fetch the screenshot from its address, which only a published copy of
    # docs/screenshot.png has: without one the description goes out without a screenshot.
    set(GAUSSBELL_SCREENSHOT_URL "" CACHE STRING
        "Public https address of docs/screenshot.png, for the AppStream description")
    set(GAUSSBELL_METAINFO_SCREENSHOTS "")
    if(GAUSSBELL_SCREENSHOT_URL)
        string(CONCAT GAUSSBELL_METAINFO_SCREENSHOTS
               "\n  <screenshots>\n    <screenshot type=\"default\">\n"
               "      <caption>The window after a run at size 20</caption>\n"
               "      <image>${GAUSSBELL_SCREENSHOT_URL}</image>\n"
               "    </screenshot>\n  </screenshots>")
    endif()
    set(metainfo ${PROJECT_BINARY_DIR}/${GAUSSBELL_APP_ID}.metainfo.xml)
    configure_file(packaging/gaussbell.metainfo.xml.in ${metainfo} @ONLY)
    install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

    set(docs ${CMAKE_INSTALL_DATADIR}/doc/gaussbell)
    install(FILES packaging/copyright DESTINATION ${docs})

    # Debian wants its documents compressed as gzip -9n does: the most, with no name or time.
    find_program(GAUSSBELL_GZIP gzip REQUIRED)
    set(changelog ${PROJECT_BINARY_DIR}/changelog.gz)
    add_custom_command(OUTPUT ${changelog}
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/changelog
                ${PROJECT_BINARY_DIR}/changelog
        COMMAND ${GAUSSBELL_GZIP} -9nf ${PROJECT_BINARY_DIR}/changelog
        DEPENDS packaging/changelog
        VERBATIM)
    add_custom_target(gaussbell_changelog ALL DEPENDS ${changelog})
    install(FILES ${changelog} DESTINATION ${docs})

    # The bash completion, where bash-completion looks for a command's completion when it is
    # first completed: its completionsdir below the prefix.
    set(completions ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
    find_package(PkgConfig QUIET)
    if(PKG_CONFIG_FOUND)
        execute_process(COMMAND ${PKG_CONFIG_EXECUTABLE} --define-variable=prefix=/PREFIX
                                --variable=completionsdir bash-completion
                        OUTPUT_VARIABLE asked OUTPUT_STRIP_TRAILING_WHITESPACE
                        RESULT_VARIABLE status ERROR_QUIET)
        if(status EQUAL 0 AND asked MATCHES "^/PREFIX/(.+)$")
            set(completions ${CMAKE_MATCH_1})
        endif()
    endif()
    install(FILES packaging/gaussbell.bash-completion DESTINATION ${completions}
            RENAME gaussbell)

    # The man page is the program's own --help and --version text, put in shape by help2man
    # with the keys of README's table and the examples, frame sizes, exit statuses and see
    # also of packaging/gaussbell.h2m, so that it lists every option the program has and every
    # key the README names. It runs the program just built: not where that cannot run here (a
    # cross build), nor in the sanitizer build, never installed.
    find_program(GAUSSBELL_HELP2MAN help2man)
    if(GAUSSBELL_HELP2MAN AND NOT CMAKE_CROSSCOMPILING AND NOT GAUSSBELL_SANITIZE)
        set(manpage ${PROJECT_BINARY_DIR}/gaussbell.1)
        set(sections ${PROJECT_BINARY_DIR}/gaussbell.h2m)
        add_custom_command(OUTPUT ${sections}
            COMMAND ${CMAKE_COMMAND} -DREADME=${PROJECT_SOURCE_DIR}/README.md
                    -DINCLUDE=${PROJECT_SOURCE_DIR}/packaging/gaussbell.h2m -DOUTPUT=${sections}
                    -P ${PROJECT_SOURCE_DIR}/cmake/manual_sections.cmake
            DEPENDS README.md packaging/gaussbell.h2m cmake/manual_sections.cmake
            VERBATIM)
        add_custom_command(OUTPUT ${manpage}.gz
            COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                    ${GAUSSBELL_HELP2MAN} --no-info --section=1
                    "--name=animate a growing Gaussian bell as a 3-D line chart"
                    --include=${sections} --output=${manpage} $<TARGET_FILE:gaussbell>
            COMMAND ${GAUSSBELL_GZIP} -9nf ${manpage}
            DEPENDS gaussbell ${sections}
            VERBATIM)
        add_custom_target(gaussbell_manpage ALL DEPENDS ${manpage}.gz)
        install(FILES ${manpage}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    elseif(NOT GAUSSBELL_SANITIZE)
        message(STATUS "help2man not found: no man page (Debian package help2man)")
    endif()
endif()

set(CPACK_PACKAGE_NAME gaussbell)
set(CPACK_PACKAGE_VENDOR gaussbell)
set(CPACK_PACKAGE_CONTACT "gaussbell developers <gaussbell@gaussbell.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Debian shows the long description as it is: lines of at most 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "One window with a 3-D chart, a size control and a Start button: Start\n"
       "draws thirty frames of a growing Gaussian bell, each on a display refresh\n"
       "of its own. The chart turns, zooms and pans; the run can be slowed down,\n"
       "paused, stepped through frame by frame and replayed; its values can be\n"
       "read as a table, explored point by point and heard as notes.\n"
       "\n"
       "It writes, from the window or from the command line:\n"
       "  - pictures of a frame: PNG, SVG or PDF;\n"
       "  - the whole run as an animation (GIF or WebP) or a video (MP4 or WebM);\n"
       "  - a series as sound: a WAV file;\n"
       "  - a frame as a tactile picture with braille labels, for swell paper or an\n"
       "    embosser (PDF or SVG);\n"
       "  - the values: CSV for a spreadsheet.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies are worked out from the libraries the program links: Qt, for the
# animation export giflib (libgif7) and libwebp (libwebp7, libwebpmux3), for the sound Qt
# Multimedia (libqt6multimedia6) and libsndfile (libsndfile1), for the GIF palettes
# libimagequant (libimagequant0), for the tactile picture liblouis (liblouis20), and, for the
# video module, FFmpeg's libraries. Nothing is linked statically from another package, so the
# package needs no Built-Using field.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# liblouis reads its braille tables at run time from a package of their own, which no library
# the program links names.
set(CPACK_DEBIAN_PACKAGE_DEPENDS liblouis-data)
# The program's own translations are built into it; Qt's, for the words of its dialogs (the
# file dialog's buttons, the command line's usage line), come from Debian's package.
# qt6-wayland is Qt's Wayland platform plugin: without it a Wayland desktop shows the window
# through XWayland, after Qt's note that it could not find the plugin.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
include(CPack)
