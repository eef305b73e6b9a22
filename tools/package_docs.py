#!/usr/bin/env python3
"""Writes the documents of the game's Debian packages, each from the project's own source:

    package_docs.py copyright OUT --contact C --source URL     # from assets/CREDITS.md, licenses/
    package_docs.py changelog OUT_UPSTREAM OUT_DEBIAN --version V --date D --revision R
                    --package P --maintainer M                  # from CHANGELOG.md
    package_docs.py manpage OUT --game PROGRAM --date D         # from PROGRAM --help

Files named *.gz are written compressed as Debian wants them (gzip -9n: no name, no time), so
that the same sources give the same bytes.
"""
import argparse
import gzip
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from tools.lib import debian_changelog, dep5, manpage  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def write(path, text):
    data = text.encode("utf-8")
    if path.endswith(".gz"):
        data = gzip.compress(data, compresslevel=9, mtime=0)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = ap.add_subparsers(dest="what", required=True)
    c = sub.add_parser("copyright")
    c.add_argument("out")
    c.add_argument("--contact", required=True)
    c.add_argument("--source", required=True)
    c.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    ch = sub.add_parser("changelog")
    ch.add_argument("upstream")
    ch.add_argument("debian")
    for name in ("--version", "--date", "--revision", "--package", "--maintainer"):
        ch.add_argument(name, required=True)
    ch.add_argument("--changes", default=os.path.join(ROOT, "CHANGELOG.md"))
    m = sub.add_parser("manpage")
    m.add_argument("out")
    m.add_argument("--game", required=True)
    m.add_argument("--date", required=True)
    a = ap.parse_args(argv)
    try:
        if a.what == "copyright":
            with open(os.path.join(a.assets, "CREDITS.md"), encoding="utf-8") as f:
                credits = f.read()
            write(a.out, dep5.make(credits, os.path.join(a.assets, "licenses"), a.assets,
                                   a.contact, a.source))
        elif a.what == "changelog":
            with open(a.changes, encoding="utf-8") as f:
                releases = debian_changelog.parse(f.read())
            debian_changelog.check_version(releases, a.version, a.date)
            write(a.upstream, debian_changelog.upstream(releases))
            write(a.debian, debian_changelog.debian(releases, a.package, a.revision, a.maintainer))
        else:
            help_text = subprocess.run([a.game, "--help"], check=True, capture_output=True,
                                       text=True).stdout
            write(a.out, manpage.make(help_text, a.date))
    except (dep5.CreditsError, debian_changelog.ChangelogError, manpage.HelpError) as e:
        print(f"package_docs.py: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
