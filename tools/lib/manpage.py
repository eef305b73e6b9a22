"""The manual page pikuro(6), made from the game's own --help text.

The help text is: a first line "Pikuro VERSION: SUMMARY.", a paragraph holding the usage line,
a paragraph of options ("  --name ARG   what it does", continued on lines indented further),
then paragraphs of prose. A prose paragraph that begins with an environment variable's name
goes under ENVIRONMENT, the others under DESCRIPTION.
"""
import re


class HelpError(Exception):
    pass


def _roff(text):
    """Text escaped for roff: backslashes, option dashes, and a dot or quote opening a line."""
    text = text.replace("\\", "\\e")
    text = re.sub(r"(?<![\w])-", r"\\-", text)
    text = re.sub(r"(?<=\\-)-", r"\\-", text)
    return "\n".join("\\&" + line if line[:1] in (".", "'") else line
                     for line in text.splitlines())


def _paragraphs(text):
    return [p for p in re.split(r"\n\s*\n", text.strip("\n")) if p.strip()]


def parse(help_text):
    """(version, summary, usage words, [(option, argument, text)], description, environment)."""
    paragraphs = _paragraphs(help_text)
    head = re.match(r"Pikuro (\S+): (.+?)\.?$", paragraphs[0] if paragraphs else "")
    if not head:
        raise HelpError("the help text does not begin with \"Pikuro VERSION: SUMMARY.\"")
    usage = next((p for p in paragraphs if p.startswith("usage: pikuro")), None)
    if usage is None:
        raise HelpError("the help text has no usage line")
    options, prose = [], []
    for p in paragraphs[1:]:
        if p is usage:
            continue
        if p.lstrip().startswith("--"):
            for line in p.splitlines():
                m = re.match(r"\s+(--[\w-]+)(?: ([A-Z]+))?\s{2,}(.*)$", line)
                if m:
                    options.append([m.group(1), m.group(2), m.group(3).strip()])
                elif options and line.startswith("    ") and line.strip():
                    options[-1][2] += " " + line.strip()
                else:
                    raise HelpError(f"not an option line: {line!r}")
        else:
            prose.append(" ".join(p.split()))
    environment = [p for p in prose if re.match(r"[A-Z][A-Z_]+\b", p)]
    description = [p for p in prose if p not in environment]
    return head.group(1), head.group(2), usage.split()[2:], options, description, environment


def make(help_text, date):
    version, summary, usage, options, description, environment = parse(help_text)
    out = [f'.TH PIKURO 6 "{date}" "Pikuro {version}" "Games"',
           ".SH NAME", f"pikuro \\- {_roff(summary)}",
           ".SH SYNOPSIS", ".B pikuro", _roff(" ".join(usage)),
           ".SH DESCRIPTION", f"Pikuro is {_roff(summary)}."]
    for p in description:
        out += [".PP", _roff(p)]
    out.append(".SH OPTIONS")
    for name, argument, text in options:
        out += [".TP", f'.BI "{_roff(name)} " {argument}' if argument else f".B {_roff(name)}",
                _roff(text)]
    if environment:
        out.append(".SH ENVIRONMENT")
        for p in environment:
            out += [".PP", _roff(p)]
    return "\n".join(out) + "\n"
