"""Tests of the packages' documents (tools/lib/dep5.py, debian_changelog.py, manpage.py) on
small fixtures: what a copyright file, a changelog and a manual page are made of."""
import os
import tempfile
import unittest

from tools.lib import debian_changelog, dep5, manpage

CREDITS = """# Credits

| Asset | Source package and version | Path inside it | Author | Licence |
|---|---|---|---|---|
| `sounds/a.ogg` | Debian `pkg` 1.0-1 | `usr/share/a.wav` | 2001 Ann | GPL-2+ (`licenses/GPL-2.0.txt`) |
| `images/p1.png` … `images/p3.png` | npm `art` 2.0 | `p.svg` | Bo | MIT (`licenses/MIT-art.txt`) |
| `sounds/b.ogg` | Debian `pkg` 1.0-1 | `b.wav` | Cy | MIT (`licenses/MIT-other.txt`) |
| `sounds/c.ogg` | Debian `pkg` 1.0-1 | `c.wav` | Di | CC-BY-3.0 and CC0-1.0 (`licenses/CC-BY-3.0.txt`, `licenses/CC0-1.0.txt`) |
| `sounds/d.ogg` | Debian `pkg` 1.0-1 | `d.wav` | Ed | public domain |
"""


class Copyright(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.assets = self.dir.name
        for f in ["sounds/a.ogg", "sounds/b.ogg", "sounds/c.ogg", "sounds/d.ogg", "images/p1.png",
                  "images/p2.png", "images/p3.png"]:
            os.makedirs(os.path.dirname(os.path.join(self.assets, f)), exist_ok=True)
            open(os.path.join(self.assets, f), "w").close()
        self.licenses = os.path.join(self.assets, "licenses")
        os.makedirs(self.licenses)
        texts = {"GPL-2.0.txt": "GNU GENERAL PUBLIC LICENSE\nVersion 2\n",
                 "MIT-art.txt": "Copyright Bo\n\nPermission is hereby granted",
                 "MIT-other.txt": "Copyright Cy\n\nPermission is hereby granted",
                 "CC-BY-3.0.txt": "Attribution 3.0\n\n.dotted line", "CC0-1.0.txt": "CC0"}
        for name, text in texts.items():
            with open(os.path.join(self.licenses, name), "w") as f:
                f.write(text)

    def tearDown(self):
        self.dir.cleanup()

    def make(self, credits=CREDITS):
        return dep5.make(credits, self.licenses, self.assets, "Us <us@x.invalid>", "https://x")

    def paragraph(self, text, first_line):
        return next(p for p in text.split("\n\n") if p.startswith(first_line))

    def test_each_row_is_a_files_paragraph_and_the_rest_is_the_games_own(self):
        text = self.make()
        self.assertTrue(text.startswith("Format: " + dep5.FORMAT))
        self.assertIn("Files: *\nCopyright: the Pikuro developers (Tintalino Juegos)\nLicense: GPL-3+",
                      text)
        a = self.paragraph(text, "Files: assets/sounds/a.ogg")
        self.assertIn("\nCopyright: 2001 Ann\nLicense: GPL-2+\nComment: From Debian pkg 1.0-1, "
                      "usr/share/a.wav", a)
        # A range of files: every one of them, in order.
        self.assertIn("Files: assets/images/p1.png\n       assets/images/p2.png\n"
                      "       assets/images/p3.png\n", text)
        self.assertIn("License: CC-BY-3.0 and CC0-1.0", text)
        self.assertIn("License: public-domain", self.paragraph(text, "Files: assets/sounds/d.ogg"))

    def test_gpl_points_at_debians_common_licences_and_others_are_in_full(self):
        text = self.make()
        self.assertNotIn("GNU GENERAL PUBLIC LICENSE", text)
        gpl = self.paragraph(text, "License: GPL-2+")
        self.assertIn("/usr/share/common-licenses/GPL-2.", gpl)
        self.assertIn("either version 2 of the License, or (at your option) any later", gpl)
        self.assertIn("/usr/share/common-licenses/CC0-1.0", self.paragraph(text, "License: CC0-1.0"))
        # Given in full, each line indented and an empty line or a lone dot as " .".
        self.assertEqual(self.paragraph(text, "License: CC-BY-3.0"),
                         "License: CC-BY-3.0\n Attribution 3.0\n .\n .dotted line")
        names = [line for line in text.splitlines() if line.startswith("License: ")]
        standalone = [p.splitlines()[0] for p in text.split("\n\n") if p.startswith("License: ")]
        self.assertEqual(len(standalone), len(set(standalone)), names)

    def test_one_name_with_two_texts_becomes_two_licences(self):
        text = self.make()
        self.assertIn("License: MIT-art\n", self.paragraph(text, "Files: assets/images/p1.png"))
        self.assertIn("License: MIT-other\n", self.paragraph(text, "Files: assets/sounds/b.ogg"))
        self.assertIn(" Copyright Bo", self.paragraph(text, "License: MIT-art"))
        self.assertIn(" Copyright Cy", self.paragraph(text, "License: MIT-other"))

    def test_a_credit_that_does_not_hold_is_refused(self):
        faults = {
            "an asset that is not there": CREDITS.replace("sounds/a.ogg", "sounds/gone.ogg"),
            "a licence text that is not there": CREDITS.replace("MIT-other.txt", "MIT-gone.txt"),
            "a licence without its text": CREDITS.replace(" (`licenses/MIT-other.txt`)", ""),
            "two licences, one text": CREDITS.replace(", `licenses/CC0-1.0.txt`", ""),
            "a row cut short": CREDITS.replace("| 2001 Ann |", "|"),
        }
        for name, credits in faults.items():
            with self.subTest(name), self.assertRaises(dep5.CreditsError):
                self.make(credits)


CHANGES = """# Changes

## 1.1 (2027-02-01)

- Second: a longer item that goes on over a line of its own, so that it has to be wrapped
  when it is written out again.

## 1.0 (2026-12-30)

- First `release`.
"""


class Changelog(unittest.TestCase):
    def test_debian_entries_one_per_release_signed_on_its_date(self):
        releases = debian_changelog.parse(CHANGES)
        text = debian_changelog.debian(releases, "pikuro", "1", "Us <us@x.invalid>")
        entries = text.split("\n\n -- ")
        self.assertTrue(text.startswith("pikuro (1.1-1) unstable; urgency=medium\n\n  * Second:"))
        self.assertIn("pikuro (1.0-1) unstable; urgency=medium\n\n  * First release.", text)
        self.assertIn(" -- Us <us@x.invalid>  Mon, 01 Feb 2027 12:00:00 +0000\n", text)
        self.assertIn(" -- Us <us@x.invalid>  Wed, 30 Dec 2026 12:00:00 +0000\n", text)
        self.assertEqual(len(entries), 3)
        self.assertTrue(all(len(line) <= 80 for line in text.splitlines()))
        self.assertIn("\n    ", text)  # the long item goes on, indented

    def test_upstream_changelog_and_the_builds_version(self):
        releases = debian_changelog.parse(CHANGES)
        self.assertTrue(debian_changelog.upstream(releases).startswith("Pikuro 1.1 (2027-02-01)\n"))
        debian_changelog.check_version(releases, "1.1", "2027-02-01")
        for version, date in [("1.0", "2026-12-30"), ("1.1", "2027-02-02")]:
            with self.assertRaises(debian_changelog.ChangelogError):
                debian_changelog.check_version(releases, version, date)

    def test_a_changelog_that_does_not_hold_is_refused(self):
        for text in ["# Changes\n", "- an item\n## 1.0 (2026-12-30)\n- x\n",
                     "## 1.0 (30 Dec)\n- x\n", "## 1.0 (2026-12-30)\n"]:
            with self.subTest(text), self.assertRaises(debian_changelog.ChangelogError):
                debian_changelog.parse(text)


HELP = """Pikuro 2.0: a quiz.

usage: pikuro [--lang CODE] [--help]

  --lang CODE       es or en (default: the
                    desktop's language)
  --help            print this help

.Keys: 1 to 4 choose a picture.

PIKURO_ASSETS, when set, names a folder \\ of assets.
"""


class ManPage(unittest.TestCase):
    def test_sections_from_the_help_text(self):
        page = manpage.make(HELP, "2027-01-01")
        self.assertTrue(page.startswith('.TH PIKURO 6 "2027-01-01" "Pikuro 2.0" "Games"\n'))
        self.assertIn(".SH NAME\npikuro \\- a quiz\n", page)
        self.assertIn(".SH SYNOPSIS\n.B pikuro\n[\\-\\-lang CODE] [\\-\\-help]\n", page)
        self.assertIn('.TP\n.BI "\\-\\-lang " CODE\nes or en (default: the desktop\'s language)\n',
                      page)
        self.assertIn(".TP\n.B \\-\\-help\nprint this help\n", page)
        # A line that would start with a dot is escaped; a backslash is printed as one.
        self.assertIn(".PP\n\\&.Keys: 1 to 4", page)
        self.assertIn(".SH ENVIRONMENT\n.PP\nPIKURO_ASSETS, when set, names a folder \\e of assets.",
                      page)

    def test_a_help_text_of_another_shape_is_refused(self):
        for text in ["pikuro: a quiz\n\nusage: pikuro\n", "Pikuro 1.0: a quiz.\n\nno usage\n",
                     "Pikuro 1.0: a quiz.\n\nusage: pikuro\n\n  --x   y\nnot an option\n"]:
            with self.subTest(text), self.assertRaises(manpage.HelpError):
                manpage.parse(text)


if __name__ == "__main__":
    unittest.main()
