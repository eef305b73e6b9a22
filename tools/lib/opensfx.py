"""Read the `opensfx.cat` sample archive of openttd-opensfx.

Layout (little-endian):

    table    one (offset u32, size u32) pair per entry; the first offset also
             tells the table's length (offset / 8 entries). In this "new"
             format bit 31 of every offset is set and is not part of it.
    entry    at the offset: a name-length byte, the title (NUL-terminated,
             it carries the sample's credit and licence), then `size` bytes
             of a RIFF WAVE file.

Entries are numbered from 0 in table order. Anything that does not fit raises
CatError.
"""
import struct
import sys


class CatError(ValueError):
    pass


class Entry:
    def __init__(self, index, title, wav):
        self.index = index
        self.title = title
        self.wav = wav


def read(path):
    """All entries of the archive, in order."""
    with open(path, "rb") as f:
        blob = f.read()
    if len(blob) < 8:
        raise CatError(f"{path}: too short for a sample table")
    (first,) = struct.unpack("<I", blob[:4])
    if not first & 0x80000000:
        raise CatError(f"{path}: old-format sample table (bit 31 clear); not an OpenSFX archive")
    table_len = first & 0x7FFFFFFF
    if table_len % 8 or not 8 <= table_len <= len(blob):
        raise CatError(f"{path}: bad table length {table_len}")
    entries = []
    for i in range(table_len // 8):
        off, size = struct.unpack("<II", blob[8 * i:8 * i + 8])
        if not off & 0x80000000:
            raise CatError(f"{path}: entry {i}: offset without the format bit")
        off &= 0x7FFFFFFF
        if off >= len(blob):
            raise CatError(f"{path}: entry {i}: offset {off} outside the file")
        name_len = blob[off]
        title = blob[off + 1:off + 1 + name_len].split(b"\0", 1)[0].decode("utf-8")
        start = off + 1 + name_len
        wav = blob[start:start + size]
        if len(wav) != size:
            raise CatError(f"{path}: entry {i}: data runs past the end")
        if wav[:4] != b"RIFF" or wav[8:12] != b"WAVE":
            raise CatError(f"{path}: entry {i} ({title!r}) is not a RIFF WAVE file")
        entries.append(Entry(i, title, wav))
    return entries


def entry(path, index):
    entries = read(path)
    if not 0 <= index < len(entries):
        raise CatError(f"{path}: no entry {index} (it has {len(entries)})")
    return entries[index]


def main(argv):
    """List the archive's titles, or write one entry: opensfx.py FILE [INDEX OUT.wav]."""
    if len(argv) == 2:
        for e in read(argv[1]):
            print(e.index, len(e.wav), e.title)
    else:
        with open(argv[3], "wb") as f:
            f.write(entry(argv[1], int(argv[2])).wav)


if __name__ == "__main__":
    main(sys.argv)
