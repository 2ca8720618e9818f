/*
 * Tests that the related-files view beside the main list shows the folder named by the first
 * "FOLD:" settings line whose keyword is found in the current line's shown title or the first four
 * characters of its date. Each test writes recordings and settings into the working folder, starts
 * the main window on a chosen line and calls the command or clicks its button. The command toggles
 * the view, and the folder is chosen only when the view is shown. The view is then checked for its
 * folder, its visibility and its file names in order.
 */
#include <windows.h>

#include "text/wide.h"
#include "window_fixture.h"

namespace vostrel::test {
namespace {

// Fixture that builds related folders under "rel" in the working folder and starts the main window
// on a given line.
class RelatedFiles : public WindowTest {
 protected:
  // A folder of related files below the working folder, with the given files.
  Text related(const Text& name, std::initializer_list<const char16_t*> files) {
    // The folder is made before its files are written, and each file holds the single byte "x".
    work.make_folder(u"rel\\" + name);
    for (const char16_t* file : files) work.write(u"rel\\" + name + u"\\" + file, "x");
    return work.path() + u"\\rel\\" + name;
  }
  // A "FOLD:" line: the keyword is the text before the TAB without its last character.
  static Text fold(const Text& keyword, const Text& folder) { return u"FOLD:" + keyword + u"_\t" + folder + u"\r\n"; }
  // Settings are written before start() so that the started form reads the FOLD and FLDP lines.
  Form1& start_at(const Text& settings, TextView title_start) {
    write_settings(settings);
    Form1& f = start();
    f.list1.set_current(line_of(title_start));
    return f;
  }
  // Keeps the view's order, so the tests also check how files are sorted.
  std::vector<Text> shown_files() {
    std::vector<Text> names;
    for (int i = 0; i < form().file1.count(); ++i) names.push_back(form().file1.line(i));
    return names;
  }
};

TEST_F(RelatedFiles, FirstKeywordInTableOrderWins) {
  add_recording({u"12-03-05-10-43-00-News", u"Weekly News", u"", u"0"});
  add_recording({u"12-03-06-10-43-00-News", u"Sports Weekly", u"", u"0"});
  const Text news = related(u"news", {u"n.txt"});
  const Text weekly = related(u"weekly", {u"w.txt"});
  Form1& f = start_at(fold(u"News", news) + fold(u"Weekly", weekly), u"Weekly News");
  f.related_files_command();
  EXPECT_TRUE(f.file1.visible());
  EXPECT_EQ(f.file1.folder(), news);  // "Weekly" comes first in the title, "News" first in the table
  EXPECT_EQ(shown_files(), std::vector<Text>{u"n.txt"});
  // The second call hides the view; after moving to "Sports Weekly", the third call shows it again
  // with that line's folder.
  f.related_files_command();
  f.list1.set_current(line_of(u"Sports"));
  f.related_files_command();
  EXPECT_EQ(f.file1.folder(), weekly);
}

TEST_F(RelatedFiles, KeywordsAreSoughtInTheTitleColumnAndTheYearOfTheDate) {
  // 列長20: the title column holds 18 cells of a longer title and "..".
  add_recording({u"12-03-05-10-43-00-News", u"ABCDEFGHIJKLMNOPQRSTUVWXYZ Special", u"", u"0"});
  add_recording({u"13-04-05-10-43-00-News", u"Later", u"", u"0"});
  const Text special = related(u"special", {u"s.txt"});
  const Text year12 = related(u"year12", {u"y.txt"});
  // An empty folder means no FOLD line matched, and the view is then shown with no files.
  const struct {
    const char* name;
    Text settings;
    const char16_t* line;
    Text folder;
  } cases[] = {
      {"keyword only in the cut part", fold(u"Special", special), u"ABC", u""},
      {"keyword in the shown part", fold(u"QR", special), u"ABC", special},
      {"date prefix", fold(u"Special", special) + fold(u"12/0", year12), u"ABC", year12},
      {"date prefix of another year", fold(u"12/0", year12), u"Later", u""},
      {"date beyond the first four characters", fold(u"12/03", year12), u"ABC", u""},
      {"no FOLD lines", u"", u"ABC", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Form1& f = start_at(c.settings, c.line);
    f.related_files_command();
    EXPECT_TRUE(f.file1.visible());
    EXPECT_EQ(f.file1.folder(), c.folder);
    if (c.folder.empty()) {
      EXPECT_EQ(f.file1.count(), 0);
    }
  }
}

TEST_F(RelatedFiles, ToggleShowsTheThenCurrentLine) {
  add_recording({u"12-03-05-10-43-00-News", u"Alpha", u"", u"0"});
  add_recording({u"12-03-06-10-43-00-News", u"Beta", u"", u"0"});
  const Text alpha = related(u"alpha", {u"a.txt"});
  const Text beta = related(u"beta", {u"b1.txt", u"b2.txt"});
  Form1& f = start_at(fold(u"Alpha", alpha) + fold(u"Beta", beta), u"Alpha");
  f.related_files_command();
  EXPECT_EQ(f.file1.folder(), alpha);
  f.list1.set_current(line_of(u"Beta"));
  EXPECT_EQ(f.file1.folder(), alpha);  // another current line leaves the view as it was
  f.related_files_command();
  EXPECT_FALSE(f.file1.visible());
  f.related_files_command();
  EXPECT_TRUE(f.file1.visible());
  EXPECT_EQ(f.file1.folder(), beta);
  EXPECT_EQ(shown_files(), (std::vector<Text>{u"b1.txt", u"b2.txt"}));
  f.refresh_command();
  EXPECT_TRUE(f.file1.visible());  // a scan leaves it too
}

TEST_F(RelatedFiles, AMissingFolderShowsAnEmptyView) {
  add_recording({u"12-03-05-10-43-00-News", u"Alpha", u"", u"0"});
  // A file in the working folder must not appear, so a missing related folder does not fall back
  // to the working folder.
  work.write(u"in-working-folder.txt", "x");
  Form1& f = start_at(fold(u"Alpha", work.path() + u"\\rel\\gone"), u"Alpha");
  f.related_files_command();
  EXPECT_TRUE(f.file1.visible());
  EXPECT_EQ(f.file1.count(), 0);
  EXPECT_EQ(f.file1.selected_path(), u"");
}

TEST_F(RelatedFiles, PatternHiddenAndSystemFilesAndOrder) {
  add_recording({u"12-03-05-10-43-00-News", u"Alpha", u"", u"0"});
  const Text alpha = related(u"alpha", {u"b.TXT", u"a.txt", u"c.mpg", u"hidden.txt", u"system.txt", u"notes.doc"});
  // A subfolder named like a match is never listed, even under "*.txt".
  work.make_folder(u"rel\\alpha\\folder.txt");
  SetFileAttributesW(wide(alpha + u"\\hidden.txt"), FILE_ATTRIBUTE_HIDDEN);
  SetFileAttributesW(wide(alpha + u"\\system.txt"), FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN);
  // Names sort ignoring case, and hidden and system files are listed when they match. A FLDP line
  // splits patterns on ";", patterns match any case, and "?" matches one character, so "?.txt"
  // takes a.txt and b.TXT but not notes.doc.
  const struct {
    const char* name;
    Text pattern_line;
    std::vector<Text> files;
  } cases[] = {
      {"no pattern", u"",
       {u"a.txt", u"b.TXT", u"c.mpg", u"hidden.txt", u"notes.doc", u"system.txt"}},
      {"one pattern, any case", u"FLDP:*.txt\r\n", {u"a.txt", u"b.TXT", u"hidden.txt", u"system.txt"}},
      {"two patterns", u"FLDP:*.mpg;?.txt\r\n", {u"a.txt", u"b.TXT", u"c.mpg"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Form1& f = start_at(fold(u"Alpha", alpha) + c.pattern_line, u"Alpha");
    f.related_files_command();
    EXPECT_EQ(shown_files(), c.files);
  }
}

TEST_F(RelatedFiles, NoCurrentLineShowsNothing) {
  add_recording({u"12-03-05-10-43-00-News", u"Alpha", u"", u"0"});
  Form1& f = start_at(fold(u"Alpha", related(u"alpha", {u"a.txt"})), u"Alpha");
  // With the list emptied there is no current line, so the command leaves the view hidden.
  f.list1.clear();
  f.related_files_command();
  EXPECT_FALSE(f.file1.visible());
}

TEST_F(RelatedFiles, TheButtonTogglesTheView) {
  add_recording({u"12-03-05-10-43-00-News", u"Alpha", u"", u"0"});
  Form1& f = start_at(u"", u"Alpha");
  // The button click goes through command5's own message, so it tests the button's wiring rather
  // than the command called directly.
  SendMessageW(f.command5.hwnd(), BM_CLICK, 0, 0);
  EXPECT_TRUE(f.file1.visible());
  SendMessageW(f.command5.hwnd(), BM_CLICK, 0, 0);
  EXPECT_FALSE(f.file1.visible());
}

}  // namespace
}  // namespace vostrel::test
