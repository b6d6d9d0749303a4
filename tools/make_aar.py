#!/usr/bin/env python3
"""Assembles libVokCommon's AAR from per-ABI Android builds of the library.

    tools/make_aar.py --jar dist/VokCommon-1.0.0.jar --dist dist BUILD_DIR...

Each BUILD_DIR is an Android build of this project (the NDK's toolchain, as
./vok android makes them): its libVokCommon.so, its public headers
(include/vok/) and its package/build-info.json, which gives its ABI, API level,
NDK major version and C++ runtime. The library itself must agree: its ELF class
and machine are those of the ABI (cmake/android-abis.tsv), its NEEDED entries
name the C++ runtime that abi.json will state (libc++_shared.so for c++_shared)
and it has no RUNPATH or RPATH (nothing in an AAR may name a folder of the
machine that built it). A build made with the stand-in NDK of the tests says
so; the AAR's file name then ends in "-linux-standin" and its manifest says it
is not for shipping.

The AAR holds AndroidManifest.xml, classes.jar (the peer classes),
jni/<abi>/libVokCommon.so for the app's APK, and a Prefab package under prefab/
(schema version 2) with the module VokCommon: its headers and one library per
ABI, so that an app's CMake finds it with find_package(VokCommon CONFIG) and
links VokCommon::VokCommon. Entries are sorted and dated 1980-01-01
(tools/reproducible_zip.py), so the same inputs give the same bytes. Prints the
path of the AAR it wrote.
"""

import argparse
import json
import struct
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import abis  # noqa: E402
from reproducible_zip import write_zip  # noqa: E402

MODULE = "VokCommon"
LIBRARY = "libVokCommon.so"
STL = "c++_shared"  # the toolkit hands new[] blocks and std::string across libraries
# The shared library each C++ runtime of the NDK makes a library need; the
# static one and "none" need none of them.
RUNTIME_LIBRARIES = {"c++_shared": "libc++_shared.so"}
# Shared C++ runtimes a library may need instead, none of them the NDK's.
FOREIGN_RUNTIMES = ("libstdc++.so", "libc++.so", "libgnustl_shared.so", "libstlport_shared.so")
ANDROID_PACKAGE = "com.quillor.zx.vokcommon"

DT_NEEDED, DT_RPATH, DT_RUNPATH = 1, 15, 29
SHT_DYNAMIC = 6


class PackageError(Exception):
    pass


def abi_elf():
    """Android ABI -> (ELF class byte, ELF machine) of its libraries."""
    return {r["abi"]: (1 if r["elf_class"] == "32" else 2, int(r["elf_machine"])) for r in abis.load()}


def read_elf(path):
    """(class, machine, dynamic) of the little-endian ELF file at path, where
    dynamic lists the (tag, string) of its NEEDED, RPATH and RUNPATH entries."""
    data = Path(path).read_bytes()
    if len(data) < 64 or data[:4] != b"\x7fELF" or data[5] != 1 or data[4] not in (1, 2):
        raise PackageError(f"{path} is not a little-endian ELF file")
    elf_class, machine = data[4], struct.unpack_from("<H", data, 18)[0]
    wide = elf_class == 2
    try:
        if wide:
            shoff, = struct.unpack_from("<Q", data, 0x28)
            shentsize, shnum = struct.unpack_from("<HH", data, 0x3A)
        else:
            shoff, = struct.unpack_from("<I", data, 0x20)
            shentsize, shnum = struct.unpack_from("<HH", data, 0x2E)

        def section(i):  # (type, offset, size, link)
            at = shoff + i * shentsize
            if wide:
                _, kind, _, _, offset, size, link = struct.unpack_from("<IIQQQQI", data, at)
            else:
                _, kind, _, _, offset, size, link = struct.unpack_from("<IIIIIII", data, at)
            return kind, offset, size, link

        dynamic = []
        for i in range(shnum):
            kind, offset, size, link = section(i)
            if kind != SHT_DYNAMIC:
                continue
            _, strtab, strsize, _ = section(link)
            entry = struct.Struct("<qQ" if wide else "<iI")
            for at in range(offset, offset + size, entry.size):
                tag, value = entry.unpack_from(data, at)
                if tag in (DT_NEEDED, DT_RPATH, DT_RUNPATH):
                    end = data.index(b"\0", strtab + value, strtab + strsize)
                    dynamic.append((tag, data[strtab + value:end].decode()))
    except (struct.error, ValueError) as e:
        raise PackageError(f"{path}: unreadable ELF section or dynamic table ({e})") from e
    return elf_class, machine, dynamic


def check_library(library, abi, stl):
    """Refuses a library that is not what the ABI and abi.json's stl say."""
    elf_class, machine, dynamic = read_elf(library)
    if (elf_class, machine) != abi_elf()[abi]:
        raise PackageError(f"{library} is not a library of the {abi} architecture")
    needed = [name for tag, name in dynamic if tag == DT_NEEDED]
    search = [name for tag, name in dynamic if tag != DT_NEEDED]
    if search:
        raise PackageError(f"{library} has the library search path {':'.join(search)}")
    want = RUNTIME_LIBRARIES.get(stl)
    foreign = [n for n in needed if n.startswith(FOREIGN_RUNTIMES)]
    if foreign or (want and want not in needed):
        runtime = ", ".join(foreign) or "no shared C++ runtime"
        raise PackageError(f"{library} links {runtime}, not {want} that abi.json's {stl} means")


def read_build(build_dir):
    """What one build contributes: its ABI, its abi.json and its files."""
    build_dir = Path(build_dir)
    info_path = build_dir / "package" / "build-info.json"
    library = build_dir / LIBRARY
    for path in (info_path, library):
        if not path.is_file():
            raise PackageError(f"{path} is missing: configure and build {build_dir} first")
    info = json.loads(info_path.read_text())
    android = info.get("android")
    if not android:
        raise PackageError(f"{build_dir} is a {info['system']} build, not an Android one (./vok android)")
    abi, api, ndk, stl = android["abi"], android["api"], android["ndk"], android["stl"]
    if abi not in abi_elf():
        raise PackageError(f"{build_dir}: ABI {abi} is not in cmake/android-abis.tsv")
    if ndk is None:
        raise PackageError(f"{build_dir}: the NDK's version is unknown")
    if stl != STL:
        raise PackageError(f"{build_dir} uses the C++ runtime {stl}, not {STL}")
    check_library(library, abi, stl)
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
        "standin": bool(android.get("standin", False)),
    }


def manifest(min_api, standin):
    note = ""
    if standin:
        note = (
            "  <!-- Built with a stand-in NDK (glibc Linux libraries standing in for Android\n"
            "       ones): for trying the package's layout, not for shipping. -->\n"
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
            raise PackageError("builds of an NDK and of a stand-in NDK cannot share one AAR")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("builds", nargs="+", metavar="BUILD_DIR", help="one Android build per ABI")
    parser.add_argument("--jar", required=True, help="the jar of the peer classes (classes.jar)")
    parser.add_argument("--dist", required=True, help="folder to write the AAR into")
    args = parser.parse_args(argv)
    try:
        builds = [read_build(d) for d in args.builds]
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
