"""Compare option pictures: each is shrunk by ffmpeg to a small grey thumbnail on white, once
whole and once cut to the box its drawing fills (so that the same drawing drawn smaller or
larger on its canvas compares as the same); two pictures differ by the smaller mean absolute
difference of the two views (0 = the same drawing, 1 = black against white)."""
import subprocess

SIDE = 32
PROBE = 256  # size at which the drawing's box is found


def _raw(path, graph, size):
    raw = subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-i", path, "-filter_complex", graph,
                          "-frames:v", "1", "-f", "rawvideo", "-"], stdout=subprocess.PIPE, check=True).stdout
    if len(raw) != size:
        raise RuntimeError(f"{path}: expected {size} bytes of pixels, got {len(raw)}")
    return raw


def drawing_box(path, side=PROBE):
    """(x, y, w, h) as shares of the canvas: the box around every pixel that differs from white
    once the picture lies on white."""
    grey = _raw(path, f"color=white:s={side}x{side}[bg];[0:v]scale={side}:{side}:flags=area[fg];"
                      "[bg][fg]overlay=format=auto,format=gray", side * side)
    rows = [y for y in range(side) if min(grey[y * side:(y + 1) * side]) < 250]
    cols = [x for x in range(side) if min(grey[x::side]) < 250]
    if not rows or not cols:
        return 0.0, 0.0, 1.0, 1.0
    x0, x1, y0, y1 = cols[0], cols[-1] + 1, rows[0], rows[-1] + 1
    # a square box around the drawing, so that its shape is kept
    edge = max(x1 - x0, y1 - y0)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    return (cx - edge / 2) / side, (cy - edge / 2) / side, edge / side, edge / side


def thumbnail(path, side=SIDE):
    """Two grey thumbnails: of the whole canvas, and of the box the drawing fills."""
    whole = _raw(path, f"color=white:s={side}x{side}[bg];[0:v]scale={side}:{side}:flags=area[fg];"
                       "[bg][fg]overlay=format=auto,format=gray", side * side)
    x, y, w, h = drawing_box(path)
    big = side * 8
    graph = (f"color=white:s={big}x{big}[bg];[0:v]scale={big}:{big}:flags=area[fg];"
             f"[bg][fg]overlay=format=auto,format=gray,"
             f"pad=w=iw*3:h=ih*3:x=iw:y=ih:color=white,"
             f"crop=w={w * big:.3f}:h={h * big:.3f}:x={big + x * big:.3f}:y={big + y * big:.3f},"
             f"scale={side}:{side}:flags=area")
    return whole, _raw(path, graph, side * side)


def _mean_difference(a, b):
    return sum(abs(p - q) for p, q in zip(a, b)) / (255.0 * len(a))


def difference(a, b):
    """The smaller difference of the two views: a small mark added far out moves the drawing's
    box but hardly the whole canvas; the same drawing at another size moves the canvas but not
    the box."""
    return min(_mean_difference(a[0], b[0]), _mean_difference(a[1], b[1]))
