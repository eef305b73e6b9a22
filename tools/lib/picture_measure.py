"""Compare option pictures: each is shrunk by ffmpeg to a small grey thumbnail on white, and two
pictures differ by the mean absolute difference of their thumbnails (0 = the same drawing,
1 = black against white)."""
import subprocess

SIDE = 32


def thumbnail(path, side=SIDE):
    raw = subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-i", path, "-filter_complex",
                          f"color=white:s={side}x{side}[bg];[0:v]scale={side}:{side}:flags=area[fg];"
                          "[bg][fg]overlay=format=auto,format=gray", "-frames:v", "1",
                          "-f", "rawvideo", "-"], stdout=subprocess.PIPE, check=True).stdout
    if len(raw) != side * side:
        raise RuntimeError(f"{path}: could not shrink to {side}x{side}")
    return raw


def difference(a, b):
    return sum(abs(p - q) for p, q in zip(a, b)) / (255.0 * len(a))
