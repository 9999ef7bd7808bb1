# SPDX-License-Identifier: MIT
# The settings window and the login item.
target_sources(appshell PRIVATE
    SettingsWindow.h
    SettingsWindow.cpp
)
