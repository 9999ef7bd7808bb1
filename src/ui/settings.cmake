# SPDX-License-Identifier: MIT
# The settings view and its cards.
target_sources(ui PRIVATE
    SettingsAbout.h
    SettingsAbout.cpp
    SettingsLoginItem.h
)
target_link_libraries(ui PUBLIC update)
