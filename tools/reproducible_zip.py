"""Writes zip files (jars, AARs) that depend on their entries alone.

Entries are written in sorted name order, dated 1980-01-01, with one file
mode, so the same entries give the same bytes on any machine, any day.
"""

import zipfile
from pathlib import Path

DATE = (1980, 1, 1, 0, 0, 0)


def write_zip(path, entries):
    """Writes {name: bytes} to path (through a temporary file beside it)."""
    path = Path(path)
    tmp = path.with_name(path.name + ".tmp")
    with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED) as archive:
        for name in sorted(entries):
            info = zipfile.ZipInfo(name, date_time=DATE)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = (0o40755 if name.endswith("/") else 0o644) << 16
            archive.writestr(info, entries[name])
    tmp.replace(path)
