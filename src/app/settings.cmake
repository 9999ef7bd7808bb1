# SPDX-License-Identifier: MIT
# The settings window and the login item.
configure_file(BuildInfo.h.in ${CMAKE_CURRENT_BINARY_DIR}/generated/app/BuildInfo.h @ONLY)
target_include_directories(appshell PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
target_sources(appshell PRIVATE
    LoginItem.h
    LoginItem.cpp
    SettingsWindow.h
    SettingsWindow.cpp
)
