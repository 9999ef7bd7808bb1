# SPDX-License-Identifier: MIT
brimlet_add_test(TestSettingsView
    SOURCES TestSettingsView.cpp SettingsViewHarness.h
    LIBS ui appshell test_board test_registrar)
brimlet_add_test(TestSettingsUpdates
    SOURCES TestSettingsUpdates.cpp SettingsViewHarness.h
        ${PROJECT_SOURCE_DIR}/tests/update/ManifestServer.h ${PROJECT_SOURCE_DIR}/tests/update/ManifestServer.cpp
    LIBS ui appshell test_board test_registrar)
