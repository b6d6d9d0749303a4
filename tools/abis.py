"""The table of Android ABIs (cmake/android-abis.tsv) for Python tools.

    import abis
    abis.load()            # [{"abi": "armeabi-v7a", "api": "21", ...}, ...] in the table's order
    abis.by_abi()["x86_64"]["qemu"]   # "" where the table says "-"
"""

from pathlib import Path

import tsv_table

TABLE = Path(__file__).resolve().parents[1] / "cmake" / "android-abis.tsv"


def load(table=TABLE):
    return tsv_table.load(table)


def by_abi(table=TABLE):
    return {row["abi"]: row for row in load(table)}
