#!/usr/bin/env python3
"""Opens an AAR of libVokCommon and checks what Gradle and Prefab read from it.

    check_aar.py AAR SOURCE_DIR VERSION API ABI... [--standin] [--build-path PATH]...

The layout (exactly these entries, in sorted order), the JSON of the Prefab
package, that each ABI folder holds a shared library of that ABI's
architecture (cmake/android-abis.tsv) named and SONAMEd libVokCommon.so, that
needs libc++_shared.so as c++_shared requires and no other C++ runtime, has no
library search path at all (RUNPATH, RPATH) and whose LOAD segments are aligned
to the ABI's page size (readelf decides, apart from the tool that packed it),
the same library for the APK under jni/, the headers byte for byte as in the
sources, the peer classes in classes.jar as Java 8 class files of this version
(entries sorted there too), the manifest, and that no entry holds any of the
paths given with --build-path (the folders of the build). With --standin, the
AAR must say that its libraries are stand-ins.
"""

import argparse
import io
import json
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile
from pathlib import Path

MODULE_DIR = "prefab/modules/VokCommon"
HEADERS = ("vok_export.h", "vok_toolkit.h", "region.h")
# readelf's name of each ELF machine of an Android ABI.
READELF_MACHINES = {3: "Intel 80386", 40: "ARM", 62: "Advanced Micro Devices X86-64", 183: "AArch64",
                    243: "RISC-V"}
# C++ runtimes other than the NDK's shared one, by the start of their file names.
OTHER_RUNTIMES = ("libstdc++.so", "libc++.so", "libgnustl_shared.so", "libstlport_shared.so")
ANDROID_NS = "{http://schemas.android.com/apk/res/android}"


def abi_table(source_dir):
    sys.path.insert(0, str(source_dir / "tools"))
    import abis

    return abis.by_abi()


class Checker:
    def __init__(self):
        self.failures = []

    def expect(self, ok, message):
        if not ok:
            self.failures.append(message)
        return ok


def expected_entries(abis):
    names = {"AndroidManifest.xml", "classes.jar", "R.txt", "prefab/prefab.json"}
    names.add(f"{MODULE_DIR}/module.json")
    names.update(f"{MODULE_DIR}/include/vok/{h}" for h in HEADERS)
    for abi in abis:
        names.add(f"jni/{abi}/libVokCommon.so")
        names.add(f"{MODULE_DIR}/libs/android.{abi}/abi.json")
        names.add(f"{MODULE_DIR}/libs/android.{abi}/libVokCommon.so")
    return names


def readelf(path, *options):
    return subprocess.run(
        ["readelf", "-W", *options, str(path)], check=True, capture_output=True, text=True
    ).stdout


def check_library(c, abi, row, data, workdir):
    path = Path(workdir) / f"{abi}.so"
    path.write_bytes(data)
    header = readelf(path, "-h")
    fields = dict(re.findall(r"^\s*([A-Za-z ]+):\s*(.*?)\s*$", header, re.M))
    want_class, want_machine = f"ELF{row['elf_class']}", READELF_MACHINES.get(int(row["elf_machine"]))
    c.expect(fields.get("Class") == want_class, f"{abi}: class {fields.get('Class')}, not {want_class}")
    c.expect(fields.get("Machine") == want_machine, f"{abi}: machine {fields.get('Machine')}, not {want_machine}")
    c.expect(fields.get("Type", "").startswith("DYN"), f"{abi}: not a shared library ({fields.get('Type')})")
    dynamic = readelf(path, "-d")
    soname = re.search(r"\(SONAME\).*\[(.*)\]", dynamic)
    c.expect(soname and soname.group(1) == "libVokCommon.so", f"{abi}: SONAME is not libVokCommon.so")
    # Any search path names a folder: of the build machine when absolute, the
    # working directory when empty or relative. An app's libraries need none.
    for runpath in re.findall(r"\((?:RUNPATH|RPATH)\).*\[(.*)\]", dynamic):
        c.expect(False, f"{abi}: library search path '{runpath}'")
    needed = re.findall(r"\(NEEDED\).*\[(.*)\]", dynamic)
    c.expect("libc++_shared.so" in needed, f"{abi}: needs {needed}, not libc++_shared.so (c++_shared)")
    others = [n for n in needed if n.startswith(OTHER_RUNTIMES)]
    c.expect(not others, f"{abi}: needs the C++ runtime {others} besides c++_shared's")
    aligns = [int(line.split()[-1], 16) for line in readelf(path, "-l").splitlines()
              if line.strip().startswith("LOAD")]
    page = int(row["page_size"])
    c.expect(aligns and min(aligns) >= page, f"{abi}: LOAD segments aligned to {aligns}, not {page}")


def check_sorted(c, what, names):
    c.expect(names == sorted(names), f"{what}: entries not in sorted order: {names}")


def check_classes_jar(c, data, source_dir, version):
    with zipfile.ZipFile(io.BytesIO(data)) as jar:
        check_sorted(c, "classes.jar", jar.namelist())
        names = set(jar.namelist())
        peers = sorted(p.relative_to(source_dir / "java").with_suffix(".class").as_posix()
                       for p in (source_dir / "java").rglob("*.java"))
        for peer in peers:
            c.expect(peer in names, f"classes.jar lacks {peer}")
        for name in names:
            if name.endswith(".class"):
                major = int.from_bytes(jar.read(name)[6:8], "big")
                c.expect(major == 52, f"classes.jar: {name} has class file version {major}, not 52 (Java 8)")
        manifest = jar.read("META-INF/MANIFEST.MF").decode().replace("\r", "")
        c.expect(f"Implementation-Version: {version}\n" in manifest, "classes.jar: manifest without the version")


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("aar", type=Path)
    parser.add_argument("source_dir", type=Path)
    parser.add_argument("version")
    parser.add_argument("api", type=int)
    parser.add_argument("abis", nargs="+")
    parser.add_argument("--standin", action="store_true")
    parser.add_argument("--build-path", action="append", default=[], help="a folder no entry may name")
    args = parser.parse_args(argv)
    c = Checker()
    table = abi_table(args.source_dir)
    for abi in args.abis:
        if not c.expect(abi in table, f"{abi} is not in cmake/android-abis.tsv"):
            return report(c, args)

    with zipfile.ZipFile(args.aar) as aar, tempfile.TemporaryDirectory() as workdir:
        check_sorted(c, args.aar.name, aar.namelist())
        names = set(aar.namelist())
        want = expected_entries(args.abis)
        for name in sorted(want - names):
            c.expect(False, f"missing entry {name}")
        for name in sorted(names - want):
            c.expect(False, f"unexpected entry {name}")

        def read(name):
            return aar.read(name) if name in names else None

        def read_json(name):
            data = read(name)
            return json.loads(data) if data is not None else {}

        c.expect(read_json("prefab/prefab.json") ==
                 {"schema_version": 2, "name": "VokCommon", "version": args.version, "dependencies": []},
                 f"prefab.json is {read_json('prefab/prefab.json')}")
        module = read_json(f"{MODULE_DIR}/module.json")
        c.expect(module.get("export_libraries", []) == [], f"module.json exports {module.get('export_libraries')}")
        c.expect(module.get("library_name", "libVokCommon") == "libVokCommon",
                 f"module.json names the library {module.get('library_name')}")

        for abi in args.abis:
            lib_dir = f"{MODULE_DIR}/libs/android.{abi}"
            abi_json = read_json(f"{lib_dir}/abi.json")
            c.expect(abi_json.get("abi") == abi, f"{lib_dir}/abi.json names ABI {abi_json.get('abi')}")
            c.expect(abi_json.get("api") == args.api, f"{abi}: api {abi_json.get('api')}, not {args.api}")
            ndk = abi_json.get("ndk")
            c.expect(isinstance(ndk, int) and ndk > 0, f"{abi}: ndk {ndk} is no major version")
            c.expect(abi_json.get("stl") == "c++_shared", f"{abi}: stl {abi_json.get('stl')}")
            c.expect(abi_json.get("static", False) is False, f"{abi}: marked static")
            library = read(f"{lib_dir}/libVokCommon.so")
            if library is not None:
                check_library(c, abi, table[abi], library, workdir)
                c.expect(read(f"jni/{abi}/libVokCommon.so") == library,
                         f"jni/{abi}/libVokCommon.so differs from the Prefab module's")

        for header in HEADERS:
            source = args.source_dir / "include" / "vok" / header
            c.expect(read(f"{MODULE_DIR}/include/vok/{header}") == source.read_bytes(),
                     f"include/vok/{header} differs from the source's")

        jar = read("classes.jar")
        if c.expect(jar is not None, "no classes.jar"):
            check_classes_jar(c, jar, args.source_dir, args.version)

        manifest_text = (read("AndroidManifest.xml") or b"<manifest/>").decode()
        root = ET.fromstring(manifest_text)
        c.expect(root.tag == "manifest" and root.get("package"), "AndroidManifest.xml without a package")
        uses_sdk = root.find("uses-sdk")
        min_sdk = uses_sdk.get(f"{ANDROID_NS}minSdkVersion") if uses_sdk is not None else None
        c.expect(min_sdk == str(args.api), f"AndroidManifest.xml: minSdkVersion {min_sdk}, not {args.api}")
        if args.standin:
            c.expect(args.aar.name.endswith("-linux-standin.aar"), f"{args.aar.name} does not say stand-in")
            c.expect("standing in" in manifest_text, "AndroidManifest.xml does not say stand-in")

        for name in sorted(names):
            data = aar.read(name)
            for path in args.build_path:
                c.expect(path.encode() not in data, f"{name} holds the build path {path}")

    return report(c, args)


def report(c, args):
    for failure in c.failures:
        print(f"FAIL: {failure}")
    if not c.failures:
        print(f"aar: {args.aar.name} holds {', '.join(args.abis)} as expected")
    return 1 if c.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
