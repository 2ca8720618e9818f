// The main window's side of the record folder window: opening it, the
// snapshot it reads, and the one hook through which it acts on the list,
// by folder name only.
#include <ctime>
#include <unordered_map>

#include "catalogue/recording_line.h"
#include "window/main_window/form1.h"
#include "window/main_window/form1_pictures.h"

namespace vostrel {
namespace {

// The folders the list shows, in folder order: a deleted recording keeps
// its folder-list entry until the next scan, but not its line.
RecordFolderSnapshot snapshot_of_list(const Form1& form) {
  RecordFolderSnapshot snapshot;
  snapshot.recordfolder = form.settings.recordfolder;
  std::vector<bool> listed(static_cast<size_t>(form.dir1.count()), false);
  for (int p = 0; p < form.list1.count(); ++p) {
    const auto index = folder_index_of(form.list1.line(p));
    if (index && *index >= 0 && *index < form.dir1.count()) listed[static_cast<size_t>(*index)] = true;
  }
  for (int i = 0; i < form.dir1.count(); ++i) {
    if (!listed[static_cast<size_t>(i)]) continue;
    snapshot.folder_names.emplace_back(form.dir1.name(i));
    snapshot.folder_indexes.push_back(i);
  }
  snapshot.title_width = form.settings.title_width;
  snapshot.now = std::time(nullptr);
  return snapshot;
}

}  // namespace

void Form1::record_folder_command() {
  if (!record_folder_window_) {
    RecordFolderWindow::Setup setup;
    setup.caption = u"録画フォルダ - " + config_.name;
    setup.font = ui_font_;
    setup.title_width = settings.title_width;
    setup.recycle = settings.use_recycle_bin != 0;
    setup.select_in_list = [this](const std::vector<Text>& names) { return select_recordings_by_folder_name(names); };
    setup.main_list = list1.hwnd();
    record_folder_window_ = std::make_unique<RecordFolderWindow>(desktop_, std::move(setup));
  }
  if (record_folder_window_->is_open()) {
    record_folder_window_->bring_forward();
    return;
  }
  record_folder_window_->open(hwnd_, snapshot_of_list(*this));
}


// Selects exactly the recordings of these folder names in the list, makes the
// first current and brings the window forward with the focus in the list.
int Form1::select_recordings_by_folder_name(const std::vector<Text>& folder_names) {
  if (!idle()) return 0;
  // The lines as they stand now, by their folders' names: rows read before a
  // rescan renumbered the folders still find their recordings.
  std::unordered_map<TextView, int> line_of_folder;
  const int count = list1.count();
  line_of_folder.reserve(static_cast<size_t>(count));
  std::vector<Text> lines(static_cast<size_t>(count));
  for (int p = 0; p < count; ++p) {
    const auto index = folder_index_of(list1.line(p));
    if (index && *index >= 0 && *index < dir1.count()) line_of_folder.emplace(dir1.name(*index), p);
  }
  std::vector<int> positions;
  int skipped = 0;
  int first = -1;
  for (const Text& name : folder_names) {
    const auto at = line_of_folder.find(name);
    if (at == line_of_folder.end()) {
      ++skipped;
      continue;
    }
    if (first < 0) first = at->second;
    positions.push_back(at->second);
  }
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  list1.select_only(positions);
  if (first >= 0) list1.set_current(first);  // the pane shows it
  // The main window forward, with the focus in the list, ready for Ctrl+Del.
  focus_.give_back_to(list1.hwnd());
  SetForegroundWindow(hwnd_);
  if (GetActiveWindow() == hwnd_ && list1.visible() && list1.enabled()) SetFocus(list1.hwnd());
  return skipped;
}

// When the window is idle again: the record folder window stops waiting, and
// reads again if the list changed meanwhile.
void Form1::command_ended() {
  if (pictures_window_ && idle()) {
    // The line the command left current, whether or not its position moved.
    pictures_follow_line(*this);
    pictures_window_->set_main_busy(false);
  }
  if (!record_folder_window_ || !idle()) return;
  record_folder_window_->set_main_busy(false);
  record_folder_window_->main_window_idle([this] { return snapshot_of_list(*this); });
}

void Form1::record_folder_list_changed() {
  if (record_folder_window_) record_folder_window_->main_list_changed();
}

int Form1::message_box(const Text& text, UINT flags) {
  // While a box of the main window is up, the record folder window waits too.
  const bool was_busy = focus_.controls_held_off();
  if (record_folder_window_ && !was_busy) record_folder_window_->set_main_busy(true);
  if (pictures_window_ && !was_busy) pictures_window_->set_main_busy(true);
  const int answer = desktop_.message_box(hwnd_, text, config_.name, flags);
  if (record_folder_window_ && !was_busy) record_folder_window_->set_main_busy(false);
  if (pictures_window_ && !was_busy) pictures_window_->set_main_busy(false);
  return answer;
}

}  // namespace vostrel
