# `cpack -G DEB` (or `make deb`) builds quelp_<version>_<arch>.deb from the
# install rules: the game read-only under /usr/lib/quelp, the launcher
# /usr/bin/quelp, and the desktop files. dpkg-shlibdeps fills in the shared
# libraries the program links; the audio library, which it loads at the first
# sound, the soundfont and the fonts the game draws with are named here.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "quelp")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "ZENTIX")
set(CPACK_PACKAGE_CONTACT "ZENTIX <${QUELP_MAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "spelling game for the eight Dutch vowel pairs")
# The desktop entry is written at install time with the launcher's final path,
# so the staging root must come as DESTDIR, with the prefix the package has.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX "/usr")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
# Not "games": that section wants its programs in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUELP_WEBSITE}/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Debian's own players ask for a General MIDI soundfont the same way: TimGM6mb,
# or any package that provides the default-GM.sf3 alternative.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, timgm6mb-soundfont | sf3-soundfont-gm, fonts-liberation")
# The word-list window looks a teacher's words up in Debian's Dutch word list;
# without it the window works but says nothing of words that another pair
# makes into another word. The voice that says the words aloud is loaded at
# run time as well; without it the game is played as before, by reading.
# Qt's Wayland plugin starts the game in a Wayland session that offers no
# XWayland (the game prefers XWayland wherever it is offered).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "wdutch, libespeak-ng1, espeak-ng-data, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quelp is a spelling game for Dutch-speaking children of six to nine. A word
appears with its vowel pair left out; the child steps through the eight pairs
au, ou, eu, ei, oe, ui, ie and ij with two arrows until the word looks right.
Right answers earn points by word length, and a top-10 keeps the best scores.

All texts of the game are Dutch. Teachers can edit the word lists and check
them with quelp --controleer.")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The copyright file, the changelog and the lintian overrides belong to the
# package only; they are put into the staging root after the install.
configure_file("${PROJECT_SOURCE_DIR}/packaging/changelog" "${CMAKE_BINARY_DIR}/packaging/changelog" @ONLY)
set(CPACK_QUELP_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_QUELP_BINARY_DIR "${CMAKE_BINARY_DIR}")
set(CPACK_QUELP_MAIL "${QUELP_MAIL}")
set(CPACK_QUELP_WEBSITE "${QUELP_WEBSITE}")
set(CPACK_QUELP_GZIP "${QUELP_GZIP}")
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/deb-docs.cmake")

include(CPack)
