#!/usr/bin/env python3
"""Assembles libVokCommon's AAR from per-ABI builds of the library.

    tools/make_aar.py --jar build/VokCommon.jar --dist dist BUILD_DIR...

Each BUILD_DIR is a built tree of this project: its libVokCommon.so, its public
headers (include/vok/) and its package/build-info.json. An Android build (NDK
toolchain) gives its ABI, API level, NDK major version and C++ runtime itself.
A Linux cross build is taken only with --standin, as a stand-in for the
Android ABI of its processor, with --api and --ndk; the AAR's file name then
ends in "-linux-standin" and its manifest says so.

The AAR holds AndroidManifest.xml, classes.jar (the peer classes),
jni/<abi>/libVokCommon.so for the app's APK, and a Prefab package under prefab/
(schema version 2) with the module VokCommon: its headers and one library per
ABI, so that an app's CMake finds it with find_package(VokCommon CONFIG) and
links VokCommon::VokCommon. Entries are sorted and dated 1980-01-01, so the same
inputs give the same bytes. Prints the path of the AAR it wrote.
"""

import argparse
import json
import struct
import sys
import zipfile
from pathlib import Path

MODULE = "VokCommon"
LIBRARY = "libVokCommon.so"
STL = "c++_shared"  # the toolkit hands new[] blocks and std::string across libraries
ANDROID_PACKAGE = "com.quillor.zx.vokcommon"

# Android ABI -> (ELF class, ELF machine) of its libraries.
ABI_ELF = {
    "armeabi-v7a": (1, 40),  # ELFCLASS32, EM_ARM
    "arm64-v8a": (2, 183),  # ELFCLASS64, EM_AARCH64
    "x86": (1, 3),  # ELFCLASS32, EM_386
    "x86_64": (2, 62),  # ELFCLASS64, EM_X86_64
}
# CMAKE_SYSTEM_PROCESSOR of a Linux cross build -> the Android ABI it stands in for.
STANDIN_ABI = {
    "arm": "armeabi-v7a",
    "armv7": "armeabi-v7a",
    "armv7-a": "armeabi-v7a",
    "aarch64": "arm64-v8a",
    "arm64": "arm64-v8a",
    "i686": "x86",
    "x86_64": "x86_64",
}


class PackageError(Exception):
    pass


def elf_kind(path):
    """(class, machine) of the little-endian ELF file at path."""
    with open(path, "rb") as f:
        header = f.read(20)
    if len(header) < 20 or header[:4] != b"\x7fELF" or header[5] != 1:
        raise PackageError(f"{path} is not a little-endian ELF file")
    return header[4], struct.unpack_from("<H", header, 18)[0]


def read_build(build_dir, args):
    """What one build contributes: its ABI, its abi.json and its files."""
    build_dir = Path(build_dir)
    info_path = build_dir / "package" / "build-info.json"
    library = build_dir / LIBRARY
    for path in (info_path, library):
        if not path.is_file():
            raise PackageError(f"{path} is missing: configure and build {build_dir} first")
    info = json.loads(info_path.read_text())
    android = info.get("android")
    if android:
        abi, api, ndk, stl = android["abi"], android["api"], android["ndk"], android["stl"]
        if ndk is None:
            raise PackageError(f"{build_dir}: the NDK's version is unknown")
        if stl != STL:
            raise PackageError(f"{build_dir} uses the C++ runtime {stl}, not {STL}")
    elif args.standin:
        abi = STANDIN_ABI.get(info["processor"])
        if abi is None:
            raise PackageError(f"{build_dir}: no Android ABI for processor {info['processor']}")
        api, ndk, stl = args.api, args.ndk, STL
    else:
        raise PackageError(f"{build_dir} is a {info['system']} build; --standin takes it as a stand-in")
    if elf_kind(library) != ABI_ELF[abi]:
        raise PackageError(f"{library} is not a library of the {abi} architecture")
    headers = sorted((build_dir / "include" / "vok").glob("*.h"))
    if not headers:
        raise PackageError(f"{build_dir}/include/vok holds no headers")
    return {
        "dir": build_dir,
        "version": info["version"],
        "abi": abi,
        "abi_json": {"abi": abi, "api": int(api), "ndk": int(ndk), "stl": stl, "static": False},
        "library": library,
        "headers": {h.name: h.read_bytes() for h in headers},
        "standin": not android,
    }


def manifest(min_api, standin):
    note = ""
    if standin:
        note = (
            "  <!-- Assembled from Linux cross builds standing in for Android ones: for trying\n"
            "       the package's layout, not for shipping. -->\n"
        )
    return (
        '<?xml version="1.0" encoding="utf-8"?>\n'
        '<manifest xmlns:android="http://schemas.android.com/apk/res/android"\n'
        f'    package="{ANDROID_PACKAGE}">\n'
        f"{note}"
        f'  <uses-sdk android:minSdkVersion="{min_api}" />\n'
        "</manifest>\n"
    )


def aar_entries(builds, jar):
    """The AAR's entries as {name: bytes}."""
    version = builds[0]["version"]
    headers = builds[0]["headers"]
    entries = {
        "AndroidManifest.xml": manifest(
            min(b["abi_json"]["api"] for b in builds), builds[0]["standin"]
        ).encode(),
        "classes.jar": Path(jar).read_bytes(),
        "R.txt": b"",
        "prefab/prefab.json": json_bytes(
            {"schema_version": 2, "name": MODULE, "version": version, "dependencies": []}
        ),
        f"prefab/modules/{MODULE}/module.json": json_bytes(
            {"export_libraries": [], "library_name": Path(LIBRARY).stem}
        ),
    }
    for name, text in headers.items():
        entries[f"prefab/modules/{MODULE}/include/vok/{name}"] = text
    for b in builds:
        library = b["library"].read_bytes()
        prefab_dir = f"prefab/modules/{MODULE}/libs/android.{b['abi']}"
        entries[f"jni/{b['abi']}/{LIBRARY}"] = library
        entries[f"{prefab_dir}/{LIBRARY}"] = library
        entries[f"{prefab_dir}/abi.json"] = json_bytes(b["abi_json"])
    return entries


def json_bytes(value):
    return (json.dumps(value, indent=2) + "\n").encode()


def check_consistent(builds):
    first = builds[0]
    seen = set()
    for b in builds:
        if b["abi"] in seen:
            raise PackageError(f"two builds for {b['abi']}")
        seen.add(b["abi"])
        if b["version"] != first["version"]:
            raise PackageError(f"{b['dir']} is version {b['version']}, {first['dir']} {first['version']}")
        if b["headers"] != first["headers"]:
            raise PackageError(f"the headers of {b['dir']} differ from those of {first['dir']}")
        if b["standin"] != first["standin"]:
            raise PackageError("Android builds and stand-ins cannot share one AAR")


def write_zip(path, entries):
    tmp = path.with_name(path.name + ".tmp")
    with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED) as aar:
        for name in sorted(entries):
            info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            aar.writestr(info, entries[name])
    tmp.replace(path)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("builds", nargs="+", metavar="BUILD_DIR", help="one built tree per ABI")
    parser.add_argument("--jar", required=True, help="the jar of the peer classes (classes.jar)")
    parser.add_argument("--dist", required=True, help="folder to write the AAR into")
    parser.add_argument("--standin", action="store_true", help="take Linux cross builds as stand-ins")
    parser.add_argument("--api", type=int, default=21, help="API level of stand-ins (21)")
    parser.add_argument("--ndk", type=int, help="NDK major version stand-ins imitate")
    args = parser.parse_args(argv)
    if args.standin and args.ndk is None:
        parser.error("--standin needs --ndk")
    try:
        builds = [read_build(d, args) for d in args.builds]
        check_consistent(builds)
        suffix = "-linux-standin" if builds[0]["standin"] else ""
        dist = Path(args.dist)
        dist.mkdir(parents=True, exist_ok=True)
        out = dist / f"{MODULE}-{builds[0]['version']}{suffix}.aar"
        write_zip(out, aar_entries(builds, args.jar))
    except (PackageError, OSError, KeyError, ValueError) as e:
        print(f"make_aar: {e}", file=sys.stderr)
        return 1
    print(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
