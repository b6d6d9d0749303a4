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

ARM, AARCH64 = (1, 40), (2, 183)


def fake_elf(elf_class, machine):
    """The first bytes of a little-endian ELF shared object; all the tool reads."""
    return b"\x7fELF" + bytes([elf_class, 1, 1]) + bytes(9) + struct.pack("<HH", 3, machine) + bytes(44)


class MakeAarTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = Path(self.tmp.name)
        self.jar = self.root / "VokCommon.jar"
        with zipfile.ZipFile(self.jar, "w") as jar:
            jar.writestr("META-INF/MANIFEST.MF", "Manifest-Version: 1.0\n")

    def tearDown(self):
        self.tmp.cleanup()

    def build(self, name, elf, android=None, processor="arm", header=b"// toolkit\n", version="1.0.0"):
        d = self.root / name
        (d / "package").mkdir(parents=True)
        (d / "include" / "vok").mkdir(parents=True)
        info = {"name": "VokCommon", "version": version, "system": "Android" if android else "Linux",
                "processor": processor, "android": android}
        (d / "package" / "build-info.json").write_text(json.dumps(info))
        (d / "include" / "vok" / "vok_toolkit.h").write_bytes(header)
        (d / "libVokCommon.so").write_bytes(fake_elf(*elf))
        return str(d)

    def run_tool(self, *args):
        return make_aar.main(["--jar", str(self.jar), "--dist", str(self.root / "dist"), *args])

    def test_android_builds_give_their_own_abi_api_ndk_and_name_the_aar_plainly(self):
        v7 = self.build("v7", ARM, {"abi": "armeabi-v7a", "api": 21, "ndk": 27, "stl": "c++_shared"})
        v8 = self.build("v8", AARCH64, {"abi": "arm64-v8a", "api": 23, "ndk": 27, "stl": "c++_shared"})
        self.assertEqual(self.run_tool(v7, v8), 0)
        with zipfile.ZipFile(self.root / "dist" / "VokCommon-1.0.0.aar") as aar:
            abi = json.loads(aar.read("prefab/modules/VokCommon/libs/android.arm64-v8a/abi.json"))
            manifest = aar.read("AndroidManifest.xml").decode()
        self.assertEqual(abi, {"abi": "arm64-v8a", "api": 23, "ndk": 27, "stl": "c++_shared", "static": False})
        self.assertIn('minSdkVersion="21"', manifest)
        self.assertNotIn("standing in", manifest)

    def test_the_same_inputs_give_the_same_bytes(self):
        v7 = self.build("v7", ARM)
        self.run_tool("--standin", "--ndk", "26", v7)
        first = (self.root / "dist" / "VokCommon-1.0.0-linux-standin.aar").read_bytes()
        self.run_tool("--standin", "--ndk", "26", v7)
        self.assertEqual((self.root / "dist" / "VokCommon-1.0.0-linux-standin.aar").read_bytes(), first)

    def test_refuses(self):
        android_v7 = {"abi": "armeabi-v7a", "api": 21, "ndk": 27, "stl": "c++_shared"}
        cases = {
            "a Linux build without --standin": lambda: [self.build("a", ARM)],
            "a library of another architecture": lambda: ["--standin", "--ndk", "26",
                                                          self.build("a", AARCH64, processor="arm")],
            "a stand-in processor with no Android ABI": lambda: ["--standin", "--ndk", "26",
                                                                 self.build("a", ARM, processor="mips")],
            "two builds of one ABI": lambda: ["--standin", "--ndk", "26",
                                              self.build("a", ARM), self.build("b", ARM)],
            "headers that differ between builds": lambda: [
                "--standin", "--ndk", "26", self.build("a", ARM),
                self.build("b", AARCH64, processor="aarch64", header=b"// other\n")],
            "versions that differ between builds": lambda: [
                "--standin", "--ndk", "26", self.build("a", ARM),
                self.build("b", AARCH64, processor="aarch64", version="1.0.1")],
            "an Android build with another C++ runtime": lambda: [
                self.build("a", ARM, dict(android_v7, stl="c++_static"))],
            "an Android build whose NDK is unknown": lambda: [self.build("a", ARM, dict(android_v7, ndk=None))],
            "Android builds mixed with stand-ins": lambda: [
                "--standin", "--ndk", "26", self.build("a", ARM, android_v7),
                self.build("b", AARCH64, processor="aarch64")],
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
