# SPDX-License-Identifier: MIT
brimlet_add_test(TestPreviewPanel
    SOURCES TestPreviewPanel.cpp ${PROJECT_SOURCE_DIR}/tests/ui/HistoryHarness.h
    LIBS appshell test_board test_registrar)
brimlet_add_test(TestDropZone
    SOURCES TestDropZone.cpp ${PROJECT_SOURCE_DIR}/tests/ui/HistoryHarness.h
    LIBS appshell test_board test_registrar)

# Real drags on a private X server, from a drag source running in a process of its own.
add_executable(drop_source DropSource.cpp)
target_link_libraries(drop_source PRIVATE Qt6::Widgets brimlet_warnings)
brimlet_add_test(TestDropZoneX11
    SOURCES TestDropZoneX11.cpp ${PROJECT_SOURCE_DIR}/tests/ui/HistoryHarness.h
    LIBS appshell test_board test_registrar
    X11)
target_compile_definitions(TestDropZoneX11 PRIVATE DROP_SOURCE_PATH="$<TARGET_FILE:drop_source>")
add_dependencies(TestDropZoneX11 drop_source)

brimlet_add_test(TestKeyboardNavigation
    SOURCES TestKeyboardNavigation.cpp ${PROJECT_SOURCE_DIR}/tests/ui/HistoryHarness.h
    LIBS appshell test_board test_registrar)

# The preview of the running application on a private X server, driven by xdotool.
brimlet_add_script_test(preview_end_to_end.sh X11 TIMEOUT 60 ARGS $<TARGET_FILE:brimlet>)

# The drop panel of the running application: real drags from another X client, under a
# window manager and a tray host.
brimlet_add_script_test(drop_panel.sh X11 TIMEOUT 90 ARGS $<TARGET_FILE:brimlet> $<TARGET_FILE:drop_source>)
