# SPDX-License-Identifier: MIT
# The preview panel beside the history, the panel's drop zone and the key handling.
target_sources(appshell PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DropPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DropPanel.h
    ${CMAKE_CURRENT_LIST_DIR}/DropZone.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DropZone.h
    ${CMAKE_CURRENT_LIST_DIR}/KeyboardNavigation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KeyboardNavigation.h
    ${CMAKE_CURRENT_LIST_DIR}/PreviewController.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PreviewController.h
    ${CMAKE_CURRENT_LIST_DIR}/PreviewPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PreviewPanel.h
)
