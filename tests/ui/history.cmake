# SPDX-License-Identifier: MIT
brimlet_add_test(TestHistoryView
    SOURCES TestHistoryView.cpp HistoryHarness.h
    LIBS ui test_board test_registrar)
