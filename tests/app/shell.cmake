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
brimlet_add_script_test(end_to_end.sh X11 TIMEOUT 60 ARGS $<TARGET_FILE:brimlet>)

# The tray menu over the open panel, with a real window manager and tray host.
brimlet_add_script_test(tray_menu.sh X11 TIMEOUT 60 ARGS $<TARGET_FILE:brimlet>)
