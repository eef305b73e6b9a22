#!/usr/bin/env python3
"""Check the game's sounds in assets/: exit status 1 and a list of faults if any is wrong.

- every `sound` line of assets/manifest.txt names a file that exists, and every file in
  assets/sounds/ is named by one;
- every thing of tools/lists/things.tsv has its sound in the manifest;
- every sound decodes with ffmpeg, is not silent, lasts 0.3-6.5 s (the music and the
  level-complete jingle may be longer), sits within 1.5 LU of its loudness target and
  keeps its true peak under -0.5 dBTP (a short, sharp sound whose peaks reach the ceiling
  may be quieter, down to -30 LUFS);
- every file in assets/sounds/ has a row in assets/CREDITS.md with source, author and
  licence, and the licence texts it points to exist;
- every sound has no DC offset (|mean| <= 0.003), at most 70 % of its energy below 100 Hz,
  loses at most 12 LU through a 300 Hz high-pass (a phone's small speaker), starts within
  0.1 s and ends within 0.6 s of its last audible part (-40 dB of its loudest 10 ms);
- no sound has flat tops (a clipped waveform: runs of samples held at its peak level);
- no sound was pushed more than 6 dB into a limiter, measured from the file itself: its crest
  (true peak minus loudness) lies at most 6.5 dB, and its contrast (loudest 10 ms over the
  median 10 ms) at most 6 dB, under those of its source cut, which docs/sound_report.tsv
  records (the report's own limiter figure is checked too);
- every thing of tools/lists/things.tsv has a kind (what makes its sound: bell, siren, hiss...)
  and no two things of one group share one;
- the sound of a thing whose kind has no pitch of its own (a shaker, a hiss, a bang) does not
  look like a voice (lib/signal_faults.py: voiced frames at a speaking pitch whose spectrum
  changes like speech); things that have a voice or a pitch need ears for this;
- every question sound lies within 6 LU of the median loudness of its group of four (a quiet
  one among loud ones is heard as nothing);
- no two sounds of one group of four are near-copies by their fingerprint (band levels and
  their swing over time, onset rate); this only catches near-copies: whether a child can tell
  four sounds apart needs ears (tools/README.md, docs/listening_sheet.tsv);
- sounds fit in 6 MB and assets/ in 7 MB (7,000,000 bytes).
Needs ffmpeg. `check_sounds.py FILE...` measures only the given files (no manifest checks).
"""
import concurrent.futures
import os
import re
import subprocess
import sys

from lib import measure, tsv
from lib import signal_faults as waveform

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
SOUNDS = os.path.join(ASSETS, "sounds")
TARGET, MUSIC_TARGET, TOLERANCE = -18.0, -23.0, 1.5
LONG = {"snd_musica": 180.0, "snd_fin_nivel": 15.0}  # name -> longest allowed, seconds
SHORTEST, LONGEST = 0.3, 6.5
# A short, sharp sound may stay quieter than the target when its peaks already sit at the
# ceiling (the pipeline limits them by at most a few dB): then its true peak is near -1 dBTP.
PEAK_BOUND_DBTP, QUIETEST = -2.5, -30.0
TRUE_PEAK_LIMIT = -0.5
SOUND_BUDGET, ASSET_BUDGET = 6 * 1024 * 1024, 7 * 1000 * 1000
DC_MAX, LOW_SHARE_MAX, PHONE_LOSS_MAX = 0.003, 0.70, 12.0
FLAT_MAX = 0.002  # share of samples in flat runs at the peak: clipped
CREST_LOSS_MAX = 6.5  # dB of crest lost against the source cut (6 dB of limiting and the codec)
CONTRAST_LOSS_MAX = 6.0  # dB the loudest 10 ms lose over the median 10 ms against the source cut
GROUP_SPREAD = 6.0  # LU from the group's median loudness
# Kinds of sound with no pitch of their own: a voice-like sound under such a thing is a fault.
UNPITCHED = {"bang", "breath", "bubble", "burst", "chop", "clack", "clap", "clatter", "click",
             "crackle", "crash", "crunch", "flush", "gulp", "heartbeat", "hiss", "jingle", "knock",
             "pop", "rails", "rattle", "rotor", "rumble", "rush", "rustle", "scrape", "shaker",
             "shatter", "shutter", "sizzle", "smack", "snap", "snip", "splash", "step", "swish",
             "tap", "thud", "tick", "water", "whoosh"}
LEAD_MAX, TAIL_MAX = 0.1, 0.6
LIMITER_MAX = 6.05
NEAR_COPY = 1.0  # fingerprint distance under which two sounds of a group count as one
REPORT = os.path.join(ROOT, "docs", "sound_report.tsv")
GAME_SOUNDS = ["snd_acierta", "snd_pierde", "snd_fin_nivel", "snd_intro_portada", "snd_musica"]


def loudness_of(path):
    """(duration s, integrated LUFS, true peak dBTP) or an error text."""
    p = subprocess.run(["ffmpeg", "-nostdin", "-hide_banner", "-nostats", "-v", "info", "-i", path,
                        "-af", "ebur128=peak=true", "-f", "null", "-"],
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if p.returncode:
        return f"does not decode: {p.stderr.strip().splitlines()[-1] if p.stderr.strip() else p.returncode}"
    tail = p.stderr[p.stderr.rfind("Summary:"):]
    i = re.search(r"I:\s+(-?[\d.]+|-inf|nan) LUFS", tail)
    tp = re.search(r"Peak:\s+(-?[\d.]+|-inf) dBFS", tail)
    times = re.findall(r"time=(\d+):(\d+):([\d.]+)", p.stderr)
    if not i or not tp or not times:
        return "no loudness summary from ffmpeg"
    h, m, s = times[-1]
    dur = int(h) * 3600 + int(m) * 60 + float(s)
    val = lambda x: float("-inf") if x in ("-inf", "nan") else float(x)  # noqa: E731
    return dur, val(i.group(1)), val(tp.group(1))


def signal_faults(name, path):
    """Faults of one file that its samples show: DC, rumble, phone loss, silence at the ends."""
    x = measure.samples(path)
    faults = []
    dc = measure.dc_offset(x)
    if abs(dc) > DC_MAX:
        faults.append(f"{name}: DC offset {dc:+.3f} of full scale")
    low = measure.low_share(path)
    if low > LOW_SHARE_MAX:
        faults.append(f"{name}: {low:.0%} of its energy below 100 Hz")
    loss = measure.phone_loss(path)
    if loss > PHONE_LOSS_MAX:
        faults.append(f"{name}: loses {loss:.1f} LU through a 300 Hz high-pass (phone speaker)")
    lead, tail = measure.edges(x)
    if lead > LEAD_MAX:
        faults.append(f"{name}: {lead:.2f} s of silence at the start")
    if tail > TAIL_MAX:
        faults.append(f"{name}: {tail:.2f} s of silence at the end")
    flat = waveform.flat_tops(waveform.decode(path, waveform.FLAT_RATE))
    if flat > FLAT_MAX:
        faults.append(f"{name}: flat tops (clipped): {flat:.1%} of its samples held at the peak")
    return faults, measure.fingerprint(path, x)


def voice_fault(name, path, kind):
    """A voice where the thing has no pitch of its own (a spoken word as the maracas)."""
    if kind not in UNPITCHED or not path:
        return []
    talking, fig = waveform.speech_verdict(waveform.decode(path, waveform.SPEECH_RATE))
    if not talking:
        return []
    return [f"{name}: sounds like a voice, not a {kind} ({fig['voiced']:.0%} voiced at a speaking "
            f"pitch, spectral flux {fig['flux']:.1f})"]


def crest_faults(measured, path=REPORT, files=None):
    """Sounds whose own crest (true peak minus loudness) lies more than CREST_LOSS_MAX dB under
    the crest of their source cut, or whose contrast (loudest 10 ms over the median 10 ms) lies
    more than CONTRAST_LOSS_MAX dB under the source's: their peaks went that far into a limiter
    or a clipper. `files` (name -> path) gives the files whose contrast is measured."""
    if not os.path.exists(path):
        return [f"{os.path.relpath(path, ROOT)} missing"]
    head, body = tsv.headed(path)
    for column in ("source_crest_db", "source_contrast_db"):
        if column not in head:
            return [f"{os.path.relpath(path, ROOT)} has no {column} column"]
    k, c = head.index("source_crest_db"), head.index("source_contrast_db")
    source = {cells[0]: (float(cells[k]), float(cells[c])) for cells in body}
    faults = []
    for name, m in sorted(measured.items()):
        if isinstance(m, str) or name not in source:
            continue
        _, lufs, tp = m
        crest, contrast = source[name]
        loss = crest - (tp - lufs)
        if loss > CREST_LOSS_MAX:
            faults.append(f"{name}: crest {tp - lufs:.1f} dB against {crest:.1f} dB in its "
                          f"source: about {loss:.0f} dB of its peaks went into a limiter")
            continue
        if files and name in files:
            now = waveform.contrast(waveform.decode(files[name], waveform.FLAT_RATE))
            if contrast - now > CONTRAST_LOSS_MAX:
                faults.append(f"{name}: its loudest 10 ms stand {now:.1f} dB over its median, "
                              f"{contrast:.1f} dB in its source: held down by a limiter")
    return faults


def kind_faults(rows):
    """Things without a kind, and two things of one kind in a group of four."""
    faults, seen = [], {}
    for c in rows:
        kind = c[8].strip() if len(c) > 8 else ""
        if not kind:
            faults.append(f"{c[5]}: no kind in tools/lists/things.tsv")
            continue
        seen.setdefault(f"{c[1]}.{c[2]}", {}).setdefault(kind, []).append(c[5])
    for key, kinds in sorted(seen.items()):
        for kind, names in sorted(kinds.items()):
            if len(names) > 1:
                faults.append(f"group {key}: {' and '.join(names)} are both a {kind}")
    return faults


def spread_faults(groups, loudness):
    """Question sounds more than GROUP_SPREAD LU from their group's median loudness."""
    faults = []
    for key, names in sorted(groups.items()):
        values = sorted(loudness[n] for n in names if n in loudness)
        if len(values) < 2:
            continue
        mid = len(values) // 2
        median = values[mid] if len(values) % 2 else (values[mid - 1] + values[mid]) / 2
        for n in names:
            if n in loudness and abs(loudness[n] - median) > GROUP_SPREAD:
                faults.append(f"group {key}: {n} at {loudness[n]:.1f} LUFS is "
                              f"{abs(loudness[n] - median):.1f} LU from its group's {median:.1f}")
    return faults


def limiter_faults(path=REPORT):
    """Sounds whose peaks took more than LIMITER_MAX dB of limiting, per the pipeline's report."""
    if not os.path.exists(path):
        return [f"{os.path.relpath(path, ROOT)} missing"]
    head, body = tsv.headed(path)
    if "limiter_db" not in head:
        return [f"{os.path.relpath(path, ROOT)} has no limiter_db column"]
    k = head.index("limiter_db")
    return [f"{cells[0]}: {float(cells[k]):.1f} dB of its peaks went into the limiter"
            for cells in body if float(cells[k]) > LIMITER_MAX]


def group_faults(groups, prints):
    """Near-copies inside a group of four, and the closest pair of each group (for listeners)."""
    faults, closest = [], []
    for key, names in sorted(groups.items()):
        pairs = sorted((measure.distance(prints[a], prints[b]), a, b)
                       for i, a in enumerate(names) for b in names[i + 1:] if a in prints and b in prints)
        if not pairs:
            continue
        closest.append((pairs[0][0], key, pairs[0][1], pairs[0][2]))
        for d, a, b in pairs:
            if d < NEAR_COPY:
                faults.append(f"group {key}: {a} and {b} are near-copies (fingerprint distance {d:.2f})")
    return faults, closest


def manifest_sounds():
    out = {}
    with open(os.path.join(ASSETS, "manifest.txt"), encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if parts and parts[0] == "sound":
                out[parts[1]] = parts[2]
    return out


def thing_rows():
    return tsv.rows(os.path.join(ROOT, "tools", "lists", "things.tsv"))


def thing_sounds():
    return [cells[5] for cells in thing_rows()]


def check_files(paths):
    """Measure the given files only (used on fixtures): their signal faults."""
    faults = []
    for path in paths:
        faults += signal_faults(os.path.basename(path), path)[0]
    return faults


def credit_rows():
    rows = {}
    with open(os.path.join(ASSETS, "CREDITS.md"), encoding="utf-8") as f:
        for line in f:
            m = re.match(r"\|\s*`(sounds/[^`]+)`\s*\|(.*)\|\s*$", line)
            if m:
                rows[m.group(1)] = [c.strip() for c in m.group(2).split("|")]
    return rows


def tree_size(path):
    return sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(path) for f in fs)


def main():
    faults = []
    sounds = manifest_sounds()
    for name in thing_sounds() + GAME_SOUNDS:
        if name not in sounds:
            faults.append(f"{name}: not in assets/manifest.txt")
    files = {}
    for name, rel in sounds.items():
        path = os.path.join(ASSETS, rel)
        if not os.path.isfile(path):
            faults.append(f"{name}: file {rel} missing")
        else:
            files[name] = path
    listed = {os.path.basename(p) for p in files.values()}
    on_disk = sorted(os.listdir(SOUNDS)) if os.path.isdir(SOUNDS) else []
    for f in on_disk:
        if f not in listed:
            faults.append(f"sounds/{f}: in assets/sounds but not in the manifest")

    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        measured = dict(zip(files, pool.map(loudness_of, files.values())))
        signals = dict(zip(files, pool.map(signal_faults, files, files.values())))
    prints = {}
    for name, (fs, fp) in sorted(signals.items()):
        faults += fs
        prints[name] = fp
    faults += limiter_faults()
    faults += crest_faults(measured, REPORT, files)
    groups, kinds = {}, {}
    for c in thing_rows():
        groups.setdefault(f"{c[1]}.{c[2]}", []).append(c[5])
        kinds[c[5]] = c[8].strip() if len(c) > 8 else ""
    faults += kind_faults(thing_rows())
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        for found in pool.map(voice_fault, kinds, (files.get(n, "") for n in kinds), kinds.values()):
            faults += found
    near, closest = group_faults(groups, prints)
    faults += near
    faults += spread_faults(groups, {n: m[1] for n, m in measured.items() if not isinstance(m, str)})
    loud = []
    for name, m in sorted(measured.items()):
        if isinstance(m, str):
            faults.append(f"{name}: {m}")
            continue
        dur, lufs, tp = m
        target = MUSIC_TARGET if name == "snd_musica" else TARGET
        longest = LONG.get(name, LONGEST)
        if lufs == float("-inf") or lufs < -60:
            faults.append(f"{name}: silent ({lufs} LUFS)")
            continue
        if not SHORTEST <= dur <= longest:
            faults.append(f"{name}: lasts {dur:.2f} s, outside {SHORTEST}-{longest} s")
        peak_bound = tp >= PEAK_BOUND_DBTP and QUIETEST <= lufs < target
        if abs(lufs - target) > TOLERANCE and not peak_bound:
            faults.append(f"{name}: {lufs:.1f} LUFS, more than {TOLERANCE} LU from {target}"
                          + (f" (peak {tp:.1f} dBTP: not peak-bound)" if lufs < target else ""))
        if tp > TRUE_PEAK_LIMIT:
            faults.append(f"{name}: true peak {tp:.1f} dBTP above {TRUE_PEAK_LIMIT}")
        if name != "snd_musica":
            loud.append(lufs)

    credits = credit_rows()
    for f in on_disk:
        row = credits.get(f"sounds/{f}")
        if row is None:
            faults.append(f"sounds/{f}: no row in assets/CREDITS.md")
            continue
        if len(row) < 4 or not all(row[:4]):
            faults.append(f"sounds/{f}: credits row lacks source, path, author or licence")
            continue
        for lic in re.findall(r"`licenses/([^`]+)`", row[3]):
            if not os.path.isfile(os.path.join(ASSETS, "licenses", lic)):
                faults.append(f"sounds/{f}: licence text licenses/{lic} missing")

    sound_size, asset_size = tree_size(SOUNDS), tree_size(ASSETS)
    if sound_size > SOUND_BUDGET:
        faults.append(f"assets/sounds is {sound_size / 1e6:.2f} MB, over 6 MB")
    if asset_size > ASSET_BUDGET:
        faults.append(f"assets/ is {asset_size / 1e6:.2f} MB, over 7 MB")

    spread = f"{min(loud):.1f} to {max(loud):.1f} LUFS" if loud else "none measured"
    print(f"sounds: {len(files)} files, loudness {spread}; assets/sounds {sound_size / 1e6:.2f} MB, "
          f"assets/ {asset_size / 1e6:.2f} MB")
    for d, key, a, b in sorted(closest)[:5]:
        print(f"closest pair in group {key}: {a} / {b} (distance {d:.2f}; listen to these first)")
    for fault in faults:
        print("FAIL", fault)
    print("sound check:", "ok" if not faults else f"{len(faults)} fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) > 1:
        found = check_files(sys.argv[1:])
        for fault in found:
            print("FAIL", fault)
        sys.exit(1 if found else 0)
    sys.exit(main())
