#!/usr/bin/env python3
"""Write docs/listening_sheet.tsv: one row per sound for a person to go through with ears.

Columns: sound, what it should be (thing and group), what it is (what the source itself calls
the file: its name, or the title stored with an OpenSFX sample), source (package and path), cut
(start, length, repeats), checked by. A listener sees at once a "stopwatch" whose file is
really called "alarm-clock-elapsed". New rows start as "measured, not yet listened"; a listener
replaces that cell with their name and a word (ok / wrong: why). Rows already checked are kept
as they are when the sheet is rewritten, unless the sound's source or cut changed.
"""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
from lib import sources, tsv
import sounds

ROOT = os.path.dirname(HERE)
SHEET = os.path.join(ROOT, "docs", "listening_sheet.tsv")
UNCHECKED = "measured, not yet listened"
HEAD = ["sound", "what it should be", "what it is", "source", "cut", "checked by"]
GAME = {"snd_acierta": "right-answer jingle", "snd_pierde": "wrong-answer jingle",
        "snd_fin_nivel": "level-complete jingle", "snd_intro_portada": "splash intro",
        "snd_musica": "menu music loop"}


def source_name(row):
    """What the source calls the file: the OpenSFX title, else the file's own name."""
    if row["entry"].startswith("#"):
        import tempfile
        with tempfile.TemporaryDirectory() as work:
            title = sources.fetch(row["package"], row["path"], row["entry"], work)[1] or ""
        m = re.match(r'"([^"]+)"', title)
        return f"OpenSFX sample {row['entry']} \"{m.group(1) if m else title}\""
    name = os.path.basename(row["entry"] or row["path"])
    return f"file \"{os.path.splitext(name)[0]}\"" + (f" ({row['entry']})" if row["entry"] and
                                                       "/" not in row["entry"] and "." not in row["entry"] else "")


def main():
    things = {c[5]: f"{c[4]} (level {c[1]}, group {c[2]})" for c in tsv.rows(os.path.join(HERE, "lists", "things.tsv"))}
    old = {}
    if os.path.exists(SHEET):
        for c in tsv.rows(SHEET):
            if c[0] != "sound":
                old[c[0]] = c
    rows = []
    for r in sorted(sounds.read_list(), key=lambda r: r["name"]):
        source = sounds.source_text(r)
        cut = f"from {r['start']:g} s, at most {r['length']:g} s" + (
            f", {r['repeat']} times {r['gap']:g} s apart" if r["repeat"] > 1 else "")
        what = things.get(r["name"], GAME.get(r["name"], r["kind"]))
        checked = UNCHECKED
        prev = old.get(r["name"])
        if prev and len(prev) == len(HEAD) and prev[3] == source and prev[4] == cut:
            checked = prev[5]
        rows.append([r["name"], what, source_name(r), source, cut, checked])
    with open(SHEET, "w", encoding="utf-8") as f:
        f.write("\t".join(HEAD) + "\n")
        for row in rows:
            f.write("\t".join(row) + "\n")
    print(f"wrote {os.path.relpath(SHEET, ROOT)} ({len(rows)} sounds)")


if __name__ == "__main__":
    main()
