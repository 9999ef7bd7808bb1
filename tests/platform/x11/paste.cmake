# SPDX-License-Identifier: MIT
# Which keys paste in which kind of program, and the XTest sender against a private X server.
brimlet_add_test(TestX11PasteSender SOURCES TestX11PasteSender.cpp LIBS x11 X11)
