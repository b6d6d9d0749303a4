#!/usr/bin/env python3
"""tools/deb_src_entries.py: the deb-src twin of each kind of apt entry."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TOOLS = Path(__file__).resolve().parents[2] / "tools"
sys.path.insert(0, str(TOOLS))
import deb_src_entries  # noqa: E402

SOURCES = """# the main archive
Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
# security updates
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
"""

LIST = """deb http://deb.debian.org/debian bookworm main
deb [arch=amd64 signed-by=/etc/apt/keyrings/debian.gpg] http://mirror.example/debian bookworm main non-free
"""


class DebSrcEntries(unittest.TestCase):
    def twins(self, files, entries):
        return deb_src_entries.deb_src_entries(entries, read=files.__getitem__)

    def test_each_kind_of_entry(self):
        files = {"a.sources": SOURCES, "b.list": LIST}
        cases = [
            ("a.sources:1", "Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\n"
             "Components: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg"),
            ("a.sources:2", "Types: deb-src\nURIs: http://deb.debian.org/debian-security\n"
             "Suites: bookworm-security\nComponents: main contrib\n"
             "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"),
            ("b.list:1", "Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main"),
            ("b.list:2", "Types: deb-src\nURIs: http://mirror.example/debian\nSuites: bookworm\n"
             "Components: main non-free\nSigned-By: /etc/apt/keyrings/debian.gpg"),
        ]
        for entry, want in cases:
            with self.subTest(entry=entry):
                self.assertEqual(self.twins(files, [entry]), want)

    def test_each_stanza_once_in_input_order(self):
        files = {"a.sources": SOURCES}
        got = self.twins(files, ["a.sources:2", "a.sources:1", "a.sources:2"])
        stanzas = got.split("\n\n")
        self.assertEqual(len(stanzas), 2)
        self.assertIn("debian-security", stanzas[0])

    def test_as_a_filter(self):
        with tempfile.TemporaryDirectory() as work:
            path = Path(work) / "debian.sources"
            path.write_text(SOURCES)
            done = subprocess.run([sys.executable, "-B", str(TOOLS / "deb_src_entries.py")],
                                  input=f"{path}:1\n{path}:1\n", capture_output=True, text=True, check=True)
        self.assertEqual(done.stdout.count("Types: deb-src"), 1)
        self.assertTrue(done.stdout.startswith("Types: deb-src\nURIs: http://deb.debian.org/debian\n"))


if __name__ == "__main__":
    unittest.main()
