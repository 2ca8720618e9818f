/*
 * Tests dragging from the main window's recording list and related-file list through a scripted
 * desktop. The desktop records each drag and can run a callback while the drag lasts.
 * dropped_files reads the file list the way a drop target would, and the Drag fixture builds
 * twelve recordings whose folder paths are known in advance. The tests check the order of the
 * paths and when the list is taken, the effect chosen at the start, which buttons start a drag,
 * the single format FileDropData offers, and when DropSource continues, drops or cancels.
 */
#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include "window/shell/drop_source.h"
#include "window/shell/file_drop_data.h"
#include "window_fixture.h"

namespace vostrel::test {
namespace {

// The paths a drop target reads from the data object's file list; empty
// when the object offers none.
std::vector<Text> dropped_files(IDataObject* data) {
  // Only CF_HDROP in an HGLOBAL is asked for; any answer other than S_OK yields an empty list.
  FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  if (data->GetData(&format, &medium) != S_OK) return {};
  std::vector<Text> files;
  auto drop = static_cast<HDROP>(medium.hGlobal);
  // The index 0xFFFFFFFF makes DragQueryFileW return the number of files instead of copying a
  // name.
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    wchar_t path[MAX_PATH * 2];
    const UINT n = DragQueryFileW(drop, i, path, MAX_PATH * 2);
    // n counts the characters copied without the terminator, so each Text holds the bare path.
    files.emplace_back(reinterpret_cast<const char16_t*>(path), n);
  }
  // The header is locked only to check that the paths are stored as UTF-16, then unlocked before
  // the medium from GetData is released.
  const auto* header = static_cast<const DROPFILES*>(GlobalLock(medium.hGlobal));
  EXPECT_TRUE(header && header->fWide);
  GlobalUnlock(medium.hGlobal);
  ReleaseStgMedium(&medium);
  return files;
}

class Drag : public WindowTest {
 protected:
  // Recordings Rec00 to Rec11 at folder indexes 0 to 11, lines in the same order.
  Form1& start_twelve() {
    // Recording i gets title RecNN, an empty supplement and protect "0".
    for (int i = 0; i < 12; ++i) add_recording({folder_name(i), u"Rec" + two_digits(i), u"", u"0"});
    write_settings(u"");
    Form1& f = start(vostrela_config());
    f.list1.set_selected(0, false);
    return f;
  }
  // Valid for 0 to 99: 7 gives "07" and 11 gives "11".
  static Text two_digits(int i) { return {static_cast<char16_t>(u'0' + i / 10), static_cast<char16_t>(u'0' + i % 10)}; }
  // Uses i + 1, so index 0 is "12-03-01-10-43-00-News" and index 11 is "12-03-12-10-43-00-News".
  static Text folder_name(int i) { return u"12-03-" + two_digits(i + 1) + u"-10-43-00-News"; }
  Text folder_of(int i) const { return record_folder() + u"\\" + folder_name(i); }
};

TEST_F(Drag, SelectedRecordingFoldersInListOrder) {
  Form1& f = start_twelve();
  // Lines are selected out of order; the expected paths come in list order 2, 5, 9.
  for (int line : {5, 2, 9}) {
    f.list1.set_selected(line, true);
    f.list1.set_current(line);
  }
  std::vector<Text> at_drop;
  // Runs while the drag is under way, so at_drop holds what a target sees at that moment.
  desktop.during_drag = [&](IDataObject* data) { at_drop = dropped_files(data); };
  f.list1_mouse_move(1);
  ASSERT_EQ(desktop.drags.size(), 1u);
  EXPECT_EQ(desktop.drags[0].button, 1);
  EXPECT_EQ(at_drop, (std::vector<Text>{folder_of(2), folder_of(5), folder_of(9)}));
}

TEST_F(Drag, TheListIsTakenWhenTheTargetAsks) {
  Form1& f = start_twelve();
  f.list1.set_selected(3, true);
  std::vector<Text> at_drop;
  desktop.during_drag = [&](IDataObject* data) {
    // A line selected mid-drag is included, so the list is built when the data is read, not when
    // the drag starts.
    f.list1.set_selected(4, true);
    at_drop = dropped_files(data);
  };
  f.list1_mouse_move(1);
  EXPECT_EQ(at_drop, (std::vector<Text>{folder_of(3), folder_of(4)}));
  // Once the drag is over the object keeps the list it had then, also after
  // the window is gone (a target may hold on to it).
  f.list1.set_selected(7, true);
  end_form();
  EXPECT_EQ(dropped_files(desktop.drags[0].data.get()), (std::vector<Text>{folder_of(3), folder_of(4)}));
}

TEST_F(Drag, OneEffectFromTheCtrlBitAtTheStart) {
  const struct {
    int16_t shift;
    DWORD effect;
  } cases[] = {{0, DROPEFFECT_MOVE}, {1, DROPEFFECT_MOVE}, {2, DROPEFFECT_COPY}, {3, DROPEFFECT_COPY},
               {4, DROPEFFECT_MOVE}, {6, DROPEFFECT_COPY}};
  Form1& f = start_twelve();
  f.list1.set_selected(1, true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shift);
    // Cleared so drags[0] is always this case's drag.
    desktop.drags.clear();
    f.list1_shift = c.shift;
    f.list1_mouse_move(1);
    ASSERT_EQ(desktop.drags.size(), 1u);
    EXPECT_EQ(desktop.drags[0].allowed_effect, c.effect);
  }
  // Pressing Ctrl once the drag is under way changes nothing.
  f.list1_shift = 0;
  desktop.drags.clear();
  desktop.during_drag = [&](IDataObject*) { f.list1_shift = 2; };
  f.list1_mouse_move(1);
  EXPECT_EQ(desktop.drags[0].allowed_effect, static_cast<DWORD>(DROPEFFECT_MOVE));
}

TEST_F(Drag, OnlyTheLeftButtonAloneStartsADrag) {
  Form1& f = start_twelve();
  f.list1.set_selected(1, true);
  // Every value other than exactly 1 is refused, including 3, 5 and 7, which contain it.
  for (int buttons : {0, 2, 3, 4, 5, 7}) f.list1_mouse_move(buttons);
  EXPECT_TRUE(desktop.drags.empty());
  f.list1.set_selected(1, false);
  f.list1_mouse_move(1);  // nothing selected: nothing to drag
  EXPECT_TRUE(desktop.drags.empty());
}

TEST_F(Drag, ARelatedFileDragsItsFullPath) {
  add_recording({u"12-03-05-10-43-00-News", u"Alpha", u"", u"0"});
  work.make_folder(u"rel");
  work.write(u"rel\\a.txt", "a");
  work.write(u"rel\\b.txt", "b");
  write_settings(u"FOLD:Alpha_\trel\r\n");  // relative to the working folder
  Form1& f = start();
  f.related_files_command();
  ASSERT_EQ(f.file1.count(), 2);
  // Nothing is current yet, so no drag starts.
  f.file1_mouse_down(1);
  EXPECT_TRUE(desktop.drags.empty());  // no file selected
  f.file1.set_current(1);
  // In the file list the right button also starts a drag, and it offers copy alone.
  f.file1_mouse_down(2);
  ASSERT_EQ(desktop.drags.size(), 1u);
  EXPECT_EQ(desktop.drags[0].button, 2);
  EXPECT_EQ(desktop.drags[0].allowed_effect, static_cast<DWORD>(DROPEFFECT_COPY));
  EXPECT_EQ(dropped_files(desktop.drags[0].data.get()), std::vector<Text>{work.path() + u"\\rel\\b.txt"});
}

TEST(FileDropData, OffersTheFileDropFormatAlone) {
  ComRef<FileDropData> data = FileDropData::holding({u"C:\\a b\\c", u"D:\\録画"});
  EXPECT_EQ(dropped_files(data.get()), (std::vector<Text>{u"C:\\a b\\c", u"D:\\録画"}));
  FORMATETC text{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  // A format other than CF_HDROP gives DV_E_FORMATETC; the right format on another medium gives
  // DV_E_TYMED.
  EXPECT_EQ(data->QueryGetData(&text), DV_E_FORMATETC);
  FORMATETC stream{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM};
  EXPECT_EQ(data->QueryGetData(&stream), DV_E_TYMED);
  IEnumFORMATETC* formats = nullptr;
  ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
  FORMATETC got[2]{};
  ULONG n = 0;
  // Asking for two and receiving one shows that exactly one format is listed.
  formats->Next(2, got, &n);
  formats->Release();
  ASSERT_EQ(n, 1u);
  EXPECT_EQ(got[0].cfFormat, CF_HDROP);
  EXPECT_EQ(got[0].tymed, static_cast<DWORD>(TYMED_HGLOBAL));
  EXPECT_TRUE(dropped_files(FileDropData::holding({}).get()).empty());
}

TEST(DropSource, DropsAtTheReleaseOfItsButtonAndGivesUpOnAnother) {
  const struct {
    int button;
    BOOL escape;
    DWORD keys;
    HRESULT answer;
  } cases[] = {
      {1, FALSE, MK_LBUTTON, S_OK},
      {1, FALSE, MK_LBUTTON | MK_CONTROL | MK_SHIFT, S_OK},
      {1, FALSE, 0, DRAGDROP_S_DROP},
      {1, FALSE, MK_CONTROL, DRAGDROP_S_DROP},
      {1, TRUE, MK_LBUTTON, DRAGDROP_S_CANCEL},
      {1, FALSE, MK_LBUTTON | MK_RBUTTON, DRAGDROP_S_CANCEL},
      {2, FALSE, MK_RBUTTON, S_OK},
      {2, FALSE, 0, DRAGDROP_S_DROP},
      {2, FALSE, MK_RBUTTON | MK_LBUTTON, DRAGDROP_S_CANCEL},
      {4, FALSE, MK_MBUTTON, S_OK},
      {4, FALSE, 0, DRAGDROP_S_DROP},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << " " << c.escape << " " << c.keys);
    // Each case uses a new source, so no state carries over between cases. The source keeps going
    // while only its own button is held, drops when that button is released, even with Ctrl down,
    // and cancels on Escape or when another button is pressed.
    EXPECT_EQ(DropSource::for_button(c.button)->QueryContinueDrag(c.escape, c.keys), c.answer);
  }
}

}  // namespace
}  // namespace vostrel::test
