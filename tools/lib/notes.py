"""Per-file credit notes that some packages ship next to their data, inside their archives.

GCompris keeps a README beside the sounds of an activity (inside its .rcc file) made of
paragraphs like

    Copyright: Karel Schmiedberger
    License: CC-BY 3.0
    Source: https://commons.wikimedia.org/wiki/File:08-rock-n-roll.ogg
    Files:
    america.ogg

credit(package, path, entry) returns (author, licence, source) for the entry from such a note,
or None when the package ships none for it. A note is more specific than the package's
copyright file, which often has only a catch-all stanza for these files.
"""
import os
import posixpath

from . import cache, rcc

NOTE_NAMES = ("README", "README.txt", "CREDITS", "CREDITS.txt")


def parse(text):
    """{file name: (author, licence, source)} from README paragraphs."""
    out = {}
    for para in text.replace("\r", "").split("\n\n"):
        fields, files, in_files = {}, [], False
        for line in para.split("\n"):
            if in_files:
                if line.strip():
                    files.append(line.strip())
                continue
            key, sep, value = line.partition(":")
            if not sep:
                continue
            key = key.strip().lower()
            if key == "files":
                in_files = True
                files += value.split()
            else:
                fields[key] = value.strip()
        if files and fields.get("copyright") and fields.get("license"):
            for f in files:
                out[f] = (fields["copyright"], fields["license"], fields.get("source", ""))
    return out


def credit(package, path, entry):
    if not path.endswith(".rcc") or not entry:
        return None
    archive = rcc.Rcc.open(os.path.join(cache.deb(package), path))
    folder, name = posixpath.split(entry)
    for note in NOTE_NAMES:
        try:
            text = archive.read(posixpath.join(folder, note)).decode("utf-8", "replace")
        except rcc.RccError:
            continue
        found = parse(text).get(name)
        if found:
            return found
    return None
