# SPDX-License-Identifier: MIT
# The content of the preview panel.
target_sources(ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ClipPreviewView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClipPreviewView.h
)
# The capture time is formatted by ICU.
target_link_libraries(ui PRIVATE PkgConfig::ICU)
