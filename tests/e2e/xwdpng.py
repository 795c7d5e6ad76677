#!/usr/bin/python3
"""Writes the X server's framebuffer (an XWD file of 32-bit pixels, as Xvfb
keeps it with -fbdir) as a PNG picture, with nothing but the standard library.

    xwdpng.py <framebuffer file> <picture.png>
"""

import struct
import sys
import zlib

with open(sys.argv[1], "rb") as f:
    data = f.read()
fields = struct.unpack(">25I", data[:100])
header, width, height, byte_order, bits, line, colours = (fields[0], fields[4], fields[5], fields[7], fields[11],
                                                          fields[12], fields[19])
if bits != 32:
    sys.exit("xwdpng.py: a framebuffer of %d bits a pixel" % bits)
start = header + colours * 12
rows = bytearray()
for y in range(height):
    row = data[start + y * line:start + y * line + width * 4]
    rows.append(0)
    if byte_order == 0:  # B G R x
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = row[2::4], row[1::4], row[0::4]
    else:  # x R G B
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = row[1::4], row[2::4], row[3::4]
    rows += rgb


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


with open(sys.argv[2], "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
              chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b""))
