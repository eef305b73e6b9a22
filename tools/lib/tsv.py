"""The project's lists: tab-separated rows; blank lines and lines starting with '#' are skipped."""


def numbered(path):
    """(line number, cells) for every row of the list."""
    out = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            if line.strip() and not line.startswith("#"):
                out.append((n, line.rstrip("\n").split("\t")))
    return out


def headed(path):
    """A report whose first line names its columns: (the names, the cells of every later row)."""
    with open(path, encoding="utf-8") as f:
        lines = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    return (lines[0], lines[1:]) if lines else ([], [])


def rows(path):
    """The cells of every row of the list."""
    return [cells for _, cells in numbered(path)]
