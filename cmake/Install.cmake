# Installing the game where a Linux distribution expects each part, and packaging it as a .deb.
#   bin/evenkeel                                   the game
#   share/evenkeel/                                its data files, found relative to the program
#   share/applications/org.evenkeel.EvenKeel.desktop
#   share/metainfo/org.evenkeel.EvenKeel.metainfo.xml
#   share/icons/hicolor/*/apps/org.evenkeel.EvenKeel.{png,svg}
#   share/man/man6/evenkeel.6
#   share/doc/evenkeel/{LICENSE,README.md}

set(EVENKEEL_APP_ID org.evenkeel.EvenKeel)
set(EVENKEEL_SCREENSHOT_URL "${EVENKEEL_HOMEPAGE}/screenshots" CACHE STRING
    "Where the screenshots in dist/screenshots are published, for the metainfo")
set(EVENKEEL_FULL_DATA_DIR "${CMAKE_INSTALL_FULL_DATADIR}/evenkeel")

# The program finds its data files from its own folder, so a moved prefix keeps working; a build
# that still sits in the build folder reads the source tree's assets.
file(RELATIVE_PATH EVENKEEL_DATA_FROM_BIN "${CMAKE_INSTALL_FULL_BINDIR}" "${EVENKEEL_FULL_DATA_DIR}")
target_compile_definitions(evenkeel PRIVATE EVENKEEL_DATA_FROM_BIN="${EVENKEEL_DATA_FROM_BIN}"
  EVENKEEL_BUILD_DIR="${CMAKE_BINARY_DIR}" EVENKEEL_APP_ID="${EVENKEEL_APP_ID}")

set(EVENKEEL_DIST "${CMAKE_SOURCE_DIR}/dist")
set(EVENKEEL_GENERATED "${CMAKE_BINARY_DIR}/dist")
configure_file(${EVENKEEL_DIST}/${EVENKEEL_APP_ID}.metainfo.xml.in
  ${EVENKEEL_GENERATED}/${EVENKEEL_APP_ID}.metainfo.xml @ONLY)
configure_file(${EVENKEEL_DIST}/evenkeel.6.in ${EVENKEEL_GENERATED}/evenkeel.6 @ONLY)

install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/evenkeel)
install(FILES ${EVENKEEL_DIST}/${EVENKEEL_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${EVENKEEL_GENERATED}/${EVENKEEL_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The PNG sizes are rendered from the drawing once and kept (dist/render-icons).
install(DIRECTORY ${EVENKEEL_DIST}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${EVENKEEL_DIST}/evenkeel.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${EVENKEEL_APP_ID}.svg)
install(FILES ${EVENKEEL_GENERATED}/evenkeel.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/README.md
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/evenkeel)

# cpack -G DEB (run in the build folder) makes an installable package.
set(CPACK_PACKAGE_NAME evenkeel)
set(CPACK_PACKAGE_VENDOR "Even Keel developers")
set(CPACK_PACKAGE_CONTACT "Even Keel developers <dev@evenkeel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D cargo-loading puzzle: load the ships, keep them level")
set(CPACK_PACKAGE_HOMEPAGE_URL "${EVENKEEL_HOMEPAGE}")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core | fonts-noto-core")
# The box that tells a player started from the desktop why a second copy does not start.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "zenity")
include(CPack)

# The staged-install check (install into a temp prefix and run the installed game from there)
# and the package check (the .deb's files and dependencies).
if(EVENKEEL_BUILD_TESTS)
  add_test(NAME staged_install
    COMMAND ${CMAKE_SOURCE_DIR}/tests/install/check-staged-install
      ${CMAKE_BINARY_DIR} ${EVENKEEL_APP_ID})
  set_tests_properties(staged_install PROPERTIES LABELS install SKIP_RETURN_CODE 77
    TIMEOUT 120)
  add_test(NAME deb_package
    COMMAND ${CMAKE_SOURCE_DIR}/tests/install/check-deb-package ${CMAKE_BINARY_DIR} ${EVENKEEL_APP_ID})
  set_tests_properties(deb_package PROPERTIES LABELS install SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
