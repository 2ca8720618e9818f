#include "tools/lister/scan_progress.h"

#include <string>

#include "tools/lister/console.h"

namespace vostrel::tools {
namespace {

// A short scan shows nothing; a long one is redrawn at most this often.
constexpr auto kQuietStart = std::chrono::milliseconds(300);
constexpr auto kRedraw = std::chrono::milliseconds(100);

}  // namespace

// Lines printed on the same terminal show the progress themselves, and a
// progress line would cut into them.
ScanProgress::ScanProgress() : enabled_(stderr_is_terminal() && !stdout_is_terminal()) {}

void ScanProgress::start(int maximum) {
  maximum_ = maximum;
  started_ = Clock::now();
  shown_at_ = started_;
}

void ScanProgress::update(int value) {
  if (!enabled_) return;
  const Clock::time_point now = Clock::now();
  if (now - started_ < kQuietStart || (shown_width_ > 0 && now - shown_at_ < kRedraw)) return;
  const std::string text = std::to_string(value) + "/" + std::to_string(maximum_);
  write_stderr("\r" + text);
  if (text.size() > shown_width_) shown_width_ = text.size();
  shown_at_ = now;
}

void ScanProgress::end() {
  if (shown_width_ == 0) return;
  std::string blank(shown_width_ + 2, ' ');
  blank.front() = '\r';
  blank.back() = '\r';
  write_stderr(blank);
  shown_width_ = 0;
}

}  // namespace vostrel::tools
