#!/usr/bin/env python3
"""Make every sound of the game from Debian packages, as listed in tools/lists/sounds.tsv.

For each row: fetch the package (tools/lib/cache.py), take the source file out of it
(plain file, Qt .rcc, OpenSFX .cat, zip, SoundFont sample), cut it, repeat it, fade it,
bring it to the loudness target and encode it as Ogg Vorbis in assets/sounds/<name>.ogg.
Then write the manifest and credits fragments, the licence texts and docs/sound_report.tsv.

    python3 tools/sounds.py            # all sounds
    python3 tools/sounds.py snd_vaca   # only the named ones (fragments are still rewritten)

Columns of sounds.tsv (tab-separated, "-" for empty):
  name      asset name (snd_...)
  kind      question | effect | music
  package   Debian package
  path      path inside the package
  entry     path inside an .rcc/.zip, "#N" in an opensfx.cat, sample name in an .sf2
  start     seconds skipped at the start of the source before leading silence is trimmed
  length    longest length kept (seconds) after the leading silence
  repeat    how many times the cut is played
  gap       silence between repeats (seconds)
  fade_in, fade_out   fade lengths (seconds) applied to each cut (at least 5 ms)
  options   space-separated: stereo | notes=S1/S2/...@STEP (the cut played at these
            semitone shifts, one every STEP seconds, overlapping) | max=S (cut the
            finished sound to S seconds, fading out) | loop=X (music: end
            crossfaded into the start over X seconds so that it joins without a seam)
  author, licence   "-" to read them from the credit notes the package keeps beside the
            file (tools/lib/notes.py), the OpenSFX entry title or the package's copyright
            file (its most specific stanza); otherwise as written here, from the package's
            own notes (its changelog, authors file or copyright file)

Every cut loses its DC offset and rumble (below 35 Hz) before it is measured, and its silence
at both ends; a sound's peaks take at most LIMIT_MAX_DB of limiting on the way to the target.
"""
import concurrent.futures
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
from lib import audio, cache, copyright, licences, notes, sources, tsv
from lib import signal_faults as waveform

ROOT = os.path.dirname(HERE)
OUT = os.path.join(ROOT, "assets", "sounds")
LIST = os.path.join(HERE, "lists", "sounds.tsv")
TARGET = {"question": -18.0, "effect": -18.0, "music": -23.0}
TRUE_PEAK_MAX = -1.0
# At most this many dB of a sound's peaks may go into the limiter. A short, sharp sound (ticks,
# knocks) whose loudness would need more is left quieter than the target instead: flattening
# its transients would raise its floor against them and take away what makes it recognisable.
LIMIT_MAX_DB = 6.0
# Below this the source holds only DC and rumble: removed before anything is measured.
RUMBLE_CUT = "highpass=f=35:poles=2,highpass=f=35:poles=2"
# Silence at either end: frames quieter than this share of the loudest frame's mean level
# (about -46 dB) are cut off, keeping TAIL_KEEP seconds after the last audible frame.
EDGE_LEVEL, TAIL_KEEP = 0.005, 0.06
MIN_FADE = 0.005  # every cut fades in and out at least this long: no click where a repeat starts
QUALITY = {"question": 3, "effect": 4, "music": 3}
COLUMNS = ["name", "kind", "package", "path", "entry", "start", "length", "repeat", "gap",
           "fade_in", "fade_out", "options", "author", "licence"]


def read_list():
    rows = []
    for n, cells in tsv.numbered(LIST):
        if len(cells) != len(COLUMNS):
            raise SystemExit(f"{LIST}:{n}: {len(cells)} columns, expected {len(COLUMNS)}")
        row = dict(zip(COLUMNS, ("" if c == "-" else c for c in cells)))
        if not re.fullmatch(r"snd_[a-z]+(_[a-z]+)?", row["name"]):
            raise SystemExit(f"{LIST}:{n}: bad sound name {row['name']!r}")
        if row["kind"] not in TARGET:
            raise SystemExit(f"{LIST}:{n}: bad kind {row['kind']!r}")
        for k in ("start", "length", "gap", "fade_in", "fade_out"):
            row[k] = float(row[k] or 0)
        row["repeat"] = int(row["repeat"] or 1)
        row["options"] = dict((o.split("=", 1) + [""])[:2] for o in row["options"].split())
        rows.append(row)
    names = [r["name"] for r in rows]
    dup = {n for n in names if names.count(n) > 1}
    if dup:
        raise SystemExit(f"{LIST}: names used twice: {sorted(dup)}")
    return rows


def envelope(path, rate=100):
    """Mean absolute amplitude per 1/rate s (mono mix, 22 kHz: high beeps count too)."""
    raw = subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-i", path, "-ac", "1", "-ar", "22000",
                          "-f", "s16le", "-"], stdout=subprocess.PIPE, check=True).stdout
    n = len(raw) // 2
    samples = struct.unpack(f"<{n}h", raw[:2 * n])
    step = 22000 // rate
    return [sum(abs(s) for s in samples[i:i + step]) / step for i in range(0, n - step + 1, step)]


def best_loop_end(env, a, b_guess, search, window, rate=100):
    """The end time near b_guess whose following envelope best matches the one after a."""
    ia, w = int(a * rate), int(window * rate)
    ref = env[ia:ia + w]
    mr = sum(ref) / len(ref)
    ref = [x - mr for x in ref]
    nr = math.sqrt(sum(x * x for x in ref)) or 1.0
    best, best_b = -2.0, b_guess
    for ib in range(int((b_guess - search) * rate), int((b_guess + search) * rate)):
        seg = env[ib:ib + w]
        if len(seg) < w:
            break
        ms = sum(seg) / w
        seg = [x - ms for x in seg]
        ns = math.sqrt(sum(x * x for x in seg)) or 1.0
        c = sum(x * y for x, y in zip(ref, seg)) / (nr * ns)
        if c > best:
            best, best_b = c, ib / rate
    return best_b, best


def audible_span(env, start=0):
    """(first, last) 10 ms frame from `start` on whose mean level reaches EDGE_LEVEL of the loudest."""
    limit = EDGE_LEVEL * max(env)
    loud = [k for k in range(start, len(env)) if env[k] >= limit]
    return (loud[0], loud[-1]) if loud else (start, len(env) - 1)


def cut(row, src, work):
    """Decode, skip `start`, remove DC and rumble, trim silence at both ends, keep `length`.

    Returns a float WAV path. Leading silence ends at the first 10 ms frame whose mean level
    reaches 2 % of the loudest frame's (about -34 dB); 10 ms before it are kept. Trailing
    silence starts after the last frame above EDGE_LEVEL of the loudest in the kept part."""
    ch = 2 if "stereo" in row["options"] else 1
    chain = ["asetpts=PTS-STARTPTS"]
    if row["start"]:
        chain = [f"atrim=start={row['start']}", "asetpts=PTS-STARTPTS"]
    chain.append(RUMBLE_CUT)
    d = os.path.join(work, "decoded.wav")
    audio.ffmpeg("-i", src, "-ac", str(ch), "-ar", str(audio.RATE), "-af", ",".join(chain),
                 "-c:a", "pcm_f32le", d)
    env = envelope(d)
    if not env or max(env) <= 0:
        raise SystemExit(f"{row['name']}: the source is silent")
    limit = 0.02 * max(env)
    onset = max(0, next(k for k, v in enumerate(env) if v >= limit) - 1) / 100
    length = row["length"] or len(env) / 100 - onset
    if "loop" not in row["options"]:
        first = int(onset * 100)
        last = audible_span(env[:first + int(length * 100) + 1], first)[1]
        length = min(length, (last + 1) / 100 + TAIL_KEEP - onset)
    chain = [f"atrim=start={onset:.2f}", f"atrim=duration={length:.2f}", "asetpts=PTS-STARTPTS"]
    a = os.path.join(work, "a.wav")
    audio.ffmpeg("-i", d, "-af", ",".join(chain), "-c:a", "pcm_f32le", a)
    if "notes" in row["options"]:
        a = chime(a, row["options"]["notes"], work)
    return a


def chime(src, spec, work):
    """Play the cut at several semitone shifts, one every STEP seconds, letting each ring on."""
    shifts, step = spec.split("@")
    shifts = [float(s) for s in shifts.split("/")]
    inputs, graph = [], []
    for k, s in enumerate(shifts):
        inputs += ["-i", src]
        factor = 2 ** (s / 12)
        graph.append(f"[{k}:a]asetrate={audio.RATE * factor:.3f},aresample={audio.RATE},"
                     f"adelay={int(k * float(step) * 1000)}:all=1[n{k}]")
    graph.append("".join(f"[n{k}]" for k in range(len(shifts)))
                 + f"amix=inputs={len(shifts)}:duration=longest:normalize=0[out]")
    out = os.path.join(work, "chime.wav")
    audio.ffmpeg(*inputs, "-filter_complex", ";".join(graph), "-map", "[out]", "-c:a", "pcm_f32le", out)
    return out


def shape(row, a, work):
    """Fades on the cut, then `repeat` copies with `gap` seconds between them."""
    d = audio.duration(a)
    chain = [f"afade=t=in:d={max(row['fade_in'], MIN_FADE)}"]
    fo = max(row["fade_out"], MIN_FADE, 0.01)
    chain.append(f"afade=t=out:st={max(0.0, d - fo):.4f}:d={fo}")
    n = row["repeat"]
    if n > 1:
        period = round((d + row["gap"]) * audio.RATE)
        total = n * d + (n - 1) * row["gap"]
        chain += [f"apad=pad_dur={row['gap'] + 0.01}", f"atrim=end_sample={period}",
                  f"aloop=loop={n - 1}:size={period}", f"atrim=duration={total:.4f}"]
    if "max" in row["options"]:
        chain.append(f"atrim=duration={row['options']['max']}")
        chain.append(f"afade=t=out:st={float(row['options']['max']) - fo:.4f}:d={fo}")
    b = os.path.join(work, "b.wav")
    audio.ffmpeg("-i", a, "-af", ",".join(chain), "-c:a", "pcm_f32le", b)
    return b


def make_loop(row, a, work):
    """Music: choose an end point whose beat lines up with the start, crossfade the tail into the head."""
    x = float(row["options"]["loop"])
    env = envelope(a)
    d = len(env) / 100
    b_guess = min(d - x - 1, row["length"] or d)
    b, corr = best_loop_end(env, 0.0, b_guess - 3, 3, 4.0)
    body = os.path.join(work, "body.wav")
    audio.ffmpeg("-i", a, "-filter_complex",
                 f"[0:a]asplit[h][t];[t]atrim=start={b:.4f}:duration={x},asetpts=PTS-STARTPTS[tail];"
                 f"[h]atrim=end={b:.4f},asetpts=PTS-STARTPTS[head];"
                 f"[tail][head]acrossfade=d={x}:c1=qsin:c2=qsin[out]",
                 "-map", "[out]", "-c:a", "pcm_f32le", body)
    return body, (b, corr)


def limited_gain(target, i, tp, ceiling, limit_max=LIMIT_MAX_DB):
    """(gain, dB into the limiter): the gain to the target, lowered so that the peaks pass the
    ceiling by at most limit_max dB."""
    gain = target - i
    over = tp + gain - ceiling
    if over > limit_max:
        gain -= over - limit_max
    return gain, max(0.0, tp + gain - ceiling)


def normalise_and_encode(row, b, dst, kind=None):
    """Gain to the target loudness, a limiter when the true peak would pass the ceiling.

    Returns (loudness, true peak, duration, dB that went into the limiter, the crest of the
    cut before any gain: its true peak minus its loudness, which the sound check compares
    with the finished file's own crest)."""
    kind = kind or row["kind"]
    target = TARGET[kind]
    ch = 2 if "stereo" in row["options"] else 1
    i, tp, _ = audio.loudness(b)
    ceiling = TRUE_PEAK_MAX - 1.0
    gain, into = limited_gain(target, i, tp, ceiling)
    serial = zlib.crc32(row["name"].encode()) & 0x7FFFFFFF
    for _ in range(10):
        filters = f"volume={gain:.3f}dB"
        if tp + gain > ceiling:
            filters += (f",alimiter=limit={10 ** (ceiling / 20):.5f}:level=false:latency=true"
                        ":attack=1:release=40")
        audio.encode_ogg(b, dst, QUALITY[kind], serial, filters, ch)
        i_out, tp_out, _ = audio.loudness(dst)
        if tp_out > TRUE_PEAK_MAX:  # the limiter overshot: lower its ceiling, keep the gain cap
            ceiling -= tp_out - TRUE_PEAK_MAX + 0.3
            gain, into = limited_gain(target, i, tp, ceiling)
            continue
        if abs(i_out - target) <= 0.3:
            break
        wanted = gain + target - i_out
        capped = ceiling + LIMIT_MAX_DB - tp
        if wanted > capped and gain >= capped - 0.01:
            break  # peak-bound: quieter than the target rather than flattened
        gain = min(wanted, capped)
        into = max(0.0, tp + gain - ceiling)
    i_out, tp_out, d = audio.loudness(dst)
    return i_out, tp_out, d, into, tp - i


def credit(row, title):
    author, licence = row["author"], row["licence"]
    if title and (not author or not licence):
        m = re.search(r"License:\s*(.*?)\.?$", title)
        who = re.sub(r'^"[^"]*"\.\s*', "", title[:m.start()] if m else title).strip()
        author = author or who
        licence = licence or (m.group(1) if m else "")
    if not author or not licence:
        note = notes.credit(row["package"], row["path"], row["entry"])
        if note:
            who = note[0] + (f" ({note[2]})" if note[2] else "")
            author = author or who
            licence = licence or note[1]
    if not author or not licence:
        found = copyright.lookup(row["package"], row["entry"] if row["entry"] and not
                                 row["entry"].startswith("#") else row["path"])
        if found:
            author = author or copyright.short_holders(found[0])
            licence = licence or found[1]
    if not author or not licence:
        raise SystemExit(f"{row['name']}: no author/licence found; write them in sounds.tsv")
    return author, licence


def make(row):
    dst = os.path.join(OUT, row["name"] + ".ogg")
    with tempfile.TemporaryDirectory(prefix="pikuro-snd-") as work:
        src, title = sources.fetch(row["package"], row["path"], row["entry"], work)
        a = cut(row, src, work)
        info = None
        if "loop" in row["options"]:
            b, info = make_loop(row, a, work)
        else:
            b = shape(row, a, work)
        i, tp, d, into, crest = normalise_and_encode(row, b, dst)
        contrast = waveform.contrast(waveform.decode(b, waveform.FLAT_RATE))
    return row["name"], i, tp, d, into, (crest, contrast), title, info


def source_text(row):
    return f"{row['package']}:{row['path']}" + (f" → {row['entry']}" if row["entry"] else "")


def write_fragments(rows, results):
    with open(os.path.join(HERE, "manifest.d", "sounds.txt"), "w", encoding="utf-8") as f:
        for r in sorted(rows, key=lambda r: r["name"]):
            f.write(f"sound {r['name']} sounds/{r['name']}.ogg\n")
    lines = ["## Sounds", "",
             "Made by `tools/sounds.py` from the Debian packages below (cut, faded, loudness-"
             "normalised, re-encoded). Authors and licences are those of each package's "
             "`usr/share/doc/<package>/copyright` (for OpenSFX, the credit stored with each sample).",
             "", "| Asset | Package (version) | Path in the package | Author | Licence |",
             "|---|---|---|---|---|"]
    for r in sorted(rows, key=lambda r: r["name"]):
        author, licence = results[r["name"]]["credit"]
        path = r["path"] + (f" → {r['entry']}" if r["entry"] else "")
        files = ", ".join(f"`licenses/{f}`" for f in licences.files_for(licence))
        cells = [f"`sounds/{r['name']}.ogg`", f"{r['package']} {cache.deb_version(r['package'])}",
                 f"`{path}`", author, licences.canonical(licence) + (f" ({files})" if files else "")]
        lines.append("| " + " | ".join(c.replace("|", "/").replace("\n", " ") for c in cells) + " |")
    with open(os.path.join(HERE, "credits.d", "sounds.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    os.makedirs(os.path.join(ROOT, "docs"), exist_ok=True)
    with open(os.path.join(ROOT, "docs", "sound_report.tsv"), "w", encoding="utf-8") as f:
        f.write("name\tsource\tduration_s\tloudness_lufs\ttrue_peak_dbtp\tlimiter_db\tsource_crest_db"
                "\tsource_contrast_db\n")
        for r in sorted(rows, key=lambda r: r["name"]):
            res = results[r["name"]]
            f.write(f"{r['name']}\t{source_text(r)}\t{res['d']:.2f}\t{res['i']:.1f}\t{res['tp']:.1f}"
                    f"\t{res['limit']:.1f}\t{res['crest']:.1f}\t{res['contrast']:.1f}\n")


def previous_report():
    """name -> (dB into the limiter, source crest, source contrast), from the last
    docs/sound_report.tsv (for sounds not re-made this run)."""
    path = os.path.join(ROOT, "docs", "sound_report.tsv")
    out = {}
    if os.path.exists(path):
        head, body = tsv.headed(path)
        wanted = ["limiter_db", "source_crest_db", "source_contrast_db"]
        if all(w in head for w in wanted):
            ks = [head.index(w) for w in wanted]
            out = {cells[0]: tuple(float(cells[k]) for k in ks) for cells in body}
    return out


def main(argv):
    rows = read_list()
    only = set(argv[1:])
    os.makedirs(OUT, exist_ok=True)
    for r in rows:  # download and unpack each package once, before the parallel work
        cache.deb(r["package"])
    todo = [r for r in rows if not only or r["name"] in only]
    results = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(12, os.cpu_count() or 1)) as pool:
        for name, i, tp, d, into, crest, title, info in pool.map(make, todo):
            results[name] = {"i": i, "tp": tp, "d": d, "limit": into, "crest": crest[0],
                             "contrast": crest[1], "title": title}
            extra = f"  loop end {info[0]:.2f}s (match {info[1]:.2f})" if info else ""
            print(f"{name:24s} {d:5.2f}s {i:6.1f} LUFS {tp:5.1f} dBTP limiter {into:4.1f} dB{extra}")
    before = previous_report()
    for r in rows:
        name = r["name"]
        if name not in results:  # not rebuilt this run: measure the committed file
            path = os.path.join(OUT, name + ".ogg")
            i, tp, d = audio.loudness(path)
            title = None
            if r["path"].endswith(".cat"):
                with tempfile.TemporaryDirectory() as work:
                    title = sources.fetch(r["package"], r["path"], r["entry"], work)[1]
            if name not in before:
                raise SystemExit(f"{name}: no earlier report row to keep; make it again")
            limit, crest, contrast = before[name]
            results[name] = {"i": i, "tp": tp, "d": d, "limit": limit, "crest": crest,
                             "contrast": contrast, "title": title}
        results[name]["credit"] = credit(r, results[name]["title"])
    listed = {r["name"] + ".ogg" for r in rows}
    for f in sorted(os.listdir(OUT)):
        if f not in listed:
            os.remove(os.path.join(OUT, f))
            print("removed stale", f)
    write_fragments(rows, results)
    written = licences.write(results[r["name"]]["credit"][1] for r in rows)
    print("licence texts:", ", ".join(written))


if __name__ == "__main__":
    main(sys.argv)
