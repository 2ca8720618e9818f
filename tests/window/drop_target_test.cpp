// A real OLE drag, DoDragDrop and all, onto a drop target in this process.
// The pointer rests over the target with no button down, so the drag drops
// there at its first look at the mouse.
#include <windows.h>

#include <ole2.h>
#include <shellapi.h>

#include "window/shell/desktop.h"
#include "window/shell/file_drop_data.h"
#include "window_fixture.h"

namespace vostrel::test {
namespace {

class RecordingDropTarget final : public IDropTarget {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IDropTarget) {
      *out = static_cast<IDropTarget*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // Lives on the test's stack and outlives the drag.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) override {
    offered = *effect;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
  // Leaves the effect as offered: that is the one performed.
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD*) override {
    dropped = true;
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (data->GetData(&format, &medium) == S_OK) {
      auto drop = static_cast<HDROP>(medium.hGlobal);
      const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
      for (UINT i = 0; i < count; ++i) {
        wchar_t path[MAX_PATH];
        const UINT n = DragQueryFileW(drop, i, path, MAX_PATH);
        files.emplace_back(reinterpret_cast<const char16_t*>(path), n);
      }
      ReleaseStgMedium(&medium);
    }
    return S_OK;
  }

  DWORD offered = 0;
  bool dropped = false;
  std::vector<Text> files;
};

class RealDrag : public WindowTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    // A window of a class of its own: a static control is transparent to the pointer.
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = DefWindowProcW;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"VostrelTestDropTarget";
    RegisterClassW(&window_class);
    window_ = CreateWindowExW(WS_EX_TOPMOST, window_class.lpszClassName, L"drop here", WS_POPUP | WS_VISIBLE, 0, 0,
                              300, 300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
    ASSERT_EQ(RegisterDragDrop(window_, &target), S_OK);
    POINT inside{150, 150};
    ClientToScreen(window_, &inside);
    SetCursorPos(inside.x, inside.y);
    ASSERT_EQ(WindowFromPoint(inside), window_);
  }
  void TearDown() override {
    RevokeDragDrop(window_);
    DestroyWindow(window_);
    OleUninitialize();
  }

  RecordingDropTarget target;

 private:
  HWND window_ = nullptr;
};

TEST_F(RealDrag, DropsTheFilesWithTheOneEffectOffered) {
  for (const DWORD effect : {DWORD{DROPEFFECT_MOVE}, DWORD{DROPEFFECT_COPY}}) {
    SCOPED_TRACE(effect);
    target = RecordingDropTarget();
    ComRef<FileDropData> data = FileDropData::holding({u"Z:\\rec\\12-03-05-10-43-00-News", u"Z:\\rec\\録画"});
    WindowsDesktop real;
    real.drag_files(data.get(), effect, 1);
    EXPECT_TRUE(target.dropped);
    EXPECT_EQ(target.offered, effect);
    EXPECT_EQ(target.files, (std::vector<Text>{u"Z:\\rec\\12-03-05-10-43-00-News", u"Z:\\rec\\録画"}));
  }
}

TEST_F(RealDrag, RecordingsDraggedFromTheList) {
  for (int i = 0; i < 10; ++i) {
    add_recording({u"12-03-0" + Text(1, static_cast<char16_t>(u'0' + i)) + u"-10-43-00-News",
                   u"Rec" + Text(1, static_cast<char16_t>(u'0' + i)), u"", u"0"});
  }
  write_settings(u"");
  Form1& f = start(vostrela_config());
  f.list1.set_selected(0, false);
  for (int line : {5, 2, 9}) f.list1.set_selected(line, true);
  // The drag goes through the real desktop, from inside the scripted one.
  desktop.during_drag = [&](IDataObject* data) {
    WindowsDesktop real;
    real.drag_files(data, desktop.drags.back().allowed_effect, desktop.drags.back().button);
  };
  f.list1_shift = 2;
  f.list1_mouse_move(1);
  EXPECT_TRUE(target.dropped);
  EXPECT_EQ(target.offered, static_cast<DWORD>(DROPEFFECT_COPY));
  auto folder = [&](int i) {
    return record_folder() + u"\\12-03-0" + Text(1, static_cast<char16_t>(u'0' + i)) + u"-10-43-00-News";
  };
  EXPECT_EQ(target.files, (std::vector<Text>{folder(2), folder(5), folder(9)}));
}

}  // namespace
}  // namespace vostrel::test
