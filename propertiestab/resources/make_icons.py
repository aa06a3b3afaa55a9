#!/usr/bin/env python3
"""Draws the bundle's icons as RGBA PNGs: python3 make_icons.py (writes beside itself)."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
INK = (32, 32, 32, 255)
BLUE = (40, 90, 200, 255)
CLEAR = (0, 0, 0, 0)


def write_png(name, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                + chunk(b"IEND", b""))


def canvas(size):
    return [[CLEAR] * size for _ in range(size)]


def glyph(rows, colour=INK):
    """A 16 x 16 picture from 16 strings, '#' painted."""
    return [[colour if ch == "#" else CLEAR for ch in row.ljust(16)] for row in rows]


def eyedropper():
    p = canvas(16)
    for i in range(3, 12):  # the tube, from bottom left to top right
        for d in (-1, 0, 1):
            x, y = i + d, 15 - i
            if 0 <= x < 16:
                p[y][x] = INK if d else BLUE
    for y in range(1, 5):  # the bulb
        for x in range(11, 15):
            p[y][x] = INK
    p[14][1] = p[15][0] = BLUE  # the drop
    return p


BOLD = ["", "", "  ########", "  ###   ###", "  ###   ###", "  ###   ###", "  ########", "  ###    ###",
        "  ###    ###", "  ###    ###", "  ###    ###", "  #########", "", "", "", ""]
ITALIC = ["", "", "      #####", "        #", "        #", "       #", "       #", "      #", "      #",
          "     #", "     #", "   #####", "", "", "", ""]
UNDERLINE = ["", "  ###   ###", "   #     #", "   #     #", "   #     #", "   #     #", "   #     #",
             "   #     #", "    #   #", "     ###", "", "  #########", "", "", "", ""]
SUBSCRIPT = ["", "", "  #   #", "   # #", "    #", "   # #", "  #   #", "", "", "        ###",
             "          #", "        ###", "        #", "        ###", "", ""]
SUPERSCRIPT = ["", "        ###", "          #", "        ###", "        #", "        ###", "", "  #   #",
               "   # #", "    #", "   # #", "  #   #", "", "", "", ""]


def fade(strength):
    """A 24 x 24 chequer seen through a square whose opacity falls with `strength` (1..5)."""
    p = canvas(24)
    alpha = 255 - (strength - 1) * 50
    for y in range(24):
        for x in range(24):
            light = ((x // 4) + (y // 4)) % 2 == 0
            base = 255 if light else 200
            if 4 <= x < 20 and 4 <= y < 20:
                a = alpha / 255.0
                shade = tuple(int(base * (1 - a) + c * a) for c in BLUE[:3])
                p[y][x] = shade + (255,)
            else:
                p[y][x] = (base, base, base, 255)
    return p


write_png("eyedropper_16x16.png", eyedropper())
write_png("bold.png", glyph(BOLD))
write_png("italic.png", glyph(ITALIC))
write_png("underline.png", glyph(UNDERLINE))
write_png("subscript.png", glyph(SUBSCRIPT))
write_png("superscript.png", glyph(SUPERSCRIPT))
write_png("Transparency_Fade1_24X24.png", fade(1))
write_png("Transparency_Fade5_24X24.png", fade(5))
