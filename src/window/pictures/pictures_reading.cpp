// The pictures window's reading, the window's side: which recordings to
// read (the line shown unless its tiles are kept, then the lines above and
// below), the worker's events turned into tiles, and the cache, which only
// this thread touches. Each request replaces the one before: while Down is
// held, only the line the list settles on is read to its end.
#include <algorithm>

#include "text/number_text.h"
#include "window/pictures/pictures_window.h"
#include "window/shell/clipboard_bitmap.h"

namespace vostrel {

void PicturesWindow::follow(Line line) {
  const bool same = line.any == line_.any && line.folder == line_.folder;
  const bool same_neighbours = line.neighbours == line_.neighbours;
  line_ = std::move(line);
  if (same && shown_) {
    // The same recording (its line chosen again): only what is read ahead may differ.
    if (!same_neighbours) request();
    return;
  }
  shown_.reset();
  highlight_ = -1;
  enlarged_ = false;
  enlarged_picture_.reset();
  scroll_ = 0;
  if (!hwnd_) return;
  request();
  update_texts();
  update_scroll();
  update_tooltips();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

std::vector<PictureJob::Item> PicturesWindow::tiles_items(std::vector<Purpose>& purposes) {
  std::vector<PictureJob::Item> items;
  const TileSize size = tile_size();
  if (!line_.folder.empty()) {
    if (!shown_) {
      if (auto kept = cache_.find(line_.folder, size)) show_tiles(std::move(kept));
    }
    // Read again when not kept: a command may have changed it.
    if (!shown_ || !settled() || !cache_.find(line_.folder, size)) items.push_back({line_.folder, size});
  }
  for (const Text& n : line_.neighbours) {
    if (!n.empty() && n != line_.folder && !cache_.find(n, size)) items.push_back({n, size});
  }
  // The line shown stays the most recently used of the cache.
  if (!line_.folder.empty()) cache_.find(line_.folder, size);
  purposes.assign(items.size(), Purpose::tiles);
  return items;
}

void PicturesWindow::request() {
  if (!hwnd_ || main_busy_ || !worker_) return;
  std::vector<Purpose> purposes;
  std::vector<PictureJob::Item> items = tiles_items(purposes);
  submit(std::move(items), std::move(purposes));
}

void PicturesWindow::request_one(int index, TileSize size, Purpose purpose) {
  if (!hwnd_ || main_busy_ || !worker_ || !shown_ || index < 0 || index >= tile_count()) return;
  std::vector<Purpose> purposes;
  std::vector<PictureJob::Item> rest = tiles_items(purposes);
  PictureJob::Item one{line_.folder, size, index, shown_->listing.pictures[static_cast<size_t>(index)]};
  rest.insert(rest.begin(), std::move(one));
  purposes.insert(purposes.begin(), purpose);
  submit(std::move(rest), std::move(purposes));
}

void PicturesWindow::submit(std::vector<PictureJob::Item> items, std::vector<Purpose> purposes) {
  PictureJob job;
  job.number = ++job_number_;
  job.record_folder_length = line_.record_folder_length;
  job.items = std::move(items);
  job_items_ = job.items;
  job_purposes_ = std::move(purposes);
  building_.assign(job_items_.size(), nullptr);
  worker_->submit(std::move(job));
}

void PicturesWindow::take_events() {
  if (!worker_) return;
  bool changed = false;
  for (PictureEvent& e : worker_->take_events()) {
    if (e.job != job_number_ || e.item >= job_items_.size()) continue;  // of a request replaced since
    const PictureJob::Item& item = job_items_[e.item];
    const Purpose purpose = job_purposes_[e.item];
    const bool shown = item.folder == line_.folder && purpose == Purpose::tiles;
    switch (e.kind) {
      case PictureEvent::listed: {
        auto tiles = std::make_shared<RecordingTiles>();
        tiles->heading = std::move(e.heading);
        tiles->listing = std::move(e.listing);
        tiles->pictures.resize(tiles->listing.pictures.size());
        building_[e.item] = tiles;
        if (shown) {
          shown_ = tiles;
          changed = true;
        }
        break;
      }
      case PictureEvent::decoded:
        if (purpose == Purpose::enlarge) {
          if (enlarged_ && enlarged_index_ == static_cast<int>(e.index) && item.folder == line_.folder) {
            enlarged_picture_ = std::make_shared<const DecodedPicture>(std::move(e.picture));
            InvalidateRect(hwnd_, nullptr, FALSE);
          }
        } else if (purpose == Purpose::copy) {
          if (e.picture.ok()) {
            copy_bitmap_to_clipboard(hwnd_, e.picture.tile.width, e.picture.tile.height, e.picture.tile.pixels.data());
          }
        } else if (building_[e.item] && e.index < building_[e.item]->pictures.size()) {
          building_[e.item]->pictures[e.index] = std::move(e.picture);
          if (shown) {
            const RECT r = tile_rect(static_cast<int>(e.index));
            InvalidateRect(hwnd_, &r, FALSE);
            if (!building_[e.item]->pictures[e.index].ok()) changed = true;  // its tooltip
          }
        }
        break;
      case PictureEvent::done:
        if (purpose == Purpose::tiles && building_[e.item]) {
          cache_.put(item.folder, item.tile, building_[e.item]);
          building_[e.item].reset();
        }
        break;
    }
  }
  if (changed) {
    update_texts();
    update_scroll();
    update_tooltips();
    InvalidateRect(hwnd_, nullptr, FALSE);
  }
}

void PicturesWindow::show_tiles(std::shared_ptr<const RecordingTiles> tiles) {
  shown_ = std::move(tiles);
  update_texts();
  update_scroll();
  update_tooltips();
  if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

void PicturesWindow::update_texts() {
  if (!hwnd_) return;
  heading_.set_text(shown_ ? shown_->heading : Text());
  const bool counted = shown_ && shown_->listing.state == ChapterState::pictures;
  status_.set_text(counted ? u"チャプター " + group_thousands(static_cast<int64_t>(tile_count())) + u" 枚" : Text());
}

Text PicturesWindow::message_text() const {
  if (!line_.any) return u"一覧に録画がありません";
  if (line_.folder.empty()) return u"この行には録画フォルダがありません";
  if (!shown_) return {};
  return chapter_state_text(shown_->listing);
}

int PicturesWindow::tile_count() const {
  return shown_ && shown_->listing.state == ChapterState::pictures ? static_cast<int>(shown_->pictures.size()) : 0;
}

bool PicturesWindow::settled() const {
  if (line_.folder.empty()) return true;
  if (!shown_) return false;
  return std::none_of(shown_->pictures.begin(), shown_->pictures.end(),
                      [](const DecodedPicture& p) { return p.ok() && p.tile.pixels.empty(); });
}

const DecodedPicture* PicturesWindow::picture(int index) const {
  if (index < 0 || index >= tile_count()) return nullptr;
  return &shown_->pictures[static_cast<size_t>(index)];
}

void PicturesWindow::set_tile_step(int step) {
  step = std::clamp(step, 0, static_cast<int>(std::size(kTileSizes)) - 1);
  if (step == tile_step_) return;
  tile_step_ = step;
  if (!hwnd_) return;
  // Tiles of another size are read again (or found kept at that size).
  shown_.reset();
  request();
  update_texts();
  update_scroll();
  scroll_into_view(highlight_);
  update_tooltips();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void PicturesWindow::set_enlarged(bool enlarged) {
  if (enlarged && (highlight_ < 0 || highlight_ >= tile_count())) {
    if (tile_count() == 0)
      enlarged = false;
    else
      set_highlight(0);
  }
  enlarged_ = enlarged;
  enlarged_picture_.reset();
  enlarged_index_ = enlarged ? highlight_ : -1;
  // The tile stands in, stretched, until the picture is read at the view's size.
  if (enlarged) request_one(highlight_, enlarged_size(), Purpose::enlarge);
  update_scroll();
  update_tooltips();
  if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

void PicturesWindow::copy_highlighted() {
  const DecodedPicture* p = picture(highlight_);
  if (!p || !p->ok() || p->tile.pixels.empty()) return;
  // The picture at its own size, read again for it.
  request_one(highlight_, {p->tile.picture_width, p->tile.picture_height}, Purpose::copy);
}

}  // namespace vostrel
