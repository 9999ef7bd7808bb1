# SPDX-License-Identifier: MIT
# The system-wide hot-key service: passive key grabs on the root window.
target_sources(x11 PRIVATE
    X11HotKeyRegistrar.cpp
)
target_link_libraries(x11 PUBLIC shortcut)
