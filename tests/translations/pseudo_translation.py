#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the pseudo translation the tests lay the interface out in: every message of a .ts
source wrapped in ⟦…⟧ and made 40% longer by padding inside the markers, so a text that
skips the translation shows no markers and a layout that only fits English cuts the padding.
Placeholders (%1, %n), mnemonics (&) and markup stay as they are: only added to, never changed.

usage: pseudo_translation.py SOURCE.ts OUTPUT.ts"""
import math
import re
import sys
import xml.etree.ElementTree as ET

OPEN, CLOSE = "\u27e6", "\u27e7"
# A letter about as wide as an average one; words of five, so padded sentences still wrap.
PAD, WORD = "\u0101", 5


def padding(text):
    visible = re.sub(r"<[^>]*>|%L?\d|%n", "", text)
    count = max(1, math.ceil(len(visible) * 0.4))
    if " " not in visible.strip():
        return PAD * count
    words, left = [], count
    while left > 0:
        # Each word takes its space from the count too.
        size = min(WORD, max(1, left - 1))
        words.append(PAD * size)
        left -= size + 1
    return " " + " ".join(words)


def pseudo(text):
    # Markup first: markers inside the outermost tags, so the text still reads as rich text.
    lead = re.match(r"^(\s*(?:<[^>]+>\s*)*)", text).group(1)
    tail = re.search(r"((?:\s*</[^>]+>)*\s*)$", text[len(lead):]).group(1)
    body = text[len(lead):len(text) - len(tail)]
    return lead + OPEN + body + padding(body) + CLOSE + tail


def main(source, output):
    tree = ET.parse(source)
    root = tree.getroot()
    root.set("language", "en")
    root.attrib.pop("sourcelanguage", None)
    for message in root.iter("message"):
        text = pseudo(message.find("source").text or "")
        translation = message.find("translation")
        translation.attrib.clear()
        translation.text = None
        for form in list(translation):
            translation.remove(form)
        if message.get("numerus") == "yes":
            # English counts one and many.
            for _ in range(2):
                ET.SubElement(translation, "numerusform").text = text
        else:
            translation.text = text
    tree.write(output, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
