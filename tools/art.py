#!/usr/bin/env python3
"""Rasterise the game's own interface art (art/ui/*.svg) into assets/images/.

Driven by tools/lists/art.tsv: sprite name, SVG file under art/, virtual size, file size in
pixels, and output format:
  png    rsvg-convert output as is (lossless, 32-bit)
  png8   quantised with pngquant to a 256-colour palette (for flat shapes)
  webpN  lossy WebP at quality N (for the large, soft backgrounds)
Writes tools/manifest.d/art.txt. The art is the project's own, so it needs no credits entry.
"""
import os
import subprocess
import sys
import tempfile

from lib import tsv

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
OUT = os.path.join(ROOT, "assets", "images")


def rasterise(svg, pw, ph, dst):
    subprocess.run(["rsvg-convert", "-w", str(pw), "-h", str(ph), "-f", "png", "-o", dst, svg],
                   check=True)


def encode(png, fmt, base):
    """Turn a rasterised PNG into the shipped file; returns its name inside assets/images."""
    if fmt == "png":
        name = base + ".png"
        os.replace(png, os.path.join(OUT, name))
    elif fmt == "png8":
        name = base + ".png"
        subprocess.run(["pngquant", "--force", "--strip", "--speed", "1", "--quality", "70-100",
                        "--output", os.path.join(OUT, name), "256", png], check=True)
    elif fmt.startswith("webp"):
        name = base + ".webp"
        subprocess.run(["cwebp", "-quiet", "-q", fmt[4:], "-m", "6", "-alpha_q", "100",
                        "-exact", png, "-o", os.path.join(OUT, name)], check=True)
    else:
        raise SystemExit(f"unknown format {fmt!r}")
    return name


def build(rows, art_dir, tmp):
    lines = []
    for name, svg, w, h, pw, ph, fmt in rows:
        png = os.path.join(tmp, name + ".png")
        rasterise(os.path.join(art_dir, svg), pw, ph, png)
        base = name[4:] if name.startswith("spr_") else name
        file = encode(png, fmt, base)
        lines.append(f"sprite {name} images/{file} {w} {h} 1 {pw} {ph}")
    return lines


def main():
    rows = tsv.rows(os.path.join(HERE, "lists", "art.tsv"))
    if len(sys.argv) > 1:  # rebuild only the named sprites (while drawing)
        rows = [r for r in rows if r[0] in sys.argv[1:]]
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        lines = build(rows, os.path.join(ROOT, "art"), tmp)
    if len(sys.argv) == 1:
        with open(os.path.join(HERE, "manifest.d", "art.txt"), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
