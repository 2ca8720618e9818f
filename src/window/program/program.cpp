#include "window/program/program.h"

#include <windows.h>

#include <commctrl.h>
#include <ole2.h>

#include <chrono>

#include "window/main_window/form1.h"
#include "window/shell/desktop.h"
#include "window/shell/detached_threads.h"

namespace vostrel {
namespace {

// How long the end waits for a reading the record folder window let go of:
// one that was stopped ends at its next folder; one hung on a drive that
// does not answer may never end.
constexpr std::chrono::seconds kThreadsGrace{2};

}  // namespace

int run_program(const ProgramConfig& config, int show_command) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  // Dragging recordings out uses OLE on this thread.
  const HRESULT ole = OleInitialize(nullptr);
  int exit_code = 0;
  {
    WindowsDesktop desktop;
    {
      Form1 form(config, desktop);
      if (!form.create()) return 1;
      if (form.load()) {
        form.show(show_command);
        exit_code = run_message_loop(form);
      }
    }
    // Such a thread may still ask the desktop, and uses the program's static
    // objects, which the end destroys. One that does not end in time is
    // ended with the process, before any of that is destroyed. A thread
    // inside a call to a drive that does not answer may hold the process
    // until the call returns: the next copy may start meanwhile.
    if (!wait_for_detached_threads(kThreadsGrace)) {
      desktop.end_single_instance();
      ExitProcess(static_cast<UINT>(exit_code));
    }
  }
  if (SUCCEEDED(ole)) OleUninitialize();
  return exit_code;
}

}  // namespace vostrel
