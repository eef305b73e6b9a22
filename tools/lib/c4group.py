"""Read OpenClonk group files (.ocg/.ocd/.ocf): a gzip stream with its magic bytes changed, then
a scrambled 204-byte header, a table of 316-byte entries and the entries' data. An entry may
itself be a group (nested folders, stored unpacked). Only reading is supported.
"""
import gzip
import struct

HEADER, ENTRY = 204, 316
MAGIC = b"RedWolf Design GrpFolder"


class GroupError(ValueError):
    pass


def _unscramble(head):
    b = bytearray(x ^ 237 for x in head)
    for k in range(0, len(b) - 2, 3):
        b[k], b[k + 2] = b[k + 2], b[k]
    return bytes(b)


def _entries(blob):
    head = _unscramble(blob[:HEADER])
    if not head.startswith(MAGIC):
        raise GroupError("not an OpenClonk group")
    (count,) = struct.unpack("<i", head[36:40])
    base = HEADER + ENTRY * count
    for k in range(count):
        e = blob[HEADER + ENTRY * k:HEADER + ENTRY * (k + 1)]
        name = e[:260].split(b"\0", 1)[0].decode("latin-1")
        _packed, child, size, _reserved, offset = struct.unpack("<iiiii", e[260:280])
        yield name, bool(child), blob[base + offset:base + offset + size]


def read(path, member):
    """The bytes of `member` ("Folder.ocg/File.wav") inside the group file at path."""
    with open(path, "rb") as f:
        raw = f.read()
    if raw[:2] not in (b"\x1e\x8c", b"\x1f\x8b"):
        raise GroupError(f"{path}: not a packed OpenClonk group")
    blob = gzip.decompress(b"\x1f\x8b" + raw[2:])
    parts = member.split("/")
    for depth, part in enumerate(parts):
        found = [(child, data) for name, child, data in _entries(blob) if name == part]
        if not found:
            raise GroupError(f"{path}: no {'/'.join(parts[:depth + 1])}")
        child, blob = found[0]
        if depth < len(parts) - 1 and not child:
            raise GroupError(f"{path}: {part} is not a folder")
    return blob
