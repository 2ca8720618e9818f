// The record folder window itself: made, switched between pages, its keys,
// and the focus it keeps across activations (its layout is in
// record_folder_layout.cpp).
#include "window/record_folder/record_folder_window.h"

#include <commctrl.h>

#include <algorithm>
#include <cwctype>

#include "text/wide.h"
#include "window/controls/top_level_window.h"
#include "window/shell/unexpected_error.h"

namespace vostrel {
namespace {

// The class is registered once per process, under this name, by open.
constexpr wchar_t kWindowClass[] = L"VostrelRecordFolder";

// Child control ids start at 1, and command matches them through WM_COMMAND's low word. The lists
// take their own ids from kFirstListId.
enum : int {
  kTabs = 1,
  kHeading,
  kDiskBar,
  kProgress,
  kState,
  kPlanSizeLabel,
  kPlanSize,
  kPlanKeepLabel,
  kPlanKeep,
  kPlanButton,
  kPlanMessage,
  kPlanText,
  kAdvice,
  kSelectButton,
  kReadButton,
};

// The tabs' captions, whose access keys Alt and the letter reach.
struct TabCaption {
  const char16_t* text;
  wchar_t key;
};
// The index of each entry is cast to Page, so the order must match the page numbers and the tabs
// inserted in create_controls.
constexpr TabCaption kTabCaptions[RecordFolderWindow::kPages] = {
    {u"シリーズ(&E)", L'E'}, {u"大きい順(&O)", L'O'}, {u"空きを作る(&M)", L'M'}, {u"点検(&K)", L'K'}};

// Each control starts as 100 by 100 at the origin until layout places it. SS_NOPREFIX makes an
// ampersand show as written.
void make_static(Control& control, HWND parent, const Dpi& dpi, int id, DWORD style = 0) {
  control.create(parent, L"STATIC", WS_VISIBLE | SS_NOPREFIX | style, 0, {0, 0, 100, 100}, dpi, id);
}

}  // namespace

RecordFolderWindow::RecordFolderWindow(Desktop& desktop, Setup setup) : desktop_(desktop), setup_(std::move(setup)) {}

// Once the window is already gone, close only stops any reading that is left.
RecordFolderWindow::~RecordFolderWindow() { close(); }

// Creates the window, its controls and its first reading, in that order. When the window is
// already open, it is only brought forward and the new snapshot is not used.
bool RecordFolderWindow::open(HWND main_window, RecordFolderSnapshot snapshot) {
  if (hwnd_) {
    bring_forward();
    return true;
  }
  // The static makes registration happen once; a failed registration makes every later open fail
  // too.
  static const ATOM registered = register_top_level_class(kWindowClass, &RecordFolderWindow::procedure);
  if (!registered) return false;
  dpi_ = setup_.dots_per_inch > 0 ? Dpi{setup_.dots_per_inch} : screen_dpi();
  // Not owned by the main window: an owned window always stands above its
  // owner and would hide the list that "一覧で選択" fills. Its own taskbar button.
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  // The window receives this as its create parameter. procedure sets hwnd_ from it on WM_NCCREATE,
  // before CreateWindowExW returns.
  hwnd_ = CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_APPWINDOW, kWindowClass, wide(setup_.caption), style,
                          CW_USEDEFAULT, CW_USEDEFAULT, 400, 300, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (!hwnd_) return false;
  create_controls();
  place_beside(main_window);  // sized by the controls' texts, so after them
  layout();
  show_page(kSeriesPage);
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  SetFocus(lists_[kSeriesPage].hwnd());
  // The reading starts last, so its messages find the controls and pages already made.
  start_reading(std::move(snapshot));
  return true;
}

void RecordFolderWindow::bring_forward() {
  if (!hwnd_) return;
  if (IsIconic(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
  SetForegroundWindow(hwnd_);
}

// Stopping the reading first releases the thread's hold on the window handle. DestroyWindow ends
// in WM_NCDESTROY, which clears hwnd_ so that a later open creates the window anew.
void RecordFolderWindow::close() {
  stop_reading();
  if (hwnd_) DestroyWindow(hwnd_);
}

void RecordFolderWindow::create_controls() {
  const Dpi& d = dpi_;
  HFONT font = setup_.font;
  make_static(heading_, hwnd_, d, kHeading, SS_LEFTNOWORDWRAP | SS_PATHELLIPSIS);
  disk_bar_.create(hwnd_, d, kDiskBar, font);
  progress_.create(hwnd_, {0, 0, 100, 100}, d, kProgress);
  make_static(state_, hwnd_, d, kState, SS_LEFTNOWORDWRAP | SS_ENDELLIPSIS);
  tabs_ = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, 0, 0, 100, 100,
                          hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTabs)), GetModuleHandleW(nullptr), nullptr);
  for (int i = 0; i < kPages; ++i) {
    // The caption's text is copied into a buffer whose pointer the insert message reads, at tab
    // index i.
    std::wstring caption = to_wstring(kTabCaptions[i].text);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption.data();
    SendMessageW(tabs_, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
  set_up_pages();
  make_static(plan_size_label_, hwnd_, d, kPlanSizeLabel, SS_CENTERIMAGE);
  plan_size_label_.set_text(u"空ける容量 GB(&G):");
  plan_size_.create(hwnd_, {0, 0, 100, 100}, d, kPlanSize, u"", false);
  make_static(plan_keep_label_, hwnd_, d, kPlanKeepLabel, SS_CENTERIMAGE);
  plan_keep_label_.set_text(u"シリーズごとに残す新しい録画(&N):");
  // The keep field starts at "0", which start_reading reads as the default number to keep.
  plan_keep_.create(hwnd_, {0, 0, 100, 100}, d, kPlanKeep, u"0", false);
  plan_button_.create(hwnd_, {0, 0, 100, 100}, d, kPlanButton, u"提案(&P)");
  make_static(plan_message_, hwnd_, d, kPlanMessage);
  make_static(plan_text_, hwnd_, d, kPlanText);
  make_static(advice_, hwnd_, d, kAdvice);
  select_button_.create(hwnd_, {0, 0, 100, 100}, d, kSelectButton, u"一覧で選択(&S)");
  read_button_.create(hwnd_, {0, 0, 100, 100}, d, kReadButton, u"再読み込み(&R)");
  // The labels' access keys reach the edit after them.
  SetWindowLongW(plan_size_label_.hwnd(), GWL_STYLE, GetWindowLongW(plan_size_label_.hwnd(), GWL_STYLE) & ~SS_NOPREFIX);
  SetWindowLongW(plan_keep_label_.hwnd(), GWL_STYLE, GetWindowLongW(plan_keep_label_.hwnd(), GWL_STYLE) & ~SS_NOPREFIX);
  Control* all[] = {&heading_,     &state_,        &plan_size_label_, &plan_size_, &plan_keep_label_, &plan_keep_,
                    &plan_button_, &plan_message_, &plan_text_,       &advice_,    &select_button_,   &read_button_};
  // The whole list of controls above and the lists all take the font given by setup.
  for (Control* c : all) c->set_font(font);
  for (ReportList& l : lists_) l.set_font(font);
  SendMessageW(tabs_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  // The pages stand in front of the tabs, which would otherwise paint over
  // them; the Tab key goes by tab_order(), not by this order.
  SetWindowPos(tabs_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The tabs come first, then the plan fields on the plan page only, then the current page's list
// and the two buttons. On the series page, for example, the order is tabs, list, select, read.
std::vector<HWND> RecordFolderWindow::tab_order() const {
  std::vector<HWND> order{tabs_};
  if (current_page() == kPlanPage) {
    order.insert(order.end(), {plan_size_.hwnd(), plan_keep_.hwnd(), plan_button_.hwnd()});
  }
  order.insert(order.end(), {lists_[current_page()].hwnd(), select_button_.hwnd(), read_button_.hwnd()});
  return order;
}

// Moves the focus to the next or previous control in tab_order that is visible and enabled,
// wrapping at either end. If none qualifies, the focus stays where it is.
void RecordFolderWindow::move_focus(bool forward) {
  const std::vector<HWND> order = tab_order();
  const int n = static_cast<int>(order.size());
  const HWND focus = GetFocus();
  int at = -1;
  for (int i = 0; i < n; ++i) {
    if (order[static_cast<size_t>(i)] == focus) at = i;
  }
  for (int step = 1; step <= n; ++step) {
    // When the focus is outside the order, forward starts just before index 0 and backward starts
    // at 0, so the first step goes to the first or last control. Adding 2n keeps the sum
    // non-negative: with n of 4 and at 0, going backward gives (0 - 1 + 8) % 4, which is 3.
    const int i = ((at < 0 ? (forward ? -1 : 0) : at) + (forward ? step : -step) + 2 * n) % n;
    const HWND candidate = order[static_cast<size_t>(i)];
    if (IsWindowVisible(candidate) && IsWindowEnabled(candidate)) {
      SetFocus(candidate);
      // Entering an edit field selects all of its text, so typing replaces the text.
      if (candidate == plan_size_.hwnd() || candidate == plan_keep_.hwnd()) SendMessageW(candidate, EM_SETSEL, 0, -1);
      return;
    }
  }
}

RecordFolderWindow::Page RecordFolderWindow::current_page() const {
  const LRESULT at = SendMessageW(tabs_, TCM_GETCURSEL, 0, 0);
  // When the tabs report no selection or an index out of range, the series page is assumed.
  return at >= 0 && at < kPages ? static_cast<Page>(at) : kSeriesPage;
}

void RecordFolderWindow::show_page(Page page) {
  // Setting the selection this way sends no TCN_SELCHANGE notification, so page_changed is called
  // directly.
  SendMessageW(tabs_, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
  page_changed();
}

void RecordFolderWindow::page_changed() {
  const Page page = current_page();
  for (int i = 0; i < kPages; ++i) lists_[i].set_visible(i == page);
  Control* plan_controls[] = {&plan_size_label_, &plan_size_, &plan_keep_label_, &plan_keep_,
                              &plan_button_,     &plan_message_, &plan_text_};
  for (Control* c : plan_controls) c->set_visible(page == kPlanPage);
  advice_.set_visible(page == kCheckPage);
  clear_message();  // it was about the page left
  // The page's first control takes the focus, unless the tabs have it (the
  // arrow keys then go on switching pages).
  if (GetFocus() == tabs_) return;
  if (page == kPlanPage) {
    SetFocus(plan_size_.hwnd());
    SendMessageW(plan_size_.hwnd(), EM_SETSEL, 0, -1);
  } else {
    SetFocus(lists_[page].hwnd());
  }
}

// Handles only messages for this window or its children, and returns true for each one it
// consumes. Everything it does not handle goes to the dialog manager at the end.
bool RecordFolderWindow::pre_translate(MSG& message) {
  if (!hwnd_ || (message.hwnd != hwnd_ && !IsChild(hwnd_, message.hwnd))) return false;
  if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    if (message.wParam == VK_ESCAPE && !ctrl && !alt) {
      // First the reading; only then the window.
      if (reading()) {
        stop_reading();
        set_status(u"読み込みを止めました。F5 で読み直します。");
      } else {
        close();
      }
      return true;
    }
    if (message.wParam == VK_F5 && !ctrl && !alt && !shift) {
      read_again();
      return true;
    }
    if (message.wParam == VK_TAB && ctrl && !alt) {
      // Ctrl+Tab moves one page on and Ctrl+Shift+Tab one page back, by adding kPages - 1: from
      // page 0, that lands on page 3.
      show_page(static_cast<Page>((current_page() + (shift ? kPages - 1 : 1)) % kPages));
      return true;
    }
    if (message.wParam == VK_TAB && !alt) {
      // Plain Tab goes by tab_order rather than by the dialog manager, whose order follows the
      // z-order that create_controls changed.
      move_focus(!shift);
      return true;
    }
    if (message.wParam == VK_DELETE) return true;  // this window never deletes

    // Enter in the plan's edits proposes.
    if (message.wParam == VK_RETURN && (message.hwnd == plan_size_.hwnd() || message.hwnd == plan_keep_.hwnd())) {
      propose();
      return true;
    }
  }
  // A tab's access key, as the character it makes: the key itself goes on,
  // so that releasing Alt does not open the window's menu.
  if (message.message == WM_SYSCHAR && GetKeyState(VK_CONTROL) >= 0) {
    for (int i = 0; i < kPages; ++i) {
      if (towupper(static_cast<wint_t>(message.wParam)) == static_cast<wint_t>(kTabCaptions[i].key)) {
        show_page(static_cast<Page>(i));
        return true;
      }
    }
  }
  // Any other keys, such as the buttons' and labels' access keys, are handled as a dialog would
  // handle them.
  return IsDialogMessageW(hwnd_, &message) != FALSE;
}

void RecordFolderWindow::set_main_busy(bool busy) {
  main_busy_ = busy;
  // While the main window is busy, this whole window takes no input.
  if (hwnd_) EnableWindow(hwnd_, !busy);
}

void RecordFolderWindow::command(int id, int code) {
  // The layout is redone only when an error message was on show, because removing it can change
  // the height the plan text takes.
  if (code == EN_CHANGE && (id == kPlanSize || id == kPlanKeep)) {
    // What was said about the fields' old values no longer holds.
    if (!plan_message_.text().empty()) {
      plan_message_.set_text(u"");
      layout();
    }
    clear_message();
    return;
  }
  if (code != BN_CLICKED) return;
  switch (id) {
    case kPlanButton: propose(); break;
    case kSelectButton: select_in_main_list(); break;
    case kReadButton: read_again(); break;
    default: break;
  }
}

LRESULT RecordFolderWindow::notify(const NMHDR& header) {
  if (header.hwndFrom == tabs_) {
    // Page changes made by the user arrive here; each list's notifications are passed on to the
    // list that sent them.
    if (header.code == TCN_SELCHANGE) page_changed();
    return 0;
  }
  for (ReportList& l : lists_) {
    if (header.hwndFrom == l.hwnd()) return l.notify(header);
  }
  return 0;
}

LRESULT CALLBACK RecordFolderWindow::procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // This is the first message that carries the window object. Messages before it find no user data
  // and go to DefWindowProcW.
  if (message == WM_NCCREATE) {
    auto* self = static_cast<RecordFolderWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<RecordFolderWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
  // The last resort for what a handler lets escape: see unexpected_error.h.
  return guarded([&] { return self->handle(message, wparam, lparam); });
}

LRESULT RecordFolderWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      command(LOWORD(wparam), HIWORD(wparam));
      return 0;
    case WM_NOTIFY:
      return notify(*reinterpret_cast<const NMHDR*>(lparam));
    case WM_SIZE:
      // A WM_SIZE can come during CreateWindowExW, before the controls exist; the null tabs_ check
      // skips the layout then, and it is also skipped while minimized.
      if (wparam != SIZE_MINIMIZED && tabs_) layout();
      return 0;
    case WM_GETMINMAXINFO:
      if (tabs_) minimum_size(reinterpret_cast<MINMAXINFO*>(lparam)->ptMinTrackSize);
      return 0;
    case WM_ACTIVATE:
      // As a dialog keeps it: the control that had the focus gets it back.
      if (LOWORD(wparam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(hwnd_, focus)) saved_focus_ = focus;
      } else if (!HIWORD(wparam)) {
        const HWND target = saved_focus_ && IsWindow(saved_focus_) && IsWindowVisible(saved_focus_) &&
                                    IsWindowEnabled(saved_focus_)
                                ? saved_focus_
                                : lists_[current_page()].hwnd();
        SetFocus(target);
        // Returning here keeps DefWindowProcW from giving the focus to the frame instead.
        return 0;
      }
      break;
    // From the reading's thread; one of a reading let go of is ignored.
    case kReadProgressMessage:
      if (is_current(wparam)) reading_progress(reading_->take_progress());
      return 0;
    case kRecordsReadMessage:
      if (is_current(wparam)) records_read();
      return 0;
    case kPlanReadMessage:
      if (is_current(wparam)) default_plan_read();
      return 0;
    case kReadDoneMessage:
      if (is_current(wparam)) reading_done();
      return 0;
    case WM_CLOSE:
      // Closing goes through close, so the reading is let go of before the window is destroyed.
      close();
      return 0;
    // This is the last message the window gets. Clearing the handles lets open create the window
    // again, and the saved handle is used because hwnd_ is already null.
    case WM_NCDESTROY: {
      HWND gone = hwnd_;
      hwnd_ = nullptr;
      tabs_ = nullptr;
      saved_focus_ = nullptr;
      return DefWindowProcW(gone, message, wparam, lparam);
    }
  }
  // Any message not handled above goes to the default window procedure.
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace vostrel
