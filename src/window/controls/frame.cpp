#include "window/controls/frame.h"

namespace vostrel {
namespace {
constexpr wchar_t kFrameClass[] = L"VostrelFrame";
}

void Frame::create(HWND parent, const TwipsRect& place, const Dpi& dpi, int id) {
  static const ATOM registered = register_control_class(kFrameClass, &Frame::procedure);
  (void)registered;
  Control::create(parent, kFrameClass, WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, place, dpi, id);
}

LRESULT CALLBACK Frame::procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      return SendMessageW(GetParent(hwnd), message, wparam, lparam);
    case WM_PAINT: {
      // The border of a caption-less group box, drawn here: a group box child
      // would leave the frame's inside unpainted under its clip region.
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd, &paint);
      RECT client;
      GetClientRect(hwnd, &client);
      FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
      DrawEdge(dc, &client, EDGE_ETCHED, BF_RECT);
      EndPaint(hwnd, &paint);
      return 0;
    }
    default:
      return DefWindowProcW(hwnd, message, wparam, lparam);
  }
}

}  // namespace vostrel
