# SPDX-License-Identifier: GPL-3.0-or-later
# make package: a Debian package of what `cmake --install` puts under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kvil)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianStrip.cmake)
# The Maintainer field: the project, not one of its people.
set(CPACK_PACKAGE_CONTACT "Kvil project <kvil@users.noreply.github.com>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the binary (Qt's, libsodium's: dpkg-shlibdeps names libsodium23). The SVG
# pictures (toolbar, icons) are drawn by Qt's plugins, which the binary does not link, and Qt's own
# dialogs speak the user's language from Qt's translations, which it loads at start: their packages
# are named here. The fonts are what shows Cyrillic on a bare desktop.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "check the knowledge of school pupils
Kvil checks the knowledge of school pupils on a desktop computer. A teacher
writes a test as a plain text file (.kvil, in one of three encodings: the
DOS Cyrillic code page cp866, UTF-8 or Windows-1251) of questions, text
lines and answers with the points each answer earns. A pupil opens the
test, sees one question at a time as radio buttons or check boxes, moves
forward and back, finishes, gives surname, first name and class, and gets a
results report to show the teacher.

The teacher checks test files from the console with kvil --check.")
# No maintainer scripts: the desktop entries, the MIME database, the icon cache and the manual pages
# are refreshed by the dpkg triggers of desktop-file-utils, shared-mime-info, hicolor-icon-theme and
# man-db when files land in or leave their folders, which is how Debian wants it done.
include(CPack)
