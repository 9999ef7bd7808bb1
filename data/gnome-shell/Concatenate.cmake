# SPDX-License-Identifier: MIT
# cmake -DOUTPUT=file -DINPUTS="a;b;c" -P Concatenate.cmake: writes the inputs one after another.
set(text "")
foreach(input IN LISTS INPUTS)
    file(READ ${input} part)
    string(APPEND text "${part}")
endforeach()
file(WRITE ${OUTPUT}.new "${text}")
file(RENAME ${OUTPUT}.new ${OUTPUT})
