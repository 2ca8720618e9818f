/*
 * Builds the drag source for a mouse button and answers OLE's polling during a drag: drop, cancel
 * or go on, always with the default cursors.
 */
#include "window/shell/drop_source.h"

namespace vostrel {

ComRef<DropSource> DropSource::for_button(int button) {
  // Any number but 2 and 4, 1 included, maps to the left button.
  const DWORD key = button == 2 ? MK_RBUTTON : button == 4 ? MK_MBUTTON : MK_LBUTTON;
  return ComRef<DropSource>::adopt(new DropSource(key));
}

HRESULT DropSource::QueryContinueDrag(BOOL escape_pressed, DWORD key_state) {
  constexpr DWORD kButtons = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;
  if (escape_pressed || (key_state & kButtons & ~button_)) return DRAGDROP_S_CANCEL;
  if (!(key_state & button_)) return DRAGDROP_S_DROP;
  return S_OK;
}

HRESULT DropSource::GiveFeedback(DWORD) { return DRAGDROP_S_USEDEFAULTCURSORS; }

}  // namespace vostrel
