#!/usr/bin/env python3
"""Writes the small navaid database data/lumvex.nav for the demonstration flight's area (Los
Angeles to Santa Barbara): 32-byte records of type (3 characters), ident (5), latitude and
longitude (64-bit floats), frequency and a fourth value (32-bit floats: ILS course with
elevation, or a range figure), sorted by latitude from south to north as the program's
search expects. The first record takes no part in the radio-aid indexes."""
import struct
import sys

NAVAIDS = [
    ("VOR", "SLI", 33.783, -118.053, 115.70, 130.0),
    ("VOR", "LAX", 33.933106, -118.432025, 113.60, 130.0),
    ("ICA", "KLAX", 33.9425, -118.4081, 121.0, 0.0),
    ("ILS", "IOSS", 33.949567, -118.379883, 109.90, 83.0),
    ("NDB", "LA", 33.996667, -118.312500, 359.0, 25.0),
    ("VOR", "SMO", 34.010539, -118.456506, 110.80, 40.0),
    ("ICA", "KSMO", 34.0158, -118.4513, 50.0, 0.0),
    ("FIX", "SADDE", 34.0475, -118.8131, 0.0, 0.0),
    ("VOR", "VTU", 34.1153, -119.0497, 108.20, 40.0),
    ("ICA", "KOXR", 34.2008, -119.2072, 60.0, 0.0),
    ("FIX", "SEAVU", 34.189444, -119.066944, 0.0, 0.0),
    ("ICA", "KVNY", 34.2098, -118.4898, 80.0, 0.0),
    ("VOR", "VNY", 34.222961, -118.491789, 113.10, 40.0),
    ("FIX", "DARTS", 34.2911, -119.3586, 0.0, 0.0),
    ("VOR", "FIM", 34.3567, -118.8808, 112.50, 130.0),
    ("FIX", "KWANG", 34.4292, -119.5844, 0.0, 0.0),
    ("ICA", "KSBA", 34.4262, -119.8404, 66.0, 0.0),
    ("VOR", "SBA", 34.5095, -119.7710, 114.90, 130.0),
    ("NDB", "SB", 34.4300, -119.6800, 338.0, 25.0),
    ("VOR", "GVO", 34.5313, -120.0910, 116.50, 130.0),
]

def main(path):
    with open(path, "wb") as out:
        for kind, ident, lat, lon, freq, extra in sorted(NAVAIDS, key=lambda r: r[2]):
            out.write(struct.pack("<3s5sddff", kind.encode(), ident.ljust(5).encode(),
                                  lat, lon, freq, extra))

if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "data/lumvex.nav")
