"""tools/make_manifest.py decodes every picture and sound with the game's own decoders before
it hashes them, and refuses a file that does not decode cleanly. Needs the decoding tool that
the build makes (PIKURO_DECODE_TOOL names it); skipped without it."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOL = os.environ.get("PIKURO_DECODE_TOOL", "")


@unittest.skipUnless(TOOL and os.path.exists(TOOL), "PIKURO_DECODE_TOOL is not built")
class MakeManifest(unittest.TestCase):
    def make(self, files):
        """Runs the script over fragments that list `files` (name -> bytes) in a scratch tree."""
        scratch = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, scratch)
        assets, fragments = os.path.join(scratch, "assets"), os.path.join(scratch, "tools")
        os.makedirs(os.path.join(fragments, "manifest.d"))
        os.makedirs(os.path.join(fragments, "credits.d"))
        lines = []
        for i, (name, data) in enumerate(sorted(files.items())):
            path = os.path.join(assets, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
            lines.append(f"sprite spr_{i} {name} 10 10 1 10 10" if name.startswith("images/")
                         else f"sound snd_{i} {name}")
        with open(os.path.join(fragments, "manifest.d", "x.txt"), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        env = dict(os.environ, PIKURO_MANIFEST_ASSETS=assets, PIKURO_MANIFEST_FRAGMENTS=fragments)
        run = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "make_manifest.py")],
                             env=env, capture_output=True, text=True, timeout=120)
        return run, os.path.exists(os.path.join(assets, "manifest.txt"))

    def test_whole_files_are_listed_and_damaged_ones_refused_by_name(self):
        with open(os.path.join(ROOT, "assets", "images", "btn_base.png"), "rb") as f:
            png = f.read()
        sounds = sorted(os.listdir(os.path.join(ROOT, "assets", "sounds")))
        with open(os.path.join(ROOT, "assets", "sounds", sounds[0]), "rb") as f:
            ogg = f.read()
        run, made = self.make({"images/a.png": png, "sounds/a.ogg": ogg})
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertTrue(made)
        cut = png[: png.find(b"tRNS") + 13]
        for name, data in [("images/cut.png", cut), ("sounds/cut.ogg", ogg[: len(ogg) // 3]),
                           ("sounds/noise.ogg", b"OggS" + bytes(200))]:
            with self.subTest(name):
                run, made = self.make({"images/a.png": png, name: data})
                self.assertNotEqual(run.returncode, 0)
                self.assertIn(name, run.stderr)
                self.assertFalse(made, "no list is written with a damaged file in it")


if __name__ == "__main__":
    unittest.main()
