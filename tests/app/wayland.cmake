# SPDX-License-Identifier: MIT
# The panel under a compositor that places windows itself, read back with swaymsg.
brimlet_add_test(TestHistoryPanelWayland
    SOURCES TestHistoryPanelWayland.cpp ${PROJECT_SOURCE_DIR}/tests/ui/HistoryHarness.h
    LIBS appshell test_board test_registrar
    WAYLAND)

# The hot key through a scripted desktop portal on a private session bus.
brimlet_add_test(TestPortalToggle
    SOURCES TestPortalToggle.cpp ${PROJECT_SOURCE_DIR}/tests/ui/HistoryHarness.h
    LIBS appshell platform test_board test_registrar Qt6::DBus
    DBUS)
target_compile_definitions(TestPortalToggle PRIVATE BRIMLET_TEST_PORTAL="$<TARGET_FILE:brimlet-test-portal>")
add_dependencies(TestPortalToggle brimlet-test-portal)
