#!/usr/bin/env python3
"""Copy the game's two fonts out of their Debian packages into assets/fonts/.

fnt_titulos: Comfortaa Bold (rounded, for titles); fnt_letras: Andika Bold (made for
beginning readers, single-storey a and g). The files are copied unchanged (both carry
Reserved Font Names, so they are not subset or renamed), with their OFL texts.
Fails if a font lacks a letter the Spanish texts need.
"""
import gzip
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
from lib import cache  # noqa: E402

# name, package, path inside it, licence file in the package (or None: the copyright file's
# licence paragraph), shipped licence name, manifest pixel size, author
FONTS = [
    ("fnt_titulos", "fonts-comfortaa", "usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
     "usr/share/doc/fonts-comfortaa/OFL.txt.gz", "OFL-1.1-Comfortaa.txt", 60,
     "Johan Aakerlund (The Comfortaa Project Authors)"),
    ("fnt_letras", "fonts-sil-andika", "usr/share/fonts/truetype/andika/Andika-Bold.ttf",
     None, "OFL-1.1-Andika.txt", 44, "SIL International"),
]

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


def main():
    manifest, credits = [], []
    for name, pkg, rel, lic, lic_name, size, author in FONTS:
        root = cache.deb(pkg)
        version = cache.deb_version(pkg)
        src = os.path.join(root, rel)
        missing = [c for c in NEEDED if ord(c) not in charset(src)]
        if missing:
            raise SystemExit(f"{rel}: no glyph for {''.join(missing)!r}")
        dst = "fonts/" + os.path.basename(rel)
        shutil.copyfile(src, os.path.join(ROOT, "assets", dst))
        if lic:
            with gzip.open(os.path.join(root, lic), "rt", encoding="utf-8") as f:
                text = f.read()
        else:
            text = licence_from_copyright(os.path.join(root, "usr/share/doc", pkg, "copyright"))
        with open(os.path.join(ROOT, "assets/licenses", lic_name), "w", encoding="utf-8") as f:
            f.write(text)
        manifest.append(f"font {name} {dst} {size}")
        credits.append(f"| `{dst}` ({name}) | Debian `{pkg}` {version} | `{rel}` | {author} | "
                       f"OFL-1.1 (`licenses/{lic_name}`) |")
    with open(os.path.join(HERE, "manifest.d/fonts.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(manifest) + "\n")
    with open(os.path.join(HERE, "credits.d/fonts.md"), "w", encoding="utf-8") as f:
        f.write("## Fonts\n\n| Asset | Source package and version | Path inside it | Author | Licence |\n"
                "|---|---|---|---|---|\n" + "\n".join(credits) + "\n")


if __name__ == "__main__":
    main()
