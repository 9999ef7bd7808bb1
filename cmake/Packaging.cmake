# SPDX-License-Identifier: MIT
# The Debian package, built by `cpack -G DEB` in a build folder (scripts/package.sh does
# that with Debian's build flags and checks the result).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brimlet)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${BRIMLET_DEVELOPER_NAME}")
set(CPACK_PACKAGE_CONTACT "${BRIMLET_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${BRIMLET_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the linker cannot tell: Qt's X11 and Wayland platform plugins, its SVG icon engine
# for the drawn icons, and the hicolor theme the icons are installed into. The libraries
# are appended by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland, libqt6svg6, hicolor-icon-theme")
# Qt's own translations of the standard buttons, loaded beside Brimlet's where installed.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "clipboard history for the Linux desktop
Brimlet lives in the tray and keeps each new copy (text, links, images,
file paths) once in a local SQLite history. A searchable panel opens
with Shift+Super+V or from the tray; Return copies a clip back.
.
Content that password managers mark as private is never stored, and
copies from excluded applications are ignored.")

# Debian keeps the licence as the copyright file and wants a changelog next to it.
set(CPACK_BRIMLET_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_BRIMLET_DOCDIR "${CMAKE_INSTALL_DOCDIR}")
set(CPACK_BRIMLET_RELEASE_DATE "${BRIMLET_RELEASE_DATE}")
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/DebianDocs.cmake")
include(CPack)
