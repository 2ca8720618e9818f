/*
 * Implements a reference-counted IDropSource that drops when the button that started the drag is
 * released, and cancels on Escape or on a press of any other mouse button.
 */
#include "window/drop_source.h"

namespace vostrel {

ComRef<DropSource> DropSource::for_button(int button) {
  // 2 maps to the right button and 4 to the middle; any other value goes to the left.
  const DWORD key = button == 2 ? MK_RBUTTON : button == 4 ? MK_MBUTTON : MK_LBUTTON;
  return ComRef<DropSource>::adopt(new DropSource(key));
}

HRESULT DropSource::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IDropSource) {
    *out = static_cast<IDropSource*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG DropSource::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG DropSource::Release() {
  // The object may delete itself here, so the count returned comes from the local and not the
  // member.
  const LONG left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT DropSource::QueryContinueDrag(BOOL escape_pressed, DWORD key_state) {
  constexpr DWORD kButtons = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;
  if (escape_pressed || (key_state & kButtons & ~button_)) return DRAGDROP_S_CANCEL;
  if (!(key_state & button_)) return DRAGDROP_S_DROP;
  return S_OK;
}

HRESULT DropSource::GiveFeedback(DWORD) { return DRAGDROP_S_USEDEFAULTCURSORS; }

}  // namespace vostrel
