/*
 * Tests multi-recording deletion: why a recording folder is left out, the confirmation, left-out
 * and summary texts, and how labels are cut to fit a line while keeping the tail that tells copies
 * apart. Each case builds its folders in a temporary folder; listing failures are injected and
 * cleared per case.
 */
#include "catalogue/batch_delete.h"

#include <gtest/gtest.h>

#include "catalogue/display_width.h"
#include "catalogue/metadata.h"
#include "support/temp_folder.h"
#include "text/codepage.h"
#include "text/file_faults.h"

#ifdef _WIN32
#include <windows.h>

#include "text/wide.h"
#endif

namespace vostrel {
namespace {

using test::TempFolder;

TEST(BatchDelete, WhatIsLeftOutIsReadFromTheFolderNow) {
  TempFolder dir;
  // 40000 filler bytes put the protect element past the part that is read, so the file counts as
  // unreadable, not unprotected.
  const std::string beyond_reach = std::string(40000, 'x') + "<protect>0</protect>";
  // One byte over kMaxMetadataFileSize: refused though it ends with a valid protect element.
  const std::string too_large = std::string(kMaxMetadataFileSize + 1, 'x') + "<protect>0</protect>";
  const struct {
    const char* name;
    std::string metadata;  // "-": no metadata file
    const char16_t* subfolder;
    const char16_t* unlistable;  // below the recording folder ("" the folder itself): its listing fails
    LeftOut left_out;
  } cases[] = {
      {"off", "<protect>0</protect>", u"ChpBmp0000", nullptr, LeftOut::none},
      {"protected", "<protect>1</protect>", u"ChpBmp0000", nullptr, LeftOut::protected_recording},
      {"any value up to 65530 protects", "<protect> 65530</protect>", nullptr, nullptr, LeftOut::protected_recording},
      {"still recording", "<protect>65531</protect>", nullptr, nullptr, LeftOut::still_recording},
      {"a negative value protects, as the pane shows it", "<protect>-1</protect>", nullptr, nullptr,
       LeftOut::protected_recording},
      // The list shows these two "off"; a command on many leaves them to the single delete.
      {"no protect element", "<title>t</title>", nullptr, nullptr, LeftOut::protect_unreadable},
      {"a value the list rounds to 0", "<protect>0.4</protect>", nullptr, nullptr, LeftOut::protect_unreadable},
      {"no metadata file", "-", nullptr, nullptr, LeftOut::none},
      {"a metadata file too large to be one", too_large, nullptr, nullptr, LeftOut::metadata_unreadable},
      {"a protect marker beyond reach", beyond_reach, nullptr, nullptr, LeftOut::metadata_unreadable},
      {"a foreign subfolder", "<protect>0</protect>", u"編集", nullptr, LeftOut::foreign_subfolder},
      {"a folder inside ChpBmp0000", "<protect>0</protect>", u"ChpBmp0000\\inner", nullptr, LeftOut::foreign_subfolder},
      {"protection is told before the subfolder", "<protect>1</protect>", u"編集", nullptr,
       LeftOut::protected_recording},
      {"a walk that cannot finish", "<protect>0</protect>", u"ChpBmp0000", u"ChpBmp0000", LeftOut::folder_unreadable},
      {"a foreign subfolder found before the walk stopped", "<protect>0</protect>", u"編集", u"編集",
       LeftOut::foreign_subfolder},
      // Without the folder's listing, a metadata file that is there cannot be
      // told from one that is not: it might protect.
      {"a folder that cannot be listed", "<protect>1</protect>", nullptr, u"", LeftOut::folder_unreadable},
      {"nor one without a metadata file", "-", nullptr, u"", LeftOut::folder_unreadable},
  };
  const Text record_folder = dir.make_folder(u"rec");
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The letter suffix, 'a' for the first case, 'b' for the next, gives each case its own folder
    // in one record folder.
    const Text name = u"12-03-05-10-43-00-" + Text(1, static_cast<char16_t>(u'a' + n++));
    const Text folder = dir.make_folder(u"rec\\" + name);
    // The metadata file is named after its folder with "-0.gno" and lies inside it.
    if (c.metadata != "-") dir.write(u"rec\\" + name + u"\\" + name + u"-0.gno", c.metadata);
    if (c.subfolder) dir.make_folder(u"rec\\" + name + u"\\" + c.subfolder);
    // An empty unlistable path makes the recording folder's own listing fail.
    if (c.unlistable) inject_unlistable_folder(*c.unlistable ? folder + u"\\" + c.unlistable : folder);
    EXPECT_EQ(deletion_left_out(folder, record_folder.size()), c.left_out);
    // Clears the injection so it does not carry into the next case.
    inject_unlistable_folder({});
  }
}

#ifdef _WIN32
// A player or the recorder holding the metadata file without sharing it: the
// listing names it, so it is there, and it may protect.
TEST(BatchDelete, AMetadataFileHeldByAnotherProgramIsUnreadableNotMissing) {
  TempFolder dir;
  const Text record_folder = dir.make_folder(u"rec");
  const Text name = u"12-03-05-10-43-00-held";
  const Text folder = dir.make_folder(u"rec\\" + name);
  const Text metadata = dir.write(u"rec\\" + name + u"\\" + name + u"-0.gno", "<protect>1</protect>");
  // Share mode 0 makes every other open of the file fail until CloseHandle.
  const HANDLE held = CreateFileW(wide(metadata), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // The listing names the file, so a failed read counts as unreadable rather than missing.
  EXPECT_EQ(deletion_left_out(folder, record_folder.size()), LeftOut::metadata_unreadable);
  CloseHandle(held);
  // Released, the same file reads as protected: the first answer came from the lock alone.
  EXPECT_EQ(deletion_left_out(folder, record_folder.size()), LeftOut::protected_recording);
}
#endif

TEST(BatchDelete, TheConfirmationNamesTenAndCountsTheRest) {
  LeftOutCounts left_out;
  // 3ull << 29 bytes is 1.5 GiB, shown "1.5 GB"; true gives the recycle-bin wording, false the
  // permanent one.
  EXPECT_EQ(batch_confirmation_text({u"Asa 12/03/05 10:43 ", u"12-03-06-10-43-00-B"}, 3ull << 29, left_out, true),
            u"選択した 2 件の録画 (1.5 GB) をゴミ箱へ移動します。\rAsa 12/03/05 10:43 \r12-03-06-10-43-00-B");
  std::vector<Text> labels;
  // 1234 labels L0 to L9 repeating: the text names the first ten and counts the other 1224.
  for (int i = 0; i < 1234; ++i) labels.push_back(u"L" + Text(1, static_cast<char16_t>(u'0' + i % 10)));
  left_out.add(LeftOut::protected_recording);
  left_out.add(LeftOut::still_recording);
  left_out.add(LeftOut::protected_recording);
  // not_listed counts toward total() and is listed as 対象外.
  left_out.add(LeftOut::not_listed);
  EXPECT_EQ(left_out.total(), 4);
  // Zero bytes still shows a figure, "0.0 GB".
  const Text text = batch_confirmation_text(labels, 0, left_out, false);
  EXPECT_EQ(text,
            u"選択した 1,234 件の録画 (0.0 GB) を完全に削除します。元に戻せません。"
            u"\rL0\rL1\rL2\rL3\rL4\rL5\rL6\rL7\rL8\rL9\rほか 1,224 件"
            u"\rプロテクト 2 件・録画中 1 件・対象外 1 件は削除しません。");
}

TEST(BatchDelete, LeftOutReasonsInTheirFixedOrder) {
  LeftOutCounts counts;
  // With nothing counted the text is empty.
  EXPECT_EQ(left_out_text(counts), u"");
  counts.add(LeftOut::foreign_subfolder);
  EXPECT_EQ(left_out_text(counts), u"ChpBmp0000以外のフォルダ 1 件は削除しません。");
  counts.add(LeftOut::still_recording);
  // none adds nothing: total() is 6 after the six other additions.
  counts.add(LeftOut::none);
  // Still recording is told first though added after the foreign subfolder: the order is fixed,
  // not the order of adding.
  EXPECT_EQ(left_out_text(counts), u"録画中 1 件・ChpBmp0000以外のフォルダ 1 件は削除しません。");
  EXPECT_EQ(nothing_to_delete_text(counts),
            u"選択した録画に、削除できるものはありません。\r録画中 1 件・ChpBmp0000以外のフォルダ 1 件は削除しません。");
  counts.add(LeftOut::folder_unreadable);
  counts.add(LeftOut::metadata_unreadable);
  counts.add(LeftOut::metadata_unreadable);
  counts.add(LeftOut::protect_unreadable);
  EXPECT_EQ(counts.total(), 6);
  EXPECT_EQ(left_out_text(counts),
            u"録画中 1 件・ChpBmp0000以外のフォルダ 1 件・メタデータを読めない録画 2 件・プロテクトの値を読めない録画 1 件・"
            u"調べられないフォルダ 1 件は削除しません。");
  EXPECT_EQ(left_out_reason_text(LeftOut::metadata_unreadable), u"メタデータを読めません");
  EXPECT_EQ(left_out_reason_text(LeftOut::folder_unreadable), u"フォルダを調べられません");
  EXPECT_EQ(left_out_reason_text(LeftOut::protect_unreadable), u"プロテクトの値を読めません（F4 で直すか Shift+Del）");
}

TEST(BatchDelete, ALabelIsCutToFitItsLine) {
  // Fitting here: at most this many cells.
  const auto within = [](int cells) { return [cells](TextView line) { return display_width(line) <= cells; }; };
  const Text date = u"12/03/05 10:43 ";
  // 29 double-width characters and ".." take 60 cells.
  const Text long_title = Text(29, u'あ') + u"..";  // a title column of 60 cells, cut by the list
  const struct {
    const char* name;
    Text label;
    size_t tail;
    int cells;
    Text expected;
  } cases[] = {
      {"a label that fits stays", u"Weekly    " + date, 15, 40, u"Weekly    " + date},
      {"the title is cut, the date stays", long_title + date, 15, 40, Text(11, u'あ') + u".." + date},
      {"a cell that would cross the edge goes", u"aあああ  " + date, 15, 21, u"aあ.." + date},
      {"a folder name is cut at its end", u"12-03-05-10-43-00-0-ＮＨＫ総合", 0, 24, u"12-03-05-10-43-00-0-Ｎ.."},
      {"nothing left of the title", long_title + date, 15, 16, u".." + date},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The last `tail` characters are kept whole and ".." marks the cut; with 21 cells, 15 for the
    // date and 2 for "..", four are left, so "aあ" (3 cells) stays and the next "あ" would cross.
    const Text cut = label_fitting(c.label, c.tail, within(c.cells));
    EXPECT_EQ(cut, c.expected);
    // Only ".." with the kept tail can overrun the width, as in the last case: 17 cells against
    // 16.
    EXPECT_LE(display_width(cut), std::max<int>(c.cells, display_width(u".." + c.label.substr(c.label.size() - c.tail))));
  }
}

// Two copies of one programme differ only in the folder name's tail and the
// video: both stand after the date column, where no cut reaches.
TEST(BatchDelete, ALabelEndsWithWhatTellsCopiesApart) {
  const Text columns = u"ニュース  24/11/02 21:00 ";
  const struct {
    const char* name;
    std::optional<Text> title_and_date;
    Text folder_name;
    std::optional<unsigned long long> video;
    Text text;
    Text kept_tail;
  } cases[] = {
      {"a failed copy", columns, u"24-11-02-21-00-00-0-NHK総合", 0, columns + u"0-NHK総合 (0 バイト)",
       u"24/11/02 21:00 0-NHK総合 (0 バイト)"},
      {"the good copy", columns, u"24-11-02-21-00-00-1-BS1", 3'000'000'000ull, columns + u"1-BS1 (2.8 GB)",
       u"24/11/02 21:00 1-BS1 (2.8 GB)"},
      {"no video", columns, u"24-11-02-21-00-00-1-BS1", std::nullopt, columns + u"1-BS1 (動画なし)",
       u"24/11/02 21:00 1-BS1 (動画なし)"},
      {"a name without a start: all of it", columns, u"News", 1ull << 30, columns + u"News (1.0 GB)",
       u"24/11/02 21:00 News (1.0 GB)"},
      {"no metadata file: the folder name", std::nullopt, u"24-11-02-21-00-00-0-NHK総合", 1ull << 30,
       u"24-11-02-21-00-00-0-NHK総合 (1.0 GB)", u"0-NHK総合 (1.0 GB)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder name's date part is dropped after the title and date columns, and the video size
    // is appended; 3000000000 bytes rounds to "2.8 GB", 0 shows in bytes.
    const BatchLabel label = batch_label(c.title_and_date, c.folder_name, c.video);
    EXPECT_EQ(label.text, c.text);
    // Checked first so that the substr below cannot start past the end.
    ASSERT_LE(label.kept_tail, label.text.size());
    EXPECT_EQ(label.text.substr(label.text.size() - label.kept_tail), c.kept_tail);
  }
  // Cut to a narrow line, the two copies still differ.
  const auto within = [](TextView line) { return display_width(line) <= 40; };
  const BatchLabel failed = batch_label(Text(20, u'ニ') + u"24/11/02 21:00 ", u"24-11-02-21-00-00-0-NHK総合", 0);
  const BatchLabel good = batch_label(Text(20, u'ニ') + u"24/11/02 21:00 ", u"24-11-02-21-00-00-0-NHK総合", 3ull << 30);
  // The failed copy's tail takes 35 of the 40 cells, leaving 3 after "..", room for one ニ; the
  // good copy's takes 33, leaving room for two.
  EXPECT_EQ(label_fitting(failed.text, failed.kept_tail, within), u"ニ..24/11/02 21:00 0-NHK総合 (0 バイト)");
  EXPECT_EQ(label_fitting(good.text, good.kept_tail, within), u"ニニ..24/11/02 21:00 0-NHK総合 (3.0 GB)");
}

TEST(BatchDelete, TheSummarySaysWhatHappenedToEachKind) {
  BatchSummary s;
  s.deleted = 1200;
  // With only deletions, the summary is one line, here with the recycle-bin wording.
  EXPECT_EQ(batch_summary_text(s, true, u"vostrel.ini2"), u"ゴミ箱へ移動 1,200 件");
  s.kept = 2;
  s.failed = 1;
  s.not_reached = 3;
  // A recycle failure shows its code in hex; a permanent one names the path and puts the given
  // reason in parentheses.
  s.notes = {{u"A", u"プロテクト"}, {u"B", recycle_failure_reason(0x7C)},
             {u"C", permanent_failure_reason(u"Z:\\rec\\C\\C.mpg", u"使用中です")}};
  // An unsaved state adds a line naming the file given as the third argument.
  s.state_saved = false;
  EXPECT_EQ(batch_summary_text(s, false, u"vostrel.ini2"),
            u"削除 1,200 件\r残した 2 件\r失敗 1 件\r未処理 3 件\rA: プロテクト\rB: ゴミ箱へ移動できません (コード 0x7C)"
            u"\rC: 削除できません: Z:\\rec\\C\\C.mpg (使用中です)\rvostrel.ini2 を保存できませんでした。");
  // Twelve notes: ten are shown and "ほか 2 件" counts the rest.
  s.notes.assign(12, {u"N", u"録画中"});
  const Text many = batch_summary_text(s, false, u"vostrel.ini2");
  EXPECT_NE(many.find(u"\rほか 2 件"), Text::npos);
  // An empty reason drops the parentheses.
  EXPECT_EQ(permanent_failure_reason(u"P", u""), u"削除できません: P");
}

}  // namespace
}  // namespace vostrel
