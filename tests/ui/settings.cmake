# SPDX-License-Identifier: MIT
brimlet_add_test(test_settings_view
    SOURCES TestSettingsView.cpp SettingsViewHarness.h
    LIBS ui appshell test_board test_registrar)
brimlet_add_test(test_settings_updates
    SOURCES TestSettingsUpdates.cpp SettingsViewHarness.h
        ${PROJECT_SOURCE_DIR}/tests/update/ManifestServer.h ${PROJECT_SOURCE_DIR}/tests/update/ManifestServer.cpp
    LIBS ui appshell test_board test_registrar)
