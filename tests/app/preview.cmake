# SPDX-License-Identifier: MIT
brimlet_add_test(TestPreviewPanel
    SOURCES TestPreviewPanel.cpp ${PROJECT_SOURCE_DIR}/tests/ui/HistoryHarness.h
    LIBS appshell test_board test_registrar)
brimlet_add_test(TestDropZone
    SOURCES TestDropZone.cpp ${PROJECT_SOURCE_DIR}/tests/ui/HistoryHarness.h
    LIBS appshell test_board test_registrar)
