"""Measurements of one sound file, shared by the sound pipeline and the sound check.

Everything is done by ffmpeg filters plus plain Python on the decoded samples, so the check
needs nothing beyond ffmpeg. All levels are in dB; times in seconds.

- loudness(path, pre): EBU R128 integrated loudness and true peak, after the filter chain `pre`;
- samples(path): the mono mix as floats at RATE;
- dc_offset(x): mean of the samples (full scale = 1);
- edges(x): seconds of silence at the start and at the end (frames more than SILENCE_DB below the
  loudest 10 ms frame);
- low_share(path): the share of the energy below 100 Hz;
- phone_loss(path): how much quieter the sound gets through a 300 Hz high-pass, in LU;
- fingerprint(path, x): a short vector that describes how a sound sounds (spectral shape in
  octave bands, how steady its level is, how often it starts anew), for comparing the four
  sounds of one group; distance(a, b) compares two of them.
"""
import array
import math
import re
import subprocess

RATE = 22050
SILENCE_DB = -40.0
FRAME = 0.01
LOW_CUT = "lowpass=f=100:poles=2,lowpass=f=100:poles=2"
PHONE = "highpass=f=300:poles=2,highpass=f=300:poles=2"
BANDS = [125, 250, 500, 1000, 2000, 4000, 8000]


def _ffmpeg(args):
    p = subprocess.run(["ffmpeg", "-nostdin", "-hide_banner", "-nostats", *args],
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if p.returncode:
        raise RuntimeError(p.stderr.decode(errors="replace").strip().splitlines()[-1:])
    return p.stdout, p.stderr.decode(errors="replace")


def _val(s):
    return float("-inf") if s in ("-inf", "nan", "inf") else float(s)


def loudness(path, pre=None):
    """(integrated LUFS, true peak dBTP) of the file, after the filter chain `pre` if given."""
    chain = (pre + "," if pre else "") + "ebur128=peak=true"
    _, err = _ffmpeg(["-i", path, "-af", chain, "-f", "null", "-"])
    tail = err[err.rfind("Summary:"):]
    i = re.search(r"I:\s+(-?[\d.]+|-inf|nan) LUFS", tail)
    tp = re.search(r"Peak:\s+(-?[\d.]+|-inf) dBFS", tail)
    if not i or not tp:
        raise RuntimeError(f"{path}: no loudness summary")
    return _val(i.group(1)), _val(tp.group(1))


def samples(path, rate=RATE):
    raw, _ = _ffmpeg(["-i", path, "-ac", "1", "-ar", str(rate), "-f", "f32le", "-"])
    x = array.array("f")
    x.frombytes(raw[:len(raw) // 4 * 4])
    return x


def dc_offset(x):
    return sum(x) / len(x) if x else 0.0


def frame_levels(x, rate=RATE, frame=FRAME):
    """RMS level in dB of each `frame`-second slice."""
    n = max(1, int(rate * frame))
    out = []
    for k in range(0, len(x) - n + 1, n):
        s = sum(v * v for v in x[k:k + n]) / n
        out.append(10 * math.log10(s) if s > 1e-20 else -200.0)
    return out


def edges(x, rate=RATE, threshold=SILENCE_DB):
    """(leading, trailing) silence in seconds: frames quieter than `threshold` dB below the loudest."""
    lv = frame_levels(x, rate)
    if not lv:
        return 0.0, 0.0
    floor = max(lv) + threshold
    loud = [k for k, v in enumerate(lv) if v >= floor]
    if not loud:
        return len(lv) * FRAME, 0.0
    lead = loud[0] * FRAME
    tail = (len(x) / rate) - (loud[-1] + 1) * FRAME
    return lead, max(0.0, tail)


def _band_stats(path, chains):
    """For each filter chain: (RMS level, loudest 50 ms RMS, quietest 50 ms RMS) in dB, one ffmpeg run."""
    n = len(chains)
    graph = [f"[0:a]aformat=channel_layouts=mono,asplit={n}" + "".join(f"[s{k}]" for k in range(n))]
    for k, c in enumerate(chains):
        graph.append(f"[s{k}]{c + ',' if c else ''}astats=measure_perchannel=none:length=0.05:"
                     f"measure_overall=RMS_level+RMS_peak+RMS_trough,anullsink")
    _, err = _ffmpeg(["-i", path, "-filter_complex", ";".join(graph), "-f", "null", "-"])
    found = {}
    for m in re.finditer(r"\[Parsed_astats_(\d+) [^\]]*\] RMS (level|peak|trough) dB: (-?[\d.]+|-inf)", err):
        found.setdefault(int(m.group(1)), {})[m.group(2)] = _val(m.group(3))
    stats = [found[k] for k in sorted(found)]
    if len(stats) != n or any(len(st) != 3 for st in stats):
        raise RuntimeError(f"{path}: expected {n} sets of RMS figures")
    return [(st["level"], st["peak"], st["trough"]) for st in stats]


def _rms_levels(path, chains):
    return [st[0] for st in _band_stats(path, chains)]


def low_share(path):
    full, low = _rms_levels(path, ["", LOW_CUT])
    if full == float("-inf"):
        return 0.0
    return 10 ** ((low - full) / 10)


def phone_loss(path):
    """Loudness lost (LU) through a 300 Hz high-pass: a phone's small speaker plays little below it."""
    i, _ = loudness(path)
    j, _ = loudness(path, PHONE)
    return i - j


def band_profile(path):
    """Per octave band (BANDS centres): level relative to the loudest band, and how far its
    loudest and quietest 50 ms stand from its mean, all in dB."""
    chains = [f"bandpass=f={f}:width_type=o:w=1,bandpass=f={f}:width_type=o:w=1" for f in BANDS]
    stats = _band_stats(path, chains)
    top = max(st[0] for st in stats)
    out = []
    for level, peak, trough in stats:
        level = max(level, top - 40.0)
        out.append((level - top, min(peak - level, 30.0), min(level - max(trough, level - 40.0), 40.0)))
    return out


def fingerprint(path, x=None, rate=RATE):
    """A vector for comparing sounds: per octave band its level (dB/10), its swing up and down
    over time (dB/10, dB/20), then the rate of fresh onsets (per second / 4)."""
    if x is None:
        x = samples(path, rate)
    lv = frame_levels(x, rate, 0.02)
    top = max(lv) if lv else 0.0
    lv = [max(v, top - 50.0) for v in lv]
    rises = sum(1 for a, b in zip(lv, lv[1:]) if b - a > 6.0)
    duration = len(x) / rate
    vec = []
    for level, up, down in band_profile(path):
        vec += [level / 10, up / 10, down / 20]
    return vec + [rises / max(duration, 0.1) / 4]


def distance(a, b):
    return math.sqrt(sum((p - q) ** 2 for p, q in zip(a, b)))
