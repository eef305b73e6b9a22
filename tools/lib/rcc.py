"""Read Qt binary resource files (.rcc), as shipped by gcompris-qt-data.

No Debian tool unpacks them, so this is a small strict reader of the format:

    header   "qres", version (1..3), tree offset, data offset, names offset
             (all 32-bit big-endian), and for version 3 a 32-bit flags word
    tree     fixed-size nodes (14 bytes, or 22 from version 2 on, which adds a
             64-bit modification time); node 0 is the root directory
               name offset u32, flags u16, then
               directory: child count u32, first child index u32
               file:      country u16, language u16, data offset u32
    names    u16 length, u32 hash, then length UTF-16BE code units
    data     u32 size, then the bytes; a file flagged compressed (1) holds a
             u32 uncompressed size and a zlib stream (Qt's qCompress)

Anything that does not fit (bad magic, unknown version, offsets outside the
file, zstd-compressed entries, wrong inflated size) raises RccError.
"""
import struct
import sys
import zlib

COMPRESSED = 0x01
DIRECTORY = 0x02
COMPRESSED_ZSTD = 0x04


class RccError(ValueError):
    pass


class Rcc:
    def __init__(self, blob, label="<rcc>"):
        self.blob = blob
        self.label = label
        if blob[:4] != b"qres":
            raise RccError(f"{label}: not a Qt resource file (magic {blob[:4]!r})")
        self.version, self.tree, self.data, self.names = self._u32s(4, 4)
        if self.version not in (1, 2, 3):
            raise RccError(f"{label}: unsupported rcc version {self.version}")
        self.node_size = 14 if self.version == 1 else 22
        for what, off in (("tree", self.tree), ("data", self.data), ("names", self.names)):
            if not 0 < off < len(blob):
                raise RccError(f"{label}: {what} offset {off} outside the file ({len(blob)} bytes)")

    @classmethod
    def open(cls, path):
        with open(path, "rb") as f:
            return cls(f.read(), path)

    def _u32s(self, off, n):
        end = off + 4 * n
        if end > len(self.blob):
            raise RccError(f"{self.label}: read past the end at {off}")
        return struct.unpack(">" + "I" * n, self.blob[off:end])

    def _node(self, index):
        off = self.tree + index * self.node_size
        if off + 14 > len(self.blob):
            raise RccError(f"{self.label}: tree node {index} outside the file")
        name_off, flags = struct.unpack(">IH", self.blob[off:off + 6])
        a, b = struct.unpack(">II", self.blob[off + 6:off + 14])
        return name_off, flags, a, b

    def _name(self, name_off):
        off = self.names + name_off
        if off + 6 > len(self.blob):
            raise RccError(f"{self.label}: name at {name_off} outside the file")
        (length,) = struct.unpack(">H", self.blob[off:off + 2])
        raw = self.blob[off + 6:off + 6 + 2 * length]
        if len(raw) != 2 * length:
            raise RccError(f"{self.label}: name at {name_off} runs past the end")
        return raw.decode("utf-16-be")

    def _payload(self, data_off, flags, path):
        off = self.data + data_off
        (size,) = self._u32s(off, 1)
        raw = self.blob[off + 4:off + 4 + size]
        if len(raw) != size:
            raise RccError(f"{self.label}: {path}: data runs past the end")
        if flags & COMPRESSED_ZSTD:
            raise RccError(f"{self.label}: {path}: zstd-compressed entries are not supported")
        if not flags & COMPRESSED:
            return raw
        if size < 4:
            raise RccError(f"{self.label}: {path}: compressed entry too short")
        (expect,) = struct.unpack(">I", raw[:4])
        try:
            out = zlib.decompress(raw[4:])
        except zlib.error as e:
            raise RccError(f"{self.label}: {path}: bad zlib data ({e})") from None
        if len(out) != expect:
            raise RccError(f"{self.label}: {path}: inflated to {len(out)} bytes, header says {expect}")
        return out

    def files(self):
        """Yield (path, flags, data offset) for every file entry, depth first."""
        seen = set()

        def walk(index, prefix):
            if index in seen:
                raise RccError(f"{self.label}: tree node {index} visited twice (loop)")
            seen.add(index)
            name_off, flags, a, b = self._node(index)
            name = "" if index == 0 else self._name(name_off)
            path = prefix + name
            if flags & DIRECTORY:
                for child in range(b, b + a):
                    yield from walk(child, path + "/" if path else "")
            else:
                yield path, flags, b

        name_off, flags, _, _ = self._node(0)
        if not flags & DIRECTORY:
            raise RccError(f"{self.label}: root node is not a directory")
        yield from walk(0, "")

    def paths(self):
        return [p for p, _, _ in self.files()]

    def read(self, path):
        """The bytes of the file at `path` (without a leading slash or ':/')."""
        path = path.lstrip(":").lstrip("/")
        for p, flags, data_off in self.files():
            if p == path:
                return self._payload(data_off, flags, p)
        raise RccError(f"{self.label}: no entry {path!r}")


def main(argv):
    """List an .rcc file, or extract one entry: rcc.py FILE [PATH OUT]."""
    r = Rcc.open(argv[1])
    if len(argv) == 2:
        for p in r.paths():
            print(p)
    else:
        with open(argv[3], "wb") as f:
            f.write(r.read(argv[2]))


if __name__ == "__main__":
    main(sys.argv)
