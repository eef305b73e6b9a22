#!/usr/bin/env python3
"""Write docs/spectrograms.jpg: the spectrograms of the four sounds of every group side by side,
one group a row, so that sounds of a group that look alike can be spotted (and then listened to).
Each tile is ffmpeg's showspectrumpic of one sound (log frequency, 0-11 kHz; time stretched to
the tile's width), labelled with its group, thing and duration."""
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
from lib import audio, tsv

ROOT = os.path.dirname(HERE)
OUT = os.path.join(ROOT, "docs", "spectrograms.jpg")
FONT = os.path.join(ROOT, "assets", "fonts", "PikuroLectura-Bold.ttf")
W, H = 260, 96


def ff(*args):
    subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-y", *args], check=True)


def main():
    groups = {}
    for c in tsv.rows(os.path.join(HERE, "lists", "things.tsv")):
        groups.setdefault((int(c[1]), int(c[2])), []).append((c[5], c[4]))
    font = FONT if os.path.exists(FONT) else None
    with tempfile.TemporaryDirectory() as work:
        rows = []
        for (level, group), items in sorted(groups.items()):
            tiles = []
            for name, thing in items:
                tile = os.path.join(work, name + ".png")
                src = os.path.join(ROOT, "assets", "sounds", name + ".ogg")
                label = f"{level}.{group} {thing} {audio.duration(src):.1f} s".replace(":", " ").replace("'", "")
                draw = (f",drawtext=fontfile={font}:text='{label}':x=4:y=2:fontsize=14:fontcolor=white:"
                        "box=1:boxcolor=black@0.5" if font else "")
                ff("-i", src, "-lavfi",
                   f"aformat=channel_layouts=mono,aresample=22050,showspectrumpic=s={W}x{H}:legend=0:"
                   f"fscale=log:color=intensity:scale=log{draw}", "-frames:v", "1", tile)
                tiles.append(tile)
            row = os.path.join(work, f"row{level}_{group}.png")
            ff(*sum((["-i", t] for t in tiles), []), "-filter_complex",
               "".join(f"[{k}:v]" for k in range(len(tiles))) + f"hstack=inputs={len(tiles)}", row)
            rows.append(row)
        ff(*sum((["-i", r] for r in rows), []), "-filter_complex",
           "".join(f"[{k}:v]" for k in range(len(rows))) + f"vstack=inputs={len(rows)}",
           "-q:v", "7", "-fflags", "+bitexact", "-flags", "+bitexact", OUT)
    print(f"wrote {os.path.relpath(OUT, ROOT)}")


if __name__ == "__main__":
    main()
