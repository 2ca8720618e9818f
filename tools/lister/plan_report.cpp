/*
 * Prints the plan to make room: the recordings whose deletion would free plan_free bytes, keeping
 * keep_newest of each series, then a summary of free space and the recycle bin. make_plan calls
 * back for each recording it proposes. PlanWriter writes each one at once as a tab line, a JSON
 * array element or a CSV row, so no proposal is held in memory. finish then adds the summary,
 * built from the plan's totals and the drive figures read after the plan. The exit status is 1 for
 * an unreadable folder or a failed write, 4 when the plan falls short, and 0 otherwise.
 */
#include "tools/lister/plan_report.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "catalogue/folder_list.h"
#include "catalogue/local_drive.h"
#include "records/plan.h"
#include "tools/lister/console.h"
#include "tools/lister/drive_figures.h"
#include "tools/lister/list_output.h"
#include "tools/lister/record_csv.h"
#include "tools/lister/record_json.h"
#include "tools/lister/report_fields.h"
#include "tools/lister/report_folder.h"

namespace vostrel::tools {
namespace {

using Json = nlohmann::ordered_json;

// What the summary says, beside the plan itself.
struct Outlook {
  uint64_t target = 0;
  bool local = true;  // a network path: nothing is ever proposed there
  DriveSpace drive;
  bool recycle_bin = false;  // ゴミ箱=1: deleted recordings go to the recycle bin
  std::optional<uint64_t> free_after(const Plan& plan) const {
    if (!drive.free_bytes) return std::nullopt;
    // The sum is capped rather than wrapping: with free at UINT64_MAX - 10 and a plan of 100
    // bytes, only 10 are added.
    return *drive.free_bytes + std::min(plan.bytes, UINT64_MAX - *drive.free_bytes);
  }
};

Text plan_line(const PlannedRecording& p) {
  const RecordingRecord& r = p.record;
  // video_bytes is read without a check, so every proposed recording must have a known size.
  return tab_line({u"plan", decimal(static_cast<uint64_t>(r.index)), tab_field(r.name),
                   tab_field(r.title.value_or(Text())), start_field(r.start), decimal(*r.video_bytes),
                   gb_text(*r.video_bytes), tab_field(p.series)});
}

Text summary_text(const Plan& plan, const Outlook& o) {
  Text text(u"To free ");
  text += gb_text(o.target);
  text += u": ";
  const size_t count = plan.count;
  // A network path gives this text whatever the count. The short amount still follows when the
  // target is not reached.
  if (!o.local) {
    text += u"nothing is proposed on a network path, where nothing is deleted";
  } else if (count == 0) {
    // With no recordings proposed, reaching the target means nothing had to go; otherwise none was
    // allowed to.
    text += plan.reaches_target() ? u"nothing needs to go" : u"no recording may go";
  } else {
    text += decimal(count);
    text += count == 1 ? u" recording, " : u" recordings, ";
    text += gb_text(plan.bytes);
    if (!plan.reaches_target()) text += u", all that may go";
  }
  // For example, a 10 GB target met by 6 GB reads as 6 GB, all that may go, then 4 GB short.
  if (!plan.reaches_target()) {
    text += u", ";
    text += gb_text(plan.short_bytes);
    text += u" short";
  }
  text += u".";
  if (const auto after = o.free_after(plan)) {
    text += u" Free space now ";
    text += gb_text(*o.drive.free_bytes);
    // The after-figure appears only when something would be deleted.
    if (count > 0) {
      text += u"; ";
      text += gb_text(*after);
      text += u" once they are gone";
    }
    text += u".";
  } else {
    text += u" The free space of the drive is not known.";
  }
  if (o.recycle_bin) {
    text += u" With ゴミ箱=1 deleted recordings go to the recycle bin, whose space returns only when it is emptied";
    if (o.drive.recycle_bin_bytes) {
      text += u"; it holds ";
      text += gb_text(*o.drive.recycle_bin_bytes);
      text += u" already";
    }
    text += u".";
  }
  return text;
}

// An unknown figure becomes JSON null rather than 0.
Json optional_number(const std::optional<uint64_t>& n) { return n ? Json(*n) : Json(nullptr); }

std::string summary_json(const Plan& plan, const Outlook& o) {
  Json s;
  s["target_bytes"] = o.target;
  s["count"] = plan.count;
  s["bytes"] = plan.bytes;
  s["short_bytes"] = plan.short_bytes;
  s["free_bytes"] = optional_number(o.drive.free_bytes);
  s["free_after_bytes"] = optional_number(o.free_after(plan));
  s["recycle_bin"] = o.recycle_bin;
  s["recycle_bin_bytes"] = optional_number(o.drive.recycle_bin_bytes);
  return s.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A record's CSV row with the series as its last field.
Text plan_csv_row(const PlannedRecording& p) {
  Text row = csv_row(p.record);
  // csv_row ends each row with CR LF. Those two units are cut, the series is appended as one more
  // field, and the ending is restored.
  row.resize(row.size() - 2);  // its CR LF
  row += u',';
  append_csv_field(row, p.series);
  row += u"\r\n";
  return row;
}

// Writes the proposed recordings as the plan finds them, then its summary:
// none of them is held.
class PlanWriter {
 public:
  explicit PlanWriter(const ListOptions& options) : options_(options), lines_(options.cp932, write_stdout) {
    if (options_.format == ListOptions::Format::json) {
      out_.add("{\"plan\": [");
    } else if (options_.format == ListOptions::Format::csv) {
      Text header = csv_header();
      // The series column goes in before the header's CR LF.
      header.insert(header.size() - 2, u",series");
      out_.add(csv_bytes(header, options_.cp932, true));
    }
  }
  void add(const PlannedRecording& p) {
    switch (options_.format) {
      case ListOptions::Format::lines: lines_.add(plan_line(p)); break;
      // first_ chooses the separator, so no comma ever precedes the first element.
      case ListOptions::Format::json: out_.add((first_ ? "\n" : ",\n") + record_json(p.record, p.series)); break;
      case ListOptions::Format::csv: out_.add(csv_bytes(plan_csv_row(p), options_.cp932, false)); break;
    }
    first_ = false;
  }
  bool finish(const Plan& plan, const Outlook& outlook) {
    switch (options_.format) {
      case ListOptions::Format::lines:
        lines_.add(tab_line({u"summary", summary_text(plan, outlook)}));
        return lines_.finish();
      case ListOptions::Format::json:
        // With no proposals, the array closes right after its opening bracket.
        out_.add((first_ ? "],\n\"summary\": " : "\n],\n\"summary\": ") + summary_json(plan, outlook) + "}\n");
        return out_.finish();
      case ListOptions::Format::csv: {
        // CSV is the plan's table alone; the summary goes with the messages.
        const bool written = out_.finish();
        write_message(summary_text(plan, outlook), options_.cp932);
        return written;
      }
    }
    // This is reached only by a value outside the three formats.
    return false;
  }

 private:
  const ListOptions& options_;
  LineOutput lines_;
  // out_ serves JSON and CSV, and lines_ serves the tab lines only.
  BlockOutput out_{write_stdout};
  bool first_ = true;
};

}  // namespace

int print_plan_report(const ListOptions& options, const Settings& settings, const Text& recordfolder) {
  FolderList folders;
  if (!read_report_folder(folders, recordfolder, options.cp932)) return 1;
  PlanWriter writer(options);
  // A missing keep_newest means 0 kept per series.
  const Plan plan = make_plan(folders, {*options.plan_free, options.keep_newest.value_or(0)}, settings.title_width,
                              [&writer](PlannedRecording&& p) { writer.add(p); });
  Outlook outlook;
  outlook.target = *options.plan_free;
  outlook.local = is_local_drive(recordfolder);
  outlook.drive = report_drive_space(recordfolder, options.cp932);
  // Any nonzero setting counts as on.
  outlook.recycle_bin = settings.use_recycle_bin != 0;  // as the deletion reads it
  const bool written = writer.finish(plan, outlook);
  tell_folders_left_out(folders, options.cp932);
  if (!written) return 1;
  // Exit status 4 tells a plan that falls short apart from a failure, which is 1.
  return plan.reaches_target() ? 0 : 4;
}

}  // namespace vostrel::tools
