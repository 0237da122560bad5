#!/usr/bin/env python3
"""Draws every sprite the content names into content/Sprites/<name>.png.

The names come from the content's sprite fields ("Sprite" of the UI's images, the assets' "Icon",
"DependantUpgradeIcon" and "InlineTextIcon", the parts' "SpriteName") and the values of the project
settings' "TextSprites" table (the sprites rich text shows by index), the same names that
`junkyard --check-content` checks for a file. Each picture is drawn from its name alone, so a run
gives the same files on every machine:
  - icons: a rounded tile in the colour of their kind (upgrades, cards, vehicles, conditions, parts,
    stages, missions) with the initials of the name's last word or words;
  - buttons: a larger rounded tile with their initials;
  - loader pieces: plain white, tinted by their image's colour;
  - shapes ("Shape-Star", "Icon-Tick"): a white shape, tinted by its image's or text tag's colour;
  - pictograms ("Icon-Timer", "Icon-Customer", "Icon-Missions"): an icon tile with a white figure.
Files for names the content no longer gives are removed. Needs nothing beyond Python.

    tools/make_sprites.py content
"""

import hashlib
import json
import re
import struct
import sys
import zlib
from pathlib import Path

SPRITE_FIELDS = ("Sprite", "Icon", "DependantUpgradeIcon", "InlineTextIcon", "SpriteName")
TEXT_SPRITES = "TextSprites"  # index -> sprite name, in the project settings

# 5 × 7 capitals and digits, one row of five bits per character of each string.
FONT = {
    "A": "01110 10001 10001 11111 10001 10001 10001", "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01111 10000 10000 10000 10000 10000 01111", "D": "11110 10001 10001 10001 10001 10001 11110",
    "E": "11111 10000 10000 11110 10000 10000 11111", "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01111 10000 10000 10011 10001 10001 01111", "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "11111 00100 00100 00100 00100 00100 11111", "J": "00111 00010 00010 00010 00010 10010 01100",
    "K": "10001 10010 10100 11000 10100 10010 10001", "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001", "N": "10001 11001 10101 10011 10001 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110", "P": "11110 10001 10001 11110 10000 10000 10000",
    "Q": "01110 10001 10001 10001 10101 10010 01101", "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110", "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110", "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010", "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 01010 00100 00100 00100 00100", "Z": "11111 00001 00010 00100 01000 10000 11111",
    "0": "01110 10001 10011 10101 11001 10001 01110", "1": "00100 01100 00100 00100 00100 00100 01110",
    "2": "01110 10001 00001 00010 00100 01000 11111", "3": "11110 00001 00001 01110 00001 00001 11110",
    "4": "00010 00110 01010 10010 11111 00010 00010", "5": "11111 10000 11110 00001 00001 10001 01110",
    "6": "00110 01000 10000 11110 10001 10001 01110", "7": "11111 00001 00010 00100 01000 01000 01000",
    "8": "01110 10001 10001 01110 10001 10001 01110", "9": "01110 10001 10001 01111 00001 00010 01100",
}

# The tile colour of each kind of sprite, by the name's first word.
KIND_COLOURS = {
    "Icon": (46, 125, 176), "Vehicle": (196, 98, 45), "Condition": (92, 150, 72), "Button": (38, 110, 170),
    "Stage": (120, 84, 160), "Missions": (180, 140, 40), "Vehicles": (110, 110, 118), "Reward": (176, 60, 90),
    "Tool": (70, 120, 120), "Card": (150, 60, 140),
}
PLAIN = ("Loader-",)  # tinted by their images: white, no tile


def object_paths(node, path=""):
    """The paths of a template's objects from its root ("Header/Icon")."""
    paths = {path}
    for child in node.get("children", []) if isinstance(node, dict) else []:
        if isinstance(child, dict) and isinstance(child.get("name"), str):
            paths |= object_paths(child, child["name"] if not path else f"{path}/{child['name']}")
    return paths


def named_sprites(root: Path) -> dict:
    names = {}

    def collect(node, file, objects):
        if isinstance(node, dict):
            for key, value in node.items():
                if key in SPRITE_FIELDS and isinstance(value, str) and value:
                    # A component field such as a row's "Icon" may name the image object it uses.
                    if value not in objects:
                        names.setdefault(value, file)
                elif key == TEXT_SPRITES and isinstance(value, dict):
                    for name in value.values():
                        if isinstance(name, str) and name:
                            names.setdefault(name, file)
                else:
                    collect(value, file, objects)
        elif isinstance(node, list):
            for item in node:
                collect(item, file, objects)

    for path in sorted(root.rglob("*.json")):
        try:
            tree = json.loads(path.read_text())
        except json.JSONDecodeError:
            continue  # the content check reports it
        template = isinstance(tree, dict) and tree.get("type") == "Template" and isinstance(tree.get("root"), dict)
        collect(tree, path, object_paths(tree["root"]) if template else set())
    return names


def png(width: int, height: int, pixels: bytearray) -> bytes:
    def chunk(kind: bytes, data: bytes) -> bytes:
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    rows = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def rounded_tile(size: int, radius: int, colour: tuple, border: tuple) -> bytearray:
    pixels = bytearray(size * size * 4)
    for y in range(size):
        for x in range(size):
            # Distance outside the rounded rectangle, with a pixel of antialiasing at the edge.
            cx = min(max(x + 0.5, radius), size - radius)
            cy = min(max(y + 0.5, radius), size - radius)
            d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5 - radius
            alpha = max(0.0, min(1.0, 0.5 - d))
            edge = d > -size * 0.05
            r, g, b = border if edge else colour
            # A lighter top half, as if lit from above.
            if not edge and y < size * 0.45:
                r, g, b = (min(255, int(c * 1.12)) for c in (r, g, b))
            i = (y * size + x) * 4
            pixels[i:i + 4] = bytes((r, g, b, int(alpha * 255)))
    return pixels


def draw_text(pixels: bytearray, size: int, text: str, colour: tuple) -> None:
    text = text[:3]
    scale = max(2, size // (6 * max(2, len(text)) + 2))
    width = len(text) * 6 * scale - scale
    left, top = (size - width) // 2, (size - 7 * scale) // 2
    for k, char in enumerate(text):
        rows = FONT.get(char, FONT["O"]).split()
        for row, bits in enumerate(rows):
            for col, bit in enumerate(bits):
                if bit != "1":
                    continue
                for dy in range(scale):
                    for dx in range(scale):
                        x = left + (k * 6 + col) * scale + dx
                        y = top + row * scale + dy
                        i = (y * size + x) * 4
                        pixels[i:i + 4] = bytes((*colour, 255))


def initials(name: str) -> str:
    # "Icon-BarnFindEagleEye" → "BFE"; "Vehicles.Parts.Door1.Sprite" → "D1"; "Condition-Good" → "G".
    words = re.split(r"[-.]", name)
    words = [w for w in words if w not in ("Icon", "Vehicle", "Vehicles", "Parts", "Sprite", "Condition", "Button",
                                           "Stage", "Missions")] or words
    parts = re.findall(r"[A-Z][a-z]*|[0-9]+", "".join(words))
    letters = "".join(p[0] if not p.isdigit() else p for p in parts).upper()
    return letters[:3] or name[:1].upper()


def star(size: int) -> bytearray:
    """A white five-pointed star, point up, antialiased by 4 x 4 samples a pixel."""
    import math
    outer, inner = size * 0.48, size * 0.2
    corners = [(size / 2 + (outer if k % 2 == 0 else inner) * math.sin(k * math.pi / 5),
                size / 2 - (outer if k % 2 == 0 else inner) * math.cos(k * math.pi / 5) + size * 0.04)
               for k in range(10)]

    def inside(px, py):
        hit = False
        for i in range(10):
            (x1, y1), (x2, y2) = corners[i], corners[(i + 1) % 10]
            if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit

    pixels = bytearray(size * size * 4)
    for y in range(size):
        for x in range(size):
            hits = sum(inside(x + (i + 0.5) / 4, y + (j + 0.5) / 4) for i in range(4) for j in range(4))
            i = (y * size + x) * 4
            pixels[i:i + 4] = bytes((255, 255, 255, hits * 255 // 16))
    return pixels


def coverage(size: int, inside) -> list:
    """How much of each pixel a shape covers, 0..1, by 4 x 4 samples; `inside(u, v)` takes 0..1 with v down."""
    return [sum(inside((x + (i + 0.5) / 4) / size, (y + (j + 0.5) / 4) / size) for i in range(4) for j in range(4)) / 16
            for y in range(size) for x in range(size)]


def near_segment(u, v, a, b, width) -> bool:
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
    return (u - ax - t * dx) ** 2 + (v - ay - t * dy) ** 2 <= width * width


def tick(u, v) -> bool:
    return near_segment(u, v, (0.14, 0.52), (0.40, 0.76), 0.09) or near_segment(u, v, (0.40, 0.76), (0.86, 0.26), 0.09)


def timer(u, v) -> bool:
    r = ((u - 0.5) ** 2 + (v - 0.56) ** 2) ** 0.5
    return (abs(r - 0.28) < 0.05 or (0.44 <= u <= 0.56 and 0.14 <= v <= 0.25)
            or near_segment(u, v, (0.5, 0.56), (0.5, 0.38), 0.035) or near_segment(u, v, (0.5, 0.56), (0.63, 0.56), 0.035))


def customer(u, v) -> bool:
    head = (u - 0.5) ** 2 + (v - 0.36) ** 2 <= 0.15 ** 2
    body = v <= 0.80 and ((u - 0.5) / 0.30) ** 2 + ((v - 0.86) / 0.28) ** 2 <= 1
    return head or body


def missions(u, v) -> bool:
    for row in (0.32, 0.5, 0.68):
        if abs(v - row) <= 0.045 and (0.22 <= u <= 0.32 or 0.40 <= u <= 0.78):
            return True
    return False


PICTOGRAMS = {"Icon-Timer": timer, "Icon-Customer": customer, "Icon-Missions": missions}


def white_shape(size: int, inside) -> bytearray:
    pixels = bytearray(size * size * 4)
    for i, cover in enumerate(coverage(size, inside)):
        pixels[i * 4:i * 4 + 4] = bytes((255, 255, 255, int(cover * 255)))
    return pixels


def pictogram(size: int, colour: tuple, inside) -> bytearray:
    pixels = rounded_tile(size, size // 5, colour, tuple(max(0, int(c * 0.7)) for c in colour))
    for i, cover in enumerate(coverage(size, inside)):
        if cover > 0:
            for c in range(3):
                pixels[i * 4 + c] = int(pixels[i * 4 + c] + (250 - pixels[i * 4 + c]) * cover)
    return pixels


def draw(name: str) -> tuple:
    if name == "Shape-Star":
        return 64, 64, star(64)
    if name == "Icon-Tick":
        return 64, 64, white_shape(64, tick)
    if name in PICTOGRAMS:
        return 128, 128, pictogram(128, KIND_COLOURS["Icon"], PICTOGRAMS[name])
    if name.startswith(PLAIN):
        size = 16
        return size, size, bytearray(b"\xff" * size * size * 4)
    kind = re.split(r"[-.]", name)[0]
    colour = KIND_COLOURS.get(kind)
    if colour is None:
        digest = hashlib.sha1(name.encode()).digest()
        colour = (60 + digest[0] % 140, 60 + digest[1] % 140, 60 + digest[2] % 140)
    size = 180 if kind == "Button" else 128
    border = tuple(max(0, int(c * 0.7)) for c in colour)
    pixels = rounded_tile(size, size // 5, colour, border)
    draw_text(pixels, size, initials(name), (250, 248, 240))
    return size, size, pixels


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    root = Path(sys.argv[1])
    folder = root / "Sprites"
    folder.mkdir(exist_ok=True)
    names = named_sprites(root)
    for name in sorted(names):
        width, height, pixels = draw(name)
        (folder / f"{name}.png").write_bytes(png(width, height, pixels))
    stale = [p for p in folder.glob("*.png") if p.stem not in names]
    for path in stale:
        path.unlink()
    print(f"{folder}: {len(names)} sprites written, {len(stale)} stale files removed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
