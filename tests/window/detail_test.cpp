#include "window_fixture.h"

namespace vostrel::test {
namespace {

// Text1 shows this instead of a title when the title, the file name field or the metadata file is
// absent, or the metadata file is empty.
constexpr char16_t kPlaceholder[] = u".gno\u3000が無いか編集されている";
// The check box background at start, and in the cases marked red, compared as an exact COLORREF.
const COLORREF kLightRed = RGB(255, 128, 128);

// face is checked against GetSysColor(COLOR_BTNFACE) when the test runs, so the case table holds
// no colour value.
enum class Colour { face, light_red };

struct PaneCase {
  const char* name;
  // Its name is replaced before adding, so the table can leave it empty.
  Recording recording;  // shown after a recording in progress with supplement "before"
  const char16_t* behaviour;
  const char16_t* text1;
  bool text1_enabled;
  const char16_t* text2;
  bool checked;
  bool check_enabled;
  Colour colour;
  bool edit_enabled;
  bool delete_enabled;
};

class DetailPane : public WindowTest, public ::testing::WithParamInterface<PaneCase> {};

TEST_P(DetailPane, ShowsTheRecordingOnTheCurrentLine) {
  const PaneCase& c = GetParam();
  // In folder order, so the recording in progress comes first and is shown at start.
  add_recording({u"12-03-05-10-43-00-A", u"In progress", u"before", u"65535"});
  Recording r = c.recording;
  r.name = u"12-03-06-10-43-00-B";
  add_recording(r);
  write_settings(c.behaviour);
  Form1& f = start(vostrela_config());
  ASSERT_EQ(f.list1.count(), 2);
  ASSERT_EQ(f.text2.text(), u"before");
  // The pane starts red and shows "before". Cases that expect face show that the colour is reset.
  // Cases that expect red, or "before" in Text2, show the pane leaving that field as the previous
  // recording set it.
  ASSERT_EQ(f.check1.back_colour(), kLightRed);

  f.list1.set_current(1);
  EXPECT_EQ(f.text1.text(), c.text1);
  EXPECT_EQ(f.text1.enabled(), c.text1_enabled);
  EXPECT_EQ(f.text2.text(), c.text2);
  EXPECT_EQ(f.check1.checked(), c.checked);
  EXPECT_EQ(f.check1.enabled(), c.check_enabled);
  EXPECT_EQ(f.check1.back_colour(), c.colour == Colour::light_red ? kLightRed : GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(f.command1.enabled(), c.edit_enabled);
  EXPECT_EQ(f.command2.enabled(), c.delete_enabled);
}

// Only the protect value varies; the name is set in the test.
Recording with_protect(const char16_t* protect) { return {u"", u"Title", u"sup", protect}; }

// Short aliases that keep each table row on few lines.
const Colour face = Colour::face;
const Colour red = Colour::light_red;

// Protect 1 through 65530 checks the box and disables Delete while the colour stays face; from
// 65531 the box turns red. Bit 0 of the behaviour setting (動作1, 動作3) enables Delete for checked
// recordings, and bit 1 alone (動作2) does not. The fifth and sixth Recording fields mark, by the
// case names, a missing file name field and a missing file.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, DetailPane,
    ::testing::Values(
        // name, recording, settings, Text1, enabled, Text2, checked, Check1 enabled, colour, Command1, Command2
        PaneCase{"protect0", with_protect(u"0"), u"", u"Title", true, u"sup", false, true, face, true, true},
        PaneCase{"protect1", with_protect(u"1"), u"", u"Title", true, u"sup", true, true, face, true, false},
        PaneCase{"protect2", with_protect(u"2"), u"", u"Title", true, u"sup", true, true, face, true, false},
        PaneCase{"protect65530", with_protect(u"65530"), u"", u"Title", true, u"sup", true, true, face, true,
                 false},
        PaneCase{"protect65531", with_protect(u"65531"), u"", u"Title", true, u"sup", true, true, red, true,
                 false},
        PaneCase{"protectedMayBeDeletedWithBit0", with_protect(u"1"), u"動作1\r\n", u"Title", true, u"sup", true,
                 true, face, true, true},
        PaneCase{"inProgressMayBeDeletedWithBit0", with_protect(u"65531"), u"動作3\r\n", u"Title", true, u"sup",
                 true, true, red, true, true},
        PaneCase{"unprotectedWithBit0", with_protect(u"0"), u"動作1\r\n", u"Title", true, u"sup", false, true,
                 face, true, true},
        PaneCase{"bit1AloneKeepsDeleteDisabled", with_protect(u"1"), u"動作2\r\n", u"Title", true, u"sup", true,
                 true, face, true, false},
        PaneCase{"titleAbsent", {u"", u"", u"sup", u"0"}, u"", kPlaceholder, false, u"before", false, true, face,
                 false, true},
        PaneCase{"protectAbsentKeepsTheColour", {u"", u"Title", u"sup", u""}, u"", kPlaceholder, true, u"sup",
                 false, false, red, false, true},
        PaneCase{"fileNameAbsent", {u"", u"Title", u"sup", u"1", false}, u"", kPlaceholder, true, u"sup", true,
                 false, face, false, false},
        PaneCase{"fileMissing", {u"", u"Title", u"sup", u"0", true, false}, u"", kPlaceholder, false, u"before",
                 false, false, red, false, true}),
    [](const ::testing::TestParamInfo<PaneCase>& info) { return std::string(info.param.name); });

class DetailPaneFiles : public WindowTest {};

// An empty metadata file gives the same pane as a missing one: placeholder, disabled controls and
// the earlier supplement, with Delete still enabled.
TEST_F(DetailPaneFiles, EmptyMetadataFileShowsThePlaceholder) {
  add_recording({u"12-03-05-10-43-00-A", u"First", u"before", u"0"});
  write_metadata(u"12-03-06-10-43-00-B", "");
  write_settings(u"");
  Form1& f = start(vostrela_config());
  f.list1.set_current(1);
  EXPECT_EQ(f.text1.text(), kPlaceholder);
  EXPECT_FALSE(f.text1.enabled());
  EXPECT_EQ(f.text2.text(), u"before");
  EXPECT_FALSE(f.check1.checked());
  EXPECT_FALSE(f.check1.enabled());
  EXPECT_FALSE(f.command1.enabled());
  EXPECT_TRUE(f.command2.enabled());
}

// The test changes the metadata after start, then moves away and back, so the new values can only
// come from reading the file again.
TEST_F(DetailPaneFiles, MetadataIsReadAfreshOnEverySelection) {
  add_recording({u"12-03-05-10-43-00-A", u"First", u"", u"0"});
  add_recording({u"12-03-06-10-43-00-B", u"Second", u"", u"0"});
  write_settings(u"");
  Form1& f = start(vostrela_config());
  // This overwrites the first recording's file with a new title, supplement and protect 1.
  add_recording({u"12-03-05-10-43-00-A", u"Changed outside", u"new", u"1"});
  f.list1.set_current(1);
  f.list1.set_current(0);
  EXPECT_EQ(f.text1.text(), u"Changed outside");
  EXPECT_EQ(f.text2.text(), u"new");
  EXPECT_TRUE(f.check1.checked());
}

}  // namespace
}  // namespace vostrel::test
