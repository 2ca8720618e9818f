/*
 * Builds and lays out the find bar, a row of an edit field, a check box, four buttons and a result
 * label, all sized in twips from their own text in the bar's font. The window procedure finds the
 * FindBar through GWLP_USERDATA and routes WM_COMMAND to command, which calls the on_* callbacks
 * set by the owner. press_enter and move_focus give Enter and Tab a dialog's behaviour within the
 * row. set_find_text writes the field without raising the change callback.
 */
#include "window/main_window/find_bar.h"

#include <algorithm>

#include "text/wide.h"
#include "window/shell/unexpected_error.h"

namespace vostrel {
namespace {

constexpr wchar_t kFindBarClass[] = L"VostrelFindBar";
// Child control ids, numbered from 1; command tells the controls apart by them.
enum : int { kEdit = 1, kBody, kNext, kPrevious, kSelectAll, kClose, kResult };

constexpr float kMargin = 60;         // around the row, and between its controls
constexpr float kEditWidth = 2400;    // as wide as the field grows by itself; twice that at most
constexpr float kButtonPadding = 300; // beside a caption
constexpr float kCheckPadding = 360;  // the box and its gap
constexpr float kEditPadding = 180;   // the field's border and inner margins
// The field gives way first, down to about ten full-width characters.
constexpr char16_t kNarrowestFind[] = u"ＮＨＫスペシャル番組";
// The widest result the bar says.
constexpr char16_t kWidestResult[] = u"10,000 件";

}  // namespace

void Label::create(HWND parent, const TwipsRect& place, const Dpi& dpi, int id) {
  Control::create(parent, L"STATIC", WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_CENTERIMAGE | SS_NOPREFIX, 0, place, dpi, id);
}

void FindBar::create(HWND parent, const Dpi& dpi, int id, HFONT font) {
  static const ATOM registered = register_control_class(kFindBarClass, &FindBar::procedure);
  (void)registered;
  font_ = font;
  // Hidden as designed: only the find command shows it.
  Control::create(parent, kFindBarClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, {0, 0, 9855, kHeight}, dpi, id);
  // Stored before the children are made, so the procedure can reach this object for every
  // WM_COMMAND they send.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // Placeholder places; place sets the real ones from the measured widths.
  const TwipsRect none{0, 0, 100, 100};
  edit.create(hwnd_, none, dpi, kEdit, u"", false);
  body.create(hwnd_, none, dpi, kBody, u"本文も検索");
  next.create(hwnd_, none, dpi, kNext, u"次を検索");
  previous.create(hwnd_, none, dpi, kPrevious, u"前を検索");
  select_all.create(hwnd_, none, dpi, kSelectAll, u"すべて選択");
  close.create(hwnd_, none, dpi, kClose, u"閉じる");
  result_.create(hwnd_, none, dpi, kResult);
  Control* all[] = {&edit, &body, &next, &previous, &select_all, &close, &result_};
  for (Control* c : all) c->set_font(font);
}

float FindBar::text_twips(const Text& text) const {
  HDC dc = GetDC(hwnd_);
  HGDIOBJ old = SelectObject(dc, font_);
  SIZE size{};
  GetTextExtentPoint32W(dc, wide(text), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  // Pixels go back to twips so the layout holds at any DPI.
  return dpi_->to_twips(size.cx);
}

FindBar::Widths FindBar::widths() const {
  Widths w;
  w.check = text_twips(body.text()) + kCheckPadding;
  const Button* buttons[] = {&next, &previous, &select_all, &close};
  for (const Button* b : buttons) w.buttons += text_twips(b->text()) + kButtonPadding + kMargin;
  // The result column fits the larger of the widest count and the not-found message.
  w.result = std::max(text_twips(kWidestResult), text_twips(u"見つかりません"));
  w.least_edit = text_twips(kNarrowestFind) + kEditPadding;
  return w;
}

float FindBar::minimum_width() const {
  const Widths w = widths();
  // A margin on both sides plus one after the field; w.buttons already includes one margin after
  // each button.
  return 2 * kMargin + w.least_edit + kMargin + w.check + w.buttons + w.result;
}

void FindBar::place(float left, float top, float width) {
  move({left, top, width, kHeight});
  const float row = kHeight - 2 * kMargin;
  const Widths w = widths();
  const float check_width = w.check;
  Button* buttons[] = {&next, &previous, &select_all, &close};
  // What is left for the field and the result together, the result taking at least 1600 twips. At
  // width 9855 with a 1500-twip check box and 4000 of buttons, rest is 9855 − 120 − 1500 − 60 −
  // 4000 = 4175; with a result under 1600, the field gets 2575, if that is above its least width.
  const float rest = width - 2 * kMargin - check_width - kMargin - w.buttons;
  // The buttons and the result text stay whole: the field gives way first,
  // down to its least width, and grows to twice its usual width at most.
  const float edit_width = std::clamp(rest - std::max(w.result, 1600.0f), w.least_edit,
                                      std::max(w.least_edit, 2 * kEditWidth));
  float x = kMargin;
  edit.move({x, kMargin, edit_width, row});
  x += edit_width + kMargin;
  body.move({x, kMargin, check_width, row});
  x += check_width + kMargin;
  for (Button* b : buttons) {
    const float w = text_twips(b->text()) + kButtonPadding;
    b->move({x, kMargin, w, row});
    x += w + kMargin;
  }
  // The label takes whatever remains and can be narrower than its measured width when the field is
  // at its least; it is never negative.
  result_.move({x, kMargin, std::max(0.0f, width - x - kMargin), row});
}

void FindBar::set_find_text(const Text& text) {
  // The flag keeps command from reporting the EN_CHANGE caused by this write as the user's typing.
  setting_text_ = true;
  edit.set_text(text);
  setting_text_ = false;
  // Selects the whole text, 0 to -1, so typing replaces it.
  SendMessageW(edit.hwnd(), EM_SETSEL, 0, -1);
}

void FindBar::focus_edit() {
  SetFocus(edit.hwnd());
  SendMessageW(edit.hwnd(), EM_SETSEL, 0, -1);
}

void FindBar::set_controls_enabled(bool enabled, bool keep_field) {
  Control* all[] = {&edit, &body, &next, &previous, &select_all, &close};
  // With keep_field, the edit stays usable while the rest are off.
  for (Control* c : all) c->set_enabled(enabled || (keep_field && c == &edit));
}

bool FindBar::has_focus() const {
  const HWND focus = GetFocus();
  return focus && (focus == hwnd_ || IsChild(hwnd_, focus));
}

void FindBar::move_focus(bool forward) {
  const Control* order[] = {&edit, &body, &next, &previous, &select_all, &close};
  constexpr int n = sizeof order / sizeof order[0];
  const HWND focus = GetFocus();
  // Stays -1 when the focus is outside the six controls, for example on the result label.
  int at = -1;
  for (int i = 0; i < n; ++i) {
    if (order[i]->hwnd() == focus) at = i;
  }
  for (int step = 1; step <= n; ++step) {
    // Adding 2n keeps the sum non-negative before the modulo. With no current control, forward
    // starts at 0 and backward at n-1: with n = 6, (−1 + 1 + 12) % 6 = 0 and (0 − 1 + 12) % 6 = 5.
    // Disabled controls are skipped, and if all are disabled the focus stays where it is.
    const int i = ((at < 0 ? (forward ? -1 : 0) : at) + (forward ? step : -step) + 2 * n) % n;
    if (IsWindowEnabled(order[i]->hwnd())) {
      SetFocus(order[i]->hwnd());
      if (order[i] == &edit) SendMessageW(edit.hwnd(), EM_SETSEL, 0, -1);
      return;
    }
  }
}

void FindBar::press_enter() {
  const HWND focus = GetFocus();
  // Enter acts on the focused button; anywhere else, including the field and the check box, it
  // searches forward.
  if (focus == previous.hwnd() && on_previous) on_previous();
  else if (focus == select_all.hwnd() && on_select_all) on_select_all();
  else if (focus == close.hwnd() && on_close) on_close();
  else if (on_next) on_next();
}

void FindBar::command(int id, int code) {
  if (id == kEdit) {
    if (code == EN_CHANGE && !setting_text_ && on_text_change) on_text_change();
    return;
  }
  // Apart from the field's EN_CHANGE, only button clicks lead anywhere; other notification codes
  // are ignored.
  if (code != BN_CLICKED) return;
  const std::function<void()>* action = nullptr;
  switch (id) {
    case kNext: action = &on_next; break;
    case kPrevious: action = &on_previous; break;
    case kSelectAll: action = &on_select_all; break;
    case kClose: action = &on_close; break;
    default: return;  // the check box only changes itself
  }
  if (*action) (*action)();
}

LRESULT CALLBACK FindBar::procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // The pointer is zero until create stores it, so messages before then go to DefWindowProcW.
  auto* self = reinterpret_cast<FindBar*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_COMMAND && self) {
    return guarded([&] {
      self->command(LOWORD(wparam), HIWORD(wparam));
      return LRESULT{0};
    });
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace vostrel
