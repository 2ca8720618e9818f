// The record folder window's plan page: how much to free and how many of
// each series to keep, the proposal, and the figures under it. It proposes
// only; deleting stays with the main window's batch deletion, which checks
// each recording again.
#include <commctrl.h>

#include "catalogue/local_drive.h"
#include "records/japanese_words.h"
#include "records/plan_input.h"
#include "text/number_text.h"
#include "window/record_folder/record_folder_window.h"

namespace vostrel {
namespace {

// What a bad value of a field is told by, beside the field rather than in a
// box in the way.
Text size_error(PlanFieldError error) {
  if (error == PlanFieldError::too_large) {
    return u"空ける容量は " + group_thousands(static_cast<int64_t>(kMaxPlanGigabytes)) + u" GB までにしてください。";
  }
  return u"空ける容量は数字 (全角も可) と小数点で入力してください。";
}

Text keep_error(PlanFieldError error) {
  if (error == PlanFieldError::too_large) {
    return u"残す録画の数は " + group_thousands(kMaxKeepNewest) + u" までにしてください。";
  }
  return u"残す録画の数は 0 以上の整数で入力してください。";
}

}  // namespace

void RecordFolderWindow::fill_plan_defaults() {
  default_size_ = default_size_field(space_.drive);
  plan_size_.set_text(default_size_);
  plan_message_.set_text(u"");
}

void RecordFolderWindow::propose() {
  if (main_busy_) return;
  proposed_since_reading_ = true;
  const SizeField size = read_size_field(plan_size_.text());
  const CountField keep = read_count_field(plan_keep_.text());
  const Text error = size.error != PlanFieldError::none   ? size_error(size.error)
                     : keep.error != PlanFieldError::none ? keep_error(keep.error)
                                                          : Text();
  if (!error.empty()) {
    // The proposal for the old values is no answer to these.
    clear_plan();
    plan_message_.set_text(error);
    show_page(kPlanPage);
    layout();
    TextBox& field = size.error != PlanFieldError::none ? plan_size_ : plan_keep_;
    SetFocus(field.hwnd());
    SendMessageW(field.hwnd(), EM_SETSEL, 0, -1);
    return;
  }
  plan_message_.set_text(u"");
  HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  show_plan(make_plan(snapshot_.recordfolder, report_.records, {size.bytes, keep.count}, snapshot_.title_width));
  SetCursor(old);
  show_page(kPlanPage);
  // The proposed rows selected and the list at hand: Enter or "一覧で選択"
  // selects them in the main list.
  ReportList& list = lists_[kPlanPage];
  if (list.row_count() > 0) {
    list.select_all();
    ListView_SetItemState(list.hwnd(), 0, LVIS_FOCUSED, LVIS_FOCUSED);
    SetFocus(list.hwnd());
  }
}

void RecordFolderWindow::show_plan(const Plan& plan) {
  plan_ = plan;
  lists_[kPlanPage].set_rows(static_cast<int>(plan_.proposed.size()), -1, false);
  plan_text_.set_text(
      japanese_plan_summary(plan_, space_.drive, setup_.recycle, is_local_drive(snapshot_.recordfolder)));
  clear_message();
  layout();
}

void RecordFolderWindow::clear_plan() {
  plan_ = {};
  lists_[kPlanPage].set_rows(0, -1, false);
  plan_text_.set_text(u"");
}

}  // namespace vostrel
