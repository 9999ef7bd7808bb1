# SPDX-License-Identifier: MIT
brimlet_add_test(TestX11HotKeyRegistrar SOURCES TestX11HotKeyRegistrar.cpp LIBS x11 PkgConfig::XCB X11)
