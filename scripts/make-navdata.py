#!/usr/bin/env python3
"""Writes the small navaid database data/lumvex.nav: 32-byte records of type (3 characters),
ident (5), latitude and longitude (64-bit floats), frequency and a fourth value (32-bit floats:
ILS course with elevation, or a range figure)."""
import struct
import sys

NAVAIDS = [
    ("VOR", "LAX", 33.933106, -118.432025, 113.60, 130.0),
    ("VOR", "SMO", 34.010539, -118.456506, 110.80, 40.0),
    ("VOR", "VNY", 34.222961, -118.491789, 113.10, 40.0),
    ("ILS", "IOSS", 33.949567, -118.379883, 109.90, 83.0),
    ("NDB", "LA", 33.996667, -118.312500, 0.359, 25.0),
    ("FIX", "SEAVU", 34.189444, -119.066944, 0.0, 0.0),
]

def main(path):
    with open(path, "wb") as out:
        for kind, ident, lat, lon, freq, extra in NAVAIDS:
            out.write(struct.pack("<3s5sddff", kind.encode(), ident.ljust(5).encode(),
                                  lat, lon, freq, extra))

if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "data/lumvex.nav")
