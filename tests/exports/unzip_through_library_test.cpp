// A sibling library's view of the zip reader that libVokCommon re-exports:
// this program links libVokCommon.so only (no minizip, no zlib of its own)
// and reads a small archive with one stored and one deflated entry.
#include <gtest/gtest.h>
#include <minizip/unzip.h>

#include <string>
#include <vector>

namespace {

const std::string kArchive = std::string(VOK_EXPORTS_FIXTURES) + "/two_entries.zip";

std::string NumberedLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

// Reads the current entry whole; the CRC is checked when the entry is closed.
std::string ReadCurrentEntry(unzFile zip) {
  EXPECT_EQ(unzOpenCurrentFile(zip), UNZ_OK);
  std::string out;
  char chunk[1000];
  int n;
  while ((n = unzReadCurrentFile(zip, chunk, sizeof chunk)) > 0) out.append(chunk, n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(unzCloseCurrentFile(zip), UNZ_OK);
  return out;
}

TEST(UnzipThroughLibrary, ListsEntriesInArchiveOrder) {
  unzFile zip = unzOpen64(kArchive.c_str());
  ASSERT_NE(zip, nullptr);
  unz_global_info64 info;
  ASSERT_EQ(unzGetGlobalInfo64(zip, &info), UNZ_OK);
  EXPECT_EQ(info.number_entry, 2u);

  std::vector<std::string> names;
  for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
    unz_file_info64 file;
    char name[256];
    ASSERT_EQ(unzGetCurrentFileInfo64(zip, &file, name, sizeof name, nullptr, 0, nullptr, 0),
              UNZ_OK);
    names.push_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"hello.txt", "lines/numbers.txt"}));
  EXPECT_EQ(unzClose(zip), UNZ_OK);
}

TEST(UnzipThroughLibrary, ReadsStoredAndDeflatedEntries) {
  unzFile zip = unzOpen64(kArchive.c_str());
  ASSERT_NE(zip, nullptr);
  ASSERT_EQ(unzLocateFile(zip, "hello.txt", 0), UNZ_OK);
  EXPECT_EQ(ReadCurrentEntry(zip), "hello, zip\n");
  ASSERT_EQ(unzLocateFile(zip, "lines/numbers.txt", 0), UNZ_OK);
  EXPECT_EQ(ReadCurrentEntry(zip), NumberedLines(1000));
  EXPECT_EQ(unzLocateFile(zip, "absent.txt", 0), UNZ_END_OF_LIST_OF_FILE);
  EXPECT_EQ(unzClose(zip), UNZ_OK);
}

TEST(UnzipThroughLibrary, OpensThroughTheStdioFileFunctions) {
  zlib_filefunc64_def files;
  fill_fopen64_filefunc(&files);
  unzFile zip = unzOpen2_64(kArchive.c_str(), &files);
  ASSERT_NE(zip, nullptr);
  ASSERT_EQ(unzLocateFile(zip, "hello.txt", 0), UNZ_OK);
  EXPECT_EQ(ReadCurrentEntry(zip), "hello, zip\n");
  EXPECT_EQ(unzClose(zip), UNZ_OK);
}

TEST(UnzipThroughLibrary, RefusesMissingAndNonZipFiles) {
  EXPECT_EQ(unzOpen64((kArchive + ".absent").c_str()), nullptr);
  const std::string notZip = std::string(VOK_EXPORTS_FIXTURES) + "/../expected_symbols.txt";
  EXPECT_EQ(unzOpen64(notZip.c_str()), nullptr);
}

}  // namespace
