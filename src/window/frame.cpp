/*
 * A plain child window that groups controls. It registers its class once and draws its border with
 * a caption-less group box. It passes its children's notifications and colour requests up to its
 * own parent, so the parent handles them as if the controls were its own.
 */
#include "window/frame.h"

namespace vostrel {
namespace {
constexpr wchar_t kFrameClass[] = L"VostrelFrame";
}

void Frame::create(HWND parent, const TwipsRect& place, const Dpi& dpi, int id) {
  // The static initialiser registers the class once per process, on the first create.
  static const ATOM registered = [] {
    WNDCLASSEXW wc{sizeof wc};
    wc.lpfnWndProc = &Frame::procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kFrameClass;
    return RegisterClassExW(&wc);
  }();
  (void)registered;
  Control::create(parent, kFrameClass, WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, place, dpi, id);
  // The border: a group box without a caption, behind the frame's controls.
  RECT client{};
  GetClientRect(hwnd_, &client);
  // Starting the group box 90 twips above the client area hides the top space a group box keeps
  // for a caption.
  CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, -dpi.to_pixels(90), client.right,
                  client.bottom + dpi.to_pixels(90), hwnd_, nullptr, GetModuleHandleW(nullptr), nullptr);
}

LRESULT CALLBACK Frame::procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      // Forwarding the WM_CTLCOLOR messages lets the parent supply brushes, such as
      // CheckBox::paint_background, for controls inside the frame.
      return SendMessageW(GetParent(hwnd), message, wparam, lparam);
    default:
      return DefWindowProcW(hwnd, message, wparam, lparam);
  }
}

}  // namespace vostrel
