#!/usr/bin/env python3
"""Draw docs/contact_sheet.png: every option picture in its quiz group, and the sounds.

Top: the 33 groups (level, group, theme) with their four pictures, numbers and Spanish /
English names (from tools/lists/things.tsv; own drawings are marked). Bottom: a table of the
sounds from docs/sound_report.tsv (name, source, duration, loudness), if that file exists.
Builds one SVG with the PNGs embedded and rasterises it with rsvg-convert.
"""
import base64
import html
import os
import subprocess
import sys
import tempfile

from lib import tsv

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
OUT = os.path.join(ROOT, "docs", "contact_sheet.png")
REPORT = os.path.join(ROOT, "docs", "sound_report.tsv")

LEVELS = {1: "Easy / Fácil", 2: "Medium / Medio", 3: "Hard / Difícil"}
THEMES = {
    (1, 1): "Animals / Animales", (1, 2): "Musical instruments I / Instrumentos musicales I",
    (1, 3): "Vehicles I / Vehículos I", (1, 4): "Farm animals and pets / Granja y mascotas",
    (1, 5): "Small noise-makers / Juguetes que suenan", (1, 6): "Musical instruments II / Instrumentos musicales II",
    (1, 7): "Noises at home / Ruidos de casa", (1, 8): "Birds / Pájaros",
    (1, 9): "Everyday activities / Actividades cotidianas", (1, 10): "The kitchen / La cocina",
    (1, 11): "The body / El cuerpo",
    (2, 1): "Bells and jingling things / Campanas y cascabeles", (2, 2): "Clocks / Relojes",
    (2, 3): "Metal and glass / Metal y cristal", (2, 4): "Mixed noises / Ruidos variados",
    (2, 5): "Tools / Herramientas", (2, 6): "Mixed noises / Ruidos variados",
    (2, 7): "The bathroom / El baño", (2, 8): "Sports / Deportes", (2, 9): "Vehicles II / Vehículos II",
    (2, 10): "Spooky and fantastic creatures / Criaturas de miedo", (2, 11): "The weather / El tiempo",
    (3, 1): "Mixed noises / Ruidos variados", (3, 2): "Bangs and engines / Explosiones y motores",
    (3, 3): "Machines and gadgets / Máquinas y aparatos", (3, 4): "Horns, bells and ringing / Bocinas y timbres",
    (3, 5): "Mixed noises / Ruidos variados", (3, 6): "Household appliances / Electrodomésticos",
    (3, 7): "Small objects and machines / Objetos y máquinas", (3, 8): "Mixed noises / Ruidos variados",
    (3, 9): "Writing and paper / Escribir y papel", (3, 10): "Water / El agua",
    (3, 11): "Bands and music / Bandas y música",
}

W = 2400
COLS = 4
BLOCK_W, BLOCK_H = 580, 250
CELL = 140
PIC = 112
FONT = "Andika, sans-serif"


def rows(path):
    return tsv.rows(path)


def t(x, y, text, size, weight="normal", fill="#2A2540", anchor="start"):
    return (f'<text x="{x}" y="{y}" font-family="{FONT}" font-size="{size}" font-weight="{weight}" '
            f'fill="{fill}" text-anchor="{anchor}">{html.escape(text)}</text>')


def clip(text, n):
    return text if len(text) <= n else text[:n // 2 - 1] + "…" + text[-(n - n // 2):]


def picture(num):
    """The option picture as a PNG data URI (a WebP is decoded with dwebp first)."""
    base = os.path.join(ROOT, "assets", "images", f"opc{num}")
    if os.path.exists(base + ".webp"):
        data = subprocess.run(["dwebp", "-quiet", base + ".webp", "-o", "-"], check=True,
                              capture_output=True).stdout
    elif os.path.exists(base + ".png"):
        with open(base + ".png", "rb") as f:
            data = f.read()
    else:
        return None
    return "data:image/png;base64," + base64.b64encode(data).decode()


def groups_part(y0, out):
    things = rows(os.path.join(HERE, "lists", "things.tsv"))
    own = {r[0] for r in rows(os.path.join(HERE, "lists", "pictures.tsv")) if r[1].startswith("own:")}
    groups = {}
    for r in things:
        groups.setdefault((int(r[1]), int(r[2])), []).append(r)
    y = y0
    for level in sorted({k[0] for k in groups}):
        out.append(f'<rect x="20" y="{y}" width="{W - 40}" height="54" rx="14" fill="#5B3FD9"/>')
        out.append(t(44, y + 38, f"Level {level} — {LEVELS.get(level, '')}", 30, "bold", "#FFFFFF"))
        y += 70
        keys = sorted(k for k in groups if k[0] == level)
        for i, key in enumerate(keys):
            bx = 20 + (i % COLS) * (BLOCK_W + 13)
            by = y + (i // COLS) * (BLOCK_H + 14)
            out.append(f'<rect x="{bx}" y="{by}" width="{BLOCK_W}" height="{BLOCK_H}" rx="16" fill="#FFFFFF" stroke="#D9D3F0" stroke-width="2"/>')
            out.append(t(bx + 16, by + 30, f"{level}.{key[1]}  {THEMES.get(key, '')}", 19, "bold"))
            for j, r in enumerate(groups[key]):
                cx = bx + 10 + j * CELL + CELL // 2
                out.append(f'<rect x="{cx - PIC // 2 - 6}" y="{by + 42}" width="{PIC + 12}" height="{PIC + 12}" rx="14" fill="#F3F0FB"/>')
                uri = picture(r[0])
                if uri:
                    out.append(f'<image x="{cx - PIC // 2}" y="{by + 48}" width="{PIC}" height="{PIC}" href="{uri}"/>')
                else:
                    out.append(t(cx, by + 110, "MISSING", 16, "bold", "#E00000", "middle"))
                tag = "  (own)" if r[0] in own else ""
                out.append(t(cx, by + 185, f"#{r[0]}{tag}", 16, "bold", "#5B3FD9", "middle"))
                out.append(t(cx, by + 207, clip(r[3], 21), 14, "normal", "#2A2540", "middle"))
                out.append(t(cx, by + 228, clip(r[4], 22), 13, "normal", "#6A6580", "middle"))
        y += ((len(keys) + COLS - 1) // COLS) * (BLOCK_H + 14) + 10
    return y


def sounds_part(y, out):
    out.append(f'<rect x="20" y="{y}" width="{W - 40}" height="54" rx="14" fill="#1FA89B"/>')
    out.append(t(44, y + 38, "Sounds (docs/sound_report.tsv)", 30, "bold", "#FFFFFF"))
    y += 76
    if not os.path.exists(REPORT):
        out.append(t(44, y + 20, "docs/sound_report.tsv not found: run tools/sounds.py", 22, "bold", "#C02030"))
        return y + 50
    head, body = tsv.headed(REPORT)
    col = {name: head.index(name) for name in head}
    get = lambda r, k: r[col[k]] if k in col and col[k] < len(r) else ""
    loud = next((k for k in head if k.startswith("loudness")), "loudness")
    half = (len(body) + 1) // 2
    lh = 24
    for c in range(2):
        x = 30 + c * (W // 2)
        out.append(t(x, y, "name", 17, "bold"))
        out.append(t(x + 230, y, "source", 17, "bold"))
        out.append(t(x + 1000, y, "dur. (s)", 17, "bold", anchor="end"))
        out.append(t(x + 1110, y, loud.replace("_", " "), 17, "bold", anchor="end"))
        for i, r in enumerate(body[c * half:(c + 1) * half]):
            yy = y + (i + 1) * lh
            if i % 2 == 0:
                out.append(f'<rect x="{x - 8}" y="{yy - 17}" width="{W // 2 - 50}" height="{lh}" fill="#EEF8F6"/>')
            out.append(t(x, yy, get(r, "name"), 16, "bold"))
            out.append(t(x + 230, yy, clip(get(r, "source"), 88), 15))
            out.append(t(x + 1000, yy, get(r, "duration_s"), 16, anchor="end"))
            out.append(t(x + 1110, yy, get(r, loud), 16, anchor="end"))
    return y + (half + 1) * lh + 20


def main():
    out = []
    y = 20
    out.append(t(30, y + 44, "Pikuro — option pictures and sounds", 44, "bold", "#2A2540"))
    y = groups_part(y + 80, out)
    y = sounds_part(y + 10, out)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{y}" viewBox="0 0 {W} {y}">'
           f'<rect width="{W}" height="{y}" fill="#FAF8FF"/>' + "".join(out) + "</svg>")
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "sheet.svg")
        png = os.path.join(tmp, "sheet.png")
        with open(path, "w", encoding="utf-8") as f:
            f.write(svg)
        subprocess.run(["rsvg-convert", "-o", png, path], check=True)
        r = subprocess.run(["pngquant", "--force", "--strip", "--speed", "1", "--quality", "70-100",
                            "--output", OUT, "256", png])
        if r.returncode != 0:
            os.replace(png, OUT)
    print(f"wrote {os.path.relpath(OUT, ROOT)}")


if __name__ == "__main__":
    sys.exit(main())
