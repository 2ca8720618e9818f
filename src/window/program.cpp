/*
 * Runs the program: registers the common control classes, starts OLE, builds the main form over
 * the desktop, shows it if it loads, and runs the message loop, whose result becomes the exit
 * code.
 */
#include "window/program.h"

#include <windows.h>

#include <commctrl.h>
#include <ole2.h>

#include "window/desktop.h"
#include "window/form1.h"

namespace vostrel {

int run_program(const ProgramConfig& config, int show_command) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  // Dragging recordings out uses OLE on this thread.
  const HRESULT ole = OleInitialize(nullptr);
  int exit_code = 0;
  {
    WindowsDesktop desktop;
    Form1 form(config, desktop);
    if (!form.create()) return 1;
    if (form.load()) {
      form.show(show_command);
      exit_code = run_message_loop(form);
    }
  }
  // Only a successful OleInitialize is balanced here.
  if (SUCCEEDED(ole)) OleUninitialize();
  return exit_code;
}

}  // namespace vostrel
