#!/usr/bin/env python3
"""Check the shipped pictures and fonts (run by the test suite; exit 1 on any fault).

- every `sprite` and `font` line of assets/manifest.txt is well formed and its file exists;
- every picture decodes (PNG: all chunks, CRCs and the image data; WebP: its header, and a
  full decode with dwebp when that is installed) and measures the manifest's pixel size,
  which is the frame count times one frame's width;
- every font file is a TrueType/OpenType file;
- every file in assets/images and assets/fonts that is not made from our own art has a row in
  assets/CREDITS.md naming source, author and a licence whose text is in assets/licenses/;
- the option pictures spr_opc1..140 are all there except 53-56 and 113-116;
- no two option pictures of one group of four are near-copies (grey 32 x 32 thumbnails on white,
  each cut to the box its drawing fills, differ by less than 2.5 % on average), such as the same
  drawing with a small mark added, or drawn again at another size.
`check_pictures.py --alike A.png B.png` prints how much two pictures differ (for fixtures).
"""
import concurrent.futures
import os
import re
import shutil
import struct
import subprocess
import sys
import zlib

from lib import picture_measure, tsv

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
ASSETS = os.path.join(ROOT, "assets")
OPTION_NUMBERS = [n for n in range(1, 141) if not (53 <= n <= 56 or 113 <= n <= 116)]
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}
ALIKE = 0.025  # thumbnails closer than this are one drawing twice


def group_faults(paths_by_group):
    """Pairs of pictures in one group whose thumbnails are near-copies."""
    faults = []
    every = sorted({p for paths in paths_by_group.values() for p in paths})
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        thumbs = dict(zip(every, pool.map(picture_measure.thumbnail, every)))
    for key, paths in sorted(paths_by_group.items()):
        for i, a in enumerate(paths):
            for b in paths[i + 1:]:
                d = picture_measure.difference(thumbs[a], thumbs[b])
                if d < ALIKE:
                    faults.append(f"group {key}: {os.path.basename(a)} and {os.path.basename(b)} "
                                  f"are nearly the same picture (difference {d:.3f})")
    return faults


def png_size(data):
    """(width, height) of a PNG after checking its chunks and decompressing its pixels."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, ihdr, seen_end = 8, [], None, False
    while pos < len(data):
        if pos + 8 > len(data):
            raise ValueError("truncated chunk header")
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc = data[pos + 8 + length:pos + 12 + length]
        if len(body) != length or len(crc) != 4:
            raise ValueError("truncated chunk " + kind.decode("latin-1"))
        if zlib.crc32(kind + body) != struct.unpack(">I", crc)[0]:
            raise ValueError("bad CRC in chunk " + kind.decode("latin-1"))
        if kind == b"IHDR":
            ihdr = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            seen_end = True
            break
        pos += 12 + length
    if not ihdr or not idat or not seen_end:
        raise ValueError("missing IHDR, IDAT or IEND")
    w, h, depth, colour, _, _, interlace = ihdr
    raw = zlib.decompress(b"".join(idat))
    if interlace == 0:
        row = (w * CHANNELS[colour] * depth + 7) // 8
        if len(raw) != h * (row + 1):
            raise ValueError(f"image data holds {len(raw)} bytes, {h * (row + 1)} expected")
    return w, h


def webp_size(data, path):
    if data[:4] != b"RIFF" or data[8:12] != b"WEBP":
        raise ValueError("not a WebP")
    if struct.unpack("<I", data[4:8])[0] + 8 != len(data):
        raise ValueError("RIFF size does not match the file")
    kind = data[12:16]
    if kind == b"VP8 ":
        w, h = struct.unpack("<HH", data[26:30])
        size = (w & 0x3FFF, h & 0x3FFF)
    elif kind == b"VP8L":
        b = int.from_bytes(data[21:25], "little")
        size = ((b & 0x3FFF) + 1, ((b >> 14) & 0x3FFF) + 1)
    elif kind == b"VP8X":
        size = (int.from_bytes(data[24:27], "little") + 1, int.from_bytes(data[27:30], "little") + 1)
    else:
        raise ValueError("unknown WebP chunk " + kind.decode("latin-1"))
    if shutil.which("dwebp"):
        r = subprocess.run(["dwebp", "-quiet", path, "-o", os.devnull], capture_output=True)
        if r.returncode != 0:
            raise ValueError("dwebp cannot decode it")
    return size


def picture_size(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] == b"RIFF":
        return webp_size(data, path)
    return png_size(data)


def credited_files(text):
    """{file: (source, path, author, licence)} from the Markdown tables of CREDITS.md."""
    out = {}
    for line in text.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) >= 5 and line.startswith("|") and not set(cells[0]) <= set("-: "):
            for name in re.findall(r"`([^`]+)`", cells[0]):
                out[name] = (cells[1], cells[2], cells[3], cells[4])
    return out


def own_files():
    """Files made from art/ (interface art and own option drawings): they need no credits."""
    own = set()
    with open(os.path.join(ASSETS, "manifest.txt"), encoding="utf-8") as f:
        manifest = {l.split()[1]: l.split()[2] for l in f if l.startswith("sprite ")}
    for path, col, test in [("lists/art.tsv", 0, lambda r: True),
                            ("lists/pictures.tsv", 0, lambda r: r[1].startswith("own:"))]:
        full = os.path.join(HERE, path)
        if not os.path.exists(full):
            continue
        for r in tsv.rows(full):
            name = r[col] if r[col].startswith("spr_") else "spr_opc" + r[col]
            if test(r) and name in manifest:
                own.add(manifest[name])
    return own


def main():
    faults = []
    manifest = os.path.join(ASSETS, "manifest.txt")
    if not os.path.exists(manifest):
        print("check_pictures: assets/manifest.txt is missing")
        return 1
    sprites, fonts = {}, {}
    for i, line in enumerate(open(manifest, encoding="utf-8"), 1):
        f = line.split()
        if not f or f[0] not in ("sprite", "font"):
            continue
        where = f"manifest line {i} ({f[1] if len(f) > 1 else '?'})"
        if f[0] == "sprite":
            if len(f) != 10 or not all(x.isdigit() and int(x) > 0 for x in f[3:8]):
                faults.append(f"{where}: expected sprite <name> <file>, 5 positive numbers, size and hash")
                continue
            sprites[f[1]] = f[2]
            path = os.path.join(ASSETS, f[2])
            if not os.path.isfile(path):
                faults.append(f"{where}: {f[2]} is missing")
                continue
            w, h, frames, pw, ph = map(int, f[3:8])
            try:
                size = picture_size(path)
            except (ValueError, zlib.error, struct.error, KeyError) as e:
                faults.append(f"{where}: {f[2]} does not decode: {e}")
                continue
            if size != (pw, ph):
                faults.append(f"{where}: {f[2]} is {size[0]}x{size[1]}, manifest says {pw}x{ph}")
            if pw % frames:
                faults.append(f"{where}: width {pw} is not a multiple of {frames} frames")
        else:
            if len(f) != 6 or not f[3].isdigit():
                faults.append(f"{where}: expected font <name> <file> <pixel_size> <bytes> <sha256>")
                continue
            fonts[f[1]] = f[2]
            path = os.path.join(ASSETS, f[2])
            if not os.path.isfile(path):
                faults.append(f"{where}: {f[2]} is missing")
            elif open(path, "rb").read(4) not in (b"\x00\x01\x00\x00", b"OTTO", b"true"):
                faults.append(f"{where}: {f[2]} is not a TrueType/OpenType font")
    for name in ("fnt_titulos", "fnt_letras"):
        if name not in fonts:
            faults.append(f"font {name} is not in the manifest")
    missing = [n for n in OPTION_NUMBERS if f"spr_opc{n}" not in sprites]
    if missing:
        faults.append("option pictures missing from the manifest: " + " ".join(map(str, missing)))

    credits_path = os.path.join(ASSETS, "CREDITS.md")
    credits = credited_files(open(credits_path, encoding="utf-8").read()) if os.path.exists(credits_path) else {}
    own = own_files()
    for folder in ("images", "fonts"):
        for name in sorted(os.listdir(os.path.join(ASSETS, folder))):
            rel = f"{folder}/{name}"
            if rel in own:
                continue
            entry = credits.get(rel)
            if not entry:
                faults.append(f"{rel} has no credits entry in assets/CREDITS.md")
                continue
            source, _, author, licence = entry
            if not source or not author or not licence:
                faults.append(f"{rel}: credits entry lacks source, author or licence")
            for lic in re.findall(r"licenses/[^`)\s]+", licence):
                if not os.path.isfile(os.path.join(ASSETS, lic)):
                    faults.append(f"{rel}: licence text {lic} is missing")
            if not re.search(r"licenses/", licence):
                faults.append(f"{rel}: credits entry names no licence text in licenses/")

    groups = {}
    for c in tsv.rows(os.path.join(HERE, "lists", "things.tsv")):
        name = f"spr_opc{int(c[0])}"
        if name in sprites:
            groups.setdefault(f"{c[1]}.{c[2]}", []).append(os.path.join(ASSETS, sprites[name]))
    faults += group_faults(groups)

    checked = len(sprites) + len(fonts)
    if faults:
        print(f"check_pictures: {len(faults)} fault(s) in {checked} pictures and fonts")
        for f in faults[:40]:
            print("  " + f)
        if len(faults) > 40:
            print(f"  ... and {len(faults) - 40} more")
        return 1
    print(f"check_pictures: ok ({len(sprites)} pictures, {len(fonts)} fonts, "
          f"{len(credits)} credited files)")
    return 0


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "--alike":
        found = group_faults({"given": sys.argv[2:]})
        print("\n".join(found) or "different enough")
        sys.exit(1 if found else 0)
    sys.exit(main())
