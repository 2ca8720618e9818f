#pragma once
// The desktop services the window uses: message boxes, the single-instance
// check, free space, the registry, and (for the commands) the shell. Form1
// never calls them directly, so tests can answer message boxes from a script
// and record shell calls.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "settings/registry.h"
#include "text/text.h"

namespace vostrel {

class Desktop {
 public:
  virtual ~Desktop() = default;
  // MessageBoxW's flags and answer.
  virtual int message_box(HWND owner, const Text& text, const Text& title, UINT flags) = 0;
  // True when another copy of vostrel or vostrela is running.
  virtual bool another_copy_running() = 0;
  // Free bytes of a drive given as "D:"; empty when it cannot be read.
  virtual std::optional<uint64_t> free_space(const Text& drive) = 0;
  virtual RegistryFolder registry_record_folder() = 0;
};

// The real services.
class WindowsDesktop : public Desktop {
 public:
  ~WindowsDesktop() override;
  int message_box(HWND owner, const Text& text, const Text& title, UINT flags) override;
  bool another_copy_running() override;
  std::optional<uint64_t> free_space(const Text& drive) override;
  RegistryFolder registry_record_folder() override;

 private:
  HANDLE instance_mutex_ = nullptr;
};

}  // namespace vostrel
