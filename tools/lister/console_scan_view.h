#pragma once
// The scan's view in the console lister: lines go straight to the output in
// the order the scan adds them, progress to the terminal, and the
// scan's messages are kept for the end.
#include <functional>
#include <optional>

#include "catalogue/scan.h"
#include "tools/lister/list_output.h"
#include "tools/lister/scan_progress.h"

namespace vostrel::tools {

class ConsoleScanView : public ScanView {
 public:
  // Whether a line is printed; none prints every line.
  using LineFilter = std::function<bool(const Text& line)>;

  ConsoleScanView(LineOutput& lines, ScanProgress& progress, LineFilter filter = nullptr)
      : lines_(lines), progress_(progress), filter_(std::move(filter)) {}

  void nothing_to_process(const Text& message) override { nothing_to_process_ = message; }
  void folders_left_out(const Text& message) override { folders_left_out_ = message; }
  void set_controls_enabled(bool) override {}
  // The scan clears the lines before it adds any.
  void clear_lines() override {}
  void add_line(const Text& line) override {
    if (!filter_ || filter_(line)) lines_.add(line);
  }
  int line_count() const override { return lines_.count(); }
  void progress_start(int maximum) override { progress_.start(maximum); }
  void progress_value(int value) override { progress_.update(value); }
  void progress_end() override { progress_.end(); }
  void pump_events() override {}
  void select_line(int) override {}
  void show_lines() override {}

  const std::optional<Text>& nothing_to_process() const { return nothing_to_process_; }
  const std::optional<Text>& folders_left_out() const { return folders_left_out_; }

 private:
  LineOutput& lines_;
  ScanProgress& progress_;
  LineFilter filter_;
  std::optional<Text> nothing_to_process_;
  std::optional<Text> folders_left_out_;
};

}  // namespace vostrel::tools
