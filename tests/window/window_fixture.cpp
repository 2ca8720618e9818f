/*
 * Supplies the window tests' fixture. ScriptedDesktop records every desktop call it receives and
 * answers from fields that the test sets, running an optional callback at the moment a real box,
 * shell call or drag would be under way. WindowTest moves the working folder into a temporary one
 * that holds a "rec" record folder, writes recordings and settings there, and starts a Form1
 * against the scripted desktop. Its destructor drops the form, waits for detached threads and only
 * then restores the working folder. Further helpers drive keys and the event loop, and find or
 * create Wine's trash folder.
 */
#include "window_fixture.h"

#include <commctrl.h>

#include <chrono>

#include "catalogue/recording_folder.h"
#include "text/codepage.h"
#include "text/wide.h"
#include "window/shell/detached_threads.h"

namespace vostrel::test {

namespace {

// A message box is a window of its own: while it is up its owner is disabled
// and inactive, and closing it enables and activates the owner again. The
// scripted box shows no window, so this stand-in brings those about, for an
// owner that is shown (one that is not is never active).
class ModalStandIn {
 public:
  // A null or hidden owner leaves owner_ null, and then both the constructor and the destructor do
  // nothing.
  explicit ModalStandIn(HWND owner) : owner_(owner && IsWindowVisible(owner) ? owner : nullptr) {
    if (!owner_) return;
    EnableWindow(owner_, FALSE);
    box_ = CreateWindowExW(WS_EX_DLGMODALFRAME, L"STATIC", L"", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 200, 80,
                           owner_, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Activating the visible popup takes activation away from the owner, as a real box would.
    SetActiveWindow(box_);
  }
  ~ModalStandIn() {
    if (!owner_) return;
    EnableWindow(owner_, TRUE);
    // The owner is enabled again before the box is destroyed, so it can take activation back as
    // the box goes.
    DestroyWindow(box_);
    // SetActiveWindow runs only if destroying the box did not already return activation to the
    // owner.
    if (GetActiveWindow() != owner_) SetActiveWindow(owner_);
  }
  ModalStandIn(const ModalStandIn&) = delete;
  ModalStandIn& operator=(const ModalStandIn&) = delete;

 private:
  HWND owner_;
  HWND box_ = nullptr;
};

}  // namespace

OtherProgramWindow::OtherProgramWindow() {
  hwnd_ = CreateWindowExW(0, L"STATIC", L"another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 200,
                          nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  // Becoming active takes activation away from the program's own windows.
  SetActiveWindow(hwnd_);
}

OtherProgramWindow::~OtherProgramWindow() { DestroyWindow(hwnd_); }

int ScriptedDesktop::message_box(HWND owner, const Text& text, const Text& title, UINT flags) {
  shown.push_back({text, title, flags});
  const ModalStandIn box(owner);
  if (while_shown) while_shown();
  if (answers.empty()) return IDOK;
  const int answer = answers.front();
  answers.pop_front();
  return answer;
}

std::optional<uint64_t> ScriptedDesktop::free_space(const Text& drive) {
  free_space_asked.push_back(drive);
  return free_bytes;
}

bool ScriptedDesktop::open_in_explorer(const Text& folder) {
  explorer_opened.push_back(folder);
  if (during_open) during_open();
  return explorer_starts;
}

ShellFileResult ScriptedDesktop::recycle_folder(HWND, const Text& folder) {
  recycled.push_back(folder);
  switch (recycle) {
    // Moves really deletes the folder; if that deletion fails, it reports the same result as
    // fails.
    case Recycle::moves: return delete_folder_for_good(folder) ? ShellFileResult{} : ShellFileResult{0x7C, false};
    case Recycle::fails: return {0x7C, false};
    case Recycle::claims_but_keeps: return {};
    case Recycle::warning_answered_no: return {0, true};
    case Recycle::drive_drops_out: {
      // The record folder's drive goes: nothing of it answers any more.
      const Text record_folder = folder.substr(0, folder.find_last_of(u'\\'));
      MoveFileW(wide(record_folder), wide(record_folder + u"-unplugged"));
      return {};
    }
  }
  // Reached only when recycle holds a value outside the enum, and answered like a failure.
  return {0x7C, false};
}

FolderDeletion ScriptedDesktop::delete_folder(const Text& folder) {
  deleted_for_good.push_back(folder);
  // The call is recorded and the folder is then really deleted, returning whatever
  // delete_folder_reporting reports.
  return delete_folder_reporting(folder);
}

void ScriptedDesktop::shell_open(HWND owner, const Text& file, const Text& working_folder) {
  shell_opened.push_back({owner, file, working_folder});
  if (during_open) during_open();
}

void ScriptedDesktop::drag_files(IDataObject* data, DWORD allowed_effect, int button) {
  // The ComRef holds the data object so that a test can still query it after the drag.
  drags.push_back({ComRef<IDataObject>(data), allowed_effect, button});
  if (during_drag) during_drag(data);
}

// Relative names such as vostrel.ini and vostrel.ini2 resolve inside work from here on; the old
// folder is restored by the destructor.
WindowTest::WindowTest() {
  wchar_t buffer[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, buffer);
  old_folder_ = buffer;
  SetCurrentDirectoryW(wide(work.path()));
  work.make_folder(u"rec");
}

WindowTest::~WindowTest() {
  // The form is destroyed first. Threads it let go of may still use the desktop and work, so the
  // wait must end before the members go.
  form_.reset();
  // A reading the record folder window let go of may still use the desktop
  // and the record folder, which go with this fixture.
  EXPECT_TRUE(wait_for_detached_threads(std::chrono::seconds(30)));
  SetCurrentDirectoryW(old_folder_.c_str());
}

void WindowTest::write_metadata(const Text& folder_name, const std::string& bytes) {
  work.make_folder(u"rec\\" + folder_name);
  work.write(u"rec\\" + folder_name + u"\\" + folder_name + u"-0.gno", bytes);
}

void WindowTest::add_recording(const Recording& r) {
  // The ChpBmp0000 subfolder is always made; the .gno metadata file is written only when
  // has_metadata is set.
  work.make_folder(u"rec\\" + r.name + u"\\ChpBmp0000");
  if (!r.has_metadata) return;
  Text text;
  // The title and protect elements are left out when they are empty; the filename element always
  // names <name>.mpg.
  if (!r.title.empty()) text += u"<title>" + r.title + u"</title>\r\n";
  text += u"<supplement>" + r.supplement + u"</supplement>\r\n";
  if (!r.protect.empty()) text += u"<protect>" + r.protect + u"</protect>\r\n";
  if (r.file_name) text += u"<filename>" + r.name + u".mpg</filename>\r\n";
  write_metadata(r.name, encode_cp932(text));
}

void WindowTest::write_settings(const Text& extra_lines) {
  // Dir= comes first, then the fixed line, then the test's extra lines, all encoded as cp932.
  work.write(u"vostrel.ini", encode_cp932(u"Dir=" + record_folder() + u"\r\n列長20\r\n" + extra_lines));
}

Form1& WindowTest::start(ProgramConfig config) {
  return start_form(std::make_unique<Form1>(std::move(config), desktop), false);
}

Form1& WindowTest::start_shown(ProgramConfig config) {
  return start_form(std::make_unique<Form1>(std::move(config), desktop), true);
}

Form1& WindowTest::start_form(std::unique_ptr<Form1> form, bool shown, bool tick) {
  // The function-local static registers the common control classes once per process, before any
  // form is created.
  static const bool initialised = [] {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
    return InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)initialised;
  // Wine can lose a program's display settings, for a moment or for good;
  // every window would then shrink to a few pixels, and the test's failure
  // would point far from the cause. A moment's loss is waited out;
  // run-window-tests.sh runs the tests again in a new process after one for good.
  for (int waited = 0; GetSystemMetrics(SM_CXSCREEN) == 0 && waited < 30; ++waited) Sleep(100);
  // The failure is recorded, but the form is still created, so the test goes on and fails later as
  // well.
  if (GetSystemMetrics(SM_CXSCREEN) == 0) {
    ADD_FAILURE() << "The screen measures 0 pixels: Wine lost this program's display settings.";
  }
  form_ = std::move(form);
  EXPECT_TRUE(form_->create());
  // Showing and the first tick happen only when load() succeeds; create() failing is reported but
  // load() is still called.
  if (form_->load()) {
    if (shown) form_->show(SW_SHOWNORMAL);
    if (tick) form_->status_tick();
  }
  return *form_;
}

int WindowTest::line_of(TextView title_start) const {
  for (int i = 0; i < form_->list1.count(); ++i) {
    if (form_->list1.line(i).substr(0, title_start.size()) == title_start) return i;
  }
  return -1;
}

// Only the Shift and Ctrl bits are changed in this thread's keyboard state. The posted down and up
// messages are handled by pumping the scan view's events. Both bits are then cleared, not restored
// to what they were.
void WindowTest::press_key(HWND target, WPARAM code, bool shift, bool ctrl) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  keys[VK_CONTROL] = ctrl ? 0x80 : 0;
  SetKeyboardState(keys);
  PostMessageW(target, WM_KEYDOWN, code, 0);
  PostMessageW(target, WM_KEYUP, code, 0);
  form_->scan_view().pump_events();
  keys[VK_SHIFT] = 0;
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
}

void WindowTest::write_video(const Text& folder_name, unsigned long long bytes) {
  const Text path = record_folder() + u"\\" + folder_name + u"\\" + folder_name + u".mpg";
  // CREATE_ALWAYS truncates any earlier video; if the file cannot be opened, ASSERT_NE ends this
  // helper at once.
  const HANDLE file = CreateFileW(wide(path), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(bytes);
  EXPECT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file));
  CloseHandle(file);
}

Text WindowTest::settled_selection_panel() {
  // At most 1000 rounds of about 1 ms each; the panel text is returned even if the sum is still
  // pending after them.
  for (int i = 0; i < 1000; ++i) {
    form_->scan_view().pump_events();
    if (!form_->selection_sum().pending()) break;
    Sleep(1);
  }
  return form_->status_bar1.selection_text();
}

std::vector<Text> WindowTest::lines() const {
  std::vector<Text> all;
  for (int i = 0; i < form_->list1.count(); ++i) all.push_back(form_->list1.line(i));
  return all;
}

namespace {

// Only Wine's ntdll exports wine_get_version.
bool under_wine_() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

Text environment(const wchar_t* name) {
  wchar_t buffer[32768];
  // A return of 0 means the variable is missing, and one of 32768 or more means the buffer was too
  // small; only a count in between is a value.
  const DWORD n = GetEnvironmentVariableW(name, buffer, 32768);
  return n > 0 && n < 32768 ? from_wide(buffer, n) : Text();
}

// Wine's trash: $XDG_DATA_HOME/Trash, else Trash under the home's .local\share.
Text wine_trash_folder_path() {
  Text data = environment(L"XDG_DATA_HOME");
  if (!data.empty() && data[0] == u'/') {
    for (char16_t& c : data) {
      if (c == u'/') c = u'\\';
    }
    return u"Z:" + data + u"\\Trash";
  }
  Text home = environment(L"WINEHOMEDIR");  // "\??\Z:\..."
  if (home.substr(0, 4) == u"\\??\\") home.erase(0, 4);
  return home.empty() ? Text() : home + u"\\.local\\share\\Trash";
}

}  // namespace

bool under_wine() { return under_wine_(); }

Text wine_trash_folder() {
  const Text trash = wine_trash_folder_path();
  if (trash.empty()) return trash;
  // The search starts past "Z:\", so for "Z:\a\b\Trash" it creates "Z:\a" and then "Z:\a\b";
  // folders that already exist make CreateDirectoryW fail, and its results are ignored.
  for (size_t at = trash.find(u'\\', 3); at != Text::npos; at = trash.find(u'\\', at + 1)) {
    CreateDirectoryW(wide(trash.substr(0, at)), nullptr);
  }
  for (const Text& sub : {Text(), Text(u"\\files"), Text(u"\\info")}) CreateDirectoryW(wide(trash + sub), nullptr);
  return trash;
}

// Widens each byte of the ASCII string into one code unit.
Text text_of(const char* ascii) { return Text(ascii, ascii + std::char_traits<char>::length(ascii)); }

}  // namespace vostrel::test

// Runs every registered test, and the process returns the runner's result.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
