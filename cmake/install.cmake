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
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/data/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Read-aloud's voice, which make fetches into the build tree (never into the sources), with its
# licence and readme.
install(DIRECTORY ${CMAKE_BINARY_DIR}/voices/mei DESTINATION ${PAMURI_DATADIR}/voices OPTIONAL)

set(CPACK_PACKAGE_NAME pamuri)
set(CPACK_PACKAGE_VENDOR "The Pamuri developers")
set(CPACK_PACKAGE_CONTACT "The Pamuri developers <pamuri@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small Japanese walking and quiz game for children")
set(CPACK_PACKAGE_DESCRIPTION
    "A girl walks step by step over a picture, talks with the places she meets and asks\n"
    "little quizzes; every right answer opens more of the map. Parents and teachers make\n"
    "their own maps from BMP pictures and Shift-JIS scripts, with an edit mode to probe and\n"
    "paint the terrain colours. All texts are Japanese.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://pamuri.github.io/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The message font, the window on Wayland desktops, sound through the desktop's sound server, and
# the speech engine with its dictionary for read-aloud.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-ipafont-gothic, fonts-ipafont-mincho, qt6-wayland, pipewire-alsa | pulseaudio, open-jtalk, open-jtalk-mecab-naist-jdic")
include(CPack)
