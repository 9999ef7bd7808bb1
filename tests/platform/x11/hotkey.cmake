# SPDX-License-Identifier: MIT
brimlet_add_test(test_x11_hotkey SOURCES TestX11HotKeyRegistrar.cpp LIBS x11 PkgConfig::XCB X11)
