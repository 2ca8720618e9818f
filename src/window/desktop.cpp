#include "window/desktop.h"

#include "settings/registry.h"
#include "text/wide.h"

namespace vostrel {

WindowsDesktop::~WindowsDesktop() {
  if (instance_mutex_) CloseHandle(instance_mutex_);
}

int WindowsDesktop::message_box(HWND owner, const Text& text, const Text& title, UINT flags) {
  return MessageBoxW(owner, wide(text), wide(title), flags);
}

bool WindowsDesktop::another_copy_running() {
  // One name for both programs: they share every file in the working folder.
  if (!instance_mutex_) instance_mutex_ = CreateMutexW(nullptr, FALSE, L"Local\\vostrel-single-instance");
  return instance_mutex_ && GetLastError() == ERROR_ALREADY_EXISTS;
}

std::optional<uint64_t> WindowsDesktop::free_space(const Text& drive) {
  ULARGE_INTEGER available{}, total{}, free{};
  const Text root = drive + u"\\";
  // Without this a missing floppy or card reader shows a system dialog.
  const UINT old_mode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  const BOOL ok = GetDiskFreeSpaceExW(wide(root), &available, &total, &free);
  SetErrorMode(old_mode);
  if (!ok) return std::nullopt;
  return available.QuadPart;
}

RegistryFolder WindowsDesktop::registry_record_folder() {
  return read_registry_record_folder();
}

}  // namespace vostrel
