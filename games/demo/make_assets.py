#!/usr/bin/env python3
"""Writes the demo's images and its pickup sound beside this script.

Only the standard library: PNGs are built with zlib and struct, the sound is
a plain 16-bit mono WAV. Run it again after changing a picture; the outputs
are committed so the build needs no Python.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(name, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a); writes an 8-bit RGBA PNG."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(png)


def player(x, y):
    # a round blue body with two white eyes, 16 x 16
    dx, dy = x - 7.5, y - 7.5
    if dx * dx + dy * dy > 56:
        return (0, 0, 0, 0)
    if y in (5, 6) and x in (5, 10):
        return (255, 255, 255, 255)
    if y == 10 and 5 <= x <= 10:
        return (20, 30, 90, 255)
    return (60, 120, 240, 255)


def coin(x, y):
    # a gold coin with a lighter rim, 12 x 12
    dx, dy = x - 5.5, y - 5.5
    d = dx * dx + dy * dy
    if d > 34:
        return (0, 0, 0, 0)
    if d > 20:
        return (255, 230, 120, 255)
    return (230, 170, 20, 255)


def grass(x, y):
    # a 32 x 32 tile of grass with a few darker blades, seamless when tiled
    if (x * 7 + y * 13) % 23 == 0 or (x * 5 + y * 3) % 29 == 0:
        return (40, 110, 40, 255)
    return (60, 140, 60, 255)


def tiles(x, y):
    # four 32 x 32 tiles side by side: empty, brick wall, stone, flower
    t, u = divmod(x, 32)
    if t == 0:
        return (0, 0, 0, 0)
    if t == 1:
        mortar = y % 8 == 7 or (u + (4 if (y // 8) % 2 else 0)) % 16 == 15
        return (200, 200, 190, 255) if mortar else (150, 60, 40, 255)
    if t == 2:
        dx, dy = u - 15.5, y - 15.5
        if dx * dx + dy * dy > 150:
            return (0, 0, 0, 0)
        return (120, 120, 130, 255) if (u + y) % 5 else (90, 90, 100, 255)
    dx, dy = u - 15.5, y - 12.5
    if dx * dx + dy * dy < 9:
        return (250, 220, 40, 255)
    if dx * dx + dy * dy < 36:
        return (240, 90, 160, 255)
    if u in (15, 16) and 18 <= y <= 28:
        return (30, 100, 30, 255)
    return (0, 0, 0, 0)


def write_pickup_wav(name):
    # a short rising chirp: 120 ms, 22050 Hz, 16-bit mono, faded out
    rate, count = 22050, 2646
    samples = bytearray()
    phase = 0.0
    for i in range(count):
        t = i / count
        phase += 2 * math.pi * (880 + 880 * t) / rate
        level = 0.4 * (1 - t)
        samples.extend(struct.pack("<h", int(32767 * level * math.sin(phase))))
    header = b"RIFF" + struct.pack("<I", 36 + len(samples)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16)
    header += b"data" + struct.pack("<I", len(samples))
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(header + bytes(samples))


def main():
    write_png("player.png", 16, 16, player)
    write_png("coin.png", 12, 12, coin)
    write_png("grass.png", 32, 32, grass)
    write_png("tiles.png", 128, 32, tiles)
    write_pickup_wav("pickup.wav")


if __name__ == "__main__":
    main()
