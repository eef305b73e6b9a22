"""Faults that a sound's own samples show, measured with numpy on the decoded audio.

- crest(path): the peak-to-loudness ratio (true peak dBTP minus integrated LUFS), in dB. A
  limiter lowers it by as many dB as it takes off the peaks, so a sound's crest against the
  crest of its source cut tells how far it was pushed into a limiter, whatever any report says;
- contrast(x): how far the loudest 10 ms stand over the median 10 ms of the sound (frames
  within 60 dB of the loudest), in dB: a limiter that holds the hits down while the floor and
  the tails between them keep their gain takes it away, even where it leaves the crest of a
  short hit nearly whole. Measured, like the crest, against the source cut;
- flat_tops(x): the share of samples that sit in flat runs at the sound's peak level (a clipped
  or brick-wall limited waveform), for a mono float array at FLAT_RATE;
- speech_verdict(x): whether a sound of a thing that has no pitch of its own (a shaker, a
  hiss, a bang) holds a voice instead: voiced frames at a speaking pitch whose spectrum keeps
  changing like vowels and consonants, for a mono float array at SPEECH_RATE.
"""
import subprocess

import numpy as np

from lib import measure

FLAT_RATE = 44100
SPEECH_RATE = 16000


def decode(path, rate):
    raw = subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-i", path, "-ac", "1", "-ar", str(rate),
                          "-f", "f32le", "-"], stdout=subprocess.PIPE, check=True).stdout
    return np.frombuffer(raw[:len(raw) // 4 * 4], dtype="<f4").astype(np.float64)


def crest(path):
    """Peak-to-loudness ratio in dB (true peak minus integrated loudness)."""
    i, tp = measure.loudness(path)
    return tp - i


def contrast(x, rate=FLAT_RATE):
    """Loudest 10 ms frame over the median one, in dB (frames within 60 dB of the loudest)."""
    n = int(0.01 * rate)
    if x.size < n:
        return 0.0
    frames = x[:x.size // n * n].reshape(-1, n)
    level = 10 * np.log10(np.maximum(np.mean(frames ** 2, axis=1), 1e-20))
    level = level[level > level.max() - 60.0]
    return float(level.max() - np.median(level))


def flat_tops(x, near=0.985, run=3):
    """Share of all samples lying in runs of at least `run` consecutive samples held at one
    value within `near` of the largest magnitude: the plateaus that clipping cuts. Even a 50 Hz
    tone changes from one sample to the next at its crest; a clipped one does not. A lossy
    codec rebuilds a rounded crest over a plateau, so in an Ogg file clipping shows as lost
    crest instead (crest(), against the source)."""
    if x.size < run:
        return 0.0
    top = np.max(np.abs(x))
    if top <= 0:
        return 0.0
    held = np.zeros(x.size, dtype=bool)
    held[1:] = (np.abs(np.diff(x)) <= 1e-6 * top) & (np.abs(x[1:]) >= near * top)
    held[:-1] |= held[1:]  # the first sample of a plateau belongs to it too
    edges = np.diff(np.concatenate(([0], held.astype(np.int8), [0])))
    lengths = np.flatnonzero(edges == -1) - np.flatnonzero(edges == 1)
    return float(lengths[lengths >= run].sum()) / x.size


FRAME, HOP = 0.04, 0.01  # speech analysis: 40 ms frames every 10 ms
PITCH_LOW, PITCH_HIGH = 75.0, 400.0  # a speaking voice's fundamental, Hz


def _frames(x, rate):
    n, h = int(FRAME * rate), int(HOP * rate)
    if x.size < n:
        x = np.pad(x, (0, n - x.size))
    count = 1 + (x.size - n) // h
    idx = np.arange(n)[None, :] + h * np.arange(count)[:, None]
    return x[idx] * np.hanning(n)[None, :]


def voicing(x, rate=SPEECH_RATE):
    """Per 10 ms: (level dB, periodicity 0..1, pitch Hz) from the normalised autocorrelation."""
    fr = _frames(x, rate)
    n = fr.shape[1]
    spec = np.fft.rfft(fr, 2 * n)
    ac = np.fft.irfft(np.abs(spec) ** 2)[:, :n]
    energy = ac[:, 0].copy()
    ac /= np.maximum(energy[:, None], 1e-12)
    lo, hi = int(rate / PITCH_HIGH), int(rate / PITCH_LOW)
    seg = ac[:, lo:hi]
    k = np.argmax(seg, axis=1)
    period = (k + lo).astype(np.float64)
    level = 10 * np.log10(np.maximum(energy / n, 1e-20))
    return level, seg[np.arange(seg.shape[0]), k], rate / period


def speech_verdict(x, rate=SPEECH_RATE):
    """(looks like a voice, figures) for a sound whose thing has no pitch of its own.

    Figures: `voiced`, the share of the loud frames (within 30 dB of the loudest) that are
    periodic with a pitch of 75-400 Hz; `voice_range`, the share of those whose pitch lies
    where people speak (85-300 Hz); `flux`, the median change of the spectral envelope from
    one voiced frame to the next (vowels and consonants following each other; the hiss, rattle
    or bang of an unpitched thing has almost no voiced frames at all). Tuned on 20 spoken
    words and descriptions (0.50-0.96 voiced, flux 3.7-6.4; all caught) and tried on 30 others
    (29 caught; the one missed was 35 % voiced); every unpitched sound of the game is under
    0.45 voiced."""
    level, periodic, pitch = voicing(x, rate)
    if level.size == 0:
        return False, {}
    loud = level >= level.max() - 30.0
    voiced = loud & (periodic >= 0.5)
    share = float(np.count_nonzero(voiced)) / max(np.count_nonzero(loud), 1)
    vp = pitch[voiced]
    in_range = float(np.mean((vp >= 85) & (vp <= 300))) if vp.size else 0.0
    flux = 0.0
    v = np.flatnonzero(voiced)
    if v.size > 5:
        fr = _frames(x, rate)[v]
        mag = np.abs(np.fft.rfft(fr, 1024)) ** 2
        freqs = np.fft.rfftfreq(1024, 1 / rate)
        edges = np.geomspace(100, 5000, 17)
        bands = np.stack([np.log(np.maximum(mag[:, (freqs >= a) & (freqs < b)].sum(1), 1e-12))
                          for a, b in zip(edges[:-1], edges[1:])], 1)
        cep = np.fft.rfft(bands - bands.mean(1, keepdims=True), axis=1).real[:, 1:8]
        flux = float(np.median(np.linalg.norm(np.diff(cep, axis=0), axis=1)))
    figures = {"voiced": share, "voice_range": in_range, "flux": flux}
    return share >= 0.45 and in_range >= 0.25 and 0 < flux <= 6.6, figures
