"""ffmpeg helpers for the sound tools: decode, cut, measure loudness, encode Ogg Vorbis."""
import json
import re
import subprocess

RATE = 44100


def run(cmd):
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if p.returncode:
        raise RuntimeError(f"{' '.join(cmd)}\n{p.stderr[-2000:]}")
    return p


def ffmpeg(*args):
    return run(["ffmpeg", "-nostdin", "-hide_banner", "-y", *args])


def duration(path):
    p = run(["ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "json", path])
    return float(json.loads(p.stdout)["format"]["duration"])


def peak_db(path):
    """Sample peak in dBFS (volumedetect)."""
    p = ffmpeg("-i", path, "-af", "volumedetect", "-f", "null", "-")
    m = re.search(r"max_volume: (-?[\d.]+|-inf) dB", p.stderr)
    return float(m.group(1)) if m and m.group(1) != "-inf" else float("-inf")


def loudness(path):
    """(integrated loudness in LUFS, true peak in dBTP, duration) per EBU R128."""
    p = ffmpeg("-nostats", "-i", path, "-af", "ebur128=peak=true", "-f", "null", "-")
    tail = p.stderr[p.stderr.rfind("Summary:"):]
    i = re.search(r"I:\s+(-?[\d.]+|-inf|nan) LUFS", tail)
    tp = re.search(r"True peak:\s+Peak:\s+(-?[\d.]+|-inf) dBFS", tail)
    if not i or not tp:
        raise RuntimeError(f"{path}: no ebur128 summary")
    val = float(i.group(1)) if i.group(1) not in ("-inf", "nan") else float("-inf")
    return val, float(tp.group(1)) if tp.group(1) != "-inf" else float("-inf"), duration(path)


def encode_ogg(src, dst, quality, serial, filters=None, channels=1):
    """Ogg Vorbis, bit-exact muxing and a fixed stream serial so reruns give identical bytes."""
    args = ["-i", src]
    if filters:
        args += ["-af", filters]
    args += ["-map_metadata", "-1", "-ac", str(channels), "-ar", str(RATE), "-c:a", "libvorbis",
             "-q:a", str(quality), "-fflags", "+bitexact", "-flags:a", "+bitexact",
             "-serial_offset", str(serial), dst]
    ffmpeg(*args)
