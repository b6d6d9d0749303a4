#!/usr/bin/env python3
"""Compiles the peer classes and writes VokCommon.jar, the same bytes every time.

    tools/make_jar.py --version 1.0.0 --out build/VokCommon.jar java/

javac --release 8 compiles every .java file under the source folder (Java 8
class files load in any JVM since and pass every Android dexer). The jar holds
META-INF/MANIFEST.MF (cmake/package/MANIFEST.MF.in with the version) and the
classes, in sorted order and dated 1980-01-01 (tools/reproducible_zip.py), so
that two builds of the same sources give the same jar. JAVAC names javac
(default: javac on PATH).
"""

import argparse
import os
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from reproducible_zip import write_zip  # noqa: E402

MANIFEST_TEMPLATE = Path(__file__).resolve().parents[1] / "cmake" / "package" / "MANIFEST.MF.in"


def jar_entries(classes_dir, version):
    manifest = "Manifest-Version: 1.0\n" + MANIFEST_TEMPLATE.read_text().replace("@PROJECT_VERSION@", version)
    entries = {"META-INF/": b"", "META-INF/MANIFEST.MF": manifest.encode()}
    for path in sorted(Path(classes_dir).rglob("*")):
        name = path.relative_to(classes_dir).as_posix()
        entries[name + "/" if path.is_dir() else name] = b"" if path.is_dir() else path.read_bytes()
    return entries


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("sources", type=Path, help="folder of the peer classes' .java files")
    parser.add_argument("--version", required=True)
    parser.add_argument("--out", required=True, type=Path)
    args = parser.parse_args(argv)
    sources = sorted(str(p) for p in args.sources.rglob("*.java"))
    if not sources:
        print(f"make_jar: no .java files under {args.sources}", file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory() as classes:
        javac = os.environ.get("JAVAC", "javac")
        done = subprocess.run([javac, "--release", "8", "-encoding", "UTF-8", "-Xlint:all", "-Werror",
                               "-d", classes, *sources])
        if done.returncode != 0:
            return 1
        args.out.parent.mkdir(parents=True, exist_ok=True)
        write_zip(args.out, jar_entries(classes, args.version))
    print(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
