# SPDX-License-Identifier: MIT
# A CLIPBOARD owner that hangs, dies mid-transfer or offers markers, as a real peer.
add_executable(x11_clipboard_peer ClipboardPeer.cpp)
target_link_libraries(x11_clipboard_peer PRIVATE PkgConfig::XCB brimlet_warnings)

brimlet_add_test(test_x11_clipboard_targets SOURCES TestX11ClipboardTargets.cpp LIBS x11)
brimlet_add_test(test_x11_clipboard SOURCES TestX11Clipboard.cpp LIBS x11 PkgConfig::XCB X11)
target_compile_definitions(test_x11_clipboard PRIVATE CLIPBOARD_PEER="$<TARGET_FILE:x11_clipboard_peer>")
add_dependencies(test_x11_clipboard x11_clipboard_peer)
brimlet_add_test(test_desktop_windows SOURCES TestDesktopWindows.cpp LIBS x11 PkgConfig::XCB X11)
brimlet_add_test(test_xcb_connection SOURCES TestXcbConnection.cpp LIBS x11 PkgConfig::XCB X11)
