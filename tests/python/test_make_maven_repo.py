#!/usr/bin/env python3
"""tools/make_maven_repo.py on a small AAR of its own: the layout and names,
the stand-in's version, the metadata's digests, the checksums and the same
bytes twice. (Maven itself resolves the real AAR's repository in the package
suite, maven_test.sh.)"""

import hashlib
import json
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
import make_maven_repo  # noqa: E402


class MakeMavenRepoTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = Path(self.tmp.name)

    def tearDown(self):
        self.tmp.cleanup()

    def aar(self, name, version="1.2.3"):
        path = self.root / name
        with zipfile.ZipFile(path, "w") as z:
            z.writestr("prefab/prefab.json", json.dumps({"schema_version": 2, "name": "VokCommon",
                                                        "version": version}))
            z.writestr("AndroidManifest.xml", "<manifest/>")
        return path

    def files(self, out):
        return {p.relative_to(out).as_posix(): p.read_bytes() for p in sorted(out.rglob("*")) if p.is_file()}

    def test_layout_and_metadata(self):
        aar = self.aar("VokCommon-1.2.3.aar")
        out = self.root / "maven"
        written = make_maven_repo.write_repo(aar, out)
        base = "com/quillor/zx/vokcommon/1.2.3/vokcommon-1.2.3"
        self.assertEqual(written, out / f"{base}.aar")
        files = self.files(out)
        kinds = ("aar", "pom", "module")
        want = {f"{base}.{k}" for k in kinds} | {"com/quillor/zx/vokcommon/maven-metadata.xml"}
        want |= {f"{name}.{a}" for name in set(want) for a in ("md5", "sha1", "sha256", "sha512")}
        self.assertEqual(set(files), want)
        self.assertEqual(files[f"{base}.aar"], aar.read_bytes())
        for name, data in files.items():
            algorithm = name.rsplit(".", 1)[1]
            if algorithm in ("md5", "sha1", "sha256", "sha512"):
                self.assertEqual(data.decode(), hashlib.new(algorithm, files[name[:-len(algorithm) - 1]]).hexdigest())
        self.assertIn(b"<packaging>aar</packaging>", files[f"{base}.pom"])
        self.assertNotIn(b"stand-in", files[f"{base}.pom"])
        module = json.loads(files[f"{base}.module"])
        self.assertEqual(module["component"]["version"], "1.2.3")
        for variant in module["variants"]:
            entry, = variant["files"]
            self.assertEqual((entry["url"], entry["size"]), ("vokcommon-1.2.3.aar", len(aar.read_bytes())))
            self.assertEqual(entry["sha512"], hashlib.sha512(aar.read_bytes()).hexdigest())

    def test_a_standin_aar_gets_a_version_of_its_own(self):
        aar = self.aar("VokCommon-1.2.3-linux-standin.aar")
        written = make_maven_repo.write_repo(aar, self.root / "maven")
        self.assertEqual(written.name, "vokcommon-1.2.3-linux-standin.aar")
        self.assertIn(b"stand-in", written.with_suffix(".pom").read_bytes())

    def test_the_same_aar_gives_the_same_bytes_and_nothing_older_stays(self):
        out = self.root / "maven"
        make_maven_repo.write_repo(self.aar("VokCommon-0.9.aar", version="0.9"), out)
        aar = self.aar("VokCommon-1.2.3.aar")
        make_maven_repo.write_repo(aar, out)
        first = self.files(out)
        make_maven_repo.write_repo(aar, out)
        self.assertEqual(self.files(out), first)
        self.assertFalse(any("0.9" in name for name in first))

    def test_refuses_a_file_that_is_no_aar(self):
        bad = self.root / "VokCommon-1.2.3.aar"
        bad.write_bytes(b"not a zip")
        self.assertEqual(make_maven_repo.main(["--aar", str(bad), "--out", str(self.root / "maven")]), 1)


if __name__ == "__main__":
    unittest.main()
