#pragma once
// One reading of the record folder window, and the thread that does it. The
// thread owns all it uses but the desktop: the snapshot, the figures it
// hands over and this state, which the window shares and may let go of
// before the thread ends. Closing, stopping and reading again never wait for
// the thread, which may hang on a drive that does not answer: it is left to
// finish on its own. Each reading has a number that its messages carry, so
// that a message of a reading the window has let go of is known and ignored.
#include <windows.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "records/finding.h"
#include "records/plan.h"
#include "records/record_folder_report.h"
#include "records/space.h"
#include "window/shell/desktop.h"

namespace vostrel {

class RecordFolderReading {
 public:
  // What the thread posts to the window, the reading's number as WPARAM.
  static constexpr UINT kProgressMessage = WM_APP + 20;
  static constexpr UINT kDoneMessage = WM_APP + 21;
  static constexpr UINT kRecordsReadMessage = WM_APP + 22;  // the first round is done
  static constexpr UINT kPlanReadMessage = WM_APP + 23;     // the plan for the default values

  RecordFolderReading(int number, HWND window) : number_(number), window_(window) {}
  int number() const { return number_; }

  // Asks the thread to stop at the next folder, and posts nothing more.
  void let_go();
  bool finished() const { return finished_; }

  // The window's side: the latest progress, which also lets the next
  // progress message be posted, and what each round handed over.
  int take_progress();
  std::optional<RecordFolderReport> take_report(DriveSpace& drive);
  std::optional<Plan> take_plan();
  std::optional<std::vector<Finding>> take_findings();
  // What stopped the thread short, when something did (memory ran out, say).
  Text failure();

  // The thread's side.
  const std::atomic<bool>& stop() const { return stop_; }
  void progress(int done);
  void hand_over_report(RecordFolderReport report, const DriveSpace& drive);
  void hand_over_plan(Plan plan);
  void hand_over_findings(std::optional<std::vector<Finding>> findings);
  void fail(const char* what);
  void finish();

 private:
  void post(UINT message);

  const int number_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> finished_{false};
  std::atomic<int> progress_done_{0};
  std::atomic<bool> progress_posted_{false};
  std::mutex mutex_;  // guards what follows
  HWND window_;       // none once let go of
  std::optional<RecordFolderReport> report_;
  DriveSpace drive_;
  std::optional<Plan> plan_;
  std::optional<std::vector<Finding>> findings_;
  Text failure_;
};

// Starts the thread: the drive's figures from `desktop` (which must outlive
// the thread: the program waits for such threads before it ends), the
// records, the plan to free the default size (default_size_field) keeping
// `keep_newest` of each series, then the health check.
void start_record_folder_reading(std::shared_ptr<RecordFolderReading> reading, RecordFolderSnapshot snapshot,
                                 Desktop& desktop, int keep_newest);

}  // namespace vostrel
