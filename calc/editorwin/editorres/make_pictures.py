#!/usr/bin/python3
"""Draws the editor's own toolbar images (16 x 15 each, grey background that
the toolbar maps to the button face) and the margin cursor."""
import struct
import sys

W, H, N = 16, 15, 7
BG = (192, 192, 192)
BLUE, DARK, GREEN, RED, BLACK = (0, 0, 255), (0, 0, 128), (0, 160, 0), (200, 0, 0), (0, 0, 0)


def canvas():
    return [[BG] * (W * N) for _ in range(H)]


def rect(img, i, x0, y0, x1, y1, c):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            img[y][i * W + x] = c


def mark(img, i):   # a bookmark as the editor draws it
    rect(img, i, 2, 3, 8, 11, DARK)
    rect(img, i, 3, 4, 7, 10, BLUE)


def arrow(img, i, down):
    for k in range(4):
        y = (8 + k) if down else (6 - k)
        rect(img, i, 12 - (3 - k), y, 12 + (3 - k), y, BLACK)
    if down:
        rect(img, i, 11, 2, 13, 7, BLACK)
    else:
        rect(img, i, 11, 7, 13, 12, BLACK)


def lines(img, i, toRight):
    for y in (2, 5, 8, 11):
        rect(img, i, 7, y, 14, y, BLACK)
    tip = 5 if toRight else 0
    for k in range(3):
        x = tip - k if toRight else tip + k
        rect(img, i, x, 6 - k, x, 6 + k, BLUE)
    rect(img, i, 0 if toRight else 3, 6, 3 if toRight else 5, 6, BLUE)


img = canvas()
mark(img, 0)                       # toggle bookmark
mark(img, 1); arrow(img, 1, True)  # next
mark(img, 2); arrow(img, 2, False) # previous
mark(img, 3)                       # clear: crossed out
for k in range(9):
    rect(img, 3, 1 + k, 2 + k, 2 + k, 2 + k, RED)
    rect(img, 3, 9 - k, 2 + k, 10 - k, 2 + k, RED)
lines(img, 4, False)               # decrease indent
lines(img, 5, True)                # increase indent
for k in range(6):                 # run: a green triangle
    rect(img, 6, 4 + k, 2 + k, 4 + k, 12 - k, GREEN)

out = sys.argv[1] if len(sys.argv) > 1 else "."
# An 8-bit paletted bitmap: the toolbar maps the palette's light grey to the
# button face (and masks it), which it cannot do for true-colour bitmaps.
width = W * N
palette = sorted({c for line in img for c in line})
index = {c: i for i, c in enumerate(palette)}
row = (width + 3) & ~3
data = b""
for y in range(H - 1, -1, -1):
    line = bytes(index[c] for c in img[y])
    data += line + b"\0" * (row - len(line))
colors = b"".join(struct.pack("BBBB", c[2], c[1], c[0], 0) for c in palette)
header = struct.pack("<IiiHHIIiiII", 40, width, H, 1, 8, 0, len(data), 2835, 2835, len(palette), 0)
offset = 14 + len(header) + len(colors)
with open(out + "/EditorToolbar.bmp", "wb") as f:
    f.write(b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + header + colors + data)

# Margin cursor: the arrow cursor mirrored (pointing up and right), hot spot at its tip.
size = 32
xor = [[0] * size for _ in range(size)]
andm = [[1] * size for _ in range(size)]
ARROW = ["X", "XX", "X.X", "X..X", "X...X", "X....X", "X.....X", "X......X", "X.......X", "X........X",
         "X.....XXXXX", "X..X..X", "X.X X..X", "XX  X..X", "X    X..X", "     X..X", "      XX"]
for y, text in enumerate(ARROW):
    for x, c in enumerate(text):
        if c == " ":
            continue
        px = size - 1 - x
        andm[y][px] = 0
        xor[y][px] = 1 if c == "." else 0
hot = (size - 1, 0)


def pack(bits):
    rows = b""
    for y in range(size - 1, -1, -1):
        value = 0
        for x in range(size):
            value = (value << 1) | bits[y][x]
        rows += value.to_bytes(4, "big")
    return rows


bmi = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0, 0, 0, 0, 2, 0) + b"\0\0\0\0\xff\xff\xff\0"
image = bmi + pack(xor) + pack(andm)
entry = struct.pack("<BBBBHHII", size, size, 0, 0, hot[0], hot[1], len(image), 6 + 16)
with open(out + "/Margin.cur", "wb") as f:
    f.write(struct.pack("<HHH", 0, 2, 1) + entry + image)
