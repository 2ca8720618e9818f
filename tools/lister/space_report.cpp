/*
 * Builds the --space report in one pass over the record folder: each record's video size is added
 * to a total and the record is handed to a SeriesTally, so only a row per series is kept. The
 * total, the folder count and the drive's figures become SpaceFigures. The chosen format then
 * streams the result: JSON with drive, recordings and series parts, CSV with the series table
 * alone, or TAB-separated drive lines followed by a line per series. The tally is moved into
 * whichever writer runs.
 */
#include "tools/lister/space_report.h"

#include <nlohmann/json.hpp>

#include "catalogue/folder_list.h"
#include "records/recording_record.h"
#include "records/series.h"
#include "records/space.h"
#include "text/number_text.h"
#include "tools/lister/console.h"
#include "tools/lister/drive_figures.h"
#include "tools/lister/list_output.h"
#include "tools/lister/record_csv.h"
#include "tools/lister/report_fields.h"
#include "tools/lister/report_folder.h"

namespace vostrel::tools {
namespace {

using Json = nlohmann::ordered_json;

Json optional_number(const std::optional<uint64_t>& n) { return n ? Json(*n) : Json(nullptr); }
Json optional_text(const std::optional<Text>& text) { return text ? Json(to_utf8(*text)) : Json(nullptr); }

// The kind, the exact byte count, then the same size in GB, joined by TABs.
Text figure_line(TextView kind, uint64_t bytes) { return tab_line({kind, decimal(bytes), gb_text(bytes)}); }

std::vector<Text> drive_lines(const SpaceFigures& f) {
  std::vector<Text> lines;
  const DriveSpace& d = f.drive;
  // A drive figure that could not be had drops its whole line instead of printing an empty one;
  // the recordings line is always there, with its count before the bytes.
  if (d.total_bytes) lines.push_back(figure_line(u"total", *d.total_bytes));
  if (d.free_bytes) lines.push_back(figure_line(u"free", *d.free_bytes));
  lines.push_back(tab_line({u"recordings", decimal(static_cast<uint64_t>(f.recordings)), decimal(f.recording_bytes),
                            gb_text(f.recording_bytes)}));
  if (d.recycle_bin_bytes) {
    // figure_line is nested as one field, so a known item count becomes a fourth column; an
    // unknown count leaves that column empty.
    const Text items = d.recycle_bin_items ? decimal(*d.recycle_bin_items) : Text();
    lines.push_back(tab_line({figure_line(u"recycle-bin", *d.recycle_bin_bytes), items}));
  }
  if (f.other_bytes) {
    lines.push_back(figure_line(u"other", *f.other_bytes));
    if (f.recordings_exceed_used) {
      // The note is added to the same line as one more TAB field.
      lines.back() += u"\tthe recordings' videos are larger than the used space (sparse or compressed files)";
    }
  }
  return lines;
}

Text count_text(int n) { return decimal(static_cast<uint64_t>(n)); }

Text series_line(const SeriesRow& s) {
  // Title with its breaks and TABs pictured, count, bytes, GB, oldest and newest starts (empty
  // when none), then the protected and recording counts.
  return tab_line({u"series", tab_field(s.title), count_text(s.count), decimal(s.bytes), gb_text(s.bytes),
                   start_field(s.oldest), start_field(s.newest), count_text(s.protected_count),
                   count_text(s.recording_count)});
}

Json series_json(const SeriesRow& s) {
  Json o;
  o["title"] = to_utf8(s.title);
  o["count"] = s.count;
  o["bytes"] = s.bytes;
  o["oldest"] = optional_text(s.oldest);
  o["newest"] = optional_text(s.newest);
  o["protected"] = s.protected_count;
  o["recording"] = s.recording_count;
  return o;
}

// Compact one-line JSON. Invalid UTF-8 is replaced instead of making the library throw, so odd
// bytes in a title cannot stop the output.
std::string dump(const Json& o) { return o.dump(-1, ' ', false, Json::error_handler_t::replace); }

// {"drive": {...}, "recordings": {...}, "series": [...]}, a series a line.
bool write_json(const SpaceFigures& f, SeriesTally&& series) {
  Json drive;
  drive["total_bytes"] = optional_number(f.drive.total_bytes);
  drive["free_bytes"] = optional_number(f.drive.free_bytes);
  drive["recycle_bin_bytes"] = optional_number(f.drive.recycle_bin_bytes);
  drive["recycle_bin_items"] = optional_number(f.drive.recycle_bin_items);
  drive["other_bytes"] = optional_number(f.other_bytes);
  drive["recordings_exceed_used"] = f.recordings_exceed_used;
  Json recordings;
  recordings["count"] = f.recordings;
  recordings["bytes"] = f.recording_bytes;
  BlockOutput out(write_stdout);
  // The opening goes out before any series is known, so the closing depends on first: "]}"
  // straight after "[" when there were no series, or on its own line otherwise.
  out.add("{\"drive\": " + dump(drive) + ",\n\"recordings\": " + dump(recordings) + ",\n\"series\": [");
  bool first = true;
  std::move(series).for_each_row([&](const SeriesRow& s) {
    out.add((first ? "\n" : ",\n") + dump(series_json(s)));
    first = false;
  });
  out.add(first ? "]}\n" : "\n]}\n");
  return out.finish();
}

Text series_csv_row(const SeriesRow& s) {
  Text row;
  append_csv_field(row, s.title);
  // gigabytes_text is used here without the " GB" that gb_text adds, so the gb column holds a bare
  // number.
  for (const Text& field : {count_text(s.count), decimal(s.bytes), gigabytes_text(s.bytes), start_field(s.oldest),
                            start_field(s.newest), count_text(s.protected_count), count_text(s.recording_count)}) {
    row += u',';
    row += field;  // no field but the title needs quotes
  }
  row += u"\r\n";
  return row;
}

bool write_csv(SeriesTally&& series, bool cp932) {
  BlockOutput out(write_stdout);
  // The header is the first block, so in UTF-8 it alone carries the byte-order mark.
  out.add(csv_bytes(u"title,count,bytes,gb,oldest,newest,protected,recording\r\n", cp932, true));
  std::move(series).for_each_row([&](const SeriesRow& s) { out.add(csv_bytes(series_csv_row(s), cp932, false)); });
  return out.finish();
}

bool write_lines(const SpaceFigures& f, SeriesTally&& series, bool cp932) {
  LineOutput lines(cp932, write_stdout);
  for (const Text& line : drive_lines(f)) lines.add(line);
  std::move(series).for_each_row([&](const SeriesRow& s) { lines.add(series_line(s)); });
  return lines.finish();
}

}  // namespace

int print_space_report(const ListOptions& options, const Settings& settings, const Text& recordfolder) {
  FolderList folders;
  if (!read_report_folder(folders, recordfolder, options.cp932)) return 1;
  // A record at a time: only a row per series is held.
  SeriesTally tally(false);
  uint64_t bytes = 0;
  for (int i = 0; i < folders.count(); ++i) {
    const RecordingRecord r = read_recording_record(folders, i, settings.title_width);
    // A video of unknown size is reported at once and adds 0 to the total; the record still goes
    // to the tally.
    if (r.video_unknown()) tell_video_unknown(r.name, r.video_error, options.cp932);
    bytes += r.video_bytes.value_or(0);
    tally.add(r);
  }
  // The drive is read only after the scan, and the recording count is the number of folders
  // listed.
  const SpaceFigures figures = space_figures(folders.count(), bytes, report_drive_space(recordfolder, options.cp932));
  bool written = false;
  switch (options.format) {
    case ListOptions::Format::json:
      written = write_json(figures, std::move(tally));
      break;
    case ListOptions::Format::csv:
      written = write_csv(std::move(tally), options.cp932);
      break;
    case ListOptions::Format::lines:
      written = write_lines(figures, std::move(tally), options.cp932);
      break;
  }
  tell_folders_left_out(folders, options.cp932);
  return written ? 0 : 1;
}

}  // namespace vostrel::tools
