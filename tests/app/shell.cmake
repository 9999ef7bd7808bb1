# SPDX-License-Identifier: MIT
brimlet_add_test(TestPanelGeometry SOURCES TestPanelGeometry.cpp LIBS appshell)
brimlet_add_test(TestSingleInstance SOURCES TestSingleInstance.cpp LIBS appshell)
brimlet_add_test(TestAppDelegate
    SOURCES TestAppDelegate.cpp ${PROJECT_SOURCE_DIR}/tests/ui/HistoryHarness.h
    LIBS appshell test_board test_registrar)
# The panel's window-manager hints on a private X server, read back with xprop.
brimlet_add_test(TestHistoryPanelX11
    SOURCES TestHistoryPanelX11.cpp ${PROJECT_SOURCE_DIR}/tests/ui/HistoryHarness.h
    LIBS appshell test_board test_registrar PkgConfig::XCB
    X11)

# The executable itself on a private X server, driven by xclip and xdotool.
brimlet_add_script_test(end_to_end.sh X11 TIMEOUT 60 ARGS $<TARGET_FILE:brimlet>)

# The tray menu over the open panel, with a real window manager and tray host.
brimlet_add_script_test(tray_menu.sh X11 TIMEOUT 60 ARGS $<TARGET_FILE:brimlet>)

# "Paste after copying" into a client window of its own, under a real window manager.
add_executable(paste_target PasteTarget.cpp)
target_link_libraries(paste_target PRIVATE Qt6::Widgets brimlet_warnings)
foreach(switch on off)
    add_test(NAME paste_after_copy_${switch}
        COMMAND ${PROJECT_SOURCE_DIR}/tests/support/with-xvfb.sh ${PROJECT_SOURCE_DIR}/tests/support/with-openbox.sh
                bash ${CMAKE_CURRENT_LIST_DIR}/paste_after_copy.sh $<TARGET_FILE:brimlet> $<TARGET_FILE:paste_target>
                ${switch})
    set_tests_properties(paste_after_copy_${switch} PROPERTIES LABELS x11 TIMEOUT 120)
endforeach()

# The hot key right after the panel closed, before Qt reports the keyboard gone.
add_test(NAME hot_key_after_close
    COMMAND ${PROJECT_SOURCE_DIR}/tests/support/with-xvfb.sh ${PROJECT_SOURCE_DIR}/tests/support/with-openbox.sh
            bash ${CMAKE_CURRENT_LIST_DIR}/hot_key_after_close.sh $<TARGET_FILE:brimlet> $<TARGET_FILE:paste_target>)
set_tests_properties(hot_key_after_close PROPERTIES LABELS x11 TIMEOUT 60)
