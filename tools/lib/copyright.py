"""Look up the author and licence of a file in a package's machine-readable copyright file.

Debian copyright files (DEP-5) list stanzas "Files: patterns / Copyright: / License:".
The patterns name paths in the upstream source tree, which differ from the installed
paths, so a pattern matches when it matches any trailing part of the installed path
(or of the path inside an archive). As in DEP-5, the last matching stanza wins.
"""
import fnmatch
import os
import re

from . import cache


def _stanzas(text):
    stanzas, cur, key = [], {}, None
    for line in text.split("\n"):
        if not line.strip():
            if cur:
                stanzas.append(cur)
            cur, key = {}, None
        elif line[0] in " \t" and key:
            cur[key] += "\n" + line.strip()
        else:
            m = re.match(r"([A-Za-z-]+):\s*(.*)", line)
            if m:
                key = m.group(1).lower()
                cur[key] = m.group(2).strip()
    if cur:
        stanzas.append(cur)
    return stanzas


def copyright_path(package):
    return os.path.join(cache.deb(package), "usr/share/doc", package, "copyright")


def is_dep5(package):
    with open(copyright_path(package), encoding="utf-8", errors="replace") as f:
        return f.readline().startswith("Format:")


def lookup(package, path):
    """(copyright holders, licence short name) of path, or None if the file is not DEP-5."""
    if not is_dep5(package):
        return None
    with open(copyright_path(package), encoding="utf-8", errors="replace") as f:
        stanzas = _stanzas(f.read())
    parts = path.strip("/").split("/")
    suffixes = ["/".join(parts[k:]) for k in range(len(parts))]
    found = None
    for st in stanzas:
        if "files" not in st:
            continue
        for pat in st["files"].split():
            if pat == "*" or any(fnmatch.fnmatchcase(s, pat) for s in suffixes):
                found = st
                break
    if not found:
        return None
    holders = "; ".join(l.strip() for l in found.get("copyright", "").split("\n") if l.strip())
    licence = found.get("license", "").split("\n")[0].strip()
    return holders, licence


def licence_text(package, name):
    """The full text of a licence from the standalone "License:" paragraph of a DEP-5 file."""
    with open(copyright_path(package), encoding="utf-8", errors="replace") as f:
        stanzas = _stanzas(f.read())
    for st in stanzas:
        if "files" in st or "license" not in st:
            continue
        first, _, body = st["license"].partition("\n")
        if first.strip() == name and body.strip():
            return "\n".join("" if l == "." else l for l in body.split("\n"))
    return None


def short_holders(holders, keep=3):
    """At most `keep` copyright holders, then "and others"."""
    parts = [p.strip() for p in holders.split(";") if p.strip()]
    if len(parts) <= keep:
        return "; ".join(parts)
    return "; ".join(parts[:keep]) + "; and others (see the package's copyright file)"
