#!/usr/bin/python3
"""Writes the graphical calculator's small pictures from the text drawings
below: button bitmaps (4-bit, in the button colours, which the buttons map to
the system's so that they follow a change of them), icons and cursors.
Run once after changing a drawing; the outputs are kept in calc/app/res,
calc/graphwin/graphres and calc/colorwin/res."""
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
APP = os.path.join(ROOT, "calc", "app", "res")
GRAPH = os.path.join(ROOT, "calc", "graphwin", "graphres")
COLOR = os.path.join(ROOT, "calc", "colorwin", "res")

# The 16-colour palette: black, dark grey, light grey and white stand for the
# button text, shadow, face and highlight colours.
PALETTE = [0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
           0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF]
# Drawing characters of the bitmaps: text, face, shadow ("+" or "s"), highlight
# and three plain colours.
CODES = {"#": 0, ".": 7, "+": 8, "s": 8, "w": 15, "b": 4, "c": 14, "r": 1}


def bitmap4(shape):
    """A bottom-up 4-bit BMP of a text drawing (rows top first)."""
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


def icon_file(size, xor, and_mask):
    """One 32-bit image in an .ico file."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
    image = header + xor + and_mask
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 22) + image


def program_icon():
    """A 32x32 calculator: a dark body, a display and a 4x4 keypad."""
    size = 32
    rgba = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def fill(x0, y0, x1, y1, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                rgba[y][x] = colour
    fill(5, 2, 27, 30, (0x30, 0x38, 0x48, 255))
    fill(8, 5, 24, 11, (0xC8, 0xE6, 0xC8, 255))
    for row in range(4):
        for col in range(4):
            colour = (0xE8, 0x80, 0x30, 255) if col == 3 else (0xE0, 0xE0, 0xE0, 255)
            fill(8 + col * 4, 13 + row * 4, 11 + col * 4, 16 + row * 4, colour)
    xor = b""
    for row in reversed(rgba):
        xor += b"".join(struct.pack("<BBBB", b, g, r, a) for (r, g, b, a) in row)
    return icon_file(size, xor, b"\0" * (4 * size))   # all opaque: alpha decides


def icon16(shape, colours):
    """A 16x16 32-bit icon from a text drawing; "." is transparent."""
    xor = b""
    and_mask = b""
    for line in reversed(shape):
        bits = 0
        for x, c in enumerate(line):
            r, g, b, a = colours.get(c, (0, 0, 0, 0))
            xor += struct.pack("<BBBB", b, g, r, a)
            if c not in colours:
                bits |= 1 << (31 - x)
        and_mask += struct.pack(">I", bits)
    return icon_file(16, xor, and_mask)


def cursor(cells, hot):
    """A 32x32 monochrome cursor of (x, y, c) cells: '#' black, 'w' white;
    the rest is transparent."""
    size = 32
    grid = [["."] * size for _ in range(size)]
    for (x, y, c) in cells:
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


def drawn(shape, x0=0, y0=0):
    """The cells of a text drawing placed at (x0, y0); '.' and ' ' are left out."""
    return [(x0 + x, y0 + y, c) for y, line in enumerate(shape) for x, c in enumerate(line) if c in "#w"]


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


# ---- the calculator's windows ------------------------------------------------------------

ARROW_DOWN = ["#######", ".#####.", "..###..", "...#..."]
ARROW_RIGHT = ["#...", "##..", "###.", "####", "###.", "##..", "#..."]

# Title-row and keypad glyphs, 10 x 10.
GLYPHS = {
    "Close.bmp": ["#........#", ".#......#.", "..#....#..", "...#..#...", "....##....",
                  "....##....", "...#..#...", "..#....#..", ".#......#.", "#........#"],
    "Minimize.bmp": [".........."] * 7 + ["..######..", "..######..", ".........."],
    "TopmostOn.bmp": ["...####...", "...#..#...", "...#..#...", "...#..#...", "..######..",
                      "..######..", "....##....", "....##....", "....##....", "....##...."],
    "TopmostOff.bmp": [".........#", "...###..#.", "..#...##..", "..#..##...", ".####.....",
                       "#....#....", ".....#....", ".....#....", "..........", ".........."],
    "ToMinimal.bmp": ["##########", "#........#", "##########", "..........", "..........",
                      "..........", "....##....", "...####...", "..######..", ".........."],
    "ToFull.bmp": ["##########", "#........#", "#.##.##..#", "#........#", "#.##.##..#",
                   "#........#", "#.##.##..#", "#........#", "#.##.##..#", "##########"],
    "Copy.bmp": ["######....", "#....#....", "#.######..", "#.#....#..", "#.#....#..",
                 "###....#..", "..#....#..", "..#....#..", "..######..", ".........."],
    "Paste.bmp": ["...##.....", ".##..##...", ".#.##.#...", ".#...#####", ".#...#...#",
                  ".#...#.#.#", ".#...#...#", ".#####.#.#", ".....#...#", ".....#####"],
    "Help.bmp": ["...####...", "..##..##..", "..##..##..", "......##..", ".....##...",
                 "....##....", "....##....", "..........", "....##....", "....##...."],
}

FOLDER = ["................", "................", ".kkkkk..........", "kyyyyyk.........",
          "kyyyyyykkkkkkkk.", "kyyyyyyyyyyyyyyk", "kyyyyyyyyyyyyyyk", "kyyyyyyyyyyyyyyk",
          "kyyyyyyyyyyyyyyk", "kyyyyyyyyyyyyyyk", "kyyyyyyyyyyyyyyk", "kyyyyyyyyyyyyyyk",
          "kyyyyyyyyyyyyyyk", "kkkkkkkkkkkkkkkk", "................", "................"]
CONSTANT = ["................", "................", "..kkkkkkkkkkkk..", "..kbbbbbbbbbbk..",
            "..kbbbbbbbbbbk..", "..kkkkkkkkkkkk..", "....kbk..kbk....", "....kbk..kbk....",
            "....kbk..kbk....", "....kbk..kbk....", "....kbk..kbk....", "...kbbk..kbk....",
            "...kbk...kbbk...", "..kkk.....kkk...", "................", "................"]
FUNCTION = ["................", ".......kkkk.....", "......kgggk.....", "......kgk.......",
            "......kgk.......", "....kkkgkkk.....", "....kgggggk.....", "....kkkgkkk.....",
            "......kgk.......", "......kgk.......", "......kgk.......", "......kgk.......",
            "....kkggk.......", "....kgkk........", "....kk..........", "................"]
ICON_COLOURS = {"k": (0x40, 0x40, 0x40, 255), "y": (0xF0, 0xD0, 0x60, 255),
                "b": (0x30, 0x60, 0xC0, 255), "g": (0x20, 0x90, 0x40, 255)}

# The tree's drag cursors: the pointer with a mark of where the item goes.
POINTER = ["#...........",
           "##..........",
           "#w#.........",
           "#ww#........",
           "#www#.......",
           "#wwww#......",
           "#wwwww#.....",
           "#wwwwww#....",
           "#wwwwwww#...",
           "#wwwwwwww#..",
           "#wwwwwwwww#.",
           "#wwwwww#####",
           "#www#ww#....",
           "#ww#.#ww#...",
           "#w#..#ww#...",
           "##....#ww#..",
           "#.....#ww#..",
           ".......##..."]
INTO = ["############",          # into the target, as its first child
        "#wwwwwwwwww#",
        "#w#wwwwwwww#",
        "#w#wwww#www#",
        "#w#wwww##ww#",
        "#w########w#",
        "#wwwwww##ww#",
        "#wwwwww#www#",
        "#wwwwwwwwww#",
        "############"]
BEFORE = ["wwwwwwwwwwww",        # before the target
          "############",
          "############",
          "wwwww##wwwww",
          "wwww####wwww",
          "www######www",
          "ww########ww",
          "wwwwwwwwwwww"]
AFTER = list(reversed(BEFORE))   # after the target

# The hyperlink's pointing hand; the hot spot is the finger's tip.
HAND = [".....##.........",
        "....#ww#........",
        "....#ww#........",
        "....#ww#........",
        "....#ww###......",
        "....#ww#ww###...",
        "....#ww#ww#ww##.",
        ".##.#ww#ww#ww#w#",
        "#ww##wwwwwwww#w#",
        "#www#wwwwwwwwww#",
        ".#wwwwwwwwwwwww#",
        "..#wwwwwwwwwwww#",
        "..#wwwwwwwwwww#.",
        "...#wwwwwwwwww#.",
        "...#wwwwwwwww#..",
        "....#wwwwwwww#..",
        "....#wwwwwwww#..",
        "....##########.."]


# ---- the graph windows -------------------------------------------------------------------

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


def pan_arrow(direction):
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


def write(folder, name, data):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


if __name__ == "__main__":
    write(APP, "ArrowDown.bmp", bitmap4(ARROW_DOWN))
    write(APP, "ArrowRight.bmp", bitmap4(ARROW_RIGHT))
    write(APP, "ZELCalc.ico", program_icon())
    for name, shape in GLYPHS.items():
        write(APP, name, bitmap4(shape))
    for name, shape in (("Folder.ico", FOLDER), ("Constant.ico", CONSTANT), ("Function.ico", FUNCTION)):
        write(APP, name, icon16(shape, ICON_COLOURS))
    for name, mark in (("DropInto.cur", INTO), ("DropBefore.cur", BEFORE), ("DropAfter.cur", AFTER)):
        write(APP, name, cursor(drawn(POINTER) + drawn(mark, 12, 18), (0, 0)))
    write(APP, "Hand.cur", cursor(drawn(HAND), (5, 0)))

    for name, shape in (("ZoomIn.bmp", magnifier("+")), ("ZoomOut.bmp", magnifier("-"))):
        write(GRAPH, name, bitmap4(shape))
    write(COLOR, "Eyedropper.bmp", bitmap4(DROPPER))
    for name, d in (("PanRight.cur", "r"), ("PanLeft.cur", "l"), ("PanUp.cur", "u"), ("PanDown.cur", "d")):
        write(GRAPH, name, cursor(outlined(pan_arrow(d)), (15, 15)))
    write(GRAPH, "PlotCross.cur", cursor(outlined(CROSS), (15, 15)))
