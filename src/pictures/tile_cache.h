#pragma once
// The decoded tiles of the recordings seen last, bounded in bytes: the one
// used longest ago goes first. A recording's tiles are kept by its folder
// and the tile size they were made for, so that a new size never finds
// tiles of another.
//
// Not thread-safe: one owner (the window's thread) finds and puts. What it
// finds is shared, so that tiles being drawn outlive their eviction.
#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "pictures/chapter_pictures.h"
#include "pictures/picture_limits.h"

namespace vostrel {

// A recording's pictures as read: the listing, and a picture for each of its entries.
struct RecordingTiles {
  Text heading;  // the window's top line for the recording
  ChapterListing listing;
  std::vector<DecodedPicture> pictures;
};

// The bytes a recording's tiles hold, for the bound: the pixels, the texts
// and what each picture costs besides.
size_t tiles_bytes(const RecordingTiles& tiles);

class TileCache {
 public:
  explicit TileCache(size_t byte_bound = kTileCacheBytes) : bound_(byte_bound) {}

  // The tiles of the folder at that size, which become the most recently
  // used; null when not kept.
  std::shared_ptr<const RecordingTiles> find(const Text& folder, TileSize size);
  // Keeps the tiles (in place of any of the same folder and size), evicting
  // the least recently used until they fit. Tiles larger than the bound on
  // their own are not kept: false.
  bool put(const Text& folder, TileSize size, std::shared_ptr<const RecordingTiles> tiles);
  // Forgets the folder's tiles of every size (read again, changed or deleted).
  void erase(const Text& folder);
  void clear();

  size_t bytes() const { return bytes_; }
  size_t bound() const { return bound_; }

 private:
  struct Key {
    Text folder;
    TileSize size;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  struct Entry {
    Key key;
    std::shared_ptr<const RecordingTiles> tiles;
    size_t bytes = 0;
  };
  using Entries = std::list<Entry>;  // the most recently used first
  void remove(Entries::iterator entry);

  size_t bound_;
  size_t bytes_ = 0;
  Entries entries_;
  std::unordered_map<Key, Entries::iterator, KeyHash> index_;
};

}  // namespace vostrel
