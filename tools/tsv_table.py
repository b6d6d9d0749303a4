"""Reading the project's tab-separated tables (cmake/android-abis.tsv,
cmake/dependencies.tsv): lines starting with '#' are comments, the first other
line names the columns, each further line is a row, and '-' stands for an
empty cell.

    tsv_table.load(path)   # [{column: value, ...}, ...] in the table's order
"""

from pathlib import Path


def load(table):
    lines = [line for line in Path(table).read_text().splitlines() if line and not line.startswith("#")]
    header = lines[0].split("\t")
    rows = []
    for number, line in enumerate(lines[1:], start=2):
        cells = line.split("\t")
        if len(cells) != len(header):
            raise ValueError(f"{table}: row {number} has {len(cells)} cells, not {len(header)}")
        rows.append({column: ("" if cell == "-" else cell) for column, cell in zip(header, cells)})
    return rows
