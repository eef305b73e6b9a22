"""Tests of tools/lib/rcc.py on small resource files built here, byte by byte."""
import struct
import unittest
import zlib

from tools.lib.rcc import COMPRESSED, COMPRESSED_ZSTD, DIRECTORY, Rcc, RccError


def build(version=2, files=None, root_flags=DIRECTORY, loop=False, magic=b"qres",
          names_offset=None, stored=False):
    """An .rcc holding /sounds/<name> for each (name, bytes, flags) of `files`.

    A file flagged COMPRESSED is stored as Qt stores it, its size and then a zlib stream,
    unless `stored`: then its bytes go in as given, whatever its flags say."""
    files = files if files is not None else [("a.ogg", b"OggS plain", 0),
                                             ("b.txt", b"squeezed " * 20, COMPRESSED)]
    node_size = 14 if version == 1 else 22
    names = b""

    def name(text):
        nonlocal names
        off = len(names)
        raw = text.encode("utf-16-be")
        names += struct.pack(">HI", len(text), 0) + raw
        return off

    data = b""

    def payload(content, flags):
        nonlocal data
        off = len(data)
        if flags & COMPRESSED and not stored:
            content = struct.pack(">I", len(content)) + zlib.compress(content)
        data += struct.pack(">I", len(content)) + content
        return off

    def node(name_off, flags, a, b):
        out = struct.pack(">IHII", name_off, flags, a, b)
        return out + (b"\0" * 8 if node_size == 22 else b"")

    # Node 0: the root, one child (node 1, the folder); node 1: the folder, its files from 2.
    tree = node(0, root_flags, 1, 1)
    tree += node(name("sounds"), DIRECTORY, len(files), 0 if loop else 2)
    for fname, content, flags in files:
        tree += node(name(fname), flags, 0, payload(content, flags))
    header_size = 20 + (4 if version >= 3 else 0)
    tree_off = header_size
    data_off = tree_off + len(tree)
    names_off = data_off + len(data) if names_offset is None else names_offset
    header = magic + struct.pack(">IIII", version, tree_off, data_off, names_off)
    if version >= 3:
        header += struct.pack(">I", 0)
    return header + tree + data + names


class RccReading(unittest.TestCase):
    def test_every_version_lists_and_reads_plain_and_compressed_entries(self):
        for version in (1, 2, 3):
            with self.subTest(version=version):
                r = Rcc(build(version))
                self.assertEqual(r.paths(), ["sounds/a.ogg", "sounds/b.txt"])
                self.assertEqual(r.read("sounds/a.ogg"), b"OggS plain")
                self.assertEqual(r.read("sounds/b.txt"), b"squeezed " * 20)
                self.assertEqual(r.read(":/sounds/a.ogg"), b"OggS plain")  # Qt's resource prefix
                self.assertEqual(r.read("/sounds/b.txt"), b"squeezed " * 20)

    def test_names_beyond_ascii(self):
        r = Rcc(build(files=[("pájaro.ogg", b"pio", 0)]))
        self.assertEqual(r.paths(), ["sounds/pájaro.ogg"])
        self.assertEqual(r.read("sounds/pájaro.ogg"), b"pio")

    def test_what_does_not_fit_is_refused(self):
        good = build()
        inflated_wrong = build(files=[("b.txt", b"x", COMPRESSED)])
        # Claim 2 inflated bytes where the stream gives 1.
        at = inflated_wrong.index(struct.pack(">I", 1) + zlib.compress(b"x"))
        inflated_wrong = inflated_wrong[:at] + struct.pack(">I", 2) + inflated_wrong[at + 4:]
        cases = {
            "bad magic": (build(magic=b"qrez"), None),
            "unknown version": (build(version=4), None),
            "names outside the file": (build(names_offset=10_000), None),
            "zstd entry": (build(files=[("z", b"zz", COMPRESSED_ZSTD)]), "sounds/z"),
            "not a zlib stream": (build(files=[("c", b"\0\0\0\5hello", COMPRESSED)], stored=True),
                                  "sounds/c"),
            "compressed entry shorter than its size": (
                build(files=[("c", b"\0\0", COMPRESSED)], stored=True), "sounds/c"),
            "wrong inflated size": (inflated_wrong, "sounds/b.txt"),
            "root not a folder": (build(root_flags=0), "sounds/a.ogg"),
            "a folder that holds itself": (build(loop=True), "sounds/a.ogg"),
            "no such entry": (good, "sounds/c.ogg"),
            "cut short": (good[:len(good) - 30], "sounds/b.txt"),
        }
        for what, (blob, path) in cases.items():
            with self.subTest(what):
                with self.assertRaises(RccError):
                    r = Rcc(blob)
                    r.read(path) if path else r.paths()


if __name__ == "__main__":
    unittest.main()
