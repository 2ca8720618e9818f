// The record folder window's plan page: how much to free and how many of
// each series to keep, the proposal, and the figures under it. It proposes
// only; deleting stays with the main window's batch deletion, which checks
// each recording again.
#include <cmath>
#include <string>

#include "text/number_text.h"
#include "window/record_folder_window.h"

namespace vostrel {
namespace {

constexpr uint64_t kGigabyte = uint64_t{1} << 30;

// Half- and full-width digits and one decimal point, nothing else. Empty when
// the text is no such number.
std::optional<double> plain_number(TextView text) {
  std::string ascii;
  bool point = false;
  for (const char16_t c : text) {
    if (c >= u'0' && c <= u'9') ascii += static_cast<char>(c);
    else if (c >= u'０' && c <= u'９') ascii += static_cast<char>(u'0' + (c - u'０'));
    else if ((c == u'.' || c == u'．') && !point) {
      ascii += '.';
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (ascii.empty() || ascii == ".") return std::nullopt;
  return std::stod(ascii);
}

Text gb(uint64_t bytes) { return gigabytes_text(bytes) + u" GB"; }

}  // namespace

void RecordFolderWindow::fill_plan_defaults() {
  // Enough to bring the free space to a tenth of the drive, at least 1 GB.
  uint64_t target = kGigabyte;
  const DriveSpace& d = space_.drive;
  if (d.total_bytes && d.free_bytes && *d.total_bytes / 10 > *d.free_bytes) {
    target = std::max(target, *d.total_bytes / 10 - *d.free_bytes);
  }
  // Shown with one decimal, rounded up so that it still reaches the tenth.
  const uint64_t tenths = (target * 10 + kGigabyte - 1) / kGigabyte;
  const std::string whole = std::to_string(tenths / 10);
  plan_size_.set_text(Text(whole.begin(), whole.end()) + u"." + Text(1, static_cast<char16_t>(u'0' + tenths % 10)));
  plan_message_.set_text(u"");
}

void RecordFolderWindow::propose() {
  if (main_busy_) return;
  const std::optional<double> size = plain_number(plan_size_.text());
  const std::optional<double> keep = plain_number(plan_keep_.text());
  // A clear word beside the field, not a box in the way.
  if (!size || *size > 1e9) {
    plan_message_.set_text(u"空ける容量は数字 (全角も可) と小数点で入力してください。");
    return;
  }
  if (!keep || *keep != std::floor(*keep) || *keep > 10000) {
    plan_message_.set_text(u"残す録画の数は 0 以上の整数で入力してください。");
    return;
  }
  plan_message_.set_text(u"");
  const auto target = static_cast<uint64_t>(std::llround(*size * static_cast<double>(kGigabyte)));
  HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  show_plan(make_plan(snapshot_.recordfolder, report_.records, {target, static_cast<int>(*keep)},
                      snapshot_.title_width));
  SetCursor(old);
  show_page(kPlanPage);
}

void RecordFolderWindow::show_plan(const Plan& plan) {
  plan_ = plan;
  lists_[kPlanPage].set_rows(static_cast<int>(plan_.proposed.size()), -1, false);
  const DriveSpace& d = space_.drive;
  Text text = u"提案 " + group_thousands(static_cast<int64_t>(plan_.proposed.size())) + u" 件、合計 " + gb(plan_.bytes) + u"。";
  if (d.free_bytes) text += u"削除後の空き " + gb(*d.free_bytes + plan_.bytes) + u" (今 " + gb(*d.free_bytes) + u")。";
  if (!plan_.reaches_target()) text += u"\r\n目標に " + gb(plan_.short_bytes) + u" 足りません。";
  if (setup_.recycle) {
    text += u"\r\nゴミ箱へ移動した録画の容量は、ゴミ箱を空にするまで空きになりません。";
    text += d.recycle_bin_bytes ? u"ゴミ箱には既に " + gb(*d.recycle_bin_bytes) + u" あります。" : Text(u"ゴミ箱の容量は調べられません。");
  }
  plan_text_.set_text(text);
}

}  // namespace vostrel
