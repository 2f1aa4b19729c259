# `cmake --install`: the program, and on Linux a desktop entry and the icon at several sizes
# in the hicolor theme, where the desktop menu finds them. `cpack -G DEB` packages the same
# for Debian, its dependencies worked out from the program's libraries.
include(GNUInstallDirs)
install(TARGETS gaussbell
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        BUNDLE DESTINATION .)

if(UNIX AND NOT APPLE)
    install(FILES window/gaussbell.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
    foreach(size 16 22 24 32 48 64 256)
        install(FILES window/icons/gaussbell-${size}.png
                DESTINATION ${icons}/${size}x${size}/apps RENAME gaussbell.png)
    endforeach()
    # The picture the program shows as its window icon is the 128-pixel one.
    install(FILES window/mainicon.png DESTINATION ${icons}/128x128/apps RENAME gaussbell.png)
endif()

set(CPACK_PACKAGE_NAME gaussbell)
set(CPACK_PACKAGE_VENDOR gaussbell)
set(CPACK_PACKAGE_CONTACT "gaussbell developers <gaussbell@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "One window with a 3-D chart, a size control and a Start button: Start draws thirty frames of a growing Gaussian bell.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
