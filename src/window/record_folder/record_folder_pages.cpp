// The record folder window's pages: their columns, what each cell shows, the
// order each column sorts in, and the folder names a row stands for.
#include <algorithm>
#include <unordered_map>

#include "records/duplicate_words.h"
#include "records/japanese_words.h"
#include "text/number_text.h"
#include "window/record_folder/record_folder_window.h"

namespace vostrel {
namespace {

// Converts a byte count to the text shown in a gigabyte column; series totals and plan sizes go
// through it too.
Text gigabytes(uint64_t bytes) { return gigabytes_text(bytes); }

// "20/01/05 21:00": a start as the main list shows its date.
Text start_cell(const std::optional<Text>& start) { return listed_date(start); }

// Every count cell goes through this one grouping of thousands, and so do the counts in
// select_in_main_list's messages.
Text count_text(int n) { return group_thousands(n); }

// The widest date a column shows, whatever the font.
constexpr char16_t kDateSample[] = u"00/00/00 00:00";

// Text columns compare as text; a missing value sorts before every value.
bool text_before(const std::optional<Text>& a, const std::optional<Text>& b) {
  // When exactly one side is missing, that side sorts first: a missing and b present gives true, a
  // present and b missing gives false.
  if (a.has_value() != b.has_value()) return !a.has_value();
  // When both are missing, a is not before b, so two missing values compare equal; otherwise the
  // texts compare as they stand.
  return a && *a < *b;
}

// A video's size that could not be read is a missing value too: before
// every size, so that largest first it comes last.
bool video_size_before(const RecordingRecord& a, const RecordingRecord& b) {
  // Two unreadable sizes both fall through to the next line, where their bytes normally compare as
  // equal.
  if (a.video_unknown() != b.video_unknown()) return a.video_unknown();
  // A size that is absent but readable counts as zero bytes here.
  return a.video_bytes.value_or(0) < b.video_bytes.value_or(0);
}

Text video_size_cell(const RecordingRecord& r) {
  // A readable size with no bytes recorded shows as zero gigabytes, not as unknown.
  return r.video_unknown() ? Text(u"不明") : gigabytes(r.video_bytes.value_or(0));
}

}  // namespace

// Builds all four lists and the callbacks they use for cell text, sort order, activation, copying
// and selection. The row numbers these callbacks receive are indices into the vectors each page
// reads, not positions on screen.
void RecordFolderWindow::set_up_pages() {
  const Dpi& d = dpi_;
  // The title columns take what width the others leave.
  lists_[kSeriesPage].create(hwnd_, d, kFirstListId,
                             {{u"シリーズ", 3150, false, true},
                              {u"件数", 600, true},
                              {u"容量 (GB)", 1250, true},
                              {u"最古", 1500, false, false, kDateSample},
                              {u"最新", 1500, false, false, kDateSample},
                              {u"プロテクト", 1050, true},
                              {u"録画中", 800, true}});
  // Each list's control id is one above the previous one's, counting from kFirstListId.
  lists_[kLargestPage].create(hwnd_, d, kFirstListId + 1,
                              {{u"タイトル", 3700, false, true},
                               {u"開始", 1500, false, false, kDateSample},
                               {u"容量", 850, true},
                               {u"状態", 1300},
                               {u"フォルダ", 3000}});
  lists_[kPlanPage].create(hwnd_, d, kFirstListId + 2,
                           {{u"タイトル", 3800, false, true},
                            {u"開始", 1500, false, false, kDateSample},
                            {u"容量", 850, true},
                            {u"シリーズ", 3500}});
  lists_[kCheckPage].create(hwnd_, d, kFirstListId + 3,
                            {{u"種類", 1500}, {u"録画", 3300, false, true}, {u"内容", 5900, false, true}});

  // The lists ask for each cell's text as it is shown, so the report's vectors must still hold
  // every row the lists were told they have.
  lists_[kSeriesPage].cell_text = [this](int row, int column) { return series_cell(row, column); };
  lists_[kLargestPage].cell_text = [this](int row, int column) { return largest_cell(row, column); };
  lists_[kPlanPage].cell_text = [this](int row, int column) { return plan_cell(row, column); };
  lists_[kCheckPage].cell_text = [this](int row, int column) { return check_cell(row, column); };

  // Column numbers follow the order in which the columns were created above; the default case
  // stands for the last column, the recordings count.
  lists_[kSeriesPage].row_before = [this](int a, int b, int column) {
    const SeriesRow& x = report_.series[static_cast<size_t>(a)];
    const SeriesRow& y = report_.series[static_cast<size_t>(b)];
    switch (column) {
      case 0: return x.title < y.title;
      case 1: return x.count < y.count;
      case 2: return x.bytes < y.bytes;
      case 3: return text_before(x.oldest, y.oldest);
      case 4: return text_before(x.newest, y.newest);
      case 5: return x.protected_count < y.protected_count;
      default: return x.recording_count < y.recording_count;
    }
  };
  // This page's row numbers index largest_rows_, which in turn holds indices into report_.records.
  lists_[kLargestPage].row_before = [this](int a, int b, int column) {
    const RecordingRecord& x = report_.records[static_cast<size_t>(largest_rows_[static_cast<size_t>(a)])];
    const RecordingRecord& y = report_.records[static_cast<size_t>(largest_rows_[static_cast<size_t>(b)])];
    switch (column) {
      case 0: return text_before(x.title, y.title);
      case 1: return text_before(x.start, y.start);
      case 2: return video_size_before(x, y);
      case 3: return japanese_status(x) < japanese_status(y);
      default: return x.name < y.name;
    }
  };
  // Here a missing size compares as zero, unlike on the largest page, where an unreadable size is
  // handled apart.
  lists_[kPlanPage].row_before = [this](int a, int b, int column) {
    const PlannedRecording& x = plan_.proposed[static_cast<size_t>(a)];
    const PlannedRecording& y = plan_.proposed[static_cast<size_t>(b)];
    switch (column) {
      case 0: return text_before(x.record.title, y.record.title);
      case 1: return text_before(x.record.start, y.record.start);
      case 2: return x.record.video_bytes.value_or(0) < y.record.video_bytes.value_or(0);
      default: return x.series < y.series;
    }
  };
  // Column 1 sorts by check_titles_, which show_findings fills in the same order as
  // report_.findings, so one row number serves both vectors.
  lists_[kCheckPage].row_before = [this](int a, int b, int column) {
    const Finding& x = report_.findings[static_cast<size_t>(a)];
    const Finding& y = report_.findings[static_cast<size_t>(b)];
    switch (column) {
      case 0: return x.kind < y.kind;
      case 1: return check_titles_[static_cast<size_t>(a)] < check_titles_[static_cast<size_t>(b)];
      default: return japanese_reason(x) < japanese_reason(y);
    }
  };
  // On every page, activating a row selects its recordings in the main list, and a failed copy
  // leaves a message in the state line.
  for (ReportList& l : lists_) {
    l.on_activate = [this] { select_in_main_list(); };
    l.on_copy = [this](bool copied) {
      if (copied) {
        clear_message();
      } else {
        show_message(u"クリップボードに書き込めませんでした。ほかのプログラムが使っています。");
      }
    };
  }
  // The page index is captured by value for each list. A selection change in a list that is not on
  // show is ignored, and only the check page updates the advice text.
  for (int i = 0; i < kPages; ++i) {
    lists_[i].on_selection_change = [this, i] {
      if (i != current_page()) return;
      clear_message();
      if (i == kCheckPage) show_advice();
    };
  }
}

// The focused position is turned into a report row through row_at, so advice follows the row even
// after the list is sorted. With no focused row, a hint shows if rows exist and nothing shows if
// the list is empty.
void RecordFolderWindow::show_advice() {
  ReportList& check = lists_[kCheckPage];
  const int focused = check.focused_position();
  if (focused < 0 || focused >= check.row_count()) {
    advice_.set_text(check.row_count() > 0 ? u"行を選ぶと、その意味と対処をここに示します。" : u"");
    return;
  }
  const FindingKind kind = report_.findings[static_cast<size_t>(check.row_at(focused))].kind;
  advice_.set_text(japanese_kind_label(kind) + u": " + japanese_advice(kind));
}

void RecordFolderWindow::show_records() {
  // The drive is the first two characters of the folder path, for example "D:" from a folder on
  // D:. The min keeps substr within a path shorter than two characters.
  heading_.set_text(u"ドライブ " + snapshot_.recordfolder.substr(0, std::min<size_t>(2, snapshot_.recordfolder.size())) +
                    u"　録画フォルダ " + snapshot_.recordfolder);
  disk_bar_.set_figures(space_);
  // The largest: every recording with a video, also one whose size could
  // not be read, which says so.
  largest_rows_.clear();
  // Indices are kept rather than copies, so largest_rows_ must be rebuilt whenever report_.records
  // changes, as it is here.
  for (size_t i = 0; i < report_.records.size(); ++i) {
    const RecordingRecord& r = report_.records[i];
    if (r.video_bytes || r.video_unknown()) largest_rows_.push_back(static_cast<int>(i));
  }
  // Largest first; of equal sizes the lower folder index first, as the
  // rows stand before the sort.
  lists_[kSeriesPage].set_rows(static_cast<int>(report_.series.size()), 2, true);
  lists_[kLargestPage].set_rows(static_cast<int>(largest_rows_.size()), 2, true);
  // The last proposal was made from the old records, so it goes; the size field then takes the
  // default again, because space_ was just refigured from the new report.
  clear_plan();
  fill_plan_defaults();
  clear_message();
  layout();  // the disk bar's notes may take another height
}

// Rebuilds the check page's titles from the current findings and records, then refills its list.
// It runs both after the records are read and again when the findings arrive.
void RecordFolderWindow::show_findings() {
  // A finding names its recording by its title, or its folder name without one.
  std::unordered_map<TextView, const RecordingRecord*> by_name;
  // The keys view the records' own names, so report_.records must not change while the map is in
  // use. With duplicate names, emplace keeps the first record.
  for (const RecordingRecord& r : report_.records) by_name.emplace(r.name, &r);
  check_titles_.clear();
  for (const Finding& f : report_.findings) {
    const auto at = by_name.find(f.folder);
    // A finding falls back to its folder name when no record has that name, or when the record it
    // names has no title.
    check_titles_.push_back(at != by_name.end() && at->second->title ? *at->second->title : f.folder);
  }
  lists_[kCheckPage].set_rows(static_cast<int>(report_.findings.size()), -1, false);
  show_advice();
  clear_message();
}

// Each column's text here matches the field that column sorts by in set_up_pages.
Text RecordFolderWindow::series_cell(int row, int column) const {
  const SeriesRow& s = report_.series[static_cast<size_t>(row)];
  switch (column) {
    case 0: return s.title;
    case 1: return count_text(s.count);
    case 2: return gigabytes(s.bytes);
    case 3: return start_cell(s.oldest);
    case 4: return start_cell(s.newest);
    case 5: return count_text(s.protected_count);
    default: return count_text(s.recording_count);
  }
}

Text RecordFolderWindow::largest_cell(int row, int column) const {
  const RecordingRecord& r = report_.records[static_cast<size_t>(largest_rows_[static_cast<size_t>(row)])];
  switch (column) {
    // A recording without a title shows an empty cell, while its sort treats it as missing and
    // puts it first.
    case 0: return r.title.value_or(Text());
    case 1: return start_cell(r.start);
    case 2: return video_size_cell(r);
    case 3: return japanese_status(r);
    default: return r.name;
  }
}

Text RecordFolderWindow::plan_cell(int row, int column) const {
  const PlannedRecording& p = plan_.proposed[static_cast<size_t>(row)];
  switch (column) {
    case 0: return p.record.title.value_or(Text());
    case 1: return start_cell(p.record.start);
    // A missing size shows as zero gigabytes, in keeping with how the column sorts.
    case 2: return gigabytes(p.record.video_bytes.value_or(0));
    default: return p.series;
  }
}

Text RecordFolderWindow::check_cell(int row, int column) const {
  const Finding& f = report_.findings[static_cast<size_t>(row)];
  switch (column) {
    case 0: return japanese_kind_label(f.kind);
    case 1: return check_titles_[static_cast<size_t>(row)];
    default: return japanese_reason(f);
  }
}

// Collects the folder names for the selected rows on the current page. A series row expands into
// all of its folders. Nothing here removes repeats, and a duplicate finding whose select list is
// empty adds no name at all.
std::vector<Text> RecordFolderWindow::selected_folder_names() const {
  std::vector<Text> names;
  const Page page = current_page();
  for (const int row : lists_[page].selected_rows()) {
    switch (page) {
      case kSeriesPage: {
        const SeriesRow& s = report_.series[static_cast<size_t>(row)];
        names.insert(names.end(), s.folder_names.begin(), s.folder_names.end());
        break;
      }
      case kLargestPage:
        names.push_back(report_.records[static_cast<size_t>(largest_rows_[static_cast<size_t>(row)])].name);
        break;
      case kPlanPage: names.push_back(plan_.proposed[static_cast<size_t>(row)].record.name); break;
      case kCheckPage: {
        const Finding& f = report_.findings[static_cast<size_t>(row)];
        // A duplicate's finding says which of its copies may go, if any.
        if (f.kind == FindingKind::duplicate) {
          names.insert(names.end(), f.duplicate.select.begin(), f.duplicate.select.end());
        } else {
          names.push_back(f.folder);
        }
        break;
      }
      default: break;
    }
  }
  return names;
}

void RecordFolderWindow::select_in_main_list() {
  // While the main window is busy, or when no selection callback was given, nothing happens and no
  // message is shown.
  if (main_busy_ || !setup_.select_in_list) return;
  if (lists_[current_page()].selected_rows().empty()) {
    show_message(u"選択した行がありません。");
    return;
  }
  const std::vector<Text> names = selected_folder_names();
  const Text unselected = unselected_duplicates_text();
  // Names can be empty even though rows are selected, for example when only duplicate findings
  // with nothing to select are chosen; the unselected text then explains why.
  if (names.empty()) {
    show_message(unselected.empty() ? Text(u"選択した行がありません。") : unselected);
    return;
  }
  // The callback returns how many names it could not find. With 5 names and 2 missing, the message
  // gives 2 skipped; with none missing, it gives the 5 that were selected. In both cases the
  // unselected text follows.
  const int skipped = setup_.select_in_list(names);
  show_message((skipped > 0 ? count_text(skipped) + u" 件は一覧にないため選べませんでした。"
                            : count_text(static_cast<int>(names.size())) + u" 件を一覧で選択しました。") +
               unselected);
}

// Only the first selected duplicate finding with nothing to select is reported, and only while the
// check page is on show.
Text RecordFolderWindow::unselected_duplicates_text() const {
  if (current_page() != kCheckPage) return {};
  for (const int row : lists_[kCheckPage].selected_rows()) {
    const Finding& f = report_.findings[static_cast<size_t>(row)];
    if (f.kind == FindingKind::duplicate && f.duplicate.select.empty()) {
      return japanese_duplicate_not_selected(f.duplicate);
    }
  }
  return {};
}

}  // namespace vostrel
