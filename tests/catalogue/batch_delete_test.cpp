#include "catalogue/batch_delete.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "text/codepage.h"

namespace vostrel {
namespace {

using test::TempFolder;

TEST(BatchDelete, WhatIsLeftOutIsReadFromTheFolderNow) {
  TempFolder dir;
  const struct {
    const char* name;
    const char* metadata;  // nullptr: no metadata file
    const char16_t* subfolder;
    LeftOut left_out;
  } cases[] = {
      {"off", "<protect>0</protect>", u"ChpBmp0000", LeftOut::none},
      {"protected", "<protect>1</protect>", u"ChpBmp0000", LeftOut::protected_recording},
      {"any value up to 65530 protects", "<protect> 65530</protect>", nullptr, LeftOut::protected_recording},
      {"still recording", "<protect>65531</protect>", nullptr, LeftOut::still_recording},
      {"a negative value protects nothing", "<protect>-1</protect>", nullptr, LeftOut::none},
      {"no protect element", "<title>t</title>", nullptr, LeftOut::none},
      {"no metadata file", nullptr, nullptr, LeftOut::none},
      {"a foreign subfolder", "<protect>0</protect>", u"編集", LeftOut::foreign_subfolder},
      {"a folder inside ChpBmp0000", "<protect>0</protect>", u"ChpBmp0000\\inner", LeftOut::foreign_subfolder},
      {"protection is told before the subfolder", "<protect>1</protect>", u"編集", LeftOut::protected_recording},
  };
  const Text record_folder = dir.make_folder(u"rec");
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Text name = u"12-03-05-10-43-00-" + Text(1, static_cast<char16_t>(u'a' + n++));
    const Text folder = dir.make_folder(u"rec\\" + name);
    if (c.metadata) dir.write(u"rec\\" + name + u"\\" + name + u"-0.gno", c.metadata);
    if (c.subfolder) dir.make_folder(u"rec\\" + name + u"\\" + c.subfolder);
    EXPECT_EQ(deletion_left_out(folder, record_folder.size()), c.left_out);
  }
}

TEST(BatchDelete, TheConfirmationNamesTenAndCountsTheRest) {
  LeftOutCounts left_out;
  EXPECT_EQ(batch_confirmation_text({u"Asa 12/03/05 10:43 ", u"12-03-06-10-43-00-B"}, 3ull << 29, left_out, true),
            u"選択した 2 件の録画 (1.5 GB) をゴミ箱へ移動します。\rAsa 12/03/05 10:43 \r12-03-06-10-43-00-B");
  std::vector<Text> labels;
  for (int i = 0; i < 1234; ++i) labels.push_back(u"L" + Text(1, static_cast<char16_t>(u'0' + i % 10)));
  left_out.add(LeftOut::protected_recording);
  left_out.add(LeftOut::still_recording);
  left_out.add(LeftOut::protected_recording);
  left_out.add(LeftOut::not_listed);
  EXPECT_EQ(left_out.total(), 4);
  const Text text = batch_confirmation_text(labels, 0, left_out, false);
  EXPECT_EQ(text,
            u"選択した 1,234 件の録画 (0.0 GB) を完全に削除します。元に戻せません。"
            u"\rL0\rL1\rL2\rL3\rL4\rL5\rL6\rL7\rL8\rL9\rほか 1,224 件"
            u"\rプロテクト 2 件・録画中 1 件・対象外 1 件は削除しません。");
}

TEST(BatchDelete, LeftOutReasonsInTheirFixedOrder) {
  LeftOutCounts counts;
  EXPECT_EQ(left_out_text(counts), u"");
  counts.add(LeftOut::foreign_subfolder);
  EXPECT_EQ(left_out_text(counts), u"ChpBmp0000以外のフォルダ 1 件は削除しません。");
  counts.add(LeftOut::still_recording);
  counts.add(LeftOut::none);
  EXPECT_EQ(left_out_text(counts), u"録画中 1 件・ChpBmp0000以外のフォルダ 1 件は削除しません。");
  EXPECT_EQ(nothing_to_delete_text(counts),
            u"選択した録画に、削除できるものはありません。\r録画中 1 件・ChpBmp0000以外のフォルダ 1 件は削除しません。");
}

TEST(BatchDelete, TheSummarySaysWhatHappenedToEachKind) {
  BatchSummary s;
  s.deleted = 1200;
  EXPECT_EQ(batch_summary_text(s, true, u"vostrel.ini2"), u"ゴミ箱へ移動 1,200 件");
  s.kept = 2;
  s.failed = 1;
  s.not_reached = 3;
  s.notes = {{u"A", u"プロテクト"}, {u"B", recycle_failure_reason(0x7C)},
             {u"C", permanent_failure_reason(u"Z:\\rec\\C\\C.mpg", u"使用中です")}};
  s.state_saved = false;
  EXPECT_EQ(batch_summary_text(s, false, u"vostrel.ini2"),
            u"削除 1,200 件\r残した 2 件\r失敗 1 件\r未処理 3 件\rA: プロテクト\rB: ゴミ箱へ移動できません (コード 0x7C)"
            u"\rC: 削除できません: Z:\\rec\\C\\C.mpg (使用中です)\rvostrel.ini2 を保存できませんでした。");
  s.notes.assign(12, {u"N", u"録画中"});
  const Text many = batch_summary_text(s, false, u"vostrel.ini2");
  EXPECT_NE(many.find(u"\rほか 2 件"), Text::npos);
  EXPECT_EQ(permanent_failure_reason(u"P", u""), u"削除できません: P");
}

}  // namespace
}  // namespace vostrel
