#!/usr/bin/env python3
"""Checks the table of dependencies (cmake/dependencies.tsv) and its readers.

    check_dependency_table.py SOURCE_DIR CMAKE

Every row has a well-formed value in every column; the shell reader
(tools/deps.sh), the Python one (tools/deps.py) and the CMake one
(cmake/VokDeps.cmake) give the same facts and find each dependency in the same
folder, under VOK_DEPS or where its override variable points; no script or
CMake file names a dependency's folder or marker itself; and each dependency
that is present has the table's digest.
"""

import hashlib
import os
import re
import subprocess
import sys
from pathlib import Path

# Binary packages, which apt verifies against the archive's signed lists.
UNPINNED = {"libcxx", "7z"}
# The readers and the one fetcher: the only files that may spell a folder.
READERS = {"cmake/dependencies.tsv", "cmake/VokDeps.cmake", "tools/deps.sh", "tools/deps.py",
           "tools/install-deps.sh", "tests/deps/check_dependency_table.py"}
CODE = re.compile(r"(\.sh|\.py|\.cmake|CMakeLists\.txt|CMakePresets\.json|^vok)$")


def row_problems(row):
    # A binary package (no digest: apt verifies it) may leave its version to apt.
    optional = ("sha256", "override") + (("version",) if not row["sha256"] else ())
    problems = [f"{c} is empty" for c, v in row.items() if not v and c not in optional]
    rules = {
        "name": lambda v: re.fullmatch(r"[a-z0-9]+", v),
        "sha256": lambda v: re.fullmatch(r"[0-9a-f]{64}", v) if row["name"] not in UNPINNED else v == "",
        "folder": lambda v: not v.startswith("/") and ".." not in v.split("/"),
        "override": lambda v: v == "" or re.fullmatch(r"VOK_[A-Z0-9_]+", v),
        "marker": lambda v: not v.startswith("/") and ".." not in v.split("/"),
    }
    for column, ok in rules.items():
        if not ok(row[column]):
            problems.append(f"{column} '{row[column]}' is not well-formed")
    if "{arch}" in row["folder"] and row["override"]:
        problems.append("a folder per architecture cannot have one override variable")
    return problems


def sources(source_dir):
    """The tree's files, as paths relative to it, without build folders."""
    for folder, dirs, files in os.walk(source_dir):
        dirs[:] = [d for d in dirs if not d.startswith(("build", ".", "dist", "__pycache__"))]
        for name in files:
            yield (Path(folder) / name).relative_to(source_dir).as_posix()


def shell_facts(source_dir, columns, names, env, arch):
    script = ('root="$1"; . "$root/tools/deps.sh"; for n in $(dep_list); do for c in ' + " ".join(columns) +
              '; do printf "shell\\t%s\\t%s\\t%s\\n" "$n" "$c" "$(dep_fact "$n" "$c")"; done;'
              ' printf "shell\\t%s\\tdir\\t%s\\n" "$n" "$(dep_dir "$n" "$2")"; done')
    return subprocess.run(["bash", "-c", script, "-", str(source_dir), arch], capture_output=True, text=True,
                          check=True, env=env).stdout


def cmake_facts(cmake, source_dir, env, arch):
    return subprocess.run([cmake, f"-DSOURCE_DIR={source_dir}", f"-DARCH={arch}", "-P",
                           str(source_dir / "tests/deps/print_dep_facts.cmake")],
                          capture_output=True, text=True, check=True, env=env).stderr


def main(argv):
    source_dir, cmake = Path(argv[0]).resolve(), argv[1]
    sys.path.insert(0, str(source_dir / "tools"))
    import deps  # noqa: E402

    failures = []
    rows = deps.load()
    columns = list(rows[0])
    names = [r["name"] for r in rows]
    if len(set(names)) != len(names):
        failures.append(f"two rows share a name: {names}")
    for row in rows:
        failures += [f"{row['name']}: {p}" for p in row_problems(row)]
    table = deps.by_name()
    upstream = table["openssl"]["version"].split(":")[-1].split("-")[0]
    if table["openssl"]["marker"] != f"openssl_{upstream}.orig.tar.gz":
        failures.append(f"openssl's marker {table['openssl']['marker']} is not the tarball of {upstream}")

    # Every reader, under a scratch VOK_DEPS, then with every override variable set.
    base = {k: v for k, v in os.environ.items() if k != "VOK_DEPS" and not k.startswith("VOK_")}
    scratch = {**base, "VOK_DEPS": "/scratch/deps"}
    overridden = {**scratch, **{r["override"]: f"/elsewhere/{r['name']}" for r in rows if r["override"]}}
    for label, env in (("VOK_DEPS", scratch), ("overrides", overridden)):
        facts = {}
        for line in (shell_facts(source_dir, columns, names, env, "armhf") +
                     cmake_facts(cmake, source_dir, env, "armhf")).splitlines():
            reader, name, column, value = (line.split("\t") + [""])[:4]
            facts[(reader, name, column)] = value
        for reader in ("shell", "cmake"):
            listed = [n for (r, n, c) in facts if r == reader and c == "name"]
            if listed != names:
                failures.append(f"the {reader} reader lists {listed}")
            for row in rows:
                want = {**row, "dir": str(deps.folder(row["name"], "armhf", environ=env))}
                for column, value in want.items():
                    got = facts.get((reader, row["name"], column))
                    if got != value:
                        failures.append(f"{label}: the {reader} reader gives {row['name']} {column} '{got}',"
                                        f" not '{value}'")
        for row in rows:
            folder = str(deps.folder(row["name"], "armhf", environ=env))
            want = (f"/elsewhere/{row['name']}" if label == "overrides" and row["override"]
                    else "/scratch/deps/" + row["folder"].replace("{arch}", "armhf"))
            if folder != want:
                failures.append(f"{label}: the Python reader finds {row['name']} in {folder}, not {want}")

    # Nothing else spells where a dependency lives or how it is recognised.
    spelled = ["build-deps", "build-art/deps"]
    for row in rows:
        spelled.append(f"{row['folder'].split('{')[0]}/{row['marker']}".lstrip("/"))
    for path in sources(source_dir):
        if path in READERS or not CODE.search(path):
            continue
        text = (source_dir / path).read_text(errors="replace")
        for needle in spelled:
            if needle in text:
                failures.append(f"{path} spells '{needle}' itself: ask the dependency table's reader")

    # What is there is what the table pins.
    digest = 'root="$1"; . "$root/tools/deps.sh"; tree_digest "$2"'
    for row in rows:
        marker = deps.marker(row["name"])
        if not row["sha256"] or not marker.exists():
            continue
        source = marker if marker.suffix == ".gz" else deps.folder(row["name"])
        if source.is_file():
            got = hashlib.sha256(source.read_bytes()).hexdigest()
        else:
            got = subprocess.run(["bash", "-c", digest, "-", str(source_dir), str(source)], capture_output=True,
                                 text=True, check=True).stdout.strip()
        if got != row["sha256"]:
            failures.append(f"{source} has SHA-256 {got}, not the table's {row['sha256']}")

    for failure in failures:
        print(f"FAIL: {failure}")
    if not failures:
        print(f"dependency table: {len(rows)} dependencies, every reader agrees")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
