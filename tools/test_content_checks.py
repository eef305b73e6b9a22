#!/usr/bin/env python3
"""The content checks catch each kind of fault: every case builds a small fixture that has one
fault (or none) and asserts what the check reports. Run by the test suite; needs ffmpeg."""
import math
import os
import subprocess
import tempfile
import unittest
import wave

import numpy as np

import check_pictures
import check_sounds
import sounds
from lib import copyright, measure
from lib import signal_faults as waveform


def synth(path, expr, seconds, pre="", post=""):
    """A mono 44.1 kHz WAV from an ffmpeg aevalsrc expression, with optional silence around it."""
    chain = f"aevalsrc='{expr}':s=44100:d={seconds}"
    filters = []
    if pre:
        filters.append(f"adelay={int(float(pre) * 1000)}")
    if post:
        filters.append(f"apad=pad_dur={post}")
    args = ["ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i", chain]
    if filters:
        args += ["-af", ",".join(filters)]
    subprocess.run(args + ["-c:a", "pcm_f32le", path], check=True)
    return path


TONE = "0.3*sin(2*PI*1000*t)*(0.6+0.4*sin(2*PI*3*t))"


class SoundFaults(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def faults(self, name, expr, seconds=1.0, pre="", post=""):
        path = synth(os.path.join(self.dir.name, name + ".wav"), expr, seconds, pre, post)
        return check_sounds.signal_faults(name, path)[0]

    def test_each_signal_fault_is_reported_alone(self):
        cases = [  # name, expression, seconds, silence before, after, the faults expected
            ("clean", TONE, 1.0, "", "", []),
            ("dc", TONE + "+0.05", 1.0, "", "", ["DC offset"]),
            ("small dc", TONE + "+0.008", 1.0, "", "", ["DC offset"]),
            # rumble is also lost on a phone; a 150 Hz hum only that
            ("rumble", "0.5*sin(2*PI*50*t)+0.02*sin(2*PI*1000*t)", 1.0, "", "",
             ["below 100 Hz", "300 Hz high-pass"]),
            ("hum", "0.5*sin(2*PI*150*t)", 1.0, "", "", ["300 Hz high-pass"]),
            ("late", TONE, 1.0, "0.5", "", ["at the start"]),
            ("trailing", TONE, 1.0, "", "1.5", ["at the end"]),
        ]
        for name, expr, seconds, pre, post, expected in cases:
            with self.subTest(name):
                found = self.faults(name, expr, seconds, pre, post)
                self.assertEqual(len(found), len(expected), found)
                for words, fault in zip(expected, found):
                    self.assertIn(words, fault)

    def test_a_hard_clipped_sound_has_flat_tops(self):
        # a decaying tone pushed 20 dB into a hard clip, then brought down to about -18 LUFS
        src = synth(os.path.join(self.dir.name, "clip.wav"),
                    "0.12*sin(2*PI*220*t)*exp(-2*mod(t,0.5))", 2.0)
        clipped = os.path.join(self.dir.name, "clipped.wav")
        subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-y", "-i", src, "-af",
                        "volume=20dB,aeval='clip(val(0),-0.9,0.9)',volume=-6dB", "-c:a", "pcm_f32le",
                        clipped], check=True)
        found = check_sounds.signal_faults("clipped", clipped)[0]
        self.assertTrue(any("flat tops" in f for f in found), found)
        self.assertFalse(any("flat tops" in f for f in check_sounds.signal_faults("src", src)[0]))

    def test_near_copies_in_a_group_are_reported(self):
        a = synth(os.path.join(self.dir.name, "a.wav"), TONE, 1.0)
        b = synth(os.path.join(self.dir.name, "b.wav"), "0.97*(" + TONE + ")", 1.0)
        c = synth(os.path.join(self.dir.name, "c.wav"), "0.4*(random(0)-0.5)*(lt(mod(t,0.25),0.03))", 1.0)
        prints = {n: measure.fingerprint(p) for n, p in (("a", a), ("b", b), ("c", c))}
        faults, _ = check_sounds.group_faults({"1.1": ["a", "b", "c"]}, prints)
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("a and b", faults[0])

    def test_report_of_too_much_limiting_fails(self):
        report = os.path.join(self.dir.name, "report.tsv")
        with open(report, "w", encoding="utf-8") as f:
            f.write("name\tsource\tduration_s\tloudness_lufs\ttrue_peak_dbtp\tlimiter_db\n"
                    "snd_ok\tx\t1\t-18\t-1\t2.0\nsnd_flat\tx\t1\t-18\t-1\t30.0\n")
        faults = check_sounds.limiter_faults(report)
        self.assertEqual(len(faults), 1)
        self.assertIn("snd_flat", faults[0])


    def test_limiting_is_measured_against_the_source_crest(self):
        """A sound pushed 22 dB into a limiter or clipped, whatever the report's limiter column says."""
        src = synth(os.path.join(self.dir.name, "knocks.wav"),
                    "0.8*sin(2*PI*900*t)*exp(-40*mod(t,0.4))+0.002*(random(0)-0.5)", 2.0)
        made = {  # name -> filters on the way to an Ogg file
            "snd_pushed": "volume=22dB,alimiter=limit=0.79:level=false",
            # hard-clipped, then brought down to about -18 LUFS: in an Ogg file the codec rounds
            # the flat tops off again, but the lost crest stays
            "snd_clipped": "volume=22dB,aeval='clip(val(0),-0.79,0.79)',volume=-12dB",
            "snd_fair": "volume=0dB,alimiter=limit=0.79:level=false",
        }
        paths = {}
        for name, filters in made.items():
            paths[name] = os.path.join(self.dir.name, name + ".ogg")
            subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-y", "-i", src, "-af", filters,
                            "-c:a", "libvorbis", paths[name]], check=True)
        crest = waveform.crest(src)
        contrast = waveform.contrast(waveform.decode(src, waveform.FLAT_RATE))
        report = os.path.join(self.dir.name, "report.tsv")
        with open(report, "w", encoding="utf-8") as f:
            f.write("name\tsource\tduration_s\tloudness_lufs\ttrue_peak_dbtp\tlimiter_db"
                    "\tsource_crest_db\tsource_contrast_db\n")
            for name in made:  # the report's own limiter column says nothing went in
                f.write(f"{name}\tx\t2\t-18\t-1\t0.0\t{crest:.1f}\t{contrast:.1f}\n")
        measured = {n: check_sounds.loudness_of(p) for n, p in paths.items()}
        faults = check_sounds.crest_faults(measured, report, paths)
        self.assertEqual(len(faults), 2, faults)
        self.assertIn("snd_clipped", faults[0])
        self.assertIn("snd_pushed", faults[1])

    def test_a_spoken_word_under_an_unpitched_thing_fails(self):
        word = speech_like(os.path.join(self.dir.name, "word.wav"))
        shaker = synth(os.path.join(self.dir.name, "shaker.wav"),
                       "0.3*(random(0)-0.5)*exp(-12*mod(t,0.25))", 2.0)
        self.assertTrue(check_sounds.voice_fault("snd_maracas", word, "shaker"))
        self.assertFalse(check_sounds.voice_fault("snd_maracas", shaker, "shaker"))
        # a thing with a voice of its own is left to ears
        self.assertFalse(check_sounds.voice_fault("snd_vaca", word, "moo"))

    def test_two_things_of_one_kind_in_a_group_fail(self):
        rows = [["1", "2", "9", "a", "a", "snd_a", "-", "-", "siren"],
                ["2", "2", "9", "b", "b", "snd_b", "-", "-", "siren"],
                ["3", "2", "9", "c", "c", "snd_c", "-", "-", "rotor"],
                ["4", "2", "9", "d", "d", "snd_d", "-", "-", ""]]
        faults = check_sounds.kind_faults(rows)
        self.assertEqual(len(faults), 2, faults)
        self.assertTrue(any("snd_a and snd_b are both a siren" in f for f in faults))
        self.assertTrue(any("snd_d: no kind" in f for f in faults))

    def test_a_quiet_sound_among_loud_ones_fails(self):
        groups = {"2.3": ["snd_a", "snd_b", "snd_c", "snd_coins"]}
        loud = {"snd_a": -18.0, "snd_b": -18.2, "snd_c": -20.0, "snd_coins": -29.0}
        faults = check_sounds.spread_faults(groups, loud)
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("snd_coins", faults[0])
        loud["snd_coins"] = -23.9
        self.assertEqual(check_sounds.spread_faults(groups, loud), [])


def speech_like(path, rate=16000):
    """A made-up spoken word: three syllables of a voice at 110-150 Hz with a falling
    intonation, each vowel its own formants, with hissed consonants between them."""
    vowels = [(700, 1200), (400, 2000), (500, 900)]  # a, e, o
    t = np.arange(int(0.25 * rate)) / rate
    out, phase = [], 0.0
    rng = np.random.default_rng(1)
    for k, (f1, f2) in enumerate(vowels):
        out.append(0.05 * rng.standard_normal(int(0.06 * rate)) * np.hanning(int(0.06 * rate)))
        f0 = 150 - 15 * k - 20 * t / t[-1]
        ph = phase + 2 * math.pi * np.cumsum(f0) / rate
        phase = ph[-1]
        v = np.zeros_like(t)
        for h in range(1, 30):
            fh = h * f0
            gain = np.exp(-((fh - f1) / 120) ** 2) + 0.6 * np.exp(-((fh - f2) / 180) ** 2) + 0.02
            v += gain * np.sin(h * ph) / h ** 0.5
        out.append(0.3 * v / np.max(np.abs(v)) * np.hanning(t.size) ** 0.3)
    x = np.concatenate(out)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes((x * 32767).astype("<i2").tobytes())
    return path


class Normaliser(unittest.TestCase):
    """Ticks on a quiet floor: the normaliser must not flatten them into the floor."""

    def contrast(self, path):
        levels = measure.frame_levels(measure.samples(path))
        return max(levels) - sorted(levels)[len(levels) // 2]

    def test_ticks_keep_their_contrast_over_the_floor(self):
        with tempfile.TemporaryDirectory() as work:
            src = synth(os.path.join(work, "ticks.wav"),
                        "0.9*sin(2*PI*3000*t)*lt(mod(t,0.5),0.004)+0.003*(random(0)-0.5)", 3.0)
            dst = os.path.join(work, "ticks.ogg")
            row = {"name": "snd_ticks", "kind": "question", "options": {}}
            _, tp, _, into, _ = sounds.normalise_and_encode(row, src, dst)
            self.assertLessEqual(into, sounds.LIMIT_MAX_DB + 0.05)
            self.assertLessEqual(tp, sounds.TRUE_PEAK_MAX + 0.05)
            self.assertGreater(self.contrast(dst), self.contrast(src) - sounds.LIMIT_MAX_DB - 3.0)

    def test_gain_cap(self):
        cases = [  # loudness, true peak, ceiling -> gain, dB into the limiter
            ((-30.0, -20.0, -2.0), (12.0, 0.0)),   # reaches the target untouched
            ((-40.0, -2.0, -2.0), (6.0, 6.0)),     # peak-bound: 6 dB of limiting, then no more
            ((-10.0, -1.0, -2.0), (-8.0, 0.0)),    # too loud: turned down
        ]
        for (i, tp, ceiling), want in cases:
            with self.subTest(i=i, tp=tp):
                gain, into = sounds.limited_gain(-18.0, i, tp, ceiling, 6.0)
                self.assertAlmostEqual(gain, want[0])
                self.assertAlmostEqual(into, want[1])


class PictureFaults(unittest.TestCase):
    def draw(self, path, extra=""):
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">'
               '<rect x="15" y="30" width="70" height="45" rx="8" fill="#546E7A"/>'
               '<circle cx="50" cy="52" r="16" fill="#263238"/>' + extra + '</svg>')
        src = path + ".svg"
        with open(src, "w") as f:
            f.write(svg)
        subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-y", "-i", src, path], check=True)
        return path

    def test_same_drawing_with_a_small_mark_is_too_alike(self):
        with tempfile.TemporaryDirectory() as work:
            a = self.draw(os.path.join(work, "camera.png"))
            b = self.draw(os.path.join(work, "flash.png"), '<circle cx="80" cy="25" r="4" fill="#FFEB3B"/>')
            c = self.draw(os.path.join(work, "other.png"), '<rect x="0" y="0" width="100" height="30" fill="#E53935"/>')
            faults = check_pictures.group_faults({"3.7": [a, b, c]})
            self.assertEqual(len(faults), 1, faults)
            self.assertIn("camera.png and flash.png", faults[0])

    def test_the_same_drawing_at_another_size_is_too_alike(self):
        with tempfile.TemporaryDirectory() as work:
            a = self.draw(os.path.join(work, "camera.png"))
            small = os.path.join(work, "smaller.png")
            subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-y", "-i", a, "-vf",
                            "scale=iw*0.85:ih*0.85,pad=iw/0.85:ih/0.85:(ow-iw)/2:(oh-ih)/2:color=white@0",
                            small], check=True)
            c = self.draw(os.path.join(work, "other.png"), '<rect x="0" y="0" width="100" height="30" fill="#E53935"/>')
            faults = check_pictures.group_faults({"3.7": [a, small, c]})
            self.assertEqual(len(faults), 1, faults)
            self.assertIn("camera.png and smaller.png", faults[0])


class CopyrightLookup(unittest.TestCase):
    STANZAS = [
        {"files": "*", "copyright": "Engine authors", "license": "GPL-2"},
        {"files": "share/game/Data/Sounds/*", "copyright": "Sound author", "license": "GFDL-1.3"},
        {"files": "share/game/Data/Sounds/Drop*.ogg", "copyright": "Recordist", "license": "CC-BY-SA-3.0"},
        {"files": "game/*", "copyright": "Engine authors", "license": "GPL-2"},
        {"files": "etc/samples/bell.flac", "copyright": "Bell recordist", "license": "CC0"},
    ]

    def test_most_specific_stanza_wins(self):
        cases = [
            ("usr/share/games/game/Data/Sounds/Whistle.ogg", "GFDL-1.3"),
            ("usr/share/games/game/Data/Sounds/Drop1.ogg", "CC-BY-SA-3.0"),
            ("usr/share/samples-pkg/samples/bell.flac", "CC0"),
            ("usr/games/game/engine.bin", "GPL-2"),
        ]
        for path, licence in cases:
            with self.subTest(path):
                self.assertEqual(copyright.best_stanza(self.STANZAS, path)["license"], licence)


if __name__ == "__main__":
    unittest.main()
