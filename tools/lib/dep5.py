"""A machine-readable (DEP-5) copyright file made from assets/CREDITS.md and assets/licenses/.

Every row of a credits table names one shipped asset (or a few, `a1.png` … `a4.png`), its
source, its author and its licence. Each becomes a Files paragraph; everything else is the
game's own work under the GPL, version 3 or later. A licence that Debian keeps in
/usr/share/common-licenses is pointed at there; any other is given in full, from the file the
row names.
"""
import os
import re

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"

# Licence name as the credits write it -> (name in the copyright file, common-licenses file).
COMMON = {
    "GPL-2": ("GPL-2", "GPL-2"),
    "GPL-2+": ("GPL-2+", "GPL-2"),
    "GPL-3": ("GPL-3", "GPL-3"),
    "GPL-3+": ("GPL-3+", "GPL-3"),
    "GFDL-1.3": ("GFDL-1.3", "GFDL-1.3"),
    "CC0-1.0": ("CC0-1.0", "CC0-1.0"),
}
PUBLIC_DOMAIN = "public-domain"

GPL_NOTICE = """This program is free software: you can redistribute it and/or modify it under
the terms of the GNU General Public License as published by the Free Software Foundation,
{which}.
.
This program is distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY;
without even the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.
See the GNU General Public License for more details."""
GPL_WHICH = {
    "GPL-2": "version 2",
    "GPL-2+": "either version 2 of the License, or (at your option) any later version",
    "GPL-3": "version 3",
    "GPL-3+": "either version 3 of the License, or (at your option) any later version",
}


class CreditsError(Exception):
    pass


def _cells(line):
    return [c.strip() for c in line.strip().strip("|").split("|")]


def _unquote(text):
    return text.replace("`", "")


def asset_paths(cell):
    """The asset paths a credits cell names: each `path`, and `a1.x` … `a4.x` as a range."""
    paths = re.findall(r"`([^`]+)`", cell)
    ranges = re.findall(r"`([^`]+?)(\d+)(\.[^`.]+)` … `\1(\d+)\3`", cell)
    for stem, first, ext, last in ranges:
        at = paths.index(f"{stem}{first}{ext}") + 1
        paths[at:at] = [f"{stem}{n}{ext}" for n in range(int(first) + 1, int(last))]
    return list(dict.fromkeys(paths))


def parse_credits(text):
    """The credited rows: (paths, source, author, licence name, licence files)."""
    rows, header = [], None
    for number, line in enumerate(text.splitlines(), 1):
        if not line.startswith("|"):
            header = None
            continue
        cells = _cells(line)
        if header is None:
            header = [c.lower() for c in cells]
            continue
        if set("".join(cells)) <= set("-: "):
            continue
        if len(cells) != len(header) or len(cells) < 5:
            raise CreditsError(f"CREDITS.md line {number}: {len(cells)} cells, not {len(header)}")
        asset, package, inside, author, licence = cells[0], cells[1], cells[2], cells[-2], cells[-1]
        paths = asset_paths(asset)
        if not paths:
            raise CreditsError(f"CREDITS.md line {number}: no asset named")
        files = re.findall(r"`licenses/([^`]+)`", licence)
        name = re.sub(r"\s*\(.*\)\s*$", "", licence).strip()
        source = f"{_unquote(package)}, {_unquote(inside)}"
        rows.append((paths, source, _unquote(author), name, files))
    return rows


def _licence_field(name):
    """The licence of a row that names no licence text."""
    if name.lower() != "public domain":
        raise CreditsError(f"the licence {name} is given no text")
    return PUBLIC_DOMAIN


def _block(text):
    """Text as the continuation lines of a field: each line indented, empty ones as '.'."""
    out = []
    for line in text.rstrip().splitlines():
        line = line.rstrip()
        out.append(" " + line if line and line != "." else " .")
    return "\n".join(out)


def _standalone(name, text):
    return f"License: {name}\n{_block(text)}"


def _common_text(name, common):
    notice = GPL_NOTICE.format(which=GPL_WHICH[name]) + "\n.\n" if name in GPL_WHICH else ""
    return (f"{notice}On Debian systems, the complete text of this licence is in "
            f"/usr/share/common-licenses/{common}.")


def make(credits_text, licenses_dir, assets_dir, contact, source):
    """The copyright file's text. Fails on an asset or licence file that is not there."""
    rows = parse_credits(credits_text)
    paragraphs = [f"Format: {FORMAT}\nUpstream-Name: Pikuro\nUpstream-Contact: {contact}\n"
                  f"Source: {source}",
                  "Files: *\nCopyright: the Pikuro developers (Tintalino Juegos)\nLicense: GPL-3+"]
    texts = {"GPL-3+": _common_text("GPL-3+", "GPL-3")}  # name -> standalone text
    by_name = {}  # licence name -> the licence files the credits give it
    for paths, _, _, name, files in rows:
        for p in paths:
            if not os.path.isfile(os.path.join(assets_dir, p)):
                raise CreditsError(f"CREDITS.md credits {p}, which is not in the assets")
        for f in files:
            if not os.path.isfile(os.path.join(licenses_dir, f)):
                raise CreditsError(f"CREDITS.md names licenses/{f}, which is not there")
        if name.lower() != "public domain" and len(files) != len(name.split(" and ")):
            raise CreditsError(f"CREDITS.md gives {paths[0]} the licence {name} with "
                               f"{len(files)} licence texts")
        for part, f in zip(name.split(" and "), files):
            by_name.setdefault(part, set()).add(f)
    for paths, source, author, name, files in rows:
        parts = []
        for part, f in zip(name.split(" and "), files):
            if part in COMMON:
                short, common = COMMON[part]
                texts.setdefault(short, _common_text(short, common))
            else:
                # One name with several texts (each with its holders' own lines): each text
                # is a licence of its own, named after its file.
                short = part if len(by_name[part]) == 1 else os.path.splitext(f)[0]
                if short not in texts:
                    with open(os.path.join(licenses_dir, f), encoding="utf-8") as t:
                        texts[short] = t.read()
            parts.append(short)
        field = " and ".join(parts) if parts else _licence_field(name)
        if field == PUBLIC_DOMAIN:
            texts[PUBLIC_DOMAIN] = ("The author has placed this work in the public domain, as "
                                    "the credits of its source package record.")
        listed = "\n".join(("Files: " if i == 0 else "       ") + p
                           for i, p in enumerate("assets/" + p for p in paths))
        paragraphs.append(f"{listed}\nCopyright: {author}\nLicense: {field}\n"
                          f"Comment: From {source}")
    paragraphs += [_standalone(name, texts[name]) for name in sorted(texts)]
    return "\n\n".join(paragraphs) + "\n"
