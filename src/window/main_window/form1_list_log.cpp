// The "w" button: the status line and every recording line appended to the
// log file as one block.
#include "text/append_block.h"
#include "text/lines.h"
#include "window/main_window/form1.h"

namespace vostrel {
namespace {

constexpr TextView kLogFileName = u"vostrel.log";

Text log_failure_message(AppendOutcome outcome) {
  const Text file(kLogFileName);
  switch (outcome) {
    case AppendOutcome::cannot_open:
      return file + u" を開けませんでした。\r一覧は記録されていません。";
    case AppendOutcome::write_failed:
      return file + u" に書き込めませんでした。\r" + file + u" は元のままです。";
    default:
      return file + u" に書き込めませんでした。\r" + file + u" の末尾に書きかけの記録が残っているかもしれません。";
  }
}

}  // namespace

void Form1::list_log_command() {
  std::vector<Text> block;
  block.reserve(static_cast<size_t>(list1.count()) + 1);
  block.push_back(status_bar1.panel_text());
  for (int i = 0; i < list1.count(); ++i) block.push_back(list1.line(i));
  const AppendOutcome outcome = append_block(Text(kLogFileName), encode_lines(block));
  if (outcome != AppendOutcome::appended) {
    message_box(log_failure_message(outcome), MB_OK | MB_ICONWARNING);
  }
}

}  // namespace vostrel
