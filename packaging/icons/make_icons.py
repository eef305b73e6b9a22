#!/usr/bin/env python3
"""Builds the game's icon from its own art: the rubber duck (art/options/rubber_duck.svg) on a
sky-blue tile with a pink music note (art/ui/nota1.svg), as pikuro.svg, then renders it with
rsvg-convert at the sizes of the hicolor theme. The results are committed; run this again
after changing the art.

    packaging/icons/make_icons.py
"""
import pathlib
import re
import subprocess

HERE = pathlib.Path(__file__).resolve().parent
ART = HERE.parent.parent / "art"
SIZES = (48, 128, 256)


def inner(svg_file, prefix):
    """The drawing of an SVG file without its outer element, its ids made unique by prefix."""
    text = (ART / svg_file).read_text()
    text = re.sub(r"<!--.*?-->", "", text, flags=re.S)
    view_box = re.search(r'viewBox="([^"]+)"', text).group(1)
    body = re.sub(r"^.*?<svg[^>]*>", "", text, flags=re.S)
    body = body[: body.rindex("</svg>")]
    body = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', body)
    body = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", body)
    return view_box, body.strip()


def note_in_pink(body):
    # The game tints the white note when it draws it; the icon paints it pink itself.
    return (body.replace('stop-color="#FFFFFF"', 'stop-color="#FF9EC7"', 1)
                .replace('stop-color="#F0F1F4"', 'stop-color="#F25C9A"')
                .replace('stop-color="#BFC3CC"', 'stop-color="#C23B78"'))


def icon_svg():
    duck_box, duck = inner("options/rubber_duck.svg", "duck-")
    note_box, note = inner("ui/nota1.svg", "note-")
    return f'''<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256" width="256" height="256">
  <!-- Pikuro's icon, made by packaging/icons/make_icons.py from the game's own art -->
  <defs>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#5BC0F8"/><stop offset="1" stop-color="#C9EEFF"/>
    </linearGradient>
    <clipPath id="tile"><rect x="8" y="8" width="240" height="240" rx="52"/></clipPath>
  </defs>
  <g clip-path="url(#tile)">
    <rect x="8" y="8" width="240" height="240" fill="url(#sky)"/>
    <svg x="156" y="14" width="84" height="84" viewBox="{note_box}">{note_in_pink(note)}</svg>
    <svg x="0" y="4" width="256" height="256" viewBox="{duck_box}">{duck}</svg>
  </g>
</svg>
'''


def main():
    svg = HERE / "pikuro.svg"
    svg.write_text(icon_svg())
    for size in SIZES:
        out = HERE / f"{size}x{size}" / "pikuro.png"
        out.parent.mkdir(exist_ok=True)
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), str(svg), "-o", str(out)], check=True)
        print(out.relative_to(HERE.parent.parent))


if __name__ == "__main__":
    main()
