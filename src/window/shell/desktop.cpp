#include "window/shell/desktop.h"

#include <shellapi.h>

#include "catalogue/recording_folder.h"
#include "records/drive_space.h"
#include "settings/registry.h"
#include "settings/single_instance.h"
#include "text/wide.h"
#include "window/shell/drop_source.h"

namespace vostrel {

WindowsDesktop::~WindowsDesktop() { end_single_instance(); }

void WindowsDesktop::end_single_instance() {
  if (instance_mutex_) CloseHandle(instance_mutex_);
  instance_mutex_ = nullptr;
}

int WindowsDesktop::message_box(HWND owner, const Text& text, const Text& title, UINT flags) {
  return MessageBoxW(owner, wide(text), wide(title), flags);
}

bool WindowsDesktop::another_copy_running() {
  // One name for both programs: they share every file in the working folder.
  // The startup sequence runs again after a failed deletion: the answer is
  // the first one, not whatever error a later call happens to leave.
  if (!instance_mutex_) {
    const Text name(kSingleInstanceMutexName);  // outlives the call, so no free runs before GetLastError
    instance_mutex_ = CreateMutexW(nullptr, FALSE, wide(name));
    another_copy_ = instance_mutex_ && GetLastError() == ERROR_ALREADY_EXISTS;
  }
  return another_copy_;
}

std::optional<uint64_t> WindowsDesktop::free_space(const Text& drive) { return drive_free_bytes(drive); }

DriveSpace WindowsDesktop::drive_space(const Text& folder) { return drive_space_of(folder); }

RegistryFolder WindowsDesktop::registry_record_folder() {
  return read_registry_record_folder();
}

bool WindowsDesktop::open_in_explorer(const Text& folder) {
  // Explorer by its full path: a bare "explorer" would be looked for in the
  // working folder first.
  wchar_t windows[MAX_PATH];
  const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return false;
  const Text explorer = from_wide(windows, length) + u"\\explorer.exe";
  Text command = explorer_command_line(folder);
  command.insert(0, u"\"" + explorer + u"\" ");
  STARTUPINFOW startup{sizeof startup};
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  std::wstring writable = to_wstring(command);  // CreateProcessW may write into its command line
  if (!CreateProcessW(wide(explorer), writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

ShellFileResult WindowsDesktop::recycle_folder(HWND owner, const Text& folder) {
  std::wstring from = to_wstring(folder);
  from.push_back(L'\0');  // a list of paths, ended by an empty one
  SHFILEOPSTRUCTW operation{};
  operation.hwnd = owner;
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.c_str();
  // FOF_WANTNUKEWARNING: where the drive has no recycle bin, the shell asks
  // before deleting for good instead of doing it silently.
  operation.fFlags = FOF_MULTIDESTFILES | FOF_NOCONFIRMATION | FOF_ALLOWUNDO | FOF_NOERRORUI | FOF_WANTNUKEWARNING;
  const int result = SHFileOperationW(&operation);
  return {result, operation.fAnyOperationsAborted != FALSE};
}

FolderDeletion WindowsDesktop::delete_folder(const Text& folder) { return delete_folder_reporting(folder); }

void WindowsDesktop::shell_open(HWND owner, const Text& file, const Text& working_folder) {
  ShellExecuteW(owner, L"open", wide(file), nullptr, working_folder.empty() ? nullptr : wide(working_folder),
                SW_SHOWNORMAL);
}

void WindowsDesktop::drag_files(IDataObject* data, DWORD allowed_effect, int button) {
  const ComRef<DropSource> source = DropSource::for_button(button);
  DWORD effect = DROPEFFECT_NONE;
  DoDragDrop(data, source.get(), allowed_effect, &effect);
}

Text explorer_command_line(const Text& folder) { return u"/e,\"" + folder + u"\""; }

Text program_folder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);  // a long path was cut: ask again with more room
  }
  const size_t slash = path.find_last_of(L'\\');
  return slash == std::wstring::npos ? Text() : from_wide(path.c_str(), slash);
}

}  // namespace vostrel
