"""The table of dependencies (cmake/dependencies.tsv) for Python tools.

    import deps
    deps.load()                      # [{"name": "openssl", "version": ..., ...}, ...] in the table's order
    deps.by_name()["zlib"]["marker"]  # "" where the table says "-"
    deps.folder("libcxx", "armhf")    # where it is: the override variable's value, else under VOK_DEPS
"""

import os
from pathlib import Path

import tsv_table

SOURCE_DIR = Path(__file__).resolve().parents[1]
TABLE = SOURCE_DIR / "cmake" / "dependencies.tsv"


def load(table=TABLE):
    return tsv_table.load(table)


def by_name(table=TABLE):
    return {row["name"]: row for row in load(table)}


def folder(name, arch="", environ=os.environ, table=TABLE):
    row = by_name(table)[name]
    if row["override"] and environ.get(row["override"]):
        return Path(environ[row["override"]])
    deps = Path(environ.get("VOK_DEPS") or SOURCE_DIR / "build-deps")
    return deps / row["folder"].replace("{arch}", arch)


def marker(name, arch="", environ=os.environ, table=TABLE):
    return folder(name, arch, environ, table) / by_name(table)[name]["marker"]
