# SPDX-License-Identifier: MIT
# The history view, its rows and the icons the interface shares with the tray.
target_sources(ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ClipListModel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClipListModel.h
    ${CMAKE_CURRENT_LIST_DIR}/ClipListView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClipListView.h
    ${CMAKE_CURRENT_LIST_DIR}/ClipRowDelegate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClipRowDelegate.h
    ${CMAKE_CURRENT_LIST_DIR}/HistoryView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HistoryView.h
    ${CMAKE_CURRENT_LIST_DIR}/SymbolIcon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SymbolIcon.h
)
