#!/usr/bin/env python3
"""Assembles the browser build's site beside the compiled game (pikuro.js, pikuro.wasm).

Copies the page's files and every asset the manifest names, writes files.json (each asset
with its size and content hash, in the order the game needs them: the splash's own first),
stamps the service worker with a version made of every served file's hash, and writes a .gz
copy of each text file and of the wasm for servers that send compressed files.
"""
import argparse
import gzip
import hashlib
import json
import pathlib
import shutil

PAGE_FILES = ["index.html", "loader.js", "page.css", "manifest.webmanifest", "privacy.html"]
ICON_FOLDER = "icons"
# What the cover and the splash show and play: fetched before the game starts.
BOOT = ["manifest.txt", "images/fondo_menu.webp", "images/letras_portada.png", "fonts/Comfortaa-Bold.ttf",
        "sounds/snd_intro_portada.ogg"]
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
    """When a file is fetched: the splash's, then the menu's music and pictures (the menu comes
    3 s after the tap), the body font and the other screens' sounds, then the questions'."""
    if path in BOOT:
        return 0
    if path == "sounds/snd_musica.ogg":
        return 1
    if is_question_file(path):
        return 5
    if path.startswith("images/"):
        return 2
    return 3 if path.startswith("fonts/") else 4


def copy(src: pathlib.Path, dst: pathlib.Path) -> bytes:
    data = src.read_bytes()
    dst.parent.mkdir(parents=True, exist_ok=True)
    if not dst.exists() or dst.read_bytes() != data:
        dst.write_bytes(data)
    return data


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
        version.update(name.encode() + copy(args.page / name, site / name))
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
