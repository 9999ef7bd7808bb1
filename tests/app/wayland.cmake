# SPDX-License-Identifier: MIT
# The panel under a compositor that places windows itself, read back with swaymsg.
brimlet_add_test(TestHistoryPanelWayland
    SOURCES TestHistoryPanelWayland.cpp ${PROJECT_SOURCE_DIR}/tests/ui/HistoryHarness.h
    LIBS appshell test_board test_registrar
    WAYLAND)

# The hot key through a scripted desktop portal on a private session bus.
add_executable(TestPortalToggle TestPortalToggle.cpp ${PROJECT_SOURCE_DIR}/tests/ui/HistoryHarness.h)
target_link_libraries(TestPortalToggle PRIVATE appshell platform test_board test_registrar Qt6::DBus Qt6::Test
                      brimlet_warnings)
target_include_directories(TestPortalToggle PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(TestPortalToggle PRIVATE BRIMLET_TEST_PORTAL="$<TARGET_FILE:brimlet-test-portal>")
add_dependencies(TestPortalToggle brimlet-test-portal)
add_test(NAME TestPortalToggle COMMAND ${PROJECT_SOURCE_DIR}/tests/support/with-dbus.sh $<TARGET_FILE:TestPortalToggle>)
set_tests_properties(TestPortalToggle PROPERTIES LABELS dbus ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
