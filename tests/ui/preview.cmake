# SPDX-License-Identifier: MIT
brimlet_add_test(TestClipPreviewView SOURCES TestClipPreviewView.cpp LIBS ui)
