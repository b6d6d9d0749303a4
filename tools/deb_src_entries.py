#!/usr/bin/env python3
"""Writes a deb-src twin of Debian archive entries that apt reads.

    apt-get indextargets 'Identifier: Packages' 'Origin: Debian' |
        sed -n 's/^Sourcesentry: //p' | deb_src_entries.py > vok-deb-src.sources

Each input word is apt's Sources-entry of a Packages index, FILE:NUMBER: the
NUMBER-th stanza of a deb822 .sources file, or the NUMBER-th line of a one-line
.list file. For each it prints a deb822 stanza of type deb-src with the same
address, suites, components and key, so that apt-get source finds the sources
of the packages apt installs. Stanzas come out once each, in input order.
"""

import re
import sys


def from_sources(text, number):
    """The deb-src twin of the number-th stanza (from 1) of a .sources file."""
    stanzas = [s for s in re.split(r"\n\s*\n", text) if s.strip()]
    lines = [line for line in stanzas[number - 1].splitlines() if not line.startswith("#")]
    return "\n".join("Types: deb-src" if line.startswith("Types:") else line for line in lines)


def from_list(text, number):
    """The deb-src twin of the number-th line (from 1) of a one-line .list file."""
    line = text.splitlines()[number - 1].split(None, 1)[1]
    m = re.match(r"(\[[^]]*\]\s*)?(\S+)\s+(\S+)\s*(.*)", line)
    options = {}
    for option in (m.group(1) or "").strip("[] ").split():
        key, _, value = option.partition("=")
        options[key] = value
    stanza = ["Types: deb-src", "URIs: " + m.group(2), "Suites: " + m.group(3), "Components: " + m.group(4)]
    if "signed-by" in options:
        stanza.append("Signed-By: " + options["signed-by"])
    return "\n".join(stanza)


def deb_src_entries(entries, read=lambda path: open(path).read()):
    """The deb822 text of the deb-src twins of entries (FILE:NUMBER each)."""
    out = []
    for entry in entries:
        path, number = entry.rsplit(":", 1)
        twin = from_sources if path.endswith(".sources") else from_list
        out.append(twin(read(path), int(number)))
    return "\n\n".join(dict.fromkeys(out))


if __name__ == "__main__":
    print(deb_src_entries(sys.stdin.read().split()))
