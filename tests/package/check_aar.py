#!/usr/bin/env python3
"""Opens an AAR of libVokCommon and checks what Gradle and Prefab read from it.

    check_aar.py AAR SOURCE_DIR VERSION API ABI... [--standin]

The layout (exactly these entries), the JSON of the Prefab package, that each
ABI folder holds a shared library of that ABI's architecture named and
SONAMEd libVokCommon.so with no library search path relative to the working
directory (readelf decides, apart from the tool that packed it; arm64-v8a
segments aligned for 16 KB pages), the same library for the APK
under jni/, the headers byte for byte as in the sources, the peer classes in
classes.jar as Java 8 class files of this version, and the manifest. With
--standin, the AAR must say that its libraries are stand-ins.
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
HEADERS = {"vok_toolkit.h": "jnitools/vok_toolkit.h", "region.h": "region/region.h"}
# readelf -h: Class and Machine of each ABI's libraries.
ABI_ELF = {
    "armeabi-v7a": ("ELF32", "ARM"),
    "arm64-v8a": ("ELF64", "AArch64"),
    "x86": ("ELF32", "Intel 80386"),
    "x86_64": ("ELF64", "Advanced Micro Devices X86-64"),
}
ANDROID_NS = "{http://schemas.android.com/apk/res/android}"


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


def check_library(c, abi, data, workdir):
    path = Path(workdir) / f"{abi}.so"
    path.write_bytes(data)
    header = readelf(path, "-h")
    fields = dict(re.findall(r"^\s*([A-Za-z ]+):\s*(.*?)\s*$", header, re.M))
    want_class, want_machine = ABI_ELF[abi]
    c.expect(fields.get("Class") == want_class, f"{abi}: class {fields.get('Class')}, not {want_class}")
    c.expect(fields.get("Machine") == want_machine, f"{abi}: machine {fields.get('Machine')}, not {want_machine}")
    c.expect(fields.get("Type", "").startswith("DYN"), f"{abi}: not a shared library ({fields.get('Type')})")
    dynamic = readelf(path, "-d")
    soname = re.search(r"\(SONAME\).*\[(.*)\]", dynamic)
    c.expect(soname and soname.group(1) == "libVokCommon.so", f"{abi}: SONAME is not libVokCommon.so")
    # An empty or relative search path entry would load libraries from the working directory.
    for runpath in re.findall(r"\((?:RUNPATH|RPATH)\).*\[(.*)\]", dynamic):
        c.expect(all(entry.startswith("/") for entry in runpath.split(":")),
                 f"{abi}: search path '{runpath}' has an empty or relative entry")
    if abi == "arm64-v8a":
        aligns = [int(line.split()[-1], 16) for line in readelf(path, "-l").splitlines()
                  if line.strip().startswith("LOAD")]
        c.expect(aligns and min(aligns) >= 16384, f"{abi}: LOAD segments aligned to {aligns}, not 16 KB")


def check_classes_jar(c, data, source_dir, version):
    with zipfile.ZipFile(io.BytesIO(data)) as jar:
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
    args = parser.parse_args(argv)
    c = Checker()

    with zipfile.ZipFile(args.aar) as aar, tempfile.TemporaryDirectory() as workdir:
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
                check_library(c, abi, library, workdir)
                c.expect(read(f"jni/{abi}/libVokCommon.so") == library,
                         f"jni/{abi}/libVokCommon.so differs from the Prefab module's")

        for header, source in HEADERS.items():
            c.expect(read(f"{MODULE_DIR}/include/vok/{header}") == (args.source_dir / source).read_bytes(),
                     f"include/vok/{header} differs from {source}")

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

    for failure in c.failures:
        print(f"FAIL: {failure}")
    if not c.failures:
        print(f"aar: {args.aar.name} holds {', '.join(args.abis)} as expected")
    return 1 if c.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
