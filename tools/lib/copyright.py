"""Look up the author and licence of a file in a package's machine-readable copyright file.

Debian copyright files (DEP-5) list stanzas "Files: patterns / Copyright: / License:".
The patterns name paths in the upstream source tree, which differ from the installed
paths (`share/hedgewars/Data/Sounds/*` is installed as `usr/share/games/hedgewars/Data/Sounds/`,
`etc/samples/x.flac` as `usr/share/sonic-pi/samples/x.flac`). So a pattern matches when it, or
its tail after dropping leading folders, matches a trailing part of the installed path (or of
the path inside an archive); a shortened tail must keep at least three components or end in a
literal file name. Of all matching stanzas the most specific wins: the one whose matching
pattern has the most literal (non-wildcard) characters, then the one that dropped the fewest
folders; on a tie the later stanza wins, as in DEP-5.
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


def pattern_score(pattern, path):
    """How specifically a DEP-5 pattern names path: (literal characters, -folders dropped), or None."""
    parts = path.strip("/").split("/")
    suffixes = ["/".join(parts[k:]) for k in range(len(parts))]
    pat = pattern.strip("/").split("/")
    best = None
    for k in range(len(pat)):
        tail = pat[k:]
        if k and len(tail) < 3 and any(c in tail[-1] for c in "*?["):
            break
        joined = "/".join(tail)
        if joined == "*" or any(fnmatch.fnmatchcase(s, joined) for s in suffixes):
            literal = sum(1 for c in joined if c not in "*?[]")
            score = (literal, -k)
            best = score if best is None or score > best else best
            break
    return best


def best_stanza(stanzas, path):
    """The most specific stanza whose Files patterns match path (later stanzas win ties)."""
    found, found_score = None, None
    for st in stanzas:
        if "files" not in st:
            continue
        scores = [pattern_score(p, path) for p in st["files"].split()]
        scores = [x for x in scores if x is not None]
        if scores and (found_score is None or max(scores) >= found_score):
            found, found_score = st, max(scores)
    return found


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
    found = best_stanza(stanzas, path)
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
