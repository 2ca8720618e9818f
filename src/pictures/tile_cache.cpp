/*
 * An LRU cache of recordings' tiles keyed by folder and tile size, bounded by an estimate of their
 * bytes. entries_ holds the entries most recent first, index_ maps each key to its list node, and
 * bytes_ is the sum of the entries' costs. find moves a hit to the front; put replaces any entry
 * for its key, then evicts from the back until the new one fits; erase drops every size of one
 * folder.
 */
#include "pictures/tile_cache.h"

#include <functional>
#include <iterator>

namespace vostrel {
namespace {

// What an entry costs beyond its pixels and texts: its nodes in the list
// and the index, the vectors' headers, a picture's records.
constexpr size_t kEntryOverhead = 256;
constexpr size_t kPictureOverhead = sizeof(DecodedPicture) + sizeof(ChapterPicture);

size_t text_bytes(const Text& text) { return text.size() * sizeof(char16_t); }

}  // namespace

// The estimate is 2 bytes per text character, 4 per pixel and fixed overheads per entry and per
// listed picture.
size_t tiles_bytes(const RecordingTiles& tiles) {
  size_t bytes = kEntryOverhead + text_bytes(tiles.heading) + text_bytes(tiles.listing.reason);
  for (const ChapterPicture& p : tiles.listing.pictures) {
    bytes += kPictureOverhead + text_bytes(p.name) + text_bytes(p.path) + text_bytes(p.reason);
  }
  for (const DecodedPicture& p : tiles.pictures) {
    bytes += p.tile.pixels.size() * sizeof(uint32_t) + text_bytes(p.reason);
  }
  return bytes;
}

size_t TileCache::KeyHash::operator()(const Key& key) const {
  // Width and height are combined first so that the same folder at different sizes gets different
  // hashes.
  const size_t size = static_cast<size_t>(key.size.width) * 65599u + static_cast<size_t>(key.size.height);
  return std::hash<Text>()(key.folder) ^ (size * 0x9E3779B9u);
}

void TileCache::remove(Entries::iterator entry) {
  bytes_ -= entry->bytes;
  // The index entry goes while entry->key is still valid, before the list node holding it is
  // erased.
  index_.erase(entry->key);
  entries_.erase(entry);
}

std::shared_ptr<const RecordingTiles> TileCache::find(const Text& folder, TileSize size) {
  const auto found = index_.find(Key{folder, size});
  if (found == index_.end()) return nullptr;
  // splice moves the node without invalidating the iterator the index holds.
  entries_.splice(entries_.begin(), entries_, found->second);
  return found->second->tiles;
}

bool TileCache::put(const Text& folder, TileSize size, std::shared_ptr<const RecordingTiles> tiles) {
  Key key{folder, size};
  // The old entry is removed before anything else, so putting null tiles just forgets the key.
  if (const auto old = index_.find(key); old != index_.end()) remove(old->second);
  if (!tiles) return false;
  const size_t bytes = tiles_bytes(*tiles);
  // Tiles costing more than the whole bound are not kept, and the old entry is already gone.
  if (bytes > bound_) return false;
  while (bytes_ + bytes > bound_) remove(std::prev(entries_.end()));
  entries_.push_front({std::move(key), std::move(tiles), bytes});
  index_.emplace(entries_.front().key, entries_.begin());
  bytes_ += bytes;
  return true;
}

void TileCache::erase(const Text& folder) {
  for (auto e = entries_.begin(); e != entries_.end();) {
    // The next node is taken before removal, which invalidates e.
    const auto next = std::next(e);
    if (e->key.folder == folder) remove(e);
    e = next;
  }
}

void TileCache::clear() {
  entries_.clear();
  index_.clear();
  bytes_ = 0;
}

}  // namespace vostrel
