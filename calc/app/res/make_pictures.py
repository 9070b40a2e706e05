#!/usr/bin/python3
"""Writes the calculator's small pictures: the menu buttons' arrows (4-bit
bitmaps in the system's button colours, so they follow a change of them) and
the program icon. Run once; the outputs are kept beside this script."""
import struct

# The 16-colour palette: black, dark grey, light grey, white stand for the
# button text, shadow, face and highlight colours.
PALETTE = [0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
           0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF]
BLACK, FACE, SHADOW, WHITE = 0, 7, 8, 15


def bitmap4(rows):
    """A bottom-up 4-bit BMP of palette indexes (rows top first)."""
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


def arrow(shape):
    return [[BLACK if c == "#" else FACE for c in line] for line in shape]


DOWN = ["#######", ".#####.", "..###..", "...#..."]
RIGHT = ["#...", "##..", "###.", "####", "###.", "##..", "#..."]


def icon():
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
    and_mask = b"\0" * (4 * size)   # 32 bits a row, all opaque (alpha decides)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
    image = header + xor + and_mask
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 22) + image


# Title-row and keypad glyphs, 10 x 10: "#" the button text colour, "+" the shadow.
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


def glyph(shape):
    return [[BLACK if c == "#" else SHADOW if c == "+" else FACE for c in line] for line in shape]


def icon16(shape, colours):
    """A 16x16 32-bit icon from a text picture; "." is transparent."""
    size = 16
    xor = b""
    and_mask = b""
    for line in reversed(shape):
        bits = 0
        for x, c in enumerate(line):
            r, g, b, a = colours.get(c, (0, 0, 0, 0))
            xor += struct.pack("<BBBB", b, g, r, a)
            if c not in colours:
                bits |= 1 << (31 - x)   # transparent where the picture has no colour
        and_mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
    image = header + xor + and_mask
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 22) + image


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


if __name__ == "__main__":
    with open("ArrowDown.bmp", "wb") as f:
        f.write(bitmap4(arrow(DOWN)))
    with open("ArrowRight.bmp", "wb") as f:
        f.write(bitmap4(arrow(RIGHT)))
    with open("ZELCalc.ico", "wb") as f:
        f.write(icon())
    for name, shape in GLYPHS.items():
        with open(name, "wb") as f:
            f.write(bitmap4(glyph(shape)))
    for name, shape in (("Folder.ico", FOLDER), ("Constant.ico", CONSTANT), ("Function.ico", FUNCTION)):
        with open(name, "wb") as f:
            f.write(icon16(shape, ICON_COLOURS))
