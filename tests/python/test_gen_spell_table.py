"""Rules of tools/gen_spell_table.py on small inline fixtures."""

import os
import re
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
sys.dont_write_bytecode = True

import gen_spell_table as gen  # noqa: E402


class StripTonesTest(unittest.TestCase):
    def test_plain_forms(self):
        cases = [
            ("zhōng", "zhong"), ("guó", "guo"), ("nǚ", "nv"), ("lüè", "lve"), ("lǘ", "lv"),
            ("ü", "v"), ("ḿ", "m"), ("m̀", "m"), ("ňg", "ng"), ("ǹ", "n"), ("ê̄", "e"), ("ế", "e"),
            ("de", "de"),
        ]
        for marked, plain in cases:
            with self.subTest(marked=marked):
                self.assertEqual(plain, gen.strip_tones(marked))

    def test_rejects_what_is_no_pinyin(self):
        for bad in ("Bā", "a1", "", "dā,"):
            with self.subTest(bad=bad):
                with self.assertRaises(ValueError):
                    gen.strip_tones(bad)


class FieldReadingsTest(unittest.TestCase):
    def test_field_syntax(self):
        cases = [
            ("kMandarin", "gèng gēng", ["gèng", "gēng"]),
            ("kTGHZ2013", "247.160,247.170:mēng 248.040:méng", ["mēng", "méng"]),
            ("kXHC1983", "1092.070*,1092.071:sóng", ["sóng"]),
            ("kHanyuPinyin", "31956.010:zǎn,zān 80026.080:qián,zān", ["zǎn", "zān", "qián", "zān"]),
        ]
        for field, value, readings in cases:
            with self.subTest(field=field):
                self.assertEqual(readings, gen.field_readings(field, value))


class ReadingsOfTest(unittest.TestCase):
    def test_order_fallback_and_dedup(self):
        cases = [
            # The customary reading first, then the two dictionaries, each reading once.
            ({"kMandarin": "zhòng", "kTGHZ2013": "047.150:chóng 481.090:zhòng",
              "kXHC1983": "0149.100:chóng 1502.040:zhòng"}, ["zhong", "chong"]),
            # Tones gone, readings that differ only in tone are one.
            ({"kMandarin": "ā", "kXHC1983": "0001.010:ā 0002.081:a 0282.010:ē"}, ["a", "e"]),
            # u and u-umlaut stay apart.
            ({"kMandarin": "lǜ", "kTGHZ2013": "234.040:lù 236.010:lǜ"}, ["lv", "lu"]),
            # kHanyuPinyin is ignored when a modern field has a reading ...
            ({"kMandarin": "kǎo", "kHanyuPinyin": "10004.010:kǎo,qiǎo,yú"}, ["kao"]),
            # ... and used when none has.
            ({"kHanyuPinyin": "10004.010:kǎo,qiǎo,yú"}, ["kao", "qiao", "yu"]),
            ({}, []),
        ]
        for fields, readings in cases:
            with self.subTest(fields=fields):
                self.assertEqual(readings, gen.readings_of(fields))


class ReadUnihanTest(unittest.TestCase):
    def test_keeps_the_reading_fields(self):
        lines = [
            "# Unicode version: 15.0.0\n",
            "\n",
            "U+4E2D\tkCantonese\tzung1\n",
            "U+4E2D\tkMandarin\tzhōng\n",
            "U+4E2D\tkXHC1983\t1494.100:zhōng 1501.040:zhòng\n",
            "U+20000\tkMandarin\thē\n",
        ]
        self.assertEqual(
            {"中": {"kMandarin": "zhōng", "kXHC1983": "1494.100:zhōng 1501.040:zhòng"},
             "\U00020000": {"kMandarin": "hē"}},
            gen.read_unihan(lines))
        self.assertEqual("Unihan_Readings (Unicode 15.0.0)", gen.unihan_note(lines))


class PositionsTest(unittest.TestCase):
    def test_ideographs_only(self):
        cases = [
            ((0xB0, 0xA1), "啊"),
            ((0xFD, 0x9A), "龤"),
            ((0xFD, 0x9C), "\uf92c"),  # compatibility ideograph of 郎
            ((0x81, 0x3F), None),  # no trail byte
            ((0x81, 0x7F), None),  # unused trail byte
            ((0xA1, 0xA1), None),  # ideographic space
            ((0xA9, 0x96), None),  # 〇, a symbol in GBK's symbol rows
            ((0xD7, 0xFA), None),  # undefined
        ]
        for (lead, trail), char in cases:
            with self.subTest(code="%02X%02X" % (lead, trail)):
                self.assertEqual(char, gen.ideograph_at(lead, trail))


class RenderTest(unittest.TestCase):
    def test_pool_holds_each_text_once_and_offsets_find_them(self):
        texts = [""] * (gen.ROWS * gen.COLUMNS)
        texts[1] = texts[5] = "kao,qiao,yu"
        texts[200] = "du ge"
        texts[-2] = "a"
        source = gen.render(texts, "a fixture")

        pool_literals = re.findall(r'^    "([^"]*)\\0";?  // (\d+)$', source, re.M)
        self.assertEqual(["", "a", "du ge", "kao,qiao,yu"], [t for t, _ in pool_literals])
        pool = {int(offset): text for text, offset in pool_literals}
        table = source[source.index("g_spellTable"):]
        offsets = [int(n) for line in re.findall(r"^    /\* [0-9A-F]{4} \*/ (.*),$", table, re.M)
                   for n in line.split(", ")]
        self.assertEqual(texts, [pool[o] for o in offsets])


if __name__ == "__main__":
    unittest.main()
