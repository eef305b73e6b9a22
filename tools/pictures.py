#!/usr/bin/env python3
"""Make the 132 option pictures spr_opc<N> (assets/images/opc<N>.png, 560 x 560).

Driven by tools/lists/pictures.tsv: picture number, source, processing.
  fluent:<slug>   icons/modern/<slug>.svg of the npm package fluentui-emoji (colour style)
  own:<file>      our own drawing in the same style, art/<file>
Processing "fit": the drawing is scaled into a 504 x 504 box centred on a transparent
560 x 560 square (a 28 px margin). The PNG is then quantised with pngquant when that stays
clean (quality floor below), otherwise kept as 32-bit.

tools/lists/things.tsv is the quiz's list of things. Its last column names the Fluent picture
for each thing; this script refuses to run when pictures.tsv disagrees with it.
`pictures.py --sync` rewrites those rows of pictures.tsv from things.tsv first.
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
from lib import cache, tsv  # noqa: E402

PACKAGE = "fluentui-emoji@1.3.0"
SIZE, BOX = 560, 504
VIRTUAL = 200
LIST = os.path.join(HERE, "lists", "pictures.tsv")
THINGS = os.path.join(HERE, "lists", "things.tsv")
OUT = os.path.join(ROOT, "assets", "images")
LICENCE = "MIT-fluentui-emoji.txt"
ARTWORK_NOTE = """The emoji artwork in the package is Microsoft's Fluent Emoji,
Copyright (c) Microsoft Corporation, also released under the MIT License
(the same terms as above).
"""


def things():
    """{number: (English name, Fluent slug or None)} from things.tsv."""
    out = {}
    for c in tsv.rows(THINGS):
        src = c[-1]
        slug = None
        if src.startswith("fluentui-emoji ") and "icons/modern/" in src:
            slug = src.split("icons/modern/", 1)[1].split()[0][:-len(".svg")]
        out[int(c[0])] = (c[4], slug)
    return out


def disagreements(rows, known):
    """Messages for every row where pictures.tsv and things.tsv name different pictures."""
    msgs = []
    listed = {int(r[0]): r for r in rows}
    for n in sorted(set(known) - set(listed)):
        msgs.append(f"picture {n} ({known[n][0]}) is in things.tsv but not in pictures.tsv")
    for n in sorted(set(listed) - set(known)):
        msgs.append(f"picture {n} is in pictures.tsv but not in things.tsv")
    for n in sorted(set(listed) & set(known)):
        slug = known[n][1]
        src = listed[n][1]
        if slug and src != "fluent:" + slug:
            msgs.append(f"picture {n} ({known[n][0]}): things.tsv names fluent:{slug}, "
                        f"pictures.tsv says {src}")
    return msgs


def sync(rows, known):
    listed = {int(r[0]): r for r in rows}
    out = []
    for n in sorted(known):
        name, slug = known[n]
        if slug:
            out.append([str(n), "fluent:" + slug, "fit", name])
        elif n in listed:
            out.append(listed[n][:3] + [name])
        else:
            raise SystemExit(f"picture {n} ({name}) has no Fluent picture: draw one in "
                             "art/options/ and add its row to pictures.tsv")
    with open(LIST, encoding="utf-8") as f:
        header = f.readline()
    with open(LIST, "w", encoding="utf-8") as f:
        f.write(header + "".join("\t".join(r) + "\n" for r in out))
    return out


def render(svg, dst, tmp):
    png = os.path.join(tmp, "raw.png")
    m = (SIZE - BOX) // 2
    subprocess.run(["rsvg-convert", "-a", "-w", str(BOX), "-h", str(BOX),
                    "--page-width", str(SIZE), "--page-height", str(SIZE),
                    "--left", str(m), "--top", str(m), "-f", "png", "-o", png, svg], check=True)
    # pngquant exits 99 when it cannot reach the quality floor; keep the 32-bit PNG then
    r = subprocess.run(["pngquant", "--force", "--strip", "--speed", "1", "--quality", "80-100",
                        "--output", dst, "256", png])
    if r.returncode == 99:
        shutil.copyfile(png, dst)
    elif r.returncode != 0:
        raise SystemExit(f"pngquant failed on {svg}")


def main():
    rows = tsv.rows(LIST)
    known = things()
    if "--sync" in sys.argv[1:]:
        rows = sync(rows, known)
    msgs = disagreements(rows, known)
    if msgs:
        raise SystemExit("pictures.tsv and things.tsv disagree (run pictures.py --sync):\n  "
                         + "\n  ".join(msgs))
    pkg = cache.npm(PACKAGE)
    version = PACKAGE.split("@")[1]
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(pkg, "LICENSE"), encoding="utf-8") as f:
        licence = f.read().rstrip("\n") + "\n"
    with open(os.path.join(ROOT, "assets", "licenses", LICENCE), "w", encoding="utf-8") as f:
        f.write("Licence of the npm package fluentui-emoji " + version + " (its LICENSE file):\n\n"
                + licence + "\n" + ARTWORK_NOTE)
    manifest, credits = [], []
    with tempfile.TemporaryDirectory() as tmp:
        for num, src, proc, *_ in sorted(rows, key=lambda r: int(r[0])):
            if proc != "fit":
                raise SystemExit(f"picture {num}: unknown processing {proc!r}")
            kind, ref = src.split(":", 1)
            if kind == "fluent":
                svg = os.path.join(pkg, "icons", "modern", ref + ".svg")
            elif kind == "own":
                svg = os.path.join(ROOT, "art", ref)
            else:
                raise SystemExit(f"picture {num}: unknown source {src!r}")
            if not os.path.exists(svg):
                raise SystemExit(f"picture {num}: {svg} does not exist")
            file = f"images/opc{num}.png"
            render(svg, os.path.join(ROOT, "assets", file), tmp)
            manifest.append(f"sprite spr_opc{num} {file} {VIRTUAL} {VIRTUAL} 1 {SIZE} {SIZE}")
            if kind == "fluent":
                credits.append(f"| `{file}` | npm `fluentui-emoji` {version} | `icons/modern/{ref}.svg` | "
                               "Microsoft Corporation (Fluent Emoji artwork); package by Mohammad Abu Mattar | "
                               f"MIT (`licenses/{LICENCE}`) |")
    with open(os.path.join(HERE, "manifest.d", "pictures.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(manifest) + "\n")
    with open(os.path.join(HERE, "credits.d", "pictures.md"), "w", encoding="utf-8") as f:
        f.write("## Option pictures\n\nRasterised to 560 x 560 PNG by `tools/pictures.py`. The option "
                "pictures not listed here (" + ", ".join(
                    f"`opc{r[0]}`" for r in sorted(rows, key=lambda r: int(r[0])) if r[1].startswith("own:"))
                + ") are Pikuro's own drawings (`art/options/`).\n\n"
                "| Asset | Source package and version | Path inside it | Author | Licence |\n"
                "|---|---|---|---|---|\n" + "\n".join(credits) + "\n")


if __name__ == "__main__":
    main()
