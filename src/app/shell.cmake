# SPDX-License-Identifier: MIT
# The shell: the delegate, the tray, the history panel, single instance, the desktop session; and the
# brimlet executable itself.
target_sources(appshell PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AppDelegate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppDelegate.h
    ${CMAKE_CURRENT_LIST_DIR}/AppLog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppLog.h
    ${CMAKE_CURRENT_LIST_DIR}/DesktopSession.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DesktopSession.h
    ${CMAKE_CURRENT_LIST_DIR}/HistoryPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HistoryPanel.h
    ${CMAKE_CURRENT_LIST_DIR}/MenuAccessibility.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MenuAccessibility.h
    ${CMAKE_CURRENT_LIST_DIR}/PanelSheet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PanelSheet.h
    ${CMAKE_CURRENT_LIST_DIR}/PanelGeometry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PanelGeometry.h
    ${CMAKE_CURRENT_LIST_DIR}/PasteAfterCopy.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PasteAfterCopy.h
    ${CMAKE_CURRENT_LIST_DIR}/RequestHandler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RequestHandler.h
    ${CMAKE_CURRENT_LIST_DIR}/RoundedBackground.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RoundedBackground.h
    ${CMAKE_CURRENT_LIST_DIR}/SingleInstance.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SingleInstance.h
    ${CMAKE_CURRENT_LIST_DIR}/StopSignals.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StopSignals.h
    ${CMAKE_CURRENT_LIST_DIR}/TrayController.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TrayController.h
    ${CMAKE_CURRENT_LIST_DIR}/Translations.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Translations.h
)
# Where the installed program finds its translations when it is not beside a share folder.
target_compile_definitions(appshell PRIVATE
    BRIMLET_TRANSLATIONS_DIR="${CMAKE_INSTALL_FULL_DATADIR}/brimlet/translations")

add_executable(brimlet ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_compile_definitions(brimlet PRIVATE BRIMLET_VERSION="${PROJECT_VERSION}")
target_link_libraries(brimlet PRIVATE appshell brimlet_app_id brimlet_warnings)
# The application icon for windows when the icon theme does not have it (not installed).
qt_add_resources(appshell brimlet_icons PREFIX /brimlet BASE ${PROJECT_SOURCE_DIR}/data/icons
    FILES ${PROJECT_SOURCE_DIR}/data/icons/${BRIMLET_APP_ID}.svg)
