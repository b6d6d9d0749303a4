"""The table of Android ABIs (cmake/android-abis.tsv) for Python tools.

    import abis
    abis.load()            # [{"abi": "armeabi-v7a", "api": "21", ...}, ...] in the table's order
    abis.by_abi()["x86_64"]["qemu"]   # "" where the table says "-"
"""

from pathlib import Path

TABLE = Path(__file__).resolve().parents[1] / "cmake" / "android-abis.tsv"


def load(table=TABLE):
    lines = [line for line in Path(table).read_text().splitlines() if line and not line.startswith("#")]
    header = lines[0].split("\t")
    rows = []
    for number, line in enumerate(lines[1:], start=2):
        cells = line.split("\t")
        if len(cells) != len(header):
            raise ValueError(f"{table}: row {number} has {len(cells)} cells, not {len(header)}")
        rows.append({column: ("" if cell == "-" else cell) for column, cell in zip(header, cells)})
    return rows


def by_abi(table=TABLE):
    return {row["abi"]: row for row in load(table)}
