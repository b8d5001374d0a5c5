# What `cmake --install` puts where, and the Debian package that cpack makes of it.

install(TARGETS pamuri RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/world/ DESTINATION ${PAMURI_DATADIR}/world)
install(FILES ${PROJECT_SOURCE_DIR}/data/${PAMURI_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/${PAMURI_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/app-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${PAMURI_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/data/pamuri.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Read-aloud's voice, which make fetches into the build tree (never into the sources), with its
# licence and readme.
install(DIRECTORY ${CMAKE_BINARY_DIR}/voices/mei DESTINATION ${PAMURI_DATADIR}/voices OPTIONAL)

set(CPACK_PACKAGE_NAME pamuri)
set(CPACK_PACKAGE_VENDOR "The Pamuri developers")
set(CPACK_PACKAGE_CONTACT "The Pamuri developers <pamuri@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small Japanese walking and quiz game for children")
# One string, so that its semicolon stays; dpkg shows each line with a leading blank, so each
# stays under 79 columns.
set(CPACK_PACKAGE_DESCRIPTION "A girl walks step by step over a picture, talks with the places she meets
and asks little quizzes; every right answer opens more of the map. Parents
and teachers make their own maps from BMP pictures and Shift-JIS scripts,
with an edit mode to probe and paint the terrain colours. All texts are
Japanese.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://pamuri.github.io/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A font that has Japanese letters: without one the message box and the menus are empty boxes.
# The first two are the faces the game asks for; the others cover Japanese all the same.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-ipafont-mincho | fonts-noto-cjk | fonts-ipaexfont-mincho | fonts-vlgothic | fonts-takao-mincho")
# The menus' font, the window on Wayland desktops, Qt's own dialogs in Japanese, sound through the
# desktop's sound server, and the speech engine with its dictionary for read-aloud.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-ipafont-gothic, qt6-wayland, qt6-translations-l10n, pipewire-alsa | pulseaudio, open-jtalk, open-jtalk-mecab-naist-jdic")
# The package's own files that a plain install has no use for (the Debian changelog and copyright
# file), and the manual page compressed, are put in the package's tree just before it is packed.
set(PAMURI_DEBIAN_DATA ${PROJECT_SOURCE_DIR}/data/debian)
configure_file(${PROJECT_SOURCE_DIR}/cmake/deb_tree.cmake.in ${PROJECT_BINARY_DIR}/deb_tree.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/deb_tree.cmake)
include(CPack)
