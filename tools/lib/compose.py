"""Put several Fluent emoji into one picture (an orchestra from its instruments, say).

compose(svgs, layout) returns one SVG text: each source SVG (viewBox 0 0 32 32) is nested at a
place and size given in a 100 x 100 box. Gradient and clip ids are given a per-piece prefix so
that two pieces never share one.
"""
import re

LAYOUTS = {  # number of pieces -> (x, y, size) of each, drawn in this order (back to front)
    2: [(2, 20, 58), (40, 22, 58)],
    3: [(4, 4, 48), (48, 4, 48), (24, 44, 54)],
    4: [(2, 2, 46), (52, 2, 46), (2, 52, 46), (52, 52, 46)],
}


def _inner(svg, prefix):
    body = re.sub(r"^.*?<svg[^>]*>", "", svg, count=1, flags=re.S)
    body = re.sub(r"</svg>\s*$", "", body, flags=re.S)
    body = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', body)
    body = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", body)
    return re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', body)


def compose(svgs):
    places = LAYOUTS.get(len(svgs))
    if not places:
        raise ValueError(f"no layout for {len(svgs)} pieces")
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             'viewBox="0 0 100 100">']
    for k, (svg, (x, y, size)) in enumerate(zip(svgs, places)):
        parts.append(f'<svg x="{x}" y="{y}" width="{size}" height="{size}" viewBox="0 0 32 32" '
                     f'fill="none">{_inner(svg, f"p{k}-")}</svg>')
    parts.append("</svg>")
    return "".join(parts)
