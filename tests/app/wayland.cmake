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

# "Paste after copying" through sway's virtual keyboards, into a client window of its own.
add_test(NAME paste_after_copy_wayland
    COMMAND ${PROJECT_SOURCE_DIR}/tests/support/with-sway.sh
            bash ${CMAKE_CURRENT_LIST_DIR}/paste_after_copy_wayland.sh $<TARGET_FILE:brimlet> $<TARGET_FILE:paste_target>)
set_tests_properties(paste_after_copy_wayland PROPERTIES LABELS wayland TIMEOUT 120)

# The hot key under headless KWin through the real desktop portal and KDE's shortcut service.
brimlet_add_test(TestKdeShortcut
    SOURCES TestKdeShortcut.cpp ${PROJECT_SOURCE_DIR}/tests/ui/HistoryHarness.h
    LIBS appshell platform test_board test_registrar Qt6::DBus
    NO_TEST)
add_test(NAME TestKdeShortcut COMMAND ${PROJECT_SOURCE_DIR}/tests/support/with-kwin.sh $<TARGET_FILE:TestKdeShortcut>)
set_tests_properties(TestKdeShortcut PROPERTIES LABELS "wayland;kwin"
                     ENVIRONMENT "QT_QPA_PLATFORM=wayland;QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=shm-only")
