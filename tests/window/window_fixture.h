#pragma once
// A Form1 on a temporary record folder, with desktop services that answer
// message boxes from a script and record them.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "catalogue/recording_folder.h"
#include "support/temp_folder.h"
#include "window/main_window/form1.h"
#include "window/shell/com_ref.h"

namespace vostrel::test {

struct ShownMessage {
  Text text;
  Text title;
  UINT flags;
};

struct ShellOpen {
  HWND owner;
  Text file;
  Text working_folder;
};

struct Drag {
  ComRef<IDataObject> data;  // kept, so a test can ask it for its files afterwards
  DWORD allowed_effect;
  int button;
};

class ScriptedDesktop : public Desktop {
 public:
  int message_box(HWND, const Text& text, const Text& title, UINT flags) override;
  bool another_copy_running() override { return copy_running; }
  std::optional<uint64_t> free_space(const Text& drive) override;
  DriveSpace drive_space(const Text&) override {
    if (while_asking_drive) while_asking_drive();
    return drive;
  }
  // Runs on the record folder window's reading thread, as the drive is asked.
  std::function<void()> while_asking_drive;
  RegistryFolder registry_record_folder() override { return registry; }
  bool open_in_explorer(const Text& folder) override;
  ShellFileResult recycle_folder(HWND owner, const Text& folder) override;
  FolderDeletion delete_folder(const Text& folder) override;
  void shell_open(HWND owner, const Text& file, const Text& working_folder) override;
  void drag_files(IDataObject* data, DWORD allowed_effect, int button) override;

  std::deque<int> answers;  // IDOK when empty
  std::function<void()> while_shown;  // runs while a message box is up
  std::vector<ShownMessage> shown;
  std::vector<Text> free_space_asked;
  bool copy_running = false;
  std::optional<uint64_t> free_bytes = uint64_t{58} << 30;
  DriveSpace drive{uint64_t{500} << 30, uint64_t{58} << 30, uint64_t{3} << 30, 12};
  RegistryFolder registry{};
  std::vector<Text> explorer_opened;  // the folders, in call order
  bool explorer_starts = true;
  // How the shell answers: the folder moved away (deleted here), a reported
  // failure, success reported while the folder stays, or its own "delete for
  // good?" answered No.
  // Or the record folder's drive drops out as the shell reports success.
  enum class Recycle { moves, fails, claims_but_keeps, warning_answered_no, drive_drops_out };
  Recycle recycle = Recycle::moves;
  std::vector<Text> recycled;          // the folders, in call order
  std::vector<Text> deleted_for_good;  // really deleted, as the program would
  std::vector<ShellOpen> shell_opened;
  std::vector<Drag> drags;
  // Runs when the shell is asked to open something (a file or Explorer).
  std::function<void()> during_open;
  // Runs while a drag is under way, as a drop target would.
  std::function<void(IDataObject*)> during_drag;
};

// A top-level window of another program, brought to the front (Explorer
// opened by a command, say); closed when it goes.
class OtherProgramWindow {
 public:
  OtherProgramWindow();
  ~OtherProgramWindow();
  OtherProgramWindow(const OtherProgramWindow&) = delete;
  OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;
  HWND hwnd() const { return hwnd_; }

 private:
  HWND hwnd_ = nullptr;
};

struct Recording {
  Text name;        // folder name
  Text title;       // empty: no title element
  Text supplement;
  Text protect = u"0";
  bool file_name = true;
  bool has_metadata = true;
};

class WindowTest : public ::testing::Test {
 protected:
  WindowTest();
  ~WindowTest() override;

  // The record folder lies in the working folder under "rec".
  Text record_folder() const { return work.path() + u"\\rec"; }
  void add_recording(const Recording& r);
  void write_settings(const Text& extra_lines);  // Dir= is written first
  void write_metadata(const Text& folder_name, const std::string& bytes);

  // Creates the window and runs the startup sequence and its first tick.
  Form1& start(ProgramConfig config = vostrel_config());
  // The same, with the window shown before the first tick, as the program does.
  Form1& start_shown(ProgramConfig config = vostrel_config());
  // The same with a window made by the test; with `tick` false the startup
  // tick is left to the test.
  Form1& start_form(std::unique_ptr<Form1> form, bool shown = false, bool tick = true);
  Form1& form() { return *form_; }
  void end_form() { form_.reset(); }
  int line_of(TextView title_start) const;  // position in List1, -1 when absent
  std::vector<Text> lines() const;
  // A key pressed and released in a control, with Shift and Ctrl as given,
  // through the window's message loop as the user's would come.
  void press_key(HWND target, WPARAM code, bool shift = false, bool ctrl = false);
  // The recording's video, `bytes` long, sparse: it takes no disk space.
  void write_video(const Text& folder_name, unsigned long long bytes);
  // Runs the event loop until the selection panel shows its total.
  Text settled_selection_panel();
  std::vector<int> selected_positions() const { return form_->list1.selected_positions(); }

  TempFolder work;
  ScriptedDesktop desktop;

 private:
  std::unique_ptr<Form1> form_;
  std::wstring old_folder_;
};

Text text_of(const char* ascii);

// Whether the file system says the path is there (not "cannot tell").
inline bool path_present(const Text& path) { return path_presence(path).presence == Presence::present; }

bool under_wine();
// Wine's trash folder, where its recycle bin moves folders; created here,
// since without it Wine asks before deleting for good.
Text wine_trash_folder();

}  // namespace vostrel::test
