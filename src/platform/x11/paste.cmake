# SPDX-License-Identifier: MIT
# Typing the paste keystroke into other windows through XTest.
target_sources(x11 PRIVATE
    X11PasteSender.cpp
    X11PasteSender.h
)
