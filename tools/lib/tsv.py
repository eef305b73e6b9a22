"""The project's lists: tab-separated rows; blank lines and lines starting with '#' are skipped."""


def numbered(path):
    """(line number, cells) for every row of the list."""
    out = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            if line.strip() and not line.startswith("#"):
                out.append((n, line.rstrip("\n").split("\t")))
    return out


def rows(path):
    """The cells of every row of the list."""
    return [cells for _, cells in numbered(path)]
