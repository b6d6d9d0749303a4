#!/usr/bin/env python3
"""tests/package/check_aar.py refuses what an AAR must not be: each case takes
the good AAR that ./vok android wrote, spoils one thing, and expects the check
to fail naming it.

    test_check_aar.py GOOD_AAR SOURCE_DIR VERSION API HOST_LIBRARY ABI...

HOST_LIBRARY is a Linux build's libVokCommon.so (libstdc++, a RUNPATH): a
library that must never pass for an Android one.
"""

import struct
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

CHECK = Path(__file__).resolve().parent / "check_aar.py"
MODULE_LIBS = "prefab/modules/VokCommon/libs"


def rewrite(good, out, change, order=sorted):
    """Copies the AAR good to out, entries in order(names), each passed
    through change(name, data)."""
    with zipfile.ZipFile(good) as src, zipfile.ZipFile(out, "w") as dst:
        for name in order(src.namelist()):
            dst.writestr(name, change(name, src.read(name)))


def one_segment_aligned(library, align):
    """The ELF library with the alignment of its last LOAD segment set to align,
    the others left as they are."""
    data = bytearray(library)
    is64, little = data[4] == 2, data[5] == 1
    order = "<" if little else ">"
    if is64:
        phoff, = struct.unpack_from(order + "Q", data, 0x20)
        phentsize, phnum = struct.unpack_from(order + "HH", data, 0x36)
        align_at, field = 0x30, "Q"
    else:
        phoff, = struct.unpack_from(order + "I", data, 0x1C)
        phentsize, phnum = struct.unpack_from(order + "HH", data, 0x2A)
        align_at, field = 0x1C, "I"
    loads = [phoff + i * phentsize for i in range(phnum)
             if struct.unpack_from(order + "I", data, phoff + i * phentsize)[0] == 1]
    struct.pack_into(order + field, data, loads[-1] + align_at, align)
    return bytes(data)


def library_slots(abi):
    return (f"jni/{abi}/libVokCommon.so", f"{MODULE_LIBS}/android.{abi}/libVokCommon.so")


def main(argv):
    good, source_dir, version, api, host_library = argv[:5]
    abis = argv[5:]
    last, other = abis[-1], abis[0]
    sys.path.insert(0, str(Path(source_dir) / "tools"))
    import abis as abi_table

    # An ABI with pages above 4 KB: one of its segments on 4 KB pages spoils it.
    large = next(a for a in abis if int(abi_table.by_abi()[a]["page_size"]) > 4096)
    with zipfile.ZipFile(good) as aar:
        other_library = aar.read(library_slots(other)[0])
        one_small_page = one_segment_aligned(aar.read(library_slots(large)[0]), 4096)
    host = Path(host_library).read_bytes()
    # The same library with its C++ runtime renamed in the dynamic string table.
    renamed = other_library.replace(b"libc++_shared.so\0", b"libstdc++.so.6\0\0\0")
    build_path = str(Path(source_dir).resolve())

    def put(slot_abi, data):
        return lambda name, old: data if name in library_slots(slot_abi) else old

    cases = {
        "entries out of order": (lambda n, d: d, lambda names: sorted(names, reverse=True),
                                 "entries not in sorted order"),
        "an entry naming the build folder": (
            lambda n, d: build_path.encode() + b"\n" if n == "R.txt" else d, sorted,
            f"R.txt holds the build path {build_path}"),
        "a Linux library with libstdc++ and a RUNPATH": (put(last, host), sorted, "library search path"),
        "a library needing libstdc++ instead of libc++_shared.so": (
            put(other, renamed), sorted, "not libc++_shared.so (c++_shared)"),
        "a library of another ABI": (put(last, other_library), sorted, f"{last}: machine"),
        "one LOAD segment on 4 KB pages among larger ones": (
            put(large, one_small_page), sorted, f"{large}: LOAD segments aligned to"),
    }
    failures = []
    with tempfile.TemporaryDirectory() as work:
        spoiled = Path(work) / "VokCommon-linux-standin.aar"

        def check():
            return subprocess.run([sys.executable, "-B", str(CHECK), str(spoiled), source_dir, version, api,
                                   *abis, "--standin", "--build-path", build_path],
                                  capture_output=True, text=True)

        # A copy made the same way, unspoiled, passes: each failure below is its case's.
        rewrite(good, spoiled, lambda n, d: d)
        done = check()
        if done.returncode != 0:
            failures.append(f"the unspoiled copy fails:\n{done.stdout}")
        for name, (change, order, expected) in cases.items():
            rewrite(good, spoiled, change, order)
            done = check()
            if done.returncode == 0 or expected not in done.stdout:
                failures.append(f"{name}: exit {done.returncode}, wanted a failure naming '{expected}':\n"
                                f"{done.stdout}")
    for failure in failures:
        print(f"FAIL: {failure}")
    if not failures:
        print(f"check_aar: refuses all {len(cases)} spoiled AARs")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
