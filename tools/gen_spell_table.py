#!/usr/bin/env python3
"""Generates spell/spell_table_data.cpp, the pinyin spelling of every two-byte GBK code.

The table has 125 rows (lead bytes 0x81-0xFD) of 192 columns (trail bytes
0x3F-0xFE). A position holds a text exactly where GBK defines an ideograph:
U+4E00-U+9FA5 and the five compatibility ideographs at FD9C-FDA0, which are
spelled like the characters they stand for.

A character's text is its readings from the Unicode Han database, tone marks
removed and u-umlaut written v, each reading once, joined by commas: kMandarin
(the customary reading) first, then kTGHZ2013 and kXHC1983; kHanyuPinyin, which
also holds historical readings, only when none of those has one. Two small
tables beside this script complete it: spell_hand_readings.tsv for ideographs
the database has no reading for, and spell_fixed_texts.tsv for the texts the
table keeps whatever the database says.

Usage:
  gen_spell_table.py            write the table source
  gen_spell_table.py --check    fail when the committed source differs from what this makes
"""

import argparse
import bz2
import os
import re
import sys
import unicodedata

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
ROOT_DIR = os.path.dirname(TOOLS_DIR)
DEFAULT_UNIHAN = "/usr/share/unicode/Unihan_Readings.txt.bz2"
DEFAULT_OUTPUT = os.path.join(ROOT_DIR, "spell", "spell_table_data.cpp")
HAND_READINGS = os.path.join(TOOLS_DIR, "spell_hand_readings.tsv")
FIXED_TEXTS = os.path.join(TOOLS_DIR, "spell_fixed_texts.tsv")

ROWS = 125
COLUMNS = 192
FIRST_LEAD = 0x81
FIRST_TRAIL = 0x3F

# The fields a character's readings come from, in the order they are taken.
MODERN_FIELDS = ("kMandarin", "kTGHZ2013", "kXHC1983")
# Only for a character none of MODERN_FIELDS covers.
FALLBACK_FIELD = "kHanyuPinyin"
READING_FIELDS = MODERN_FIELDS + (FALLBACK_FIELD,)

COMBINING_DIAERESIS = "\u0308"

# Readings of lower-case letters, several syllables separated by single blanks;
# readings separated by commas.
READING_RE = re.compile(r"[a-z]+(?: [a-z]+)*")
TEXT_RE = re.compile(r"{0}(?:,{0})*".format(READING_RE.pattern))


def strip_tones(reading):
    """The ASCII form of a tone-marked pinyin reading: marks dropped, u-umlaut as v."""
    letters = []
    for ch in unicodedata.normalize("NFD", reading):
        if ch == COMBINING_DIAERESIS and letters and letters[-1] == "u":
            letters[-1] = "v"
        elif not unicodedata.combining(ch):
            letters.append(ch)
    plain = "".join(letters)
    if not READING_RE.fullmatch(plain):
        raise ValueError("reading %r does not reduce to plain letters (got %r)" % (reading, plain))
    return plain


def field_readings(field, value):
    """The tone-marked readings of one Han database field value, in their order.

    kMandarin lists readings separated by blanks. The dictionary fields list
    entries "LOCATION[,LOCATION...]:READING[,READING...]" separated by blanks;
    a location may carry a trailing '*'.
    """
    if field == "kMandarin":
        return value.split()
    readings = []
    for entry in value.split():
        _, sep, listed = entry.partition(":")
        if not sep:
            raise ValueError("%s entry without readings: %r" % (field, entry))
        readings.extend(listed.split(","))
    return readings


def readings_of(fields):
    """The plain readings of a character from its {field: value} map, each once."""
    taken = [r for f in MODERN_FIELDS if f in fields for r in field_readings(f, fields[f])]
    if not taken and FALLBACK_FIELD in fields:
        taken = field_readings(FALLBACK_FIELD, fields[FALLBACK_FIELD])
    plain = []
    for reading in taken:
        stripped = strip_tones(reading)
        if stripped not in plain:
            plain.append(stripped)
    return plain


def read_unihan(lines):
    """{character: {field: value}} of the reading fields, from Unihan_Readings lines."""
    chars = {}
    for line in lines:
        if line.startswith("#") or not line.strip():
            continue
        code, field, value = line.rstrip("\n").split("\t")
        if field in READING_FIELDS:
            chars.setdefault(chr(int(code[2:], 16)), {})[field] = value
    return chars


def read_code_table(path):
    """{GBK code: (character, text)} from a tab-separated table; '#' starts a comment."""
    table = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].rstrip()
            if not line:
                continue
            code, char, text = line.split("\t")
            where = "%s:%d" % (os.path.basename(path), number)
            if ideograph_at(int(code[:2], 16), int(code[2:], 16)) != char:
                raise ValueError("%s: %s is not the GBK ideograph %s" % (where, char, code))
            if not TEXT_RE.fullmatch(text):
                raise ValueError("%s: malformed text %r" % (where, text))
            if code in table:
                raise ValueError("%s: %s listed twice" % (where, code))
            table[code] = (char, text)
    return table


def ideograph_at(lead, trail):
    """The ideograph GBK defines at the two-byte code lead,trail, or None."""
    try:
        char = bytes((lead, trail)).decode("gbk")
    except UnicodeDecodeError:
        return None
    if len(char) != 1:
        return None
    if "\u4e00" <= char <= "\u9fa5" or is_compatibility_ideograph(char):
        return char
    return None


def is_compatibility_ideograph(char):
    return "\uf900" <= char <= "\ufaff" and unicodedata.normalize("NFC", char) != char


def gbk_code(lead, trail):
    return "%02X%02X" % (lead, trail)


def build_texts(unihan, hand, fixed):
    """The 24000 texts of the table, row after row; '' where there is none."""
    texts = []
    used_hand = set()
    for row in range(ROWS):
        for column in range(COLUMNS):
            lead, trail = FIRST_LEAD + row, FIRST_TRAIL + column
            char = ideograph_at(lead, trail)
            code = gbk_code(lead, trail)
            if char is None:
                texts.append("")
                continue
            # A compatibility ideograph is spelled like the character it stands for.
            readings = readings_of(unihan.get(unicodedata.normalize("NFC", char), {}))
            if code in hand:
                if readings:
                    raise ValueError("%s %s has readings now; drop it from the hand list" % (code, char))
                used_hand.add(code)
                text = hand[code][1]
            else:
                text = ",".join(readings)
            if code in fixed:
                text = fixed[code][1]
            if not text:
                raise ValueError("%s %s has no reading: add it to the hand list" % (code, char))
            texts.append(text)
    return texts


def render(texts, source_note):
    """The C++ source of the table: the pool of distinct texts and the offset table."""
    pool = [""] + sorted(set(texts) - {""})
    offsets = {}
    size = 0
    for text in pool:
        offsets[text] = size
        size += len(text) + 1
    if size > 0xFFFF:
        raise ValueError("the pool (%d bytes) outgrows 16-bit offsets" % size)

    out = []
    out.append("// Generated by tools/gen_spell_table.py from %s," % source_note)
    out.append("// tools/spell_hand_readings.tsv and tools/spell_fixed_texts.tsv.")
    out.append("// Do not edit: change the generator or its tables and run it again.")
    out.append("//")
    out.append("// %d of %d positions hold a text; %d distinct texts, %d bytes of pool."
               % (sum(1 for t in texts if t), len(texts), len(pool), size + 1))
    out.append("")
    out.append('#include "spell/spell_table.h"')
    out.append("")
    out.append("namespace vok {")
    out.append("")
    out.append("// clang-format off")
    out.append("const char g_spellPool[] =")
    for text in pool:
        out.append('    "%s\\0"  // %d' % (text, offsets[text]))
    out[-1] = out[-1].replace('\\0"  //', '\\0";  //', 1)
    out.append("")
    out.append("const std::uint16_t g_spellTable[kSpellEntries] = {")
    per_line = 16
    for row in range(ROWS):
        out.append("    // Lead byte 0x%02X." % (FIRST_LEAD + row))
        for first in range(0, COLUMNS, per_line):
            cells = texts[row * COLUMNS + first:row * COLUMNS + first + per_line]
            numbers = ", ".join(str(offsets[t]) for t in cells)
            out.append("    /* %s */ %s," % (gbk_code(FIRST_LEAD + row, FIRST_TRAIL + first), numbers))
    out.append("};")
    out.append("// clang-format on")
    out.append("")
    out.append("}  // namespace vok")
    return "\n".join(out) + "\n"


def unihan_note(lines):
    """'Unihan_Readings (Unicode X)' from the file's own header."""
    for line in lines:
        if line.startswith("# Unicode version:"):
            return "Unihan_Readings (Unicode %s)" % line.split(":", 1)[1].strip()
    return "Unihan_Readings"


def generate(unihan_path):
    with bz2.open(unihan_path, "rt", encoding="utf-8") as f:
        lines = f.readlines()
    texts = build_texts(read_unihan(lines), read_code_table(HAND_READINGS),
                        read_code_table(FIXED_TEXTS))
    return render(texts, unihan_note(lines[:10]))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n", 1)[0])
    parser.add_argument("--check", action="store_true",
                        help="compare with the committed source instead of writing it")
    parser.add_argument("--unihan", default=DEFAULT_UNIHAN, help="Unihan_Readings.txt.bz2")
    parser.add_argument("--output", default=DEFAULT_OUTPUT, help="the table source")
    args = parser.parse_args(argv)

    source = generate(args.unihan).encode("utf-8")
    if args.check:
        try:
            with open(args.output, "rb") as f:
                committed = f.read()
        except FileNotFoundError:
            committed = None
        if committed != source:
            print("%s is not what tools/gen_spell_table.py makes: run it and commit the result"
                  % args.output, file=sys.stderr)
            return 1
        print("%s is up to date" % args.output)
        return 0
    with open(args.output, "wb") as f:
        f.write(source)
    print("wrote %s" % args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
