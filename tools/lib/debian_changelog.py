"""The upstream changelog and the Debian changelog, made from the project's CHANGELOG.md.

CHANGELOG.md holds one section per release, newest first: "## VERSION (YYYY-MM-DD)" and then
"- " items (an item may go on over indented lines). The Debian changelog has one entry per
release, the package revision appended to the version, signed by the package's maintainer on
the release's date.
"""
import datetime
import re


class ChangelogError(Exception):
    pass


def parse(text):
    """The releases, newest first: (version, date, [item, ...])."""
    releases = []
    for number, line in enumerate(text.splitlines(), 1):
        heading = re.match(r"## (\S+) \((\d{4}-\d{2}-\d{2})\)\s*$", line)
        if heading:
            date = datetime.date.fromisoformat(heading.group(2))
            releases.append((heading.group(1), date, []))
        elif line.startswith("- "):
            if not releases:
                raise ChangelogError(f"CHANGELOG.md line {number}: an item before any release")
            releases[-1][2].append(line[2:].strip())
        elif line.startswith("  ") and line.strip() and releases and releases[-1][2]:
            releases[-1][2][-1] += " " + line.strip()
        elif line.startswith("## "):
            raise ChangelogError(f"CHANGELOG.md line {number}: not \"## VERSION (YYYY-MM-DD)\"")
    if not releases:
        raise ChangelogError("CHANGELOG.md names no release")
    for version, _, items in releases:
        if not items:
            raise ChangelogError(f"CHANGELOG.md: release {version} lists no change")
    return releases


def _wrap(text, first, rest, width=79):
    lines, line = [], first
    for word in text.split():
        if len(line) + len(word) + 1 > width and line.strip() not in ("", "*"):
            lines.append(line.rstrip())
            line = rest
        line += word + " "
    lines.append(line.rstrip())
    return lines


def _plain(item):
    return item.replace("`", "")


def check_version(releases, version, date):
    """The newest release must be the one being built, of the same date."""
    newest, newest_date, _ = releases[0]
    if newest != version or newest_date.isoformat() != date:
        raise ChangelogError(f"CHANGELOG.md's newest release is {newest} of {newest_date}, "
                             f"not the build's {version} of {date}")


def upstream(releases):
    out = []
    for version, date, items in releases:
        out.append(f"Pikuro {version} ({date.isoformat()})\n")
        for item in items:
            out += _wrap(_plain(item), "  - ", "    ")
        out.append("")
    return "\n".join(out)


def debian(releases, package, revision, maintainer, distribution="unstable"):
    out = []
    for version, date, items in releases:
        out.append(f"{package} ({version}-{revision}) {distribution}; urgency=medium\n")
        for item in items:
            out += _wrap(_plain(item), "  * ", "    ")
        stamp = datetime.datetime(date.year, date.month, date.day, 12, 0, 0,
                                  tzinfo=datetime.timezone.utc)
        out.append(f"\n -- {maintainer}  {stamp.strftime('%a, %d %b %Y %H:%M:%S +0000')}\n")
    return "\n".join(out)
