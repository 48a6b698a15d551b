# Installation and the Debian package: the binary in bin/, the content in share/quellorbits/
# (found by the binary relative to its own location), a desktop entry and hicolor icons.
include(GNUInstallDirs)

install(TARGETS quellorbits RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quellorbits
        PATTERN ".*" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/quellorbits.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/quellorbits.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The icon's PNG sizes, rasterised from its SVG by SDL2_image at build time.
add_executable(qo_icon_raster ${PROJECT_SOURCE_DIR}/packaging/icon_raster.cpp)
target_link_libraries(qo_icon_raster PRIVATE PkgConfig::SDL2)
set(qo_icon_pngs)
foreach(size 16 24 32 48 64 128 256 512)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/quellorbits.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:qo_icon_raster>
            ${PROJECT_SOURCE_DIR}/packaging/quellorbits.svg ${size} ${png}
    DEPENDS qo_icon_raster ${PROJECT_SOURCE_DIR}/packaging/quellorbits.svg
    COMMENT "Rasterising the ${size}px icon"
    VERBATIM)
  list(APPEND qo_icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(qo_icons ALL DEPENDS ${qo_icon_pngs})

set(CPACK_PACKAGE_NAME quellorbits)
set(CPACK_PACKAGE_VENDOR "Quell Orbits")
set(CPACK_PACKAGE_CONTACT "Quell Orbits maintainers <maintainers@quellorbits.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Quell Orbits is a single-player vertical shooter for phones, steered by dragging one finger. On the desktop it plays in a window with the mouse as the finger.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY quellorbits)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The C and C++ runtime, curl, OpenSSL, oneTBB, pugixml and zlib come from the binary's own links
# (dpkg-shlibdeps); SDL2 and its libraries are opened at run time, so they are named here, with
# the CJK font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0, libsdl2-image-2.0-0, libsdl2-ttf-2.0-0, libsdl2-mixer-2.0-0, fonts-noto-cjk")
set(CPACK_GENERATOR DEB)
include(CPack)
