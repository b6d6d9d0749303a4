#!/usr/bin/env python3
"""tests/package/check_aar.py refuses what an AAR must not be: each case takes
the good AAR that ./vok android wrote, spoils one thing, and expects the check
to fail naming it.

    test_check_aar.py GOOD_AAR SOURCE_DIR VERSION API HOST_LIBRARY ABI...

HOST_LIBRARY is a Linux build's libVokCommon.so (libstdc++, a RUNPATH): a
library that must never pass for an Android one. Without them (a plain
unittest run) the tests are skipped: the package suite gives them.
"""

import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path

# GOOD_AAR SOURCE_DIR VERSION API HOST_LIBRARY ABI..., from the command line.
INPUTS = []

CHECK = Path(__file__).resolve().parents[1] / "package" / "check_aar.py"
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


class CheckAarTest(unittest.TestCase):
    def setUp(self):
        if len(INPUTS) < 6:
            self.skipTest("needs GOOD_AAR SOURCE_DIR VERSION API HOST_LIBRARY ABI...")
        self.good, self.source_dir, self.version, self.api, self.host_library = INPUTS[:5]
        self.abis = INPUTS[5:]
        self.build_path = str(Path(self.source_dir).resolve())
        work = tempfile.TemporaryDirectory()
        self.addCleanup(work.cleanup)
        self.spoiled = Path(work.name) / "VokCommon-linux-standin.aar"

    def check(self):
        return subprocess.run([sys.executable, "-B", str(CHECK), str(self.spoiled), self.source_dir,
                               self.version, self.api, *self.abis, "--standin", "--build-path",
                               self.build_path], capture_output=True, text=True)

    def test_an_unspoiled_copy_passes(self):
        # A copy made the same way passes: each refusal below is its case's.
        rewrite(self.good, self.spoiled, lambda n, d: d)
        done = self.check()
        self.assertEqual(done.returncode, 0, done.stdout)

    def test_each_spoiled_aar_is_refused_by_name(self):
        good, abis, build_path = self.good, self.abis, self.build_path
        last, other = abis[-1], abis[0]
        sys.path.insert(0, str(Path(self.source_dir) / "tools"))
        import abis as abi_table

        # An ABI with pages above 4 KB: one of its segments on 4 KB pages spoils it.
        large = next(a for a in abis if int(abi_table.by_abi()[a]["page_size"]) > 4096)
        with zipfile.ZipFile(good) as aar:
            other_library = aar.read(library_slots(other)[0])
            one_small_page = one_segment_aligned(aar.read(library_slots(large)[0]), 4096)
        host = Path(self.host_library).read_bytes()
        # The same library with its C++ runtime renamed in the dynamic string table.
        renamed = other_library.replace(b"libc++_shared.so\0", b"libstdc++.so.6\0\0\0")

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
        for name, (change, order, expected) in cases.items():
            with self.subTest(name):
                rewrite(good, self.spoiled, change, order)
                done = self.check()
                self.assertNotEqual(done.returncode, 0, done.stdout)
                self.assertIn(expected, done.stdout)


if __name__ == "__main__":
    INPUTS[:] = sys.argv[1:]
    unittest.main(argv=sys.argv[:1])
