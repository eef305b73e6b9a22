#!/usr/bin/env python3
"""Copy the game's two fonts out of their Debian packages into assets/fonts/.

fnt_titulos: Comfortaa Bold (rounded, for titles), copied unchanged. fnt_letras: Andika Bold
(made for beginning readers, single-storey a and g), cut down to the Latin letters and
punctuation the game's two languages use (from 681 KB to about 80 KB). A modified font may
not carry the Reserved Font Names "Andika" and "SIL" (OFL 1.1, condition 3), so the cut-down
font is renamed "Pikuro Lectura"; it keeps its copyright notice and the OFL. Both ship with
their OFL texts. Needs pyftsubset (Debian fonttools). Fails if a font lacks a letter the
Spanish texts need.
"""
import gzip
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
from lib import cache

# name, package, path inside it, licence file in the package (or None: the copyright file's
# licence paragraph), shipped licence name, manifest pixel size, author, cut-down file name and
# family (None: shipped unchanged)
FONTS = [
    ("fnt_titulos", "fonts-comfortaa", "usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
     "usr/share/doc/fonts-comfortaa/OFL.txt.gz", "OFL-1.1-Comfortaa.txt", 60,
     "Johan Aakerlund (The Comfortaa Project Authors)", None),
    ("fnt_letras", "fonts-sil-andika", "usr/share/fonts/truetype/andika/Andika-Bold.ttf",
     None, "OFL-1.1-Andika.txt", 44, "SIL International", ("PikuroLectura-Bold.ttf", "Pikuro Lectura")),
]
# Basic Latin, Latin-1, Latin Extended-A, general punctuation, euro and trade mark signs
KEEP = "U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122"
RENAMED_IDS = (1, 3, 4, 6, 16, 17)  # family, unique id, full name, PostScript name, typographic names

NEEDED = "áéíóúÁÉÍÓÚñÑüÜ¿¡" + "".join(chr(c) for c in range(0x20, 0x7F))


def licence_from_copyright(path):
    """The first 'License:' stand-alone paragraph of a Debian copyright file, un-indented."""
    text = open(path, encoding="utf-8").read()
    for para in text.split("\n\n"):
        lines = para.split("\n")
        if lines[0].startswith("License:") and len(lines) > 3 and not para.startswith("Files"):
            body = [("" if l.strip() == "." else l[1:]) for l in lines[1:]]
            return "\n".join(body).rstrip() + "\n"
    raise SystemExit("no licence paragraph in " + path)


def charset(path):
    out = subprocess.run(["fc-query", "--format=%{charset}", path], check=True,
                         capture_output=True, text=True).stdout
    have = set()
    for part in out.split():
        m = re.fullmatch(r"([0-9a-f]+)(?:-([0-9a-f]+))?", part)
        if m:
            a = int(m.group(1), 16)
            b = int(m.group(2) or m.group(1), 16)
            have.update(range(a, b + 1))
    return have


def cut_down(src, dst, family):
    """Subset src to KEEP and give it the new family name (the style stays as it was)."""
    subprocess.run(["pyftsubset", src, f"--unicodes={KEEP}", "--layout-features=*",
                    "--name-IDs=*", "--name-languages=*", f"--output-file={dst}"], check=True,
                   stderr=subprocess.DEVNULL)
    code = f"""
import sys
from fontTools.ttLib import TTFont
f = TTFont(sys.argv[1], recalcTimestamp=False)
style = f["name"].getDebugName(2) or "Regular"
names = {{1: sys.argv[2], 3: sys.argv[2] + " " + style, 4: sys.argv[2] + " " + style,
         6: sys.argv[2].replace(" ", "") + "-" + style, 16: sys.argv[2], 17: style}}
for rec in list(f["name"].names):
    if rec.nameID in names:
        f["name"].setName(names[rec.nameID], rec.nameID, rec.platformID, rec.platEncID, rec.langID)
f.save(sys.argv[1])
"""
    subprocess.run([fonttools_python(), "-c", code, dst, family], check=True)


def fonttools_python():
    """The Python that runs pyftsubset, which has the fontTools module."""
    with open(shutil.which("pyftsubset"), encoding="utf-8") as f:
        first = f.readline()
    return first[2:].strip().split()[0] if first.startswith("#!") else sys.executable


def main():
    manifest, credits = [], []
    for name, pkg, rel, lic, lic_name, size, author, cut in FONTS:
        root = cache.deb(pkg)
        version = cache.deb_version(pkg)
        src = os.path.join(root, rel)
        missing = [c for c in NEEDED if ord(c) not in charset(src)]
        if missing:
            raise SystemExit(f"{rel}: no glyph for {''.join(missing)!r}")
        dst = "fonts/" + (cut[0] if cut else os.path.basename(rel))
        for stale in (os.path.basename(rel), cut[0] if cut else None):
            path = os.path.join(ROOT, "assets", "fonts", stale or "")
            if stale and os.path.isfile(path) and "fonts/" + stale != dst:
                os.remove(path)
        if cut:
            cut_down(src, os.path.join(ROOT, "assets", dst), cut[1])
            missing = [c for c in NEEDED if ord(c) not in charset(os.path.join(ROOT, "assets", dst))]
            if missing:
                raise SystemExit(f"{dst}: the cut lost {''.join(missing)!r}")
        else:
            shutil.copyfile(src, os.path.join(ROOT, "assets", dst))
        if lic:
            with gzip.open(os.path.join(root, lic), "rt", encoding="utf-8") as f:
                text = f.read()
        else:
            text = licence_from_copyright(os.path.join(root, "usr/share/doc", pkg, "copyright"))
        with open(os.path.join(ROOT, "assets/licenses", lic_name), "w", encoding="utf-8") as f:
            f.write(text)
        manifest.append(f"font {name} {dst} {size}")
        what = (f"{author}; cut down to Latin letters and renamed \"{cut[1]}\" by Pikuro, as the OFL's "
                "Reserved Font Names require" if cut else author)
        credits.append(f"| `{dst}` ({name}) | Debian `{pkg}` {version} | `{rel}` | {what} | "
                       f"OFL-1.1 (`licenses/{lic_name}`) |")
    with open(os.path.join(HERE, "manifest.d/fonts.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(manifest) + "\n")
    with open(os.path.join(HERE, "credits.d/fonts.md"), "w", encoding="utf-8") as f:
        f.write("## Fonts\n\n| Asset | Source package and version | Path inside it | Author | Licence |\n"
                "|---|---|---|---|---|\n" + "\n".join(credits) + "\n")


if __name__ == "__main__":
    main()
