#!/usr/bin/env python3
"""Converts a 24- or 32-bit-per-pixel X window dump (xwd -root) into a PNG, with the standard library only.

    xwd -root -silent | tools/xwd-to-png.py display.png
"""
import struct
import sys
import zlib


def read_xwd(data):
    fields = struct.unpack(">25I", data[:100])
    header_size, version = fields[0], fields[1]
    if version != 7:
        raise ValueError("not an X11 window dump (version %d)" % version)
    width, height = fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask = fields[14], fields[15], fields[16]
    colormap_entries = fields[19]
    if bits_per_pixel not in (24, 32):
        raise ValueError("only 24 or 32 bits per pixel are supported, not %d" % bits_per_pixel)
    size = bits_per_pixel // 8
    offset = header_size + colormap_entries * 12
    order = "little" if byte_order == 0 else "big"
    masks = (red_mask, green_mask, blue_mask)
    shifts = [(mask & -mask).bit_length() - 1 for mask in masks]
    rows = []
    for y in range(height):
        row = bytearray()
        start = offset + y * bytes_per_line
        line = data[start:start + width * size]
        for x in range(0, len(line), size):
            pixel = int.from_bytes(line[x:x + size], order)
            row += bytes(((pixel & m) >> s) & 0xFF for m, s in zip(masks, shifts))
        rows.append(bytes(row))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        out.write(chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: xwd -root -silent | xwd-to-png.py OUT.png")
    try:
        width, height, rows = read_xwd(sys.stdin.buffer.read())
    except (ValueError, struct.error) as error:
        sys.exit("xwd-to-png: %s" % error)
    write_png(sys.argv[1], width, height, rows)


if __name__ == "__main__":
    main()
