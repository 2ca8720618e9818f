// The tile cache: its bound in bytes, the order it evicts in, and its keys.
#include "pictures/tile_cache.h"

#include <gtest/gtest.h>

#include <string>

namespace vostrel {
namespace {

// A recording's tiles as the reading leaves them: `count` pictures of the size.
std::shared_ptr<const RecordingTiles> tiles(int count, TileSize size) {
  auto t = std::make_shared<RecordingTiles>();
  t->listing.state = ChapterState::pictures;
  for (int i = 0; i < count; ++i) {
    const Text name = u"000" + Text(1, static_cast<char16_t>(u'0' + i % 10)) + u".bmp";
    t->listing.pictures.push_back({name, u"Z:\\rec\\r\\ChpBmp0000\\" + name});
    DecodedPicture p;
    p.tile.width = size.width;
    p.tile.height = size.height;
    p.tile.pixels.resize(static_cast<size_t>(size.width) * size.height);
    t->pictures.push_back(std::move(p));
  }
  return t;
}

Text folder(int i) { return u"Z:\\rec\\24-11-02-21-00-00-0-NHK" + from_utf8(std::to_string(i)); }

TEST(TileCache, KeepsTheRecordingsUsedLastWithinItsBound) {
  const TileSize size{240, 135};
  const auto recording = tiles(21, size);
  const size_t one = tiles_bytes(*recording);
  EXPECT_GE(one, 21u * 240 * 135 * 4);
  TileCache cache;
  EXPECT_EQ(cache.bound(), kTileCacheBytes);
  const size_t fit = kTileCacheBytes / one;  // recordings of 21 large tiles that fit the bound
  ASSERT_GE(fit, 3u);
  // Walking down a long list, each recording seen once, and now and then back to the first.
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(cache.put(folder(i), size, tiles(21, size)));
    if (i % 2 == 0) {
      EXPECT_NE(cache.find(folder(0), size), nullptr) << i;
    }
    EXPECT_LE(cache.bytes(), cache.bound());
  }
  EXPECT_NE(cache.find(folder(0), size), nullptr) << "used again and again, so kept";
  for (int i = 99; i > 99 - static_cast<int>(fit) + 1; --i) EXPECT_NE(cache.find(folder(i), size), nullptr) << i;
  EXPECT_EQ(cache.find(folder(100 - static_cast<int>(fit)), size), nullptr);
  EXPECT_EQ(cache.bytes(), fit * one);
}

TEST(TileCache, EvictsTheLeastRecentlyUsed) {
  const TileSize size{120, 68};
  const size_t one = tiles_bytes(*tiles(2, size));
  TileCache cache(3 * one);
  for (int i : {1, 2, 3}) cache.put(folder(i), size, tiles(2, size));
  EXPECT_NE(cache.find(folder(1), size), nullptr);  // 2 is now the least recently used
  cache.put(folder(4), size, tiles(2, size));
  EXPECT_EQ(cache.find(folder(2), size), nullptr);
  for (int i : {1, 3, 4}) EXPECT_NE(cache.find(folder(i), size), nullptr) << i;
  // Tiles larger than the whole bound are not kept, and evict nothing.
  EXPECT_FALSE(cache.put(folder(5), size, tiles(8, size)));
  EXPECT_EQ(cache.find(folder(5), size), nullptr);
  for (int i : {1, 3, 4}) EXPECT_NE(cache.find(folder(i), size), nullptr) << i;
  // Putting a folder again replaces its tiles, counted once.
  const auto again = tiles(1, size);
  EXPECT_TRUE(cache.put(folder(3), size, again));
  EXPECT_EQ(cache.find(folder(3), size), again);
  EXPECT_EQ(cache.bytes(), 2 * one + tiles_bytes(*again));
}

TEST(TileCache, ATileSizeFindsOnlyItsOwnTiles) {
  TileCache cache;
  const TileSize small = kTileSizes[0], large = kTileSizes[2];
  cache.put(folder(1), small, tiles(3, small));
  EXPECT_EQ(cache.find(folder(1), large), nullptr);
  cache.put(folder(1), large, tiles(3, large));
  cache.put(folder(2), large, tiles(3, large));
  EXPECT_EQ(cache.find(folder(1), small)->pictures[0].tile.width, small.width);
  EXPECT_EQ(cache.find(folder(1), large)->pictures[0].tile.width, large.width);
  // A folder read again or gone is forgotten at every size.
  cache.erase(folder(1));
  EXPECT_EQ(cache.find(folder(1), small), nullptr);
  EXPECT_EQ(cache.find(folder(1), large), nullptr);
  EXPECT_NE(cache.find(folder(2), large), nullptr);
  EXPECT_EQ(cache.bytes(), tiles_bytes(*tiles(3, large)));
  cache.clear();
  EXPECT_EQ(cache.bytes(), 0u);
  EXPECT_EQ(cache.find(folder(2), large), nullptr);
}

}  // namespace
}  // namespace vostrel
