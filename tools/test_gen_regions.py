#!/usr/bin/env python3
"""Tests of the region file generator's rules on small inline fixtures."""

import tempfile
import unittest
from pathlib import Path

import gen_regions as gen
from gen_regions import Country, Subdivision


def catalogue(translations):
    """A gettext-like lookup: the translation, or the msgid itself."""
    return lambda msgid: translations.get(msgid, msgid)


NO_TRANSLATIONS = catalogue({})


def lines(countries, subdivisions, country_names=NO_TRANSLATIONS, subdivision_names=NO_TRANSLATIONS):
    """The generated file as a list of lines, and the warnings given on the way."""
    warnings = []
    entries = gen.build_entries(countries, subdivisions, country_names, subdivision_names, warnings.append)
    return gen.render(entries).decode("utf-8").splitlines(), warnings


class ParentTest(unittest.TestCase):
    def test_parent_as_suffix_or_whole_code_gives_the_same_city(self):
        for parent in ("ENG", "GB-ENG"):
            with self.subTest(parent=parent):
                got, warnings = lines(
                    [Country("GB", "United Kingdom")],
                    [Subdivision("GB-ENG", "England"), Subdivision("GB-LND", "London", parent)],
                )
                self.assertEqual(got, ["GB|United Kingdom", "GB_ENG|England", "GB_ENG_LND|London"])
                self.assertEqual(warnings, [])

    def test_missing_parent_puts_the_subdivision_under_its_country(self):
        for parent in ("XYZ", "FR-ENG"):  # unknown suffix; a whole code of another country
            with self.subTest(parent=parent):
                got, warnings = lines([Country("GB", "UK")], [Subdivision("GB-LND", "London", parent)])
                self.assertEqual(got, ["GB|UK", "GB_LND|London"])
                self.assertEqual(len(warnings), 1)

    def test_city_of_a_city_is_listed_under_the_province_above_them(self):
        got, warnings = lines(
            [Country("XX", "X")],
            [
                Subdivision("XX-P", "Province"),
                Subdivision("XX-C", "City", "P"),
                Subdivision("XX-D", "District", "XX-C"),
                Subdivision("XX-E", "Street", "D"),
            ],
        )
        self.assertEqual(got, ["XX|X", "XX_P|Province", "XX_P_C|City", "XX_P_D|District", "XX_P_E|Street"])
        self.assertEqual(len(warnings), 2)

    def test_parents_that_loop_stand_under_their_country(self):
        got, warnings = lines(
            [Country("XX", "X")],
            [
                Subdivision("XX-A", "A", "B"),
                Subdivision("XX-B", "B", "A"),
                Subdivision("XX-S", "Self", "S"),
                Subdivision("XX-T", "Tail", "A"),
            ],
        )
        self.assertEqual(got, ["XX|X", "XX_A|A", "XX_A_T|Tail", "XX_B|B", "XX_S|Self"])
        self.assertEqual(len(warnings), 3)


class CodeTest(unittest.TestCase):
    def test_codes_that_would_break_the_line_are_skipped(self):
        for code in ("XX-A_B", "XX-A|B", "XX-A\nB", "XX-", "YY-A", "XX-" + "A" * 509):
            with self.subTest(code=code):
                got, warnings = lines([Country("XX", "X")], [Subdivision(code, "Bad")])
                self.assertEqual(got, ["XX|X"])
                self.assertEqual(len(warnings), 1)

    def test_longest_code_that_fits_is_kept(self):
        suffix = "A" * (gen.MAX_FIELD_BYTES - len("XX_"))
        got, _ = lines([Country("XX", "X")], [Subdivision("XX-" + suffix, "Long")])
        self.assertEqual(got, ["XX|X", f"XX_{suffix}|Long"])

    def test_children_of_a_skipped_subdivision_stand_under_their_country(self):
        got, _ = lines([Country("XX", "X")], [Subdivision("XX-A_B", "Bad"), Subdivision("XX-C", "C", "A_B")])
        self.assertEqual(got, ["XX|X", "XX_C|C"])

    def test_bad_or_repeated_countries_are_skipped_with_their_subdivisions(self):
        got, warnings = lines(
            [Country("X_Y", "Bad"), Country("XX", "First"), Country("XX", "Second")],
            [Subdivision("X_Y-A", "A"), Subdivision("XX-A", "A"), Subdivision("XX-A", "Again")],
        )
        self.assertEqual(got, ["XX|First", "XX_A|A"])
        self.assertEqual(len(warnings), 4)


class NameTest(unittest.TestCase):
    def test_translation_then_english_then_code(self):
        names = catalogue({"China": "中国", "Blank": " _ ", "Beijing Shi": "北京市"})
        cases = [
            (Country("CN", "China"), "CN|中国"),
            (Country("GB", "United Kingdom"), "GB|United Kingdom"),  # no translation
            (Country("BL", "Blank"), "BL|Blank"),  # translation empty once cleaned
            (Country("EM", ""), "EM|EM"),  # no name at all
            (Country("US", "|"), "US|/"),
        ]
        for country, want in cases:
            with self.subTest(country=country):
                got, _ = lines([country], [], country_names=names)
                self.assertEqual(got, [want])
        got, _ = lines([Country("CN", "China")], [Subdivision("CN-BJ", "Beijing Shi")], names, names)
        self.assertEqual(got, ["CN|中国", "CN_BJ|北京市"])

    def test_separators_and_control_characters_are_replaced(self):
        cases = [
            ("Saint_Denis", "Saint Denis"),
            ("North|South", "North/South"),
            ("Line\nbreak", "Line break"),
            ("Carriage\r\nreturn", "Carriage return"),
            ("Tab\tand\x00nul", "Tab and nul"),
            ("  padded  _ name ", "padded name"),
            ("Ünïcödé 名", "Ünïcödé 名"),
        ]
        for raw, want in cases:
            with self.subTest(raw=raw):
                self.assertEqual(gen.clean_name(raw), want)

    def test_long_names_are_cut_at_a_character_boundary(self):
        name = gen.clean_name("a" + "名" * 200)  # 601 bytes
        self.assertEqual(name, "a" + "名" * 170)  # 511 bytes
        self.assertLessEqual(len(name.encode("utf-8")), gen.MAX_FIELD_BYTES)


class FileTest(unittest.TestCase):
    def test_lines_are_in_code_order_with_children_after_their_parent(self):
        got, _ = lines(
            [Country("GB", "G"), Country("AD", "A")],
            [
                Subdivision("GB-SCT", "S"),
                Subdivision("AD-07", "7"),
                Subdivision("GB-LND", "L", "ENG"),
                Subdivision("GB-ENG", "E"),
                Subdivision("AD-02", "2"),
            ],
        )
        self.assertEqual(got, ["AD|A", "AD_02|2", "AD_07|7", "GB|G", "GB_ENG|E", "GB_ENG_LND|L", "GB_SCT|S"])

    def test_render_is_utf8_with_a_newline_after_every_line(self):
        data = gen.render([(("CN",), "中国"), (("CN", "BJ"), "北京市")])
        self.assertEqual(data, "CN|中国\nCN_BJ|北京市\n".encode("utf-8"))
        self.assertEqual(gen.render([]), b"")

    def test_check_reports_the_first_differing_line(self):
        expected = b"AD|A\nAD_02|B\nAD_03|C\n"
        cases = [
            (expected, None),
            (b"AD|A\nAD_02|X\nAD_03|C\n", "line 2"),
            (b"AD|A\nAD_02|B\n", "line 3"),
            (expected + b"AD_04|D\n", "line 4"),
            (b"AD|A\nAD_02|B\nAD_03|C", "line 3"),  # last newline missing
            (b"\xef\xbb\xbf" + expected, "line 1"),  # byte order mark
        ]
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "regions.txt"
            for actual, where in cases:
                with self.subTest(actual=actual):
                    path.write_bytes(actual)
                    reason = gen.check_reason(expected, path, "iso-codes")
                    if where is None:
                        self.assertIsNone(reason)
                    else:
                        self.assertIn(where, reason)
                        self.assertNotIn("\n", reason)
            self.assertIn("cannot read", gen.check_reason(expected, Path(folder) / "absent.txt", "iso-codes"))


if __name__ == "__main__":
    unittest.main()
