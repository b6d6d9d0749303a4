#!/usr/bin/env python3
"""tools/make_aar.py on small fake build trees: what it takes from an Android
build, and every build it must refuse rather than pack."""

import json
import struct
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
import make_aar  # noqa: E402

ARM, AARCH64, X86 = (1, 40), (2, 183), (1, 3)
DT_NEEDED, DT_RPATH, DT_RUNPATH = 1, 15, 29
SHARED = ("libc++_shared.so", "libc.so")


def fake_elf(elf_class, machine, needed=SHARED, search=()):
    """A little-endian ELF shared object of a header and three sections (none,
    .dynstr, .dynamic), with NEEDED entries and (tag, path) search paths: all
    the tool reads."""
    wide = elf_class == 2
    strings, offsets = b"\0", {}
    for name in list(needed) + [path for _, path in search]:
        offsets[name] = len(strings)
        strings += name.encode() + b"\0"
    entry = struct.Struct("<qQ" if wide else "<iI")
    dynamic = b"".join(entry.pack(DT_NEEDED, offsets[n]) for n in needed)
    dynamic += b"".join(entry.pack(tag, offsets[path]) for tag, path in search) + entry.pack(0, 0)
    header_size = 64 if wide else 52
    strtab_at = header_size
    dynamic_at = strtab_at + len(strings)
    shoff = dynamic_at + len(dynamic)
    shentsize = 64 if wide else 40

    def section(kind, offset, size, link):
        if wide:
            return struct.pack("<IIQQQQIIQQ", 0, kind, 0, 0, offset, size, link, 0, 1, 0)
        return struct.pack("<IIIIIIIIII", 0, kind, 0, 0, offset, size, link, 0, 1, 0)

    sections = section(0, 0, 0, 0) + section(3, strtab_at, len(strings), 0) + \
        section(6, dynamic_at, len(dynamic), 1)
    ident = b"\x7fELF" + bytes([elf_class, 1, 1]) + bytes(9)
    if wide:
        header = ident + struct.pack("<HHIQQQIHHHHHH", 3, machine, 1, 0, 0, shoff, 0, 64, 0, 0, 64, 3, 0)
    else:
        header = ident + struct.pack("<HHIIIIIHHHHHH", 3, machine, 1, 0, 0, shoff, 0, 52, 0, 0, 40, 3, 0)
    assert len(header) == header_size and shentsize
    return header + strings + dynamic + sections


V7 = {"abi": "armeabi-v7a", "api": 21, "ndk": 27, "stl": "c++_shared"}
V8 = {"abi": "arm64-v8a", "api": 21, "ndk": 27, "stl": "c++_shared"}


class MakeAarTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = Path(self.tmp.name)
        self.jar = self.root / "VokCommon.jar"
        with zipfile.ZipFile(self.jar, "w") as jar:
            jar.writestr("META-INF/MANIFEST.MF", "Manifest-Version: 1.0\n")

    def tearDown(self):
        self.tmp.cleanup()

    def build(self, name, elf, android=V7, header=b"// toolkit\n", version="1.0.0", **library):
        d = self.root / name
        (d / "package").mkdir(parents=True)
        (d / "include" / "vok").mkdir(parents=True)
        info = {"name": "VokCommon", "version": version, "system": "Android" if android else "Linux",
                "processor": "arm", "android": android}
        (d / "package" / "build-info.json").write_text(json.dumps(info))
        (d / "include" / "vok" / "vok_toolkit.h").write_bytes(header)
        (d / "libVokCommon.so").write_bytes(fake_elf(*elf, **library))
        return str(d)

    def run_tool(self, *args):
        return make_aar.main(["--jar", str(self.jar), "--dist", str(self.root / "dist"), *args])

    def test_android_builds_give_their_own_abi_api_ndk_and_name_the_aar_plainly(self):
        v7 = self.build("v7", ARM)
        v8 = self.build("v8", AARCH64, dict(V8, api=23))
        self.assertEqual(self.run_tool(v7, v8), 0)
        with zipfile.ZipFile(self.root / "dist" / "VokCommon-1.0.0.aar") as aar:
            abi = json.loads(aar.read("prefab/modules/VokCommon/libs/android.arm64-v8a/abi.json"))
            manifest = aar.read("AndroidManifest.xml").decode()
        self.assertEqual(abi, {"abi": "arm64-v8a", "api": 23, "ndk": 27, "stl": "c++_shared", "static": False})
        self.assertIn('minSdkVersion="21"', manifest)
        self.assertNotIn("standing in", manifest)

    def test_an_x86_build_goes_to_its_own_folders(self):
        x86 = self.build("x86", X86, dict(V7, abi="x86"))
        self.assertEqual(self.run_tool(x86), 0)
        with zipfile.ZipFile(self.root / "dist" / "VokCommon-1.0.0.aar") as aar:
            names = aar.namelist()
        self.assertIn("jni/x86/libVokCommon.so", names)
        self.assertIn("prefab/modules/VokCommon/libs/android.x86/abi.json", names)

    def test_builds_of_a_standin_ndk_give_an_aar_that_says_so(self):
        v7 = self.build("v7", ARM, dict(V7, standin=True))
        self.assertEqual(self.run_tool(v7), 0)
        with zipfile.ZipFile(self.root / "dist" / "VokCommon-1.0.0-linux-standin.aar") as aar:
            self.assertIn("standing in", aar.read("AndroidManifest.xml").decode())

    def test_the_same_inputs_give_the_same_bytes_with_entries_in_sorted_order(self):
        v7 = self.build("v7", ARM)
        self.run_tool(v7)
        first = (self.root / "dist" / "VokCommon-1.0.0.aar").read_bytes()
        self.run_tool(v7)
        aar = self.root / "dist" / "VokCommon-1.0.0.aar"
        self.assertEqual(aar.read_bytes(), first)
        names = zipfile.ZipFile(aar).namelist()
        self.assertEqual(names, sorted(names))

    def test_refuses(self):
        cases = {
            "a Linux build": lambda: [self.build("a", ARM, None)],
            "a library of another architecture": lambda: [self.build("a", AARCH64)],
            "a library of the other 32-bit architecture": lambda: [self.build("a", ARM, dict(V7, abi="x86"))],
            "an ABI the table lacks": lambda: [self.build("a", ARM, dict(V7, abi="mips"))],
            "two builds of one ABI": lambda: [self.build("a", ARM), self.build("b", ARM)],
            "headers that differ between builds": lambda: [
                self.build("a", ARM), self.build("b", AARCH64, V8, header=b"// other\n")],
            "versions that differ between builds": lambda: [
                self.build("a", ARM), self.build("b", AARCH64, V8, version="1.0.1")],
            "an Android build with another C++ runtime": lambda: [
                self.build("a", ARM, dict(V7, stl="c++_static"))],
            "an Android build whose NDK is unknown": lambda: [self.build("a", ARM, dict(V7, ndk=None))],
            "builds of an NDK mixed with a stand-in NDK's": lambda: [
                self.build("a", ARM), self.build("b", AARCH64, dict(V8, standin=True))],
            "a library that links libstdc++ while abi.json says c++_shared": lambda: [
                self.build("a", ARM, needed=("libstdc++.so.6", "libc.so"))],
            "a library that links libc++_shared.so and libc++.so.1": lambda: [
                self.build("a", ARM, needed=SHARED + ("libc++.so.1",))],
            "a library that needs no shared C++ runtime": lambda: [self.build("a", ARM, needed=("libc.so",))],
            "a library with a RUNPATH": lambda: [self.build("a", ARM, search=[(DT_RUNPATH, "/build/lib")])],
            "a library with an RPATH": lambda: [self.build("a", ARM, search=[(DT_RPATH, "$ORIGIN")])],
            "a library that is no ELF file": lambda: [self.build("a", (3, 40))],
            "a folder that is no build": lambda: [str(self.root)],
        }
        for name, args in cases.items():
            with self.subTest(name):
                self.tearDown()
                self.setUp()
                self.assertEqual(self.run_tool(*args()), 1)
                self.assertFalse((self.root / "dist").exists() and any((self.root / "dist").iterdir()))


if __name__ == "__main__":
    unittest.main()
