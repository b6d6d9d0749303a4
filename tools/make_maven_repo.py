#!/usr/bin/env python3
"""Lays libVokCommon's AAR out as a Maven repository, for Gradle and Maven to
resolve by name.

    tools/make_maven_repo.py --aar dist/VokCommon-1.0.0.aar --out dist/maven

Writes, under OUT, the coordinates com.quillor.zx:vokcommon:<version> (the
version is the AAR's, from its prefab/prefab.json; an AAR of the stand-in NDK,
whose name ends in -linux-standin, gets the version <version>-linux-standin, so
that it can never pass for a real build):
    com/quillor/zx/vokcommon/maven-metadata.xml
    com/quillor/zx/vokcommon/<version>/vokcommon-<version>.aar     the AAR's bytes
    com/quillor/zx/vokcommon/<version>/vokcommon-<version>.pom     <packaging>aar</packaging>
    com/quillor/zx/vokcommon/<version>/vokcommon-<version>.module  Gradle module metadata
each with .md5, .sha1, .sha256 and .sha512 files beside it. The module's folder
is written afresh; nothing in it holds a date or a path, so the same AAR gives
the same bytes. Prints the path of the AAR it wrote.
"""

import argparse
import hashlib
import json
import shutil
import sys
import zipfile
from pathlib import Path

GROUP = "com.quillor.zx"
ARTIFACT = "vokcommon"
NAME = "libVokCommon"
DESCRIPTION = ("Region-code decoding, pinyin spelling and AES-128-ECB natives for Android apps, and a "
               "JNI toolkit for sibling native libraries (Prefab module VokCommon)")
STANDIN_SUFFIX = "-linux-standin"
CHECKSUMS = ("md5", "sha1", "sha256", "sha512")


class RepoError(Exception):
    pass


def aar_version(aar):
    """The AAR's version (its Prefab package's) and whether a stand-in NDK built it."""
    try:
        with zipfile.ZipFile(aar) as z:
            version = json.loads(z.read("prefab/prefab.json"))["version"]
    except (OSError, KeyError, ValueError, zipfile.BadZipFile) as e:
        raise RepoError(f"{aar}: no AAR with a prefab/prefab.json version ({e})") from e
    return version, Path(aar).stem.endswith(STANDIN_SUFFIX)


def pom(version, standin):
    note = ""
    if standin:
        note = ("  <!-- Built with a stand-in NDK (glibc Linux libraries standing in for Android\n"
                "       ones): for trying the package's layout, not for shipping. -->\n")
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<project xmlns="http://maven.apache.org/POM/4.0.0"'
        ' xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"\n'
        '    xsi:schemaLocation="http://maven.apache.org/POM/4.0.0'
        ' https://maven.apache.org/xsd/maven-4.0.0.xsd">\n'
        "  <!-- This module also has Gradle module metadata (the .module file beside it), -->\n"
        "  <!-- which Gradle reads instead: do_not_remove: published-with-gradle-metadata -->\n"
        f"{note}"
        "  <modelVersion>4.0.0</modelVersion>\n"
        f"  <groupId>{GROUP}</groupId>\n"
        f"  <artifactId>{ARTIFACT}</artifactId>\n"
        f"  <version>{version}</version>\n"
        "  <packaging>aar</packaging>\n"
        f"  <name>{NAME}</name>\n"
        f"  <description>{DESCRIPTION}</description>\n"
        "</project>\n"
    ).encode()


def file_entry(name, data):
    entry = {"name": name, "url": name, "size": len(data)}
    for algorithm in ("sha512", "sha256", "sha1", "md5"):
        entry[algorithm] = hashlib.new(algorithm, data).hexdigest()
    return entry


def module(version, aar_name, aar_data):
    """Gradle module metadata: the AAR as the API and the runtime variant of an
    Android library's release build, with no dependencies (libc++_shared.so is
    the app's, as c++_shared asks)."""
    def variant(name, usage):
        return {
            "name": name,
            "attributes": {
                "com.android.build.api.attributes.BuildTypeAttr": "release",
                "org.gradle.category": "library",
                "org.gradle.dependency.bundling": "external",
                "org.gradle.libraryelements": "aar",
                "org.gradle.usage": usage,
            },
            "files": [file_entry(aar_name, aar_data)],
        }

    value = {
        "formatVersion": "1.1",
        "component": {"group": GROUP, "module": ARTIFACT, "version": version,
                      "attributes": {"org.gradle.status": "release"}},
        "variants": [variant("releaseApiElements", "java-api"),
                     variant("releaseRuntimeElements", "java-runtime")],
    }
    return (json.dumps(value, indent=2) + "\n").encode()


def metadata(version):
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        "<metadata>\n"
        f"  <groupId>{GROUP}</groupId>\n"
        f"  <artifactId>{ARTIFACT}</artifactId>\n"
        "  <versioning>\n"
        f"    <latest>{version}</latest>\n"
        f"    <release>{version}</release>\n"
        "    <versions>\n"
        f"      <version>{version}</version>\n"
        "    </versions>\n"
        "  </versioning>\n"
        "</metadata>\n"
    ).encode()


def write_with_checksums(path, data):
    path.write_bytes(data)
    for algorithm in CHECKSUMS:
        Path(f"{path}.{algorithm}").write_text(hashlib.new(algorithm, data).hexdigest())


def write_repo(aar, out):
    version, standin = aar_version(aar)
    if standin:
        version += STANDIN_SUFFIX
    module_dir = Path(out, *GROUP.split("."), ARTIFACT)
    shutil.rmtree(module_dir, ignore_errors=True)
    version_dir = module_dir / version
    version_dir.mkdir(parents=True)
    base = f"{ARTIFACT}-{version}"
    aar_data = Path(aar).read_bytes()
    write_with_checksums(version_dir / f"{base}.aar", aar_data)
    write_with_checksums(version_dir / f"{base}.pom", pom(version, standin))
    write_with_checksums(version_dir / f"{base}.module", module(version, f"{base}.aar", aar_data))
    write_with_checksums(module_dir / "maven-metadata.xml", metadata(version))
    return version_dir / f"{base}.aar"


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--aar", required=True, help="the AAR (tools/make_aar.py)")
    parser.add_argument("--out", required=True, help="the repository's root folder (dist/maven)")
    args = parser.parse_args(argv)
    try:
        print(write_repo(args.aar, args.out))
    except (RepoError, OSError) as e:
        print(f"make_maven_repo: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
