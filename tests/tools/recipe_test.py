"""docs/ARCHITECTURE.md's "Adding a screen" shows the example screen that
tests/shell/screen_recipe_test.cpp compiles and runs: every code block of the section must be
what the example's files hold, so that the recipe cannot drift from what builds."""
import os
import re
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DOC = os.path.join(ROOT, "docs", "ARCHITECTURE.md")
RECIPE = os.path.join(ROOT, "tests", "shell", "recipe")
TEST = os.path.join(ROOT, "tests", "shell", "screen_recipe_test.cpp")


def shown(text):
    """A file as the recipe shows it: in the game's folders, without the test's own lines."""
    lines = [l for l in text.split("\n") if "not in the recipe" not in l]
    return "\n".join(lines).replace("shell/recipe/", "screens/play/").strip("\n")


def blocks(section):
    return [textwrap_dedent(b) for b in re.findall(r"```cpp\n(.*?)\n\s*```", section, re.S)]


def textwrap_dedent(block):
    lines = block.split("\n")
    indent = min((len(l) - len(l.lstrip()) for l in lines if l.strip()), default=0)
    return "\n".join(l[indent:] for l in lines).strip("\n")


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


class Recipe(unittest.TestCase):
    def setUp(self):
        doc = read(DOC)
        start = doc.index("## Adding a screen")
        self.section = doc[start:doc.index("\n## ", start + 1)]
        self.files = {name: shown(read(os.path.join(RECIPE, name)))
                      for name in sorted(os.listdir(RECIPE))}
        self.test = shown(read(TEST))

    def test_every_block_is_what_the_compiled_example_holds(self):
        found = blocks(self.section)
        self.assertGreaterEqual(len(found), 5)
        everything = "\n".join(list(self.files.values()) + [self.test])
        for block in found:
            with self.subTest(block=block.split("\n")[0]):
                self.assertIn(block.rstrip(","), everything)

    def test_the_header_and_the_source_are_shown_whole(self):
        found = blocks(self.section)
        for name in ("example.hpp", "example.cpp"):
            with self.subTest(name=name):
                self.assertIn(self.files[name], found)

    def test_the_recipe_counts_its_edits(self):
        steps = re.findall(r"^(\d+)\. ", self.section, re.M)
        self.assertEqual(steps, ["1", "2", "3", "4", "5"])
        self.assertIn("Five edits", self.section)


if __name__ == "__main__":
    unittest.main()
