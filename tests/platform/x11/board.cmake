# SPDX-License-Identifier: MIT
# A CLIPBOARD owner that hangs, dies mid-transfer or offers markers, as a real peer.
add_executable(x11_clipboard_peer ClipboardPeer.cpp PeerConnection.h)
target_link_libraries(x11_clipboard_peer PRIVATE PkgConfig::XCB brimlet_warnings)

brimlet_add_test(TestX11ClipboardTargets SOURCES TestX11ClipboardTargets.cpp LIBS x11)
brimlet_add_test(TestX11Clipboard SOURCES TestX11Clipboard.cpp LIBS x11 PkgConfig::XCB X11)
target_compile_definitions(TestX11Clipboard PRIVATE CLIPBOARD_PEER="$<TARGET_FILE:x11_clipboard_peer>")
add_dependencies(TestX11Clipboard x11_clipboard_peer)
brimlet_add_test(TestDesktopWindows SOURCES TestDesktopWindows.cpp LIBS x11 PkgConfig::XCB X11)
brimlet_add_test(TestXcbConnection SOURCES TestXcbConnection.cpp LIBS x11 PkgConfig::XCB X11)
brimlet_add_test(TestX11PrimarySelection SOURCES TestX11PrimarySelection.cpp LIBS x11 PkgConfig::XCB X11)
target_compile_definitions(TestX11PrimarySelection PRIVATE CLIPBOARD_PEER="$<TARGET_FILE:x11_clipboard_peer>")
add_dependencies(TestX11PrimarySelection x11_clipboard_peer)
# A PRIMARY owner that grows its selection step by step, as a text view does under a drag.
add_executable(x11_selection_dragger SelectionDragger.cpp PeerConnection.h)
target_link_libraries(x11_selection_dragger PRIVATE PkgConfig::XCB brimlet_warnings)
