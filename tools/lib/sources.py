"""Get one source sound out of an unpacked Debian package, as a file ffmpeg can decode.

A source is (package, path, entry):
  - plain file: entry is empty;
  - Qt resource file (path ends in .rcc): entry is the path inside it;
  - OpenSFX archive (path ends in .cat): entry is "#N", the 0-based entry number;
  - zip archive (path ends in .zip): entry is the member name;
  - SoundFont (path ends in .sf2): entry is a sample name from its sample headers;
  - OpenClonk group (path ends in .ocg): entry is the path inside it.
WAV files whose format tag says "Ogg Vorbis inside" (0x674f..0x6751, as some lmms
samples are) hold a whole Ogg stream in their data chunk; it is unwrapped so that
ffmpeg can read it.
"""
import os
import struct
import wave
import zipfile

from . import c4group, cache, opensfx, rcc

VORBIS_IN_WAV = (0x674F, 0x6750, 0x6751, 0x676F, 0x6770, 0x6771)


class SourceError(ValueError):
    pass


def _riff_chunks(blob):
    if blob[:4] != b"RIFF" or blob[8:12] != b"WAVE":
        return None
    pos, chunks = 12, {}
    while pos + 8 <= len(blob):
        tag, size = blob[pos:pos + 4], struct.unpack("<I", blob[pos + 4:pos + 8])[0]
        chunks.setdefault(tag, blob[pos + 8:pos + 8 + size])
        pos += 8 + size + (size & 1)
    return chunks


def unwrap_vorbis_wav(blob):
    """The Ogg stream inside a Vorbis-in-WAV file, or None for any other file."""
    chunks = _riff_chunks(blob)
    if not chunks or b"fmt " not in chunks or b"data" not in chunks:
        return None
    (tag,) = struct.unpack("<H", chunks[b"fmt "][:2])
    if tag not in VORBIS_IN_WAV:
        return None
    data = chunks[b"data"]
    if data[:4] != b"OggS":
        raise SourceError(f"Vorbis-in-WAV data chunk does not start with an Ogg page (tag {tag:#x})")
    return data


def sf2_sample(path, name):
    """(rate, 16-bit mono PCM bytes) of the named sample of a SoundFont 2 file."""
    with open(path, "rb") as f:
        blob = f.read()
    if blob[:4] != b"RIFF" or blob[8:12] != b"sfbk":
        raise SourceError(f"{path}: not a SoundFont 2 file")
    smpl = blob.find(b"smpl")
    shdr = blob.find(b"shdr")
    if smpl < 0 or shdr < 0:
        raise SourceError(f"{path}: no smpl or shdr chunk")
    base = smpl + 8
    (size,) = struct.unpack("<I", blob[shdr + 4:shdr + 8])
    for k in range(size // 46):
        rec = blob[shdr + 8 + 46 * k:shdr + 8 + 46 * (k + 1)]
        if rec[:20].split(b"\0", 1)[0].decode("latin-1") == name:
            start, end, _ls, _le, rate = struct.unpack("<IIIII", rec[20:40])
            return rate, blob[base + 2 * start:base + 2 * end]
    raise SourceError(f"{path}: no sample named {name!r}")


def fetch(package, path, entry, workdir):
    """Write the source sound into workdir; return (file, title or None).

    The title is the credit line an archive stores with the entry (OpenSFX)."""
    root = cache.deb(package)
    full = os.path.join(root, path)
    if not os.path.exists(full):
        raise SourceError(f"{package}: no file {path}")
    title = None
    if path.endswith(".rcc"):
        blob = rcc.Rcc.open(full).read(entry)
        ext = os.path.splitext(entry)[1]
    elif path.endswith(".cat"):
        if not entry.startswith("#"):
            raise SourceError(f"{path}: entry must be '#N', got {entry!r}")
        e = opensfx.entry(full, int(entry[1:]))
        blob, ext, title = e.wav, ".wav", e.title
    elif path.endswith(".ocg"):
        blob = c4group.read(full, entry)
        ext = os.path.splitext(entry)[1]
    elif path.endswith(".zip"):
        with zipfile.ZipFile(full) as z:
            blob = z.read(entry)
        ext = os.path.splitext(entry)[1]
    elif path.endswith(".sf2"):
        rate, pcm = sf2_sample(full, entry)
        out = os.path.join(workdir, "source.wav")
        with wave.open(out, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(rate)
            w.writeframes(pcm)
        return out, None
    else:
        if entry:
            raise SourceError(f"{path}: a plain file takes no entry ({entry!r})")
        with open(full, "rb") as f:
            blob = f.read()
        ext = os.path.splitext(path)[1]
    inner = unwrap_vorbis_wav(blob)
    if inner is not None:
        blob, ext = inner, ".ogg"
    out = os.path.join(workdir, "source" + ext)
    with open(out, "wb") as f:
        f.write(blob)
    return out, title
