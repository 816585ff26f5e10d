#!/usr/bin/env python3
"""Writes shapes.kxs, the vector sprite the sprite3_vector game loads.

Lengths are in twentieths of a pixel. Three shapes:
  id 1: a diamond (5..45 px each way), the clip mask;
  id 2: a red 50 x 50 square with anti-aliasing fringes on its four edges;
  id 3: a 40 x 40 square with a linear gradient from red (left) to blue.
Frame 0: the diamond (depth 1, clip depth 3) masks the red square (depth 2);
the gradient square (depth 4, 60 px right) is drawn after the mask ends.
Frame 1: the red square alone.
"""
import struct
import sys

TW = 20.0  # twips per pixel
RED, WHITE = 0xFF0000FF, 0xFFFFFFFF  # component 0 (red) in the low byte
BLUE = 0xFFFF0000


def u32(*vs):
    return b"".join(struct.pack("<I", v & 0xFFFFFFFF) for v in vs)


def f32(*vs):
    return b"".join(struct.pack("<f", v) for v in vs)


def part(vertices, triangles, edges=(), offsets=()):
    head = u32(0, 0, -1, len(vertices), 0, len(triangles), 0, 0, len(edges), len(offsets), 0, 0)
    body = b"".join(f32(x * TW, y * TW) for x, y in vertices)
    body += b"".join(u32(*t) for t in triangles)
    body += b"".join(u32(*e) for e in edges)
    body += b"".join(f32(*o) for o in offsets)
    return head + body


def shape(ident, fill_style, part_bytes):
    out = u32(1, ident, 0, 0, 0, 0, 1)  # type, id, four kept words, one subshape
    out += u32(1, 0, 1)  # one fill style, no line styles, one part
    return out + fill_style + part_bytes


def square(size):
    return [(0, 0), (size, 0), (size, size), (0, size)]


def obj(item, depth, clip, x, y):
    out = u32(1, item, depth, clip)
    out += u32(256, 256, 256, 256) + u32(0, 0, 0, 0)  # multiply, add
    out += f32(0, 0, 0, 0)  # bounds
    out += f32(1, 0, x * TW, 0, 1, y * TW, 0, 0, 1)
    return out


def main(path):
    items = [
        shape(1, u32(1, WHITE), part([(25, 5), (45, 25), (25, 45), (5, 25)], [(0, 1, 2), (0, 2, 3)])),
        shape(2, u32(1, RED),
              part(square(50), [(0, 1, 2), (0, 2, 3)], [(0, 1), (1, 2), (2, 3), (3, 0)],
                   [(-1, -1), (1, -1), (1, 1), (-1, 1)])),
        # Gradient matrix: x from 0..40 px onto the square -16384..16384.
        shape(3, u32(2, 0) + f32(32768 / (40 * TW), 0, -16384, 0, 0, 0, 0, 0, 1) + u32(2, 0, RED, 255, BLUE),
              part(square(40), [(0, 1, 2), (0, 2, 3)])),
    ]
    block = u32(0x80000000, 6, len(items)) + b"".join(items)
    block += u32(0, 2) + f32(0, 100 * TW, 0, 50 * TW) + u32(0, 0, 0)  # timeline: 2 frames, no masks
    block += u32(3) + f32(0, 100 * TW, 0, 50 * TW)
    block += obj(0, 1, 3, 0, 0) + obj(1, 2, 0, 0, 0) + obj(2, 4, 0, 60, 5)
    block += u32(1) + f32(0, 50 * TW, 0, 50 * TW) + obj(1, 1, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(block)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "shapes.kxs")
