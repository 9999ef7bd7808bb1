# SPDX-License-Identifier: MIT
# The settings view and its cards.
target_sources(ui PRIVATE
    ApplicationPicker.h
    PaletteColors.h
    ApplicationPicker.cpp
    SettingsAbout.h
    SettingsAbout.cpp
    SettingsAboutCard.h
    SettingsAboutCard.cpp
    SettingsCaptureCard.h
    SettingsCaptureCard.cpp
    SettingsCard.h
    SettingsCard.cpp
    SettingsExcludedAppsCard.h
    SettingsExcludedAppsCard.cpp
    SettingsGeneralCard.h
    SettingsGeneralCard.cpp
    SettingsLoginItem.h
    SettingsShortcutCard.h
    SettingsShortcutCard.cpp
    SettingsView.h
    SettingsView.cpp
)
target_link_libraries(ui PUBLIC update)
