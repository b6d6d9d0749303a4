#!/usr/bin/env python3
"""What ./vok device-test runs on a device, read from a configured and built
Android tree with the tests on (CTest's own listing of it):

    tools/device_plan.py BUILD_DIR SOURCE_DIR

Prints one tab-separated line per item, in CTest's order:
    test  NAME  PROGRAM  ARGS  ENV   a test that runs a program of the tree;
                                     PROGRAM relative to BUILD_DIR, ARGS and
                                     ENV quoted for a POSIX shell
    skip  NAME  REASON               a test that is not for a device
    lib   PATH                       a shared library of the tree that a
                                     program needs (PATH relative to BUILD_DIR)
A test is for a device when it runs an executable of the tree, directly or
through the toolchain's emulator, with no script of the sources in between
(those are checks on the build machine: the exported symbols, the segment
alignment) and no qemu CPU model asked for (the device's CPU is what it is).
"""

import json
import shlex
import struct
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_aar import PackageError, read_elf  # noqa: E402

PT_INTERP = 3


def is_program(path):
    """An ELF executable (one with a program interpreter), not a library."""
    try:
        data = path.read_bytes()
    except OSError:
        return False
    if len(data) < 52 or data[:4] != b"\x7fELF" or data[5] != 1:
        return False
    wide = data[4] == 2
    try:
        if wide:
            phoff, = struct.unpack_from("<Q", data, 0x20)
            phentsize, phnum = struct.unpack_from("<HH", data, 0x36)
        else:
            phoff, = struct.unpack_from("<I", data, 0x1C)
            phentsize, phnum = struct.unpack_from("<HH", data, 0x2A)
        return any(struct.unpack_from("<I", data, phoff + i * phentsize)[0] == PT_INTERP for i in range(phnum))
    except struct.error:
        return False


def inside(path, folder):
    try:
        Path(path).resolve().relative_to(folder)
        return True
    except ValueError:
        return False


def plan(build_dir, source_dir):
    listing = subprocess.run(["ctest", "--test-dir", str(build_dir), "--show-only=json-v1"],
                             check=True, capture_output=True, text=True).stdout
    lines, needed = [], set()
    for test in json.loads(listing)["tests"]:
        name, command = test["name"], test.get("command", [])
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        environment = properties.get("ENVIRONMENT", [])
        program, at = None, None
        for i, word in enumerate(command):
            if not (word.startswith("/") and Path(word).is_file()):
                continue
            if inside(word, source_dir) and not inside(word, build_dir):
                break  # a script of the sources: a check on this machine
            if inside(word, build_dir) and is_program(Path(word)):
                program, at = Path(word).resolve(), i
                break
        if program is None:
            lines.append(f"skip\t{name}\truns on this machine, not on a device")
            continue
        if any(e.startswith("QEMU_") for e in environment):
            lines.append(f"skip\t{name}\tasks qemu for a CPU model")
            continue
        args = " ".join(shlex.quote(a) for a in command[at + 1:])
        env = " ".join(shlex.quote(e) for e in environment)
        lines.append(f"test\t{name}\t{program.relative_to(build_dir)}\t{args}\t{env}")
        try:
            needed.update(n for tag, n in read_elf(program)[2] if tag == 1)
        except PackageError as e:
            raise SystemExit(f"device_plan: {e}")
    for library in sorted(needed):
        found = sorted((p for p in build_dir.rglob(library) if p.is_file()), key=lambda p: (len(p.parts), p))
        if found:
            lines.append(f"lib\t{found[0].relative_to(build_dir)}")
    return lines


def main(argv):
    build_dir, source_dir = Path(argv[0]).resolve(), Path(argv[1]).resolve()
    print("\n".join(plan(build_dir, source_dir)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
