# The installed game: the executable in bin/, what it reads in share/hexhop/ (where it looks
# first, beside its own folder), a desktop entry and its icon; and a Debian package of the same,
# built with `cpack -G DEB` in the build folder.
install(TARGETS hexhop RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/hexhop)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/hexhop.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/hexhop.svg
        DESTINATION share/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME hexhop)
set(CPACK_PACKAGE_VENDOR "HexHop")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "one-finger arcade game: hop down a track of hexagonal tiles")
set(CPACK_PACKAGE_DESCRIPTION
    "A character hops down a track of hexagonal tiles, dodging lava, holes, ice, glue and \
blockers, across worlds of eight phases, with characters and boots to win or buy.")
set(CPACK_PACKAGE_CONTACT "HexHop developers <hexhop@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the executable links, with the versions dpkg-shlibdeps reads from them, and the
# two it opens itself once running, which dpkg-shlibdeps cannot see: the sound mixer (whose
# play and load calls are functions from 2.6 on) and libcurl (protocol lists by name from 7.85).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0 (>= 2.6.0), libcurl4 (>= 7.85.0)")
include(CPack)
