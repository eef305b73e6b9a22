#!/usr/bin/env python3
"""Assembles the browser build's site beside the compiled game (pikuro.js, pikuro.wasm).

Copies the page's files and every asset the manifest names, writes files.json (each asset
with its size and content hash, in the order the game needs them: the splash's own first),
stamps the service worker with a version made of every served file's hash, and writes a .gz
copy of each text file and of the wasm for servers that send compressed files.
"""
import argparse
import base64
import gzip
import hashlib
import json
import pathlib
import shutil

PAGE_FILES = ["index.html", "loader.js", "page.css", "manifest.webmanifest", "privacy.html"]
ICON_FOLDER = "icons"
# What the cover, the splash and the menu show and play: fetched before the cover offers its
# tap, so that the first screens draw at once. Everything else follows while the game runs.
BOOT = ["manifest.txt", "images/fondo_menu.webp", "images/letras_portada.png", "fonts/Comfortaa-Bold.ttf",
        "fonts/PikuroLectura-Bold.ttf", "sounds/snd_intro_portada.ogg", "images/btn_facil.png",
        "images/btn_medio.png", "images/btn_dificil.png", "images/menu1.png", "images/btn_salir_menu.png"] + \
       [f"images/nota{n}.png" for n in range(1, 6)]
# The cover's own picture and title are written into the page, so that its first paint shows
# them; the page hands their bytes to the game as these assets.
COVER = {"background": "images/fondo_menu.webp", "title": "images/letras_portada.png", "font": "fonts/Comfortaa-Bold.ttf"}
COMPRESSED = {".js", ".wasm", ".html", ".css", ".json", ".webmanifest", ".txt", ".ttf"}


def digest(data: bytes) -> str:
    return hashlib.sha256(data).hexdigest()[:16]


def manifest_files(manifest: pathlib.Path) -> list[str]:
    """The files the manifest names, in its order: pictures, fonts, then sounds."""
    kinds = {"sprite": [], "font": [], "sound": []}
    for line in manifest.read_text(encoding="utf-8").splitlines():
        words = line.split()
        if len(words) >= 3 and words[0] in kinds:
            kinds[words[0]].append(words[2])
    seen, ordered = set(), []
    for name in ["manifest.txt"] + kinds["sprite"] + kinds["font"] + kinds["sound"]:
        if name not in seen:
            seen.add(name)
            ordered.append(name)
    return ordered


def is_question_file(path: str) -> bool:
    """Option pictures and question sounds: after everything the menus and screens use."""
    name = pathlib.PurePosixPath(path).stem
    interface_sounds = {"snd_intro_portada", "snd_musica", "snd_acierta", "snd_pierde", "snd_fin_nivel"}
    return name.startswith("opc") or (path.startswith("sounds/") and name not in interface_sounds)


def order(path: str) -> int:
    """When a file is fetched: the cover's, splash's and menu's first; then the play screens'
    background, what else they show and play around a question (small), the questions' own
    files (the game asks for the next questions' files ahead of these as it goes), and the
    menu's music last, as it starts whenever it has arrived."""
    if path in BOOT:
        return 0
    if path == "images/fondo_juego.webp":
        return 1
    if path == "sounds/snd_musica.ogg":
        return 4
    return 3 if is_question_file(path) else 2


def copy(src: pathlib.Path, dst: pathlib.Path) -> bytes:
    data = src.read_bytes()
    dst.parent.mkdir(parents=True, exist_ok=True)
    if not dst.exists() or dst.read_bytes() != data:
        dst.write_bytes(data)
    return data


def data_url(path: pathlib.Path) -> str:
    kind = {".png": "image/png", ".webp": "image/webp"}[path.suffix]
    return f"data:{kind};base64," + base64.b64encode(path.read_bytes()).decode("ascii")


def cover_page(page: str, assets: pathlib.Path) -> str:
    """The page with the cover's picture and title in it."""
    for mark, key in (("@COVER_BACKGROUND@", "background"), ("@COVER_TITLE@", "title")):
        if mark not in page:
            raise SystemExit(f"index.html has no {mark}")
        page = page.replace(mark, data_url(assets / COVER[key]))
    return page


def main() -> None:
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--page", required=True, type=pathlib.Path, help="the web/ folder")
    ap.add_argument("--assets", required=True, type=pathlib.Path, help="the assets/ folder")
    ap.add_argument("--site", required=True, type=pathlib.Path, help="where pikuro.js and pikuro.wasm are")
    args = ap.parse_args()
    site: pathlib.Path = args.site

    version = hashlib.sha256()
    for name in ["pikuro.js", "pikuro.wasm"]:
        version.update(name.encode() + (site / name).read_bytes())
    for name in PAGE_FILES:
        if name == "index.html":
            continue
        version.update(name.encode() + copy(args.page / name, site / name))
    page = cover_page((args.page / "index.html").read_text(encoding="utf-8"), args.assets)
    (site / "index.html").write_text(page, encoding="utf-8")
    version.update(b"index.html" + page.encode())
    for icon in sorted((args.page / ICON_FOLDER).glob("*.png")):
        version.update(icon.name.encode() + copy(icon, site / ICON_FOLDER / icon.name))

    names = manifest_files(args.assets / "manifest.txt")
    names.sort(key=order)   # stable: manifest order within each group
    if site.joinpath("assets").exists():
        shutil.rmtree(site / "assets")
    files = []
    for name in names:
        data = copy(args.assets / name, site / "assets" / name)
        entry = {"path": name, "hash": digest(data), "size": len(data)}
        if name in BOOT:
            entry["boot"] = True
        files.append(entry)
        version.update(name.encode() + entry["hash"].encode())
    stamp = version.hexdigest()[:16]

    (site / "files.json").write_text(json.dumps({"version": stamp, "cover": COVER, "files": files}, indent=1) + "\n")
    sw = (args.page / "sw.js").read_text(encoding="utf-8").replace("@VERSION@", stamp)
    (site / "sw.js").write_text(sw, encoding="utf-8")

    for path in site.rglob("*"):
        if path.is_file() and path.suffix in COMPRESSED:
            gz = path.with_name(path.name + ".gz")
            gz.write_bytes(gzip.compress(path.read_bytes(), compresslevel=9, mtime=0))
    print(f"site {stamp}: {len(files)} assets in {site}")


if __name__ == "__main__":
    main()
