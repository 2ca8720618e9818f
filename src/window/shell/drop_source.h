#pragma once
// The source side of an OLE drag: it drops when the mouse button that
// started the drag is released, and gives up on Escape or when another
// button is pressed as well.
#include <windows.h>

#include <ole2.h>

#include "window/shell/com_object.h"
#include "window/shell/com_ref.h"

namespace vostrel {

class DropSource final : public ComObject<DropSource, IDropSource, IID_IDropSource> {
 public:
  // The button as the window's events number it: 1 left, 2 right, 4 middle.
  static ComRef<DropSource> for_button(int button);

  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape_pressed, DWORD key_state) override;
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override;

 private:
  friend class ComObject<DropSource, IDropSource, IID_IDropSource>;
  explicit DropSource(DWORD button) : button_(button) {}
  ~DropSource() = default;
  DWORD button_;  // MK_LBUTTON, MK_RBUTTON or MK_MBUTTON
};

}  // namespace vostrel
