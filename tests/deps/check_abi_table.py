#!/usr/bin/env python3
"""Checks the table of Android ABIs (cmake/android-abis.tsv) and its readers.

    check_abi_table.py SOURCE_DIR CMAKE

Every row has a well-formed value in every column a reader needs; the CMake
reader (cmake/VokAbis.cmake), the shell reader (tools/abis.sh) and the Python
one (tools/abis.py) give the same facts; the g++ cross toolchain files take
their compiler, emulator and page size from their ABI's row; and
CMakePresets.json has one preset per row with the row's API level and page
size, and no other Android preset.
"""

import json
import re
import subprocess
import sys
from pathlib import Path

# Columns that may say "-" (no value): programs that run natively, ABIs
# whose code generation is the compiler's default.
MAY_BE_EMPTY = {"qemu", "codegen"}
# The g++ cross toolchain files and the row each of them builds for.
CROSS_SHAPES = {"armhf": "armeabi-v7a", "arm64": "arm64-v8a"}


def row_problems(row):
    problems = [f"{c} is empty" for c, v in row.items() if not v and c not in MAY_BE_EMPTY]
    rules = {
        "api": lambda v: v.isdigit() and int(v) >= 21,
        "page_size": lambda v: v.isdigit() and int(v) >= 4096 and int(v) & (int(v) - 1) == 0,
        "float_abi": lambda v: v in ("soft", "softfp", "hard"),
        "openssl_target": lambda v: v.startswith("android-"),
        "clang_target": lambda v: re.fullmatch(r"[a-z0-9_]+-linux-android(eabi)?", v),
        "ndk_triple": lambda v: re.fullmatch(r"[a-z0-9_]+-linux-android(eabi)?", v),
        "elf_class": lambda v: v in ("32", "64"),
        "elf_machine": lambda v: v.isdigit(),
        "multiarch": lambda v: re.fullmatch(r"[a-z0-9_]+-linux-gnu[a-z]*", v),
        "qemu": lambda v: v == "" or re.fullmatch(r"qemu-[a-z0-9_]+", v),
        "suite": lambda v: re.fullmatch(r"ndk-[a-z0-9_]+", v),
    }
    for column, ok in rules.items():
        if column in row and not ok(row[column]):
            problems.append(f"{column} '{row[column]}' is not well-formed")
    # Google Play wants 16 KB pages from every 64-bit library.
    if row.get("elf_class") == "64" and row.get("page_size", "").isdigit() and int(row["page_size"]) < 16384:
        problems.append(f"a 64-bit ABI with {row['page_size']}-byte pages")
    return problems


def main(argv):
    source_dir, cmake = Path(argv[0]), argv[1]
    sys.path.insert(0, str(source_dir / "tools"))
    import abis  # noqa: E402

    failures = []
    rows = abis.load()
    table = {r["abi"]: r for r in rows}
    columns = list(rows[0])
    for column in ("abi", "suite"):
        values = [r[column] for r in rows]
        if len(set(values)) != len(values):
            failures.append(f"two rows share a {column}: {values}")
    for row in rows:
        failures += [f"{row['abi']}: {p}" for p in row_problems(row)]

    # The shell reader, every fact of every row.
    script = 'root="$1"; . "$root/tools/abis.sh"; for abi in $(abi_list); do for c in ' + " ".join(columns) + \
        '; do printf "shell\\t%s\\t%s\\t%s\\n" "$abi" "$c" "$(abi_fact "$abi" "$c")"; done; done'
    shell = subprocess.run(["bash", "-c", script, "-", str(source_dir)], capture_output=True, text=True, check=True)
    cmake_out = subprocess.run([cmake, f"-DSOURCE_DIR={source_dir}", "-P",
                                str(source_dir / "tests/deps/print_abi_facts.cmake")],
                               capture_output=True, text=True, check=True)
    facts = {}
    for line in (shell.stdout + cmake_out.stderr).splitlines():
        reader, abi, column, value = (line.split("\t") + [""])[:4]
        facts[(reader, abi, column)] = value
    for reader in ("shell", "cmake"):
        listed = [abi for (r, abi, c) in facts if r == reader and c == "abi"]
        if listed != [r["abi"] for r in rows]:
            failures.append(f"the {reader} reader lists {listed}")
        for row in rows:
            for column in columns:
                got = facts.get((reader, row["abi"], column))
                if got != row[column]:
                    failures.append(f"the {reader} reader gives {row['abi']} {column} '{got}', not '{row[column]}'")

    for shape, abi in CROSS_SHAPES.items():
        row = table[abi]
        want = {"compiler": f"{row['multiarch']}-g++", "qemu": row["qemu"],
                "page_size": row["page_size"] if int(row["page_size"]) > 4096 else ""}
        for column, value in want.items():
            got = facts.get((shape, "-", column))
            if got != value:
                failures.append(f"toolchain-{shape}.cmake: {column} '{got}', not '{value}' of {abi}")

    presets = json.loads((source_dir / "CMakePresets.json").read_text())["configurePresets"]
    by_name = {p["name"]: p for p in presets}

    def preset_variables(name):
        preset, merged = by_name.get(name), {}
        while preset:
            merged = {**preset.get("cacheVariables", {}), **merged}
            preset = by_name.get(preset.get("inherits"))
        return merged

    android = sorted(n for n, p in by_name.items() if n.startswith("android-") and not p.get("hidden"))
    if android != sorted(f"android-{abi}" for abi in table):
        failures.append(f"CMakePresets.json has {android}, not one android-<abi> preset per row")
    for abi, row in table.items():
        variables = preset_variables(f"android-{abi}")
        want = {"ANDROID_ABI": abi, "ANDROID_PLATFORM": f"android-{row['api']}", "ANDROID_STL": "c++_shared"}
        if int(row["page_size"]) > 4096:
            want["ANDROID_SUPPORT_FLEXIBLE_PAGE_SIZES"] = "ON"
        for name, value in want.items():
            if variables.get(name) != value:
                failures.append(f"preset android-{abi}: {name} is {variables.get(name)}, not {value}")

    for failure in failures:
        print(f"FAIL: {failure}")
    if not failures:
        print(f"abi table: {len(rows)} ABIs, {len(columns)} columns, every reader agrees")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
