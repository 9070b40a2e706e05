#!/usr/bin/python3
"""Writes the graph windows' small pictures: the button bitmaps (4-bit, in the
button colours that the buttons map to the system's) and the plot's cursors.
Run once; the outputs are kept beside this script."""
import struct

PALETTE = [0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
           0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF]
CODES = {"#": 0, ".": 7, "s": 8, "w": 15, "b": 4, "c": 14, "r": 1}


def bitmap4(shape):
    rows = [[CODES[c] for c in line] for line in shape]
    height, width = len(rows), len(rows[0])
    stride = ((width * 4 + 31) // 32) * 4
    pixels = b""
    for row in reversed(rows):
        line = bytearray(stride)
        for x, index in enumerate(row):
            line[x // 2] |= index << (4 if x % 2 == 0 else 0)
        pixels += bytes(line)
    palette = b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, 0) for c in PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(pixels), 0, 0, 16, 0)
    offset = 14 + len(header) + len(palette)
    return struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset) + header + palette + pixels


def magnifier(sign):
    lens = ["....######......",
            "...#wwwwww#.....",
            "..#ww....ww#....",
            ".#ww......ww#...",
            ".#w........w#...",
            ".#w........w#...",
            ".#w........w#...",
            ".#w........w#...",
            ".#ww......ww#...",
            "..#ww....ww#....",
            "...#wwwwww##....",
            "....######.##...",
            "............##..",
            ".............##.",
            "..............##",
            "................"]
    rows = [list(r) for r in lens]
    for x in range(4, 10):
        rows[6][x] = "#"
    if sign == "+":
        for y in range(4, 9):
            rows[y][6] = "#"
            rows[y][7] = "#" if y == 6 else rows[y][7]
    return ["".join(r) for r in rows]


COPY = ["................",
        ".#######........",
        ".#wwwww#........",
        ".#w###w#........",
        ".#wwwww######...",
        ".#w###w#wwww#...",
        ".#wwwww#w##w##..",
        ".#w###w#wwww#w#.",
        ".#wwwww#w##w####",
        ".#######wwwwwww#",
        "........#w####w#",
        "........#wwwwww#",
        "........#w####w#",
        "........#wwwwww#",
        "........########",
        "................"]

HELP = ["................",
        ".....######.....",
        "....##....##....",
        "...##......##...",
        "...##......##...",
        "..........##....",
        ".........##.....",
        "........##......",
        ".......##.......",
        ".......##.......",
        ".......##.......",
        "................",
        ".......##.......",
        ".......##.......",
        "................",
        "................"]

DROPPER = ["................",
           "............###.",
           "...........#####",
           "..........######",
           "........#######.",
           ".........#####..",
           "........#w.##...",
           ".......#w.#.#...",
           "......#w.#......",
           ".....#w.#.......",
           "....#w.#........",
           "...#w.#.........",
           "..#w.#..........",
           "..#.#...........",
           ".#.#............",
           "................"]


def cursor(arrows, hot):
    """A 32x32 monochrome cursor: '#' black, 'w' white, '.' transparent."""
    size = 32
    grid = [["."] * size for _ in range(size)]
    for (x, y, c) in arrows:
        grid[y][x] = c
    xor = b""
    andm = b""
    for row in reversed(grid):
        xbits = abits = 0
        for x, c in enumerate(row):
            bit = 1 << (31 - x)
            if c == ".":
                abits |= bit
            elif c == "w":
                xbits |= bit
        xor += struct.pack(">I", xbits)
        andm += struct.pack(">I", abits)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0, len(xor) + len(andm), 0, 0, 2, 0)
    palette = struct.pack("<BBBBBBBB", 0, 0, 0, 0, 255, 255, 255, 0)
    image = header + palette + xor + andm
    return (struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, hot[0], hot[1], len(image), 22)
            + image)


def outlined(points):
    """Black pixels with a white border around them."""
    cells = {}
    for (x, y) in points:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                cells.setdefault((x + dx, y + dy), "w")
    for p in points:
        cells[p] = "#"
    return [(x, y, c) for (x, y), c in cells.items() if 0 <= x < 32 and 0 <= y < 32]


def arrow_points(direction):
    """A double-line arrow through the centre pointing one way."""
    pts = []
    for i in range(-7, 8):
        pts.append((15 + i, 15) if direction in "lr" else (15, 15 + i))
    for k in range(1, 5):
        for s in (-k, k):
            if direction == "r": pts.append((22 - k, 15 + s))
            if direction == "l": pts.append((8 + k, 15 + s))
            if direction == "u": pts.append((15 + s, 8 + k))
            if direction == "d": pts.append((15 + s, 22 - k))
    return pts


CROSS = [(15, y) for y in range(6, 25) if abs(y - 15) > 1] + [(x, 15) for x in range(6, 25) if abs(x - 15) > 1]

for name, shape in [("ZoomIn.bmp", magnifier("+")), ("ZoomOut.bmp", magnifier("-")), ("Copy.bmp", COPY),
                    ("Help.bmp", HELP), ("Eyedropper.bmp", DROPPER)]:
    open(name, "wb").write(bitmap4(shape))
for name, d in [("PanRight.cur", "r"), ("PanLeft.cur", "l"), ("PanUp.cur", "u"), ("PanDown.cur", "d")]:
    open(name, "wb").write(cursor(outlined(arrow_points(d)), (15, 15)))
open("PlotCross.cur", "wb").write(cursor(outlined(CROSS), (15, 15)))
