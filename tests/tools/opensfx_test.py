"""Tests of tools/lib/opensfx.py on small sample archives built here."""
import os
import struct
import tempfile
import unittest

from tools.lib import opensfx


def wav(n):
    """A RIFF WAVE file of n bytes of silence (the header is all the reader looks at)."""
    body = b"WAVEfmt " + b"\0" * 20 + b"data" + struct.pack("<I", n) + b"\x80" * n
    return b"RIFF" + struct.pack("<I", len(body)) + body


def build(entries, format_bit=True, entry_bit=True):
    """An archive of (title, wav bytes) entries: the table, then each entry's name-length
    byte, its NUL-terminated title and its bytes."""
    table_len = 8 * len(entries)
    bit = 0x80000000
    table, body = b"", b""
    for title, data in entries:
        off = table_len + len(body)
        flag = bit if (format_bit if not table else entry_bit) else 0
        table += struct.pack("<II", off | flag, len(data))
        name = title.encode("utf-8") + b"\0"
        body += bytes([len(name)]) + name + data
    return table + body


class OpenSfxReading(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.folder.cleanup()

    def write(self, blob):
        path = os.path.join(self.folder.name, "opensfx.cat")
        with open(path, "wb") as f:
            f.write(blob)
        return path

    def test_reads_every_entry_with_its_title_in_table_order(self):
        path = self.write(build([("Cow, by someone (CC-BY 3.0)", wav(10)),
                                 ("Trén, über alles", wav(3))]))
        entries = opensfx.read(path)
        self.assertEqual([e.index for e in entries], [0, 1])
        self.assertEqual(entries[0].title, "Cow, by someone (CC-BY 3.0)")
        self.assertEqual(entries[1].title, "Trén, über alles")
        self.assertEqual(entries[0].wav, wav(10))
        self.assertEqual(opensfx.entry(path, 1).wav, wav(3))

    def test_what_does_not_fit_is_refused(self):
        one = build([("a", wav(4))])
        cases = {
            "too short": b"\x80\0\0",
            "old format": build([("a", wav(4))], format_bit=False),
            "an entry without the format bit": build([("a", wav(4)), ("b", wav(4))], entry_bit=False),
            "table longer than the file": struct.pack("<II", 0x80000000 | 4096, 4),
            "table length not whole entries": struct.pack("<II", 0x80000000 | 12, 4) + b"\0" * 8,
            "entry outside the file": struct.pack("<II", 0x80000000 | 8, 4),
            "data cut short": one[:-2],
            "not a WAVE file": one.replace(b"WAVE", b"AVI "),
        }
        for what, blob in cases.items():
            with self.subTest(what):
                with self.assertRaises(opensfx.CatError):
                    opensfx.read(self.write(blob))

    def test_an_index_beyond_the_archive_is_refused(self):
        path = self.write(build([("a", wav(4))]))
        for index in (-1, 1):
            with self.subTest(index=index):
                with self.assertRaises(opensfx.CatError):
                    opensfx.entry(path, index)


if __name__ == "__main__":
    unittest.main()
