// Form1 as designed: the window, its controls, tooltips, pop-up menu and
// stacking order.
#include <windows.h>

#include <commctrl.h>

#include "text/wide.h"
#include "window/controls/top_level_window.h"
#include "window/main_window/form1.h"
#include "window/main_window/form1_ids.h"
#include "window/main_window/form1_pictures.h"
#include "window/shell/unexpected_error.h"

namespace vostrel {
namespace {

// The class name is registered only once, by the function-local static in create.
constexpr wchar_t kWindowClass[] = L"VostrelForm1";
// The client area as designed, in twips: create converts it to pixels at the screen's DPI and lets
// AdjustWindowRectEx add the frame, so the client area has this size. At 96 dots per inch (15
// twips a pixel) that is about 793 by 417 pixels.
constexpr float kDesignClientWidth = 11895;
constexpr float kDesignClientHeight = 6255;

// A negative height asks for a character height rather than a cell height: 9 points at 96 dots per
// inch is MulDiv(9, 96, 72) = 12, so -12 pixels.
HFONT create_list_font(const Dpi& dpi) {
  // A fixed-pitch Japanese font: two-byte characters are exactly two cells wide.
  return CreateFontW(-MulDiv(9, dpi.dots_per_inch, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN,
                     L"ＭＳ ゴシック");
}

// Uses the system's message-box font, so the controls follow the user's font size. cbSize must be
// set before SystemParametersInfoW fills the structure.
HFONT create_ui_font() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  return CreateFontIndirectW(&metrics.lfMessageFont);
}

// Each SetWindowPos puts the control just behind the one placed before it, and the first goes to
// the top. Where controls overlap, such as the progress bar lying over List1, the one listed
// earlier is drawn on top.
void apply_stacking_order(Form1& form) {
  // Frontmost first. Children created later would otherwise lie behind.
  const Control* front_to_back[] = {&form.progress_bar1, &form.find_bar,    &form.list3, &form.tline1[2],
                                    &form.tline1[1],     &form.tline1[0],   &form.text2, &form.text1,
                                    &form.file1,         &form.status_bar1, &form.list1, &form.frame1};
  HWND after = HWND_TOP;
  for (const Control* c : front_to_back) {
    SetWindowPos(c->hwnd(), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = c->hwnd();
  }
  // The frame's controls are siblings of each other, not of the window's children, so they are
  // ordered in a chain of their own starting again from HWND_TOP.
  const Control* frame_front_to_back[] = {&form.combo1,   &form.command1, &form.command2, &form.check1,
                                          &form.command3, &form.command4, &form.command5, &form.command6};
  after = HWND_TOP;
  for (const Control* c : frame_front_to_back) {
    SetWindowPos(c->hwnd(), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = c->hwnd();
  }
}

// Hands a notification code to the control with that id, whose notify turns it into the control's
// hooks (on_click and the like). Any id not listed is dropped.
void route_command(Form1& form, int id, int code) {
  switch (id) {
    case kList1: form.list1.notify(code); break;
    case kList3: form.list3.notify(code); break;
    case kCommand1: form.command1.notify(code); break;
    case kCommand2: form.command2.notify(code); break;
    case kCommand3: form.command3.notify(code); break;
    case kCommand4: form.command4.notify(code); break;
    case kCommand5: form.command5.notify(code); break;
    case kCommand6: form.command6.notify(code); break;
    default: break;  // File1's click and the boxes' edits change only themselves
  }
}

// TTF_IDISHWND makes uId the control's handle and the tool its whole window. TTF_SUBCLASS lets the
// tooltip read the control's mouse messages itself, so nothing has to relay them. info.hwnd is the
// control's parent, which for the command buttons is frame1. The char16_t texts are cast because
// both types are 16-bit UTF-16 on Windows.
void create_tooltips(Form1& form) {
  // Owned by the window, it goes with it.
  const HWND tooltips = CreateWindowExW(
      WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
      CW_USEDEFAULT, CW_USEDEFAULT, form.hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
  const struct {
    const Control* control;
    const char16_t* tip;
  } tips[] = {
      {&form.list3, u"履歴　クリックで選択　Wクリックで履歴から削除"},
      {&form.command1, u"タイトル、プロテクト変更"},
      {&form.command2, u"これを削除します"},
      {&form.command3, u"表示列数変更"},
      {&form.command4, u"表示リフレッシュ"},
      {&form.command5, u"該当フォルダを開きます"},
  };
  for (const auto& t : tips) {
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = GetParent(t.control->hwnd());
    info.uId = reinterpret_cast<UINT_PTR>(t.control->hwnd());
    info.lpszText = const_cast<wchar_t*>(reinterpret_cast<const wchar_t*>(t.tip));
    SendMessageW(tooltips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  }
}

// "2列" starts checked, which matches list1.set_columns(2) and command3's caption "2". The text
// after \t is only displayed, right-aligned, and the menu does not act on those keys. The submenus
// belong to the popup, so DestroyMenu on the popup also frees them.
HMENU create_popup_menu() {
  HMENU columns = CreatePopupMenu();
  AppendMenuW(columns, MF_STRING, kMnuCol1, L"1列");
  AppendMenuW(columns, MF_STRING | MF_CHECKED, kMnuCol2, L"2列");
  AppendMenuW(columns, MF_STRING, kMnuCol3, L"3列");
  AppendMenuW(columns, MF_STRING, kMnuCol4, L"4列");
  HMENU target = CreatePopupMenu();
  AppendMenuW(target, MF_STRING, kMnuWGno, L".gno");
  AppendMenuW(target, MF_STRING, kMnuWMpg, L".mpg");
  AppendMenuW(target, MF_STRING, kMnuWFld, L"フォルダ");
  HMENU popup = CreatePopupMenu();
  AppendMenuW(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(columns), L"表示列");
  AppendMenuW(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(target), L"対象");
  AppendMenuW(popup, MF_STRING, kMnuMod, L"修正(&M)\tF4");
  AppendMenuW(popup, MF_STRING, kMnuDel, L"削除(&D)\tShift+Del");
  AppendMenuW(popup, MF_STRING, kMnuRef, L"再読み込み(&R)\tF5");
  AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(popup, MF_STRING, kMnuFind, L"検索(&F)...\tCtrl+F");
  AppendMenuW(popup, MF_STRING, kMnuSelectAll, L"すべて選択(&A)\tCtrl+A");
  AppendMenuW(popup, MF_STRING, kMnuDeleteSelected, L"選択した録画を削除(&S)...\tCtrl+Del");
  AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(popup, MF_STRING, kMnuRecordFolder, L"録画フォルダの容量と点検(&V)...\tCtrl+I");
  AppendMenuW(popup, MF_STRING, kMnuPictures, L"チャプター画像(&P)...\tCtrl+P");
  return popup;
}

}  // namespace

// The members that hold references to controls and settings are built here, before any window
// exists. This works because those controls and settings are declared earlier in the class.
// scan_view_ reads config_.sorted, not config, because config has already been moved into config_.
Form1::Form1(ProgramConfig config, Desktop& desktop)
    : config_(std::move(config)),
      desktop_(desktop),
      focus_(hwnd_, list1,
             {&list1, &file1, &command6, &command5, &command4, &command3, &check1, &command2, &command1, &text1,
              &combo1, &text2, &list3}),
      scan_view_(list1, progress_bar1, config_.sorted),
      selection_sum_(hwnd_, list1, dir1, settings.recordfolder, scan_view_.video_sizes(), status_bar1),
      find_(find_bar, list1, dir1, settings.recordfolder, scopes_, scan_view_) {
  // Scopes switch the controls through set_controls_enabled, so their disabling nests with every
  // other caller's.
  scopes_.set_controls_enabled = [this](bool enabled) { set_controls_enabled(enabled); };
  // When the busy command ends, a close that waited for it is posted rather than run. It is then
  // handled from the message loop after the command has unwound.
  scopes_.busy_ended = [this] {
    command_ended();
    if (scopes_.take_waiting_close()) PostMessageW(hwnd_, WM_CLOSE, 0, 0);
  };
  find_.idle = [this] { return idle(); };
  find_.relayout = [this] { resize(); };
  scan_view_.on_message_box = [this](const Text& text, UINT flags) { message_box(text, flags); };
  scan_view_.on_set_controls_enabled = [this](bool enabled) { set_controls_enabled(enabled); };
  scan_view_.on_event_turn = [this] { run_event_turn(); };
  // A scan is about to clear List1. The record folder window's rows, the bodies read for find and
  // the selection sum's work all refer to the old lines.
  scan_view_.on_clear = [this] {
    record_folder_list_changed();
    find_.forget_bodies();
    selection_sum_.abandon();
  };
}

// The error handler captures this, so it is removed first. Destroying the window sends
// WM_NCDESTROY, which resets hwnd_. The fonts are deleted only after the controls that use them
// are gone.
Form1::~Form1() {
  set_unexpected_error_handler(nullptr);
  if (hwnd_) DestroyWindow(hwnd_);
  if (popup_menu_) DestroyMenu(popup_menu_);
  if (list_font_) DeleteObject(list_font_);
  if (ui_font_) DeleteObject(ui_font_);
}

// If the first registration failed, the static keeps 0, and this create and every later one return
// false.
bool Form1::create() {
  static const ATOM registered = register_top_level_class(kWindowClass, &Form1::procedure);
  if (!registered) return false;

  dpi_ = screen_dpi();
  // Said in a box, and the program ends: see unexpected_error.h.
  set_unexpected_error_handler([this](const Text& what) {
    message_box(u"予期しないエラーが起きたため、" + config_.name + u" を終了します。\r(" + what + u")",
                MB_OK | MB_ICONERROR);
    // The message loop ends with exit code 3 once it takes the WM_QUIT this posts.
    PostQuitMessage(3);
  });

  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  RECT outer{0, 0, dpi_.to_pixels(kDesignClientWidth), dpi_.to_pixels(kDesignClientHeight)};
  AdjustWindowRectEx(&outer, style, FALSE, WS_EX_CONTROLPARENT);
  // Passing this as the creation parameter lets procedure store it on WM_NCCREATE. As a result
  // hwnd_ and the window's messages work while CreateWindowExW is still running.
  hwnd_ = CreateWindowExW(WS_EX_CONTROLPARENT, kWindowClass, wide(config_.caption), style, CW_USEDEFAULT,
                          CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                          GetModuleHandleW(nullptr), this);
  if (!hwnd_) return false;
  // The fonts must exist before create_controls, and the controls before the tooltips and the
  // stacking order, which need their handles.
  list_font_ = create_list_font(dpi_);
  ui_font_ = create_ui_font();
  create_controls();
  create_tooltips(*this);
  popup_menu_ = create_popup_menu();
  apply_stacking_order(*this);
  // Ticks once a second. Each tick updates the status bar's clock through WM_TIMER.
  SetTimer(hwnd_, kClockTimer, 1000, nullptr);
  return true;
}

// The rectangles are left, top, width and height in twips. The frame's controls are placed
// relative to frame1. The find bar gets no rectangle: it is placed when shown.
void Form1::create_controls() {
  const Dpi& d = dpi_;
  progress_bar1.create(hwnd_, {3120, 1080, 5895, 375}, d, kProgressBar1);
  find_bar.create(hwnd_, d, kFindBar, ui_font_);

  list3.create(hwnd_, {1920, 0, 9855, 240}, d, kList3, WS_VISIBLE | LBS_MULTICOLUMN, ListBox::Selection::single);
  list3.set_font(list_font_);
  list3.set_columns(5);

  const float tline_lefts[3] = {6480, 7440, 8280};
  const int tline_ids[3] = {kTline1_0, kTline1_1, kTline1_2};
  for (int i = 0; i < 3; ++i) {
    // Disabled, so they take neither the focus nor clicks.
    tline1[i].create(hwnd_, {tline_lefts[i], 240, 150, 2175}, d, tline_ids[i], u"", false);
    tline1[i].set_enabled(false);
  }
  text2.create(hwnd_, {120, 705, 1695, 270}, d, kText2, u"Text2", true);
  text1.create(hwnd_, {120, 0, 1695, 615}, d, kText1, u"Text1", true);

  file1.create(hwnd_, {3240, 2520, 4335, 990}, d, kFile1);
  status_bar1.create(hwnd_, d, kStatusBar1);

  // Extended selection lets a user select many lines. The list sorts its own lines only when the
  // configuration asks for it.
  list1.create(hwnd_, {1920, 240, 9855, 2220}, d, kList1,
               WS_VISIBLE | WS_HSCROLL | LBS_MULTICOLUMN | (config_.sorted ? LBS_SORT : 0),
               ListBox::Selection::extended);
  list1.set_font(list_font_);
  list1.set_columns(2);
  // Subclassed by swapping its window procedure, not with SetWindowSubclass:
  // under Wine that costs a wineserver round trip for every message, which
  // is a second of the scan for the lines of a large record folder.
  SetWindowLongPtrW(list1.hwnd(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // SetWindowLongPtrW returns the list box's own procedure, which is kept for list1_procedure to
  // pass messages on to. GWLP_USERDATA is set first, so the first message through the new
  // procedure can already find this.
  list1_base_procedure_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(list1.hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Form1::list1_procedure)));

  frame1.create(hwnd_, {120, 960, 1695, 2295}, d, kFrame1);
  HWND f = frame1.hwnd();
  combo1.create(f, {120, 1920, 1455, 300}, d, kCombo1, u"Combo1");
  command1.create(f, {120, 960, 1455, 375}, d, kCommand1, u"修正");
  command2.create(f, {120, 1440, 1455, 375}, d, kCommand2, u"削除");
  check1.create(f, {120, 120, 1095, 255}, d, kCheck1, u"プロテクト");
  command3.create(f, {120, 480, 375, 375}, d, kCommand3, u"2");
  command4.create(f, {600, 480, 375, 375}, d, kCommand4, u"R");
  command5.create(f, {1080, 480, 375, 375}, d, kCommand5, u"F");
  command6.create(f, {1200, 120, 255, 255}, d, kCommand6, u"w");

  // List1 and List3 keep the fixed-pitch list font, and the find bar got ui_font_ when it was
  // created.
  Control* ui_font_users[] = {&text1, &text2, &tline1[0], &tline1[1], &tline1[2], &file1, &status_bar1,
                              &combo1, &command1, &command2, &check1, &command3, &command4, &command5, &command6};
  for (Control* c : ui_font_users) c->set_font(ui_font_);

  // A click on List1 also moves the pictures window to the clicked line.
  list1.on_click = [this] {
    list1_click();
    pictures_follow_line(*this);
  };
  list1.on_double_click = [this] { list1_double_click(); };
  list3.on_click = [this] { list3_click(); };
  list3.on_double_click = [this] { list3_double_click(); };
  command1.on_click = [this] { edit_command(); };
  command2.on_click = [this] { delete_command(); };
  command3.on_click = [this] { column_button_click(); };
  command4.on_click = [this] { refresh_command(); };
  command5.on_click = [this] { related_files_command(); };
  command6.on_click = [this] { list_log_command(); };
  file1.on_mouse_down = [this](int button) { file1_mouse_down(button); };
  list1.on_selection_change = [this] { selection_sum_.note_change(); };
  find_bar.on_text_change = [this] { find_.text_changed(); };
  find_bar.on_next = [this] { find_.next(); };
  find_bar.on_previous = [this] { find_.previous(); };
  find_bar.on_select_all = [this] { find_.select_all(); };
  // Closing the bar, like find's other actions, waits until no command runs.
  find_bar.on_close = [this] {
    if (idle()) find_.hide_bar();
  };
}

void Form1::show(int show_command) {
  ShowWindow(hwnd_, show_command);
  UpdateWindow(hwnd_);
  // Puts the focus on the first control, since showing the window alone does not.
  move_focus(true);
}

// Messages that arrive before WM_NCCREATE find no pointer and get the default handling.
LRESULT CALLBACK Form1::procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    auto* self = static_cast<Form1*>(create->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Form1*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
  // The last resort for what a handler lets escape: see unexpected_error.h.
  return guarded([&] { return self->handle(message, wparam, lparam); });
}

LRESULT Form1::handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      // An lparam of 0 means the command came from a menu, not a control.
      if (lparam == 0) run_menu_command(LOWORD(wparam));
      else route_command(*this, LOWORD(wparam), HIWORD(wparam));
      return 0;
    case WM_TIMER:
      if (wparam == kTimer1) status_tick();
      else if (wparam == kClockTimer) status_bar1.update_clock();
      else if (wparam == kSelectionSumTimer) selection_sum_.continue_sum();
      return 0;
    // Both messages are posted by the selection sum. kSelectionSumSlice resumes a sum done in
    // slices.
    case kSelectionChanged:
      selection_sum_.update();
      return 0;
    case kSelectionSumSlice:
      selection_sum_.continue_sum();
      return 0;
    // WM_SIZE arrives during CreateWindowExW, before List1 exists. A minimized window has no
    // client area to lay out.
    case WM_SIZE:
      if (status_bar1.hwnd()) status_bar1.fit();
      if (wparam != SIZE_MINIMIZED && list1.hwnd()) resize();
      return 0;
    case WM_CTLCOLORSTATIC:
      // check1 is painted with the brush its paint_background returns. Other statics get the
      // default.
      if (reinterpret_cast<HWND>(lparam) == check1.hwnd()) {
        return reinterpret_cast<LRESULT>(check1.paint_background(reinterpret_cast<HDC>(wparam)));
      }
      break;
    case WM_ACTIVATE:
      // Deactivation stores the focused control so it can be given back later.
      if (LOWORD(wparam) == WA_INACTIVE) {
        focus_.remember();
        break;
      }
      // Activated, and not minimized: the remembered control gets the focus
      // back, unless a command runs with the controls off.
      if (HIWORD(wparam) == 0 && !focus_.controls_held_off()) {
        focus_.give_back(true);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      // The frame itself has no use for the keys: they go to a control.
      focus_.give_back(true);
      return 0;
    case WM_GETMINMAXINFO:
      // When the user resizes it: wide enough for the find bar to show its
      // buttons and result whole beside a field of ten characters.
      if (find_bar.hwnd() && !setting_geometry_) {
        // ptMinTrackSize is in pixels, so the twips width is converted.
        reinterpret_cast<MINMAXINFO*>(lparam)->ptMinTrackSize.x = dpi_.to_pixels(minimum_form_width());
      }
      return 0;
    case WM_CLOSE:
      // Not passed to DefWindowProcW, so the window goes only through close_window.
      close_window();
      return 0;
    case WM_DESTROY:
      // The record folder window goes with the main window.
      if (record_folder_window_) record_folder_window_->close();
      if (pictures_window_) pictures_window_->close();
      KillTimer(hwnd_, kTimer1);
      KillTimer(hwnd_, kClockTimer);
      KillTimer(hwnd_, kSelectionSumTimer);
      // Only the window marked as ending the program stops the message loop.
      if (ends_program_) PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY: {
      // The last message. hwnd_ is cleared so the destructor does not destroy the window again,
      // and the saved handle finishes the default handling.
      HWND gone = hwnd_;
      hwnd_ = nullptr;
      return DefWindowProcW(gone, message, wparam, lparam);
    }
  }
  // Messages not handled above, and those that break out of the switch, get the default handling.
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace vostrel
