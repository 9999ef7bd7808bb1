# SPDX-License-Identifier: MIT
# The panel under a compositor that places windows itself, read back with swaymsg.
brimlet_add_test(TestHistoryPanelWayland
    SOURCES TestHistoryPanelWayland.cpp ${PROJECT_SOURCE_DIR}/tests/ui/HistoryHarness.h
    LIBS appshell test_board test_registrar
    WAYLAND)
