#pragma once
// The desktop services the window uses: message boxes, the single-instance
// check, free space, the registry, and (for the commands) the shell. Form1
// never calls them directly, so tests can answer message boxes from a script
// and record shell calls.
#include <windows.h>

#include <ole2.h>

#include <cstdint>
#include <optional>

#include "catalogue/recording_folder.h"
#include "records/space.h"
#include "settings/registry.h"
#include "text/text.h"

namespace vostrel {

// What the shell's file operation answered: its result code, and whether
// any part of it was aborted (its own "delete for good?" answered No).
struct ShellFileResult {
  int code = 0;
  bool aborted = false;
  bool ok() const { return code == 0 && !aborted; }
};

class Desktop {
 public:
  virtual ~Desktop() = default;
  // MessageBoxW's flags and answer.
  virtual int message_box(HWND owner, const Text& text, const Text& title, UINT flags) = 0;
  // True when another copy of vostrel or vostrela is running.
  virtual bool another_copy_running() = 0;
  // Free bytes of a drive given as "D:"; empty when it cannot be read.
  virtual std::optional<uint64_t> free_space(const Text& drive) = 0;
  // The drive that holds a folder: its total and free bytes, and what its
  // recycle bin holds. Asking the bin can block (a network drive), so this
  // is asked off the window's thread; it must not touch any window.
  virtual DriveSpace drive_space(const Text& folder) = 0;
  virtual RegistryFolder registry_record_folder() = 0;
  // Starts Explorer on a folder in a normal window with the focus, the path
  // quoted so that commas and blanks in it stay part of it. False when
  // Explorer could not be started.
  virtual bool open_in_explorer(const Text& folder) = 0;
  // Moves a folder to the recycle bin: no questions or error boxes of the
  // shell's own, except its warning before deleting for good on a drive
  // without a recycle bin. ok() when the shell reports all of it done.
  virtual ShellFileResult recycle_folder(HWND owner, const Text& folder) = 0;
  // Deletes a folder and all it holds for good, never following a link and
  // deleting nothing unless all of it can go. Says what stopped it.
  virtual FolderDeletion delete_folder(const Text& folder) = 0;
  // Opens a file with the application associated with its type (the shell's
  // "open" verb, a normal window), with the given working folder. The shell
  // reports its own failures; the caller does not wait.
  virtual void shell_open(HWND owner, const Text& file, const Text& working_folder) = 0;
  // Drags files out with OLE until the drop or its cancellation; `button` is
  // the mouse button that holds the drag (1 left, 2 right, 4 middle) and
  // `allowed_effect` the DROPEFFECT values a target may choose from.
  virtual void drag_files(IDataObject* data, DWORD allowed_effect, int button) = 0;
};

// The real services.
class WindowsDesktop : public Desktop {
 public:
  ~WindowsDesktop() override;
  int message_box(HWND owner, const Text& text, const Text& title, UINT flags) override;
  bool another_copy_running() override;
  std::optional<uint64_t> free_space(const Text& drive) override;
  DriveSpace drive_space(const Text& folder) override;
  RegistryFolder registry_record_folder() override;
  bool open_in_explorer(const Text& folder) override;
  ShellFileResult recycle_folder(HWND owner, const Text& folder) override;
  FolderDeletion delete_folder(const Text& folder) override;
  void shell_open(HWND owner, const Text& file, const Text& working_folder) override;
  void drag_files(IDataObject* data, DWORD allowed_effect, int button) override;
  // The program has ended, though its process may not yet have: the next
  // copy may start.
  void end_single_instance();

 private:
  HANDLE instance_mutex_ = nullptr;
  bool another_copy_ = false;  // the answer of the first asking
};

// Explorer's arguments for a folder: "/e," and the path in quotes. A path
// holds no quote character, so nothing in it can end the quoted part early.
Text explorer_command_line(const Text& folder);

// The folder of the running program's executable, without a trailing backslash.
Text program_folder();

}  // namespace vostrel
