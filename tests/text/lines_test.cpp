/*
 * Checks how text is cut into lines and put back together: split_lines ends a line at CR LF or at
 * a lone CR but keeps a lone LF inside the line, and join_lines drops the line ends. write_lines,
 * append_lines and read_lines go through files in code page 932 with CR LF after each line. The
 * last two tests check that replace_file swaps a file's whole content without leaving a second
 * entry in the folder, and that it fails without creating anything when the folder is missing.
 */
#include "text/lines.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace vostrel {
namespace {

TEST(Lines, SplitsAtCrLfAndLoneCrButNotLoneLf) {
  struct Case {
    Text text;
    std::vector<Text> lines;
  };
  // A line end at the very end opens no further line: "\r\n\r\n" yields two empty lines, and in
  // "a\r\r\nb" the lone CR ends "a" before the CR LF ends an empty second line.
  const Case cases[] = {
      {u"", {}},
      {u"a", {u"a"}},
      {u"a\r\n", {u"a"}},
      {u"a\r\nb", {u"a", u"b"}},
      {u"a\rb\r", {u"a", u"b"}},
      {u"a\nb\r\n", {u"a\nb"}},
      {u"\r\n\r\n", {u"", u""}},
      {u"a\r\r\nb", {u"a", u"", u"b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(split_lines(c.text), c.lines) << to_utf8(c.text);
}

TEST(Lines, JoinDropsLineEndsAndKeepsLoneLf) {
  EXPECT_EQ(join_lines(u"<title>We\r\nekly</title>\r\n"), u"<title>Weekly</title>");
  EXPECT_EQ(join_lines(u"a\nb\rc"), u"a\nbc");
}

TEST(Lines, WritesCrLfInCodePage932AndReadsBack) {
  test::TempFolder dir;
  const Text path = dir / u"out.txt";
  ASSERT_TRUE(write_lines(path, {u"録画", u" x "}));
  EXPECT_EQ(dir.read(u"out.txt"), "\x98\x5E\x89\xE6\r\n x \r\n");
  const TextLines back = read_lines(path);
  EXPECT_TRUE(back.ok());
  EXPECT_EQ(back.lines, (std::vector<Text>{u"録画", u" x "}));
}

TEST(Lines, AppendAddsToTheEndAndCreatesTheFile) {
  test::TempFolder dir;
  const Text path = dir / u"log.txt";
  ASSERT_TRUE(append_lines(path, {u"one"}));
  ASSERT_TRUE(append_lines(path, {u"two", u"three"}));
  EXPECT_EQ(dir.read(u"log.txt"), "one\r\ntwo\r\nthree\r\n");
}

TEST(Lines, MissingFileCannotBeOpened) {
  test::TempFolder dir;
  const TextLines lines = read_lines(dir / u"missing.txt");
  EXPECT_EQ(lines.status, ReadStatus::cannot_open);
  EXPECT_TRUE(lines.lines.empty());
  EXPECT_EQ(read_file(dir.path()).status, ReadStatus::cannot_open);  // a folder is no file
}

TEST(FileIo, ReplaceSwapsContentAndLeavesNoTemporaryFile) {
  test::TempFolder dir;
  const Text path = dir.write(u"state.txt", "old");
  ASSERT_TRUE(replace_file(path, "new"));
  EXPECT_EQ(dir.read(u"state.txt"), "new");
  ASSERT_TRUE(replace_file(path, ""));
  EXPECT_EQ(dir.read(u"state.txt"), "");
  EXPECT_TRUE(file_exists(path));
  EXPECT_EQ(dir.entries(), std::vector<Text>{u"state.txt"});  // no temporary file left behind
}

TEST(FileIo, ReplaceInMissingFolderFailsAndCreatesNothing) {
  test::TempFolder dir;
  EXPECT_FALSE(replace_file(dir / u"no\\such\\file.txt", "x"));
  EXPECT_TRUE(dir.entries().empty());
}

}  // namespace
}  // namespace vostrel
