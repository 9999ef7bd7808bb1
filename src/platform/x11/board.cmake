# SPDX-License-Identifier: MIT
# The CLIPBOARD board and the desktop's application identity.
target_sources(x11 PRIVATE
    ClipboardEngine.cpp
    ClipboardEngine.h
    SelectionServer.cpp
    SelectionServer.h
    TargetMapping.h
    WindowIdentity.cpp
    WindowIdentity.h
    X11Clipboard.cpp
    X11Clipboard.h
    X11Desktop.cpp
    X11Desktop.h
    XcbConnection.cpp
    XcbConnection.h
)
target_link_libraries(x11 PUBLIC capture)

# Window-manager hints for our own windows (kept out of taskbars).
target_sources(x11 PRIVATE
    X11WindowHints.cpp
    X11WindowHints.h
)
