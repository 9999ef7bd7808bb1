# SPDX-License-Identifier: MIT
brimlet_add_test(TestSettingsWindow
    SOURCES TestSettingsWindow.cpp ${PROJECT_SOURCE_DIR}/tests/ui/SettingsViewHarness.h
    LIBS appshell test_board test_registrar)
brimlet_add_test(TestLoginItem
    SOURCES TestLoginItem.cpp
    LIBS appshell test_board test_registrar)
