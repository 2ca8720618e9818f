#pragma once
// The rules and texts of deleting many recordings at once: which ones are
// left out and why, the one confirmation, and the summary afterwards. The
// window asks and deletes; what is decided and said lives here.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "text/text.h"

namespace vostrel {

enum class LeftOut {
  none,
  protected_recording,  // any protect value but 0 up to 65530, read from the file now
  still_recording,      // protect value above 65530
  foreign_subfolder,    // a subfolder besides ChpBmp0000, or a link, at any depth
  not_listed,           // the folder index is not in the folder list
  metadata_unreadable,  // the folder lists its metadata file, which cannot be read whole
  folder_unreadable,    // the folder, or a folder below it, cannot be listed to its end
  protect_unreadable,   // no protect value, or one the list reads as 0 that is not "0" ("0.4", "abc")
};

// Why a recording folder must not go now: its metadata file's protect value
// (as protect_for_many reads it) and the foreign-subfolder walk, both read
// afresh (a cached status may be stale). Only a folder whose own listing has
// no metadata file counts as having none: one that cannot be read may be
// protected. A walk that cannot finish may have missed a foreign subfolder.
// With `video_bytes`, the video's size as the same listing gives it (none
// where it has no video, or the folder could not be listed).
LeftOut deletion_left_out(const Text& folder, size_t record_folder_length,
                          std::optional<unsigned long long>* video_bytes = nullptr);

struct LeftOutCounts {
  int protected_recordings = 0;
  int still_recording = 0;
  int foreign_subfolders = 0;
  int not_listed = 0;
  int metadata_unreadable = 0;
  int folder_unreadable = 0;
  int protect_unreadable = 0;
  void add(LeftOut reason);
  int total() const {
    return protected_recordings + still_recording + foreign_subfolders + not_listed + metadata_unreadable +
           folder_unreadable + protect_unreadable;
  }
};

// The reason's text in the summary.
Text left_out_reason_text(LeftOut reason);

// "プロテクト 1 件・録画中 1 件は削除しません。", or empty when nothing was left out.
Text left_out_text(const LeftOutCounts& counts);

// The confirmation: what goes and how, up to ten of the recordings by their
// labels, how many more, and what is left out; lines joined by CR.
Text batch_confirmation_text(const std::vector<Text>& labels, uint64_t video_bytes, const LeftOutCounts& left_out,
                             bool recycle);

// A recording's line in the confirmation, and how many of its last
// characters a cut must keep: its title and date columns (for a recording
// without a metadata file, its folder name up to the seconds), then what
// tells copies of one programme apart: the folder name's part after the
// seconds ("0-NHK総合", or the whole name when it has no start) and the
// video's size ("(2.8 GB)", "(0 バイト)", "(動画なし)"). The cut keeps all but
// the title.
struct BatchLabel {
  Text text;
  size_t kept_tail = 0;
};
BatchLabel batch_label(std::optional<TextView> title_and_date, TextView folder_name,
                       std::optional<unsigned long long> video_bytes);

// A recording's label cut until `fits` says it does: the part before its
// last `kept_tail` characters (the title column before the date column)
// shortened a cell at a time and ended with "..", as the list cuts titles.
// A label that fits comes back as it is; the tail is never cut.
Text label_fitting(const Text& label, size_t kept_tail, const std::function<bool(TextView)>& fits);

// When every selected recording is left out.
Text nothing_to_delete_text(const LeftOutCounts& left_out);

// A recording the batch did not delete, and why, for the summary.
struct BatchNote {
  Text folder_name;
  Text reason;
};

struct BatchSummary {
  int deleted = 0;
  int kept = 0;         // left out before or during the run, or kept at the shell's own question
  int failed = 0;
  int not_reached = 0;  // after Escape
  std::vector<BatchNote> notes;
  bool state_saved = true;
};

Text batch_summary_text(const BatchSummary& summary, bool recycle, TextView state_file_name);

// The texts of a failed recycling and of a failed permanent deletion.
Text recycle_failure_reason(int shell_code);
Text permanent_failure_reason(const Text& stuck_path, const Text& system_error);
// After the deletion the folder could not be looked at: it may still be there.
Text unconfirmed_deletion_reason(const Text& system_error);

}  // namespace vostrel
