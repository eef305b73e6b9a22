#!/usr/bin/env python3
"""Make the 132 option pictures spr_opc<N> (assets/images/opc<N>.png, 560 x 560).

Driven by tools/lists/pictures.tsv: picture number, source, processing.
  fluent:<slug>   icons/modern/<slug>.svg of the npm package fluentui-emoji (colour style)
  fluent:<a>+<b>+<c>   several of those put into one picture (tools/lib/compose.py)
  own:<file>      our own drawing in the same style, art/<file>
Processing "fit": the drawing is scaled into a 504 x 504 box centred on a transparent
560 x 560 square (a 28 px margin). The picture is then stored as lossy WebP with alpha when
that is visually lossless and smaller: the lowest quality of WEBP_QUALITIES whose decoded
picture, laid on white and on dark grey, keeps an SSIM of at least SSIM_MIN against the
full render. Otherwise it is a PNG, quantised with pngquant when that stays clean (quality
floor below), else 32-bit. docs/picture_formats.tsv lists each picture's choice and figures.

tools/lists/things.tsv is the quiz's list of things. Its last column names the Fluent picture
for each thing; this script refuses to run when pictures.tsv disagrees with it.
`pictures.py --sync` rewrites those rows of pictures.tsv from things.tsv first.
"""
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
from lib import cache, compose, tsv

PACKAGE = "fluentui-emoji@1.3.0"
SIZE, BOX = 560, 504
VIRTUAL = 200
LIST = os.path.join(HERE, "lists", "pictures.tsv")
THINGS = os.path.join(HERE, "lists", "things.tsv")
OUT = os.path.join(ROOT, "assets", "images")
LICENCE = "MIT-fluentui-emoji.txt"
WEBP_QUALITIES = (80, 86, 90, 94, 97)
SSIM_MIN = 0.99
BACKGROUNDS = ("white", "0x303030")
REPORT = os.path.join(ROOT, "docs", "picture_formats.tsv")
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


def rasterise(svg, tmp):
    png = os.path.join(tmp, "raw.png")
    m = (SIZE - BOX) // 2
    subprocess.run(["rsvg-convert", "-a", "-w", str(BOX), "-h", str(BOX),
                    "--page-width", str(SIZE), "--page-height", str(SIZE),
                    "--left", str(m), "--top", str(m), "-f", "png", "-o", png, svg], check=True)
    return png


def ssim(ref, test):
    """The lower SSIM of `test` against `ref` when both are laid on each of BACKGROUNDS."""
    worst = 1.0
    for bg in BACKGROUNDS:
        graph = (f"color={bg}:s={SIZE}x{SIZE}[b0];color={bg}:s={SIZE}x{SIZE}[b1];"
                 "[b0][0:v]overlay=format=auto,format=yuv444p[x];[b1][1:v]overlay=format=auto,format=yuv444p[y];"
                 "[x][y]ssim")
        p = subprocess.run(["ffmpeg", "-nostdin", "-hide_banner", "-i", ref, "-i", test, "-filter_complex",
                            graph, "-frames:v", "1", "-f", "null", "-"], capture_output=True, text=True)
        m = re.search(r"All:([\d.]+)", p.stderr)
        if p.returncode or not m:
            raise SystemExit(f"ssim failed on {test}: {p.stderr[-300:]}")
        worst = min(worst, float(m.group(1)))
    return worst


def png_file(raw, dst):
    # pngquant exits 99 when it cannot reach the quality floor; keep the 32-bit PNG then
    r = subprocess.run(["pngquant", "--force", "--strip", "--speed", "1", "--quality", "80-100",
                        "--output", dst, "256", raw])
    if r.returncode == 99:
        shutil.copyfile(raw, dst)
    elif r.returncode != 0:
        raise SystemExit(f"pngquant failed on {raw}")


def webp_file(raw, tmp):
    """(quality, path, SSIM) of the smallest visually lossless WebP, or None."""
    for q in WEBP_QUALITIES:
        out = os.path.join(tmp, f"q{q}.webp")
        back = os.path.join(tmp, f"q{q}.png")
        subprocess.run(["cwebp", "-quiet", "-q", str(q), "-m", "6", "-alpha_q", "100", "-exact",
                        "-metadata", "none", raw, "-o", out], check=True)
        subprocess.run(["dwebp", "-quiet", out, "-o", back], check=True)
        score = ssim(raw, back)
        if score >= SSIM_MIN:
            return q, out, score
    return None


def render(svg, base, tmp):
    """Write the picture as base.webp or base.png; returns (file name, report row cells)."""
    raw = rasterise(svg, tmp)
    png = base + ".png"
    png_file(raw, os.path.join(tmp, "small.png"))
    png_bytes = os.path.getsize(os.path.join(tmp, "small.png"))
    found = webp_file(raw, tmp)
    for ext in (".png", ".webp"):
        if os.path.exists(base + ext):
            os.remove(base + ext)
    if found and os.path.getsize(found[1]) < png_bytes:
        q, path, score = found
        shutil.copyfile(path, base + ".webp")
        return base + ".webp", [f"webp q{q}", f"{score:.4f}", str(os.path.getsize(path)), str(png_bytes)]
    shutil.copyfile(os.path.join(tmp, "small.png"), png)
    why = f"{found[2]:.4f}" if found else f"under {SSIM_MIN} at q{WEBP_QUALITIES[-1]}"
    return png, ["png", why, str(png_bytes), str(png_bytes)]


def source_svg(num, src, pkg, tmp):
    """The SVG file to render for a pictures.tsv source (composed into tmp when it has pieces)."""
    kind, ref = src.split(":", 1)
    if kind == "fluent" and "+" in ref:
        pieces = []
        for slug in ref.split("+"):
            with open(os.path.join(pkg, "icons", "modern", slug + ".svg"), encoding="utf-8") as f:
                pieces.append(f.read())
        svg = os.path.join(tmp, "composed.svg")
        with open(svg, "w", encoding="utf-8") as f:
            f.write(compose.compose(pieces))
    elif kind == "fluent":
        svg = os.path.join(pkg, "icons", "modern", ref + ".svg")
    elif kind == "own":
        svg = os.path.join(ROOT, "art", ref)
    else:
        raise SystemExit(f"picture {num}: unknown source {src!r}")
    if not os.path.exists(svg):
        raise SystemExit(f"picture {num}: {svg} does not exist")
    return svg


def make(row, pkg, version):
    """Render one option picture: (report row, manifest line, credits row or None)."""
    num, src, proc, *_ = row
    if proc != "fit":
        raise SystemExit(f"picture {num}: unknown processing {proc!r}")
    with tempfile.TemporaryDirectory(prefix="pikuro-pic-") as tmp:
        path, cells = render(source_svg(num, src, pkg, tmp), os.path.join(OUT, f"opc{num}"), tmp)
    file = "images/" + os.path.basename(path)
    credit = None
    kind, ref = src.split(":", 1)
    if kind == "fluent":
        paths = ", ".join(f"icons/modern/{slug}.svg" for slug in ref.split("+"))
        credit = (f"| `{file}` | npm `fluentui-emoji` {version} | `{paths}` | "
                  "Microsoft Corporation (Fluent Emoji artwork); package by Mohammad Abu Mattar | "
                  f"MIT (`licenses/{LICENCE}`) |")
    return ([f"opc{num}", *cells], f"sprite spr_opc{num} {file} {VIRTUAL} {VIRTUAL} 1 {SIZE} {SIZE}",
            credit)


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
    jobs = sorted(rows, key=lambda r: int(r[0]))
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        done = list(pool.map(lambda r: make(r, pkg, version), jobs))
    report = [d[0] for d in done]
    manifest = [d[1] for d in done]
    credits = [d[2] for d in done if d[2]]
    with open(REPORT, "w", encoding="utf-8") as f:
        f.write("picture\tformat\tssim (worst of white and dark grey)\tbytes\tpng8_bytes\n")
        f.write("".join("\t".join(r) + "\n" for r in report))
    with open(os.path.join(HERE, "manifest.d", "pictures.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(manifest) + "\n")
    with open(os.path.join(HERE, "credits.d", "pictures.md"), "w", encoding="utf-8") as f:
        f.write("## Option pictures\n\nRasterised to 560 x 560 (WebP or PNG, see `docs/picture_formats.tsv`) by `tools/pictures.py`. The option "
                "pictures not listed here (" + ", ".join(
                    f"`opc{r[0]}`" for r in sorted(rows, key=lambda r: int(r[0])) if r[1].startswith("own:"))
                + ") are Pikuro's own drawings (`art/options/`).\n\n"
                "| Asset | Source package and version | Path inside it | Author | Licence |\n"
                "|---|---|---|---|---|\n" + "\n".join(credits) + "\n")


if __name__ == "__main__":
    main()
