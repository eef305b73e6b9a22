"""Licence names of the sound credits, and their texts copied into assets/licenses/.

Each licence as written in a copyright file (or an OpenSFX title) is mapped to one
canonical name and one text file. The texts come from /usr/share/common-licenses or
from the full licence paragraphs in the packages' own copyright files.
"""
import os

from . import copyright

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LICENSES = os.path.join(ROOT, "assets", "licenses")

# name as found -> canonical name
CANONICAL = {
    "CC-BY-3.0": "CC-BY-3.0",
    "Creative Commons Attribution 3.0 Unported": "CC-BY-3.0",
    "Creative Commons Attribution 3.0 Unported. Original is Public Domain": "CC-BY-3.0",
    "CC-BY-3.0 and CC0-1.0": "CC-BY-3.0 and CC0-1.0",
    "CC-BY-SA-3": "CC-BY-SA-3.0",
    "CC-BY-SA-3.0": "CC-BY-SA-3.0",
    "Creative Commons Attribution-ShareAlike 3.0 Unported": "CC-BY-SA-3.0",
    "CC0": "CC0-1.0",
    "CC0-1.0": "CC0-1.0",
    "Creative Commons Zero 1.0": "CC0-1.0",
    "CC-BY 3.0": "CC-BY-3.0",
    "CC-BY-SA-4.0": "CC-BY-SA-4.0",
    "Public Domain": "public domain",
    "Expat": "Expat",
    "GFDL-1.3": "GFDL-1.3",
    "GPLv3": "GPL-3",
    "GPL-2": "GPL-2",
    "GPL-2+": "GPL-2+",
    "GPL-3": "GPL-3",
    "GPL-3+": "GPL-3+",
    "MIT": "MIT",
    "free-art": "FAL-1.2",
    "public-domain": "public domain",
}

# canonical name -> (file in assets/licenses, where the text comes from)
TEXTS = {
    "CC-BY-3.0": [("CC-BY-3.0.txt", ("deb", "gcompris-qt-data", "CC-BY-3.0"))],
    "CC-BY-SA-3.0": [("CC-BY-SA-3.0.txt", ("deb", "supertuxkart-data", "CC-BY-SA-3.0"))],
    "CC0-1.0": [("CC0-1.0.txt", ("file", "/usr/share/common-licenses/CC0-1.0"))],
    "CC-BY-3.0 and CC0-1.0": [("CC-BY-3.0.txt", ("deb", "gcompris-qt-data", "CC-BY-3.0")),
                              ("CC0-1.0.txt", ("file", "/usr/share/common-licenses/CC0-1.0"))],
    "CC-BY-SA-4.0": [("CC-BY-SA-4.0.txt", ("deb", "minetest-mod-homedecor", "CC-BY-SA-4.0"))],
    "Expat": [("MIT-RenPy.txt", ("mit", "Copyright (c) 2004-2022 Tom Rothamel <pytom@bishoujo.us>"))],
    "GFDL-1.3": [("GFDL-1.3.txt", ("file", "/usr/share/common-licenses/GFDL-1.3"))],
    "GPL-2": [("GPL-2.0.txt", ("file", "/usr/share/common-licenses/GPL-2"))],
    "GPL-2+": [("GPL-2.0.txt", ("file", "/usr/share/common-licenses/GPL-2"))],
    "GPL-3": [("GPL-3.0.txt", ("file", "/usr/share/common-licenses/GPL-3"))],
    "GPL-3+": [("GPL-3.0.txt", ("file", "/usr/share/common-licenses/GPL-3"))],
    "FAL-1.2": [("FAL-1.2.txt", ("deb", "gcompris-qt-data", "free-art"))],
    "MIT": [("MIT-FluidR3.txt", ("mit", "Copyright (c) 2000-2002, 2008 Frank Wen"))],
    "public domain": [],
}

MIT = """{holder}

Permission is hereby granted, free of charge, to any person obtaining a copy of
this software and associated documentation files (the "Software"), to deal in
the Software without restriction, including without limitation the rights to
use, copy, modify, merge, publish, distribute, sublicense, and/or sell copies of
the Software, and to permit persons to whom the Software is furnished to do so,
subject to the following conditions:

The above copyright notice and this permission notice shall be included in all
copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS
FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR
COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER
IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN
CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.
"""


def canonical(name):
    if name not in CANONICAL:
        raise SystemExit(f"licence {name!r} has no entry in tools/lib/licences.py")
    return CANONICAL[name]


def files_for(name):
    return [f for f, _ in TEXTS[canonical(name)]]


def _text(source):
    kind = source[0]
    if kind == "file":
        with open(source[1], encoding="utf-8") as f:
            return f.read()
    if kind == "mit":
        return MIT.format(holder=source[1])
    _, package, name = source
    text = copyright.licence_text(package, name)
    if not text:
        raise SystemExit(f"{package}: no full text of licence {name} in its copyright file")
    return text


def write(names):
    """Copy the texts of the given licences (names as found) into assets/licenses/."""
    os.makedirs(LICENSES, exist_ok=True)
    written = []
    for name in sorted({canonical(n) for n in names}):
        for filename, source in TEXTS[name]:
            if filename in written:
                continue
            with open(os.path.join(LICENSES, filename), "w", encoding="utf-8") as f:
                f.write(_text(source).rstrip("\n") + "\n")
            written.append(filename)
    return written
