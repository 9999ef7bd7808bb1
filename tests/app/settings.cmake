# SPDX-License-Identifier: MIT
brimlet_add_test(test_settings_window
    SOURCES TestSettingsWindow.cpp ${PROJECT_SOURCE_DIR}/tests/ui/SettingsViewHarness.h
    LIBS appshell test_board test_registrar)
brimlet_add_test(test_login_item
    SOURCES TestLoginItem.cpp
    LIBS appshell)
