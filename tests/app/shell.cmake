# SPDX-License-Identifier: MIT
brimlet_add_test(TestPanelGeometry SOURCES TestPanelGeometry.cpp LIBS appshell)
brimlet_add_test(TestSingleInstance SOURCES TestSingleInstance.cpp LIBS appshell)
brimlet_add_test(TestAppDelegate
    SOURCES TestAppDelegate.cpp ${PROJECT_SOURCE_DIR}/tests/ui/HistoryHarness.h
    LIBS appshell test_board test_registrar)
# The panel's window-manager hints on a private X server, read back with xprop.
brimlet_add_test(TestHistoryPanelX11
    SOURCES TestHistoryPanelX11.cpp ${PROJECT_SOURCE_DIR}/tests/ui/HistoryHarness.h
    LIBS appshell test_board test_registrar
    X11)

# The executable itself on a private X server, driven by xclip and xdotool.
add_test(NAME BrimletEndToEnd
    COMMAND ${PROJECT_SOURCE_DIR}/tests/support/with-xvfb.sh bash ${CMAKE_CURRENT_LIST_DIR}/end_to_end.sh
            $<TARGET_FILE:brimlet>)
set_tests_properties(BrimletEndToEnd PROPERTIES LABELS x11 TIMEOUT 60)

# The tray menu over the open panel, with a real window manager and tray host.
add_test(NAME BrimletTrayMenu
    COMMAND ${PROJECT_SOURCE_DIR}/tests/support/with-xvfb.sh bash ${CMAKE_CURRENT_LIST_DIR}/tray_menu.sh
            $<TARGET_FILE:brimlet>)
set_tests_properties(BrimletTrayMenu PROPERTIES LABELS x11 TIMEOUT 60)
