"""The include rules of docs/ARCHITECTURE.md ("The layers"), checked over src/."""
import os
import re
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SRC = os.path.join(ROOT, "src")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)

GAME = ("shell", "content", "progress", "screens", "ads", "fx")

# Files the build writes, included by name from the one file that uses each.
GENERATED = {("platform/desktop/desktop_services.cpp", "window_icon.inc")}


def layer(path):
    """The layer of a file under src/, by its path ("shell/fade.cpp")."""
    parts = path.split("/")
    if parts[0] == "interfaces":
        return "interfaces"
    if parts[0] == "platform" and len(parts) > 2:
        return {"desktop": "roots", "web": "roots"}.get(parts[1], "implementations")
    if parts[0] == "runtime":
        return "runtime"
    if parts[0] in GAME:
        return "game"
    return "unknown"


# What the game's folders may include beyond their own files, row by row of the table.
FX_SHELL = ("shell/game_world.hpp", "shell/game_element.hpp", "shell/layers.hpp")
# The SDL app is the host of the game: it makes the game's world (shell/) and the saves'
# storage (platform/files/).
HOST_ALSO = ("shell/", "platform/files/")


def allowed(src, dst):
    """Whether the file `src` may include the project file `dst` (both under src/)."""
    s, d = layer(src), layer(dst)
    top_s, top_d = src.split("/")[0], dst.split("/")[0]
    if s == "roots":
        return True
    if s == "interfaces":
        return d == "interfaces" or dst == "runtime/colour.hpp"
    if s == "runtime":
        return d in ("runtime", "interfaces")
    if s == "implementations":
        own = src.split("/")[:2] == dst.split("/")[:2]
        host = src.startswith("platform/sdl/app.")
        return (own or d in ("interfaces", "runtime") or
                (host and dst.startswith(HOST_ALSO)))
    if s == "game":
        if top_s == top_d:
            return True
        if top_s == "shell":
            if d in ("runtime", "interfaces"):
                return True
            if top_d == "screens":
                return src == "shell/screen_set.cpp"
            return dst == "ads/gestion_publi.hpp" and src in ("shell/fade.cpp", "shell/carga.cpp")
        if top_s == "content":
            return dst == "shell/game_state.hpp"
        if top_s == "progress":
            return dst in ("shell/game_state.hpp", "interfaces/storage.hpp")
        if top_s == "fx":
            return d == "runtime" or dst in FX_SHELL
        if top_s == "screens":
            return d in ("game", "runtime")
        if top_s == "ads":
            return top_d == "shell" or dst == "screens/menu/salir.hpp"
    return False


def resolve(rel, target):
    """The file under src/ that `#include "target"` in src/`rel` names, as the compiler finds it:
    beside the including file first, then from src/. None when it is neither, or outside src/."""
    for base in (os.path.dirname(os.path.join(SRC, rel)), SRC):
        full = os.path.normpath(os.path.join(base, target))
        if os.path.isfile(full):
            inside = os.path.relpath(full, SRC).replace(os.sep, "/")
            return None if inside.startswith("../") else inside
    return None


def sources():
    for folder, _, files in os.walk(SRC):
        for name in files:
            if name.endswith((".cpp", ".hpp", ".inc")):
                full = os.path.join(folder, name)
                yield os.path.relpath(full, SRC).replace(os.sep, "/"), full


class Layers(unittest.TestCase):
    def test_every_include_points_down_the_layers(self):
        wrong = []
        for rel, full in sources():
            with open(full, encoding="utf-8") as f:
                text = f.read()
            for kind, target in INCLUDE.findall(text):
                if kind == "<":
                    if target.startswith("SDL") and not (
                            rel.startswith("platform/sdl/") or layer(rel) == "roots"):
                        wrong.append(f"{rel} includes <{target}>")
                    continue
                if (rel, target) in GENERATED:
                    continue
                resolved = resolve(rel, target)
                if resolved is None:
                    wrong.append(f"{rel} includes {target}, which is no file of src/")
                elif not allowed(rel, resolved):
                    wrong.append(f"{rel} ({layer(rel)}) includes {resolved} ({layer(resolved)})")
        self.assertEqual(wrong, [], "\n" + "\n".join(wrong))

    def test_the_rules_refuse_what_they_should(self):
        refused = [("runtime/world.hpp", "shell/game_world.hpp"),
                   ("progress/progreso.cpp", "shell/game_world.hpp"),
                   ("content/banks.cpp", "interfaces/platform.hpp"),
                   ("fx/spawners.cpp", "screens/menu/menu.hpp"),
                   ("shell/fade.cpp", "screens/menu/menu.hpp"),
                   ("interfaces/canvas.hpp", "runtime/world.hpp"),
                   ("platform/sim/sim_ads.cpp", "shell/game_world.hpp"),
                   # One implementation never includes another; only the host's exceptions.
                   ("platform/sdl/sdl_device.cpp", "platform/browser/browser_device.hpp"),
                   ("platform/sdl/sdl_canvas.cpp", "platform/files/file_storage.hpp"),
                   ("platform/none/no_services.hpp", "platform/sim/sim_ads.hpp"),
                   ("fx/spawners.cpp", "shell/dialog.hpp"),
                   ("fx/spawners.cpp", "interfaces/audio.hpp"),
                   ("screens/menu/menu.cpp", "interfaces/storage.hpp"),
                   ("ads/gestion_publi.cpp", "runtime/world.hpp"),
                   ("progress/progreso.cpp", "interfaces/audio.hpp")]
        for src, dst in refused:
            with self.subTest(src=src, dst=dst):
                self.assertFalse(allowed(src, dst))

    def test_the_documented_exceptions_hold(self):
        granted = [("platform/sdl/app.hpp", "platform/files/file_storage.hpp"),
                   ("platform/sdl/app.cpp", "shell/game_world.hpp"),
                   ("platform/sdl/sdl_canvas.hpp", "platform/sdl/picture_cache.hpp"),
                   ("fx/spawners.cpp", "shell/layers.hpp"),
                   ("fx/minicorazon.hpp", "shell/game_element.hpp"),
                   ("progress/progreso.cpp", "interfaces/storage.hpp"),
                   ("shell/screen_set.cpp", "screens/menu/menu.hpp"),
                   ("platform/web/web_main.cpp", "platform/browser/browser_device.hpp")]
        for src, dst in granted:
            with self.subTest(src=src, dst=dst):
                self.assertTrue(allowed(src, dst))


class Resolving(unittest.TestCase):
    def test_relative_includes_are_judged_by_the_file_they_reach(self):
        # A relative include that climbs out of its layer is caught like a rooted one.
        self.assertEqual(resolve("runtime/world.cpp", "../shell/game_state.hpp"),
                         "shell/game_state.hpp")
        self.assertFalse(allowed("runtime/world.cpp",
                                 resolve("runtime/world.cpp", "../shell/game_state.hpp")))
        self.assertEqual(resolve("content/banks.cpp", "things_table.inc"),
                         "content/things_table.inc")

    def test_an_include_that_reaches_nothing_is_refused(self):
        self.assertIsNone(resolve("runtime/world.cpp", "runtime/no_such_file.hpp"))
        self.assertIsNone(resolve("runtime/world.cpp", "../../CMakeLists.txt"))


if __name__ == "__main__":
    unittest.main()
