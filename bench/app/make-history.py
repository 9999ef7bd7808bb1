#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Writes the clip files of a benchmark history into a folder, numbered in the order they
# are to be added (the last one added is the newest):
#   texts N SIZE [accented]   N prose-like texts of SIZE bytes, accented words in every 8th
#   mixed N IMAGES            N clips of which IMAGES are small PNG pictures, spread evenly
# Usage: make-history.py FOLDER KIND ARGS...
import os
import random
import struct
import sys
import zlib

WORDS = ["the", "quick", "Brown", "fox", "jumps", "over", "lazy", "dog", "and", "42", "runs,", "far."]
ACCENTED = ["café", "crème", "Straße", "naïve", "Ångström", "déjà", "ÜBER", "señor"]


def pool(rng, size, accented):
    parts, length = [], 0
    while length < size:
        word = rng.choice(ACCENTED) if accented and rng.randrange(8) == 0 else rng.choice(WORDS)
        parts.append(word)
        length += len(word.encode()) + 1
    return " ".join(parts).encode()


def text(rng, words, size):
    # A window of the pool from a random word on, so no two clips are the same.
    start = words.find(b" ", rng.randrange(len(words) - size - 64)) + 1
    return words[start:start + size].decode("utf-8", "ignore").encode()


def png(width, height, seed):
    rng = random.Random(seed)
    rows = b"".join(b"\0" + rng.randbytes(width * 3) for _ in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def main():
    folder, kind = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(1)
    if kind == "texts":
        count, size = int(sys.argv[3]), int(sys.argv[4])
        accented = len(sys.argv) > 5 and sys.argv[5] == "accented"
        words = pool(rng, 4 * size, accented)
        for i in range(count):
            with open(os.path.join(folder, "%04d.txt" % i), "wb") as out:
                out.write(text(rng, words, size))
    elif kind == "mixed":
        count, images = int(sys.argv[3]), int(sys.argv[4])
        every = count // images
        words = pool(rng, 4096, True)
        for i in range(count):
            if i % every == every - 1:
                with open(os.path.join(folder, "%04d.png" % i), "wb") as out:
                    out.write(png(320, 240, i))
            else:
                with open(os.path.join(folder, "%04d.txt" % i), "wb") as out:
                    out.write(("history clip %d " % i).encode() + text(rng, words, 400))


main()
